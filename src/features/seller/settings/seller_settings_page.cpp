#include "features/seller/settings/seller_settings_page.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "features/seller/settings/seller_settings_controller.h"

namespace {
const QString kHolder = QStringLiteral("sellerSettings");

std::optional<QDateTime> dayOf(const QString &iso)
{
    if (iso.isEmpty())
        return std::nullopt;
    return JalaliFormat::parse(iso);
}

QString isoOf(const std::optional<QDateTime> &when)
{
    return when ? when->toUTC().toString(Qt::ISODate) : QString();
}

QCoro::Task<void> nothing()
{
    co_return;
}

QCoro::Task<void> toggleOn(std::shared_ptr<SellerSettingsController> holder, QString key, bool on)
{
    co_await holder->toggle(std::move(key), on);
}
} // namespace

SellerSettingsPage::SellerSettingsPage(QObject *parent) : ScopeElement(parent) {}

SellerSettingsPage::~SellerSettingsPage()
{
    disconnect(m_link);
}

void SellerSettingsPage::attached(Scope &scope)
{
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        if (name == kHolder)
            QMetaObject::invokeMethod(this, [this] { watch(); }, Qt::QueuedConnection);
    });
    watch();
}

void SellerSettingsPage::watch()
{
    if (!isReady())
        return;
    disconnect(m_link);
    m_holder = sellerSettingsProvider(*scope());
    SellerSettingsController *source = m_holder.get();
    auto show = [this, source] {
        const auto &s = source->state();
        m_loading = s.loading() && !s.hasValue();
        m_failed = s.hasError() && !s.hasValue();
        m_error = s.hasError() ? QmlPromise::errorMap(s.error()) : QVariantMap();
        m_settings = s.value();
        emit changed();
    };
    m_link = connect(source, &StateHolderBase::stateChanged, this, show);
    show();
}

QVariantList SellerSettingsPage::switches() const
{
    QVariantList out;
    if (!m_settings)
        return out;
    for (const auto &[key, on] : m_settings->shownSwitches())
        out.append(QVariantMap{{QStringLiteral("key"), key},
                               {QStringLiteral("label"), m_settings->labelOf(key)},
                               {QStringLiteral("on"), on}});
    return out;
}

QString SellerSettingsPage::vacationSummary() const
{
    return m_settings ? VacationPeriod::summary(m_settings->vacationFrom, m_settings->vacationUntil) : QString();
}

QString SellerSettingsPage::vacationMessage() const
{
    return m_settings ? m_settings->vacationMessage.value_or(QString()) : QString();
}

QString SellerSettingsPage::vacationFrom() const
{
    return m_settings ? isoOf(m_settings->vacationFrom) : QString();
}

QString SellerSettingsPage::vacationUntil() const
{
    return m_settings ? isoOf(m_settings->vacationUntil) : QString();
}

QJSValue SellerSettingsPage::toggle(const QString &key, bool on)
{
    if (!m_holder)
        return QmlPromise::start(this, nothing());
    return QmlPromise::start(this, toggleOn(m_holder, key, on));
}

QCoro::Task<void> SellerSettingsPage::setVacation(SellerSettings chosen)
{
    QPointer<SellerSettingsPage> self(this);
    QPointer<Scope> scope = this->scope();
    std::shared_ptr<SellerSettingsController> holder = m_holder;
    if (!holder || !scope)
        co_return;
    m_busy = true;
    emit changed();
    std::exception_ptr failure;
    try {
        co_await holder->saveVacation(std::move(chosen));
        // The session's membership carries the vacation flag.
        if (scope)
            co_await authControllerProvider(*scope)->refreshMe();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        m_busy = false;
        emit changed();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> SellerSettingsPage::vacationOff()
{
    SellerSettings chosen = m_settings.value_or(SellerSettings());
    chosen.vacationEnabled = false;
    chosen.vacationFrom.reset();
    chosen.vacationUntil.reset();
    co_await setVacation(std::move(chosen));
}

QCoro::Task<void> SellerSettingsPage::vacationOn(QString from, QString until, QString message)
{
    SellerSettings chosen = m_settings.value_or(SellerSettings());
    chosen.vacationEnabled = true;
    if (const auto day = dayOf(from))
        chosen.vacationFrom = day;
    if (const auto day = dayOf(until))
        chosen.vacationUntil = day;
    const QString trimmed = message.trimmed();
    chosen.vacationMessage = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    co_await setVacation(std::move(chosen));
}

QJSValue SellerSettingsPage::turnVacationOff()
{
    return QmlPromise::start(this, vacationOff());
}

QJSValue SellerSettingsPage::turnVacationOn(const QString &from, const QString &until, const QString &message)
{
    return QmlPromise::start(this, vacationOn(from, until, message));
}

void SellerSettingsPage::retry()
{
    if (isReady())
        scope()->invalidate(kHolder);
}

QString SellerSettingsPage::formatDay(const QString &iso) const
{
    const auto day = dayOf(iso);
    return day ? JalaliFormat::formatDate(*day) : QString();
}

QString SellerSettingsPage::periodError(const QString &from, const QString &until) const
{
    return VacationPeriod::error(dayOf(from), dayOf(until));
}

// ------------------------------------------------------------------ the calendar

namespace {
QDate tehranDate(const QDateTime &instant)
{
    return JalaliFormat::toTehran(instant).date();
}

// Tehran's midnight of a day, as an instant.
QDateTime midnightOf(const QDate &day)
{
    return QDateTime(day, QTime(0, 0), Qt::UTC).addSecs(-JalaliFormat::tehranOffsetSeconds);
}

QVariantMap monthMap(int year, int month)
{
    return {{QStringLiteral("year"), year}, {QStringLiteral("month"), month}};
}

int monthIndex(int year, int month)
{
    return year * 12 + (month - 1);
}
} // namespace

QVariantMap VacationCalendar::monthOf(const QString &iso) const
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QDateTime day = dayOf(iso).value_or(now);
    day = qBound(VacationPeriod::firstSelectable(now), day, VacationPeriod::lastSelectable(now));
    const auto j = JalaliFormat::toJalali(day);
    return j ? monthMap(j->year, j->month) : monthMap(1400, 1);
}

QVariantMap VacationCalendar::shifted(int year, int month, int delta) const
{
    const int index = monthIndex(year, month) + delta;
    return monthMap(index / 12, index % 12 + 1);
}

bool VacationCalendar::hasSelectable(int year, int month) const
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto first = JalaliFormat::toJalali(VacationPeriod::firstSelectable(now));
    const auto last = JalaliFormat::toJalali(VacationPeriod::lastSelectable(now));
    if (!first || !last)
        return false;
    const int index = monthIndex(year, month);
    return index >= monthIndex(first->year, first->month) && index <= monthIndex(last->year, last->month);
}

QString VacationCalendar::title(int year, int month) const
{
    return JalaliFormat::monthName(month) + QLatin1Char(' ') + Persian::toPersianDigits(QString::number(year));
}

QVariantList VacationCalendar::days(int year, int month, const QString &selected) const
{
    return daysAt(year, month, selected, QDateTime::currentDateTimeUtc());
}

QVariantList VacationCalendar::daysAt(int year, int month, const QString &selected, const QDateTime &now)
{
    QVariantList cells;
    const auto first = JalaliFormat::jalaliToGregorian(JalaliDate{year, month, 1});
    if (!first)
        return cells;
    // Saturday opens the week.
    const int blanks = (first->dayOfWeek() + 1) % 7;
    for (int i = 0; i < blanks; ++i)
        cells.append(QVariantMap{{QStringLiteral("blank"), true}});
    const QDate from = tehranDate(VacationPeriod::firstSelectable(now));
    const QDate to = tehranDate(VacationPeriod::lastSelectable(now));
    const QDate today = tehranDate(now);
    const auto chosen = dayOf(selected);
    const std::optional<QDate> chosenDay = chosen ? std::optional<QDate>(tehranDate(*chosen)) : std::nullopt;
    const int length = JalaliFormat::jalaliMonthLength(year, month);
    for (int d = 1; d <= length; ++d) {
        const QDate date = first->addDays(d - 1);
        cells.append(QVariantMap{{QStringLiteral("blank"), false},
                                 {QStringLiteral("day"), Persian::toPersianDigits(QString::number(d))},
                                 {QStringLiteral("iso"), midnightOf(date).toString(Qt::ISODate)},
                                 {QStringLiteral("enabled"), date >= from && date <= to},
                                 {QStringLiteral("selected"), chosenDay && *chosenDay == date},
                                 {QStringLiteral("today"), date == today}});
    }
    return cells;
}

QStringList VacationCalendar::weekdays() const
{
    return {QStringLiteral("ش"), QStringLiteral("ی"), QStringLiteral("د"), QStringLiteral("س"),
            QStringLiteral("چ"), QStringLiteral("پ"), QStringLiteral("ج")};
}

QVariantMap VacationCalendar::dayAfter(const QString &iso, int days) const
{
    return dayAfterAt(iso, days, QDateTime::currentDateTimeUtc());
}

QVariantMap VacationCalendar::dayAfterAt(const QString &iso, int days, const QDateTime &now)
{
    const QDate date = tehranDate(dayOf(iso).value_or(now)).addDays(days);
    const auto j = JalaliFormat::gregorianToJalali(date);
    const QDate from = tehranDate(VacationPeriod::firstSelectable(now));
    const QDate to = tehranDate(VacationPeriod::lastSelectable(now));
    return {{QStringLiteral("iso"), midnightOf(date).toString(Qt::ISODate)},
            {QStringLiteral("year"), j ? j->year : 0},
            {QStringLiteral("month"), j ? j->month : 0},
            {QStringLiteral("enabled"), date >= from && date <= to}};
}

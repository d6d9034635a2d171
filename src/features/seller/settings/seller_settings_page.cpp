#include "features/seller/settings/seller_settings_page.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/async/clock.h"
#include "core/auth/auth_controller.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "features/seller/settings/seller_settings_controller.h"
#include "features/seller/widgets/jalali_day_picker.h"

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

// ------------------------------------------------------------------ the vacation's days

namespace {
QString vacationDayKey(const QDateTime &instant)
{
    const auto day = JalaliFormat::gregorianToJalali(JalaliFormat::toTehran(instant).date());
    return day ? JalaliDayPicker::keyOf(*day) : QString();
}
} // namespace

QVariantMap SellerSettingsPage::dayChoice(const QString &openIso) const
{
    const QDateTime now = scope() ? clockProvider(*scope())->nowUtc() : QDateTime::currentDateTimeUtc();
    return dayChoiceAt(openIso, now);
}

QVariantMap SellerSettingsPage::dayChoiceAt(const QString &openIso, const QDateTime &now)
{
    const QDateTime first = VacationPeriod::firstSelectable(now);
    const QDateTime last = VacationPeriod::lastSelectable(now);
    const QDateTime open = qBound(first, dayOf(openIso).value_or(now), last);
    return {{QStringLiteral("initial"), vacationDayKey(open)},
            {QStringLiteral("earliest"), vacationDayKey(first)},
            {QStringLiteral("latest"), vacationDayKey(last)}};
}

QString SellerSettingsPage::dayIso(const QString &key) const
{
    const auto day = JalaliDayPicker::parseKey(key);
    const auto date = day ? JalaliFormat::jalaliToGregorian(*day) : std::nullopt;
    if (!date)
        return QString();
    return QDateTime(*date, QTime(0, 0), Qt::UTC).addSecs(-JalaliFormat::tehranOffsetSeconds).toString(Qt::ISODate);
}

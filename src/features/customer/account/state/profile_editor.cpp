/*
 * Feeds the profile form and saves it: it turns the session's user into field values with a Jalali
 * birth date, offers the year and month choices, and converts the input back for
 * ProfileController. save() ends in a word the form can act on: "saved", "invalid", "badDate" or
 * "refused", or an empty string if the editor is gone. Avatar changes take their own short paths,
 * the upload through the same controller and the removal through the repository.
 */
#include "features/customer/account/state/profile_editor.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/utils/validators.h"
#include "features/customer/account/data/account_repository.h"
#include "features/customer/account/state/account_holders.h"

#include <QPointer>

namespace {
QCoro::Task<QVariant> asVariant(QCoro::Task<QString> task)
{
    const QString outcome = co_await std::move(task);
    co_return QVariant(outcome);
}

int currentJalaliYear()
{
    // The fixed year serves only when the conversion gives no result.
    const auto today = JalaliFormat::toJalali(QDateTime::currentDateTimeUtc());
    return today ? today->year : 1404;
}
} // namespace

ProfileEditor::ProfileEditor(QObject *parent) : ScopeElement(parent) {}

void ProfileEditor::attached(Scope &scope)
{
    // busy() asks the controller each time and stores nothing, so each of its state changes is
    // passed on. The signal below makes bindings read again that were evaluated before there was a
    // scope.
    connect(profileControllerProvider(scope), &StateHolderBase::stateChanged, this, &ProfileEditor::busyChanged);
    emit busyChanged();
}

bool ProfileEditor::busy() const
{
    return scope() && profileControllerProvider(*scope())->busy();
}

QVariantList ProfileEditor::years() const
{
    QVariantList out;
    const int now = currentJalaliYear();
    // Newest first, from ten to a hundred years back: in 1404 the list runs from 1394 to 1304, 91
    // entries.
    for (int year = now - 10; year >= now - 100; --year)
        out.append(QVariantMap{{QStringLiteral("value"), year},
                               {QStringLiteral("label"), Persian::toPersianDigits(QString::number(year))}});
    return out;
}

QVariantList ProfileEditor::months() const
{
    QVariantList out;
    for (int month = 1; month <= 12; ++month)
        out.append(QVariantMap{{QStringLiteral("value"), month}, {QStringLiteral("label"), JalaliFormat::monthName(month)}});
    return out;
}

QVariantMap ProfileEditor::seedOf(const User &user)
{
    // Zero means not chosen, the same meaning birthDateOf() gives it. A missing or unreadable date
    // leaves all three at zero.
    int year = 0, month = 0, day = 0;
    if (user.birthDate && !user.birthDate->trimmed().isEmpty()) {
        // The first ten characters drop a time part: "1990-03-21T00:00:00Z" becomes "1990-03-21",
        // which is 1369/1/1 in the Jalali calendar.
        QDate date = QDate::fromString(user.birthDate->trimmed().left(10), Qt::ISODate);
        if (date.isValid())
            if (const auto jalali = JalaliFormat::gregorianToJalali(date)) {
                year = jalali->year;
                month = jalali->month;
                day = jalali->day;
            }
    }
    return {{QStringLiteral("name"), user.name},
            {QStringLiteral("nationalCode"), user.nationalCode.value_or(QString())},
            {QStringLiteral("year"), year},
            {QStringLiteral("month"), month},
            {QStringLiteral("day"), day},
            {QStringLiteral("gender"), user.gender.value_or(QString())},
            {QStringLiteral("newsletter"), user.newsletter}};
}

QVariantMap ProfileEditor::seed() const
{
    // Without a scope or a signed-in user the map is empty, so the form has no keys to read.
    if (!scope())
        return {};
    const std::optional<User> user = currentUserProvider(*scope());
    return user ? seedOf(*user) : QVariantMap();
}

int ProfileEditor::daysIn(int year, int month)
{
    // Until year and month are both chosen the longest month length is given, so no day is ruled
    // out too early.
    if (year <= 0 || month < 1 || month > 12)
        return 31;
    return JalaliFormat::jalaliMonthLength(year, month);
}

QString ProfileEditor::checkName(const QString &text) const
{
    return Validators::name(text).value_or(QString());
}

QString ProfileEditor::checkNationalCode(const QString &text) const
{
    return Validators::nationalCode(text, true).value_or(QString());
}

std::optional<QString> ProfileEditor::birthDateOf(int year, int month, int day)
{
    // Three outcomes: (0, 0, 0) gives an empty string for no birth date, a partial choice such as
    // (1369, 1, 0) gives nullopt, and (1369, 1, 1) passes "1369-1-1" to the converter.
    if (year <= 0 && month <= 0 && day <= 0)
        return QString();
    if (year <= 0 || month <= 0 || day <= 0)
        return std::nullopt;
    return JalaliFormat::jalaliToGregorianString(QStringLiteral("%1-%2-%3").arg(year).arg(month).arg(day));
}

QCoro::Task<QString> ProfileEditor::save(Input input)
{
    if (!scope())
        co_return QStringLiteral("invalid");
    m_fieldErrors.clear();
    emit changed();
    // The messages are not stored; the form gets them by calling the check methods itself.
    if (!checkName(input.name).isEmpty() || !checkNationalCode(input.nationalCode).isEmpty())
        co_return QStringLiteral("invalid");
    const std::optional<QString> birth = birthDateOf(input.year, input.month, input.day);
    if (!birth)
        co_return QStringLiteral("badDate");
    // The empty string that stood for no birth date becomes nullopt here, and an empty gender is
    // treated the same way below.
    std::optional<QString> birthDate;
    if (!birth->isEmpty())
        birthDate = *birth;
    std::optional<QString> gender;
    if (!input.gender.isEmpty())
        gender = input.gender;
    QPointer<ProfileEditor> self(this);
    ProfileController *profile = profileControllerProvider(*scope());
    QString name = input.name.trimmed();
    // Persian digits are accepted in the form but sent as Latin ones, so "۱۲۳" goes out as "123".
    QString nationalCode = Persian::toLatinDigits(input.nationalCode.trimmed());
    std::exception_ptr failure;
    try {
        co_await profile->update(std::move(name), std::move(nationalCode), std::move(birthDate), std::move(gender),
                                 input.newsletter);
    } catch (...) {
        failure = std::current_exception();
    }
    // With the editor gone neither its members nor its signals may be used, so the outcome is left
    // empty.
    if (!self)
        co_return QString();
    if (!failure)
        co_return QStringLiteral("saved");
    const ApiException error = ApiException::wrap(failure);
    // Only the first message of each field is kept, and fields without one are skipped.
    for (auto it = error.fields.cbegin(); it != error.fields.cend(); ++it)
        if (!it.value().isEmpty())
            m_fieldErrors.insert(it.key(), it.value().first());
    emit changed();
    // A failure tied to fields is shown by the form, so the signal is kept for the rest, such as a
    // lost connection.
    if (error.fields.isEmpty())
        emit failed(QmlPromise::errorMap(error));
    co_return QStringLiteral("refused");
}

QJSValue ProfileEditor::submit(const QString &name, const QString &nationalCode, int year, int month, int day,
                               const QString &gender, bool newsletter)
{
    Input input;
    input.name = name;
    input.nationalCode = nationalCode;
    input.year = year;
    input.month = month;
    input.day = day;
    input.gender = gender;
    input.newsletter = newsletter;
    // The task starts here, before the promise exists, so fieldErrors is already cleared when
    // submit() returns.
    QCoro::Task<QString> saving = save(std::move(input));
    return QmlPromise::start(this, asVariant(std::move(saving)));
}

QJSValue ProfileEditor::uploadAvatar(const QString &path)
{
    // A default QJSValue is undefined in QML, so without a scope the caller gets no promise.
    if (!scope())
        return QJSValue();
    return QmlPromise::start(this, profileControllerProvider(*scope())->uploadAvatar(path));
}

QCoro::Task<void> ProfileEditor::removeAvatar()
{
    if (!scope())
        co_return;
    QPointer<ProfileEditor> self(this);
    Scope *scope = this->scope();
    // A failure is not caught here and passes to whoever awaits the task. On success the returned
    // user replaces the session's, which is how the missing picture reaches the other screens.
    const User user = co_await accountRepositoryProvider(*scope)->deleteAvatar();
    if (self)
        authControllerProvider(*scope)->updateUser(user);
}

QJSValue ProfileEditor::deleteAvatar()
{
    return QmlPromise::start(this, removeAvatar());
}

/*
 * Holds one Jalali date and derives from it the year, month and day choices, the key and the
 * refusal message. The date starts from the initial key, else the earliest day, else today. While
 * no initial key is set, `attached`, `setNow` and `setEarliest` start it over, so they belong
 * before the user's first choice. Changes of year, month and day all pass through `clampDay`,
 * which keeps the day within the month. The limits do not block a choice; `refusal` only reports
 * it.
 */
#include "features/seller/widgets/jalali_day_picker.h"

#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "features/seller/widgets/jalali_day_texts.h"

#include <QRegularExpression>

namespace {
int jalaliDayOrder(const JalaliDate &d)
{
    // Month and day stay below 100, so the numbers sort like the dates: 1403/12/29 gives 14031229,
    // below 14040101 for 1404/1/1. They serve for comparing only, not for counting days.
    return d.year * 10000 + d.month * 100 + d.day;
}

// "1403/5/10": no leading zeros, Persian digits.
QString jalaliDayShort(const JalaliDate &d)
{
    return Persian::toPersianDigits(QStringLiteral("%1/%2/%3").arg(d.year).arg(d.month).arg(d.day));
}

QVariantMap jalaliYearChoice(int year)
{
    return {{QStringLiteral("value"), year}, {QStringLiteral("text"), Persian::toPersianDigits(QString::number(year))}};
}
} // namespace

JalaliDayPicker::JalaliDayPicker(QObject *parent) : ScopeElement(parent)
{
    // A first value so that the date is valid at once; `attached` works it out again when the
    // scope's clock can be used.
    startOn(today());
}

void JalaliDayPicker::startOn(const JalaliDate &date)
{
    m_date = date;
    m_chosenDay = date.day;
}

void JalaliDayPicker::attached(Scope &)
{
    if (m_initial.isEmpty())
        startOn(m_earliest.value_or(today()));
    emit changed();
}

void JalaliDayPicker::setNow(const QDateTime &utc)
{
    m_now = utc;
    if (m_initial.isEmpty())
        startOn(m_earliest.value_or(today()));
    emit changed();
}

JalaliDate JalaliDayPicker::today() const
{
    QDateTime now = m_now;
    // A time given through `setNow` wins over the scope's clock, and the system clock serves only
    // without a scope.
    if (!now.isValid())
        now = scope() ? clockProvider(*scope())->nowUtc() : QDateTime::currentDateTimeUtc();
    return JalaliFormat::toJalali(now).value_or(JalaliDate{1403, 1, 1});
}

std::optional<JalaliDate> JalaliDayPicker::parseKey(const QString &key)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,4})-(\\d{1,2})-(\\d{1,2})$"));
    // Digits are made Latin first because `\d` here matches ASCII digits only.
    const QRegularExpressionMatch m = form.match(Persian::toLatinDigits(key.trimmed()));
    if (!m.hasMatch())
        return std::nullopt;
    const JalaliDate d{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    // The month is checked before `daysIn` is asked about it. "1403-07-31" is refused, as month 7
    // has 30 days.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysIn(d.year, d.month))
        return std::nullopt;
    return d;
}

void JalaliDayPicker::setInitial(const QString &key)
{
    m_initial = key;
    // There is no check for an equal key: setting the same one again drops the user's choice and
    // starts over. An unreadable key falls back, yet still counts as set, so a later `setEarliest`
    // does not move the date.
    startOn(parseKey(key).value_or(m_earliest.value_or(today())));
    emit changed();
}

void JalaliDayPicker::setEarliest(const QString &key)
{
    if (key == m_earliestKey)
        return;
    m_earliestKey = key;
    m_earliest = parseKey(key);
    if (m_initial.isEmpty())
        startOn(m_earliest.value_or(today()));
    emit changed();
}

void JalaliDayPicker::setLatest(const QString &key)
{
    if (key == m_latestKey)
        return;
    m_latestKey = key;
    m_latest = parseKey(key);
    emit changed();
}

void JalaliDayPicker::setYearRule(YearRule rule)
{
    if (rule == m_yearRule)
        return;
    m_yearRule = rule;
    emit changed();
}

void JalaliDayPicker::setKeepsDay(bool keeps)
{
    if (keeps == m_keepsDay)
        return;
    m_keepsDay = keeps;
    // Forgets a longer day remembered under the former setting.
    m_chosenDay = m_date.day;
    emit changed();
}

QString JalaliDayPicker::refusal() const
{
    // Both limits are inclusive: a date equal to one of them is accepted.
    if (m_earliest && jalaliDayOrder(m_date) < jalaliDayOrder(*m_earliest))
        return JalaliDayTexts::tooEarly(jalaliDayShort(*m_earliest));
    if (m_latest && jalaliDayOrder(m_date) > jalaliDayOrder(*m_latest))
        return JalaliDayTexts::tooLate(jalaliDayShort(*m_latest));
    return QString();
}

void JalaliDayPicker::clampDay()
{
    // With day 31 chosen in month 6, going to month 7 gives 30. Back in month 6 the day is 31
    // again if `m_keepsDay` is set, else it stays 30, because the next lines overwrite the
    // remembered day.
    m_date.day = qBound(1, m_chosenDay, daysIn(m_date.year, m_date.month));
    if (!m_keepsDay)
        m_chosenDay = m_date.day;
}

void JalaliDayPicker::setYear(int year)
{
    if (year == m_date.year)
        return;
    m_date.year = year;
    clampDay();
    emit changed();
}

void JalaliDayPicker::setMonth(int month)
{
    if (month == m_date.month || month < 1 || month > 12)
        return;
    m_date.month = month;
    clampDay();
    emit changed();
}

void JalaliDayPicker::setDay(int day)
{
    // Both are compared because they can differ: when 31 was cut to 30, choosing 30 must still
    // replace the remembered 31.
    if (day == m_date.day && day == m_chosenDay)
        return;
    m_chosenDay = day;
    clampDay();
    emit changed();
}

void JalaliDayPicker::setYearsBack(int years)
{
    if (years == m_yearsBack || years < 0)
        return;
    m_yearsBack = years;
    emit changed();
}

QVariantList JalaliDayPicker::years() const
{
    const int current = today().year;
    QVariantList out;
    if (m_yearRule == WindowYears) {
        // Each end is widened to take in the date's own year, so the list can show it even outside
        // the limits. With no limits and 1403 as the current year, a date in 1403 gives 1402 to
        // 1406.
        const int first = qMin(m_date.year, m_earliest ? m_earliest->year : current - 1);
        const int last = qMax(m_date.year, m_latest ? m_latest->year : current + 3);
        for (int y = first; y <= last; ++y)
            out.append(jalaliYearChoice(y));
        return out;
    }
    bool held = false;
    // Newest first, from next year down: 1403 with two years back gives 1404, 1403, 1402, 1401.
    for (int y = current + 1; y >= current - m_yearsBack; --y) {
        held = held || y == m_date.year;
        out.append(jalaliYearChoice(y));
    }
    // A year outside that span goes to the end, even if it is later than the others, so that the
    // chosen year is always among the choices.
    if (!held)
        out.append(jalaliYearChoice(m_date.year));
    return out;
}

QVariantList JalaliDayPicker::months() const
{
    QVariantList out;
    for (int m = 1; m <= 12; ++m)
        out.append(QVariantMap{{QStringLiteral("value"), m}, {QStringLiteral("text"), JalaliFormat::monthName(m)}});
    return out;
}

QVariantList JalaliDayPicker::days() const
{
    QVariantList out;
    for (int d = 1; d <= daysIn(m_date.year, m_date.month); ++d)
        out.append(QVariantMap{{QStringLiteral("value"), d}, {QStringLiteral("text"), Persian::toPersianDigits(QString::number(d))}});
    return out;
}

QString JalaliDayPicker::key() const
{
    return keyOf(m_date);
}

QString JalaliDayPicker::keyOf(const JalaliDate &date)
{
    // Month and day are padded to two digits, the year is not: 1403/1/1 gives "1403-01-01", which
    // `parseKey` reads back.
    return QStringLiteral("%1-%2-%3")
        .arg(date.year)
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}

#include "features/seller/widgets/jalali_day_picker.h"

#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"

#include <QRegularExpression>

JalaliDayPicker::JalaliDayPicker(QObject *parent) : ScopeElement(parent)
{
    m_date = today();
}

void JalaliDayPicker::attached(Scope &)
{
    if (m_initial.isEmpty())
        m_date = today();
    emit changed();
}

void JalaliDayPicker::setNow(const QDateTime &utc)
{
    m_now = utc;
    if (m_initial.isEmpty())
        m_date = today();
    emit changed();
}

JalaliDate JalaliDayPicker::today() const
{
    QDateTime now = m_now;
    if (!now.isValid())
        now = scope() ? clockProvider(*scope())->nowUtc() : QDateTime::currentDateTimeUtc();
    return JalaliFormat::toJalali(now).value_or(JalaliDate{1403, 1, 1});
}

std::optional<JalaliDate> JalaliDayPicker::parseKey(const QString &key)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = form.match(Persian::toLatinDigits(key.trimmed()));
    if (!m.hasMatch())
        return std::nullopt;
    const JalaliDate d{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysIn(d.year, d.month))
        return std::nullopt;
    return d;
}

void JalaliDayPicker::setInitial(const QString &key)
{
    m_initial = key;
    m_date = parseKey(key).value_or(today());
    emit changed();
}

void JalaliDayPicker::clampDay()
{
    m_date.day = qBound(1, m_date.day, daysIn(m_date.year, m_date.month));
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
    if (day == m_date.day)
        return;
    m_date.day = day;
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
    bool held = false;
    for (int y = current + 1; y >= current - m_yearsBack; --y) {
        held = held || y == m_date.year;
        out.append(QVariantMap{{QStringLiteral("value"), y}, {QStringLiteral("text"), Persian::toPersianDigits(QString::number(y))}});
    }
    if (!held)
        out.append(QVariantMap{{QStringLiteral("value"), m_date.year},
                               {QStringLiteral("text"), Persian::toPersianDigits(QString::number(m_date.year))}});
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
    return QStringLiteral("%1-%2-%3")
        .arg(m_date.year)
        .arg(m_date.month, 2, 10, QLatin1Char('0'))
        .arg(m_date.day, 2, 10, QLatin1Char('0'));
}

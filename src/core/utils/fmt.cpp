/*
 * Gives QML one place to turn raw values into Persian text, and holds no state of its own. Its
 * work is to settle what kind of value arrived and guard the odd ones; the text itself is built by
 * Persian, Rial, JalaliFormat and Countdown. Values reach it as variants because QML may pass an
 * integer, a JavaScript number, a string or nothing, so the choice of integer, real or empty text
 * is made here before the helpers are called.
 */
#include "core/utils/fmt.h"

#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/utils/rial.h"
#include "core/utils/server_clock.h"

#include <cmath>

// Integer variants go the integer way; JavaScript numbers arrive as doubles and are
// formatted as reals, which shows whole values the same.
static bool isWhole(const QVariant &value, qint64 &out)
{
    // Writes out only when it returns true, so a caller must not read it after false. Double is
    // left out on purpose: those values go on to formatReal.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        out = value.toLongLong();
        return true;
    default:
        return false;
    }
}

QString Fmt::digits(const QVariant &value) const
{
    // Two passes, in this order: the first makes text of any value with all digits Persian, the
    // second looks at the words and puts ASCII digits back in Latin ones. "Z981" becomes "Z۹۸۱"
    // and then "Z981" again.
    return Persian::shownDigits(Persian::toPersianDigits(value));
}

QString Fmt::latinDigits(const QString &text) const
{
    return Persian::toLatinDigits(text);
}

QString Fmt::number(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (qint64 whole = 0; isWhole(value, whole))
        return Persian::formatInteger(whole);
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = Persian::toLatinDigits(value.toString()).trimmed().toDouble(&ok);
        return Persian::formatReal(ok ? d : 0);
    }
    return Persian::formatReal(value.toDouble());
}

QString Fmt::count(const QVariant &value, const QString &noun) const
{
    return number(value) + u' ' + noun;
}

QString Fmt::decimal(double value, int decimals) const
{
    return Persian::formatDecimal(value, decimals);
}

QString Fmt::percent(double value) const
{
    return formatPercent(value);
}

QString Fmt::badgeCount(int value) const
{
    return value > 99 ? Persian::toPersianDigits(QStringLiteral("99+")) : Persian::formatInteger(value);
}

QString Fmt::toman(const QVariant &amount, bool withUnit) const
{
    return Rial::fromVariant(amount).formatToman(withUnit);
}

QString Fmt::tomanCompact(const QVariant &amount, bool withUnit) const
{
    return Rial::fromVariant(amount).formatCompact(withUnit);
}

QString Fmt::mobile(const QString &text) const
{
    return Persian::formatMobile(text);
}

QString Fmt::phone(const QString &text) const
{
    return Persian::formatPhone(text);
}

QString Fmt::maskMobile(const QString &text) const
{
    return Persian::maskMobile(text);
}

QString Fmt::maskEmail(const QString &text) const
{
    return Persian::maskEmail(text);
}

QString Fmt::rtl(const QString &text) const
{
    // The right-to-left mark sets the paragraph's direction; Qt keeps it on the
    // part of a line that it elides.
    if (text.isEmpty() || text.startsWith(QChar(0x200F)))
        return text;
    // Reached only without a leading mark, so calling rtl() on its own result adds no second one.
    return QChar(0x200F) + text;
}

QString Fmt::paragraph(const QString &text) const
{
    return Persian::rtlParagraph(text);
}

QString Fmt::ltr(const QString &text) const
{
    return Persian::ltr(text);
}

QString Fmt::date(const QDateTime &instant) const
{
    return JalaliFormat::formatDate(instant);
}

QString Fmt::time(const QDateTime &instant) const
{
    return JalaliFormat::formatTime(instant);
}

QString Fmt::dateTime(const QDateTime &instant) const
{
    return JalaliFormat::formatDateTime(instant);
}

QString Fmt::dateLong(const QDateTime &instant, bool weekday) const
{
    return JalaliFormat::formatDateLong(instant, weekday);
}

QString Fmt::dateTimeLong(const QDateTime &instant) const
{
    return JalaliFormat::formatDateTimeLong(instant);
}

QString Fmt::relative(const QDateTime &instant) const
{
    return JalaliFormat::relative(instant);
}

QString Fmt::monthName(int month) const
{
    return JalaliFormat::monthName(month);
}

QString Fmt::weekdayName(const QDateTime &instant) const
{
    return JalaliFormat::weekdayName(instant);
}

QString Fmt::countdown(double milliseconds, bool alwaysHours) const
{
    // NaN, infinities and times already past count as 0. The upper bound stays below the largest
    // qint64 (about 9.22e18), since converting a larger double would be undefined. Fractions are
    // cut: 1500.9 becomes 1500.
    const qint64 ms = std::isfinite(milliseconds) && milliseconds > 0 && milliseconds < 9.0e18
        ? qint64(milliseconds) : 0;
    return Countdown::format(std::chrono::milliseconds(ms), alwaysHours);
}

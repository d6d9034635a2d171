/*
 * Converts between UTC texts and Tehran wall dates and times. Everything that takes an instant
 * goes through `read`, and `instantOf` ends in `write`, so a text that cannot be read becomes an
 * empty result or the caller's fallback.
 */
#include "features/seller/widgets/jalali_date_time.h"

#include "core/utils/jalali_format.h"
#include "features/seller/widgets/jalali_day_picker.h"

std::optional<QDateTime> JalaliDateTime::read(const QString &instant)
{
    if (instant.trimmed().isEmpty())
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(instant.trimmed(), Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    // A text with another offset is brought to UTC: "2024-03-20T08:15:00+03:30" becomes 04:45 UTC.
    return parsed.toUTC();
}

QString JalaliDateTime::write(const std::optional<QDateTime> &instant)
{
    if (!instant || !instant->isValid())
        return QString();
    return instant->toUTC().toString(Qt::ISODate);
}

QString JalaliDateTime::dayKeyOf(const QString &instant)
{
    const auto at = read(instant);
    if (!at)
        return QString();
    const auto day = JalaliFormat::toJalali(*at);
    return day ? JalaliDayPicker::keyOf(*day) : QString();
}

QString JalaliDateTime::instantOf(const QString &dayKey, int hour, int minute)
{
    const auto day = JalaliDayPicker::parseKey(dayKey);
    if (!day)
        return QString();
    const auto gregorian = JalaliFormat::jalaliToGregorian(*day);
    if (!gregorian)
        return QString();
    // The wall time is built as if it were UTC, so the machine's own time zone and clock changes
    // cannot shift the sum.
    const QDateTime wall(*gregorian, QTime(0, 0), Qt::UTC);
    // For "1403-01-01" at 08:15, 29700 - 12600 = 17100 seconds after midnight gives
    // 2024-03-20T04:45:00Z. At 00:00 the sum is negative and lands on the day before,
    // 2024-03-19T20:30:00Z.
    return write(wall.addSecs(qint64(hour) * 3600 + qint64(minute) * 60 - JalaliFormat::tehranOffsetSeconds));
}

int JalaliDateTime::hourOf(const QString &instant, int fallback)
{
    const auto at = read(instant);
    return at ? JalaliFormat::toTehran(*at).time().hour() : fallback;
}

int JalaliDateTime::minuteOf(const QString &instant, int fallback)
{
    const auto at = read(instant);
    return at ? JalaliFormat::toTehran(*at).time().minute() : fallback;
}

QString JalaliDateTime::display(const QString &instant, bool dateOnly)
{
    const auto at = read(instant);
    if (!at)
        return QString();
    return dateOnly ? JalaliFormat::formatDateLong(*at, true) : JalaliFormat::formatDateTime(*at);
}

/*
 * Converts between instants, Gregorian dates and Jalali dates, and writes them as Persian text.
 * The two calendars meet in a day number: each side has a conversion to and from it, and the
 * Jalali side first works out on which March day its year begins. Formatting shifts the instant to
 * Tehran, converts the date, joins the parts with ASCII digits and swaps the digits last. Reading
 * goes the other way, to ASCII digits before any pattern is tried. A date that cannot be converted
 * travels as an empty optional and ends as an empty text.
 */
#include "core/utils/jalali_format.h"

#include "core/utils/persian.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdlib>

// ---- every text shown by the date helpers ----

static QString monthNameAt(int index)
{
    // The index is not checked here; the caller clamps it to 0..11.
    static constexpr std::array<const char16_t *, 12> names = {
        u"فروردین", u"اردیبهشت", u"خرداد", u"تیر", u"مرداد", u"شهریور",
        u"مهر", u"آبان", u"آذر", u"دی", u"بهمن", u"اسفند",
    };
    return QString::fromUtf16(names[std::size_t(index)]);
}

// Saturday first. Only "سه‌شنبه" takes a non-joiner; the other compounds are
// written joined.
static QString weekdayNameAt(int index)
{
    static constexpr std::array<const char16_t *, 7> names = {
        u"شنبه", u"یکشنبه", u"دوشنبه", u"سه\u200Cشنبه", u"چهارشنبه", u"پنجشنبه", u"جمعه",
    };
    return QString::fromUtf16(names[std::size_t(index)]);
}

static QString justNow() { return QStringLiteral("همین حالا"); }
static QString inAMoment() { return QStringLiteral("تا لحظاتی دیگر"); }
// Units and suffixes carry their own leading space, so relative() joins number, unit and suffix
// without adding any.
static QString minuteUnit() { return QStringLiteral(" دقیقه"); }
static QString hourUnit() { return QStringLiteral(" ساعت"); }
static QString dayUnit() { return QStringLiteral(" روز"); }
static QString weekUnit() { return QStringLiteral(" هفته"); }
static QString monthUnit() { return QStringLiteral(" ماه"); }
static QString agoSuffix() { return QStringLiteral(" پیش"); }
static QString aheadSuffix() { return QStringLiteral(" دیگر"); }
static QString weekdaySeparator() { return QStringLiteral("، "); }
static QString atHour() { return QStringLiteral("، ساعت "); }

// ---- calendar arithmetic ----
// Jalali <-> Julian day number by 33-year cycles between break years; Gregorian
// <-> Julian day number on the proleptic calendar. Divisions truncate toward zero.

static constexpr std::array<int, 20> breakYears = {
    -61, 9, 38, 199, 426, 686, 756, 818, 1111, 1181, 1210, 1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, 3178,
};

struct JalaliYearInfo {
    int leap; // years since the last leap year; 0 in a leap year
    int gregorianYear; // the Gregorian year in which the Jalali year begins
    int march; // the March day of 1 Farvardin
};

static bool supportedJalaliYear(int jy)
{
    return jy >= breakYears.front() && jy < breakYears.back();
}

static std::optional<JalaliYearInfo> jalaliYearInfo(int jy)
{
    if (!supportedJalaliYear(jy))
        return std::nullopt;
    // 1 Farvardin falls in March of this year: 1403 + 621 = 2024.
    const int gy = jy + 621;
    int leapJ = -14;
    int jp = breakYears.front();
    int jump = 0;
    // Adds up the leap years of the periods that ended before jy: 8 for each 33 years plus a
    // quarter of the rest, so a 29-year period adds 7. Afterwards jp is the start of the period
    // that holds jy and jump its length. The table must stay in ascending order for this.
    for (std::size_t i = 1; i < breakYears.size(); ++i) {
        const int jm = breakYears[i];
        jump = jm - jp;
        if (jy < jm)
            break;
        leapJ += jump / 33 * 8 + jump % 33 / 4;
        jp = jm;
    }
    // Years into the current period: 1403 - 1210 = 193. The next line adds 5 * 8 + 31 / 4 = 47
    // leap years, which brings leapJ to 341.
    int n = jy - jp;
    leapJ += n / 33 * 8 + (n % 33 + 3) / 4;
    // One more leap year near the end of a period whose length leaves 4 over whole cycles. In the
    // 70-year period from 1111 it applies to 1177, where n is 66.
    if (jump % 33 == 4 && jump - n == 4)
        ++leapJ;
    // The Gregorian leap days to set against leapJ. For 2024 this is 506 - 15 - 150 = 341, so 1403
    // begins on March 20 + 341 - 341 = 20.
    const int leapG = gy / 4 - (gy / 100 + 1) * 3 / 4 - 150;
    const int march = 20 + leapJ - leapG;
    // In the last five years of a period the place in the cycle is counted back from the next
    // break year. For 1209, in the 29-year period from 1181, n goes from 28 to 28 - 29 + 33 = 32.
    if (jump - n < 6)
        n = n - jump + (jump + 4) / 33 * 33;
    // The remainder keeps the sign of its left side, so n = 32 gives (0 - 1) % 4 = -1. That is the
    // fourth year after a leap year, hence the 4 below.
    int leap = ((n + 1) % 33 - 1) % 4;
    if (leap == -1)
        leap = 4;
    return JalaliYearInfo{leap, gy, march};
}

static qint64 gregorianToDay(qint64 gy, qint64 gm, qint64 gd)
{
    // Counts the year from March, so that a leap day is its last day: (gm - 8) / 6 is -1 for
    // January and February and 0 for the other months, and (gm + 9) % 12 makes March month 0. The
    // 100100 added years keep the dividends positive, where truncating equals rounding down.
    // 2024-03-20 gives 2460390.
    qint64 d = (gy + (gm - 8) / 6 + 100100) * 1461 / 4 + (153 * ((gm + 9) % 12) + 2) / 5 + gd - 34840408;
    // Takes out the century years that are not leap years. For 2024 it subtracts 765 and adds 752,
    // the 13 days between the Julian and Gregorian calendars.
    d = d - (gy + 100100 + (gm - 8) / 6) / 100 * 3 / 4 + 752;
    return d;
}

static void dayToGregorian(qint64 jdn, int &gy, int &gm, int &gd)
{
    // The inverse of gregorianToDay, with the same constants behind it; change neither alone.
    // 2460390 gives j = 149203243 and i = 403, from which come day 20, month 3 and year 2024.
    qint64 j = 4 * jdn + 139361631;
    j = j + (4 * jdn + 183187720) / 146097 * 3 / 4 * 4 - 3908;
    const qint64 i = j % 1461 / 4 * 5 + 308;
    gd = int(i % 153 / 5 + 1);
    gm = int(i / 153 % 12 + 1);
    // Needs gm from the line above: January and February belong to the March-based year before, so
    // (8 - gm) / 6 adds 1 for them.
    gy = int(j / 1461 - 100100 + (8 - gm) / 6);
}

// The day number of 1 Farvardin of a Jalali year.
static std::optional<qint64> jalaliYearStart(int jy)
{
    const auto info = jalaliYearInfo(jy);
    if (!info)
        return std::nullopt;
    return gregorianToDay(info->gregorianYear, 3, info->march);
}

static std::optional<JalaliDate> dayToJalali(qint64 jdn)
{
    int gy, gm, gd;
    dayToGregorian(jdn, gy, gm, gd);
    // The Jalali year that begins in March of the Gregorian year, or the one before
    // it for days before 1 Farvardin. Asking the earlier year directly (rather than
    // counting back from the later one) keeps the last supported year whole.
    int jy = gy - 621;
    auto start = jalaliYearStart(jy);
    if (!start || jdn < *start) {
        jy -= 1;
        start = jalaliYearStart(jy);
    }
    if (!start || jdn < *start)
        return std::nullopt;
    // Days since 1 Farvardin, from 0. For 2024-03-19 the start of 1403 is one day too late, so
    // 1402 is used and k is 364.
    qint64 k = jdn - *start;
    // Matters past the last supported year: the following year has no start to compare with, and
    // without this check later days would run on beyond month 12 of 3177.
    if (k >= (JalaliFormat::isJalaliLeapYear(jy) ? 366 : 365))
        return std::nullopt;
    // The first six months have 31 days each, so they hold days 0 to 185.
    if (k <= 185)
        return JalaliDate{jy, int(1 + k / 31), int(k % 31 + 1)};
    // The rest counts in months of 30 days. With k = 364 this leaves 178, which is month 7 + 5 =
    // 12 and day 28 + 1 = 29.
    k -= 186;
    return JalaliDate{jy, int(7 + k / 30), int(k % 30 + 1)};
}

bool JalaliFormat::isJalaliLeapYear(int year)
{
    const auto info = jalaliYearInfo(year);
    // A year outside the supported range counts as not leap.
    return info && info->leap == 0;
}

int JalaliFormat::jalaliMonthLength(int year, int month)
{
    // Does not check the month: anything below 1 gives 31 and anything above 12 is treated as
    // month 12. jalaliToDay() therefore tests the month before it asks for the length.
    if (month <= 6)
        return 31;
    if (month <= 11)
        return 30;
    return isJalaliLeapYear(year) ? 30 : 29;
}

static std::optional<qint64> jalaliToDay(const JalaliDate &date)
{
    const auto start = jalaliYearStart(date.year);
    if (!start || date.month < 1 || date.month > 12 || date.day < 1
        || date.day > JalaliFormat::jalaliMonthLength(date.year, date.month))
        return std::nullopt;
    // Counts all earlier months as 31 days, then takes back one for each 30-day month already
    // passed. For month 12 that is 341 - 1 * 5 = 336 days; for months up to 7 the correction is 0.
    return *start + (date.month - 1) * 31 - date.month / 7 * (date.month - 7) + date.day - 1;
}

std::optional<JalaliDate> JalaliFormat::gregorianToJalali(const QDate &date)
{
    // QDate has no year 0, while the arithmetic counts one, so earlier years are refused.
    if (!date.isValid() || date.year() < 1)
        return std::nullopt;
    return dayToJalali(gregorianToDay(date.year(), date.month(), date.day()));
}

std::optional<QDate> JalaliFormat::jalaliToGregorian(const JalaliDate &date)
{
    const auto day = jalaliToDay(date);
    if (!day)
        return std::nullopt;
    int gy, gm, gd;
    dayToGregorian(*day, gy, gm, gd);
    return QDate(gy, gm, gd);
}

// ---- formatting ----

static QString two(int n)
{
    return n > 9 ? QString::number(n) : QLatin1Char('0') + QString::number(n);
}

// The date must be read from the result, not from the instant: 21:00 UTC is 00:30 of the next day
// here. Passing the result to a formatter would add the offset a second time.
QDateTime JalaliFormat::toTehran(const QDateTime &instant)
{
    if (!instant.isValid())
        return QDateTime();
    // Plain arithmetic on UTC: the fields of the result are Tehran's wall clock.
    return instant.toUTC().addSecs(tehranOffsetSeconds);
}

std::optional<JalaliDate> JalaliFormat::toJalali(const QDateTime &instant)
{
    if (!instant.isValid())
        return std::nullopt;
    return gregorianToJalali(toTehran(instant).date());
}

QString JalaliFormat::formatDate(const QDateTime &instant)
{
    const auto j = toJalali(instant);
    if (!j)
        return QString();
    return Persian::toPersianDigits(QString::number(j->year) + u'/' + two(j->month) + u'/' + two(j->day));
}

QString JalaliFormat::formatTime(const QDateTime &instant)
{
    if (!instant.isValid())
        return QString();
    const QTime t = toTehran(instant).time();
    return Persian::toPersianDigits(two(t.hour()) + u':' + two(t.minute()));
}

QString JalaliFormat::formatDateTime(const QDateTime &instant)
{
    const QString date = formatDate(instant);
    // An instant outside the supported years still has a time, so stopping here avoids a text with
    // only the separator and the time.
    if (date.isEmpty())
        return date;
    return date + QLatin1String(" - ") + formatTime(instant);
}

QString JalaliFormat::formatDateLong(const QDateTime &instant, bool weekday)
{
    const auto j = toJalali(instant);
    if (!j)
        return QString();
    QString text = QString::number(j->day) + u' ' + monthName(j->month) + u' ' + QString::number(j->year);
    if (weekday)
        text = weekdayName(instant) + weekdaySeparator() + text;
    return Persian::toPersianDigits(text);
}

QString JalaliFormat::formatDateTimeLong(const QDateTime &instant)
{
    const QString date = formatDateLong(instant);
    if (date.isEmpty())
        return date;
    return date + atHour() + formatTime(instant);
}

QString JalaliFormat::relative(const QDateTime &instant)
{
    return relative(instant, QDateTime::currentDateTimeUtc());
}

QString JalaliFormat::relative(const QDateTime &instant, const QDateTime &nowUtc)
{
    if (!instant.isValid() || !nowUtc.isValid())
        return QString();
    // Positive when the instant lies before now.
    const qint64 difference = instant.msecsTo(nowUtc);
    const bool past = difference >= 0;
    const qint64 ms = std::abs(difference);
    const qint64 seconds = ms / 1000;
    if (seconds < 45)
        return past ? justNow() : inAMoment();
    // Each unit is cut, not rounded: 119 minutes is 1 hour and 13 days is 1 week.
    const qint64 minutes = seconds / 60;
    const qint64 hours = minutes / 60;
    const qint64 days = hours / 24;
    qint64 amount = 0;
    QString unit;
    if (minutes < 60) {
        amount = minutes;
        unit = minuteUnit();
    } else if (hours < 24) {
        amount = hours;
        unit = hourUnit();
    } else if (days < 7) {
        amount = days;
        unit = dayUnit();
    } else if (days < 30) {
        amount = days / 7;
        unit = weekUnit();
    } else if (days < 365) {
        amount = days / 30;
        unit = monthUnit();
    } else {
        // Returns at once, since a full date takes neither unit nor suffix.
        return formatDate(instant);
    }
    return Persian::toPersianDigits(QString::number(amount) + unit + (past ? agoSuffix() : aheadSuffix()));
}

// ---- reading ----

std::optional<QDateTime> JalaliFormat::parse(const QString &text)
{
    // Must come first, because \d in the patterns matches ASCII digits only.
    const QString s = Persian::toLatinDigits(text).trimmed();
    if (s.isEmpty())
        return std::nullopt;
    static const QRegularExpression dateOnly(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    // Tried before the ISO pattern, which would match the same text but place its midnight in the
    // machine's zone instead of Tehran's.
    if (const auto m = dateOnly.match(s); m.hasMatch()) {
        const int year = m.captured(1).toInt();
        const int month = m.captured(2).toInt();
        const int day = m.captured(3).toInt();
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return std::nullopt;
        // A day past the end of its month rolls into the next month.
        const QDate first(year, month, 1);
        if (!first.isValid())
            return std::nullopt;
        // Tehran's midnight as UTC: "2024-03-20" becomes 2024-03-19 20:30.
        return QDateTime(first.addDays(day - 1), QTime(0, 0), Qt::UTC).addSecs(-tehranOffsetSeconds);
    }
    return parseIsoDateTime(s);
}

std::optional<QDateTime> JalaliFormat::parseIsoDateTime(const QString &text)
{
    // The zone sits inside the optional time part, so a date followed directly by a zone does not
    // match. In a text without dashes the year gives back digits until month and day fit:
    // "20240501" splits into 2024, 05 and 01.
    static const QRegularExpression iso(QStringLiteral(
        "^([+-]?\\d{4,6})-?(\\d{2})-?(\\d{2})"
        "(?:[Tt ](\\d{2})(?::?(\\d{2})(?::?(\\d{2})(?:[.,](\\d+))?)?)?"
        "\\s?([zZ]|[+-]\\d{2}(?::?\\d{2})?)?)?$"));
    const auto m = iso.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int year = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int day = m.captured(3).toInt();
    int hour = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    const int minute = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    const QString fraction = m.captured(7);
    // Pads on the right and cuts to three digits: "5" is 500 ms and "123456" is 123 ms.
    const int ms = fraction.isEmpty() ? 0 : fraction.left(3).leftJustified(3, QLatin1Char('0')).toInt();
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 24 || minute > 59 || second > 59)
        return std::nullopt;
    QDate date = QDate(year, month, 1);
    if (!date.isValid())
        return std::nullopt;
    // A day past the end of the month rolls over, as in parse(): 2024-02-30 becomes 2024-03-01.
    date = date.addDays(day - 1);
    // 24:00 is accepted only as the exact end of a day and becomes 00:00 of the next, since QTime
    // has no hour 24.
    if (hour == 24) {
        if (minute || second || ms)
            return std::nullopt;
        hour = 0;
        date = date.addDays(1);
    }
    const QTime time(hour, minute, second, ms);
    const QString zone = m.captured(8);
    if (zone.isEmpty()) {
        const QDateTime local(date, time, Qt::LocalTime);
        return local.isValid() ? std::optional<QDateTime>(local) : std::nullopt;
    }
    qint64 offset = 0;
    if (zone.compare(QLatin1String("z"), Qt::CaseInsensitive) != 0) {
        // Without the colon "+03:30" and "+0330" read alike; a zone of hours only, such as "+03",
        // has size 3 and gets 0 minutes.
        const QString digits = QString(zone).remove(u':');
        const int h = digits.mid(1, 2).toInt();
        const int mm = digits.size() > 3 ? digits.mid(3, 2).toInt() : 0;
        if (h > 23 || mm > 59)
            return std::nullopt;
        offset = (h * 3600 + mm * 60) * (zone.startsWith(u'-') ? -1 : 1);
    }
    // The wall time less its offset is UTC: 10:00+03:30 gives 06:30.
    return QDateTime(date, time, Qt::UTC).addSecs(-offset);
}

std::optional<QString> JalaliFormat::jalaliToGregorianString(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[/-]"));
    const QStringList parts = Persian::toLatinDigits(text).split(separators);
    // A leading minus sign also splits, which makes four parts, so negative years end here.
    if (parts.size() != 3)
        return std::nullopt;
    int values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const JalaliDate jalali{values[0], values[1], values[2]};
    if (jalali.month < 1 || jalali.month > 12 || jalali.day < 1 || jalali.day > 31)
        return std::nullopt;
    // Checks the true month length: 1403/12/30 gives 2025-03-20, but 1404/12/30 gives none because
    // 1404 is not a leap year.
    const auto g = jalaliToGregorian(jalali);
    if (!g)
        return std::nullopt;
    return QString::number(g->year()) + u'-' + two(g->month()) + u'-' + two(g->day());
}

QString JalaliFormat::monthName(int month)
{
    return monthNameAt(std::clamp(month - 1, 0, 11));
}

QString JalaliFormat::weekdayName(const QDateTime &instant)
{
    if (!instant.isValid())
        return QString();
    const QDate date = toTehran(instant).date();
    // For 2024-03-20 the day number 2460390 leaves 2 after division by 7, so the index becomes 4,
    // a Wednesday.
    const qint64 jdn = gregorianToDay(date.year(), date.month(), date.day());
    // Day numbers count from a Monday: Saturday is 0 after shifting by two.
    const int index = int(((jdn + 2) % 7 + 7) % 7);
    return weekdayNameAt(std::clamp(index, 0, 6));
}

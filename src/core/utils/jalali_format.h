#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

// A date of the Jalali (Persian solar) calendar.
struct JalaliDate {
    int year = 0;
    int month = 1; // 1..12
    int day = 1;
    bool operator==(const JalaliDate &) const = default;
};

// Dates and times as users see them: the Jalali calendar at Tehran's fixed offset of
// +03:30 (no daylight saving), whatever the machine's zone, with Persian digits and
// Persian month and weekday names. Instants may be in any zone; they are taken as
// UTC first. An invalid instant, or one outside the supported Jalali years -61 to
// 3177, gives an empty text.
class JalaliFormat {
public:
    static constexpr int tehranOffsetSeconds = 12600;

    // Tehran wall time carried as a UTC date-time whose fields are Tehran's.
    static QDateTime toTehran(const QDateTime &instant);
    static std::optional<JalaliDate> toJalali(const QDateTime &instant);

    // "۱۴۰۳/۰۱/۰۵"
    static QString formatDate(const QDateTime &instant);
    // "۱۳:۳۰" (24-hour)
    static QString formatTime(const QDateTime &instant);
    // "۱۴۰۳/۰۱/۰۵ - ۱۳:۳۰"
    static QString formatDateTime(const QDateTime &instant);
    // "۵ فروردین ۱۴۰۳", with weekday "سه‌شنبه، ۵ فروردین ۱۴۰۳"
    static QString formatDateLong(const QDateTime &instant, bool weekday = false);
    // "۵ فروردین ۱۴۰۳، ساعت ۱۳:۳۰"
    static QString formatDateTimeLong(const QDateTime &instant);
    // "همین حالا", "۳ ساعت پیش", "۲ روز دیگر", ...; formatDate a year or more away.
    // Measured against the device clock (nowUtc).
    static QString relative(const QDateTime &instant);
    static QString relative(const QDateTime &instant, const QDateTime &nowUtc);

    // A Gregorian date "yyyy-MM-dd" (midnight in Tehran) or an ISO-8601 date-time;
    // none for an empty or unreadable text. Persian digits are accepted.
    static std::optional<QDateTime> parse(const QString &text);
    // An ISO-8601 date-time ("2024-05-01T10:00:00.123456Z", "2024-05-01 10:00+03:30",
    // "20240501T100000Z", ...). A text without zone is taken in the machine's zone.
    // Fractions beyond milliseconds are dropped.
    static std::optional<QDateTime> parseIsoDateTime(const QString &text);
    // "۱۴۰۳/۰۱/۰۱" or "1403-1-1" to "2024-03-20" (ASCII, for the server); none for
    // a text that is not a real Jalali date.
    static std::optional<QString> jalaliToGregorianString(const QString &text);

    // Month 1..12 (out-of-range numbers clamped).
    static QString monthName(int month);
    static QString weekdayName(const QDateTime &instant);

    // Calendar arithmetic (33-year cycles with break years), valid for Jalali years
    // -61 to 3177.
    static bool isJalaliLeapYear(int year);
    static int jalaliMonthLength(int year, int month);
    static std::optional<JalaliDate> gregorianToJalali(const QDate &date);
    static std::optional<QDate> jalaliToGregorian(const JalaliDate &date);
};

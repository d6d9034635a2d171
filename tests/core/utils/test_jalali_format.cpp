/*
 * Checks the Jalali calendar text made from instants, and the parsing back from text to instants
 * and Gregorian dates. Formatting first moves an instant to Tehran time at +03:30 and then
 * converts the day, so many rows sit just before or after 20:30 UTC, Tehran's midnight. The tables
 * give single examples, while conversionRoundTrip walks through all supported years. Input that
 * cannot be represented yields an empty string or an empty optional.
 */
#include "core/utils/jalali_format.h"

#include <QtTest>

// Builds the fixed instants for the tables. The assertion stops a mistyped literal in debug
// builds, where it would otherwise become an invalid date that some rows use on purpose.
static QDateTime utc(const char *iso)
{
    QDateTime t = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
    Q_ASSERT(t.isValid());
    return t.toUTC();
}

class TestJalaliFormat : public QObject {
    Q_OBJECT
private slots:
    void formatDateAndTime_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        // 20:30 UTC plus 3:30 is 00:00 on 21 March, the second day of 1403. The next row is one
        // second earlier and still shows the first day at 23:59.
        QTest::newRow("Tehran midnight starts the day") << utc("2024-03-20T20:30:00Z") << QStringLiteral("۱۴۰۳/۰۱/۰۲")
                                                        << QStringLiteral("۰۰:۰۰");
        QTest::newRow("one second before") << utc("2024-03-20T20:29:59Z") << QStringLiteral("۱۴۰۳/۰۱/۰۱")
                                           << QStringLiteral("۲۳:۵۹");
        // 16:30 at -04:00 is the same instant as 20:30 UTC, so the offset an instant carries must
        // not change the text.
        QTest::newRow("given at another offset") << QDateTime::fromString(QStringLiteral("2024-03-20T16:30:00-04:00"), Qt::ISODate)
                                                 << QStringLiteral("۱۴۰۳/۰۱/۰۲") << QStringLiteral("۰۰:۰۰");
        QTest::newRow("afternoon in Tehran") << utc("2024-01-01T10:00:00Z") << QStringLiteral("۱۴۰۲/۱۰/۱۱")
                                             << QStringLiteral("۱۳:۳۰");
        // 1403 is a leap year, so its twelfth month has a day 30. The following day opens 1404.
        QTest::newRow("last day of a leap year") << utc("2025-03-20T08:00:00Z") << QStringLiteral("۱۴۰۳/۱۲/۳۰")
                                                 << QStringLiteral("۱۱:۳۰");
        QTest::newRow("new year after a leap year") << utc("2025-03-21T08:00:00Z") << QStringLiteral("۱۴۰۴/۰۱/۰۱")
                                                    << QStringLiteral("۱۱:۳۰");
        // The offset stays +03:30 in July: 12:00 UTC reads 15:30, not 16:30.
        QTest::newRow("Tehran summer has no daylight saving") << utc("2021-07-01T12:00:00Z")
                                                              << QStringLiteral("۱۴۰۰/۰۴/۱۰") << QStringLiteral("۱۵:۳۰");
        QTest::newRow("older date") << utc("1979-02-11T12:00:00Z") << QStringLiteral("۱۳۵۷/۱۱/۲۲")
                                    << QStringLiteral("۱۵:۳۰");
        QTest::newRow("invalid instant") << QDateTime() << QString() << QString();
        // The date cannot be converted, since the supported Jalali years end at 3177, but the time
        // of day needs no calendar and is still given.
        QTest::newRow("beyond the supported years") << QDateTime(QDate(5000, 1, 1), QTime(0, 0), Qt::UTC) << QString()
                                                    << QStringLiteral("۰۳:۳۰");
    }
    void formatDateAndTime()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QCOMPARE(JalaliFormat::formatDate(instant), date);
        QCOMPARE(JalaliFormat::formatTime(instant), time);
        // The local form of the same instant reads the same.
        QCOMPARE(JalaliFormat::formatDate(instant.toLocalTime()), date);
        // Without a date the combined form is empty as a whole, even where formatTime alone
        // returns a time, as for the year 5000.
        QCOMPARE(JalaliFormat::formatDateTime(instant),
                 date.isEmpty() ? QString() : date + QStringLiteral(" - ") + time);
    }

    void longForms()
    {
        // 21:00 UTC is 00:30 on Thursday in Tehran, though it is still Wednesday in UTC. The
        // weekday and the date must both come from the shifted instant.
        const QDateTime thursday = utc("2024-03-20T21:00:00Z");
        QCOMPARE(JalaliFormat::formatDateLong(thursday), QStringLiteral("۲ فروردین ۱۴۰۳"));
        QCOMPARE(JalaliFormat::formatDateLong(thursday, true), QStringLiteral("پنجشنبه، ۲ فروردین ۱۴۰۳"));
        QCOMPARE(JalaliFormat::formatDateTimeLong(thursday), QStringLiteral("۲ فروردین ۱۴۰۳، ساعت ۰۰:۳۰"));
        const QDateTime tuesday = utc("2024-03-19T12:00:00Z");
        // The name of Tuesday contains U+200C, a zero-width non-joiner that is invisible on
        // screen. The comparison fails if it is lost or becomes a space.
        QCOMPARE(JalaliFormat::formatDateLong(tuesday, true), QStringLiteral("سه\u200Cشنبه، ۲۹ اسفند ۱۴۰۲"));
        QCOMPARE(JalaliFormat::formatDateLong(QDateTime(), true), QString());
    }

    void weekdayName_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QString>("name");
        // Friday evening in UTC is already Saturday in Tehran.
        QTest::newRow("saturday by Tehran's clock") << utc("2024-03-22T20:30:00Z") << QStringLiteral("شنبه");
        // 20:29 UTC is 23:59 in Tehran, the last minute of Friday.
        QTest::newRow("friday") << utc("2024-03-22T20:29:00Z") << QStringLiteral("جمعه");
        QTest::newRow("sunday") << utc("2024-03-24T08:00:00Z") << QStringLiteral("یکشنبه");
        QTest::newRow("monday") << utc("2024-03-25T08:00:00Z") << QStringLiteral("دوشنبه");
        QTest::newRow("tuesday") << utc("2024-03-26T08:00:00Z") << QStringLiteral("سه\u200Cشنبه");
        QTest::newRow("wednesday") << utc("2024-03-27T08:00:00Z") << QStringLiteral("چهارشنبه");
        QTest::newRow("thursday") << utc("2024-03-28T08:00:00Z") << QStringLiteral("پنجشنبه");
    }
    void weekdayName()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QString, name);
        QCOMPARE(JalaliFormat::weekdayName(instant), name);
    }

    void relative_data()
    {
        QTest::addColumn<qint64>("secondsFromNow");
        QTest::addColumn<QString>("expected");
        // These are qint64 so that the products below have exactly the type of the column; Qt Test
        // stops at a value of another type.
        const qint64 minute = 60, hour = 3600, day = 86400;
        QTest::newRow("this instant") << qint64(0) << QStringLiteral("همین حالا");
        QTest::newRow("30 s ago") << qint64(-30) << QStringLiteral("همین حالا");
        QTest::newRow("30 s ahead") << qint64(30) << QStringLiteral("تا لحظاتی دیگر");
        // Units are cut down, not rounded, so 50 seconds are 0 minutes. The wording for "just now"
        // still holds at 30 seconds and has ended by 50.
        QTest::newRow("50 s ago is 0 minutes") << qint64(-50) << QStringLiteral("۰ دقیقه پیش");
        QTest::newRow("59 min ago") << -(59 * minute + 59) << QStringLiteral("۵۹ دقیقه پیش");
        QTest::newRow("3 h 10 min ahead") << 3 * hour + 10 * minute << QStringLiteral("۳ ساعت دیگر");
        // 6 days and 23 hours remain 6 days, for the same reason.
        QTest::newRow("6 days ago") << -(6 * day + 23 * hour) << QStringLiteral("۶ روز پیش");
        // Weeks take over from days: 13 / 7 gives 1, and 29 / 7 in the next row gives 4.
        QTest::newRow("13 days ago is a week") << -13 * day << QStringLiteral("۱ هفته پیش");
        QTest::newRow("29 days ahead") << 29 * day << QStringLiteral("۴ هفته دیگر");
        // A month counts as 30 days here: 45 / 30 gives 1, and 364 / 30 in the next row gives 12,
        // the largest month count before the plain date takes over.
        QTest::newRow("45 days ago") << -45 * day << QStringLiteral("۱ ماه پیش");
        QTest::newRow("364 days ago") << -364 * day << QStringLiteral("۱۲ ماه پیش");
        // A year or more away: the date alone (now is 2024-06-01 12:00 UTC).
        QTest::newRow("400 days ago") << -400 * day << QStringLiteral("۱۴۰۲/۰۲/۰۸");
        QTest::newRow("365 days ahead") << 365 * day << QStringLiteral("۱۴۰۴/۰۳/۱۱");
    }
    void relative()
    {
        QFETCH(qint64, secondsFromNow);
        QFETCH(QString, expected);
        // The present is passed in as a fixed instant, so the results do not depend on when the
        // test runs.
        const QDateTime now = utc("2024-06-01T12:00:00Z");
        QCOMPARE(JalaliFormat::relative(now.addSecs(secondsFromNow), now), expected);
        // The instant's own zone does not matter.
        QCOMPARE(JalaliFormat::relative(now.addSecs(secondsFromNow).toLocalTime(), now), expected);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: none
        // A date without a time means midnight in Tehran, which is 20:30 UTC on the day before.
        QTest::newRow("persian date is Tehran midnight") << QStringLiteral("۲۰۲۴-۰۵-۰۱") << utc("2024-04-30T20:30:00Z");
        QTest::newRow("blanks around") << QStringLiteral("  2024-05-01 ") << utc("2024-04-30T20:30:00Z");
        QTest::newRow("month 13") << QStringLiteral("2024-13-01") << QDateTime();
        QTest::newRow("day 0") << QStringLiteral("2024-05-00") << QDateTime();
        // A day of 31 is accepted in every month and carried over: February 2024 has 29 days, so
        // this is 2 March in Tehran, or 1 March 20:30 UTC. Month 13 and day 0 are refused instead.
        QTest::newRow("31 February rolls over") << QStringLiteral("2024-02-31") << utc("2024-03-01T20:30:00Z");
        QTest::newRow("empty") << QString() << QDateTime();
        QTest::newRow("blank") << QStringLiteral("   ") << QDateTime();
        QTest::newRow("words") << QStringLiteral("دیروز") << QDateTime();
        QTest::newRow("utc date-time") << QStringLiteral("2024-05-01T10:00:00Z") << utc("2024-05-01T10:00:00Z");
        // QDateTime holds milliseconds, so .123456 keeps just .123.
        QTest::newRow("microseconds dropped") << QStringLiteral("2024-05-01T10:00:00.123456Z")
                                              << utc("2024-05-01T10:00:00.123Z");
        QTest::newRow("Tehran offset") << QStringLiteral("2024-05-01T13:30:00+03:30") << utc("2024-05-01T10:00:00Z");
        QTest::newRow("offset without colon") << QStringLiteral("2024-05-01T05:00:00-0500") << utc("2024-05-01T10:00:00Z");
        QTest::newRow("space separator") << QStringLiteral("2024-05-01 10:00:00Z") << utc("2024-05-01T10:00:00Z");
        QTest::newRow("basic format") << QStringLiteral("20240501T100000Z") << utc("2024-05-01T10:00:00Z");
        QTest::newRow("hour 25") << QStringLiteral("2024-05-01T25:00:00Z") << QDateTime();
        // With a time but no zone the text is read in the machine's own zone, unlike a bare date,
        // which is read in Tehran's. The expected value is built in local time to hold on any
        // machine.
        QTest::newRow("no zone is local time") << QStringLiteral("2024-05-01T10:00:00")
                                               << QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::LocalTime);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = JalaliFormat::parse(text);
        QCOMPARE(parsed.has_value(), expected.isValid());
        // Both sides are brought to UTC, so the instants are compared whatever zone the parser
        // returns.
        if (parsed)
            QCOMPARE(parsed->toUTC(), expected.toUTC());
    }

    void jalaliToGregorianString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // null: none
        QTest::newRow("persian digits") << QStringLiteral("۱۴۰۳/۰۱/۰۱") << QStringLiteral("2024-03-20");
        QTest::newRow("dashes, leap day") << QStringLiteral("1403-12-30") << QStringLiteral("2025-03-20");
        // Single digits and blanks around the parts are allowed. Months 1 to 6 have 31 days, so
        // this day exists, while day 31 of month 7 below does not.
        QTest::newRow("short parts with blanks") << QStringLiteral(" 1403 / 6 / 31 ") << QStringLiteral("2024-09-21");
        QTest::newRow("old date") << QStringLiteral("1357/11/22") << QStringLiteral("1979-02-11");
        // Unlike parse(), this does not carry a surplus day over: a day the month lacks gives no
        // result.
        QTest::newRow("no leap day in 1402") << QStringLiteral("1402/12/30") << QString();
        QTest::newRow("two parts") << QStringLiteral("1403/1") << QString();
        QTest::newRow("four parts") << QStringLiteral("1403/1/1/1") << QString();
        QTest::newRow("day 31 in month 7") << QStringLiteral("1403/07/31") << QString();
        QTest::newRow("month 13") << QStringLiteral("1403/13/01") << QString();
        QTest::newRow("day 0") << QStringLiteral("1403/01/00") << QString();
        QTest::newRow("not a number") << QStringLiteral("1403/اول/01") << QString();
        QTest::newRow("year beyond the cycles") << QStringLiteral("3178/01/01") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void jalaliToGregorianString()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const auto result = JalaliFormat::jalaliToGregorianString(text);
        // The expected text is null, not merely empty, for input that must be refused.
        QCOMPARE(result.has_value(), !expected.isNull());
        if (result)
            QCOMPARE(*result, expected);
    }

    void leapYears_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("leap");
        QTest::newRow("1399") << 1399 << true;
        QTest::newRow("1402") << 1402 << false;
        QTest::newRow("1403") << 1403 << true;
        QTest::newRow("1404") << 1404 << false;
        // The five-year gap of the cycle: 1408, not 1407.
        QTest::newRow("1407") << 1407 << false;
        QTest::newRow("1408") << 1408 << true;
    }
    void leapYears()
    {
        QFETCH(int, year);
        QFETCH(bool, leap);
        QCOMPARE(JalaliFormat::isJalaliLeapYear(year), leap);
        // The month length has to agree with the leap rule, since the other conversions rely on
        // both: the twelfth month has 30 days in a leap year and 29 otherwise.
        QCOMPARE(JalaliFormat::jalaliMonthLength(year, 12), leap ? 30 : 29);
    }

    // Every day of the supported years converts both ways, and consecutive Jalali days
    // are consecutive Gregorian days.
    void conversionRoundTrip()
    {
        // The first supported day fixes the start. From here the expected date comes from QDate
        // alone, so an error in the conversion cannot hide by being made in both directions.
        QDate expected = *JalaliFormat::jalaliToGregorian({-61, 1, 1});
        for (int y = -61; y <= 3177; ++y) {
            for (int m = 1; m <= 12; ++m) {
                // The month length ends the loop. One that is too long or too short breaks the
                // chain of days at the start of the following month.
                for (int d = 1; d <= JalaliFormat::jalaliMonthLength(y, m); ++d) {
                    const JalaliDate jalali{y, m, d};
                    const auto gregorian = JalaliFormat::jalaliToGregorian(jalali);
                    // The empty result is tested first, before it is dereferenced. A plain
                    // comparison is used for the more than one million days, and the failure text
                    // is built just for the day that breaks.
                    if (!gregorian || *gregorian != expected || JalaliFormat::gregorianToJalali(*gregorian) != jalali)
                        QFAIL(qPrintable(QStringLiteral("%1/%2/%3").arg(y).arg(m).arg(d)));
                    expected = expected.addDays(1);
                }
            }
        }
        // Refused dates: a leap day in a common year, then the last day before the supported range
        // and the first day after it.
        QVERIFY(!JalaliFormat::jalaliToGregorian({1402, 12, 30}));
        QVERIFY(!JalaliFormat::jalaliToGregorian({-62, 12, 29}));
        QVERIFY(!JalaliFormat::jalaliToGregorian({3178, 1, 1}));
    }

    void monthName_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("name");
        // Numbers outside 1 to 12 are clamped to the nearest month, so a caller gets a name for 0,
        // -4 or 13 and never an empty text.
        QTest::newRow("0 clamps to the first") << 0 << QStringLiteral("فروردین");
        QTest::newRow("negative") << -4 << QStringLiteral("فروردین");
        QTest::newRow("2") << 2 << QStringLiteral("اردیبهشت");
        QTest::newRow("9") << 9 << QStringLiteral("آذر");
        QTest::newRow("12") << 12 << QStringLiteral("اسفند");
        QTest::newRow("13 clamps to the last") << 13 << QStringLiteral("اسفند");
    }
    void monthName()
    {
        QFETCH(int, month);
        QFETCH(QString, name);
        QCOMPARE(JalaliFormat::monthName(month), name);
    }
};

#include "kelvaro_test.h"
#include "test_jalali_format.moc"
KELVARO_TEST(TestJalaliFormat)

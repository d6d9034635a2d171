// The Jalali date-time field: Tehran wall times into instants and back, the day
// dialog's choices as the field sets them (years around the current one and the
// earliest day, a day kept through shorter months, the too-early line), and the pick
// itself: the day, then the time sheet on the value's time or the field's default,
// a cancelled step leaving the value, a date-only pick giving Tehran midnight, the
// clear button only on a field that holds a value.
#include "kelvaro_test.h"

#include "features/seller/widgets/jalali_date_time.h"
#include "features/seller/widgets/jalali_day_picker.h"
#include "screen_driver.h"
#include "screenshots.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// A form that owns one field's value, as a form screen does.
QByteArray dateTimeHost(const QByteArray &settings, const QByteArray &value)
{
    return "Item { id: dtHost; objectName: \"dtHost\"; anchors.fill: parent; property string value: \"" + value
         + "\"; property int changes: 0\n"
           "  ColumnLayout { anchors.fill: parent; anchors.margins: 24\n"
           "  JalaliDateTimePicker { objectName: \"dtField\"; Layout.fillWidth: true; label: \"پایان\"; instant: dtHost.value; "
         + settings + "\n    onPicked: i => { dtHost.value = i; dtHost.changes++ } }\n  Item { Layout.fillHeight: true } } }";
}

QObject *dtHostOf(SampleScreen &f)
{
    return f.customer->find(QStringLiteral("dtHost"));
}

// Opens the field and waits for the day dialog.
bool openDay(SampleScreen &f)
{
    if (!f.click(QStringLiteral("dtField")))
        return false;
    return f.waitShown(QStringLiteral("jalaliConfirm")) && CustomerTestScope::waitForRest(f.customer->window());
}

void chooseDay(SampleScreen &f, int year, int month, int day)
{
    QObject *picker = f.customer->find(QStringLiteral("jalaliDayPicker"));
    picker->setProperty("year", year);
    picker->setProperty("month", month);
    picker->setProperty("day", day);
}

bool timeSheetShown(SampleScreen &f)
{
    return f.waitShown(QStringLiteral("timeOfDayConfirm")) && CustomerTestScope::waitForRest(f.customer->window());
}

int wheelIndex(SampleScreen &f, const QString &name)
{
    return f.property(name, "currentIndex").toInt();
}
} // namespace

class TestJalaliDateTime : public QObject {
    Q_OBJECT
private slots:
    void wallTimes_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("instant");
        QTest::newRow("Tehran midnight of Nowruz 1403") << "1403-01-01" << 0 << 0 << "2024-03-19T20:30:00Z";
        QTest::newRow("08:15 that day") << "1403-01-01" << 8 << 15 << "2024-03-20T04:45:00Z";
        QTest::newRow("the end's 23:59") << "1403-05-10" << 23 << 59 << "2024-07-31T20:29:00Z";
        QTest::newRow("Esfand 30 of a leap year") << "1403-12-30" << 12 << 0 << "2025-03-20T08:30:00Z";
        QTest::newRow("an unreadable day") << "1403/01/01" << 0 << 0 << "";
    }
    void wallTimes()
    {
        QFETCH(QString, day);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, instant);
        QCOMPARE(JalaliDateTime::instantOf(day, hour, minute), instant);
        if (instant.isEmpty())
            return;
        // And back: the Tehran day and wall time of the instant.
        QCOMPARE(JalaliDateTime::dayKeyOf(instant), day);
        QCOMPARE(JalaliDateTime::hourOf(instant, -1), hour);
        QCOMPARE(JalaliDateTime::minuteOf(instant, -1), minute);
    }

    void display()
    {
        QCOMPARE(JalaliDateTime::display(QStringLiteral("2024-03-20T04:45:00Z"), false), QStringLiteral("۱۴۰۳/۰۱/۰۱ - ۰۸:۱۵"));
        const QString long_ = JalaliDateTime::display(QStringLiteral("2024-03-19T20:30:00Z"), true);
        QVERIFY2(long_.contains(QStringLiteral("چهارشنبه")) && long_.contains(QStringLiteral("فروردین")), qPrintable(long_));
        QCOMPARE(JalaliDateTime::display(QString(), false), QString());
        QCOMPARE(JalaliDateTime::hourOf(QString(), 23), 23);
    }

    // The day dialog as the field sets it (years over the window, the day kept as
    // chosen), with the clock in 1403.
    void dayChoices()
    {
        auto years = [](const JalaliDayPicker &p) {
            const QVariantList list = p.years();
            return QPair<int, int>(list.first().toMap().value("value").toInt(), list.last().toMap().value("value").toInt());
        };
        auto picker = [](const QString &initial, const QString &earliest) {
            auto p = std::make_unique<JalaliDayPicker>();
            p->setNow(QDateTime(QDate(2024, 7, 1), QTime(12, 0), Qt::UTC));
            p->setYearRule(JalaliDayPicker::WindowYears);
            p->setKeepsDay(true);
            p->setEarliest(earliest);
            p->setInitial(initial);
            return p;
        };
        {
            auto p = picker(QString(), QString());
            QCOMPARE(p->key(), QStringLiteral("1403-04-11"));
            QCOMPARE(years(*p), qMakePair(1402, 1406));
        }
        {
            auto p = picker(QString(), QStringLiteral("1400-05-01"));
            QCOMPARE(p->key(), QStringLiteral("1400-05-01"));
            QCOMPARE(years(*p), qMakePair(1400, 1406));
        }
        {
            auto p = picker(QStringLiteral("1399-02-03"), QString());
            QCOMPARE(years(*p), qMakePair(1399, 1406));
            // Esfand of 1402 (not a leap year) has 29 days; day 30 shows and gives 29.
            p->setYear(1402);
            p->setMonth(12);
            QCOMPARE(p->days().size(), 29);
            p->setDay(29);
            p->setYear(1403);
            QCOMPARE(p->days().size(), 30);
            // Day 31 through Mehr and back.
            p->setMonth(1);
            p->setDay(31);
            p->setMonth(7);
            QCOMPARE(p->days().size(), 30);
            QCOMPARE(p->key(), QStringLiteral("1403-07-30"));
            p->setMonth(6);
            QCOMPARE(p->days().size(), 31);
            p->setMonth(1);
            QCOMPARE(p->key(), QStringLiteral("1403-01-31"));
        }
        {
            auto p = picker(QStringLiteral("1403-05-09"), QStringLiteral("1403-05-10"));
            QCOMPARE(p->refusal(), QStringLiteral("تاریخ نمی‌تواند پیش از ۱۴۰۳/۵/۱۰ باشد."));
            QVERIFY(!p->acceptable());
            p->setDay(10);
            QCOMPARE(p->refusal(), QString());
            QVERIFY(p->acceptable());
        }
    }

    // Day, then time: the time sheet starts on the field's default without a value, on
    // the value's Tehran time with one; a cancelled time step changes nothing.
    void pickDayThenTime_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("startHour");
        QTest::addColumn<int>("startMinute");
        QTest::addColumn<bool>("cancelTime");
        QTest::addColumn<QString>("result");
        QTest::newRow("empty end at 23:59") << QByteArray() << 23 << 59 << false << "2024-03-20T20:29:00Z";
        QTest::newRow("a value's own time") << QByteArray("2024-03-20T04:45:00Z") << 8 << 15 << false << "2024-03-20T04:45:00Z";
        QTest::newRow("time step cancelled") << QByteArray("2024-03-20T04:45:00Z") << 8 << 15 << true << "2024-03-20T04:45:00Z";
    }
    void pickDayThenTime()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, startHour);
        QFETCH(int, startMinute);
        QFETCH(bool, cancelTime);
        QFETCH(QString, result);
        SampleScreen f;
        QVERIFY(f.show(dateTimeHost("defaultHour: 23; defaultMinute: 59", value), QSize(1280, 800)));
        QVERIFY(openDay(f));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("پایان"));
        chooseDay(f, 1403, 1, 1);
        QVERIFY(f.click(QStringLiteral("jalaliConfirm")));
        QVERIFY(timeSheetShown(f));
        QCOMPARE(wheelIndex(f, QStringLiteral("timeOfDayHour")), startHour);
        QCOMPARE(wheelIndex(f, QStringLiteral("timeOfDayMinute")), startMinute);
        QVERIFY(f.click(cancelTime ? QStringLiteral("timeOfDayCancel") : QStringLiteral("timeOfDayConfirm")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("timeOfDay")); }));
        CustomerTestScope::settle(100);
        QCOMPARE(dtHostOf(f)->property("value").toString(), result);
        QCOMPARE(dtHostOf(f)->property("changes").toInt(), cancelTime ? 0 : 1);
        QVERIFY2(f.customer->qmlWarnings().isEmpty(), qPrintable(f.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // A date-only pick gives Tehran midnight and asks no time; Esc on the day dialog
    // changes nothing; the field reads "انتخاب نشده" until then.
    void dateOnly()
    {
        SampleScreen f;
        QVERIFY(f.show(dateTimeHost("dateOnly: true; allowClear: false", QByteArray()), QSize(1280, 800)));
        QCOMPARE(f.text(QStringLiteral("pickerFieldValue")), JalaliDateTimeTexts::notChosen());
        QVERIFY(openDay(f));
        QTest::keyClick(f.customer->window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("jalaliDayDialog")); }));
        QCOMPARE(dtHostOf(f)->property("changes").toInt(), 0);
        QVERIFY(openDay(f));
        chooseDay(f, 1403, 1, 1);
        QTest::keyClick(f.customer->window(), Qt::Key_Tab);
        QVERIFY(f.click(QStringLiteral("jalaliConfirm")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return dtHostOf(f)->property("changes").toInt() == 1; }));
        CustomerTestScope::settle(200);
        QVERIFY(!f.visible(QStringLiteral("timeOfDay")));
        QCOMPARE(dtHostOf(f)->property("value").toString(), QStringLiteral("2024-03-19T20:30:00Z"));
        QVERIFY(f.text(QStringLiteral("pickerFieldValue")).contains(QStringLiteral("فروردین")));
        // Not clearable: no clear button even with a value.
        QVERIFY(!f.visible(QStringLiteral("pickerFieldClear")));
    }

    // The clear button shows only while there is a value and empties it; the field is
    // reached by Tab and opened by Enter.
    void clearAndKeys()
    {
        SampleScreen f;
        QVERIFY(f.show(dateTimeHost("", QByteArray()), QSize(1280, 800)));
        QVERIFY(!f.visible(QStringLiteral("pickerFieldClear")));
        dtHostOf(f)->setProperty("value", QStringLiteral("2024-03-20T04:45:00Z"));
        QVERIFY(f.waitShown(QStringLiteral("pickerFieldClear")));
        QCOMPARE(f.text(QStringLiteral("pickerFieldValue")), QStringLiteral("۱۴۰۳/۰۱/۰۱ - ۰۸:۱۵"));
        QVERIFY(f.click(QStringLiteral("pickerFieldClear")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return dtHostOf(f)->property("changes").toInt() == 1; }));
        QCOMPARE(dtHostOf(f)->property("value").toString(), QString());
        QVERIFY(!f.visible(QStringLiteral("pickerFieldClear")));

        QTest::keyClick(f.customer->window(), Qt::Key_Tab);
        QTest::keyClick(f.customer->window(), Qt::Key_Return);
        QVERIFY(f.waitShown(QStringLiteral("jalaliConfirm")));
        QVERIFY(CustomerTestScope::waitForRest(f.customer->window()));
        if (Screenshots::wanted())
            f.pictures(QStringLiteral("seller-jalali-day-dialog"));
        chooseDay(f, 1403, 1, 1);
        QTest::keyClick(f.customer->window(), Qt::Key_Tab);
        QTest::keyClick(f.customer->window(), Qt::Key_Tab);
        QTest::keyClick(f.customer->window(), Qt::Key_Tab);
        QTest::keyClick(f.customer->window(), Qt::Key_Tab);
        QCOMPARE(f.customer->window()->activeFocusItem()->objectName(), QStringLiteral("jalaliConfirm"));
        QTest::keyClick(f.customer->window(), Qt::Key_Return);
        QVERIFY(timeSheetShown(f));
        QTest::keyClick(f.customer->window(), Qt::Key_Return);
        QVERIFY(CustomerTestScope::waitUntil([&] { return dtHostOf(f)->property("changes").toInt() == 2; }));
        QCOMPARE(dtHostOf(f)->property("value").toString(), QStringLiteral("2024-03-19T20:30:00Z"));
    }
};

KELVARO_TEST(TestJalaliDateTime)
#include "test_jalali_date_time.moc"

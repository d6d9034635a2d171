// The Jalali day dialog and the date-range bar: the days follow the month and the year
// (Esfand of a leap year), the years offered keep a chosen earlier year at their end,
// or run over a window of earliest and latest days, which refuse the days beyond them,
// and the bar's presets, ends, dialog and clear button on screen, with pictures of the
// dialog in both themes at two widths (saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "features/seller/finance/fin_range.h"
#include "features/seller/finance/finance_texts.h"
#include "features/seller/widgets/jalali_day_picker.h"
#include "features/seller/widgets/jalali_day_texts.h"
#include "screen_driver.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// 1403/09/27 in Tehran.
const QDateTime kDayPickerNow(QDate(2024, 12, 17), QTime(9, 0), Qt::UTC);

QList<int> dayPickerValues(const QVariantList &list)
{
    QList<int> out;
    for (const QVariant &v : list)
        out << v.toMap().value(QStringLiteral("value")).toInt();
    return out;
}
} // namespace

class TestJalaliDayPicker : public QObject {
    Q_OBJECT
private slots:
    // From 1403/01/31 to month 12: 30 days in 1403, 29 in 1402; back to month 1 the
    // corrected day stays.
    void daysFollowMonthAndYear()
    {
        JalaliDayPicker p;
        p.setNow(kDayPickerNow);
        p.setInitial(QStringLiteral("1403-01-31"));
        QCOMPARE(p.days().size(), 31);
        p.setMonth(12);
        QCOMPARE(p.day(), 30);
        QCOMPARE(p.days().size(), 30);
        p.setYear(1402);
        QCOMPARE(p.day(), 29);
        QCOMPARE(p.days().size(), 29);
        QCOMPARE(p.key(), QStringLiteral("1402-12-29"));
        p.setMonth(1);
        QCOMPARE(p.day(), 29);
        QCOMPARE(p.days().size(), 31);
        QCOMPARE(p.months().first().toMap().value(QStringLiteral("text")).toString(), QStringLiteral("فروردین"));
        QCOMPARE(p.months().last().toMap().value(QStringLiteral("text")).toString(), QStringLiteral("اسفند"));
    }

    void yearsOffered_data()
    {
        QTest::addColumn<int>("yearsBack");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QList<int>>("years");
        QTest::newRow("five back") << 5 << "1403-05-01" << QList<int>{1404, 1403, 1402, 1401, 1400, 1399, 1398};
        QTest::newRow("none back, an earlier year chosen") << 0 << "1401-02-10" << QList<int>{1404, 1403, 1401};
        QTest::newRow("older than five back") << 5 << "1390-01-01"
                                              << QList<int>{1404, 1403, 1402, 1401, 1400, 1399, 1398, 1390};
        QTest::newRow("none back, this year") << 0 << "" << QList<int>{1404, 1403};
    }
    void yearsOffered()
    {
        QFETCH(int, yearsBack);
        QFETCH(QString, initial);
        QFETCH(QList<int>, years);
        JalaliDayPicker p;
        p.setNow(kDayPickerNow);
        p.setYearsBack(yearsBack);
        p.setInitial(initial);
        QCOMPARE(dayPickerValues(p.years()), years);
        QCOMPARE(p.years().first().toMap().value(QStringLiteral("text")).toString(), QStringLiteral("۱۴۰۴"));
    }

    // A day before the earliest or after the latest is refused with its line (the
    // bound without leading zeros, Persian digits); the bounds themselves are taken.
    void boundsRefuseDays_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("refusal");
        const QString early = JalaliDayTexts::tooEarly(QStringLiteral("۱۴۰۳/۵/۱۰"));
        const QString late = JalaliDayTexts::tooLate(QStringLiteral("۱۴۰۴/۱/۵"));
        QTest::newRow("the day before the earliest") << "1403-05-09" << early;
        QTest::newRow("a year before") << "1402-12-29" << early;
        QTest::newRow("the earliest") << "1403-05-10" << "";
        QTest::newRow("between") << "1403-12-30" << "";
        QTest::newRow("the latest") << "1404-01-05" << "";
        QTest::newRow("the day after the latest") << "1404-01-06" << late;
        QTest::newRow("a later month, an earlier day") << "1404-02-01" << late;
    }
    void boundsRefuseDays()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, refusal);
        JalaliDayPicker p;
        p.setNow(kDayPickerNow);
        p.setEarliest(QStringLiteral("1403-05-10"));
        p.setLatest(QStringLiteral("1404-01-05"));
        p.setInitial(chosen);
        QCOMPARE(p.refusal(), refusal);
        QCOMPARE(p.acceptable(), refusal.isEmpty());
        QCOMPARE(p.key(), chosen);
    }

    // The window's years run upwards from the earliest day's year (last year without
    // one) to the latest day's (three years ahead without one), widened to the chosen
    // year; with no initial day the picker opens on the earliest.
    void windowYears_data()
    {
        QTest::addColumn<QString>("earliest");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QList<int>>("years");
        QTest::newRow("no bounds") << "" << "" << "" << "1403-09-27" << QList<int>{1402, 1403, 1404, 1405, 1406};
        QTest::newRow("an earliest day, nothing chosen") << "1400-05-01" << "" << "" << "1400-05-01"
                                                         << QList<int>{1400, 1401, 1402, 1403, 1404, 1405, 1406};
        QTest::newRow("an earlier year chosen") << "" << "" << "1399-03-01" << "1399-03-01"
                                                << QList<int>{1399, 1400, 1401, 1402, 1403, 1404, 1405, 1406};
        QTest::newRow("yesterday to a year ahead") << "1403-09-26" << "1404-09-27" << "1403-09-27" << "1403-09-27"
                                                   << QList<int>{1403, 1404};
    }
    void windowYears()
    {
        QFETCH(QString, earliest);
        QFETCH(QString, latest);
        QFETCH(QString, initial);
        QFETCH(QString, opened);
        QFETCH(QList<int>, years);
        JalaliDayPicker p;
        p.setNow(kDayPickerNow);
        p.setYearRule(JalaliDayPicker::WindowYears);
        p.setEarliest(earliest);
        p.setLatest(latest);
        p.setInitial(initial);
        QCOMPARE(p.key(), opened);
        QCOMPARE(dayPickerValues(p.years()), years);
    }

    // With `keepsDay` the chosen day outlives a shorter month: 31, then Mehr shows 30,
    // back to Farvardin 31; Esfand of a common year gives 29. Without it the day is cut.
    void aKeptDayOutlivesAShorterMonth()
    {
        JalaliDayPicker p;
        p.setNow(kDayPickerNow);
        p.setKeepsDay(true);
        p.setInitial(QStringLiteral("1403-01-31"));
        p.setMonth(7);
        QCOMPARE(p.key(), QStringLiteral("1403-07-30"));
        QCOMPARE(p.days().size(), 30);
        p.setMonth(1);
        QCOMPARE(p.key(), QStringLiteral("1403-01-31"));
        p.setYear(1402);
        p.setMonth(12);
        QCOMPARE(p.key(), QStringLiteral("1402-12-29"));
        p.setDay(31); // a day the list does not hold is shown as the month's last
        QCOMPARE(p.day(), 29);
        p.setMonth(6);
        QCOMPARE(p.key(), QStringLiteral("1402-06-31"));

        p.setKeepsDay(false);
        p.setMonth(7);
        p.setMonth(6);
        QCOMPARE(p.key(), QStringLiteral("1402-06-30"));
    }

    void keysReadBack()
    {
        QCOMPARE(JalaliDayPicker::parseKey(QStringLiteral("۱۴۰۳-۱۲-۳۰")), (std::optional<JalaliDate>(JalaliDate{1403, 12, 30})));
        QVERIFY(!JalaliDayPicker::parseKey(QStringLiteral("1402-12-30")));
        QVERIFY(!JalaliDayPicker::parseKey(QStringLiteral("1403/01/05")));
        QVERIFY(!JalaliDayPicker::parseKey(QString()));
    }
};

class TestFinDateRangeBar : public QObject {
    Q_OBJECT
private slots:
    // The presets, the ends' labels, the dialog's choice and the clear button.
    void theBarOnScreen()
    {
        SampleScreen f;
        f.customer->signIn(QStringLiteral("09120000002"), true);
        QVERIFY(f.show("Item { anchors.fill: parent; property var seen: []\n"
                       "  FinDateRangeBar { objectName: \"bar\"; x: 16; y: 16; width: parent.width - 32;"
                       "    presets: [7, 30, 90]; clearable: true;"
                       "    onRangeChanged: (a, b) => { fromKey = a; toKey = b } } }",
                       QSize(1280, 700)));
        QVERIFY(f.waitShown(QStringLiteral("finRangeFrom")));
        QObject *bar = f.customer->find(QStringLiteral("bar"));
        // Both ends open: the placeholders, no clear button, no preset chosen.
        QCOMPARE(f.property(QStringLiteral("finRangeFrom"), "label").toString(), FinanceTexts::fromDate());
        QCOMPARE(f.property(QStringLiteral("finRangeTo"), "label").toString(), FinanceTexts::toDate());
        QVERIFY(!f.visible(QStringLiteral("finRangeClear")));
        QVERIFY(!f.property(QStringLiteral("finRangePreset_30"), "selected").toBool());

        FinRange range(&f.customer->scope());
        QVERIFY(f.click(QStringLiteral("finRangePreset_30")));
        const QVariantMap month = range.lastDays(30);
        QCOMPARE(bar->property("fromKey").toString(), month.value(QStringLiteral("from")).toString());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.property(QStringLiteral("finRangePreset_30"), "selected").toBool(); }));
        QVERIFY(!f.property(QStringLiteral("finRangePreset_7"), "selected").toBool());
        QVERIFY(f.visible(QStringLiteral("finRangeClear")));
        // A range of 30 days that ended yesterday is no preset today.
        bar->setProperty("toKey", QStringLiteral("1390-01-01"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.property(QStringLiteral("finRangePreset_30"), "selected").toBool(); }));

        // The start: the dialog opens on it; a day chosen there replaces only the start.
        bar->setProperty("fromKey", QStringLiteral("1403-01-31"));
        QVERIFY(f.click(QStringLiteral("finRangeFrom")));
        QVERIFY(f.waitShown(QStringLiteral("jalaliDayDialog")) && CustomerTestScope::waitForRest(f.customer->window()));
        auto *picker = qobject_cast<JalaliDayPicker *>(f.customer->find(QStringLiteral("jalaliDayPicker")));
        QVERIFY(picker);
        QCOMPARE(picker->key(), QStringLiteral("1403-01-31"));
        picker->setMonth(12);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.property(QStringLiteral("jalaliDay"), "displayText").toString() == QStringLiteral("۳۰"); }));
        QCOMPARE(f.property(QStringLiteral("jalaliMonth"), "displayText").toString(), QStringLiteral("اسفند"));
        f.pictures(QStringLiteral("jalali-day-dialog"));
        QVERIFY(f.click(QStringLiteral("jalaliConfirm")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return bar->property("fromKey").toString() == QStringLiteral("1403-12-30"); }));
        QCOMPARE(bar->property("toKey").toString(), QStringLiteral("1390-01-01"));
        QCOMPARE(f.property(QStringLiteral("finRangeFrom"), "label").toString(), QStringLiteral("۱۴۰۳/۱۲/۳۰"));

        // Cancelled, and closed by Esc: nothing changes.
        QVERIFY(f.click(QStringLiteral("finRangeTo")));
        QVERIFY(f.waitShown(QStringLiteral("jalaliCancel")) && CustomerTestScope::waitForRest(f.customer->window()));
        QVERIFY(f.click(QStringLiteral("jalaliCancel")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("jalaliDayDialog")); }));
        QVERIFY(f.click(QStringLiteral("finRangeTo")));
        QVERIFY(f.waitShown(QStringLiteral("jalaliDayDialog")) && CustomerTestScope::waitForRest(f.customer->window()));
        QTest::keyClick(f.customer->window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("jalaliDayDialog")); }));
        QCOMPARE(bar->property("toKey").toString(), QStringLiteral("1390-01-01"));

        QVERIFY(f.click(QStringLiteral("finRangeClear")));
        QCOMPARE(bar->property("fromKey").toString(), QString());
        QCOMPARE(bar->property("toKey").toString(), QString());
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("finRangeClear")); }));
    }
};

KELVARO_TEST(TestJalaliDayPicker)
KELVARO_TEST(TestFinDateRangeBar)
#include "test_fin_date_range.moc"

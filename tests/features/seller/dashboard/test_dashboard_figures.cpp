// The dashboard's figures as read from the server's JSON and as the cards and the
// chart show them: fallbacks between keys, the scorecard's warnings, the plan's days
// left, the short money labels and the Jalali axis labels, the tiles, the wallet and
// the finance hub's tiles.
#include "kelvaro_test.h"

#include "core/utils/separator.h"

#include "core/api/json.h"
#include "core/utils/jalali_format.h"
#include "features/seller/dashboard/dashboard_format.h"
#include "features/seller/models/seller_dashboard.h"
#include "qml_harness.h"

namespace {
// The parse result is dereferenced without a check, so the text has to be valid JSON. It is meant
// for literals written into the tests, where a typing error would be the test's own.
JsonValue json(const char *text)
{
    return *Json::parse(QByteArray(text));
}

// A fixed noon in UTC, handed to the readers and the plan's countdown in place of the real time,
// so the expected dates and day counts hold on whatever day the tests run. In the Jalali calendar
// it is 1403/03/12.
const QDateTime kNow(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);

// "late_rate=message" per warning, in order.
QStringList warningList(const Scorecard &s)
{
    // Joining key and message into one text lets a single list comparison check keys, messages and
    // order together. A missing message leaves the text ending in "=".
    QStringList out;
    for (const auto &w : s.warnings)
        out << w.first + QLatin1Char('=') + w.second;
    return out;
}

// An unknown key gives an empty map, whose values then read as an empty string or false. The
// parameter is the tile's "key" entry, not its route.
QVariantMap tileOf(const QVariantList &tiles, const QString &key)
{
    for (const QVariant &t : tiles)
        if (t.toMap().value(QStringLiteral("key")) == key)
            return t.toMap();
    return {};
}

// Stands in for both predicates the formatting functions take, the one asking for an ability and
// the one asking whether a location has a screen, so a test that passes it sees tiles with nothing
// held back.
bool all(const QString &)
{
    return true;
}

// Points one day apart from a Gregorian date.
QList<SalesPoint> daysFrom(QDate first, int count, qint64 rials = 10000)
{
    // The points go through the JSON reader instead of being filled in by hand, so they carry
    // dates just as the model parses them. Amounts are in rials: the default 10000 a day is shown
    // as 1,000 toman. Each day counts one order.
    JsonValue list = JsonValue::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"date", first.addDays(i).toString(Qt::ISODate).toStdString()}, {"sales", rials}, {"orders", 1}});
    // The time passed here is what an undated point would receive. These points are all dated, so
    // it does not affect them.
    return SalesPoint::listFromJson(list, kNow);
}
} // namespace

// Qt Test runs the private slots. A slot whose name ends in _data fills the table for the slot of
// the same name, which then runs once per row and fetches its columns by name. Column names and
// types must therefore agree between QTest::addColumn and QFETCH. Nothing is kept in members, so
// the tests do not depend on their order.
class TestDashboardFigures : public QObject {
    Q_OBJECT
private slots:
    // The rows settle where a figure comes from when several places offer it. A counter is read
    // from "stats" if that is an object, otherwise from the top level, and the product limit is
    // taken from the figures before the plan.
    void theDashboardReadsItsCountersAndLimitFromTheRightPlace_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<qint64>("awaitingShipment");
        QTest::addColumn<qint64>("lowStock");
        QTest::addColumn<qint64>("productLimit"); // -1: none
        QTest::addColumn<bool>("hasPlan");
        QTest::newRow("counters in stats, plan beside them")
            << R"({"stats": {"awaiting_shipment": 7, "low_stock": 2}, "awaiting_shipment": 99,
                   "plan": {"name": "x", "product_limit": 80}})" << qint64(7) << qint64(2) << qint64(80) << true;
        // A list under "stats" cannot hold named counters, so the reader goes back to the top
        // level and finds 99. In the row before, "stats" is an object and its 7 hides the 99
        // beside it.
        QTest::newRow("stats as a list: counters from the top")
            << R"({"stats": [1], "awaiting_shipment": 99})" << qint64(99) << qint64(0) << qint64(-1) << false;
        QTest::newRow("the figures' limit wins over the plan's")
            << R"({"product_limit": 50, "plan": {"product_limit": 80}})" << qint64(0) << qint64(0) << qint64(50) << true;
        // Null is treated like a missing key: the limit falls through to the plan's 80 and does
        // not become zero or "none".
        QTest::newRow("a null limit falls to the plan's")
            << R"({"product_limit": null, "plan": {"product_limit": 80}})" << qint64(0) << qint64(0) << qint64(80) << true;
        QTest::newRow("a plan that is no object counts as none")
            << R"({"plan": [1], "balance": "x"})" << qint64(0) << qint64(0) << qint64(-1) << false;
        // Being present decides here, not being non-zero. low_stock_count is asked first and its 0
        // is the answer, so the 5 under low_stock is not reached. The sales points further down
        // treat a zero differently.
        QTest::newRow("a present zero does not fall through")
            << R"({"low_stock_count": 0, "low_stock": 5})" << qint64(0) << qint64(0) << qint64(-1) << false;
        // The value is the text "5", so the row also checks that a number sent as text is read as
        // a number.
        QTest::newRow("the second key when the first is missing")
            << R"({"low_stock": "5"})" << qint64(0) << qint64(5) << qint64(-1) << false;
    }
    void theDashboardReadsItsCountersAndLimitFromTheRightPlace()
    {
        QFETCH(QString, data);
        QFETCH(qint64, awaitingShipment);
        QFETCH(qint64, lowStock);
        QFETCH(qint64, productLimit);
        QFETCH(bool, hasPlan);
        const SellerDashboard d = SellerDashboard::fromJson(*Json::parse(data.toUtf8()));
        QCOMPARE(d.awaitingShipment, awaitingShipment);
        QCOMPARE(d.lowStock, lowStock);
        // An absent limit is turned into -1 to fit the table's plain integer column. This works
        // because no row uses -1 as a real limit.
        QCOMPARE(d.productLimit.value_or(-1), productLimit);
        QCOMPARE(d.plan.has_value(), hasPlan);
        // This holds for every row, since none carries a balance object. The row with the text "x"
        // under "balance" shows that a value of the wrong kind gives no balance at all, not one
        // full of zeros.
        QVERIFY(!d.balance);
    }

    // For a point's sales a zero does fall through: "sales": 0 beside "total": 5000 gives 5000.
    // The first point also takes its date from "day" and its orders from "count", and the third
    // shows that a thousands separator in "12,000" is accepted.
    void salesPointsFallBackBetweenKeys()
    {
        const auto points = SalesPoint::listFromJson(
            json(R"({"data": [{"day": "2024-05-01", "sales": 0, "total": 5000, "count": 3},
                              {"date": "2024-05-02"}, {"sales": "12,000"}, 7]})"),
            kNow);
        // Four elements go in and three come out. An object with no sales still counts as a point,
        // with zero sales, so a quiet day keeps its place; the bare 7 is dropped.
        QCOMPARE(points.size(), 3); // the element that is no object is dropped
        QCOMPARE(points[0].sales, Rial(5000));
        QCOMPARE(points[0].orders, qint64(3));
        QCOMPARE(JalaliFormat::formatDate(points[0].date), QStringLiteral("۱۴۰۳/۰۲/۱۲"));
        QCOMPARE(points[1].sales, Rial(0));
        QCOMPARE(points[2].sales, Rial(12000));
        QCOMPARE(points[2].date, kNow); // no date: dated when read

        // The list may stand alone or under a key. With both "points" and "data" present the first
        // is used, which the sizes tell apart: one point, not two. An object under "points" is not
        // taken for a single point and gives an empty list.
        QCOMPARE(SalesPoint::listFromJson(json(R"([{"sales": 1}, {"sales": 2}])"), kNow).size(), 2);
        QCOMPARE(SalesPoint::listFromJson(json(R"({"points": [{"sales": 1}], "data": [{}, {}]})"), kNow).size(), 1);
        QVERIFY(SalesPoint::listFromJson(json(R"({"points": {"sales": 1}})"), kNow).isEmpty());
    }

    // Warnings come in several shapes and all end up as pairs of key and message. For an object
    // the member names are the keys, and a null message becomes an empty text without dropping the
    // warning.
    void scorecardWarningsAreReadInOrder_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("object") << R"({"warnings": {"late_rate": "late", "rating": null}})"
                                << QStringList{"late_rate=late", "rating="};
        // Six elements give five warnings. "metric" is asked before "key" and "message" before
        // "label", with null counting as missing. A bare text or number serves as both key and
        // message, hence "5=5". The null element is skipped, while the empty object stays as an
        // empty pair.
        QTest::newRow("list of objects, texts and nulls")
            << R"({"warnings": [{"metric": "late_rate", "message": "m"}, {"metric": null, "key": "rating", "label": "l"},
                                 null, "cancel_rate", 5, {}]})"
            << QStringList{"late_rate=m", "rating=l", "cancel_rate=cancel_rate", "5=5", "="};
        // The later message replaces the earlier one, but in the place of the first appearance.
        // For a, b, a with messages 1, 2, 3 the result is a=3 followed by b=2, so a key appears
        // once and the order stays steady.
        QTest::newRow("a repeated key keeps its place")
            << R"({"warnings": [{"metric": "a", "message": "1"}, {"metric": "b", "message": "2"},
                                 {"metric": "a", "message": "3"}]})" << QStringList{"a=3", "b=2"};
        // The figures move into "card" when there is one, but the warnings are still found beside
        // it at the top level.
        QTest::newRow("warnings beside the card") << R"({"card": {"days": 90}, "warnings": ["late_rate"]})"
                                                  << QStringList{"late_rate=late_rate"};
        QTest::newRow("anything else") << R"({"warnings": "late"})" << QStringList{};
    }
    void scorecardWarningsAreReadInOrder()
    {
        QFETCH(QString, data);
        QFETCH(QStringList, expected);
        QCOMPARE(warningList(Scorecard::fromJson(*Json::parse(data.toUtf8()))), expected);
    }

    // When "card" is present its late_rate of 12.5 is used and the 1 outside it is ignored.
    // Without a card the top level is read as the card itself.
    void theScorecardReadsItsFiguresFromTheCard()
    {
        const Scorecard inCard = Scorecard::fromJson(json(R"({"card": {"days": 90, "late_rate": "12.5"}, "late_rate": 1})"));
        QCOMPARE(inCard.days, 90);
        QCOMPARE(inCard.lateRate, 12.5);
        const Scorecard flat = Scorecard::fromJson(json(R"({"days": "x", "orders": 4})"));
        // Days that cannot be read as a number become 30, the same period the dashboard asks the
        // server for. A response time that was not sent stays unset and does not become zero, so
        // the card can show it as unknown.
        QCOMPARE(flat.days, 30);
        QCOMPARE(flat.orders, qint64(4));
        QVERIFY(!flat.ticketResponseHours);
    }

    // Truncation matters around the moment of expiry. 36 hours is 1.5 days and gives 1; ten hours
    // ago gives 0, so a plan that ended today is not yet "minus one day"; 25 hours ago gives -1,
    // where rounding down would give -2.
    void aPlansDaysLeftAreTruncatedTowardZero_data()
    {
        QTest::addColumn<int>("hoursToExpiry"); // 9999: no expiry
        QTest::addColumn<int>("expected");      // -99: none
        QTest::newRow("36 hours") << 36 << 1;
        QTest::newRow("10 hours ago") << -10 << 0;
        QTest::newRow("25 hours ago") << -25 << -1;
        QTest::newRow("no expiry") << 9999 << -99;
    }
    void aPlansDaysLeftAreTruncatedTowardZero()
    {
        QFETCH(int, hoursToExpiry);
        QFETCH(int, expected);
        SellerPlan plan;
        // For the 9999 row expiresAt is left unset. daysLeft then has no value, and value_or turns
        // that into the -99 the row expects, a number no other row produces.
        if (hoursToExpiry != 9999)
            plan.expiresAt = kNow.addSecs(hoursToExpiry * 3600);
        QCOMPARE(int(plan.daysLeft(kNow).value_or(-99)), expected);
    }

    // Item a uses the second-choice names: "name" for the title, "variant_label" for the subtitle,
    // "total" for the amount and "vendor_order_number" for the order number. Its unreadable
    // quantity becomes 1, not 0.
    void latestItemsFallBackBetweenKeys()
    {
        const LatestItem a = LatestItem::fromJson(
            json(R"({"name": "ماگ", "variant_label": "آبی", "total": 5000, "quantity": "x", "vendor_order_number": "V-1"})"));
        QCOMPARE(a.title, QStringLiteral("ماگ"));
        QCOMPARE(a.subtitle, std::optional<QString>(QStringLiteral("آبی")));
        QCOMPARE(a.amount, std::optional<Rial>(Rial(5000)));
        QCOMPARE(a.quantity, qint64(1));
        QCOMPARE(a.orderNumber, std::optional<QString>(QStringLiteral("V-1")));
        const LatestItem b = LatestItem::fromJson(json(R"({"title": "t", "amount": 0, "total": 9})"));
        // A present amount of zero is kept and the total of 9 is ignored, unlike the sales of a
        // chart point, where zero falls through to the total. With neither key the amount stays
        // unset, which is not the same as zero.
        QCOMPARE(b.amount, std::optional<Rial>(Rial(0)));
        QVERIFY(!LatestItem::fromJson(json("{}")).amount);
    }

    // The input is in toman, not rials. Below a thousand the number stands alone, from a thousand
    // it is counted in thousands with the suffix ه, and from a million in millions with the suffix
    // م.
    void shortMoneyLabels_data()
    {
        QTest::addColumn<double>("toman");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << 0.0 << QStringLiteral("۰");
        QTest::newRow("999") << 999.0 << QStringLiteral("۹۹۹");
        // Thousands are rounded to whole numbers: 1.499 gives 1 and 1.5 gives 2. The neighbouring
        // rows stand on either side of that edge.
        QTest::newRow("1,499") << 1499.0 << QStringLiteral("۱ه");
        QTest::newRow("1,500") << 1500.0 << QStringLiteral("۲ه");
        QTest::newRow("a third of a million") << 333333.33 << QStringLiteral("۳۳۳ه");
        // The unit is chosen from the unrounded amount. 999,999 is still below a million, so it is
        // divided by a thousand and 999.999 rounds to 1000 thousands; it does not turn into one
        // million.
        QTest::newRow("999,999") << 999999.0 << QStringLiteral("۱۰۰۰ه");
        QTest::newRow("1,000,000") << 1000000.0 << QStringLiteral("۱م");
        // Millions keep one decimal, and a zero decimal is dropped: 2.5 stays, 12.0 becomes 12,
        // and 100.04 rounds to 100.0 and is shown as 100.
        QTest::newRow("2,500,000") << 2500000.0 << QStringLiteral("۲.۵م");
        QTest::newRow("12,000,000") << 12000000.0 << QStringLiteral("۱۲م");
        QTest::newRow("100,040,000") << 100040000.0 << QStringLiteral("۱۰۰م");
    }
    void shortMoneyLabels()
    {
        QFETCH(double, toman);
        QFETCH(QString, expected);
        QCOMPARE(DashboardFormat::shortMoney(toman), expected);
    }

    void theAxisIsLabelledInJalaliDaysAcrossAMonthEnd()
    {
        // 20 Esfand 1402 to 18 Farvardin 1403: across the month and the year.
        const QList<SalesPoint> points = daysFrom(QDate(2024, 3, 10), 30);
        // Asking at every x shows where labels stand and also that the places between them are
        // empty. With 30 points the step is 6, giving labels at 0, 6, 12, 18 and 24.
        QStringList labels;
        for (int x = 0; x < 30; ++x)
            if (const QString l = DashboardFormat::axisLabel(points, x); !l.isEmpty())
                labels << QString::number(x) + QLatin1Char(':') + l;
        // Esfand 1402 has 29 days, so six days after the 26th is the 3rd of Farvardin. Long month
        // names are cut to their first three letters.
        QCOMPARE(labels, (QStringList{"0:۲۰ اسف", "6:۲۶ اسف", "12:۳ فرو", "18:۹ فرو", "24:۱۵ فرو"}));
        // The axis hands over fractional positions. 11.6 rounds to point 12, which carries a
        // label. Positions outside the list, -1 and 30 for points 0 to 29, give an empty text and
        // must not read past its ends.
        QCOMPARE(DashboardFormat::axisLabel(points, 11.6), QStringLiteral("۳ فرو")); // the nearest point
        QCOMPARE(DashboardFormat::axisLabel(points, -1), QString());
        QCOMPARE(DashboardFormat::axisLabel(points, 30), QString());
        // Fewer than five points: every point; a short month name stays whole.
        const QList<SalesPoint> four = daysFrom(QDate(2024, 6, 21), 4);
        QCOMPARE(DashboardFormat::axisLabel(four, 0), QStringLiteral("۱ تیر"));
        QCOMPARE(DashboardFormat::axisLabel(four, 3), QStringLiteral("۴ تیر"));
    }

    // The step is a fifth of the count rounded up, which keeps the axis at five labels or fewer:
    // 30 gives 6, 12 and 11 give 3, 10 gives 2. Dots are drawn up to ten points; the rows for 10
    // and 11 hold that edge.
    void theChartFollowsItsPointCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("dots");
        QTest::newRow("30") << 30 << 6 << false;
        QTest::newRow("12") << 12 << 3 << false;
        QTest::newRow("11") << 11 << 3 << false;
        QTest::newRow("10") << 10 << 2 << true;
        QTest::newRow("4") << 4 << 1 << true;
    }
    void theChartFollowsItsPointCount()
    {
        QFETCH(int, count);
        QFETCH(int, step);
        QFETCH(bool, dots);
        QCOMPARE(DashboardFormat::labelStep(count), step);
        const QVariantMap chart = DashboardFormat::chart(daysFrom(QDate(2024, 3, 10), count));
        QCOMPARE(chart.value("dots").toBool(), dots);
        // The integer division rounds up, because the first point is labelled and then every
        // step-th one. For 11 points and a step of 3 the labels stand at 0, 3, 6 and 9, so four:
        // (11 + 3 - 1) / 3.
        QCOMPARE(chart.value("xLabels").toList().size(), (count + step - 1) / step);
        QVERIFY(chart.value("hasChart").toBool());
    }

    // With no sales the highest value would be zero and the axis would have no height. The top is
    // then taken as 1, and yMax adds 15 percent of headroom above it, giving 1.15.
    void aChartWithoutSalesStillHasARange()
    {
        const QVariantMap flat = DashboardFormat::chart(daysFrom(QDate(2024, 3, 10), 5, 0));
        QCOMPARE(flat.value("top").toDouble(), 1.0);
        QCOMPARE(flat.value("yMax").toDouble(), 1.15);
        QCOMPARE(flat.value("total").toString(), QStringLiteral("۰ تومان"));

        const QList<SalesPoint> one = daysFrom(QDate(2024, 3, 10), 1, 250000);
        const QVariantMap single = DashboardFormat::chart(one);
        // One point is too few to draw a line, so hasChart is false, but the totals beside the
        // chart are still filled in. 250000 rials is shown as 25,000 toman.
        QVERIFY(!single.value("hasChart").toBool());
        QCOMPARE(single.value("orders").toString(), QStringLiteral("۱ سفارش"));
        QCOMPARE(single.value("total").toString(), QStringLiteral("۲۵٬۰۰۰ تومان"));
        // The tooltip also goes to the nearest point, so 0.3 finds point 0. It gives the date, the
        // sales and the orders on separate lines. Position 1 lies past the single point and gives
        // an empty text.
        QCOMPARE(DashboardFormat::tooltip(one, 0.3), QStringLiteral("۱۴۰۲/۱۲/۲۰\n۲۵٬۰۰۰ تومان\n۱ سفارش"));
        QCOMPARE(DashboardFormat::tooltip(one, 1), QString());
    }

    // The chart's scale and the step between its grid lines follow the figures together:
    // from no sales to millions and back, the page comes to rest with the new scale (a
    // step left behind by one change would have the chart make a label per step).
    void theChartScaleFollowsTheFigures()
    {
        QmlHarness h;
        QVERIFY2(h.load("SalesChartCard { objectName: \"card\"; width: 600; height: 320 }", QSize(640, 360)), qPrintable(h.warnings().join('\n')));
        // The two charts differ only in their sales, with the same dates and number of points, so
        // what changes between them is the scale.
        const QVariantMap none = DashboardFormat::chart(daysFrom(QDate(2024, 3, 10), 5, 0));
        const QVariantMap millions = DashboardFormat::chart(daysFrom(QDate(2024, 3, 10), 5, 900'000'000'000));
        QQuickItem *card = h.item(QStringLiteral("card"));
        QVERIFY(card);
        // The sequence goes up, down and up again on the same card. Setting the property on a
        // living item makes its bindings update in place, which building a new card for each chart
        // would not test.
        for (const QVariantMap &chart : {none, millions, none, millions}) {
            card->setProperty("chart", chart);
            h.settle();
            QQuickItem *area = h.item(QStringLiteral("salesChart"));
            QVERIFY(area);
            QCOMPARE(area->property("scaleTop").toDouble(), chart.value("yMax").toDouble());
            // The scale ends at yMax, but the grid step is a third of "top", the figure without
            // the headroom. With no sales that gives a scale to 1.15 and lines a third apart, the
            // highest at 1.
            QCOMPARE(area->property("scaleStep").toDouble(), chart.value("top").toDouble() / 3);
        }
    }

    // Each row feeds a small dashboard and looks at one tile by its key. The rows cover the order
    // in which hints replace one another and the cases that raise the warning flag.
    void theFigureTilesSayWhatWaits_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<qint64>("planLimit"); // -1: none
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("warning");
        // One tile has room for one hint, so late orders push aside the five awaiting acceptance,
        // and they alone raise the warning. The value remains the number awaiting shipment. In the
        // next row the late count is zero and acceptance takes the hint.
        QTest::newRow("late orders first") << R"({"awaiting_shipment": 9, "late_orders": 2, "awaiting_acceptance": 5})"
                                           << qint64(-1) << "shipment" << "۹" << "۲ ارسال شما با تأخیر" << true;
        QTest::newRow("then awaiting acceptance") << R"({"late_orders": 0, "awaiting_acceptance": 5})" << qint64(-1)
                                                  << "shipment" << "۰" << "۵ منتظر پذیرش" << false;
        QTest::newRow("nothing waits") << "{}" << qint64(-1) << "shipment" << "۰" << "" << false;
        // Reaching the limit is enough for the warning: 50 of 50 raises it, while 50 of 80 in the
        // next row does not.
        QTest::newRow("at the limit") << R"({"products_count": 50, "product_limit": 50})" << qint64(-1) << "products"
                                      << "۵۰ / ۵۰" << "سقف پلن" << true;
        // The plan may arrive separately from the dashboard, so its limit is passed as an argument
        // of its own. It is used here because the figures carry no limit.
        QTest::newRow("the plan's limit") << R"({"products_count": 50})" << qint64(80) << "products" << "۵۰ / ۸۰"
                                          << "سقف پلن" << false;
        QTest::newRow("no limit anywhere") << R"({"products_count": 50})" << qint64(-1) << "products" << "۵۰"
                                           << "بدون سقف" << false;
        // With no ratings counted, a 0 would look like a very bad score, so the tile shows a dash.
        QTest::newRow("no rating yet") << R"({"rating": 0, "rating_count": 0})" << qint64(-1) << "rating" << "—"
                                       << "۰ نظر" << false;
        QTest::newRow("rating") << R"({"rating": 4.6, "rating_count": 1318})" << qint64(-1) << "rating" << "۴٫۶"
                                << "۱٬۳۱۸ نظر" << false;
        // The value adds both counts, 3 low and 2 out of stock, giving 5. The hint names the part
        // that is out of stock, and it is that part which raises the warning.
        QTest::newRow("out of stock warns") << R"({"low_stock_count": 3, "out_of_stock_count": 2})" << qint64(-1)
                                            << "stock" << "۵" << "۲ ناموجود" << true;
        // 26,300,000 rials is 2,630,000 toman, shown as 2.6 million. The unit toman moves to the
        // hint, beside the number of orders.
        QTest::newRow("sales in short toman") << R"({"stats": {"today_sales": 26300000, "today_orders": 3}})"
                                              << qint64(-1) << "today" << "۲٫۶ میلیون" << Separator::joinParts({"۳ سفارش", "تومان"}) << false;
    }
    void theFigureTilesSayWhatWaits()
    {
        QFETCH(QString, data);
        QFETCH(qint64, planLimit);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, hint);
        QFETCH(bool, warning);
        const SellerDashboard d = SellerDashboard::fromJson(*Json::parse(data.toUtf8()));
        // A negative planLimit is the table's way of saying "no plan limit" and becomes an empty
        // optional here; -1 itself must not reach the tiles as a limit.
        const QVariantList tiles =
            DashboardFormat::tiles(d, planLimit < 0 ? std::nullopt : std::optional<qint64>(planLimit), all, all);
        QCOMPARE(tiles.size(), 6);
        const QVariantMap tile = tileOf(tiles, key);
        QCOMPARE(tile.value("value").toString(), value);
        QCOMPARE(tile.value("hint").toString(), hint);
        QCOMPARE(tile.value("warning").toBool(), warning);
    }

    // The two predicates ask different things: the first gets the name of an ability, the second a
    // location. A tile that may not be opened stays in the list and keeps its figures and route;
    // only "enabled" turns false.
    void tilesLeadOnlyWithTheirAbilityToBuiltScreens()
    {
        const SellerDashboard d;
        const auto noOrders = [](const QString &ability) { return ability != u"orders"; };
        const auto onlyProducts = [](const QString &location) { return location == u"/s/products"; };
        const QVariantList tiles = DashboardFormat::tiles(d, std::nullopt, noOrders, onlyProducts);
        QVERIFY(!tileOf(tiles, "shipment").value("enabled").toBool()); // no ability
        QVERIFY(tileOf(tiles, "products").value("enabled").toBool());
        QVERIFY(!tileOf(tiles, "stock").value("enabled").toBool()); // screen not built
        QVERIFY(tileOf(tiles, "stock").value("push").toBool());
        QCOMPARE(tileOf(tiles, "shipment").value("route").toString(), QStringLiteral("/s/orders?tab=processing"));
    }

    // An empty dashboard gives no chips, because a queue at zero is left out. With two queues
    // waiting, the questions come before the disputes, and each label begins with its count.
    void attentionChipsOnlyForQueuesThatWait()
    {
        QVERIFY(DashboardFormat::attentionChips(SellerDashboard(), all).isEmpty());
        const SellerDashboard d = SellerDashboard::fromJson(json(R"({"unanswered_questions": 3, "open_disputes": 1})"));
        const QVariantList chips = DashboardFormat::attentionChips(d, all);
        QCOMPARE(chips.size(), 2);
        QCOMPARE(chips[0].toMap().value("label").toString(), QStringLiteral("۳ پرسش بی‌پاسخ"));
        QCOMPARE(chips[1].toMap().value("label").toString(), QStringLiteral("۱ داوری باز"));
        QCOMPARE(chips[1].toMap().value("route").toString(), QStringLiteral("/s/disputes"));
    }

    void theWalletShowsDebtOrWhatCanBeWithdrawn_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("debt");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("amount");
        // The flag alone is enough for debt, even with a balance of zero. The amount then comes
        // from "available", so the 5000 rials under "withdrawable" do not appear.
        QTest::newRow("in debt by the flag") << R"({"in_debt": true, "available": 0, "withdrawable": 5000})" << true
                                             << "بدهی شما" << "۰ تومان";
        // Without the flag a negative balance also means debt. The caption already says so, and
        // the amount is shown without its sign: -1,200,000 rials as 120,000 toman.
        QTest::newRow("in debt by the balance") << R"({"available": -1200000})" << true << "بدهی شما"
                                                << "۱۲۰٬۰۰۰ تومان";
        QTest::newRow("withdrawable") << R"({"available": 900000, "withdrawable": "500,000"})" << false
                                      << "قابل برداشت" << "۵۰٬۰۰۰ تومان";
    }
    void theWalletShowsDebtOrWhatCanBeWithdrawn()
    {
        QFETCH(QString, data);
        QFETCH(bool, debt);
        QFETCH(QString, caption);
        QFETCH(QString, amount);
        const SellerBalance balance = SellerBalance::fromJson(*Json::parse(data.toUtf8()));
        // The second argument asks for the detail lines. With false the list stays empty, as the
        // last check confirms; the next test passes true.
        const QVariantMap card = DashboardFormat::balanceCard(balance, false);
        QCOMPARE(card.value("debt").toBool(), debt);
        QCOMPARE(card.value("caption").toString(), caption);
        QCOMPARE(card.value("amount").toString(), amount);
        // The note must be there exactly when the card shows debt, so one comparison covers both
        // directions.
        QCOMPARE(card.value("debtNote").toString().isEmpty(), !debt);
        QVERIFY(card.value("details").toList().isEmpty());
    }

    void theWalletsDetailsLeaveOutWhatIsUnknown()
    {
        // The data leaves gaps on purpose: a minimum payout of zero, a first release without a
        // label and a second without a date. debt() returns the size of the debt as a positive
        // amount, 50000 for a balance of -50000.
        const SellerBalance balance = SellerBalance::fromJson(json(
            R"({"available": -50000, "min_payout": 0, "debt_since": "2024-03-20",
                "schedule": [{"label": "", "amount": 20000, "releases_at": "2024-03-21"}, {"label": "هفته", "amount": 10}]})"));
        QCOMPARE(balance.debt(), Rial(50000));
        const QVariantMap card = DashboardFormat::balanceCard(balance, true);
        QStringList lines;
        for (const QVariant &line : card.value("details").toList())
            lines << line.toMap().value("label").toString() + QLatin1Char('=') + line.toMap().value("value").toString();
        // The zero minimum gets no line, the empty label is replaced by a general word for
        // release, and the second release stands without a date. The total keeps its minus sign
        // here, unlike the card's main amount.
        QCOMPARE(lines, (QStringList{"موجودی کل=-۵٬۰۰۰ تومان", Separator::joinParts({"آزادسازی=۲٬۰۰۰ تومان", "۱۴۰۳/۰۱/۰۲"}), "هفته=۱ تومان"}));
        QVERIFY(card.value("debtNote").toString().endsWith(QStringLiteral(" (از ۱۴۰۳/۰۱/۰۱)")));
    }

    // A rule worded by the server is shown as it is. Otherwise the sentence is built, and the
    // holding days, the next release and the minimum payout are each added when known; with an
    // empty balance the plain sentence remains. 5,000,000 rials is written as 500,000 toman.
    void theReleaseNoteIsTheServersOrBuiltFromWhatIsKnown()
    {
        QCOMPARE(DashboardFormat::releaseNote(SellerBalance::fromJson(json(R"({"holding_rule": "پس از ۷ روز"})"))),
                 QStringLiteral("پس از ۷ روز"));
        QCOMPARE(DashboardFormat::releaseNote(SellerBalance()),
                 QStringLiteral("مبلغ هر سفارش پس از تحویل و پایان مهلت مرجوعی از «در انتظار» به «قابل برداشت» منتقل می‌شود."));
        const SellerBalance full = SellerBalance::fromJson(
            json(R"({"holding_days": 7, "next_release_at": "2024-03-20", "min_payout": 5000000})"));
        QCOMPARE(DashboardFormat::releaseNote(full),
                 QStringLiteral("مبلغ هر سفارش پس از تحویل و پایان مهلت مرجوعی (۷ روز) از «در انتظار» به «قابل برداشت» "
                                "منتقل می‌شود. آزادسازی بعدی: ۱۴۰۳/۰۱/۰۱. حداقل مبلغ تسویه ۵۰۰٬۰۰۰ تومان است."));
    }

    void theScorecardFlagsWarnedMetrics()
    {
        const Scorecard s = Scorecard::fromJson(
            json(R"({"card": {"days": 30, "orders": 12, "cancel_rate": 12.5, "late_rate": 12.0, "rating": 0,
                              "question_response_hours": 3.5},
                     "warnings": {"late_rate": "دیر", "payouts": "تسویه"}})"));
        const QVariantMap card = DashboardFormat::scorecardCard(s);
        QCOMPARE(card.value("summary").toString(), Separator::joinParts({QStringLiteral("۳۰ روز"), QStringLiteral("۱۲ سفارش")}));
        // Each chip is reduced to its value with "!" when flagged, so values, order and flags are
        // compared in one list.
        QStringList chips;
        for (const QVariant &c : card.value("chips").toList()) {
            const QVariantMap m = c.toMap();
            chips << m.value("value").toString() + (m.value("flagged").toBool() ? QStringLiteral("!") : QString());
        }
        // Only the late rate has a warning among the chips. Rates the card lacks read as zero,
        // while a figure without a value shows a dash, and 12.0 loses its empty decimal. "payouts"
        // matches no chip, but its message still reaches the notes.
        QCOMPARE(chips, (QStringList{"٪۱۲٫۵", "٪۱۲!", "٪۰", "٪۰", "۰ از ۵", "—", "۳٫۵ ساعت"}));
        QCOMPARE(card.value("notes").toStringList(), (QStringList{"دیر", "تسویه"}));
        QVERIFY(DashboardFormat::scorecardCard(Scorecard()).value("notes").toStringList().isEmpty());
    }

    // Five days ahead counts as soon and eight does not, and a plan that has already ended counts
    // as soon too, with its date replaced by the word for expired. Without a name, limit or expiry
    // there is no line.
    void thePlanLineWarnsBeforeTheEnd_data()
    {
        QTest::addColumn<int>("daysToExpiry"); // 9999: no expiry
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("soon");
        QTest::addColumn<QString>("text");
        QTest::newRow("five days") << 5 << true << true << true << Separator::joinParts({"پلن طلایی", "انقضا ۱۴۰۳/۰۳/۱۷", "محصولات ۳ از ۱۰"});
        QTest::newRow("ended two days ago") << -2 << true << true << true << Separator::joinParts({"پلن طلایی", "منقضی شده", "محصولات ۳ از ۱۰"});
        QTest::newRow("eight days") << 8 << true << true << false << Separator::joinParts({"پلن طلایی", "انقضا ۱۴۰۳/۰۳/۲۰", "محصولات ۳ از ۱۰"});
        QTest::newRow("nothing known") << 9999 << false << false << false << "";
    }
    void thePlanLineWarnsBeforeTheEnd()
    {
        QFETCH(int, daysToExpiry);
        QFETCH(bool, named);
        QFETCH(bool, shown);
        QFETCH(bool, soon);
        QFETCH(QString, text);
        SellerPlan plan;
        if (named) {
            plan.name = QStringLiteral("طلایی");
            plan.productLimit = 10;
            plan.productsUsed = 3;
        }
        // Whole days are added to the fixed time, 1403/03/12, so five days ahead is 1403/03/17 and
        // eight days ahead is 1403/03/20, the dates in the rows.
        if (daysToExpiry != 9999)
            plan.expiresAt = kNow.addDays(daysToExpiry);
        const QVariantMap line = DashboardFormat::planLine(plan, kNow);
        QCOMPARE(line.value("shown").toBool(), shown);
        QCOMPARE(line.value("soon").toBool(), soon);
        QCOMPARE(line.value("text").toString(), text);
    }

    // The counts add up: finance opens five tiles, bank one more, and reports with settings three,
    // which makes the owner's nine. The last route shows that the order stays the same and that
    // the change requests come at the end.
    void financeTilesFollowTheMembersAbilities_data()
    {
        QTest::addColumn<QStringList>("abilities"); // "*": every ability
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("last");
        QTest::newRow("finance") << QStringList{"finance"} << 5 << "/s/commission-invoices";
        QTest::newRow("finance and bank") << QStringList{"finance", "bank"} << 6 << "/s/change-requests";
        QTest::newRow("reports and settings") << QStringList{"reports", "settings"} << 3 << "/s/shop-settings";
        QTest::newRow("owner") << QStringList{"*"} << 9 << "/s/change-requests";
    }
    void financeTilesFollowTheMembersAbilities()
    {
        QFETCH(QStringList, abilities);
        QFETCH(int, count);
        QFETCH(QString, last);
        // "*" is understood by this lambda, not by financeTiles, which just asks about one ability
        // at a time.
        const auto can = [&abilities](const QString &a) { return abilities.contains("*") || abilities.contains(a); };
        const QVariantList tiles = DashboardFormat::financeTiles(can, all);
        QCOMPARE(tiles.size(), count);
        QCOMPARE(tiles.constLast().toMap().value("route").toString(), last);
        // Pages not built yet are not offered.
        QVERIFY(DashboardFormat::financeTiles(can, [](const QString &) { return false; }).isEmpty());
    }
};
// The class uses Q_OBJECT inside a .cpp file, so the output of moc has to be included below, after
// the class has been declared.
KELVARO_TEST(TestDashboardFigures)
#include "test_dashboard_figures.moc"

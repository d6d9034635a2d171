// The shop's reports on screen, offscreen, over the substitute server's sample shop:
// the first request (sales, the last 30 days on the scope's clock), the tabs by
// keyboard, the stock tab without range, the CSV of each tab (its name, its query),
// the tab's key one segment of the path, what the cells, totals, returns and chart
// show, a member without the reports right, and pictures in both themes at two widths.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/api/api_exception.h"
#include "core/router/screen_registry.h"
#include "fake_platform.h"
#include "features/seller/dashboard/dashboard_format.h"
#include "features/seller/finance/fin_report.h"
#include "features/seller/finance/ledger_texts.h"
#include "features/seller/finance/report_texts.h"
#include "features/seller/finance/reports_view.h"
#include "features/seller/finance/seller_finance_repository.h"
#include "screen_driver.h"

#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include "test_metatypes.h"

namespace {
const char kReportOwner[] = "09120000002";
const char kReportColleague[] = "09120000011";

struct ReportPage : SampleScreen {
    explicit ReportPage(const char *account = kReportOwner)
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(account), true);
        // The sample shop's sales run up to the present day.
        customer->clock().setNowUtc(QDateTime::currentDateTimeUtc());
    }
    bool open(const QString &shown = QStringLiteral("reportRow"), QSize size = QSize(1280, 900))
    {
        return show("ReportsScreen { anchors.fill: parent }", size) && waitShown(shown)
               && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    ReportsView *state() const { return qobject_cast<ReportsView *>(customer->find(QStringLiteral("reportsState"))); }
    QList<SandboxRequest> gets(const QString &tab) const
    {
        return server.requestsTo("GET", QStringLiteral("/seller/reports/") + tab);
    }
    FakeSharingService *sharing() const
    {
        return static_cast<FakeSharingService *>(customer->scope().platform()->sharing());
    }
    // The CSV of the tab on show: its outcome, the saved file's name and content.
    CsvOutcome csv(QString &name, QByteArray &content)
    {
        sharing()->dialog = [&] {
            name = QFileInfo(sharing()->files.constLast()).fileName();
            QFile file(sharing()->files.constLast());
            if (file.open(QIODevice::ReadOnly))
                content = file.readAll();
        };
        return awaitTask(state()->exportTask());
    }
    bool settled() { return waitShown(QStringLiteral("rowsReportView")) || waitShown(QStringLiteral("returnsReportView")); }
    void pictures(const QString &name)
    {
        QVERIFY(CustomerTestScope::waitForRest(window()));
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};

JsonValue reportRow(const char *name, qint64 revenue)
{
    return JsonValue{{"name", name}, {"revenue", revenue}};
}
} // namespace

class TestReportScreen : public QObject {
    Q_OBJECT
private slots:
    // First open: sales for the 30 days that end today on the scope's clock, asked as
    // JSON; the 30 day chip chosen; the totals, the chart and the rows on show.
    void firstOpenShowsSales()
    {
        ReportPage f;
        QVERIFY(f.open());
        const JalaliDate today = finToday(&f.customer->scope());
        const QString from = finJalaliKey(finAddDays(today, -29)), to = finJalaliKey(today);
        QCOMPARE(f.gets(QStringLiteral("sales")).size(), 1);
        QCOMPARE(f.gets(QStringLiteral("sales")).constFirst().sortedQuery(),
                 QStringLiteral("format=json&from=%1&to=%2").arg(from, to));
        QVERIFY(f.property(QStringLiteral("finRangePreset_30"), "selected").toBool());
        QVERIFY(f.visible(QStringLiteral("reportTotal_revenue")));
        QVERIFY(f.property(QStringLiteral("reportTotal_net"), "bold").toBool());
        QVERIFY(f.visible(QStringLiteral("salesBarChart")));
        QVERIFY(f.shown(QStringLiteral("salesBarName")).size() <= 8);
        QVERIFY(f.text(QStringLiteral("reportRowName")).startsWith(QStringLiteral("۱. ")));
        QVERIFY(f.text(QStringLiteral("reportRangeLine")).contains(QStringLiteral(" تا ")));
        QVERIFY(!f.visible(QStringLiteral("reportStockNote")));
        f.pictures(QStringLiteral("reports-sales"));
    }

    // Tab reaches the tabs; the arrows move between them; each tab asks for its own
    // report (stock with "format" alone, its note in place of the range); a range
    // chosen on one dated tab is the others' too.
    void theTabsByKeyboard()
    {
        ReportPage f;
        QVERIFY(f.open());
        QQuickItem *salesTab = f.item(QStringLiteral("reportTab"), 0);
        QVERIFY(salesTab);
        QQuickItem *tap = salesTab->property("tap").value<QQuickItem *>();
        QVERIFY(tap);
        for (int i = 0; i < 12 && !tap->hasActiveFocus(); ++i)
            QTest::keyClick(f.window(), Qt::Key_Tab);
        QVERIFY(tap->hasActiveFocus());
        // Right to left: the next tab is on the left.
        QTest::keyClick(f.window(), Qt::Key_Left);
        QTRY_COMPARE(f.state()->tab(), QStringLiteral("views"));
        QVERIFY(f.settled());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.visible(QStringLiteral("reportCell_conversion")); }));
        QCOMPARE(f.gets(QStringLiteral("views")).size(), 1);
        f.pictures(QStringLiteral("reports-views"));
        QTest::keyClick(f.window(), Qt::Key_Left);
        QTest::keyClick(f.window(), Qt::Key_Left);
        QTRY_COMPARE(f.state()->tab(), QStringLiteral("stock"));
        QVERIFY(f.waitShown(QStringLiteral("reportStockNote")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.gets(QStringLiteral("stock")).size() == 1; }));
        QCOMPARE(f.gets(QStringLiteral("stock")).constFirst().sortedQuery(), QStringLiteral("format=json"));
        QVERIFY(!f.visible(QStringLiteral("reportRange")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.visible(QStringLiteral("reportTotal_missing_cost")); }));
        QCOMPARE(f.property(QStringLiteral("reportTotal_missing_cost"), "label").toString(), QStringLiteral("کالا بدون بهای تمام‌شده"));
        QVERIFY(f.property(QStringLiteral("reportTotal_sale_value"), "bold").toBool());
        f.pictures(QStringLiteral("reports-stock"));

        // A range on the returns tab is the sales tab's too.
        f.state()->setTab(2);
        f.state()->setRange(QStringLiteral("1403-01-01"), QStringLiteral("1403-01-30"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.gets(QStringLiteral("returns")).isEmpty()
                                                          && f.gets(QStringLiteral("returns")).constLast().sortedQuery()
                                                                 == QStringLiteral("format=json&from=1403-01-01&to=1403-01-30"); }));
        f.state()->setTab(0);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.gets(QStringLiteral("sales")).constLast().sortedQuery()
                                                          == QStringLiteral("format=json&from=1403-01-01&to=1403-01-30"); }));
        QVERIFY(!f.property(QStringLiteral("finRangePreset_30"), "selected").toBool());
    }

    // The CSV of each tab: the stock tab's named with the stamp and asked without a
    // range; the returns tab's named by its days; both asked as CSV, UTF-8 Persian.
    void eachTabAsCsv()
    {
        ReportPage f;
        QVERIFY(f.open());
        f.state()->setTab(3);
        QVERIFY(f.waitShown(QStringLiteral("reportTotal_qty")));
        QString name;
        QByteArray content;
        QCOMPARE(f.csv(name, content), CsvOutcome::offered);
        QVERIFY2(QRegularExpression(QStringLiteral("^report-stock-\\d{8}-\\d{4}\\.csv$")).match(name).hasMatch(), qPrintable(name));
        const SandboxRequest stock = f.gets(QStringLiteral("stock")).constLast();
        QCOMPARE(stock.sortedQuery(), QStringLiteral("format=csv"));
        QCOMPARE(stock.header("Accept"), QByteArray("text/csv, application/json"));
        QVERIFY(QString::fromUtf8(content).contains(QStringLiteral("موجودی")));

        f.state()->setTab(2);
        f.state()->setRange(QStringLiteral("1403-01-01"), QStringLiteral("1403-01-30"));
        QVERIFY(f.waitShown(QStringLiteral("returnsReportView")));
        QCOMPARE(f.csv(name, content), CsvOutcome::offered);
        QCOMPARE(name, QStringLiteral("report-returns-1403-01-01_1403-01-30.csv"));
        QCOMPARE(f.gets(QStringLiteral("returns")).constLast().sortedQuery(),
                 QStringLiteral("format=csv&from=1403-01-01&to=1403-01-30"));
        QVERIFY(QString::fromUtf8(content).contains(QStringLiteral("کالا")));

        // The file name's parts.
        FinDateRange onlyEnd;
        onlyEnd.to = JalaliDate{1403, 1, 30};
        QCOMPARE(ReportRules::fileName(QStringLiteral("sales"), onlyEnd, QStringLiteral("x")),
                 QStringLiteral("report-sales-_1403-01-30.csv"));
        QCOMPARE(ReportRules::fileName(QStringLiteral("sales"), FinDateRange(), QStringLiteral("20250321-0905")),
                 QStringLiteral("report-sales-20250321-0905.csv"));
    }

    // The tab's key goes into the path as one segment whatever it holds.
    void aTabKeyIsOneSegment()
    {
        ReportPage f;
        SellerFinanceRepository *repository = sellerFinanceRepositoryProvider(f.customer->scope());
        bool failed = false;
        try {
            awaitTaskOrThrow(repository->report(QStringLiteral("../sales"), std::nullopt));
        } catch (const ApiException &) {
            failed = true;
        }
        QVERIFY(failed); // no such report
        const SandboxRequest r = f.server.requests().constLast();
        QCOMPARE(r.target.section(QLatin1Char('?'), 0, 0), SandboxServer::apiBasePath() + QStringLiteral("/seller/reports/..%2Fsales"));
    }

    // A value of a row or of the totals.
    void cells_data()
    {
        QTest::addColumn<JsonValue>("map");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("conversion whole") << JsonValue{{"conversion", 12}} << "conversion" << QStringLiteral("٪۱۲");
        QTest::newRow("conversion tenth") << JsonValue{{"conversion", 12.5}} << "conversion" << QStringLiteral("٪۱۲٫۵");
        QTest::newRow("conversion text") << JsonValue{{"conversion", "7"}} << "conversion" << QStringLiteral("٪۷");
        QTest::newRow("conversion missing") << JsonValue::object() << "conversion" << QStringLiteral("—");
        QTest::newRow("revenue missing") << JsonValue::object() << "revenue" << QStringLiteral("۰ تومان");
        QTest::newRow("revenue toman") << JsonValue{{"revenue_toman", 1250}} << "revenue" << QStringLiteral("۱٬۲۵۰ تومان");
        QTest::newRow("net negative") << JsonValue{{"net", -50000}} << "net" << QStringLiteral("\u2066−۵٬۰۰۰\u2069 تومان");
        QTest::newRow("count") << JsonValue{{"qty", 12345}} << "qty" << QStringLiteral("۱۲٬۳۴۵");
        QTest::newRow("real") << JsonValue{{"views", 2.25}} << "views" << QStringLiteral("۲٫۳");
        QTest::newRow("text") << JsonValue{{"views", "N/A 12"}} << "views" << QStringLiteral("N/A ۱۲");
        QTest::newRow("null") << JsonValue{{"qty", nullptr}} << "qty" << QStringLiteral("—");
    }
    void cells()
    {
        QFETCH(JsonValue, map);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QCOMPARE(ReportRules::cell(map, key), text);
    }

    // Totals list a column sent under its key or the key with "_toman" behind it, in
    // the columns' order; returns read their counts leniently.
    void totalsAndReturns()
    {
        const FinReport sales = FinReport::fromJson(
            JsonValue{{"tab", "sales"}, {"totals", {{"revenue_toman", 1200}, {"qty", 3}, {"extra", 1}}}, {"rows", "x"}},
            JsonValue::object());
        const QVariantList totals = ReportRules::totals(sales, QStringLiteral("sales"));
        QCOMPARE(totals.size(), 2);
        QCOMPARE(totals.at(0).toMap().value("label").toString(), QStringLiteral("تعداد"));
        QCOMPARE(totals.at(1).toMap().value("label").toString(), QStringLiteral("فروش"));
        QCOMPARE(totals.at(1).toMap().value("value").toString(), QStringLiteral("۱٬۲۰۰ تومان"));
        QVERIFY(sales.rows.isEmpty());
        QVERIFY(ReportRules::totals(FinReport::fromJson(JsonValue{{"totals", "x"}}, JsonValue()), QStringLiteral("sales")).isEmpty());

        const FinReport returns = FinReport::fromJson(
            JsonValue{{"requests", 4}, {"refunded_toman", 250000}, {"cancelled_lines", 2}, {"cancelled_amount", 15000000},
                      {"by_status", JsonValue::array({{{"key", "reviewing"}, {"count", "2"}}, {{"label", "بسته"}, {"count", 1}}, 5})},
                      {"products", JsonValue::array({{{"name", "کتاب"}, {"returns", "3"}, {"cancelled", 2.7}},
                                                     {{"name", "قلم"}, {"returns", true}}})}},
            JsonValue::object());
        const QVariantMap shown = ReportRules::returns(returns);
        QCOMPARE(shown.value("requests").toString(), QStringLiteral("۴"));
        QCOMPARE(shown.value("refunded").toString(), Rial(2500000).formatCompact());
        QCOMPARE(shown.value("byStatus").toList().size(), 2);
        QCOMPARE(shown.value("byStatus").toList().at(0).toMap().value("label").toString(), QStringLiteral("reviewing"));
        QCOMPARE(shown.value("byReason").toList().size(), 0);
        const QVariantList products = shown.value("products").toList();
        QCOMPARE(products.at(0).toMap().value("value").toString(), QStringLiteral("مرجوعی ۳ • لغو ۲"));
        QCOMPARE(products.at(1).toMap().value("value").toString(), QStringLiteral("مرجوعی ۰ • لغو ۰"));
    }

    // The returns tab on screen: the tiles, the cards, "—" for a list without entries.
    void theReturnsTab()
    {
        ReportPage f;
        f.server.script("GET", "/seller/reports/returns",
                        SandboxResponse::envelope({{"tab", "returns"}, {"label", "مرجوعی و لغو"}, {"requests", 3},
                                                   {"refunded", 12000000}, {"by_reason", SandboxJson::array()},
                                                   {"by_status", SandboxJson::array({{{"label", "در حال بررسی"}, {"count", 3}}})},
                                                   {"products", SandboxJson::array()}}));
        QVERIFY(f.open());
        f.state()->setTab(2);
        QVERIFY(f.waitShown(QStringLiteral("returnsReportView")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.property(QStringLiteral("returnsRequests"), "value").toString(), QStringLiteral("۳"));
        QVERIFY(f.visible(QStringLiteral("returnsProductNone")));
        QVERIFY(f.visible(QStringLiteral("returnsReasonNone")));
        QVERIFY(!f.visible(QStringLiteral("returnsStatusNone")));
        QVERIFY(!f.visible(QStringLiteral("reportRangeLine"))); // no "from_jalali"

        // The sample's returns, for the pictures.
        ReportPage g;
        QVERIFY(g.open());
        g.state()->setTab(2);
        QVERIFY(g.waitShown(QStringLiteral("returnsProductRow")));
        g.pictures(QStringLiteral("reports-returns"));
    }

    // Twelve products give eight bars, those of the largest revenues in order; a scale
    // 1.15 times the largest; revenues all zero give a scale up to 1.15; short labels.
    void theChart()
    {
        QList<JsonValue> rows;
        for (int i = 0; i < 12; ++i)
            rows << reportRow("کالا", qint64((i * 7) % 12) * 100000);
        const QVariantMap chart = ReportRules::chart(rows);
        const QVariantList bars = chart.value("bars").toList();
        QCOMPARE(bars.size(), 8);
        double last = 1e18;
        for (const QVariant &b : bars) {
            QVERIFY(b.toMap().value("value").toDouble() <= last);
            last = b.toMap().value("value").toDouble();
        }
        QCOMPARE(bars.constFirst().toMap().value("value").toDouble(), 110000.0);
        QCOMPARE(last, 40000.0);
        QCOMPARE(chart.value("yMax").toDouble(), 110000.0 * 1.15);
        QCOMPARE(chart.value("names").toList().constFirst().toString(), QStringLiteral("۱. کالا"));
        QCOMPARE(chart.value("tooltips").toList().constFirst().toString(), QStringLiteral("کالا\n۱۱۰٬۰۰۰ تومان"));

        const QVariantMap zero = ReportRules::chart({reportRow("a", 0), reportRow("b", 0)});
        QCOMPARE(zero.value("bars").toList().size(), 2);
        QCOMPARE(zero.value("yMax").toDouble(), 1.15);

        const QVariantMap big = ReportRules::chart({reportRow("a", 30000000)});
        QStringList labels;
        for (const QVariant &l : big.value("yLabels").toList())
            labels << l.toMap().value("label").toString();
        QCOMPARE(labels, (QStringList{QStringLiteral("۰"), QStringLiteral("۱م"), QStringLiteral("۲م"), QStringLiteral("۳م")}));
        QCOMPARE(DashboardFormat::shortMoney(2500000), QStringLiteral("۲.۵م"));
        QCOMPARE(DashboardFormat::shortMoney(12400), QStringLiteral("۱۲ه"));
        QCOMPARE(DashboardFormat::shortMoney(950), QStringLiteral("۹۵۰"));
    }

    // The chart's scale follows each answer, from all zero up to tens of millions and
    // back: the page comes to rest each time (the axis never makes a grid line for
    // every third of the old scale over the new one).
    void theChartsScaleFollowsTheAnswers()
    {
        ReportPage f;
        const SandboxJson zeroRows = SandboxJson::array({{{"name", "الف"}, {"revenue", 0}}, {{"name", "ب"}, {"revenue", 0}}});
        f.server.script("GET", "/seller/reports/sales",
                        SandboxResponse::envelope({{"tab", "sales"}, {"label", "فروش کالاها"}, {"rows", zeroRows}}));
        QVERIFY(f.open());
        QCOMPARE(f.shown(QStringLiteral("salesBarName")).size(), 2);
        f.state()->reload(); // the sample's sales, in the millions
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("salesBarName")).size() > 2; }));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QVERIFY(f.texts(QStringLiteral("salesBarAmount")).join(QLatin1Char(' ')).contains(QStringLiteral("م")));
        f.server.script("GET", "/seller/reports/sales",
                        SandboxResponse::envelope({{"tab", "sales"}, {"label", "فروش کالاها"}, {"rows", zeroRows}}));
        f.state()->reload();
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("salesBarName")).size() == 2; }));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
    }

    // The chart's tooltip follows the arrow keys while the chart has the focus.
    void theChartsTooltipByKeyboard()
    {
        ReportPage f;
        QVERIFY(f.open());
        QQuickItem *bars = f.item(QStringLiteral("salesBars"));
        QVERIFY(bars);
        bars->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(!f.visible(QStringLiteral("salesBarTooltip")));
        QTest::keyClick(f.window(), Qt::Key_Right);
        QVERIFY(f.waitShown(QStringLiteral("salesBarTooltip")));
        const QString first = f.text(QStringLiteral("salesBarTooltipText"));
        QVERIFY(first.endsWith(QStringLiteral(" تومان")));
        QTest::keyClick(f.window(), Qt::Key_Right);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.text(QStringLiteral("salesBarTooltipText")) != first; }));
        QTest::keyClick(f.window(), Qt::Key_Left);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.text(QStringLiteral("salesBarTooltipText")) == first; }));
    }

    // A member without the reports right: the lock with the server's message, no retry;
    // the range stays usable.
    void aMemberWithoutAccess()
    {
        ReportPage f(kReportColleague);
        SandboxJson &accounts = f.server.state()["auth"]["accounts"];
        for (auto it = accounts.begin(); it != accounts.end(); ++it)
            if (it.value().contains("seller") && it.value()["seller"].value("role", "") != "owner")
                it.value()["seller"]["abilities"] = SandboxJson::array({"finance"});
        QVERIFY(f.show("ReportsScreen { anchors.fill: parent }", QSize(1280, 900)));
        QVERIFY(f.waitShown(QStringLiteral("finLocked")));
        QCOMPARE(f.property(QStringLiteral("finLocked"), "title").toString(), LedgerTexts::noAccess());
        QVERIFY(!f.visible(QStringLiteral("finError")));
        QVERIFY(f.visible(QStringLiteral("finRangeFrom")));
        QVERIFY(f.visible(QStringLiteral("reportTabBar")));
    }
};

KELVARO_TEST(TestReportScreen)
#include "test_report_screen.moc"

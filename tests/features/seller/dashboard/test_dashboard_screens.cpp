// The dashboard and the finance hub on screen against the substitute server: the
// wallet, plan and scorecard taken from the dashboard or fetched on their own, one
// failing part beside the others, what a pull to refresh reloads, the member without
// the finance ability, the scorecard's period, and pictures of both tabs.
#include "kelvaro_test.h"

#include "core/utils/separator.h"

#include "app/app_router_inputs.h"
#include "core/async/clock.h"
#include "core/router/route_table.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "customer_test_scope.h"
#include "features/seller/dashboard/seller_dashboard_view.h"
#include "features/seller/state/seller_workspace.h"
#include "sandbox_server.h"
#include "screen_driver.h"
#include "screenshots.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>

namespace {
// The accounts are keys into the server's sample accounts. The expected figures in these tests
// belong to the first shop; the second has no sales and its dashboard already carries the wallet.
const QString kSampleShop = QStringLiteral("09120000002");
const QString kEmptyShop = QStringLiteral("09120000004");

// One signed-in seller with a server of its own. The constructor changes the membership, sets the
// clock, supplies the screens and the router's inputs, and signs in. A test then scripts the
// answers it needs and calls show() last, because showing a page starts its requests.
struct Board : SampleScreen {
    // With everyScreen, every seller page stands as built (placeholders), so that the
    // links to pages not built yet are offered.
    explicit Board(const QString &account = kSampleShop, bool everyScreen = false,
                   const std::function<void(SandboxJson &)> &membership = nullptr)
    {
        // The server's data has to be changed before signing in below, so that the session starts
        // with the altered role and abilities. Without a function the account stays as the sample
        // data has it.
        if (membership)
            membership(server.state()["auth"]["accounts"][account.toStdString()]["seller"]);
        // The clock is moved by the distance between its own time and the real one, which brings
        // it to the present whatever time it started from.
        Scope &s = customer->scope();
        // The sample data is dated from today.
        customer->clock().advance(std::chrono::milliseconds(
            customer->clock().nowUtc().msecsTo(QDateTime::currentDateTimeUtc())));
        auto *screens = new ScreenRegistry;
        screens->scan();
        if (everyScreen) {
            // Screens found by the scan are kept, and a placeholder is added only for a route
            // whose screen is missing. A real page is therefore not covered by a placeholder.
            for (const QList<RouteDef> &routes : {RouteTable::sellerRoutes(), RouteTable::sellerP4FinanceRoutes(),
                                                 RouteTable::sellerP4OperationsRoutes()})
                for (const RouteDef &r : routes)
                    if (!screens->has(r.screen))
                        screens->add(r.screen, ScreenRegistry::placeholderPage());
        }
        // The registry and the router's inputs are supplied before signing in and before a page is
        // shown, so that what is built afterwards finds these and not others.
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(account, true);
        // Signing in may make requests of its own. Forgetting them lets the tests expect exact
        // counts for what the page itself asks.
        server.clearRequests();
    }
    bool show(const QByteArray &screen, QSize size = QSize(1280, 900))
    {
        return customer->show(screen + " { anchors.fill: parent }", size) != nullptr;
    }
    // Scrolls the page so that the item stands in the window.
    void reveal(QQuickItem *item, const QString &list)
    {
        // If the list or the item is not on screen, nothing is scrolled and no error is raised.
        QQuickItem *flick = shown(list).value(0);
        if (!flick || !item)
            return;
        auto *content = flick->property("contentItem").value<QQuickItem *>();
        // The position is measured within the scrolled content, so it does not depend on how far
        // the page is scrolled already. The item ends up 100 pixels below the top edge: at 640 the
        // page scrolls to 540, and at 60 it stays at 0 and not at -40.
        const QPointF at = item->mapToItem(content, QPointF(0, 0));
        flick->setProperty("contentY", std::max(0.0, at.y() - 100));
    }
    int requests(const QString &path) const { return int(server.requestsTo(path).size()); }
    bool waitFor(const std::function<bool()> &condition) { return CustomerTestScope::waitUntil(condition); }
    template <class T>
    T *element(const QString &objectName)
    {
        // The result is null both when no item has the name and when the item is of another type,
        // so callers check it before use.
        return qobject_cast<T *>(customer->find(objectName));
    }
};
} // namespace

// Each test builds its own Board, so scripted answers, request counts and changed memberships do
// not reach the next test.
class TestDashboardScreens : public QObject {
    Q_OBJECT
private slots:
    // The rows mix embedded and missing parts, to show that each part is decided by itself: having
    // the plan in the dashboard must not stop the wallet from being fetched.
    void theWalletPlanAndScorecardComeFromTheDashboardOrTheirOwnCalls_data()
    {
        QTest::addColumn<bool>("balance");
        QTest::addColumn<bool>("plan");
        QTest::addColumn<bool>("scorecard");
        QTest::newRow("none embedded") << false << false << false;
        QTest::newRow("balance embedded") << true << false << false;
        QTest::newRow("plan and scorecard embedded") << false << true << true;
        QTest::newRow("all embedded") << true << true << true;
    }
    void theWalletPlanAndScorecardComeFromTheDashboardOrTheirOwnCalls()
    {
        QFETCH(bool, balance);
        QFETCH(bool, plan);
        QFETCH(bool, scorecard);
        Board b;
        // The product count of 12 is present in every row, so the products tile can later show
        // which plan's limit it took.
        SandboxJson data = {{"stats", {{"products_count", 12}, {"awaiting_shipment", 1}}}};
        if (balance)
            data["balance"] = {{"withdrawable", 11100000}};
        if (plan)
            data["plan"] = {{"name", "جاسازی‌شده"}, {"product_limit", 40}};
        if (scorecard)
            data["scorecard"] = {{"card", {{"days", 30}, {"orders", 77}}}};
        // The answer must be in place before the page is shown, since the dashboard is requested
        // as soon as the page loads.
        b.server.script("GET", "/seller/dashboard", SandboxResponse::envelope(data));
        QVERIFY(b.show("SellerDashboardScreen"));
        // The parts may arrive through up to four separate calls, so the test waits until all of
        // them stand before it reads any text.
        QVERIFY(b.waitFor([&] { return b.visible("dashboardBody") && b.visible("dashboardWallet")
                                       && b.visible("dashboardScorecard") && b.visible("dashboardPlan"); }));

        // The sample shop's own calls answer 4,825,000 toman, the "حرفه‌ای" plan of 200
        // products and 142 orders.
        QCOMPARE(b.text("balanceCardAmount"), balance ? QStringLiteral("۱٬۱۱۰٬۰۰۰ تومان") : QStringLiteral("۴٬۸۲۵٬۰۰۰ تومان"));
        QVERIFY2(b.text("planLineText").startsWith(plan ? QStringLiteral("پلن جاسازی‌شده") : QStringLiteral("پلن حرفه‌ای")),
                 qPrintable(b.text("planLineText")));
        QCOMPARE(b.text("scorecardSummary"), Separator::joinParts({QStringLiteral("۳۰ روز"), scorecard ? QStringLiteral("۷۷ سفارش") : QStringLiteral("۱۴۲ سفارش")}));
        // The products tile takes the limit of whichever plan is shown.
        const auto tile = b.shown(QStringLiteral("dashboardTile_products"));
        QVERIFY(!tile.isEmpty());
        QCOMPARE(tile.first()->property("value").toString(), plan ? QStringLiteral("۱۲ / ۴۰") : QStringLiteral("۱۲ / ۲۰۰"));

        // An embedded part must cost no request, and a missing one exactly one. A second request
        // would mean the page fetched the same part twice.
        QCOMPARE(b.requests("/seller/balance"), balance ? 0 : 1);
        QCOMPARE(b.requests("/seller/plan"), plan ? 0 : 1);
        const auto scorecards = b.server.requestsTo(QStringLiteral("/seller/scorecard"));
        QCOMPARE(int(scorecards.size()), scorecard ? 0 : 1);
        // The dashboard asks for the scorecard of the last 30 days; the finance hub can change
        // that period.
        if (!scorecard)
            QCOMPARE(scorecards.first().queryValue("days"), QStringLiteral("30"));
        QVERIFY2(b.customer->qmlWarnings().isEmpty(), qPrintable(b.customer->qmlWarnings().join('\n')));
    }

    void aMemberWithoutTheFinanceAbilityGetsNoWallet()
    {
        Board b(kSampleShop, false, [](SandboxJson &seller) {
            seller["role"] = "orders";
            seller["abilities"] = {"orders", "products"};
        });
        QVERIFY(b.show("SellerDashboardScreen"));
        // The wait is for parts this member may see. Something that should stay away cannot be
        // waited for, so the page then gets another 200 ms in which a wallet or its request could
        // still turn up.
        QVERIFY(b.waitFor([&] { return b.visible("dashboardBody") && b.visible("salesChartCard"); }));
        b.customer->settle(200);
        QVERIFY(!b.visible("dashboardWallet"));
        // The placeholder is checked too, so that the page does not hold a loading wallet that
        // will not come. With no request made, the balance is not even asked for.
        QVERIFY(!b.visible("walletPlaceholder"));
        QCOMPARE(b.requests("/seller/balance"), 0);
    }

    void aFailingPartShowsItsOwnErrorWhileTheRestStays_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");   // empty: the part shows nothing
        QTest::addColumn<QString>("gone");    // what the failure hides
        QTest::addColumn<QStringList>("stay");
        QTest::newRow("dashboard") << "/seller/dashboard" << "dashboardError" << "dashboardBody"
                                   << QStringList{"shopHeader", "salesChartCard", "latestSales"};
        QTest::newRow("sales chart") << "/seller/dashboard/sales-chart" << "chartError" << "salesChartCard"
                                     << QStringList{"dashboardBody", "dashboardWallet", "latestSales"};
        QTest::newRow("wallet") << "/seller/balance" << "walletError" << "dashboardWallet"
                                << QStringList{"dashboardTiles", "dashboardScorecard", "salesChartCard", "latestSales"};
        // The latest sales and the scorecard leave quietly: the empty error column means that the
        // failing part disappears without a message or a retry.
        QTest::newRow("latest sales") << "/seller/dashboard/latest-items" << "" << "latestSales"
                                      << QStringList{"dashboardBody", "dashboardWallet", "salesChartCard"};
        QTest::newRow("scorecard") << "/seller/scorecard" << "" << "dashboardScorecard"
                                   << QStringList{"dashboardWallet", "dashboardPlan", "salesChartCard"};
    }
    void aFailingPartShowsItsOwnErrorWhileTheRestStays()
    {
        QFETCH(QString, path);
        QFETCH(QString, error);
        QFETCH(QString, gone);
        QFETCH(QStringList, stay);
        Board b;
        // The scripted failure answers the first request. The retry further down gets the sample
        // shop's ordinary answer, which is why the part can come back.
        b.server.script("GET", path, SandboxResponse::error(500, "server_error", "خطای سرور"));
        QVERIFY(b.show("SellerDashboardScreen"));
        // Both the untouched parts and the error must be visible at the same moment, which shows
        // that the failure did not take the page with it.
        QVERIFY(b.waitFor([&] {
            for (const QString &name : stay)
                if (!b.visible(name))
                    return false;
            return error.isEmpty() || b.visible(error);
        }));
        b.customer->settle(200);
        QVERIFY(!b.visible(gone));
        if (error.isEmpty())
            return;
        // Its own retry brings the part back.
        const auto retry = b.shown(error).first()->findChild<QQuickItem *>(QStringLiteral("errorViewRetry"));
        QVERIFY(retry);
        // The error can lie below the edge of the window, where a click would not reach it, so the
        // page is scrolled first.
        b.reveal(retry, QStringLiteral("sellerDashboardList"));
        b.click(retry);
        QVERIFY(b.waitFor([&] { return b.visible(gone) && !b.visible(error); }));
        // Two requests in all: the one that failed and the one from the retry. More would mean
        // that the part also reloads by itself.
        QCOMPARE(b.requests(path), 2);
    }

    void pullingReloadsTheFiguresThenTheMemberButNotThePlanOrScorecard()
    {
        Board b;
        QVERIFY(b.show("SellerDashboardScreen"));
        QVERIFY(b.waitFor([&] { return b.visible("dashboardScorecard") && b.visible("latestSales")
                                       && b.visible("salesChartCard"); }));
        auto *model = b.element<SellerDashboardModel>(QStringLiteral("dashboardModel"));
        QVERIFY(model);
        // The first load has asked for everything already. Clearing here makes the counts below
        // belong to the refresh alone.
        b.server.clearRequests();
        QVERIFY(QMetaObject::invokeMethod(model, "refresh"));
        // The member is requested last, so once this request is seen the other four must have been
        // sent, and their counts can be read without further waiting.
        QVERIFY(b.waitFor([&] { return b.requests("/me") == 1; }));
        for (const char *path : {"/seller/dashboard", "/seller/balance", "/seller/dashboard/sales-chart",
                                 "/seller/dashboard/latest-items"})
            QCOMPARE(b.requests(QLatin1String(path)), 1);
        QCOMPARE(b.requests("/seller/scorecard"), 0);
        QCOMPARE(b.requests("/seller/plan"), 0);
        // The member is reloaded only after the new dashboard is in.
        const auto all = b.server.requests();
        int dashboardAt = -1, meAt = -1;
        for (int i = 0; i < all.size(); ++i) {
            // The comparison is with the end of the path, so "/seller/dashboard/sales-chart" is
            // not taken for the dashboard itself.
            if (all[i].path.endsWith(QStringLiteral("/seller/dashboard")))
                dashboardAt = i;
            if (all[i].path.endsWith(QStringLiteral("/me")))
                meAt = i;
        }
        QVERIFY(dashboardAt >= 0 && meAt > dashboardAt);

        // A failed reload ends without reloading the member; the error replaces the body.
        b.server.clearRequests();
        b.server.script("GET", "/seller/dashboard", SandboxResponse::error(500, "server_error", "خطای سرور"));
        QVERIFY(QMetaObject::invokeMethod(model, "refresh"));
        QVERIFY(b.waitFor([&] { return b.visible("dashboardError"); }));
        // The extra time gives a reload of the member the chance to appear, as it should not after
        // a failed dashboard. The chart has its own request and stays on the page.
        b.customer->settle(300);
        QCOMPARE(b.requests("/me"), 0);
        QVERIFY(b.visible("salesChartCard"));
    }

    void theEmptyShopShowsZerosAndNoChart()
    {
        Board b(kEmptyShop);
        QVERIFY(b.show("SellerDashboardScreen"));
        QVERIFY(b.waitFor([&] { return b.visible("dashboardBody") && b.visible("salesChartCard"); }));
        b.customer->settle(200);
        // The chart's card stays with its totals and a notice in place of the drawing. The latest
        // sales and the attention chips have nothing to show and are left out entirely.
        QVERIFY(b.visible("salesChartEmpty"));
        QVERIFY(!b.visible("salesChart"));
        QCOMPARE(b.text("salesChartOrders"), QStringLiteral("۰ سفارش"));
        QVERIFY(!b.visible("latestSales"));
        QVERIFY(!b.visible("attentionChips"));
        QCOMPARE(b.requests("/seller/balance"), 0); // the dashboard carries the wallet
        QCOMPARE(b.text("balanceCardAmount"), QStringLiteral("۰ تومان"));
    }

    void theFinanceHubIsClosedToMembersWithoutTheFinanceAbility()
    {
        // Every page is registered here, so missing tiles cannot be put down to pages not being
        // built. Reports and settings would open three tiles on their own, yet the hub stays
        // closed without the finance ability.
        Board b(kSampleShop, true, [](SandboxJson &seller) {
            seller["role"] = "manager";
            seller["abilities"] = {"reports", "settings"};
        });
        QVERIFY(b.show("SellerFinanceScreen"));
        QVERIFY(b.waitFor([&] { return b.visible("financeLocked"); }));
        b.customer->settle(200);
        QVERIFY(!b.visible("financeTile"));
        QVERIFY(!b.visible("sellerFinanceList"));
        // The lock comes before loading: neither the wallet nor the scorecard is requested for a
        // member who may not see them.
        QCOMPARE(b.requests("/seller/balance"), 0);
        QCOMPARE(b.requests("/seller/scorecard"), 0);
    }

    void theFinanceHubSwitchesTheScorecardsPeriod()
    {
        Board b(kSampleShop, true);
        QVERIFY(b.show("SellerFinanceScreen"));
        QVERIFY(b.waitFor([&] { return b.visible("financeWallet") && b.visible("financeScorecard"); }));
        // With every page registered, the hub offers all nine tiles, the number financeTiles gives
        // for a member with every ability.
        QCOMPARE(b.shown("financeTile").size(), 9);
        QVERIFY(b.text("financeReleaseNote").contains(QStringLiteral("(۷ روز)")));
        QCOMPARE(b.shown("balanceCardDetail").size(), 6); // total, next release, minimum, three buckets
        QVERIFY(!b.visible("balanceCardChevron"));

        // The answer is the server's usual one, but held back until released. This keeps the page
        // in its loading state for as long as the checks below need, without depending on timing.
        b.server.script("GET", "/seller/scorecard", SandboxResponse::fromRoutes().held());
        auto *model = b.element<SellerFinanceModel>(QStringLiteral("financeModel"));
        QVERIFY(model);
        model->setPeriod(90);
        QVERIFY(b.waitFor([&] { return b.server.heldCount() == 1; }));
        // Changing the period puts a placeholder in the scorecard's place alone. The wallet and
        // the heading stay, so the page does not start again from nothing.
        QVERIFY(b.visible("financeScorecardPlaceholder"));
        QVERIFY(b.visible("financeWallet"));
        QVERIFY(b.visible("financeHeading"));
        // The last request is the one to look at, because opening the page has already asked for a
        // scorecard once.
        QCOMPARE(b.server.requestsTo("/seller/scorecard").constLast().queryValue("days"), QStringLiteral("90"));
        QVERIFY(b.server.releaseOne());
        // After the release the card must be back with its period chooser, and in the hub it shows
        // no summary text.
        QVERIFY(b.waitFor([&] { return b.text("scorecardSummary").isEmpty() && b.visible("financeScorecard"); }));
        QVERIFY(b.visible("scorecardPeriod"));
        QVERIFY(!b.visible("scorecardWarning")); // the 90-day card has no warnings
    }

    // The hub offers the finance pages that are built: the payouts first, the commission
    // report and the commission invoices side by side, and the shop's plan.
    void theHubOffersOnlyTheBuiltFinancePages()
    {
        // No placeholders this time, so the tiles shown are those whose screens the scan really
        // found.
        Board b;
        QVERIFY(b.show("SellerFinanceScreen"));
        QVERIFY(b.waitFor([&] { return b.visible("financeWallet"); }));
        QVERIFY(b.waitFor([&] { return b.visible("financeTile"); }));
        const QStringList labels = b.texts("financeTileLabel");
        QCOMPARE(labels.value(0), QStringLiteral("درخواست تسویه"));
        // Greater than zero says two things: the label was found, since a missing one gives -1,
        // and it is not in first place, which belongs to the payouts. The next check needs this,
        // as it adds one to the same index.
        QVERIFY(labels.indexOf(QStringLiteral("گزارش کمیسیون")) > 0);
        QCOMPARE(labels.indexOf(QStringLiteral("فاکتورهای کارمزد")), labels.indexOf(QStringLiteral("گزارش کمیسیون")) + 1);
        QVERIFY(labels.contains(QStringLiteral("پلن و اشتراک")));
        QVERIFY(b.visible("financeHeading"));
    }

    void pictures()
    {
        // Taking pictures is slow and checks little, so an ordinary run skips it.
        if (!Screenshots::wanted())
            QSKIP("pictures only when KELVARO_SCREENSHOT_DIR is set");
        for (const QString &account : {kSampleShop, kEmptyShop}) {
            // The whole router is shown, not a single screen, because the test moves on to the
            // finance hub by its route.
            Board b(account, true);
            // Tall enough for the whole page.
            QVERIFY(b.customer->show("RouterView { anchors.fill: parent }", QSize(1280, 1900)));
            sellerWorkspaceProvider(b.customer->scope())->enter();
            QVERIFY(b.waitFor([&] { return b.visible("dashboardBody") && b.visible("salesChartCard"); }));
            const QString name = account == kSampleShop ? QStringLiteral("dashboard") : QStringLiteral("dashboard-empty");
            // One wide and one narrow window, so both layouts are pictured. The wait after each
            // change lets the page settle at its new width before the picture is taken.
            for (int width : {1280, 800}) {
                b.customer->window()->setWidth(width);
                CustomerTestScope::settle(600);
                b.customer->screenshotThemes(name + QLatin1Char('-') + QString::number(width));
            }
            // The rest needs a drawn chart and a filled wallet, so the empty shop ends here.
            if (account != kSampleShop)
                continue;
            // A day of the chart pointed at.
            auto *chart = b.shown(QStringLiteral("salesChart")).value(0);
            QVERIFY(chart);
            // Setting the index shows the tooltip of point 20 without moving a pointer. It is put
            // back to -1 afterwards, so that no day stays selected.
            chart->setProperty("current", 20);
            CustomerTestScope::settle(300);
            b.customer->screenshot(QStringLiteral("dashboard-tooltip.png"));
            chart->setProperty("current", -1);

            appRouterProvider(b.customer->scope())->go(QStringLiteral("/s/finance"));
            QVERIFY(b.waitFor([&] { return b.visible("financeWallet") && b.visible("financeScorecard"); }));
            for (int width : {1280, 800}) {
                b.customer->window()->setWidth(width);
                CustomerTestScope::settle(600);
                b.customer->screenshotThemes(QStringLiteral("finance-") + QString::number(width));
            }
        }
    }
};
KELVARO_TEST(TestDashboardScreens)
#include "test_dashboard_screens.moc"

// The seller workspace on screen against the substitute server: entering it, the
// five tabs, the unread count polled on virtual time while the program is not paused,
// the bell and the notifications page, and the "more" hub.
#include "kelvaro_test.h"

#include "core/utils/separator.h"

#include "app/app_router_inputs.h"
#include "core/api/app_event_bus.h"
#include "core/api/json.h"
#include "core/app_mode/app_mode_controller.h"
#include "core/auth/auth_controller.h"
#include "core/platform/app_activity.h"
#include "core/router/route_table.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "core/storage/preferences.h"
#include "customer_test_scope.h"
#include "features/seller/more/seller_more_menu.h"
#include "features/seller/shell/seller_texts.h"
#include "features/seller/shell/seller_unread_controller.h"
#include "features/seller/state/seller_workspace.h"
#include "sandbox_server.h"
#include "screen_driver.h"
#include "screenshots.h"
#include "tab_icons.h"

#include <QQuickItem>
#include <QtQuickTest/quicktest.h>
#include <QQuickWindow>
#include <QDirIterator>
#include <QUrl>

using namespace std::chrono_literals;

namespace {
const QStringList kTabs = {"/s/dashboard", "/s/orders", "/s/products", "/s/finance", "/s/more"};

struct Workspace : SampleScreen {
    SettableAppActivity *activity = nullptr;

    // With everyScreen, every route of the hub stands as built (placeholders), as the
    // hub will look once the seller's screens are there; with `lacking`, the program is
    // one whose screen of that name is not there.
    explicit Workspace(const QString &account = QStringLiteral("09120000002"), bool everyScreen = false,
                       const QString &lacking = QString())
    {
        Scope &s = customer->scope();
        activity = new SettableAppActivity(true);
        s.supply(QStringLiteral("appActivity"), activity);
        auto *screens = new ScreenRegistry;
        screens->scan();
        if (!lacking.isEmpty()) {
            // Every screen of the module but that one, found as the scan finds them.
            delete screens;
            screens = new ScreenRegistry;
            QDirIterator files(QStringLiteral(":/Kelvaro"), {QStringLiteral("*.qml")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                const QString name = files.fileInfo().completeBaseName();
                if (name != lacking && !screens->has(name))
                    screens->add(name, QUrl(QStringLiteral("qrc") + path));
            }
        }
        if (everyScreen) {
            for (const QList<RouteDef> &routes : {RouteTable::sellerRoutes(), RouteTable::sellerP4ProductsRoutes(),
                                                 RouteTable::sellerP4OperationsRoutes(), RouteTable::sellerP4MarketingRoutes(),
                                                 RouteTable::sellerP4FinanceRoutes(), RouteTable::topRoutes()})
                for (const RouteDef &r : routes)
                    if (!screens->has(r.screen))
                        screens->add(r.screen, ScreenRegistry::placeholderPage());
        }
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(account, true);
        router()->go(QStringLiteral("/c/account"));
    }
    Router *router() { return appRouterProvider(customer->scope()); }
    AppModeController *mode() { return appModeProvider(customer->scope()); }
    SellerUnreadController *unread() { return sellerUnreadProvider(customer->scope()); }
    int unreadRequests() const { return int(server.requestsTo(QStringLiteral("/seller/notifications/unread-count")).size()); }

    bool show(QSize size = QSize(1280, 860))
    {
        return customer->show("RouterView { anchors.fill: parent }", size) != nullptr;
    }
    // The account's seller-panel entry.
    bool enter()
    {
        sellerWorkspaceProvider(customer->scope())->enter();
        return CustomerTestScope::waitUntil([&] { return visible("sellerShell") && unreadRequests() >= 1; });
    }
    // The notification card of an id, when it is made.
    QQuickItem *card(const QString &id)
    {
        for (QQuickItem *c : shown(QStringLiteral("sellerNotificationCard")))
            if (c->property("item").toMap().value(QStringLiteral("id")).toString() == id)
                return c;
        return nullptr;
    }
    bool waitFor(const std::function<bool()> &condition) { return CustomerTestScope::waitUntil(condition); }
    void screenshotWidths(const QString &name)
    {
        if (!Screenshots::wanted())
            return;
        customer->window()->setWidth(1280);
        CustomerTestScope::settle(200);
        customer->screenshotThemes(name + QStringLiteral("-1280"));
        customer->window()->setWidth(800);
        CustomerTestScope::settle(200);
        customer->screenshotThemes(name + QStringLiteral("-800"));
        customer->window()->setWidth(1280);
        CustomerTestScope::settle(200);
    }
};
} // namespace

class TestSellerShell : public QObject {
    Q_OBJECT
private slots:
    void enteringFromTheAccountShowsTheWorkspaceAndItsFiveTabs()
    {
        Workspace w;
        QVERIFY(w.show());
        QCOMPARE(w.router()->location(), QStringLiteral("/c/account"));
        QVERIFY(w.enter());
        QCOMPARE(w.router()->location(), QStringLiteral("/s/dashboard"));
        QVERIFY(w.mode()->isSeller());
        QCOMPARE(w.customer->prefs().getBool(QStringLiteral("seller_mode")), std::optional<bool>(true));
        QVERIFY(w.customer->qmlWarnings().isEmpty());
        QCOMPARE(w.text("sellerAppBarTitle"), SellerTexts::tabLabels().at(0));
        QCOMPARE(w.text("sellerAppBarShop"), QStringLiteral("فروشگاه نیک‌نام"));
        QCOMPARE(w.text("sellerModeChipLabel"), SellerTexts::modeChip());
        // The sample shop has five unread notifications: the bell and the more tab.
        QVERIFY(w.waitFor([&] { return w.unread()->count() == 5; }));
        QStringList badges;
        for (QQuickItem *b : w.shown(QStringLiteral("countBadgeText")))
            badges << b->property("text").toString();
        QCOMPARE(badges, QStringList({QStringLiteral("۵"), QStringLiteral("۵")}));
        w.screenshotWidths(QStringLiteral("seller-shell"));

        for (int i = 0; i < 5; ++i) {
            w.click(QStringLiteral("navItem%1").arg(i));
            QVERIFY2(w.waitFor([&] { return w.router()->location() == kTabs.at(i); }),
                     qPrintable(kTabs.at(i) + QStringLiteral(" shown, but the location is ") + w.router()->location()));
            QCOMPARE(w.text("sellerAppBarTitle"), SellerTexts::tabLabels().at(i));
            const QString iconFault = tabIconsFault(w.shown(QStringLiteral("navIcon")), i);
            QVERIFY2(iconFault.isEmpty(), qPrintable(iconFault));
        }
        QVERIFY(w.visible("sellerMoreScreen"));
        QCOMPARE(w.router()->rootLocations(), QStringList{QStringLiteral("shell:seller")});
    }

    void theUnreadCountIsPolledEveryMinuteWhileTheProgramIsInTheForeground()
    {
        Workspace w;
        QVERIFY(w.show());
        QVERIFY(w.enter());
        QCOMPARE(w.unreadRequests(), 1);
        w.customer->advance(59s);
        CustomerTestScope::settle(50);
        QCOMPARE(w.unreadRequests(), 1);
        w.customer->advance(1s);
        QVERIFY(w.waitFor([&] { return w.unreadRequests() == 2; }));
        w.customer->advance(60s);
        QVERIFY(w.waitFor([&] { return w.unreadRequests() == 3; }));

        // The program paused (minimised or hidden): nothing is asked.
        w.activity->setActive(false);
        w.customer->advance(180s);
        CustomerTestScope::settle(50);
        QCOMPARE(w.unreadRequests(), 3);
        // Back: at once, then a fresh minute.
        w.activity->setActive(true);
        QVERIFY(w.waitFor([&] { return w.unreadRequests() == 4; }));
        w.customer->advance(30s);
        CustomerTestScope::settle(50);
        QCOMPARE(w.unreadRequests(), 4);
        w.customer->advance(30s);
        QVERIFY(w.waitFor([&] { return w.unreadRequests() == 5; }));

        // A failed request keeps the count.
        QVERIFY(w.waitFor([&] { return w.unread()->count() == 5; }));
        w.server.script("GET", "/seller/notifications/unread-count", SandboxResponse::error(500, "server_error", "خطا"));
        w.customer->advance(60s);
        QVERIFY(w.waitFor([&] { return w.unreadRequests() == 6; }));
        CustomerTestScope::settle(100);
        QCOMPARE(w.unread()->count(), 5);

        // Back to the buyer's workspace: the shell goes and so does the polling.
        w.click(QStringLiteral("sellerSwitchButton"));
        QVERIFY(w.waitFor([&] { return w.router()->location() == QStringLiteral("/c/home"); }));
        QVERIFY(!w.mode()->isSeller());
        QVERIFY(w.waitFor([&] { return !w.unread()->isPolling(); }));
        w.customer->advance(180s);
        CustomerTestScope::settle(50);
        QCOMPARE(w.unreadRequests(), 6);
    }

    void aNotificationOpensItsPageAndLowersTheCount()
    {
        Workspace w;
        QVERIFY(w.show());
        QVERIFY(w.enter());
        QVERIFY(w.waitFor([&] { return w.unread()->count() == 5; }));
        w.click(QStringLiteral("sellerBellButton"));
        QVERIFY(w.waitFor([&] { return w.shown("sellerNotificationCard").size() >= 6; }));
        QCOMPARE(w.router()->location(), QStringLiteral("/s/notifications"));
        QCOMPARE(w.text("sellerPageTitle"), SellerTexts::notificationsTitle());
        QVERIFY(w.visible("sellerMarkAllRead"));
        QCOMPARE(int(w.shown("sellerNotificationDot").size()), 5);
        // The cards keep a column of at most 900 px in the middle of the wide window,
        // right to left as well.
        QVERIFY(QQuickTest::qWaitForPolish(w.customer->window()));
        QQuickItem *first = w.card(QStringLiteral("1"));
        QVERIFY(first);
        const QRectF box = first->mapRectToScene(QRectF(0, 0, first->width(), first->height()));
        QCOMPARE(qRound(box.width()), 900);
        QVERIFY2(qAbs(box.center().x() - 640) <= 2, qPrintable(QString::number(box.center().x())));
        w.screenshotWidths(QStringLiteral("seller-notifications"));

        // The new order: read at once, then its parcel's page on top.
        w.click(w.card(QStringLiteral("1")));
        QVERIFY(w.waitFor([&] { return w.router()->location() == QStringLiteral("/s/orders/KLV-140312-0042-1"); }));
        QCOMPARE(w.unread()->count(), 4);
        QVERIFY(w.waitFor([&] { return w.server.requestsTo("/seller/notifications/read").size() == 1; }));
        QCOMPARE(Json::dump(w.server.requestsTo("/seller/notifications/read").first().json()), QByteArray(R"({"ids":["1"]})"));
        QVERIFY(w.router()->pop());
        QVERIFY(w.waitFor([&] { return w.shown("sellerNotificationDot").size() == 4; }));

        // A read payout notification: no request, the finance tab replaces the location.
        QQuickItem *payout = w.card(QStringLiteral("7"));
        QVERIFY(payout);
        w.click(payout);
        QVERIFY(w.waitFor([&] { return w.router()->location() == QStringLiteral("/s/finance"); }));
        QCOMPARE(w.router()->rootLocations(), QStringList{QStringLiteral("shell:seller")});
        QCOMPARE(int(w.server.requestsTo("/seller/notifications/read").size()), 1);
        QCOMPARE(w.unread()->count(), 4);

        // Marking all read.
        w.click(QStringLiteral("sellerBellButton"));
        QVERIFY(w.waitFor([&] { return w.shown("sellerNotificationCard").size() >= 6; }));
        w.click(QStringLiteral("sellerMarkAllRead"));
        QVERIFY(w.waitFor([&] { return w.text("toastMessage") == SellerTexts::allMarkedRead(); }));
        QCOMPARE(w.unread()->count(), 0);
        QVERIFY(w.waitFor([&] { return w.shown("sellerNotificationDot").isEmpty() && !w.visible("sellerMarkAllRead"); }));
        QCOMPARE(Json::dump(w.server.requestsTo("/seller/notifications/read").last().json()), QByteArray(R"({"ids":[]})"));
    }

    void theMoreHubShowsWhatTheShopMayUse()
    {
        Workspace w(QStringLiteral("09120000002"), true);
        QVERIFY(w.show());
        QVERIFY(w.enter());
        w.router()->go(QStringLiteral("/s/more"));
        QVERIFY(w.waitFor([&] { return w.visible("sellerMoreScreen") && w.unread()->count() == 5; }));
        QCOMPARE(w.text("sellerShopName"), QStringLiteral("فروشگاه نیک‌نام"));
        QCOMPARE(w.text("sellerMemberLine"), Separator::joinParts({QStringLiteral("رضا نیک‌نام"), QStringLiteral("مالک فروشگاه")}));
        QCOMPARE(int(w.shown("sellerMoreGroupTitle").size()), 5);
        // The owner: every entry but the read-only team list.
        QCOMPARE(int(w.shown("sellerMoreTile").size()), 10 + 27);
        QCOMPARE(w.shown("sellerMoreTileLabel").first()->property("text").toString(), SellerTexts::notifications());
        w.screenshotWidths(QStringLiteral("seller-more"));

        w.click(w.shown("sellerMoreTile").at(2)); // returns
        QVERIFY(w.waitFor([&] { return w.router()->location() == QStringLiteral("/s/returns"); }));
        QVERIFY(w.router()->pop());
        // The way back to shopping is at the end of the list.
        QObject *list = w.customer->find(QStringLiteral("sellerMoreList"));
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->property("height").toReal());
        CustomerTestScope::settle(100);
        w.click(QStringLiteral("sellerBackToCustomer"));
        QVERIFY(w.waitFor([&] { return w.router()->location() == QStringLiteral("/c/home"); }));
        QVERIFY(!w.mode()->isSeller());
        QCOMPARE(w.customer->prefs().getBool(QStringLiteral("seller_mode")), std::optional<bool>(false));
    }

    void entriesOfScreensNotBuiltStayHidden()
    {
        // A program without the webhooks page: its entry is one not built.
        Workspace w(QStringLiteral("09120000002"), false, QStringLiteral("WebhooksScreen"));
        QVERIFY(w.show());
        QVERIFY(w.enter());
        w.router()->go(QStringLiteral("/s/more"));
        QVERIFY(w.waitFor([&] { return w.visible("sellerMoreScreen"); }));
        // Of the entries this member may use, the labels of those whose screens exist,
        // and only those, are shown.
        ScreenRegistry *screens = screenRegistryProvider(w.customer->scope());
        const RouteTable table;
        QStringList built;
        QStringList missing;
        const SellerMoreMenu menu = SellerMoreMenu::forSession(authStateProvider(w.customer->scope()), nullptr);
        QList<SellerMenuEntry> entries = menu.everyday;
        for (const SellerMenuGroup &g : menu.groups)
            entries += g.entries;
        for (const SellerMenuEntry &e : entries) {
            const RouteMatch match = table.match(e.route);
            (match.found && screens->has(match.pages.constLast().page.screen) ? built : missing) << e.label;
        }
        QVERIFY(built.contains(SellerTexts::notifications()));
        QVERIFY(!missing.isEmpty());
        QStringList shown;
        for (QQuickItem *label : w.shown("sellerMoreTileLabel"))
            shown << label->property("text").toString();
        for (const QString &text : std::as_const(shown))
            QVERIFY2(built.contains(text), qPrintable(text));
        for (const QString &text : std::as_const(built))
            QVERIFY2(shown.contains(text), qPrintable(text));
        // Every group's title stands, also over a grid of nothing.
        QCOMPARE(int(w.shown("sellerMoreGroupTitle").size()), int(menu.groups.size()));
        QVERIFY(!w.visible("sellerAbout") || screenRegistryProvider(w.customer->scope())->has("AboutScreen"));
    }

    void newSellerTermsOpenTheStatusPageOnTop()
    {
        Workspace w;
        QVERIFY(w.show());
        QVERIFY(w.enter());
        CustomerTestScope::settle(50);
        appEventBusProvider(w.customer->scope())->emitEvent(AppEventType::sellerTermsRequired);
        QVERIFY(w.waitFor([&] { return w.router()->location() == QStringLiteral("/s/status"); }));
        QCOMPARE(w.router()->rootLocations(), (QStringList{QStringLiteral("shell:seller"), QStringLiteral("/s/status")}));
    }

    void aShopStillUnderReviewIsKeptOut()
    {
        Workspace w(QStringLiteral("09120000003"));
        QVERIFY(w.show());
        w.mode()->enterSeller();
        w.router()->go(QStringLiteral("/s/dashboard"));
        QVERIFY(w.waitFor([&] { return w.router()->location() == QStringLiteral("/s/locked"); }));
        QVERIFY(!w.visible("sellerShell"));
        QCOMPARE(w.unreadRequests(), 0);
    }
};

KELVARO_TEST(TestSellerShell)
#include "test_seller_shell.moc"

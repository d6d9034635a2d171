// A link to a screen this version does not have (a seller page the test adds to the
// route table without its screen, reached after the warehouses that the stock screen a
// seller notification about stock opens) against the substitute
// server: a Persian page inside the page frame says so, names no screen and no route,
// and leads back to where the seller came from, or, reached with nothing beneath it,
// to the workspace's tab it belongs to.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/route_table.h"
#include "core/router/router.h"
#include "core/router/router_texts.h"
#include "core/router/screen_registry.h"
#include "core/widgets/widget_texts.h"
#include "customer_test_scope.h"
#include "features/seller/state/seller_workspace.h"
#include "sandbox_server.h"
#include "screen_driver.h"
#include "screenshots.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtQuickTest/quicktest.h>

namespace {
// A seller page whose screen is not there.
const char kComingLaterLocation[] = "/s/coming-later";

struct SellerDesk : SampleScreen {
    SellerDesk()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        // The application's routes and one more, before the seller shell, whose screen
        // no file provides.
        QList<RouteNode> nodes = RouteTable().nodes();
        nodes.insert(nodes.size() - 1, RouteNode{RouteDef{QString::fromLatin1(kComingLaterLocation),
                                                          QStringLiteral("ComingLaterScreen")},
                                                 std::nullopt});
        table = RouteTable(nodes);
        RouterInputs *inputs = routerInputsProvider(s);
        QPointer<RouterInputs> source(inputs);
        auto *made = new Router(table, [source] { return source ? source->current() : RedirectInput(); }, screens);
        auto *refresh = new RouterRefresh(made);
        QObject::connect(inputs, &RouterInputs::changed, refresh, &RouterRefresh::notify);
        made->listenTo(refresh);
        s.supply(QStringLiteral("appRouter"), made);
        customer->signIn(QStringLiteral("09120000002"), true);
        router()->go(QStringLiteral("/c/account"));
    }
    RouteTable table;
    Router *router() { return appRouterProvider(customer->scope()); }
    bool waitFor(const std::function<bool()> &condition) { return CustomerTestScope::waitUntil(condition); }
    // Every text shown on the page.
    QStringList textsOn(QQuickItem *page)
    {
        QStringList out;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (!item->isVisible() || item->opacity() <= 0)
                return;
            const QVariant text = item->property("text");
            if (text.isValid() && !text.toString().isEmpty())
                out << text.toString();
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(page);
        return out;
    }
};
} // namespace

class TestScreenNotThere : public QObject {
    Q_OBJECT
private slots:
    void aPageThisVersionLacksSaysSo()
    {
        SellerDesk d;
        QVERIFY(d.customer->show("RouterView { anchors.fill: parent }", QSize(1280, 860)));
        sellerWorkspaceProvider(d.customer->scope())->enter();
        QVERIFY(d.waitFor([&] { return !d.shown(QStringLiteral("sellerShell")).isEmpty(); }));
        // The added page is one this version does not have.
        const RouteMatch missing = d.table.match(QString::fromLatin1(kComingLaterLocation));
        QVERIFY(missing.found);
        QVERIFY(!screenRegistryProvider(d.customer->scope())->has(missing.pages.constLast().page.screen));

        d.router()->pushForResult(QStringLiteral("/s/notifications"));
        QVERIFY(d.waitFor([&] { return d.shown(QStringLiteral("sellerNotificationCard")).size() >= 2; }));
        QQuickItem *lowStock = nullptr;
        for (QQuickItem *card : d.shown(QStringLiteral("sellerNotificationCard")))
            if (card->property("item").toMap().value(QStringLiteral("id")).toString() == u"2")
                lowStock = card;
        d.click(lowStock);
        QVERIFY(d.waitFor([&] { return d.router()->location() == QStringLiteral("/s/inventory"); }));
        QVERIFY(d.waitFor([&] { return !d.shown(QStringLiteral("inventoryWarehouses")).isEmpty(); }));
        QVERIFY(CustomerTestScope::waitForRest(d.customer->window()));
        d.click(d.shown(QStringLiteral("inventoryWarehouses")).constLast());
        QVERIFY(d.waitFor([&] { return d.router()->location() == QStringLiteral("/s/warehouses"); }));
        QVERIFY(d.waitFor([&] { return !d.shown(QStringLiteral("warehouseCard")).isEmpty(); }));
        d.router()->pushForResult(QString::fromLatin1(kComingLaterLocation));
        QVERIFY(d.waitFor([&] { return !d.shown(QStringLiteral("routePlaceholder")).isEmpty(); }));
        QQuickItem *page = d.shown(QStringLiteral("routePlaceholder")).first();

        // Inside the page frame, in Persian, with the way back in its bar and below
        // the notice; nothing a developer named.
        QQuickItem *bar = nullptr;
        for (QQuickItem *b : d.shown(QStringLiteral("appBarTitle")))
            if (page->isAncestorOf(b))
                bar = b;
        QVERIFY(bar);
        QCOMPARE(bar->property("text").toString(), RouterTexts::notAvailableTitle());
        // (The notice fades in.)
        QVERIFY(d.waitFor([&] { return d.textsOn(page).contains(RouterTexts::notAvailableHeading()); }));
        const QStringList texts = d.textsOn(page);
        QVERIFY(texts.contains(RouterTexts::notAvailableMessage()));
        const QRegularExpression latin(QStringLiteral("[A-Za-z/]"));
        for (const QString &text : texts)
            QVERIFY2(!text.contains(latin), qPrintable(text));
        QQuickItem *back = nullptr;
        for (QQuickItem *b : d.shown(QStringLiteral("appBarBack")))
            if (page->isAncestorOf(b))
                back = b;
        QVERIFY(back);
        d.customer->screenshotThemes(QStringLiteral("screen-not-there"));

        // The notice's button leads back to the page beneath it.
        QQuickItem *action = nullptr;
        for (QQuickItem *a : d.shown(QStringLiteral("emptyStateAction")))
            if (page->isAncestorOf(a))
                action = a;
        QVERIFY(action);
        d.click(action);
        QVERIFY(d.waitFor([&] { return d.router()->location() == QStringLiteral("/s/warehouses"); }));
    }

    // Reached with nothing beneath it (a link given to the program), it stands above
    // the workspace's tab it is reached from: the way out leads back to that tab.
    void alonePageLeadsBackToItsTab()
    {
        SellerDesk d;
        QVERIFY(d.customer->show("RouterView { anchors.fill: parent }", QSize(1000, 800)));
        sellerWorkspaceProvider(d.customer->scope())->enter();
        QVERIFY(d.waitFor([&] { return !d.shown(QStringLiteral("sellerShell")).isEmpty(); }));
        d.router()->go(QString::fromLatin1(kComingLaterLocation));
        QVERIFY(d.waitFor([&] { return !d.shown(QStringLiteral("routePlaceholder")).isEmpty(); }));
        QQuickItem *page = d.shown(QStringLiteral("routePlaceholder")).first();
        QQuickItem *action = nullptr;
        for (QQuickItem *a : d.shown(QStringLiteral("emptyStateAction")))
            if (page->isAncestorOf(a))
                action = a;
        QVERIFY(action);
        QCOMPARE(action->property("label").toString(), WidgetTexts::back());
        d.click(action);
        QVERIFY(d.waitFor([&] { return d.router()->location() == QStringLiteral("/s/more"); }));
        QVERIFY(d.waitFor([&] { return !d.shown(QStringLiteral("sellerNavigation")).isEmpty(); }));
    }
};

KELVARO_TEST(TestScreenNotThere)
#include "test_screen_not_there.moc"

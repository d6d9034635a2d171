// Pages opened from a link, in the program's frame against the substitute server: the
// link replaces whatever was shown, and the page stands above the tab it belongs to,
// so its back arrow, Esc, Alt+Left and the mouse's back button lead to that tab with
// the tab bar.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "catalog/sample_catalog.h"
#include "core/platform/platform_registry.h"
#include "core/router/deep_link_handler.h"
#include "core/router/router.h"
#include "customer_test_scope.h"
#include "fake_platform.h"
#include "sandbox_server.h"
#include "screen_driver.h"

#include <QQuickItem>
#include <QQuickWindow>

class TestLinkedPages : public QObject {
    Q_OBJECT
private slots:
    // The tab column is an index into the list of tab paths in the test below: 0 is home, 4 the
    // account. A link ending in a slash is unfinished and gets a product's slug at run time.
    void aLinkedPageGoesBackToItsTab_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("tab");
        QTest::newRow("questions, Esc") << "zendavo://faq" << "/c/faq" << "Esc" << 4;
        QTest::newRow("offers, Alt+Left") << "zendavo://offers" << "/c/offers" << "Alt+Left" << 0;
        QTest::newRow("help centre, back arrow") << "zendavo://help" << "/c/help" << "back arrow" << 4;
        // A web address leads to the same kind of in-app path as the program's own scheme.
        QTest::newRow("contact, mouse back button") << "https://zendavo.ir/contact" << "/c/contact" << "mouse" << 4;
        QTest::newRow("order tracking, Esc") << "zendavo://track?number=ZD-1" << "/c/track?number=ZD-1" << "Esc" << 4;
        QTest::newRow("product, Esc") << "zendavo://product/" << "/c/product/" << "Esc" << 0;
    }
    void aLinkedPageGoesBackToItsTab()
    {
        QFETCH(QString, link);
        QFETCH(QString, page);
        QFETCH(QString, way);
        QFETCH(int, tab);
        SandboxServer server;
        installSampleRoutes(server);
        QVERIFY(server.listen());
        // The slug comes from the sample data, known only once the server has its routes. Link and
        // page get the same one, so the later comparison of locations still holds.
        if (link.endsWith(QLatin1Char('/'))) {
            const QString slug = SampleCatalog::of(server).products.first().slug;
            link += slug;
            page += slug;
        }
        // Declared after the server it refers to, and therefore destroyed before it.
        auto customer = std::make_unique<CustomerTestScope>(server);
        ScreenDriver d(customer);
        Scope &scope = customer->scope();
        scope.supply(QStringLiteral("routerInputs"), new AppRouterInputs(scope));
        Router *router = appRouterProvider(scope);
        QVERIFY(d.show("RouterView { anchors.fill: parent }", QSize(1280, 800)));
        QQuickWindow *window = customer->window();
        window->requestActivate();
        // Key presses reach the focused item only in an active window, so Esc and Alt+Left depend
        // on this.
        QVERIFY(QTest::qWaitForWindowActive(window));

        // The program was showing the cart when the link came.
        router->go(QStringLiteral("/c/cart"));
        QVERIFY(d.waitShown(QStringLiteral("navigationBar")));
        // The link is planted before start(), which picks it up as the one the program was opened
        // with.
        static_cast<FakeDeepLinkService *>(scope.platform()->deepLinks())->initial = QUrl(link);
        deepLinkHandlerProvider(scope)->start(router);
        // Compared without waiting: the router has to be on the page by the time start() returns.
        QCOMPARE(router->location(), page);
        // The tab bar may still be on its way out, so its absence is checked only after the window
        // has come to rest.
        QVERIFY(CustomerTestScope::waitForRest(window));
        QVERIFY(!d.visible(QStringLiteral("navigationBar")));
        QVERIFY2(d.visible(QStringLiteral("appBarBack")), "the linked page has no back arrow");

        if (way == QLatin1String("Esc"))
            QTest::keyClick(window, Qt::Key_Escape);
        else if (way == QLatin1String("Alt+Left"))
            QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
        else if (way == QLatin1String("mouse"))
            QTest::mouseClick(window, Qt::BackButton, Qt::NoModifier, QPoint(640, 400));
        else
            d.click(QStringLiteral("appBarBack"));
        // Waits only for the page to be left. Where that led is compared separately, so a dead
        // back action and a wrong tab fail with different messages.
        QVERIFY2(CustomerTestScope::waitUntil([&] { return router->location() != page; }), "no way back");
        // In the order of the tab bar, so one number checks both the location and the bar's
        // current index.
        const QStringList tabs{"/c/home", "/c/categories", "/c/cart", "/c/wishlist", "/c/account"};
        QCOMPARE(router->location(), tabs.at(tab));
        QVERIFY(d.waitShown(QStringLiteral("navigationBar")));
        QCOMPARE(d.property(QStringLiteral("navigationBar"), "currentIndex").toInt(), tab);
        // The cart's tab kept its page.
        QCOMPARE(router->branchLocations(QStringLiteral("customer"), 2), QStringList{QStringLiteral("/c/cart")});
        QVERIFY2(customer->qmlWarnings().isEmpty(), qPrintable(customer->qmlWarnings().join(QLatin1Char('\n'))));
    }
};

KELVARO_TEST(TestLinkedPages)
#include "test_linked_pages.moc"

// The sign-in page as it first comes up: at its top, with the header, the close
// button and the code/password switch on show, however it was reached.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/api/app_event_bus.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "customer_test_scope.h"
#include "sandbox_server.h"
#include "screenshots.h"

#include <QQuickItem>
#include <QQuickWindow>

class TestLoginScreen : public QObject {
    Q_OBJECT

    static QQuickItem *shown(CustomerTestScope &customer, const QString &objectName)
    {
        for (QObject *o : customer.findAll(objectName))
            if (auto *item = qobject_cast<QQuickItem *>(o); item && item->isVisible() && item->width() > 0)
                return item;
        return nullptr;
    }

private slots:
    // The first sign-in page of a run (the field that takes the focus is made before
    // the page has its size) opens at its top.
    void thePageOpensAtItsTop_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QSize>("window");
        QTest::newRow("pushed from the home page, 1280 wide") << "push" << QSize(1280, 800);
        QTest::newRow("pushed from the home page, 800 wide") << "push" << QSize(800, 800);
        QTest::newRow("a short window that scrolls") << "push" << QSize(800, 560);
        QTest::newRow("after the session ended on a page") << "expired" << QSize(1280, 800);
    }
    void thePageOpensAtItsTop()
    {
        QFETCH(QString, how);
        QFETCH(QSize, window);
        SandboxServer server;
        installSampleRoutes(server);
        QVERIFY(server.listen());
        CustomerTestScope customer(server);
        Scope &s = customer.scope();
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        Router *router = appRouterProvider(s);
        if (how == u"expired") {
            customer.signIn();
            router->go(QStringLiteral("/c/orders"));
        } else {
            router->go(QStringLiteral("/c/home"));
        }
        QVERIFY(customer.show("RouterView { anchors.fill: parent }", window));
        QVERIFY(CustomerTestScope::waitForRest(customer.window()));
        if (how == u"expired")
            appEventBusProvider(s)->emitEvent(AppEventType::sessionExpired);
        else
            router->pushForResult(QStringLiteral("/login"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return shown(customer, QStringLiteral("loginScroller")) != nullptr; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return shown(customer, QStringLiteral("identifierField")) != nullptr; }));
        QVERIFY(CustomerTestScope::waitForRest(customer.window()));

        QQuickItem *scroller = shown(customer, QStringLiteral("loginScroller"));
        QCOMPARE(scroller->property("contentY").toReal(), 0.0);
        // The header's close button stands whole inside the window.
        QQuickItem *close = shown(customer, QStringLiteral("loginCloseButton"));
        QVERIFY(close);
        const QRectF at = close->mapRectToScene(QRectF(0, 0, close->width(), close->height()));
        QVERIFY2(at.top() >= 0 && at.bottom() <= window.height(),
                 qPrintable(QStringLiteral("the close button stands at y %1").arg(at.top())));
        // The field still holds the focus: typing goes into it.
        QVERIFY(customer.window()->activeFocusItem());
        QCOMPARE(customer.window()->activeFocusItem()->objectName(), QStringLiteral("fieldEditor"));
        if (how == u"push" && window.height() == 800)
            customer.screenshotThemes(QStringLiteral("login-first-position-") + QString::number(window.width()));
    }
};

KELVARO_TEST(TestLoginScreen)
#include "test_login_screen.moc"

// The seller frame as a person meets it with keyboard and sign-in: after signing in
// again on a page the session left, the seller stands inside the workspace with a way
// out; the focus rings on the violet bars of the shell and of pushed pages stand out
// from the bar.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/auth/auth_controller.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "core/theme/app_colors.h"
#include "customer_test_scope.h"
#include "features/auth/login_flow_controller.h"
#include "sandbox_server.h"
#include "screen_driver.h"
#include "screenshots.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
const QString kSeller = QStringLiteral("09120000002");

struct SellerFrame : SampleScreen {
    SellerFrame()
    {
        Scope &s = customer->scope();
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(kSeller, true);
    }
    Router *router() { return appRouterProvider(customer->scope()); }
    bool show(QSize size = QSize(1280, 800))
    {
        return customer->show("RouterView { anchors.fill: parent }", size) != nullptr;
    }
};

bool inside(QQuickItem *item, QQuickItem *ancestor)
{
    for (QQuickItem *it = item; it; it = it->parentItem())
        if (it == ancestor)
            return true;
    return false;
}

// The first focus ring on show in the item or under it.
QQuickItem *ringOf(QQuickItem *item)
{
    if (!item)
        return nullptr;
    if (item->objectName() == u"focusRing" && item->isVisible())
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *ring = ringOf(child))
            return ring;
    return nullptr;
}
} // namespace

class TestSellerFrame : public QObject {
    Q_OBJECT
private slots:
    // The session ends on a page of the workspace; the seller signs in again with the
    // second factor and is back on that page, inside the seller frame: the back arrow,
    // Esc, Alt+Left and the mouse's back button lead down to the tab the page belongs
    // to, with its tab bar and the way to the buyer's workspace.
    void signingInAgainLandsInsideTheFrame_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("tab");
        QTest::newRow("a return, Esc") << QStringList{"/s/more", "/s/returns", "/s/returns/11"} << "Esc" << 4;
        QTest::newRow("a vendor order, Alt+Left")
            << QStringList{"/s/orders", "/s/orders/KLV-140312-0042-1"} << "Alt+Left" << 1;
        QTest::newRow("the questions, back arrow") << QStringList{"/s/more", "/s/questions"} << "back arrow" << 4;
        QTest::newRow("the notifications, mouse back button")
            << QStringList{"/s/more", "/s/notifications"} << "mouse" << 4;
        QTest::newRow("a tab, no way back needed") << QStringList{"/s/orders"} << "" << 1;
    }
    void signingInAgainLandsInsideTheFrame()
    {
        QFETCH(QStringList, pages);
        QFETCH(QString, way);
        QFETCH(int, tab);
        SellerFrame f;
        Router *router = f.router();
        router->go(pages.first());
        for (qsizetype i = 1; i < pages.size(); ++i)
            router->pushForResult(pages.at(i));
        QVERIFY(f.show());
        QQuickWindow *window = f.customer->window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(CustomerTestScope::waitForRest(window));
        QCOMPARE(router->location(), pages.constLast());

        // The server forgets the session; the next call finds it over.
        auto &auth = f.server.state()["auth"];
        auth["access"] = SandboxJson::object();
        auth["refresh"] = SandboxJson::object();
        Scope &scope = f.customer->scope();
        authControllerProvider(scope)->refreshMe();
        QVERIFY(f.waitShown(QStringLiteral("loginScreen")));
        QVERIFY(CustomerTestScope::waitForRest(window));

        LoginFlowController *flow = loginFlowProvider(scope);
        awaitTask(flow->loginWithPassword(kSeller, QStringLiteral("seller-1234")));
        QCOMPARE(flow->state().step, LoginStep::mfa);
        QVERIFY(f.waitShown(QStringLiteral("mfaOtpInput")));
        QVERIFY(CustomerTestScope::waitForRest(window));
        const QString code = QString::fromStdString(auth["tickets"].begin().value()["app_code"].get<std::string>());
        for (const QChar digit : code)
            QTest::keyClick(window, char(digit.toLatin1()));
        QVERIFY2(CustomerTestScope::waitUntil([&] { return router->location() == pages.constLast(); }),
                 qPrintable(QStringLiteral("signed in on ") + router->location()));
        QVERIFY(CustomerTestScope::waitForRest(window));
        QCOMPARE(router->rootLocations().constFirst(), QStringLiteral("shell:seller"));
        const QString picture = QStringLiteral("seller-signed-in-again-")
            + QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(','), 0, 0).replace(QLatin1Char(' '), QLatin1Char('-'));
        f.customer->screenshotThemes(picture);

        if (!way.isEmpty()) {
            QVERIFY2(f.item(QStringLiteral("sellerPageBack")), "the page has no back arrow");
            QVERIFY(!f.item(QStringLiteral("sellerNavigation")));
            // Down the pages beneath, each time the way the row says, to the tab.
            for (int step = 0; step < pages.size() - 1; ++step) {
                const QString before = router->location();
                if (way == u"Esc")
                    QTest::keyClick(window, Qt::Key_Escape);
                else if (way == u"Alt+Left")
                    QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
                else if (way == u"mouse")
                    QTest::mouseClick(window, Qt::BackButton, Qt::NoModifier, QPoint(640, 400));
                else
                    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                                      f.item(QStringLiteral("sellerPageBack"))->mapToScene(QPointF(20, 20)).toPoint());
                QVERIFY2(CustomerTestScope::waitUntil([&] { return router->location() != before; }),
                         qPrintable(QStringLiteral("no way back from ") + before));
                QVERIFY(CustomerTestScope::waitForRest(window));
            }
        }
        const QStringList tabs{"/s/dashboard", "/s/orders", "/s/products", "/s/finance", "/s/more"};
        QCOMPARE(router->location(), tabs.at(tab));
        QVERIFY(f.waitShown(QStringLiteral("sellerNavigation")));
        QCOMPARE(f.item(QStringLiteral("sellerNavigation"))->property("currentIndex").toInt(), tab);
        if (!way.isEmpty())
            f.customer->screenshotThemes(picture + QStringLiteral("-back-at-the-tab"));

        // The way to the buyer's workspace.
        QQuickItem *switchButton = f.item(QStringLiteral("sellerSwitchButton"));
        QVERIFY(switchButton);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, switchButton->mapToScene(QPointF(20, 20)).toPoint());
        QVERIFY(CustomerTestScope::waitUntil([&] { return router->location() == u"/c/home"; }));
        QVERIFY(f.waitShown(QStringLiteral("navigationBar")));
        QVERIFY2(f.customer->qmlWarnings().isEmpty(), qPrintable(f.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // Every control on the bar that Tab reaches draws its ring in a colour that stands
    // out from the violet under it (3:1, as any mark a control needs to be seen).
    void focusRingsReadOnTheBar_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("push");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("a pushed order page")
            << "/s/orders" << "/s/orders/KLV-140312-0042-1" << "sellerPageAppBar"
            << QStringList{"sellerPageBack", "vendorOrderMenu"};
        QTest::newRow("a pushed page with a text action")
            << "/s/more" << "/s/questions" << "sellerPageAppBar" << QStringList{"sellerPageBack", "sellerQuestionsFilter"};
        QTest::newRow("the shell's bar")
            << "/s/dashboard" << "" << "sellerAppBar" << QStringList{"sellerHelpButton", "sellerBellButton", "sellerSwitchButton"};
    }
    void focusRingsReadOnTheBar()
    {
        QFETCH(QString, location);
        QFETCH(QString, push);
        QFETCH(QString, bar);
        QFETCH(QStringList, controls);
        SellerFrame f;
        f.router()->go(location);
        if (!push.isEmpty())
            f.router()->pushForResult(push);
        QVERIFY(f.show());
        QVERIFY(f.waitShown(controls.constLast()));
        QVERIFY(CustomerTestScope::waitForRest(f.customer->window()));
        QQuickWindow *window = f.customer->window();

        QStringList reached;
        for (int press = 0; press < 60 && reached.size() < controls.size(); ++press) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *focus = window->activeFocusItem();
            QQuickItem *onBar = nullptr;
            for (const QString &name : controls)
                if (QQuickItem *control = f.item(name); control && inside(focus, control))
                    onBar = control;
            if (!onBar || reached.contains(onBar->objectName()))
                continue;
            reached << onBar->objectName();
            QVERIFY(inside(onBar, f.item(bar)));
            QQuickItem *ring = ringOf(onBar);
            QVERIFY2(ring, qPrintable(onBar->objectName() + QStringLiteral(" shows no focus ring")));
            QVERIFY(CustomerTestScope::waitForRest(window));
            const QImage picture = window->grabWindow();
            const QRectF r = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
            const QColor drawn = picture.pixelColor(QPoint(int(r.center().x()), int(r.top()) + 1));
            const QColor under = picture.pixelColor(QPoint(int(r.center().x()), int(r.top()) - 3));
            const qreal ratio = AppColors::contrastOf(drawn, under);
            QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1: ring %2 on %3 is %4:1").arg(onBar->objectName(),
                                                  drawn.name(), under.name()).arg(ratio, 0, 'f', 2)));
            if (reached.size() == 1)
                f.customer->screenshotThemes(QStringLiteral("seller-bar-focus-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        }
        QCOMPARE(reached, controls);
    }
};

KELVARO_TEST(TestSellerFrame)
#include "test_seller_frame.moc"

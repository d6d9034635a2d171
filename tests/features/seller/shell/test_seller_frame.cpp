// The seller frame as a person meets it with keyboard and sign-in: after signing in
// again on a page the session left, the seller stands inside the workspace with a way
// out; the focus rings on the violet bars of the shell and of pushed pages stand out
// from the bar.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "core/theme/app_colors.h"
#include "customer_test_scope.h"
#include "sandbox_server.h"
#include "screenshots.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
const QString kSeller = QStringLiteral("09120000002");

struct SellerFrame {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;

    SellerFrame()
    {
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        customer = std::make_unique<CustomerTestScope>(server);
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
    QQuickItem *shown(const QString &objectName)
    {
        for (QObject *o : customer->findAll(objectName))
            if (auto *item = qobject_cast<QQuickItem *>(o); item && item->isVisible() && item->opacity() > 0 && item->width() > 0)
                return item;
        return nullptr;
    }
    bool waitShown(const QString &objectName)
    {
        return CustomerTestScope::waitUntil([&] { return shown(objectName) != nullptr; });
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
                if (QQuickItem *control = f.shown(name); control && inside(focus, control))
                    onBar = control;
            if (!onBar || reached.contains(onBar->objectName()))
                continue;
            reached << onBar->objectName();
            QVERIFY(inside(onBar, f.shown(bar)));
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

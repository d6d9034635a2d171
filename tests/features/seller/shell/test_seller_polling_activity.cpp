// The seller's unread count polled on virtual time with the program's own reading of
// the foreground, its window offscreen: the focus moving to another program's window
// stops nothing, and its return asks at once; the window minimised or hidden stops
// the polling, and shown again asks at once and starts a fresh minute.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "customer_test_scope.h"
#include "features/seller/shell/seller_unread_controller.h"
#include "features/seller/state/seller_workspace.h"
#include "sandbox_server.h"
#include "screen_driver.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

using namespace std::chrono_literals;

namespace {
struct PolledShell : SampleScreen {
    PolledShell()
    {
        Scope &s = customer->scope();
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QStringLiteral("09120000002"), true);
        appRouterProvider(s)->go(QStringLiteral("/c/account"));
    }
    ~PolledShell()
    {
        // The application's state is the process's: leave it active for the next test.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    }
    int requests() const { return int(server.requestsTo(QStringLiteral("/seller/notifications/unread-count")).size()); }
    bool enter()
    {
        if (!customer->show("RouterView { anchors.fill: parent }", QSize(1280, 860)))
            return false;
        sellerWorkspaceProvider(customer->scope())->enter();
        return CustomerTestScope::waitUntil([&] { return visible(QStringLiteral("sellerShell")) && requests() >= 1; });
    }
    // Virtual time passes; the requests that were due have arrived.
    void pass(std::chrono::milliseconds time)
    {
        customer->advance(time);
        CustomerTestScope::settle(100);
    }
    bool foreground() { return appActivityProvider(customer->scope())->isActive(); }
};
} // namespace

class TestSellerPollingActivity : public QObject {
    Q_OBJECT
private slots:
    void pollingStopsOnlyWhileTheProgramIsPaused()
    {
        PolledShell w;
        QVERIFY(w.enter());
        QCOMPARE(w.requests(), 1);
        QVERIFY(w.foreground());

        // Another program's window takes the focus: the minute goes on.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        CustomerTestScope::settle(100);
        QVERIFY(w.foreground());
        w.pass(60s);
        QVERIFY(CustomerTestScope::waitUntil([&] { return w.requests() == 2; }));
        // The focus back: asked at once, and a fresh minute from there.
        w.pass(30s);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(CustomerTestScope::waitUntil([&] { return w.requests() == 3; }));
        w.pass(59s);
        QCOMPARE(w.requests(), 3);
        w.pass(1s);
        QVERIFY(CustomerTestScope::waitUntil([&] { return w.requests() == 4; }));

        // Minimised (which also takes the focus away): nothing is asked.
        QQuickWindow *window = w.customer->window();
        window->showMinimized();
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !w.foreground(); }));
        w.pass(180s);
        QCOMPARE(w.requests(), 4);
        // Shown again: at once, then every minute.
        window->showNormal();
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(CustomerTestScope::waitUntil([&] { return w.requests() == 5; }));
        CustomerTestScope::settle(100);
        QCOMPARE(w.requests(), 5);
        w.pass(60s);
        QVERIFY(CustomerTestScope::waitUntil([&] { return w.requests() == 6; }));

        // Hidden: nothing either, until it shows again.
        window->hide();
        QVERIFY(CustomerTestScope::waitUntil([&] { return !w.foreground(); }));
        w.pass(120s);
        QCOMPARE(w.requests(), 6);
        window->show();
        QVERIFY(CustomerTestScope::waitUntil([&] { return w.requests() == 7; }));

        // The system hides the whole program (as one application among others).
        emit qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !w.foreground(); }));
        w.pass(120s);
        QCOMPARE(w.requests(), 7);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(CustomerTestScope::waitUntil([&] { return w.requests() == 8; }));
    }
};

KELVARO_TEST(TestSellerPollingActivity)
#include "test_seller_polling_activity.moc"

// The offline flag follows the platform's connectivity and tells its watchers only
// of real changes.
#include "kelvaro_test.h"

#include "core/platform/platform_registry.h"
#include "core/scope/scope.h"
#include "core/utils/connectivity_controller.h"
#include "fake_platform.h"

#include <QSignalSpy>

// Feeds a ConnectivityController from a fake service and watches its offline flag. The controller
// reads the service when it is built and follows its signal from then on; without a service it
// stays online. The last slot takes the same path through the platform registry and the scope's
// provider.
class TestConnectivity : public QObject {
    Q_OBJECT
private slots:
    void followsThePlatform()
    {
        FakeConnectivityService service;
        service.online = false;
        ConnectivityController controller(&service);
        QVERIFY(controller.offline()); // the first answer is applied at once
        // Created after the controller, so the initial answer is not counted.
        QSignalSpy changed(&controller, &ConnectivityController::stateChanged);
        service.setOnline(true);
        QVERIFY(!controller.offline());
        // Emitted by hand, so the repeats reach the controller even though the service's own value
        // has not changed.
        emit service.onlineChanged(true); // the same report again
        emit service.onlineChanged(true);
        QCOMPARE(changed.size(), 1);
        service.setOnline(false);
        QVERIFY(controller.offline());
        QCOMPARE(changed.size(), 2);
    }

    void withoutAPlatformItStaysOnline()
    {
        ConnectivityController controller(nullptr);
        QVERIFY(!controller.offline());
        Scope scope; // no platform registered
        QVERIFY(!offlineProvider(scope)->offline());
    }

    void theProviderIsKeptAndReadsTheRegistry()
    {
        QTemporaryDir dir;
        // Declared before the scope, which holds a pointer to it and so must be destroyed first.
        PlatformRegistry registry;
        registerFakePlatform(registry, dir.path());
        Scope scope(&registry);
        // The cast holds because registerFakePlatform() filled this registry with the fake
        // services.
        auto *service = static_cast<FakeConnectivityService *>(registry.connectivity());
        ConnectivityController *controller = offlineProvider(scope);
        QCOMPARE(offlineProvider(scope), controller);
        QVERIFY(!controller->offline());
        service->setOnline(false);
        QVERIFY(controller->offline());
    }
};

KELVARO_TEST(TestConnectivity)
#include "test_connectivity.moc"

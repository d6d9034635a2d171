#pragma once
// A signed-in sample customer with a filled cart on the substitute server, and the
// checkout's holders in a scope of their own on virtual time.
#include "core/platform/platform_registry.h"
#include "customer_test_scope.h"
#include "fake_platform.h"
#include "features/customer/checkout/checkout_controller.h"
#include "shared/payment/payment_flow.h"
#include "shared/payment/payment_repository.h"
#include "sandbox_server.h"

#include <QTest>
#include <memory>

struct CheckoutFixture {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;

    CheckoutFixture()
    {
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        customer = std::make_unique<CustomerTestScope>(server);
        customer->signIn(QStringLiteral("09120000001")); // the sample customer: five lines, three shops
    }

    Scope &scope() { return customer->scope(); }
    QList<SandboxRequest> quotes() const { return server.requestsTo(QStringLiteral("/checkout/quote")); }
    QList<SandboxRequest> places() const { return server.requestsTo(QStringLiteral("/checkout/place")); }
    int orders() { return int(server.state()["checkout"]["orders"].size()); }

    // A controller that has loaded the checkout and received its first quote.
    std::shared_ptr<CheckoutController> loaded()
    {
        auto controller = checkoutControllerProvider(scope());
        const bool ready = CustomerTestScope::waitUntil([&] {
            return controller->current() && controller->current()->quote.hasValue() && !controller->current()->quote.loading();
        });
        if (!ready)
            qWarning("checkout did not load");
        return controller;
    }

    // A payment flow that may open the substitute server's plain-http gateway page.
    PaymentFlowController *flow()
    {
        if (!scope().has(QStringLiteral("paymentFlow")))
            scope().supply(QStringLiteral("paymentFlow"),
                           new PaymentFlowController(paymentRepositoryProvider(scope()), launcher(),
                                                     &customer->clock(), true));
        return paymentFlowProvider(scope());
    }
    FakeUrlLauncherService *launcher()
    {
        return static_cast<FakeUrlLauncherService *>(scope().platform()->urlLauncher());
    }
};

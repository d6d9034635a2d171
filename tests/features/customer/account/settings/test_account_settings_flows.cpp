// The customer's own settings against the substitute server: notification settings
// saved in order.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "customer_test_scope.h"
#include "features/customer/account/state/account_holders.h"

namespace {
const QString kSample = QString::fromLatin1(SandboxAccount::sampleCustomer);
} // namespace

class TestAccountSettingsFlows : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxServer> server;
    std::unique_ptr<CustomerTestScope> t;

private slots:
    void init()
    {
        server = std::make_unique<SandboxServer>();
        installSampleRoutes(*server);
        QVERIFY(server->listen());
        t = std::make_unique<CustomerTestScope>(*server);
        t->signIn(kSample);
    }
    void cleanup()
    {
        t.reset();
        server.reset();
    }

    // Saves leave one after another, so the server applies them in the order they were
    // made; one replaced while it waited is not sent, and the newest choice stays.
    void notificationSettingsAreSavedInOrder()
    {
        auto prefs = notificationPrefsProvider(t->scope());
        QVERIFY(t->waitUntil([&] { return prefs->value().has_value(); }));
        const NotificationPrefs start = *prefs->value();
        server->script("PUT", QStringLiteral("/profile/notification-settings"), SandboxResponse::fromRoutes().delayed(600));
        auto first = prefs->save(start.copyWith(false, std::nullopt, std::nullopt, std::nullopt));
        auto second = prefs->save(start.copyWith(false, false, std::nullopt, std::nullopt));
        auto third = prefs->save(start.copyWith(true, false, false, std::nullopt));
        QCOMPARE(prefs->value()->stockAlerts, false);
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        awaitTask(std::move(third));
        QList<SandboxJson> sent;
        for (const auto &r : server->requestsTo(QStringLiteral("/profile/notification-settings")))
            if (r.method == "PUT")
                sent << r.json();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0)["orders"], false);
        QCOMPARE(sent.at(1)["orders"], true);
        QCOMPARE(sent.at(1)["stock_alerts"], false);
        const NotificationPrefs newest = start.copyWith(true, false, false, std::nullopt);
        QCOMPARE(*prefs->value(), newest);
        // The server holds the newest choice too.
        awaitTask(prefs->refresh());
        QCOMPARE(*prefs->value(), newest);
    }
};

KELVARO_TEST(TestAccountSettingsFlows)
#include "test_account_settings_flows.moc"

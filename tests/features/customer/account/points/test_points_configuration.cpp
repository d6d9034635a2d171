// The points page against the substitute server while the remote configuration
// changes under it: the worth line and the rules built from the configuration follow
// the new one without the page being opened again.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "await_task.h"
#include "core/config/app_config_controller.h"
#include "customer_test_scope.h"
#include "sandbox_server.h"

#include <QQuickItem>

class TestPointsConfiguration : public QObject {
    Q_OBJECT
private slots:
    void worthAndRulesFollowTheConfiguration()
    {
        SandboxServer server;
        installSampleRoutes(server);
        QVERIFY(server.listen());
        // No worth from the server and rules without texts: both come from the
        // configuration.
        server.script("GET", QStringLiteral("/points"),
                      SandboxResponse::envelope(SandboxJson::parse(R"({"enabled": true, "balance": 1250, "value": 0,
                          "rules": {"expiry_days": 365}, "transactions": []})")),
                      10);
        CustomerTestScope customer(server);
        customer.signIn(QString::fromLatin1(SandboxAccount::sampleCustomer));
        awaitTask(appConfigProvider(customer.scope())->refresh());
        QVERIFY(!appConfigValueProvider(customer.scope()).isFallback);
        QVERIFY(customer.show("PointsScreen { anchors.fill: parent }"));
        QVERIFY(customer.qmlWarnings().isEmpty());

        auto worth = [&] {
            QObject *o = customer.find(QStringLiteral("pointsWorth"));
            return o ? o->property("text").toString() : QString();
        };
        auto rules = [&] {
            QStringList lines;
            for (QObject *o : customer.findAll(QStringLiteral("pointsRule")))
                if (auto *item = qobject_cast<QQuickItem *>(o); item && item->isVisible())
                    lines << item->property("text").toString();
            return lines;
        };
        // The sample configuration: one point is worth 10 toman, 1 point per 1,000
        // toman, 100 points on sign-up.
        QVERIFY(CustomerTestScope::waitUntil([&] { return worth() == QStringLiteral("معادل ۱۲٬۵۰۰ تومان"); }));
        QCOMPARE(rules(), QStringList({QStringLiteral("به ازای هر ۱٬۰۰۰ تومان خرید ۱ امتیاز"),
                                       QStringLiteral("هر امتیاز معادل ۱۰ تومان تخفیف"),
                                       QStringLiteral("۱۰۰ امتیاز هدیه ثبت‌نام")}));
        const int pointsRequests = int(server.requestsTo(QStringLiteral("/points")).size());

        // A new configuration is announced and read while the page stays open.
        server.state()["config"]["loyalty"] = SandboxJson::parse(
            R"({"points_per_toman": 2, "point_value_toman": 20, "signup_points": 0})");
        server.state()["content_versions"]["config"] = "2";
        awaitTask(appConfigProvider(customer.scope())->refresh());
        QVERIFY(CustomerTestScope::waitUntil([&] { return worth() == QStringLiteral("معادل ۲۵٬۰۰۰ تومان"); }));
        QCOMPARE(rules(), QStringList({QStringLiteral("به ازای هر تومان خرید ۲ امتیاز"),
                                       QStringLiteral("هر امتیاز معادل ۲۰ تومان تخفیف")}));
        // Nothing was fetched again for it.
        QCOMPARE(int(server.requestsTo(QStringLiteral("/points")).size()), pointsRequests);

        // A configuration without the loyalty section: no worth line, no rules.
        server.state()["config"].erase("loyalty");
        server.state()["content_versions"]["config"] = "3";
        awaitTask(appConfigProvider(customer.scope())->refresh());
        QVERIFY(CustomerTestScope::waitUntil([&] { return rules().isEmpty(); }));
        QVERIFY(worth().isEmpty() || !qobject_cast<QQuickItem *>(customer.find(QStringLiteral("pointsWorth")))->isVisible());
        QVERIFY(customer.qmlWarnings().isEmpty());
    }
};

KELVARO_TEST(TestPointsConfiguration)
#include "test_points_configuration.moc"

// The shop's notifications: reading them from the server's JSON, where each leads
// (only links of the marketplace's own site map to a page), and marking them read in
// step with the unread counter, against the substitute server.
#include "kelvaro_test.h"

#include "customer_test_scope.h"
#include "features/seller/notifications/seller_notifications.h"
#include "features/seller/shell/seller_unread_controller.h"
#include "sandbox_server.h"

namespace {
SellerNotification parsed(const char *json)
{
    return SellerNotification::fromJson(*Json::parse(QByteArray(json)));
}

struct NotificationsFixture {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;
    std::shared_ptr<SellerNotificationsController> list;
    NotificationsFixture()
    {
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        customer = std::make_unique<CustomerTestScope>(server);
        customer->signIn(QStringLiteral("09120000002"), true);
        awaitTask(unread()->refresh());
        list = sellerNotificationsProvider(customer->scope());
        list->start();
        CustomerTestScope::waitUntil([&] { return !list->state().loading; });
    }
    SellerUnreadController *unread() { return sellerUnreadProvider(customer->scope()); }
    const SellerNotification &item(const QString &id)
    {
        for (const SellerNotification &n : list->state().items)
            if (n.id == id)
                return n;
        qFatal("no such notification");
    }
    int readRequests() const { return int(server.requestsTo(QStringLiteral("/seller/notifications/read")).size()); }
};
} // namespace

class TestSellerNotifications : public QObject {
    Q_OBJECT
private slots:
    void aNotificationIsReadTolerantly()
    {
        const SellerNotification n = parsed(
            R"({"id": 7, "title": "پاسخ", "message": "متن", "type": "order",
                "target": {"type": "ticket", "number": "T-100"}, "read_at": null, "created_at": "2024-05-01T10:00:00Z"})");
        QCOMPARE(n.id, QStringLiteral("7"));
        QCOMPARE(n.body, QStringLiteral("متن"));
        QCOMPARE(n.type, std::optional<QString>(QStringLiteral("ticket")));
        QCOMPARE(n.targetId, std::optional<QString>(QStringLiteral("T-100")));
        QVERIFY(!n.isRead());
        QVERIFY(n.createdAt);
        QCOMPARE(SellerNotificationsScreen::routeFor(n), std::optional<QString>(QStringLiteral("/s/tickets/T-100")));

        // A target without a type leaves the notification without one, whatever the item says.
        const SellerNotification untyped = parsed(R"({"id": "a", "type": "dispute", "target": {"id": 3}})");
        QVERIFY(!untyped.type);
        QVERIFY(!SellerNotificationsScreen::routeFor(untyped));
        // A target that is not an object is no target.
        const SellerNotification plain = parsed(R"({"id": "b", "type": "dispute", "target": "D-1"})");
        QCOMPARE(plain.type, std::optional<QString>(QStringLiteral("dispute")));
        QVERIFY(!plain.targetId);

        const QDateTime now = QDateTime::fromString(QStringLiteral("2024-06-01T00:00:00Z"), Qt::ISODate);
        QCOMPARE(*n.markRead(now).readAt, now);
        const SellerNotification read = parsed(R"({"id": 1, "read_at": "2024-05-02T00:00:00Z"})");
        QCOMPARE(read.markRead(now).readAt, read.readAt);
    }

    void whereANotificationLeads_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("route"); // empty: none
        QTest::newRow("order") << R"({"target": {"type": "vendor_order", "number": "KLV-1"}})" << "/s/orders/KLV-1";
        QTest::newRow("parcel without id") << R"({"type": "parcel"})" << "/s/orders";
        QTest::newRow("order number with a slash") << R"({"target": {"type": "order", "number": "A/../B"}})"
                                                   << "/s/orders/A%2F..%2FB";
        QTest::newRow("return, whole number") << R"({"target": {"type": "return", "id": 12}})" << "/s/returns/12";
        QTest::newRow("return, other id") << R"({"target": {"type": "return_request", "id": "R12"}})" << "/s/returns";
        QTest::newRow("dispute") << R"({"target": {"type": "dispute", "number": "D-77"}})" << "/s/disputes/D-77";
        QTest::newRow("question") << R"({"type": "product_question"})" << "/s/questions";
        QTest::newRow("low stock") << R"({"type": "low_stock"})" << "/s/inventory";
        QTest::newRow("product") << R"({"type": "product"})" << "/s/products";
        QTest::newRow("payout") << R"({"type": "payout"})" << "/s/finance";
        QTest::newRow("contract") << R"({"type": "contract"})" << "/s/status";
        QTest::newRow("document") << R"({"type": "document"})" << "/s/kyc";
        QTest::newRow("member") << R"({"type": "member"})" << "/s/team";
        QTest::newRow("types are exact") << R"({"type": "Product"})" << "";
        QTest::newRow("own site") << R"({"type": "news", "url": "https://www.zendavo.ir/blog/tips"})" << "/c/blog/tips";
        QTest::newRow("own subdomain") << R"({"url": "https://m.zendavo.ir/product/abc?x=1"})" << "/c/product/abc";
        QTest::newRow("bare path") << R"({"url": "/blog/tips"})" << "/c/blog/tips";
        QTest::newRow("foreign host") << R"({"url": "https://survey.example.com/blog/tips"})" << "";
        QTest::newRow("look-alike host") << R"({"url": "https://zendavo.ir.example.com/blog/tips"})" << "";
        QTest::newRow("host ending alike") << R"({"url": "https://evilzendavo.ir/blog/tips"})" << "";
        QTest::newRow("other scheme, own host") << R"({"url": "ftp://zendavo.ir/blog/tips"})" << "";
        QTest::newRow("script") << R"js({"url": "javascript:alert(1)"})js" << "";
        QTest::newRow("unknown site path") << R"({"url": "https://zendavo.ir/nowhere"})" << "";
        QTest::newRow("nothing") << R"({"type": "survey"})" << "";
    }
    void whereANotificationLeads()
    {
        QFETCH(QString, json);
        QFETCH(QString, route);
        const auto got = SellerNotificationsScreen::routeFor(parsed(json.toUtf8().constData()));
        QCOMPARE(got.value_or(QString()), route);
    }

    void onlyWebAddressesOfOtherSitesOpenOutside_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("outside");
        QTest::newRow("https") << "https://survey.example.com/a" << "https://survey.example.com/a";
        QTest::newRow("http") << "http://example.com/" << "http://example.com/";
        QTest::newRow("own site stays inside") << "https://zendavo.ir/blog/x" << "";
        QTest::newRow("script") << "javascript:alert(1)" << "";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("custom scheme") << "tel:+98210000" << "";
    }
    void onlyWebAddressesOfOtherSitesOpenOutside()
    {
        QFETCH(QString, url);
        QFETCH(QString, outside);
        SellerNotification n;
        n.url = url;
        QCOMPARE(SellerNotificationsScreen::outsideLinkFor(n).value_or(QString()), outside);
    }

    void markingOneReadIsShownAtOnceAndNeverTakenBack()
    {
        NotificationsFixture f;
        QCOMPARE(f.unread()->count(), 5);
        QCOMPARE(int(f.list->state().items.size()), 10);
        QVERIFY(f.list->state().hasMore());

        f.server.script("POST", "/seller/notifications/read", SandboxResponse::error(500, "server_error", "خطا"));
        auto task = f.list->markRead(f.item(QStringLiteral("2")));
        // Before the answer: read in the list and counted down.
        QVERIFY(f.item(QStringLiteral("2")).isRead());
        QCOMPARE(f.unread()->count(), 4);
        awaitTask(std::move(task)); // the failure is only logged
        QVERIFY(f.item(QStringLiteral("2")).isRead());
        QCOMPARE(f.unread()->count(), 4);
        QCOMPARE(f.readRequests(), 1);

        // A read one sends nothing and changes nothing.
        awaitTask(f.list->markRead(f.item(QStringLiteral("2"))));
        QCOMPARE(f.readRequests(), 1);
        QCOMPARE(f.unread()->count(), 4);
    }

    void markingAllReadWaitsForTheServer()
    {
        NotificationsFixture f;
        f.server.script("POST", "/seller/notifications/read", SandboxResponse::error(500, "server_error", "خطا"));
        QCOMPARE(failureCodeOf(f.list->markAllRead()), QStringLiteral("server_error"));
        QVERIFY(!f.item(QStringLiteral("1")).isRead());
        QCOMPARE(f.unread()->count(), 5);

        awaitTask(f.list->markAllRead());
        for (const SellerNotification &n : f.list->state().items)
            QVERIFY(n.isRead());
        QCOMPARE(f.unread()->count(), 0);
        awaitTask(f.unread()->refresh());
        QCOMPARE(f.unread()->count(), 0); // the server agrees
    }

    void theNextPageAddsTheRest()
    {
        NotificationsFixture f;
        awaitTask(f.list->loadMore());
        QCOMPARE(int(f.list->state().items.size()), 14);
        QVERIFY(!f.list->state().hasMore());
        QCOMPARE(f.server.requestsTo("/seller/notifications").last().queryValue("page"), QStringLiteral("2"));
    }
};

KELVARO_TEST(TestSellerNotifications)
#include "test_seller_notifications.moc"

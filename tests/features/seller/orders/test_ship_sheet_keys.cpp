// A shipment whose answer was lost, across a closed order page: the page opened again
// opens the ship sheet with what was sent, and sending it again is the same attempt
// (one Idempotency-Key at the server, one shipment).
#include "kelvaro_test.h"

#include "customer_test_scope.h"
#include "features/seller/orders/vendor_order_texts.h"
#include "screen_driver.h"

#include <QSet>

namespace {
const QString kShippable = QStringLiteral("KLV-140311-0107-1");

struct ShipKeyShop : ScreenDriver {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> seller;

    ShipKeyShop() : ScreenDriver(seller)
    {
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        seller = std::make_unique<CustomerTestScope>(server);
        seller->signIn(QStringLiteral("09120000002"), true);
    }
    // The order page, shown afresh (the page shown before is closed).
    bool openOrder()
    {
        return show("VendorOrderDetailScreen { anchors.fill: parent; orderNumber: \"" + kShippable.toUtf8() + "\" }",
                    QSize(1280, 860))
               && waitShown(QStringLiteral("vendorOrderShip"));
    }
    QList<SandboxRequest> shipRequests()
    {
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requestsTo(QStringLiteral("/seller/vendor-orders/") + kShippable + QStringLiteral("/ship")))
            if (r.method == "POST")
                out << r;
        return out;
    }
    int shipments()
    {
        const SandboxJson &made = server.state()["seller"]["shipments"][kShippable.toStdString()];
        return made.is_number_integer() ? made.get<int>() : 0;
    }
};
} // namespace

class TestShipSheetKeys : public QObject {
    Q_OBJECT
private slots:
    void aLostShipmentReopensWithWhatWasSent()
    {
        ShipKeyShop f;
        QVERIFY(f.openOrder());
        f.click(QStringLiteral("vendorOrderShip"));
        QVERIFY(f.waitShown(QStringLiteral("shipSubmit")));
        // The sheet starts empty on the order's carrier.
        QCOMPARE(f.property("shipTrackingCode", "text").toString(), QString());
        f.set(QStringLiteral("shipSheet"), "selectedCode", QStringLiteral("chapar"));
        f.set(QStringLiteral("shipTrackingCode"), "text", QStringLiteral("۷۷۱۲۰"));
        f.set(QStringLiteral("shipNote"), "text", QStringLiteral("شکستنی است"));
        // The connection drops before the server answers (Qt sends the request again
        // by itself once): whether it shipped is unknown, and the order still shows
        // as waiting to be shipped.
        const QString path = QStringLiteral("/seller/vendor-orders/") + kShippable + QStringLiteral("/ship");
        f.server.script("POST", path, SandboxResponse::dropped(), 2);
        f.click(QStringLiteral("shipSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.toast().isEmpty() && f.toast() != VendorOrderTexts::shipped(); },
                                             10000));
        QCOMPARE(f.shipments(), 0);
        const qsizetype lost = f.shipRequests().size();
        QVERIFY(lost >= 1);

        // The page is left and opened again: the sheet holds what was sent.
        QVERIFY(f.show("Item { anchors.fill: parent }", QSize(1280, 860)));
        QVERIFY2(f.openOrder(), qPrintable(f.seller->qmlWarnings().join(QLatin1Char('\n'))));
        f.click(QStringLiteral("vendorOrderShip"));
        QVERIFY(f.waitShown(QStringLiteral("shipSubmit")));
        QCOMPARE(f.property("shipSheet", "selectedCode").toString(), QStringLiteral("chapar"));
        QCOMPARE(f.property("shipTrackingCode", "text").toString(), QStringLiteral("77120"));
        QCOMPARE(f.property("shipNote", "text").toString(), QStringLiteral("شکستنی است"));
        QCOMPARE(f.property("shipTrackingLink", "text").toString(), QString());
        f.click(QStringLiteral("shipSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == VendorOrderTexts::shipped(); }, 10000));

        const QList<SandboxRequest> sent = f.shipRequests();
        QCOMPARE(sent.size(), lost + 1);
        QSet<QByteArray> keys;
        for (const SandboxRequest &r : sent)
            keys.insert(r.header("Idempotency-Key"));
        QCOMPARE(keys.size(), 1);
        QVERIFY(!keys.begin()->isEmpty());
        QCOMPARE(f.shipments(), 1);
        QCOMPARE(sent.last().json(),
                 JsonValue({{"carrier", "chapar"}, {"tracking_code", "77120"}, {"note", "شکستنی است"}}));

        // Shipped: the next sheet of this order (none is offered) or of any other starts
        // empty again; nothing is pending.
        QVERIFY(!f.visible(QStringLiteral("vendorOrderShip")));
    }
};

KELVARO_TEST(TestShipSheetKeys)
#include "test_ship_sheet_keys.moc"

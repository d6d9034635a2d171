// The substitute server keeps what the program makes and shows it back: an order
// placed at checkout is listed under the account's orders with the lines, parcels and
// totals of its quote, moves on when it is paid, and is found by guest tracking; a new
// dispute or return carries the Persian label of its reason.
#include "kelvaro_test.h"

#include "api_fixture.h"
#include "features/customer/account/data/orders_repository.h"
#include "features/customer/account/data/support_repository.h"
#include "features/customer/catalog/content_repository.h"
#include "features/customer/checkout/checkout_repository.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

namespace {
const QString kCustomer = QStringLiteral("09120000001");

void signInCustomer(ApiFixture &f)
{
    f.server.state()["auth"]["access"]["at_records"] = {{"account", kCustomer.toStdString()}, {"mfa_passed", false}};
    f.signIn(QStringLiteral("at_records"), QStringLiteral("rt_records"));
}

qint64 walletBalanceOf(ApiFixture &f)
{
    return Json::integer(Json::at(awaitTask(f.client->get(QStringLiteral("/wallet"))).data, "balance"));
}

// Presses the gateway page's pay button, as the customer does in the browser.
int payAtTheGateway(const QString &payUrl)
{
    QNetworkAccessManager nam;
    QNetworkRequest request{QUrl(payUrl + QStringLiteral("/pay"))};
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = nam.post(request, QByteArray());
    QSignalSpy done(reply, &QNetworkReply::finished);
    done.wait(10000);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

// Lines − coupon + shipping + tax make the grand total; what the wallet does not pay
// is payable; every line travels in one of the order's parcels.
void checkTotals(const OrderDetail &order)
{
    qint64 lines = 0;
    int units = 0;
    QSet<QString> parcels;
    for (const Parcel &p : order.parcels)
        parcels.insert(p.number);
    for (const OrderItem &item : order.items) {
        QCOMPARE(item.total.amount, item.unitPrice.amount * item.quantity);
        lines += item.total.amount;
        units += item.quantity;
        QVERIFY2(item.vendorOrderNumber && parcels.contains(*item.vendorOrderNumber), qPrintable(item.name));
    }
    QCOMPARE(lines - order.couponDiscount.amount + order.shippingTotal.amount + order.taxTotal.amount,
             order.summary.grandTotal.amount);
    QCOMPARE(order.summary.grandTotal.amount - order.walletPaid.amount, order.payable.amount);
    QCOMPARE(order.summary.itemsCount, units);
}
} // namespace

class TestSandboxRecords : public QObject {
    Q_OBJECT
private slots:
    void placedOrdersJoinTheAccountsOrders_data()
    {
        QTest::addColumn<qint64>("gateway");
        QTest::addColumn<bool>("useWallet");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("codDue");
        QTest::newRow("online") << qint64(1) << false << "pending_payment" << false;
        QTest::newRow("online, part from the wallet") << qint64(1) << true << "pending_payment" << false;
        QTest::newRow("cash on delivery") << qint64(3) << false << "processing" << true;
        QTest::newRow("card to card") << qint64(4) << false << "pending_payment" << false;
    }
    void placedOrdersJoinTheAccountsOrders()
    {
        QFETCH(qint64, gateway);
        QFETCH(bool, useWallet);
        QFETCH(QString, status);
        QFETCH(bool, codDue);
        ApiFixture f;
        signInCustomer(f);
        CheckoutRepository checkout(f.client);
        OrdersRepository orders(f.client);
        const CheckoutInfo info = awaitTask(checkout.info());
        QVERIFY(info.defaultAddressId);
        QCOMPARE(info.walletBalance.amount, walletBalanceOf(f)); // the wallet offered is the account's own
        const qint64 walletBefore = walletBalanceOf(f);
        const QMap<QString, qint64> chosenMethods; // none chosen
        const Quote quote = awaitTask(checkout.quote(info.defaultAddressId, gateway, chosenMethods, useWallet));
        PlaceRequest request;
        request.addressId = info.defaultAddressId;
        request.gatewayId = gateway;
        request.useWallet = useWallet;
        request.note = QStringLiteral("زنگ واحد ۳ خراب است؛ لطفاً تماس بگیرید.");
        const PlaceResult placed = awaitTask(checkout.place(request));

        // The first card of the account's orders is the new order, as its page shows it.
        const OrdersPage page = awaitTask(orders.list(1, QStringLiteral("all")));
        QVERIFY(!page.page.items.isEmpty());
        const OrderCard card = page.page.items.first();
        QCOMPARE(card.number, placed.orderNumber);
        const OrderDetail order = awaitTask(orders.detail(placed.orderNumber));
        QCOMPARE(order.summary.grandTotal, quote.totals.grandTotal);
        QCOMPARE(card.grandTotal, order.summary.grandTotal);
        QCOMPARE(order.shippingTotal, quote.totals.shippingTotal);
        QCOMPARE(order.taxTotal, quote.totals.taxTotal);
        checkTotals(order);
        // The sample cart: five lines of three sellers, the coupon it carried.
        QCOMPARE(order.items.size(), 5);
        QCOMPARE(order.parcels.size(), 3);
        QCOMPARE(order.couponCode, std::optional<QString>(QStringLiteral("KELVARO10")));
        QVERIFY(order.couponDiscount.amount > 0);
        QCOMPARE(order.note, request.note);
        QCOMPARE(order.payable.amount, useWallet ? quote.totals.payable.amount : quote.totals.grandTotal.amount);
        QCOMPARE(order.codDue.amount, codDue ? order.payable.amount : 0);
        QCOMPARE(card.actions.pay(), status == u"pending_payment");
        const JsonValue raw = awaitTask(f.client->get(QStringLiteral("/orders/") + placed.orderNumber)).data;
        QCOMPARE(QString::fromStdString(raw["status"].get<std::string>()), status);
        // Its invoice adds up to the order, and so do its parcels' invoices.
        if (order.summary.actions.can(QStringLiteral("invoice")) || status == u"processing") {
            const JsonValue whole = awaitTask(orders.invoiceJson(placed.orderNumber, std::nullopt));
            QCOMPARE(Json::integer(Json::at(Json::at(whole, "totals"), "grand_total")), order.summary.grandTotal.amount);
            qint64 parts = 0;
            for (const Parcel &p : order.parcels)
                parts += Json::integer(
                    Json::at(Json::at(awaitTask(orders.invoiceJson(placed.orderNumber, p.number)), "totals"), "grand_total"));
            QCOMPARE(parts, order.summary.grandTotal.amount);
        }
        // The wallet paid its part when the order was placed.
        QCOMPARE(walletBalanceOf(f), walletBefore - order.walletPaid.amount);
        QCOMPARE(order.walletPaid.amount > 0, useWallet);
        // Guest tracking finds it by its number and the customer's mobile.
        ContentRepository content(f.client);
        QCOMPARE(awaitTask(content.trackOrder(kCustomer, placed.orderNumber)).parcels.size(), order.parcels.size());

        // Paid at the gateway, the order page after the payment shows it paid.
        if (placed.pay) {
            QCOMPARE(payAtTheGateway(placed.pay->payUrl), 200);
            const OrderDetail paid = awaitTask(orders.detail(placed.orderNumber));
            QCOMPARE(paid.summary.paymentStatus, std::optional<QString>(QStringLiteral("paid")));
            QVERIFY(!paid.summary.actions.pay());
            QCOMPARE(paid.payments.size(), 1);
            QCOMPARE(paid.payments.first().amount, order.payable);
            checkTotals(paid);
        }
    }

    // A placed order paid entirely from the wallet needs no gateway and is processing
    // at once.
    void anOrderTheWalletPaysIsProcessingAtOnce()
    {
        ApiFixture f;
        signInCustomer(f);
        // A wallet that covers the whole sample cart.
        f.server.state()["auth"]["accounts"][kCustomer.toStdString()]["wallet_balance"] = qint64(5000000000);
        CheckoutRepository checkout(f.client);
        OrdersRepository orders(f.client);
        const CheckoutInfo info = awaitTask(checkout.info());
        PlaceRequest request;
        request.addressId = info.defaultAddressId;
        request.gatewayId = 1;
        request.useWallet = true;
        const PlaceResult placed = awaitTask(checkout.place(request));
        QVERIFY(!placed.paymentRequired);
        const OrderDetail order = awaitTask(orders.detail(placed.orderNumber));
        QCOMPARE(order.payable.amount, 0);
        QCOMPARE(order.walletPaid, order.summary.grandTotal);
        QCOMPARE(order.summary.paymentStatus, std::optional<QString>(QStringLiteral("paid")));
        QVERIFY(order.summary.actions.can(QStringLiteral("invoice")));
        checkTotals(order);
    }

    void newRecordsCarryTheirReasonLabels()
    {
        ApiFixture f;
        signInCustomer(f);
        SupportRepository support(f.client);
        OrdersRepository orders(f.client);
        const QString number = QStringLiteral("ZD-140301-8120");
        const OrderDetail order = awaitTask(orders.detail(number));
        QVERIFY(order.parcels.size() >= 2);

        const Dispute opened = awaitTask(support.openDispute(number, order.parcels.at(1).number, QStringLiteral("not_received"),
                                                             QStringLiteral("مرسوله دوم پس از ده روز هنوز نرسیده است."), {}));
        QCOMPARE(opened.subject, QStringLiteral("کالا را دریافت نکرده‌ام"));
        const PagedList<Dispute> disputes = awaitTask(support.disputes(1));
        QCOMPARE(disputes.items.first().number, opened.number);
        QCOMPARE(disputes.items.first().subject, opened.subject);
        QCOMPARE(awaitTask(support.dispute(opened.number)).subject, opened.subject);

        // A return's reason reads as the configuration names it.
        std::optional<qint64> item;
        for (const OrderItem &i : order.items)
            if (i.returnable && !item)
                item = i.id;
        QVERIFY(item);
        const ReturnRequest asked = awaitTask(support.createReturn(number, *item, 1, QStringLiteral("damaged"),
                                                                   QStringLiteral("جعبه له شده بود."), {}));
        QCOMPARE(asked.reasonLabel, std::optional<QString>(QStringLiteral("کالا آسیب دیده است")));
        QCOMPARE(awaitTask(support.returns(1)).items.first().reasonLabel, asked.reasonLabel);
    }
};

KELVARO_TEST(TestSandboxRecords)
#include "test_sandbox_records.moc"

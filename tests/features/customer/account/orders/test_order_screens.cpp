// The orders screens offscreen against the substitute server: the tabs with their
// counts and the order cards, an order with two parcels, the actions card against the
// server's flags, cancelling after confirmation (whole order and one parcel), and the
// rules behind the sections.
#include "../support/support_screen_fixture.h"

#include "core/utils/persian.h"
#include "features/customer/account/orders/order_page.h"
#include "features/customer/account/orders/order_texts.h"

namespace {
const QString kTwoParcels = QStringLiteral("ZD-140301-8120");

// An order of the substitute server's sample with its actions and counts replaced.
SandboxJson orderWith(SandboxServer &server, const QString &number, const SandboxJson &actions, const SandboxJson &parcelActions,
                      int returns, int disputes)
{
    SandboxJson order = SandboxAccount::of(server).dataOf(QString::fromLatin1(SandboxAccount::sampleCustomer))["orders"][4];
    for (auto &o : SandboxAccount::of(server).dataOf(QString::fromLatin1(SandboxAccount::sampleCustomer))["orders"])
        if (o["number"] == number.toStdString())
            order = o;
    order["actions"] = actions;
    for (auto &p : order["parcels"])
        p["actions"] = parcelActions;
    order["returns"] = SandboxJson::array();
    for (int i = 0; i < returns; ++i)
        order["returns"].push_back({{"number", "RT-" + std::to_string(i)}});
    order["disputes"] = SandboxJson::array();
    for (int i = 0; i < disputes; ++i)
        order["disputes"].push_back({{"number", "DP-" + std::to_string(i)}});
    return order;
}

QByteArray detailOf(const QString &number)
{
    return "OrderDetailScreen { anchors.fill: parent; orderNumber: \"" + number.toUtf8() + "\" }";
}
} // namespace

class TestOrderScreens : public QObject {
    Q_OBJECT
private slots:
    void theStatusQueryChoosesTheFirstTab_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("tab");
        QTest::newRow("delivered") << "\"delivered\"" << 3;
        QTest::newRow("unknown") << "\"unknown\"" << 0;
        QTest::newRow("none") << "null" << 0;
    }
    void theStatusQueryChoosesTheFirstTab()
    {
        QFETCH(QString, status);
        QFETCH(int, tab);
        SupportScreen s;
        QVERIFY(s.show("OrdersScreen { anchors.fill: parent; status: " + status.toUtf8() + " }"));
        QCOMPARE(s.property("ordersScreen", "current").toInt(), tab);
        QVERIFY(s.waitShown(QStringLiteral("orderCard")));
        const QString asked = s.sent(QStringLiteral("/orders"), "GET").first().queryValue(QStringLiteral("status"));
        QCOMPARE(asked, OrderTexts::tabs().at(tab).toMap().value(QStringLiteral("value")).toString());
    }

    void tabsShowCountsAndCardsOfferWhatTheirOrdersAllow()
    {
        SupportScreen s;
        QVERIFY(s.show("OrdersScreen { anchors.fill: parent }", QSize(1280, 900)));
        QVERIFY(s.waitShown(QStringLiteral("orderCard"), 3));
        // Counts of the answer: 12 orders in all, 2 awaiting payment; none for nothing.
        QVERIFY(s.customer->waitUntil([&] { return s.shown(QStringLiteral("ordersTabCountText")).size() == 5; }));
        QCOMPARE(s.texts(QStringLiteral("ordersTabCountText")).first(), Persian::formatNumber(12));
        // The bank-transfer order offers its transfer details, which open the order.
        QStringList labels;
        for (QQuickItem *b : s.shown(QStringLiteral("orderCardPay")))
            labels << b->property("label").toString();
        QCOMPARE(labels, QStringList({OrderTexts::transferDetails()}));
        s.customer->screenshotThemes(QStringLiteral("orders-1280"));
        s.customer->window()->resize(800, 900);
        s.customer->screenshotThemes(QStringLiteral("orders-800"));

        // Another tab is a new list of its own.
        s.click(QStringLiteral("ordersTab"), 3);
        QVERIFY(s.customer->waitUntil([&] {
            const auto asked = s.sent(QStringLiteral("/orders"), "GET");
            return asked.last().queryValue(QStringLiteral("status")) == QStringLiteral("delivered");
        }));
        QVERIFY(s.customer->waitUntil([&] { return s.shown(QStringLiteral("orderCardPay")).isEmpty() && s.visible(QStringLiteral("orderCard")); }));
    }

    void anOrderWithTwoParcelsShowsEachWithItsLines()
    {
        SupportScreen s;
        QVERIFY(s.show(detailOf(kTwoParcels), QSize(1280, 900)));
        QVERIFY(s.waitShown(QStringLiteral("parcelCard"), 2));
        QCOMPARE(s.shown(QStringLiteral("orderItemRow")).size(), 3);
        // Every line rides in a parcel: no section of loose lines.
        QVERIFY(!s.visible(QStringLiteral("orderItemsSection")));
        QVERIFY(s.visible(QStringLiteral("trackingBox")));
        QVERIFY(s.visible(QStringLiteral("orderFilesSection")));
        QCOMPARE(s.shown(QStringLiteral("timelineRow")).size(), 4);
        s.customer->screenshotThemes(QStringLiteral("order-two-parcels-1280"));
        s.customer->window()->resize(800, 900);
        s.customer->screenshotThemes(QStringLiteral("order-two-parcels-800"));
    }

    void theActionsCardOffersExactlyWhatTheFlagsAllow_data()
    {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("parcelActions");
        QTest::addColumn<int>("returns");
        QTest::addColumn<int>("disputes");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("nothing") << "{}" << "{}" << 0 << 0 << QStringList();
        QTest::newRow("cancel only") << R"({"cancel": true})" << "{}" << 0 << 0 << QStringList({"actionCancel"});
        QTest::newRow("delivered") << R"({"invoice": true, "return": true, "dispute": true, "review_sellers": true})" << "{}" << 0 << 0
                                   << QStringList({"actionRateSeller", "actionInvoice", "actionReturn", "actionDispute"});
        QTest::newRow("a parcel allows dispute") << R"({"dispute": false})" << R"({"dispute": true})" << 0 << 0
                                                 << QStringList({"actionDispute"});
        QTest::newRow("counts") << R"({"invoice": false})" << "{}" << 2 << 1 << QStringList({"actionReturns", "actionDisputes"});
        QTest::newRow("false flags") << R"({"cancel": false, "invoice": false, "pay": false})" << "{}" << 0 << 0 << QStringList();
    }
    void theActionsCardOffersExactlyWhatTheFlagsAllow()
    {
        QFETCH(QString, actions);
        QFETCH(QString, parcelActions);
        QFETCH(int, returns);
        QFETCH(int, disputes);
        QFETCH(QStringList, offered);
        SupportScreen s;
        const SandboxJson order = orderWith(s.server, kTwoParcels, SandboxJson::parse(actions.toStdString()),
                                            SandboxJson::parse(parcelActions.toStdString()), returns, disputes);
        s.server.script("GET", QStringLiteral("/orders/") + kTwoParcels, SandboxResponse::envelope(order));
        QVERIFY(s.show(detailOf(kTwoParcels)));
        QVERIFY(s.waitShown(QStringLiteral("orderPaymentSummary")));
        QVERIFY(QQuickTest::qWaitForPolish(s.customer->window()));
        QStringList shown;
        for (const char *name : {"actionRateSeller", "actionInvoice", "actionReturn", "actionDispute", "actionReturns",
                                 "actionDisputes", "actionCancel"})
            if (s.visible(QString::fromLatin1(name)))
                shown << QString::fromLatin1(name);
        QCOMPARE(shown, offered);
        QCOMPARE(s.visible(QStringLiteral("orderActions")), !offered.isEmpty());
        QVERIFY(!s.visible(QStringLiteral("payBanner")));
    }

    void cancellingTheOrderIsSentOnlyAfterConfirmation()
    {
        SupportScreen s;
        QVERIFY(s.show(detailOf(QStringLiteral("ZD-140308-8702")), QSize(1000, 1900)));
        QVERIFY(s.waitShown(QStringLiteral("actionCancel")));
        // Paid online: the warning carries where the money goes.
        s.click(QStringLiteral("actionCancel"));
        QVERIFY(s.waitShown(QStringLiteral("confirmMessage")));
        QVERIFY(s.property("confirmMessage", "text").toString().endsWith(QStringLiteral("به کیف پول شما بازمی‌گردد.")));
        s.click(QStringLiteral("cancelButton"));
        QVERIFY(s.customer->waitUntil([&] { return s.customer->findAll(QStringLiteral("appSheet")).isEmpty(); }));
        QVERIFY(!s.visible(QStringLiteral("reasonPicker")));

        s.click(QStringLiteral("actionCancel"));
        QVERIFY(s.waitShown(QStringLiteral("confirmButton")));
        s.click(QStringLiteral("confirmButton"));
        QVERIFY(s.waitShown(QStringLiteral("reasonOption"), 5));
        QVERIFY(!s.property("reasonConfirm", "enabled").toBool());
        // "Other" needs three letters of the customer's own, which are what is sent.
        s.click(QStringLiteral("reasonOption"), 4);
        QVERIFY(s.waitShown(QStringLiteral("reasonExplanation")));
        s.set(QStringLiteral("reasonExplanation"), "text", QStringLiteral(" اب "));
        QTest::qWait(50);
        QVERIFY(!s.property("reasonConfirm", "enabled").toBool());
        s.set(QStringLiteral("reasonExplanation"), "text", QStringLiteral(" ابج "));
        QVERIFY(s.customer->waitUntil([&] { return s.property("reasonConfirm", "enabled").toBool(); }));
        QVERIFY(s.sent(QStringLiteral("/orders/ZD-140308-8702/cancel")).isEmpty());
        s.click(QStringLiteral("reasonConfirm"));
        QVERIFY(s.customer->waitUntil([&] { return !s.sent(QStringLiteral("/orders/ZD-140308-8702/cancel")).isEmpty(); }));
        QCOMPARE(s.sent(QStringLiteral("/orders/ZD-140308-8702/cancel")).first().json(), SandboxJson({{"reason", "ابج"}}));
        QVERIFY(s.customer->waitUntil([&] {
            return s.toast() == QStringLiteral("سفارش لغو شد؛ مبلغ پرداختی به کیف پول شما بازمی‌گردد.");
        }));
        // The answer replaces the order: nothing is left to cancel.
        QVERIFY(s.customer->waitUntil([&] { return !s.visible(QStringLiteral("actionCancel")); }));
    }

    void cancellingAParcelShowsTheParcelsOwnNote()
    {
        SupportScreen s;
        QVERIFY(s.show(detailOf(QStringLiteral("ZD-140308-8702"))));
        QVERIFY(s.waitShown(QStringLiteral("parcelCancel"), 2));
        s.click(QStringLiteral("parcelCancel"), 0);
        QVERIFY(s.waitShown(QStringLiteral("reasonNote")));
        const QString note = QStringLiteral("مبلغ این مرسوله به کیف پول شما بازمی‌گردد.");
        QCOMPARE(s.property("reasonNote", "text").toString(), note);
        s.click(QStringLiteral("reasonOption"), 0);
        s.click(QStringLiteral("reasonConfirm"));
        QVERIFY(s.customer->waitUntil([&] { return !s.sent(QStringLiteral("/orders/ZD-140308-8702/parcels/ZD-140308-8702-1/cancel")).isEmpty(); }));
        QVERIFY(s.customer->waitUntil([&] { return s.toast() == QStringLiteral("مرسوله لغو شد؛ ") + note; }));
    }

    void deadlineLines_data()
    {
        QTest::addColumn<qint64>("remainingMs");
        QTest::addColumn<QString>("line");
        const qint64 s = 1000;
        QTest::newRow("days") << (3 * 86400 + 4 * 3600 + 5 * 60 + 6) * s
                              << QStringLiteral("مهلت پرداخت: ۳ روز و ۰۴:۰۵:۰۶");
        QTest::newRow("under a day") << (59 * 60 + 3) * s << QStringLiteral("مهلت پرداخت: ۰۰:۵۹:۰۳");
        QTest::newRow("negative") << qint64(-5000) << QStringLiteral("مهلت پرداخت: ۰۰:۰۰:۰۰");
    }
    void deadlineLines()
    {
        QFETCH(qint64, remainingMs);
        QFETCH(QString, line);
        QCOMPARE(OrderTexts::deadlineLine(remainingMs), line);
    }

    void sectionRules()
    {
        QCOMPARE(OrderMaps::paymentLabel(QStringLiteral("refunded")), QStringLiteral("بازگشت داده شده"));
        QCOMPARE(OrderMaps::paymentLabel(QStringLiteral("pending")), QStringLiteral("در انتظار"));
        QCOMPARE(OrderMaps::paymentColor(QStringLiteral("refunded")), QStringLiteral("amber"));
        QCOMPARE(OrderMaps::invoiceFileName(QStringLiteral("ZD-1"), QStringLiteral("ZD-۱۲-۳")), QStringLiteral("invoice-ZD-12-3"));
        QCOMPARE(OrderMaps::invoiceFileName(QStringLiteral("ZD-1"), QString()), QStringLiteral("invoice-ZD-1"));

        // Lines are shown under the parcel that carries them; a line of no known parcel nowhere.
        OrderDetail order;
        OrderItem a, b, c;
        a.vendorOrderNumber = QStringLiteral("P1");
        b.vendorOrderNumber = QStringLiteral("P9");
        Parcel p;
        p.number = QStringLiteral("P1");
        order.items = {a, b, c};
        order.parcels = {p};
        QCOMPARE(OrderMaps::linesOf(order, QStringLiteral("P1")).size(), 1);
        QCOMPARE(OrderMaps::looseLines(order).size(), 1);
        order.parcels.clear();
        QCOMPARE(OrderMaps::looseLines(order).size(), 3);
    }
};

KELVARO_TEST(TestOrderScreens)
#include "test_order_screens.moc"

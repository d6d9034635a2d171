// The orders screens offscreen against the substitute server: the tabs with their
// counts and the order cards, an order with two parcels, the actions card against the
// server's flags, paying an order again, cancelling after confirmation (whole order
// and one parcel), and the rules behind the sections.
#include "../support/support_screen_fixture.h"

#include "app/kelvaro_app.h"
#include "core/router/router.h"
#include "core/router/router_inputs.h"
#include "core/router/routes.h"
#include "core/utils/persian.h"
#include "features/customer/account/orders/order_page.h"
#include "features/customer/account/orders/order_texts.h"
#include "shared/payment/payment_flow.h"
#include "shared/payment/payment_repository.h"
#include "item_finder.h"
#include "shared/pdf/pdf_preview.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUuid>

namespace {
// Holds three lines spread over two parcels; the actions card test also uses it as the order whose
// flags it replaces.
const QString kTwoParcels = QStringLiteral("ZD-140301-8120");
// The sample customer's orders awaiting payment: online, and card to card.
const QString kOnlineUnpaid = QStringLiteral("ZD-140309-8841");
const QString kTransferUnpaid = QStringLiteral("ZD-140309-8790");

// A payment flow that may open the substitute server's plain-http gateway page.
PaymentFlowController *loopbackFlow(SupportScreen &s)
{
    // Call this before a screen or the program is loaded. The flow is supplied only when the scope
    // has none yet, so one created earlier with the usual settings would stay in use.
    Scope &scope = s.customer->scope();
    if (!scope.has(QStringLiteral("paymentFlow")))
        scope.supply(QStringLiteral("paymentFlow"),
                     new PaymentFlowController(paymentRepositoryProvider(scope), s.customer->scope().platform()->urlLauncher(),
                                               &s.customer->clock(), true));
    return paymentFlowProvider(scope);
}

FakeUrlLauncherService *launcher(SupportScreen &s)
{
    // The cast is unchecked and relies on the test scope's platform supplying the fake launcher,
    // whose launched list records the addresses the program wanted to open.
    return static_cast<FakeUrlLauncherService *>(s.customer->scope().platform()->urlLauncher());
}

// The shown card of an order in the orders list.
QQuickItem *cardOf(SupportScreen &s, const QString &number)
{
    // Cards are told apart by the order number in their data, not by position, so the caller does
    // not depend on the list's order. The result is null when no shown card has that number, which
    // the caller must check.
    for (QQuickItem *card : s.shown(QStringLiteral("orderCard")))
        if (card->property("order").toMap().value(QStringLiteral("number")).toString() == number)
            return card;
    return nullptr;
}

// An order of the substitute server's sample with its actions and counts replaced.
SandboxJson orderWith(SandboxServer &server, const QString &number, const SandboxJson &actions, const SandboxJson &parcelActions,
                      int returns, int disputes)
{
    // Begins with the fifth sample order and replaces it by the one with the given number if there
    // is such an order. Callers hand the result to the server's script as the answer to the detail
    // request.
    SandboxJson order = SandboxAccount::of(server).dataOf(QString::fromLatin1(SandboxAccount::sampleCustomer))["orders"][4];
    for (auto &o : SandboxAccount::of(server).dataOf(QString::fromLatin1(SandboxAccount::sampleCustomer))["orders"])
        if (o["number"] == number.toStdString())
            order = o;
    // Replaces the whole set of flags instead of merging, so a flag the caller does not name is
    // absent from the order.
    order["actions"] = actions;
    // Every parcel gets the same flags.
    for (auto &p : order["parcels"])
        p["actions"] = parcelActions;
    order["returns"] = SandboxJson::array();
    // Entries carry nothing but a number, since the actions card is tested on how many there are.
    // For returns = 2 the list holds RT-0 and RT-1; for 0 it stays an empty array.
    for (int i = 0; i < returns; ++i)
        order["returns"].push_back({{"number", "RT-" + std::to_string(i)}});
    order["disputes"] = SandboxJson::array();
    for (int i = 0; i < disputes; ++i)
        order["disputes"].push_back({{"number", "DP-" + std::to_string(i)}});
    return order;
}

// Builds the QML declaration that show loads. The number is put between quotes as it stands, so it
// must not contain a quote or backslash itself.
QByteArray detailOf(const QString &number)
{
    return "OrderDetailScreen { anchors.fill: parent; orderNumber: \"" + number.toUtf8() + "\" }";
}
} // namespace

class TestOrderScreens : public QObject {
    Q_OBJECT
private slots:
    // The status is pasted into QML source, so a text carries its own quotes while null stands
    // bare.
    void theStatusQueryChoosesTheFirstTab_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("tab");
        QTest::newRow("delivered") << "\"delivered\"" << 3;
        // A status that belongs to no tab falls back to the first tab, just as no status does.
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
        // The cards are proof that the list has been asked for and answered, so the request read
        // next exists.
        QVERIFY(s.waitShown(QStringLiteral("orderCard")));
        const QString asked = s.sent(QStringLiteral("/orders"), "GET").first().queryValue(QStringLiteral("status"));
        // The request must carry the chosen tab's own value. For "unknown" that is the value of
        // tab 0, so the unknown text itself never reaches the server.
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
        // The orders awaiting payment offer paying, the card-to-card one its transfer details.
        QStringList labels;
        // Collected in the order shown, so the comparison also fixes which order comes first: the
        // online one, then the card-to-card one.
        for (QQuickItem *b : s.shown(QStringLiteral("orderCardPay")))
            labels << b->property("label").toString();
        QCOMPARE(labels, QStringList({OrderTexts::payOrder(), OrderTexts::transferDetails()}));
        s.customer->screenshotThemes(QStringLiteral("orders-1280"));
        s.customer->window()->resize(800, 900);
        s.customer->screenshotThemes(QStringLiteral("orders-800"));

        // Another tab is a new list of its own.
        s.click(QStringLiteral("ordersTab"), 3);
        // Looks at the latest request for the list, because the first tab's request is still among
        // those recorded.
        QVERIFY(s.customer->waitUntil([&] {
            const auto asked = s.sent(QStringLiteral("/orders"), "GET");
            return asked.last().queryValue(QStringLiteral("status")) == QStringLiteral("delivered");
        }));
        // Both halves are needed: while the new list is loading there are no pay buttons either,
        // and only a visible card shows that it has arrived.
        QVERIFY(s.customer->waitUntil([&] { return s.shown(QStringLiteral("orderCardPay")).isEmpty() && s.visible(QStringLiteral("orderCard")); }));
    }

    void anOrderWithTwoParcelsShowsEachWithItsLines()
    {
        SupportScreen s;
        QVERIFY(s.show(detailOf(kTwoParcels), QSize(1280, 900)));
        QVERIFY(s.waitShown(QStringLiteral("parcelCard"), 2));
        // The total over both parcels, so a line shown twice or dropped would change it.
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

    // The flags are written as JSON text and replace those of the order and of each of its
    // parcels. The last column lists the entries that must be visible, in the order in which the
    // test asks for them.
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
        // One parcel's permission is enough, even where the order's own flag says no.
        QTest::newRow("a parcel allows dispute") << R"({"dispute": false})" << R"({"dispute": true})" << 0 << 0
                                                 << QStringList({"actionDispute"});
        // Existing returns and disputes bring their list entries with no flag set. These are the
        // plural names; the singular ones, which start a new return or dispute, stay hidden.
        QTest::newRow("counts") << R"({"invoice": false})" << "{}" << 2 << 1 << QStringList({"actionReturns", "actionDisputes"});
        // A flag that is false counts the same as one that is missing.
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
        // Set before the screen is shown, because the screen asks for the order as soon as it
        // opens.
        s.server.script("GET", QStringLiteral("/orders/") + kTwoParcels, SandboxResponse::envelope(order));
        QVERIFY(s.show(detailOf(kTwoParcels)));
        QVERIFY(s.waitShown(QStringLiteral("orderPaymentSummary")));
        // Visibility and layout settle when the window is polished; reading earlier could catch
        // entries in a passing state.
        QVERIFY(QQuickTest::qWaitForPolish(s.customer->window()));
        QStringList shown;
        // The order of these names, not the place on the screen, decides the order of the
        // collected list, so the rows above must follow it.
        for (const char *name : {"actionRateSeller", "actionInvoice", "actionReturn", "actionDispute", "actionReturns",
                                 "actionDisputes", "actionCancel"})
            if (s.visible(QString::fromLatin1(name)))
                shown << QString::fromLatin1(name);
        QCOMPARE(shown, offered);
        // With nothing to offer, the card itself disappears instead of standing empty.
        QCOMPARE(s.visible(QStringLiteral("orderActions")), !offered.isEmpty());
        // No row sets the pay flag to true, so the banner must be absent in all of them.
        QVERIFY(!s.visible(QStringLiteral("payBanner")));
    }

    // The whole road in the running program: the order page's pay button, the gateway
    // choice, the pay request, the gateway page opened in the browser, the payment
    // result page, and the result once the customer has paid on the gateway page.
    void payingAgainReachesThePaymentResultPage()
    {
        SupportScreen s;
        // Supplied before the program starts, so the program, which is built on the same scope,
        // finds this flow instead of making its own.
        PaymentFlowController *flow = loopbackFlow(s);
        KelvaroApp app(&s.customer->scope());
        QVERIFY(app.start());
        app.window()->resize(1280, 900);
        Router *router = appRouterProvider(s.customer->scope());
        // The program has a window of its own, so items are looked up there and not through the
        // fixture's helpers, which work on the customer's window.
        const auto shown = [&](const char *name) { return isShownItem(findVisualItem(app.window(), QLatin1String(name))); };
        const auto press = [&](const char *name) {
            QQuickItem *i = findVisualItem(app.window(), QLatin1String(name));
            QVERIFY2(isShownItem(i), name);
            // Once laid out and still (sheets slide in), so a slow machine clicks where it is.
            QVERIFY(QQuickTest::qWaitForPolish(app.window()));
            // Samples the item's place every 40 ms until two samples agree. Tops of 700, 560, 500
            // and 500 end the loop at the fourth sample. After 3 seconds the click goes ahead
            // wherever the item is, so an endless animation cannot hang the test.
            QRectF last;
            QDeadlineTimer deadline(3000);
            for (QRectF now = i->mapRectToScene(i->boundingRect()); now != last && !deadline.hasExpired();
                 now = i->mapRectToScene(i->boundingRect())) {
                last = now;
                QTest::qWait(40);
            }
            // Taken after the loop, so the click lands where the item came to rest.
            const QPointF centre = i->mapToScene(QPointF(i->width() / 2, i->height() / 2));
            QTest::mouseClick(app.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        };
        // Waits for start-up to bring the program into the customer's area before moving on, so
        // its own first navigation does not replace the one to the order.
        QVERIFY(CustomerTestScope::waitUntil([&] { return router->location().startsWith(QLatin1String("/c/")); }, 10000));

        router->go(Routes::orderPath(kOnlineUnpaid));
        QVERIFY(CustomerTestScope::waitUntil([&] { return shown("payBannerPay"); }, 10000));
        QVERIFY(!shown("bankTransferSlot"));
        press("payBannerPay");
        // Two online gateways (the cash and card-to-card ones are left out): the customer chooses.
        QVERIFY(CustomerTestScope::waitUntil([&] { return shown("option1"); }));
        // The options are numbered from 0, so option1 without option2 means exactly two choices.
        QVERIFY(!shown("option2"));
        // Opening the choice must not start a payment; the pay request may only follow the press
        // below.
        QVERIFY(s.sent(QStringLiteral("/orders/") + kOnlineUnpaid + QStringLiteral("/pay")).isEmpty());
        press("option1");

        QVERIFY(CustomerTestScope::waitUntil([&] { return router->location().startsWith(QLatin1String("/c/payment/")); }, 20000));
        const QList<SandboxRequest> paid = s.sent(QStringLiteral("/orders/") + kOnlineUnpaid + QStringLiteral("/pay"));
        QCOMPARE(paid.size(), 1);
        // The second option stands for gateway 2. Comparing the whole body also shows that nothing
        // else is sent along.
        QCOMPARE(paid.first().json(), SandboxJson({{"gateway_id", 2}}));
        // The key must be a random (version 4) UUID. A missing or malformed header parses to a
        // null UUID, whose version is unknown, so the check fails then too.
        QCOMPARE(QUuid::fromString(QString::fromLatin1(paid.first().header("Idempotency-Key"))).version(), QUuid::Random);
        // The flow's uuid is optional; falling back to an empty text avoids reading a value that
        // is not there.
        const QString uuid = flow->state().uuid.value_or(QString());
        QCOMPARE(router->location(), Routes::paymentPath(uuid));
        QCOMPARE(launcher(s)->launched.size(), 1);
        // The page opened in the browser and the result page in the program must carry the same
        // uuid, otherwise the customer would pay for one payment and watch another.
        QCOMPARE(launcher(s)->launched.first().path(), QStringLiteral("/gateway/") + uuid);
        QVERIFY(CustomerTestScope::waitUntil([&] { return shown("paymentPending"); }));

        // The customer pays on the gateway page and comes back to the program.
        QNetworkAccessManager network;
        // Stands in for the customer's press on the gateway page by posting to that page's own
        // address with /pay added.
        QNetworkRequest request(QUrl(launcher(s)->launched.first().toString() + QStringLiteral("/pay")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply *reply = network.post(request, QByteArray());
        // The server must have taken the payment before the program is brought back, otherwise the
        // result could still be pending when it is asked for.
        QVERIFY(CustomerTestScope::waitUntil([reply] { return reply->isFinished(); }));
        reply->deleteLater();
        // Plays the way back from the browser: the program loses the focus and regains it. The
        // success page has to follow without any press in the program.
        flow->didChangeAppLifecycleState(Qt::ApplicationInactive);
        flow->didChangeAppLifecycleState(Qt::ApplicationActive);
        QVERIFY(CustomerTestScope::waitUntil([&] { return shown("paymentSuccess"); }, 10000));
        QVERIFY(!shown("paymentPending"));
    }

    // A card's pay button: a card-to-card order opens its page, where the transfer
    // details are; any other is paid through the gateway choice, and the tab reloads
    // once a payment has started (not when the choice is dismissed).
    void aCardsPayButtonFollowsThePaymentMethod_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("choice"); // the gateway option chosen; -1 dismisses the choice
        QTest::addColumn<QString>("location");
        // The choice is not used in this row, as the test returns before it reaches the gateway
        // options.
        QTest::newRow("card to card opens the order") << kTransferUnpaid << -1 << Routes::orderPath(kTransferUnpaid);
        QTest::newRow("online, gateway chosen") << kOnlineUnpaid << 0 << QStringLiteral("/c/payment/");
        // The location is empty because the dismissed case compares with the place noted before
        // the click, not with this column.
        QTest::newRow("online, choice dismissed") << kOnlineUnpaid << -1 << QString();
    }
    void aCardsPayButtonFollowsThePaymentMethod()
    {
        QFETCH(QString, number);
        QFETCH(int, choice);
        QFETCH(QString, location);
        SupportScreen s;
        // Called for its effect only: the flow has to be in the scope before the screen starts a
        // payment.
        loopbackFlow(s);
        // The router sees the signed-in session, as in the running program.
        RedirectInput signedIn;
        signedIn.session = RedirectInput::Session::authenticated;
        // Supplied before the router is first asked for, so the router is made with the signed-in
        // session and the customer's pages are open to it.
        s.customer->scope().supply(QStringLiteral("routerInputs"), new SettableRouterInputs(signedIn));
        Router *router = appRouterProvider(s.customer->scope());
        router->go(QStringLiteral("/c/orders"));
        QCOMPARE(router->location(), QStringLiteral("/c/orders"));
        // The screen is loaded by the fixture, not by the router. The router only records where
        // the program would go, so the list stays on screen and its reload can be seen.
        QVERIFY(s.show("OrdersScreen { anchors.fill: parent; status: \"pending_payment\" }"));
        QVERIFY(s.waitShown(QStringLiteral("orderCard"), 2));
        QQuickItem *card = cardOf(s, number);
        QVERIFY(card);
        auto *pay = card->findChild<QQuickItem *>(QStringLiteral("orderCardPay"));
        QVERIFY(pay && pay->isVisible());
        const QString before = router->location();
        // A baseline taken before the click; later checks compare with it, so the number of loads
        // made so far does not matter.
        const qsizetype lists = s.sent(QStringLiteral("/orders"), "GET").size();
        s.clickItem(pay);

        if (number == kTransferUnpaid) {
            QVERIFY(s.customer->waitUntil([&] { return router->location() == location; }));
            // Leaves time for an unwanted choice to appear. No request for /checkout means that
            // the gateways were not even asked for.
            QTest::qWait(200);
            QVERIFY(s.server.requestsTo(QStringLiteral("/checkout")).isEmpty());
            QVERIFY(!s.visible(QStringLiteral("option0")));
            return;
        }
        QVERIFY(s.waitShown(QStringLiteral("option1")));
        if (choice < 0) {
            // Escape closes the choice without picking anything, after which the location, the pay
            // requests and the number of list loads must all be unchanged.
            QTest::keyClick(s.customer->window(), Qt::Key_Escape);
            QVERIFY(s.customer->waitUntil([&] { return !s.visible(QStringLiteral("option0")); }));
            QTest::qWait(300);
            QCOMPARE(router->location(), before);
            QVERIFY(s.sent(QStringLiteral("/orders/") + number + QStringLiteral("/pay")).isEmpty());
            QCOMPARE(s.sent(QStringLiteral("/orders"), "GET").size(), lists);
            return;
        }
        s.click(QStringLiteral("option") + QString::number(choice));
        QVERIFY(s.customer->waitUntil([&] { return router->location().startsWith(location); }));
        // The first option stands for gateway 1. Together with the choice of option1 in the test
        // above, this shows that the body follows the option pressed.
        QCOMPARE(s.sent(QStringLiteral("/orders/") + number + QStringLiteral("/pay")).first().json(), SandboxJson({{"gateway_id", 1}}));
        // The payment may have changed the order, so its tab must be asked for again; more
        // requests than the baseline prove it.
        QVERIFY(s.customer->waitUntil([&] { return s.sent(QStringLiteral("/orders"), "GET").size() > lists; }));
    }

    // A gateway list that could not be had is an error with a retry, never an empty
    // choice or a payment on the server's default gateway.
    void aFailedGatewayListShowsAnErrorWithRetryAndStartsNothing()
    {
        SupportScreen s;
        loopbackFlow(s);
        // This error meets the first request only. The retry below is answered with the usual
        // gateway list.
        s.server.script("GET", QStringLiteral("/checkout"),
                        SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")));
        QVERIFY(s.show(detailOf(kOnlineUnpaid), QSize(1280, 900)));
        QVERIFY(s.waitShown(QStringLiteral("payBannerPay")));
        QVERIFY(s.visible(QStringLiteral("payBannerDeadline")));
        s.customer->screenshotThemes(QStringLiteral("order-unpaid-1280"));
        s.customer->window()->resize(800, 900);
        s.customer->screenshotThemes(QStringLiteral("order-unpaid-800"));
        s.click(QStringLiteral("payBannerPay"));
        QVERIFY(s.customer->waitUntil([&] { return s.toast() == OrderTexts::gatewaysFailed(); }));
        QVERIFY(s.visible(QStringLiteral("toastAction")));
        // Gives a choice that should not open time to show itself before its absence is checked.
        QTest::qWait(200);
        QVERIFY(!s.visible(QStringLiteral("option0")));
        QVERIFY(s.sent(QStringLiteral("/orders/") + kOnlineUnpaid + QStringLiteral("/pay")).isEmpty());

        // The retry asks again and offers the choice.
        s.click(QStringLiteral("toastAction"));
        QVERIFY(s.waitShown(QStringLiteral("option1")));
        // One failed request and one retry; more would mean that the screen repeats the request
        // unasked.
        QCOMPARE(s.server.requestsTo(QStringLiteral("/checkout")).size(), 2);
        // The retry brings back the choice and no more: a payment still needs an option to be
        // pressed.
        QVERIFY(s.sent(QStringLiteral("/orders/") + kOnlineUnpaid + QStringLiteral("/pay")).isEmpty());
    }

    // A card-to-card order awaiting its transfer shows the transfer details (with paying
    // online instead) in place of the pay banner; once the transfer is no longer
    // awaited, the banner is back.
    void aTransferAwaitedShowsTheTransferCardInPlaceOfTheBanner()
    {
        SupportScreen s;
        QVERIFY(s.show(detailOf(kTransferUnpaid), QSize(1280, 900)));
        QVERIFY(s.waitShown(QStringLiteral("orderTransferCard")));
        QVERIFY(!s.visible(QStringLiteral("payBanner")));
        QCOMPARE(s.texts(QStringLiteral("copyValue")).size(), 2);
        // The card number is shown in Persian digits, so its beginning is looked for in that form.
        QVERIFY(s.texts(QStringLiteral("copyValue")).first().contains(QStringLiteral("۶۰۳۷")));
        QVERIFY(s.visible(QStringLiteral("payOnlineInstead")));
        QVERIFY(s.visible(QStringLiteral("transferCountdown")));
        s.customer->screenshotThemes(QStringLiteral("order-transfer-1280"));
        s.customer->window()->resize(800, 900);
        s.customer->screenshotThemes(QStringLiteral("order-transfer-800"));

        // The order must be payable for the second half to mean anything: with the pay flag set,
        // only the transfer's awaiting flag decides between the transfer card and the banner.
        SandboxJson order = orderWith(s.server, kTransferUnpaid, {{"pay", true}}, SandboxJson::object(), 0, 0);
        order["bank_transfer"]["awaiting"] = false;
        s.server.script("GET", QStringLiteral("/orders/") + kTransferUnpaid, SandboxResponse::envelope(order));
        // Loads the screen anew, so the order is asked for again and the scripted answer arrives.
        QVERIFY(s.show(detailOf(kTransferUnpaid)));
        QVERIFY(s.waitShown(QStringLiteral("payBannerPay")));
        QVERIFY(!s.visible(QStringLiteral("orderTransferCard")));
    }

    void cancellingTheOrderIsSentOnlyAfterConfirmation()
    {
        SupportScreen s;
        QVERIFY(s.show(detailOf(QStringLiteral("ZD-140308-8702")), QSize(1000, 1900)));
        QVERIFY(s.waitShown(QStringLiteral("actionCancel")));
        // Paid online: the warning carries where the money goes.
        s.click(QStringLiteral("actionCancel"));
        QVERIFY(s.waitShown(QStringLiteral("confirmMessage")));
        // Only the ending is compared, as that is the part saying the money returns to the wallet.
        QVERIFY(s.property("confirmMessage", "text").toString().endsWith(QStringLiteral("به کیف پول شما بازمی‌گردد.")));
        // Backing out of the warning must end the matter there, without going on to the choice of
        // a reason.
        s.click(QStringLiteral("cancelButton"));
        // Waits until the sheet is gone from the tree, not merely hidden, so the next click cannot
        // meet a sheet on its way out.
        QVERIFY(s.customer->waitUntil([&] { return s.customer->findAll(QStringLiteral("appSheet")).isEmpty(); }));
        QVERIFY(!s.visible(QStringLiteral("reasonPicker")));

        s.click(QStringLiteral("actionCancel"));
        QVERIFY(s.waitShown(QStringLiteral("confirmButton")));
        s.click(QStringLiteral("confirmButton"));
        // The configuration's reasons, or the built-in ones while it is not known; "other" comes last in both.
        QVERIFY(s.customer->waitUntil([&] { return s.shown(QStringLiteral("reasonOption")).size() >= 3; }, 10000));
        // No reason is chosen yet, so there is nothing to confirm.
        QVERIFY(!s.property("reasonConfirm", "enabled").toBool());
        // "Other" needs three letters of the customer's own, which are what is sent.
        s.click(QStringLiteral("reasonOption"), int(s.shown(QStringLiteral("reasonOption")).size()) - 1);
        QVERIFY(s.waitShown(QStringLiteral("reasonExplanation")));
        // Four characters but only two letters: the blanks must not help to reach the three that
        // are needed.
        s.set(QStringLiteral("reasonExplanation"), "text", QStringLiteral(" اب "));
        // The button should stay disabled, so there is no change to wait for; the short pause lets
        // a wrong one happen.
        QTest::qWait(50);
        QVERIFY(!s.property("reasonConfirm", "enabled").toBool());
        // With its blanks removed this is exactly three letters, the smallest explanation
        // accepted, and it is sent trimmed as ابج.
        s.set(QStringLiteral("reasonExplanation"), "text", QStringLiteral(" ابج "));
        QVERIFY(s.customer->waitUntil([&] { return s.property("reasonConfirm", "enabled").toBool(); }));
        // The warning was confirmed and a reason written, yet nothing may be sent before the last
        // press.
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
        // The first parcel's button, which belongs to the parcel whose number ends in -1 in the
        // request path below. It leads to the reasons directly, and the note there takes the place
        // of the order's warning.
        s.click(QStringLiteral("parcelCancel"), 0);
        QVERIFY(s.waitShown(QStringLiteral("reasonNote")));
        const QString note = QStringLiteral("مبلغ این مرسوله به کیف پول شما بازمی‌گردد.");
        QCOMPARE(s.property("reasonNote", "text").toString(), note);
        // A ready-made reason needs no explanation, so it can be confirmed at once.
        s.click(QStringLiteral("reasonOption"), 0);
        s.click(QStringLiteral("reasonConfirm"));
        QVERIFY(s.customer->waitUntil([&] { return !s.sent(QStringLiteral("/orders/ZD-140308-8702/parcels/ZD-140308-8702-1/cancel")).isEmpty(); }));
        // The toast repeats the note shown before the cancellation, so the customer reads the same
        // promise about the money twice.
        QVERIFY(s.customer->waitUntil([&] { return s.toast() == QStringLiteral("مرسوله لغو شد؛ ") + note; }));
    }

    // The order's invoice opens from the actions card on the document page, built from
    // the order's own invoice answer.
    void theOrderInvoiceOpensOnTheDocumentPage()
    {
        SupportScreen s;
        const QString number = QStringLiteral("ZD-140308-8702");
        // The document page is shown by a host beside the order screen; without one in the
        // declaration there would be nothing to draw the opened invoice.
        QVERIFY(s.show(detailOf(number) + "\nPdfPreviewHost { anchors.fill: parent }", QSize(1280, 1900)));
        QVERIFY(s.waitShown(QStringLiteral("actionInvoice")));
        s.click(QStringLiteral("actionInvoice"));
        // Comes from the same scope as the screen and the host, so it is the very list of pages
        // the button adds to.
        PdfPreview *preview = pdfPreviewProvider(s.customer->scope());
        QVERIFY(s.customer->waitUntil([&] { return preview->pages().size() == 1; }));
        // The cast gives null if the page is of another kind, which the next line turns into a
        // failure instead of a crash.
        auto *page = qobject_cast<ShopPdfViewerController *>(preview->pages().first());
        QVERIFY(page);
        // The document is built after the page opens, so its title and file name are read only
        // once it is shown.
        QVERIFY(s.customer->waitUntil([&] { return page->status() == QStringLiteral("shown"); }, 10000));
        // Opening the invoice must ask for it once, not again for each step of building the
        // document.
        QCOMPARE(s.server.requestsTo(QStringLiteral("/orders/") + number + QStringLiteral("/invoice")).size(), 1);
        QCOMPARE(page->title(), OrderTexts::orderInvoice());
        QCOMPARE(page->fileName(), QStringLiteral("invoice-") + number + QStringLiteral(".pdf"));
        s.customer->window()->resize(1280, 900);
        s.customer->screenshotThemes(QStringLiteral("order-invoice-1280"));
        s.customer->window()->resize(800, 900);
        s.customer->screenshotThemes(QStringLiteral("order-invoice-800"));
    }

    void deadlineLines_data()
    {
        QTest::addColumn<qint64>("remainingMs");
        QTest::addColumn<QString>("line");
        // Milliseconds in a second. Its type matters: the values have to match the column's
        // qint64, as Qt Test checks the type of each one added.
        const qint64 s = 1000;
        // 273906 seconds in all: 3 days take 259200, and the 14706 left are 4 hours, 5 minutes and
        // 6 seconds. The hours are those beyond the full days, not the total.
        QTest::newRow("days") << (3 * 86400 + 4 * 3600 + 5 * 60 + 6) * s
                              << QStringLiteral("مهلت پرداخت: ۳ روز و ۰۴:۰۵:۰۶");
        // 3543 seconds make no full day, so the day part is left out, while the hours are still
        // written as two zeros.
        QTest::newRow("under a day") << (59 * 60 + 3) * s << QStringLiteral("مهلت پرداخت: ۰۰:۵۹:۰۳");
        // A deadline already past shows as zero, never as a negative time.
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
        // The invoice's own number goes before the order's, and its Persian digits become ASCII in
        // the file name: ZD-۱۲-۳ gives 12-3.
        QCOMPARE(OrderMaps::invoiceFileName(QStringLiteral("ZD-1"), QStringLiteral("ZD-۱۲-۳")), QStringLiteral("invoice-ZD-12-3"));
        // Without an invoice number the name falls back to the order's.
        QCOMPARE(OrderMaps::invoiceFileName(QStringLiteral("ZD-1"), QString()), QStringLiteral("invoice-ZD-1"));

        // Lines are shown under the parcel that carries them; a line of no known parcel nowhere.
        OrderDetail order;
        // Three cases: a rides in parcel P1, b names a parcel P9 that the order does not have, and
        // c names none.
        OrderItem a, b, c;
        a.vendorOrderNumber = QStringLiteral("P1");
        b.vendorOrderNumber = QStringLiteral("P9");
        Parcel p;
        p.number = QStringLiteral("P1");
        order.items = {a, b, c};
        order.parcels = {p};
        QCOMPARE(OrderMaps::linesOf(order, QStringLiteral("P1")).size(), 1);
        // Only c is loose. Since b names a parcel, it does not count as loose while the order has
        // parcels, even though P9 is not among them.
        QCOMPARE(OrderMaps::looseLines(order).size(), 1);
        order.parcels.clear();
        // Once the order has no parcels at all, every line is loose, including a and b with their
        // parcel numbers, so none of them disappears from the page.
        QCOMPARE(OrderMaps::looseLines(order).size(), 3);
    }
};

KELVARO_TEST(TestOrderScreens)
#include "test_order_screens.moc"

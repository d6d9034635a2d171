// The checkout, payment result and order success pages loaded offscreen against the
// substitute server: what they show along the road of an order, in both themes.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "app/kelvaro_app.h"
#include "checkout_fixture.h"
#include "core/router/router.h"
#include "core/router/routes.h"
#include "features/customer/checkout/checkout_texts.h"
#include "item_finder.h"
#include "screen_driver.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

using namespace std::chrono_literals;

namespace {
// The order of the bases matters. They are constructed from left to right, so the fixture has
// already created the customer scope when ScreenDriver receives it.
struct Screens : CheckoutFixture, ScreenDriver {
    Screens() : ScreenDriver(customer) {}
    bool show(const QByteArray &body, QSize size = QSize(1280, 1000))
    {
        return customer->show(body, size) != nullptr;
    }
};

// The pages inside the router's view, with the program's redirect inputs.
struct Routed : Screens {
    Routed()
    {
        // Put into the scope in the constructor, ahead of the first router() call, so that the
        // router is built with the redirect rules the program uses.
        scope().supply(QStringLiteral("routerInputs"), new AppRouterInputs(scope()));
    }
    Router *router() { return appRouterProvider(scope()); }
    bool showRouter(QSize size = QSize(1000, 900))
    {
        if (!show("RouterView { anchors.fill: parent }", size))
            return false;
        // Key presses reach a page through the window's focus, so the window has to be active
        // before escape() is used.
        customer->window()->requestActivate();
        return QTest::qWaitForWindowActive(customer->window());
    }
    void escape() { QTest::keyClick(customer->window(), Qt::Key_Escape); }
};
} // namespace

// Items are found by object name, so the names in the QML files are part of what these tests
// depend on. Actions go through real clicks and keys, or by invoking the page object's methods by
// name. Most tests end by checking that no QML warnings were raised, which catches broken bindings
// that leave the page looking right.
class TestCheckoutScreens : public QObject {
    Q_OBJECT
private slots:
    void checkoutShowsTheOrderAndItsChoices()
    {
        Screens s;
        QVERIFY(s.show("CheckoutScreen { anchors.fill: parent }"));
        // Method prices come from the quote, so seven of them show that it has arrived and has
        // been laid out.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.texts("methodPrice").size() >= 7; }));
        CustomerTestScope::settle(300);
        QVERIFY(s.visible("checkoutContent"));
        QCOMPARE(s.text("checkoutAddressTitle"), QStringLiteral("خانه"));
        // The first five section titles are compared in their order on the page. The count in the
        // first one is 7, while the cart has five lines, so it is not the number of lines.
        QCOMPARE(s.texts("sectionTitle").mid(0, 5),
                 QStringList({CheckoutTexts::itemsTitle(7), CheckoutTexts::addressTitle(), CheckoutTexts::shippingTitle(),
                              CheckoutTexts::paymentTitle(), CheckoutTexts::optionsTitle()}));
        QVERIFY(s.texts("methodPrice").contains(CheckoutTexts::free()));
        QCOMPARE(s.customer->findAll("gatewayTile").size(), 4);
        QVERIFY(s.text("walletSubtitle").startsWith(QStringLiteral("موجودی: ")));
        // Online gateway chosen: the button pays; it waits for the terms.
        auto *button = s.item("checkoutPlaceButton");
        QCOMPARE(button->property("label").toString(), CheckoutTexts::placeAndPay());
        // Terms are the one thing still open: the address, the methods and the gateway have their
        // defaults.
        QVERIFY(!button->isEnabled());
        s.customer->screenshotThemes("checkout-1280");
        // The payment and options sections, further down the page.
        QQuickItem *flick = s.item("checkoutContent");
        auto *content = flick->property("contentItem").value<QQuickItem *>();
        QQuickItem *payment = s.item("checkoutPayment");
        QVERIFY(content && payment);
        // The position is taken relative to the scrolled content, so it does not depend on the
        // current scroll offset. Sixteen pixels are left above the section.
        flick->setProperty("contentY", payment->mapToItem(content, QPointF(0, 0)).y() - 16);
        CustomerTestScope::settle(200);
        // Confirms that the page really scrolled; otherwise the screenshot would show the top
        // again.
        QVERIFY(payment->mapToScene(QPointF(0, 0)).y() < 100);
        s.customer->screenshotThemes("checkout-payment-1280");
        // Back to the top before resizing, so the narrow screenshot starts at the same place as
        // the wide one.
        flick->setProperty("contentY", 0);
        s.customer->window()->resize(800, 1000);
        CustomerTestScope::settle(300);
        s.customer->screenshotThemes("checkout-800");
        s.customer->window()->resize(1280, 1000);
        CustomerTestScope::settle(300);
        QObject *page = s.customer->find("checkoutPage");
        QVERIFY(page);
        // Invoked by name on the page object, which is how the QML would call it. The button then
        // becomes enabled through its bindings, hence the wait.
        QMetaObject::invokeMethod(page, "setTerms", Q_ARG(bool, true));
        QVERIFY(CustomerTestScope::waitUntil([&] { return button->isEnabled(); }));
        // Card to card: the button only places.
        QMetaObject::invokeMethod(page, "selectGateway", Q_ARG(qint64, 4));
        QVERIFY(CustomerTestScope::waitUntil([&] { return button->property("label").toString() == CheckoutTexts::placeOrder(); }));
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    // Pinning the shown address on the map sends the whole address back with the
    // point, the checkout reloads with the same address chosen, and removing the
    // point sends both coordinates as null; a refused save changes nothing.
    void pinningTheShownAddressOnTheMap()
    {
        Screens s;
        QVERIFY(s.show("CheckoutScreen { anchors.fill: parent }"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("checkoutAddressLocation"); }));
        QObject *field = s.customer->find("checkoutAddressLocation");
        QObject *page = s.customer->find("checkoutPage");
        QVERIFY(field && page);
        QVERIFY(field->property("hasPoint").toBool()); // home is pinned already
        // Address 12 has no point yet, unlike the default one, so both adding and removing a point
        // can be followed on it.
        QMetaObject::invokeMethod(page, "selectAddress", Q_ARG(qint64, 12));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !field->property("hasPoint").toBool(); }));
        QCOMPARE(s.text("checkoutAddressTitle"), QStringLiteral("محل کار"));
        QVERIFY(s.visible("mapLocationPick"));
        // Quotes are debounced on virtual time: let the one for the chosen address
        // go out and come back before counting requests. (When the address is chosen
        // before the first quote has gone out, that first quote is the one for it.)
        auto controller = checkoutControllerProvider(s.scope());
        // True once the checkout is at rest with a quote and some recorded request asked for this
        // address. Both parts are needed: the state alone could still show the quote of the
        // previous address, and a request alone may not have been answered.
        const auto quotedFor = [&](qint64 addressId) {
            const QList<SandboxRequest> asked = s.quotes();
            return controller->current() && controller->current()->quote.hasValue()
                   && !controller->current()->quote.loading()
                   && std::any_of(asked.cbegin(), asked.cend(), [&](const SandboxRequest &r) {
                          return r.json()["address_id"].get<qint64>() == addressId;
                      });
        };
        // Uses the controller's own delay, so the test follows if that constant is changed.
        s.customer->advance(std::chrono::milliseconds(CheckoutController::quoteDelayMs));
        QVERIFY(CustomerTestScope::waitUntil([&] { return quotedFor(12); }));
        s.server.clearRequests();

        const QVariantMap point{{QStringLiteral("lat"), 35.7575}, {QStringLiteral("lng"), 51.4103}};
        // Emits the field's signal just as a choice on the map would. The point is wrapped in a
        // QVariant because the signal takes a QVariant argument.
        QMetaObject::invokeMethod(field, "pointPicked", Q_ARG(QVariant, QVariant(point)));
        // The toast appears after the server has accepted the save, so the request can be counted
        // from here on.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text("toastMessage") == CheckoutTexts::locationSaved(); }));
        QList<SandboxRequest> saves = s.server.requestsTo(QStringLiteral("/addresses/12"));
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves[0].method, QByteArray("PATCH"));
        SandboxJson body = saves[0].json();
        // Twelve keys is the full address body, the same size the model test expects. The
        // unchanged street text below shows that the other fields are sent along with the point.
        QCOMPARE(body.size(), size_t(12));
        QCOMPARE(body["lat"].get<double>(), 35.7575);
        QCOMPARE(body["lng"].get<double>(), 51.4103);
        QCOMPARE(QString::fromStdString(body["address"].get<std::string>()),
                 QStringLiteral("خیابان ولیعصر، بالاتر از میدان ونک، برج آرین"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return field->property("hasPoint").toBool(); }));
        QCOMPARE(s.text("checkoutAddressTitle"), QStringLiteral("محل کار"));
        // The reload asks for a new quote once the debouncer's delay has passed.
        QVERIFY(s.quotes().isEmpty());
        s.customer->advance(std::chrono::milliseconds(CheckoutController::quoteDelayMs));
        QVERIFY(CustomerTestScope::waitUntil([&] { return quotedFor(12); }));
        // The reload leads to exactly one quote: the earlier ones were cleared before the point
        // was picked.
        QCOMPARE(s.quotes().size(), 1);
        s.customer->screenshotThemes("checkout-address-pinned-1280");

        s.server.clearRequests();
        // An empty variant stands for "no point".
        QMetaObject::invokeMethod(field, "pointPicked", Q_ARG(QVariant, QVariant()));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text("toastMessage") == CheckoutTexts::locationRemoved(); }));
        saves = s.server.requestsTo(QStringLiteral("/addresses/12"));
        QCOMPARE(saves.size(), 1);
        body = saves[0].json();
        // Both keys are present and null, not left out, so the server is told to clear them.
        QVERIFY(body["lat"].is_null() && body["lng"].is_null());
        QVERIFY(CustomerTestScope::waitUntil([&] { return !field->property("hasPoint").toBool(); }));

        s.server.clearRequests();
        // The point was removed just above, so a refused save must leave the field without one.
        // The server's own message is shown in the toast.
        s.server.script("PATCH", QStringLiteral("/addresses/12"),
                        SandboxResponse::error(422, QStringLiteral("validation_error"), QStringLiteral("کد پستی معتبر نیست.")));
        QMetaObject::invokeMethod(field, "pointPicked", Q_ARG(QVariant, QVariant(point)));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text("toastMessage") == QStringLiteral("کد پستی معتبر نیست."); }));
        CustomerTestScope::settle(100);
        QVERIFY(!field->property("hasPoint").toBool());
        // No new request for the checkout: the reload follows a successful save and is skipped
        // after a refusal.
        QVERIFY(s.server.requestsTo(QStringLiteral("/checkout")).isEmpty());
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    void aPaymentPageFollowsItsPaymentToTheEnd()
    {
        Screens s;
        // Requested before anything else, so that the flow allowing the plain-http gateway page is
        // the one in the scope when the result page looks for it.
        PaymentFlowController *flow = s.flow();
        auto c = s.loaded();
        c->setTerms(true);
        const PlaceResult placed = awaitTask(c->place());
        // Gateway 1 is an online one, so the placement carries a pay link and can be dereferenced.
        // The flow is started by the test because no checkout page is open to do it.
        QVERIFY(flow->start(*placed.pay));
        QVERIFY(s.show("PaymentResultScreen { anchors.fill: parent; paymentId: \"" + placed.pay->uuid.toUtf8() + "\" }",
                       QSize(800, 900)));
        QVERIFY(CustomerTestScope::waitUntil([&] { return flow->state().status.has_value(); }));
        QVERIFY(s.visible("paymentPending"));
        QCOMPARE(s.text("pendingText"), CheckoutTexts::pendingText(false, false));
        s.customer->screenshotThemes("payment-pending");

        // The payment is settled directly in the server's state. The page learns of it from the
        // flow's next status request, which moving the clock by three seconds brings about.
        s.server.state()["checkout"]["payments"][placed.pay->uuid.toStdString()]["status"] = "success";
        s.server.state()["checkout"]["payments"][placed.pay->uuid.toStdString()]["ref_id"] = "84512093";
        s.customer->advance(3s);
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("paymentSuccess"); }));
        // Pending and success exclude each other; the old view must be gone, not merely covered.
        QVERIFY(!s.visible("paymentPending"));
        QCOMPARE(s.text("successTitle"), CheckoutTexts::successTitle(false, false));
        QCOMPARE(s.item("successPrimary")->property("label").toString(), CheckoutTexts::viewOrder());
        CustomerTestScope::settle(600);
        s.customer->screenshotThemes("payment-success");
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    void aMalformedPaymentIdShowsNotFound()
    {
        Screens s;
        PaymentFlowController *flow = s.flow();
        // An id with a slash in it would change the path of the status request. The page shows
        // "not found" instead, the flow takes on no uuid, and nothing is sent.
        QVERIFY(s.show("PaymentResultScreen { anchors.fill: parent; paymentId: \"../orders\" }"));
        CustomerTestScope::settle(200);
        QVERIFY(s.visible("paymentNotFound"));
        QVERIFY(!flow->state().uuid);
        QVERIFY(s.server.requestsTo(QStringLiteral("/payments/../orders")).isEmpty());
    }

    void theSuccessPageShowsTheTransferCard()
    {
        Screens s;
        auto c = s.loaded();
        c->selectGateway(4);
        s.customer->advance(300ms);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !c->current()->quote.loading(); }));
        c->setTerms(true);
        const PlaceResult placed = awaitTask(c->place());
        QVERIFY(placed.bankTransfer);
        // The transfer deadline follows real time, while the scope runs on a virtual clock.
        // Without setting that clock to the present, the countdown would be measured from a
        // different day.
        s.customer->clock().setNowUtc(QDateTime::currentDateTimeUtc()); // the deadline is a day from now
        QQuickWindow *w = s.customer->show("OrderSuccessScreen { anchors.fill: parent }", QSize(800, 1100));
        QVERIFY(w);
        QObject *screen = s.customer->find("orderSuccessScreen");
        screen->setProperty("orderNumber", placed.orderNumber);
        // The result is handed over as a property after loading, so the card has to appear through
        // bindings and not just at creation.
        screen->setProperty("placeResult", QVariant::fromValue(placed));
        CustomerTestScope::settle(700);
        QVERIFY(s.visible("transferCard"));
        // Card and general instructions are alternatives; with the transfer details known, the
        // instructions stay hidden.
        QVERIFY(!s.visible("transferInstructions"));
        const QStringList values = s.texts("copyValue");
        QCOMPARE(values.size(), 2);
        // The card number comes first of the two values to copy and is shown in Persian digits.
        QVERIFY(values.first().contains(QStringLiteral("۶۰۳۷ ۹۹۱۲")));
        QVERIFY(s.text("countdownText").startsWith(QStringLiteral("زمان باقی‌مانده: ")));
        s.customer->screenshotThemes("order-success-800");
        w->resize(1280, 1100);
        CustomerTestScope::settle(200);
        s.customer->screenshotThemes("order-success-1280");
        // Without a place result (opened from a link): no card, no instructions.
        screen->setProperty("placeResult", QVariant());
        CustomerTestScope::settle(100);
        QVERIFY(!s.visible("transferCard"));
        QVERIFY(!s.visible("transferInstructions"));
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    // A placed order leaves nothing to place: the checkout kept beneath the success
    // page is emptied (no lines, the button gone), and going back from the success
    // page leads to the shop, so no second order can go out.
    void aPlacedOrderLeavesNoCheckoutToPlaceAgain()
    {
        Routed s;
        QVERIFY(s.showRouter(QSize(1000, 1000)));
        s.router()->go(QStringLiteral("/c/checkout"));
        // The longer limit covers the first load of the whole router view with its pages.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("termsBox"); }, 10000));
        QObject *page = s.customer->find("checkoutPage");
        QVERIFY(page);
        QMetaObject::invokeMethod(page, "selectGateway", Q_ARG(qint64, 4)); // card to card: no online payment
        s.customer->advance(300ms);
        QMetaObject::invokeMethod(page, "setTerms", Q_ARG(bool, true));
        QQuickItem *button = s.item("checkoutPlaceButton");
        // Waiting for the label as well as the enabled state makes sure the switch to card to card
        // has reached the button. Clicking earlier could start an online payment instead.
        QVERIFY(CustomerTestScope::waitUntil([&] {
            return button->isEnabled() && button->property("label").toString() == CheckoutTexts::placeOrder();
        }));
        s.click("checkoutPlaceButton");
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("orderSuccessScreen"); }, 10000));
        QCOMPARE(s.places().size(), 1);
        const QString success = s.router()->location();
        QVERIFY(success.startsWith(QLatin1String("/c/checkout/success/")));
        // The checkout is still in the stack beneath the success page, which is why it has to be
        // emptied and not just covered.
        QCOMPARE(s.router()->rootLocations(), QStringList({QStringLiteral("shell:customer"), QStringLiteral("/c/checkout"), success}));

        // The checkout beneath shows an empty order and offers nothing to place.
        const QVariantMap view = page->property("view").toMap();
        // Read from the page's view map, the data its QML shows. Terms are cleared too, so an old
        // acceptance can't carry over to a later cart.
        QVERIFY(view.value(QStringLiteral("cartEmpty")).toBool());
        QVERIFY(!view.value(QStringLiteral("canPlace")).toBool());
        QCOMPARE(view.value(QStringLiteral("items")).toList().size(), 0);
        QVERIFY(!view.value(QStringLiteral("terms")).toBool());
        // Even a direct call, past the disabled button, is refused by the controller before a
        // request is made.
        QCOMPARE(failureCodeOf(checkoutControllerProvider(s.scope())->place()), QStringLiteral("unknown"));

        // Back from the success page: the shop, with no checkout left in the stacks.
        s.escape();
        QCOMPARE(s.router()->location(), QStringLiteral("/c/home"));
        QVERIFY(!s.router()->rootLocations().contains(QStringLiteral("/c/checkout")));
        CustomerTestScope::settle(200);
        // Counted again after a pause, so a second placement started by going back would be
        // noticed.
        QCOMPARE(s.places().size(), 1);
        QCOMPARE(s.orders(), 1);
        QVERIFY2(s.customer->qmlWarnings().isEmpty(), qPrintable(s.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // While its order is being placed the checkout refuses to be left; once the
    // answer is there it goes on to the payment as usual.
    void theCheckoutStaysWhileItsOrderIsBeingPlaced()
    {
        Routed s;
        // Supplied before the checkout page opens, since the page goes on to the payment by itself
        // and the gateway address is plain http.
        s.flow();
        QVERIFY(s.showRouter());
        // The orders page is put beneath the checkout, so going back has somewhere to lead.
        // Without it, staying in place would prove little.
        s.router()->go(QStringLiteral("/c/orders"));
        s.router()->pushForResult(QStringLiteral("/c/checkout"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("termsBox"); }, 10000));
        QMetaObject::invokeMethod(s.customer->find("checkoutPage"), "setTerms", Q_ARG(bool, true));
        QQuickItem *button = s.item("checkoutPlaceButton");
        QVERIFY(CustomerTestScope::waitUntil([&] { return button->isEnabled(); }));
        // The held answer keeps the placement running for as long as the test needs; the answer
        // itself is the server's normal one.
        s.server.script("POST", QStringLiteral("/checkout/place"), SandboxResponse::fromRoutes().held());
        s.click("checkoutPlaceButton");
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.places().size() == 1; }));
        // Escape and Alt+Left are both tried, as each is a way back. The location is compared
        // while the placement is still open.
        s.escape();
        QTest::keyClick(s.customer->window(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(s.router()->location(), QStringLiteral("/c/checkout"));
        QVERIFY(s.server.releaseOne());
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.router()->location().startsWith(QLatin1String("/c/payment/")); }));
        QCOMPARE(s.places().size(), 1);
        QVERIFY2(s.customer->qmlWarnings().isEmpty(), qPrintable(s.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // The result page keeps every way back from leaving a payment in the middle: while
    // it is pending, back leads to the orders (whoever opened it); once settled, back
    // leaves it for the page beneath, or for the shop when there is none.
    void thePaymentPageSendsBackToTheOrdersWhilePending()
    {
        Routed s;
        PaymentFlowController *flow = s.flow();
        auto c = s.loaded();
        c->setTerms(true);
        const PlaceResult placed = awaitTask(c->place());
        QVERIFY(flow->start(*placed.pay));
        // Gives up the test's own hold on the checkout controller before the pages are shown; the
        // rest of the test needs only the pay link.
        c.reset();
        const QString payment = Routes::paymentPath(placed.pay->uuid);
        QVERIFY(s.showRouter());

        // Opened over the wallet, as a top-up opens it.
        s.router()->go(QStringLiteral("/c/account/wallet"));
        s.router()->pushForResult(payment);
        // Waits for the first status as well as the pending view, so the way back is decided on
        // what the server said.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("paymentPending") && flow->state().status.has_value(); }));
        s.escape();
        // The wallet is directly beneath, yet back goes to the orders, where the open payment can
        // be found again.
        QCOMPARE(s.router()->location(), QStringLiteral("/c/orders"));

        s.server.state()["checkout"]["payments"][placed.pay->uuid.toStdString()]["status"] = "success";
        // Asks for the status at once instead of moving the clock to the next poll. The flow is
        // already settled when the page opens again.
        awaitTask(flow->checkOnce());
        QVERIFY(flow->state().status->isSuccess());
        s.router()->go(QStringLiteral("/c/account/wallet"));
        s.router()->pushForResult(payment);
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("paymentSuccess"); }));
        s.escape();
        // The same route over the same page now goes back to the wallet; the difference is the
        // settled status alone.
        QCOMPARE(s.router()->location(), QStringLiteral("/c/account/wallet"));

        // go() replaces what was opened before, so the payment lies directly on the customer
        // shell. With no page of its own beneath, back leads to the shop's home.
        s.router()->go(payment);
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("paymentSuccess"); }));
        QCOMPARE(s.router()->rootLocations(), QStringList({QStringLiteral("shell:customer"), payment}));
        s.escape();
        QCOMPARE(s.router()->location(), QStringLiteral("/c/home"));
        QVERIFY2(s.customer->qmlWarnings().isEmpty(), qPrintable(s.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // The whole road in the running program against the substitute server: the cart
    // opens the checkout, placing opens the gateway page in the browser, the customer
    // pays there and comes back to the program, and the result page shows the payment.
    void theWholeRoadFromTheCartToAPaidOrder()
    {
        Screens s;
        PaymentFlowController *flow = s.flow();
        // The program runs on the fixture's scope, so it shares the payment flow and the fake
        // launcher that the test looks into.
        KelvaroApp app(&s.scope());
        QVERIFY(app.start());
        app.window()->resize(1280, 900);
        Router *router = appRouterProvider(s.scope());
        // Looks the item up afresh on each call, because pages and their items come and go as the
        // router moves.
        const auto shown = [&](const char *name) { return isShownItem(findVisualItem(app.window(), QLatin1String(name))); };
        const auto press = [&](const char *name) {
            QQuickItem *i = findVisualItem(app.window(), QLatin1String(name));
            QVERIFY2(isShownItem(i), name);
            // The click goes to the middle of the item in window coordinates, so it also checks
            // that the item can be reached there.
            const QPointF centre = i->mapToScene(QPointF(i->width() / 2, i->height() / 2));
            QTest::mouseClick(app.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        };
        // The start ends on a page under /c/. Going to the cart before that could be overtaken by
        // the start's own redirect.
        QVERIFY(CustomerTestScope::waitUntil([&] { return router->location().startsWith(QLatin1String("/c/")); }, 10000));

        router->go(QStringLiteral("/c/cart"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return shown("cartCheckoutButton"); }, 10000));
        press("cartCheckoutButton");
        QVERIFY(CustomerTestScope::waitUntil([&] { return router->location() == QLatin1String("/c/checkout"); }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return shown("termsBox"); }, 10000));
        QQuickItem *screen = findVisualItem(app.window(), QStringLiteral("checkoutScreen"));
        // The page object is looked up among the screen's QObject children, starting from the
        // visible screen.
        QObject *page = screen ? screen->findChild<QObject *>(QStringLiteral("checkoutPage")) : nullptr;
        QVERIFY(page);
        QMetaObject::invokeMethod(page, "setTerms", Q_ARG(bool, true));
        QQuickItem *button = findVisualItem(app.window(), QStringLiteral("checkoutPlaceButton"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return button && button->isEnabled(); }, 10000));
        press("checkoutPlaceButton");

        QVERIFY(CustomerTestScope::waitUntil([&] { return router->location().startsWith(QLatin1String("/c/payment/")); }, 10000));
        QCOMPARE(s.launcher()->launched.size(), 1);
        // One uuid ties three places together: the flow's state, the route of the result page and
        // the gateway page opened in the browser.
        const QString uuid = flow->state().uuid.value_or(QString());
        QCOMPARE(router->location(), Routes::paymentPath(uuid));
        QCOMPARE(s.launcher()->launched.first().path(), QStringLiteral("/gateway/") + uuid);
        QVERIFY(CustomerTestScope::waitUntil([&] { return shown("paymentPending"); }));
        QCOMPARE(s.server.state()["checkout"]["orders"].size(), size_t(1));

        // The customer pays on the gateway page and comes back to the program.
        QNetworkAccessManager network;
        // The gateway page's own pay action is called over the network as a browser would. The
        // test does not touch the payment's state, so the status has to travel the whole way back.
        QNetworkRequest request(QUrl(s.launcher()->launched.first().toString() + QStringLiteral("/pay")));
        // Set although the body is empty, as Qt warns about a POST without a content type.
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply *reply = network.post(request, QByteArray());
        QVERIFY(CustomerTestScope::waitUntil([reply] { return reply->isFinished(); }));
        reply->deleteLater();
        // Leaving the program and coming back is what makes the flow ask again. The virtual clock
        // is not moved here, so polling can't be the cause.
        flow->didChangeAppLifecycleState(Qt::ApplicationInactive);
        flow->didChangeAppLifecycleState(Qt::ApplicationActive);
        QVERIFY(CustomerTestScope::waitUntil([&] { return shown("paymentSuccess"); }, 10000));
        QVERIFY(!shown("paymentPending"));
        QVERIFY(flow->state().status && flow->state().status->isSuccess());
    }
};

// Last in the file, with the moc include, once the Q_OBJECT class above is fully declared.
KELVARO_TEST(TestCheckoutScreens)
#include "test_checkout_screens.moc"

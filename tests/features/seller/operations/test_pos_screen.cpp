// The point-of-sale screen offscreen over the substitute server: a whole sale at the
// counter (a new customer, two products found and one scanned by a typed code,
// shipping to a typed address with a map point, a payment link copied, shared and
// renewed, the next order), the step header and the main button, the order check, the
// address section by delivery and method, cash on delivery refused by a method, stock
// warnings, scanned codes, one customer search after quick typing, a lost order
// answer retried from the toast, going back a step by Esc, Alt+Left and the bar's back
// button, the keyboard, and pictures of every step in both themes at two widths (saved
// when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "core/api/api_client.h"
#include "core/utils/server_clock.h"
#include "core/utils/persian.h"
#include "fake_platform.h"
#include "features/seller/operations/models/pos_texts.h"
#include "features/seller/operations/screens/pos_screen_texts.h"
#include "features/seller/operations/screens/pos_screen_view.h"
#include "features/seller/operations/state/pos_state.h"
#include "features/seller/state/seller_workspace.h"
#include "screen_driver.h"
#include "seller/sandbox_pos.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
// The same number signs the page in and names the shop in every SandboxPos lookup, so the
// variants, customers and orders a test reads from the server belong to the seller on screen.
const char kPosScreenSeller[] = "09120000002";

// A fixture for one signed-in seller with the point-of-sale page in a real router. Its helpers
// return bool so that a test can wrap them in QVERIFY and stop at the failing step. Most wait for
// a condition instead of sleeping, and they end in rest() so that the next click meets a still
// window.
struct PosPage : SampleScreen {
    // Null until open() has shown the page; rest() checks for that. Tests use it both to read the
    // state behind the screen and to prepare an order without going through the controls.
    std::shared_ptr<PosController> order;

    // The activity, the scanned screens and the router inputs are supplied here, before open()
    // shows a RouterView that resolves its pages through this scope.
    PosPage()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        // The link's expiry counts on the server's clock, as in the application.
        QObject::connect(&customer->api(), &ApiClient::serverTimeReceived, serverClockProvider(s), &ServerClock::sync);
        customer->signIn(QString::fromLatin1(kPosScreenSeller), true);
    }
    // Goes in by the seller shell and then pushes the page, waiting after each move, since the
    // next one needs what the last one put on screen. A false result means that something never
    // appeared, and order may then still be null.
    bool open(QSize size = QSize(1280, 860))
    {
        if (!customer->show("RouterView { anchors.fill: parent }", size))
            return false;
        sellerWorkspaceProvider(customer->scope())->enter();
        if (!waitShown(QStringLiteral("sellerShell")))
            return false;
        router()->push(QStringLiteral("/s/pos"));
        if (!waitShown(QStringLiteral("posStepHeader")) || !waitShown(QStringLiteral("posCustomerCard")))
            return false;
        order = posControllerProvider(customer->scope());
        // Entering the shell and loading the first customers has already sent requests. Clearing
        // them lets a test count from zero, as the customer search does when it expects 0 and then
        // 1.
        server.clearRequests();
        return CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    Router *router() { return appRouterProvider(customer->scope()); }
    PosScreenState *view() const { return qobject_cast<PosScreenState *>(customer->find(QStringLiteral("posScreenState"))); }
    // Moves the scope's clock instead of sleeping, so the search and quote delays run out at once,
    // and then lets the events that follow be handled.
    void advance(int ms)
    {
        customer->clock().advance(std::chrono::milliseconds(ms));
        CustomerTestScope::settle(50);
    }
    bool toastIs(const QString &text) { return CustomerTestScope::waitUntil([&] { return toast() == text; }); }
    // Waits for the controller's step first and for the window second: the step changes before the
    // new page has finished moving in, and a click sent in between could miss its target.
    bool atStep(int step)
    {
        return CustomerTestScope::waitUntil([&] { return order->step() == step; }) && rest();
    }
    SandboxJson variants() { return SandboxPos::variants(server, kPosScreenSeller); }
    // The first variant of the sample shop that the predicate accepts.
    SandboxJson variant(const std::function<bool(const SandboxJson &)> &accepts)
    {
        for (const auto &v : variants())
            if (accepts(v))
                return v;
        // With no match the result is an empty value without the fields that callers read next, so
        // a predicate has to fit something in the sample shop.
        return SandboxJson();
    }
    // Searches the cart step for a text, as typed, once its 400 ms have passed.
    bool findVariants(const QString &text)
    {
        set(QStringLiteral("posVariantSearchField"), "text", text);
        // The delay is counted on the test's clock, so without this the typed text would sit in
        // the field and no request would go out.
        advance(PosVariantSearch::delayMs);
        // Both halves are needed: "not searching" is also true before a request starts, and rows
        // alone may be left from an earlier search.
        return CustomerTestScope::waitUntil([&] {
            return !property(QStringLiteral("posVariantSearch"), "searching").toBool() && visible(QStringLiteral("posVariantRow"));
        }) && rest();
    }
    // Lets a waiting quote go out and come back (its spinner turns until then), then
    // waits for the window to be still.
    bool rest()
    {
        // The order is null while open() has not fetched it yet. A waiting quote is first pushed
        // past its delay on the test's clock, because its request leaves only after that, and then
        // the answer is awaited.
        if (order && order->quoteLoading()) {
            advance(PosController::quoteDelayMs);
            if (!CustomerTestScope::waitUntil([&] { return !order->quoteLoading(); }))
                return false;
        }
        return CustomerTestScope::waitForRest(window());
    }
    // Types a code into the scanner (no camera here) and sends it.
    bool scanCode(const QString &code)
    {
        if (!click(QStringLiteral("posScan")) || !waitShown(QStringLiteral("scannerTypedCode")))
            return false;
        set(QStringLiteral("scannerTypedCode"), "text", code);
        return click(QStringLiteral("scannerUseCode"));
    }
    // The scanning flag stays up until the code has been dealt with, including a choice among
    // several matches, so a cart is checked for "nothing added" after this and not before.
    bool scanDone()
    {
        return CustomerTestScope::waitUntil([&] { return !property(QStringLiteral("posVariantSearch"), "scanning").toBool(); });
    }
    // A picked existing customer and one line, at the given step.
    void readyOrder(int step, bool withLine = true)
    {
        // The first sample customer is Maryam. The address test relies on her having saved
        // addresses, with 8102 as the one chosen for her.
        const SandboxJson maryam = SandboxPos::of(server, kPosScreenSeller)["customers"][0];
        order->pickCustomer(PosCustomer::fromJson(maryam));
        if (withLine) {
            const SandboxJson sellable = variant([](const SandboxJson &v) { return v["purchasable"].get<bool>(); });
            order->addVariant(PosVariant::fromJson(sellable));
        }
        // The step comes last because the page opens the cart only with a customer and the
        // checkout only with a line, as the step header's rows show.
        order->goTo(step);
        QVERIFY(atStep(step));
    }
    // Presses Tab until the focus is inside the item so named (within 40 presses).
    bool tabTo(QQuickItem *target)
    {
        // Focus moves on from wherever it is, so several calls in a row walk through the page, and
        // the limit ends the walk when the target is out of reach.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(window(), Qt::Key_Tab);
            // The focus often lies on an inner item, such as the text input of a field, so its
            // parents are climbed until the named control is met. A null target never matches and
            // gives false after the last press.
            for (QQuickItem *at = window()->activeFocusItem(); at; at = at->parentItem())
                if (at == target)
                    return true;
        }
        return false;
    }
    bool shownAt(const QString &name) { return CustomerTestScope::waitUntil([&] { return visible(name); }); }
};

// A variant built without the server, for the rules that need no screen and for a line with a
// known price. The stock is optional: std::nullopt means unknown, which the rules treat
// differently from 0.
PosVariant posScreenVariant(bool tracks, std::optional<qint64> stock, bool backorder)
{
    PosVariant v;
    v.id = 7;
    v.productName = QStringLiteral("دفتر");
    v.price = Rial(100000);
    v.tracksStock = tracks;
    v.stock = stock;
    v.allowsBackorder = backorder;
    return v;
}

// Four methods that differ in what they ask: 42 needs an address and takes cash on delivery, 44
// needs no address, 45 is a pickup, and 43 needs an address but refuses cash on delivery. 43 sets
// its id alone and so leans on the defaults of PosShippingMethod; a changed default would show up
// in the order check's rows.
PosOptions posScreenOptions()
{
    PosOptions o;
    PosPaymentKind cash{QStringLiteral("cash"), QStringLiteral("نقد"), true};
    PosPaymentKind cod{QStringLiteral("cod"), QStringLiteral("در محل"), false};
    o.payments = {cash, cod};
    PosShippingMethod courier;
    courier.id = 42;
    courier.codAllowed = true;
    PosShippingMethod kiosk;
    kiosk.id = 44;
    kiosk.needsAddress = false;
    PosShippingMethod pickup;
    pickup.id = 45;
    pickup.isPickup = true;
    PosShippingMethod noCod;
    noCod.id = 43;
    o.shippingMethods = {courier, kiosk, pickup, noCod};
    return o;
}
} // namespace

// Each slot that needs the screen makes its own PosPage, and with it a fresh server and order, so
// the slots can run in any order. A slot ending in _data supplies the rows for the slot of the
// same name, which runs once for each row.
class TestPosScreen : public QObject {
    Q_OBJECT
private slots:
    // A new customer, two products by search and one by a typed scan code, shipping
    // to a typed address with a map point, payment by link; the result with its link
    // copied, shared and renewed; then the next order. The server holds one order.
    void aWholeSaleAtTheCounter()
    {
        PosPage f;
        QVERIFY(f.open());
        f.pictures(QStringLiteral("pos-customer"));

        // The new customer.
        QMetaObject::invokeMethod(f.item(QStringLiteral("posCustomerMode")), "activated", Q_ARG(QVariant, true));
        QVERIFY(f.shownAt(QStringLiteral("posNewMobile")));
        f.edit(QStringLiteral("posNewName"), QStringLiteral("  نگار کاظمی "));
        f.edit(QStringLiteral("posNewMobile"), QStringLiteral("09301112233"));
        QVERIFY(f.click(QStringLiteral("posNewContinue")));
        QVERIFY(f.atStep(1));
        // The name was typed with blanks at both ends, and the state holds it trimmed. The
        // subtitle below shows that same trimmed name.
        QCOMPARE(f.order->state().newName, QStringLiteral("نگار کاظمی"));
        QVERIFY(f.order->state().isNewCustomer);
        QCOMPARE(f.text(QStringLiteral("sellerPageSubtitle")), QStringLiteral("نگار کاظمی"));

        // Two products found by their SKUs, one scanned by its own barcode.
        QList<SandboxJson> picked;
        for (const auto &v : f.variants())
            if (v["purchasable"].get<bool>() && v["sku"].is_string() && v["barcodes"].size() == 1
                && v["track_stock"].get<bool>())
                picked << v;
        // Two are searched for and a third is scanned, so three different variants are needed;
        // with fewer, the indexes below would run past the list.
        QVERIFY(picked.size() >= 3);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(f.findVariants(QString::fromStdString(picked[i]["sku"].get<std::string>())));
            QVERIFY(f.click(QStringLiteral("posVariantAdd")));
            // The toast is compared with the title in the row just clicked, which shows that the
            // variant added is the one that was found.
            QVERIFY(f.toastIs(PosScreenTexts::added(f.text(QStringLiteral("posVariantTitle")))));
        }
        QVERIFY(f.scanCode(QString::fromStdString(picked[2]["barcodes"][0].get<std::string>())));
        QVERIFY(f.scanDone());
        // Three lines prove three different variants: adding one that is already in the cart
        // raises its quantity instead of making a new line.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.order->state().lines.size() == 3; }));
        QCOMPARE(f.text(QStringLiteral("posCartHeading")), PosScreenTexts::cartHeading(3));
        QVERIFY(f.rest());
        f.pictures(QStringLiteral("pos-cart"));

        // Shipping by courier to a typed address with a point on the map; a link.
        QVERIFY(f.click(QStringLiteral("posNext")));
        QVERIFY(f.atStep(2));
        QMetaObject::invokeMethod(f.item(QStringLiteral("posDelivery")), "activated", Q_ARG(QVariant, QStringLiteral("ship")));
        QVERIFY(f.shownAt(QStringLiteral("posMethodTile")));
        QQuickItem *courier = nullptr;
        // The tiles share one object name, so the courier is picked by its title. That this title
        // belongs to method 42 is checked later, in the body the server receives.
        for (QQuickItem *tile : f.shown(QStringLiteral("posMethodTile")))
            if (tile->property("title").toString() == u"پیک موتوری تهران")
                courier = tile;
        QVERIFY(courier);
        QVERIFY(f.click(courier->findChild<QQuickItem *>(QStringLiteral("posRadioTap"))));
        QVERIFY(f.shownAt(QStringLiteral("posAddressForm")));
        QVERIFY(f.shownAt(QStringLiteral("posSaveAddress")));
        // The tap waits until the field is enabled, since a disabled picker would not open its
        // sheet.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.item(QStringLiteral("posProvince"))->isEnabled(); }));
        QVERIFY(f.click(f.item(QStringLiteral("posProvince"))->findChild<QQuickItem *>(QStringLiteral("pickerFieldTap"))));
        QVERIFY(f.waitShown(QStringLiteral("option0")));
        QString provinceName;
        for (QQuickItem *o : f.shown(QStringLiteral("option0")))
            provinceName = o->property("label").toString();
        QVERIFY(f.click(QStringLiteral("option0")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.order->state().address.provinceId.has_value(); }));
        // Both pickers name their first row "option0". The province's sheet has to be gone before
        // the city's is opened, or the next lookup could find the old row.
        QVERIFY(f.rest());
        QVERIFY(f.click(f.item(QStringLiteral("posCity"))->findChild<QQuickItem *>(QStringLiteral("pickerFieldTap"))));
        QVERIFY(f.waitShown(QStringLiteral("option0")));
        QVERIFY(f.click(QStringLiteral("option0")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.order->state().address.cityId.has_value(); }));
        f.edit(QStringLiteral("posAddressText"), QStringLiteral("خیابان ولیعصر، کوچهٔ سوم، پلاک ۱۲"));
        f.edit(QStringLiteral("posReceiver"), QStringLiteral("نگار کاظمی"));
        const QVariantMap point{{QStringLiteral("lat"), 35.7575}, {QStringLiteral("lng"), 51.4103}};
        const QVariantMap found{{QStringLiteral("label"), QStringLiteral("تهران، ونک")},
                                {QStringLiteral("postalCode"), QStringLiteral("1969833111")}};
        // The map's two signals are raised directly, so no real map is needed. The point fills lat
        // and lng; the address found fills the postal code, which was still empty, while the
        // street text had been typed already.
        QMetaObject::invokeMethod(f.item(QStringLiteral("posMapPoint")), "pointPicked", Q_ARG(QVariant, QVariant(point)));
        QMetaObject::invokeMethod(f.item(QStringLiteral("posMapPoint")), "addressPicked", Q_ARG(QVariant, QVariant(found)));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.order->state().address.postalCode == u"1969833111"; }));
        // Typed text is never replaced by the map's address.
        QCOMPARE(f.order->state().address.addressText, QStringLiteral("خیابان ولیعصر، کوچهٔ سوم، پلاک ۱۲"));
        QVERIFY(f.order->state().address.isComplete());
        QCOMPARE(f.order->state().address.lat, std::optional<double>(35.7575));
        QMetaObject::invokeMethod(f.item(QStringLiteral("posSaveAddress")), "toggled", Q_ARG(bool, true));
        QVERIFY(f.order->state().address.save);
        // The chips share one object name too, and their label tells which way of paying each one
        // stands for.
        QQuickItem *linkChip = nullptr;
        for (QQuickItem *chip : f.shown(QStringLiteral("posPaymentChip")))
            if (chip->property("label").toString() == PosTexts::payLink())
                linkChip = chip;
        QVERIFY(f.click(linkChip));
        QVERIFY(f.shownAt(QStringLiteral("posLinkNote")));
        // Choices at checkout ask for a new quote after a delay. Moving the clock past it sends
        // the request, and the wait below asks for a quote that has arrived, not merely for one
        // that is no longer loading.
        f.advance(PosController::quoteDelayMs);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.order->hasQuote() && !f.order->quoteLoading(); }));
        QCOMPARE(f.text(QStringLiteral("posBarCaption")), PosTexts::summaryGrandTotal());
        QVERIFY(f.rest());
        f.pictures(QStringLiteral("pos-checkout"));

        QVERIFY(f.click(QStringLiteral("posNext")));
        QVERIFY(f.shownAt(QStringLiteral("posSuccessView")));
        // The orders made and the requests sent are counted separately: a repeated request with
        // the same key would still make one order, as the lost answer test shows, so the first
        // count cannot prove the second.
        QCOMPARE(SandboxPos::ordersMade(f.server, kPosScreenSeller), 1);
        const QList<SandboxRequest> sent = f.server.requestsTo("POST", QStringLiteral("/seller/pos/orders"));
        QCOMPARE(sent.size(), 1);
        const SandboxJson body = sent[0].json();
        QCOMPARE(body["customer"]["mobile"].get<std::string>(), std::string("09301112233"));
        QCOMPARE(body["items"].size(), size_t(3));
        QCOMPARE(body["shipping_method_id"].get<qint64>(), 42);
        QCOMPARE(body["address"]["save"].get<bool>(), true);
        QCOMPARE(body["payment"].get<std::string>(), std::string("link"));
        QVERIFY(!f.visible(QStringLiteral("posBottomBar")));
        QVERIFY(!f.visible(QStringLiteral("posRestart")));
        // The subtitle carried the customer's name during the sale and is empty once the result is
        // shown.
        QCOMPARE(f.text(QStringLiteral("sellerPageSubtitle")), QString());
        QCOMPARE(f.text(QStringLiteral("posResultTitle")), PosScreenTexts::placedAwaiting());
        // The number and the link are kept now, because renewing replaces the link in the state
        // and the checks below need the old one.
        const QString number = f.order->state().result->number;
        const QString url = f.order->state().result->paymentLink->payUrl;
        QVERIFY(!url.isEmpty());
        QCOMPARE(f.item(QStringLiteral("posPayUrl"))->property("text").toString(), url);
        QVERIFY(f.visible(QStringLiteral("posLinkCountdown")));
        // Ten minutes on the server's clock, whatever the device's clock says.
        const QString left = Persian::toLatinDigits(f.text(QStringLiteral("posLinkCountdown")));
        // Text comparison works here because the width is fixed and the digits are Latin: "09:58"
        // lies between "09:00" and "10:00". A form such as "9:58" has four characters and fails
        // the size check, and Persian digits would sort after all Latin ones.
        QVERIFY2(left.size() == 5 && left <= QStringLiteral("10:00") && left >= QStringLiteral("09:00"), qPrintable(left));
        f.pictures(QStringLiteral("pos-result"));

        QVERIFY(f.click(QStringLiteral("posCopyNumber")));
        QCOMPARE(QGuiApplication::clipboard()->text(), number);
        QVERIFY(f.toastIs(PosScreenTexts::numberCopied()));
        QVERIFY(f.click(QStringLiteral("posCopyLink")));
        QCOMPARE(QGuiApplication::clipboard()->text(), url);
        QVERIFY(f.toastIs(PosScreenTexts::linkCopied()));
        QVERIFY(f.click(QStringLiteral("posShareLink")));
        auto *sharing = static_cast<FakeSharingService *>(f.customer->scope().platform()->sharing());
        // value(0) gives an empty string when nothing was shared, so a missing call ends as a
        // failed comparison and not as an index out of range.
        QCOMPARE(sharing->texts.value(0), PosScreenTexts::shareText(number, f.order->state().result->grandTotal.formatToman(), url));
        // The link stands alone at the end, on its own line, with no text after it that could be
        // taken as part of it.
        QVERIFY(sharing->texts.value(0).endsWith(QLatin1Char('\n') + url));

        QVERIFY(f.click(QStringLiteral("posRenewLink")));
        QVERIFY(f.toastIs(PosScreenTexts::renewed()));
        const QString renewed = f.order->state().result->paymentLink->payUrl;
        QVERIFY(renewed != url);
        QCOMPARE(f.item(QStringLiteral("posPayUrl"))->property("text").toString(), renewed);

        // The generation goes up by one with each order begun. It is read before the click so that
        // the check does not depend on how many came before.
        const int generation = f.order->generation();
        QVERIFY(f.click(QStringLiteral("posNextOrder")));
        QVERIFY(f.atStep(0));
        QCOMPARE(f.order->generation(), generation + 1);
        QVERIFY(f.shownAt(QStringLiteral("posBottomBar")));
        QVERIFY(!f.order->hasCustomer() && f.order->state().lines.isEmpty());
        // Beginning the next order clears the customer and the lines here and sends nothing: the
        // server still holds the one order.
        QCOMPARE(SandboxPos::ordersMade(f.server, kPosScreenSeller), 1);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The step header's taps and the main button at each step.
    void theStepHeaderAndTheMainButton_data()
    {
        QTest::addColumn<bool>("customer");
        QTest::addColumn<bool>("line");
        // Rows without a customer must start at step 0, because readyOrder() is skipped for them
        // and the page stays where it opened.
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("tap"); // a header entry, or -1 for the main button
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("toast");
        QTest::newRow("cart without a customer") << false << false << 0 << 1 << 0 << QString();
        QTest::newRow("cart with a customer") << true << false << 0 << 1 << 1 << QString();
        QTest::newRow("checkout with an empty cart") << true << false << 1 << 2 << 1 << QString();
        // The header may skip a step: with a customer and a line in place, a tap on entry 2 goes
        // from 0 straight to the checkout.
        QTest::newRow("checkout from the customer") << true << true << 0 << 2 << 2 << QString();
        QTest::newRow("back to the customer") << true << true << 2 << 0 << 0 << QString();
        QTest::newRow("back to the cart") << true << true << 2 << 1 << 1 << QString();
        QTest::newRow("next without a customer") << false << false << 0 << -1 << 0 << PosScreenTexts::chooseOrEnterCustomer();
        QTest::newRow("next with a customer") << true << false << 0 << -1 << 1 << QString();
        QTest::newRow("next with an empty cart") << true << false << 1 << -1 << 1 << PosScreenTexts::needItem();
        QTest::newRow("next with a line") << true << true << 1 << -1 << 2 << QString();
        // readyOrder() gives a customer and a line but no way of paying, and the delivery a new
        // order starts with asks for no method, so payment is the first thing missing.
        QTest::newRow("placing a blocked order") << true << true << 2 << -1 << 2 << PosScreenTexts::needPayment();
    }
    void theStepHeaderAndTheMainButton()
    {
        QFETCH(bool, customer);
        QFETCH(bool, line);
        QFETCH(int, step);
        QFETCH(int, tap);
        QFETCH(int, expected);
        QFETCH(QString, toast);
        PosPage f;
        QVERIFY(f.open());
        if (customer)
            f.readyOrder(step, line);
        QCOMPARE(f.texts(QStringLiteral("posStepLabel")),
                 QStringList({PosScreenTexts::stepCustomer(), PosScreenTexts::stepCart(), PosScreenTexts::stepCheckout()}));
        // The labels are listed in step order, so the same list gives the button's text before the
        // tap by step and after it by expected.
        const QStringList labels{PosScreenTexts::nextCart(), PosScreenTexts::nextCheckout(), PosScreenTexts::place()};
        QCOMPARE(f.item(QStringLiteral("posNext"))->property("label").toString(), labels[step]);
        QVERIFY(f.click(tap < 0 ? f.item(QStringLiteral("posNext")) : f.item(QStringLiteral("posStepTap"), tap)));
        if (!toast.isEmpty())
            QVERIFY(f.toastIs(toast));
        QVERIFY(f.atStep(expected));
        QCOMPARE(f.item(QStringLiteral("posNext"))->property("label").toString(), labels[expected]);
        // No row may send an order, not even the one that presses the main button at the checkout:
        // the blocked order stops at its toast.
        QCOMPARE(f.requests("POST", QStringLiteral("/seller/pos/orders")), 0);
    }

    // The order check gives the first reason an order may not be placed.
    void theOrderCheck_data()
    {
        QTest::addColumn<bool>("customer");
        QTest::addColumn<bool>("line");
        QTest::addColumn<QString>("delivery");
        QTest::addColumn<qint64>("method"); // 0: none chosen
        QTest::addColumn<QString>("address"); // "", "saved" or "draft"
        QTest::addColumn<QString>("payment");
        // Empty means that the order may be placed. Where a row lacks several things, the expected
        // text is the first reason in order: "shipped without a method" has no address either, yet
        // the method is what it names.
        QTest::addColumn<QString>("expected");
        QTest::newRow("no customer") << false << true << "pickup" << qint64(0) << "" << "cash" << PosScreenTexts::needCustomer();
        QTest::newRow("empty cart") << true << false << "pickup" << qint64(0) << "" << "cash" << PosScreenTexts::needItem();
        QTest::newRow("shipped without a method") << true << true << "ship" << qint64(0) << "" << "cash" << PosScreenTexts::needMethod();
        // Id 99 is in none of the options, as when a method was withdrawn after it was chosen. It
        // counts as no method at all, even with an address and a payment in place.
        QTest::newRow("a method the options lost") << true << true << "ship" << qint64(99) << "saved" << "cash" << PosScreenTexts::needMethod();
        QTest::newRow("no address") << true << true << "ship" << qint64(42) << "" << "cash" << PosScreenTexts::needAddress();
        QTest::newRow("a saved address") << true << true << "ship" << qint64(42) << "saved" << "cash" << QString();
        QTest::newRow("a complete draft") << true << true << "ship" << qint64(42) << "draft" << "cod" << QString();
        QTest::newRow("a method without address") << true << true << "ship" << qint64(44) << "" << "cash" << QString();
        QTest::newRow("a pickup method") << true << true << "ship" << qint64(45) << "" << "cash" << QString();
        QTest::newRow("cod the method refuses") << true << true << "ship" << qint64(43) << "draft" << "cod" << PosScreenTexts::codRefused();
        QTest::newRow("no payment") << true << true << "ship" << qint64(42) << "draft" << "" << PosScreenTexts::needPayment();
        QTest::newRow("picked up, no payment") << true << true << "pickup" << qint64(0) << "" << "" << PosScreenTexts::needPayment();
        // When the order is picked up, the shipping method left in the state no longer counts: 43
        // refuses cash on delivery, and yet nothing blocks this order.
        QTest::newRow("picked up, cod") << true << true << "pickup" << qint64(43) << "" << "cod" << QString();
    }
    void theOrderCheck()
    {
        QFETCH(bool, customer);
        QFETCH(bool, line);
        QFETCH(QString, delivery);
        QFETCH(qint64, method);
        QFETCH(QString, address);
        QFETCH(QString, payment);
        QFETCH(QString, expected);
        PosState s;
        if (customer) {
            // A mobile number is enough to make a new customer; no name is set here, and the rows
            // with a customer get past that check.
            s.isNewCustomer = true;
            s.newMobile = QStringLiteral("09121234567");
        }
        if (line)
            s.lines = {PosLine{posScreenVariant(true, 10, false), 1}};
        s.delivery = delivery;
        if (method)
            s.shippingMethodId = method;
        if (address == u"saved")
            s.addressId = 8102;
        // A province, a city and the text complete a draft. The receiver, the postal code and the
        // map point are left out, and the rows with "draft" still pass the address check.
        if (address == u"draft") {
            s.address.provinceId = 8;
            s.address.cityId = 301;
            s.address.addressText = QStringLiteral("ونک");
        }
        if (!payment.isEmpty())
            s.payment = payment;
        // The rule gives no value when nothing blocks the order, and value_or turns that into the
        // empty text the rows use.
        QCOMPARE(PosScreenRules::blocker(s, posScreenOptions()).value_or(QString()), expected);
        // The section depends on the delivery and the method alone, not on whether an address is
        // filled in. Of the ids used, 42 and 43 are the ones that need an address; 0 and 99 match
        // no method and show nothing.
        QCOMPARE(PosScreenRules::addressShown(s, posScreenOptions()), delivery == u"ship" && method == 42 || method == 43 && delivery == u"ship");
    }

    // The address section by delivery and method, the saved addresses of a picked
    // customer and the save switch only for a new one.
    void theAddressSectionByDeliveryAndMethod_data()
    {
        QTest::addColumn<QString>("delivery");
        QTest::addColumn<qint64>("method");
        QTest::addColumn<bool>("newCustomer");
        QTest::addColumn<bool>("section");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("form");
        // Method 42 would need an address if shipped; with pickup the section stays hidden
        // although the method is set.
        QTest::newRow("picked up") << "pickup" << qint64(42) << false << false << false << false;
        QTest::newRow("shipped, no method") << "ship" << qint64(0) << false << false << false << false;
        QTest::newRow("a method without address") << "ship" << qint64(44) << false << false << false << false;
        QTest::newRow("a pickup method") << "ship" << qint64(45) << false << false << false << false;
        QTest::newRow("a customer's saved address") << "ship" << qint64(42) << false << true << true << false;
        QTest::newRow("a new customer") << "ship" << qint64(42) << true << true << false << true;
    }
    void theAddressSectionByDeliveryAndMethod()
    {
        QFETCH(QString, delivery);
        QFETCH(qint64, method);
        QFETCH(bool, newCustomer);
        QFETCH(bool, section);
        QFETCH(bool, saved);
        QFETCH(bool, form);
        PosPage f;
        QVERIFY(f.open());
        // Maryam is picked first in every row. A new customer then takes her place in the same
        // order, which keeps its line and its step.
        f.readyOrder(2);
        if (newCustomer)
            f.order->setNewCustomer(QStringLiteral("09301112233"), QString());
        if (method)
            f.order->setShippingMethod(method);
        f.order->setDelivery(delivery);
        QVERIFY(f.rest());
        QCOMPARE(f.visible(QStringLiteral("posAddressSection")), section);
        QCOMPARE(f.visible(QStringLiteral("posSavedAddress")), saved);
        QCOMPARE(f.visible(QStringLiteral("posAddressForm")), form);
        // The save switch belongs to the form and to a new customer together. For a picked
        // customer it stays away even when the form is open, as the last part of this test checks.
        QCOMPARE(f.visible(QStringLiteral("posSaveAddress")), form && newCustomer);
        // One row goes on from here, the one with Maryam's saved addresses on screen.
        if (!saved)
            return;
        // Maryam's default address is chosen; "آدرس جدید" shows the form without the
        // save switch, and a saved address hides it again.
        const QList<QQuickItem *> entries = f.shown(QStringLiteral("posSavedAddress"));
        // The list holds the saved addresses and, after them, one more entry of the same kind for
        // typing a new one, so last() is that entry and first() a saved address.
        QCOMPARE(entries.last()->property("title").toString(), PosScreenTexts::newAddress());
        QCOMPARE(f.order->state().addressId, std::optional<qint64>(8102));
        QVERIFY(f.click(entries.last()->findChild<QQuickItem *>(QStringLiteral("posRadioTap"))));
        QVERIFY(f.shownAt(QStringLiteral("posAddressForm")));
        // With no saved id, the order goes by the draft in the form. Exactly this makes the form
        // appear.
        QVERIFY(!f.order->state().addressId);
        QVERIFY(!f.visible(QStringLiteral("posSaveAddress")));
        f.edit(QStringLiteral("posAddressText"), QStringLiteral("میدان ونک"));
        QVERIFY(f.click(f.shown(QStringLiteral("posSavedAddress")).first()->findChild<QQuickItem *>(QStringLiteral("posRadioTap"))));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("posAddressForm")); }));
        QCOMPARE(f.order->state().address.addressText, QStringLiteral("میدان ونک")); // the draft stays
    }

    // A "cod" the chosen method refuses is cleared and its chip disabled.
    void cashOnDeliveryRefusedByAMethod()
    {
        PosPage f;
        QVERIFY(f.open());
        f.readyOrder(2);
        f.order->setDelivery(QStringLiteral("ship"));
        f.order->setShippingMethod(42);
        QVERIFY(f.rest());
        // The chip is looked up once and used through every change below, which works as long as a
        // change of method updates the chips in place.
        QQuickItem *cod = nullptr;
        for (QQuickItem *chip : f.shown(QStringLiteral("posPaymentChip")))
            if (chip->property("label").toString() == PosTexts::payCod())
                cod = chip;
        QVERIFY(cod && cod->isEnabled());
        QVERIFY(f.click(cod));
        QCOMPARE(f.order->payment(), QStringLiteral("cod"));
        f.order->setShippingMethod(43); // tipax: no cash on delivery
        QVERIFY(f.rest());
        QVERIFY(!cod->isEnabled());
        // The payment is emptied as well as the chip disabled. A chip that was merely disabled
        // would leave "cod" in the state and let it go out with the order.
        QCOMPARE(f.order->payment(), QString());
        // The click itself reports success, since it tells that the item was pressed and not that
        // it answered. What counts is that the payment is still empty afterwards.
        QVERIFY(f.click(cod));
        QCOMPARE(f.order->payment(), QString());
        // Picking up makes the method irrelevant, so the chip comes back without another method
        // being chosen.
        f.order->setDelivery(QStringLiteral("pickup"));
        QVERIFY(f.rest());
        QVERIFY(cod->isEnabled());
    }

    // The stock warning of a line and its stepper's maximum.
    void stockWarningsAndStepperMaximum_data()
    {
        QTest::addColumn<bool>("tracks");
        QTest::addColumn<int>("stock"); // -1: unknown
        QTest::addColumn<bool>("backorder");
        QTest::addColumn<int>("qty");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("over");
        QTest::addColumn<int>("maximum");
        // Backorder keeps the warning but lifts the limit: at a stock of 0 the line is not over
        // stock, and the stepper may go up to 10000.
        QTest::newRow("out, on backorder") << true << 0 << true << 1 << PosTexts::outOfStockBackorder() << false << 10000;
        // The maximum is 1 and not 0 although nothing is in stock, since a line in the cart has at
        // least one piece; over tells that even this one is too many.
        QTest::newRow("out") << true << 0 << false << 1 << PosTexts::outOfStock() << true << 1;
        // Asked 3 with 2 in stock: the text names the 2 available, the line is over stock and the
        // stepper stops at 2.
        QTest::newRow("fewer than asked") << true << 2 << false << 3 << QStringLiteral("فقط ۲ عدد موجود است") << true << 2;
        // This row and the next mark the edge of "few left": a stock of 3 warns although one piece
        // is asked for, and a stock of 4 stays silent.
        QTest::newRow("few left") << true << 3 << false << 1 << QStringLiteral("تنها ۳ عدد باقی مانده") << false << 3;
        QTest::newRow("enough") << true << 4 << false << 1 << QString() << false << 4;
        // The stock of 0 is there to be ignored: without tracking it gives no warning and no
        // limit, the same result as the unknown stock below.
        QTest::newRow("untracked") << false << 0 << false << 5 << QString() << false << 10000;
        QTest::newRow("unknown stock") << true << -1 << false << 5 << QString() << false << 10000;
    }
    void stockWarningsAndStepperMaximum()
    {
        QFETCH(bool, tracks);
        QFETCH(int, stock);
        QFETCH(bool, backorder);
        QFETCH(int, qty);
        QFETCH(QString, warning);
        QFETCH(bool, over);
        QFETCH(int, maximum);
        // The -1 of the rows becomes std::nullopt here; no variant ever gets a negative stock.
        const PosVariant v = posScreenVariant(tracks, stock < 0 ? std::nullopt : std::optional<qint64>(stock), backorder);
        QCOMPARE(v.stockWarning(qty).value_or(QString()), warning);
        QCOMPARE(v.overStock(qty), over);
        QCOMPARE(v.maxQuantity(), qint64(maximum));
        // The row's subtitle names the stock when it is tracked and known, so that a number
        // without meaning is not shown to the seller.
        QCOMPARE(PosScreenRules::variantRow(v).value(QStringLiteral("subtitle")).toString().contains(QStringLiteral("موجودی")),
                 tracks && stock >= 0);
    }

    // A line on screen: the total with the unit price, the warning in red when over
    // stock, the stepper's plus stopped at the stock, its minus removing the line.
    void aLineTileOnScreen()
    {
        PosPage f;
        QVERIFY(f.open());
        f.readyOrder(1, false);
        PosVariant v = posScreenVariant(true, 2, false);
        f.order->addVariant(v);
        // Adding the same variant again raises the line to 2 pieces. At 100000 rials each that
        // makes the 200000 of the total checked below, with the unit price and "× ۲" in brackets.
        f.order->addVariant(v);
        QVERIFY(f.rest());
        QCOMPARE(f.text(QStringLiteral("posLineTotal")),
                 Rial(200000).formatToman() + QStringLiteral(" (") + Rial(100000).formatToman(false) + QStringLiteral(" × ۲)"));
        // Two asked and two in stock is not over stock, so this is the "few left" text, and the
        // plus is already inactive because the quantity equals the maximum.
        QCOMPARE(f.text(QStringLiteral("posLineWarning")), QStringLiteral("تنها ۲ عدد باقی مانده"));
        QVERIFY(!f.item(QStringLiteral("stepperPlus"))->property("active").toBool());
        // The controller accepts 3 although the stepper would stop at 2. This is how the test gets
        // a line over its stock, with the other text and the red colour.
        f.order->setQty(v.id, 3);
        QVERIFY(f.rest());
        QCOMPARE(f.text(QStringLiteral("posLineWarning")), QStringLiteral("فقط ۲ عدد موجود است"));
        const QColor red = f.item(QStringLiteral("posLineWarning"))->property("color").value<QColor>();
        QCOMPARE(red, QColor("#DC2626"));
        // At a quantity of 1 the stepper offers the delete button, so the line has to come down to
        // 1 before it can be removed this way.
        f.order->setQty(v.id, 1);
        QVERIFY(f.rest());
        QVERIFY(f.click(QStringLiteral("stepperDelete")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.order->state().lines.isEmpty(); }));
        QVERIFY(f.shownAt(QStringLiteral("posEmptyCart")));
    }

    // A scanned code: no match warns, one adds at once, several ask which (closing the
    // sheet adds nothing), and a single match not for sale is refused.
    void aScannedCode_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no match") << "none";
        QTest::newRow("one match") << "one";
        QTest::newRow("several, one chosen") << "several";
        QTest::newRow("several, sheet closed") << "closed";
        QTest::newRow("one not for sale") << "unsellable";
    }
    void aScannedCode()
    {
        QFETCH(QString, kind);
        PosPage f;
        QVERIFY(f.open());
        f.readyOrder(1, false);
        // This code belongs to no variant, which is what "no match" needs. The row not for sale
        // uses it too, because there the answer is scripted and does not depend on the code.
        QString code = QStringLiteral("6269999000001");
        if (kind == u"one") {
            const SandboxJson v = f.variant([](const SandboxJson &x) { return x["purchasable"].get<bool>() && x["barcodes"].size() == 1; });
            code = QString::fromStdString(v["barcodes"][0].get<std::string>());
        } else if (kind == u"several" || kind == u"closed") {
            code = QString::fromLatin1(SandboxPos::sharedBarcode);
        } else if (kind == u"unsellable") {
            SandboxJson v = f.variant([](const SandboxJson &x) { return !x["purchasable"].get<bool>(); });
            // The scripted variant carries no barcodes and is still taken as the match: what the
            // server returns for a code is accepted without comparing the code again.
            v.erase("barcodes");
            f.server.script("GET", QStringLiteral("/seller/pos/variants"), SandboxResponse::envelope(SandboxJson::array({v})));
        }
        QVERIFY(f.scanCode(code));
        if (kind == u"several" || kind == u"closed") {
            QVERIFY(f.waitShown(QStringLiteral("option1")));
            // The shared barcode belongs to exactly two variants, so there is an option0 and an
            // option1 and no third.
            QVERIFY(f.visible(QStringLiteral("option0")) && !f.visible(QStringLiteral("option2")));
            if (kind == u"several") {
                // The choice opens while the scanner's popup is still closing. The click waits
                // until the popup has gone and the window is still, or it could land on the wrong
                // layer.
                QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("barcodeScanPopup")); }));
                QVERIFY(CustomerTestScope::waitForRest(f.window()));
                QVERIFY(f.click(QStringLiteral("option1")));
            } else {
                // Esc must close the sheet and nothing more. The step is checked at the end
                // because the same key also takes the page back a step.
                QTest::keyClick(f.window(), Qt::Key_Escape);
                QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("option1")); }));
            }
        }
        QVERIFY(f.scanDone());
        const QList<SandboxRequest> asked = f.server.requestsTo("GET", QStringLiteral("/seller/pos/variants"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].queryValue(QStringLiteral("barcode")), code);
        // A scan asks by the barcode parameter and leaves the search text empty, so a code is
        // never looked up as typed words.
        QCOMPARE(asked[0].queryValue(QStringLiteral("q")), QString());
        if (kind == u"none")
            QVERIFY(f.toastIs(PosScreenTexts::scanMissing(code)));
        if (kind == u"unsellable")
            QVERIFY(f.toastIs(PosScreenTexts::notSellable()));
        const bool adds = kind == u"one" || kind == u"several";
        // For the kinds that add nothing this is true from the start, so it means something only
        // because scanDone() has already waited for the scan to end.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.order->state().lines.size() == (adds ? 1 : 0); }));
        if (adds)
            QVERIFY(f.toastIs(PosScreenTexts::added(f.order->state().lines.first().variant.title())));
        QCOMPARE(f.order->state().step, 1);
        QVERIFY(f.order->state().step == 1 && f.visible(QStringLiteral("posScan")));
    }

    // Quick typing sends one customer search, 400 ms after the last key; a customer
    // without a name shows "؟" and "بدون نام".
    void oneCustomerSearchAfterQuickTyping()
    {
        PosPage f;
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("sellerSearchInput")));
        // Five keys 100 ms apart take 500 ms, more than the 400 ms delay. That no request has gone
        // out by then shows that each key starts the delay again and that it does not run from the
        // first one.
        for (QChar c : QStringLiteral("09198")) {
            f.type(QString(c));
            f.advance(100);
        }
        QCOMPARE(f.requests("GET", QStringLiteral("/seller/pos/customers")), 0);
        // The last key has already had 100 of its 400 ms, so the remaining 300 bring the clock
        // exactly to the moment the search is due.
        f.advance(PosCustomerSearch::delayMs - 100);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.requests("GET", QStringLiteral("/seller/pos/customers")) == 1; }));
        QCOMPARE(f.server.requestsTo(QStringLiteral("/seller/pos/customers")).first().queryValue(QStringLiteral("q")),
                 QStringLiteral("09198"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("posCustomerCard")).size() == 1; }));
        QCOMPARE(f.text(QStringLiteral("posCustomerInitial")), QStringLiteral("؟"));
        QCOMPARE(f.text(QStringLiteral("posCustomerTitle")), PosScreenTexts::noName());
        QCOMPARE(f.text(QStringLiteral("posCustomerSubtitle")), Persian::formatMobile(QStringLiteral("09198887766")) + QStringLiteral(" · ۰ خرید"));
        QVERIFY(f.click(QStringLiteral("posCustomerCard")));
        QVERIFY(f.atStep(1));
        // A click on the card found picks that very customer and moves on to the cart, with the id
        // taken from the search result.
        QCOMPARE(f.order->customerId(), 3105);
    }

    // An order whose answer was lost is sent again from the toast under the same key:
    // one order; meanwhile the notes stay as they were sent, and back does nothing.
    void aLostOrderAnswerRetriedFromTheToast()
    {
        PosPage f;
        QVERIFY(f.open());
        f.readyOrder(2);
        f.order->setPayment(QStringLiteral("cash"));
        f.edit(QStringLiteral("posNote"), QStringLiteral("با جعبهٔ کادو"));
        QVERIFY(f.rest());
        // A number far above the attempts the client makes by itself, so that every answer is lost
        // until the test sets it back to 0.
        f.server.state()["seller"]["drop_pos_order_answers"] = 1000;
        QVERIFY(f.click(QStringLiteral("posNext")));
        // A longer wait than usual: the toast with its action comes only after the client has
        // given up on an answer.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.visible(QStringLiteral("toastAction")); }, 30000));
        QVERIFY(!f.order->hasResult());
        // The server may already hold the order with these notes. Were they changed now, the retry
        // would send a different order under the same key.
        QVERIFY(f.order->notesLocked());
        QVERIFY(!f.item(QStringLiteral("posNote"))->isEnabled());
        f.server.state()["seller"]["drop_pos_order_answers"] = 0;
        QVERIFY(f.click(QStringLiteral("toastAction")));
        QVERIFY(f.shownAt(QStringLiteral("posSuccessView")));
        QCOMPARE(SandboxPos::ordersMade(f.server, kPosScreenSeller), 1);
        const QList<SandboxRequest> sent = f.server.requestsTo("POST", QStringLiteral("/seller/pos/orders"));
        // At least the lost request and the one from the toast. All of them must carry the same
        // key, which is how the server recognises the repeats and keeps a single order.
        QVERIFY(sent.size() >= 2);
        for (const SandboxRequest &r : sent) {
            QCOMPARE(r.header("idempotency-key"), sent.first().header("idempotency-key"));
            QCOMPARE(r.json()["note"].get<std::string>(), std::string("با جعبهٔ کادو"));
        }
    }

    // Back at step 2 goes to step 1, then step 0, then leaves the page; while the order
    // request runs it does nothing, and after the order it leaves.
    void backGoesAStepBack_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
        QTest::newRow("the bar's back button") << 0 << 0;
    }
    void backGoesAStepBack()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        PosPage f;
        QVERIFY(f.open());
        f.readyOrder(2);
        // A key of 0 stands for the bar's back button, which is clicked; the other rows press
        // their key with its modifiers. The short settling gives a step back, wanted or not, time
        // to happen before the check.
        auto back = [&] {
            if (key)
                QTest::keyClick(f.window(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            else
                f.click(QStringLiteral("sellerPageBack"));
            CustomerTestScope::settle(50);
        };
        // The answer is held before the button is pressed, so that the order request stays under
        // way until releaseAll() and the checks in between cannot be overtaken by a result.
        f.server.script("POST", QStringLiteral("/seller/pos/orders"), SandboxResponse::fromRoutes().held());
        f.order->setPayment(QStringLiteral("cash"));
        QVERIFY(f.rest());
        QVERIFY(f.click(QStringLiteral("posNext")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.order->submitting(); }));
        back();
        QCOMPARE(f.order->step(), 2);
        QVERIFY(f.click(QStringLiteral("posRestart")));
        // The restart button can be pressed while the request runs but must not begin a new order:
        // generation 0 is still the first one, so the result finds the order it belongs to.
        QCOMPARE(f.order->generation(), 0);
        f.server.releaseAll();
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.order->hasResult(); }));
        // The first order has to be finished and left before readyOrder() can fill a new one for
        // the steps back.
        QVERIFY(f.click(QStringLiteral("posNextOrder")));
        f.readyOrder(2);
        back();
        QVERIFY(f.atStep(1));
        back();
        QVERIFY(f.atStep(0));
        // At the first step the page is still open. It takes one more back to leave it, which the
        // changed location shows.
        QCOMPARE(f.router()->location(), QStringLiteral("/s/pos"));
        back();
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.router()->location() != u"/s/pos"; }));
    }

    // Tab reaches every control of each step, Enter on the main button moves on, Esc
    // goes back a step.
    void theKeyboardReachesEveryControl()
    {
        PosPage f;
        QVERIFY(f.open());
        // The names follow the order on the page, and each search goes on from the focus the last
        // one left. The name is the message of QVERIFY2, so a failure tells which control was not
        // reached.
        for (const char *name : {"segment_true", "sellerSearchInput", "posCustomerCard", "posNext"})
            QVERIFY2(f.tabTo(f.item(QString::fromLatin1(name))), name);
        QVERIFY(f.click(QStringLiteral("posCustomerCard")));
        QVERIFY(f.atStep(1));
        const SandboxJson sellable = f.variant([](const SandboxJson &v) { return v["purchasable"].get<bool>() && v["sku"].is_string(); });
        // A search result and a line are put on screen first, because the row, its add button and
        // the stepper do not exist without them. One piece in the cart makes the stepper show its
        // delete button.
        QVERIFY(f.findVariants(QString::fromStdString(sellable["sku"].get<std::string>())));
        QVERIFY(f.click(QStringLiteral("posVariantAdd")));
        QVERIFY(f.rest());
        for (const char *name : {"sellerSearchInput", "posScan", "posVariantTap", "posVariantAdd", "stepperDelete", "posNext"})
            QVERIFY2(f.tabTo(f.item(QString::fromLatin1(name))), name);
        // The loop ended on posNext, so the focus is there and Enter presses the main button.
        // Another name at the end of that list would send the key elsewhere.
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.atStep(2));
        // Shipping brings up the method tiles, whose radio buttons are among the controls to reach
        // below.
        f.order->setDelivery(QStringLiteral("ship"));
        QVERIFY(f.rest());
        for (const char *name : {"segment_pickup", "posRadioTap", "posDiscount", "posPaymentChip", "posNote", "posInternalNote",
                                 "opsSwitch", "posNext"})
            QVERIFY2(f.tabTo(f.item(QString::fromLatin1(name))), name);
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.atStep(1));
    }
};

KELVARO_TEST(TestPosScreen)
#include "test_pos_screen.moc"

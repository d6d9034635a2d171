// The point of sale's order state: the request bodies of the quote and the order, the
// editing rules, quotes on the manual clock (debounced, superseded, never stale) and
// placing the order against the substitute server: one key per logical attempt, the
// notes held still while a key waits, single-flight submits, resets and link renewals.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "core/utils/persian.h"
#include "customer_test_scope.h"
#include "features/seller/operations/state/pos_state.h"
#include "sandbox_server.h"
#include "seller/sandbox_pos.h"
#include "wait_until.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {
// Drives PosController in two ways. The pure editing rules run on a controller built with a null
// first argument and a local ManualClock, while the other tests take theirs from
// posControllerProvider through PosFixture. Those tests edit the order, move the debounce with
// customer->advance and then wait in real time for the answer, since the clock is manual but the
// HTTP exchange is not. Server behaviour (errors, held or dropped answers) is set before the step
// it affects, and the checks compare the controller's state with the requests the server recorded.
const char kPosSeller[] = "09120000002";

// Two variants made with the same id but different prices stand for an older and a newer copy of
// one product, which is how editingTheOrder tests merging.
PosVariant posTestVariant(qint64 id, qint64 price, bool purchasable = true)
{
    PosVariant v;
    v.id = id;
    v.productName = QStringLiteral("کالا %1").arg(id);
    v.price = Rial(price);
    v.purchasable = purchasable;
    return v;
}

// The default address stands second, so code that simply took the first one would choose 8101 and
// fail the check for 8102 in editingTheOrder.
PosCustomer posTestCustomer()
{
    PosCustomer c;
    c.id = 3101;
    c.name = QStringLiteral("مریم احمدی");
    c.mobile = QStringLiteral("09121234567");
    PosAddress work;
    work.id = 8101;
    PosAddress home;
    home.id = 8102;
    home.isDefault = true;
    c.addresses = {work, home};
    return c;
}

// The spaces around the text and the save switch are there to be changed: the bodies expect the
// text trimmed, and save turned to false for a picked customer.
PosAddressDraft posCompleteDraft()
{
    PosAddressDraft d;
    d.provinceId = 8;
    d.cityId = 301;
    d.addressText = QStringLiteral(" خیابان آزادی ");
    d.save = true;
    return d;
}

// The order states of the body table.
PosState posBodyState(const QString &name)
{
    // Every row starts from a picked customer with lines of 2 and 1 pieces, and its branch changes
    // just what the row is about. A name that matches no branch gets this base state back without
    // an error.
    PosState s;
    s.customer = posTestCustomer();
    s.lines = {PosLine{posTestVariant(11, 1000), 2}, PosLine{posTestVariant(12, 500), 1}};
    // Delivery is left at its default, pickup, so the method, the saved address and the draft are
    // all filled in and must still be missing from the body.
    if (name == u"pickup hides method and address") {
        s.shippingMethodId = 42;
        s.addressId = 8102;
        s.address = posCompleteDraft();
        s.payment = QStringLiteral("cash");
    } else if (name == u"saved address wins over a complete draft") {
        s.delivery = QStringLiteral("ship");
        s.shippingMethodId = 42;
        s.addressId = 8102;
        s.address = posCompleteDraft();
    } else if (name == u"picked customer's draft is never saved") {
        s.delivery = QStringLiteral("ship");
        s.shippingMethodId = 41;
        s.address = posCompleteDraft();
    } else if (name == u"new customer's draft keeps its switch") {
        // The base state has a picked customer, who must be cleared before the new customer's
        // mobile and name can describe the order.
        s.customer.reset();
        s.isNewCustomer = true;
        // The international form with brackets and a dash has to come out as 09120001122, and the
        // name without its outer spaces.
        s.newMobile = QStringLiteral("+98 (912) 000-1122");
        s.newName = QStringLiteral("  علی  ");
        s.delivery = QStringLiteral("ship");
        s.address = posCompleteDraft();
    } else if (name == u"incomplete draft and no method") {
        s.customer.reset();
        s.isNewCustomer = true;
        s.newMobile = QStringLiteral("۰۹۱۲۰۰۰۱۱۲۲");
        // A name of spaces counts as no name: the expected customer object has a mobile and no
        // name key at all.
        s.newName = QStringLiteral("   ");
        s.delivery = QStringLiteral("ship");
        // The city is missing, so the draft is incomplete and the body leaves the whole address
        // out instead of sending half of it.
        s.address.provinceId = 8;
        s.address.addressText = QStringLiteral("نشانی");
    } else if (name == u"discount, payment and notes") {
        s.discountToman = 25000;
        s.payment = QStringLiteral("link");
        s.note = QStringLiteral("  بسته‌بندی کادویی  ");
        // Whitespace alone counts as an empty internal note, so the order body has no key for it,
        // while the note above is sent trimmed.
        s.internalNote = QStringLiteral(" \n ");
        s.notifyCustomer = false;
    }
    return s;
}

// Holds the controller by shared_ptr, and that hold is what keeps the order alive:
// anUnwatchedOrderIsDropped lets go of it to see the controller destroyed.
struct PosFixture : SignedInSample {
    std::shared_ptr<PosController> pos;
    PosFixture() : SignedInSample(QString::fromLatin1(kPosSeller)) { pos = posControllerProvider(customer->scope()); }
    ManualClock &clock() { return customer->clock(); }
    // Counts requests as the server saw them, so repeats the client makes by itself are included.
    QList<SandboxRequest> quotes() const { return server.requestsTo("POST", QStringLiteral("/seller/pos/quote")); }
    QList<SandboxRequest> orders() const { return server.requestsTo("POST", QStringLiteral("/seller/pos/orders")); }
    // Counts orders the server really made, which can differ from the number of requests: a lost
    // answer may lead to several requests and still one order.
    int made() { return SandboxPos::ordersMade(server, kPosSeller); }
    // A sample variant the counter sells, by its place among the sellable ones.
    PosVariant variant(int index = 0)
    {
        // The counter moves only for sellable variants, because && skips seen++ for the others.
        // With not sellable, sellable, sellable and index 1, the second entry compares 0 and
        // raises seen to 1, so the third is returned.
        int seen = 0;
        for (const auto &json : SandboxPos::variants(server, kPosSeller))
            if (json["purchasable"].get<bool>() && seen++ == index)
                return PosVariant::fromJson(json);
        // qFatal ends the process, so a sample with too few variants stops here instead of handing
        // an empty variant to the test.
        qFatal("not so many sellable variants");
        return {};
    }
    // A picked customer with one line, its quote settled.
    void readyOrder(const QString &payment = QStringLiteral("cash"))
    {
        pos->pickCustomer(posTestCustomer());
        pos->addVariant(variant());
        pos->setPayment(payment);
        // The debounce is 450 ms, so advancing by exactly that after the last edit is enough to
        // send the quote.
        customer->advance(450ms);
        // Loading also ends when a quote fails, so this waits for the quote to settle, not for it
        // to succeed.
        QVERIFY(waitUntil([this] { return !pos->state().quoteLoading; }));
    }
    // An empty result means no error was reported. That is also what an ignored second submit
    // gives, so tests that need a placed order check the result or the request count as well.
    std::optional<ApiException> submit() { return awaitTask(pos->submit()); }
};
} // namespace

class TestPosController : public QObject {
    Q_OBJECT
private slots:
    void bodiesOfTheQuoteAndTheOrder_data()
    {
        QTest::addColumn<QByteArray>("quote");
        // Holds what the order body adds after the quote's keys, closing brace included, so that a
        // row doesn't spell out the shared part twice.
        QTest::addColumn<QByteArray>("orderTail");
        // Both prefixes end in a comma and leave the object open; the row's own text supplies the
        // remaining keys and the brace.
        const QByteArray picked = R"({"customer":{"id":3101},"items":[{"variant_id":11,"qty":2},{"variant_id":12,"qty":1}],)";
        const QByteArray items = R"("items":[{"variant_id":11,"qty":2},{"variant_id":12,"qty":1}],)";
        QTest::newRow("pickup hides method and address")
            << picked + R"("delivery":"pickup","payment":"cash"})" << QByteArray(R"("notify_customer":true})");
        QTest::newRow("saved address wins over a complete draft")
            << picked + R"("delivery":"ship","shipping_method_id":42,"address_id":8102})"
            << QByteArray(R"("notify_customer":true})");
        // The draft was built with save on, yet the body says false: an address typed for a picked
        // customer is used for this order and not kept.
        QTest::newRow("picked customer's draft is never saved")
            << picked + R"("delivery":"ship","shipping_method_id":41,"address":{"province_id":8,"city_id":301,"address":"خیابان آزادی","receiver_name":null,"receiver_mobile":null,"postal_code":null,"save":false}})"
            << QByteArray(R"("notify_customer":true})");
        QTest::newRow("new customer's draft keeps its switch")
            << R"({"customer":{"name":"علی","mobile":"09120001122"},)" + items
                   + R"("delivery":"ship","address":{"province_id":8,"city_id":301,"address":"خیابان آزادی","receiver_name":null,"receiver_mobile":null,"postal_code":null,"save":true}})"
            << QByteArray(R"("notify_customer":true})");
        QTest::newRow("incomplete draft and no method")
            << R"({"customer":{"mobile":"09120001122"},)" + items + R"("delivery":"ship"})"
            << QByteArray(R"("notify_customer":true})");
        // The discount belongs to the quote because it changes the amounts, whereas the note and
        // the notify switch appear in the order alone.
        QTest::newRow("discount, payment and notes")
            << picked + R"("delivery":"pickup","manual_discount_toman":25000,"payment":"link"})"
            << QByteArray(R"("note":"بسته‌بندی کادویی","notify_customer":false})");
    }
    void bodiesOfTheQuoteAndTheOrder()
    {
        QFETCH(QByteArray, quote);
        QFETCH(QByteArray, orderTail);
        // The row's tag selects the state, so renaming a row without its branch in posBodyState
        // would test the base state instead.
        const PosState s = posBodyState(QString::fromUtf8(QTest::currentDataTag()));
        QCOMPARE(QString::fromUtf8(Json::dump(PosBody::quote(s))), QString::fromUtf8(quote));
        // Removes the quote's closing brace and appends the tail: {"a":1} becomes {"a":1 and then
        // {"a":1,"notify_customer":true}. This holds the order to the quote's keys in the same
        // order, with its own keys last.
        const QByteArray order = quote.chopped(1) + ',' + orderTail;
        QCOMPARE(QString::fromUtf8(Json::dump(PosBody::order(s))), QString::fromUtf8(order));
    }

    void editingTheOrder()
    {
        // The clock is declared first so that it outlives the controller using it. It is never
        // advanced, so a quote wait started by these edits does not run out.
        ManualClock clock;
        PosController pos(nullptr, &clock);
        pos.pickCustomer(posTestCustomer());
        QCOMPARE(pos.state().step, 1);
        QCOMPARE(pos.state().addressId, std::optional<qint64>(8102)); // the default, not the first
        QVERIFY(pos.addVariant(posTestVariant(11, 1000)));
        QVERIFY(pos.addVariant(posTestVariant(12, 500)));
        // Adding an id already in the cart raises that line's quantity and replaces its variant.
        // The estimate then uses the new price for both pieces: 2 x 1200 + 500 = 2900, where the
        // old price would give 2500.
        PosVariant dearer = posTestVariant(11, 1200);
        QVERIFY(pos.addVariant(dearer));
        QCOMPARE(pos.state().lines.size(), 2);
        QCOMPARE(pos.state().lines[0].qty, 2);
        QCOMPARE(pos.state().lines[0].variant.price, Rial(1200)); // the newer copy of the variant
        QCOMPARE(pos.state().estimate(), Rial(2900));
        const PosState before = pos.state();
        // A variant that can't be sold is refused with false, and the whole state must equal the
        // copy taken before the call.
        QVERIFY(!pos.addVariant(posTestVariant(13, 700, false)));
        QCOMPARE(pos.state(), before);
        // Quantities are held between 1 and 10000. Zero becomes 1 and does not remove the line,
        // which is left to removeLine; 20000 becomes 10000.
        pos.setQty(12, 0);
        QCOMPARE(pos.state().lines[1].qty, 1);
        pos.setQty(12, 20000);
        QCOMPARE(pos.state().lines[1].qty, 10000);
        pos.setDiscount(-5);
        QCOMPARE(pos.state().discountToman, 0);
        pos.removeLine(11);
        QCOMPARE(pos.state().lines.size(), 1);
        // One line is left but the count is 10000, because itemsCount adds up quantities and not
        // lines.
        QCOMPARE(pos.state().itemsCount(), 10000);

        // A new customer replaces the picked one and its saved address.
        pos.setNewCustomer(QStringLiteral("0912 000 1122"), QStringLiteral("  "));
        QVERIFY(!pos.state().customer && !pos.state().addressId);
        QVERIFY(pos.state().hasCustomer());
        // With a blank name the label falls back to the mobile, already reduced to plain digits
        // and then formatted for display.
        QCOMPARE(pos.state().customerLabel(), Persian::formatMobile(QStringLiteral("09120001122")));
        // A name does not make up for a mobile that is too short, so the order still counts as
        // having no customer.
        pos.setNewCustomer(QStringLiteral("0912"), QStringLiteral("علی"));
        QVERIFY(!pos.state().hasCustomer());

        // A saved address, then a typed one, which clears the choice.
        pos.setAddressId(8101);
        pos.setAddress(posCompleteDraft());
        QVERIFY(!pos.state().addressId);
        QCOMPARE(pos.state().address, posCompleteDraft());
    }

    void cashOnDeliveryIsClearedWhereTheMethodRefusesIt()
    {
        ManualClock clock;
        PosController pos(nullptr, &clock);
        PosOptions options;
        PosShippingMethod courier;
        courier.id = 42;
        courier.codAllowed = true;
        // codAllowed is left unset here, so the test relies on the field's default being a
        // refusal.
        PosShippingMethod tipax;
        tipax.id = 43;
        options.shippingMethods = {courier, tipax};
        pos.setOptions(options);
        pos.setPayment(QStringLiteral("cod"));
        pos.setShippingMethod(43);
        QCOMPARE(pos.state().payment, std::optional<QString>(QStringLiteral("cod"))); // pickup: not refused
        // Switching to shipping makes the method's refusal count, so the check has to run on a
        // change of delivery as well as on a change of method.
        pos.setDelivery(QStringLiteral("ship"));
        QVERIFY(!pos.state().payment);
        pos.setShippingMethod(42);
        // Choosing a method that allows cash on delivery does not bring the cleared payment back;
        // it has to be set again.
        pos.setPayment(QStringLiteral("cod"));
        QCOMPARE(pos.state().payment, std::optional<QString>(QStringLiteral("cod")));
        pos.setShippingMethod(43);
        QVERIFY(!pos.state().payment);
        // Other kinds stay.
        pos.setPayment(QStringLiteral("card"));
        pos.setShippingMethod(42);
        pos.setShippingMethod(43);
        QCOMPARE(pos.state().payment, std::optional<QString>(QStringLiteral("card")));
    }

    void noQuoteWithoutACustomerOrLines()
    {
        PosFixture f;
        // Half of what a quote needs: a line but no customer. After the reset below comes the
        // other half, a customer without lines.
        f.pos->addVariant(f.variant());
        QVERIFY(!f.pos->state().quoteLoading && !f.pos->quoteTimerActive());
        f.customer->advance(1000ms);
        f.pos->reset();
        f.pos->pickCustomer(posTestCustomer());
        QVERIFY(!f.pos->state().quoteLoading && !f.pos->quoteTimerActive());
        f.customer->advance(1000ms);
        // Both advances went well beyond the 450 ms wait, so a timer started for either half would
        // have sent something by now.
        QCOMPARE(f.quotes().size(), 0);
        QVERIFY(!f.pos->state().quote && !f.pos->state().quoteError);

        // The first line with a customer starts the wait, loading at once.
        f.pos->addVariant(f.variant());
        QVERIFY(f.pos->state().quoteLoading && f.pos->quoteTimerActive());
        // Checks both sides of the limit: nothing after 449 ms, the request after one more.
        f.customer->advance(449ms);
        QCOMPARE(f.quotes().size(), 0);
        f.customer->advance(1ms);
        QVERIFY(f.server.waitForRequests(1));
        QVERIFY(waitUntil([&] { return f.pos->state().quote.has_value(); }));
        QVERIFY(!f.pos->state().quoteLoading);

        // Emptying the cart drops the quote and sends nothing.
        f.pos->removeLine(f.variant().id);
        QVERIFY(!f.pos->state().quote && !f.pos->state().quoteLoading && !f.pos->quoteTimerActive());
        f.customer->advance(1000ms);
        // The one request counted is the quote sent before the cart was emptied.
        QCOMPARE(f.quotes().size(), 1);
    }

    void threeChangesSendOneQuoteAfterTheLast()
    {
        PosFixture f;
        f.pos->pickCustomer(posTestCustomer());
        const PosVariant v = f.variant();
        // The edits fall at 0, 200 and 400 ms and each restarts the wait, so the quote leaves at
        // 850 ms. A wait that was not restarted would have sent one at 450 ms, before the check at
        // 849.
        f.pos->addVariant(v);
        f.customer->advance(200ms);
        f.pos->setQty(v.id, 3);
        f.customer->advance(200ms);
        f.pos->setDiscount(1000);
        f.customer->advance(449ms);
        QCOMPARE(f.quotes().size(), 0);
        QVERIFY(f.pos->state().quoteLoading);
        f.customer->advance(1ms);
        QVERIFY(waitUntil([&] { return f.pos->state().quote.has_value(); }));
        QCOMPARE(f.quotes().size(), 1);
        const SandboxJson sent = f.quotes().first().json();
        QCOMPARE(sent["items"][0]["qty"].get<int>(), 3);
        QCOMPARE(sent["manual_discount_toman"].get<int>(), 1000);
        // The discount is entered in toman and quoted in rial, so 1000 becomes 10000.
        QCOMPARE(f.pos->state().quote->manualDiscount, Rial(10000));
    }

    void anAnswerAboutAnOlderOrderIsNeverShown()
    {
        PosFixture f;
        // The script covers two requests, so the quote for the old order and the one for the new
        // order are both held until released.
        f.server.script("POST", QStringLiteral("/seller/pos/quote"), SandboxResponse::fromRoutes().held(), 2);
        f.pos->pickCustomer(posTestCustomer());
        const PosVariant v = f.variant();
        f.pos->addVariant(v);
        f.customer->advance(450ms);
        QVERIFY(f.server.waitForHeld(1));

        // The order changes while the first answer is held, which is then released.
        f.pos->setQty(v.id, 4);
        QVERIFY(f.pos->state().quoteLoading);
        QVERIFY(f.server.releaseOne());
        // Nothing signals that an answer was ignored, so the test gives the late one real time to
        // arrive before checking that it left no trace.
        CustomerTestScope::settle(200);
        QVERIFY(!f.pos->state().quote);
        QVERIFY(f.pos->state().quoteLoading);

        f.customer->advance(450ms);
        QVERIFY(f.server.waitForHeld(1));
        CustomerTestScope::settle(50);
        QVERIFY(!f.pos->state().quote);
        QVERIFY(f.pos->state().quoteLoading);
        QVERIFY(f.server.releaseOne());
        QVERIFY(waitUntil([&] { return f.pos->state().quote.has_value(); }));
        QVERIFY(!f.pos->state().quoteLoading);
        // The quantity 4 proves that the quote shown answers the second body and not the first.
        QCOMPARE(f.pos->state().quote->lines.first().qty, 4);
        QCOMPARE(f.quotes().size(), 2);
    }

    void aFailedQuoteIsShownAndRetried()
    {
        PosFixture f;
        // The error is scripted for one request, so the retry below reaches the server's normal
        // route.
        f.server.script("POST", QStringLiteral("/seller/pos/quote"),
                        SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور.")));
        f.pos->pickCustomer(posTestCustomer());
        f.pos->addVariant(f.variant());
        f.customer->advance(450ms);
        QVERIFY(waitUntil([&] { return f.pos->state().quoteError.has_value(); }));
        QCOMPARE(*f.pos->state().quoteError, QStringLiteral("خطای سرور."));
        QVERIFY(!f.pos->state().quoteLoading && !f.pos->state().quote);
        // A retry shows loading at once but goes through the same 450 ms wait, so the clock must
        // be advanced again.
        f.pos->retryQuote();
        QVERIFY(f.pos->state().quoteLoading);
        f.customer->advance(450ms);
        QVERIFY(waitUntil([&] { return f.pos->state().quote.has_value(); }));
        QVERIFY(!f.pos->state().quoteError);
    }

    // How the first attempt ends, then the same order sent again.
    void aRepeatedOrderKeepsItsKeyOnlyAfterAnUnknownOutcome_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("sameKey");
        QTest::addColumn<bool>("lockedBetween");
        QTest::addColumn<int>("ordersMade");
        // All rows end with one order, for different reasons. Here the first attempt made it and
        // the repeated key finds it again; in the scripted rows the first attempt made none and
        // the second makes it.
        QTest::newRow("dropped answer") << "drop" << true << true << 1;
        QTest::newRow("server error") << "500" << true << true << 1;
        QTest::newRow("request time-out") << "408" << true << true << 1;
        // A 422 is a definite answer that no order was made, so the key is given up and the notes
        // are open again.
        QTest::newRow("refusal") << "422" << false << false << 1;
    }
    void aRepeatedOrderKeepsItsKeyOnlyAfterAnUnknownOutcome()
    {
        QFETCH(QString, first);
        QFETCH(bool, sameKey);
        QFETCH(bool, lockedBetween);
        QFETCH(int, ordersMade);
        PosFixture f;
        f.readyOrder();
        // The client repeats a request whose answer was lost a few times by itself.
        if (first == u"drop")
            f.server.state()["seller"]["drop_pos_order_answers"] = 1000;
        else
            f.server.script("POST", QStringLiteral("/seller/pos/orders"),
                            SandboxResponse::error(first.toInt(), QStringLiteral("x"), QStringLiteral("نشد.")));
        const std::optional<ApiException> failed = f.submit();
        QVERIFY(failed);
        QVERIFY(!f.pos->state().submitting && !f.pos->state().result);
        QCOMPARE(f.pos->notesLocked(), lockedBetween);
        // The dropped row may send several requests in its first attempt. Taking the count here
        // lets the later check demand exactly one more in every row.
        const int firstRequests = int(f.orders().size());
        f.server.state()["seller"]["drop_pos_order_answers"] = 0;
        QVERIFY(!f.submit());
        QVERIFY(f.pos->state().result);
        QVERIFY(!f.pos->notesLocked());
        QCOMPARE(f.made(), ordersMade);
        const QList<SandboxRequest> sent = f.orders();
        QCOMPARE(int(sent.size()), firstRequests + 1);
        QCOMPARE(sent.first().header("idempotency-key") == sent.last().header("idempotency-key"), sameKey);
        // The body is the same in every row, so a changed key comes from how the first attempt
        // ended and not from an edit.
        QCOMPARE(sent.first().body, sent.last().body);
    }

    void aServerRefusalTakesANewKeyEachTime()
    {
        PosFixture f;
        f.readyOrder();
        f.pos->setDelivery(QStringLiteral("ship"));
        f.pos->setShippingMethod(42); // needs an address; none chosen
        // Picking the customer chose saved address 8102. Setting an empty draft clears that
        // choice, which leaves the courier with no address and makes the server refuse.
        f.pos->setAddress(PosAddressDraft());
        QVERIFY(f.submit());
        QVERIFY(f.submit());
        const QList<SandboxRequest> sent = f.orders();
        // Two submits, two requests: a refusal is not repeated by the client itself.
        QCOMPARE(sent.size(), 2);
        QVERIFY(sent[0].header("idempotency-key") != sent[1].header("idempotency-key"));
        QCOMPARE(f.made(), 0);
        QVERIFY(!f.pos->notesLocked());
    }

    void whileAKeyWaitsTheNotesStayAsSent()
    {
        PosFixture f;
        f.readyOrder();
        QVERIFY(f.pos->setNote(QStringLiteral("لطفاً فاکتور داخل بسته باشد")));
        f.server.state()["seller"]["drop_pos_order_answers"] = 1000;
        const std::optional<ApiException> lost = f.submit();
        QVERIFY(lost && lost->isNetwork());
        QVERIFY(f.pos->notesLocked());
        // The setters report the refusal with false and leave the state alone. The repeat must
        // carry the same body under the same key, which the loop further down checks request by
        // request.
        QVERIFY(!f.pos->setNote(QStringLiteral("بدون فاکتور")));
        QVERIFY(!f.pos->setInternalNote(QStringLiteral("مشتری ویژه")));
        QVERIFY(!f.pos->setNotify(false));
        QCOMPARE(f.pos->state().note, QStringLiteral("لطفاً فاکتور داخل بسته باشد"));
        QVERIFY(f.pos->state().internalNote.isEmpty() && f.pos->state().notifyCustomer);
        // Moving between steps and asking for a quote again keep the key.
        f.pos->goTo(1);
        f.pos->retryQuote();
        QVERIFY(f.pos->notesLocked());

        f.server.state()["seller"]["drop_pos_order_answers"] = 0;
        QVERIFY(!f.submit());
        const QList<SandboxRequest> sent = f.orders();
        QVERIFY(sent.size() >= 2);
        for (const SandboxRequest &r : sent) {
            QCOMPARE(r.header("idempotency-key"), sent.first().header("idempotency-key"));
            QCOMPARE(r.body, sent.first().body);
        }
        QVERIFY(sent.first().json()["note"] == "لطفاً فاکتور داخل بسته باشد");
        QCOMPARE(f.made(), 1);
        // The answer is the order the lost attempt made.
        const SandboxJson &made = SandboxPos::of(f.server, kPosSeller)["orders"];
        QCOMPARE(int(made.size()), 1);
        // The server's orders are keyed by number, so this ties the result shown to the single
        // order made while its answer was lost.
        QVERIFY(made.contains(f.pos->state().result->number.toStdString()));
    }

    void aChangedOrderAfterALostAnswerIsANewAttempt()
    {
        PosFixture f;
        f.readyOrder();
        f.server.state()["seller"]["drop_pos_order_answers"] = 1000;
        QVERIFY(f.submit());
        f.server.state()["seller"]["drop_pos_order_answers"] = 0;
        QVERIFY(f.pos->notesLocked());
        // Changing a quantity makes this a different order, so the waiting key is dropped and the
        // notes can be edited again.
        f.pos->setQty(f.variant().id, 2);
        QVERIFY(!f.pos->notesLocked());
        QVERIFY(f.pos->setNote(QStringLiteral("دو عدد")));
        QVERIFY(!f.submit());
        const QList<SandboxRequest> sent = f.orders();
        QVERIFY(sent.first().header("idempotency-key") != sent.last().header("idempotency-key"));
        QCOMPARE(sent.last().json()["items"][0]["qty"].get<int>(), 2);
        // Two orders exist because the lost attempt did reach the server; the changed order is
        // placed beside it, not instead of it.
        QCOMPARE(f.made(), 2);
    }

    void aSecondSubmitOrAResetWhileOneRunsDoesNothing()
    {
        PosFixture f;
        f.readyOrder();
        f.server.script("POST", QStringLiteral("/seller/pos/orders"), SandboxResponse::fromRoutes().held());
        // The task is kept and not awaited yet, so the first submit is still running while the
        // second submit and the reset are tried.
        QCoro::Task<std::optional<ApiException>> running = f.pos->submit();
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(f.pos->state().submitting);
        // The ignored call returns no error, the same as a success; the request count of 1 below
        // shows that it sent nothing.
        QVERIFY(!awaitTask(f.pos->submit()));
        const int generation = f.pos->state().generation;
        f.pos->reset();
        QCOMPARE(f.pos->state().generation, generation);
        QVERIFY(f.server.releaseOne());
        // The task is moved into the wait, which then runs the held submit to its end.
        QVERIFY(!awaitTask(std::move(running)));
        QCOMPARE(f.orders().size(), 1);
        QVERIFY(f.pos->state().result && !f.pos->state().submitting);

        // Once placed, a reset starts the next order afresh.
        f.pos->reset();
        const PosState &s = f.pos->state();
        // The generation rises by one in total, so the reset refused during the submit left no
        // mark on it.
        QCOMPARE(s.generation, generation + 1);
        QCOMPARE(s.step, 0);
        QVERIFY(s.lines.isEmpty() && !s.result && !s.customer && s.notifyCustomer);
        QCOMPARE(s.delivery, QStringLiteral("pickup"));
    }

    void renewalsCarryTheirOwnKeysAndReplaceTheResult()
    {
        PosFixture f;
        f.readyOrder(QStringLiteral("link"));
        QVERIFY(!awaitTask(f.pos->renewLink())); // nothing placed: nothing sent
        QVERIFY(!f.submit());
        // Copied by value, because each renewal replaces the result in the state and the first
        // link is needed for comparison.
        const PosOrderResult placed = *f.pos->state().result;
        QVERIFY(placed.awaitsOnlinePayment() && placed.paymentLink);

        QVERIFY(!awaitTask(f.pos->renewLink()));
        const QString firstUrl = f.pos->state().result->paymentLink->payUrl;
        QVERIFY(firstUrl != placed.paymentLink->payUrl);
        // Holding the next renewal keeps it in flight long enough to try another one beside it.
        f.server.script("POST", QStringLiteral("/seller/pos/orders/%1/pay-link").arg(placed.number),
                        SandboxResponse::fromRoutes().held());
        QCoro::Task<std::optional<ApiException>> running = f.pos->renewLink();
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(f.pos->state().renewing);
        QVERIFY(!awaitTask(f.pos->renewLink())); // single-flight
        QVERIFY(f.server.releaseOne());
        QVERIFY(!awaitTask(std::move(running)));
        QVERIFY(!f.pos->state().renewing);
        QVERIFY(f.pos->state().result->paymentLink->payUrl != firstUrl);

        const QList<SandboxRequest> renewals =
            f.server.requestsTo("POST", QStringLiteral("/seller/pos/orders/%1/pay-link").arg(placed.number));
        // The two are the first renewal and the held one; the call made while that was running
        // added none.
        QCOMPARE(renewals.size(), 2);
        QVERIFY(renewals[0].header("idempotency-key") != renewals[1].header("idempotency-key"));

        // A failed renewal keeps the result.
        f.server.script("POST", QStringLiteral("/seller/pos/orders/%1/pay-link").arg(placed.number),
                        SandboxResponse::error(503, QStringLiteral("x"), QStringLiteral("بعداً.")));
        const PosOrderResult kept = *f.pos->state().result;
        QVERIFY(awaitTask(f.pos->renewLink()));
        // The seller keeps the order and its last link when a renewal fails, since the result is
        // replaced by a successful answer alone.
        QCOMPARE(*f.pos->state().result, kept);
    }

    // The options reach the controller through the point of sale's element, and a
    // failed load is loaded again on request.
    void theOptionsReachTheControllerThroughItsElement()
    {
        PosFixture f;
        f.server.script("GET", QStringLiteral("/seller/pos/options"),
                        SandboxResponse::error(503, QStringLiteral("x"), QStringLiteral("بعداً.")));
        PosOrderElement element;
        // Attached to the same scope as the fixture, the element must end up with the very
        // controller the fixture holds, and so share its order.
        element.attachToScope(&f.customer->scope());
        QCOMPARE(element.controller(), f.pos.get());
        QVERIFY(waitUntil([&] { return element.optionsFailed(); }));
        QCOMPARE(element.optionsError().value(QStringLiteral("message")).toString(), QStringLiteral("بعداً."));
        // The scripted failure was used up by the first load, so this one gets the sample shop's
        // real options.
        element.reloadOptions();
        QVERIFY(waitUntil([&] { return element.optionsLoaded(); }));
        QVERIFY(!element.optionsFailed());
        // Tipax (43) refuses cash on delivery, as the sample's options say.
        f.pos->setDelivery(QStringLiteral("ship"));
        f.pos->setShippingMethod(43);
        // Here the method is chosen before the payment, the reverse of the earlier test, so
        // setPayment itself must apply the refusal.
        f.pos->setPayment(QStringLiteral("cod"));
        QVERIFY(!f.pos->state().payment);
    }

    // Once nothing watches it the order is dropped: its waiting quote is never sent,
    // the running one's answer lands nowhere, and the next watcher starts afresh.
    void anUnwatchedOrderIsDropped()
    {
        PosFixture f;
        f.server.script("POST", QStringLiteral("/seller/pos/quote"), SandboxResponse::fromRoutes().held());
        f.pos->pickCustomer(posTestCustomer());
        f.pos->addVariant(f.variant());
        f.customer->advance(450ms);
        QVERIFY(f.server.waitForHeld(1));
        f.pos->setQty(f.variant().id, 2); // a second quote waits for its timer
        // QPointer becomes null when the object is destroyed, without keeping it alive itself.
        QPointer<PosController> old(f.pos.get());
        // This resets the shared_ptr, not the order: f.pos.reset() lets go of the controller,
        // while f.pos->reset() would start a new order in it.
        f.pos.reset();
        QVERIFY(waitUntil([&] { return old.isNull(); }));
        // No timer may be left behind, or the second quote would fire later for a controller that
        // is gone.
        QCOMPARE(f.clock().activeTimers(), 0);
        // The first answer is released after the controller's end, so handling it must not touch
        // the destroyed object.
        QVERIFY(f.server.releaseOne());
        f.customer->advance(1000ms);
        CustomerTestScope::settle(100);
        QCOMPARE(f.quotes().size(), 1);
        f.pos = posControllerProvider(f.customer->scope());
        QCOMPARE(f.pos->state(), PosState());
    }
};

KELVARO_TEST(TestPosController)
#include "test_pos_controller.moc"

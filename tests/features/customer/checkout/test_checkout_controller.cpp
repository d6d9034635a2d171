// The checkout controller against the substitute server: the first quote at once,
// the 300 ms debounce, the newest quote winning, merging answers into the state of
// their arrival, the gateway fallback, placing with one idempotency key per attempt
// and slot errors from a refused placement.
#include "kelvaro_test.h"
#include "finished_replies.h"

#include "checkout_fixture.h"
#include "core/api/api_exception.h"
#include "features/customer/cart/cart_controller.h"

using namespace std::chrono_literals;

namespace {
// Keys of two of the three shop groups in the sample cart. The controller's methods, timeSlots and
// slotErrors maps are read by these keys, and so is shipping_methods in the request body.
const QString kShopOne = QStringLiteral("seller-ava-digital");
const QString kShopTwo = QStringLiteral("seller-khane-noor");

// Builds a small complete quote with one group, one method and a total of 100. The sample quote
// has three groups, so counting groups tells a test which of the two the state holds.
JsonValue quoteWith(const JsonValue &gateways)
{
    // A brace list whose entries are pairs starting with a string becomes a JSON object, other
    // lists become arrays. So groups is an array holding one object, which a test below relies on
    // when it rewrites groups[0].
    return JsonValue{{"groups", {{{"key", "store"}, {"methods", {{{"id", 1}, {"name", "پست"}}}}, {"selected_method_id", 1}}}},
                     {"complete", true},
                     {"totals", {{"grand_total", 100}}},
                     {"gateways", gateways}};
}

// Chooses a slot the sample server offers for the courier of a group.
QString offeredSlot(const CheckoutState &s, const QString &groupKey)
{
    // Walks days and slots in the server's order and takes the first selectable one. The quote is
    // dereferenced without a check, so the state must already hold one.
    for (const TimeSlotGroup &g : s.quote.value()->timeSlotGroups)
        if (g.key == groupKey)
            for (const TimeSlotDay &d : g.days)
                for (const TimeSlot &slot : d.daySlots)
                    if (slot.selectable)
                        return slot.value;
    // Empty means that the quote has no slot group under this key, or that none of its slots can
    // be selected.
    return QString();
}
} // namespace

// Each test builds its own fixture, so server state, scripts and recorded requests do not carry
// over. Two kinds of waiting are mixed: advance() moves the virtual clock that drives the
// debouncer, while waitUntil() and the server's waitFor calls let real requests and answers pass.
// A debounced change needs both, first advance() to send the quote and then a wait for its answer.
class TestCheckoutController : public QObject {
    Q_OBJECT
private slots:
    void startsFromTheServersDefaultsAndQuotesAtOnce()
    {
        CheckoutFixture f;
        auto c = f.loaded();
        const CheckoutState &s = *c->current();
        // Nothing has been chosen yet, so address 11 and gateway 1 can come only from the loaded
        // checkout. The request body below must carry the same two values.
        QCOMPARE(s.addressId, std::optional<qint64>(11));
        QCOMPARE(s.gatewayId, std::optional<qint64>(1));
        QCOMPARE(s.info.cart.groups.size(), 3);
        // The first quote went out without waiting for the debouncer (no time passed).
        QCOMPARE(f.quotes().size(), 1);
        const JsonValue body = f.quotes().first().json();
        // The first key is checked by position, so the body has to keep the order in which its
        // fields were inserted.
        QCOMPARE(QString::fromStdString(body.begin().key()), QStringLiteral("address_id"));
        QCOMPARE(body["address_id"], 11);
        QCOMPARE(body["gateway_id"], 1);
        QCOMPARE(body["use_wallet"], false);
        // The server's selected methods fill the groups the customer has not chosen.
        QCOMPARE(s.methods.value(kShopOne), 1);
        // One entry for each of the three groups, although the test selected no method.
        QCOMPARE(s.methods.size(), 3);
        QVERIFY(s.quote.value()->complete);
        QVERIFY(!s.canPlace()); // terms not accepted yet
    }

    void changesWithin300msSendOneQuoteAndRepeatsSendNothing()
    {
        CheckoutFixture f;
        auto c = f.loaded();
        // Forgets the quote that loaded() caused, so the counts below start at zero.
        f.server.clearRequests();
        c->selectAddress(11);      // the same address: nothing
        c->selectGateway(1);       // the same gateway: nothing
        c->setUseWallet(false);    // the same value: nothing
        c->setNote(QStringLiteral("لطفاً زنگ نزنید")); // not price-affecting
        // 400 ms is past the 300 ms delay, so a quote wrongly queued by one of the four calls
        // above would have gone out by now.
        f.customer->advance(400ms);
        QCOMPARE(f.quotes().size(), 0);

        // Each change restarts the delay. The wallet changes at 0 ms, the gateway at 100 and the
        // method at 250, so the quote is due at 550: nothing at 549, one request a millisecond
        // later. A delay counted from the first change would already have fired at 300.
        c->setUseWallet(true);
        f.customer->advance(100ms);
        c->selectGateway(3);
        f.customer->advance(150ms);
        c->selectMethod(kShopOne, 2);
        f.customer->advance(299ms);
        QCOMPARE(f.quotes().size(), 0);
        f.customer->advance(1ms);
        // The timer fires on virtual time, but the request still has to travel to the server, so
        // its arrival is awaited before it is counted.
        QVERIFY(f.server.waitForRequests(1));
        QCOMPARE(f.quotes().size(), 1);
        const JsonValue body = f.quotes().first().json();
        // The single request carries the three changes together, not just the last one.
        QCOMPARE(body["use_wallet"], true);
        QCOMPARE(body["gateway_id"], 3);
        QCOMPARE(body["shipping_methods"][kShopOne.toStdString()], 2);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !c->current()->quote.loading(); }));
        // The courier needs a slot: the group is missing one until it is chosen.
        QCOMPARE(c->current()->missingSlots().size(), 1);
        QCOMPARE(c->current()->missingSlots().first().key, kShopOne);
    }

    void onlyTheNewestQuoteChangesTheState_data()
    {
        // Both rows run the same sequence. A late success must not replace the newer quote, and a
        // late failure must not put an error on it.
        QTest::addColumn<bool>("olderFails");
        QTest::newRow("older answer") << false;
        QTest::newRow("older failure") << true;
    }
    void onlyTheNewestQuoteChangesTheState()
    {
        QFETCH(bool, olderFails);
        CheckoutFixture f;
        auto c = f.loaded();
        // held() keeps the answer back at the server until releaseOne(), which lets the test
        // decide the order in which the two answers arrive.
        const SandboxResponse older = olderFails
            ? SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطا")).held()
            : SandboxResponse::envelope(quoteWith(JsonValue::array())).held();
        f.server.script("POST", QStringLiteral("/checkout/quote"), older);
        // refreshQuote() sends at once, without the debouncer, so this request takes the scripted
        // answer.
        c->refreshQuote();             // slow
        f.customer->advance(10ms);
        // The older request must have reached the server before the next change. Otherwise the
        // newer one could take the scripted answer and the roles would be swapped.
        QVERIFY(f.server.waitForHeld(1));
        c->setUseWallet(true);
        f.customer->advance(300ms);    // the newer request goes out before the older answer
        // Three requests: the one from loaded(), the held one and the one sent after the wallet
        // change.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.quotes().size() == 3; }));
        // Loading ends with the newest answer, even though the older request is still open.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !c->current()->quote.loading(); }));
        // The older answer arrives late.
        FinishedReplies replies(f.customer->api().network());
        // The reply watcher is created before the release, so it can't miss the late reply.
        // Waiting for that reply matters: without it the checks below would pass simply because
        // the older answer had not come in yet.
        QVERIFY(f.server.releaseOne(QStringLiteral("/checkout/quote")));
        QVERIFY(replies.waitFor(1));
        const CheckoutState &s = *c->current();
        QVERIFY(!s.quote.hasError());
        QCOMPARE(s.quote.value()->groups.size(), 3); // the sample quote, not the scripted one
        QVERIFY(s.useWallet);
        QVERIFY(s.quote.value()->totals.walletApplicable.amount > 0);
    }

    void aQuoteFailureKeepsTheShownQuote()
    {
        CheckoutFixture f;
        auto c = f.loaded();
        // A copy, because the state is replaced when the failure comes in.
        const Quote before = *c->current()->quote.value();
        // Dropped twice, because Qt repeats a request by itself when its connection is lost. With
        // a single drop the repeat would get the sample quote and no error would show.
        f.server.script("POST", QStringLiteral("/checkout/quote"), SandboxResponse::dropped(), 2);
        c->refreshQuote();
        QVERIFY(CustomerTestScope::waitUntil([&] { return c->current()->quote.hasError(); }));
        // Value and error stand side by side in the quote: a failure adds the error and ends the
        // loading but leaves the last good value for the page to show.
        QCOMPARE(*c->current()->quote.value(), before);
        QVERIFY(!c->current()->quote.loading());
    }

    void answersMergeIntoTheStateOfTheirArrival()
    {
        CheckoutFixture f;
        auto c = f.loaded();
        c->selectMethod(kShopTwo, 2); // courier: slots offered
        f.customer->advance(300ms);
        // Waits for the content of the new quote, since the slot picked next has to come from it.
        // The first quote is still in the state until then.
        QVERIFY(CustomerTestScope::waitUntil([&] { return c->current()->quote.value()->timeSlotGroups.size() == 1; }));
        const QString slot = offeredSlot(*c->current(), kShopTwo);
        QVERIFY(!slot.isEmpty());
        // Choosing the slot is enough to empty missingSlots(); no new quote has to arrive first.
        c->selectTimeSlot(kShopTwo, slot);
        QVERIFY(c->current()->missingSlots().isEmpty());
        // A choice made while a quote is on its way survives its answer.
        c->refreshQuote();
        // No events are handled between these two calls, so the answer is certain to arrive after
        // the terms were accepted. Merging it into a copy of the state taken at sending time would
        // lose them.
        c->setTerms(true);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !c->current()->quote.loading(); }));
        QVERIFY(c->current()->terms);
        QCOMPARE(c->current()->timeSlots.value(kShopTwo), slot);
        QCOMPARE(c->current()->methods.value(kShopTwo), 2); // the customer's, though the server selects 1 by default
        QVERIFY(c->current()->canPlace());

        // A slot the new quote no longer offers is dropped.
        JsonValue full = quoteWith(JsonValue::array());
        // Moves the scripted group onto the second shop, so the quote still knows the shop whose
        // slot was chosen.
        full["groups"][0]["key"] = kShopTwo.toStdString();
        // The same slot value is still listed but marked full. The stored choice must therefore be
        // checked for being selectable, not just for being present.
        const JsonValue fullSlot = {{"value", slot.toStdString()}, {"full", true}};
        const JsonValue day = {{"label", "فردا"}, {"slots", JsonValue::array({fullSlot})}};
        const JsonValue group = {{"key", kShopTwo.toStdString()}, {"days", JsonValue::array({day})}};
        full["time_slot_groups"] = JsonValue::array({group});
        f.server.script("POST", QStringLiteral("/checkout/quote"), SandboxResponse::envelope(full));
        c->refreshQuote();
        QVERIFY(CustomerTestScope::waitUntil([&] { return !c->current()->quote.loading(); }));
        QVERIFY(!c->current()->timeSlots.contains(kShopTwo));
        // The scripted method says nothing about needing a slot. The days listed for the shop are
        // enough to make its group count as missing one.
        QCOMPARE(c->current()->missingSlots().size(), 1);
        QVERIFY(!c->current()->canPlace());
    }

    void anUnavailableGatewayFallsBackWithOneNotice()
    {
        CheckoutFixture f;
        auto c = f.loaded();
        // This only queues a quote. The script and the cleared request list are in place before
        // the clock moves, so the queued quote is the one that gets the scripted answer.
        c->selectGateway(2); // instalments
        const JsonValue gateways = {{{"id", 1}, {"name", "درگاه اینترنتی"}, {"driver", "zarinpal"}},
                                    {{"id", 2}, {"name", "اسنپ‌پی"}, {"driver", "snapppay"},
                                     {"installment", {{"available", false}, {"message", "کمتر از حد مجاز"}}}}};
        f.server.script("POST", QStringLiteral("/checkout/quote"), SandboxResponse::envelope(quoteWith(gateways)));
        f.server.clearRequests();
        f.customer->advance(300ms);
        QVERIFY(CustomerTestScope::waitUntil([&] { return c->current()->gatewayId == 1; }));
        const CheckoutState &s = *c->current();
        // The notice names the gateway that was given up first and its replacement second, both by
        // the names in the quote.
        QCOMPARE(s.notice.value_or(QString()),
                 QStringLiteral("«اسنپ‌پی» برای این مبلغ در دسترس نیست؛ «درگاه اینترنتی» انتخاب شد."));
        const int seq = s.noticeSeq;
        QCOMPARE(seq, 1);
        // The switch asks for a second quote through the debouncer.
        QCOMPARE(f.quotes().size(), 1);
        f.customer->advance(300ms);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.quotes().size() == 2; }));
        QCOMPARE(f.quotes().last().json()["gateway_id"], 1);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !c->current()->quote.loading(); }));
        // The second quote, asked for gateway 1, raises no further notice: the counter still
        // stands at 1.
        QCOMPARE(c->current()->noticeSeq, seq);
    }

    void fallbackNeverPicksInstalmentsOnItsOwn_data()
    {
        // Each list item reads driver:id. A star after the driver marks an instalment gateway and
        // a minus an unavailable one, so "zarinpal-:1,zarinpal:2" is an unavailable gateway 1
        // followed by a usable gateway 2.
        QTest::addColumn<QString>("list");
        QTest::addColumn<qint64>("preferred");
        QTest::addColumn<qint64>("expected"); // 0: none
        // The rows fix the order of choice: a usable preferred gateway wins even if it is offline,
        // then comes an online one, then the first usable one in the list. An instalment gateway
        // is passed over even when it is the preferred and sole entry, which leaves no choice.
        QTest::newRow("preferred usable") << "zarinpal:1,cod:2" << qint64(2) << qint64(2);
        QTest::newRow("online before cod") << "cod:1,zarinpal:2" << qint64(0) << qint64(2);
        QTest::newRow("first usable offline") << "bank_transfer:1,cod:2" << qint64(0) << qint64(1);
        QTest::newRow("instalment preferred") << "snapppay*:1,cod:2" << qint64(1) << qint64(2);
        QTest::newRow("only instalments") << "snapppay*:1" << qint64(1) << qint64(0);
        QTest::newRow("unavailable skipped") << "zarinpal-:1,zarinpal:2" << qint64(1) << qint64(2);
    }
    void fallbackNeverPicksInstalmentsOnItsOwn()
    {
        QFETCH(QString, list);
        QFETCH(qint64, preferred);
        QFETCH(qint64, expected);
        QList<Gateway> gateways;
        for (const QString &item : list.split(QLatin1Char(','))) {
            Gateway g;
            QString driver = item.section(QLatin1Char(':'), 0, 0);
            g.id = item.section(QLatin1Char(':'), 1).toLongLong();
            // The markers are read before they are stripped, and isOnline is worked out after
            // that, because it compares the bare driver name.
            g.isInstallment = driver.endsWith(QLatin1Char('*'));
            g.available = !driver.endsWith(QLatin1Char('-'));
            driver.remove(QLatin1Char('*')).remove(QLatin1Char('-'));
            g.driver = driver;
            g.isOnline = driver != u"cod" && driver != u"bank_transfer";
            gateways.append(g);
        }
        // Zero stands for "none" on both sides of the table: it becomes an empty preference here
        // and stands for an empty result below.
        const auto chosen = CheckoutController::fallbackGateway(gateways, preferred ? std::optional<qint64>(preferred) : std::nullopt);
        QCOMPARE(chosen ? chosen->id : 0, expected);
    }

    void aPhysicalCheckoutWithoutAddressAsksNoQuote()
    {
        CheckoutFixture f;
        // Emptied before the controller exists, so its first load already sees no address.
        // loaded() is not used, since it waits for a quote that will not come.
        f.server.state()["checkout"]["addresses"]["09120000001"] = JsonValue::array();
        auto c = checkoutControllerProvider(f.scope());
        QVERIFY(CustomerTestScope::waitUntil([&] { return c->current().has_value(); }));
        QTest::qWait(50);
        QVERIFY(!c->current()->addressId);
        QVERIFY(!c->current()->quote.hasValue());
        QVERIFY(!c->current()->quote.loading());
        QCOMPARE(f.quotes().size(), 0);
        // The sequence number is still zero, so a quote was not even started, let alone sent and
        // ignored.
        QCOMPARE(c->quoteSeq(), 0u);
    }

    void aReloadDropsTheQuoteOfTheCheckoutBefore()
    {
        CheckoutFixture f;
        auto c = f.loaded();
        // fromRoutes() keeps the sample server's own answer and held() delays it. The late answer
        // is thus a valid full quote that would fill the state if it were accepted.
        f.server.script("POST", QStringLiteral("/checkout/quote"), SandboxResponse::fromRoutes().held());
        c->refreshQuote();
        QVERIFY(f.server.waitForHeld(1));
        // The reloaded checkout has no address, so it asks for no quote of its own.
        f.server.state()["checkout"]["addresses"]["09120000001"] = JsonValue::array();
        // The reload ends the loading state although the earlier request is still open, so the
        // page does not wait for an answer that no longer matters.
        awaitTask(c->refresh());
        QVERIFY(CustomerTestScope::waitUntil([&] { return !c->current()->quote.loading(); }));
        QVERIFY(!c->current()->addressId);
        // Read before the release, so that the wait below is for exactly this answer.
        const int sent = f.server.answersSent();
        QVERIFY(f.server.releaseOne());
        QVERIFY(f.server.waitForAnswers(sent + 1));
        CustomerTestScope::settle(100);
        QVERIFY(!c->current()->quote.hasValue());
        QVERIFY(!c->current()->quote.hasError());
        // A merged quote would have filled in the selected methods, so the empty map is a second
        // sign that it was dropped.
        QVERIFY(c->current()->methods.isEmpty());
    }

    void aPlacementWhoseAnswerIsLostIsRetriedAsTheSameOrder()
    {
        CheckoutFixture f;
        auto c = f.loaded();
        c->selectGateway(4); // card to card: no online payment
        f.customer->advance(300ms);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !c->current()->quote.loading(); }));
        c->setTerms(true);
        // Qt sends a request again by itself when its connection drops: both are lost.
        f.server.state()["checkout"]["drop_place_answers"] = 2;

        QCOMPARE(failureCodeOf(c->place()), QStringLiteral("network"));
        // The flag has to fall after a failure too, or the retry below could not start.
        QVERIFY(!c->current()->placing);
        QCOMPARE(f.orders(), 1); // the server did place it
        // The customer tries again until an answer arrives.
        std::optional<PlaceResult> result;
        // Three attempts are enough to outlast the two lost answers, however many of them Qt's own
        // repeat uses up.
        for (int attempt = 0; attempt < 3 && !result; ++attempt) {
            try {
                result = awaitTaskOrThrow(c->place());
            } catch (const ApiException &) {
                // a lost answer again: the customer tries once more
            }
        }
        QVERIFY(result);
        QCOMPARE(f.orders(), 1); // every retry was the same order
        QCOMPARE(result->orderNumber, QString::fromStdString(f.server.state()["checkout"]["orders"][0]["number"]));
        QSet<QByteArray> keys;
        for (const auto &p : f.places())
            keys.insert(p.header("Idempotency-Key"));
        // A lower bound, because the number of requests depends on Qt's repeats. What must hold is
        // that they share one key that is not empty.
        QVERIFY(f.places().size() >= 2);
        QCOMPARE(keys.size(), 1);
        QVERIFY(!keys.begin()->isEmpty());
        QVERIFY(result->bankTransfer && result->bankTransfer->awaiting);
        // The held cart is emptied at once.
        QVERIFY(cartControllerProvider(f.scope())->cart()->isEmpty());
    }

    void aDefiniteAnswerOrAChangedOrderTakesANewKey()
    {
        CheckoutFixture f;
        auto c = f.loaded();
        c->setTerms(true);
        // A refusal (4xx) is definite: the next attempt is a new one.
        f.server.script("POST", QStringLiteral("/checkout/place"),
                        SandboxResponse::error(409, QStringLiteral("invalid_state"), QStringLiteral("قیمت تغییر کرده است.")));
        QCOMPARE(failureCodeOf(c->place()), QStringLiteral("invalid_state"));
        // A lost answer followed by a changed order is a new attempt too.
        f.server.script("POST", QStringLiteral("/checkout/place"), SandboxResponse::dropped(), 2);
        QCOMPARE(failureCodeOf(c->place()), QStringLiteral("network"));
        // Removes any drop left unused, so the last placement reaches the sample routes.
        f.server.clearScripts();
        c->setNote(QStringLiteral("تحویل به نگهبانی"));
        awaitTask(c->place());
        const auto places = f.places();
        QSet<QByteArray> keys;
        for (const auto &p : places)
            keys.insert(p.header("Idempotency-Key"));
        // One key each for the refused attempt, the lost one and the one with the changed note.
        // Requests that Qt repeats by itself keep their header and add no key.
        QCOMPARE(keys.size(), 3);
        QVERIFY(places.at(0).header("Idempotency-Key") != places.at(1).header("Idempotency-Key"));
        // Scripted answers replace the routes, so the refused and the lost attempt created no
        // order on the server.
        QCOMPARE(f.orders(), 1);
        const JsonValue body = places.last().json();
        QCOMPARE(body["note"], "تحویل به نگهبانی");
        QCOMPARE(body["terms"], true);
        QVERIFY(!body.contains("gift_message"));
        QVERIFY(!body.contains("invoice"));
    }

    void placingIsRefusedUntilTheCheckoutIsComplete()
    {
        CheckoutFixture f;
        auto c = f.loaded();
        QVERIFY(!c->current()->canPlace());
        // The refusal comes from the controller itself: the call fails and the server sees no
        // request.
        QCOMPARE(failureCodeOf(c->place()), QStringLiteral("unknown"));
        QCOMPARE(f.places().size(), 0);
        c->setTerms(true);
        InvoiceInput invoice;
        // A name made of spaces counts as missing, so a requested invoice blocks placing until a
        // real name is given.
        invoice.name = QStringLiteral("  ");
        invoice.nationalCode = QStringLiteral("0012345678");
        c->setInvoice(true, invoice);
        QVERIFY(!c->current()->canPlace());
        invoice.name = QStringLiteral("سارا محمدی");
        c->setInvoice(true, invoice);
        QVERIFY(c->current()->canPlace());
    }

    void slotErrorsOfARefusedPlacementStandUnderTheirGroups()
    {
        CheckoutFixture f;
        auto c = f.loaded();
        c->selectMethod(kShopOne, 2);
        f.customer->advance(300ms);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !c->current()->quote.loading() && c->current()->methods.value(kShopOne) == 2; }));
        // Three fields shrink to one slot error. The first shop has two messages, of which the
        // first is kept; the second shop has an empty list and gets none; gateway_id does not
        // belong to a slot and is left out.
        QMap<QString, QStringList> fields;
        fields.insert(QStringLiteral("time_slots.") + kShopOne, {QStringLiteral("ظرفیت پر شد"), QStringLiteral("دوم")});
        fields.insert(QStringLiteral("time_slots.") + kShopTwo, {});
        fields.insert(QStringLiteral("gateway_id"), {QStringLiteral("نامعتبر")});
        f.server.clearRequests();
        c->setSlotErrors(fields);
        QCOMPARE(c->current()->slotErrors.size(), 1);
        QCOMPARE(c->current()->slotErrors.value(kShopOne), QStringLiteral("ظرفیت پر شد"));
        f.customer->advance(300ms); // and a new quote is asked
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.quotes().size() == 1; }));
        // "time_slot" names the first slot group.
        c->setSlotErrors({{QStringLiteral("time_slot"), {QStringLiteral("یک بازه را انتخاب کنید")}}});
        // Without a group in the field name the error goes to the first group that has slots,
        // which here is the first shop, the one on courier delivery.
        QCOMPARE(c->current()->slotErrors.keys(), QStringList{kShopOne});
        // Choosing a slot clears its group's error.
        c->selectTimeSlot(kShopOne, offeredSlot(*c->current(), kShopOne));
        QVERIFY(c->current()->slotErrors.isEmpty());
    }
};

// The class is declared in a .cpp file, so the moc output has to be included here for its Q_OBJECT
// code to be built.
KELVARO_TEST(TestCheckoutController)
#include "test_checkout_controller.moc"

// The cart controller against the substitute server: debounced quantities, newest
// answer wins, roll-backs that never put an older cart over newer answers, the badge
// and the guest's cart token.
#include "kelvaro_test.h"

#include "finished_replies.h"
#include "core/api/api_client.h"

#include "core/api/api_exception.h"
#include "core/cart/badge_counters.h"
#include "core/cart/cart_token_store.h"
#include "customer_test_scope.h"
#include "features/customer/cart/cart_controller.h"
#include "features/customer/cart/cart_repository.h"
#include "sandbox_server.h"

#include <QCoroTask>

using namespace std::chrono_literals;

namespace {
// Variants of the server's sample shop: two shops' goods and the marketplace's own.
constexpr qint64 kHeadphones = 101; // shop ava-digital, 12 in stock
constexpr qint64 kCase = 201;       // shop ava-digital, 40 in stock
constexpr qint64 kLamp = 301;       // shop khane-noor, 8 in stock
constexpr qint64 kPowerBank = 701;  // the marketplace's own stock

struct Fixture {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;

    explicit Fixture(const QString &dataDir = QString())
    {
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        customer = std::make_unique<CustomerTestScope>(server, dataDir);
    }
    CartController *cart() { return cartControllerProvider(customer->scope()); }
    int badge() { return cartCountProvider(customer->scope())->count(); }
    bool loaded()
    {
        return CustomerTestScope::waitUntil([this] { return cart()->hasCart() && !cart()->state().loading(); });
    }
    qint64 lineOf(qint64 variantId)
    {
        const auto line = cart()->cart()->itemForVariant(variantId);
        return line ? line->id : -1;
    }
    int qtyOf(qint64 variantId)
    {
        const auto line = cart()->cart()->itemForVariant(variantId);
        return line ? line->qty : -1;
    }
    // Fills the guest's cart with the given variants (one unit each) and waits for it.
    void fill(const QList<qint64> &variants)
    {
        QVERIFY(loaded());
        for (qint64 v : variants)
            awaitTask(cart()->add(v));
        QVERIFY(CustomerTestScope::waitUntil([&] { return badge() == cart()->cart()->count(); }));
        server.clearRequests();
    }
};
} // namespace

class TestCartController : public QObject {
    Q_OBJECT
private slots:
    void quantityTapsSendOnlyTheLastValue()
    {
        Fixture f;
        f.fill({kHeadphones, kCase});
        const qint64 line = f.lineOf(kCase);
        auto *busy = cartBusyItemsProvider(f.customer->scope());

        f.cart()->setQty(line, 2);
        QCOMPARE(f.qtyOf(kCase), 2); // shown at once
        QCOMPARE(f.cart()->cart()->item(line)->total.amount, 2 * f.cart()->cart()->item(line)->unitPrice.amount);
        f.customer->advance(200ms);
        f.cart()->setQty(line, 3);
        f.customer->advance(449ms); // 649 ms after the first tap, 449 after the second
        QVERIFY(f.server.requestsTo("/cart/items/" + QString::number(line)).isEmpty());
        QVERIFY(!busy->isBusy(line));
        QCOMPARE(f.badge(), 2); // local changes do not move the badge

        f.customer->advance(1ms);
        QVERIFY(busy->isBusy(line));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !busy->isBusy(line); }));
        const auto patches = f.server.requestsTo("/cart/items/" + QString::number(line));
        QCOMPARE(patches.size(), 1);
        QCOMPARE(patches.first().method, QByteArray("PATCH"));
        QCOMPARE(patches.first().json()["qty"], 3);

        // The server's answer is applied and its count reaches the badge.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.badge() == 4; }));
        QCOMPARE(f.cart()->cart()->summary.count, 4);
        QCOMPARE(f.cart()->mutationCount(), 3u); // two additions, one quantity
    }

    void linesAreDebouncedSeparatelyAndTheNewestAnswerWins()
    {
        Fixture f;
        f.fill({kHeadphones, kCase});
        const qint64 a = f.lineOf(kHeadphones);
        const qint64 b = f.lineOf(kCase);
        // A's answer is slow: B's PATCH is sent before it arrives.
        f.server.script("PATCH", "/cart/items/" + QString::number(a),
                        SandboxResponse::envelope(JsonValue{{"groups", JsonValue::array()}, {"summary", {{"count", 99}}}}).held());
        f.cart()->setQty(a, 2);
        f.customer->advance(100ms);
        f.cart()->setQty(b, 5);
        f.customer->advance(350ms); // A sent
        QVERIFY(f.server.waitForRequests(1));
        f.customer->advance(100ms); // B sent
        QVERIFY(f.server.waitForRequests(2));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.badge() == 6; }));
        // A's late answer arrives now and is dropped.
        FinishedReplies replies(f.customer->api().network());
        QVERIFY(f.server.releaseOne());
        QVERIFY(replies.waitFor(1));
        QCOMPARE(f.badge(), 6);
        QCOMPARE(f.qtyOf(kCase), 5);
        QCOMPARE(f.cart()->cart()->summary.count, 6);
    }

    void anAnswerNeverOverwritesAQuantityChosenSince()
    {
        Fixture f;
        f.fill({kCase});
        const qint64 line = f.lineOf(kCase);
        f.server.script("PATCH", "/cart/items/" + QString::number(line),
                        SandboxResponse::envelope(JsonValue{{"groups", JsonValue::array()}}).held());
        f.cart()->setQty(line, 2);
        f.customer->advance(450ms); // sent, answer on its way
        QVERIFY(f.server.waitForHeld(1));
        f.cart()->setQty(line, 4); // the customer changes it again meanwhile
        // The answer arrives while the new timer runs: dropped.
        FinishedReplies replies(f.customer->api().network());
        QVERIFY(f.server.releaseOne());
        QVERIFY(replies.waitFor(1));
        QCOMPARE(f.qtyOf(kCase), 4);
        f.customer->advance(450ms);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.badge() == 4; }));
        QCOMPARE(f.server.requestsTo("/cart/items/" + QString::number(line)).last().json()["qty"], 4);
    }

    void failedQuantityIsLoggedAndReloaded_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("invalid state") << "invalid_state";
        QTest::newRow("server error") << "server_error";
    }
    void failedQuantityIsLoggedAndReloaded()
    {
        QFETCH(QString, code);
        Fixture f;
        f.fill({kCase});
        const qint64 line = f.lineOf(kCase);
        f.server.script("PATCH", "/cart/items/" + QString::number(line), SandboxResponse::error(409, code, "نشد"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Cart: qty update failed \\(.*\\)$"));
        f.cart()->setQty(line, 3);
        QCOMPARE(f.qtyOf(kCase), 3);
        f.customer->advance(450ms);
        // The reload shows the server's real quantity.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.server.requestsTo("/cart").size() == 1 && f.qtyOf(kCase) == 1; }));
        QVERIFY(!f.cart()->hasFailed());
        QVERIFY(!cartBusyItemsProvider(f.customer->scope())->isBusy(line));
    }

    void failedRemovalWithNothingElseRestoresTheCart()
    {
        Fixture f;
        f.fill({kHeadphones, kLamp});
        const Cart before = *f.cart()->cart();
        const qint64 lamp = f.lineOf(kLamp);
        f.server.script("DELETE", "/cart/items/" + QString::number(lamp), SandboxResponse::error(500, "server_error", "خطا").delayed(200));
        auto removal = f.cart()->remove(lamp);
        QCOMPARE(f.cart()->cart()->groups.size(), 1); // the lamp's shop disappears with its last line
        QVERIFY(!f.cart()->cart()->item(lamp));
        QCOMPARE(failureCodeOf(std::move(removal)), QStringLiteral("server_error"));
        QCOMPARE(*f.cart()->cart(), before);
        // The newest change failed: the server's cart is fetched again.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.server.requestsTo("/cart").size() == 1; }));
    }

    // The removal of B fails after a later quantity change of A was shown: B comes
    // back, A keeps the quantity the customer chose, and the server's cart is reloaded.
    void failedRemovalKeepsLaterChanges()
    {
        Fixture f;
        f.fill({kHeadphones, kCase, kLamp});
        const qint64 a = f.lineOf(kCase);
        const qint64 b = f.lineOf(kLamp);
        f.server.script("DELETE", "/cart/items/" + QString::number(b), SandboxResponse::error(500, "server_error", "خطا").delayed(200));
        auto removal = f.cart()->remove(b);
        f.cart()->setQty(a, 4); // shown after the removal was sent
        QCOMPARE(failureCodeOf(std::move(removal)), QStringLiteral("server_error"));
        QCOMPARE(f.qtyOf(kCase), 4);
        QVERIFY(f.cart()->cart()->item(b));
        QCOMPARE(f.cart()->cart()->groups.size(), 2);
        QCOMPARE(f.cart()->cart()->groups.last().items.first().id, b);
        // The reload shows the server's cart (A still at its old quantity there) ...
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.server.requestsTo("/cart").size() == 1 && f.qtyOf(kCase) == 1; }));
        // ... and A's own change is still sent when its timer fires; its answer wins.
        f.customer->advance(450ms);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.badge() == 6; }));
        QCOMPARE(f.qtyOf(kCase), 4);
    }

    // A's PATCH is sent while B's DELETE is on its way; A's answer (which still holds
    // B, the server refused the removal) arrives first and is shown. The refused
    // removal then must not put the pre-removal copy over it.
    void failedRemovalNeverReplacesANewerAnswer()
    {
        Fixture f;
        f.fill({kHeadphones, kCase, kLamp});
        const qint64 a = f.lineOf(kCase);
        const qint64 b = f.lineOf(kLamp);
        f.cart()->setQty(a, 3);
        f.server.script("DELETE", "/cart/items/" + QString::number(b), SandboxResponse::error(500, "server_error", "خطا").delayed(500));
        auto removal = f.cart()->remove(b);
        f.customer->advance(450ms); // A's PATCH goes out after the DELETE
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.badge() == 5; })); // A's answer applied
        const Cart answered = *f.cart()->cart();
        QVERIFY(answered.item(b));
        QCOMPARE(failureCodeOf(std::move(removal)), QStringLiteral("server_error"));
        QCOMPARE(*f.cart()->cart(), answered);
        QCOMPARE(f.qtyOf(kCase), 3);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.server.requestsTo("/cart").size() == 1; }));
    }

    // The newest change fails after an older change's answer was dropped in its
    // favour: the reload shows what the server made of the older change.
    void newestFailureReloadsDroppedAnswers()
    {
        Fixture f;
        f.fill({kCase});
        const qint64 line = f.lineOf(kCase);
        f.server.script("PATCH", "/cart/items/" + QString::number(line), SandboxResponse::fromRoutes().held());
        f.server.script("POST", "/cart/items/" + QString::number(line) + "/save-for-later",
                        SandboxResponse::error(500, "server_error", "خطا").held());
        f.cart()->setQty(line, 3);
        f.customer->clock().advance(450ms);         // the PATCH goes out ...
        auto saving = f.cart()->saveForLater(line); // ... and this after it: the PATCH's answer is dropped
        QVERIFY(f.server.waitForHeld(2));
        FinishedReplies replies(f.customer->api().network());
        QVERIFY(f.server.releaseOne("/cart/items/" + QString::number(line)));
        QVERIFY(replies.waitFor(1));
        QCOMPARE(f.badge(), 1);
        QVERIFY(f.server.releaseOne());
        QCOMPARE(failureCodeOf(std::move(saving)), QStringLiteral("server_error"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.badge() == 3; }));
        QCOMPARE(f.cart()->cart()->summary.count, 3);
        QCOMPARE(f.server.requestsTo("/cart").size(), 1);
    }

    void removingALineWithAWaitingQuantity()
    {
        Fixture f;
        f.fill({kHeadphones, kCase});
        const qint64 line = f.lineOf(kCase);
        f.cart()->setQty(line, 3);
        awaitTask(f.cart()->remove(line));
        QVERIFY(!f.cart()->cart()->item(line));
        // The waiting quantity is still sent; the server refuses it (the line is gone)
        // and the cart is reloaded.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Cart: qty update failed \\(.*invalid_state.*\\)$"));
        f.customer->advance(450ms);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.server.requestsTo("/cart").size() == 1 && !f.cart()->state().loading(); }));
        QTest::qWait(50);
        QVERIFY(!f.cart()->cart()->item(line));
        QCOMPARE(f.badge(), 1);
    }

    void badgeFollowsTheServer()
    {
        Fixture f;
        QVERIFY(f.loaded());
        QCOMPARE(f.badge(), 0);
        const Cart added = awaitTask(f.cart()->add(kHeadphones, 2));
        QCOMPARE(added.count(), 2);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.badge() == 2; }));

        // The server says more than the client could know (another device added).
        f.server.script("GET", "/cart", SandboxResponse::envelope(JsonValue{{"groups", JsonValue::array()}, {"summary", {{"count", 9}}}}));
        awaitTask(f.cart()->refresh());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.badge() == 9; }));

        f.cart()->clearLocal();
        QVERIFY(f.cart()->cart()->isEmpty());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.badge() == 0; }));
    }

    void additionsReturnTheirCartButTheLaterChangeIsShown()
    {
        Fixture f;
        f.fill({kCase});
        f.server.script("POST", "/cart/items", SandboxResponse::envelope(JsonValue{{"groups", JsonValue::array()}, {"summary", {{"count", 42}}}}).delayed(300));
        auto adding = f.cart()->add(kPowerBank);
        const Cart couponed = awaitTask(f.cart()->applyCoupon(QStringLiteral("FREESHIP")));
        const Cart added = awaitTask(std::move(adding));
        QCOMPARE(added.summary.count, 42); // the caller gets its own answer
        QTest::qWait(50);
        QCOMPARE(*f.cart()->cart(), couponed); // the state shows the later change's
        QCOMPARE(f.cart()->cart()->coupon->code, QStringLiteral("FREESHIP"));
    }

    void aTypedCouponIsLeftIntactForItsCaller()
    {
        Fixture f;
        f.fill({kCase});
        // Typed text lives on the heap (a literal's text is never freed), and two
        // holders share it: a copy released once too often shows in the count.
        QString code = QStringLiteral("FREE");
        code += QStringLiteral("SHIP");
        const QString shown = code;
        QCOMPARE(code.data_ptr().d_ptr()->ref_.loadRelaxed(), 2);
        for (int round = 0; round < 3; ++round) {
            const Cart applied = awaitTask(f.cart()->applyCoupon(code));
            QCOMPARE(applied.coupon->code, QStringLiteral("FREESHIP"));
            QCOMPARE(code.data_ptr().d_ptr()->ref_.loadRelaxed(), 2);
        }
        QCOMPARE(shown, QStringLiteral("FREESHIP"));
        const auto sent = f.server.requestsTo("/cart/coupon");
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.last().json()["code"], "FREESHIP");
    }

    void nothingHappensWithoutACart()
    {
        Fixture f;
        f.server.script("GET", "/cart", SandboxResponse::error(500, "server_error", "خطا"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.cart()->hasFailed(); }));
        QCOMPARE(f.cart()->errorMap().value("code").toString(), QStringLiteral("server_error"));
        f.cart()->setQty(5, 2);
        f.customer->advance(1000ms);
        QTest::qWait(50);
        // Only the failed load reached the cart (the configuration loads beside it).
        int cartRequests = 0;
        for (const SandboxRequest &request : f.server.requests())
            cartRequests += request.path.contains(QLatin1String("/cart")) ? 1 : 0;
        QCOMPARE(cartRequests, 1);
        // The retry builds it again.
        f.cart()->rebuild();
        QVERIFY(f.cart()->isFirstLoad());
        QVERIFY(f.loaded());
        QVERIFY(!f.cart()->hasFailed());
    }

    void aGuestCartKeepsItsTokenAcrossARestart()
    {
        QTemporaryDir data;
        SandboxServer server;
        installSampleRoutes(server);
        QVERIFY(server.listen());
        QString token;
        qint64 lampLine = 0;
        {
            CustomerTestScope first(server, data.path());
            auto *cart = cartControllerProvider(first.scope());
            QVERIFY(CustomerTestScope::waitUntil([&] { return cart->hasCart(); }));
            awaitTask(cart->add(kLamp, 2));
            lampLine = cart->cart()->itemForVariant(kLamp)->id;
            QVERIFY(cartTokenStoreProvider(first.scope())->token());
            token = *cartTokenStoreProvider(first.scope())->token();
            QVERIFY(token.startsWith(QLatin1String("ct_")));
        }
        server.clearRequests();
        {
            CustomerTestScope second(server, data.path()); // the application started again
            QCOMPARE(cartTokenStoreProvider(second.scope())->token().value_or(QString()), token);
            auto *cart = cartControllerProvider(second.scope());
            QVERIFY(CustomerTestScope::waitUntil([&] { return cart->hasCart() && !cart->state().loading(); }));
            QCOMPARE(server.requestsTo("/cart").first().header("X-Cart-Token"), token.toUtf8());
            QCOMPARE(cart->cart()->itemForVariant(kLamp)->id, lampLine);
            QCOMPARE(cart->cart()->itemForVariant(kLamp)->qty, 2);
        }
    }

    void signingInLoadsTheUsersCartAndDropsWaitingQuantities()
    {
        Fixture f;
        f.fill({kCase});
        const qint64 line = f.lineOf(kCase);
        f.cart()->setQty(line, 7);
        f.customer->signIn(QStringLiteral("09120000001")); // the sample customer's filled cart
        QVERIFY(f.cart()->isReloading()); // the previous cart stays on screen meanwhile
        QVERIFY(f.loaded());
        f.customer->advance(1000ms);
        QTest::qWait(50);
        QVERIFY(f.server.requestsTo("/cart/items/" + QString::number(line)).isEmpty());
        const auto loads = f.server.requestsTo("/cart");
        QVERIFY(loads.last().header("Authorization").startsWith("Bearer "));
        QCOMPARE(f.cart()->cart()->groups.size(), 3);
        QCOMPARE(f.cart()->cart()->saved.size(), 2);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.badge() == f.cart()->cart()->count(); }));
        QVERIFY(f.badge() > 1);
    }

    // A saved line goes back into the cart or away for good, and a coupon comes off:
    // each is sent once, the answer is shown, and the server's own cart agrees.
    void savedLinesMoveBackOrGoAndACouponComesOff()
    {
        Fixture f;
        f.fill({kHeadphones, kCase, kLamp});
        awaitTask(f.cart()->saveForLater(f.lineOf(kCase)));
        awaitTask(f.cart()->saveForLater(f.lineOf(kLamp)));
        const QList<CartItem> saved = f.cart()->cart()->saved;
        QCOMPARE(saved.size(), 2);
        const auto savedOf = [&](qint64 variant) {
            for (const CartItem &line : saved)
                if (line.variant && line.variant->id == variant)
                    return line.id;
            return qint64(-1);
        };
        const qint64 savedCase = savedOf(kCase);
        const qint64 savedLamp = savedOf(kLamp);
        QVERIFY(savedCase > 0 && savedLamp > 0);

        const Cart moved = awaitTask(f.cart()->moveToCart(savedCase));
        QCOMPARE(f.server.requestsTo("/cart/saved/" + QString::number(savedCase) + "/move-to-cart").size(), 1);
        QCOMPARE(*f.cart()->cart(), moved);
        QCOMPARE(f.qtyOf(kCase), 1);
        QCOMPARE(f.cart()->cart()->saved.size(), 1);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.badge() == 2; }));

        const Cart removed = awaitTask(f.cart()->removeSaved(savedLamp));
        QCOMPARE(f.server.requestsTo("/cart/saved/" + QString::number(savedLamp)).size(), 1);
        QCOMPARE(f.server.requestsTo("/cart/saved/" + QString::number(savedLamp)).first().method, QByteArray("DELETE"));
        QCOMPARE(*f.cart()->cart(), removed);
        QVERIFY(f.cart()->cart()->saved.isEmpty());
        QCOMPARE(f.qtyOf(kLamp), -1);

        awaitTask(f.cart()->applyCoupon(QStringLiteral("FREESHIP")));
        QCOMPARE(f.cart()->cart()->coupon->code, QStringLiteral("FREESHIP"));
        const Cart uncouponed = awaitTask(f.cart()->removeCoupon());
        const auto couponCalls = f.server.requestsTo("/cart/coupon");
        QCOMPARE(couponCalls.size(), 2);
        QCOMPARE(couponCalls.last().method, QByteArray("DELETE"));
        QVERIFY(!uncouponed.coupon);
        QVERIFY(!f.cart()->cart()->hasCoupon());

        // The server's cart, read afresh, agrees.
        awaitTask(f.cart()->refresh());
        QVERIFY(f.cart()->cart()->saved.isEmpty());
        QVERIFY(!f.cart()->cart()->hasCoupon());
        QCOMPARE(f.qtyOf(kCase), 1);
        QCOMPARE(f.qtyOf(kHeadphones), 1);
        QCOMPARE(f.cart()->cart()->count(), 2);
    }

    void lineOfAVariantFollowsTheCart()
    {
        Fixture f;
        f.fill({kCase});
        CartItemForVariant *caseLine = cartItemForVariantProvider(f.customer->scope(), kCase);
        CartItemForVariant *savedOnly = cartItemForVariantProvider(f.customer->scope(), 999);
        QVERIFY(caseLine->state());
        QCOMPARE(caseLine, cartItemForVariantProvider(f.customer->scope(), kCase));
        f.cart()->setQty(caseLine->state()->id, 2);
        QCOMPARE(caseLine->state()->qty, 2); // local changes included
        awaitTask(f.cart()->saveForLater(caseLine->state()->id));
        QVERIFY(!caseLine->state()); // a saved line is not in the cart
        QVERIFY(!savedOnly->state());
        QCOMPARE(f.cart()->cart()->saved.size(), 1);
    }
};

KELVARO_TEST(TestCartController)
#include "test_cart_controller.moc"

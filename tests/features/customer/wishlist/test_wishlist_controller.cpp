// The wishlist against the substitute server: the ids every heart watches, the
// tab's list, the badge, and roll-backs that undo only the refused change.
#include "kelvaro_test.h"

#include "core/cart/badge_counters.h"
#include "customer_test_scope.h"
#include "features/customer/catalog/product_card_variant.h"
#include "features/customer/wishlist/wishlist_controller.h"
#include "features/customer/wishlist/wishlist_repository.h"
#include "sandbox_server.h"

#include "core/api/api_client.h"
#include "core/api/app_event_bus.h"
#include "core/cart/cart_token_store.h"
#include "core/storage/device_info.h"
#include "core/storage/token_store.h"

#include <QCoroTask>
#include <QPointer>

namespace {
// The server is declared before the customer scope, so it is built before the scope that receives
// it and destroyed after it. Each test makes its own Fixture and therefore starts as a guest with
// a fresh server.
struct Fixture {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;

    Fixture()
    {
        installSampleRoutes(server);
        // The scope is built only once the server listens. A constructor cannot return a failure
        // to the test, so a server that does not start ends the whole run here.
        if (!server.listen())
            qFatal("sandbox did not start");
        customer = std::make_unique<CustomerTestScope>(server);
    }
    Scope &scope() { return customer->scope(); }
    WishlistController *list() { return wishlistControllerProvider(scope()); }
    WishlistIdsController *ids() { return wishlistIdsProvider(scope()); }
    int badge() { return wishlistCountProvider(scope())->count(); }
    // The server's card of a sample product.
    ProductCard card(qint64 id) { return ProductCard::fromJson({{"id", id}, {"name", "کالا"}, {"slug", "p"}}); }
    // A list that has no cards yet also reads as empty here. Where the difference matters, check
    // cards() for a value as well, as signedInWith does.
    QList<qint64> shown()
    {
        QList<qint64> out;
        for (const ProductCard &c : list()->cards().value_or(QList<ProductCard>()))
            out.append(c.id);
        return out;
    }
    // Signed in with a wishlist of the given products (newest first) and loaded.
    void signedInWith(const QList<qint64> &products)
    {
        customer->signIn(QStringLiteral("09120000077"));
        // The server puts the newest product first, so the products are added from the last to the
        // first: for {1, 2} it receives 2 and then 1, and lists 1, 2.
        for (auto it = products.crbegin(); it != products.crend(); ++it)
            awaitTask(wishlistRepositoryProvider(scope())->add(*it));
        // The products went straight through the repository, past the controller, so the list has
        // to be built again to show them.
        list()->rebuild();
        QVERIFY(CustomerTestScope::waitUntil([&] { return !list()->state().loading() && list()->cards(); }));
        QCOMPARE(shown(), products);
        // Drops the requests made while signing in and adding, so that a test counts only what it
        // causes itself.
        server.clearRequests();
    }
    QString waitOutcome(QCoro::Task<std::optional<bool>> task) { return failureCodeOf(std::move(task)); }
};
} // namespace

// Qt Test runs each private slot as a test of its own, and the slot ending in _data supplies the
// rows for the slot of the same name.
class TestWishlistController : public QObject {
    Q_OBJECT
private slots:
    void guestsKeepNothing()
    {
        Fixture f;
        // The result of a toggle has three forms: true when the product was added, false when it
        // was removed, and no value when nothing was done, as here for a guest.
        QCOMPARE(awaitTask(f.list()->toggle(f.card(3))), std::nullopt);
        QVERIFY(f.list()->cards()->isEmpty());
        QVERIFY(!f.ids()->contains(3));
        QCOMPARE(f.badge(), 0);
        // A request that must not come cannot be waited for, so a stray one gets 50 ms to arrive
        // before the log is checked.
        QTest::qWait(50);
        QVERIFY(f.server.requests().isEmpty());
    }

    void signingInLoadsIdsAndList()
    {
        Fixture f;
        // The ids are read once as a guest, so the three found later can only come from signing
        // in.
        QVERIFY(f.ids()->state().isEmpty());
        f.customer->signIn(QStringLiteral("09120000001")); // the sample customer: three products
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.ids()->state().size() == 3; }));
        QCOMPARE(f.server.requestsTo("/wishlist/ids").size(), 1);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.list()->cards() && f.list()->cards()->size() == 3; }));
        QCOMPARE(f.shown(), QList<qint64>({3, 6, 1}));
        QCOMPARE(f.badge(), 3);
        QVERIFY(f.list()->cards()->first().wishlisted.value_or(false));

        // Nothing is waited for after signing out: the ids and the list must be empty as soon as
        // the call returns.
        f.customer->signOut();
        QVERIFY(f.ids()->state().isEmpty());
        QVERIFY(f.list()->cards()->isEmpty());
        QVERIFY(!f.list()->signedIn());
    }

    void addingShowsFirstAndARefusalTakesItBack()
    {
        Fixture f;
        f.signedInWith({1, 2});
        QCOMPARE(awaitTask(f.list()->toggle(f.card(5))), std::optional<bool>(true));
        QCOMPARE(f.shown(), QList<qint64>({5, 1, 2}));
        QCOMPARE(f.badge(), 3);
        QCOMPARE(f.server.requestsTo("/wishlist/5").first().method, QByteArray("POST"));

        // The refusal is held back for 100 ms, which leaves time to look at the list, the ids and
        // the badge while the add is still unanswered.
        f.server.script("POST", "/wishlist/7", SandboxResponse::error(500, "server_error", "خطا").delayed(100));
        // The task is kept and not awaited. It runs up to its first suspension at once, so the
        // product is already first and the badge has gone from 3 to 4 before the server answers.
        auto adding = f.list()->toggle(f.card(7));
        QCOMPARE(f.shown(), QList<qint64>({7, 5, 1, 2}));
        QVERIFY(f.ids()->contains(7));
        QCOMPARE(f.badge(), 4);
        // Once the task reports the failure, the roll-back must be complete: the next checks do
        // not wait.
        QCOMPARE(f.waitOutcome(std::move(adding)), QStringLiteral("server_error"));
        QCOMPARE(f.shown(), QList<qint64>({5, 1, 2}));
        QVERIFY(!f.ids()->contains(7));
        QCOMPARE(f.badge(), 3);
    }

    // A refused toggle never undoes other products' toggles made while it was on
    // its way: the list, the ids and the badge keep them.
    void aRefusalUndoesOnlyItsOwnChange()
    {
        Fixture f;
        f.signedInWith({1, 2, 3});
        // The 300 ms keep this removal open while the two toggles below are sent and answered.
        f.server.script("DELETE", "/wishlist/2", SandboxResponse::error(500, "server_error", "خطا").delayed(300));
        auto removing = f.list()->toggle(f.card(2));
        QCOMPARE(f.shown(), QList<qint64>({1, 3}));
        QCOMPARE(awaitTask(f.list()->toggle(f.card(6))), std::optional<bool>(true)); // meanwhile
        QCOMPARE(awaitTask(f.list()->toggle(f.card(3))), std::optional<bool>(false));
        QCOMPARE(f.shown(), QList<qint64>({6, 1}));
        QCOMPARE(f.badge(), 2);

        QCOMPARE(f.waitOutcome(std::move(removing)), QStringLiteral("server_error"));
        // The list goes {1, 2, 3}, {1, 3}, {6, 1, 3}, {6, 1} and then {6, 1, 2}. Putting back the
        // whole old list would lose 6 and bring back 3, so only product 2 is returned, behind its
        // old neighbour 1.
        QCOMPARE(f.shown(), QList<qint64>({6, 1, 2})); // back where it stood, after what was kept
        QCOMPARE(f.ids()->state(), QSet<qint64>({6, 1, 2}));
        QCOMPARE(f.badge(), 3);
    }

    // Quick taps on one heart: each flips from the latest local value; when some
    // are refused the heart settles on the newest toggle the server accepted.
    void quickTapsSettleOnWhatTheServerAccepted_data()
    {
        QTest::addColumn<bool>("addAccepted");
        QTest::addColumn<bool>("removeAccepted");
        QTest::addColumn<bool>("addAnswersFirst");
        QTest::addColumn<bool>("wishlisted");
        QTest::newRow("both accepted") << true << true << true << false;
        QTest::newRow("add refused, remove accepted") << false << true << true << false;
        // The remove is refused after 100 ms, while the add is accepted only after 300 ms. The
        // heart must end filled, although the refusal arrives before the server has accepted
        // anything.
        QTest::newRow("add accepted, remove refused") << true << false << false << true;
        // With both refused, the heart returns to what it was before the first tap, whichever
        // answer comes first.
        QTest::newRow("both refused, add first") << false << false << true << false;
        QTest::newRow("both refused, remove first") << false << false << false << false;
    }
    void quickTapsSettleOnWhatTheServerAccepted()
    {
        QFETCH(bool, addAccepted);
        QFETCH(bool, removeAccepted);
        QFETCH(bool, addAnswersFirst);
        QFETCH(bool, wishlisted);
        Fixture f;
        f.signedInWith({1});
        // The 200 ms between the two answers fix their order, whatever order the requests were
        // sent in.
        const int addDelay = addAnswersFirst ? 100 : 300;
        const int removeDelay = addAnswersFirst ? 300 : 100;
        f.server.script("POST", "/wishlist/4",
                        (addAccepted ? SandboxResponse::envelope(JsonValue{{"count", 2}})
                                     : SandboxResponse::error(500, "server_error", "خطا"))
                            .delayed(addDelay));
        f.server.script("DELETE", "/wishlist/4",
                        (removeAccepted ? SandboxResponse::envelope(JsonValue{{"count", 1}})
                                        : SandboxResponse::error(500, "server_error", "خطا"))
                            .delayed(removeDelay));
        auto add = f.list()->toggle(f.card(4));
        // Sent without waiting for the add. It flips the local value the add has just set, so it
        // becomes a removal, and the badge goes 1, 2, 1.
        auto remove = f.list()->toggle(f.card(4));
        QVERIFY(!f.ids()->contains(4));
        QCOMPARE(f.badge(), 1);
        // The outcomes differ from row to row and are not compared here. Both tasks only have to
        // be finished before the final state is read.
        failureCodeOf(std::move(add));
        failureCodeOf(std::move(remove));
        QTest::qWait(50);
        QCOMPARE(f.ids()->contains(4), wishlisted);
        QCOMPARE(f.shown().contains(4), wishlisted);
        QCOMPARE(f.badge(), wishlisted ? 2 : 1);
    }

    void cardsNeverOverrideAChangeMadeHere()
    {
        Fixture f;
        f.signedInWith({});
        awaitTask(f.list()->toggle(f.card(2)));
        ProductCard stale = f.card(2);
        stale.wishlisted = false; // a list fetched before the change
        ProductCard other = f.card(8);
        other.wishlisted = true;
        ProductCard unknown = f.card(5); // says nothing
        // Product 2 was toggled here, so the stale card cannot take it out. Product 8 has no local
        // change and follows its card, and product 5 stays out because its card has no value.
        f.ids()->seedFromCards({stale, other, unknown});
        QCOMPARE(f.ids()->state(), QSet<qint64>({2, 8}));

        // Through QML's map form too.
        QVariantMap map = productCardToVariant(f.card(8));
        // Product 8 came from a card and not from a toggle, so a later card may still take it out.
        map.insert("wishlisted", false);
        f.ids()->seedFromCard(map);
        QVERIFY(!f.ids()->contains(8));
    }

    void clearingOfflineRestoresEverything()
    {
        Fixture f;
        f.signedInWith({3, 1, 2});
        // Dropped more often than the network layer resends a request whose kept-alive
        // connection closed without an answer, so that the clearing really fails.
        f.server.script("DELETE", "/wishlist", SandboxResponse::dropped(), 10);
        auto clearing = f.list()->clearAll();
        QVERIFY(f.list()->cards()->isEmpty());
        QVERIFY(f.ids()->state().isEmpty());
        QCOMPARE(f.badge(), 0);
        // This add falls between the local emptying and the failure of the clearing, so the
        // roll-back has to keep it.
        QCOMPARE(awaitTask(f.list()->toggle(f.card(6))), std::optional<bool>(true)); // while clearing
        QCOMPARE(failureCodeOf(std::move(clearing)), QStringLiteral("network"));
        // The three cleared products return in their old order behind the newer 6, and the badge
        // goes from 1 to 1 + 3 = 4.
        QCOMPARE(f.shown(), QList<qint64>({6, 3, 1, 2}));
        QCOMPARE(f.ids()->state(), QSet<qint64>({6, 3, 1, 2}));
        QCOMPARE(f.badge(), 4);
    }

    void removingWhatIsNotThereSendsNothing()
    {
        Fixture f;
        f.signedInWith({1});
        // Product 4 is not on the list, so the removal ends without a request.
        awaitTask(f.list()->remove(4));
        QTest::qWait(50);
        QVERIFY(f.server.requests().isEmpty());
        awaitTask(f.list()->remove(1));
        QCOMPARE(f.server.requestsTo("/wishlist/1").size(), 1);
        QVERIFY(f.shown().isEmpty());
        QCOMPARE(f.badge(), 0);
    }

    void theBadgeNeverGoesBelowZero()
    {
        Fixture f;
        f.signedInWith({});
        // The card puts 9 among the ids, but the badge does not count it. The heart is filled
        // while the count is 0.
        f.ids()->seedFromCards({[&] { ProductCard c = f.card(9); c.wishlisted = true; return c; }()});
        QCOMPARE(f.badge(), 0);
        // The toggle starts from the filled heart and so removes. Taking one from the count would
        // give -1, and the badge must stay at 0.
        QCOMPARE(awaitTask(f.list()->toggle(f.card(9))), std::optional<bool>(false));
        QCOMPARE(f.badge(), 0);
    }

    // The repository follows the scope's client: a new client, a new repository, and
    // the holders' next requests go through it.
    void aNewClientBringsANewRepository()
    {
        Fixture f;
        f.signedInWith({3});
        // A QPointer turns null when its object is destroyed, which is how the test sees the old
        // repository go.
        QPointer<WishlistRepository> before = wishlistRepositoryProvider(f.scope());
        QObject keep;
        f.customer->api().setParent(&keep); // the fixture's client stays usable
        // The new client shares the token stores and the server address with the old one, so the
        // customer is still signed in.
        auto *fresh = new ApiClient(tokenStoreProvider(f.scope()), cartTokenStoreProvider(f.scope()),
                                    deviceInfoProvider(f.scope()), appEventBusProvider(f.scope()), f.server.origin());
        f.scope().invalidate(QStringLiteral("apiClient"));
        f.scope().supply(QStringLiteral("apiClient"), fresh);
        // Retried while events are processed, since the old repository need not be gone the moment
        // the client is replaced.
        QTRY_VERIFY(!before);
        QVERIFY(wishlistRepositoryProvider(f.scope()));
        awaitTask(f.list()->refresh());
        QCOMPARE(f.shown(), QList<qint64>({3}));
        // One request since the fixture cleared the log: the refresh itself, with no extra load
        // caused by the new client.
        QCOMPARE(f.server.requestsTo("/wishlist").size(), 1);
    }

    void aFailedLoadOffersARetry()
    {
        Fixture f;
        // The scripted refusal is used up by the first load, so the retry below gets the sample
        // list.
        f.server.script("GET", "/wishlist", SandboxResponse::error(500, "server_error", "خطا"));
        f.customer->signIn();
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.list()->hasFailed(); }));
        QCOMPARE(f.list()->errorMap().value("code").toString(), QStringLiteral("server_error"));
        f.list()->reload();
        // Checked straight after reload(): with no cards from an earlier load, the retry counts as
        // a first load again and the error is no longer what the tab shows.
        QVERIFY(f.list()->isFirstLoad());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.list()->cards().has_value(); }));
        QVERIFY(!f.list()->hasFailed());
    }
};

KELVARO_TEST(TestWishlistController)
#include "test_wishlist_controller.moc"

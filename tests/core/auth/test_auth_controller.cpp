// The session controller against the substitute server: start-up with and without
// stored tokens, a failing "/me", sign-in answers, expiry and sign-out.
#include "kelvaro_test.h"

#include "await_task.h"
#include "core/api/api_exception.h"
#include "core/api/app_event_bus.h"
#include "core/async/clock.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_repository.h"
#include "core/cache/disk_cache.h"
#include "core/cart/badge_counters.h"
#include "core/cart/cart_token_store.h"
#include "core/storage/preferences.h"
#include "core/storage/token_store.h"
#include "fake_platform.h"
#include "session_fixture.h"
#include "wait_until.h"

namespace {
// Builds a "/me" body whose counts (cart 4, wishlist 5, unread 6) differ from the wishlist 3 and
// unread 2 that the server's own profile gives, so a badge value tells which profile filled it.
// The user has no "mfa_enabled" field and the seller role is null unless asked for.
JsonValue profile(int id, const char *name, bool seller = false)
{
    JsonValue p = {{"user", {{"id", id}, {"name", name}}},
                   {"roles", {{"customer", true}, {"staff", false}, {"seller", nullptr}}},
                   {"mfa_passed", false},
                   {"counts", {{"cart", 4}, {"wishlist", 5}, {"unread_notifications", 6}}}};
    // Overwrites the null with an approved membership, so a state that wrongly took over this
    // profile would show a seller.
    if (seller)
        p["roles"]["seller"] = {{"id", 9}, {"status", "approved"}};
    return p;
}

// Counts the "session not remembered" events of a scope's event bus.
struct NotRememberedCount {
    // Counts from construction on, so the object has to exist before the sign-in whose warning it
    // should see.
    int count = 0;
    QMetaObject::Connection connection;
    explicit NotRememberedCount(Scope &scope)
    {
        // The lambda captures this and the connection has no context object, so only the
        // destructor or the end of the bus stops it. A copy of the object would not be counted
        // into.
        connection = QObject::connect(appEventBusProvider(scope), &AppEventBus::event, [this](AppEvent e) {
            if (e.type == AppEventType::sessionNotRemembered)
                ++count;
        });
    }
    // Tests declare the counter after the fixture, so it is destroyed first and disconnects while
    // the scope and its bus still exist.
    ~NotRememberedCount() { QObject::disconnect(connection); }
};

// Tells only that some entry is present, whichever user it belongs to. Tests that care about the
// owner read the entry and compare the user's id.
bool hasCachedProfile(SessionFixture &f)
{
    return f.cache()->readEntryNow(QStringLiteral("cache_me")).has_value();
}

// The two flags choose the path through applyTokenResponse(): with user and roles the session
// counts as live at once, without roles it stays provisional until "/me" answers. The server does
// not know this access token by itself, so tests register it under auth/access before they sign
// in.
TokenResponse tokenResponse(bool withUser, bool withRoles)
{
    JsonValue data = {{"access_token", "at_stored_09120000001"}, {"refresh_token", "rt_stored_09120000001"},
                      {"mfa_passed", false}};
    if (withUser)
        data["user"] = {{"id", 1001}, {"name", "مریم احمدی"}};
    if (withRoles)
        data["roles"] = {{"customer", true}};
    return TokenResponse::fromJson(data);
}
// Takes over the task, waits for it and returns the code of the ApiException it ends with. A
// request that succeeds gives a null string, which no expected code equals; any other exception
// passes through to the caller.
QString failureCodeOfDevices(QCoro::Task<QList<AppDevice>> task)
{
    try {
        awaitTaskOrThrow(std::move(task));
    } catch (const ApiException &e) {
        return e.code;
    }
    return QString();
}
} // namespace

// Each test builds its own SessionFixture, so tokens, cache, keychain and scripted answers never
// carry over from one test or data row to the next.
class TestAuthController : public QObject {
    Q_OBJECT
private slots:
    void startWithoutTokensIsGuestWithoutARequest()
    {
        SessionFixture f;
        AuthController *auth = authControllerProvider(*f.scope);
        // Checked before anything is awaited: the state is unknown until the start-up has looked
        // for tokens, and only whenBuilt() guarantees a settled one.
        QCOMPARE(authStateProvider(*f.scope).status, AuthStatus::unknown);
        awaitTask(auth->whenBuilt());
        QCOMPARE(auth->state(), AuthState::guest());
        QVERIFY(f.server.requests().isEmpty());
    }

    void startWithTokensLoadsAndCachesTheProfile()
    {
        SessionFixture f;
        // Stored before the controller is first asked for, so that its start-up finds them.
        f.storeTokens("09120000001");
        AuthController *auth = authControllerProvider(*f.scope);
        awaitTask(auth->whenBuilt());
        const AuthState s = auth->state();
        QCOMPARE(s.status, AuthStatus::authenticated);
        // Nothing was cached beforehand, so the start-up had to wait for "/me" and its state is a
        // live one.
        QVERIFY(!s.fromCache);
        QCOMPARE(s.user->id, 1001);
        QCOMPARE(f.requestCount("/me"), 1);
        // The fixture names the token after the account: "09120000001" gives
        // "at_stored_09120000001".
        QCOMPARE(f.server.requestsTo("/me").first().header("authorization"), QByteArray("Bearer at_stored_09120000001"));
        const auto cached = f.cache()->readEntryNow("cache_me");
        QVERIFY(cached);
        // Reading the stored entry back must give the very state now shown, as a later start
        // builds its first state from it.
        QCOMPARE(AuthState::fromMe(cached->data), s);
        // The badge counters may be filled a little after whenBuilt() ends, hence the wait. Once
        // the wishlist shows 3, the unread count is expected to be there too.
        QVERIFY(f.waitFor([&] { return wishlistCountProvider(*f.scope)->count() == 3; }));
        QCOMPARE(unreadNotificationsProvider(*f.scope)->count(), 2);
    }

    // The cached profile is delivered at once; "/me" follows and a 401 ends the session.
    void startWithTokensAndACachedProfile()
    {
        SessionFixture f;
        f.storeTokens("09120000001");
        f.storeCachedProfile(profile(1001, "از حافظه"));
        // Scripted before the controller exists, because the request goes out during start-up
        // without further calls from the test.
        f.server.script("GET", "/me", SandboxResponse::error(401, "unauthenticated", "لطفاً وارد شوید."));
        AuthController *auth = authControllerProvider(*f.scope);
        awaitTask(auth->whenBuilt());
        // whenBuilt() ends with the cached profile in place, before the 401 has taken effect.
        QVERIFY(auth->state().fromCache);
        QCOMPARE(auth->state().user->name, QStringLiteral("از حافظه"));
        // The cached counts reach the badges without a successful "/me".
        QVERIFY(f.waitFor([&] { return cartCountProvider(*f.scope)->count() == 4; }));
        QCOMPARE(wishlistCountProvider(*f.scope)->count(), 5);
        QVERIFY(f.waitFor([&] { return auth->state().isGuest(); }));
        // A 401 with the code "unauthenticated" is final: the profile is not asked for a second
        // time.
        QCOMPARE(f.requestCount("/me"), 1);
        QVERIFY(!tokenStoreProvider(*f.scope)->hasTokens());
        // The keychain is looked at separately from hasTokens(), since a token left there would
        // bring the session back at the next start.
        QVERIFY(!f.keychain()->items.contains(TokenStore::secureItemKey()));
        QVERIFY(!hasCachedProfile(f));
    }

    // "seeded" says whether the cached counts are expected in the badges. It is not the same as
    // "cached": with a 500 the cart shows the cached 4, with a 426 it stays at 0 although the same
    // profile is stored.
    void aFailingProfileFallsBack_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<bool>("seeded");
        QTest::newRow("server error, cached") << "server_error" << 500 << true << true;
        QTest::newRow("server error, nothing cached") << "server_error" << 500 << false << false;
        QTest::newRow("update required, cached") << "app_update_required" << 426 << true << false;
    }
    void aFailingProfileFallsBack()
    {
        QFETCH(QString, code);
        QFETCH(int, status);
        QFETCH(bool, cached);
        QFETCH(bool, seeded);
        SessionFixture f;
        f.storeTokens("09120000001");
        if (cached) {
            // A cached profile without a user is not delivered at once, so the
            // start-up asks "/me" and falls back to it.
            JsonValue p = profile(1001, "x");
            p["user"] = nullptr;
            f.storeCachedProfile(p);
        }
        f.server.script("GET", "/me", SandboxResponse::error(status, code, "خطا"));
        AuthController *auth = authControllerProvider(*f.scope);
        awaitTask(auth->whenBuilt());
        const AuthState s = auth->state();
        QCOMPARE(s.status, AuthStatus::authenticated);
        // True in each row, also where nothing was cached, because the fallback without a profile
        // carries this mark too.
        QVERIFY(s.fromCache);
        QVERIFY(!s.user);
        QVERIFY(!s.canEnterSellerArea());
        // A failing profile is no sign-out: the tokens stay, so a later refresh can still succeed.
        QVERIFY(tokenStoreProvider(*f.scope)->hasTokens());
        // Gives late seeding time to happen. Without the pause, a 0 in the unseeded rows could
        // merely mean that the badge was read too early.
        f.settle(50);
        QCOMPARE(cartCountProvider(*f.scope)->count(), seeded ? 4 : 0);
    }

    void startWithTokensAndNoNetwork()
    {
        SessionFixture f;
        f.storeTokens("09120000001");
        // The last argument scripts the drop for two requests, so a single repeat of the call
        // would fail as well.
        f.server.script("GET", "/me", SandboxResponse::dropped(), 2);
        AuthController *auth = authControllerProvider(*f.scope);
        awaitTask(auth->whenBuilt());
        // Equality with profileLess() covers all fields: signed in, no user, no seller, marked as
        // from the cache.
        QCOMPARE(auth->state(), AuthState::profileLess());
    }

    // A refreshed profile that lost its seller role to a server failure keeps the
    // workspace open; a cached profile of another user is never shown.
    void refreshKeepsTheSessionThroughServerFailures()
    {
        SessionFixture f;
        // This account's profile has a seller membership, which the refreshes below must not lose.
        f.storeTokens("09120000002", true);
        AuthController *auth = authControllerProvider(*f.scope);
        awaitTask(auth->whenBuilt());
        QVERIFY(auth->state().hasSeller());
        // A copy of the state before the failures, to compare with afterwards.
        const AuthState signedIn = auth->state();

        // Same user id, 1002, but another name and no seller role. If the failed refresh took its
        // state from the cache, both differences would show.
        f.storeCachedProfile(profile(1002, "بدون فروشگاه"));
        f.server.script("GET", "/me", SandboxResponse::error(503, "server_error", ""));
        awaitTask(auth->refreshMe());
        // Only the fromCache mark may change: the state in memory wins over the stored profile,
        // even for the same user.
        QCOMPARE(auth->state(), signedIn.withFromCache(true));

        // This one belongs to user 4242 and does have a seller role, so the id and the name have
        // to show that it was not used.
        f.storeCachedProfile(profile(4242, "کاربر دیگر", true));
        f.server.script("GET", "/me", SandboxResponse::error(503, "server_error", ""));
        awaitTask(auth->refreshMe());
        QCOMPARE(auth->state().user->id, 1002);
        QCOMPARE(auth->state().user->name, signedIn.user->name);
    }

    void signInAnswersApplyAtOnce()
    {
        SessionFixture f;
        AuthController *auth = authControllerProvider(*f.scope);
        awaitTask(auth->whenBuilt());
        // Stored after start-up, so it cannot influence the first state. User 777 stands for an
        // earlier session: the challenge must leave the entry alone, the real sign-in must replace
        // it.
        f.storeCachedProfile(profile(777, "جلسهٔ قبلی"));

        // A second-factor challenge carries no session.
        const JsonValue challenge = {{"mfa_required", true}, {"access_token", "a"}, {"refresh_token", "r"}, {"mfa_ticket", "t"}};
        // The challenge carries both tokens on purpose: "mfa_required" decides, not the presence
        // of tokens.
        awaitTask(auth->applyTokenResponse(TokenResponse::fromJson(challenge)));
        QVERIFY(auth->state().isGuest());
        QVERIFY(hasCachedProfile(f));

        TokenResponse full = tokenResponse(true, true);
        full.cartToken = QStringLiteral("cart-from-sign-in");
        // Makes the token known to the server, so that the "/me" request after the sign-in is
        // accepted.
        f.server.state()["auth"]["access"]["at_stored_09120000001"] = {{"account", "09120000001"}, {"mfa_passed", false}};
        awaitTask(auth->applyTokenResponse(full));
        QCOMPARE(auth->state().status, AuthStatus::authenticated);
        // The answer brought user and roles, so the state counts as live without waiting for
        // "/me".
        QVERIFY(!auth->state().fromCache);
        // The entry is read without a wait: when applyTokenResponse() has returned, 777 has
        // already been replaced by 1001.
        QCOMPARE(AuthState::fromMe(f.cache()->readEntryNow("cache_me")->data).user->id, 1001);
        QCOMPARE(cartTokenStoreProvider(*f.scope)->token(), QStringLiteral("cart-from-sign-in"));
        // The profile is still asked for in the background, as the sign-in answer holds no counts.
        QVERIFY(f.waitFor([&] { return f.requestCount("/me") == 1; }));

        // Replaces the user inside the running session. The logout test shows the other case,
        // where the call has no effect on a guest.
        auth->updateUser(User::fromJson({{"id", 1001}, {"name", "نام تازه"}}));
        QCOMPARE(auth->state().user->name, QStringLiteral("نام تازه"));
    }

    // Without roles the sign-in waits for "/me" at most eight seconds.
    void aSignInWithoutRolesWaitsForTheProfile()
    {
        // With true the fixture lets the test move time through f.clock, so the eight seconds need
        // not really pass.
        SessionFixture f(true);
        AuthController *auth = authControllerProvider(*f.scope);
        awaitTask(auth->whenBuilt());
        f.storeCachedProfile(profile(777, "جلسهٔ قبلی"));
        f.server.state()["auth"]["access"]["at_stored_09120000001"] = {{"account", "09120000001"}, {"mfa_passed", false}};
        f.server.script("GET", "/me", SandboxResponse::envelope(profile(1001, "از سرور")).delayed(600));
        bool done = false;
        // The lambda captures nothing and takes all it needs as parameters: a coroutine keeps its
        // parameters in its own frame, while captures would live in the closure object. "finished"
        // is set only after the sign-in has returned.
        auto apply = [](AuthController *a, TokenResponse r, bool *finished) -> QCoro::Task<void> {
            co_await a->applyTokenResponse(std::move(r));
            *finished = true;
        };
        // The task starts running at once and stops at its first wait. It is kept in a variable so
        // that the test can look at the state in between.
        auto task = apply(auth, tokenResponse(true, false), &done);
        QVERIFY(f.waitFor([&] { return auth->state().isAuthenticated(); }));
        // Signed in already, but provisional: the mark stays until the roles are known.
        QVERIFY(auth->state().fromCache);
        QVERIFY(!hasCachedProfile(f)); // the earlier session's profile is gone
        QVERIFY(f.waitFor([&] { return f.requestCount("/me") == 1; }));
        // Together with the request count this shows that the sign-in is held by the open "/me"
        // and by nothing earlier. Only then is the clock moved.
        QVERIFY(!done);
        f.clock->advance(std::chrono::milliseconds(8000));
        QVERIFY(f.waitFor([&] { return done; }, 300));
        // Still provisional after the sign-in returned, so the time limit ended the wait and not
        // the delayed profile.
        QVERIFY(auth->state().fromCache);
        // The profile still arrives and applies.
        QVERIFY(f.waitFor([&] { return !auth->state().fromCache; }));
        QCOMPARE(auth->state().user->name, QStringLiteral("از سرور"));
    }

    // A refresh the server refuses ends the session, and so does an expired token
    // after a refresh that succeeded (no second refresh, no loop): guest, tokens and
    // cached profile gone; the guest's cart token and count stay.
    void aRefusedRefreshReturnsToGuest_data()
    {
        // In the first row the refresh itself fails. In the second it succeeds, but the repeated
        // request is told again that its token has expired.
        QTest::addColumn<bool>("refreshRefused");
        QTest::newRow("refresh refused") << true;
        QTest::newRow("refused again after the refresh") << false;
    }
    void aRefusedRefreshReturnsToGuest()
    {
        QFETCH(bool, refreshRefused);
        SessionFixture f;
        f.storeTokens("09120000001");
        AuthController *auth = authControllerProvider(*f.scope);
        awaitTask(auth->whenBuilt());
        QVERIFY(auth->state().isAuthenticated());
        QVERIFY(hasCachedProfile(f));
        // Set during the session but standing for a guest's cart: an expiry must keep it, whereas
        // logout() removes the cart token.
        awaitTask(cartTokenStoreProvider(*f.scope)->set("guest-cart"));
        // Lets the counts from the start-up arrive first, as a late one could overwrite the 2 set
        // next.
        f.settle(50);
        cartCountProvider(*f.scope)->set(2);

        // Once the server has forgotten the refresh token, "/auth/refresh" refuses it. In the
        // other row the token stays and new tokens are given.
        if (refreshRefused)
            f.server.state()["auth"]["refresh"].erase("rt_stored_09120000001");
        // One expired answer is enough when the refresh is refused, as "/devices" is not sent
        // again. After a successful refresh it is sent a second time and needs a second 401, which
        // gives the counts 1 and 2 checked below.
        f.server.script("GET", "/devices", SandboxResponse::error(401, "token_expired", "نشست منقضی شده است."),
                        refreshRefused ? 1 : 2);
        bool failed = false;
        try {
            awaitTaskOrThrow(authRepositoryProvider(*f.scope)->devices());
        } catch (const ApiException &e) {
            // An exception with another code leaves "failed" false, so the test does not pass on
            // an unrelated error.
            failed = e.code == "token_expired";
        }
        QVERIFY(failed);
        // One in both rows: the second 401 must not start another refresh.
        QCOMPARE(f.requestCount("/auth/refresh"), 1);
        QCOMPARE(f.requestCount("/devices"), refreshRefused ? 1 : 2);
        // The caller may get its exception before the session has ended, hence the wait. The
        // checks after it rely on the guest state.
        QVERIFY(f.waitFor([&] { return auth->state().isGuest(); }));
        QVERIFY(!hasCachedProfile(f));
        QVERIFY(!tokenStoreProvider(*f.scope)->hasTokens());
        // The wishlist belongs to the account and drops to 0, while the cart count set above stays
        // at 2.
        QCOMPARE(wishlistCountProvider(*f.scope)->count(), 0);
        QCOMPARE(cartTokenStoreProvider(*f.scope)->token(), QStringLiteral("guest-cart"));
        QCOMPARE(cartCountProvider(*f.scope)->count(), 2);
    }

    void logoutClearsEverythingEvenOffline()
    {
        SessionFixture f;
        f.storeTokens("09120000001");
        AuthController *auth = authControllerProvider(*f.scope);
        awaitTask(auth->whenBuilt());
        f.prefs()->setBool("seller_mode", true);
        awaitTask(cartTokenStoreProvider(*f.scope)->set("user-cart"));
        // The badges must be filled before the sign-out, or their zeros at the end would prove
        // nothing. Waiting also keeps the start-up's count from overwriting the 7.
        QVERIFY(f.waitFor([&] { return wishlistCountProvider(*f.scope)->count() == 3; }));
        cartCountProvider(*f.scope)->set(7);

        // Both the call and one repeat of it are dropped, so the server never confirms the
        // sign-out.
        f.server.script("POST", "/auth/logout", SandboxResponse::dropped(), 2);
        awaitTask(auth->logout());
        QCOMPARE(auth->state(), AuthState::guest());
        QVERIFY(!tokenStoreProvider(*f.scope)->hasTokens());
        QVERIFY(!hasCachedProfile(f));
        // A deliberate sign-out removes the cart token too, unlike an expired session, which
        // leaves it.
        QVERIFY(!cartTokenStoreProvider(*f.scope)->token());
        QVERIFY(!f.prefs()->containsKey("seller_mode"));
        QCOMPARE(cartCountProvider(*f.scope)->count(), 0);
        QCOMPARE(wishlistCountProvider(*f.scope)->count(), 0);
        QCOMPARE(unreadNotificationsProvider(*f.scope)->count(), 0);

        // A late profile edit must not turn a guest into a signed-in user.
        auth->updateUser(User::fromJson({{"id", 1}}));
        QCOMPARE(auth->state(), AuthState::guest());
    }

    // The user signs out while a refresh of the expired access token is under way and
    // a request waits for it: the refresh's answer, which comes only after the
    // sign-out, stores nothing, the waiting request fails as signed out without being
    // repeated, and the next start is a guest's.
    void signingOutDuringARefreshKeepsTheSessionEnded()
    {
        SessionFixture f;
        f.storeTokens("09120000001");
        AuthController *auth = authControllerProvider(*f.scope);
        awaitTask(auth->whenBuilt());
        QVERIFY(auth->state().isAuthenticated());

        f.server.script("GET", "/devices", SandboxResponse::error(401, "token_expired", "نشست منقضی شده است."));
        // The normal answer of the route, kept back until releaseOne(), which lets the test put
        // the sign-out between the request and its answer.
        f.server.script("POST", "/auth/refresh", SandboxResponse::fromRoutes().held());
        // The request runs as far as it can right away: it gets its 401 and then waits for the
        // refresh.
        QCoro::Task<QList<AppDevice>> waiting = authRepositoryProvider(*f.scope)->devices();
        // Without this wait the sign-out could come before the refresh was sent, and the test
        // would check a different case.
        QVERIFY(f.server.waitForHeld(1));

        awaitTask(auth->logout());
        QCOMPARE(auth->state(), AuthState::guest());
        QVERIFY(!f.keychain()->items.contains(TokenStore::secureItemKey()));
        // The server still gives new tokens for the old refresh token.
        QVERIFY(f.server.releaseOne());

        // The caller gets the code of its own 401, not a new one for the sign-out.
        QCOMPARE(failureCodeOfDevices(std::move(waiting)), QStringLiteral("token_expired"));
        QCOMPARE(f.requestCount("/devices"), 1);
        // Memory and keychain are both checked, since the late answer could have been written to
        // either.
        QVERIFY(!tokenStoreProvider(*f.scope)->hasTokens());
        QVERIFY(!tokenStoreProvider(*f.scope)->tokens());
        QVERIFY(!f.keychain()->items.contains(TokenStore::secureItemKey()));
        QCOMPARE(auth->state(), AuthState::guest());

        // Simulates the next start of the program on the same storage. The controller has to be
        // fetched again from the scope, and the earlier pointer is not used after this.
        f.restart();
        AuthController *next = authControllerProvider(*f.scope);
        awaitTask(next->whenBuilt());
        QCOMPARE(next->state(), AuthState::guest());
        QCOMPARE(f.requestCount("/me"), 1); // only the first start's
    }

    // A refusal of the old refresh token that arrives after the user signed out and in
    // again leaves the new session alone.
    void aLateRefusedRefreshLeavesANewSessionAlone()
    {
        SessionFixture f;
        f.storeTokens("09120000001");
        AuthController *auth = authControllerProvider(*f.scope);
        awaitTask(auth->whenBuilt());
        f.server.script("GET", "/devices", SandboxResponse::error(401, "token_expired", "نشست منقضی شده است."));
        // The refusal is held back until the second session stands. Applied to that session, it
        // would sign the user out.
        f.server.script("POST", "/auth/refresh",
                        SandboxResponse::error(401, "invalid_token", "نشست نامعتبر است.").held());
        QCoro::Task<QList<AppDevice>> waiting = authRepositoryProvider(*f.scope)->devices();
        QVERIFY(f.server.waitForHeld(1));
        awaitTask(auth->logout());
        // Signed in again, with tokens of a new session.
        f.server.state()["auth"]["access"]["at_second"] = {{"account", "09120000001"}, {"mfa_passed", false}};
        const TokenResponse second = TokenResponse::fromJson(
            {{"access_token", "at_second"}, {"refresh_token", "rt_second"}, {"mfa_passed", false},
             {"user", {{"id", 1001}, {"name", "مریم احمدی"}}}, {"roles", {{"customer", true}}}});
        // At this moment the old refresh is still unanswered, so both sessions overlap.
        awaitTask(auth->applyTokenResponse(second));
        QVERIFY(auth->state().isAuthenticated());
        // Taken while only the new session's tokens can be right. The last check compares the
        // whole item with it, so even a rewrite with other content would show.
        const QByteArray stored = f.keychain()->items.value(TokenStore::secureItemKey());
        QVERIFY(stored.contains("\"at_second\""));

        int expiries = 0;
        // Connected after the second sign-in, so only events caused by the late answer are
        // counted. Each matching event adds 1, any other adds 0.
        QObject::connect(appEventBusProvider(*f.scope), &AppEventBus::event, f.scope.get(), [&](AppEvent e) {
            expiries += e.type == AppEventType::sessionExpired;
        });
        QVERIFY(f.server.releaseOne());
        QCOMPARE(failureCodeOfDevices(std::move(waiting)), QStringLiteral("token_expired"));
        // An expiry event still waiting in the queue must be delivered before the count is read,
        // or the 0 would come too early.
        drainPostedEvents();
        QCOMPARE(expiries, 0);
        QVERIFY(auth->state().isAuthenticated());
        QVERIFY(tokenStoreProvider(*f.scope)->hasTokens());
        QCOMPARE(f.keychain()->items.value(TokenStore::secureItemKey()), stored);
    }

    // The keychain may ask for a password at the first sign-in. The sign-in never
    // waits for it: the session is applied with the tokens in memory, and the user is
    // warned when the keychain refuses, the prompt is cancelled or nothing answers
    // within the time limit.
    void aKeychainPromptDoesNotHoldTheSignIn_data()
    {
        // "answer" selects what the keychain does with the held write. Whenever the tokens are not
        // stored the user is warned, so the two flags are opposites in each row.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored after the prompt") << "ok" << false << true;
        QTest::newRow("prompt cancelled") << "cancelled" << true << false;
        QTest::newRow("keychain failed") << "failed" << true << false;
        QTest::newRow("never answers") << "none" << true << false;
    }
    void aKeychainPromptDoesNotHoldTheSignIn()
    {
        QFETCH(QString, answer);
        QFETCH(bool, warned);
        QFETCH(bool, stored);
        // The clock is moved by hand here too, for the row in which nothing answers.
        SessionFixture f(true);
        AuthController *auth = authControllerProvider(*f.scope);
        awaitTask(auth->whenBuilt());
        NotRememberedCount notRemembered(*f.scope);
        // Set before the sign-in, so that its write stays open as it would behind a password
        // prompt.
        f.keychain()->holdWrites = true;
        f.server.state()["auth"]["access"]["at_stored_09120000001"] = {{"account", "09120000001"}, {"mfa_passed", false}};

        bool done = false;
        auto apply = [](AuthController *a, TokenResponse r, bool *finished) -> QCoro::Task<void> {
            co_await a->applyTokenResponse(std::move(r));
            *finished = true;
        };
        auto task = apply(auth, tokenResponse(true, true), &done);
        // Becomes true while the write is still unanswered, which is the point of the test.
        QVERIFY(f.waitFor([&] { return done; }));
        QVERIFY(auth->state().isAuthenticated());
        QCOMPARE(tokenStoreProvider(*f.scope)->tokens()->accessToken, QStringLiteral("at_stored_09120000001"));
        QVERIFY(f.waitFor([&] { return f.keychain()->heldWriteCount() == 1; }));
        f.settle();
        // An open prompt is no failure yet: the warning has to wait for the answer or the time
        // limit.
        QCOMPARE(notRemembered.count, 0);

        // A cancelled prompt arrives as Unavailable, a broken keychain as Failed. For "none" the
        // write stays open and the clock jumps 30 seconds, enough to pass the limit.
        if (answer == u"ok")
            f.keychain()->answerHeldWrites(SecureStorageService::Status::Ok);
        else if (answer == u"cancelled")
            f.keychain()->answerHeldWrites(SecureStorageService::Status::Unavailable);
        else if (answer == u"failed")
            f.keychain()->answerHeldWrites(SecureStorageService::Status::Failed);
        else
            f.clock->advance(std::chrono::seconds(30));
        if (warned)
            QVERIFY(f.waitFor([&] { return notRemembered.count == 1; }));
        // The pause lets a second or an unwanted warning arrive, so that the exact count after it
        // means something.
        f.settle(50);
        QCOMPARE(notRemembered.count, warned ? 1 : 0);
        QCOMPARE(f.keychain()->items.contains(TokenStore::secureItemKey()), stored);
        // The session goes on in memory either way.
        QVERIFY(auth->state().isAuthenticated());
        // Where the write failed, the tokens are in memory only and the user has to sign in again
        // after a restart.
        QVERIFY(tokenStoreProvider(*f.scope)->hasTokens());
        // Nothing is ever written in the clear.
        QVERIFY(!f.prefs()->containsKey(TokenStore::fallbackKey()));
    }

    // Signed out while the keychain prompt was open: tokens that the prompt lets
    // through afterwards are removed again, and nobody is warned about a session
    // that is already over.
    void aSignOutDuringTheKeychainPromptLeavesNoTokens()
    {
        SessionFixture f;
        AuthController *auth = authControllerProvider(*f.scope);
        awaitTask(auth->whenBuilt());
        NotRememberedCount notRemembered(*f.scope);
        f.keychain()->holdWrites = true;
        f.server.state()["auth"]["access"]["at_stored_09120000001"] = {{"account", "09120000001"}, {"mfa_passed", false}};
        // Returns although the write is held, so the sign-out below meets an open prompt.
        awaitTask(auth->applyTokenResponse(tokenResponse(true, true)));
        QVERIFY(auth->state().isAuthenticated());
        QVERIFY(f.waitFor([&] { return f.keychain()->heldWriteCount() == 1; }));
        awaitTask(auth->logout());
        QCOMPARE(auth->state(), AuthState::guest());
        // The write now succeeds after the session is over. The store has to notice that and take
        // the item out again.
        f.keychain()->answerHeldWrites(SecureStorageService::Status::Ok);
        // May pass at once if the item has not been written yet. That is why the same check is
        // repeated after a pause.
        QVERIFY(f.waitFor([&] { return !f.keychain()->items.contains(TokenStore::secureItemKey()); }));
        f.settle(50);
        QVERIFY(!f.keychain()->items.contains(TokenStore::secureItemKey()));
        QCOMPARE(notRemembered.count, 0);
    }

    void markMfaPassedIsStored()
    {
        SessionFixture f;
        // The same seller account as in the refresh test, but stored without the second argument,
        // so the second factor is still pending.
        f.storeTokens("09120000002");
        AuthController *auth = authControllerProvider(*f.scope);
        awaitTask(auth->whenBuilt());
        QVERIFY(!auth->state().canEnterSellerArea());
        awaitTask(auth->markMfaPassed());
        QVERIFY(auth->state().canEnterSellerArea());
        // The mark is kept with the tokens as well as in the state, so it belongs to the session
        // and not just to the profile shown.
        QVERIFY(tokenStoreProvider(*f.scope)->tokens()->mfaPassed);
    }
};

KELVARO_TEST(TestAuthController)
#include "test_auth_controller.moc"

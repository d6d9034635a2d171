// The web API client against the substitute server on loopback: headers, query
// cleaning, path segments, meta capture, failures and their events, the shared token
// refresh, conditional and idempotent requests, uploads, time-outs and cancellation.
#include "kelvaro_test.h"

#include "env_guard.h"

#include "api_fixture.h"
#include "core/api/api_path.h"
#include "core/api/http_failure.h"
#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "core/utils/server_clock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Looks only at the latest request to the path, so a test that sends several must check each one
// before it sends the next. With no request recorded it returns an empty array instead of calling
// last() on an empty list, and a comparison with a real value then fails cleanly.
QByteArray lastHeader(const SandboxServer &server, const QString &path, const QByteArray &name)
{
    const auto requests = server.requestsTo(path);
    return requests.isEmpty() ? QByteArray() : requests.last().header(name);
}

// The result is a list of pairs and not a map, so repeated keys and their order stay visible to a
// comparison. Full decoding lets tests write the expected values as plain text.
QList<QPair<QString, QString>> queryItems(const SandboxRequest &request)
{
    return request.query.queryItems(QUrl::FullyDecoded);
}

// Shared by a test and a coroutine that runs beside it. While done is false the request is pending
// and error means nothing yet; done with an empty error means that the request succeeded.
struct Outcome {
    bool done = false;
    std::optional<ApiException> error;
};
// Follows a request without waiting for it.
QCoro::Task<void> track(QCoro::Task<ApiResponse> task, std::shared_ptr<Outcome> outcome)
{
    // The coroutine frame owns the task and its own reference to the outcome, so a test can drop
    // the returned task and still read the result later. Only ApiException is caught: any other
    // exception would leave done false.
    try {
        co_await std::move(task);
    } catch (const ApiException &e) {
        outcome->error = e;
    }
    // Set last, so whoever sees done can rely on error being final.
    outcome->done = true;
}
// Sends "/orders" and, once it failed, sends it again at once (as a reload after a
// failed change does).
QCoro::Task<void> askAgainOnFailure(ApiClient *client, std::shared_ptr<Outcome> first, std::shared_ptr<Outcome> second)
{
    // Nothing is waited for between the caught failure and the second request, so the retry
    // happens in the same continuation that delivers the failure. The destruction test depends on
    // this: the retry then falls inside the client's destructor.
    try {
        co_await client->get(QStringLiteral("/orders"));
    } catch (const ApiException &e) {
        first->error = e;
    }
    // Marked before the second request starts, so the first outcome can be read while the retry is
    // still pending.
    first->done = true;
    if (!first->error)
        co_return;
    QCoro::Task<ApiResponse> again = client->get(QStringLiteral("/orders"));
    co_await track(std::move(again), std::move(second));
}
} // namespace

// Each test that talks to the server builds its own ApiFixture, so scripted answers, tokens and
// recorded requests do not carry over. awaitTask is used where an answer is expected and failureOf
// where an ApiException is. A slot ending in _data supplies the rows for the slot of the same
// name, which runs once per row.
class TestApiClient : public QObject {
    Q_OBJECT
private slots:
    void sendsCommonHeadersAndTokens()
    {
        ApiFixture f;
        f.signIn(QStringLiteral("zat_live"), QStringLiteral("zrt_live"));
        awaitTask(f.cart.set(QStringLiteral("cart-42")));

        awaitTask(f.client->get(QStringLiteral("/_probe/echo")));
        // Copied out before the guest request below goes to the same path and becomes the new
        // last().
        const SandboxRequest sent = f.server.requestsTo(QStringLiteral("/_probe/echo")).last();
        QCOMPARE(sent.header("accept"), QByteArray("application/json"));
        QCOMPARE(sent.header("accept-language"), QByteArray("fa"));
        QCOMPARE(sent.header("x-app-version"), QByteArray("1.0.0+7"));
        QCOMPARE(sent.header("x-platform"), QByteArray("macos"));
        QCOMPARE(sent.header("x-device-id"), f.device.id.toUtf8());
        QCOMPARE(sent.header("x-device-name"), QByteArray("Test Mac"));
        QCOMPARE(sent.header("x-app-store"), QByteArray("direct"));
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer zat_live"));
        QCOMPARE(sent.header("x-cart-token"), QByteArray("cart-42"));

        // A guest request carries the cart token but never the bearer token.
        awaitTask(f.client->post(QStringLiteral("/_probe/echo"), {{"a", 1}}, RequestOptions::guest()));
        const SandboxRequest guest = f.server.requestsTo(QStringLiteral("/_probe/echo")).last();
        QVERIFY(!guest.headers.contains("authorization"));
        QCOMPARE(guest.header("x-cart-token"), QByteArray("cart-42"));
        QCOMPARE(guest.header("content-type"), QByteArray("application/json"));
        // Compares the exact bytes, which fixes the compact form of the JSON body as well as its
        // content.
        QCOMPARE(guest.body, QByteArray(R"({"a":1})"));
    }

    // Eight members go in and six pairs come out: the empty string, the null and the false are
    // dropped, true becomes "1", and the list repeats its key once per element. The expected order
    // is that of insertion, not of the alphabet, so the order is checked too.
    void cleansTheQuery()
    {
        ApiFixture f;
        JsonValue query = JsonValue::object();
        query["q"] = "";
        query["page"] = 2;
        query["stock"] = true;
        query["brand"] = nullptr;
        // False is left out rather than sent as "0", so a server sees no difference between a
        // switch that is off and one that was not given.
        query["off"] = false;
        query["tags"] = {"a b", "ج"};
        query["price"] = 2.5;
        // The ampersand and the equals sign must arrive as part of the value. Sent unescaped, they
        // would split it and add a separate key x with the value 1.
        query["name"] = "سیب&x=1";
        const ApiResponse r = awaitTask(f.client->get(QStringLiteral("/_probe/echo"), query));
        QCOMPARE(r.statusCode, 200);
        const auto items = queryItems(f.server.requestsTo(QStringLiteral("/_probe/echo")).last());
        const QList<QPair<QString, QString>> expected = {
            {"page", "2"}, {"stock", "1"}, {"tags", "a b"}, {"tags", "ج"}, {"price", "2.5"}, {"name", "سیب&x=1"}};
        QCOMPARE(items, expected);
        // A null query stays null and does not turn into an empty object.
        QVERIFY(ApiClient::cleanQuery(nullptr).is_null());
    }

    void joinsValuesAsOneSegment_data()
    {
        QTest::addColumn<QString>("value");
        // An unescaped slash would make two segments out of one value, and the request would no
        // longer match the route with its single {slug}.
        QTest::newRow("slash and blank") << QStringLiteral("a/b c");
        QTest::newRow("persian") << QStringLiteral("گوشی-سامسونگ");
        QTest::newRow("query and fragment") << QStringLiteral("x?y=1#z");
        // A bare percent sign starts an escape sequence in a URL, so it has to be escaped itself
        // to survive decoding.
        QTest::newRow("percent") << QStringLiteral("100%");
        // Only a segment that is exactly "." or ".." has a special meaning in a path. This value
        // merely begins with dots and must be accepted.
        QTest::newRow("dot dot inside") << QStringLiteral("..a");
    }
    void joinsValuesAsOneSegment()
    {
        QFETCH(QString, value);
        ApiFixture f;
        // The route hands back the segment as the server decoded it, so comparing it with the
        // input checks the whole way: escaping in ApiPath, transport and decoding.
        f.server.route("GET", QStringLiteral("/items/{slug}/reviews"), [](const SandboxRequest &r) {
            return SandboxResponse::envelope({{"slug", r.param(0).toStdString()}});
        });
        const ApiResponse r = awaitTask(f.client->get(ApiPath::of(QStringLiteral("/items/{}/reviews"), {value})));
        QCOMPARE(Json::string(r.dataMap()["slug"]), value);
    }

    void refusesEmptySegmentsBeforeSending_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("dot") << QStringLiteral(".");
        // URL resolution removes dot segments, so "/orders/.." would address the parent path
        // instead of an order. That is why these values are refused and not escaped.
        QTest::newRow("dot dot") << QStringLiteral("..");
    }
    void refusesEmptySegmentsBeforeSending()
    {
        QFETCH(QString, value);
        try {
            ApiPath::of(QStringLiteral("/orders/{}"), {value});
            QFAIL("an empty segment was accepted");
        } catch (const ApiException &e) {
            // The caller sees the same code as for a missing item on the server, so it needs no
            // separate handling. The absent status code is what shows that no answer was involved.
            QCOMPARE(e.code, QStringLiteral("not_found"));
            QVERIFY(!e.statusCode);
        }
        QCOMPARE(ApiPath::segment(qint64(42)), QStringLiteral("42"));
        // Two placeholders with one value is a mistake in the calling code, not a failure of a
        // request, so it surfaces as std::logic_error and handlers for ApiException do not swallow
        // it.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ApiPath::of(QStringLiteral("/a/{}/b/{}"), {QStringLiteral("x")}));
    }

    void capturesCartTokenAndServerTime()
    {
        ApiFixture f;
        // Both spies are connected before the first request, since a QSignalSpy records only what
        // is emitted after its creation.
        QSignalSpy serverTimes(f.client, &ApiClient::serverTimeReceived);
        QSignalSpy prefWrites(&f.prefs, &Preferences::changed);
        // The scripted answer serves two requests. The third one below gets the route's ordinary
        // answer, which has no cart token in its meta data.
        f.server.script("GET", "/_probe/echo",
                        SandboxResponse::envelope({}, {{"cart_token", "ct-1"}, {"server_time", "2024-03-20T10:00:00Z"}}), 2);
        awaitTask(f.client->get(QStringLiteral("/_probe/echo")));
        QCOMPARE(f.cart.token(), std::optional<QString>(QStringLiteral("ct-1")));
        QCOMPARE(f.prefs.getString(QStringLiteral("cart_token")), std::optional<QString>(QStringLiteral("ct-1")));
        QCOMPARE(serverTimes.size(), 1);
        QCOMPARE(serverTimes.first().first().toString(), QStringLiteral("2024-03-20T10:00:00Z"));
        // The spy sees changes of the preferences as a whole, so a count of one also shows that
        // the server time is not written there.
        QCOMPARE(prefWrites.size(), 1);

        // The same token again writes nothing; an answer without one keeps it.
        awaitTask(f.client->get(QStringLiteral("/_probe/echo")));
        awaitTask(f.client->get(QStringLiteral("/_probe/echo")));
        QCOMPARE(prefWrites.size(), 1);
        QCOMPARE(f.cart.token(), std::optional<QString>(QStringLiteral("ct-1")));

        // A new run reads it back and sends it.
        CartTokenStore again(&f.prefs);
        // The second store shares nothing with the first but the preferences, so the token can
        // only have come from there.
        QCOMPARE(again.token(), std::optional<QString>(QStringLiteral("ct-1")));
    }

    void mapsFailuresToPersianMessages_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("server message") << 404 << QByteArray(R"({"error":{"code":"not_found","message":"محصول پیدا نشد."}})")
                                        << "not_found" << QStringLiteral("محصول پیدا نشد.");
        // A message that is present but empty counts as missing, and the text is then chosen by
        // the code.
        QTest::newRow("validation without message")
            << 422 << QByteArray(R"({"error":{"code":"validation_failed","message":"","fields":{"mobile":["x"]}}})")
            << "validation_failed" << ApiErrorTexts::invalidData();
        // The body is HTML although the answer is labelled as JSON, as a proxy in front of a
        // server may do. Parsing must fail quietly and leave the status to decide: 502 gives
        // server_error.
        QTest::newRow("html page") << 502 << QByteArray("<html><body>Bad gateway</body></html>") << "server_error"
                                   << ApiErrorTexts::serverError();
        // With an empty body the code comes from the status alone. The code conflict has no text
        // of its own here, so the general message is used.
        QTest::newRow("conflict by status") << 409 << QByteArray() << "conflict" << ApiErrorTexts::unknown();
        QTest::newRow("rate limited") << 429 << QByteArray("{}") << "rate_limited" << ApiErrorTexts::rateLimited();
        // The code stands at the top level here, without the surrounding error object; both shapes
        // are understood.
        QTest::newRow("forbidden") << 403 << QByteArray(R"({"code":"forbidden"})") << "forbidden" << ApiErrorTexts::forbidden();
        // The code in the body outranks the status: 500 alone would give server_error, but the
        // caller gets not_found and its text.
        QTest::newRow("code before status") << 500 << QByteArray(R"({"error":{"code":"not_found"}})") << "not_found"
                                            << ApiErrorTexts::notFound();
        // Nobody is signed in for these rows, so an expired token cannot start a refresh and is
        // reported like any other failure. The check for zero refresh requests below covers this
        // row above all.
        QTest::newRow("no token stored")
            << 401 << QByteArray(R"({"error":{"code":"token_expired"}})") << "token_expired" << ApiErrorTexts::signInAgain();
    }
    void mapsFailuresToPersianMessages()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        QFETCH(QString, message);
        ApiFixture f;
        f.server.script("GET", "/orders", SandboxResponse::raw(status, body, "application/json"));
        const auto e = failureOf(f.client->get(QStringLiteral("/orders")));
        QVERIFY(e);
        QCOMPARE(e->code, code);
        QCOMPARE(e->message, message);
        QCOMPARE(e->statusCode, std::optional<int>(status));
        // Events may arrive after the failure does, so the test lets the event loop run before it
        // claims that there were none.
        f.settle();
        QVERIFY(f.events.isEmpty());
        QCOMPARE(f.server.requestsTo(QStringLiteral("/auth/refresh")).size(), 0);
    }

    void raisesEventsForUpdateSecondFactorAndTerms_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("event"); // -1: none
        QTest::addColumn<QString>("code");
        // Status 426 is enough on its own: this body is not even JSON, and the code still becomes
        // app_update_required.
        QTest::newRow("426 any body") << 426 << QByteArray("upgrade") << int(AppEventType::updateRequired)
                                      << "app_update_required";
        // The reverse of the row above: here the code in the body raises the event although the
        // status is an ordinary 400.
        QTest::newRow("update code on 400") << 400 << QByteArray(R"({"error":{"code":"app_update_required"}})")
                                            << int(AppEventType::updateRequired) << "app_update_required";
        QTest::newRow("mfa") << 403 << QByteArray(R"({"error":{"code":"mfa_required","message":"تأیید لازم است"}})")
                             << int(AppEventType::mfaRequired) << "mfa_required";
        QTest::newRow("terms") << 403 << QByteArray(R"({"code":"terms_required","message":"قرارداد"})")
                               << int(AppEventType::sellerTermsRequired) << "terms_required";
        // A 403 has no event of its own; the codes in the two rows above raise one, and any other
        // code reaches just the caller.
        QTest::newRow("other 403") << 403 << QByteArray(R"({"error":{"code":"seller_suspended"}})") << -1
                                   << "seller_suspended";
    }
    void raisesEventsForUpdateSecondFactorAndTerms()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, event);
        QFETCH(QString, code);
        ApiFixture f;
        // Signed in so that the last check means something: none of these refusals may end the
        // session.
        f.signIn(QStringLiteral("zat_a"), QStringLiteral("zrt_a"));
        f.server.script("GET", "/seller/dashboard", SandboxResponse::raw(status, body, "application/json"));
        const auto e = failureOf(f.client->get(QStringLiteral("/seller/dashboard")));
        QVERIFY(e);
        QCOMPARE(e->code, code);
        f.settle();
        if (event < 0) {
            QVERIFY(f.events.isEmpty());
        } else {
            // Comparing the whole list also rules out a second event or one of another type.
            QCOMPARE(f.events, QList<AppEventType>{AppEventType(event)});
        }
        QVERIFY(f.tokens.hasTokens());
    }

    void concurrentExpiredRequestsShareOneRefresh()
    {
        ApiFixture f;
        f.signIn(QStringLiteral("zat_old"), QStringLiteral("zrt_first"));
        awaitTask(f.cart.set(QStringLiteral("cart-9")));
        // All three requests are started before the first is awaited, so each goes out with the
        // old token. Awaiting them one after another would let the later ones use the renewed
        // token, and nothing would be shared.
        auto a = f.client->get(QStringLiteral("/_probe/protected"));
        auto b = f.client->get(QStringLiteral("/_probe/protected"));
        auto c = f.client->get(QStringLiteral("/_probe/protected"));
        const ApiResponse ra = awaitTask(std::move(a));
        const ApiResponse rb = awaitTask(std::move(b));
        const ApiResponse rc = awaitTask(std::move(c));
        for (const ApiResponse *r : {&ra, &rb, &rc})
            QCOMPARE(Json::string(r->dataMap()["mobile"]), QStringLiteral("09120000001"));

        const auto refreshes = f.server.requestsTo(QStringLiteral("/auth/refresh"));
        QCOMPARE(refreshes.size(), 1);
        const JsonValue body = JsonValue::parse(refreshes.first().body.toStdString());
        // An exact comparison: the refresh sends the refresh token and the device id and nothing
        // else. The checks below add that neither the expired bearer token nor the cart token goes
        // along in the headers.
        QCOMPARE(body, (JsonValue{{"refresh_token", "zrt_first"}, {"device_id", f.device.id.toStdString()}}));
        QVERIFY(!refreshes.first().headers.contains("authorization"));
        QVERIFY(!refreshes.first().headers.contains("x-cart-token"));
        QCOMPARE(refreshes.first().header("x-device-id"), f.device.id.toUtf8());

        const QString fresh = f.tokens.tokens()->accessToken;
        QVERIFY(fresh.startsWith(QStringLiteral("zat_")) && fresh != QStringLiteral("zat_old"));
        const auto protectedRequests = f.server.requestsTo(QStringLiteral("/_probe/protected"));
        // Three refused attempts and three repetitions make six. The loop splits them by bearer
        // token and expects three of each, so no request was repeated twice or with the old token.
        QCOMPARE(protectedRequests.size(), 6);
        int old = 0;
        int renewed = 0;
        for (const auto &r : protectedRequests) {
            // The comparison adds 1 or 0, which makes the sum a count.
            old += r.bearer() == u"zat_old";
            renewed += r.bearer() == fresh;
            // Checked for the repetitions too: a request that is sent again must carry the cart
            // token as the first attempt did.
            QCOMPARE(r.header("x-cart-token"), QByteArray("cart-9"));
        }
        QCOMPARE(old, 3);
        QCOMPARE(renewed, 3);
        // The new tokens are kept in the keychain.
        QVERIFY(f.secure.items.value(TokenStore::secureItemKey()).contains(fresh.toUtf8()));
        f.settle();
        QVERIFY(f.events.isEmpty());
    }

    void refusedRefreshEndsTheSessionOnce()
    {
        ApiFixture f;
        f.signIn(QStringLiteral("zat_old"), QStringLiteral("zrt_gone"));
        // Scripted for one call, which is all that is expected: the request count below confirms
        // that both callers shared this single refusal.
        f.server.script("POST", "/auth/refresh", SandboxResponse::error(401, "invalid_token", "نشست نامعتبر است."));
        auto a = f.client->get(QStringLiteral("/_probe/protected"));
        auto b = f.client->get(QStringLiteral("/_probe/protected"));
        const auto ea = failureOf(std::move(a));
        const auto eb = failureOf(std::move(b));
        QVERIFY(ea && eb);
        // Each caller gets its own first failure.
        QCOMPARE(ea->code, QStringLiteral("token_expired"));
        QCOMPARE(eb->code, QStringLiteral("token_expired"));
        // Cleared before the caller saw the failure.
        QVERIFY(!f.tokens.hasTokens());
        QVERIFY(!f.secure.items.contains(TokenStore::secureItemKey()));
        QCOMPARE(f.server.requestsTo(QStringLiteral("/auth/refresh")).size(), 1);
        f.settle();
        // Two callers failed, but the session ended once, so there is exactly one event. Handling
        // it twice could, for instance, open the sign-in page twice.
        QCOMPARE(f.events, QList<AppEventType>{AppEventType::sessionExpired});
    }

    void unreachableRefreshKeepsTheTokens_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("time-out") << false;
        QTest::newRow("dropped connection") << true;
    }
    void unreachableRefreshKeepsTheTokens()
    {
        QFETCH(bool, dropped);
        ApiFixture f;
        // The second value limits the wait for an answer. At 200 ms it runs out long before the
        // 1500 ms delay scripted below, so that row ends as a time-out.
        f.client->setTimeouts({std::chrono::milliseconds(2000), std::chrono::milliseconds(200)});
        f.signIn(QStringLiteral("zat_old"), QStringLiteral("zrt_keep"));
        // The dropped connection is scripted twice, so that an attempt repeated by the network
        // layer is dropped as well and does not reach the ordinary refresh route.
        if (dropped)
            f.server.script("POST", "/auth/refresh", SandboxResponse::dropped(), 2);
        else
            f.server.script("POST", "/auth/refresh", SandboxResponse::envelope({}).delayed(1500));
        const auto e = failureOf(f.client->get(QStringLiteral("/_probe/protected")));
        QVERIFY(e);
        // The caller gets the failure of its own request, not the network failure of the refresh
        // that followed it.
        QCOMPARE(e->code, QStringLiteral("token_expired"));
        QVERIFY(f.tokens.hasTokens());
        // A refresh that got no answer says nothing about the refresh token, unlike a refusal. The
        // tokens stay, so a later request can try again without a new sign-in.
        QCOMPARE(f.tokens.tokens()->refreshToken, QStringLiteral("zrt_keep"));
        f.settle();
        QVERIFY(f.events.isEmpty());
    }

    void expiredTokenWithoutStoredTokensIsPassedOn()
    {
        ApiFixture f;
        // The header is set by hand because the store is empty: the server then reports an expired
        // token, but the client has no refresh token to renew it with.
        const auto e = failureOf(f.client->get(QStringLiteral("/_probe/protected"),
                                               nullptr, RequestOptions().withHeader("Authorization", "Bearer zat_x")));
        QVERIFY(e);
        QCOMPARE(e->code, QStringLiteral("token_expired"));
        QCOMPARE(f.server.requestsTo(QStringLiteral("/auth/refresh")).size(), 0);
        f.settle();
        QVERIFY(f.events.isEmpty());
    }

    void unauthenticatedClearsTokensOutsideAuthPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("clears");
        QTest::newRow("orders") << "/orders" << true;
        // Paths under /auth/ handle their own refusals. A wrong second-factor code, for example,
        // must not throw away the session that is just being confirmed.
        QTest::newRow("logout") << "/auth/logout" << false;
        QTest::newRow("second factor") << "/auth/mfa/verify" << false;
    }
    void unauthenticatedClearsTokensOutsideAuthPaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, clears);
        ApiFixture f;
        f.signIn(QStringLiteral("zat_a"), QStringLiteral("zrt_a"));
        f.server.script("POST", path, SandboxResponse::error(401, "unauthenticated", "وارد شوید"));
        const auto e = failureOf(f.client->post(path));
        QVERIFY(e);
        QCOMPARE(e->code, QStringLiteral("unauthenticated"));
        // Memory and keychain must agree in both directions. Tokens left in the keychain alone
        // would come back at the next start.
        QCOMPARE(f.tokens.hasTokens(), !clears);
        QCOMPARE(f.secure.items.contains(TokenStore::secureItemKey()), !clears);
        f.settle();
        QCOMPARE(f.eventCount(AppEventType::sessionExpired), clears ? 1 : 0);
        // The code unauthenticated does not lead to a refresh, whereas token_expired and
        // invalid_token do in the other tests.
        QCOMPARE(f.server.requestsTo(QStringLiteral("/auth/refresh")).size(), 0);
    }

    // A refusal that arrives after another session began (the user signed in, or in as
    // someone else) was a refusal of the request's own tokens, not of the new ones.
    void aLateRefusalLeavesANewSessionAlone_data()
    {
        QTest::addColumn<bool>("sentAsGuest");
        QTest::newRow("sent as a guest") << true;
        QTest::newRow("sent by the previous session") << false;
    }
    void aLateRefusalLeavesANewSessionAlone()
    {
        QFETCH(bool, sentAsGuest);
        ApiFixture f;
        if (!sentAsGuest)
            f.signIn(QStringLiteral("zat_before"), QStringLiteral("zrt_before"));
        f.server.script("GET", "/orders", SandboxResponse::error(401, "unauthenticated", "وارد شوید").held());
        auto late = f.client->get(QStringLiteral("/orders"));
        // Makes sure that the request has reached the server before the new session begins.
        // Without this wait it might still be sent with the new tokens, and the refusal would
        // rightly concern them.
        QVERIFY(f.server.waitForHeld(1));
        f.signIn(QStringLiteral("zat_now"), QStringLiteral("zrt_now"));
        QVERIFY(f.server.releaseOne());
        const auto e = failureOf(std::move(late));
        QVERIFY(e);
        QCOMPARE(e->code, QStringLiteral("unauthenticated"));
        QVERIFY(f.tokens.hasTokens());
        // The refusal itself still reaches its caller, but the tokens of the new session stay and
        // no event is raised for it.
        QCOMPARE(f.tokens.tokens()->accessToken, QStringLiteral("zat_now"));
        f.settle();
        QCOMPARE(f.eventCount(AppEventType::sessionExpired), 0);
    }

    void refreshKeepsTheSecondFactorFlagUnlessSent_data()
    {
        QTest::addColumn<QByteArray>("extra"); // members added to the refresh answer
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("absent keeps true") << QByteArray() << true << true;
        QTest::newRow("absent keeps false") << QByteArray() << false << false;
        QTest::newRow("sent false wins") << QByteArray(R"("mfa_passed":false)") << true << false;
        QTest::newRow("sent true wins") << QByteArray(R"("mfa_passed":true)") << false << true;
    }
    void refreshKeepsTheSecondFactorFlagUnlessSent()
    {
        QFETCH(QByteArray, extra);
        QFETCH(bool, stored);
        QFETCH(bool, expected);
        ApiFixture f;
        f.signIn(QStringLiteral("zat_old"), QStringLiteral("zrt_a"), stored);
        // The object is left open here so that a row can add its member before the brace closes
        // it. The third row gives
        // {"access_token":"zat_new","refresh_token":"zrt_new","mfa_passed":false}.
        QByteArray data = R"({"access_token":"zat_new","refresh_token":"zrt_new")";
        if (!extra.isEmpty())
            data += ',' + extra;
        data += '}';
        f.server.script("POST", "/auth/refresh",
                        SandboxResponse::raw(200, R"({"data":)" + data + R"(,"meta":{"cart_token":"ct-r"}})", "application/json"));
        // Calls the refresh directly, without a refused request before it, so just the handling of
        // its answer is tested.
        const auto fresh = awaitTask(f.client->refreshTokens());
        QVERIFY(fresh);
        // The returned tokens and the stored ones are checked separately, since the flag has to be
        // carried over into both.
        QCOMPARE(fresh->mfaPassed, expected);
        QCOMPARE(f.tokens.tokens()->accessToken, QStringLiteral("zat_new"));
        QCOMPARE(f.tokens.tokens()->mfaPassed, expected);
        // The bare client still records the meta data of the refresh answer.
        QCOMPARE(f.cart.token(), std::optional<QString>(QStringLiteral("ct-r")));
    }

    void invalidRefreshAnswerStoresNothing()
    {
        ApiFixture f;
        f.signIn(QStringLiteral("zat_old"), QStringLiteral("zrt_a"));
        // The status is 200, but the refresh token is empty. Storing this pair would overwrite a
        // working refresh token with one that cannot renew anything, so the answer is dropped as a
        // whole.
        f.server.script("POST", "/auth/refresh", SandboxResponse::envelope({{"access_token", "zat_new"}, {"refresh_token", ""}}));
        QVERIFY(!awaitTask(f.client->refreshTokens()));
        QCOMPARE(f.tokens.tokens()->accessToken, QStringLiteral("zat_old"));
        f.settle();
        // An unusable answer is not a refusal, so the session goes on with the old tokens.
        QVERIFY(f.events.isEmpty());
    }

    void repeatedRequestIsNotRefreshedAgain()
    {
        // The repetition after a refresh fails with an expired token again: no second
        // refresh; the session ends, as for any 401 while tokens are held.
        ApiFixture f;
        f.signIn(QStringLiteral("zat_old"), QStringLiteral("zrt_a"));
        // The first of the two scripted answers starts the refresh, which the server's ordinary
        // route grants; the second meets the repetition.
        f.server.script("GET", "/orders", SandboxResponse::error(401, "token_expired", "منقضی"), 2);
        const auto e = failureOf(f.client->get(QStringLiteral("/orders")));
        QVERIFY(e);
        QCOMPARE(e->code, QStringLiteral("token_expired"));
        QCOMPARE(f.server.requestsTo(QStringLiteral("/auth/refresh")).size(), 1);
        QCOMPARE(f.server.requestsTo(QStringLiteral("/orders")).size(), 2);
        QVERIFY(!f.tokens.hasTokens());
        f.settle();
        QCOMPARE(f.events, QList<AppEventType>{AppEventType::sessionExpired});
    }

    void repeatedRequestAnswerIsTheCallersAnswer()
    {
        ApiFixture f;
        f.signIn(QStringLiteral("zat_old"), QStringLiteral("zrt_a"));
        // Answers scripted for the same route are used in order: this one meets the first attempt,
        // the next one the repetition. The code invalid_token starts a refresh just as
        // token_expired does.
        f.server.script("GET", "/orders", SandboxResponse::error(401, "invalid_token", "x"));
        f.server.script("GET", "/orders", SandboxResponse::envelope({{"ok", true}}, {{"cart_token", "ct-after"}}));
        const ApiResponse r = awaitTask(f.client->get(QStringLiteral("/orders"), {{"page", 3}}));
        QCOMPARE(r.dataMap()["ok"], JsonValue(true));
        QCOMPARE(f.cart.token(), std::optional<QString>(QStringLiteral("ct-after")));
        const auto orders = f.server.requestsTo(QStringLiteral("/orders"));
        QCOMPARE(orders.size(), 2);
        // The repetition must be the same request in all but its token, so the query is checked on
        // the last request and not on the first.
        QCOMPARE(orders.last().queryValue(QStringLiteral("page")), QStringLiteral("3"));
        QCOMPARE(orders.last().bearer(), f.tokens.tokens()->accessToken);
    }

    void conditionalRequests()
    {
        ApiFixture f;
        // With no known version there is nothing to compare, so the request goes out without
        // If-None-Match and brings the full content.
        const ApiResponse fresh = awaitTask(
            f.client->get(QStringLiteral("/_probe/versioned"), nullptr, RequestOptions::conditional(QString(), true)));
        QCOMPARE(fresh.statusCode, 200);
        // The version is kept without the quotation marks that HTTP puts around an ETag. They are
        // added again on sending: v1 becomes "v1" in the If-None-Match header checked below.
        QCOMPARE(fresh.etag, std::optional<QString>(QStringLiteral("v1")));
        QCOMPARE(fresh.contentVersion(), std::optional<QString>(QStringLiteral("v1")));
        QVERIFY(!f.server.requestsTo(QStringLiteral("/_probe/versioned")).last().headers.contains("if-none-match"));

        const ApiResponse same = awaitTask(
            f.client->get(QStringLiteral("/_probe/versioned"), nullptr, RequestOptions::conditional(QStringLiteral("v1"))));
        QCOMPARE(lastHeader(f.server, QStringLiteral("/_probe/versioned"), "if-none-match"), QByteArray("\"v1\""));
        // For a conditional request 304 is a success and not an exception. The null data tells the
        // caller to go on using its own copy.
        QCOMPARE(same.statusCode, 304);
        QVERIFY(same.data.is_null());

        // Without the conditional options a 304 is not an answer.
        f.server.script("GET", "/_probe/versioned", SandboxResponse::notModified("v1"));
        const auto e = failureOf(f.client->get(QStringLiteral("/_probe/versioned")));
        QVERIFY(e);
        QCOMPARE(e->statusCode, std::optional<int>(304));
    }

    void idempotencyKeys()
    {
        ApiFixture f;
        // The fixed 4 marks the version and one of 8, 9, a or b marks the variant of a random
        // UUID. Only lower-case digits are accepted.
        static const QRegularExpression uuid4(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        awaitTask(f.client->post(QStringLiteral("/_probe/echo"), {{"x", 1}}, RequestOptions::idempotent()));
        awaitTask(f.client->post(QStringLiteral("/_probe/echo"), {{"x", 1}}, RequestOptions::idempotent()));
        const auto sent = f.server.requestsTo(QStringLiteral("/_probe/echo"));
        const QString first = QString::fromLatin1(sent.at(0).header("idempotency-key"));
        QVERIFY2(uuid4.match(first).hasMatch(), qPrintable(first));
        // Both bodies are equal, yet the keys differ: each call counts as a new action unless the
        // caller hands in a saved key.
        QVERIFY(first != QString::fromLatin1(sent.at(1).header("idempotency-key")));

        // A caller that repeats the same action passes the headers it kept. The key must then go
        // out unchanged, because a server recognises the repetition by it.
        const HttpHeaders saved = {{"Idempotency-Key", "3b2e9b1c-0d9e-4f6a-8d3c-7a1b2c3d4e5f"}};
        awaitTask(f.client->post(QStringLiteral("/_probe/echo"), {{"x", 1}}, RequestOptions::idempotent(saved)));
        QCOMPARE(lastHeader(f.server, QStringLiteral("/_probe/echo"), "idempotency-key"),
                 QByteArray("3b2e9b1c-0d9e-4f6a-8d3c-7a1b2c3d4e5f"));
    }

    void otherVerbsSendTheirBodies()
    {
        ApiFixture f;
        awaitTask(f.client->put(QStringLiteral("/_probe/echo"), {{"name", "علی"}}));
        awaitTask(f.client->patch(QStringLiteral("/_probe/echo"), {{"b", false}}));
        const ApiResponse d = awaitTask(f.client->del(QStringLiteral("/_probe/echo")));
        const auto sent = f.server.requestsTo(QStringLiteral("/_probe/echo"));
        QCOMPARE(sent.at(0).method, QByteArray("PUT"));
        QCOMPARE(QString::fromUtf8(sent.at(0).body), QStringLiteral(R"({"name":"علی"})"));
        QCOMPARE(sent.at(1).method, QByteArray("PATCH"));
        QCOMPARE(sent.at(2).method, QByteArray("DELETE"));
        // A DELETE without data sends no body at all, not an empty JSON object or null.
        QVERIFY(sent.at(2).body.isEmpty());
        QCOMPARE(Json::string(d.dataMap()["method"]), QStringLiteral("DELETE"));
    }

    void uploadsFilesWithProgressAndAfterARefresh()
    {
        ApiFixture f;
        f.signIn(QStringLiteral("zat_old"), QStringLiteral("zrt_a"));
        QTemporaryDir files;
        // The name has Persian letters, a blank and quotation marks, which all need care in the
        // Content-Disposition header, where the file name itself stands in quotation marks.
        const QString photo = files.filePath(QStringLiteral("عکس \"1\".jpg"));
        QFile file(photo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(300 * 1024, 'x'));
        // Closing writes out what QFile still buffers, so the client reads the whole file.
        file.close();
        // The first attempt meets an expired token: the repetition must send the file again.
        f.server.script("POST", "/_probe/upload", SandboxResponse::error(401, "token_expired", "x"));

        MultipartForm form;
        form.fields = {{QStringLiteral("title"), QStringLiteral("گزارش")}};
        // The third member, the file name, is left empty; the client then takes it from the path,
        // as the check of filename below shows.
        form.files = {{QStringLiteral("attachment"), photo, QString(), QStringLiteral("image/jpeg")}};
        qint64 lastSent = 0;
        qint64 lastTotal = 0;
        // The callback refers to local variables, which is sound here because awaitTask does not
        // return before the upload has ended. The values left at the end are those of the last
        // report.
        const ApiResponse r = awaitTask(f.client->postMultipart(
            QStringLiteral("/_probe/upload"), form, {}, [&](qint64 sent, qint64 total) {
                lastSent = sent;
                lastTotal = total;
            }));
        QCOMPARE(r.statusCode, 201);
        // The file has 300 * 1024 = 307200 bytes. The total must be larger, as it also counts the
        // title field and the part headers and boundaries.
        QVERIFY(lastTotal > 300 * 1024);
        QCOMPARE(lastSent, lastTotal);
        const JsonValue parts = r.dataMap()["parts"];
        QCOMPARE(parts.size(), size_t(2));
        QCOMPARE(parts[0]["name"], JsonValue("title"));
        QCOMPARE(parts[0]["value"], JsonValue("گزارش"));
        QCOMPARE(parts[1]["name"], JsonValue("attachment"));
        QCOMPARE(Json::string(parts[1]["filename"]), QStringLiteral("عکس \"1\".jpg"));
        QCOMPARE(parts[1]["type"], JsonValue("image/jpeg"));
        QCOMPARE(parts[1]["size"], JsonValue(300 * 1024));
        const auto uploads = f.server.requestsTo(QStringLiteral("/_probe/upload"));
        QCOMPARE(uploads.size(), 2);
        // Equal sizes show that the repetition sent the file again from its start. A file left at
        // its end by the first attempt would give a much smaller second body.
        QCOMPARE(uploads.first().body.size(), uploads.last().body.size());

        // A file that cannot be read fails before anything is sent.
        form.files = {{QStringLiteral("attachment"), files.filePath(QStringLiteral("missing.jpg")), {}, {}}};
        const auto e = failureOf(f.client->postMultipart(QStringLiteral("/_probe/upload"), form));
        QVERIFY(e);
        QCOMPARE(e->code, QStringLiteral("unknown"));
        // Still the two uploads from before, so the unreadable file stopped the request before the
        // network was touched.
        QCOMPARE(f.server.requestsTo(QStringLiteral("/_probe/upload")).size(), 2);
    }

    void networkFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        const QString network = QStringLiteral("اتصال به اینترنت برقرار نیست. لطفاً اتصال خود را بررسی کنید.");
        const QString cancelled = QStringLiteral("درخواست لغو شد.");
        QTest::newRow("slow answer") << "slow" << "timeout" << QStringLiteral("پاسخ سرور طولانی شد. لطفاً دوباره تلاش کنید.");
        QTest::newRow("dropped connection") << "dropped" << "network" << network;
        QTest::newRow("nobody listening") << "closed" << "network" << network;
        QTest::newRow("cancelled") << "cancel" << "cancelled" << cancelled;
        QTest::newRow("cancelled before sending") << "cancel-early" << "cancelled" << cancelled;
    }
    void networkFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(QString, message);
        ApiFixture f;
        // The wait for an answer ends after 250 ms. The slow row therefore times out, while the
        // cancelled row, which stops after 100 ms, is ended by the cancellation and not by the
        // limit.
        f.client->setTimeouts({std::chrono::milliseconds(2000), std::chrono::milliseconds(250)});
        CancelToken cancel;
        if (kind == u"slow")
            f.server.script("GET", "/orders", SandboxResponse::envelope({}).delayed(2000));
        else if (kind == u"dropped")
            f.server.script("GET", "/orders", SandboxResponse::dropped(), 2);
        else if (kind == u"cancel") {
            f.server.script("GET", "/orders", SandboxResponse::envelope({}).delayed(2000));
            // The lambda holds its own copy of the token. Cancelling the copy ends the request
            // made with the original, since copies share one state.
            QTimer::singleShot(100, [cancel]() mutable { cancel.cancel(); });
        } else if (kind == u"cancel-early")
            cancel.cancel();

        ApiClient *client = f.client;
        // Declared outside the block below, so that the second client is still alive when its
        // request is awaited.
        std::unique_ptr<ApiClient> elsewhere;
        if (kind == u"closed") {
            // Listening for a moment obtains a port that was free, and closing the server leaves
            // nobody there, so the connection is refused. A client of its own is needed because
            // the origin is given to the constructor.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
            probe.close();
            elsewhere = std::make_unique<ApiClient>(&f.tokens, &f.cart, f.device, &f.bus, origin);
            client = elsewhere.get();
        }
        QElapsedTimer timer;
        timer.start();
        const auto e = failureOf(client->get(QStringLiteral("/orders"), nullptr, {}, cancel));
        QVERIFY(e);
        QCOMPARE(e->code, code);
        QCOMPARE(e->message, message);
        QVERIFY(!e->statusCode);
        // The delayed answers come after 2000 ms. A limit of 1500 ms thus proves that the failure
        // did not wait for them.
        QVERIFY2(timer.elapsed() < 1500, "the failure came late");
    }

    void defaultTimeOutsOnVirtualTime()
    {
        ApiFixture f;
        // Time-outs are measured on this clock, so limits of 15 and 30 seconds pass in an instant
        // and move only when the test advances it.
        ManualClock clock;
        f.client->setClock(&clock);
        f.client->setTimeouts(ApiClient::Timeouts{});

        // Receive: the server holds its answer; 30 s of silence end the request.
        f.server.script("GET", "/orders", SandboxResponse::envelope({}).delayed(60000));
        auto slow = std::make_shared<Outcome>();
        track(f.client->get(QStringLiteral("/orders")), slow);
        // The clock may only move once the request is on its way; advanced earlier, it would not
        // count towards the wait for the answer.
        QVERIFY(f.server.waitForRequests(1));
        f.settle(50);
        // Just below the limit: after 29.9 s the request must still be pending. Another 0.2 s
        // makes 30.1 s, which is past it.
        clock.advance(std::chrono::milliseconds(29900));
        f.settle();
        QVERIFY(!slow->done);
        clock.advance(std::chrono::milliseconds(200));
        QTRY_VERIFY(slow->done);
        QVERIFY(slow->error);
        QCOMPARE(slow->error->code, QStringLiteral("timeout"));

        // Connect: a listening socket whose accept queue is full never lets the
        // connection through; 15 s end it.
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed structure leaves the port at 0, which asks the system for a free one;
        // getsockname reads back which port it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        QCOMPARE(::listen(listener, 0), 0);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
        std::vector<int> queued;
        for (int i = 0; i < 4; ++i) {
            // Non-blocking, because nobody calls accept: once the queue is full, a blocking
            // connect would hold up the test itself.
            const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address);
            queued.push_back(s);
        }
        ApiClient client(&f.tokens, &f.cart, f.device, &f.bus,
                         QStringLiteral("http://127.0.0.1:%1").arg(ntohs(address.sin_port)));
        // This client keeps its default limits, and it needs the clock before its first request so
        // that the connection is timed on it.
        client.setClock(&clock);
        auto stuck = std::make_shared<Outcome>();
        track(client.get(QStringLiteral("/orders")), stuck);
        f.settle(50);
        clock.advance(std::chrono::milliseconds(14900));
        f.settle();
        // Stored now and checked after the sockets are closed, since a failed QVERIFY returns from
        // the function at once. At this point 14.9 s have passed; the next step makes it 15.1 s.
        const bool early = stuck->done;
        clock.advance(std::chrono::milliseconds(200));
        QTRY_VERIFY(stuck->done);
        for (const int s : queued)
            ::close(s);
        ::close(listener);
        QVERIFY(!early);
        QVERIFY(stuck->error);
        QCOMPARE(stuck->error->code, QStringLiteral("timeout"));
    }
    // A client that goes away ends every request under way as cancelled, those that
    // wait for a token refresh too; their time-outs do nothing afterwards, and a
    // caller that tries again from its failure handler is refused at once.
    void aDestroyedClientEndsItsPendingRequestsAsCancelled()
    {
        ApiFixture f;
        ManualClock clock;
        f.signIn(QStringLiteral("zat_old"), QStringLiteral("zrt_first"));
        f.server.script("GET", "/orders", SandboxResponse::envelope({}).delayed(60000));
        // The refresh is kept waiting so that the protected request is still hanging on it when
        // the client goes away.
        f.server.script("POST", "/auth/refresh", SandboxResponse::envelope({}).delayed(60000));
        // Created with new because the moment of its destruction is what the test is about; the
        // client in the fixture lives as long as the fixture.
        auto *client = new ApiClient(&f.tokens, &f.cart, f.device, &f.bus, f.server.origin());
        client->setClock(&clock);
        auto plain = std::make_shared<Outcome>();
        auto refreshing = std::make_shared<Outcome>();
        auto retried = std::make_shared<Outcome>();
        askAgainOnFailure(client, plain, retried);
        track(client->get(QStringLiteral("/_probe/protected")), refreshing);
        // The three are /orders, the protected request that was refused, and the refresh it
        // started. Only then do both kinds of waiting exist.
        QVERIFY(f.server.waitForRequests(3));
        f.settle(50);
        QVERIFY(!plain->done && !refreshing->done);
        const qsizetype requestsBefore = f.server.requests().size();

        delete client;
        // Checked with no turn of the event loop in between, so the requests must end within the
        // destructor and not through a queued call.
        QVERIFY(plain->done);
        QCOMPARE(plain->error->code, QStringLiteral("cancelled"));
        QVERIFY(refreshing->done);
        QCOMPARE(refreshing->error->code, QStringLiteral("cancelled"));
        QVERIFY(retried->done);
        QCOMPARE(retried->error->code, QStringLiteral("cancelled"));
        // Sixty seconds exceed both default limits, so a time-out still registered on the clock
        // would fire now and touch the deleted client.
        clock.advance(std::chrono::seconds(60));
        f.settle(50);
        // An unchanged count shows that the retry made during the destruction was refused without
        // sending anything.
        QCOMPARE(f.server.requests().size(), requestsBefore);
    }

    void providerWiresTheServerClockAndOrigin()
    {
        ApiFixture f;
        Scope scope;
        scope.supply(QStringLiteral("prefs"), new Preferences(f.dir.filePath(QStringLiteral("scope"))));
        supplyDeviceInfo(scope, f.device);
        ApiClient *client = nullptr;
        {
            // The trailing slash is there on purpose: the base URL below must not contain a
            // doubled one. The variable is needed only while the provider builds the client, so
            // the guard ends with the block.
            const EnvGuard origin("KELVARO_API_ORIGIN", f.server.origin().toUtf8() + "/");
            client = apiClientProvider(scope);
        }
        // The scope keeps what it built: a second call, made after the variable is gone, returns
        // the same client instead of one for another origin.
        QCOMPARE(apiClientProvider(scope), client);
        QCOMPARE(client->baseUrl(), f.server.origin() + QStringLiteral("/api/app/v1"));
        const QDateTime ahead = QDateTime::currentDateTimeUtc().addSecs(3600);
        f.server.script("GET", "/_probe/echo",
                        SandboxResponse::envelope({}, {{"server_time", ahead.toString(Qt::ISODate).toStdString()}}));
        awaitTask(client->get(QStringLiteral("/_probe/echo")));
        // The server claims to be 3600 s ahead. One minute of tolerance either way absorbs the
        // fraction of a second that Qt::ISODate drops and the time the request takes.
        const auto offset = serverClockProvider(scope)->offset();
        QVERIFY2(offset > std::chrono::minutes(59) && offset < std::chrono::minutes(61), "the server clock was not synced");
    }
};

KELVARO_TEST(TestApiClient)
#include "test_api_client.moc"

// Broken and hostile answers against the substitute server's scripted answers:
// redirects to another host, nesting past the limit, bodies over the size limit,
// a trickle past the overall deadline (virtual time), bad bodies on a versioned
// content call while a good copy is cached, and an unreadable cached copy at start.
#include "kelvaro_test.h"

#include "api_fixture.h"
#include "core/api/api_exception.h"
#include "core/api/json_limits.h"
#include "core/async/clock.h"
#include "core/cache/disk_cache.h"
#include "core/cart/cart_token_store.h"
#include "core/storage/token_store.h"
#include "features/customer/catalog/catalog_content.h"
#include "features/customer/catalog/home_models.h"
#include "session_fixture.h"

#include <QFile>

namespace {
// Drives the real client and the home content controller against a local server that gives
// deliberately broken answers, and checks that each ends in a known failure code or leaves good
// content in place. The first table tests the depth-limited reader alone; the second names a kind
// of scenario per row, and the test body branches on that kind. Scripts and cache files must be in
// place before the call or controller that meets them. The content rows first fetch a good copy,
// which is the measure for what must survive. The helper here builds lists nested to a given
// depth.
QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// Shared by the test and the coroutine that watches the call, so the test can look at the result
// while the call is still running.
struct HostileOutcome {
    bool done = false;
    std::optional<ApiException> error;
};
// Both arguments are taken by value because the coroutine goes on after the calling statement has
// ended; references could dangle by then. The flag is set last, so a reader that sees it set can
// rely on the error being recorded.
QCoro::Task<void> trackHostile(QCoro::Task<ApiResponse> task, std::shared_ptr<HostileOutcome> outcome)
{
    try {
        co_await std::move(task);
    } catch (const ApiException &e) {
        outcome->error = e;
    }
    outcome->done = true;
}

// Signed in, with a guest cart token: every header that must stay home is there.
void signIn(SessionFixture &f)
{
    f.storeTokens(QStringLiteral("09120000001"));
    // The tokens are written to storage first and loaded afterwards, so that the token store has
    // them before the first request is made.
    awaitTask(tokenStoreProvider(*f.scope)->load());
    awaitTask(cartTokenStoreProvider(*f.scope)->set(QStringLiteral("cart-7")));
}

// The location may be a full address on another server or a path on the same one; the test uses
// both forms with the same helper.
SandboxResponse redirect(int status, const QByteArray &location)
{
    return SandboxResponse::raw(status, QByteArray(), "text/plain").withHeader("Location", location);
}

// Counts sections with the controller's own reader, so the expected number follows the sample
// server's content instead of being fixed here.
QList<HomeSection> sectionsOf(const JsonValue &home)
{
    return HomeController::read(home, JsonValue::object());
}
} // namespace

class TestHostileAnswers : public QObject {
    Q_OBJECT
private slots:
    // A text is read to the same value the JSON library reads, keys in their order; the
    // nesting limit counts the containers a text opens, never brackets inside its
    // strings however they are escaped, and a fault before the deep part is no JSON.
    void textsAreReadWithinTheNestingLimit_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("outcome");
        const int none = int(JsonLimits::ParseError::none);
        const int invalid = int(JsonLimits::ParseError::invalid);
        const int tooDeep = int(JsonLimits::ParseError::tooDeep);
        // The sizes below are built from this constant, so the rows at the limit stay exact if it
        // is changed.
        const int limit = JsonLimits::maxDepth;
        QTest::newRow("values of every kind")
            << QByteArray(R"({"z":1,"a":[true,false,null,-7,18446744073709551615,2.5e-3,"\u0645\u0634\n"],)"
                          R"("m":{},"e":[],"o":[{"k":{"x":[1,[2,[3]]]}},{}]})")
            << none;
        // The expected value is whatever the library makes of a repeated key, both for its value
        // and for its place in the order.
        QTest::newRow("a key given twice") << QByteArray(R"({"a":1,"b":{"c":2},"a":{"d":[3]},"b":4})") << none;
        QTest::newRow("a bare number") << QByteArray(" 12 ") << none;
        QTest::newRow("a bare text") << QByteArray("\"x\"") << none;
        QTest::newRow("two values") << QByteArray("{} {}") << invalid;
        QTest::newRow("empty") << QByteArray() << invalid;
        QTest::newRow("to the limit") << nested(limit) << none;
        QTest::newRow("one past the limit") << nested(limit + 1) << tooDeep;
        // The object is a container too: one object plus the limit in lists is one level too many.
        QTest::newRow("past the limit in an object") << "{\"a\":" + nested(limit) + "}" << tooDeep;
        QTest::newRow("brackets in a text")
            << "{\"a\":\"" + QByteArray(300, '[') + QByteArray(300, '{') + "\"}" << none;
        // The text holds an escaped quote, brackets, an escaped backslash, another escaped quote
        // and braces. It ends only at the last quote, so a scan that misjudged one escape would
        // count the braces as containers.
        QTest::newRow("brackets after an escaped quote")
            << "[\"\\\"" + QByteArray(300, '[') + "\\\\\\\"" + QByteArray(300, '{') + "\"]" << none;
        // Here the text is a single escaped backslash, so the quote after it does close the text.
        // The lists behind it count, and with the outer one they pass the limit by one.
        QTest::newRow("deep after an escaped backslash") << "[\"\\\\\"," + nested(limit) + "]" << tooDeep;
        QTest::newRow("deep after a quote written as an escape")
            << "[\"\\u0022\\\\\\\\\"," + nested(limit) + "]" << tooDeep;
        // The first problem met decides the outcome: the stray x comes before the deep part, so
        // the text is invalid and not too deep.
        QTest::newRow("a fault before the deep part") << "[x," + nested(limit + 1) + "]" << invalid;
        QTest::newRow("an unfinished text before brackets") << "[\"" + QByteArray(300, '[') << invalid;
        // The third character closes a list that was never opened. Reading has to stop there,
        // before the counter could go below zero and hide the depth that follows.
        QTest::newRow("more closed than opened") << "[]]" + nested(limit + 1) << invalid;
    }

    void textsAreReadWithinTheNestingLimit()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, outcome);
        // Starts as a failure so that a success has to be written by the reader; a reader that
        // left the value alone would not pass.
        JsonLimits::ParseError error = JsonLimits::ParseError::invalid;
        const auto parsed = JsonLimits::parse(text, JsonLimits::maxDepth, &error);
        QCOMPARE(int(error), outcome);
        QCOMPARE(parsed.has_value(), outcome == int(JsonLimits::ParseError::none));
        // The library is asked only about texts that were accepted, and then both results must be
        // equal.
        if (parsed)
            QCOMPARE(*parsed, JsonValue::parse(text.toStdString()));
    }

    void hostileAnswers_data()
    {
        // kind: what is scripted; status and body: the answer; code: the failure
        // the call ends with ("" for success, "kept" / "refetched" for content).
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");

        // Both statuses are tried because HTTP clients treat them differently: after 302 a POST is
        // commonly repeated as a GET, while 307 repeats the method with its body.
        QTest::newRow("302 to another origin") << "redirect" << 302 << QByteArray() << "network";
        QTest::newRow("307 to another origin") << "redirect" << 307 << QByteArray() << "network";
        // When the refresh is redirected away, the caller sees the code of the first answer,
        // token_expired, and not a network failure.
        QTest::newRow("302 on the refresh call") << "refresh" << 302 << QByteArray() << "token_expired";
        QTest::newRow("307 on the refresh call") << "refresh" << 307 << QByteArray() << "token_expired";
        QTest::newRow("307 to the same origin is followed") << "same origin" << 307 << QByteArray() << "";

        const QByteArray deep = "{\"data\":" + nested(100000) + "}";
        QTest::newRow("nested 100000 deep") << "answer" << 200 << deep << "parse";
        // The depth is judged before the error is interpreted, so the code is "parse" even though
        // status 500 alone would give server_error.
        QTest::newRow("nested 100000 deep in an error") << "answer" << 500 << deep << "parse";
        // One object and one list fewer than the limit add up to exactly the limit, which still
        // has to succeed.
        QTest::newRow("nested to the limit") << "answer" << 200 << "{\"data\":" + nested(JsonLimits::maxDepth - 1) + "}" << "";
        // The text alone fills the limit and the JSON around it adds 11 bytes, so the body is only
        // just too large.
        const QByteArray large = "{\"data\":\"" + QByteArray(ApiClient::defaultAnswerLimit, 'x') + "\"}";
        QTest::newRow("body over the limit") << "answer" << 200 << large << "parse";
        // Without an announced length the client cannot refuse in advance; it has to count the
        // bytes as they arrive.
        QTest::newRow("body over the limit, no length") << "unsized" << 200 << large << "parse";
        QTest::newRow("body within the call's own larger limit") << "own limit" << 200 << large << "";
        const QByteArray small = "{\"data\":\"" + QByteArray(2000, 'x') + "\"}";
        QTest::newRow("body over the client's limit setting") << "setting" << 200 << small << "parse";
        QTest::newRow("trickle past the deadline") << "trickle" << 200 << QByteArray(20000, ' ') << "timeout";

        QTest::newRow("content: html") << "content" << 200
                                       << QByteArray("<!DOCTYPE html><html><body>Wi-Fi login</body></html>") << "kept";
        QTest::newRow("content: garbage") << "content" << 200 << QByteArray("\x01\xff garbage \x7f") << "kept";
        QTest::newRow("content: empty") << "content" << 200 << QByteArray() << "kept";
        QTest::newRow("content: truncated") << "content" << 200
                                            << QByteArray("{\"data\":{\"sections\":[{\"type\":\"ban") << "kept";
        // Well-formed JSON with the current version, but a list where the home content is an
        // object. The version alone must not let it replace the good copy.
        QTest::newRow("content: a list") << "content" << 200
                                         << QByteArray(R"({"data":[],"meta":{"content_version":"1"}})") << "kept";
        QTest::newRow("content: nested 100000 deep") << "content" << 200 << deep << "kept";

        // The cached rows script no answer, so their status is unused and set to 0. The broken
        // bytes go into the cache file instead.
        QTest::newRow("cached nested 100000 deep") << "cached" << 0
                                                   << "{\"version\":\"1\",\"data\":" + nested(100000) + "}"
                                                   << "refetched";
        // The version matches, so judged by that alone the copy would count as current. Its data
        // is a text, which has to force a new fetch.
        QTest::newRow("cached text of the current version") << "cached" << 0
                                                            << QByteArray(R"({"version":"1","data":"<html>"})")
                                                            << "refetched";
        QTest::newRow("cached file over the limit") << "cached" << 0
                                                    << "{\"version\":\"1\",\"data\":\""
                                                           + QByteArray(JsonLimits::maxFileBytes, 'x') + "\"}"
                                                    << "refetched";
    }

    void hostileAnswers()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        // The fixture is told about the trickle row because that is the one which moves the
        // fixture's clock by hand.
        SessionFixture f(kind == u"trickle");
        ApiClient *api = f.api();

        if (kind == u"redirect" || kind == u"refresh" || kind == u"same origin") {
            // A second server that only listens. It has its own origin, and a single request
            // arriving there is a failure of the test.
            SandboxServer elsewhere;
            QVERIFY(elsewhere.listen());
            signIn(f);
            const QByteArray away = elsewhere.origin().toUtf8() + "/api/app/v1";
            std::optional<ApiException> failure;
            if (kind == u"redirect") {
                // An order is posted with tokens and cart token present, so following the redirect
                // would carry both the headers and the body to the other server.
                f.server.script("POST", "/orders", redirect(status, away + "/orders"));
                const JsonValue order = {{"note", "x"}};
                failure = failureOf(api->post(QStringLiteral("/orders"), order));
            } else if (kind == u"refresh") {
                // The expired-token answer makes the client try a refresh, and that second request
                // is the one redirected away.
                f.server.script("GET", "/orders", SandboxResponse::error(401, "token_expired", "منقضی شده است."));
                f.server.script("POST", "/auth/refresh", redirect(status, away + "/auth/refresh"));
                failure = failureOf(api->get(QStringLiteral("/orders")));
                // One attempt is expected; a redirected refresh must not be tried again in a loop.
                QCOMPARE(f.requestCount("/auth/refresh"), 1);
                QVERIFY(tokenStoreProvider(*f.scope)->hasTokens()); // the server could not be reached
            } else {
                // The path has no host, so it stays on the same origin. The redirect is followed
                // once, with the stored token still attached.
                f.server.script("GET", "/orders", redirect(status, "/api/app/v1/_probe/echo"));
                failure = failureOf(api->get(QStringLiteral("/orders")));
                const auto echoed = f.server.requestsTo(QStringLiteral("/_probe/echo"));
                QCOMPARE(echoed.size(), 1);
                QCOMPARE(echoed.first().bearer(), QStringLiteral("at_stored_09120000001"));
            }
            // Waits a moment before looking, so a request sent late to the other server would
            // still be seen.
            f.settle(100);
            QVERIFY2(elsewhere.requests().isEmpty(), "a request reached another origin");
            // Without a failure the code is a null text, which Qt compares as equal to the empty
            // text that marks success in the table.
            QCOMPARE(failure ? failure->code : QString(), code);
            if (code == u"network")
                QCOMPARE(failure->message, ApiErrorTexts::network());
            return;
        }

        if (kind == u"answer" || kind == u"unsized" || kind == u"own limit" || kind == u"setting") {
            SandboxResponse answer = SandboxResponse::raw(status, body, "application/json");
            if (kind == u"unsized")
                answer.withHeader("X-Sandbox-Unsized", "1");
            f.server.script("GET", "/orders", answer);
            RequestOptions options;
            // Twice the default for this one call, enough for the body that the default limit
            // refuses.
            if (kind == u"own limit")
                options.answerLimit = 2 * ApiClient::defaultAnswerLimit;
            // Changes the limit of the client itself to 1000 bytes; the body has 2011.
            if (kind == u"setting")
                api->setAnswerLimit(1000);
            const auto failure = failureOf(api->get(QStringLiteral("/orders"), nullptr, std::move(options)));
            QCOMPARE(failure ? failure->code : QString(), code);
            if (failure)
                QCOMPARE(failure->message, ApiErrorTexts::unreadableAnswer());
            return;
        }

        if (kind == u"trickle") {
            // Every byte restarts the 30 s silence timer; the 90 s deadline ends it.
            api->setClock(f.clock);
            // The default time-outs are set explicitly and the total is checked, because the steps
            // of the clock below are worked out for 90 s.
            api->setTimeouts(ApiClient::Timeouts{});
            QCOMPARE(api->timeouts().total, std::chrono::milliseconds(90000));
            SandboxResponse trickle = SandboxResponse::raw(status, body, "application/json");
            f.server.script("GET", "/orders", trickle.withHeader("X-Sandbox-Trickle-Ms", "5"));
            auto outcome = std::make_shared<HostileOutcome>();
            // The task is not kept: it runs on by itself, and the shared outcome is the only way
            // to learn how it ended.
            trackHostile(api->get(QStringLiteral("/orders")), outcome);
            // The request must have reached the server before the clock moves, so that the virtual
            // time passes during the answer and not before it.
            QVERIFY(f.server.waitForRequests(f.server.requests().size() + 1));
            // 17 steps of 5 s make 85 s, well past the 30 s of silence but short of the deadline.
            // Each step first lets real bytes arrive, since they are what restarts the silence
            // timer.
            for (int second = 5; second <= 85; second += 5) {
                f.settle(40);
                f.clock->advance(std::chrono::seconds(5));
            }
            f.settle(40);
            QVERIFY2(!outcome->done, "ended before the deadline");
            // 85 s and 6 s make 91 s, one past the deadline, so the call has to end now although
            // bytes are still coming.
            f.clock->advance(std::chrono::seconds(6));
            QVERIFY(f.waitFor([&] { return outcome->done; }));
            QVERIFY(outcome->error);
            QCOMPARE(outcome->error->code, code);
            return;
        }

        // Versioned content: "/home" with the sample server's home as the good copy.
        const JsonValue query = {{"sponsored", "0"}};
        // Fetched before anything is scripted, so this is the server's normal content and can
        // serve as the good copy.
        const JsonValue good = awaitTask(api->get(QStringLiteral("/home"), query)).data;
        const qsizetype goodSections = sectionsOf(good).size();
        // Without this, a sample with no sections would make the later comparison of counts pass
        // with nothing shown at all.
        QVERIFY(goodSections > 0);
        const QString key = ContentScope::home().cacheKey;
        // Forgets the fetch above, so that the count of requests further down covers the
        // controller alone.
        f.server.clearRequests();

        if (kind == u"content") {
            // The stored version differs from the manifest's, so the controller asks the server
            // and meets the scripted bad body.
            f.cache()->writeNow(key, good, QStringLiteral("0")); // older than the manifest's "1"
            f.server.script("GET", "/home", SandboxResponse::raw(status, body, "text/html"));
        } else {
            const QString dir = f.cache()->directory();
            QVERIFY(!dir.isEmpty());
            // Written straight to the file under the cache key, past the cache's own writer, which
            // is how damaged bytes get to be there at start.
            QFile file(dir + QLatin1Char('/') + key + QStringLiteral(".json"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(body);
            // Closed before the controller is asked for, so the bytes are on disk and not still in
            // the buffer when the cache reads them.
            file.close();
        }

        // The controller is asked for only now, when the stored copy or the scripted answer is in
        // place for it to meet.
        HomeController *home = homeControllerProvider(*f.scope);
        QVERIFY(f.waitFor([&] { return home->isReady(); }));
        // One request in both groups: a bad answer is not asked for again at once, and an unusable
        // cached copy leads to a single fetch.
        QCOMPARE(f.requestCount("/home"), 1);
        QVERIFY(home->value());
        QCOMPARE(home->value()->size(), goodSections);
        const std::optional<CacheEntry> stored = f.cache()->readEntryNow(key);
        QVERIFY(stored);
        // In both groups the cache must end up with good data: either it was never overwritten, or
        // the broken file was replaced by the new answer.
        QCOMPARE(stored->data, good);
        // A kept copy has to keep version "0". Stored as "1" it would look current, and the
        // content that was never received would not be asked for again.
        QCOMPARE(stored->version, code == u"kept" ? QStringLiteral("0") : QStringLiteral("1"));
        // An unusable copy must not be offered as a known version: the server could answer 304
        // with no body, and there would be nothing to show.
        if (code == u"refetched")
            QVERIFY(f.server.requestsTo("/home").first().header("if-none-match").isEmpty());
    }
};

KELVARO_TEST(TestHostileAnswers)
#include "test_hostile_answers.moc"

// The substitute server itself: scripted answers, delays, dropped connections and
// the record of requests, as the network tests rely on them.
#include "kelvaro_test.h"

#include "sandbox_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

namespace {
// What one exchange left behind. Status stays 0 when no HTTP response arrived, as with a dropped
// connection.
struct Answer {
    int status = 0;
    QByteArray body;
    // Qt sets this for 4xx and 5xx statuses as well as for transport failures, so the tests of
    // HTTP answers compare status instead.
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// Sends one request and blocks in a local event loop until it finishes, so the tests read as
// straight-line code. After ten seconds without an end it returns status 0 and NoError, which
// fails both kinds of check made on the result.
Answer fetchFromSandbox(QNetworkAccessManager &nam, const QString &url, const QByteArray &method = "GET",
             const QByteArray &body = {})
{
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // A marker header that the recording test looks up again on the server's side.
    request.setRawHeader("X-Probe", "yes");
    QNetworkReply *reply = nam.sendCustomRequest(request, method, body);
    // Attaching the spy after sending misses nothing, because finished is emitted from the event
    // loop, which first runs in wait().
    QSignalSpy done(reply, &QNetworkReply::finished);
    done.wait(10000);
    // The body is copied out here, before the reply is handed over for deletion.
    Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), reply->error()};
    reply->deleteLater();
    return a;
}
} // namespace

// Each test starts its own server and calls listen() before using origin(). Routes may be added
// before that call or after it, as delaysAndDropsAreReal does.
class TestSandbox : public QObject {
    Q_OBJECT
private slots:
    void servesSampleRoutesInTheEnvelope()
    {
        SandboxServer server;
        installSampleRoutes(server);
        QVERIFY(server.listen());
        QNetworkAccessManager nam;
        const Answer a = fetchFromSandbox(nam, server.origin() + "/api/app/v1/app/versions");
        QCOMPARE(a.status, 200);
        const auto json = SandboxJson::parse(a.body.toStdString());
        QVERIFY(json["data"]["scopes"].is_object());
        QVERIFY(json["meta"]["server_time"].is_string());
        QCOMPARE(fetchFromSandbox(nam, server.origin() + "/api/app/v1/nowhere").status, 404);
    }

    void scriptedAnswersComeFirstAndRequestsAreRecorded()
    {
        SandboxServer server;
        installSampleRoutes(server);
        QVERIFY(server.listen());
        // Scripts and recorded requests are looked up without the /api/app/v1 prefix that the
        // client's URLs carry. The last argument limits this answer to one use.
        server.script("POST", "/auth/refresh", SandboxResponse::error(401, "invalid_token", "x"), 1);
        QNetworkAccessManager nam;
        const Answer first = fetchFromSandbox(nam, server.origin() + "/api/app/v1/auth/refresh", "POST", R"({"refresh_token":"none"})");
        QCOMPARE(first.status, 401);
        // The script is used up; the route answers (and refuses an unknown token too).
        const Answer second = fetchFromSandbox(nam, server.origin() + "/api/app/v1/auth/refresh?x=%D8%A7", "POST", "{}");
        QCOMPARE(second.status, 401);
        // Both calls are recorded, whether a script or a route answered, and the query string of
        // the second does not hide it from this lookup.
        const auto recorded = server.requestsTo("/auth/refresh");
        QCOMPARE(recorded.size(), 2);
        QCOMPARE(recorded.first().body, QByteArray(R"({"refresh_token":"none"})"));
        QCOMPARE(recorded.first().header("X-Probe"), QByteArray("yes"));
        // The bytes D8 A7 are UTF-8 for the single letter alef, so the query value must come back
        // percent-decoded.
        QCOMPARE(recorded.last().queryValue("x"), QStringLiteral("ا"));
    }

    void delaysAndDropsAreReal()
    {
        SandboxServer server;
        QVERIFY(server.listen());
        server.route("GET", "/items/{id}", [](const SandboxRequest &r) {
            return SandboxResponse::envelope({{"id", r.param(0).toStdString()}});
        });
        // The route above also matches this path and would answer 200 at once; only the elapsed
        // time shows that the script took precedence.
        server.script("GET", "/items/1", SandboxResponse::envelope({}).delayed(300));
        // Qt repeats a request once by itself when a reused connection drops, so drop twice.
        server.script("GET", "/items/2", SandboxResponse::dropped(), 2);
        QNetworkAccessManager nam;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(fetchFromSandbox(nam, server.origin() + "/api/app/v1/items/1").status, 200);
        // Allows 20 ms of slack below the scripted 300 ms for a timer that fires slightly early.
        QVERIFY(timer.elapsed() >= 280);
        const Answer dropped = fetchFromSandbox(nam, server.origin() + "/api/app/v1/items/2");
        QVERIFY(dropped.error != QNetworkReply::NoError);
        // No script covers this id, so the route answers. Its six escaped bytes decode to three
        // Persian letters, which param(0) must deliver decoded.
        const Answer routed = fetchFromSandbox(nam, server.origin() + "/api/app/v1/items/%D8%B3%DB%8C%D8%A8");
        QCOMPARE(QString::fromStdString(SandboxJson::parse(routed.body.toStdString())["data"]["id"].get<std::string>()),
                 QStringLiteral("سیب"));
    }

    void signInByOneTimeCode()
    {
        SandboxServer server;
        installSampleRoutes(server);
        QVERIFY(server.listen());
        QNetworkAccessManager nam;
        QCOMPARE(fetchFromSandbox(nam, server.origin() + "/api/app/v1/auth/otp/send", "POST", R"({"identifier":"09121112233"})").status, 200);
        // The code is read from the server's state, filed under the identifier, so the send
        // request must come first.
        const std::string code = server.state()["auth"]["codes"]["09121112233"]["code"];
        const Answer wrong = fetchFromSandbox(nam, server.origin() + "/api/app/v1/auth/otp/verify", "POST",
                                   R"({"identifier":"09121112233","code":"00000"})");
        QCOMPARE(wrong.status, 422);
        // The same code is still accepted after the failed attempt above.
        const Answer right = fetchFromSandbox(nam, server.origin() + "/api/app/v1/auth/otp/verify", "POST",
                                   QByteArray::fromStdString(SandboxJson{{"identifier", "09121112233"}, {"code", code}}.dump()));
        QCOMPARE(right.status, 200);
        const auto data = SandboxJson::parse(right.body.toStdString())["data"];
        QVERIFY(!data["access_token"].get<std::string>().empty());
        // Built by hand because fetchFromSandbox has no parameter for an Authorization header.
        QNetworkRequest me{QUrl(server.origin() + "/api/app/v1/me")};
        me.setRawHeader("Authorization", "Bearer " + QByteArray::fromStdString(data["access_token"].get<std::string>()));
        QNetworkReply *reply = nam.get(me);
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(5000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        reply->deleteLater();
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
KELVARO_TEST(TestSandbox)
#include "test_sandbox.moc"

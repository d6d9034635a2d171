// Downloads through the web API client: with the raw-bytes option the accepted
// answer's body reaches the caller byte for byte, whatever it looks like, while an
// error answer is still read as JSON; the call may name a larger answer limit than
// the client's.
#include "kelvaro_test.h"

#include "api_fixture.h"

namespace {
RequestOptions rawOptions(qint64 limit = 0)
{
    RequestOptions options;
    options.rawBytes = true;
    options.answerLimit = limit;
    options.withHeader("Accept", "text/csv, application/json");
    return options;
}
} // namespace

class TestRawAnswers : public QObject {
    Q_OBJECT
private slots:
    void theBodyIsKeptAsReceived_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("Persian CSV with a byte order mark")
            << QByteArray("\xEF\xBB\xBF") + QStringLiteral("نام,قیمت\r\nگوشی «پرتو»,۱۲۰۰۰\r\n").toUtf8()
            << QByteArray("text/csv; charset=utf-8");
        QTest::newRow("a list of numbers stays text") << QByteArray("[104,105]") << QByteArray("application/json");
        QTest::newRow("an envelope is not opened")
            << QByteArray(R"({"data":{"id":1},"meta":{"cart_token":"ct-raw"}})") << QByteArray("application/json");
        QTest::newRow("bytes that are no UTF-8") << QByteArray("\xFF\xFE\x00\x01z", 5) << QByteArray("application/octet-stream");
        QTest::newRow("blank") << QByteArray(" \r\n") << QByteArray("text/csv");
        QTest::newRow("empty") << QByteArray() << QByteArray("text/csv");
    }
    void theBodyIsKeptAsReceived()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        ApiFixture f;
        f.server.script("GET", "/_probe/file", SandboxResponse::raw(200, body, type));
        const ApiResponse r = awaitTask(f.client->get(QStringLiteral("/_probe/file"), nullptr, rawOptions()));
        QCOMPARE(r.raw, body);
        QCOMPARE(r.raw.size(), body.size());
        QVERIFY(r.data.is_null());
        QCOMPARE(r.statusCode, 200);
        QVERIFY(!f.cart.token()); // nothing of a downloaded file is taken for meta data
        QCOMPARE(f.server.requestsTo(QStringLiteral("/_probe/file")).last().header("accept"),
                 QByteArray("text/csv, application/json"));

        // Without the option the same answer is decoded and nothing raw is kept.
        f.server.script("GET", "/_probe/file", SandboxResponse::raw(200, body, type));
        const ApiResponse decoded = awaitTask(f.client->get(QStringLiteral("/_probe/file")));
        QVERIFY(decoded.raw.isEmpty());
    }

    void anErrorAnswerIsReadAsJson()
    {
        ApiFixture f;
        f.server.script("GET", "/_probe/file",
                        SandboxResponse::error(422, QStringLiteral("export_busy"), QStringLiteral("خروجی در حال ساخت است."),
                                               {{"format", {"قالب پشتیبانی نمی‌شود."}}}));
        auto e = failureOf(f.client->get(QStringLiteral("/_probe/file"), nullptr, rawOptions()));
        QVERIFY(e);
        QCOMPARE(e->code, QStringLiteral("export_busy"));
        QCOMPARE(e->message, QStringLiteral("خروجی در حال ساخت است."));
        QCOMPARE(e->statusCode, std::optional<int>(422));
        QCOMPARE(e->field(QStringLiteral("format")), std::optional<QString>(QStringLiteral("قالب پشتیبانی نمی‌شود.")));

        // An error answer that is no JSON still fails by its status.
        f.server.script("GET", "/_probe/file", SandboxResponse::raw(503, "down for maintenance", "text/plain"));
        e = failureOf(f.client->get(QStringLiteral("/_probe/file"), nullptr, rawOptions()));
        QVERIFY(e);
        QCOMPARE(e->statusCode, std::optional<int>(503));
    }

    void theCallNamesItsOwnAnswerLimit()
    {
        ApiFixture f;
        f.client->setAnswerLimit(64 * 1024);
        QByteArray big;
        const QByteArray line = QStringLiteral("کالای نمونه,۱۲۵۰۰۰\n").toUtf8();
        while (big.size() < 200 * 1024)
            big += line;
        f.server.script("GET", "/_probe/file", SandboxResponse::raw(200, big, "text/csv"), 2);
        const auto refused = failureOf(f.client->get(QStringLiteral("/_probe/file"), nullptr, rawOptions()));
        QVERIFY(refused);
        QCOMPARE(refused->code, QStringLiteral("parse"));
        const ApiResponse r = awaitTask(f.client->get(QStringLiteral("/_probe/file"), nullptr, rawOptions(1024 * 1024)));
        QCOMPARE(r.raw, big);

        // The call's own limit binds the raw answer as well.
        f.server.script("GET", "/_probe/file", SandboxResponse::raw(200, big, "text/csv"));
        QVERIFY(failureOf(f.client->get(QStringLiteral("/_probe/file"), nullptr, rawOptions(100 * 1024))));
    }

    void theAnswerAfterATokenRefreshIsRawToo()
    {
        ApiFixture f;
        f.signIn(QStringLiteral("zat_old"), QStringLiteral("zrt_a"));
        const QByteArray csv = QStringLiteral("شناسه,نام\n1,دفتر\n").toUtf8();
        f.server.script("GET", "/_probe/file", SandboxResponse::error(401, "token_expired", "منقضی"));
        f.server.script("GET", "/_probe/file", SandboxResponse::raw(200, csv, "text/csv"));
        const ApiResponse r = awaitTask(f.client->get(QStringLiteral("/_probe/file"), nullptr, rawOptions()));
        QCOMPARE(f.server.requestsTo(QStringLiteral("/_probe/file")).size(), 2);
        QCOMPARE(r.raw, csv);
        QVERIFY(r.data.is_null());
    }
};

KELVARO_TEST(TestRawAnswers)
#include "test_raw_answers.moc"

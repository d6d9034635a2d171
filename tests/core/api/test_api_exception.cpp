// The one failure type: codes and Persian messages from error bodies, statuses and
// failures of the HTTP layer.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "core/api/http_failure.h"

namespace {
// Checks how every source of failure ends up as one exception value with a code, a message, an
// optional status, field errors, notices and leftover data. One part builds it from parsed error
// bodies, another from a status alone, another from failures of the HTTP layer, and the last wraps
// foreign exceptions and tests the predicates. The table-driven tests feed one row at a time to a
// short body, so a new case is normally a new row. The helper here only turns literal JSON into a
// value; nothing is shared between the tests.
JsonValue j(const char *text)
{
    return JsonValue::parse(text);
}
} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without that ending, which then runs once per row, so the two names must
// be changed together.
class TestApiException : public QObject {
    Q_OBJECT
private slots:
    void validationBodyWithFields()
    {
        // An empty message counts as missing, so the text for the code is used. A field may hold a
        // list, or one text that becomes a list of one; a null field is dropped. The numeric
        // notice 2 is kept as the text "2".
        const auto e = ApiException::fromJson(
            j(R"({"error":{"code":"validation_failed","message":"","fields":{"mobile":["نادرست است","تکراری است"],"name":"لازم است","age":null,"empty":[]},"details":{"x":1}},"notices":["n1",2]})"),
            422);
        QCOMPARE(e.code, QStringLiteral("validation_failed"));
        QCOMPARE(e.message, QStringLiteral("اطلاعات وارد شده معتبر نیست."));
        QCOMPARE(e.fields.value(QStringLiteral("mobile")), (QStringList{"نادرست است", "تکراری است"}));
        QCOMPARE(e.fields.value(QStringLiteral("name")), QStringList{"لازم است"});
        QVERIFY(!e.fields.contains(QStringLiteral("age")));
        // The single-value reader gives the first entry of the list. An empty list and an absent
        // field both give no value, so callers need no separate check for length.
        QCOMPARE(e.field(QStringLiteral("mobile")), std::optional<QString>(QStringLiteral("نادرست است")));
        QCOMPARE(e.field(QStringLiteral("empty")), std::nullopt);
        QCOMPARE(e.field(QStringLiteral("missing")), std::nullopt);
        // The leftover data holds what was not read into a member: code, message and fields are
        // gone, details stays. The notices stood beside the error object and do not appear here
        // either.
        QCOMPARE(e.extra, j(R"({"details":{"x":1}})"));
        QCOMPARE(e.notices, (QStringList{"n1", "2"}));
        QCOMPARE(e.statusCode, std::optional<int>(422));
        QVERIFY(e.isValidation());
    }

    void noticesInsideTheErrorObject()
    {
        // Without notices beside the error object, those inside it are read. Unlike code and
        // message they also stay in the leftover data, so the same text is found in two places.
        const auto e = ApiException::fromJson(j(R"({"error":{"code":"x","notices":["inner"]}})"), 400);
        QCOMPARE(e.notices, QStringList{"inner"});
        QCOMPARE(e.extra, j(R"({"notices":["inner"]})"));
    }

    void flatBodyIsTheErrorObject()
    {
        // With no "error" key the top-level object itself is read as the error. The captcha values
        // then come from its remaining keys, and the numeric key 9 is handed out as the text "9".
        const auto e = ApiException::fromJson(
            j(R"({"code":"captcha_required","message":"کد امنیتی لازم است","captcha_url":"https:\/\/c/1","captcha_key":9})"), 428);
        QCOMPARE(e.code, QStringLiteral("captcha_required"));
        QCOMPARE(e.message, QStringLiteral("کد امنیتی لازم است"));
        QCOMPARE(e.captchaUrl(), std::optional<QString>(QStringLiteral("https://c/1")));
        QCOMPARE(e.captchaKey(), std::optional<QString>(QStringLiteral("9")));
        QVERIFY(e.notices.isEmpty());
    }

    void codesAndMessagesByStatus_data()
    {
        QTest::addColumn<JsonValue>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // A null value stands for an answer with no body, so in these rows the status alone has to
        // supply both code and message.
        const JsonValue none;
        QTest::newRow("401") << none << 401 << "unauthenticated" << ApiErrorTexts::signInAgain();
        QTest::newRow("403") << none << 403 << "forbidden" << ApiErrorTexts::forbidden();
        QTest::newRow("404") << none << 404 << "not_found" << ApiErrorTexts::notFound();
        // A status can have its own code without having its own text: 409 and 428 both fall back
        // to the general message.
        QTest::newRow("409 conflict") << none << 409 << "conflict" << ApiErrorTexts::unknown();
        QTest::newRow("422") << none << 422 << "validation_failed" << ApiErrorTexts::invalidData();
        QTest::newRow("426") << none << 426 << "app_update_required" << ApiErrorTexts::updateRequired();
        QTest::newRow("428") << none << 428 << "captcha_required" << ApiErrorTexts::unknown();
        QTest::newRow("429") << none << 429 << "rate_limited" << ApiErrorTexts::rateLimited();
        QTest::newRow("418") << none << 418 << "unknown" << ApiErrorTexts::unknown();
        QTest::newRow("503 no body") << none << 503 << "server_error" << ApiErrorTexts::serverError();
        // An object with neither a code nor a message says nothing usable, so it is handled like a
        // missing body and 404 decides both values.
        QTest::newRow("neither code nor message") << j(R"({"detail":"x"})") << 404 << "not_found"
                                                   << ApiErrorTexts::notFound();
        // A body that was not JSON arrives as a plain text. Its markup must not reach the user, so
        // the message comes from the status.
        QTest::newRow("html") << JsonValue("<html>oops</html>") << 500 << "server_error" << ApiErrorTexts::serverError();
        // The body's code outranks the status, for the message too: not_found at 500 shows the
        // not-found text, not the server-error one.
        QTest::newRow("code before status") << j(R"({"error":{"code":"not_found"}})") << 500 << "not_found"
                                            << ApiErrorTexts::notFound();
        // A code without a text of its own is still kept for callers, while the message falls back
        // to the status: gateway_down at 502 shows the server-error text.
        QTest::newRow("server code at 500") << j(R"({"error":{"code":"gateway_down"}})") << 502 << "gateway_down"
                                            << ApiErrorTexts::serverError();
        // Code and message are filled in separately. The server's own message survives although
        // the code has to come from the status, and 400 gives "unknown".
        QTest::newRow("message only") << j(R"({"message":"بعداً"})") << 400 << "unknown" << QStringLiteral("بعداً");
        QTest::newRow("token expired") << j(R"({"error":{"code":"token_expired"}})") << 401 << "token_expired"
                                       << ApiErrorTexts::signInAgain();
    }
    void codesAndMessagesByStatus()
    {
        QFETCH(JsonValue, body);
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(QString, message);
        const auto e = ApiException::fromJson(body, status);
        QCOMPARE(e.code, code);
        QCOMPARE(e.message, message);
        QCOMPARE(e.statusCode, std::optional<int>(status));
    }

    void httpFailureKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("hasAnswer");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        using K = HttpFailure::Kind;
        // The texts are written out here instead of being taken from ApiErrorTexts, so a changed
        // wording fails this test rather than passing unnoticed.
        const QString network = QStringLiteral("اتصال به اینترنت برقرار نیست. لطفاً اتصال خود را بررسی کنید.");
        const QString timeout = QStringLiteral("پاسخ سرور طولانی شد. لطفاً دوباره تلاش کنید.");
        const QString notFound = QStringLiteral("موردی یافت نشد.");
        // The kind "other" is decided by whether an answer arrived: without one it is a network
        // failure, with one the status is read as for a bad response.
        QTest::newRow("other without answer") << int(K::other) << false << "network" << network;
        QTest::newRow("other with answer") << int(K::other) << true << "not_found" << notFound;
        QTest::newRow("connection error") << int(K::connectionError) << false << "network" << network;
        QTest::newRow("certificate") << int(K::badCertificate) << false << "network" << network;
        QTest::newRow("cancelled") << int(K::cancelled) << false << "cancelled" << QStringLiteral("درخواست لغو شد.");
        QTest::newRow("connect time-out") << int(K::connectionTimeout) << false << "timeout" << timeout;
        QTest::newRow("receive time-out") << int(K::receiveTimeout) << false << "timeout" << timeout;
        QTest::newRow("bad response") << int(K::badResponse) << true << "not_found" << notFound;
    }
    void httpFailureKinds()
    {
        QFETCH(int, kind);
        QFETCH(bool, hasAnswer);
        QFETCH(QString, code);
        QFETCH(QString, message);
        HttpFailure f;
        f.kind = HttpFailure::Kind(kind);
        f.hasAnswer = hasAnswer;
        // The status is set only along with an answer. 404 is used because its code, not_found,
        // cannot be confused with the network, timeout and cancelled codes of the other rows.
        if (hasAnswer)
            f.status = 404;
        const auto e = ApiException::fromHttpFailure(f);
        QCOMPARE(e.code, code);
        QCOMPARE(e.message, message);
        // Without an answer the status must stay absent, not become 0, so that callers can tell
        // "no answer" from an answered request.
        QCOMPARE(bool(e.statusCode), hasAnswer);
        // The same failure thrown and caught as an exception pointer must give the same code as
        // the direct conversion.
        QCOMPARE(ApiException::wrap(std::make_exception_ptr(f)).code, code);
    }

    void wrapAndHelpers()
    {
        // An exception of an unrelated type becomes "unknown" instead of escaping, so code after a
        // wrap has one type to handle.
        QCOMPARE(ApiException::wrap(std::make_exception_ptr(std::runtime_error("x"))).code, QStringLiteral("unknown"));
        const ApiException original(QStringLiteral("conflict"), QStringLiteral("تداخل"), 409);
        // Wrapping an ApiException hands it through with its message intact; turning it into
        // "unknown" would lose what the server said.
        QCOMPARE(ApiException::wrap(std::make_exception_ptr(original)).message, QStringLiteral("تداخل"));

        // A message of blanks and a line break counts as empty for display, so the user sees the
        // rate-limit text. A real message, as in the original above, is shown unchanged.
        ApiException blank(QStringLiteral("rate_limited"), QStringLiteral("  \n"), 429);
        QCOMPARE(blank.displayMessage(), ApiErrorTexts::rateLimited());
        QCOMPARE(original.displayMessage(), QStringLiteral("تداخل"));

        // Status and code are each enough: 401 marks a sign-in failure even with an unrelated
        // code, and invalid_token does so with no status at all.
        QVERIFY(ApiException(QStringLiteral("x"), {}, 401).isAuth());
        QVERIFY(ApiException::ofCode(QStringLiteral("invalid_token")).isAuth());
        QVERIFY(ApiException(QStringLiteral("x"), {}, 404).isNotFound());
        // Time-outs and lost connections both count as network trouble. A server_error does not,
        // since there the server did answer.
        QVERIFY(ApiException::ofCode(QStringLiteral("timeout")).isNetwork());
        QVERIFY(ApiException::ofCode(QStringLiteral("network")).isNetwork());
        QVERIFY(!ApiException::ofCode(QStringLiteral("server_error")).isNetwork());
        QVERIFY(ApiException::ofCode(QStringLiteral("app_update_required")).isUpdateRequired());
        // An absent status is printed as null, and a failure made from a code alone carries that
        // code's text.
        QCOMPARE(ApiException::ofCode(QStringLiteral("cancelled")).toString(),
                 QStringLiteral("ApiException(cancelled, null): درخواست لغو شد."));
        // what() gives the same form as toString(), as UTF-8 bytes, so the Persian text has to be
        // decoded before it is compared.
        QCOMPARE(QString::fromUtf8(original.what()), QStringLiteral("ApiException(conflict, 409): تداخل"));
        // The Persian texts keep their zero-width non-joiners.
        QVERIFY(ApiErrorTexts::unknown().contains(QChar(0x200C)));
        QVERIFY(ApiErrorTexts::rateLimited().contains(QChar(0x200C)));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the generated .moc file must be included after it;
// without that include the meta-object code is missing at link time.
KELVARO_TEST(TestApiException)
#include "test_api_exception.moc"

// Idempotency keys: which outcomes keep an attempt's key for the retry, and which
// start a new attempt.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "core/api/idempotency.h"

#include <stdexcept>

namespace {
std::exception_ptr failureOf(const QString &kind)
{
    if (kind == u"none")
        return {};
    if (kind == u"plain exception")
        return std::make_exception_ptr(std::runtime_error("dropped"));
    bool isStatus = false;
    const int status = kind.toInt(&isStatus);
    if (isStatus)
        return std::make_exception_ptr(ApiException::ofCode(ApiException::codeForStatus(status), status));
    return std::make_exception_ptr(ApiException::ofCode(kind)); // no answer at all
}

JsonValue orderBody(int amount)
{
    JsonValue body = JsonValue::object();
    body["amount"] = amount;
    body["gateway"] = "zarinpal";
    return body;
}
} // namespace

class TestIdempotencyKeys : public QObject {
    Q_OBJECT
private slots:
    void theRetryKeepsTheKeyOnlyWhileTheOutcomeIsUnknown_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("sameKey");
        // No answer, or an answer that says nothing of what was done: the server may
        // have carried the request out, so the retry must be recognised as the same.
        QTest::newRow("time-out") << "timeout" << true;
        QTest::newRow("dropped connection") << "network" << true;
        QTest::newRow("cancelled") << "cancelled" << true;
        QTest::newRow("not an API failure") << "plain exception" << true;
        QTest::newRow("408 request time-out") << "408" << true;
        QTest::newRow("500") << "500" << true;
        QTest::newRow("502") << "502" << true;
        QTest::newRow("503") << "503" << true;
        // A definite answer ends the attempt.
        QTest::newRow("success") << "none" << false;
        QTest::newRow("400") << "400" << false;
        QTest::newRow("401") << "401" << false;
        QTest::newRow("404") << "404" << false;
        QTest::newRow("409") << "409" << false;
        QTest::newRow("422") << "422" << false;
        QTest::newRow("429") << "429" << false;
    }
    void theRetryKeepsTheKeyOnlyWhileTheOutcomeIsUnknown()
    {
        QFETCH(QString, failure);
        QFETCH(bool, sameKey);
        IdempotencyKeys keys;
        const auto first = keys.begin(QStringLiteral("pay"), QStringLiteral("/orders/7/pay"), orderBody(120000));
        QVERIFY(!first.key.isEmpty());
                keys.settle(first, failureOf(failure));
        // What an open attempt sent is there to be shown again; a settled one is gone.
        QVERIFY(keys.pendingBody(QStringLiteral("pay")) == (sameKey ? std::optional<JsonValue>(orderBody(120000)) : std::nullopt));
        const auto retry = keys.begin(QStringLiteral("pay"), QStringLiteral("/orders/7/pay"), orderBody(120000));
        QCOMPARE(retry.key == first.key, sameKey);
        // The key travels in the request's header.
        const RequestOptions options = IdempotencyKeys::options(retry);
        QCOMPARE(options.header("Idempotency-Key"), retry.key);
    }

    void aChangedRequestIsANewAttempt_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("amount");
        QTest::newRow("changed body") << "/orders/7/pay" << 150000;
        QTest::newRow("changed path") << "/orders/8/pay" << 120000;
    }
    void aChangedRequestIsANewAttempt()
    {
        QFETCH(QString, path);
        QFETCH(int, amount);
        IdempotencyKeys keys;
        const auto first = keys.begin(QStringLiteral("pay"), QStringLiteral("/orders/7/pay"), orderBody(120000));
        keys.settle(first, failureOf(QStringLiteral("timeout")));
        const auto changed = keys.begin(QStringLiteral("pay"), path, orderBody(amount));
        QVERIFY(changed.key != first.key);
    }

    void operationsKeepTheirOwnAttempts()
    {
        IdempotencyKeys keys;
        const auto pay = keys.begin(QStringLiteral("pay"), QStringLiteral("/orders/7/pay"), orderBody(120000));
        keys.settle(pay, failureOf(QStringLiteral("timeout")));
        // Another operation with the same path and body gets a key of its own and
        // leaves the open payment alone.
        const auto topUp = keys.begin(QStringLiteral("top-up"), QStringLiteral("/orders/7/pay"), orderBody(120000));
        QVERIFY(topUp.key != pay.key);
        keys.settle(topUp, {});
        QCOMPARE(keys.begin(QStringLiteral("pay"), QStringLiteral("/orders/7/pay"), orderBody(120000)).key, pay.key);
    }

    void anOlderAttemptSettlingLeavesANewerOneOpen()
    {
        IdempotencyKeys keys;
        const auto older = keys.begin(QStringLiteral("pay"), QStringLiteral("/orders/7/pay"), orderBody(120000));
        const auto newer = keys.begin(QStringLiteral("pay"), QStringLiteral("/orders/7/pay"), orderBody(150000));
        keys.settle(newer, failureOf(QStringLiteral("503")));
        // The older attempt's late definite answer does not close the newer one.
        keys.settle(older, failureOf(QStringLiteral("422")));
        QCOMPARE(keys.begin(QStringLiteral("pay"), QStringLiteral("/orders/7/pay"), orderBody(150000)).key, newer.key);
    }

    // The user went on with another body and got an answer: the earlier attempt left
    // open is over too, and sending its body again later is a new attempt. An older
    // attempt's unknown outcome does not reopen over a newer open one.
    void aLaterAnswerClosesAnEarlierOpenAttempt()
    {
        IdempotencyKeys keys;
        const auto lost = keys.begin(QStringLiteral("redeem"), QStringLiteral("/points/redeem"), orderBody(60));
        keys.settle(lost, failureOf(QStringLiteral("timeout")));
        const auto other = keys.begin(QStringLiteral("redeem"), QStringLiteral("/points/redeem"), orderBody(70));
        keys.settle(other, {});
        QVERIFY(!keys.pendingBody(QStringLiteral("redeem")));
        QVERIFY(keys.begin(QStringLiteral("redeem"), QStringLiteral("/points/redeem"), orderBody(60)).key != lost.key);

        const auto older = keys.begin(QStringLiteral("pay"), QStringLiteral("/orders/7/pay"), orderBody(120000));
        const auto newer = keys.begin(QStringLiteral("pay"), QStringLiteral("/orders/7/pay"), orderBody(150000));
        keys.settle(newer, failureOf(QStringLiteral("503")));
        keys.settle(older, failureOf(QStringLiteral("timeout")));
        QVERIFY(keys.pendingBody(QStringLiteral("pay")) == std::optional<JsonValue>(orderBody(150000)));
    }
};
KELVARO_TEST(TestIdempotencyKeys)

#include "test_idempotency_keys.moc"

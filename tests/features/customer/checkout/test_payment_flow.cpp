// The payment flow against the substitute server on virtual time: from a placed
// order's pay link through the gateway page to a final status, the polling window,
// the return to the program, and the rules that keep a payment safe: only https pay
// addresses open, a final status is never replaced, a malformed uuid sends nothing.
#include "kelvaro_test.h"
#include "finished_replies.h"

#include "checkout_fixture.h"

using namespace std::chrono_literals;

namespace {
// A well-formed uuid for tests that place no order of their own. Those tests script the answers
// for it, or only count the requests that reach its path.
const QString kUuid = QStringLiteral("7b0c1f4e-2d3a-4c5b-8e9f-0a1b2c3d4e5f");

// Builds a status answer that differs only in its status word. The body names kUuid whichever path
// it is scripted for, and it carries no order number.
SandboxResponse statusAnswer(const char *status)
{
    return SandboxResponse::envelope(JsonValue{{"uuid", kUuid.toStdString()}, {"status", status}, {"amount", 125000}});
}

// Scripting and counting both use this one path, so a request counted here is one the scripts
// above it could have answered.
QString statusPath()
{
    return QStringLiteral("/payments/") + kUuid;
}

// Settles a payment on the gateway page as the customer's browser would.
void pressOnGateway(SandboxServer &server, const QString &uuid, const char *button)
{
    // A network manager of its own keeps the button press out of the customer's API traffic, as a
    // separate browser would.
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(server.origin() + QStringLiteral("/gateway/") + uuid + QLatin1Char('/') + QLatin1String(button)));
    // The POST has an empty body, so the content type is set by hand; Qt would otherwise warn that
    // it is missing and pick a default.
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply *reply = network.post(request, QByteArray());
    // A failing QVERIFY in a helper returns from the helper only. The calling test goes on and
    // then fails at its own wait for a final status.
    QVERIFY(CustomerTestScope::waitUntil([reply] { return reply->isFinished(); }));
    QVERIFY(reply->readAll().contains("برگردید"));
    reply->deleteLater();
}

// What became of a request: "done", or the failure's code.
template <class T>
QCoro::Task<void> recordOutcome(QCoro::Task<T> request, std::shared_ptr<QString> outcome)
{
    // Both arguments are held by value in the coroutine, so they outlive the caller's statement.
    // Catching everything turns a cancellation into a recorded code, and the string stays empty
    // for as long as the request is still running.
    try {
        co_await std::move(request);
        *outcome = QStringLiteral("done");
    } catch (...) {
        *outcome = failureCode(std::current_exception());
    }
}
} // namespace

// Each test builds its own CheckoutFixture, so no scripts, request counts or clock positions pass
// between tests. Polling ticks come from advance() on the virtual clock, while waitUntil() and
// qWait() give real time for network replies to arrive.
class TestPaymentFlow : public QObject {
    Q_OBJECT
private slots:
    void placePayAndPollToSuccess()
    {
        CheckoutFixture f;
        PaymentFlowController *flow = f.flow();
        auto c = f.loaded();
        c->setTerms(true);
        const PlaceResult placed = awaitTask(c->place());
        QVERIFY(placed.paymentRequired);
        QVERIFY(placed.pay);
        QVERIFY(flow->isUsable(*placed.pay));
        const QString uuid = placed.pay->uuid;

        // Starting opens the address once and notes that a return is expected. Polling waits for
        // that return, which is why the state is still idle two lines below.
        QVERIFY(flow->start(*placed.pay));
        QCOMPARE(f.launcher()->launched, QList<QUrl>{QUrl(placed.pay->payUrl)});
        QVERIFY(!flow->state().polling);
        QVERIFY(flow->awaitingReturn());

        // The gateway page is the server's own; it shows the amount to pay.
        QNetworkAccessManager network;
        QNetworkReply *page = network.get(QNetworkRequest(QUrl(placed.pay->payUrl)));
        QVERIFY(CustomerTestScope::waitUntil([page] { return page->isFinished(); }));
        QVERIFY(page->readAll().contains("/gateway/" + uuid.toUtf8() + "/pay"));
        page->deleteLater();

        // Drops the requests made by the checkout so the counts below start from zero.
        f.server.clearRequests();
        // Becoming active again is what begins polling. The first request goes out at once,
        // without any advance of the clock.
        flow->didChangeAppLifecycleState(Qt::ApplicationActive);
        QVERIFY(flow->state().polling);
        QVERIFY(CustomerTestScope::waitUntil([&] { return flow->state().status.has_value(); }));
        QCOMPARE(flow->state().status->status, QStringLiteral("pending"));
        QCOMPARE(flow->state().status->orderNumber, std::optional<QString>(placed.orderNumber));
        // A second return starts nothing more.
        flow->didChangeAppLifecycleState(Qt::ApplicationInactive);
        flow->didChangeAppLifecycleState(Qt::ApplicationActive);
        QCOMPARE(f.server.requestsTo(QStringLiteral("/payments/") + uuid).size(), 1);

        // One polling interval is 3 s, so this brings the second request.
        f.customer->advance(3s);
        // The second request must reach the server before the button is pressed. Pressed earlier,
        // that request could already bring "success", polling would end there, and the count of 3
        // below would never be reached.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.server.requestsTo(QStringLiteral("/payments/") + uuid).size() == 2; }));
        pressOnGateway(f.server, uuid, "pay");
        f.customer->advance(3s);
        QVERIFY(CustomerTestScope::waitUntil([&] { return flow->state().status->isSuccess(); }));
        QVERIFY(!flow->state().polling);
        QVERIFY(flow->state().status->refId);
        f.customer->advance(30s); // polling has ended
        // Real time for a stray request to arrive; a count taken straight away could miss one that
        // was still on its way.
        QTest::qWait(50);
        // Three requests in all: on return, at 3 s and at 6 s, the last of which brought the
        // success.
        QCOMPARE(f.server.requestsTo(QStringLiteral("/payments/") + uuid).size(), 3);
        // Attaching to the same payment keeps the final status and asks nothing.
        flow->attach(uuid);
        QTest::qWait(50);
        QCOMPARE(f.server.requestsTo(QStringLiteral("/payments/") + uuid).size(), 3);
        QVERIFY(flow->state().status->isSuccess());
    }

    void onlyHttpsPayAddressesAreOpened_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loopbackAllowed");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://pay.example.ir/start/abc" << false << true;
        // Loopback is allowed in this row, so the refusal shows that the allowance covers loopback
        // hosts and not plain http in general.
        QTest::newRow("plain http") << "http://pay.example.ir/start/abc" << true << false;
        // This row and the next differ only in the flag, so the flag alone decides the result.
        QTest::newRow("loopback http in a release build") << "http://127.0.0.1:8787/gateway/x" << false << false;
        QTest::newRow("loopback http in a development build") << "http://127.0.0.1:8787/gateway/x" << true << true;
        // The permissive setting is used here and for the file row, so the scheme itself is what
        // gets refused.
        QTest::newRow("javascript") << "javascript:alert(1)" << true << false;
        QTest::newRow("file") << "file:///etc/passwd" << true << false;
        // The third slash leaves the host part empty although the scheme is https.
        QTest::newRow("no host") << "https:///path" << false << false;
        // Everything before the @ is user info, so the host really contacted would be evil.example
        // and not the bank's name shown first.
        QTest::newRow("user info") << "https://bank.ir@evil.example/pay" << false << false;
        QTest::newRow("not a url") << "پرداخت" << false << false;
    }
    void onlyHttpsPayAddressesAreOpened()
    {
        QFETCH(QString, url);
        QFETCH(bool, loopbackAllowed);
        QFETCH(bool, opened);
        CheckoutFixture f;
        // Built directly because the loopback rule is a constructor argument. It is declared after
        // the fixture, so it is destroyed before the launcher and clock it points to.
        PaymentFlowController flow(paymentRepositoryProvider(f.scope()), f.launcher(), &f.customer->clock(), loopbackAllowed);
        QCOMPARE(flow.start(PayLink{kUuid, url}), opened);
        QCOMPARE(f.launcher()->launched.size(), opened ? 1 : 0);
        QCOMPARE(flow.state().launchFailed, !opened);
        QCOMPARE(flow.awaitingReturn(), opened);
        QCOMPARE(flow.isUsable(PayLink{kUuid, url}), opened);
        // Nothing polls until something attaches.
        flow.didChangeAppLifecycleState(Qt::ApplicationActive);
        // A refused link leaves no return to wait for, so only an opened one has a request to
        // expect; the fixed wait below then catches any extra.
        if (opened)
            QVERIFY(CustomerTestScope::waitUntil([&] { return f.server.requestsTo(statusPath()).size() == 1; }));
        QTest::qWait(50);
        QCOMPARE(f.server.requestsTo(statusPath()).size(), opened ? 1 : 0);
    }

    void aFinalStatusIsNeverReplaced()
    {
        CheckoutFixture f;
        PaymentFlowController *flow = f.flow();
        // Two overlapping ticks: the first is slow and answers "pending" after the
        // second answered "success"; then a check answers "failed".
        f.server.script("GET", statusPath(), statusAnswer("pending").held());
        // Scripted answers are used up in order, one per request, so the order of these lines
        // decides which tick gets which answer.
        f.server.script("GET", statusPath(), statusAnswer("success"));
        f.server.script("GET", statusPath(), statusAnswer("failed"));
        flow->attach(kUuid);
        // The first request has to be parked at the server before the clock moves, or the held
        // "pending" might go to the second tick instead.
        QVERIFY(f.server.waitForHeld(1));
        // A tick does not wait for the previous answer, so the second request overtakes the held
        // one.
        f.customer->advance(3s);
        QVERIFY(CustomerTestScope::waitUntil([&] { return flow->state().status.has_value(); }));
        QVERIFY(flow->state().status->isSuccess());
        QVERIFY(!flow->state().polling);
        // The slow "pending" arrives now.
        FinishedReplies replies(f.customer->api().network());
        QVERIFY(f.server.releaseOne());
        // Waits until the client has received the late reply. Checked any sooner, the status would
        // still be "success" simply because nothing had arrived.
        QVERIFY(replies.waitFor(1));
        QVERIFY(flow->state().status->isSuccess());
        awaitTask(flow->checkOnce());
        QVERIFY(flow->state().status->isSuccess());
        QVERIFY(!flow->state().polling);
        flow->startPolling(); // refused once a final status is held
        QVERIFY(!flow->state().polling);
    }

    // A final status that comes from a single check while a window runs ends that
    // window: nothing more is asked, however long the program runs on.
    void aFinalStatusFromACheckStopsThePolling()
    {
        CheckoutFixture f;
        PaymentFlowController *flow = f.flow();
        f.server.script("GET", statusPath(), statusAnswer("pending"));
        f.server.script("GET", statusPath(), statusAnswer("failed"));
        flow->attach(kUuid);
        QVERIFY(CustomerTestScope::waitUntil([&] { return flow->state().status.has_value(); }));
        // "pending" is not final, so the window is still running when the single check is made.
        QVERIFY(flow->state().polling);
        awaitTask(flow->checkOnce());
        QVERIFY(flow->state().status->isFailed());
        QVERIFY(!flow->state().polling);
        // One request from attaching and one from the check.
        QCOMPARE(f.server.requestsTo(statusPath()).size(), 2);
        for (int i = 0; i < 40; ++i) // two minutes of virtual time, past the window's end
            f.customer->advance(3s);
        CustomerTestScope::settle(100);
        QCOMPARE(f.server.requestsTo(statusPath()).size(), 2);
        QVERIFY(!flow->state().polling);
        // The window was ended by a result and not by the clock, so it must not count as timed out
        // even after its 60 s have passed.
        QVERIFY(!flow->state().timedOut);
        QVERIFY(flow->state().status->isFailed());
    }

    void aWindowOfOnlyPendingAnswersTimesOut()
    {
        CheckoutFixture f;
        PaymentFlowController *flow = f.flow();
        // "processing" is not final either, so it keeps the window open just as "pending" does.
        // The answer is scripted for far more requests than the 22 made here.
        f.server.script("GET", statusPath(), statusAnswer("processing"), 100);
        flow->attach(kUuid);
        // One request on attaching plus 19 ticks makes 20, with the clock at 57 s.
        for (int i = 0; i < 19; ++i)
            f.customer->advance(3s);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.server.requestsTo(statusPath()).size() == 20; }));
        QVERIFY(flow->state().polling);
        QVERIFY(!flow->state().timedOut);
        f.customer->advance(3s); // the tick at 60 s ends the window
        QVERIFY(CustomerTestScope::waitUntil([&] { return flow->state().timedOut; }));
        QVERIFY(!flow->state().polling);
        // Three more intervals; a timer still running would add requests to the count below.
        f.customer->advance(9s);
        QTest::qWait(50);
        // The tick at 60 s still sends a request, the 21st, and is the last of its window.
        QCOMPARE(f.server.requestsTo(statusPath()).size(), 21);
        // The check button opens a new window at once.
        flow->startPolling();
        QVERIFY(flow->state().polling);
        QVERIFY(!flow->state().timedOut);
        // The 22nd request comes without advancing the clock, since a new window asks immediately.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.server.requestsTo(statusPath()).size() == 22; }));
    }

    void aFailedRequestIsKeptUntilTheNextAnswer()
    {
        CheckoutFixture f;
        PaymentFlowController *flow = f.flow();
        f.server.script("GET", statusPath(), statusAnswer("pending"));
        f.server.script("GET", statusPath(), SandboxResponse::error(503, QStringLiteral("server_error"), QString()));
        f.server.script("GET", statusPath(), statusAnswer("pending"));
        flow->attach(kUuid);
        QVERIFY(CustomerTestScope::waitUntil([&] { return flow->state().status.has_value(); }));
        f.customer->advance(3s);
        QVERIFY(CustomerTestScope::waitUntil([&] { return flow->state().error.has_value(); }));
        // A failed request does not end the window; the next tick is what gets a fresh answer.
        QVERIFY(flow->state().polling);
        f.customer->advance(3s);
        // The next good answer clears the error.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !flow->state().error.has_value(); }));
    }

    void anotherPaymentReplacesTheOneFollowed()
    {
        CheckoutFixture f;
        PaymentFlowController *flow = f.flow();
        f.server.script("GET", statusPath(), statusAnswer("pending").held());
        flow->attach(kUuid);
        QVERIFY(f.server.waitForHeld(1));
        const QString other = QStringLiteral("00000000-0000-4000-8000-000000000001");
        // The body still names kUuid, yet the flow is expected to keep the uuid it was attached
        // to, so the identity comes from attach() and not from the answer.
        f.server.script("GET", QStringLiteral("/payments/") + other, statusAnswer("pending"));
        // Created before the second attach so that it counts both replies: the new payment's
        // answer and the first payment's late one.
        FinishedReplies replies(f.customer->api().network());
        flow->attach(other);
        // Attaching switches the uuid and drops the old status at once, before any answer arrives.
        QCOMPARE(flow->state().uuid, std::optional<QString>(other));
        QVERIFY(!flow->state().status);
        QVERIFY(CustomerTestScope::waitUntil([&] { return flow->state().status.has_value(); }));
        // The first payment's late answer changes nothing.
        QVERIFY(f.server.releaseOne(statusPath()));
        QVERIFY(replies.waitFor(2));
        QVERIFY(flow->state().status);
        QCOMPARE(f.server.requestsTo(QStringLiteral("/payments/") + other).size(), 1);
        QCOMPARE(flow->state().uuid, std::optional<QString>(other));
        f.customer->advance(3s); // one timer: the old payment is not asked again
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.server.requestsTo(QStringLiteral("/payments/") + other).size() == 2; }));
        QCOMPARE(f.server.requestsTo(statusPath()).size(), 1);
    }

    void aMalformedPaymentIdSendsNothing_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::newRow("path") << "../orders/1";
        QTest::newRow("short") << "7b0c1f4e";
        // A valid uuid with a tail: the check has to cover the whole string, not just its
        // beginning.
        QTest::newRow("query") << "7b0c1f4e-2d3a-4c5b-8e9f-0a1b2c3d4e5f?x=1";
        QTest::newRow("empty") << "";
    }
    void aMalformedPaymentIdSendsNothing()
    {
        QFETCH(QString, uuid);
        CheckoutFixture f;
        PaymentFlowController *flow = f.flow();
        flow->attach(uuid);
        QVERIFY(!flow->state().uuid);
        QVERIFY(!flow->state().polling);
        // The repository refuses the id by itself too, so a caller that goes around the flow gets
        // "not_found".
        QCOMPARE(failureCodeOf(paymentRepositoryProvider(f.scope())->status(uuid)), QStringLiteral("not_found"));
        // The address alone would be accepted, so the refusal comes from the uuid.
        QVERIFY(!flow->start(PayLink{uuid, QStringLiteral("https://pay.example.ir/x")}));
        QVERIFY(f.launcher()->launched.isEmpty());
        QTest::qWait(20);
        QVERIFY(f.server.requests().isEmpty() || f.server.requestsTo(QStringLiteral("/payments/") + uuid).isEmpty());
    }

    void payingAnOrderAgainKeepsItsKeyWhileTheOutcomeIsUnknown()
    {
        CheckoutFixture f;
        auto c = f.loaded();
        c->setTerms(true);
        const PlaceResult placed = awaitTask(c->place());
        PaymentRepository *payments = paymentRepositoryProvider(f.scope());
        const QString path = QStringLiteral("/orders/") + placed.orderNumber + QStringLiteral("/pay");
        // After a 502 the client cannot tell whether the payment was created, so the next attempt
        // has to carry the same key for the server to recognise a repeat.
        f.server.script("POST", path, SandboxResponse::error(502, QStringLiteral("server_error"), QString()));
        QCOMPARE(failureCodeOf(payments->payOrder(placed.orderNumber, std::nullopt)), QStringLiteral("server_error"));
        // The single script is used up, so the server's own route answers from here on. This
        // success settles the outcome and retires the key.
        const PayLink first = awaitTask(payments->payOrder(placed.orderNumber, std::nullopt));
        const PayLink second = awaitTask(payments->payOrder(placed.orderNumber, std::nullopt));
        const auto sent = f.server.requestsTo(path);
        QCOMPARE(sent.size(), 3);
        // The failed attempt and its retry share a key, while the third call, made after a
        // success, gets a new one and so a separate payment.
        QCOMPARE(sent.at(0).header("Idempotency-Key"), sent.at(1).header("Idempotency-Key"));
        QVERIFY(sent.at(1).header("Idempotency-Key") != sent.at(2).header("Idempotency-Key"));
        QCOMPARE(sent.at(0).json(), JsonValue::object());
        QVERIFY(first.uuid != second.uuid);
        // An answer without a usable link is an error, not a link.
        f.server.script("POST", path, SandboxResponse::envelope(JsonValue{{"payment_uuid", ""}, {"uuid", kUuid.toStdString()}, {"pay_url", "https://x.ir"}}));
        QCOMPARE(failureCodeOf(payments->payOrder(placed.orderNumber, 1)), QStringLiteral("unknown"));
    }

    // Closing the program (its scope) while a top-up and an order are under way ends
    // both as cancelled, after the repositories that sent them have gone.
    void requestsUnderWayEndCancelledWhenTheScopeCloses()
    {
        CheckoutFixture f;
        auto c = f.loaded();
        c->setTerms(true);
        // The server's ordinary answers, held back so that both requests stay open until the scope
        // closes.
        f.server.script("POST", QStringLiteral("/wallet/topup"), SandboxResponse::fromRoutes().held());
        f.server.script("POST", QStringLiteral("/checkout/place"), SandboxResponse::fromRoutes().held());
        auto topup = std::make_shared<QString>();
        auto order = std::make_shared<QString>();
        // QCoro tasks start running when called, so both requests are under way before
        // recordOutcome awaits them.
        QCoro::Task<PayLink> topupRequest = paymentRepositoryProvider(f.scope())->topup(20000, 1);
        QCoro::Task<PlaceResult> placeRequest = c->place();
        QCoro::Task<void> toppingUp = recordOutcome(std::move(topupRequest), topup);
        QCoro::Task<void> placing = recordOutcome(std::move(placeRequest), order);
        // Both requests must have reached the server before anything is torn down, or there would
        // be nothing under way to cancel.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.server.requestsTo(QStringLiteral("/wallet/topup")).size() == 1 && f.places().size() == 1; }));
        // The test's own hold on the checkout goes first, so it does not outlast the scope closed
        // on the next line.
        c.reset();
        f.customer.reset();
        // No wait stands in between: both outcomes have to be recorded by the time the reset
        // returns.
        QCOMPARE(*topup, QStringLiteral("cancelled"));
        QCOMPARE(*order, QStringLiteral("cancelled"));
    }
};

// The class uses Q_OBJECT inside a .cpp, so the .moc include below has to follow its definition.
KELVARO_TEST(TestPaymentFlow)
#include "test_payment_flow.moc"

// The sign-in flow against the substitute server: by code, by password, with a
// second factor, registration details, failures and what the flow keeps.
#include "kelvaro_test.h"

#include "core/auth/auth_controller.h"
#include "core/storage/preferences.h"
#include "core/utils/persian.h"
#include "core/utils/server_clock.h"
#include "features/auth/login_flow_controller.h"
#include "features/auth/login_texts.h"
#include "core/storage/token_store.h"
#include "customer_test_scope.h"
#include "sandbox_server.h"
#include "fake_platform.h"
#include "session_fixture.h"
#include "wait_until.h"

#include <QQuickWindow>

namespace {
// Looks the code up under the identifier as the server stored it, so pass the normalised form,
// such as 09120000001, and not the Persian digits or spaces that a test typed. A code must already
// have been sent to that identifier.
std::string codeSentTo(SessionFixture &f, const std::string &identifier)
{
    return f.server.state()["auth"]["codes"][identifier]["code"];
}

// Reads one field, such as sms_code, from the first second-factor ticket the server holds. It
// suits tests that open a single ticket: with none there is nothing to read, and with several the
// first may belong to another sign-in.
std::string ticketCode(SessionFixture &f, const char *which)
{
    const auto &tickets = f.server.state()["auth"]["tickets"];
    return tickets.begin().value()[which];
}

// A signed-out session with its own server and a login flow ready at the first step. The fixture
// is declared first because the constructor builds both controllers from its scope.
struct Flow {
    SessionFixture f;
    LoginFlowController *flow;
    AuthController *auth;
    explicit Flow(bool debugCodes = false)
    {
        auth = authControllerProvider(*f.scope);
        // The session has to finish building before the flow starts, so the guest checks in the
        // tests read a settled state.
        awaitTask(auth->whenBuilt());
        flow = new LoginFlowController(*f.scope, debugCodes, f.scope.get());
        // Registers this instance in the scope under the flow's name, so the tests can choose
        // debugCodes themselves and a lookup by that name has the same object to find.
        f.scope->supply("loginFlow", flow);
        flow->reset();
    }
    // Returns a reference to the live state. A test that compares before and after has to take a
    // copy first, as withoutATicketNothingIsSent does.
    const LoginFlowState &state() const { return flow->state(); }
};
} // namespace

// Drives the login flow against a local server that keeps its own codes and tickets, then checks
// three sides of each step: the flow's state, the requests the server received and the resulting
// session. Tests read the server's codes back instead of fixing them, and script an answer where
// the normal routes would not give the case they need. Each test builds its own scope and server,
// so no preference, ticket or request carries over to the next.
class TestLoginFlow : public QObject {
    Q_OBJECT
private slots:
    // A code sign-in from the typed number to the stored session, with one wrong code on the way
    // to show that the step survives a failure.
    void signInByCode()
    {
        Flow t;
        // A referral kept from earlier wins at login: FRIEND1 is what goes out, and the referral
        // argument passed to sendCode below has no effect under this purpose.
        t.f.prefs()->setString("pending_ref", "FRIEND1");
        awaitTask(t.flow->sendCode(QStringLiteral("۰۹۱۲ ۰۰۰ ۰۰۰۱"), std::nullopt, std::nullopt, QStringLiteral("ignored")));
        QCOMPARE(t.state().step, LoginStep::code);
        // Persian digits and spaces are normalised before anything is kept or sent, so the state,
        // the request and the server's code table share one key.
        QCOMPARE(t.state().identifier, QStringLiteral("09120000001"));
        QCOMPARE(t.state().codeLength, 5);
        QVERIFY(t.state().resendAt);
        // A production build never keeps the server's test code.
        QVERIFY(!t.state().debugCode);
        // The number is masked to its first four and last four digits. The U+2066 and U+2069 marks
        // isolate it as left-to-right text, which keeps its parts in order inside the Persian
        // sentence.
        QCOMPARE(t.state().codeSentMessage(), LoginTexts::codeSentToMobile(QStringLiteral("\u2066۰۹۱۲***۰۰۰۱\u2069")));
        const JsonValue sent = t.f.server.requestsTo("/auth/otp/send").first().json();
        // Compares the whole body, so an extra key, such as an empty name or password, would fail
        // here too.
        QCOMPARE(sent, (JsonValue{{"identifier", "09120000001"}, {"purpose", "login"}, {"ref", "FRIEND1"}}));
        QVERIFY(t.f.server.requestsTo("/auth/otp/send").first().header("authorization").isEmpty());

        // Three digits where five are expected: the error lands on the code field, and the flow
        // stays on this step, no longer busy, so the user can try again.
        awaitTask(t.flow->verifyCode(QStringLiteral("123")));
        QCOMPARE(t.state().step, LoginStep::code);
        QCOMPARE(t.state().fieldError("code"), QStringLiteral("کد واردشده درست نیست."));
        QVERIFY(!t.state().busy);

        // The code typed with Persian digits and a stray space.
        QString typed = Persian::toPersianDigits(QString::fromStdString(codeSentTo(t.f, "09120000001")));
        typed.insert(2, QLatin1Char(' '));
        awaitTask(t.flow->verifyCode(typed));
        QVERIFY(t.state().completed);
        QCOMPARE(t.state().step, LoginStep::done);
        QVERIFY(t.auth->state().isAuthenticated());
        QCOMPARE(t.auth->state().user->id, 1001);
        // The referral is used up by a completed sign-in; left in place, it would go out again
        // with the next one.
        QVERIFY(!t.f.prefs()->containsKey("pending_ref"));
        const JsonValue verify = t.f.server.requestsTo("/auth/otp/verify").last().json();
        QCOMPARE(verify["device"]["app_version"], "1.0.0+7");
    }

    void debugCodesOnlyInDevelopmentBuilds()
    {
        // The test binary does not count as a development build, so it is the constructor's flag
        // alone that turns the test code on below.
        QVERIFY(!LoginFlowController::isDevelopmentBuild());
        Flow t(true);
        awaitTask(t.flow->sendCode(QStringLiteral("09120000001")));
        QCOMPARE(t.state().debugCode, QString::fromStdString(codeSentTo(t.f, "09120000001")));
    }

    void signInByPassword()
    {
        Flow t;
        // Spaces and capitals are put in on purpose. The body checked at the end is that of this
        // first, failed request, which shows that the address was trimmed and lowercased before
        // sending.
        awaitTask(t.flow->loginWithPassword(QStringLiteral(" Maryam@Example.com "), QStringLiteral("wrong")));
        QCOMPARE(t.state().step, LoginStep::identifier);
        QCOMPARE(t.state().error, QStringLiteral("نام کاربری یا رمز عبور درست نیست."));
        // Wrong credentials are reported in the banner only, without pointing at either field.
        QVERIFY(t.state().fieldErrors.isEmpty());
        QVERIFY(t.auth->state().isGuest());

        awaitTask(t.flow->loginWithPassword(QStringLiteral("maryam@example.com"), QStringLiteral("kelvaro-1234")));
        QVERIFY(t.state().completed);
        QVERIFY(!t.state().error);
        QCOMPARE(t.auth->state().user->email, QStringLiteral("maryam@example.com"));
        const JsonValue body = t.f.server.requestsTo("/auth/password").first().json();
        QCOMPARE(body["identifier"], "maryam@example.com");
    }

    // The password alone leaves the session a guest's; only the verified second factor signs the
    // seller in.
    void signInWithASecondFactor()
    {
        Flow t;
        awaitTask(t.flow->loginWithPassword(QStringLiteral("09120000002"), QStringLiteral("seller-1234")));
        QCOMPARE(t.state().step, LoginStep::mfa);
        QCOMPARE(t.state().mfaMethods, QStringList({"app", "sms", "recovery"}));
        // The first method offered is preselected, here app out of app, sms and recovery.
        QCOMPARE(t.state().mfaMethod, QStringLiteral("app"));
        QVERIFY(t.auth->state().isGuest());

        // Asking for the text message also switches the chosen method to sms, so the next
        // verifyMfa goes out under that method without a separate selection.
        awaitTask(t.flow->sendMfaSms());
        QVERIFY(t.state().smsSent);
        QCOMPARE(t.state().mfaMethod, QStringLiteral("sms"));

        // A wrong code does not use up the challenge: the step stays at mfa and the same ticket
        // accepts the right code next.
        awaitTask(t.flow->verifyMfa(QStringLiteral("000000")));
        QCOMPARE(t.state().step, LoginStep::mfa);
        QVERIFY(t.state().error);

        awaitTask(t.flow->verifyMfa(Persian::toPersianDigits(QString::fromStdString(ticketCode(t.f, "sms_code")))));
        QVERIFY(t.state().completed);
        const AuthState session = t.auth->state();
        QVERIFY(session.mfaPassed);
        QVERIFY(session.canEnterSellerArea());
        QCOMPARE(t.f.server.requestsTo("/auth/mfa/verify").last().json()["method"], "sms");
    }

    // Typed into the second-factor step on screen, the authenticator's six digits go
    // out whole as the last one is typed, and sign the seller in.
    void theAuthenticatorsCodeTypedOnScreenSignsIn()
    {
        SandboxServer server;
        installSampleRoutes(server);
        QVERIFY(server.listen());
        CustomerTestScope customer(server);
        LoginFlowController *flow = loginFlowProvider(customer.scope());
        flow->reset();
        awaitTask(flow->loginWithPassword(QStringLiteral("09120000002"), QStringLiteral("seller-1234")));
        QCOMPARE(flow->state().step, LoginStep::mfa);
        QQuickWindow *window = customer.show("LoginMfaStep { width: 420 }", QSize(480, 500));
        QVERIFY(window);
        // The window needs time to settle before keys are sent, or the first digits could be typed
        // before the step can take them.
        CustomerTestScope::settle(200);
        const auto &tickets = server.state()["auth"]["tickets"];
        const QString code = QString::fromStdString(tickets.begin().value()["app_code"].get<std::string>());
        for (const QChar digit : code)
            QTest::keyClick(window, char(digit.toLatin1()));
        QVERIFY(CustomerTestScope::waitUntil([&] { return flow->state().completed; }));
        const auto sent = server.requestsTo("/auth/mfa/verify");
        // Exactly one request shows that no partial code went out and that the sixth digit did not
        // submit twice. No key other than the digits is pressed.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json()["code"], code.toStdString());
        QCOMPARE(sent.first().json()["method"], "app");
    }

    void recoveryCodesKeepTheirLetters()
    {
        Flow t;
        awaitTask(t.flow->loginWithPassword(QStringLiteral("09120000002"), QStringLiteral("seller-1234")));
        t.flow->selectMfaMethod(QStringLiteral("recovery"));
        // The outer spaces go and the Persian ۷ becomes 7, while letters and hyphens stay. A
        // digits-only clean-up, enough for the other methods, would ruin this code.
        awaitTask(t.flow->verifyMfa(QStringLiteral(" KLV-۷Q2M-4X9P ")));
        QVERIFY(t.state().completed);
        QCOMPARE(t.f.server.requestsTo("/auth/mfa/verify").last().json()["code"], "KLV-7Q2M-4X9P");
    }

    // Rows for the test below, which Qt Test runs once per row. An empty offer falls back to app;
    // otherwise the server's order is kept and its first entry is chosen.
    void secondFactorChallenges_data()
    {
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("methods");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("none offered") << QStringList() << QStringList({"app"}) << "app";
        QTest::newRow("sms first") << QStringList({"sms", "app"}) << QStringList({"sms", "app"}) << "sms";
    }
    void secondFactorChallenges()
    {
        QFETCH(QStringList, offered);
        QFETCH(QStringList, methods);
        QFETCH(QString, chosen);
        Flow t;
        JsonValue list = JsonValue::array();
        for (const auto &m : offered)
            list.push_back(m.toStdString());
        // The answer carries tokens along with mfa_required. The challenge must win: were the
        // tokens taken, the guest check at the end would fail.
        t.f.server.script("POST", "/auth/password",
                          SandboxResponse::envelope({{"mfa_required", true}, {"mfa_ticket", "T1"}, {"methods", list},
                                                     {"access_token", "a"}, {"refresh_token", "r"}}));
        awaitTask(t.flow->loginWithPassword(QStringLiteral("09120000002"), QStringLiteral("x")));
        QCOMPARE(t.state().mfaMethods, methods);
        QCOMPARE(t.state().mfaMethod, chosen);
        QVERIFY(t.auth->state().isGuest());
    }

    // Both second-factor calls do nothing without a ticket from an earlier password step. The
    // request list is checked as a whole, so building the session and the flow must not contact
    // the server either.
    void withoutATicketNothingIsSent()
    {
        Flow t;
        const LoginFlowState before = t.state();
        awaitTask(t.flow->verifyMfa(QStringLiteral("123456")));
        awaitTask(t.flow->sendMfaSms());
        QCOMPARE(t.state(), before);
        QVERIFY(t.f.server.requests().isEmpty());
    }

    void failuresFillTheBannerFieldsAndCaptcha()
    {
        Flow t;
        // Covers three fallbacks at once: of two messages for a field the first is shown, a field
        // with an empty list is left out, and an empty banner message is replaced by the app's own
        // text.
        t.f.server.script("POST", "/auth/otp/send",
                          SandboxResponse::json(422, {{"error", {{"code", "validation_failed"},
                                                                 {"message", ""},
                                                                 {"fields", {{"identifier", {"اول", "دوم"}},
                                                                             {"code", JsonValue::array()}}}}}}));
        awaitTask(t.flow->sendCode(QStringLiteral("09120000001")));
        QCOMPARE(t.state().fieldErrors, (QMap<QString, QString>{{"identifier", "اول"}}));
        QCOMPARE(t.state().error, QStringLiteral("اطلاعات وارد شده معتبر نیست."));
        QCOMPARE(t.state().step, LoginStep::identifier);

        t.f.server.script("POST", "/auth/otp/send",
                          SandboxResponse::json(428, {{"error", {{"code", "captcha_required"},
                                                                 {"message", "لطفاً کد امنیتی را وارد کنید."},
                                                                 {"captcha_key", "k1"},
                                                                 {"captcha_url", "https://captcha.example/k1.png"}}}}));
        awaitTask(t.flow->sendCode(QStringLiteral("09120000001")));
        QCOMPARE(t.state().captchaKey, QStringLiteral("k1"));
        // Field errors belong to one attempt, so those of the previous answer are gone.
        QVERIFY(t.state().fieldErrors.isEmpty());
        t.f.server.script("POST", "/auth/otp/send", SandboxResponse::error(429, "rate_limited", ""));
        awaitTask(t.flow->sendCode(QStringLiteral("09120000001")));
        QCOMPARE(t.state().captchaKey, QStringLiteral("k1")); // kept when the failure names none
        // No answer is scripted for this send, so the normal route handles it. Success moves to
        // the code step and clears the captcha.
        awaitTask(t.flow->sendCode(QStringLiteral("09120000001")));
        QCOMPARE(t.state().step, LoginStep::code);
        QVERIFY(!t.state().captchaKey && !t.state().captchaUrl);
    }

    // An empty refresh token counts as missing, even with an access token and a user beside it,
    // and the session is left untouched.
    void anAnswerWithoutTokensIsRefused()
    {
        Flow t;
        t.f.server.script("POST", "/auth/password",
                          SandboxResponse::envelope({{"access_token", "a"}, {"refresh_token", ""}, {"user", {{"id", 1}}}}));
        awaitTask(t.flow->loginWithPassword(QStringLiteral("09120000001"), QStringLiteral("x")));
        QCOMPARE(t.state().error, LoginTexts::invalidAnswer());
        QCOMPARE(t.state().step, LoginStep::identifier);
        QVERIFY(!t.state().completed);
        QVERIFY(t.auth->state().isGuest());
    }

    void registrationReferralAndForgottenSecrets()
    {
        Flow t;
        t.flow->setPurpose(LoginPurpose::registration);
        // Under registration the typed referral counts, unlike at login. It is trimmed, its digits
        // are converted, and it is stored before the code is verified: "  ۱۲۳AB " becomes 123AB.
        awaitTask(t.flow->sendCode(QStringLiteral("09125550000"), QStringLiteral("سارا"), QStringLiteral("secret-pass"),
                                        QStringLiteral("  ۱۲۳AB ")));
        QCOMPARE(t.f.prefs()->getString("pending_ref"), QStringLiteral("123AB"));
        // The password has to wait in the state because it is sent with the code in verifyCode,
        // not with this request.
        QCOMPARE(t.state().password, QStringLiteral("secret-pass"));
        const JsonValue sent = t.f.server.requestsTo("/auth/otp/send").last().json();
        QCOMPARE(sent["purpose"], "register");
        QCOMPARE(sent["ref"], "123AB");

        // Closing the page forgets the typed password and name.
        t.flow->pageClosed();
        QVERIFY(!t.state().password && !t.state().name);

        t.flow->reset();
        t.flow->setPurpose(LoginPurpose::registration);
        awaitTask(t.flow->sendCode(QStringLiteral("09125550000"), QStringLiteral("سارا"), QStringLiteral("secret-pass"),
                                        QStringLiteral("FRIEND")));
        awaitTask(t.flow->verifyCode(QString::fromStdString(codeSentTo(t.f, "09125550000"))));
        QVERIFY(t.state().completed);
        // Once the server has them, the typed name and password are dropped from the state; the
        // user's name below comes from the session.
        QVERIFY(!t.state().password && !t.state().name);
        const JsonValue verify = t.f.server.requestsTo("/auth/otp/verify").last().json();
        QCOMPARE(verify["name"], "سارا");
        QCOMPARE(verify["password"], "secret-pass");
        QCOMPARE(t.auth->state().user->name, QStringLiteral("سارا"));
        QVERIFY(!t.f.prefs()->containsKey("pending_ref"));

        t.flow->reset();
        t.f.prefs()->setString("pending_ref", "X");
        t.flow->setPurpose(LoginPurpose::registration);
        // A blank referral at registration is an answer in itself: it removes the stored X instead
        // of falling back to it.
        awaitTask(t.flow->sendCode(QStringLiteral("09125550001"), std::nullopt, std::nullopt, QStringLiteral("  ")));
        QVERIFY(!t.f.prefs()->containsKey("pending_ref"));
    }

    void resendTimeDefaultsToTwoMinutesOnTheServerClock()
    {
        Flow t;
        serverClockProvider(*t.f.scope)->sync(QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate));
        // The answer names no resend time and no channel, and gives the length as text; the checks
        // below show the default for each gap and "6" read as 6.
        t.f.server.script("POST", "/auth/otp/send", SandboxResponse::envelope({{"code_length", "6"}}));
        awaitTask(t.flow->sendCode(QStringLiteral("user@example.com")));
        const qint64 ahead = QDateTime::currentDateTimeUtc().secsTo(*t.state().resendAt);
        // The server clock runs 3600 seconds ahead and the default wait is 120, so about 3720
        // seconds by the local clock. Five seconds either way allow for a slow run.
        QVERIFY2(ahead >= 3600 + 115 && ahead <= 3600 + 125, qPrintable(QString::number(ahead)));
        QCOMPARE(t.state().codeLength, 6);
        QCOMPARE(t.state().channel, QStringLiteral("sms"));
        QCOMPARE(t.state().codeSentMessage(), LoginTexts::codeSentToEmail(QStringLiteral("\u2066us***@example.com\u2069")));
    }

    void stepsModesAndBack()
    {
        Flow t;
        // There is no step before the first one, so going back changes nothing.
        t.flow->back();
        QCOMPARE(t.state(), LoginFlowState{});
        t.flow->setPurpose(LoginPurpose::registration);
        awaitTask(t.flow->sendCode(QStringLiteral("09125550002"), QStringLiteral("نام"), QStringLiteral("p")));
        const LoginFlowState atCode = t.state();
        t.flow->back();
        QCOMPARE(t.state().step, LoginStep::identifier);
        QCOMPARE(t.state().identifier, atCode.identifier);
        // The resend time survives going back, so returning to the identifier does not cut the
        // wait short.
        QCOMPARE(t.state().resendAt, atCode.resendAt);
        // Password mode exists for login only, so choosing it also leaves registration and drops
        // the typed name and password.
        t.flow->setMode(LoginMode::password);
        QCOMPARE(t.state().purpose, LoginPurpose::login);
        QVERIFY(!t.state().name && !t.state().password);
    }

    // An answer that arrives after the page was closed and opened again is dropped.
    void aLateAnswerIsDropped()
    {
        Flow t;
        t.f.server.script("POST", "/auth/otp/send", SandboxResponse::envelope({{"code_length", 5}}).delayed(300));
        auto pending = t.flow->sendCode(QStringLiteral("09120000001"));
        // The call has already started before it is awaited, which is what lets the page close
        // while the request is under way.
        QVERIFY(t.state().busy);
        t.flow->pageClosed();
        t.flow->reset();
        // Waits out the 300 ms delay, so the late answer has had its chance to alter the fresh
        // state before the comparison.
        awaitTask(std::move(pending));
        QCOMPARE(t.state(), LoginFlowState{});
    }

    // A sign-in whose answer comes after the page was closed stores nothing: the
    // session stays a guest's and the keychain stays empty.
    void aSignInAnsweredAfterThePageClosedStoresNothing()
    {
        Flow t;
        awaitTask(t.flow->sendCode(QStringLiteral("09120000001")));
        // Holds the route's real answer, a valid sign-in, instead of faking one. Nothing but the
        // closed page can then keep it from being stored.
        t.f.server.script("POST", "/auth/otp/verify", SandboxResponse::fromRoutes().held());
        auto pending = t.flow->verifyCode(QString::fromStdString(codeSentTo(t.f, "09120000001")));
        // The page must close only after the request has reached the server; closed earlier, the
        // test could pass without any answer to drop.
        QVERIFY(t.f.server.waitForHeld(1));
        t.flow->pageClosed();
        QVERIFY(t.f.server.releaseOne());
        awaitTask(std::move(pending));
        // Runs work queued behind the answer, so that a late store or profile request would show
        // up in the checks.
        drainPostedEvents();
        QCOMPARE(t.auth->state(), AuthState::guest());
        QVERIFY(!tokenStoreProvider(*t.f.scope)->tokens());
        QVERIFY(!t.f.keychain()->items.contains(TokenStore::secureItemKey()));
        QCOMPARE(t.f.requestCount("/me"), 0);
        QVERIFY(!t.state().completed);
    }
};

KELVARO_TEST(TestLoginFlow)
#include "test_login_flow.moc"

// The invitation page on screen, offscreen, over the substitute server: a guest who
// must give a name and a password reaching the dashboard in seller mode, another
// signed-in number signing out to the code step, an invitation that no longer holds,
// the code boxes and test code of a sent code, the resend countdown on the virtual
// clock, refusals under their fields, the second step (the shared form: a new
// challenge is a wrong code; no methods gives six boxes; "sms" first only offers the
// SMS), a signed-in invitee, the keyboard, and pictures in both themes at two widths
// (saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/api/api_client.h"
#include "core/app_mode/app_mode_controller.h"
#include "core/auth/auth_controller.h"
#include "core/router/router.h"
#include "core/utils/persian.h"
#include "core/utils/server_clock.h"
#include "features/auth/second_factor_form.h"
#include "features/security/invitation_view.h"
#include "features/security/security_texts.h"
#include "screen_driver.h"
#include "security/sandbox_security.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
struct InvitationPage : SampleScreen {
    std::string member;
    QStringList visited;
    InvitationPage()
    {
        // As the application's own client does: the server's time sets the server clock
        // the countdowns read, so that a "resend_at" counts on the virtual clock.
        Scope &scope = customer->scope();
        QObject::connect(apiClientProvider(scope), &ApiClient::serverTimeReceived, serverClockProvider(scope),
                         &ServerClock::sync);
        // The router follows the session and the mode, as in the application.
        scope.supply(QStringLiteral("routerInputs"), new AppRouterInputs(scope));
        Router *router = appRouterProvider(scope);
        QObject::connect(router, &Router::locationChanged, router, [this, router] { visited << router->location(); });
    }
    bool open(const char *memberId, const char *token, QSize size = QSize(1280, 900))
    {
        member = memberId;
        const QByteArray body = QByteArray("InvitationAcceptScreen { anchors.fill: parent; member: \"") + memberId
                                + "\"; token: \"" + token + "\" }";
        return show(body, size) && CustomerTestScope::waitUntil([&] {
                   return state() && state()->phase() != QLatin1String("loading");
               }) && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    InvitationView *state() const
    {
        return qobject_cast<InvitationView *>(customer->find(QStringLiteral("invitationState")));
    }
    bool idle() const
    {
        return CustomerTestScope::waitUntil([&] {
            return state() && !state()->busy() && !state()->secondFactor()->busy();
        });
    }
    AuthController *auth() const { return authControllerProvider(customer->scope()); }
    bool seller() const { return appModeProvider(customer->scope())->isSeller(); }
    QString location() const { return appRouterProvider(customer->scope())->location(); }
    // The page asked for the dashboard (the router may send on from there, as its
    // gates decide).
    bool reachedDashboard() const
    {
        const bool reached = CustomerTestScope::waitUntil([&] { return location() == QLatin1String("/s/dashboard"); });
        if (!reached)
            qWarning() << "went" << visited << "note" << (state() ? state()->errorText() : QString()) << "second step"
                       << (state() ? state()->secondFactor()->error() : QString());
        return reached;
    }
    // The SMS code the server sent for this invitation.
    QString smsCode()
    {
        return QString::fromStdString(server.state()["security"]["invitations"][member].value("sms_code", ""));
    }
    bool sendCode()
    {
        return click(QStringLiteral("invitationSendCode")) && waitShown(QStringLiteral("invitationOtp")) && idle();
    }
    void typeCode(const QString &code) { set(QStringLiteral("invitationOtp"), "text", code); }
    // The keys go to the code boxes.
    bool focusCode(const char *name) const
    {
        QQuickItem *field = codeField(name);
        if (!field)
            return false;
        field->forceActiveFocus();
        return field->hasActiveFocus();
    }
    QQuickItem *codeField(const char *name) const
    {
        QQuickItem *boxes = item(QString::fromLatin1(name));
        return boxes ? boxes->findChild<QQuickItem *>(QStringLiteral("otpField")) : nullptr;
    }
    void typeKeys(const QString &keys) const
    {
        for (const QChar key : keys)
            QTest::keyClick(window(), char(key.toLatin1()));
    }
    int boxes() const { return property(QStringLiteral("invitationOtp"), "length").toInt(); }
    void shots(const QString &name)
    {
        CustomerTestScope::waitForRest(window());
        pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};

// A fixed answer carrying a second-factor challenge (without a ticket of its own when
// none is given, so that the one on show stays).
SandboxResponse invitationChallenge(const QStringList &methods, const char *ticket = nullptr)
{
    SandboxJson list = SandboxJson::array();
    for (const QString &m : methods)
        list.push_back(m.toStdString());
    SandboxJson data = {{"mfa_required", true}, {"methods", list}, {"sms_sent", false}};
    if (ticket)
        data["mfa_ticket"] = ticket;
    return SandboxResponse::envelope(data);
}
} // namespace

class TestInvitationAccept : public QObject {
    Q_OBJECT
private slots:
    // The guest of "welcome-guest": the card, the send line, then the code step with the
    // owner's name put in once, the password checked on the device (nothing sent), and
    // an acceptance that signs the new account in, enters seller mode, opens the
    // dashboard and welcomes.
    void guestNeedingNameAndPasswordReachesTheDashboard()
    {
        InvitationPage f;
        QVERIFY(f.open("21", "welcome-guest"));
        QVERIFY(f.auth()->state().isGuest());
        const QString shop = f.text(QStringLiteral("invitationShop"));
        QVERIFY(!shop.isEmpty());
        QVERIFY(f.text(QStringLiteral("invitationRole")).contains(QStringLiteral("مسئول سفارش‌ها")));
        QCOMPARE(f.texts(QStringLiteral("invitationAbility")), QStringList({"سفارش‌ها", "مرجوعی‌ها"}));
        QVERIFY(f.text(QStringLiteral("invitationValidUntil")).startsWith(QStringLiteral("اعتبار دعوت تا ")));
        QCOMPARE(f.text(QStringLiteral("invitationSendLine")),
                 SecurityTexts::willSend(Persian::ltr(QStringLiteral("۰۹۱۲***۰۰۳۱"))));
        QVERIFY(!f.visible(QStringLiteral("invitationName")));
        f.shots(QStringLiteral("invitation-send"));

        QVERIFY(f.sendCode());
        QCOMPARE(f.boxes(), 5);
        QCOMPARE(f.property(QStringLiteral("invitationName"), "text").toString(), QStringLiteral("سارا کاظمی"));
        QVERIFY(f.visible(QStringLiteral("invitationPassword")));
        QVERIFY(f.visible(QStringLiteral("invitationPasswordAgain")));
        f.shots(QStringLiteral("invitation-code"));

        f.typeCode(f.smsCode());
        f.edit(QStringLiteral("invitationPassword"), QStringLiteral("short"));
        QVERIFY(f.click(QStringLiteral("invitationAccept")));
        QVERIFY(f.idle());
        QVERIFY(!f.state()->fieldErrors().value(QStringLiteral("password")).toString().isEmpty());
        QVERIFY(!f.state()->fieldErrors().value(QStringLiteral("password_confirmation")).toString().isEmpty());
        QCOMPARE(f.requests("POST", QStringLiteral("/invitations/21/welcome-guest/accept")), 0);

        f.edit(QStringLiteral("invitationName"), QStringLiteral(" سارا کاظمی‌نژاد "));
        f.edit(QStringLiteral("invitationPassword"), QStringLiteral("sara-12345"));
        f.edit(QStringLiteral("invitationPasswordAgain"), QStringLiteral("sara-12345"));
        QVERIFY(f.click(QStringLiteral("invitationAccept")));
        QVERIFY(f.reachedDashboard());
        QVERIFY(f.auth()->state().isAuthenticated());
        QCOMPARE(f.auth()->state().user->name, QStringLiteral("سارا کاظمی‌نژاد"));
        QVERIFY(f.seller());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == SecurityTexts::welcome(shop); }));
    }

    // Another number signed in: the amber note and no form; signing out looks the
    // invitation up again and shows the code step to the guest.
    void anotherNumberSignsOutAndGetsTheCodeStep()
    {
        InvitationPage f;
        f.customer->signIn(QStringLiteral("09120000001"), false);
        QVERIFY(f.open("21", "welcome-guest"));
        QVERIFY(f.visible(QStringLiteral("invitationOtherAccount")));
        QVERIFY(!f.visible(QStringLiteral("invitationSendCode")));
        f.shots(QStringLiteral("invitation-other-account"));
        QVERIFY(f.click(QStringLiteral("invitationSignOut")));
        QVERIFY(f.waitShown(QStringLiteral("invitationSendCode")));
        QVERIFY(f.auth()->state().isGuest());
        QVERIFY(!f.visible(QStringLiteral("invitationOtherAccount")));
        QCOMPARE(f.requests("GET", QStringLiteral("/invitations/21/welcome-guest")), 2);
    }

    // A lapsed invitation shows the server's reason and leads home; one the server does
    // not know is a failure with a retry that asks again.
    void invalidInvitations()
    {
        InvitationPage f;
        QVERIFY(f.open("22", "lapsed"));
        QVERIFY(f.visible(QStringLiteral("invitationInvalid")));
        QCOMPARE(f.property(QStringLiteral("invitationInvalid"), "message").toString(),
                 QStringLiteral("مهلت این دعوت به پایان رسیده است."));
        QVERIFY(!f.visible(QStringLiteral("invitationCard")));
        f.shots(QStringLiteral("invitation-invalid"));
        QMetaObject::invokeMethod(f.state(), "goHome");
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.location() == QLatin1String("/c/home"); }));

        InvitationPage g;
        QVERIFY(g.open("99", "nobody"));
        QVERIFY(g.visible(QStringLiteral("invitationError")));
        g.state()->retry();
        QVERIFY(g.idle());
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return g.requests("GET", QStringLiteral("/invitations/99/nobody")) == 2; }));
    }

    // The code boxes follow "code_length" (an absent or absurd one counts as 5), and
    // the test code ends the line only in a development build.
    void sentCodeLine_data()
    {
        QTest::addColumn<QVariant>("length");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<int>("boxes");
        QTest::newRow("absent, release") << QVariant() << false << 5;
        QTest::newRow("six, development") << QVariant(6) << true << 6;
        QTest::newRow("thousands") << QVariant(4000) << false << 5;
    }
    void sentCodeLine()
    {
        QFETCH(QVariant, length);
        QFETCH(bool, debug);
        QFETCH(int, boxes);
        InvitationPage f;
        if (length.isValid())
            f.server.state()["security"]["sms_code_length"] = length.toInt();
        else
            f.server.state()["security"]["sms_code_length"] = nullptr;
        QVERIFY(f.open("21", "welcome-guest"));
        f.state()->setShowDebugCodes(debug);
        QVERIFY(f.sendCode());
        QCOMPARE(f.boxes(), boxes);
        const QString line = f.text(QStringLiteral("invitationCodeLine"));
        QVERIFY2(line.startsWith(QStringLiteral("کد ") + Persian::formatNumber(boxes)), qPrintable(line));
        QCOMPARE(line.endsWith(SecurityTexts::testCode(f.smsCode())), debug);
        QCOMPARE(line.contains(QStringLiteral("کد آزمایشی")), debug);
    }

    // While the countdown runs there is no resend; at its end the button comes by
    // itself and asks again. A refused code shows under the boxes only, with the form
    // left as typed.
    void resendAndRefusedCode()
    {
        InvitationPage f;
        QVERIFY(f.open("21", "welcome-guest"));
        QVERIFY(f.sendCode());
        QVERIFY(f.visible(QStringLiteral("invitationResendCountdown")));
        QVERIFY(!f.visible(QStringLiteral("invitationResend")));
        f.customer->advance(std::chrono::seconds(30));
        QVERIFY(!f.visible(QStringLiteral("invitationResend")));
        f.customer->advance(std::chrono::seconds(31));
        QVERIFY2(f.waitShown(QStringLiteral("invitationResend")),
                 qPrintable(f.property(QStringLiteral("invitationCountdown"), "remainingMs").toString()));
        // The next code may be asked for a minute and a half later.
        const std::string later = QDateTime::currentDateTimeUtc().addSecs(90).toString(Qt::ISODate).toStdString();
        f.server.script("POST", "/invitations/21/welcome-guest/send-code",
                        SandboxResponse::envelope({{"mobile_masked", "0912***0031"}, {"resend_at", later},
                                                   {"code_length", 5}}));
        QVERIFY(f.click(QStringLiteral("invitationResend")));
        QVERIFY(f.idle());
        QCOMPARE(f.requests("POST", QStringLiteral("/invitations/21/welcome-guest/send-code")), 2);
        QVERIFY(f.waitShown(QStringLiteral("invitationResendCountdown")));

        f.typeCode(QStringLiteral("00000"));
        f.edit(QStringLiteral("invitationPassword"), QStringLiteral("sara-12345"));
        f.edit(QStringLiteral("invitationPasswordAgain"), QStringLiteral("sara-12345"));
        QVERIFY(f.click(QStringLiteral("invitationAccept")));
        QVERIFY(f.idle());
        QCOMPARE(f.text(QStringLiteral("invitationCodeError")), QStringLiteral("کد واردشده درست نیست."));
        QVERIFY(!f.visible(QStringLiteral("invitationErrorNote")));
        QCOMPARE(f.property(QStringLiteral("invitationOtp"), "text").toString(), QStringLiteral("00000"));
        QCOMPARE(f.property(QStringLiteral("invitationPassword"), "text").toString(), QStringLiteral("sara-12345"));
        QVERIFY(f.auth()->state().isGuest());
    }

    // The account of "two-step" has the authenticator on: the acceptance asks for it;
    // a new challenge in answer is a wrong code, which empties the boxes and gives them
    // the keys back at the first box, whether the last box or the confirm button sent
    // it; the key's current code typed then signs in.
    void secondFactorAfterAcceptance()
    {
        InvitationPage f;
        QVERIFY(f.open("24", "two-step"));
        QVERIFY(f.sendCode());
        f.typeCode(f.smsCode());
        QVERIFY(f.click(QStringLiteral("invitationAccept")));
        QVERIFY(f.waitShown(QStringLiteral("invitationMfaTitle")));
        QVERIFY(f.idle());
        QVERIFY(f.visible(QStringLiteral("mfaOtpInput")));
        QVERIFY(!f.visible(QStringLiteral("invitationAccept")));
        f.shots(QStringLiteral("invitation-second-factor"));

        const std::string ticket = f.server.state()["auth"]["tickets"].begin().key();
        f.server.script("POST", "/auth/mfa/verify", invitationChallenge({}));
        QVERIFY(f.codeField("mfaOtpInput")->hasActiveFocus());
        f.typeKeys(QStringLiteral("111111"));
        QVERIFY(f.idle());
        QCOMPARE(f.state()->secondFactor()->error(), SecurityTexts::wrongCode());
        QCOMPARE(f.property(QStringLiteral("mfaOtpInput"), "text").toString(), QString());
        QVERIFY(f.auth()->state().isGuest());
        QVERIFY(f.codeField("mfaOtpInput")->hasActiveFocus());
        QCOMPARE(f.property(QStringLiteral("mfaOtpInput"), "activeIndex").toInt(), 0);
        // Sent from the confirm button with Enter, a refused code also brings the keys
        // back to the boxes.
        f.typeKeys(QStringLiteral("222"));
        QQuickItem *confirm = f.item(QStringLiteral("verifyMfaButton"));
        QVERIFY(confirm);
        confirm->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(confirm->hasActiveFocus());
        f.server.script("POST", "/auth/mfa/verify", invitationChallenge({}));
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.idle());
        QCOMPARE(f.server.requestsTo(QStringLiteral("/auth/mfa/verify")).last().json()["code"], "222");
        QCOMPARE(f.property(QStringLiteral("mfaOtpInput"), "text").toString(), QString());
        QVERIFY(f.codeField("mfaOtpInput")->hasActiveFocus());

        const QString code = SandboxSecurity::totpNow(QStringLiteral("JBSWY3DPEHPK3PXP"));
        f.typeKeys(code);
        QVERIFY(f.reachedDashboard());
        QVERIFY(f.auth()->state().isAuthenticated());
        QVERIFY(f.auth()->state().mfaPassed);
        QVERIFY(f.seller());
        const auto sent = f.server.requestsTo(QStringLiteral("/auth/mfa/verify"));
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.last().json()["mfa_ticket"], ticket);
        QCOMPARE(sent.last().json()["code"], code.toStdString());
    }

    // The challenge decides the second step's form: no methods is the authenticator
    // alone (six boxes, no chips); "sms" first offers only the SMS until it is sent.
    void challengeForms_data()
    {
        QTest::addColumn<QStringList>("methods");
        QTest::addColumn<bool>("chips");
        QTest::addColumn<bool>("boxes");
        QTest::addColumn<bool>("sendSms");
        QTest::newRow("none") << QStringList() << false << true << false;
        QTest::newRow("sms first") << QStringList({"sms", "app"}) << true << false << true;
    }
    void challengeForms()
    {
        QFETCH(QStringList, methods);
        QFETCH(bool, chips);
        QFETCH(bool, boxes);
        QFETCH(bool, sendSms);
        InvitationPage f;
        QVERIFY(f.open("21", "welcome-guest"));
        QVERIFY(f.sendCode());
        f.server.script("POST", "/invitations/21/welcome-guest/accept", invitationChallenge(methods, "T-INV"));
        f.typeCode(QStringLiteral("12345"));
        f.edit(QStringLiteral("invitationPassword"), QStringLiteral("sara-12345"));
        f.edit(QStringLiteral("invitationPasswordAgain"), QStringLiteral("sara-12345"));
        QVERIFY(f.click(QStringLiteral("invitationAccept")));
        QVERIFY(f.waitShown(QStringLiteral("loginMfaStep")));
        QVERIFY(f.idle());
        QCOMPARE(f.visible(QStringLiteral("mfaMethodChips")), chips);
        QCOMPARE(f.visible(QStringLiteral("mfaOtpInput")), boxes);
        if (boxes)
            QCOMPARE(f.property(QStringLiteral("mfaOtpInput"), "length").toInt(), 6);
        QCOMPARE(f.visible(QStringLiteral("sendMfaSmsButton")), sendSms);
        QCOMPARE(f.visible(QStringLiteral("verifyMfaButton")), !sendSms);
    }

    // Choosing the recovery code gives its field the keys; a refused one empties the
    // field and leaves the keys there for the next try.
    void refusedRecoveryCodeKeepsTheKeysInItsField()
    {
        InvitationPage f;
        QVERIFY(f.open("21", "welcome-guest"));
        QVERIFY(f.sendCode());
        f.server.script("POST", "/invitations/21/welcome-guest/accept", invitationChallenge({"app", "recovery"}, "T-INV"));
        f.typeCode(QStringLiteral("12345"));
        f.edit(QStringLiteral("invitationPassword"), QStringLiteral("sara-12345"));
        f.edit(QStringLiteral("invitationPasswordAgain"), QStringLiteral("sara-12345"));
        QVERIFY(f.click(QStringLiteral("invitationAccept")));
        QVERIFY(f.waitShown(QStringLiteral("loginMfaStep")));
        QVERIFY(f.idle());
        QVERIFY(f.click(QStringLiteral("mfaChip:recovery")));
        QVERIFY(f.waitShown(QStringLiteral("recoveryCodeField")));
        QQuickItem *field = f.item(QStringLiteral("recoveryCodeField"));
        QQuickItem *editor = field ? field->findChild<QQuickItem *>(QStringLiteral("fieldEditor")) : nullptr;
        QVERIFY(editor);
        QVERIFY(editor->hasActiveFocus());

        f.server.script("POST", "/auth/mfa/verify", invitationChallenge({"app", "recovery"}));
        f.typeKeys(QStringLiteral("KLV-0000-0000"));
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.idle());
        QCOMPARE(f.server.requestsTo(QStringLiteral("/auth/mfa/verify")).size(), 1);
        QCOMPARE(f.state()->secondFactor()->error(), SecurityTexts::wrongCode());
        QCOMPARE(f.property(QStringLiteral("recoveryCodeField"), "text").toString(), QString());
        QVERIFY(editor->hasActiveFocus());
    }

    // Signed in as the invited number: the body holds only the code and the device; an
    // answer without tokens reloads the user and still enters the seller workspace.
    void signedInInviteeReloadsTheUser()
    {
        InvitationPage f;
        f.customer->signIn(QStringLiteral("09120000001"), false);
        QVERIFY(f.open("23", "for-maryam"));
        QVERIFY(f.sendCode());
        QVERIFY(!f.visible(QStringLiteral("invitationName")));
        QVERIFY(!f.visible(QStringLiteral("invitationPassword")));
        const int meBefore = f.requests("GET", QStringLiteral("/me"));
        const QString code = f.smsCode();
        f.typeCode(Persian::toPersianDigits(code));
        QVERIFY(f.click(QStringLiteral("invitationAccept")));
        QVERIFY(f.reachedDashboard());
        QVERIFY(f.seller());
        QCOMPARE(f.requests("GET", QStringLiteral("/me")), meBefore + 1);
        const SandboxJson body = f.server.requestsTo(QStringLiteral("/invitations/23/for-maryam/accept")).last().json();
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        keys.sort();
        QCOMPARE(keys, QStringList({"code", "device"}));
        QCOMPARE(body["code"], code.toStdString());
    }

    // Typed with the keyboard: the code goes into the boxes; Enter there accepts.
    void keyboard()
    {
        InvitationPage f;
        f.customer->signIn(QStringLiteral("09120000001"), false);
        QVERIFY(f.open("23", "for-maryam"));
        QVERIFY(f.sendCode());
        QVERIFY(f.focusCode("invitationOtp"));
        for (const QChar digit : f.smsCode())
            QTest::keyClick(f.window(), char(digit.toLatin1()));
        QCOMPARE(f.requests("POST", QStringLiteral("/invitations/23/for-maryam/accept")), 0);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.reachedDashboard());
        QCOMPARE(f.requests("POST", QStringLiteral("/invitations/23/for-maryam/accept")), 1);
    }
};

KELVARO_TEST(TestInvitationAccept)
#include "test_invitation_accept.moc"

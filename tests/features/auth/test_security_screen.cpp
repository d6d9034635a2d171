// The security page on screen, offscreen, over the substitute server: the status as
// the account's factors make it, switching the authenticator on with the key's current
// code (QR, key, recovery codes, the second step marked passed), off by password, new
// recovery codes, the SMS factor on and off with its test code only in development
// builds, a cancelled prompt, the keyboard, and pictures in both themes at two widths
// (saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "core/auth/auth_controller.h"
#include "core/auth/auth_repository.h"
#include "core/utils/persian.h"
#include "features/security/security_texts.h"
#include "features/security/security_view.h"
#include "fake_platform.h"
#include "features/seller/widgets/barcode_scanner.h"
#include "screen_driver.h"
#include "security/sandbox_security.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>

namespace {
const char kSecurityCustomer[] = "09120000001";
const char kSecurityKey[] = "JBSWY3DPEHPK3PXP";

struct SecurityPage : SampleScreen {
    explicit SecurityPage(const char *account = kSecurityCustomer) : account(account)
    {
        customer->signIn(QString::fromLatin1(account), false);
    }
    std::string account;
    SandboxJson &record() { return server.state()["auth"]["accounts"][account]; }
    // The authenticator on, with so many recovery codes left.
    void appOn(int codes)
    {
        record()["mfa_app"] = true;
        record()["mfa_sms"] = false;
        record()["mfa_enabled"] = true;
        record()["totp_secret"] = kSecurityKey;
        SandboxJson list = SandboxJson::array();
        for (int i = 0; i < codes; ++i)
            list.push_back("CODE-000" + std::to_string(i));
        record()["recovery_codes"] = list;
    }
    bool open(QSize size = QSize(1280, 900))
    {
        return show("SecurityScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("securityHeader"))
               && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    SecurityView *state() const { return qobject_cast<SecurityView *>(customer->find(QStringLiteral("securityState"))); }
    bool idle() const
    {
        return CustomerTestScope::waitUntil([&] { return state() && !state()->busy(); });
    }
    // Shown and slid in (the busy bar under a sheet keeps the window drawing, so its
    // rest is not waited for).
    bool up(const char *name) const
    {
        if (!waitShown(QString::fromLatin1(name)))
            return false;
        CustomerTestScope::settle(400);
        return true;
    }
    bool gone(const char *name) const
    {
        return CustomerTestScope::waitUntil([&] { return !visible(QString::fromLatin1(name)); });
    }
    int calls(const QByteArray &method, const char *path) const { return requests(method, QString::fromLatin1(path)); }
    QByteArray lastBody(const char *path) const
    {
        const QList<SandboxRequest> all = server.requestsTo(QString::fromLatin1(path));
        return all.isEmpty() ? QByteArray() : all.last().body;
    }
    bool mfaPassed() const
    {
        return authControllerProvider(customer->scope())->state().mfaPassed;
    }
    QString header() const { return text(QStringLiteral("securityHeaderTitle")); }
    QString badge(const char *name) const { return property(QString::fromLatin1(name), "label").toString(); }
    void shots(const QString &name)
    {
        CustomerTestScope::settle(300);
        pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
    // The SMS code the server sent last.
    QString smsCode() { return QString::fromStdString(record().value("sms_code", "")); }
    // Answers the open SMS prompt with the code.
    bool answerPrompt(const QString &code)
    {
        if (!up("promptField"))
            return false;
        // The newest prompt (an earlier one may still be fading out).
        QQuickItem *field = shown(QStringLiteral("promptField")).last();
        QMetaObject::invokeMethod(field, "userEdited", Q_ARG(QVariant, code));
        QMetaObject::invokeMethod(shown(QStringLiteral("promptConfirm")).last(), "clicked");
        return true;
    }
};
} // namespace

class TestSecurityScreen : public QObject {
    Q_OBJECT
private slots:
    // A verified mobile and no factor: amber header, both badges off, both offers.
    // Without a usable mobile the SMS card warns and offers nothing.
    void statusWithoutFactors()
    {
        SecurityPage f;
        QVERIFY(f.open());
        QCOMPARE(f.header(), SecurityTexts::offTitle());
        QCOMPARE(f.badge("securityAppBadge"), SecurityTexts::inactive());
        QCOMPARE(f.badge("securitySmsBadge"), SecurityTexts::inactive());
        QVERIFY(f.visible(QStringLiteral("securityEnableApp")));
        QVERIFY(f.visible(QStringLiteral("securityEnableSms")));
        QVERIFY(!f.visible(QStringLiteral("securityCodesLeft")));
        QCOMPARE(f.text(QStringLiteral("securitySmsNote")),
                 SecurityTexts::smsNote(Persian::ltr(QStringLiteral("۰۹۱۲***۰۰۰۱"))));
        f.shots(QStringLiteral("security-off"));

        SecurityPage bare("09120000077");
        bare.record()["mobile_unverified"] = true;
        QVERIFY(bare.open());
        QCOMPARE(bare.text(QStringLiteral("securitySmsNote")), SecurityTexts::smsUnavailable());
        QVERIFY(!bare.visible(QStringLiteral("securityEnableSms")));
        QVERIFY(!bare.visible(QStringLiteral("securityDisableSms")));
    }

    // Three codes left read in the default colour, two in amber.
    void codesLeft_data()
    {
        QTest::addColumn<int>("codes");
        QTest::addColumn<bool>("low");
        QTest::newRow("three") << 3 << false;
        QTest::newRow("two") << 2 << true;
    }
    void codesLeft()
    {
        QFETCH(int, codes);
        QFETCH(bool, low);
        SecurityPage f;
        f.appOn(codes);
        QVERIFY(f.open());
        QCOMPARE(f.header(), SecurityTexts::onTitle());
        QCOMPARE(f.badge("securityAppBadge"), SecurityTexts::active());
        QCOMPARE(f.text(QStringLiteral("securityCodesLeft")),
                 SecurityTexts::codesLeft() + Persian::formatInteger(codes));
        QCOMPARE(f.property(QStringLiteral("securityCodesLeft"), "low").toBool(), low);
        const QColor shown = f.item(QStringLiteral("securityCodesLeft"))->property("color").value<QColor>();
        QCOMPARE(shown.red() > shown.blue() + 60, low);
        QVERIFY(f.visible(QStringLiteral("securityRegenerate")) && f.visible(QStringLiteral("securityDisableApp")));
        QVERIFY(!f.visible(QStringLiteral("securityEnableApp")));
        if (low)
            f.shots(QStringLiteral("security-on-two-codes"));
    }

    // The set-up sheet shows the QR the decoder reads as the link and the key in groups;
    // five digits and the button do nothing, a wrong sixth digit shows the server's
    // message and empties the boxes; the key's current code turns the factor on, marks
    // the second step passed, reloads the user and shows the recovery codes, which Esc
    // does not close. The next sign-in is then challenged for the authenticator.
    void enableApp()
    {
        SecurityPage f;
        QVERIFY(f.open());
        QVERIFY(!f.mfaPassed());
        QVERIFY(f.click(QStringLiteral("securityEnableApp")));
        QVERIFY(f.up("appSetupContent"));
        const QString secret = QString::fromStdString(f.record()["pending_secret"].get<std::string>());
        MfaAppSetup expectedSetup;
        expectedSetup.secret = secret;
        QCOMPARE(f.property(QStringLiteral("appSetupKey"), "text").toString(), expectedSetup.groupedSecret());
        QQuickItem *qr = f.item(QStringLiteral("appSetupQr"));
        QVERIFY(qr);
        QSharedPointer<QQuickItemGrabResult> grab = qr->grabToImage();
        QVERIFY(CustomerTestScope::waitUntil([&] { return !grab->image().isNull(); }));
        const QStringList read = BarcodeDecoder::decode(grab->image());
        QCOMPARE(read.size(), 1);
        QVERIFY(read.first().startsWith(QLatin1String("otpauth://totp/")) && read.first().contains(secret));
        f.shots(QStringLiteral("security-setup-sheet"));

        f.set(QStringLiteral("appSetupOtp"), "text", QStringLiteral("12345"));
        QVERIFY(f.click(QStringLiteral("appSetupConfirm")));
        CustomerTestScope::settle(100);
        QCOMPARE(f.calls("POST", "/mfa/app/confirm"), 0);

        f.set(QStringLiteral("appSetupOtp"), "text", QStringLiteral("000000"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.visible(QStringLiteral("appSetupError")); }));
        QCOMPARE(f.text(QStringLiteral("appSetupError")), QStringLiteral("کد واردشده درست نیست."));
        QCOMPARE(f.property(QStringLiteral("appSetupOtp"), "text").toString(), QString());

        const int meCalls = f.calls("GET", "/me");
        // Typed from the keyboard: the boxes have the focus, the sixth digit confirms.
        f.type(Persian::toPersianDigits(SandboxSecurity::totpNow(secret)));
        QVERIFY(f.up("finSecretSaved"));
        QVERIFY(f.gone("appSetupContent"));
        QCOMPARE(f.toast(), SecurityTexts::appEnabled());
        QVERIFY(f.mfaPassed());
        QVERIFY(f.calls("GET", "/me") > meCalls);
        const QStringList codes = f.text(QStringLiteral("finSecretValue")).split(QLatin1Char('\n'));
        QCOMPARE(codes.size(), 8);
        QCOMPARE(codes.first(), QString::fromStdString(f.record()["recovery_codes"][0].get<std::string>()));
        f.shots(QStringLiteral("security-recovery-dialog"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        CustomerTestScope::settle(200);
        QVERIFY(f.visible(QStringLiteral("finSecretSaved")));
        QVERIFY(f.click(QStringLiteral("finSecretSaved")));
        QVERIFY(f.gone("finSecretSaved"));
        QVERIFY(f.idle());
        QCOMPARE(f.header(), SecurityTexts::onTitle());
        QCOMPARE(f.text(QStringLiteral("securityCodesLeft")), SecurityTexts::codesLeft() + Persian::formatInteger(8));
        QCOMPARE(f.calls("GET", "/mfa"), 1); // the answer's status is shown as it came

        const TokenResponse next = awaitTask(authRepositoryProvider(f.customer->scope())
                                                 ->loginWithPassword(QStringLiteral("09120000001"),
                                                                     QStringLiteral("kelvaro-1234")));
        QVERIFY(next.mfaRequired && next.methods.contains(QStringLiteral("app")));
    }

    // A set-up answer without a status reloads it; a dismissed sheet (Esc) sends
    // nothing and leaves the page ready.
    void enableWithoutStatusAndDismissal()
    {
        SecurityPage f;
        f.server.state()["security"]["no_status"] = true;
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("securityEnableApp")));
        QVERIFY(f.up("appSetupContent"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.gone("appSetupContent"));
        QVERIFY(f.idle());
        QCOMPARE(f.calls("POST", "/mfa/app/confirm"), 0);

        QVERIFY(f.click(QStringLiteral("securityEnableApp")));
        QVERIFY(f.up("appSetupContent"));
        const QString secret = QString::fromStdString(f.record()["pending_secret"].get<std::string>());
        f.set(QStringLiteral("appSetupOtp"), "text", SandboxSecurity::totpNow(secret));
        QVERIFY(f.up("finSecretSaved"));
        QVERIFY(f.click(QStringLiteral("finSecretSaved")));
        QVERIFY(f.idle());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.header() == SecurityTexts::onTitle(); }));
        QCOMPARE(f.calls("GET", "/mfa"), 2);
    }

    // Off by the account's password: the choice empties the field, blanks do nothing,
    // Enter confirms; the status comes from the answer and the user is reloaded.
    void disableByPassword()
    {
        SecurityPage f;
        f.appOn(3);
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("securityDisableApp")));
        QVERIFY(f.up("codeOrPasswordContent"));
        QCOMPARE(f.text(QStringLiteral("codeOrPasswordMessage")), SecurityTexts::disableAppMessage());
        f.edit(QStringLiteral("codeOrPasswordCode"), QStringLiteral("ABCD"));
        QVERIFY(f.click(QStringLiteral("segment_password")));
        QCOMPARE(f.property(QStringLiteral("codeOrPasswordCode"), "text").toString(), QString());
        f.shots(QStringLiteral("security-code-or-password-sheet"));
        f.edit(QStringLiteral("codeOrPasswordPassword"), QStringLiteral("   "));
        QVERIFY(f.click(QStringLiteral("codeOrPasswordConfirm")));
        CustomerTestScope::settle(100);
        QVERIFY(f.visible(QStringLiteral("codeOrPasswordContent")));
        f.edit(QStringLiteral("codeOrPasswordPassword"), QStringLiteral("kelvaro-1234"));
        QQuickItem *field = f.item(QStringLiteral("codeOrPasswordPassword"));
        field->property("editor").value<QQuickItem *>()->forceActiveFocus();
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.gone("codeOrPasswordContent"));
        QVERIFY(f.idle());
        QCOMPARE(f.lastBody("/mfa/app/disable"), QByteArray(R"({"password":"kelvaro-1234"})"));
        QCOMPARE(f.toast(), SecurityTexts::appDisabled());
        QCOMPARE(f.header(), SecurityTexts::offTitle());
        QVERIFY(f.visible(QStringLiteral("securityEnableApp")));
    }

    // New codes by a recovery code typed with Persian digits: shown in the dialog; an
    // empty list only reloads the status; a wrong code is an error toast.
    void regenerate()
    {
        SecurityPage f;
        f.appOn(2);
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("securityRegenerate")));
        QVERIFY(f.up("codeOrPasswordContent"));
        f.edit(QStringLiteral("codeOrPasswordCode"), QStringLiteral("CODE-۰۰۰۱"));
        QVERIFY(f.click(QStringLiteral("codeOrPasswordConfirm")));
        QVERIFY(f.up("finSecretSaved"));
        QCOMPARE(f.lastBody("/mfa/recovery-codes/regenerate"), QByteArray(R"({"code":"CODE-0001"})"));
        QVERIFY(f.click(QStringLiteral("finSecretSaved")));
        QVERIFY(f.idle());
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return f.text(QStringLiteral("securityCodesLeft")) == SecurityTexts::codesLeft() + Persian::formatInteger(8); }));

        f.server.state()["security"]["regenerate_empty"] = true;
        const int loads = f.calls("GET", "/mfa");
        QVERIFY(f.click(QStringLiteral("securityRegenerate")));
        QVERIFY(f.up("codeOrPasswordContent"));
        QVERIFY(f.click(QStringLiteral("segment_password")));
        f.edit(QStringLiteral("codeOrPasswordPassword"), QStringLiteral("kelvaro-1234"));
        QVERIFY(f.click(QStringLiteral("codeOrPasswordConfirm")));
        QVERIFY(f.idle());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.calls("GET", "/mfa") == loads + 1; }));
        CustomerTestScope::settle(150);
        QVERIFY(!f.visible(QStringLiteral("finSecretSaved")));

        QVERIFY(f.click(QStringLiteral("securityRegenerate")));
        QVERIFY(f.up("codeOrPasswordContent"));
        f.edit(QStringLiteral("codeOrPasswordCode"), QStringLiteral("WRONG-1"));
        QVERIFY(f.click(QStringLiteral("codeOrPasswordConfirm")));
        QVERIFY(f.idle());
        QVERIFY2(CustomerTestScope::waitUntil([&] { return f.toast().contains(QStringLiteral("کد واردشده درست نیست.")); }),
                 qPrintable(f.toast()));
    }

    // SMS on by the code sent, then the confirmation of switching it off; the prompt names the length and the number and,
    // only in a development build, the test code.
    void smsOnAndOff_data()
    {
        QTest::addColumn<bool>("development");
        QTest::newRow("development") << true;
        QTest::newRow("release") << false;
    }
    void smsOnAndOff()
    {
        QFETCH(bool, development);
        SecurityPage f;
        QVERIFY(f.open());
        f.state()->setShowDebugCodes(development);
        QVERIFY(f.click(QStringLiteral("securityEnableSms")));
        QVERIFY(f.up("promptField"));
        const QString code = f.smsCode();
        QString message = SecurityTexts::smsSentMessage(QStringLiteral("۵"), Persian::ltr(QStringLiteral("۰۹۱۲***۰۰۰۱")));
        if (development)
            message += SecurityTexts::testCode(code);
        QCOMPARE(f.text(QStringLiteral("promptMessage")), message);
        const int meCalls = f.calls("GET", "/me");
        QVERIFY(f.answerPrompt(Persian::toPersianDigits(code)));
        QVERIFY(f.idle());
        QCOMPARE(f.toast(), SecurityTexts::smsEnabled());
        QCOMPARE(f.badge("securitySmsBadge"), SecurityTexts::active());
        QVERIFY(f.mfaPassed());
        QVERIFY(f.calls("GET", "/me") > meCalls);

        QVERIFY(f.click(QStringLiteral("securityDisableSms")));
        QVERIFY(f.up("confirmButton"));
        QCOMPARE(f.text(QStringLiteral("confirmTitle")), SecurityTexts::smsDisableTitle());
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        // The code is read once the prompt is up: the server forgets the used one, and
        // the new one exists only once the send has been answered.
        QVERIFY(f.up("promptField"));
        QCOMPARE(f.calls("POST", "/mfa/sms/send"), 2);
        const QString second = f.smsCode();
        QVERIFY(!second.isEmpty());
        QVERIFY(f.answerPrompt(QStringLiteral(" ") + Persian::toPersianDigits(second)));
        QVERIFY(f.idle());
        QCOMPARE(f.calls("POST", "/mfa/sms/disable"), 1);
        QCOMPARE(QJsonDocument::fromJson(f.lastBody("/mfa/sms/disable")).object(),
                 QJsonObject({{QStringLiteral("code"), second}}));
        QCOMPARE(f.toast(), SecurityTexts::smsDisabled());
        QCOMPARE(f.badge("securitySmsBadge"), SecurityTexts::inactive());
        QVERIFY(!f.visible(QStringLiteral("securityDisableSms")));
        QVERIFY(f.visible(QStringLiteral("securityEnableSms")));
    }

    // Cancelling the prompt sends no code and frees the page; declining the
    // confirmation sends nothing at all.
    void cancelledPromptSendsNothing()
    {
        SecurityPage f;
        f.record()["mfa_sms"] = true;
        f.record()["mfa_enabled"] = true;
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("securityDisableSms")));
        QVERIFY(f.up("cancelButton"));
        QVERIFY(f.click(QStringLiteral("cancelButton")));
        QVERIFY(f.gone("cancelButton"));
        QCOMPARE(f.calls("POST", "/mfa/sms/send"), 0);

        QVERIFY(f.click(QStringLiteral("securityDisableSms")));
        QVERIFY(f.up("confirmButton"));
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QVERIFY(f.up("promptCancel"));
        QVERIFY(f.state()->busy());
        QVERIFY(f.click(QStringLiteral("promptCancel")));
        QVERIFY(f.idle());
        QCOMPARE(f.calls("POST", "/mfa/sms/send"), 1);
        QCOMPARE(f.calls("POST", "/mfa/sms/disable"), 0);
        QCOMPARE(f.badge("securitySmsBadge"), SecurityTexts::active());
    }

    // "Add to the app" hands the provisioning link to the system only when it is an
    // otpauth link; any other link is never opened, and the key is copied. Without a
    // link the button is not offered.
    void addToAppOpensOnlyOtpauth_data()
    {
        QTest::addColumn<QString>("link"); // empty: the set-up's own link; "-": none
        QTest::addColumn<bool>("opened");
        QTest::newRow("otpauth") << QString() << true;
        QTest::newRow("upper-case scheme") << QStringLiteral("OTPAUTH://totp/K:1?secret=JBSWY3DPEHPK3PXP") << true;
        QTest::newRow("https") << QStringLiteral("https://evil.example/totp?secret=JBSWY3DPEHPK3PXP") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("none") << QStringLiteral("-") << false;
    }
    void addToAppOpensOnlyOtpauth()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        SecurityPage f;
        if (link == QLatin1String("-"))
            f.server.state()["security"]["no_link"] = true;
        else if (!link.isEmpty())
            f.server.state()["security"]["link"] = link.toStdString();
        QVERIFY(f.open());
        auto *launcher = static_cast<FakeUrlLauncherService *>(f.customer->scope().platform()->urlLauncher());
        QGuiApplication::clipboard()->clear();
        QVERIFY(f.click(QStringLiteral("securityEnableApp")));
        QVERIFY(f.up("appSetupCopyKey"));
        if (link == QLatin1String("-")) {
            QVERIFY(!f.visible(QStringLiteral("appSetupAddToApp")));
            return;
        }
        const QString secret = QString::fromStdString(f.record()["pending_secret"].get<std::string>());
        QVERIFY(f.click(QStringLiteral("appSetupAddToApp")));
        CustomerTestScope::settle(100);
        if (opened) {
            QCOMPARE(launcher->launched.size(), 1);
            QCOMPARE(launcher->launched.first().scheme().toLower(), QStringLiteral("otpauth"));
            if (link.isEmpty())
                QVERIFY(launcher->launched.first().toString().contains(secret));
        } else {
            QVERIFY(launcher->launched.isEmpty());
            QCOMPARE(QGuiApplication::clipboard()->text(), secret);
            QCOMPARE(f.toast(), SecurityTexts::noApp());
        }
    }

    // Tab reaches the page's buttons in reading order; in the code-or-password sheet
    // Esc closes it without sending.
    void keyboard()
    {
        SecurityPage f;
        f.appOn(3);
        QVERIFY(f.open());
        const ScreenDriver::TabWalk walk = f.tabWalk(6);
        const QStringList expected{"securityRegenerate", "securityDisableApp", "securityEnableSms"};
        for (const QString &name : expected)
            QVERIFY2(walk.stops.contains(name), qPrintable(walk.trail()));
        QVERIFY(walk.stops.indexOf(QStringLiteral("securityRegenerate"))
                < walk.stops.indexOf(QStringLiteral("securityEnableSms")));
        QVERIFY(f.click(QStringLiteral("securityDisableApp")));
        QVERIFY(f.up("codeOrPasswordContent"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.gone("codeOrPasswordContent"));
        QVERIFY(f.idle());
        QCOMPARE(f.calls("POST", "/mfa/app/disable"), 0);
    }
};

KELVARO_TEST(TestSecurityScreen)
#include "test_security_screen.moc"

/*
 * Walks the real app through its start pages in one long run per theme, checking texts and saving
 * pictures on the way. The session is held unknown by a supplied AuthController to keep the splash
 * up, then set to guest, after which the test drives the LoginFlowController through code,
 * password, registration and second factor. A raised minimum version at the end brings the update
 * page. Each state is reached from the one before, so the order of the steps matters.
 */
#include "kelvaro_test.h"
#include "screenshots.h"

#include "app/kelvaro_app.h"
#include "core/auth/auth_controller.h"
#include "core/router/router.h"
#include "core/theme/theme.h"
#include "features/auth/login_flow_controller.h"
#include "features/auth/login_texts.h"
#include "core/config/app_config_controller.h"
#include "item_finder.h"
#include "session_fixture.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>

// The splash, update-required and sign-in pages offscreen in both themes: each shows
// its own texts. With KELVARO_SCREENSHOT_DIR set, every state is also saved as a picture.
class TestStartScreens : public QObject {
    Q_OBJECT

    static bool shown(QQuickItem *item) { return isShownItem(item); }
    static QQuickItem *find(KelvaroApp &app, const QString &name) { return findVisualItem(app.window(), name); }
    // A missing item gives an empty string, so a comparison with the expected text fails with a
    // readable message instead of reading through a null pointer.
    static QString textOf(KelvaroApp &app, const QString &name)
    {
        QQuickItem *item = find(app, name);
        return item ? item->property("text").toString() : QString();
    }
    // The theme is added to the name, so the two runs do not overwrite each other's pictures:
    // "splash" becomes "splash-light" and "splash-dark".
    static void shoot(SessionFixture &f, KelvaroApp &app, const QString &name)
    {
        const bool dark = themeProvider(*f.scope)->dark();
        Screenshots::save(app.window(), name + (dark ? "-dark" : "-light"), 900); // after the entrance animations
    }

private slots:
    void pages_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void pages()
    {
        QFETCH(bool, dark);
        SessionFixture f;
        themeProvider(*f.scope)->setMode(dark ? Theme::Dark : Theme::Light);
        auto *auth = new AuthController(*f.scope);
        // Has to come before the app is made; otherwise the app would not start on this controller
        // and the splash could pass before it is looked at.
        f.scope->supply(QStringLiteral("authController"), auth);
        KelvaroApp app(f.scope.get());
        QVERIFY(app.start());
        // A fixed size keeps the pictures of both themes comparable.
        app.window()->resize(1100, 760);
        Router *router = appRouterProvider(*f.scope);

        // Splash while the session is unknown.
        QVERIFY(f.waitFor([&] { return shown(find(app, QStringLiteral("splashScreen"))); }));
        QCOMPARE(textOf(app, QStringLiteral("splashTagline")), QStringLiteral("خرید مطمئن از فروشندگان معتبر"));
        shoot(f, app, QStringLiteral("splash"));

        auth->setState(AuthState::guest());
        QVERIFY(f.waitFor([&] { return router->location() == QLatin1String("/c/home"); }));

        // Sign-in, first step. The page starts the flow afresh once it has come up (an
        // answer to anything asked before that is dropped): the mode set here goes back
        // to the code when it has.
        LoginFlowController *flow = loginFlowProvider(*f.scope);
        flow->setMode(LoginMode::password);
        router->go(QStringLiteral("/login"));
        QVERIFY(f.waitFor([&] {
            return shown(find(app, QStringLiteral("loginIdentifierStep"))) && flow->state().mode == LoginMode::otp;
        }));
        QCOMPARE(textOf(app, QStringLiteral("loginTitle")), LoginTexts::loginTitle());
        shoot(f, app, QStringLiteral("login-code"));

        // Set only now that the page's own reset has been seen, since the reset would turn it back
        // to the code.
        flow->setMode(LoginMode::password);
        QVERIFY(f.waitFor([&] { return shown(find(app, QStringLiteral("passwordField"))); }));
        shoot(f, app, QStringLiteral("login-password"));

        flow->setPurpose(LoginPurpose::registration);
        QVERIFY(f.waitFor([&] { return textOf(app, QStringLiteral("loginTitle")) == LoginTexts::registerTitle(); }));
        QVERIFY(f.waitFor([&] { return shown(find(app, QStringLiteral("nameField"))); }));
        shoot(f, app, QStringLiteral("login-register"));

        // Back to signing in before the code is asked for, so the request is not made as a
        // registration.
        flow->setPurpose(LoginPurpose::login);
        flow->requestCode(QStringLiteral("09120000001"), {}, {}, {});
        QVERIFY(f.waitFor([&] { return shown(find(app, QStringLiteral("loginOtpStep"))); }));
        QCOMPARE(textOf(app, QStringLiteral("loginTitle")), LoginTexts::codeTitle());
        QCOMPARE(textOf(app, QStringLiteral("otpInstruction")), LoginTexts::codeInstructionSms(5));
        shoot(f, app, QStringLiteral("login-otp"));

        flow->submitCode(QStringLiteral("00000"));
        // Both conditions are needed: the banner shows that the wrong code was answered, and a
        // flow no longer busy is ready for the next step.
        QVERIFY(f.waitFor([&] { return shown(find(app, QStringLiteral("loginErrorBanner"))) && !flow->busy(); }));
        shoot(f, app, QStringLiteral("login-otp-error"));

        flow->goBack();
        flow->setMode(LoginMode::password);
        // This account's password is not enough to sign in: the flow goes on to the second factor,
        // which is what the next pictures need.
        flow->submitPassword(QStringLiteral("09120000002"), QStringLiteral("seller-1234"));
        QVERIFY(f.waitFor([&] { return shown(find(app, QStringLiteral("loginMfaStep"))); }));
        QCOMPARE(textOf(app, QStringLiteral("loginTitle")), LoginTexts::mfaTitle());
        QVERIFY(shown(find(app, QStringLiteral("mfaMethodChips"))));
        shoot(f, app, QStringLiteral("login-mfa"));
        flow->selectMfaMethod(QStringLiteral("recovery"));
        QVERIFY(f.waitFor([&] { return shown(find(app, QStringLiteral("recoveryCodeField"))); }));
        shoot(f, app, QStringLiteral("login-mfa-recovery"));

        // Update required.
        f.server.state()["config"]["app"]["min_version"] = "1.4.0";
        f.server.state()["content_versions"]["config"] = "c2";
        // The reload is asked for directly, without a button, and the router then moves to the
        // update page by itself.
        appConfigProvider(*f.scope)->reload();
        QVERIFY(f.waitFor([&] { return router->location() == QLatin1String("/update"); }));
        QVERIFY(f.waitFor([&] { return shown(find(app, QStringLiteral("updateExplanation"))); }));
        // The page writes the version in Persian digits, so the text is searched for ۱.۴.۰ and not
        // for 1.4.0.
        QVERIFY(textOf(app, QStringLiteral("updateExplanation")).contains(QStringLiteral("۱.۴.۰")));
        shoot(f, app, QStringLiteral("update-required"));
    }
};

KELVARO_TEST(TestStartScreens)
#include "test_start_screens.moc"

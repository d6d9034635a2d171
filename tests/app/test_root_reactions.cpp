/*
 * Checks what RootReactions does behind the pages: toasts for events on the bus, the offer of a
 * new version, the warm-up of the category list and the route passed to the error reporter.
 * RootFixture builds it without the app's pages, with a session set by hand, a virtual clock moved
 * by advance() and a sheet host that records offers. The tests start it, cause an event or a
 * state, move the clock where a delay matters, and then look at the toast state, the recorded
 * offers or the server's request counts. The last test leaves RootReactions out and checks
 * AppRouterInputs directly.
 */
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "app/app_texts.h"
#include "app/root_reactions.h"
#include "core/api/app_event_bus.h"
#include "core/async/clock.h"
#include "core/auth/auth_controller.h"
#include "core/config/app_config_controller.h"
#include "core/config/update_prompter.h"
#include "core/errors/error_reporter.h"
#include "core/router/router.h"
#include "core/router/router_inputs.h"
#include "core/storage/preferences.h"
#include "core/widgets/toast.h"
#include "core/widgets/widget_texts.h"
#include "features/customer/cart/cart_texts.h"
#include "session_fixture.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// Records the offers instead of opening sheets.
class RecordingSheetHost : public UpdateSheetHost {
public:
    // What isShown() answers. A test sets it to false to act as if the page that carries the
    // sheets had gone.
    bool shown = true;
    QList<NewVersionSheet> offers;
    bool isShown() const override { return shown; }
    // Finishes at once, as if the user had closed the sheet immediately, so whoever awaits it goes
    // on without a click.
    QCoro::Task<void> showNewVersion(NewVersionSheet sheet) override
    {
        offers.append(sheet);
        co_return;
    }
    QCoro::Task<void> showUpToDate(UpToDateSheet) override { co_return; }
};

// The root's surroundings: a scope on the substitute server with virtual time, a
// session controller that stays unknown until the test decides, a window with a
// message host and a sheet host.
struct RootFixture {
    // The order of the members matters. They are destroyed from the last to the first, so root
    // goes before the sheet host, toasts, item and window it was given, and the session with its
    // scope goes last. The item also needs the window to exist before it.
    SessionFixture session{true};
    AuthController *auth = nullptr;
    QQuickWindow window;
    QQuickItem *item = new QQuickItem(window.contentItem());
    ToastState toasts;
    RecordingSheetHost sheets;
    std::unique_ptr<RootReactions> root;

    explicit RootFixture(const QString &latestVersion = QStringLiteral("1.2.0"))
    {
        session.server.state()["config"]["app"]["latest_version"] = latestVersion.toStdString();
        session.server.state()["config"]["app"]["platforms"]["macos"]["version"] = latestVersion.toStdString();
        // Not started: the session stays unknown until setSession().
        auth = new AuthController(*session.scope);
        session.scope->supply(QStringLiteral("authController"), auth);
        // The toasts share the session's virtual clock, so their time on screen passes through
        // advance() and not in real time.
        toasts.setClock(session.clock);
        toasts.setHost(item);
        root = std::make_unique<RootReactions>(*session.scope);
        root->setToastContext(item);
        root->setSheetHost(&sheets);
    }
    void setSession(const AuthState &state) { auth->setState(state); }
    // Waits for a configuration that came from the server. A value alone is not enough, because
    // the built-in fallback is a value too.
    bool waitForServerConfig()
    {
        auto *config = appConfigProvider(*session.scope);
        return session.waitFor([config] { return config->value() && !config->value()->isFallback; });
    }
    // Moves the virtual clock and then lets the event loop settle, so that work set off by the
    // timers has run before the test looks at the result.
    void advance(int ms)
    {
        session.clock->advance(std::chrono::milliseconds(ms));
        session.settle();
    }
};
} // namespace

class TestRootReactions : public QObject {
    Q_OBJECT
private slots:
    void warningEventsShowTheirToast_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("text");
        QTest::newRow("session expired") << int(AppEventType::sessionExpired) << AppTexts::sessionExpired();
        QTest::newRow("second factor") << int(AppEventType::mfaRequired) << AppTexts::mfaRequired();
        QTest::newRow("seller terms") << int(AppEventType::sellerTermsRequired) << AppTexts::sellerTermsRequired();
        QTest::newRow("session not remembered") << int(AppEventType::sessionNotRemembered)
                                                << AppTexts::sessionNotRemembered();
    }
    void warningEventsShowTheirToast()
    {
        QFETCH(int, event);
        QFETCH(QString, text);
        RootFixture f;
        // No router is passed, here and in the tests below that do not look at routes.
        f.root->start(nullptr);
        appEventBusProvider(*f.session.scope)->emitEvent(AppEventType(event));
        QVERIFY(f.session.waitFor([&] { return f.toasts.shown(); }));
        QCOMPARE(f.toasts.message(), text);
        // A warning without action leaves after three seconds of virtual time.
        f.advance(3100);
        QVERIFY(!f.toasts.shown());
    }

    // A cart change that could not reach the server: an error toast, wherever the
    // user is, whose action is a retry.
    void aFailedCartChangeOffersARetry()
    {
        RootFixture f;
        f.root->start(nullptr);
        appEventBusProvider(*f.session.scope)->emitEvent(AppEventType::cartChangeFailed);
        QVERIFY(f.session.waitFor([&] { return f.toasts.shown(); }));
        QCOMPARE(f.toasts.message(), CartTexts::qtyChangeFailed());
        QVERIFY(f.toasts.hasAction());
        QCOMPARE(f.toasts.actionLabel(), WidgetTexts::retry());
        f.toasts.triggerAction(); // nothing failed in this cart: nothing to send again
        QVERIFY(!f.toasts.shown());
    }

    void twoExpiriesShowTwoToasts()
    {
        RootFixture f;
        f.root->start(nullptr);
        // The serial is compared because both toasts carry the same text: the message alone could
        // not tell two toasts from one. It has to rise by exactly 2, so the second expiry is not
        // merged into the first.
        const int before = f.toasts.serial();
        auto *bus = appEventBusProvider(*f.session.scope);
        bus->emitEvent(AppEventType::sessionExpired);
        bus->emitEvent(AppEventType::sessionExpired);
        QVERIFY(f.session.waitFor([&] { return f.toasts.serial() == before + 2; }));
    }

    void updateRequiredReloadsTheConfigurationWithoutToast()
    {
        RootFixture f;
        f.root->start(nullptr);
        QVERIFY(f.waitForServerConfig());
        // Counted after the first configuration has arrived, so that a request belonging to the
        // start is not taken for the reload.
        const int manifests = f.session.requestCount(QStringLiteral("/app/versions"));
        const int before = f.toasts.serial();
        appEventBusProvider(*f.session.scope)->emitEvent(AppEventType::updateRequired);
        QVERIFY(f.session.waitFor(
            [&] { return f.session.requestCount(QStringLiteral("/app/versions")) > manifests; }));
        // Gives an unwanted toast time to appear; without this pause the checks below could pass
        // too early.
        f.session.settle(50);
        QCOMPARE(f.toasts.serial(), before);
        QVERIFY(!f.toasts.shown());
    }

    // The offer needs both the server's configuration and a known session, and the delay counts
    // from the moment the second of them is there. The 5000 ms spent without a session therefore
    // do not shorten it: after setSession() nothing is offered at 899 ms, and the offer comes at
    // 900.
    void offerWaitsForTheSessionThen900ms()
    {
        RootFixture f;
        f.root->start(nullptr);
        QVERIFY(f.waitForServerConfig());
        // The configuration is there, the session is not: nothing is scheduled.
        f.advance(5000);
        QVERIFY(!f.root->offerScheduled());
        QVERIFY(f.sheets.offers.isEmpty());

        f.setSession(AuthState::guest());
        QVERIFY(f.root->offerScheduled());
        f.advance(899);
        QVERIFY(f.sheets.offers.isEmpty());
        f.advance(1);
        QVERIFY(f.session.waitFor([&] { return f.sheets.offers.size() == 1; }));
        QCOMPARE(f.sheets.offers.constFirst().latest, QStringLiteral("1.2.0"));
        // The offered version is also written to the preferences, under the prompter's own key.
        QCOMPARE(f.session.prefs()->getString(UpdatePrompter::offeredPreferenceKey()), QStringLiteral("1.2.0"));

        // Later changes of the session or the configuration offer nothing more in this run.
        f.setSession(AuthState::profileLess());
        appConfigProvider(*f.session.scope)->reload();
        f.advance(5000);
        QCOMPARE(f.sheets.offers.size(), 1);
    }

    void builtInConfigurationOffersNothing()
    {
        RootFixture f;
        // The server refuses the configuration and nothing is cached: the built-in one stays.
        f.session.server.script("GET", QStringLiteral("/app/config"),
                                SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطا")), 20);
        f.setSession(AuthState::guest());
        f.root->start(nullptr);
        auto *config = appConfigProvider(*f.session.scope);
        QVERIFY(f.session.waitFor([config] { return config->isReady(); }));
        // Well past the 900 ms delay, so an offer wrongly scheduled on the built-in configuration
        // would have shown itself.
        f.advance(3000);
        QVERIFY(appConfigValueProvider(*f.session.scope).isFallback);
        QVERIFY(!f.root->offerScheduled());
        QVERIFY(f.sheets.offers.isEmpty());
    }

    void offerIsSkippedWhenThePageIsGone()
    {
        RootFixture f;
        f.setSession(AuthState::guest());
        f.root->start(nullptr);
        QVERIFY(f.waitForServerConfig());
        QVERIFY(f.root->offerScheduled());
        // Changed only after the offer has been scheduled: what counts is whether the page is
        // there when the delay ends, not when it began.
        f.sheets.shown = false;
        f.advance(1000);
        QVERIFY(f.sheets.offers.isEmpty());
    }

    void warmUpStartsTheCategoryListAfterTwoSecondsAndIgnoresItsFailure()
    {
        RootFixture f;
        f.session.server.script("GET", QStringLiteral("/categories"),
                                SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطا")), 20);
        f.setSession(AuthState::guest());
        f.root->start(nullptr);
        // At 1900 ms the controller must not even exist in the scope; the next step brings the
        // total to 2100 ms, past the two seconds, and there it has been created.
        f.advance(1900);
        QVERIFY(!f.session.scope->has(QStringLiteral("categoriesController")));
        QCOMPARE(f.session.requestCount(QStringLiteral("/categories")), 0);
        f.advance(200);
        QVERIFY(f.session.scope->has(QStringLiteral("categoriesController")));
        QVERIFY(f.session.waitFor([&f] { return f.session.requestCount(QStringLiteral("/categories")) > 0; }));
        f.advance(5000); // the refused list stays with its holder; nothing else happens
        QVERIFY(!f.toasts.shown());
    }

    void routeChangesReachTheErrorReporter()
    {
        RootFixture f;
        auto *inputs = new SettableRouterInputs(RedirectInput{RedirectInput::Session::guest});
        // Supplied before the router is asked for, so that the router is built on these inputs,
        // with a guest session already known.
        f.session.scope->supply(QStringLiteral("routerInputs"), inputs);
        Router *router = appRouterProvider(*f.session.scope);
        f.root->start(router);
        router->go(QStringLiteral("/c/product/abc?ref=x"));
        auto *reporter = errorReporterProvider(*f.session.scope);
        // The reported route is the path alone: the query "?ref=x" has been cut off.
        QCOMPARE(reporter->currentRoute(), QStringLiteral("/c/product/abc"));
    }

    // The changed signal is counted as well as the value, since the router relies on it to know
    // when to look at its redirects again.
    void routerInputsFollowSessionConfigurationAndMode()
    {
        SessionFixture f(true);
        auto *auth = new AuthController(*f.scope);
        f.scope->supply(QStringLiteral("authController"), auth);
        AppRouterInputs inputs(*f.scope);
        QSignalSpy changed(&inputs, &RouterInputs::changed);
        QCOMPARE(inputs.current().session, RedirectInput::Session::unknown);

        auth->setState(AuthState::guest());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(inputs.current().session, RedirectInput::Session::guest);

        // A configuration whose minimum version is above the installed one requires the update.
        f.server.state()["config"]["app"]["min_version"] = "2.0.0";
        auto *config = appConfigProvider(*f.scope);
        QVERIFY(f.waitFor([config] { return config->value() && !config->value()->isFallback; }));
        QVERIFY(inputs.current().updateRequired);
        // Loading the configuration may announce more than one change, so only a lower bound is
        // checked, and the count reached is kept as the base for the next step.
        QVERIFY(changed.size() >= 2);
        const int afterConfig = changed.size();

        // A renewal that changes nothing the redirect reads announces nothing.
        auth->setState(AuthState::guest());
        QCOMPARE(changed.size(), afterConfig);
    }
};

KELVARO_TEST(TestRootReactions)
#include "test_root_reactions.moc"

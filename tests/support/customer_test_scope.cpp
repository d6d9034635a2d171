/*
 * Builds a customer app session for tests: fake platform, preferences, manual clock and an API
 * client pointed at the substitute server, all reached through one scope. Signing in plants the
 * tokens on the server and in the token store, then lets the real auth controller fetch the
 * account. QML bodies are shown in a window whose objects can be found by name. Waiting is done by
 * running the event loop, while the app's clock moves only when a test advances it.
 */
#include "customer_test_scope.h"
#include "wait_until.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme.h"
#include "screenshots.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/app_event_bus.h"
#include "core/auth/auth_controller.h"
#include "core/cart/cart_token_store.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"
#include "core/storage/token_store.h"
#include "core/theme/theme_mode_controller.h"
#include "fake_platform.h"
#include "qml_harness.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QQmlEngine>
#include <QSet>
#include <QQuickItem>
#include <QQuickWindow>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTest>

CustomerTestScope::CustomerTestScope(SandboxServer &server, const QString &dataDir) : m_server(server)
{
    if (dataDir.isEmpty()) {
        m_ownDir = std::make_unique<QTemporaryDir>();
        // A directory of its own vanishes with the scope. A directory passed in outlives it, so a
        // second scope on the same path can act as a restart of the app.
        m_dataDir = m_ownDir->path();
    } else {
        m_dataDir = dataDir;
    }
    m_platform = new PlatformRegistry;
    registerFakePlatform(*m_platform, m_dataDir);
    m_scope = new Scope(m_platform);
    m_prefs = new Preferences(m_dataDir);
    m_scope->supply(QStringLiteral("prefs"), m_prefs);
    DeviceInfo device;
    device.id = QStringLiteral("test-device");
    device.name = QStringLiteral("Test Mac");
    supplyDeviceInfo(*m_scope, device);
    m_clock = new ManualClock;
    m_scope->supply(QStringLiteral("clock"), m_clock);
    m_api = new ApiClient(tokenStoreProvider(*m_scope), cartTokenStoreProvider(*m_scope), device,
                          appEventBusProvider(*m_scope), server.origin());
    m_scope->supply(QStringLiteral("apiClient"), m_api);
    // The stored tokens have to be loaded before the auth controller is waited for, because its
    // first decision depends on them.
    awaitTask(tokenStoreProvider(*m_scope)->load());
    // The real session decides at start-up: a guest unless a restart kept tokens.
    awaitTask(authControllerProvider(*m_scope)->whenBuilt());
}

CustomerTestScope::~CustomerTestScope()
{
    // Taken down from the top: the window before the engine that made its contents, then the scope
    // before the platform it was constructed with.
    m_window.reset();
    m_engine.reset();
    delete m_scope;
    delete m_platform;
}

void CustomerTestScope::signIn(const QString &account, bool mfaPassed)
{
    // Random parts keep the tokens of repeated sign-ins apart, so an earlier pair isn't
    // overwritten on the server.
    const std::string access = "at_test_" + std::to_string(QRandomGenerator::global()->generate());
    const std::string refresh = "rt_test_" + std::to_string(QRandomGenerator::global()->generate());
    auto &auth = m_server.state()["auth"];
    // Any other number is a plain customer account of its own.
    const std::string key = account.toStdString();
    // An account that already exists keeps its data. A new one gets an id from the number of
    // accounts so far: with 5 of them, 3005.
    if (!auth["accounts"].contains(key))
        auth["accounts"][key] = {{"id", 3000 + int(auth["accounts"].size())},
                                 {"name", "مشتری آزمایشی"},
                                 {"mobile", key}};
    // The server has to know both tokens before refreshMe below sends a request with them.
    auth["access"][access] = {{"account", account.toStdString()}, {"mfa_passed", mfaPassed}};
    auth["refresh"][refresh] = {{"account", account.toStdString()}, {"mfa_passed", mfaPassed}};
    AuthTokens tokens;
    tokens.accessToken = QString::fromStdString(access);
    tokens.refreshToken = QString::fromStdString(refresh);
    awaitTask(tokenStoreProvider(*m_scope)->save(tokens));
    awaitTask(authControllerProvider(*m_scope)->refreshMe());
}

void CustomerTestScope::signOut()
{
    awaitTask(authControllerProvider(*m_scope)->logout());
}

void CustomerTestScope::advance(std::chrono::milliseconds step)
{
    // Network answers are real; give them a moment around each virtual step.
    QCoreApplication::processEvents();
    m_clock->advance(step);
    QCoreApplication::processEvents();
}

bool CustomerTestScope::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    // The leading :: is essential: without it the name would resolve to this member function,
    // which would call itself endlessly.
    return ::waitUntil(condition, timeoutMs);
}

QString failureCode(std::exception_ptr failure)
{
    // An empty string means there was no failure; anything else is first wrapped as an
    // ApiException so that it has a code.
    return failure ? ApiException::wrap(failure).code : QString();
}

namespace {
// Walks QObject children and visual children alike; an object reachable both ways
// is counted once.
void collect(QObject *object, const QString &name, QList<QObject *> &found, QSet<QObject *> &seen)
{
    if (!object || seen.contains(object))
        return;
    seen.insert(object);
    if (object->objectName() == name)
        found.append(object);
    // Both trees are walked because an item's visual parent can differ from its QObject parent, so
    // either walk alone could miss objects.
    for (QObject *child : object->children())
        collect(child, name, found, seen);
    if (auto *item = qobject_cast<QQuickItem *>(object))
        for (QQuickItem *child : item->childItems())
            collect(child, name, found, seen);
}
} // namespace

QQuickWindow *CustomerTestScope::show(const QByteArray &body, QSize size)
{
    QmlHarness::prepareApplication();
    // The old window must go first, since the next line replaces the engine its items belong to.
    m_window.reset();
    m_engine = QmlHarness::createEngine(*m_scope, m_warnings);
    m_window = QmlHarness::createWindow(*m_engine, body, size, {}, m_warnings);
    if (!m_window)
        return nullptr;
    settle();
    return m_window.get();
}

QObject *CustomerTestScope::find(const QString &objectName) const
{
    const QList<QObject *> all = findAll(objectName);
    // The first match in depth-first order, where a parent comes before its children. Use findAll
    // when several objects share the name.
    return all.isEmpty() ? nullptr : all.first();
}

QList<QObject *> CustomerTestScope::findAll(const QString &objectName) const
{
    QList<QObject *> found;
    QSet<QObject *> seen;
    if (m_window)
        collect(m_window->contentItem(), objectName, found, seen);
    return found;
}

void CustomerTestScope::settle(int ms)
{
    settleFor(ms);
}

// Waits until the window has stopped drawing and tells whether that happened in time. Each new
// frame restarts the quiet period: with quietMs at 100 and a last frame after 40 ms, rest is
// reported after 140 ms at the earliest. False means the limit ran out first.
bool CustomerTestScope::waitForRest(QQuickWindow *window, int quietMs, int limitMs)
{
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    int passesSinceFrame = 0;
    // Queued to this thread when the frame is drawn on a render thread of its own.
    const QMetaObject::Connection drawn = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        sinceFrame.restart();
        passesSinceFrame = 0;
    });
    // Whatever a change asked to draw is drawn first.
    window->update();
    QDeadlineTimer deadline(limitMs);
    bool rest = false;
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
        // A few passes of the event loop too, so that a process held up by a busy
        // machine first runs the animation ticks that were due meanwhile.
        if (++passesSinceFrame >= 3 && sinceFrame.elapsed() >= quietMs) {
            rest = true;
            break;
        }
    }
    // The handler refers to local variables of this function, so it must be disconnected before
    // they go out of scope.
    QObject::disconnect(drawn);
    return rest;
}

void CustomerTestScope::screenshot(const QString &fileName)
{
    Screenshots::save(m_window.get(), fileName);
}

void CustomerTestScope::screenshotThemes(const QString &name)
{
    // Leaves early when no pictures are wanted, which also saves the 700 ms of settling below.
    if (!Screenshots::wanted() || !m_window)
        return;
    setTheme(ThemeMode::Light);
    settle(300);
    screenshot(name + QStringLiteral(".png"));
    setTheme(ThemeMode::Dark);
    settle(300);
    screenshot(name + QStringLiteral("-dark.png"));
    // The scope ends up in the light theme whatever it had before the call.
    setTheme(ThemeMode::Light);
    settle(100);
}

bool CustomerTestScope::setTheme(ThemeMode mode)
{
    themeModeProvider(*m_scope)->set(mode);
    Theme *theme = themeProvider(*m_scope);
    // Any mode other than Dark is expected to end in the light background. The colour is polled
    // because the change may not have reached the theme object when set() returns; false means it
    // didn't arrive in time.
    const QColor target = mode == ThemeMode::Dark ? AppTheme::dark().pageBackground : AppTheme::light().pageBackground;
    return waitUntil([&] { return theme->pageBackground() == target; });
}

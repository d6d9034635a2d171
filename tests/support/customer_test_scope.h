#pragma once
// A scope for the customer's features against the substitute server: preferences in
// a data directory of its own (pass the same directory again to "restart"), the fake
// platform services, an ApiClient on the server's origin and a ManualClock under
// "clock" so that debounced calls run on virtual time.
#include "await_task.h"
#include "core/async/clock.h"
#include "core/platform/platform_registry.h"
#include "core/scope/scope.h"
#include "core/theme/theme_mode_controller.h"
#include "sandbox_server.h"

#include <QByteArray>
#include <QCoroTask>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>

class ApiClient;
class Preferences;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

// The error code of a failure (ApiException::wrap); empty for none.
QString failureCode(std::exception_ptr failure);
// Runs a task to its end and gives the code it failed with; empty when it succeeded.
template <class T>
QString failureCodeOf(QCoro::Task<T> task)
{
    try {
        awaitTaskOrThrow(std::move(task));
    } catch (...) {
        return failureCode(std::current_exception());
    }
    return QString();
}

class CustomerTestScope {
public:
    // Uses `dataDir` when given (its preferences survive this scope), else a fresh one.
    explicit CustomerTestScope(SandboxServer &server, const QString &dataDir = QString());
    ~CustomerTestScope();

    Scope &scope() { return *m_scope; }
    ManualClock &clock() { return *m_clock; }
    Preferences &prefs() { return *m_prefs; }
    ApiClient &api() { return *m_api; }
    QString dataDir() const { return m_dataDir; }

    // Signs the account in on the server and in this scope (tokens stored, the session
    // controller's profile loaded); the sample accounts are keyed by mobile number and
    // any other number becomes a plain customer account. With mfaPassed the session
    // counts the second factor as passed.
    void signIn(const QString &account = QStringLiteral("09120000099"), bool mfaPassed = false);
    // Back to a guest session (tokens and cart token cleared).
    void signOut();

    // Shows QML object declarations in a window of their own inside this scope, as
    // the program shows them (QmlHarness::createWindow): fonts, Material style, right
    // to left, a toast host; the body's root item is "harnessRoot".
    QQuickWindow *show(const QByteArray &body, QSize size = QSize(1000, 900));
    QQuickWindow *window() const { return m_window.get(); }
    // An item or object of the window by objectName (the first found), and all of them.
    QObject *find(const QString &objectName) const;
    QList<QObject *> findAll(const QString &objectName) const;
    // Runs the event loop for a while (animations, promise reactions).
    static void settle(int ms = 100);
    // Runs the event loop until the window has drawn no frame for `quietMs` (its
    // entrance fades, colour transitions and scrolling have ended: nothing on screen
    // draws while nothing changes); false when it still draws after `limitMs`.
    static bool waitForRest(QQuickWindow *window, int quietMs = 120, int limitMs = 5000);
    // Saves the window's picture under KELVARO_SCREENSHOT_DIR when that is set.
    void screenshot(const QString &fileName);
    // Saves "<name>.png" in the light theme and "<name>-dark.png" in the dark one
    // (when KELVARO_SCREENSHOT_DIR is set), then goes back to the light theme.
    void screenshotThemes(const QString &name);
    // Sets the theme mode and waits until the colours on screen have faded to it.
    bool setTheme(ThemeMode mode);
    QStringList qmlWarnings() const { return m_warnings; }

    // Moves virtual time forward in steps, letting network answers arrive between
    // the steps.
    void advance(std::chrono::milliseconds step);
    // Runs the event loop until the condition holds (false after `timeoutMs`).
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

private:
    SandboxServer &m_server;
    std::unique_ptr<QTemporaryDir> m_ownDir;
    QString m_dataDir;
    PlatformRegistry *m_platform = nullptr;
    Scope *m_scope = nullptr;
    ManualClock *m_clock = nullptr;
    Preferences *m_prefs = nullptr;
    ApiClient *m_api = nullptr;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QStringList m_warnings;
};

// The substitute server with the sample data and a scope signed in on it as one of its
// accounts (the second step passed), its requests so far forgotten: the surroundings
// of a repository test.
struct SignedInSample {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;

    explicit SignedInSample(const QString &account)
    {
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        customer = std::make_unique<CustomerTestScope>(server);
        customer->signIn(account, true);
        server.clearRequests();
    }
};

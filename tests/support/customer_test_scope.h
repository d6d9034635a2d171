#pragma once
// A scope for the customer's features against the substitute server: preferences in
// a data directory of its own (pass the same directory again to "restart"), the fake
// platform services, an ApiClient on the server's origin and a ManualClock under
// "clock" so that debounced calls run on virtual time.
#include "await_task.h"
#include "core/async/clock.h"
#include "core/platform/platform_registry.h"
#include "core/scope/scope.h"
#include "sandbox_server.h"

#include <QCoroTask>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>

class ApiClient;
class Preferences;

// The error code of a failure (ApiException::wrap); empty for none.
QString failureCode(std::exception_ptr failure);
// Runs a task to its end and gives the code it failed with; empty when it succeeded.
template <class T>
QString failureCodeOf(QCoro::Task<T> task)
{
    try {
        awaitTask(std::move(task));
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

    // Signs the account in on the server and in this scope (tokens stored, session
    // authenticated); the sample accounts are keyed by mobile number.
    void signIn(const QString &account = QStringLiteral("09120000099"));
    // Back to a guest session (tokens and cart token cleared).
    void signOut();
    // Sets the session's status (0 unknown, 1 guest, 2 authenticated).
    void setStatus(int status);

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
};

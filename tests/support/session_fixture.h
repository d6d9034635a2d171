#pragma once
// A scope wired to a substitute server on loopback for the session, configuration
// and content tests: fake platform services (an in-memory keychain), preferences
// and a disk cache of its own in a temporary directory, and a web API client.
#include "await_task.h"
#include "core/api/api_client.h"
#include "core/platform/platform_registry.h"
#include "core/scope/scope.h"
#include "sandbox_server.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

class DiskCache;
class FakeSecureStorageService;
class FakeUrlLauncherService;
class ManualClock;
class Preferences;

struct SessionFixture {
    // With a ManualClock the waiting limits run on virtual time.
    explicit SessionFixture(bool manualClock = false);
    ~SessionFixture();

    QTemporaryDir dir;
    SandboxServer server;
    PlatformRegistry registry;
    std::unique_ptr<Scope> scope;
    ManualClock *clock = nullptr; // only with a manual clock

    Preferences *prefs() const;
    FakeSecureStorageService *keychain() const;
    FakeUrlLauncherService *urlLauncher() const;
    DiskCache *cache() const;
    ApiClient *api() const;

    // Stores tokens in the keychain as a previous run would have left them, and
    // tells the substitute server to honour them for the given account.
    void storeTokens(const QString &account, bool mfaPassed = false);
    // Writes the cached profile ("cache_me") of the given profile object.
    void storeCachedProfile(const JsonValue &profile);
    // Requests the server received for a path relative to the API base.
    int requestCount(const QString &path) const;
    // Runs the event loop until the condition holds (false after the time-out).
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000);
    // Runs the event loop briefly.
    void settle(int ms = 30);

    // Builds a second scope over the same directory (a restart).
    void restart();

private:
    void buildScope();
};

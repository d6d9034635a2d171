/*
 * Sets up one test's surroundings and hands out views into them. The constructor readies the
 * server and the fake platform, and buildScope() then wires a Scope over them. The accessors read
 * either the registry, whose services outlive a restart, or the current scope, whose cache and
 * client are made anew by each buildScope(). Stored tokens go both to the keychain and to the
 * server's state, so that the two sides agree. restart() replaces the scope alone, over the same
 * directory, server and registry.
 */
#include "session_fixture.h"
#include "wait_until.h"

#include "core/api/app_event_bus.h"
#include "core/async/clock.h"
#include "core/cache/disk_cache.h"
#include "core/cart/cart_token_store.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"
#include "core/storage/token_store.h"
#include "fake_platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

SessionFixture::SessionFixture(bool manualClock)
{
    // Routes first, then listening, then the scope: buildScope() copies server.origin() into the
    // API client.
    installSampleRoutes(server);
    server.listen();
    registerFakePlatform(registry, dir.path());
    if (manualClock)
        clock = new ManualClock(QDateTime::currentDateTimeUtc(), &registry);
    buildScope();
}

SessionFixture::~SessionFixture()
{
    scope.reset();
}

void SessionFixture::buildScope()
{
    scope = std::make_unique<Scope>(&registry);
    Scope &s = *scope;
    s.supply(QStringLiteral("prefs"), registry.preferences());
    DeviceInfo device;
    device.id = QStringLiteral("5f1c7a3e-2b4d-4c8e-9a10-1234567890ab");
    device.name = QStringLiteral("Test Mac");
    device.appVersion = QStringLiteral("1.0.0");
    device.build = QStringLiteral("7");
    supplyDeviceInfo(s, device);
    // A restart supplies the same manual clock again, so virtual time carries on across scopes.
    if (clock)
        s.supply(QStringLiteral("clock"), clock);
    s.supply(QStringLiteral("diskCache"), new DiskCache(registry.preferences(), dir.filePath(QStringLiteral("data"))));
    auto *client = new ApiClient(tokenStoreProvider(s), cartTokenStoreProvider(s), device, appEventBusProvider(s),
                                 server.origin());
    // Both limits are 3 s, below the 5 s default of waitFor(), so a request that hangs can fail
    // while a test is still waiting.
    client->setTimeouts({std::chrono::milliseconds(3000), std::chrono::milliseconds(3000)});
    s.supply(QStringLiteral("apiClient"), client);
}

void SessionFixture::restart()
{
    // The clock and the platform services belong to the registry and outlive the scope.
    scope.reset();
    // Preferences outlive the scope, so they are reloaded by hand before the new scope reads them.
    registry.preferences()->reload();
    buildScope();
}

Preferences *SessionFixture::prefs() const
{
    return registry.preferences();
}

FakeSecureStorageService *SessionFixture::keychain() const
{
    // The cast is unchecked and relies on registerFakePlatform() having filled the registry.
    return static_cast<FakeSecureStorageService *>(registry.secureStorage());
}

FakeUrlLauncherService *SessionFixture::urlLauncher() const
{
    return static_cast<FakeUrlLauncherService *>(registry.urlLauncher());
}

DiskCache *SessionFixture::cache() const
{
    // Ask again after restart(), which supplies a new cache.
    return diskCacheProvider(*scope);
}

ApiClient *SessionFixture::api() const
{
    return apiClientProvider(*scope);
}

void SessionFixture::storeTokens(const QString &account, bool mfaPassed)
{
    const std::string access = "at_stored_" + account.toStdString();
    const std::string refresh = "rt_stored_" + account.toStdString();
    const JsonValue tokens = {{"access_token", access},
                              {"refresh_token", refresh},
                              {"access_expires_at", nullptr},
                              {"refresh_expires_at", nullptr},
                              {"mfa_passed", mfaPassed}};
    // The same strings go into the server's state below; if they differed, the server would not
    // know the stored tokens.
    keychain()->items.insert(TokenStore::secureItemKey(), QByteArray::fromStdString(tokens.dump()));
    auto &auth = server.state()["auth"];
    auth["access"][access] = {{"account", account.toStdString()}, {"mfa_passed", mfaPassed}};
    auth["refresh"][refresh] = {{"account", account.toStdString()}, {"mfa_passed", mfaPassed}};
}

void SessionFixture::storeCachedProfile(const JsonValue &profile)
{
    cache()->writeNow(QStringLiteral("cache_me"), profile);
}

int SessionFixture::requestCount(const QString &path) const
{
    return int(server.requestsTo(path).size());
}

bool SessionFixture::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return waitUntil(condition, timeoutMs);
}

void SessionFixture::settle(int ms)
{
    settleFor(ms);
}

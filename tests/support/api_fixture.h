#pragma once
// A web API client wired to a substitute server on loopback, with its own token
// store, cart token and event bus, and a keychain kept in memory.
#include "await_task.h"
#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/app_event_bus.h"
#include "core/cart/cart_token_store.h"
#include "core/platform/platform_services.h"
#include "core/storage/preferences.h"
#include "core/storage/token_store.h"
#include "sandbox_server.h"

#include <QHash>
#include <QList>
#include <QTemporaryDir>
#include <optional>

// A keychain in memory. Each operation can be made to fail; answers come in a later
// turn of the event loop, as the real keychain's do.
class MemorySecureStorage : public SecureStorageService {
    Q_OBJECT
public:
    using SecureStorageService::SecureStorageService;
    Status readStatus = Status::Ok;   // Ok: answer from `items`
    Status writeStatus = Status::Ok;
    Status removeStatus = Status::Ok;
    QHash<QString, QByteArray> items;
    int reads = 0;
    int writes = 0;
    int removes = 0;

    void read(const QString &key, std::function<void(Result)> done) override;
    void write(const QString &key, const QByteArray &value, std::function<void(Result)> done) override;
    void remove(const QString &key, std::function<void(Result)> done) override;
};

struct ApiFixture {
    ApiFixture();
    ~ApiFixture();

    QTemporaryDir dir;
    SandboxServer server;
    Preferences prefs;
    MemorySecureStorage secure;
    TokenStore tokens;
    CartTokenStore cart;
    AppEventBus bus;
    DeviceInfo device;
    ApiClient *client = nullptr;
    QList<AppEventType> events; // every event the bus delivered

    // Stores tokens and tells the substitute server to honour the refresh token.
    void signIn(const QString &access, const QString &refresh, bool mfaPassed = false);
    // Runs the event loop briefly so that queued events are delivered.
    void settle(int ms = 20);
    int eventCount(AppEventType type) const { return int(events.count(type)); }
};

// Runs a request to its end and gives its failure; none when it succeeded.
std::optional<ApiException> failureOf(QCoro::Task<ApiResponse> task);

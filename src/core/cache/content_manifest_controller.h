#pragma once
#include "core/async/shared_pending.h"
#include "core/async/state_holder.h"
#include "core/cache/content_manifest.h"

#include <QCoroTask>
#include <QPointer>
#include <chrono>
#include <optional>

class ApiClient;
class Clock;
class Scope;

struct ContentManifestState {
    std::optional<ContentManifest> manifest; // the last manifest fetched, or none
    bool loading = false;                    // the first fetch is running
    bool operator==(const ContentManifestState &) const = default;
};

// Keeps the content manifest ("/app/versions"). The first fetch starts with the
// controller; later ones happen only through ensureFresh. A failed fetch never
// removes a held manifest. One fetch at a time for all callers.
class ContentManifestController : public StateHolder<ContentManifestState> {
    Q_OBJECT
public:
    ContentManifestController(ApiClient *api, Clock *clock, QObject *parent = nullptr);

    // The first fetch (the provider calls it).
    void start();
    const std::optional<ContentManifest> &manifest() const { return state().manifest; }

    // The held manifest when it is fresh (unless forced); otherwise the running
    // fetch, or a new one shared by every caller meanwhile.
    QCoro::Task<std::optional<ContentManifest>> ensureFresh(bool force = false);
    // The held manifest, or the result of the first fetch while it runs, waiting for
    // it at most `limit`; never forces a fetch of a stale manifest.
    QCoro::Task<std::optional<ContentManifest>> currentOrFirst(std::chrono::milliseconds limit);

    // The overall limit of one fetch (8 s).
    void setFetchLimit(std::chrono::milliseconds limit) { m_fetchLimit = limit; }

private:
    QCoro::Task<std::optional<ContentManifest>> renew();
    QCoro::Task<std::optional<ContentManifest>> fetch();

    QPointer<ApiClient> m_api;
    QPointer<Clock> m_clock;
    SharedPending<std::optional<ContentManifest>> m_pending;
    std::chrono::milliseconds m_fetchLimit{8000};
    quint64 m_generation = 0;
};

// Kept for the application's life; the first read starts the first fetch.
ContentManifestController *contentManifestProvider(Scope &scope);

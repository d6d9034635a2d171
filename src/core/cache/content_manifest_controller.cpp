/*
 * Fetches the version manifest and publishes it as state, with one shared pending task behind
 * start, ensureFresh and currentOrFirst. Their fetches pass through renew, which applies the
 * result to the state, and then fetch, which sets the time limit and turns errors into none. The
 * provider starts a controller once, right after making it.
 */
#include "core/cache/content_manifest_controller.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/async/clock.h"
#include "core/async/time_limit.h"
#include "core/scope/scope.h"

#include <QDebug>

ContentManifestController::ContentManifestController(ApiClient *api, Clock *clock, QObject *parent)
    : StateHolder<ContentManifestState>({}, parent), m_api(api), m_clock(clock)
{
}

void ContentManifestController::start()
{
    ++m_generation;
    // Loading is set before the task runs, because currentOrFirst uses it to tell a running first
    // fetch from one that ended without a manifest.
    setState({state().manifest, true});
    m_pending.run([this] { return renew(); }); // runs on by itself
}

QCoro::Task<std::optional<ContentManifest>> ContentManifestController::ensureFresh(bool force)
{
    if (!force && state().manifest && !state().manifest->isStale(m_clock ? m_clock->nowUtc()
                                                                         : QDateTime::currentDateTimeUtc()))
        co_return state().manifest;
    // The first fetch, a renewal already under way, or a new one: all callers share it.
    std::function<QCoro::Task<std::optional<ContentManifest>>()> fetch = [this] { return renew(); };
    co_return co_await m_pending.run(std::move(fetch));
}

QCoro::Task<std::optional<ContentManifest>> ContentManifestController::currentOrFirst(std::chrono::milliseconds limit)
{
    // A stale manifest is returned as well. With none held and nothing loading, the caller gets
    // none at once instead of waiting.
    if (state().manifest || !state().loading)
        co_return state().manifest;
    try {
        std::function<QCoro::Task<std::optional<ContentManifest>>()> fetch = [this] { return renew(); };
        const auto first = co_await resultWithin(m_pending.run(std::move(fetch)), limit, m_clock);
        // The outer optional is empty when the limit passed, the inner one when the fetch failed;
        // both become none.
        co_return first.value_or(std::nullopt);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<ContentManifest>> ContentManifestController::renew()
{
    QPointer<ContentManifestController> self(this);
    // If start runs again meanwhile, this result no longer touches the state, though the waiting
    // caller still receives it.
    const quint64 generation = m_generation;
    const std::optional<ContentManifest> fetched = co_await fetch();
    if (!self || generation != m_generation)
        co_return fetched;
    // A failed first fetch must still clear loading; a later failure changes nothing in the state,
    // and callers get the held manifest.
    if (fetched)
        setState({fetched, false});
    else if (state().loading)
        setState({state().manifest, false});
    co_return fetched ? fetched : state().manifest;
}

QCoro::Task<std::optional<ContentManifest>> ContentManifestController::fetch()
{
    QPointer<ContentManifestController> self(this);
    if (!m_api)
        co_return std::nullopt;
    CancelToken cancel;
    try {
        const auto answer = co_await resultWithin(
            m_api->get(QStringLiteral("/app/versions"), nullptr, RequestOptions::guest(), cancel), m_fetchLimit,
            m_clock);
        if (!answer) {
            cancel.cancel();
            qDebug("ContentManifest: unavailable (no answer within the time limit)");
            co_return std::nullopt;
        }
        // self is tested first, because m_clock is a member and the controller may be gone after
        // the await.
        const QDateTime now = self && m_clock ? m_clock->nowUtc() : QDateTime::currentDateTimeUtc();
        co_return ContentManifest::fromJson(answer->dataMap(), now);
    } catch (const ApiException &e) {
        qDebug().noquote() << "ContentManifest: unavailable (" + e.toString() + ")";
    } catch (const std::exception &e) {
        qDebug().noquote() << "ContentManifest: unavailable (" << e.what() << ")";
    }
    co_return std::nullopt;
}

ContentManifestController *contentManifestProvider(Scope &scope)
{
    bool made = false;
    auto *controller = scope.kept<ContentManifestController>(QStringLiteral("contentManifest"), [&made](Scope &s) {
        made = true;
        return new ContentManifestController(apiClientProvider(s), clockProvider(s));
    });
    if (made)
        controller->start();
    return controller;
}

/*
 * Loads one kind of server content, shows a usable cached body early and replaces it when the
 * server has another one. The repository handles cache and download, while VersionedContentBase
 * decides when to use them: in build after start, on manifest changes and on refresh. Downloaded
 * bodies pass through accept, which parses, checks, stores and then publishes them. A coroutine
 * that resumes after an await compares its generation with m_generation, so work begun before a
 * newer start drops its result. Parsing, the value and a possible fallback come through the
 * methods ending in Any.
 */
#include "core/cache/versioned_content.h"

#include "core/api/api_client.h"
#include "core/async/clock.h"
#include "core/cache/content_manifest_controller.h"
#include "core/scope/scope.h"

#include <QCoroSignal>
#include <QDebug>
#include <stdexcept>

namespace {
// The JSON type of a scope's body: the configuration and the home page are
// objects, the other scopes lists. A body of another type (a captive portal's page,
// a cut or empty body) is no content: it is never stored and, found in the cache,
// it is removed.
bool hasExpectedType(const ContentScope &scope, const JsonValue &data)
{
    const bool object = scope.name == u"config" || scope.name == u"home";
    return object ? data.is_object() : data.is_array();
}

QString describe(std::exception_ptr failure)
{
    // Rethrowing is the way to reach the type and text behind an exception_ptr. ApiException is
    // caught first so that its own toString is used.
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException &e) {
        return e.toString();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("unknown error");
}
} // namespace

// --- VersionedContentRepository ------------------------------------------------

VersionedContentRepository::VersionedContentRepository(ApiClient *api, DiskCache *cache, Clock *clock, QObject *parent)
    : QObject(parent), m_api(api), m_cache(cache), m_clock(clock)
{
}

QCoro::Task<std::optional<CacheEntry>> VersionedContentRepository::cached(ContentScope scope)
{
    if (!m_cache)
        co_return std::nullopt;
    co_return co_await m_cache->readEntry(scope.cacheKey);
}

namespace {
// Versioned content carries whole lists (every category, every province with its
// cities), so it may be larger than an ordinary answer.
constexpr qint64 kContentAnswerLimit = 16 * 1024 * 1024;
} // namespace

QCoro::Task<std::optional<CacheEntry>> VersionedContentRepository::download(ContentScope scope,
                                                                             std::optional<QString> have,
                                                                             std::optional<QString> want)
{
    QPointer<VersionedContentRepository> self(this);
    if (!m_api)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    JsonValue query = JsonValue::object();
    for (const auto &[key, value] : scope.query)
        query[key.toStdString()] = value.toStdString();
    if (want)
        query["v"] = want->toStdString();
    RequestOptions options = RequestOptions::conditional(have.value_or(QString()), true);
    options.answerLimit = kContentAnswerLimit;
    const ApiResponse response = co_await m_api->get(scope.path, query, std::move(options));
    // None means that the body the caller holds is still current, not that the download failed. A
    // caller that sent no version has to treat it as an error, as build does.
    if (response.statusCode == 304)
        co_return std::nullopt;
    if (!hasExpectedType(scope, response.data))
        throw ApiException(QStringLiteral("parse"), ApiErrorTexts::unreadableAnswer(), response.statusCode);
    CacheEntry entry;
    entry.data = response.data;
    entry.version = response.contentVersion();
    entry.meta = response.meta.is_object() ? response.meta : JsonValue::object();
    // Erased before the entry is returned, so neither key reaches parseAny or the disk.
    entry.meta.erase("server_time");
    entry.meta.erase("cart_token");
    entry.savedAt = self && m_clock ? m_clock->nowUtc() : QDateTime::currentDateTimeUtc();
    co_return entry;
}

QCoro::Task<void> VersionedContentRepository::store(ContentScope scope, CacheEntry entry)
{
    // entry.savedAt is not handed on: writeNow stamps the stored entry with its own time.
    if (m_cache)
        co_await m_cache->write(scope.cacheKey, entry.data, entry.version, entry.meta);
}

QCoro::Task<void> VersionedContentRepository::pruneLegacy()
{
    if (m_cache)
        co_await m_cache->remove(QStringLiteral("home_v1"));
}

VersionedContentRepository *versionedContentRepositoryProvider(Scope &scope)
{
    return scope.kept<VersionedContentRepository>(QStringLiteral("versionedContentRepository"), [](Scope &s) {
        return new VersionedContentRepository(apiClientProvider(s), diskCacheProvider(s), clockProvider(s));
    });
}

// --- VersionedContentBase --------------------------------------------------------

VersionedContentBase::VersionedContentBase(Scope &scope, ContentScope contentScope, QObject *parent)
    : StateHolderBase(parent)
    , m_scope(scope)
    , m_contentScope(std::move(contentScope))
    , m_repository(versionedContentRepositoryProvider(scope))
{
}

VersionedContentBase::~VersionedContentBase() = default;

void VersionedContentBase::start()
{
    // Listening creates the manifest controller, which starts its first fetch.
    if (!m_manifest) {
        m_manifest = contentManifestProvider(m_scope);
        connect(m_manifest, &StateHolderBase::stateChanged, this, &VersionedContentBase::onManifestChanged);
    }
    // The raised generation makes an earlier build that is still waiting stop at its next check.
    build(++m_generation); // runs on by itself
}

QCoro::Task<void> VersionedContentBase::whenReady()
{
    if (!m_ready)
        co_await qCoro(this, &VersionedContentBase::readyChanged);
}

void VersionedContentBase::setReady()
{
    if (m_ready)
        return;
    // Set before the signals, because code they wake, such as onManifestChanged, tests it. A new
    // build clears it, so each build can announce readiness again.
    m_ready = true;
    emit readyChanged();
    emit stateChanged();
}

void VersionedContentBase::showFailure(std::exception_ptr failure)
{
    if (auto fallback = fallbackAny()) {
        // A fallback counts as a value, so no error is shown with it. onValueAny has to read it
        // before the move hands it to setValueAny.
        onValueAny(*fallback);
        m_error.reset();
        m_failureText.clear();
        setValueAny(std::move(*fallback));
    } else {
        m_error = ApiException::wrap(failure);
        m_failureText = m_error->toString();
        // A logic_error keeps its own wording in m_failureText, for example "home: 304 without a
        // cached body", in place of the text of the wrapped error.
        try {
            std::rethrow_exception(failure);
        } catch (const std::logic_error &e) {
            m_failureText = QString::fromUtf8(e.what());
        } catch (...) {
        }
        emit stateChanged();
    }
}

QCoro::Task<void> VersionedContentBase::accept(CacheEntry entry, quint64 generation)
{
    QPointer<VersionedContentBase> self(this);
    std::any value = parseAny(entry.data, entry.meta); // a failure leaves everything as it was
    // An answer of the right type that holds none of what the reader needs is not
    // kept: the stored copy and the value shown stay.
    if (!holdsContentAny(value, entry.data))
        throw ApiException(QStringLiteral("parse"), ApiErrorTexts::unreadableAnswer());
    if (generation != m_generation)
        co_return;
    // Taken over before the await below, so a manifest change handled meanwhile is compared with
    // the new version and not with the replaced one.
    m_heldVersion = entry.version;
    onValueAny(value);
    if (m_repository)
        co_await m_repository->store(m_contentScope, entry);
    // Checked again after the store: a newer start may own the value by now, and this one must not
    // overwrite it.
    if (!self || generation != m_generation)
        co_return;
    m_error.reset();
    m_failureText.clear();
    setValueAny(std::move(value));
}

QCoro::Task<void> VersionedContentBase::build(quint64 generation)
{
    QPointer<VersionedContentBase> self(this);
    const QString name = m_contentScope.name;
    // The body is about to be read anew. A version left from the last build would claim a body
    // that may no longer be there.
    m_heldVersion.reset();
    m_ready = false;

    bool haveCached = false;
    // (No co_await inside a conditional expression: GCC 12 miscompiles it.)
    std::optional<CacheEntry> entry;
    if (m_repository)
        entry = co_await m_repository->cached(m_contentScope);
    if (!self || generation != m_generation)
        co_return;
    bool discardCached = false;
    if (entry) {
        // A wrong type or a body without content is thrown as an exception, so that it takes the
        // same way out as a parse failure: version cleared, entry removed, then a full download.
        try {
            if (!hasExpectedType(m_contentScope, entry->data))
                throw std::runtime_error("not of the expected type");
            std::any value = parseAny(entry->data, entry->meta);
            if (!holdsContentAny(value, entry->data))
                throw std::runtime_error("holds nothing the reader needs");
            m_heldVersion = entry->version;
            onValueAny(value);
            setValueAny(std::move(value)); // shown at once while the rest runs
            haveCached = true;
        } catch (...) {
            qDebug().noquote() << name + ": cached body invalid (" + describe(std::current_exception()) + ")";
            // The version may already be set when onValueAny or setValueAny throws. Keeping it
            // would describe a body that is being discarded.
            m_heldVersion.reset();
            discardCached = true;
        }
    }
    if (discardCached) {
        // Removed so that it is fetched afresh now and never read again.
        diskCacheProvider(m_scope)->removeNow(m_contentScope.cacheKey);
    }

    if (haveCached) {
        std::optional<ContentManifest> manifest;
        // The wait is bounded by m_manifestWait. Without a manifest in that time, want stays empty
        // and the server is asked directly with the held version.
        if (m_manifest)
            manifest = co_await m_manifest->currentOrFirst(m_manifestWait);
        if (!self || generation != m_generation)
            co_return;
        const std::optional<QString> want = manifest ? manifest->versionOf(name) : std::nullopt;
        // With "7" held and "7" in the manifest, nothing is downloaded. With "8" in the manifest,
        // the request names 7 as the held version and 8 as the wanted one. If the scope is not
        // listed, the request goes out without a wanted version, and a 304 leaves the cached
        // value.
        if (want && want == m_heldVersion) {
            setReady();
            co_return;
        }
        try {
            if (!m_repository)
                throw ApiException::ofCode(QStringLiteral("cancelled"));
            const std::optional<CacheEntry> fresh = co_await m_repository->download(m_contentScope, m_heldVersion, want);
            if (!self || generation != m_generation)
                co_return;
            if (fresh)
                co_await accept(*fresh, generation);
        } catch (...) {
            // The cached value stays; the failure is not shown.
            if (self)
                qDebug().noquote() << name + ": update failed (" + describe(std::current_exception()) + ")";
        }
        // Reached after a failed update too, since callers waiting in whenReady would otherwise
        // never resume; the cached value serves them.
        if (self && generation == m_generation)
            setReady();
        co_return;
    }

    std::exception_ptr failure;
    try {
        if (!m_repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        const std::optional<CacheEntry> fresh = co_await m_repository->download(m_contentScope);
        if (!self || generation != m_generation)
            co_return;
        if (!fresh) // a 304 although no tag was sent
            throw std::logic_error((name + QStringLiteral(": 304 without a cached body")).toStdString());
        co_await accept(*fresh, generation);
    } catch (...) {
        failure = std::current_exception();
    }
    // This check comes before the failure is shown, so an outdated build cannot put its error over
    // the result of a newer one.
    if (!self || generation != m_generation)
        co_return;
    if (failure)
        showFailure(failure);
    // Ready means that loading has settled, not that it succeeded: after a failure the error or
    // the fallback is already in place.
    setReady();
}

void VersionedContentBase::onManifestChanged()
{
    // Until the content is ready, build consults the manifest itself; reacting here as well would
    // start a second download beside it.
    if (!m_ready || !m_manifest || !m_manifest->manifest())
        return;
    const std::optional<QString> version = m_manifest->manifest()->versionOf(m_contentScope.name);
    // A scope missing from the manifest triggers nothing. If the held body has no version, it
    // differs from any listed one and is fetched again.
    if (version && version != m_heldVersion)
        revalidateInBackground(*version); // runs on by itself
}

QCoro::Task<void> VersionedContentBase::revalidateInBackground(QString want)
{
    QPointer<VersionedContentBase> self(this);
    // Copied because the object may be gone when the log line is written. The exception ends here,
    // as onManifestChanged does not await this task.
    const QString name = m_contentScope.name;
    try {
        co_await revalidate(want);
    } catch (...) {
        qDebug().noquote() << name + ": background update failed (" + describe(std::current_exception()) + ")";
    }
}

QCoro::Task<void> VersionedContentBase::revalidate(std::optional<QString> want, bool force)
{
    // Two absent versions are equal as well, so an unforced call with nothing wanted and nothing
    // held returns here.
    if (!force && want == m_heldVersion)
        co_return;
    // Named first: GCC 12 destroys a closure that is a temporary of a co_await
    // expression twice.
    std::function<QCoro::Task<void>()> start = [this, want] { return revalidateOnce(want); };
    // Overlapping calls share one pending run through m_revalidation, so they do not download side
    // by side.
    co_await m_revalidation.run(std::move(start));
}

QCoro::Task<void> VersionedContentBase::revalidateOnce(std::optional<QString> want)
{
    QPointer<VersionedContentBase> self(this);
    const quint64 generation = m_generation;
    std::exception_ptr failure;
    try {
        if (!m_repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        const std::optional<CacheEntry> fresh = co_await m_repository->download(m_contentScope, m_heldVersion, want);
        // A 304 ends here with value, version and error untouched.
        if (!self || generation != m_generation || !fresh)
            co_return;
        co_await accept(*fresh, generation);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != m_generation)
        co_return;
    // With a value on show, the failure goes only to the caller: through refresh it reaches
    // ContentElement, which emits refreshFailed. Without one, showFailure publishes it and the
    // call returns normally.
    if (hasAnyValue())
        std::rethrow_exception(failure); // the value stays; the caller hears of it
    showFailure(failure);
}

QCoro::Task<void> VersionedContentBase::refresh()
{
    QPointer<VersionedContentBase> self(this);
    std::optional<ContentManifest> manifest;
    // Forced, so that a manifest still counted as fresh is fetched again. If that fails, the held
    // manifest comes back.
    if (m_manifest)
        manifest = co_await m_manifest->ensureFresh(true);
    if (!self)
        co_return;
    const std::optional<QString> want = manifest ? manifest->versionOf(m_contentScope.name) : std::nullopt;
    // force is needed because want may equal the held version, or both may be absent, and a
    // refresh must ask the server even then.
    co_await revalidate(want, true);
}

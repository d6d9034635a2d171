#pragma once
#include "core/api/api_exception.h"
#include "core/async/shared_pending.h"
#include "core/async/state_holder.h"
#include "core/cache/content_manifest.h"
#include "core/cache/disk_cache.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <any>
#include <chrono>
#include <optional>

class ApiClient;
class Clock;
class ContentManifestController;
class Scope;

// Downloads and stores versioned content: the disk-cache entry of a scope, a
// conditional download of its body, and the write-back.
class VersionedContentRepository : public QObject {
    Q_OBJECT
public:
    VersionedContentRepository(ApiClient *api, DiskCache *cache, Clock *clock, QObject *parent = nullptr);

    QCoro::Task<std::optional<CacheEntry>> cached(ContentScope scope);
    // GET the scope's path with its fixed query and "v" = want, as a guest, with
    // If-None-Match = the held version `have` in double quotes. None for 304.
    QCoro::Task<std::optional<CacheEntry>> download(ContentScope scope, std::optional<QString> have = std::nullopt,
                                                    std::optional<QString> want = std::nullopt);
    QCoro::Task<void> store(ContentScope scope, CacheEntry entry);
    // Removes the entry of an earlier home scope ("home_v1").
    QCoro::Task<void> pruneLegacy();

private:
    QPointer<ApiClient> m_api;
    QPointer<DiskCache> m_cache;
    QPointer<Clock> m_clock;
};

VersionedContentRepository *versionedContentRepositoryProvider(Scope &scope);

// The untyped machinery of a versioned-content holder: serves the cached body at
// once, compares its version with the manifest, downloads only when they differ,
// stores the new body and renews itself whenever a later manifest announces
// another version. Results that arrive after a rebuild or disposal are dropped.
class VersionedContentBase : public StateHolderBase {
    Q_OBJECT
public:
    VersionedContentBase(Scope &scope, ContentScope contentScope, QObject *parent = nullptr);
    ~VersionedContentBase() override;

    const ContentScope &contentScope() const { return m_contentScope; }
    // No value and no failure yet.
    bool isLoading() const { return !hasAnyValue() && !m_error; }
    // The first build has finished (with a value, the fallback or a failure).
    bool isReady() const { return m_ready; }
    // The failure shown when there is neither a value nor a fallback.
    const std::optional<ApiException> &error() const { return m_error; }
    // The failure's own words for logs and tests: a state error's message (such as
    // "faq: 304 without a cached body"), else the API failure's text form.
    const QString &failureText() const { return m_failureText; }
    // The content version of the value shown.
    const std::optional<QString> &heldVersion() const { return m_heldVersion; }

    // (Re)builds: what the provider calls once, and what a rebuild calls again.
    void start();
    // Waits until the current build has finished.
    QCoro::Task<void> whenReady();
    // Renews the content to version `want` (one revalidation at a time).
    QCoro::Task<void> revalidate(std::optional<QString> want, bool force = false);
    // Renews the manifest and this scope even when the versions agree.
    QCoro::Task<void> refresh();

    // How long the build waits for the first manifest (10 s).
    void setManifestWaitLimit(std::chrono::milliseconds limit) { m_manifestWait = limit; }

signals:
    void readyChanged();

protected:
    // Typed hooks, implemented by VersionedContentNotifier<T>.
    virtual std::any parseAny(const JsonValue &data, const JsonValue &meta) const = 0;
    // Whether the reader found anything of what it needs in `data` (parsed as `value`).
    virtual bool holdsContentAny(const std::any &value, const JsonValue &data) const = 0;
    virtual std::optional<std::any> fallbackAny() const = 0;
    virtual void onValueAny(const std::any &value) = 0;
    virtual void setValueAny(std::any value) = 0;
    virtual bool hasAnyValue() const = 0;

private:
    QCoro::Task<void> build(quint64 generation);
    QCoro::Task<void> revalidateOnce(std::optional<QString> want);
    QCoro::Task<void> revalidateInBackground(QString want);
    QCoro::Task<void> accept(CacheEntry entry, quint64 generation);
    void onManifestChanged();
    void setReady();
    void showFailure(std::exception_ptr failure);

    Scope &m_scope;
    ContentScope m_contentScope;
    QPointer<VersionedContentRepository> m_repository;
    QPointer<ContentManifestController> m_manifest;
    std::optional<QString> m_heldVersion;
    std::optional<ApiException> m_error;
    QString m_failureText;
    bool m_ready = false;
    quint64 m_generation = 0;
    SharedPendingVoid m_revalidation;
    std::chrono::milliseconds m_manifestWait{10000};
};

// Server content of type T kept in the disk cache and renewed when the content
// manifest announces a new version. A subclass gives the scope, parse (may throw),
// optionally holdsContent, a fallback and an onValue hook.
//
// A body in which the reader finds none of what it needs (a well-typed but empty
// answer such as {"data":{}} or {"data":[]}) is unreadable: it is never stored, the
// copy on disk and the value shown stay, and found on disk it is removed like any
// unreadable entry. By default a list needs at least one element; other values are
// taken as they are unless the subclass says otherwise.
template <class T>
class VersionedContentNotifier : public VersionedContentBase {
public:
    using VersionedContentBase::VersionedContentBase;

    const std::optional<T> &value() const { return m_value; }

protected:
    virtual T parse(const JsonValue &data, const JsonValue &meta) const = 0;
    virtual bool holdsContent(const T &value, const JsonValue &data) const
    {
        Q_UNUSED(data);
        if constexpr (requires { value.isEmpty(); })
            return !value.isEmpty();
        else
            return true;
    }
    virtual std::optional<T> fallback() const { return std::nullopt; }
    virtual void onValue(const T &) {}

private:
    std::any parseAny(const JsonValue &data, const JsonValue &meta) const final { return parse(data, meta); }
    bool holdsContentAny(const std::any &value, const JsonValue &data) const final
    {
        return holdsContent(std::any_cast<const T &>(value), data);
    }
    std::optional<std::any> fallbackAny() const final
    {
        if (auto f = fallback())
            return std::any(std::move(*f));
        return std::nullopt;
    }
    void onValueAny(const std::any &value) final { onValue(std::any_cast<const T &>(value)); }
    void setValueAny(std::any value) final
    {
        m_value = std::any_cast<T>(std::move(value));
        emit stateChanged();
    }
    bool hasAnyValue() const final { return m_value.has_value(); }

    std::optional<T> m_value;
};

/*
 * Fetches help sections, search hits, articles and static pages, and keeps index and article
 * answers in the preferences. The providers wrap these calls in AsyncValue items which the scope
 * holds by family and key. Index and article reads pass through one cache routine that prefers a
 * fresh stored entry, then the server, then a stale entry. Searches and static pages go straight
 * to the server. The repository itself is kept in the scope and dropped when the API client is
 * invalidated.
 */
#include "features/help/help_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_path.h"
#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"

#include <QDebug>

namespace {
// The path alone decides: "/seller/help" gets the default options, "/help/x" the guest ones. The
// trailing slash in the prefix keeps a path such as "/sellers" on the guest side.
RequestOptions optionsFor(const QString &path)
{
    return path.startsWith(QStringLiteral("/seller/")) ? RequestOptions() : RequestOptions::guest();
}

// Rethrowing is the way to inspect an exception_ptr. The pointer must not be null, which cached()
// ensures by testing it first.
bool isNotFound(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException &e) {
        return e.isNotFound();
    } catch (...) {
        return false;
    }
}

// Used on server answers and on stored entries alike, so an index without sections is neither
// saved nor served from the cache.
bool helpIndexHoldsContent(const JsonValue &data)
{
    return !helpSectionsOf(data).isEmpty();
}

// Either a title or a body is enough; only an article lacking both is treated as unusable.
bool helpArticleHoldsContent(const JsonValue &data)
{
    const HelpArticle article = HelpArticle::fromJson(data);
    return !article.title.isEmpty() || !article.body.isEmpty();
}
} // namespace

HelpRepository::HelpRepository(ApiClient *client, Preferences *prefs, Clock *clock, QObject *parent)
    : QObject(parent), m_client(client), m_prefs(prefs), m_clock(clock)
{
}

ApiClient &HelpRepository::client() const
{
    // cached() calls this inside its try block, so a missing client can still end in a stored
    // entry being shown; in search() the exception goes to the caller.
    if (!m_client)
        throw ApiException::ofCode(QStringLiteral("unknown"));
    return *m_client;
}

QString HelpRepository::prefKey(const QString &entryKey)
{
    return QStringLiteral("help_cache:") + entryKey;
}

QString HelpRepository::indexKey(HelpAudience audience)
{
    return HelpAudiences::name(audience) + QStringLiteral(":index");
}

QString HelpRepository::articleKey(HelpAudience audience, const QString &slug)
{
    // The ":a:" part keeps articles apart from the index: an article with the slug "index" is
    // stored under "customer:a:index", not "customer:index".
    return HelpAudiences::name(audience) + QStringLiteral(":a:") + slug;
}

// The age must lie from zero up to, but not including, the limit. An entry dated in the future, as
// after the device clock was set back, counts as stale; otherwise it would stay fresh until the
// clock caught up.
bool HelpRepository::isFresh(const QDateTime &at, const QDateTime &now)
{
    if (!at.isValid() || !now.isValid())
        return false;
    const qint64 ageMs = at.msecsTo(now);
    return ageMs >= 0 && ageMs < freshSeconds * 1000;
}

// Any defect in the stored text gives nullopt, the same as no entry, and the next successful fetch
// overwrites it. Age is not judged here, because cached() also needs stale entries as a fallback.
std::optional<HelpRepository::Entry> HelpRepository::read(const QString &entryKey, HoldsContent holds) const
{
    if (!m_prefs)
        return std::nullopt;
    const std::optional<QString> stored = m_prefs->getString(prefKey(entryKey));
    if (!stored)
        return std::nullopt;
    JsonValue value;
    try {
        value = JsonValue::parse(stored->toStdString());
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Help cache: unreadable ") + entryKey + QStringLiteral(" (")
                + QString::fromUtf8(e.what()) + QStringLiteral(")");
        return std::nullopt;
    }
    if (!value.is_object())
        return std::nullopt;
    const JsonValue &at = Json::at(value, "at");
    const JsonValue &data = Json::at(value, "data");
    if (!at.is_string() || !data.is_object() || !holds(data))
        return std::nullopt;
    // The format must match the one write() uses; changing only one side would make existing
    // entries unreadable.
    QDateTime when = QDateTime::fromString(Json::textOf(at), Qt::ISODateWithMs);
    if (!when.isValid())
        return std::nullopt;
    return Entry{when.toUTC(), data};
}

void HelpRepository::write(const QString &entryKey, const JsonValue &data)
{
    // Storing is best effort: without preferences, or when the write fails, the caller still gets
    // the fetched data.
    if (!m_prefs)
        return;
    // The same clock choice as in cached(), so that ages are measured against the clock that
    // stamped the entry.
    const QDateTime now = m_clock ? m_clock->nowUtc() : QDateTime::currentDateTimeUtc();
    JsonValue entry = JsonValue::object();
    entry["at"] = now.toUTC().toString(Qt::ISODateWithMs).toStdString();
    entry["data"] = data;
    if (!m_prefs->setString(prefKey(entryKey), QString::fromStdString(entry.dump())))
        qDebug().noquote() << QStringLiteral("Help cache: write failed (the preferences file could not be written)");
}

// The strings are taken by value because the coroutine outlives the caller's expression;
// references could dangle after the first suspension.
QCoro::Task<JsonValue> HelpRepository::cached(QString entryKey, QString path, HoldsContent holds)
{
    // The repository may be destroyed while the request is under way, so after the await members
    // are reached only once this pointer has been tested.
    QPointer<HelpRepository> self(this);
    const std::optional<Entry> entry = read(entryKey, holds);
    const QDateTime now = m_clock ? m_clock->nowUtc() : QDateTime::currentDateTimeUtc();
    if (entry && isFresh(entry->at, now))
        co_return entry->data;

    std::exception_ptr failure;
    JsonValue data;
    try {
        const RequestOptions options = optionsFor(path);
        const ApiResponse response = co_await client().get(path, nullptr, options);
        data = response.dataMap();
        // Throwing inside the try sends an answer without content down the same road as a failed
        // request: it is not stored, and an older entry is preferred to it.
        if (!holds(data))
            throw ApiException(QStringLiteral("parse"), ApiErrorTexts::unreadableAnswer());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A stale entry covers for a failure, for example when the server cannot be reached. A
        // not-found answer is passed on instead, since the old copy would show something the
        // server says is gone.
        if (entry && !isNotFound(failure))
            co_return entry->data;
        std::rethrow_exception(failure);
    }
    if (self)
        self->write(entryKey, data);
    co_return data;
}

QCoro::Task<QList<HelpSection>> HelpRepository::sections(HelpAudience audience)
{
    const QString key = indexKey(audience);
    const QString path = HelpAudiences::basePath(audience);
    const JsonValue data = co_await cached(key, path, helpIndexHoldsContent);
    co_return helpSectionsOf(data);
}

QCoro::Task<QList<HelpSearchResult>> HelpRepository::search(HelpAudience audience, QString query)
{
    // Search shares the index's path and differs by the "q" parameter. No content check applies,
    // so an empty list of hits is a valid result.
    JsonValue params = JsonValue::object();
    params["q"] = query.toStdString();
    const QString path = HelpAudiences::basePath(audience);
    const RequestOptions options = optionsFor(path);
    const ApiResponse response = co_await client().get(path, params, options);
    co_return helpResultsOf(response.dataMap());
}

QCoro::Task<HelpArticle> HelpRepository::article(HelpAudience audience, QString slug)
{
    const QString key = articleKey(audience, slug);
    // The cache key holds the slug as given, while the request path takes it through
    // ApiPath::segment.
    const QString path = HelpAudiences::basePath(audience) + QLatin1Char('/') + ApiPath::segment(slug);
    const JsonValue data = co_await cached(key, path, helpArticleHoldsContent);
    co_return HelpArticle::fromJson(data);
}

HelpRepository *helpRepositoryProvider(Scope &scope)
{
    // Being static, the name can be used in both lambdas without capture.
    static const QString name = QStringLiteral("helpRepository");
    return scope.kept<HelpRepository>(name, [](Scope &s) {
        auto *repository = new HelpRepository(apiClientProvider(s), prefsProvider(s), clockProvider(s));
        // A new API client makes the kept repository outdated, so it is dropped and the next call
        // builds one. With the repository as context object, the connection ends along with it.
        QObject::connect(&s, &Scope::invalidated, repository, [&s](const QString &what) {
            if (what == u"apiClient")
                s.invalidate(name);
        });
        return repository;
    });
}

QString helpFamilyName(const QString &kind)
{
    return QStringLiteral("help.") + kind;
}

QString helpFamilyKey(HelpAudience audience, const QString &text)
{
    // The audience comes first and holds no "|", so text containing that character cannot make two
    // keys collide: "customer|a|b" has one reading.
    return HelpAudiences::name(audience) + QLatin1Char('|') + text;
}

namespace {
template <class T, class Call>
std::shared_ptr<AsyncValue<T>> helpItem(Scope &scope, const QString &kind, HelpAudience audience, const QString &text,
                                        Call call)
{
    return scope.watchFamily<AsyncValue<T>>(helpFamilyName(kind), helpFamilyKey(audience, text),
                                            [call, audience, text](Scope &s, const QString &) {
                                                // The item can outlive the repository it was created
                                                // with, so the loader holds a guarded pointer and
                                                // fails with "cancelled" instead of using a
                                                // destroyed object. The repository is looked up when
                                                // the item is created, not at each load.
                                                QPointer<HelpRepository> repository(helpRepositoryProvider(s));
                                                return new AsyncValue<T>([repository, call, audience, text] {
                                                    if (!repository)
                                                        throw ApiException::ofCode(QStringLiteral("cancelled"));
                                                    return call(*repository, audience, text);
                                                });
                                            });
}
} // namespace

std::shared_ptr<AsyncValue<QList<HelpSection>>> helpSectionsProvider(Scope &scope, HelpAudience audience)
{
    // The empty text leaves one item per audience, with keys "customer|" and "seller|".
    return helpItem<QList<HelpSection>>(scope, QStringLiteral("sections"), audience, QString(),
                                        [](HelpRepository &r, HelpAudience a, const QString &) { return r.sections(a); });
}

std::shared_ptr<AsyncValue<QList<HelpSearchResult>>> helpSearchProvider(Scope &scope, HelpAudience audience,
                                                                         const QString &query)
{
    return helpItem<QList<HelpSearchResult>>(scope, QStringLiteral("search"), audience, query,
                                             [](HelpRepository &r, HelpAudience a, const QString &q) { return r.search(a, q); });
}

std::shared_ptr<AsyncValue<HelpArticle>> helpArticleProvider(Scope &scope, HelpAudience audience, const QString &slug)
{
    return helpItem<HelpArticle>(scope, QStringLiteral("article"), audience, slug,
                                 [](HelpRepository &r, HelpAudience a, const QString &slug) { return r.article(a, slug); });
}

// The plain client pointer is used only before the first suspension, and a QCoro task starts
// running when called, so the client need only be alive at the call. The slug is copied into the
// coroutine.
QCoro::Task<StaticPage> fetchStaticPage(ApiClient *client, QString slug)
{
    if (!client)
        throw ApiException::ofCode(QStringLiteral("unknown"));
    const QString path = ApiPath::of(QStringLiteral("/pages/{}"), {slug});
    const RequestOptions options = RequestOptions::guest();
    const ApiResponse response = co_await client->get(path, nullptr, options);
    co_return StaticPage::fromJson(response.dataMap());
}

std::shared_ptr<AsyncValue<StaticPage>> staticPageProvider(Scope &scope, const QString &slug)
{
    return scope.watchFamily<AsyncValue<StaticPage>>(QStringLiteral("staticPage"), slug, [](Scope &s, const QString &key) {
        // The guarded pointer turns null if the client is destroyed before a later load, and
        // fetchStaticPage then reports a failure instead of dereferencing it.
        QPointer<ApiClient> client(apiClientProvider(s));
        return new AsyncValue<StaticPage>([client, key] { return fetchStaticPage(client.data(), key); });
    });
}

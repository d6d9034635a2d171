#pragma once
// The help centre's door to the server: the index and articles of each readership,
// kept a short while in the preferences, and the search, never kept. The customers'
// help centre is public and read without the bearer token; the sellers' with it.
//
// Each kept answer is one preference, "help_cache:<audience>:index" or
// "help_cache:<audience>:a:<slug>" (the slug as given, not encoded), holding the JSON
// text {"at": <UTC time of writing>, "data": <the answer's data object as received>}.
// A copy is served without asking the server while its age is at least 0 and under
// 300 seconds (a copy stamped in the future, after the device clock went back, is
// not fresh). When the server cannot be used, any stored copy is served instead,
// however old, except after a not-found answer, which always reaches the caller.
// An answer in which the reader finds nothing of its kind (an index without a
// section, an article without title or body, as {"data":{}}) is unreadable: it is
// never stored and the stored copy is served as for a failure; such a copy found
// stored counts as none.
#include "core/async/async_value.h"
#include "features/help/help_models.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class ApiClient;
class Clock;
class Preferences;
class Scope;

class HelpRepository : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 freshSeconds = 300;

    HelpRepository(ApiClient *client, Preferences *prefs, Clock *clock, QObject *parent = nullptr);

    QCoro::Task<QList<HelpSection>> sections(HelpAudience audience);
    QCoro::Task<QList<HelpSearchResult>> search(HelpAudience audience, QString query);
    QCoro::Task<HelpArticle> article(HelpAudience audience, QString slug);

    // "help_cache:" and the entry key.
    static QString prefKey(const QString &entryKey);
    static QString indexKey(HelpAudience audience);
    static QString articleKey(HelpAudience audience, const QString &slug);
    // Whether a copy written at `at` may be served at `now` without asking.
    static bool isFresh(const QDateTime &at, const QDateTime &now);

private:
    struct Entry {
        QDateTime at;
        JsonValue data;
    };
    // Whether the reader finds anything of what it needs in an answer's data.
    using HoldsContent = bool (*)(const JsonValue &data);

    std::optional<Entry> read(const QString &entryKey, HoldsContent holds) const;
    void write(const QString &entryKey, const JsonValue &data);
    QCoro::Task<JsonValue> cached(QString entryKey, QString path, HoldsContent holds);
    ApiClient &client() const;

    QPointer<ApiClient> m_client;
    QPointer<Preferences> m_prefs;
    QPointer<Clock> m_clock;
};

// The one repository of a scope (kept).
HelpRepository *helpRepositoryProvider(Scope &scope);

// Each while a screen watches it. Keys: the audience; the audience and the query;
// the audience and the slug.
std::shared_ptr<AsyncValue<QList<HelpSection>>> helpSectionsProvider(Scope &scope, HelpAudience audience);
std::shared_ptr<AsyncValue<QList<HelpSearchResult>>> helpSearchProvider(Scope &scope, HelpAudience audience,
                                                                         const QString &query);
std::shared_ptr<AsyncValue<HelpArticle>> helpArticleProvider(Scope &scope, HelpAudience audience, const QString &slug);
// The family names, for invalidating a key (Scope::invalidateFamily).
QString helpFamilyName(const QString &kind);
QString helpFamilyKey(HelpAudience audience, const QString &text = QString());

// A static page of the shop: guest GET "/pages/<slug>", the slug encoded as one path
// segment. Nothing is kept beyond the watch.
QCoro::Task<StaticPage> fetchStaticPage(ApiClient *client, QString slug);
std::shared_ptr<AsyncValue<StaticPage>> staticPageProvider(Scope &scope, const QString &slug);

#pragma once
// The search state of the customer's search screen: what the field holds, the live
// suggestions for it and the recent searches. Kept for the application's run, so the
// recent list and the last query survive leaving the screen; the recent searches are
// stored in the preferences ("recent_searches_v1", a JSON array of texts, newest first).
#include "core/async/state_holder.h"
#include "core/utils/loadable.h"
#include "features/customer/catalog/product_models.h"

#include <QCoroTask>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

class CatalogRepository;
class Clock;
class Debouncer;
class Preferences;
class Scope;

struct SearchState {
    QString query;      // as typed: not trimmed, not normalised
    QStringList recent; // newest first, at most 10, no two equal
    Loadable<SuggestResult> suggestions = Loadable<SuggestResult>::data();

    // Two characters or more after trimming: the screen shows suggestions, else recents.
    bool hasQuery() const { return query.trimmed().size() >= 2; }
};

class ProductSearchController : public StateHolder<SearchState> {
public:
    static constexpr std::chrono::milliseconds kSuggestDelay{350};
    static constexpr int kRecentLimit = 10;
    static constexpr int kMinQueryLength = 2;
    static inline const QString kRecentKey = QStringLiteral("recent_searches_v1");

    // The repository is asked for anew at each request (the scope may replace it).
    ProductSearchController(std::function<CatalogRepository *()> repository, Preferences *prefs, Clock *clock,
                            QObject *parent = nullptr);
    ~ProductSearchController() override;

    // Every change of the search field: stores the text as typed; from two characters
    // (normalised and trimmed) the suggestions are asked for once typing has paused.
    void onQueryChanged(const QString &text);
    // The field's clear button: no query, no suggestions; answers on their way are dropped.
    void clear();
    // A submitted search: trimmed; goes first in the recent list (an equal entry moves),
    // the list is saved, and the search is logged with the total of the suggestions held.
    void commit(const QString &text);
    void removeRecent(const QString &text);
    void clearRecent();

    // Raised by every suggestion request, clear() and a query that became too short.
    quint64 requestCounter() const { return m_requests; }

private:
    QStringList loadRecent() const;
    void saveRecent(const QStringList &list);
    QCoro::Task<void> fetch(QString q);

    std::function<CatalogRepository *()> m_repository;
    Preferences *m_prefs;
    std::unique_ptr<Debouncer> m_debouncer;
    quint64 m_requests = 0;
};

ProductSearchController *productSearchProvider(Scope &scope);

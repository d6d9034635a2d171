/*
 * Holds the search text, its suggestions and the recent searches as one state. Typing updates the
 * text at once and starts a debounced fetch(), whose answer is written into the state later.
 * m_requests ties the two ends together: a fetch remembers its own number and drops its answer if
 * the counter has moved on. Recent searches are read from the preferences at construction and
 * written back after each change, with the state updated before the write.
 */
#include "features/customer/search/product_search_controller.h"

#include "core/api/api_exception.h"
#include "core/api/json.h"
#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"
#include "core/utils/debouncer.h"
#include "core/utils/persian.h"
#include "features/customer/catalog/catalog_repository.h"

#include <QDebug>
#include <QPointer>

ProductSearchController::ProductSearchController(std::function<CatalogRepository *()> repository, Preferences *prefs,
                                                 Clock *clock, QObject *parent)
    : StateHolder<SearchState>(SearchState{}, parent)
    , m_repository(std::move(repository))
    , m_prefs(prefs)
    , m_debouncer(std::make_unique<Debouncer>(kSuggestDelay, clock))
{
    SearchState first;
    first.recent = loadRecent();
    setState(first);
}

ProductSearchController::~ProductSearchController()
{
    // The debounced call captures this, so it must not fire once destruction has begun.
    m_debouncer->dispose();
}

QStringList ProductSearchController::loadRecent() const
{
    QStringList out;
    if (!m_prefs)
        return out;
    const std::optional<QString> stored = m_prefs->getString(kRecentKey);
    if (!stored || stored->isEmpty())
        return out;
    const std::optional<JsonValue> list = Json::parse(stored->toUtf8());
    if (!list || !list->is_array())
        return out; // broken or foreign: start afresh, the next commit overwrites it
    // A null element becomes the text "null". The length limit is not applied here; commit()
    // applies it when it next builds the list.
    for (const JsonValue &element : *list)
        out.append(element.is_null() ? QStringLiteral("null") : Json::textOf(element));
    return out;
}

void ProductSearchController::saveRecent(const QStringList &list)
{
    if (!m_prefs)
        return;
    JsonValue array = JsonValue::array();
    for (const QString &text : list)
        array.push_back(text.toStdString());
    if (!m_prefs->setString(kRecentKey, QString::fromStdString(array.dump())))
        qWarning() << "ProductSearch: recent searches not saved (preferences write failed)";
}

void ProductSearchController::onQueryChanged(const QString &text)
{
    // The normalised text serves the length test and the request only; the state keeps what was
    // typed, so the field is not rewritten under the user.
    const QString q = Persian::normalise(text).trimmed();
    SearchState next = state();
    next.query = text;
    if (q.size() >= kMinQueryLength) {
        // Keeps the previous suggestions at hand while the new ones are on their way.
        next.suggestions = Loadable<SuggestResult>::reloading(next.suggestions);
        setState(next);
        m_debouncer->run([this, q] { fetch(q); });
        return;
    }
    // Two stops are needed: the cancel drops a call still waiting for its delay, and the raised
    // counter makes a request already sent discard its answer.
    m_debouncer->cancel();
    ++m_requests;
    next.suggestions = Loadable<SuggestResult>::data();
    setState(next);
}

void ProductSearchController::clear()
{
    m_debouncer->cancel();
    ++m_requests;
    SearchState next = state();
    next.query.clear();
    next.suggestions = Loadable<SuggestResult>::data();
    setState(next);
}

// The query is taken by value, since the coroutine outlives the caller's string once it suspends.
QCoro::Task<void> ProductSearchController::fetch(QString q)
{
    const quint64 number = ++m_requests;
    QPointer<ProductSearchController> self(this);
    std::optional<SuggestResult> answer;
    std::exception_ptr failure;
    try {
        CatalogRepository *repository = m_repository ? m_repository() : nullptr;
        // Thrown inside the try, so a missing repository ends as an error state just like a failed
        // request.
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("unknown"));
        answer = co_await repository->suggest(q);
    } catch (...) {
        failure = std::current_exception();
    }
    // For example, if request 2 starts while request 1 is waiting, answer 1 finds the counter at 2
    // and is dropped. The pointer test comes first because the controller may be gone after the
    // await.
    if (!self || m_requests != number)
        co_return; // a newer request, a clear or a short query came meanwhile
    SearchState next = state();
    next.suggestions = answer ? Loadable<SuggestResult>::data(std::move(answer))
                              : Loadable<SuggestResult>::error(failure);
    setState(next);
}

void ProductSearchController::commit(const QString &text)
{
    const QString q = text.trimmed();
    if (q.isEmpty())
        return;
    // The new text leads and its older copy is skipped: "b" committed onto a, b, c gives b, a, c.
    // With ten other entries held, the last one falls off.
    QStringList recent{q};
    for (const QString &entry : state().recent)
        if (entry != q && recent.size() < kRecentLimit)
            recent.append(entry);
    SearchState next = state();
    next.recent = recent;
    setState(next);
    saveRecent(recent);
    // The suggestions held now: while a newer request is pending, the previous answer.
    const std::optional<SuggestResult> &held = state().suggestions.value();
    // Without suggestions the search is logged with a total of 0.
    if (CatalogRepository *repository = m_repository ? m_repository() : nullptr)
        repository->logSearch(q, held ? held->total : 0);
}

void ProductSearchController::removeRecent(const QString &text)
{
    QStringList recent = state().recent;
    recent.removeAll(text);
    SearchState next = state();
    next.recent = recent;
    setState(next);
    saveRecent(recent);
}

void ProductSearchController::clearRecent()
{
    SearchState next = state();
    next.recent.clear();
    setState(next);
    // Stores an empty JSON array, which loadRecent() reads back as no entries.
    saveRecent({});
}

ProductSearchController *productSearchProvider(Scope &scope)
{
    return scope.kept<ProductSearchController>(QStringLiteral("productSearch"), [](Scope &s) {
        Scope *owner = &s;
        return new ProductSearchController([owner] { return catalogRepositoryProvider(*owner); }, prefsProvider(s),
                                           clockProvider(s));
    });
}

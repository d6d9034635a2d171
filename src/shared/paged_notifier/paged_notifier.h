#pragma once
#include "core/api/api_exception.h"
#include "core/api/api_response.h"
#include "core/async/state_holder.h"

#include <QCoroTask>
#include <QHashFunctions>
#include <QList>
#include <QPointer>
#include <QSet>
#include <concepts>
#include <exception>
#include <functional>
#include <optional>

// The state of a server list read page by page.
template <class T>
struct PagedState {
    QList<T> items;              // server order, pages appended
    Pagination pagination;       // of the last page loaded
    bool loading = false;        // the first page is loading and there is nothing to show yet
    bool loadingMore = false;    // a further page is loading
    std::optional<ApiException> error; // the failure of the last load

    bool hasMore() const { return pagination.currentPage < pagination.lastPage; }
    // Only a settled, successful, empty list is empty.
    bool isEmpty() const { return !loading && !error && items.isEmpty(); }

    // Every argument optional; clearError drops the error whatever error says. The
    // pagination is never changed here.
    PagedState copyWith(std::optional<QList<T>> newItems = std::nullopt, std::optional<bool> newLoading = std::nullopt,
                        std::optional<bool> newLoadingMore = std::nullopt,
                        std::optional<ApiException> newError = std::nullopt, bool clearError = false) const
    {
        PagedState next = *this;
        if (newItems)
            next.items = std::move(*newItems);
        if (newLoading)
            next.loading = *newLoading;
        if (newLoadingMore)
            next.loadingMore = *newLoadingMore;
        if (clearError)
            next.error.reset();
        else if (newError)
            next.error = std::move(newError);
        return next;
    }
};

// What one publication of a paged list's state changed in its items, so that a view
// of the list remakes only the rows concerned.
struct PagedChange {
    enum class Kind {
        items,    // anything: the items are to be compared whole
        none,     // the items are the ones published before
        appended, // the items from `first` on are new, the ones before them unchanged
        inserted, // the item at `first` is new
        replaced, // the items at `rows` hold new values
        removed,  // the items that were at `rows` are gone
    };
    Kind kind = Kind::items;
    qsizetype first = 0;
    QList<qsizetype> rows; // ascending
    quint64 number = 0;    // counts the holder's publications, from 1
};

// The bucket under which a list item is looked for among the items held: equal items
// share one (its id, else its number, else its text; one bucket for an item with none).
template <class T>
size_t pagedItemBucket(const T &item)
{
    if constexpr (requires { qHash(item.id); })
        return qHash(item.id);
    else if constexpr (requires { qHash(item.number); })
        return qHash(item.number);
    else if constexpr (requires { qHash(item.body); })
        return qHash(item.body);
    else
        return 0;
}

// The one state holder behind every list read page by page. A concrete list gives
// fetch(page); the holder loads the first page as soon as it is made (on the next
// turn of the event loop, or at once with start()), appends later pages without
// repeating items, reloads from the first page on refresh and takes local inserts,
// replacements and removals. Loads are numbered: an answer that arrives after a
// refresh began, or after the holder is gone, changes nothing, and no further page is
// asked for while the first page reloads. Nothing is thrown to the callers: a failure
// lands in the state's error, and retry() runs again whichever load failed.
// A further page costs the same however long the list already is: its items are
// appended in place, and a repeat is looked for only among the items of its bucket
// (pagedItemBucket); items of a type without equality are never taken for repeats.
// Each publication says what it changed (lastChange()).
template <class T>
class PagedNotifier : public StateHolder<PagedState<T>> {
public:
    using State = PagedState<T>;

    explicit PagedNotifier(QObject *parent = nullptr)
        : StateHolder<State>(startState(), parent)
    {
        QPointer<QObject> self(this);
        QMetaObject::invokeMethod(
            this, [self, this] { if (self) start(); }, Qt::QueuedConnection);
    }

    static State startState()
    {
        State s;
        s.loading = true;
        return s;
    }

    // Starts the first page load once.
    void start()
    {
        if (m_started)
            return;
        m_started = true;
        loadPage(1);
    }

    QCoro::Task<void> loadPage(int page)
    {
        if (page == 1) {
            m_generation.next();
            m_pageOneLoading = true;
        }
        const quint64 generation = m_generation.current();
        QPointer<QObject> self(this);
        std::optional<PagedList<T>> result;
        std::exception_ptr failure;
        try {
            result = co_await fetch(page);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || !m_generation.isCurrent(generation))
            co_return;
        if (page == 1)
            m_pageOneLoading = false;
        if (failure) {
            m_failed = page == 1 ? Failed::firstPage : Failed::nextPage;
            publish(this->state().copyWith(std::nullopt, false, false, ApiException::wrap(failure)),
                    PagedChange::Kind::none);
            co_return;
        }
        m_failed = Failed::none;
        if (page == 1) {
            State next;
            next.items = std::move(result->items);
            next.pagination = result->pagination;
            m_buckets.clear();
            for (const T &item : std::as_const(next.items))
                m_buckets.insert(pagedItemBucket(item));
            m_bucketsStale = false;
            publish(std::move(next), PagedChange::Kind::items);
            co_return;
        }
        // The held items are taken over, not copied: a page costs what its own items cost.
        State next = this->takeState();
        if (m_bucketsStale) {
            m_buckets.clear();
            for (const T &item : std::as_const(next.items))
                m_buckets.insert(pagedItemBucket(item));
            m_bucketsStale = false;
        }
        PagedChange change{PagedChange::Kind::appended, next.items.size()};
        for (T &item : result->items) {
            // A repeat by value is dropped; only an item whose bucket is taken is compared.
            // An item type without equality has no repeats: each of its items is kept.
            const size_t bucket = pagedItemBucket(item);
            if constexpr (std::equality_comparable<T>) {
                if (m_buckets.contains(bucket) && next.items.contains(item))
                    continue;
            }
            m_buckets.insert(bucket);
            next.items.append(std::move(item));
        }
        next.loading = false;
        next.loadingMore = false;
        next.error.reset();
        next.pagination = result->pagination;
        publish(std::move(next), std::move(change));
    }

    // The next page, unless one is loading, the first page is being (re)loaded or
    // the last page is held.
    QCoro::Task<void> loadMore()
    {
        const State &s = this->state();
        if (s.loading || s.loadingMore || m_pageOneLoading || !s.hasMore())
            co_return;
        publish(s.copyWith(std::nullopt, std::nullopt, true, std::nullopt, true), PagedChange::Kind::none);
        const quint64 generation = m_generation.current();
        QPointer<QObject> self(this);
        co_await loadPage(this->state().pagination.currentPage + 1);
        // A page dropped in favour of a newer first page leaves that load's state alone.
        if (self && m_generation.isCurrent(generation) && this->state().loadingMore)
            publish(this->state().copyWith(std::nullopt, std::nullopt, false), PagedChange::Kind::none);
    }

    QCoro::Task<void> refresh()
    {
        m_started = true;
        // A list that shows items keeps showing them while it reloads.
        publish(this->state().copyWith(std::nullopt, this->state().items.isEmpty(), false, std::nullopt, true),
                PagedChange::Kind::none);
        co_await loadPage(1);
    }

    // Runs again the load that failed last: the first page after a failed first load
    // or refresh, the next page after a failed further page. Nothing without a failure.
    QCoro::Task<void> retry()
    {
        const Failed failed = m_failed;
        if (failed == Failed::firstPage)
            co_await refresh();
        else if (failed == Failed::nextPage)
            co_await loadMore();
    }

    // Whether the failure held in the state is of the first page (a retry reloads
    // the list) rather than of a further page.
    bool failedOnFirstPage() const { return m_failed == Failed::firstPage; }

    void prepend(const T &item)
    {
        QList<T> items = this->state().items;
        items.prepend(item);
        m_buckets.insert(pagedItemBucket(item));
        publish(this->state().copyWith(std::move(items)), PagedChange{PagedChange::Kind::inserted, 0});
    }

    void replaceWhere(const std::function<bool(const T &)> &test, const std::function<T(const T &)> &update)
    {
        QList<T> items = this->state().items;
        PagedChange change{PagedChange::Kind::replaced};
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (test(std::as_const(items).at(i))) {
                items[i] = update(std::as_const(items).at(i));
                // The item's old bucket stays: a bucket held in vain only costs a comparison.
                m_buckets.insert(pagedItemBucket(std::as_const(items).at(i)));
                change.rows.append(i);
            }
        }
        publish(this->state().copyWith(std::move(items)), std::move(change));
    }

    void removeWhere(const std::function<bool(const T &)> &test)
    {
        const QList<T> &held = this->state().items;
        QList<T> items;
        items.reserve(held.size());
        PagedChange change{PagedChange::Kind::removed};
        for (qsizetype i = 0; i < held.size(); ++i) {
            if (test(held.at(i)))
                change.rows.append(i);
            else
                items.append(held.at(i));
        }
        if (change.rows.isEmpty())
            items = held;
        publish(this->state().copyWith(std::move(items)), std::move(change));
    }

    // What the last publication changed in the items.
    const PagedChange &lastChange() const { return m_change; }

    // A state set from outside the holder's own steps: its items are compared whole.
    void setState(State next)
    {
        m_bucketsStale = true;
        publish(std::move(next), PagedChange::Kind::items);
    }

protected:
    // One page of the list; throws on failure.
    virtual QCoro::Task<PagedList<T>> fetch(int page) = 0;

    // The number of the load that a fetch() belongs to, read when the fetch begins, and
    // whether the list still takes that load's answer: a fetch that also writes beside
    // the list (counts of every tab) writes only what the list itself will show.
    quint64 loadNumber() const { return m_generation.current(); }
    bool takesLoad(quint64 number) const { return m_generation.isCurrent(number); }

private:
    enum class Failed { none, firstPage, nextPage };

    void publish(State next, PagedChange change)
    {
        change.number = m_change.number + 1;
        m_change = std::move(change);
        StateHolder<State>::setState(std::move(next));
    }
    void publish(State next, PagedChange::Kind kind) { publish(std::move(next), PagedChange{kind}); }

    Generation m_generation;
    bool m_started = false;
    bool m_pageOneLoading = false;
    Failed m_failed = Failed::none;
    PagedChange m_change{PagedChange::Kind::items, 0, {}, 0};
    // The buckets of the items held (and of some no longer held); rebuilt from the
    // items when a state set from outside may hold others.
    QSet<size_t> m_buckets;
    bool m_bucketsStale = false;
};

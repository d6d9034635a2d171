#pragma once
#include "core/api/api_exception.h"
#include "core/api/api_response.h"
#include "core/async/state_holder.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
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

// The one state holder behind every list read page by page. A concrete list gives
// fetch(page); the holder loads the first page as soon as it is made (on the next
// turn of the event loop, or at once with start()), appends later pages without
// repeating items, reloads from the first page on refresh and takes local inserts,
// replacements and removals. Loads are numbered: an answer that arrives after a
// refresh began, or after the holder is gone, changes nothing, and no further page is
// asked for while the first page reloads. Nothing is thrown to the callers: a failure
// lands in the state's error, and retry() runs again whichever load failed.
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
            this->setState(this->state().copyWith(std::nullopt, false, false, ApiException::wrap(failure)));
            co_return;
        }
        m_failed = Failed::none;
        State next;
        if (page == 1) {
            next.items = result->items;
        } else {
            next.items = this->state().items;
            for (const T &item : std::as_const(result->items)) {
                if (!next.items.contains(item))
                    next.items.append(item);
            }
        }
        next.pagination = result->pagination;
        this->setState(std::move(next));
    }

    // The next page, unless one is loading, the first page is being (re)loaded or
    // the last page is held.
    QCoro::Task<void> loadMore()
    {
        const State &s = this->state();
        if (s.loading || s.loadingMore || m_pageOneLoading || !s.hasMore())
            co_return;
        this->setState(s.copyWith(std::nullopt, std::nullopt, true, std::nullopt, true));
        const quint64 generation = m_generation.current();
        QPointer<QObject> self(this);
        co_await loadPage(this->state().pagination.currentPage + 1);
        // A page dropped in favour of a newer first page leaves that load's state alone.
        if (self && m_generation.isCurrent(generation) && this->state().loadingMore)
            this->setState(this->state().copyWith(std::nullopt, std::nullopt, false));
    }

    QCoro::Task<void> refresh()
    {
        m_started = true;
        // A list that shows items keeps showing them while it reloads.
        this->setState(this->state().copyWith(std::nullopt, this->state().items.isEmpty(), false, std::nullopt, true));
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
        this->setState(this->state().copyWith(std::move(items)));
    }

    void replaceWhere(const std::function<bool(const T &)> &test, const std::function<T(const T &)> &update)
    {
        QList<T> items = this->state().items;
        for (T &item : items) {
            if (test(item))
                item = update(item);
        }
        this->setState(this->state().copyWith(std::move(items)));
    }

    void removeWhere(const std::function<bool(const T &)> &test)
    {
        QList<T> items = this->state().items;
        items.removeIf(test);
        this->setState(this->state().copyWith(std::move(items)));
    }

protected:
    // One page of the list; throws on failure.
    virtual QCoro::Task<PagedList<T>> fetch(int page) = 0;

private:
    enum class Failed { none, firstPage, nextPage };
    Generation m_generation;
    bool m_started = false;
    bool m_pageOneLoading = false;
    Failed m_failed = Failed::none;
};

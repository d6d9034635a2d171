/*
 * Loads product lists page by page and decides which results may still change what is shown. A new
 * controller starts fetching the first page and meanwhile shows a remembered one, if there is one.
 * Each load notes a generation number before it waits and gives up its result for display if a
 * refresh has moved the number on. State changes go through setState with a fresh value from
 * ofPage or copyWith. The providers at the end tie controllers, memory and facets to a Scope.
 */
#include "features/customer/products/product_list_state.h"

#include "core/async/clock.h"
#include "core/scope/scope.h"

#include <QPointer>
#include <QSet>

// Fields not set here keep their defaults, so earlier errors and loadingMore are gone. copyWith
// has no way to change the sponsored cards, which is why they survive further pages.
ProductListState ProductListState::ofPage(const ProductPage &page)
{
    ProductListState s;
    s.items = page.products.items;
    s.sponsored = page.sponsored;
    s.pagination = page.products.pagination;
    s.loading = false;
    return s;
}

ProductListState ProductListState::copyWith(const ProductListStateChanges &c) const
{
    ProductListState s = *this;
    if (c.items)
        s.items = *c.items;
    if (c.pagination)
        s.pagination = *c.pagination;
    if (c.loading)
        s.loading = *c.loading;
    if (c.loadingMore)
        s.loadingMore = *c.loadingMore;
    if (c.error)
        s.error = c.error;
    if (c.moreError)
        s.moreError = c.moreError;
    // The clear flags must come after the assignments above, or an error given in the same call
    // would survive.
    if (c.clearError)
        s.error.reset();
    if (c.clearMoreError)
        s.moreError.reset();
    return s;
}

// ---------------------------------------------------------------------------

ProductListMemory::ProductListMemory(Clock *clock, QObject *parent)
    : QObject(parent), m_clock(clock)
{
}

// An age of exactly 600000 ms still counts; one millisecond more drops the entry. Reading does not
// renew an entry's time or place, so eviction follows the order of storing, not of use.
std::optional<ProductPage> ProductListMemory::get(const ProductFilter &filter)
{
    const QString key = filter.key();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).filter.key() != key)
            continue;
        if (m_entries.at(i).at.msecsTo(m_clock->nowUtc()) <= kLifetimeMs)
            return m_entries.at(i).page;
        m_entries.removeAt(i);
        return std::nullopt;
    }
    return std::nullopt;
}

void ProductListMemory::put(const ProductFilter &filter, const ProductPage &page)
{
    const QString key = filter.key();
    // Removing the old entry first keeps one per key and moves a renewed page to the end, away
    // from eviction. Otherwise get would meet the older page first.
    m_entries.removeIf([&key](const Entry &e) { return e.filter.key() == key; });
    m_entries.append({filter, m_clock->nowUtc(), page});
    while (m_entries.size() > kEntries)
        m_entries.removeFirst();
}

QList<ProductFilter> ProductListMemory::filters() const
{
    QList<ProductFilter> out;
    for (const Entry &e : m_entries)
        out.append(e.filter);
    return out;
}

// ---------------------------------------------------------------------------

ProductListController::ProductListController(ProductFilter filter, CatalogRepository *repository, ProductListMemory *memory,
                                             QObject *parent)
    : StateHolder<ProductListState>(ProductListState::initial(), parent)
    , m_filter(std::move(filter))
    , m_repository(repository)
    , m_memory(memory)
{
    build();
}

void ProductListController::build()
{
    // The request is on its way before the remembered page is looked up.
    loadFirst(m_generation.next(), false);
    const std::optional<ProductPage> remembered = m_memory ? m_memory->get(m_filter) : std::nullopt;
    // A remembered page sets loading to false, so loadMore can already run while the fresh first
    // page is on its way.
    setState(remembered ? ProductListState::ofPage(*remembered) : ProductListState::initial());
}

// The number ties the result to the load that asked for it. With replace false, used at
// construction, a late first page must not throw away further pages; refresh passes true.
QCoro::Task<void> ProductListController::loadFirst(quint64 number, bool replace)
{
    // The controller or the memory may be destroyed while the request waits, so both are watched,
    // and the filter is copied for use afterwards.
    QPointer<ProductListController> self(this);
    QPointer<ProductListMemory> memory(m_memory);
    const ProductFilter filter = m_filter;
    std::optional<ProductPage> page;
    std::exception_ptr failure;
    try {
        page = co_await m_repository->products(filter, 1);
    } catch (...) {
        // Kept for later, because the checks below must pass before the state is touched.
        failure = std::current_exception();
    }
    // The order matters: m_generation is a member and may be read only once self is known to be
    // alive.
    if (!self || !m_generation.isCurrent(number))
        co_return;
    if (page) {
        // Remembered even when not shown.
        if (memory)
            memory->put(filter, *page);
        if (!replace && state().pagination.currentPage > 1)
            co_return; // the user has loaded more pages meanwhile: keep them
        setState(ProductListState::ofPage(*page));
        co_return;
    }
    // An error is stored only when there are no items to show in its place.
    if (state().items.isEmpty())
        setState(state().copyWith({.loading = false, .error = ApiException::wrap(failure)}));
    else
        setState(state().copyWith({.loading = false})); // the remembered list stays, silently
}

// Does nothing while a page is loading or when the last page is reached. After a failure, a scroll
// request stops here, but an explicit one goes on and clears the error.
QCoro::Task<void> ProductListController::loadMore(bool automatic)
{
    const ProductListState &s = state();
    if (s.loading || s.loadingMore || !s.hasMore() || (automatic && s.moreError))
        co_return;
    QPointer<ProductListController> self(this);
    // Takes the current number without advancing it, since a further page belongs to the present
    // list. If a refresh moves 1 on to 2, the result for 1 is dropped; refresh has already reset
    // loadingMore.
    const quint64 number = m_generation.current();
    const int next = s.pagination.currentPage + 1;
    setState(state().copyWith({.loadingMore = true, .clearMoreError = true}));
    std::optional<ProductPage> page;
    std::exception_ptr failure;
    try {
        page = co_await m_repository->products(m_filter, next);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !m_generation.isCurrent(number))
        co_return;
    if (!page) {
        // Pagination stays as it was, so a retry asks for the same page number.
        setState(state().copyWith({.loadingMore = false, .moreError = ApiException::wrap(failure)}));
        co_return;
    }
    // Products can shift between pages while the user reads. If 20 closed the first page and also
    // opens the second, it is skipped here. The items are read again after the wait, as they may
    // have changed in the meantime.
    QSet<qint64> present;
    present.reserve(state().items.size());
    for (const ProductCard &card : state().items)
        present.insert(card.id);
    QList<ProductCard> items = state().items;
    items.reserve(items.size() + page->products.items.size());
    for (const ProductCard &card : page->products.items)
        if (!present.contains(card.id))
            items.append(card);
    // Pagination advances even when no card was new, so the next call asks for a later page.
    setState(state().copyWith({.items = std::move(items), .pagination = page->products.pagination, .loadingMore = false}));
}

QCoro::Task<void> ProductListController::refresh()
{
    // Advancing first makes every load still under way outdated, including an earlier refresh.
    const quint64 number = m_generation.next();
    // A further page still on its way is void now, so it no longer blocks loading more.
    setState(state().copyWith({.loading = state().items.isEmpty(), .loadingMore = false, .clearError = true, .clearMoreError = true}));
    // Because replace is true, a list grown to several pages shrinks to the new first page when it
    // arrives; on failure the old items remain.
    co_await loadFirst(number, true);
}

// ---------------------------------------------------------------------------

std::shared_ptr<ProductListController> productListProvider(Scope &scope, const ProductFilter &filter)
{
    // The filter is captured by value, so the factory does not depend on the caller's reference.
    return scope.watchFamily<ProductListController>(QStringLiteral("productList"), filter.key(),
                                                    [filter](Scope &s, const QString &) {
                                                        return new ProductListController(filter, catalogRepositoryProvider(s),
                                                                                         productListMemoryProvider(s));
                                                    });
}

ProductListMemory *productListMemoryProvider(Scope &scope)
{
    return scope.kept<ProductListMemory>(QStringLiteral("productListMemory"),
                                         [](Scope &s) { return new ProductListMemory(clockProvider(s)); });
}

AsyncValue<Facets> *productFacetsProvider(Scope &scope, const ProductFilter &filter)
{
    return scope.keptFamily<AsyncValue<Facets>>(QStringLiteral("productFacets"), filter.key(), [filter](Scope &s, const QString &) {
        // The loader below is stored and may run after the repository is gone; it then throws
        // "cancelled" instead of using a dead pointer.
        QPointer<CatalogRepository> repository(catalogRepositoryProvider(s));
        // Refinements are left out of the request, so the choices offered do not narrow with the
        // brands or values already applied.
        const ProductFilter scopeOnly = filter.cleared();
        return new AsyncValue<Facets>([repository, scopeOnly] {
            if (!repository)
                throw ApiException::ofCode(QStringLiteral("cancelled"));
            return repository->facets(scopeOnly);
        });
    });
}

#pragma once
// The state behind every product list (all products, a category, a brand, a shop, a
// promotion, search results): one holder per ProductFilter loads the first page of
// GET /products, appends further pages on request and keeps the sponsored cards of
// the first page. A memory of recently loaded first pages lets a reopened list show
// at once while a fresh first page is fetched behind it.
#include "core/api/api_exception.h"
#include "core/api/api_response.h"
#include "core/async/async_value.h"
#include "core/async/state_holder.h"
#include "features/customer/catalog/catalog_repository.h"
#include "features/customer/catalog/product_filter.h"
#include "features/customer/catalog/product_models.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <memory>
#include <optional>

class Clock;
class Scope;

// The values a copy of a list state changes; a value left out keeps the field, and a
// clear flag wins over a value given for the same field.
struct ProductListStateChanges {
    std::optional<QList<ProductCard>> items;
    std::optional<Pagination> pagination;
    std::optional<bool> loading;
    std::optional<bool> loadingMore;
    std::optional<ApiException> error;
    std::optional<ApiException> moreError;
    bool clearError = false;
    bool clearMoreError = false;
};

struct ProductListState {
    QList<ProductCard> items;     // in server order, no id twice
    QList<ProductCard> sponsored; // of the most recent first page
    Pagination pagination;        // of the most recent page loaded
    bool loading = true;          // a first page is loading and nothing is shown
    bool loadingMore = false;
    std::optional<ApiException> error;     // a first page failed with nothing to show
    std::optional<ApiException> moreError; // the last further page failed

    // Nothing remembered: no items, loading.
    static ProductListState initial() { return {}; }
    // A remembered or fresh first page, shown.
    static ProductListState ofPage(const ProductPage &page);
    ProductListState copyWith(const ProductListStateChanges &changes) const;

    // The condition of the empty view: loaded, no failure, no items.
    bool isEmpty() const { return !loading && !error && items.isEmpty(); }
    bool hasMore() const { return pagination.currentPage < pagination.lastPage; }
};

// Recently loaded first pages per filter: at most 24, each usable for 10 minutes.
class ProductListMemory : public QObject {
    Q_OBJECT
public:
    static constexpr int kEntries = 24;
    static constexpr qint64 kLifetimeMs = 10 * 60 * 1000; // the boundary included

    explicit ProductListMemory(Clock *clock, QObject *parent = nullptr);

    // The page, unless absent or too old (an old entry is dropped).
    std::optional<ProductPage> get(const ProductFilter &filter);
    // Stores a page as the newest entry, dropping the oldest beyond 24.
    void put(const ProductFilter &filter, const ProductPage &page);
    // The filters remembered, oldest first.
    QList<ProductFilter> filters() const;

private:
    struct Entry {
        ProductFilter filter;
        QDateTime at;
        ProductPage page;
    };
    Clock *m_clock;
    QList<Entry> m_entries;
};

class ProductListController : public StateHolder<ProductListState> {
public:
    ProductListController(ProductFilter filter, CatalogRepository *repository, ProductListMemory *memory,
                          QObject *parent = nullptr);

    const ProductFilter &filter() const { return m_filter; }
    // The number of first-page loads started.
    quint64 generation() const { return m_generation.current(); }

    // The next page. `automatic` is true when scrolling near the end asks; then a
    // page that failed before is not asked again (only an explicit retry does).
    QCoro::Task<void> loadMore(bool automatic = false);
    // Reloads the first page and replaces the list with it; a list with items stays
    // visible meanwhile.
    QCoro::Task<void> refresh();

private:
    void build();
    QCoro::Task<void> loadFirst(quint64 number, bool replace);

    ProductFilter m_filter;
    CatalogRepository *m_repository;
    ProductListMemory *m_memory;
    Generation m_generation;
};

// One list per filter (filters with the same query share it), disposed with its
// last watcher.
std::shared_ptr<ProductListController> productListProvider(Scope &scope, const ProductFilter &filter);
ProductListMemory *productListMemoryProvider(Scope &scope);
// The facets of a filter's scope (fetched for filter.cleared()); kept once made, and
// fetched again only when its key is invalidated (Scope::invalidateFamily("productFacets", filter.key())).
AsyncValue<Facets> *productFacetsProvider(Scope &scope, const ProductFilter &filter);

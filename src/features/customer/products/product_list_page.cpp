/*
 * Holds the current filter of a product list screen and follows the list and facets that belong to
 * it. attached() builds the filter from the inputs and calls watch(), which subscribes to both;
 * onListChanged() then carries the list state into the card model and the sponsored strip.
 * Sorting, chips, clearing and the filter sheet go through apply(), which swaps the filter,
 * watches again and announces it.
 */
#include "features/customer/products/product_list_page.h"

#include "core/async/async_value.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/error_display.h"
#include "features/customer/catalog/catalog_variants.h"
#include "features/customer/products/product_cards_model.h"
#include "features/customer/products/product_list_state.h"
#include "features/customer/products/product_list_texts.h"

namespace {
// Empty entries are skipped, and a missing second part becomes an empty string: an item holding
// just "q" gives ("q", "").
QList<QPair<QString, QString>> pairsOf(const QVariantList &items)
{
    QList<QPair<QString, QString>> out;
    for (const QVariant &item : items) {
        const QStringList pair = item.toStringList();
        if (!pair.isEmpty())
            out.append({pair.at(0), pair.value(1)});
    }
    return out;
}
} // namespace

// The model is created once and owned by the page, so QML can treat it as constant; a new filter
// changes its contents, not the object.
ProductListPage::ProductListPage(QObject *parent)
    : ScopeElement(parent), m_items(new ProductCardsModel(this))
{
}

ProductListPage::~ProductListPage() = default;

void ProductListPage::attached(Scope &)
{
    m_scope = ListScope::parse(m_scopeName);
    // An embedded shop list starts from a default filter and ignores the query items.
    if (m_embedded && m_scope.value() == ListScope::seller) {
        m_filter = ProductFilter{};
        m_filter.seller = m_scopeSlug;
    } else {
        // The path's slug replaces the query's value of the scope's key; every other
        // key stays, brand ids included beside a brand's slug.
        m_filter = ProductFilter::fromQuery(pairsOf(m_queryItems));
        if (!m_scopeSlug.isEmpty()) {
            switch (m_scope.value()) {
            case ListScope::category: m_filter.category = m_scopeSlug; break;
            case ListScope::brand: m_filter.brand = m_scopeSlug; break;
            case ListScope::seller: m_filter.seller = m_scopeSlug; break;
            case ListScope::promotion: m_filter.promotion = m_scopeSlug; break;
            default: break;
            }
        }
    }
    watch();
}

void ProductListPage::watch()
{
    Scope *s = scope();
    if (!s)
        return;
    // A request for the previous filter may still finish later. Its signal must not reach this
    // page any more, and a holder returned a second time must not be connected twice.
    if (m_list)
        disconnect(m_list.get(), nullptr, this, nullptr);
    // The QPointer tells whether the holder still exists; m_facetsValue alone could dangle.
    if (m_facets)
        disconnect(m_facets, nullptr, this, nullptr);
    m_list = productListProvider(*s, m_filter);
    connect(m_list.get(), &StateHolderBase::stateChanged, this, &ProductListPage::onListChanged);
    // Facets are asked for by the cleared filter, so filters that clear to the same value share
    // one lookup argument.
    m_facetsValue = productFacetsProvider(*s, m_filter.cleared());
    m_facets = m_facetsValue;
    connect(m_facetsValue, &StateHolderBase::stateChanged, this, &ProductListPage::changed);
    // The provider may return a list that is already loaded and will not signal again, so its
    // state is taken over now. This also emits changed() for the texts that depend on the new
    // filter.
    onListChanged();
}

void ProductListPage::onListChanged()
{
    const ProductListState &state = m_list->state();
    // This compares the lists' shared buffers, not their elements. The page keeps a copy of the
    // last list, so a state change that leaves the items alone, such as a loading flag, skips
    // rebuilding the cards.
    if (!state.items.isSharedWith(m_shownItems)) {
        m_shownItems = state.items;
        m_items->setCards(m_shownItems);
    }
    if (!state.sponsored.isSharedWith(m_shownSponsored)) {
        m_shownSponsored = state.sponsored;
        m_sponsored = CatalogVariants::cards(m_shownSponsored);
    }
    emit changed();
}

QString ProductListPage::titleText() const
{
    return ProductListRules::title(m_scope, m_title, m_filter);
}

QString ProductListPage::filterLabel() const
{
    return ProductListRules::filterButtonLabel(m_filter);
}

int ProductListPage::sortIndex() const
{
    // The number of a sort value has to match its place in ProductSort::all(), since sortLabels()
    // and setSort() go by that order.
    return int(m_filter.sort.value());
}

QStringList ProductListPage::sortLabels() const
{
    QStringList out;
    for (const ProductSort &s : ProductSort::all())
        out.append(s.label());
    return out;
}

QString ProductListPage::totalText() const
{
    // Nothing while the first page loads, nor while its failure is shown.
    if (!m_list || m_list->state().loading || (m_list->state().error && m_list->state().items.isEmpty()))
        return {};
    return Persian::count(m_list->state().pagination.total, ProductListTexts::itemsNoun());
}

QStringList ProductListPage::chips() const
{
    QStringList out;
    const std::optional<Facets> facets = m_facets ? m_facetsValue->value() : std::nullopt;
    for (const AppliedChip &chip : appliedChips(m_filter, facets))
        out.append(chip.label);
    return out;
}

bool ProductListPage::loading() const
{
    // Before attachment there is no list yet, which counts as loading rather than as empty.
    return !m_list || m_list->state().loading;
}

QVariant ProductListPage::error() const
{
    if (!m_list || !m_list->state().error)
        return {};
    return ErrorDisplay::toVariant(*m_list->state().error);
}

bool ProductListPage::isEmpty() const
{
    return m_list && m_list->state().isEmpty();
}

QString ProductListPage::emptyMessage() const
{
    return ProductListRules::emptyMessage(m_filter);
}

bool ProductListPage::loadingMore() const
{
    return m_list && m_list->state().loadingMore;
}

bool ProductListPage::hasMore() const
{
    return m_list && m_list->state().hasMore();
}

bool ProductListPage::moreFailed() const
{
    return m_list && m_list->state().moreError.has_value();
}

void ProductListPage::setGridView(bool grid)
{
    if (grid == m_grid)
        return;
    m_grid = grid;
    emit changed();
}

QVariant ProductListPage::filterValue() const
{
    return QVariant::fromValue(m_filter);
}

void ProductListPage::apply(const ProductFilter &filter)
{
    // Applying an equal filter must not subscribe again or send the view back to the top.
    if (filter == m_filter)
        return;
    // The filter is set before watch(), which reads it. The signal follows last, when the model
    // already reflects the new list's state.
    m_filter = filter;
    watch();
    emit filterApplied();
}

void ProductListPage::setSort(int index)
{
    const QList<ProductSort> all = ProductSort::all();
    // An index out of range, such as -1 for no selection, is ignored.
    if (index >= 0 && index < all.size())
        apply(m_filter.copyWith({.sort = all.at(index)}));
}

void ProductListPage::removeChip(int index)
{
    const std::optional<Facets> facets = m_facets ? m_facetsValue->value() : std::nullopt;
    // The chips are rebuilt from the same inputs as in chips(), so the index means the same chip
    // as long as filter and facets have not changed since the view read them.
    const QList<AppliedChip> chips = appliedChips(m_filter, facets);
    if (index >= 0 && index < chips.size())
        apply(chips.at(index).without);
}

void ProductListPage::clearFilters()
{
    apply(m_filter.cleared());
}

void ProductListPage::applyFilter(const QVariant &filter)
{
    if (filter.canConvert<ProductFilter>())
        apply(filter.value<ProductFilter>());
}

void ProductListPage::loadMore(bool automatic)
{
    if (m_list)
        m_list->loadMore(automatic);
}

void ProductListPage::refresh()
{
    runRefresh();
}

QCoro::Task<void> ProductListPage::runRefresh()
{
    // A second pull while one refresh is running is dropped, so the flag is cleared by the run
    // that set it.
    if (!m_list || m_refreshing)
        co_return;
    // The page can be destroyed while the refresh is awaited. After resuming, this pointer is
    // tested before a member is touched.
    QPointer<ProductListPage> self(this);
    // A local share keeps the controller alive during the wait, even if a new filter replaces
    // m_list meanwhile.
    std::shared_ptr<ProductListController> list = m_list;
    m_refreshing = true;
    emit changed();
    co_await list->refresh();
    if (!self)
        co_return;
    m_refreshing = false;
    emit changed();
}

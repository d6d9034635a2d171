/*
 * Turns a ProductFilter and its facets into what the product list shows, and carries the edits
 * made in the filter sheet. The free rules only read the filter they are given; a chip for an
 * applied refinement holds a changed copy of it. FilterDraft starts with two equal copies: the
 * opened one stays as it was, while an edit replaces the draft with a new value built by copyWith
 * or cleared. Handle positions of the price slider live beside the draft, because a drag moves
 * them before releasePrice turns them into bounds.
 */
#include "features/customer/products/product_list_rules.h"

#include "core/utils/persian.h"
#include "core/utils/rial.h"
#include "features/customer/products/product_list_texts.h"

#include <algorithm>
#include <cmath>

namespace {
struct ScopeName {
    ListScope::Value value;
    const char *name;
};
// Read in both directions, by parse and by name. An enumerator added to ListScope needs a row
// here, or name() reports it as "products" and parse never yields it.
constexpr ScopeName kScopes[] = {
    {ListScope::products, "products"}, {ListScope::category, "category"},   {ListScope::brand, "brand"},
    {ListScope::seller, "seller"},     {ListScope::promotion, "promotion"}, {ListScope::search, "search"},
};

// Filters hold toman while Rial counts rial, ten to the toman, so 25000 toman is passed on as
// 250000.
QString tomanText(qint64 toman)
{
    return Rial(toman * 10).formatCompact(false);
}

// Both the typed query and the brand name must go through this before they are compared; folding
// only one side would lose matches.
QString folded(const QString &text)
{
    return Persian::normalise(text).toLower();
}
} // namespace

// The comparison is exact and case-sensitive: "brand" gives brand, while "Brand" or an empty
// string falls through to products.
ListScope ListScope::parse(const QString &name)
{
    for (const ScopeName &s : kScopes)
        if (name == QLatin1String(s.name))
            return s.value;
    return products;
}

QString ListScope::name() const
{
    for (const ScopeName &s : kScopes)
        if (s.value == m_value)
            return QLatin1String(s.name);
    return QStringLiteral("products");
}

// For a search without a query the value_or supplies an empty string, so the title keeps its
// quotation marks with nothing between them.
QString ProductListRules::title(ListScope scope, const QString &given, const ProductFilter &filter)
{
    if (!given.isEmpty())
        return given;
    switch (scope.value()) {
    case ListScope::products: return ProductListTexts::titleProducts();
    case ListScope::category: return ProductListTexts::titleCategory();
    case ListScope::brand: return ProductListTexts::titleBrand();
    case ListScope::seller: return ProductListTexts::titleSeller();
    case ListScope::promotion: return ProductListTexts::titlePromotion();
    case ListScope::search: return ProductListTexts::titleSearch(filter.q.value_or(QString()));
    }
    // Reached only when the value is none of the enumerators, which a cast could produce.
    return ProductListTexts::titleProducts();
}

QString ProductListRules::filterButtonLabel(const ProductFilter &filter)
{
    const int count = filter.activeCount();
    return count == 0 ? ProductListTexts::filterButton()
                      : ProductListTexts::filterButtonCount(Persian::formatNumber(count));
}

QString ProductListRules::emptyMessage(const ProductFilter &filter)
{
    return filter.activeCount() < 1 ? ProductListTexts::emptyNothingYet() : ProductListTexts::emptyChangeFilters();
}

// Each chip carries the whole filter that remains once it is removed, so removal needs no further
// calculation. With brands 3 and 5 applied, the chip for 3 holds a filter with brand 5 alone, and
// the other refinements are left as they are.
QList<AppliedChip> appliedChips(const ProductFilter &filter, const std::optional<Facets> &facets)
{
    QList<AppliedChip> chips;
    if (filter.activeCount() == 0)
        return chips;

    for (qint64 id : filter.brandIds) {
        // This general word stays when the facets are not loaded or do not list the id, so an
        // applied brand still gets a chip that can be removed.
        QString label = ProductListTexts::brandChip();
        if (facets)
            for (const FacetBrand &b : facets->brands)
                if (b.id == id)
                    label = b.name;
        IdSet ids = filter.brandIds;
        ids.remove(id);
        chips.append({label, filter.copyWith({.brandIds = ids})});
    }

    for (const auto &[attributeId, values] : filter.attributes) {
        // Points into the caller's facets, which stay unchanged during the loop; null means the
        // values below keep their general label.
        const FacetAttribute *attribute = nullptr;
        if (facets)
            for (const FacetAttribute &a : facets->attributes)
                if (a.id == attributeId)
                    attribute = &a;
        for (qint64 valueId : values) {
            QString label = ProductListTexts::valueChip();
            if (attribute)
                for (const FacetValue &v : attribute->values)
                    if (v.id == valueId)
                        label = v.value;
            // The selection is rebuilt for each value. From {1: [10, 11], 2: [20]}, the chip for
            // 10 gets {1: [11], 2: [20]} and the chip for 20 gets {1: [10, 11]}.
            AttributeSelection selection;
            for (const auto &[otherId, otherValues] : filter.attributes) {
                if (otherId != attributeId) {
                    selection.append({otherId, otherValues});
                    continue;
                }
                IdSet rest = otherValues;
                rest.remove(valueId);
                // An attribute left without values is dropped, not kept as an empty entry,
                // matching what toggleValue does in the draft.
                if (!rest.isEmpty())
                    selection.append({otherId, rest});
            }
            chips.append({label, filter.copyWith({.attributes = selection})});
        }
    }

    // One or two bounds make a single chip, and clearPrice takes both away together.
    if (filter.minToman || filter.maxToman) {
        QString label;
        if (filter.minToman && filter.maxToman)
            label = ProductListTexts::from() + tomanText(*filter.minToman) + QLatin1Char(' ') + ProductListTexts::to()
                    + tomanText(*filter.maxToman);
        else if (filter.minToman)
            label = ProductListTexts::from() + tomanText(*filter.minToman);
        else
            label = ProductListTexts::to() + tomanText(*filter.maxToman);
        chips.append({label + ProductListTexts::tomanSuffix(), filter.copyWith({.clearPrice = true})});
    }
    if (filter.inStock)
        chips.append({ProductListTexts::inStockChip(), filter.copyWith({.inStock = false})});
    if (filter.discounted)
        chips.append({ProductListTexts::discountedChip(), filter.copyWith({.discounted = false})});
    return chips;
}

// ---------------------------------------------------------------------------

FilterDraft::FilterDraft(ProductFilter opened)
    : m_opened(std::move(opened)), m_draft(m_opened)
{
}

// Leaves the opened filter and the brand query untouched.
void FilterDraft::clear()
{
    m_draft = m_draft.cleared();
    // Without this, shownRange would go on returning the old handle positions although the draft
    // has no price bounds any more.
    m_dragRange.reset();
}

void FilterDraft::setInStock(bool on)
{
    m_draft = m_draft.copyWith({.inStock = on});
}

void FilterDraft::setDiscounted(bool on)
{
    m_draft = m_draft.copyWith({.discounted = on});
}

// The result of remove tells whether the brand was chosen: true means it has just been taken out,
// false means it was absent and is inserted.
void FilterDraft::toggleBrand(qint64 id)
{
    IdSet ids = m_draft.brandIds;
    if (!ids.remove(id))
        ids.insert(id);
    m_draft = m_draft.copyWith({.brandIds = ids});
}

// Stops at the first entry with this id, relying on one entry per attribute; toggleValue keeps to
// that by editing an existing entry in place.
bool FilterDraft::hasValue(qint64 attributeId, qint64 valueId) const
{
    for (const auto &[id, values] : m_draft.attributes)
        if (id == attributeId)
            return values.contains(valueId);
    return false;
}

// Works on a copy of the selection. Toggling value 10 of attribute 1 in {1: [10]} removes the
// entry; toggling 11 instead gives {1: [10, 11]}.
void FilterDraft::toggleValue(qint64 attributeId, qint64 valueId)
{
    AttributeSelection map = m_draft.attributes;
    auto it = std::find_if(map.begin(), map.end(), [attributeId](const auto &entry) { return entry.first == attributeId; });
    IdSet values = it != map.end() ? it->second : IdSet();
    if (!values.remove(valueId))
        values.insert(valueId);
    if (values.isEmpty()) {
        if (it != map.end())
            map.erase(it);
    } else if (it != map.end()) {
        it->second = values;
    } else {
        map.append({attributeId, values});
    }
    m_draft = m_draft.copyWith({.attributes = map});
}

// The filter holds the seller as text, so the id is compared in decimal form: 42 matches "42".
bool FilterDraft::hasSeller(qint64 sellerId) const
{
    return m_draft.seller && *m_draft.seller == QString::number(sellerId);
}

// At most one seller is held, so choosing another replaces the former.
void FilterDraft::toggleSeller(qint64 sellerId)
{
    m_draft = hasSeller(sellerId) ? m_draft.copyWith({.clearSeller = true})
                                  : m_draft.copyWith({.seller = QString::number(sellerId)});
}

// Compared in rial, before priceBounds divides. Equal prices leave nothing to slide over, hence
// the strict comparison.
bool FilterDraft::priceShown(const Facets &facets)
{
    return facets.price.min.amount < facets.price.max.amount;
}

// Integer division drops a part of a toman: 12345 rial becomes 1234.
PriceBounds FilterDraft::priceBounds(const Facets &facets)
{
    return {facets.price.min.amount / 10, facets.price.max.amount / 10};
}

// std::clamp requires its low limit not to exceed the high one, so the high limit is raised to
// lower when needed. With bounds 100 to 500 and a draft minimum of 50, the start handle stands at
// 100.
QPair<double, double> FilterDraft::shownRange(const PriceBounds &bounds) const
{
    if (m_dragRange)
        return *m_dragRange;
    const double lower = double(bounds.lower);
    const double upper = double(bounds.upper);
    const double start = m_draft.minToman ? double(*m_draft.minToman) : lower;
    const double end = m_draft.maxToman ? double(*m_draft.maxToman) : upper;
    return {std::clamp(start, lower, std::max(lower, upper)), std::clamp(end, lower, std::max(lower, upper))};
}

// With bounds 100 to 500, handles left at 100.3 and 349.6 round to 100 and 350: no minimum is set,
// and the maximum becomes 350.
void FilterDraft::releasePrice(const PriceBounds &bounds, double start, double end)
{
    const qint64 from = qint64(std::llround(start));
    const qint64 to = qint64(std::llround(end));
    // Both old bounds go first, so a handle moved back to the slider's end loses the bound it had
    // set earlier.
    ProductFilter next = m_draft.copyWith({.clearPrice = true});
    if (from > bounds.lower)
        next.minToman = from;
    if (to < bounds.upper)
        next.maxToman = to;
    m_draft = next;
    // The rounded positions are stored, so the handles settle on whole toman; shownRange returns
    // them until the next drag, release or clear.
    m_dragRange = QPair<double, double>(double(from), double(to));
}

bool FilterDraft::brandSearchShown(const Facets &facets)
{
    return facets.brands.size() >= kBrandSearchFrom;
}

// Matches come in the facets' order and the scan stops at the limit. The shortened list without a
// query does not restrict a search, which goes through all the facets' brands.
QList<FacetBrand> FilterDraft::visibleBrands(const Facets &facets) const
{
    if (m_brandQuery.isEmpty())
        return facets.brands.mid(0, kBrandsShown);
    const QString wanted = folded(m_brandQuery);
    QList<FacetBrand> out;
    for (const FacetBrand &b : facets.brands) {
        if (out.size() >= kBrandMatches)
            break;
        if (folded(b.name).contains(wanted))
            out.append(b);
    }
    return out;
}

// Exactly twelve brands give no hint; thirteen do.
bool FilterDraft::moreBrandsHint(const Facets &facets) const
{
    return m_brandQuery.isEmpty() && facets.brands.size() > kBrandsShown;
}

QList<FacetAttribute> FilterDraft::shownAttributes(const Facets &facets)
{
    QList<FacetAttribute> out;
    for (const FacetAttribute &a : facets.attributes)
        if (!a.values.isEmpty())
            out.append(a);
    return out;
}

// Asks the opened filter, not the draft, so choosing a seller in the sheet does not hide the
// section where that choice can be undone.
bool FilterDraft::sellersShown(const Facets &facets) const
{
    return !facets.sellers.isEmpty() && !m_opened.seller;
}

QList<FacetSeller> FilterDraft::shownSellers(const Facets &facets)
{
    return facets.sellers.mid(0, kSellersShown);
}

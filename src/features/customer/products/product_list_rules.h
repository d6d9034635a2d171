#pragma once
// The rules of the product list screen that do not draw anything: where a list was
// opened from and its title, the filter button's label, the removable chips of the
// applied refinements, and the draft that the filter sheet edits.
#include "features/customer/catalog/product_filter.h"
#include "features/customer/catalog/taxonomy_models.h"

#include <QList>
#include <QString>
#include <optional>

class ListScope {
public:
    enum Value { products, category, brand, seller, promotion, search };

    constexpr ListScope(Value value = products) : m_value(value) {}
    constexpr Value value() const { return m_value; }
    // The value's name ("category"); products for anything else.
    static ListScope parse(const QString &name);
    QString name() const;
    // "ListScope." and the value's name, for logs.
    QString toString() const { return QStringLiteral("ListScope.") + name(); }
    constexpr bool operator==(const ListScope &) const = default;

private:
    Value m_value;
};

struct ProductListRules {
    // The title of the page frame: the opener's title when given, else by scope.
    static QString title(ListScope scope, const QString &given, const ProductFilter &filter);
    // "فیلتر", or "فیلتر (n)" with the number of refinements in Persian digits.
    static QString filterButtonLabel(const ProductFilter &filter);
    // The empty view's message: nothing yet without refinements, else change them.
    static QString emptyMessage(const ProductFilter &filter);
};

// One removable chip of an applied refinement and the filter without it.
struct AppliedChip {
    QString label;
    ProductFilter without;
};

// The chips of the filter's refinements, in order: brands, attribute values, the
// price range, in stock, discounted. Labels come from the facets when they are
// loaded and name the id; nothing when the filter has no refinements.
QList<AppliedChip> appliedChips(const ProductFilter &filter, const std::optional<Facets> &facets);

// The price slider's range in whole toman.
struct PriceBounds {
    qint64 lower = 0;
    qint64 upper = 0;
};

// The filter sheet's working copy of a list's filter. Nothing here reaches the list
// until the sheet hands the draft back.
class FilterDraft {
public:
    static constexpr int kPriceSteps = 50;
    static constexpr int kBrandSearchFrom = 7; // brands in the facets
    static constexpr int kBrandsShown = 12;
    static constexpr int kBrandMatches = 40;
    static constexpr int kSellersShown = 20;

    explicit FilterDraft(ProductFilter opened);

    const ProductFilter &opened() const { return m_opened; }
    const ProductFilter &draft() const { return m_draft; }

    // "پاک کردن" is enabled while the draft has refinements; it keeps the scope, the
    // seller and the sort, and forgets where the price handles were left.
    bool canClear() const { return m_draft.hasRefinements(); }
    void clear();

    void setInStock(bool on);
    void setDiscounted(bool on);
    void toggleBrand(qint64 id);
    bool hasBrand(qint64 id) const { return m_draft.brandIds.contains(id); }
    // An attribute whose last value goes is taken out of the map; a new one goes last.
    void toggleValue(qint64 attributeId, qint64 valueId);
    bool hasValue(qint64 attributeId, qint64 valueId) const;
    // Choosing the chosen seller again removes it.
    void toggleSeller(qint64 sellerId);
    bool hasSeller(qint64 sellerId) const;

    // Price: shown only when the facets' rial minimum is below their maximum.
    static bool priceShown(const Facets &facets);
    static PriceBounds priceBounds(const Facets &facets);
    // Where the handles stand: where they were left, else the draft's bounds clamped
    // into the slider's range (a missing bound at the slider's end).
    QPair<double, double> shownRange(const PriceBounds &bounds) const;
    // While a handle moves only the handles follow.
    void dragPrice(double start, double end) { m_dragRange = {start, end}; }
    // A released handle at (or beyond) the slider's end means no bound on that side.
    void releasePrice(const PriceBounds &bounds, double start, double end);
    bool hasDragRange() const { return m_dragRange.has_value(); }

    // Brands: a search field from seven brands on; without a search the first twelve
    // (with a hint when there are more), with one up to forty names containing it.
    const QString &brandQuery() const { return m_brandQuery; }
    void setBrandQuery(const QString &text) { m_brandQuery = text; }
    static bool brandSearchShown(const Facets &facets);
    QList<FacetBrand> visibleBrands(const Facets &facets) const;
    bool moreBrandsHint(const Facets &facets) const;

    // Attributes with at least one value, in the facets' order.
    static QList<FacetAttribute> shownAttributes(const Facets &facets);
    // Sellers: hidden when the list itself is one shop's; at most twenty.
    bool sellersShown(const Facets &facets) const;
    static QList<FacetSeller> shownSellers(const Facets &facets);

private:
    ProductFilter m_opened;
    ProductFilter m_draft;
    QString m_brandQuery;
    std::optional<QPair<double, double>> m_dragRange;
};

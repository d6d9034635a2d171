#pragma once
// The state of one product page: shown at once from the product page cache when a
// copy is there, revalidated with a conditional request, then kept with the buyer's
// choice of variant (through its attribute values) and of seller offer. Every choice
// that changes the variant or the offer asks the server for the page again, because
// the server prices the buy box for them; meanwhile the page shows "switching".
#include "core/async/state_holder.h"
#include "core/utils/loadable.h"
#include "features/customer/catalog/product_models.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class CatalogRepository;
class ProductPageCache;
class Scope;

// The values a copy of a product state changes; a value left out keeps the field,
// so a copy never takes the chosen variant or offer back to none.
struct ProductStateChanges {
    std::optional<qint64> offerId;
    std::optional<qint64> selectedVariantId;
    std::optional<VariantValues> selection;
    std::optional<bool> switching;
};

struct ProductState {
    Product product;                          // the page as the server last sent it
    VariantValues selection;                  // attribute id -> chosen value id
    std::optional<qint64> selectedVariantId;
    std::optional<qint64> offerId;            // listing variant id of the chosen offer
    bool switching = false;                   // a choice's page is being fetched

    // The state of a page as the server sent it: the buy box's variant (else the
    // default variant) chosen, no offer chosen.
    static ProductState fromProduct(const Product &product);
    ProductState copyWith(const ProductStateChanges &changes) const;

    // The chosen variant, else the default one; none without variants.
    const Variant *variant() const;
    // The buy box's stock when there is a buy box, else the variant's, else false.
    bool inStock() const;
    // The chosen value of the colour attribute, if the product has one.
    std::optional<qint64> selectedColorValueId() const;

    bool operator==(const ProductState &) const = default;
};

// One per product slug while a screen shows it. Its state is loading, then the page
// (from the cache or the server), or the failure when there was neither; once a page
// is shown, later failures never turn it into an error.
class ProductController : public StateHolder<Loadable<ProductState>> {
public:
    ProductController(QString slug, CatalogRepository *repository, ProductPageCache *cache, QObject *parent = nullptr);

    const QString &slug() const { return m_slug; }
    // The page when there is one.
    const std::optional<ProductState> &page() const { return state().value(); }

    // Each completes when the request it started has finished; none reports a
    // failure (a failed request ends "switching" and leaves the page as it was).
    QCoro::Task<void> selectVariant(qint64 variantId);
    QCoro::Task<void> selectValue(qint64 attributeId, qint64 valueId);
    QCoro::Task<void> selectOffer(qint64 listingVariantId);

private:
    QCoro::Task<void> build();
    QCoro::Task<void> refetch(std::optional<qint64> variantId, std::optional<qint64> offer);
    void show(ProductState state);

    QString m_slug;
    CatalogRepository *m_repository;
    ProductPageCache *m_cache;
    bool m_chose = false;  // the buyer made a choice since the build began
    Generation m_refetches;
};

// The controller of a slug, shared by every watcher and disposed with the last one.
// A screen's retry invalidates it (Scope::invalidateFamily("productController", slug)).
std::shared_ptr<ProductController> productControllerProvider(Scope &scope, const QString &slug);

/*
 * Turns a product into page state and drives one page through its cached copy, the server's answer
 * and the buyer's choices. The constructor starts build(), which publishes what it finds through
 * show(). A choice of variant or offer first publishes itself with switching set, then waits for
 * refetch() to replace the page. Two guards keep late answers from overwriting newer state:
 * m_chose holds back the build's answer, and the numbers from m_refetches let just the newest
 * refetch publish. The coroutines check after a request that the controller still exists before
 * touching its members.
 */
#include "features/customer/product/product_page_state.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "features/customer/catalog/catalog_repository.h"
#include "features/customer/product/product_page_cache.h"

#include <QPointer>
#include <QtDebug>

ProductState ProductState::fromProduct(const Product &product)
{
    ProductState s;
    s.product = product;
    const Variant *variant = nullptr;
    if (product.buyBox && product.buyBox->variantId)
        variant = product.variantById(product.buyBox->variantId);
    // Also reached when the buy box names a variant that is not in the list, so selectedVariantId
    // is an id the product really has, or none when there are no variants.
    if (!variant)
        variant = product.defaultVariant();
    if (variant) {
        s.selection = variant->values;
        s.selectedVariantId = variant->id;
    }
    return s;
}

ProductState ProductState::copyWith(const ProductStateChanges &changes) const
{
    ProductState s = *this;
    if (changes.offerId)
        s.offerId = changes.offerId;
    if (changes.selectedVariantId)
        s.selectedVariantId = changes.selectedVariantId;
    if (changes.selection)
        s.selection = *changes.selection;
    if (changes.switching)
        s.switching = *changes.switching;
    return s;
}

const Variant *ProductState::variant() const
{
    if (const Variant *chosen = product.variantById(selectedVariantId))
        return chosen;
    return product.defaultVariant();
}

bool ProductState::inStock() const
{
    if (product.buyBox)
        return product.buyBox->inStock;
    if (const Variant *v = variant())
        return v->inStock;
    return false;
}

std::optional<qint64> ProductState::selectedColorValueId() const
{
    const ProductAttribute *colour = product.colorAttribute();
    // The contains() check matters because value() gives 0 for a missing key, which would pass for
    // a chosen value id.
    if (!colour || !selection.contains(colour->id))
        return std::nullopt;
    return selection.value(colour->id);
}

// The state starts as loading with no page. build() runs up to its first suspension before the
// constructor returns, so the members it reads must be initialised by then.
ProductController::ProductController(QString slug, CatalogRepository *repository, ProductPageCache *cache, QObject *parent)
    : StateHolder<Loadable<ProductState>>(Loadable<ProductState>::reloading(Loadable<ProductState>::data()), parent)
    , m_slug(std::move(slug))
    , m_repository(repository)
    , m_cache(cache)
{
    build();
}

void ProductController::show(ProductState state)
{
    setState(Loadable<ProductState>::data(std::move(state)));
}

QCoro::Task<void> ProductController::build()
{
    // The controller can be destroyed while a request is running. The coroutine therefore keeps
    // its own copies of the slug and the pointers and looks at self before it uses a member again.
    QPointer<ProductController> self(this);
    m_chose = false;
    const QString slug = m_slug;
    QPointer<ProductPageCache> cache(m_cache);
    CatalogRepository *repository = m_repository;

    // The cached copy first, shown at once while the server is asked.
    std::optional<CachedProductPage> cached;
    if (cache) {
        cached = co_await cache->get(slug);
        if (!self)
            co_return;
    }
    std::optional<ProductState> cachedState;
    if (cached) {
        try {
            cachedState = ProductState::fromProduct(Product::fromJson(cached->json));
            show(*cachedState);
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("Product %1: cached page invalid (%2)").arg(slug, QString::fromUtf8(e.what()));
            // Dropping the copy leaves both cachedState and the etag empty, so the request below
            // asks for the full page instead of risking a "not modified" with nothing to show.
            cached.reset();
        }
    }

    // Only a usable cached page makes the request conditional.
    const std::optional<QString> etag = cachedState ? cached->etag : std::nullopt;
    try {
        const std::optional<RawProduct> raw = co_await repository->productRaw(slug, etag);
        if (!self)
            co_return;
        if (!raw) {
            // Not modified: the stored copy is renewed (its time of storage too).
            if (cache && cached)
                cache->put(slug, cached->json, cached->etag);
            // With neither a shown page nor a cached one there is nothing that "not modified"
            // could refer to; the throw lands in the catch below, which publishes the error state.
            if (!page() && cachedState)
                show(*cachedState);
            else if (!page())
                throw ApiException::ofCode(QStringLiteral("parse"));
            co_return;
        }
        // Parsed before it is stored: a body that fromJson() rejects throws here and never reaches
        // the cache.
        const Product product = Product::fromJson(raw->json);
        if (cache)
            cache->put(slug, raw->json, raw->etag);
        // A choice made while this answer was on its way stays: its own page is newer.
        if (m_chose && page())
            co_return;
        // m_chose alone does not prevent this. A choice made while no page was there sets the flag
        // but had nothing to act on, so the first answer must still be shown.
        show(ProductState::fromProduct(product));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!self)
            co_return;
        if (!cachedState) {
            setState(Loadable<ProductState>::error(failure, QString(), state()));
            co_return;
        }
        // Offline with a cached page: it stays on screen without an error.
        if (!page())
            show(*cachedState);
    }
}

// Fetches the page for a variant and an offer and publishes it if no later refetch has begun. If
// variants 5 and 6 are chosen quickly, the requests get successive numbers, and the answer for 5
// is dropped whether it arrives before or after the one for 6.
QCoro::Task<void> ProductController::refetch(std::optional<qint64> variantId, std::optional<qint64> offer)
{
    QPointer<ProductController> self(this);
    // Taken after the caller has published its choice, so on failure that choice stays selected
    // and only switching ends.
    const std::optional<ProductState> remembered = page();
    const quint64 number = m_refetches.next();
    try {
        const Product product = co_await m_repository->product(m_slug, offer, variantId);
        if (!self || !m_refetches.isCurrent(number))
            co_return;
        const Variant *variant = product.variantById(variantId);
        if (!variant && product.buyBox)
            variant = product.variantById(product.buyBox->variantId);
        if (!variant)
            variant = product.defaultVariant();
        // Built afresh rather than with copyWith(), which cannot clear a field: after a change of
        // variant the offer has to go back to none.
        ProductState next;
        next.product = product;
        if (variant) {
            next.selection = variant->values;
            next.selectedVariantId = variant->id;
        }
        next.offerId = offer;
        next.switching = false;
        show(std::move(next));
    } catch (...) {
        // An outdated failure must not end switching while the newer request is still running.
        if (!self || !m_refetches.isCurrent(number))
            co_return;
        if (remembered)
            show(remembered->copyWith({.switching = false}));
    }
}

QCoro::Task<void> ProductController::selectVariant(qint64 variantId)
{
    m_chose = true;
    if (!page())
        co_return;
    // A copy, because show() replaces the state and the variant pointer found below must stay
    // valid while its values are read.
    const ProductState current = *page();
    if (current.selectedVariantId == variantId)
        co_return;
    const Variant *variant = current.product.variantById(variantId);
    if (!variant)
        co_return;
    show(current.copyWith({.selectedVariantId = variant->id, .selection = variant->values, .switching = true}));
    // A new variant drops the offer chosen before.
    co_await refetch(variantId, std::nullopt);
}

QCoro::Task<void> ProductController::selectValue(qint64 attributeId, qint64 valueId)
{
    m_chose = true;
    if (!page())
        co_return;
    const ProductState current = *page();
    VariantValues wanted = current.selection;
    wanted.insert(attributeId, valueId);

    const Variant *found = nullptr;
    // Looks for a variant that matches the whole selection with the new value in it. With {1: 10,
    // 2: 20} selected, choosing value 11 for attribute 1 looks for {1: 11, 2: 20}.
    for (const Variant &v : current.product.variants) {
        bool matches = true;
        for (auto it = wanted.cbegin(); it != wanted.cend() && matches; ++it)
            matches = v.values.contains(it.key()) && v.values.value(it.key()) == it.value();
        if (matches) {
            found = &v;
            break;
        }
    }
    if (!found) {
        // No exact match, so the first variant with the new value wins and may change the other
        // attributes: if 11 exists only as {1: 11, 2: 21}, that variant is taken.
        for (const Variant &v : current.product.variants) {
            if (v.values.contains(attributeId) && v.values.value(attributeId) == valueId) {
                found = &v;
                break;
            }
        }
    }
    if (found && current.selectedVariantId != found->id) {
        const qint64 id = found->id;
        show(current.copyWith({.selectedVariantId = id, .selection = found->values, .switching = true}));
        co_await refetch(id, std::nullopt);
        co_return;
    }
    // The same variant (the selection snaps back to its values), or no variant
    // offers the value: no request.
    show(current.copyWith({.selection = found ? found->values : wanted}));
}

QCoro::Task<void> ProductController::selectOffer(qint64 listingVariantId)
{
    m_chose = true;
    if (!page())
        co_return;
    const ProductState current = *page();
    show(current.copyWith({.offerId = listingVariantId, .switching = true}));
    // The selected variant goes along with the offer, so the answer is for both. Choosing the same
    // offer again sends a new request.
    co_await refetch(current.selectedVariantId, listingVariantId);
}

std::shared_ptr<ProductController> productControllerProvider(Scope &scope, const QString &slug)
{
    return scope.watchFamily<ProductController>(QStringLiteral("productController"), slug, [](Scope &s, const QString &key) {
        return new ProductController(key, catalogRepositoryProvider(s), productPageCacheProvider(s));
    });
}

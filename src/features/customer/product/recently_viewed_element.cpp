/*
 * Fills the product strip from a scope value: a state change of that value, or its invalidation by
 * name, leads to update(), which signals when the card list really differs.
 */
#include "features/customer/product/recently_viewed_element.h"

#include "core/async/async_value.h"
#include "core/scope/scope.h"
#include "features/customer/catalog/catalog_repository.h"
#include "features/customer/catalog/catalog_variants.h"

RecentlyViewedElement::RecentlyViewedElement(QObject *parent)
    : ScopeElement(parent)
{
}

RecentlyViewedElement::~RecentlyViewedElement() = default;

void RecentlyViewedElement::attached(Scope &scope)
{
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        if (name == QLatin1String("recentlyViewed"))
            watch();
    });
    watch();
}

void RecentlyViewedElement::watch()
{
    // Without this disconnect, a provider that hands back the same holder would be connected
    // twice, and update() would run twice per state change.
    if (m_value)
        disconnect(m_value.get(), nullptr, this, nullptr);
    m_value = recentlyViewedProvider(*scope());
    connect(m_value.get(), &StateHolderBase::stateChanged, this, &RecentlyViewedElement::update);
    update();
}

void RecentlyViewedElement::update()
{
    const auto &state = m_value->state();
    QVariantList products;
    if (state.value())
        products = CatalogVariants::cards(*state.value());
    else if (state.loading())
        products = m_products; // fetched again: the strip keeps what it had meanwhile
    // An empty list after a failed first load equals the initial one, so no signal goes out.
    if (products == m_products)
        return;
    m_products = products;
    emit changed();
}

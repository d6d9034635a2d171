/*
 * Connects the product page in QML with the product controller and the cart, and loads the offers
 * list for a product. The page element watches the controller of its slug and turns each new state
 * into maps for the views; the cart line is worked out separately, since it also changes with the
 * cart. Choices and cart actions go the other way and return promises, or undefined when there is
 * nothing to act on. The offers element follows the same pattern: a changed id makes it watch
 * another value and report a change.
 */
#include "features/customer/product/product_page_element.h"

#include "core/async/async_value.h"
#include "core/async/qml_promise.h"
#include "core/platform/platform_registry.h"
#include "core/platform/platform_services.h"
#include "core/scope/scope.h"
#include "features/customer/cart/cart_controller.h"
#include "features/customer/catalog/catalog_repository.h"
#include "features/customer/product/product_page_state.h"
#include "features/customer/product/product_view.h"

namespace {
// watch() can replace m_controller while a choice is still running. The shared pointer held in
// this coroutine's frame then keeps the old controller alive.
QCoro::Task<void> awaitChoice(std::shared_ptr<ProductController> controller, QCoro::Task<void> choice)
{
    // The controller stays alive until its choice has ended.
    co_await std::move(choice);
    Q_UNUSED(controller);
}

// Drops whatever add returns, so the promise resolves without a value; an exception from add still
// comes through.
QCoro::Task<void> addAndForget(CartController *cart, qint64 variantId, int qty, bool exact, std::optional<qint64> listing)
{
    co_await cart->add(variantId, qty, exact, listing);
}
} // namespace

ProductPageElement::ProductPageElement(QObject *parent)
    : ScopeElement(parent)
{
}

ProductPageElement::~ProductPageElement() = default;

void ProductPageElement::setSlug(const QString &slug)
{
    if (slug == m_slug)
        return;
    m_slug = slug;
    // The flags are reset before watch(), which refreshes at once and may already find a page. The
    // new slug then counts as a first visit and gets the route's choice again.
    m_initialApplied = false;
    m_hadPage = false;
    emit slugChanged();
    watch();
}

void ProductPageElement::attached(Scope &scope)
{
    m_cart = cartControllerProvider(scope);
    m_busy = cartBusyItemsProvider(scope);
    // One cart change can arrive through several of these signals. That does no harm, because
    // updateCartLine stays silent when the line is the same.
    connect(m_cart, &CartController::cartChanged, this, &ProductPageElement::updateCartLine);
    connect(m_cart, &StateHolderBase::stateChanged, this, &ProductPageElement::updateCartLine);
    connect(m_busy, &StateHolderBase::stateChanged, this, &ProductPageElement::updateCartLine);
    // Whether digital goods may be bought here follows the configuration.
    connect(m_cart, &CartController::digitalGoodsBlockedChanged, this, &ProductPageElement::refresh);
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        // The name is built from m_slug when the signal arrives, so this one connection stays
        // right after the slug changes.
        if (name == Scope::familyName(QStringLiteral("productController"), m_slug))
            watch();
    });
    watch();
}

void ProductPageElement::watch()
{
    if (!scope() || m_slug.isEmpty())
        return;
    // The old controller may live on in awaitChoice, so without this its later changes would still
    // refresh this element.
    if (m_controller)
        disconnect(m_controller.get(), nullptr, this, nullptr);
    m_controller = productControllerProvider(*scope(), m_slug);
    connect(m_controller.get(), &StateHolderBase::stateChanged, this, &ProductPageElement::refresh);
    refresh();
}

// The pointer leads into the controller's state. Use it at once and do not keep it across a call
// that may change that state.
const ProductState *ProductPageElement::page() const
{
    if (!m_controller || !m_controller->page())
        return nullptr;
    return &*m_controller->page();
}

void ProductPageElement::refresh()
{
    const ProductState *state = page();
    const bool blocked = digitalBlocked();
    // The three maps are replaced before the single changed signal, so a view never sees a new
    // product beside an old buy box.
    m_product = state ? ProductView::product(*state) : QVariantMap();
    m_buyBox = state ? ProductView::buyBox(*state, blocked) : QVariantMap();
    m_bottomBar = state ? ProductView::bottomBar(*state, blocked) : QVariantMap();
    emit changed();
    updateCartLine();

    if (!state || m_hadPage)
        return;
    // The first page: the server has recorded this visit, and the route's choice applies.
    m_hadPage = true;
    if (scope())
        scope()->invalidate(QStringLiteral("recentlyViewed"));
    if (m_initialApplied)
        return;
    m_initialApplied = true;
    // An offer from the route wins over a variant, and 0 means none was given. The promise is not
    // used here.
    if (m_initialOffer > 0)
        selectOffer(m_initialOffer);
    else if (m_initialVariant > 0)
        selectVariant(m_initialVariant);
}

// The line stays an empty map when there is no page, no variant for the cart, no cart or no
// matching item, and that is how QML sees that the product is not in the cart.
void ProductPageElement::updateCartLine()
{
    QVariantMap line;
    const ProductState *state = page();
    const std::optional<qint64> variant = state ? ProductView::cartVariantId(*state) : std::nullopt;
    if (variant && m_cart) {
        if (const std::optional<Cart> cart = m_cart->cart()) {
            if (const std::optional<CartItem> item = cart->itemForVariant(*variant)) {
                // The stock limits the quantity only when it is at least 1 and below maxQty. With
                // maxQty 5, a stock of 3 gives 3, while 8 or 0 gives 5.
                const int maximum = item->available >= 1 && item->available < item->maxQty ? item->available : item->maxQty;
                line = {{QStringLiteral("id"), item->id},
                        {QStringLiteral("qty"), item->qty},
                        {QStringLiteral("minimum"), item->minQty},
                        {QStringLiteral("maximum"), maximum},
                        {QStringLiteral("busy"), m_busy && m_busy->state().contains(item->id)}};
            }
        }
    }
    // Comparing first avoids a signal, and new bindings, for changes that concern other cart
    // items.
    if (line == m_cartLine)
        return;
    m_cartLine = line;
    emit cartLineChanged();
}

bool ProductPageElement::hasPage() const
{
    return page() != nullptr;
}

// True only while there is no page to show. error() also reports a failure that happened with a
// page still on screen.
bool ProductPageElement::failed() const
{
    return m_controller && !page() && m_controller->state().hasError();
}

QVariantMap ProductPageElement::error() const
{
    if (!m_controller || !m_controller->state().hasError())
        return {};
    return QmlPromise::errorMap(m_controller->state().error());
}

bool ProductPageElement::switching() const
{
    const ProductState *state = page();
    return state && state->switching;
}

// QML gets 0 when nothing is selected.
qint64 ProductPageElement::selectedVariantId() const
{
    const ProductState *state = page();
    return state && state->selectedVariantId ? *state->selectedVariantId : 0;
}

bool ProductPageElement::digitalBlocked() const
{
    return m_cart && m_cart->digitalGoodsBlocked();
}

QJSValue ProductPageElement::selectValue(qint64 attributeId, qint64 valueId)
{
    if (!m_controller)
        return QJSValue();
    return QmlPromise::start(this, awaitChoice(m_controller, m_controller->selectValue(attributeId, valueId)));
}

QJSValue ProductPageElement::selectVariant(qint64 variantId)
{
    if (!m_controller)
        return QJSValue();
    return QmlPromise::start(this, awaitChoice(m_controller, m_controller->selectVariant(variantId)));
}

QJSValue ProductPageElement::selectOffer(qint64 listingVariantId)
{
    if (!m_controller)
        return QJSValue();
    return QmlPromise::start(this, awaitChoice(m_controller, m_controller->selectOffer(listingVariantId)));
}

// Only marks the controller as invalid. The new one comes through the invalidated handler in
// attached(), which calls watch().
void ProductPageElement::retry()
{
    if (scope() && !m_slug.isEmpty())
        scope()->invalidateFamily(QStringLiteral("productController"), m_slug);
}

QJSValue ProductPageElement::addToCart()
{
    const ProductState *state = page();
    if (!state || !m_cart)
        return QJSValue();
    const std::optional<qint64> variant = ProductView::cartVariantId(*state);
    if (!variant)
        return QJSValue();
    // Quantity, exactness and listing are read from a freshly built bottom bar, under the same
    // rules as the bar on screen, so both follow one calculation.
    const QVariantMap bar = ProductView::bottomBar(*state, digitalBlocked());
    const qint64 listing = bar.value(QStringLiteral("listingVariantId")).toLongLong();
    return QmlPromise::start(this, addAndForget(m_cart, *variant, bar.value(QStringLiteral("quantity")).toInt(),
                                                bar.value(QStringLiteral("exact")).toBool(),
                                                listing > 0 ? std::optional<qint64>(listing) : std::nullopt));
}

QJSValue ProductPageElement::addOffer(const QVariantMap &offer)
{
    if (!m_cart)
        return QJSValue();
    const qint64 listing = offer.value(QStringLiteral("listingVariantId")).toLongLong();
    qint64 variant = offer.value(QStringLiteral("variantId")).toLongLong();
    // The offer's own variant comes first, then the selected one, then the listing's id. With
    // variantId 0, selected 12 and listing 40, variant 12 is added from listing 40; with nothing
    // selected, 40 is used for both.
    if (variant <= 0)
        variant = selectedVariantId();
    if (variant <= 0)
        variant = listing;
    return QmlPromise::start(this, addAndForget(m_cart, variant, 1, true, listing));
}

void ProductPageElement::changeQuantity(int qty)
{
    // An empty cart line gives id 0, so nothing is sent for a product that is not in the cart. The
    // quantity goes on as given; the line's minimum and maximum are there for the view.
    const qint64 line = m_cartLine.value(QStringLiteral("id")).toLongLong();
    if (m_cart && line > 0)
        m_cart->setQty(line, qty);
}

QJSValue ProductPageElement::removeLine()
{
    const qint64 line = m_cartLine.value(QStringLiteral("id")).toLongLong();
    if (!m_cart || line <= 0)
        return QJSValue();
    return QmlPromise::start(this, m_cart->remove(line));
}

// Returns false when nothing was handed to the platform: no page, no link or no sharing service.
// shareUrl is preferred, and url is used only when it is absent.
bool ProductPageElement::share()
{
    const ProductState *state = page();
    if (!state || !scope() || !scope()->platform())
        return false;
    const Product &p = state->product;
    const QString link = p.shareUrl ? *p.shareUrl : p.url.value_or(QString());
    SharingService *sharing = scope()->platform()->sharing();
    if (link.isEmpty() || !sharing)
        return false;
    sharing->shareText(p.name + QLatin1Char('\n') + link, p.name);
    return true;
}

// ------------------------------------------------------------------ offers

struct ProductOffersElement::Holder {
    std::shared_ptr<AsyncValue<QList<Offer>>> value;
};

ProductOffersElement::ProductOffersElement(QObject *parent)
    : ScopeElement(parent)
{
}

// Defined here because deleting the holder needs the complete Holder type.
ProductOffersElement::~ProductOffersElement() = default;

void ProductOffersElement::setProductId(qint64 id)
{
    if (id == m_productId)
        return;
    m_productId = id;
    // Each setter watches at once, so setting the product and then the variant first asks for the
    // offers without a variant.
    watch();
}

void ProductOffersElement::setVariantId(qint64 id)
{
    if (id == m_variantId)
        return;
    m_variantId = id;
    watch();
}

void ProductOffersElement::watch()
{
    // Disconnected before the reset, since the shared value may outlive this holder and would go
    // on signalling.
    if (m_holder)
        disconnect(m_holder->value.get(), nullptr, this, nullptr);
    m_holder.reset();
    if (scope() && m_productId > 0) {
        m_holder = std::make_unique<Holder>();
        m_holder->value = productOffersProvider(*scope(), m_productId,
                                                m_variantId > 0 ? std::optional<qint64>(m_variantId) : std::nullopt);
        connect(m_holder->value.get(), &StateHolderBase::stateChanged, this, &ProductOffersElement::changed);
    }
    // Also sent when nothing is watched, so that the views let go of the previous offers.
    emit changed();
}

bool ProductOffersElement::loading() const
{
    // Without a holder, as before a product id is set, this reports loading. A reload that still
    // has its earlier offers does not.
    return !m_holder || (m_holder->value->state().loading() && !m_holder->value->value());
}

bool ProductOffersElement::failed() const
{
    return m_holder && m_holder->value->state().hasError() && !m_holder->value->value();
}

QVariantMap ProductOffersElement::error() const
{
    if (!m_holder || !m_holder->value->state().hasError())
        return {};
    return QmlPromise::errorMap(m_holder->value->state().error());
}

// The list is empty both before loading and when there are no offers; loading() and failed() tell
// these apart.
QVariantList ProductOffersElement::offers() const
{
    QVariantList out;
    if (!m_holder || !m_holder->value->value())
        return out;
    for (const Offer &o : *m_holder->value->value())
        out.append(ProductView::offer(o));
    return out;
}

/*
 * Sends each cart action as one request and builds the Cart from what the server answers. Small
 * helpers make the path and the JSON body, the coroutine awaits the client, and cartOf turns the
 * answer's data into a Cart. The repository stores no cart between calls, so the caller holds the
 * current one and replaces it with the result. When the client throws, the exception leaves the
 * co_await before cartOf runs.
 */
#include "features/customer/cart/cart_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_path.h"
#include "core/scope/scope.h"

namespace {
Cart cartOf(const ApiResponse &response)
{
    return Cart::fromJson(response.dataMap());
}

QString linePath(qint64 lineId, const char *suffix = "")
{
    return QStringLiteral("/cart/items/") + ApiPath::segment(lineId) + QLatin1String(suffix);
}

// (Bodies are built outside the coroutines: GCC mishandles braced JSON initialisers
// inside a coroutine body.)
JsonValue addBody(qint64 variantId, int qty, bool exact, std::optional<qint64> listingVariantId)
{
    JsonValue body = {{"variant_id", variantId}, {"qty", qty}, {"exact", exact}};
    if (exact && listingVariantId)
        body["listing_variant_id"] = *listingVariantId;
    return body;
}

JsonValue qtyBody(int qty)
{
    return JsonValue{{"qty", qty}};
}

JsonValue couponBody(const QString &code)
{
    // toStdString gives UTF-8, the encoding JSON text needs, so a code in Persian letters
    // survives.
    return JsonValue{{"code", code.toStdString()}};
}

QString savedPath(qint64 savedId, const char *suffix = "")
{
    return QStringLiteral("/cart/saved/") + ApiPath::segment(savedId) + QLatin1String(suffix);
}
} // namespace

CartRepository::CartRepository(ApiClient *api, QObject *parent) : QObject(parent), m_api(api) {}

QCoro::Task<Cart> CartRepository::get()
{
    co_return cartOf(co_await m_api->get(QStringLiteral("/cart")));
}

QCoro::Task<Cart> CartRepository::add(qint64 variantId, int qty, bool exact, std::optional<qint64> listingVariantId)
{
    co_return cartOf(co_await m_api->post(QStringLiteral("/cart/items"), addBody(variantId, qty, exact, listingVariantId)));
}

QCoro::Task<Cart> CartRepository::updateQty(qint64 lineId, int qty)
{
    co_return cartOf(co_await m_api->patch(linePath(lineId), qtyBody(qty)));
}

QCoro::Task<Cart> CartRepository::remove(qint64 lineId)
{
    co_return cartOf(co_await m_api->del(linePath(lineId)));
}

QCoro::Task<Cart> CartRepository::saveForLater(qint64 lineId)
{
    co_return cartOf(co_await m_api->post(linePath(lineId, "/save-for-later")));
}

QCoro::Task<Cart> CartRepository::removeSaved(qint64 savedId)
{
    co_return cartOf(co_await m_api->del(savedPath(savedId)));
}

QCoro::Task<Cart> CartRepository::moveToCart(qint64 savedId)
{
    co_return cartOf(co_await m_api->post(savedPath(savedId, "/move-to-cart")));
}

// The code is taken by value so that the coroutine frame owns its copy while the request is under
// way.
QCoro::Task<Cart> CartRepository::applyCoupon(QString code)
{
    co_return cartOf(co_await m_api->post(QStringLiteral("/cart/coupon"), couponBody(code)));
}

QCoro::Task<Cart> CartRepository::removeCoupon()
{
    co_return cartOf(co_await m_api->del(QStringLiteral("/cart/coupon")));
}

CartRepository *cartRepositoryProvider(Scope &scope)
{
    return scope.kept<CartRepository>(QStringLiteral("cartRepository"),
                                      [](Scope &s) { return new CartRepository(apiClientProvider(s)); });
}

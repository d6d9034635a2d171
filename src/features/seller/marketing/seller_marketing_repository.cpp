/*
 * Sends the shop's coupon, promotion, review and ad requests and turns the answers into typed
 * values. A call builds its path, query or body first, then awaits the shared client, then parses
 * the response; an exception from the client passes on to whoever awaits the task. Lists come back
 * as pages whose rows go through the type's own fromJson. Buying an ad is the special case: it
 * registers an attempt in m_adKeys before sending and settles it afterwards, whatever the outcome.
 */
#include "features/seller/marketing/seller_marketing_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_path.h"
#include "core/scope/scope.h"

namespace {
// A QPointer turns null when its object is destroyed, so a client that has gone away ends the call
// with a "cancelled" ApiException instead of a null dereference. Fetch the reference anew for each
// request; do not keep it across a co_await.
ApiClient &marketingClient(const QPointer<ApiClient> &api)
{
    if (!api)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *api;
}

QString couponPath(qint64 id)
{
    return QStringLiteral("/seller/coupons/") + ApiPath::segment(id);
}
// Shared by the product review and shop review lists, so a filter added here reaches both. A
// missing rating and an empty status become null, while "unanswered" is sent even when false.
JsonValue reviewQuery(int page, std::optional<int> rating, const QString &status, bool unanswered)
{
    JsonValue q = JsonValue::object();
    q["rating"] = rating ? JsonValue(*rating) : JsonValue(nullptr);
    q["unanswered"] = unanswered;
    q["status"] = status.isEmpty() ? JsonValue(nullptr) : JsonValue(status.toStdString());
    q["page"] = page;
    return q;
}

JsonValue replyBody(const QString &text)
{
    JsonValue body = JsonValue::object();
    body["body"] = text.toStdString();
    return body;
}
} // namespace

// Only stores the client. A null pointer is accepted here and shows up at the first request, as a
// "cancelled" exception.
SellerMarketingRepository::SellerMarketingRepository(ApiClient *api, QObject *parent) : QObject(parent), m_api(api) {}

// The strings are taken by value, as in the other calls, so that the coroutine frame owns them. A
// reference could dangle once the task is suspended and the caller has returned.
QCoro::Task<PagedList<SellerCoupon>> SellerMarketingRepository::coupons(int page, QString search, QString status)
{
    JsonValue q = JsonValue::object();
    q["status"] = status.isEmpty() ? JsonValue(nullptr) : JsonValue(status.toStdString());
    q["q"] = search.isEmpty() ? JsonValue(nullptr) : JsonValue(search.toStdString());
    q["page"] = page;
    const ApiResponse r = co_await marketingClient(m_api).get(QStringLiteral("/seller/coupons"), std::move(q));
    co_return r.paged<SellerCoupon>(&SellerCoupon::fromJson);
}

QCoro::Task<SellerCoupon> SellerMarketingRepository::createCoupon(CouponInput input)
{
    JsonValue body = input.toJson();
    const ApiResponse r = co_await marketingClient(m_api).post(QStringLiteral("/seller/coupons"), std::move(body));
    co_return SellerCoupon::fromJson(r.dataMap());
}

// The caller supplies the body as ready JSON, and it is sent as it is, without the normalising
// that CouponInput::toJson does. The result is built from the server's answer, not from the
// changes.
QCoro::Task<SellerCoupon> SellerMarketingRepository::updateCoupon(qint64 id, JsonValue changes)
{
    const QString path = couponPath(id);
    const ApiResponse r = co_await marketingClient(m_api).patch(path, std::move(changes));
    co_return SellerCoupon::fromJson(r.dataMap());
}

// A patch with a single key, so no other coupon field is part of the request. Switching off coupon
// 5 sends {"is_active": false} to the path of coupon 5.
QCoro::Task<SellerCoupon> SellerMarketingRepository::setCouponActive(qint64 id, bool active)
{
    JsonValue body = JsonValue::object();
    body["is_active"] = active;
    co_return co_await updateCoupon(id, std::move(body));
}

// The answer's content is dropped; finishing without an exception is the only sign of success.
QCoro::Task<void> SellerMarketingRepository::deleteCoupon(qint64 id)
{
    const QString path = couponPath(id);
    co_await marketingClient(m_api).del(path);
}

// ------------------------------------------------------------------ promotions

namespace {
QString promotionPath(qint64 id)
{
    return QStringLiteral("/seller/promotions/") + ApiPath::segment(id);
}

// The server's time of an answer: a countdown without an end runs from it.
QDateTime promotionReadAt(const ApiResponse &r)
{
    const std::optional<QString> text = r.serverTime();
    // Qt::ISODateWithMs honours an offset in the text: 10:00 at +03:30 becomes 06:30 UTC below.
    const QDateTime at = text ? QDateTime::fromString(*text, Qt::ISODateWithMs) : QDateTime();
    // A missing or unreadable server time falls back to the device clock, so callers get a valid
    // UTC time in either case.
    return at.isValid() ? at.toUTC() : QDateTime::currentDateTimeUtc();
}
} // namespace

QCoro::Task<PagedList<SellerPromotion>> SellerMarketingRepository::promotions(bool flashOnly, int page, QString search,
                                                                               QString status)
{
    JsonValue q = JsonValue::object();
    q["status"] = status.isEmpty() ? JsonValue(nullptr) : JsonValue(status.toStdString());
    q["flash"] = flashOnly;
    q["q"] = search.isEmpty() ? JsonValue(nullptr) : JsonValue(search.toStdString());
    q["page"] = page;
    const ApiResponse r = co_await marketingClient(m_api).get(QStringLiteral("/seller/promotions"), std::move(q));
    // Read once per response and captured by value, so all rows of the page measure from the same
    // moment.
    const QDateTime now = promotionReadAt(r);
    co_return r.paged<SellerPromotion>([now](const JsonValue &json) { return SellerPromotion::fromJson(json, now); });
}

QCoro::Task<SellerPromotion> SellerMarketingRepository::createPromotion(PromotionInput input)
{
    JsonValue body = input.toJson();
    const ApiResponse r = co_await marketingClient(m_api).post(QStringLiteral("/seller/promotions"), std::move(body));
    // The time comes from this same response, so the promotion and its reference time belong
    // together.
    co_return SellerPromotion::fromJson(r.dataMap(), promotionReadAt(r));
}

// As with coupons, the changes go out exactly as given, and the returned promotion reflects the
// server's answer.
QCoro::Task<SellerPromotion> SellerMarketingRepository::updatePromotion(qint64 id, JsonValue changes)
{
    const QString path = promotionPath(id);
    const ApiResponse r = co_await marketingClient(m_api).patch(path, std::move(changes));
    co_return SellerPromotion::fromJson(r.dataMap(), promotionReadAt(r));
}

QCoro::Task<void> SellerMarketingRepository::deletePromotion(qint64 id)
{
    const QString path = promotionPath(id);
    co_await marketingClient(m_api).del(path);
}

// Differs from shopReviews only in path and row type; the filters mean the same in both.
QCoro::Task<PagedList<SellerProductReview>> SellerMarketingRepository::reviews(int page, std::optional<int> rating,
                                                                             QString status, bool unanswered)
{
    JsonValue q = reviewQuery(page, rating, status, unanswered);
    const ApiResponse r = co_await marketingClient(m_api).get(QStringLiteral("/seller/reviews"), std::move(q));
    co_return r.paged<SellerProductReview>(&SellerProductReview::fromJson);
}

QCoro::Task<std::optional<SellerProductReview>> SellerMarketingRepository::replyReview(qint64 id, QString text)
{
    const QString path = QStringLiteral("/seller/reviews/") + ApiPath::segment(id) + QStringLiteral("/reply");
    JsonValue body = replyBody(text);
    const ApiResponse r = co_await marketingClient(m_api).post(path, std::move(body));
    // A reply can succeed without sending the review back. The empty result then means "accepted,
    // but nothing to show", not a failure, since failures arrive as exceptions.
    if (!r.data.is_object())
        co_return std::nullopt;
    co_return SellerProductReview::fromJson(r.data);
}

QCoro::Task<PagedList<ShopReview>> SellerMarketingRepository::shopReviews(int page, std::optional<int> rating, QString status,
                                                                         bool unanswered)
{
    JsonValue q = reviewQuery(page, rating, status, unanswered);
    const ApiResponse r = co_await marketingClient(m_api).get(QStringLiteral("/seller/shop-reviews"), std::move(q));
    co_return r.paged<ShopReview>(&ShopReview::fromJson);
}

QCoro::Task<std::optional<ShopReview>> SellerMarketingRepository::replyShopReview(qint64 id, QString text)
{
    const QString path = QStringLiteral("/seller/shop-reviews/") + ApiPath::segment(id) + QStringLiteral("/reply");
    JsonValue body = replyBody(text);
    const ApiResponse r = co_await marketingClient(m_api).post(path, std::move(body));
    // Same rule as for product reviews: without an object in the answer, the caller has to update
    // or reload its own copy.
    if (!r.data.is_object())
        co_return std::nullopt;
    co_return ShopReview::fromJson(r.data);
}

// ------------------------------------------------------------------ ads

QCoro::Task<PagedList<SellerAd>> SellerMarketingRepository::ads(int page, QString status)
{
    JsonValue q = JsonValue::object();
    q["status"] = status.isEmpty() ? JsonValue(nullptr) : JsonValue(status.toStdString());
    q["page"] = page;
    const ApiResponse r = co_await marketingClient(m_api).get(QStringLiteral("/seller/ads"), std::move(q));
    co_return r.paged<SellerAd>(&SellerAd::fromJson);
}

QCoro::Task<AdOptions> SellerMarketingRepository::adOptions()
{
    const ApiResponse r = co_await marketingClient(m_api).get(QStringLiteral("/seller/ads/options"));
    co_return AdOptions::fromJson(r.dataMap());
}

// The caller's token travels with the request, so a quote that is no longer wanted can be
// cancelled. The default options are there only because the token comes after them in the argument
// list. Unlike a purchase, a quote registers no attempt.
QCoro::Task<AdQuote> SellerMarketingRepository::quoteAd(AdRequest request, CancelToken token)
{
    JsonValue body = request.toJson();
    RequestOptions options;
    const ApiResponse r =
        co_await marketingClient(m_api).post(QStringLiteral("/seller/ads/quote"), std::move(body), std::move(options), std::move(token));
    co_return AdQuote::fromJson(r.dataMap());
}

// The order matters: begin the attempt, send with the options made from it, then settle it once
// with the outcome. Settling is what tells m_adKeys how the attempt ended, so neither the success
// path nor the failure path may skip it.
QCoro::Task<AdResult> SellerMarketingRepository::purchaseAd(AdRequest request)
{
    const QString path = QStringLiteral("/seller/ads");
    JsonValue body = request.toJson();
    // The repository can be destroyed while the request is pending. m_adKeys is its member, so it
    // may be touched after the co_await only if this pointer is still set.
    QPointer<SellerMarketingRepository> self(this);
    // Must run before the body is moved into the request, because the attempt is begun from the
    // path and the body's content.
    const IdempotencyKeys::Attempt attempt = m_adKeys.begin(QStringLiteral("ad"), path, body);
    RequestOptions options = IdempotencyKeys::options(attempt);
    // Declared outside the try block so that the response outlives it; it stays empty until the
    // request has succeeded.
    std::optional<ApiResponse> response;
    try {
        response.emplace(co_await marketingClient(m_api).post(path, std::move(body), std::move(options)));
    } catch (...) {
        // Hands over the exception itself, so the key store can judge by the kind of failure.
        if (self)
            m_adKeys.settle(attempt, std::current_exception());
        // Rethrows the same exception, so the caller sees the original error and its details.
        throw;
    }
    // A null exception pointer marks success. Parsing comes after this, so trouble while reading
    // the answer no longer affects the attempt.
    if (self)
        m_adKeys.settle(attempt, nullptr);
    // Uses only locals, so it works even if the repository is gone. The ad is in the data, while
    // the wallet is in the response's meta; without a balance there the wallet stays empty.
    co_return AdResult{SellerAd::fromJson(response->dataMap()), walletOf(Json::at(response->meta, "wallet"))};
}

// Sends no body, the id in the path says it all. The wallet is read from meta as after a purchase,
// so both results can be handled alike.
QCoro::Task<AdResult> SellerMarketingRepository::cancelAd(qint64 id)
{
    const QString path = QStringLiteral("/seller/ads/") + ApiPath::segment(id) + QStringLiteral("/cancel");
    const ApiResponse r = co_await marketingClient(m_api).post(path);
    co_return AdResult{SellerAd::fromJson(r.dataMap()), walletOf(Json::at(r.meta, "wallet"))};
}

// ------------------------------------------------------------------ promotion items

namespace {
QString promotionItemsPath(qint64 promotionId)
{
    return QStringLiteral("/seller/promotions/") + ApiPath::segment(promotionId) + QStringLiteral("/items");
}

// Extends the list path, so a change to that path carries over: item 9 of promotion 4 is
// "/seller/promotions/4/items/9".
QString promotionItemPath(qint64 promotionId, qint64 itemId)
{
    return promotionItemsPath(promotionId) + QLatin1Char('/') + ApiPath::segment(itemId);
}

// None becomes null, and 0 remains 0, so an unset quota and a quota of zero stay different in the
// body.
JsonValue promotionItemNumberOrNull(std::optional<qint64> value)
{
    return value ? JsonValue(*value) : JsonValue(nullptr);
}
} // namespace

QCoro::Task<PagedList<SellerPromotionItem>> SellerMarketingRepository::promotionItems(qint64 promotionId, int page)
{
    const QString path = promotionItemsPath(promotionId);
    JsonValue q = JsonValue::object();
    q["page"] = page;
    const ApiResponse r = co_await marketingClient(m_api).get(path, std::move(q));
    co_return r.paged<SellerPromotionItem>(&SellerPromotionItem::fromJson);
}

// The quota comes before the price and both have the same type, so swapped arguments compile
// without a warning. The price is in toman, not rials.
QCoro::Task<SellerPromotionItem> SellerMarketingRepository::addPromotionItem(qint64 promotionId, std::optional<qint64> quota,
                                                                             std::optional<qint64> specialPriceToman,
                                                                             qint64 variantId)
{
    const QString path = promotionItemsPath(promotionId);
    JsonValue body = JsonValue::object();
    body["variant_id"] = variantId;
    body["special_price_toman"] = promotionItemNumberOrNull(specialPriceToman);
    body["quota"] = promotionItemNumberOrNull(quota);
    const ApiResponse r = co_await marketingClient(m_api).post(path, std::move(body));
    co_return SellerPromotionItem::fromJson(r.dataMap());
}

// Both keys are written on each call, and an empty optional goes out as null. A caller that
// changes just one of them still has to pass the other's current value if it wants that value
// sent.
QCoro::Task<SellerPromotionItem> SellerMarketingRepository::updatePromotionItem(qint64 promotionId, qint64 itemId,
                                                                                std::optional<qint64> quota,
                                                                                std::optional<qint64> specialPriceToman)
{
    const QString path = promotionItemPath(promotionId, itemId);
    JsonValue body = JsonValue::object();
    body["special_price_toman"] = promotionItemNumberOrNull(specialPriceToman);
    body["quota"] = promotionItemNumberOrNull(quota);
    const ApiResponse r = co_await marketingClient(m_api).patch(path, std::move(body));
    co_return SellerPromotionItem::fromJson(r.dataMap());
}

// Needs both ids, since an item is addressed beneath its promotion.
QCoro::Task<void> SellerMarketingRepository::deletePromotionItem(qint64 promotionId, qint64 itemId)
{
    const QString path = promotionItemPath(promotionId, itemId);
    co_await marketingClient(m_api).del(path);
}

// The factory takes the client from the scope it is handed, so the repository works with that
// scope's client.
SellerMarketingRepository *sellerMarketingRepositoryProvider(Scope &scope)
{
    return scope.kept<SellerMarketingRepository>(QStringLiteral("sellerMarketingRepository"), [](Scope &s) {
        return new SellerMarketingRepository(apiClientProvider(s));
    });
}

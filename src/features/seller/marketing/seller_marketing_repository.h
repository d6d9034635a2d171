#pragma once
// The marketing tools' one gateway to the web API (coupons and reviews today; promotions
// and ads join it). One method per endpoint; every id joined into a path as one
// segment; no cache and no state. Failures are the client's ApiException, passed on
// unchanged. A list sends no page size (the server's applies); an empty status or
// search is left out of the query.
#include "core/api/api_response.h"
#include "core/api/cancel_token.h"
#include "core/api/idempotency.h"
#include "features/seller/marketing/marketing_review.h"
#include "features/seller/marketing/promotion_item.h"
#include "features/seller/marketing/seller_ad.h"
#include "features/seller/marketing/seller_coupon.h"
#include "features/seller/marketing/seller_promotion.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

class ApiClient;
class Scope;

class SellerMarketingRepository : public QObject {
    Q_OBJECT
public:
    explicit SellerMarketingRepository(ApiClient *api, QObject *parent = nullptr);

    // GET /seller/coupons with "status", "q" and "page".
    QCoro::Task<PagedList<SellerCoupon>> coupons(int page, QString search = QString(), QString status = QString());
    // POST /seller/coupons with the input's body.
    QCoro::Task<SellerCoupon> createCoupon(CouponInput input);
    // PATCH /seller/coupons/{id} with the changed keys as given.
    QCoro::Task<SellerCoupon> updateCoupon(qint64 id, JsonValue changes);
    // updateCoupon with {"is_active": active}.
    QCoro::Task<SellerCoupon> setCouponActive(qint64 id, bool active);
    // DELETE /seller/coupons/{id}, without a body.
    QCoro::Task<void> deleteCoupon(qint64 id);

    // GET /seller/promotions with "status", "flash" ("1" when on, else left out), "q"
    // and "page". Each promotion's countdown is fixed by the server clock of the answer.
    QCoro::Task<PagedList<SellerPromotion>> promotions(bool flashOnly, int page, QString search = QString(),
                                                       QString status = QString());
    // POST /seller/promotions with the input's body.
    QCoro::Task<SellerPromotion> createPromotion(PromotionInput input);
    // PATCH /seller/promotions/{id} with the changed keys as given.
    QCoro::Task<SellerPromotion> updatePromotion(qint64 id, JsonValue changes);
    // DELETE /seller/promotions/{id}, without a body (the server drops its items too).
    QCoro::Task<void> deletePromotion(qint64 id);

    // GET /seller/reviews with "rating", "unanswered" ("1" when on), "status" and "page".
    QCoro::Task<PagedList<SellerProductReview>> reviews(int page, std::optional<int> rating = std::nullopt,
                                                        QString status = QString(), bool unanswered = false);
    // POST /seller/reviews/{id}/reply with {"body": text}; none when "data" is not an object.
    QCoro::Task<std::optional<SellerProductReview>> replyReview(qint64 id, QString text);
    // GET /seller/shop-reviews, as reviews.
    QCoro::Task<PagedList<ShopReview>> shopReviews(int page, std::optional<int> rating = std::nullopt,
                                                   QString status = QString(), bool unanswered = false);
    // POST /seller/shop-reviews/{id}/reply with {"body": text}; none when "data" is not an object.
    QCoro::Task<std::optional<ShopReview>> replyShopReview(qint64 id, QString text);

    // GET /seller/ads with "status" (none for every ad) and "page".
    QCoro::Task<PagedList<SellerAd>> ads(int page, QString status = QString());
    // GET /seller/ads/options.
    QCoro::Task<AdOptions> adOptions();
    // POST /seller/ads/quote with the request's body; the token cancels it ("cancelled").
    QCoro::Task<AdQuote> quoteAd(AdRequest request, CancelToken token = CancelToken());
    // POST /seller/ads with the request's body and an "Idempotency-Key": the same key
    // while an earlier purchase of the same request has no known outcome (lost answer,
    // time-out, 5xx), also after the page that sent it has closed; a new key after a
    // definite answer (a refusal for lack of money too) or for another request.
    QCoro::Task<AdResult> purchaseAd(AdRequest request);
    // POST /seller/ads/{id}/cancel, without a body.
    QCoro::Task<AdResult> cancelAd(qint64 id);

    // GET /seller/promotions/{id}/items with "page".
    QCoro::Task<PagedList<SellerPromotionItem>> promotionItems(qint64 promotionId, int page);
    // POST /seller/promotions/{id}/items with {"variant_id", "special_price_toman", "quota"};
    // a value not given goes as null.
    QCoro::Task<SellerPromotionItem> addPromotionItem(qint64 promotionId, std::optional<qint64> quota,
                                                      std::optional<qint64> specialPriceToman, qint64 variantId);
    // PATCH /seller/promotions/{id}/items/{itemId} with {"special_price_toman", "quota"}.
    QCoro::Task<SellerPromotionItem> updatePromotionItem(qint64 promotionId, qint64 itemId, std::optional<qint64> quota,
                                                         std::optional<qint64> specialPriceToman);
    // DELETE /seller/promotions/{id}/items/{itemId}, without a body.
    QCoro::Task<void> deletePromotionItem(qint64 promotionId, qint64 itemId);

private:
    QPointer<ApiClient> m_api;
    IdempotencyKeys m_adKeys;
};

// Kept for the application's life, over the one API client.
SellerMarketingRepository *sellerMarketingRepositoryProvider(Scope &scope);

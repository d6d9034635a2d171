#pragma once
// The marketing tools' one gateway to the web API (coupons and reviews today; promotions
// and ads join it). One method per endpoint; every id joined into a path as one
// segment; no cache and no state. Failures are the client's ApiException, passed on
// unchanged. A list sends no page size (the server's applies); an empty status or
// search is left out of the query.
#include "core/api/api_response.h"
#include "features/seller/marketing/marketing_review.h"
#include "features/seller/marketing/seller_coupon.h"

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

private:
    QPointer<ApiClient> m_api;
};

// Kept for the application's life, over the one API client.
SellerMarketingRepository *sellerMarketingRepositoryProvider(Scope &scope);

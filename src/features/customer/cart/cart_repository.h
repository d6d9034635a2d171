#pragma once
#include "features/customer/cart/cart_models.h"

#include <QCoroTask>
#include <QObject>
#include <optional>

class ApiClient;
class Scope;

// The cart's web API: one call per cart action; every call answers with the whole
// cart. Failures are the client's ApiException, passed on unchanged.
class CartRepository : public QObject {
    Q_OBJECT
public:
    explicit CartRepository(ApiClient *api, QObject *parent = nullptr);

    QCoro::Task<Cart> get();
    // "listing_variant_id" is sent only with exact true and a listing variant given.
    QCoro::Task<Cart> add(qint64 variantId, int qty, bool exact, std::optional<qint64> listingVariantId);
    QCoro::Task<Cart> updateQty(qint64 lineId, int qty);
    QCoro::Task<Cart> remove(qint64 lineId);
    QCoro::Task<Cart> saveForLater(qint64 lineId);
    QCoro::Task<Cart> removeSaved(qint64 savedId);
    QCoro::Task<Cart> moveToCart(qint64 savedId);
    QCoro::Task<Cart> applyCoupon(QString code);
    QCoro::Task<Cart> removeCoupon();

private:
    ApiClient *m_api;
};

CartRepository *cartRepositoryProvider(Scope &scope);

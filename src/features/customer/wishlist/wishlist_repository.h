#pragma once
#include "features/customer/catalog/product_models.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

class ApiClient;
class Scope;

// The signed-in customer's wishlist on the server.
class WishlistRepository : public QObject {
    Q_OBJECT
public:
    explicit WishlistRepository(ApiClient *api, QObject *parent = nullptr);

    // The wishlisted product ids; elements that are not integers are dropped.
    QCoro::Task<QList<qint64>> ids();
    QCoro::Task<QList<ProductCard>> list();
    QCoro::Task<void> add(qint64 productId);
    QCoro::Task<void> remove(qint64 productId);
    QCoro::Task<void> clear();

private:
    ApiClient *m_api;
};

WishlistRepository *wishlistRepositoryProvider(Scope &scope);

#pragma once
// The customer catalogue's door to the web API: one asynchronous method per
// endpoint, each turning its arguments into one ApiClient call and the answer into
// the catalogue models. Failures reach the caller as ApiException, unchanged.
#include "core/api/api_response.h"
#include "core/async/async_value.h"
#include "features/customer/catalog/product_filter.h"
#include "features/customer/catalog/product_models.h"
#include "features/customer/catalog/review_models.h"
#include "features/customer/catalog/taxonomy_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class ApiClient;
class Scope;

// One page of a product list and the sponsored cards sent with it.
struct ProductPage {
    PagedList<ProductCard> products;
    QList<ProductCard> sponsored;
};

// A product page as it came, with the version tag of the answer.
struct RawProduct {
    std::optional<QString> etag;
    JsonValue json; // the "data" object
};

class CatalogRepository : public QObject {
    Q_OBJECT
public:
    static constexpr int kPageSize = 24;

    explicit CatalogRepository(ApiClient *client, QObject *parent = nullptr);

    // GET /products with the filter's query, "page" and "per_page" 24.
    QCoro::Task<ProductPage> products(ProductFilter filter, int page);
    // GET /products/{slug}; "offer" and "variant" only when given.
    QCoro::Task<Product> product(QString slug, std::optional<qint64> offer = std::nullopt,
                                 std::optional<qint64> variant = std::nullopt);
    // The same as a conditional request with the stored tag; none for 304.
    QCoro::Task<std::optional<RawProduct>> productRaw(QString slug, std::optional<QString> etag);
    QCoro::Task<QList<Offer>> offers(qint64 productId, std::optional<qint64> variantId = std::nullopt);
    // Guest GET /products/facets with the filter's query without the sort.
    QCoro::Task<Facets> facets(ProductFilter filter);
    // GET /compare?ids=...; no request for an empty list.
    QCoro::Task<QList<Product>> compare(QList<qint64> ids);
    // POST /search/log; never fails.
    QCoro::Task<void> logSearch(QString q, int results);
    QCoro::Task<void> postReview(qint64 productId, QString body, QStringList cons, QStringList pros, int rating,
                                 std::optional<bool> recommended, QString title);
    // "up" or "down".
    QCoro::Task<void> vote(qint64 reviewId, QString vote);
    QCoro::Task<void> postQuestion(qint64 productId, QString body);
    // "back_in_stock" or "price_drop"; gives the server's message, if any.
    QCoro::Task<std::optional<QString>> postAlert(qint64 productId, std::optional<QString> email,
                                                  std::optional<QString> mobile, std::optional<qint64> targetPriceToman,
                                                  QString type, std::optional<qint64> variantId);
    QCoro::Task<QList<ProductCard>> recentlyViewed();
    // Guest GET /categories/{slug}.
    QCoro::Task<CategoryDetail> category(QString slug);
    QCoro::Task<SuggestResult> suggest(QString q);
    QCoro::Task<PagedList<Review>> reviews(qint64 productId, int page);
    QCoro::Task<PagedList<Question>> questions(qint64 productId, int page);

private:
    ApiClient &client() const;
    QPointer<ApiClient> m_client;
};

// The repository over the scope's client; made again when the client is.
CatalogRepository *catalogRepositoryProvider(Scope &scope);

// A category's page data, per slug, while a screen watches it.
std::shared_ptr<AsyncValue<CategoryDetail>> categoryDetailProvider(Scope &scope, const QString &slug);
// The recently viewed products, fetched again whenever a screen watches them anew.
std::shared_ptr<AsyncValue<QList<ProductCard>>> recentlyViewedProvider(Scope &scope);
// A product's offers for a variant (all offers of the default variant without one).
std::shared_ptr<AsyncValue<QList<Offer>>> productOffersProvider(Scope &scope, qint64 productId,
                                                                std::optional<qint64> variantId);

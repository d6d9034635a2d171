#pragma once
// The web API door of the public content around the catalogue: brands, shops with
// following and reviews, promotions, the blog with comments, the contact form and
// guest order tracking. Failures reach the caller as ApiException, unchanged.
#include "core/api/api_response.h"
#include "core/async/async_value.h"
#include "features/customer/catalog/content_models.h"
#include "features/customer/catalog/product_models.h"
#include "features/customer/catalog/taxonomy_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class ApiClient;
class Scope;

class ContentRepository : public QObject {
    Q_OBJECT
public:
    explicit ContentRepository(ApiClient *client, QObject *parent = nullptr);

    // Guest GET /brands/{slug}: the data's "brand" object, else the data itself.
    QCoro::Task<Brand> brand(QString slug);
    // GET /sellers/{slug} (with the token: the answer says whether the user follows).
    QCoro::Task<SellerDetail> seller(QString slug);
    QCoro::Task<void> follow(qint64 sellerId);
    QCoro::Task<void> unfollow(qint64 sellerId);
    // Guest GET /promotions/{slug}: the data's "promotion" object, else the data itself.
    QCoro::Task<Promotion> promotion(QString slug);
    // Guest GET /blog/{slug}.
    QCoro::Task<PostDetail> post(QString slug);
    QCoro::Task<void> postComment(qint64 postId, QString body, std::optional<qint64> parentId = std::nullopt);
    // POST /contact; the contact text goes as "email" when it holds "@", else as "mobile".
    QCoro::Task<void> contact(QString contact, QString message, QString name, QString subject);
    // Guest POST /orders/track.
    QCoro::Task<TrackedOrder> trackOrder(QString mobile, QString number);

    // Guest GET /sellers with "page" and "q".
    QCoro::Task<PagedList<SellerCard>> sellers(int page, std::optional<QString> q = std::nullopt);
    QCoro::Task<PagedList<SellerReview>> sellerReviews(QString slug, int page);
    // Guest GET /blog with "page" and "category".
    QCoro::Task<PagedList<PostCard>> blog(std::optional<QString> category, int page);
    // The blog categories carried in a blog page's meta data.
    static QList<BlogCategory> blogCategories(const PagedList<PostCard> &page);

private:
    ApiClient &client() const;
    QPointer<ApiClient> m_client;
};

ContentRepository *contentRepositoryProvider(Scope &scope);

// Single items per slug, each while a screen watches it; a screen that changes one
// on the server invalidates its key (Scope::invalidateFamily with the provider's name).
std::shared_ptr<AsyncValue<Brand>> brandProvider(Scope &scope, const QString &slug);
std::shared_ptr<AsyncValue<SellerDetail>> sellerDetailProvider(Scope &scope, const QString &slug);
std::shared_ptr<AsyncValue<Promotion>> promotionProvider(Scope &scope, const QString &slug);
std::shared_ptr<AsyncValue<PostDetail>> postProvider(Scope &scope, const QString &slug);

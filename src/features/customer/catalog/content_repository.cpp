/*
 * Loads and sends the public content through the API client, and offers single items as values
 * shared through the scope. A loading method builds its path or query, awaits the client and gives
 * the answer to the reader of its type; methods that only send return nothing. The providers at
 * the end join this to the scope: contentItem makes an AsyncValue for a family and slug, and its
 * loader calls the matching repository method. The repository depends on the API client, so it is
 * invalidated together with it.
 */
#include "features/customer/catalog/content_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_path.h"
#include "core/scope/scope.h"
#include "features/customer/catalog/catalog_reading.h"

namespace {
// The object under a key of the data when there is one, else the data itself.
const JsonValue &itemOf(const ApiResponse &response, const char *key)
{
    // The result is a reference into the response, which must therefore outlive it. Callers hold
    // the response in a local until fromJson has built its value.
    const JsonValue &data = response.dataMap();
    const JsonValue &inner = Json::at(data, key);
    return inner.is_object() ? inner : data;
}
} // namespace

ContentRepository::ContentRepository(ApiClient *client, QObject *parent)
    : QObject(parent), m_client(client)
{
}

ApiClient &ContentRepository::client() const
{
    // The request methods call this inside their coroutine, so the exception surfaces where the
    // task is awaited, not at the call.
    if (!m_client)
        throw ApiException::ofCode(QStringLiteral("unknown"));
    return *m_client;
}

// The slug is taken by value, as in the other coroutines here: the frame then owns a copy, while a
// reference could dangle once the coroutine is suspended.
QCoro::Task<Brand> ContentRepository::brand(QString slug)
{
    const QString path = ApiPath::of(QStringLiteral("/brands/{}"), {slug});
    const ApiResponse response = co_await client().get(path, nullptr, RequestOptions::guest());
    co_return Brand::fromJson(itemOf(response, "brand"));
}

QCoro::Task<SellerDetail> ContentRepository::seller(QString slug)
{
    const QString path = ApiPath::of(QStringLiteral("/sellers/{}"), {slug});
    // Sent without the guest options, unlike the brand, because the answer includes whether this
    // customer follows the shop.
    const ApiResponse response = co_await client().get(path);
    co_return SellerDetail::fromJson(response.dataMap());
}

QCoro::Task<void> ContentRepository::follow(qint64 sellerId)
{
    const QString path = ApiPath::of(QStringLiteral("/sellers/{}/follow"), {ApiPath::segment(sellerId)});
    co_await client().post(path);
}

QCoro::Task<void> ContentRepository::unfollow(qint64 sellerId)
{
    // The path is the same as in follow; only the HTTP method tells the two apart.
    const QString path = ApiPath::of(QStringLiteral("/sellers/{}/follow"), {ApiPath::segment(sellerId)});
    co_await client().del(path);
}

QCoro::Task<Promotion> ContentRepository::promotion(QString slug)
{
    const QString path = ApiPath::of(QStringLiteral("/promotions/{}"), {slug});
    const ApiResponse response = co_await client().get(path, nullptr, RequestOptions::guest());
    // The object is always there, so the reading always gives a promotion.
    co_return Promotion::fromJson(itemOf(response, "promotion")).value_or(Promotion{});
}

QCoro::Task<PostDetail> ContentRepository::post(QString slug)
{
    const QString path = ApiPath::of(QStringLiteral("/blog/{}"), {slug});
    const ApiResponse response = co_await client().get(path, nullptr, RequestOptions::guest());
    co_return PostDetail::fromJson(response.dataMap());
}

QCoro::Task<void> ContentRepository::postComment(qint64 postId, QString body, std::optional<qint64> parentId)
{
    JsonValue payload = JsonValue::object();
    payload["body"] = body.toStdString();
    // A comment on the post itself sends no parent_id at all, and only a reply names the comment
    // it answers.
    if (parentId)
        payload["parent_id"] = *parentId;
    const QString path = ApiPath::of(QStringLiteral("/blog/{}/comments"), {ApiPath::segment(postId)});
    co_await client().post(path, payload);
}

QCoro::Task<void> ContentRepository::contact(QString contact, QString message, QString name, QString subject)
{
    JsonValue payload = JsonValue::object();
    payload["name"] = name.toStdString();
    // One input serves both kinds of contact, and the @ alone decides the key: "a@b" is sent as
    // email, "123" as mobile. The text itself is not checked or changed here.
    payload[contact.contains(QLatin1Char('@')) ? "email" : "mobile"] = contact.toStdString();
    payload["subject"] = subject.toStdString();
    payload["message"] = message.toStdString();
    co_await client().post(QStringLiteral("/contact"), payload);
}

QCoro::Task<TrackedOrder> ContentRepository::trackOrder(QString mobile, QString number)
{
    JsonValue payload = JsonValue::object();
    payload["number"] = number.toStdString();
    payload["mobile"] = mobile.toStdString();
    const ApiResponse response = co_await client().post(QStringLiteral("/orders/track"), payload, RequestOptions::guest());
    co_return TrackedOrder::fromJson(response.dataMap());
}

QCoro::Task<PagedList<SellerCard>> ContentRepository::sellers(int page, std::optional<QString> q)
{
    JsonValue query = JsonValue::object();
    query["page"] = page;
    // With no search text the key is still set, to a JSON null. An empty string is not the same
    // case and is passed on as it is.
    query["q"] = q ? JsonValue(q->toStdString()) : JsonValue();
    const ApiResponse response = co_await client().get(QStringLiteral("/sellers"), query, RequestOptions::guest());
    co_return response.paged<SellerCard>(&SellerCard::fromJson);
}

QCoro::Task<PagedList<SellerReview>> ContentRepository::sellerReviews(QString slug, int page)
{
    const QString path = ApiPath::of(QStringLiteral("/sellers/{}/reviews"), {slug});
    JsonValue query = JsonValue::object();
    query["page"] = page;
    const ApiResponse response = co_await client().get(path, query);
    co_return response.paged<SellerReview>(&SellerReview::fromJson);
}

QCoro::Task<PagedList<PostCard>> ContentRepository::blog(std::optional<QString> category, int page)
{
    JsonValue query = JsonValue::object();
    query["page"] = page;
    // Null stands for no category filter, in the same way as q in sellers.
    query["category"] = category ? JsonValue(category->toStdString()) : JsonValue();
    const ApiResponse response = co_await client().get(QStringLiteral("/blog"), query, RequestOptions::guest());
    co_return response.paged<PostCard>(&PostCard::fromJson);
}

QList<BlogCategory> ContentRepository::blogCategories(const PagedList<PostCard> &page)
{
    // The categories travel in the meta of a blog page already loaded, so reading them takes no
    // request of their own.
    return CatalogReading::list<BlogCategory>(Json::at(page.meta, "categories"), &BlogCategory::fromJson);
}

ContentRepository *contentRepositoryProvider(Scope &scope)
{
    // Static, so the lambdas can use it without a capture; the inner one may run long after this
    // function has returned.
    static const QString name = QStringLiteral("contentRepository");
    return scope.kept<ContentRepository>(name, [](Scope &s) {
        auto *repository = new ContentRepository(apiClientProvider(s));
        // The repository holds on to the client it was built with, so it has to be given up when
        // that client is. With the repository as the context object, the connection ends when it
        // is destroyed.
        QObject::connect(&s, &Scope::invalidated, repository, [&s](const QString &what) {
            if (what == u"apiClient")
                s.invalidate(name);
        });
        return repository;
    });
}

namespace {
// Common body of the providers below; T is named by the caller and Call is deduced. Family and
// slug together identify a value, so each provider needs its own family name, or a brand and a
// post with the same slug would collide.
template <class T, class Call>
std::shared_ptr<AsyncValue<T>> contentItem(Scope &scope, const char *family, const QString &slug, Call call)
{
    return scope.watchFamily<AsyncValue<T>>(QString::fromLatin1(family), slug, [call](Scope &s, const QString &key) {
        // The loader can run after this repository was deleted. A QPointer turns null then, and
        // the load ends with the code "cancelled" instead of using a dead object.
        QPointer<ContentRepository> repository(contentRepositoryProvider(s));
        return new AsyncValue<T>([repository, call, key] {
            if (!repository)
                throw ApiException::ofCode(QStringLiteral("cancelled"));
            return call(*repository, key);
        });
    });
}
} // namespace

std::shared_ptr<AsyncValue<Brand>> brandProvider(Scope &scope, const QString &slug)
{
    return contentItem<Brand>(scope, "brand", slug, [](ContentRepository &r, const QString &key) { return r.brand(key); });
}

std::shared_ptr<AsyncValue<SellerDetail>> sellerDetailProvider(Scope &scope, const QString &slug)
{
    // The key is the slug as the scope passes it back. The repository method copies it, so the
    // running task does not depend on this reference.
    return contentItem<SellerDetail>(scope, "sellerDetail", slug,
                                     [](ContentRepository &r, const QString &key) { return r.seller(key); });
}

std::shared_ptr<AsyncValue<Promotion>> promotionProvider(Scope &scope, const QString &slug)
{
    return contentItem<Promotion>(scope, "promotion", slug,
                                  [](ContentRepository &r, const QString &key) { return r.promotion(key); });
}

std::shared_ptr<AsyncValue<PostDetail>> postProvider(Scope &scope, const QString &slug)
{
    // A further kind of item needs the same three parts: a family name, a repository method that
    // takes the slug, and a lambda joining them.
    return contentItem<PostDetail>(scope, "post", slug, [](ContentRepository &r, const QString &key) { return r.post(key); });
}

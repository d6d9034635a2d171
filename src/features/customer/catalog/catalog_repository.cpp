/*
 * Sends the catalogue's requests and shares some of their results through the scope. Each
 * repository method builds a path with a query or body, awaits the client and parses the answer
 * into models. The methods take their arguments by value, because a coroutine can outlive the
 * caller's variables. The repository itself is kept in the scope until the client is invalidated,
 * and the last three providers wrap its fetches in AsyncValue objects that reach it through a
 * guarded pointer.
 */
#include "features/customer/catalog/catalog_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_path.h"
#include "core/scope/scope.h"
#include "features/customer/catalog/catalog_reading.h"

CatalogRepository::CatalogRepository(ApiClient *client, QObject *parent)
    : QObject(parent), m_client(client)
{
}

ApiClient &CatalogRepository::client() const
{
    // The QPointer turns null when the client is destroyed, so a call made after that ends in an
    // ApiException instead of a null dereference. Inside a coroutine the exception reaches whoever
    // awaits the task.
    if (!m_client)
        throw ApiException::ofCode(QStringLiteral("unknown"));
    return *m_client;
}

QCoro::Task<ProductPage> CatalogRepository::products(ProductFilter filter, int page)
{
    JsonValue query = filter.toQuery();
    // The paging keys are written after the filter's own, so they win if the filter ever sets the
    // same names.
    query["page"] = page;
    query["per_page"] = kPageSize;
    const ApiResponse response = co_await client().get(QStringLiteral("/products"), query);
    ProductPage result;
    result.products = response.paged<ProductCard>(&ProductCard::fromJson);
    // Sponsored cards come in the answer's meta, apart from the page's data, so they do not mix
    // with the paged products. An answer without them gives an empty list.
    result.sponsored = CatalogReading::list<ProductCard>(Json::at(response.meta, "sponsored"), &ProductCard::fromJson);
    co_return result;
}

QCoro::Task<Product> CatalogRepository::product(QString slug, std::optional<qint64> offer, std::optional<qint64> variant)
{
    const QString path = ApiPath::of(QStringLiteral("/products/{}"), {slug});
    JsonValue query = JsonValue::object();
    // An absent id leaves its key out altogether, so the server sees no "offer" rather than a null
    // or zero one.
    if (offer)
        query["offer"] = *offer;
    if (variant)
        query["variant"] = *variant;
    const ApiResponse response = co_await client().get(path, query);
    co_return Product::fromJson(response.dataMap());
}

QCoro::Task<std::optional<RawProduct>> CatalogRepository::productRaw(QString slug, std::optional<QString> etag)
{
    const QString path = ApiPath::of(QStringLiteral("/products/{}"), {slug});
    // A missing tag goes in as an empty text, so the first fetch and a later check share one call.
    const ApiResponse response =
        co_await client().get(path, nullptr, RequestOptions::conditional(etag.value_or(QString())));
    // Status 304 means the stored copy is still current and brings no new body, so it must be
    // tested before the data is read. None therefore means "unchanged", not "not found"; the
    // caller goes on with the copy it has.
    if (response.statusCode == 304)
        co_return std::nullopt;
    // The JSON stays unparsed beside the tag of this same answer. The two belong together: a tag
    // stored with another body would let a later 304 confirm the wrong copy.
    co_return RawProduct{response.etag, response.dataMap()};
}

QCoro::Task<QList<Offer>> CatalogRepository::offers(qint64 productId, std::optional<qint64> variantId)
{
    const QString path = ApiPath::of(QStringLiteral("/products/{}/offers"), {ApiPath::segment(productId)});
    JsonValue query = JsonValue::object();
    if (variantId)
        query["variant"] = *variantId;
    const ApiResponse response = co_await client().get(path, query);
    QList<Offer> out;
    for (const JsonValue &object : response.dataList())
        out.append(Offer::fromJson(object));
    co_return out;
}

QCoro::Task<Facets> CatalogRepository::facets(ProductFilter filter)
{
    // The false leaves the sort out of the query, since the order has no bearing on which products
    // match.
    const ApiResponse response =
        co_await client().get(QStringLiteral("/products/facets"), filter.toQuery(false), RequestOptions::guest());
    co_return Facets::fromJson(response.dataMap());
}

QCoro::Task<QList<Product>> CatalogRepository::compare(QList<qint64> ids)
{
    QList<Product> out;
    if (ids.isEmpty())
        co_return out;
    QStringList parts;
    for (qint64 id : ids)
        parts.append(QString::number(id));
    JsonValue query = JsonValue::object();
    // The ids are joined in the caller's order with duplicates kept: 3, 8 and 5 become "3,8,5".
    query["ids"] = parts.join(QLatin1Char(',')).toStdString();
    const ApiResponse response = co_await client().get(QStringLiteral("/compare"), query);
    for (const JsonValue &object : response.dataList())
        out.append(Product::fromJson(object));
    co_return out;
}

QCoro::Task<void> CatalogRepository::logSearch(QString q, int results)
{
    // The await stands inside the try, so a failed request is caught as well as the exception
    // client() throws when the client is gone. The task then completes normally, and the caller
    // cannot tell that nothing was logged.
    try {
        JsonValue body = JsonValue::object();
        body["q"] = q.toStdString();
        body["results"] = results;
        co_await client().post(QStringLiteral("/search/log"), body);
    } catch (...) {
        // A search log that cannot be sent is not the shopper's concern.
    }
}

QCoro::Task<void> CatalogRepository::postReview(qint64 productId, QString body, QStringList cons, QStringList pros,
                                                int rating, std::optional<bool> recommended, QString title)
{
    const QString path = ApiPath::of(QStringLiteral("/products/{}/reviews"), {ApiPath::segment(productId)});
    JsonValue payload = JsonValue::object();
    payload["rating"] = rating;
    payload["body"] = body.toStdString();
    // Title, pros and cons are left out when empty, so the payload holds only what was filled in
    // besides the rating and the body.
    if (!title.isEmpty())
        payload["title"] = title.toStdString();
    // Starting from array() makes the value a JSON list from the outset, and the entries keep
    // their order.
    auto texts = [](const QStringList &list) {
        JsonValue out = JsonValue::array();
        for (const QString &s : list)
            out.push_back(s.toStdString());
        return out;
    };
    if (!pros.isEmpty())
        payload["pros"] = texts(pros);
    if (!cons.isEmpty())
        payload["cons"] = texts(cons);
    // This tells three states apart: true and false are both sent, while no answer leaves the key
    // out. Testing the value instead of the optional would lose a "not recommended".
    if (recommended)
        payload["recommended"] = *recommended;
    co_await client().post(path, payload);
}

QCoro::Task<void> CatalogRepository::vote(qint64 reviewId, QString vote)
{
    const QString path = ApiPath::of(QStringLiteral("/reviews/{}/vote"), {ApiPath::segment(reviewId)});
    JsonValue body = JsonValue::object();
    body["vote"] = vote.toStdString();
    co_await client().post(path, body);
}

QCoro::Task<void> CatalogRepository::postQuestion(qint64 productId, QString body)
{
    const QString path = ApiPath::of(QStringLiteral("/products/{}/questions"), {ApiPath::segment(productId)});
    JsonValue payload = JsonValue::object();
    payload["body"] = body.toStdString();
    co_await client().post(path, payload);
}

QCoro::Task<std::optional<QString>> CatalogRepository::postAlert(qint64 productId, std::optional<QString> email,
                                                                 std::optional<QString> mobile,
                                                                 std::optional<qint64> targetPriceToman, QString type,
                                                                 std::optional<qint64> variantId)
{
    const QString path = ApiPath::of(QStringLiteral("/products/{}/alerts"), {ApiPath::segment(productId)});
    JsonValue payload = JsonValue::object();
    payload["type"] = type.toStdString();
    if (variantId)
        payload["variant_id"] = *variantId;
    // An empty contact text counts as none, so a blank input field is not sent as an address.
    if (mobile && !mobile->isEmpty())
        payload["mobile"] = mobile->toStdString();
    if (email && !email->isEmpty())
        payload["email"] = email->toStdString();
    // The target goes out only for the exact type "price_drop" and a price above zero; otherwise
    // it is dropped without an error. It travels as text, so 250000 is sent as "250000".
    if (type == u"price_drop" && targetPriceToman && *targetPriceToman > 0)
        payload["target_price_toman"] = QString::number(*targetPriceToman).toStdString();
    const ApiResponse response = co_await client().post(path, payload);
    // The message is optional: an answer without one still counts as success and gives none.
    co_return Json::stringOrNull(Json::at(response.data, "message"));
}

QCoro::Task<QList<ProductCard>> CatalogRepository::recentlyViewed()
{
    const ApiResponse response = co_await client().get(QStringLiteral("/recently-viewed"));
    QList<ProductCard> out;
    for (const JsonValue &object : response.dataList())
        out.append(ProductCard::fromJson(object));
    co_return out;
}

QCoro::Task<CategoryDetail> CatalogRepository::category(QString slug)
{
    const QString path = ApiPath::of(QStringLiteral("/categories/{}"), {slug});
    // A category takes no query, hence the nullptr. Of the reads here, only this one and facets
    // are sent with the guest options.
    const ApiResponse response = co_await client().get(path, nullptr, RequestOptions::guest());
    co_return CategoryDetail::fromJson(response.dataMap());
}

QCoro::Task<SuggestResult> CatalogRepository::suggest(QString q)
{
    JsonValue query = JsonValue::object();
    query["q"] = q.toStdString();
    const ApiResponse response = co_await client().get(QStringLiteral("/search/suggest"), query);
    co_return SuggestResult::fromJson(response.dataMap());
}

QCoro::Task<PagedList<Review>> CatalogRepository::reviews(qint64 productId, int page)
{
    const QString path = ApiPath::of(QStringLiteral("/products/{}/reviews"), {ApiPath::segment(productId)});
    JsonValue query = JsonValue::object();
    query["page"] = page;
    // Each page asks for the same order, so page 2 carries on from page 1 instead of being cut
    // from another sorting.
    query["sort"] = "newest";
    const ApiResponse response = co_await client().get(path, query);
    co_return response.paged<Review>(&Review::fromJson);
}

QCoro::Task<PagedList<Question>> CatalogRepository::questions(qint64 productId, int page)
{
    const QString path = ApiPath::of(QStringLiteral("/products/{}/questions"), {ApiPath::segment(productId)});
    JsonValue query = JsonValue::object();
    query["page"] = page;
    const ApiResponse response = co_await client().get(path, query);
    co_return response.paged<Question>(&Question::fromJson);
}

CatalogRepository *catalogRepositoryProvider(Scope &scope)
{
    // Being static, the name can be used in both lambdas without a capture, and it outlives this
    // call. Keeping and invalidating share it, so they cannot drift apart.
    static const QString name = QStringLiteral("catalogRepository");
    return scope.kept<CatalogRepository>(name, [](Scope &s) {
        auto *repository = new CatalogRepository(apiClientProvider(s));
        // A new client makes a new repository.
        QObject::connect(&s, &Scope::invalidated, repository, [&s](const QString &what) {
            // The signal also reports other entries, which are ignored here. As the repository is
            // the connection's context object, Qt cuts the link when it is destroyed, so an old
            // repository does not invalidate its successor.
            if (what == u"apiClient")
                s.invalidate(name);
        });
        return repository;
    });
}

namespace {
// A fetch through the scope's repository that fails cleanly once the repository is
// gone (it is made again with a new client).
template <class Call>
auto throughRepository(Scope &scope, Call call)
{
    // The pointer is taken once, when the value is made, and is not looked up again. A value that
    // outlives its repository does not move over to the new one; its next fetch fails as
    // cancelled.
    QPointer<CatalogRepository> repository(catalogRepositoryProvider(scope));
    return [repository, call] {
        // The test runs at each fetch, because the repository can go between the making of the
        // value and a later refresh.
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        return call(*repository);
    };
}
} // namespace

std::shared_ptr<AsyncValue<CategoryDetail>> categoryDetailProvider(Scope &scope, const QString &slug)
{
    // The slug is the family key, so watchers of one slug are served by the same entry. The inner
    // lambda copies the key because the fetch can run after the factory has returned.
    return scope.watchFamily<AsyncValue<CategoryDetail>>(
        QStringLiteral("categoryDetail"), slug, [](Scope &s, const QString &key) {
            return new AsyncValue<CategoryDetail>(
                throughRepository(s, [key](CatalogRepository &r) { return r.category(key); }));
        });
}

std::shared_ptr<AsyncValue<QList<ProductCard>>> recentlyViewedProvider(Scope &scope)
{
    return scope.watch<AsyncValue<QList<ProductCard>>>(QStringLiteral("recentlyViewed"), [](Scope &s) {
        return new AsyncValue<QList<ProductCard>>(throughRepository(s, [](CatalogRepository &r) { return r.recentlyViewed(); }));
    });
}

std::shared_ptr<AsyncValue<QList<Offer>>> productOffersProvider(Scope &scope, qint64 productId, std::optional<qint64> variantId)
{
    // Product 42 with variant 7 gives "42:7", and without a variant "42:none". The colon keeps
    // product 4 with variant 27 ("4:27") apart from it, and "none" cannot clash with a number.
    const QString key = QString::number(productId) + QLatin1Char(':') + (variantId ? QString::number(*variantId) : QStringLiteral("none"));
    // The factory captures the ids themselves, so the key text is never parsed back.
    return scope.watchFamily<AsyncValue<QList<Offer>>>(
        QStringLiteral("productOffers"), key, [productId, variantId](Scope &s, const QString &) {
            return new AsyncValue<QList<Offer>>(throughRepository(
                s, [productId, variantId](CatalogRepository &r) { return r.offers(productId, variantId); }));
        });
}

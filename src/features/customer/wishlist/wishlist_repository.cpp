/*
 * Turns wishlist calls into requests under one server path and their JSON replies into ids or
 * product cards. POST or DELETE on a product's own path adds or removes it, while DELETE on the
 * bare path empties the whole list. Nothing is kept between calls, and errors from the client pass
 * through to whoever awaits the task. The provider at the end keeps one repository per scope.
 */
#include "features/customer/wishlist/wishlist_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_path.h"
#include "core/scope/scope.h"

namespace {
QString productPath(qint64 productId)
{
    return QStringLiteral("/wishlist/") + ApiPath::segment(productId);
}

QList<qint64> idsOf(const ApiResponse &response)
{
    QList<qint64> ids;
    // A reply whose data is not an array counts as an empty wishlist, not as an error.
    if (!response.data.is_array())
        return ids;
    for (const JsonValue &element : response.data)
        if (const auto id = Json::intOrNull(element))
            ids.append(*id);
    return ids;
}

QList<ProductCard> cardsOf(const ApiResponse &response)
{
    QList<ProductCard> cards;
    for (const JsonValue &element : response.dataList())
        cards.append(ProductCard::fromJson(element));
    return cards;
}
} // namespace

WishlistRepository::WishlistRepository(ApiClient *api, QObject *parent) : QObject(parent), m_api(api) {}

QCoro::Task<QList<qint64>> WishlistRepository::ids()
{
    co_return idsOf(co_await m_api->get(QStringLiteral("/wishlist/ids")));
}

QCoro::Task<QList<ProductCard>> WishlistRepository::list()
{
    co_return cardsOf(co_await m_api->get(QStringLiteral("/wishlist")));
}

QCoro::Task<void> WishlistRepository::add(qint64 productId)
{
    co_await m_api->post(productPath(productId));
}

QCoro::Task<void> WishlistRepository::remove(qint64 productId)
{
    co_await m_api->del(productPath(productId));
}

QCoro::Task<void> WishlistRepository::clear()
{
    co_await m_api->del(QStringLiteral("/wishlist"));
}

WishlistRepository *wishlistRepositoryProvider(Scope &scope)
{
    static const QString name = QStringLiteral("wishlistRepository");
    return scope.kept<WishlistRepository>(name, [](Scope &s) {
        auto *repository = new WishlistRepository(apiClientProvider(s));
        // A new client makes a new repository.
        QObject::connect(&s, &Scope::invalidated, repository, [&s](const QString &what) {
            // The repository holds the client it was built with, so it has to go when the client
            // does. With the repository as the connection's context, the handler ends together
            // with it.
            if (what == u"apiClient")
                s.invalidate(name);
        });
        return repository;
    });
}

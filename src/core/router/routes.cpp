/*
 * Turns slugs, ids and search values into location texts, and tells which finished locations need
 * a login or belong to the seller pages. The builders use joined() for plain paths and
 * LocationCodec where a query or an encoded segment is needed; they do not validate, so an empty
 * slug or a negative id is written as given. The predicates go the other way, parsing a location
 * and testing its path against fixed prefixes. No state is held between calls.
 */
#include "core/router/routes.h"

#include "core/router/route_location.h"

namespace {
// `value` is not escaped here, so a "/", "?" or "#" in it would change the shape of the location;
// callers encode it first where that can happen.
QString joined(const char *prefix, const QString &value, const char *suffix = "")
{
    return QLatin1String(prefix) + value + QLatin1String(suffix);
}

bool startsWithAny(const QString &path, std::initializer_list<const char *> prefixes)
{
    for (const char *p : prefixes) {
        if (path.startsWith(QLatin1String(p)))
            return true;
    }
    return false;
}
} // namespace

QString Routes::pagePath(const QString &slug) { return joined("/c/page/", slug); }

QString Routes::productPath(const QString &slug, const QString &hero)
{
    const QString path = joined("/c/product/", slug);
    // Without this return an empty hero would still leave its key behind: "/c/product/abc?hero".
    if (hero.isEmpty())
        return path;
    return LocationCodec::build(path, {{QStringLiteral("hero"), hero}});
}

QString Routes::productsPath(const QueryItems &query)
{
    return LocationCodec::build(QStringLiteral("/c/products"), query);
}

QString Routes::productsPath(const QVariantMap &query)
{
    // A QVariantMap iterates in key order, so {sort, brand} is handed on as brand, sort; the list
    // overload passes on the caller's order.
    QueryItems items;
    for (auto it = query.cbegin(); it != query.cend(); ++it)
        items.append({it.key(), it.value().toString()});
    return productsPath(items);
}

QString Routes::categoryPath(const QString &slug) { return joined("/c/category/", slug); }
QString Routes::brandPath(const QString &slug) { return joined("/c/brand/", slug); }
QString Routes::sellerPath(const QString &slug) { return joined("/c/seller/", slug); }
QString Routes::sellerProductsPath(const QString &slug) { return joined("/c/seller/", slug, "/products"); }
QString Routes::promotionPath(const QString &slug) { return joined("/c/offers/", slug); }

QString Routes::searchPath(const QString &text)
{
    return LocationCodec::build(QStringLiteral("/c/search"), {{QStringLiteral("q"), text}});
}

QString Routes::postPath(const QString &slug) { return joined("/c/blog/", slug); }
QString Routes::helpPath(const QString &slug) { return joined("/c/help/", LocationCodec::encodeComponent(slug)); }
QString Routes::sellerHelpPath(const QString &slug) { return joined("/s/help/", LocationCodec::encodeComponent(slug)); }
QString Routes::orderPath(const QString &number) { return joined("/c/orders/", number); }
QString Routes::orderSuccessPath(const QString &number) { return joined("/c/checkout/success/", number); }
QString Routes::paymentPath(const QString &uuid) { return joined("/c/payment/", uuid); }
QString Routes::ticketPath(const QString &number) { return joined("/c/account/tickets/", number); }
QString Routes::disputePath(const QString &number) { return joined("/c/account/disputes/", number); }

QString Routes::returnRequestPath(const QString &order)
{
    return LocationCodec::build(QStringLiteral("/c/account/returns/new"), {{QStringLiteral("order"), order}});
}

QString Routes::addressEditPath(qint64 id)
{
    return joined("/c/account/addresses/", QString::number(id), "/edit");
}

QString Routes::loginPath(const QString &target)
{
    // Only the bare "/login" is caught, not "/login?x=1". Other targets are encoded whole, so
    // their own "?" and "&" stay inside the value: "/c/orders/7" gives
    // "/login?redirect=%2Fc%2Forders%2F7".
    if (target.isEmpty() || target == u"/login")
        return QStringLiteral("/login");
    return LocationCodec::build(QStringLiteral("/login"), {{QStringLiteral("redirect"), target}});
}

QString Routes::sellerOrdersPath()
{
    return LocationCodec::build(QStringLiteral("/s/orders"), {{QStringLiteral("tab"), QStringLiteral("processing")}});
}

// An order number is one segment, whatever it holds ("/", "?", "#", spaces).
QString Routes::sellerOrderPath(const QString &number)
{
    return joined("/s/orders/", LocationCodec::encodeComponent(number));
}
QString Routes::sellerTicketPath(const QString &number) { return joined("/s/tickets/", number); }
QString Routes::sellerDisputePath(const QString &number) { return joined("/s/disputes/", number); }
QString Routes::sellerReturnPath(qint64 id) { return joined("/s/returns/", QString::number(id)); }

bool Routes::requiresAuth(const QString &location)
{
    const QString path = RouteLocation::parse(location).path();
    // Must come before the prefix test, whose "/s/" would also match an invitation.
    if (path.startsWith(QLatin1String("/s/invitation/")))
        return false;
    // "/c/orders" covers the list and "/c/orders/7" alike; "/c/account/" ends in a slash, so it
    // covers the pages beneath but not "/c/account" itself.
    return startsWithAny(path, {"/c/wishlist", "/c/checkout", "/c/orders", "/c/payment", "/c/account/", "/s/"});
}

bool Routes::isSellerArea(const QString &location)
{
    return RouteLocation::parse(location).path().startsWith(QLatin1String("/s/"));
}

bool Routes::isSellerOnboarding(const QString &location)
{
    const QString path = RouteLocation::parse(location).path();
    // Compared whole, so "/s/register/x" does not count. "/s/help" is listed here because the
    // prefix "/s/help/" below matches only the pages under it.
    static const char *const exact[] = {"/s/locked", "/s/register", "/s/status", "/s/kyc", "/s/help", "/s/security"};
    for (const char *e : exact) {
        if (path == QLatin1String(e))
            return true;
    }
    return startsWithAny(path, {"/s/help/", "/s/invitation/"});
}

QString SellerP4Paths::productEditOf(qint64 id) { return joined("/s/p/", QString::number(id), "/edit"); }
QString SellerP4Paths::offerOf(qint64 masterId) { return joined("/s/catalog/", QString::number(masterId), "/offer"); }
QString SellerP4Paths::movementsOf(qint64 id) { return joined("/s/inventory/", QString::number(id), "/movements"); }
QString SellerP4Paths::promotionItemsOf(qint64 id) { return joined("/s/promotions/", QString::number(id), "/items"); }
QString SellerP4Paths::webhookDetailOf(qint64 id) { return joined("/s/webhooks/", QString::number(id)); }
QString SellerP4Paths::importDetailPath(qint64 id) { return joined("/s/import/", QString::number(id)); }

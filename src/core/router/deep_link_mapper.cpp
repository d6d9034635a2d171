/*
 * Translates outside links into in-app locations in two steps. mapUri() checks the scheme and host
 * and brings both link forms down to one list of path segments; mapPath() then picks a location by
 * the first segment, with mapSeller() taking the seller branch. looksLikeSitePath() is a cheap
 * prefix test for callers holding a bare path, and a match there does not promise that mapPath()
 * finds a location. The host list is the one piece of shared data and is built once.
 */
#include "core/router/deep_link_mapper.h"

#include "core/router/route_location.h"
#include "core/router/routes.h"

#ifndef KELVARO_SITE_HOSTS
#define KELVARO_SITE_HOSTS "zendavo.ir,www.zendavo.ir"
#endif

namespace {
// With a repeated key the first value wins: "number=1&number=2" gives 1.
std::optional<QString> valueOf(const DeepLinkMapper::QueryItems &query, const QString &key)
{
    for (const auto &pair : query) {
        if (pair.first == key)
            return pair.second;
    }
    return std::nullopt;
}

// Takes the whole segment list, "seller" included, so the seller's own segment is at index 1.
// QStringList::value() gives an empty string past the end, which lets short links be compared
// without a size check.
std::optional<QString> mapSeller(const QStringList &s)
{
    const QString second = s.value(1);
    const QString third = s.value(2);
    // Tested before the general cases, since "invitation" stands where a seller would:
    // "/seller/invitation/a/b" becomes "/s/invitation/a/b".
    if (second == u"invitation" && s.size() >= 4)
        return QStringLiteral("/s/invitation/") + third + QLatin1Char('/') + s.at(3);
    if (s.size() < 2)
        return QStringLiteral("/c/sellers");
    if (second == u"help")
        return s.size() >= 3 ? Routes::sellerHelpPath(third) : QStringLiteral("/s/help");
    if (third == u"products")
        return Routes::sellerProductsPath(second);
    return Routes::sellerPath(second);
}
} // namespace

const QStringList &DeepLinkMapper::siteHosts()
{
    static const QStringList hosts = [] {
        QStringList list;
        // Trimming allows spaces after the commas in the build setting, and lower case is what
        // isSiteHost() compares against.
        for (const QString &h : QStringLiteral(KELVARO_SITE_HOSTS).split(QLatin1Char(','), Qt::SkipEmptyParts))
            list.append(h.trimmed().toLower());
        return list;
    }();
    return hosts;
}

bool DeepLinkMapper::isSiteHost(const QString &host)
{
    const QString h = host.toLower();
    if (h.isEmpty())
        return false;
    for (const QString &site : siteHosts()) {
        // The added dot makes the match end on a label boundary; a plain suffix test would also
        // accept a longer name that merely ends in the same letters.
        if (h == site || h.endsWith(QLatin1Char('.') + site))
            return true;
    }
    return false;
}

std::optional<QString> DeepLinkMapper::mapUri(const QUrl &link)
{
    return mapUri(link.toString(QUrl::FullyEncoded));
}

std::optional<QString> DeepLinkMapper::mapUri(const QString &link)
{
    const RouteLocation loc = RouteLocation::parse(link);
    const QString host = loc.host();
    const bool ownScheme = loc.scheme() == u"zendavo";
    // An empty host passes, so a bare path such as "/faq" can be mapped as well.
    if (!ownScheme && !host.isEmpty() && !isSiteHost(host))
        return std::nullopt;
    QStringList segments = loc.segments();
    if (ownScheme && !host.isEmpty())
        segments.prepend(host);
    return mapPath(segments, loc.queryItems());
}

std::optional<QString> DeepLinkMapper::mapPath(const QStringList &s, const QueryItems &query)
{
    if (s.isEmpty())
        return QStringLiteral("/c/home");
    const QString first = s.at(0);
    const bool hasSecond = s.size() >= 2;
    const QString second = s.value(1);
    const QString third = s.value(2);
    const bool hasThird = s.size() >= 3;

    if (first == u"products")
        return Routes::productsPath(query);
    if (first == u"brands")
        return QStringLiteral("/c/brands");
    if (first == u"sellers")
        return QStringLiteral("/c/sellers");
    if (first == u"blog")
        return hasSecond ? Routes::postPath(second) : QStringLiteral("/c/blog");
    if (first == u"faq")
        return QStringLiteral("/c/faq");
    if (first == u"help")
        return hasSecond ? Routes::helpPath(second) : QStringLiteral("/c/help");
    if (first == u"contact" || first == u"contact-us")
        return QStringLiteral("/c/contact");
    if (first == u"compare")
        return QStringLiteral("/c/compare");
    if (first == u"track" || first == u"track-order" || first == u"tracking") {
        // A missing number and an empty one are treated alike: both open the plain tracking page.
        const QString number = valueOf(query, QStringLiteral("number")).value_or(QString());
        if (number.isEmpty())
            return QStringLiteral("/c/track");
        return LocationCodec::build(QStringLiteral("/c/track"), {{QStringLiteral("number"), number}});
    }
    // A product link without its second segment has no list page to fall back on and maps to
    // nothing, unlike category and brand below.
    if (first == u"product")
        return hasSecond ? std::optional<QString>(Routes::productPath(second)) : std::nullopt;
    if (first == u"category")
        return hasSecond ? Routes::categoryPath(second) : QStringLiteral("/c/categories");
    if (first == u"brand")
        return hasSecond ? Routes::brandPath(second) : QStringLiteral("/c/brands");
    if (first == u"seller")
        return mapSeller(s);
    if (first == u"offers" || first == u"promotions")
        return hasSecond ? Routes::promotionPath(second) : QStringLiteral("/c/offers");
    if (first == u"search")
        return Routes::searchPath(valueOf(query, QStringLiteral("q")).value_or(QString()));
    if (first == u"account") {
        // The detail pages need a third segment: "/account/orders/77" opens order 77, while
        // "/account/orders" falls through to the account page.
        if (hasThird && second == u"orders")
            return Routes::orderPath(third);
        if (hasThird && second == u"tickets")
            return Routes::ticketPath(third);
        if (hasThird && second == u"disputes")
            return Routes::disputePath(third);
        return QStringLiteral("/c/account");
    }
    if (first == u"application" || first == u"app") {
        if (hasThird && second == u"payment")
            return Routes::paymentPath(third);
        return std::nullopt;
    }
    if (first == u"page")
        return hasSecond ? std::optional<QString>(Routes::pagePath(second)) : std::nullopt;
    if (first == u"cart")
        return QStringLiteral("/c/cart");
    if (first == u"wishlist")
        return QStringLiteral("/c/wishlist");
    if (first == u"login")
        return QStringLiteral("/login");
    return std::nullopt;
}

bool DeepLinkMapper::looksLikeSitePath(const QString &path)
{
    // In-app locations are turned away first, so they are not mapped a second time.
    if (path.startsWith(QLatin1String("/c/")) || path.startsWith(QLatin1String("/s/")))
        return false;
    // Matched as case-sensitive prefixes, so "/track" also covers "/track-order" and "/tracking".
    // "/login" is absent although mapPath() knows it: the in-app page has the same path, and
    // mapping it would drop its query.
    static const char *const prefixes[] = {
        "/product/", "/products", "/category", "/brand", "/brands", "/seller", "/sellers", "/offers",
        "/promotions", "/search", "/account", "/application/payment/", "/app/payment/", "/page/", "/blog",
        "/faq", "/contact", "/compare", "/track", "/cart", "/wishlist", "/help"};
    for (const char *p : prefixes) {
        if (path.startsWith(QLatin1String(p)))
            return true;
    }
    return false;
}

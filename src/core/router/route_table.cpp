/*
 * Holds the app's route tables and turns a location text into the stack of pages to show. The
 * constructor flattens the tables into one ordered node list, and matching walks it until the
 * first route that consumes the whole path. A match yields a chain of steps, parents first; each
 * step becomes a page whose builder fills its arguments from a RouteContext. Routes inside a shell
 * also report the shell and the branch index. A separate lookup tells which shell tabs a page may
 * stand above, using the same branch patterns.
 */
#include "core/router/route_table.h"

#include <QMetaType>
#include <algorithm>
#include <span>

// ---------------------------------------------------------------- context

std::optional<qint64> RouteContext::parseInt(const QString &text)
{
    // Stricter than toLongLong, which would accept blanks around the number: an optional sign and
    // then ASCII digits are the whole grammar. "+12" gives 12, while "", "-", " 12" and "1.5" give
    // none.
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = (text.at(0) == u'+' || text.at(0) == u'-') ? 1 : 0;
    if (i == text.size())
        return std::nullopt;
    for (; i < text.size(); ++i) {
        // The comparison is by code unit, so Persian or other non-ASCII digits are refused.
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return std::nullopt;
    }
    bool ok = false;
    // The digits may still be too large for 64 bits: "9223372036854775808" is one above the
    // maximum, clears ok and gives none.
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<qint64> RouteContext::intParam(const QString &name) const
{
    // An absent parameter and one that is not a number both give none; a caller cannot tell them
    // apart from the result.
    if (!m_params.contains(name))
        return std::nullopt;
    return parseInt(m_params.value(name));
}

std::optional<QString> RouteContext::optionalQuery(const QString &key) const
{
    auto value = m_location.query(key);
    // An empty value counts as absent here, so "?hero=" and no "hero" at all give the same result.
    if (!value || value->isEmpty())
        return std::nullopt;
    return value;
}

std::optional<qint64> RouteContext::intQuery(const QString &key) const
{
    const auto value = m_location.query(key);
    return value ? parseInt(*value) : std::nullopt;
}

// Returns the extra object if it is of the named type, otherwise an invalid variant, which put()
// then leaves out. A page opened with the wrong kind of extra is therefore built as if it had
// none.
QVariant RouteContext::extraOf(const char *typeName) const
{
    if (!m_extra.isValid())
        return {};
    const QMetaType type = m_extra.metaType();
    // Compared without qualifiers, so that a type declared inside a namespace
    // (or a test's unnamed one) answers to its own name.
    QByteArrayView name(type.name());
    // "shop::PlaceResult" is cut to "PlaceResult"; the 2 skips both colons.
    if (const auto colons = name.lastIndexOf("::"); colons >= 0)
        name = name.sliced(colons + 2);
    if (name == QByteArrayView(typeName))
        return m_extra;
    // A pointer's type name ends in "*" and so fails the comparison above. For QObject pointers
    // the object's own class is asked instead, which also accepts subclasses of the named type.
    if (type.flags().testFlag(QMetaType::PointerToQObject)) {
        QObject *object = m_extra.value<QObject *>();
        // A null pointer is treated as no extra at all.
        if (object && object->inherits(typeName))
            return m_extra;
    }
    return {};
}

// ---------------------------------------------------------------- argument helpers

namespace {
// The put() overloads add an argument only when there is a value. A missing one leaves the key out
// of args altogether instead of storing an empty entry. An optional that holds an empty text still
// counts as a value.
void put(RoutePage &page, const char *name, const std::optional<QString> &value)
{
    if (value)
        page.args.insert(QLatin1String(name), *value);
}

void put(RoutePage &page, const char *name, const std::optional<qint64> &value)
{
    if (value)
        page.args.insert(QLatin1String(name), *value);
}

// For extras: an invalid variant, as extraOf() returns on a mismatch, adds no key.
void put(RoutePage &page, const char *name, const QVariant &value)
{
    if (value.isValid())
        page.args.insert(QLatin1String(name), value);
}

void slugArg(const RouteContext &c, RoutePage &p) { p.args.insert(QStringLiteral("slug"), c.param(QStringLiteral("slug"))); }

// The query map and, in the written order, its pairs.
void queryArgs(const RouteContext &c, RoutePage &p)
{
    p.args.insert(QStringLiteral("query"), c.queryMap());
    // The pairs keep what a map with one value per key cannot: for "brand=a&brand=b" both entries
    // are here, in that order.
    p.args.insert(QStringLiteral("queryItems"), c.location().queryList());
}

void slugAndQuery(const RouteContext &c, RoutePage &p)
{
    slugArg(c, p);
    queryArgs(c, p);
}

// Copies a path parameter under the name the page expects, which may differ from the name in the
// pattern: "number" becomes "orderNumber", "ticketNumber" or "disputeNumber". The param name must
// match the pattern's ":name" without its colon.
void textParam(const RouteContext &c, RoutePage &p, const char *param, const char *arg)
{
    p.args.insert(QLatin1String(arg), c.param(QLatin1String(param)));
}

// For pages whose id argument is set in any case. A text that is not a number, or is too large,
// becomes 0, so "/s/returns/abc" opens the page with returnId 0.
qint64 intOrZero(const RouteContext &c, const char *param)
{
    return c.intParam(QLatin1String(param)).value_or(0);
}

// A route without a builder gets a page with its screen name and no arguments; buildPage() tests
// for the null.
RouteDef route(const char *pattern, const char *screen, RouteBuilder build = nullptr, QList<RouteDef> children = {})
{
    return RouteDef{QLatin1String(pattern), QLatin1String(screen), build, std::move(children)};
}

QStringList patternSegments(const QString &pattern)
{
    // Splits the way RouteLocation::parse() splits a path, so pattern and location segments line
    // up by index. A leading "/" makes no difference, which lets child patterns such as ":number"
    // go without it.
    return pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Gives the full pattern of a child, with one "/" between the parts: "/c/orders" and ":number"
// give "/c/orders/:number". A route at the top has an empty parent and keeps its pattern as it is.
QString joinPath(const QString &parent, const QString &child)
{
    if (parent.isEmpty())
        return child;
    return parent.endsWith(QLatin1Char('/')) ? parent + child : parent + QLatin1Char('/') + child;
}

// One level of a match. The route pointer refers into the table's own lists, so a step must not
// outlive the table or a change to it.
struct Step {
    const RouteDef *route;
    QString fullPattern;
    qsizetype end; // segments consumed up to here
};

// Tries a route and, below it, its children; fills the chain parents first.
bool matchRoute(const RouteDef &route, const QString &parentPattern, const QStringList &segments, qsizetype offset,
                QHash<QString, QString> &params, QList<Step> &chain)
{
    const QStringList pattern = patternSegments(route.pattern);
    // Besides refusing paths that are too short, this keeps the at() calls below within the list.
    if (segments.size() - offset < pattern.size())
        return false;
    // Collected locally and handed over only on success, so a failed attempt leaves the caller's
    // params untouched.
    QHash<QString, QString> found;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString &p = pattern.at(i);
        const QString &s = segments.at(offset + i);
        // A ":name" piece takes whatever segment stands there, and any other piece must be equal,
        // including case. For ":slug" against "abc" the entry is slug = "abc".
        if (p.startsWith(QLatin1Char(':')))
            found.insert(p.mid(1), s);
        else if (p != s)
            return false;
    }
    const qsizetype end = offset + pattern.size();
    const QString full = joinPath(parentPattern, route.pattern);
    QList<Step> tail;
    // Leftover segments must be used up by a child. "/c/orders/Z1" leaves one for ":number";
    // "/c/orders/Z1/x" leaves "x" with no child to take it, so the whole route fails.
    if (end != segments.size()) {
        bool childFound = false;
        // The first matching child wins, so fixed words must be listed before parameters: "new"
        // stands before ":number" under the tickets, or "new" would be read as a ticket number.
        for (const RouteDef &child : route.children) {
            QHash<QString, QString> childParams;
            if (matchRoute(child, full, segments, end, childParams, tail)) {
                // On equal names the child's value replaces the parent's.
                found.insert(childParams);
                childFound = true;
                break;
            }
        }
        if (!childFound)
            return false;
    }
    // Reached only when the whole rest of the path is matched. This step goes in before the tail,
    // which gives the parents-first order on which match() relies to find the last page.
    params.insert(found);
    chain.append(Step{&route, full, end});
    chain.append(tail);
    return true;
}

// Path of the first count segments, encoded again. Because a "/" inside a segment becomes "%2F",
// parsing the result gives back the same segments. A count of zero gives "/".
QString pathOf(const QStringList &segments, qsizetype count)
{
    QString out;
    for (qsizetype i = 0; i < count; ++i)
        out += QLatin1Char('/') + LocationCodec::encodeComponent(segments.at(i));
    return out.isEmpty() ? QStringLiteral("/") : out;
}

// Makes one page of the chain. For "/c/orders/Z1?status=open" the parent gets the location
// "/c/orders" and so no status, while the detail page keeps the full text. The params are those of
// the whole chain, so a parent's builder can see its child's parameters too.
MatchedPage buildPage(const Step &step, const RouteLocation &location, const QStringList &segments,
                      const QHash<QString, QString> &params, const QVariant &extra, bool last)
{
    MatchedPage out;
    out.pattern = step.fullPattern;
    // The last page is the location itself; a parent is its own part of the path and
    // reads its arguments from there (not from the child's query or extra).
    out.location = last ? location.text() : pathOf(segments, step.end);
    const RouteLocation own = last ? location : RouteLocation::parse(out.location);
    const QVariant noExtra;
    const RouteContext context(own, params, last ? extra : noExtra);
    // Set before the builder runs, because a builder may replace it: the search and stock movement
    // routes do so.
    out.page.screen = step.route->screen;
    if (step.route->build)
        step.route->build(context, out.page);
    return out;
}
} // namespace

// ---------------------------------------------------------------- the tables

QList<RouteDef> RouteTable::topRoutes()
{
    return {
        route("/splash", "SplashScreen"),
        route("/login", "LoginScreen"),
        route("/update", "UpdateRequiredScreen"),
        route("/about", "AboutScreen"),
    };
}

// The position of a route in this list is the branch number that match() and tabsOf() report: home
// is 0, account is 4. Reordering the list renumbers the tabs.
ShellDef RouteTable::customerShell()
{
    return ShellDef{QStringLiteral("customer"), QStringLiteral("CustomerShell"),
                    {
                        route("/c/home", "HomeScreen"),
                        route("/c/categories", "CategoriesScreen"),
                        route("/c/cart", "CartScreen"),
                        route("/c/wishlist", "WishlistScreen"),
                        route("/c/account", "AccountScreen"),
                    }};
}

// Routes such as "/c/blog" and "/c/blog/:slug" are siblings here, not parent and child. Opening a
// post therefore gives a stack of one page, with no blog page beneath it.
QList<RouteDef> RouteTable::catalogRoutes()
{
    return {
        route("/c/product/:slug", "ProductScreen",
              [](const RouteContext &c, RoutePage &p) {
                  slugArg(c, p);
                  put(p, "heroTag", c.optionalQuery(QStringLiteral("hero")));
                  // "offer=abc" is no number, so the argument is left out and the page opens as if
                  // no offer was named.
                  put(p, "offerId", c.intQuery(QStringLiteral("offer")));
                  put(p, "variantId", c.intQuery(QStringLiteral("variant")));
              }),
        route("/c/products", "ProductListScreen",
              [](const RouteContext &c, RoutePage &p) {
                  queryArgs(c, p);
                  p.args.insert(QStringLiteral("scope"), QStringLiteral("products"));
                  put(p, "title", c.optionalQuery(QStringLiteral("title")));
                  p.args.insert(QStringLiteral("standalone"), true);
              }),
        route("/c/category/:slug", "CategoryProductsScreen", slugAndQuery),
        route("/c/brands", "BrandsScreen"),
        route("/c/brand/:slug", "BrandProductsScreen", slugAndQuery),
        route("/c/sellers", "SellersScreen"),
        route("/c/seller/:slug", "SellerScreen", slugArg),
        route("/c/seller/:slug/products", "SellerCatalogScreen", slugAndQuery),
        route("/c/offers", "PromotionsScreen"),
        route("/c/offers/:slug", "PromotionScreen", slugAndQuery),
        route("/c/search", "SearchScreen",
              [](const RouteContext &c, RoutePage &p) {
                  // A missing text and one made of blanks both end as empty. The page then stays
                  // the SearchScreen without arguments; any other text turns it into a product
                  // list.
                  const QString q = c.plainQuery(QStringLiteral("q")).value_or(QString()).trimmed();
                  if (q.isEmpty())
                      return;
                  // The list's filter is the query's, with the search text trimmed.
                  QVariantMap query = c.queryMap();
                  query.insert(QStringLiteral("q"), q);
                  QVariantList items = c.location().queryList();
                  for (QVariant &item : items) {
                      // Only the first "q" pair is rewritten, the one whose value counts for
                      // lookups. For "q=+shoe+&brand=x" the items become ["q", "shoe"] and
                      // ["brand", "x"]; the place in the order is kept.
                      if (item.toStringList().value(0) == u"q") {
                          item = QVariant(QStringList{QStringLiteral("q"), q});
                          break;
                      }
                  }
                  // Replaces the SearchScreen name that buildPage() has put in. From here on the
                  // arguments are those of the list page.
                  p.screen = QStringLiteral("ProductListScreen");
                  p.args.insert(QStringLiteral("query"), query);
                  p.args.insert(QStringLiteral("queryItems"), items);
                  p.args.insert(QStringLiteral("scope"), QStringLiteral("search"));
                  p.args.insert(QStringLiteral("standalone"), true);
              }),
        route("/c/compare", "CompareScreen"),
        route("/c/page/:slug", "PageScreen", slugArg),
        route("/c/blog", "BlogScreen",
              [](const RouteContext &c, RoutePage &p) { put(p, "category", c.optionalQuery(QStringLiteral("category"))); }),
        route("/c/blog/:slug", "PostScreen", slugArg),
        route("/c/faq", "FaqScreen"),
        route("/c/help", "HelpHomeScreen",
              [](const RouteContext &, RoutePage &p) { p.args.insert(QStringLiteral("audience"), QStringLiteral("customer")); }),
        route("/c/help/:slug", "HelpArticleScreen",
              [](const RouteContext &c, RoutePage &p) {
                  // The same help screens serve both areas; this argument is what tells a buyer's
                  // help from a seller's.
                  p.args.insert(QStringLiteral("audience"), QStringLiteral("customer"));
                  slugArg(c, p);
              }),
        route("/c/contact", "ContactScreen"),
        route("/c/track", "TrackOrderScreen",
              [](const RouteContext &c, RoutePage &p) { put(p, "orderNumber", c.optionalQuery(QStringLiteral("number"))); }),
    };
}

// Nested routes here give stacked pages: "/c/account/tickets/new" yields the TicketsScreen and
// above it the NewTicketScreen. Turning a child into a route of its own would drop the page
// beneath it.
QList<RouteDef> RouteTable::accountRoutes()
{
    return {
        route("/c/checkout", "CheckoutScreen", nullptr,
              {route("success/:number", "OrderSuccessScreen", [](const RouteContext &c, RoutePage &p) {
                  textParam(c, p, "number", "orderNumber");
                  // Present only when the page was opened with that object as its extra. Opened by
                  // its location alone, the page has just the order number.
                  put(p, "placeResult", c.extraOf("PlaceResult"));
              })}),
        route("/c/payment/:uuid", "PaymentResultScreen",
              [](const RouteContext &c, RoutePage &p) { textParam(c, p, "uuid", "paymentId"); }),
        route("/c/orders", "OrdersScreen",
              [](const RouteContext &c, RoutePage &p) { put(p, "status", c.plainQuery(QStringLiteral("status"))); },
              {route(":number", "OrderDetailScreen",
                     [](const RouteContext &c, RoutePage &p) { textParam(c, p, "number", "orderNumber"); })}),
        route("/c/account/addresses", "AddressesScreen", nullptr,
              {
                  route("new", "AddressFormScreen"),
                  route(":id/edit", "AddressFormScreen",
                        [](const RouteContext &c, RoutePage &p) { put(p, "addressId", c.intParam(QStringLiteral("id"))); }),
              }),
        route("/c/account/notifications", "NotificationsScreen"),
        route("/c/account/notification-settings", "NotificationSettingsScreen"),
        route("/c/account/wallet", "WalletScreen"),
        route("/c/account/points", "PointsScreen"),
        route("/c/account/referral", "ReferralScreen"),
        route("/c/account/profile", "ProfileScreen"),
        route("/c/account/devices", "DevicesScreen"),
        route("/c/account/tickets", "TicketsScreen", nullptr,
              {
                  route("new", "NewTicketScreen",
                        [](const RouteContext &c, RoutePage &p) {
                            // Left out when the query has no order, unlike the return request
                            // below, which sets orderNumber in any case.
                            put(p, "orderNumber", c.plainQuery(QStringLiteral("order")));
                            put(p, "sellerId", c.intQuery(QStringLiteral("seller")));
                        }),
                  route(":number", "TicketDetailScreen",
                        [](const RouteContext &c, RoutePage &p) { textParam(c, p, "number", "ticketNumber"); }),
              }),
        route("/c/account/reviews", "MyReviewsScreen"),
        route("/c/account/alerts", "AlertsScreen"),
        route("/c/account/returns", "ReturnsScreen", nullptr,
              {route("new", "ReturnRequestScreen",
                     [](const RouteContext &c, RoutePage &p) {
                         // The key is set even without an order in the query, then with an empty
                         // text.
                         p.args.insert(QStringLiteral("orderNumber"), c.plainQuery(QStringLiteral("order")).value_or(QString()));
                         put(p, "itemId", c.intQuery(QStringLiteral("item")));
                     })}),
        route("/c/account/disputes", "DisputesScreen", nullptr,
              {route(":number", "DisputeDetailScreen",
                     [](const RouteContext &c, RoutePage &p) { textParam(c, p, "number", "disputeNumber"); })}),
        route("/c/account/delete", "DeleteAccountScreen"),
    };
}

QList<RouteDef> RouteTable::sellerRoutes()
{
    return {
        route("/s/locked", "SellerLockedScreen"),
        route("/s/register", "SellerRegisterScreen"),
        route("/s/status", "SellerStatusScreen"),
        route("/s/kyc", "KycScreen"),
        route("/s/help", "HelpHomeScreen",
              [](const RouteContext &, RoutePage &p) { p.args.insert(QStringLiteral("audience"), QStringLiteral("seller")); }),
        route("/s/help/:slug", "HelpArticleScreen",
              [](const RouteContext &c, RoutePage &p) {
                  p.args.insert(QStringLiteral("audience"), QStringLiteral("seller"));
                  slugArg(c, p);
              }),
        route("/s/invitation/:member/:token", "InvitationAcceptScreen",
              [](const RouteContext &c, RoutePage &p) {
                  // Both parts come from the path, so an invitation location lacking either one
                  // does not match this route.
                  textParam(c, p, "member", "member");
                  textParam(c, p, "token", "token");
              }),
        route("/s/orders/:number", "VendorOrderDetailScreen",
              [](const RouteContext &c, RoutePage &p) { textParam(c, p, "number", "orderNumber"); }),
        route("/s/inventory", "InventoryScreen"),
        route("/s/scan", "BarcodeScannerScreen",
              [](const RouteContext &c, RoutePage &p) {
                  // Falls back to the router's own title text, so the scanner page has a title
                  // argument in either case; the hint is optional.
                  p.args.insert(QStringLiteral("title"), c.plainQuery(QStringLiteral("title")).value_or(RouterTexts::scannerTitle()));
                  put(p, "hint", c.plainQuery(QStringLiteral("hint")));
              }),
        route("/s/returns", "SellerReturnsScreen", nullptr,
              {route(":id", "SellerReturnDetailScreen",
                     [](const RouteContext &c, RoutePage &p) { p.args.insert(QStringLiteral("returnId"), intOrZero(c, "id")); })}),
        route("/s/questions", "SellerQuestionsScreen"),
        route("/s/tickets", "SellerTicketsScreen", nullptr,
              {route(":number", "SellerTicketDetailScreen",
                     [](const RouteContext &c, RoutePage &p) { textParam(c, p, "number", "ticketNumber"); })}),
        route("/s/disputes", "SellerDisputesScreen", nullptr,
              {route(":number", "SellerDisputeDetailScreen",
                     [](const RouteContext &c, RoutePage &p) { textParam(c, p, "number", "disputeNumber"); })}),
        route("/s/notifications", "SellerNotificationsScreen"),
        route("/s/settings", "SellerSettingsScreen"),
        route("/s/team", "SellerTeamScreen"),
    };
}

// "/s/p/new" and "/s/p/:id/edit" lead to the same screen; the new one has no productId argument.
// They cannot be confused, as one has three segments and the other four.
QList<RouteDef> RouteTable::sellerP4ProductsRoutes()
{
    return {
        route("/s/p/new", "ProductEditorScreen"),
        route("/s/p/:id/edit", "ProductEditorScreen",
              [](const RouteContext &c, RoutePage &p) { p.args.insert(QStringLiteral("productId"), intOrZero(c, "id")); }),
        route("/s/catalog", "CatalogScreen"),
        route("/s/catalog/:masterId/offer", "OfferFormScreen",
              [](const RouteContext &c, RoutePage &p) { p.args.insert(QStringLiteral("masterId"), intOrZero(c, "masterId")); }),
        route("/s/import", "ImportExportScreen"),
        route("/s/import/:id", "ImportDetailScreen",
              [](const RouteContext &c, RoutePage &p) { p.args.insert(QStringLiteral("importId"), intOrZero(c, "id")); }),
        route("/s/brand-authorizations", "BrandAuthorizationsScreen"),
        route("/s/media", "MediaLibraryScreen",
              [](const RouteContext &c, RoutePage &p) {
                  // Comparing an optional with a text is false when it is empty, so the argument
                  // is a plain bool: "pick=1" gives true, while "pick=true" or no "pick" gives
                  // false.
                  p.args.insert(QStringLiteral("pickMode"), c.plainQuery(QStringLiteral("pick")) == QStringLiteral("1"));
                  p.args.insert(QStringLiteral("multiple"), c.plainQuery(QStringLiteral("multi")) == QStringLiteral("1"));
              }),
    };
}

QList<RouteDef> RouteTable::sellerP4OperationsRoutes()
{
    return {
        route("/s/warehouses", "WarehousesScreen"),
        route("/s/warehouses/form", "WarehouseFormScreen",
              [](const RouteContext &c, RoutePage &p) { put(p, "warehouse", c.extraOf("SellerWarehouse")); }),
        route("/s/inventory/:id/movements", "MovementsScreen",
              [](const RouteContext &c, RoutePage &p) {
                  const auto id = c.intParam(QStringLiteral("id"));
                  // Here an unreadable id is not turned into 0: "/s/inventory/abc/movements" shows
                  // the message page, and the return keeps stockRowId out of its arguments.
                  if (!id) {
                      p.screen = QStringLiteral("ComingSoonScreen");
                      p.args.insert(QStringLiteral("title"), RouterTexts::movementsTitle());
                      p.args.insert(QStringLiteral("message"), RouterTexts::invalidStockRow());
                      return;
                  }
                  p.args.insert(QStringLiteral("stockRowId"), *id);
                  // Optional next to the id: the row object is passed on only if the opener gave
                  // one.
                  put(p, "stockRow", c.extraOf("StockRow"));
              }),
        route("/s/shipping", "ShippingMethodsScreen"),
        route("/s/shipping/form", "ShippingMethodFormScreen",
              [](const RouteContext &c, RoutePage &p) { put(p, "shippingMethod", c.extraOf("SellerShippingMethod")); }),
        route("/s/shipping/settings", "ShippingSettingsScreen"),
        route("/s/pos", "PosScreen"),
    };
}

QList<RouteDef> RouteTable::sellerP4MarketingRoutes()
{
    return {
        route("/s/coupons", "CouponsScreen"),
        route("/s/coupons/form", "CouponFormScreen",
              [](const RouteContext &c, RoutePage &p) { put(p, "coupon", c.extraOf("SellerCoupon")); }),
        route("/s/promotions", "SellerPromotionsScreen"),
        route("/s/promotions/form", "PromotionFormScreen",
              [](const RouteContext &c, RoutePage &p) { put(p, "promotion", c.extraOf("SellerPromotion")); }),
        route("/s/promotions/:id/items", "PromotionItemsScreen",
              [](const RouteContext &c, RoutePage &p) {
                  // The id comes from the path and is set even without an extra, whereas the
                  // promotion object depends on how the page was opened.
                  p.args.insert(QStringLiteral("promotionId"), intOrZero(c, "id"));
                  put(p, "promotion", c.extraOf("SellerPromotion"));
              }),
        route("/s/ads", "AdsScreen"),
        route("/s/ads/new", "NewAdScreen"),
        route("/s/reviews", "SellerReviewsScreen"),
        route("/s/shop-reviews", "ShopReviewsScreen"),
    };
}

// Like the other seller tables, these are flat: "/s/webhooks/5" opens the detail page alone, with
// webhookId 5.
QList<RouteDef> RouteTable::sellerP4FinanceRoutes()
{
    return {
        route("/s/payouts", "PayoutsScreen"),
        route("/s/transactions", "TransactionsScreen"),
        route("/s/statements", "StatementsScreen"),
        route("/s/commissions", "CommissionsScreen"),
        route("/s/commission-invoices", "CommissionInvoicesScreen"),
        route("/s/plans", "PlansScreen"),
        route("/s/plans/history", "PlanHistoryScreen"),
        route("/s/reports", "ReportsScreen"),
        route("/s/shop-settings", "ShopSettingsScreen"),
        route("/s/change-requests", "ChangeRequestsScreen"),
        route("/s/team/manage", "TeamManageScreen"),
        route("/s/api-tokens", "ApiTokensScreen"),
        route("/s/webhooks", "WebhooksScreen"),
        route("/s/webhooks/:id", "WebhookDetailScreen",
              [](const RouteContext &c, RoutePage &p) { p.args.insert(QStringLiteral("webhookId"), intOrZero(c, "id")); }),
        route("/s/security", "SecurityScreen"),
    };
}

// As in the customer shell, the list position is the branch number: dashboard 0, orders 1,
// products 2, finance 3, more 4.
ShellDef RouteTable::sellerShell()
{
    return ShellDef{QStringLiteral("seller"), QStringLiteral("SellerShell"),
                    {
                        route("/s/dashboard", "SellerDashboardScreen"),
                        route("/s/orders", "SellerOrdersScreen",
                              [](const RouteContext &c, RoutePage &p) { put(p, "initialTab", c.plainQuery(QStringLiteral("tab"))); }),
                        route("/s/products", "SellerProductsScreen"),
                        route("/s/finance", "SellerFinanceScreen"),
                        route("/s/more", "SellerMoreScreen"),
                    }};
}

// The order of these calls is the order of matching, and the first match wins. Each node holds
// either a route or a shell, and the loops below depend on that when they read the shell of a node
// without a route.
RouteTable::RouteTable()
{
    auto addAll = [this](const QList<RouteDef> &routes) {
        for (const RouteDef &r : routes)
            m_nodes.append(RouteNode{r, std::nullopt});
    };
    addAll(topRoutes());
    // Standing before the account routes does no harm: the branch "/c/account" has no children, so
    // "/c/account/wallet" fails there and goes on to its own route.
    m_nodes.append(RouteNode{std::nullopt, customerShell()});
    addAll(catalogRoutes());
    addAll(accountRoutes());
    addAll(sellerRoutes());
    addAll(sellerP4ProductsRoutes());
    addAll(sellerP4OperationsRoutes());
    addAll(sellerP4MarketingRoutes());
    addAll(sellerP4FinanceRoutes());
    m_nodes.append(RouteNode{std::nullopt, sellerShell()});
}

// ---------------------------------------------------------------- matching

RouteMatch RouteTable::match(const QString &text, const QVariant &extra) const
{
    const RouteLocation location = RouteLocation::parse(text);
    RouteMatch result;
    if (!location.scheme().isEmpty() || !location.host().isEmpty())
        return result; // an address of another kind is never an in-app page
    // The location "/" has no segments, and no table has an empty pattern, so it finds nothing.
    const QStringList &segments = location.segments();
    // Tries one route from the first segment on. Pages are added only after a complete match, so
    // failed attempts leave nothing in the result.
    auto tryRoute = [&](const RouteDef &route) {
        QHash<QString, QString> params;
        QList<Step> chain;
        if (!matchRoute(route, QString(), segments, 0, params, chain))
            return false;
        // The last step alone receives the full location and the extra. For
        // "/c/checkout/success/Z1" the chain has two steps: the checkout page, then the success
        // page.
        for (qsizetype i = 0; i < chain.size(); ++i)
            result.pages.append(buildPage(chain.at(i), location, segments, params, extra, i == chain.size() - 1));
        result.found = true;
        return true;
    };
    for (const RouteNode &node : m_nodes) {
        if (node.route) {
            if (tryRoute(*node.route))
                return result;
            continue;
        }
        // A branch matches like any other route, but the result also names its shell and its index
        // there. "/c/cart" gives shell "customer" and branch 2.
        for (qsizetype b = 0; b < node.shell->branches.size(); ++b) {
            if (tryRoute(node.shell->branches.at(b))) {
                result.shell = node.shell->id;
                result.branch = int(b);
                return result;
            }
        }
    }
    return result;
}

// The pointer refers into the table itself and is valid as long as the table is; an unknown id
// gives null.
const ShellDef *RouteTable::shell(const QString &id) const
{
    for (const RouteNode &node : m_nodes) {
        if (node.shell && node.shell->id == id)
            return &*node.shell;
    }
    return nullptr;
}

// Lists the shell tabs a page may stand above, in order of preference. The result is empty for
// paths outside the two areas and for the tabs' own pages.
QList<TabPlace> RouteTable::tabsOf(const QString &location) const
{
    // Works on the decoded path without its query, so "/c/orders?status=open" is placed like
    // "/c/orders".
    const QString path = RouteLocation::parse(location).path();
    const bool customerArea = path.startsWith(QLatin1String("/c/"));
    if (!customerArea && !path.startsWith(QLatin1String("/s/")))
        return {};
    // Pages by the tab they are reached from, each with the tabs it may stand above
    // in order. Every other customer page is the shop's (home), a payment's result too
    // (its order is done with the cart); every other seller page is reached from the
    // workspace's "more" tab. The workspace's entrance (the locked page, registration)
    // and an invitation belong to the buyer's account; the shop's status, its
    // documents, the help and the security page are reached from both, the account
    // when the workspace is closed. A prefix ending in "/" takes the pages under it;
    // one without also takes the path itself.
    struct Tabs {
        QList<const char *> tabs;
        QList<const char *> prefixes;
    };
    // Entries are tried from the top and the first fit decides. The tab texts must be equal to
    // branch patterns of the shells, since they are looked up by that text at the end.
    static const Tabs kCustomerTabs[] = {
        {{"/c/account"}, {"/c/account/", "/c/orders", "/c/faq", "/c/help", "/c/contact", "/c/track"}},
        {{"/c/cart"}, {"/c/checkout"}},
        {{"/c/categories"}, {"/c/category/"}},
    };
    static const Tabs kSellerTabs[] = {
        {{"/c/account"}, {"/s/locked", "/s/register", "/s/invitation/"}},
        {{"/s/more", "/c/account"}, {"/s/status", "/s/kyc", "/s/help", "/s/security"}},
        {{"/s/orders"}, {"/s/orders/"}},
        {{"/s/finance"},
         {"/s/payouts", "/s/transactions", "/s/statements", "/s/commissions", "/s/commission-invoices", "/s/reports",
          "/s/plans", "/s/shop-settings", "/s/change-requests"}},
    };
    // Tests whole segments: "/s/commissions" takes itself and "/s/commissions/x", but not
    // "/s/commissions-old". With the final "/", "/s/orders/" takes "/s/orders/Z1" and not
    // "/s/orders".
    auto under = [&path](const char *prefix) {
        const QString p = QLatin1String(prefix);
        if (p.endsWith(QLatin1Char('/')))
            return path.startsWith(p);
        return path == p || path.startsWith(p + QLatin1Char('/'));
    };
    // The fallback for pages that no entry names: "/c/products" goes above home, "/s/coupons"
    // above "more".
    QList<const char *> tabs{customerArea ? "/c/home" : "/s/more"};
    // The two arrays differ in length and hence in type, so spans give both one type to choose
    // between without copying the entries.
    const std::span<const Tabs> table = customerArea ? std::span<const Tabs>(kCustomerTabs) : std::span<const Tabs>(kSellerTabs);
    for (const Tabs &entry : table) {
        if (std::any_of(entry.prefixes.cbegin(), entry.prefixes.cend(), under)) {
            tabs = entry.tabs;
            break;
        }
    }
    // The tabs' own pages have no tab beneath them.
    for (const RouteNode &node : m_nodes) {
        if (!node.shell)
            continue;
        // Without this check "/c/home" would take the fallback and be placed above itself. The
        // comparison is exact, so pages below a tab's path are not affected.
        for (const RouteDef &branch : node.shell->branches)
            if (path == branch.pattern)
                return {};
    }
    QList<TabPlace> out;
    // Turns each tab text into a shell id and branch index. All shells are searched, since a
    // seller page may belong to a customer tab: "/s/kyc" gives seller 4 ("more"), then customer 4
    // (account). A text that is no branch pattern adds nothing.
    for (const char *tab : tabs) {
        for (const RouteNode &node : m_nodes) {
            if (!node.shell)
                continue;
            for (qsizetype b = 0; b < node.shell->branches.size(); ++b)
                if (node.shell->branches.at(b).pattern == QLatin1String(tab))
                    out.append(TabPlace{node.shell->id, int(b)});
        }
    }
    return out;
}

// Builds the page for a location without a route. It uses the same ComingSoonScreen as an invalid
// stock row, with a title and message of its own.
MatchedPage RouteTable::notFoundPage(const QString &location)
{
    MatchedPage page;
    // No route stands behind this page, so its pattern is empty; the location is kept as it was
    // given.
    page.pattern = QString();
    page.location = location;
    page.page.screen = QStringLiteral("ComingSoonScreen");
    page.page.args.insert(QStringLiteral("title"), RouterTexts::notFoundTitle());
    page.page.args.insert(QStringLiteral("message"), RouterTexts::notFoundMessage());
    return page;
}

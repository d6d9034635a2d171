// Location texts: how they are taken apart, how the builders write them and what the
// route predicates say about them.
#include "kelvaro_test.h"

#include "core/router/route_location.h"
#include "core/router/route_table.h"
#include "core/router/routes.h"

class TestRoutes : public QObject {
    Q_OBJECT
private slots:
    void locationsAreTakenApartAndDecoded()
    {
        const auto loc = RouteLocation::parse(QStringLiteral("/c/help/a%2Fb/%D8%B3%D9%84%D8%A7%D9%85?q=a+b&x=%2Fc%2Fd&flag&x=second#frag"));
        QCOMPARE(loc.scheme(), QString());
        QCOMPARE(loc.segments(), (QStringList{"c", "help", "a/b", QStringLiteral("سلام")}));
        QCOMPARE(loc.path(), QStringLiteral("/c/help/a%2Fb/سلام"));
        QCOMPARE(loc.query(QStringLiteral("q")), std::optional<QString>(QStringLiteral("a b")));
        QCOMPARE(loc.query(QStringLiteral("x")), std::optional<QString>(QStringLiteral("/c/d"))); // the first value counts
        QCOMPARE(loc.query(QStringLiteral("flag")), std::optional<QString>(QString()));
        QVERIFY(!loc.query(QStringLiteral("missing")));

        const auto link = RouteLocation::parse(QStringLiteral("zendavo://Product/abc?ref=R1"));
        QCOMPARE(link.scheme(), QStringLiteral("zendavo"));
        QCOMPARE(link.host(), QStringLiteral("product"));
        QCOMPARE(link.segments(), QStringList{"abc"});

        const auto site = RouteLocation::parse(QStringLiteral("https://user@WWW.Zendavo.ir:8443/product/x"));
        QCOMPARE(site.host(), QStringLiteral("www.zendavo.ir"));
        QCOMPARE(site.path(), QStringLiteral("/product/x"));

        // Empty segments never count: the rules and the matcher see the same path.
        QCOMPARE(RouteLocation::parse(QStringLiteral("//c//orders/")).path(), QStringLiteral("/orders"));
        QCOMPARE(RouteLocation::parse(QStringLiteral("/c//orders/")).path(), QStringLiteral("/c/orders"));
        QCOMPARE(RouteLocation::parse(QString()).path(), QStringLiteral("/"));
        // An escape that is not one stays as written.
        QCOMPARE(RouteLocation::parse(QStringLiteral("/c/x%zz")).segments().last(), QStringLiteral("x%zz"));
    }

    void builders_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        QTest::newRow("product") << Routes::productPath("x") << "/c/product/x";
        QTest::newRow("product, empty hero") << Routes::productPath("x", "") << "/c/product/x";
        QTest::newRow("product, hero") << Routes::productPath("x", "card-1") << "/c/product/x?hero=card-1";
        QTest::newRow("product, hero with space") << Routes::productPath("x", "a b/c") << "/c/product/x?hero=a+b%2Fc";
        QTest::newRow("product, Persian slug with hero")
            << Routes::productPath(QStringLiteral("کتاب"), "h") << "/c/product/%DA%A9%D8%AA%D8%A7%D8%A8?hero=h";
        QTest::newRow("products, empty") << Routes::productsPath(QVariantMap()) << "/c/products";
        QTest::newRow("products, q") << Routes::productsPath(QVariantMap{{"q", "x"}}) << "/c/products?q=x";
        QTest::newRow("products, order kept")
            << Routes::productsPath(Routes::QueryItems{{"sort", "new"}, {"brand", ""}, {"q", "a&b"}})
            << "/c/products?sort=new&brand&q=a%26b";
        QTest::newRow("search, empty") << Routes::searchPath("") << "/c/search?q";
        QTest::newRow("search, space") << Routes::searchPath("a b") << "/c/search?q=a+b";
        QTest::newRow("help, encoded") << Routes::helpPath("a/b") << "/c/help/a%2Fb";
        QTest::newRow("seller help, encoded") << Routes::sellerHelpPath("a b") << "/s/help/a%20b";
        QTest::newRow("post, joined") << Routes::postPath("a/b") << "/c/blog/a/b";
        QTest::newRow("page") << Routes::pagePath("about") << "/c/page/about";
        QTest::newRow("category") << Routes::categoryPath("c1") << "/c/category/c1";
        QTest::newRow("brand") << Routes::brandPath("b1") << "/c/brand/b1";
        QTest::newRow("seller") << Routes::sellerPath("s1") << "/c/seller/s1";
        QTest::newRow("seller products") << Routes::sellerProductsPath("s1") << "/c/seller/s1/products";
        QTest::newRow("promotion") << Routes::promotionPath("p1") << "/c/offers/p1";
        QTest::newRow("order") << Routes::orderPath("1001") << "/c/orders/1001";
        QTest::newRow("order success") << Routes::orderSuccessPath("1001") << "/c/checkout/success/1001";
        QTest::newRow("payment") << Routes::paymentPath("u1") << "/c/payment/u1";
        QTest::newRow("ticket") << Routes::ticketPath("T1") << "/c/account/tickets/T1";
        QTest::newRow("dispute") << Routes::disputePath("D1") << "/c/account/disputes/D1";
        QTest::newRow("return request") << Routes::returnRequestPath("A 1") << "/c/account/returns/new?order=A+1";
        QTest::newRow("address edit") << Routes::addressEditPath(7) << "/c/account/addresses/7/edit";
        QTest::newRow("login, empty") << Routes::loginPath("") << "/login";
        QTest::newRow("login, itself") << Routes::loginPath("/login") << "/login";
        QTest::newRow("login, target") << Routes::loginPath("/c/orders/7") << "/login?redirect=%2Fc%2Forders%2F7";
        QTest::newRow("login, target with query")
            << Routes::loginPath("/c/orders?status=a b") << "/login?redirect=%2Fc%2Forders%3Fstatus%3Da+b";
        QTest::newRow("seller orders") << Routes::sellerOrdersPath() << "/s/orders?tab=processing";
        QTest::newRow("seller order") << Routes::sellerOrderPath("V1") << "/s/orders/V1";
        QTest::newRow("seller order, encoded") << Routes::sellerOrderPath("A/B?x") << "/s/orders/A%2FB%3Fx";
        QTest::newRow("seller ticket") << Routes::sellerTicketPath("T1") << "/s/tickets/T1";
        QTest::newRow("seller dispute") << Routes::sellerDisputePath("D1") << "/s/disputes/D1";
        QTest::newRow("seller return") << Routes::sellerReturnPath(5) << "/s/returns/5";
        QTest::newRow("product edit") << SellerP4Paths::productEditOf(12) << "/s/p/12/edit";
        QTest::newRow("offer") << SellerP4Paths::offerOf(3) << "/s/catalog/3/offer";
        QTest::newRow("movements") << SellerP4Paths::movementsOf(4) << "/s/inventory/4/movements";
        QTest::newRow("promotion items") << SellerP4Paths::promotionItemsOf(5) << "/s/promotions/5/items";
        QTest::newRow("webhook") << SellerP4Paths::webhookDetailOf(6) << "/s/webhooks/6";
    }
    void builders()
    {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }

    void builtValuesReadBackUnchanged()
    {
        const QString odd = QStringLiteral("a b&c=d/é+%?");
        QCOMPARE(RouteLocation::parse(Routes::searchPath(odd)).query("q"), std::optional<QString>(odd));
        QCOMPARE(RouteLocation::parse(Routes::loginPath("/c/x?y=1&z=2")).query("redirect"),
                 std::optional<QString>(QStringLiteral("/c/x?y=1&z=2")));
        QCOMPARE(RouteLocation::parse(Routes::helpPath(odd)).segments().last(), odd);
        // An order number opens the order page with that exact number.
        const RouteMatch order = RouteTable().match(Routes::sellerOrderPath(odd));
        QVERIFY(order.found);
        QCOMPARE(order.pages.last().page.args.value(QStringLiteral("orderNumber")).toString(), odd);
    }

    void predicates_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("auth");
        QTest::addColumn<bool>("sellerArea");
        QTest::addColumn<bool>("onboarding");
        QTest::newRow("account tab") << "/c/account" << false << false << false;
        QTest::newRow("wallet") << "/c/account/wallet" << true << false << false;
        QTest::newRow("orders prefix") << "/c/ordersX" << true << false << false;
        QTest::newRow("wishlist") << "/c/wishlist" << true << false << false;
        QTest::newRow("checkout child") << "/c/checkout/success/1" << true << false << false;
        QTest::newRow("payment") << "/c/payment/u1" << true << false << false;
        QTest::newRow("query never counts") << "/c/product/x?next=/c/orders" << false << false << false;
        QTest::newRow("invitation") << "/s/invitation/5/tok" << false << true << true;
        QTest::newRow("invitation prefix only") << "/s/invitation/x" << false << true << true;
        QTest::newRow("invitation without slash") << "/s/invitation" << true << true << false;
        QTest::newRow("dashboard") << "/s/dashboard" << true << true << false;
        QTest::newRow("help") << "/s/help" << true << true << true;
        QTest::newRow("help, trailing slash") << "/s/help/" << true << true << true;
        QTest::newRow("help article") << "/s/help/x" << true << true << true;
        QTest::newRow("locked") << "/s/locked" << true << true << true;
        QTest::newRow("register") << "/s/register" << true << true << true;
        QTest::newRow("status") << "/s/status" << true << true << true;
        QTest::newRow("kyc") << "/s/kyc" << true << true << true;
        QTest::newRow("security") << "/s/security" << true << true << true;
        QTest::newRow("security child is not onboarding") << "/s/security/x" << true << true << false;
        QTest::newRow("home") << "/c/home" << false << false << false;
        // The gate sees the path the route matcher sees: an empty segment or an
        // escaped letter does not slip a page past sign-in.
        QTest::newRow("empty segment") << "/c//orders/7" << true << false << false;
        QTest::newRow("escaped letter") << "/c/%6Frders/7" << true << false << false;
        QTest::newRow("escaped slash stays in segment") << "/s/invitation%2Fx" << true << true << false;
    }
    void predicates()
    {
        QFETCH(QString, location);
        QFETCH(bool, auth);
        QFETCH(bool, sellerArea);
        QFETCH(bool, onboarding);
        QCOMPARE(Routes::requiresAuth(location), auth);
        QCOMPARE(Routes::isSellerArea(location), sellerArea);
        QCOMPARE(Routes::isSellerOnboarding(location), onboarding);
    }
};

KELVARO_TEST(TestRoutes)
#include "test_routes.moc"

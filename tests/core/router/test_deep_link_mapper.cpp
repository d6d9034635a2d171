// Links of the own scheme and of the web site turned into in-app locations.
#include "kelvaro_test.h"

#include "core/router/deep_link_mapper.h"

class TestDeepLinkMapper : public QObject {
    Q_OBJECT
private slots:
    void mapsLinks_data()
    {
        // The table fixes both the choice of page and the exact text of the location, with its
        // encoding and query.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("expected"); // "-" for none
        // Own scheme.
        QTest::newRow("bare scheme") << "zendavo://" << "/c/home";
        // A product page cannot be shown without its slug, so there is no location, whereas
        // category and brand fall back to their lists.
        QTest::newRow("product without slug") << "zendavo://product" << "-";
        QTest::newRow("product") << "zendavo://product/abc" << "/c/product/abc";
        // In the own scheme the first word is the host of the URL, and QUrl turns hosts into lower
        // case. The mapper therefore sees "product".
        QTest::newRow("product, host in capitals") << "zendavo://PRODUCT/abc" << "/c/product/abc";
        QTest::newRow("invitation") << "zendavo://seller/invitation/12/tok" << "/s/invitation/12/tok";
        // Without the token this is no longer an invitation. The general seller rule applies:
        // "invitation" is taken as the shop's slug and the 12 is dropped.
        QTest::newRow("invitation without token") << "zendavo://seller/invitation/12" << "/c/seller/invitation";
        QTest::newRow("seller help") << "zendavo://seller/help" << "/s/help";
        // The encoded slash must stay encoded. Decoded, it would split one article name into two
        // path segments.
        QTest::newRow("seller help article") << "zendavo://seller/help/a%2Fb" << "/s/help/a%2Fb";
        QTest::newRow("seller products") << "zendavo://seller/shop1/products" << "/c/seller/shop1/products";
        QTest::newRow("seller") << "zendavo://seller/shop1" << "/c/seller/shop1";
        QTest::newRow("sellers from seller") << "zendavo://seller" << "/c/sellers";
        // Without a number the link leads to the account page; with one, the next row leaves the
        // account path and opens the order directly.
        QTest::newRow("account orders") << "zendavo://account/orders" << "/c/account";
        QTest::newRow("account order") << "zendavo://account/orders/1001" << "/c/orders/1001";
        QTest::newRow("account ticket") << "zendavo://account/tickets/T9" << "/c/account/tickets/T9";
        QTest::newRow("account dispute") << "zendavo://account/disputes/D9" << "/c/account/disputes/D9";
        QTest::newRow("app payment") << "zendavo://app/payment/u1" << "/c/payment/u1";
        // The payment code is accepted only behind "app" or "application" and then "payment". Here
        // the middle word is wrong, and in the next row the leading word is missing.
        QTest::newRow("application without payment") << "zendavo://application/x/u1" << "-";
        QTest::newRow("payment first") << "zendavo://payment/u1" << "-";
        // The query is rebuilt, not copied: the space written as %20 comes out as a plus sign.
        QTest::newRow("products with query") << "zendavo://products?brand=x&q=a%20b" << "/c/products?brand=x&q=a+b";
        QTest::newRow("search") << "zendavo://search?q=shoes" << "/c/search?q=shoes";
        // A missing search text still leaves a bare q in the location, unlike an empty tracking
        // number further down, which removes the query.
        QTest::newRow("search without q") << "zendavo://search" << "/c/search?q";
        QTest::newRow("category") << "zendavo://category" << "/c/categories";
        QTest::newRow("brand") << "zendavo://brand" << "/c/brands";
        QTest::newRow("brand slug") << "zendavo://brand/nike" << "/c/brand/nike";
        QTest::newRow("promotions") << "zendavo://promotions/p1" << "/c/offers/p1";
        QTest::newRow("offers") << "zendavo://offers" << "/c/offers";
        QTest::newRow("blog") << "zendavo://blog" << "/c/blog";
        QTest::newRow("blog post") << "zendavo://blog/post-1" << "/c/blog/post-1";
        QTest::newRow("help") << "zendavo://help/a%2Fb" << "/c/help/a%2Fb";
        QTest::newRow("contact-us") << "zendavo://contact-us" << "/c/contact";
        QTest::newRow("page") << "zendavo://page/about" << "/c/page/about";
        QTest::newRow("page without slug") << "zendavo://page" << "-";
        QTest::newRow("cart") << "zendavo://cart" << "/c/cart";
        QTest::newRow("wishlist") << "zendavo://wishlist" << "/c/wishlist";
        QTest::newRow("login") << "zendavo://login" << "/login";
        QTest::newRow("unknown") << "zendavo://nothing/here" << "-";
        // The capital is already gone when the mapper compares the word, because QUrl lowers the
        // host.
        QTest::newRow("first segment compared exactly") << "zendavo://Products" << "/c/products";
        // Web site.
        QTest::newRow("site root") << "https://zendavo.ir" << "/c/home";
        QTest::newRow("site root slash") << "https://www.zendavo.ir/" << "/c/home";
        // A query the product page does not use is dropped.
        QTest::newRow("site product") << "https://www.zendavo.ir/product/abc?utm=1" << "/c/product/abc";
        QTest::newRow("site subdomain") << "https://m.zendavo.ir/product/abc" << "/c/product/abc";
        QTest::newRow("site payment") << "https://zendavo.ir/application/payment/u1" << "/c/payment/u1";
        QTest::newRow("site track") << "https://zendavo.ir/track?number=A1" << "/c/track?number=A1";
        QTest::newRow("site track, empty number") << "https://zendavo.ir/track?number=" << "/c/track";
        QTest::newRow("site tracking") << "https://zendavo.ir/tracking" << "/c/track";
        // A path with neither scheme nor host is treated like one from the site.
        QTest::newRow("bare path") << "/product/abc" << "/c/product/abc";
        QTest::newRow("other host") << "https://example.com/product/abc" << "-";
        // The host ends with the site's name but has no dot before it, so comparing the endings
        // alone would let it through. In the next row the name stands at the front and the real
        // domain follows it.
        QTest::newRow("host only containing the site") << "https://evilzendavo.ir/product/abc" << "-";
        QTest::newRow("site as a subdomain of another") << "https://zendavo.ir.example.com/product/abc" << "-";
        // Whatever stands before the @ is a user name; the host here is example.com.
        QTest::newRow("site host as user name") << "https://zendavo.ir@example.com/product/abc" << "-";
    }
    void mapsLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, expected);
        const auto mapped = DeepLinkMapper::mapUri(QUrl(link));
        // The hyphen replaces a missing location and cannot be mistaken for a real one, since
        // those begin with a slash.
        QCOMPARE(mapped.value_or(QStringLiteral("-")), expected);
        // The text form gives the same.
        QCOMPARE(DeepLinkMapper::mapUri(link).value_or(QStringLiteral("-")), expected);
    }

    void recognisesSitePaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("site");
        // Paths that already belong to the app must not count as site paths, or they would be
        // mapped a second time.
        QTest::newRow("in-app products") << "/c/products" << false;
        QTest::newRow("in-app seller") << "/s/help" << false;
        QTest::newRow("login") << "/login" << false;
        QTest::newRow("splash") << "/splash" << false;
        QTest::newRow("products") << "/products" << true;
        // The plural words match as plain prefixes, so extra letters behind them still count.
        QTest::newRow("brandsX") << "/brandsX" << true;
        QTest::newRow("help") << "/help" << true;
        // The singular form needs the slash, which fits the mapping above, where a product without
        // a slug leads nowhere.
        QTest::newRow("product needs slash") << "/product" << false;
        QTest::newRow("payment") << "/app/payment/x" << true;
    }
    void recognisesSitePaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, site);
        QCOMPARE(DeepLinkMapper::looksLikeSitePath(path), site);
    }
};

KELVARO_TEST(TestDeepLinkMapper)
#include "test_deep_link_mapper.moc"

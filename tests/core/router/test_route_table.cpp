// Which page each location shows and what the page receives.
#include "kelvaro_test.h"

#include "core/router/route_table.h"

namespace {
// Stand-ins for the objects form pages take as route extras.
struct SellerCoupon {
    // These structs are local to the test, so the route table cannot name their C++ types. It has
    // to recognise an extra by its run-time type information.
    Q_GADGET
public:
    int id = 0;
};
struct PlaceResult {
    Q_GADGET
public:
    QString number;
};
// Travels as a plain QObject pointer, so the variant's own type says nothing about the class.
// Telling it from another QObject takes a look at the object itself.
class StockRow : public QObject {
    Q_OBJECT
};
} // namespace
// The macro specialises a Qt template and must stand at global scope, after the struct is
// complete. That is why the unnamed namespace closes above and opens again below.
Q_DECLARE_METATYPE(SellerCoupon)
Q_DECLARE_METATYPE(PlaceResult)

namespace {
// An invalid variant stands for a navigation that brought no extra.
QVariant none() { return QVariant(); }
// Joins the screens from the bottom page to the top one, so "TicketsScreen>NewTicketScreen" means
// the ticket form lying above the list.
QString describe(const RouteMatch &m)
{
    QStringList pages;
    for (const MatchedPage &p : m.pages)
        pages.append(p.page.screen);
    return pages.join(QLatin1Char('>'));
}
} // namespace

class TestRouteTable : public QObject {
    Q_OBJECT
private slots:
    void matchesPagesAndArguments_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QVariantMap>("args"); // of the last page, exactly
        // The offer parameter arrives as the number 12 under the name offerId. The variant
        // parameter has no counterpart in the arguments and is left out, which the exact
        // comparison proves.
        QTest::newRow("product")
            << "/c/product/abc?offer=12&variant=x" << "ProductScreen" << QVariantMap{{"slug", "abc"}, {"offerId", 12}};
        // An empty hero is dropped as if it were absent. Empty values are not treated alike across
        // pages: title and status further down are kept as empty strings.
        QTest::newRow("product, empty hero") << "/c/product/abc?hero=" << "ProductScreen" << QVariantMap{{"slug", "abc"}};
        QTest::newRow("product, hero decoded")
            << "/c/product/%DA%A9?hero=a+b" << "ProductScreen"
            << QVariantMap{{"slug", QStringLiteral("ک")}, {"heroTag", "a b"}};
        QTest::newRow("search page") << "/c/search" << "SearchScreen" << QVariantMap{};
        // The text is trimmed before it is judged. Two encoded spaces leave nothing, so the search
        // page is shown and not a result list for a blank query.
        QTest::newRow("search page, blank q") << "/c/search?q=%20%20" << "SearchScreen" << QVariantMap{};
        QTest::newRow("search results")
            << "/c/search?q=%20shoes%20&sort=cheapest" << "ProductListScreen"
            << QVariantMap{{"query", QVariantMap{{"q", "shoes"}, {"sort", "cheapest"}}},
                           {"scope", "search"},
                           {"standalone", true}};
        QTest::newRow("products, empty title")
            << "/c/products?title=" << "ProductListScreen"
            << QVariantMap{{"query", QVariantMap{{"title", ""}}}, {"scope", "products"}, {"standalone", true}};
        QTest::newRow("category") << "/c/category/c1?brand=b" << "CategoryProductsScreen"
                                  << QVariantMap{{"slug", "c1"}, {"query", QVariantMap{{"brand", "b"}}}};
        QTest::newRow("seller catalogue") << "/c/seller/s1/products" << "SellerCatalogScreen"
                                          << QVariantMap{{"slug", "s1"}, {"query", QVariantMap{}}};
        // The path is split before it is decoded, so %2F stays inside one segment and gives the
        // slug "a/b". A literal slash would make a further segment, as with the blog post that
        // matches nothing below.
        QTest::newRow("help article") << "/c/help/a%2Fb" << "HelpArticleScreen"
                                      << QVariantMap{{"audience", "customer"}, {"slug", "a/b"}};
        QTest::newRow("blog category") << "/c/blog?category=news" << "BlogScreen" << QVariantMap{{"category", "news"}};
        QTest::newRow("track, empty number") << "/c/track?number=" << "TrackOrderScreen" << QVariantMap{};
        // The fixed word "new" has to win over the :number pattern, otherwise this would open a
        // ticket called "new". The seller parameter is not handed on.
        QTest::newRow("new ticket before number")
            << "/c/account/tickets/new?order=A1&seller=x" << "TicketsScreen>NewTicketScreen"
            << QVariantMap{{"orderNumber", "A1"}};
        QTest::newRow("ticket") << "/c/account/tickets/T1" << "TicketsScreen>TicketDetailScreen"
                                << QVariantMap{{"ticketNumber", "T1"}};
        // An id that is not a number leaves addressId out, so the form receives the same empty
        // arguments as for a new address.
        QTest::newRow("address edit, unreadable id")
            << "/c/account/addresses/x/edit" << "AddressesScreen>AddressFormScreen" << QVariantMap{};
        QTest::newRow("address edit") << "/c/account/addresses/7/edit" << "AddressesScreen>AddressFormScreen"
                                      << QVariantMap{{"addressId", 7}};
        QTest::newRow("new address") << "/c/account/addresses/new" << "AddressesScreen>AddressFormScreen" << QVariantMap{};
        // An empty status is passed as "" and a missing one is not passed, so the page can tell
        // the two apart. Compare the next row.
        QTest::newRow("orders, empty status") << "/c/orders?status=" << "OrdersScreen" << QVariantMap{{"status", ""}};
        QTest::newRow("orders, no status") << "/c/orders" << "OrdersScreen" << QVariantMap{};
        QTest::newRow("order") << "/c/orders/1001" << "OrdersScreen>OrderDetailScreen" << QVariantMap{{"orderNumber", "1001"}};
        QTest::newRow("order success") << "/c/checkout/success/1001" << "CheckoutScreen>OrderSuccessScreen"
                                       << QVariantMap{{"orderNumber", "1001"}};
        // The order number is present even though the location names none: it falls back to an
        // empty string, while item=7 is read as a number.
        QTest::newRow("return request")
            << "/c/account/returns/new?item=7" << "ReturnsScreen>ReturnRequestScreen"
            << QVariantMap{{"orderNumber", ""}, {"itemId", 7}};
        QTest::newRow("payment") << "/c/payment/u-1" << "PaymentResultScreen" << QVariantMap{{"paymentId", "u-1"}};
        // Seller pages.
        QTest::newRow("movements, unreadable id")
            << "/s/inventory/abc/movements" << "ComingSoonScreen"
            << QVariantMap{{"title", QStringLiteral("گردش موجودی")}, {"message", QStringLiteral("ردیف موجودی نامعتبر است.")}};
        QTest::newRow("movements") << "/s/inventory/12/movements" << "MovementsScreen" << QVariantMap{{"stockRowId", 12}};
        // An unreadable product id becomes 0 instead of being left out, because a missing
        // productId is how the next row opens the editor for a new product. The webhook and return
        // pages below use 0 in the same way.
        QTest::newRow("product editor, unreadable id") << "/s/p/abc/edit" << "ProductEditorScreen"
                                                       << QVariantMap{{"productId", 0}};
        QTest::newRow("product editor, new") << "/s/p/new" << "ProductEditorScreen" << QVariantMap{};
        QTest::newRow("webhook, unreadable id") << "/s/webhooks/x" << "WebhookDetailScreen" << QVariantMap{{"webhookId", 0}};
        QTest::newRow("return, unreadable id") << "/s/returns/x" << "SellerReturnsScreen>SellerReturnDetailScreen"
                                               << QVariantMap{{"returnId", 0}};
        QTest::newRow("scan") << "/s/scan" << "BarcodeScannerScreen" << QVariantMap{{"title", QStringLiteral("اسکن بارکد")}};
        // The default title applies only when the parameter is missing. Written but empty, it is
        // kept as "".
        QTest::newRow("scan, empty title") << "/s/scan?title=&hint=h" << "BarcodeScannerScreen"
                                           << QVariantMap{{"title", ""}, {"hint", "h"}};
        // The value matters, not just the presence of the parameter: pick=1 turns pick mode on,
        // but multi=true leaves multiple false.
        QTest::newRow("media, pick single") << "/s/media?pick=1&multi=true" << "MediaLibraryScreen"
                                            << QVariantMap{{"pickMode", true}, {"multiple", false}};
        QTest::newRow("invitation") << "/s/invitation/5/t%2Fk" << "InvitationAcceptScreen"
                                    << QVariantMap{{"member", "5"}, {"token", "t/k"}};
        QTest::newRow("seller help") << "/s/help/x" << "HelpArticleScreen" << QVariantMap{{"audience", "seller"}, {"slug", "x"}};
        QTest::newRow("seller orders tab") << "/s/orders?tab=done" << "SellerOrdersScreen" << QVariantMap{{"initialTab", "done"}};
        QTest::newRow("seller orders, no tab") << "/s/orders" << "SellerOrdersScreen" << QVariantMap{};
        QTest::newRow("vendor order") << "/s/orders/V1" << "VendorOrderDetailScreen" << QVariantMap{{"orderNumber", "V1"}};
        QTest::newRow("plan history before finance") << "/s/plans/history" << "PlanHistoryScreen" << QVariantMap{};
        QTest::newRow("trailing slash") << "/c/home/" << "HomeScreen" << QVariantMap{};
    }
    void matchesPagesAndArguments()
    {
        QFETCH(QString, location);
        QFETCH(QString, pages);
        QFETCH(QVariantMap, args);
        const RouteTable table;
        const RouteMatch m = table.match(location);
        // Must come before the pages are read, since taking the last page of an empty list is not
        // allowed.
        QVERIFY2(m.found, qPrintable(location));
        QCOMPARE(describe(m), pages);
        QVariantMap got = m.pages.last().page.args;
        // The ordered pairs are checked on their own below.
        got.remove(QStringLiteral("queryItems"));
        // Integers travel as 64-bit numbers; compare by value.
        for (auto it = got.begin(); it != got.end(); ++it) {
            // Only the top level is converted. Numbers inside a nested map such as query would
            // still compare with the type they were given; the rows hold text there.
            if (it.value().typeId() == QMetaType::LongLong)
                it.value() = it.value().toInt();
        }
        QCOMPARE(got, args);
        // The page keeps the location as it was asked for, with query, escapes and trailing slash:
        // "/c/home/" is matched as /c/home but not rewritten.
        QCOMPARE(m.pages.last().location, location);
    }

    // A QVariantMap sorts its keys and holds one value per key, so the query argument loses order
    // and repeats. The queryItems list exists beside it to keep both.
    void listPagesGetTheQueryInOrder()
    {
        const RouteTable table;
        auto pairs = [&](const QString &location) {
            return RouteLocation::pairsOf(table.match(location).pages.last().page.args.value("queryItems"));
        };
        using Pairs = QList<QPair<QString, QString>>;
        // The keys are decoded, f%5B10%5D giving f[10], but not sorted: f[10] stays ahead of f[2],
        // and both brands survive.
        QCOMPARE(pairs("/c/products?f%5B10%5D=1&f%5B2%5D=3&brand=x&brand=y"),
                 (Pairs{{"f[10]", "1"}, {"f[2]", "3"}, {"brand", "x"}, {"brand", "y"}}));
        // Only surrounding blanks of q go, "+shoes+" becoming "shoes"; the trimmed value stays in
        // its place after sort, and the second q follows unchanged.
        QCOMPARE(pairs("/c/search?sort=new&q=+shoes+&q=other"), (Pairs{{"sort", "new"}, {"q", "shoes"}, {"q", "other"}}));
        QCOMPARE(pairs("/c/brand/b?a=1"), (Pairs{{"a", "1"}}));
        QVERIFY(!table.match("/c/search").pages.last().page.args.contains("queryItems"));
    }

    void parentsSitBeneathTheirChildren()
    {
        const RouteTable table;
        // The parent gets a location of its own, cut back to its part of the path and without the
        // query, while the child's number is decoded from "T%201" to "T 1".
        const RouteMatch m = table.match(QStringLiteral("/c/account/tickets/T%201?x=1"));
        QCOMPARE(m.pages.size(), 2);
        QCOMPARE(m.pages.at(0).location, QStringLiteral("/c/account/tickets"));
        QCOMPARE(m.pages.at(0).pattern, QStringLiteral("/c/account/tickets"));
        QCOMPARE(m.pages.at(1).pattern, QStringLiteral("/c/account/tickets/:number"));
        QCOMPARE(m.pages.at(1).page.args.value("ticketNumber").toString(), QStringLiteral("T 1"));
    }

    void tabsBelongToTheirShells_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("shell");
        QTest::addColumn<int>("branch");
        QTest::newRow("home") << "/c/home" << "customer" << 0;
        QTest::newRow("account tab") << "/c/account" << "customer" << 4;
        // Tabs are matched by their exact path. A page below a tab's path belongs to no shell and
        // reports an empty name with branch -1.
        QTest::newRow("account page is not the tab") << "/c/account/wallet" << "" << -1;
        QTest::newRow("dashboard") << "/s/dashboard" << "seller" << 0;
        QTest::newRow("seller orders") << "/s/orders?tab=x" << "seller" << 1;
        QTest::newRow("more") << "/s/more" << "seller" << 4;
        QTest::newRow("top-level") << "/c/product/x" << "" << -1;
    }
    void tabsBelongToTheirShells()
    {
        QFETCH(QString, location);
        QFETCH(QString, shell);
        QFETCH(int, branch);
        const RouteMatch m = RouteTable().match(location);
        QVERIFY(m.found);
        QCOMPARE(m.shell, shell);
        QCOMPARE(m.branch, branch);
    }

    void unmatchedLocationsFindNothing_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("unknown customer page") << "/c/nothing";
        QTest::newRow("invitation missing a part") << "/s/invitation/5";
        QTest::newRow("post slug with slash") << "/c/blog/a/b";
        // The table knows in-app paths only. Scheme links and web addresses have to pass through
        // the redirect rules first, or they find nothing.
        QTest::newRow("own scheme") << "zendavo://product/abc";
        QTest::newRow("web address") << "https://zendavo.ir/c/home";
        QTest::newRow("root") << "/";
        QTest::newRow("case differs") << "/C/home";
    }
    void unmatchedLocationsFindNothing()
    {
        QFETCH(QString, location);
        QVERIFY(!RouteTable().match(location).found);
        // The not-found page is built separately by a static function; match() merely reports
        // found as false, and the caller has to choose this page.
        const MatchedPage page = RouteTable::notFoundPage(location);
        QCOMPARE(page.page.screen, QStringLiteral("ComingSoonScreen"));
        QCOMPARE(page.page.args.value("title").toString(), QStringLiteral("صفحه پیدا نشد"));
        QCOMPARE(page.page.args.value("message").toString(), QStringLiteral("آدرس مورد نظر در اپلیکیشن وجود ندارد."));
    }

    void extrasAreUsedOnlyWhenOfTheExpectedType()
    {
        const RouteTable table;
        SellerCoupon coupon;
        coupon.id = 9;
        // Reads the coupon the form would receive. An argument that was left out comes back as an
        // invalid variant, so isValid() tells whether the extra was accepted.
        auto couponArg = [&](const QVariant &extra) {
            return table.match(QStringLiteral("/s/coupons/form"), extra).pages.last().page.args.value("coupon");
        };
        QCOMPARE(couponArg(QVariant::fromValue(coupon)).value<SellerCoupon>().id, 9);
        QVERIFY(!couponArg(QVariant::fromValue(PlaceResult{})).isValid());
        QVERIFY(!couponArg(QVariant(QStringLiteral("SellerCoupon"))).isValid());
        QVERIFY(!couponArg(none()).isValid());

        // An extra of the wrong type is ignored without spoiling the match: the page is still
        // found and still gets its order number from the path.
        const RouteMatch success = table.match(QStringLiteral("/c/checkout/success/1001"), QVariant::fromValue(coupon));
        QVERIFY(!success.pages.last().page.args.contains("placeResult"));
        QCOMPARE(success.pages.last().page.args.value("orderNumber").toString(), QStringLiteral("1001"));
        const RouteMatch withResult = table.match(QStringLiteral("/c/checkout/success/1001"),
                                                  QVariant::fromValue(PlaceResult{QStringLiteral("1001")}));
        QCOMPARE(withResult.pages.last().page.args.value("placeResult").value<PlaceResult>().number, QStringLiteral("1001"));
        // The parent page never receives the child's extra.
        QVERIFY(withResult.pages.first().page.args.isEmpty());

        // The variant holds a bare pointer and owns nothing, so the row has to outlive the match
        // that carries it.
        StockRow row;
        const RouteMatch movements = table.match(QStringLiteral("/s/inventory/12/movements"), QVariant::fromValue<QObject *>(&row));
        QCOMPARE(movements.pages.last().page.args.value("stockRow").value<QObject *>(), &row);
        // A plain QObject arrives in the same variant type as the row above, and is refused
        // because of its class.
        QObject other;
        const RouteMatch wrong = table.match(QStringLiteral("/s/inventory/12/movements"), QVariant::fromValue<QObject *>(&other));
        QVERIFY(!wrong.pages.last().page.args.contains("stockRow"));
    }

    void integersAreReadStrictly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value"); // -999 for none
        // As -999 marks a refusal, no row may use it as a real value.
        QTest::newRow("plain") << "12" << qint64(12);
        QTest::newRow("signed") << "-3" << qint64(-3);
        QTest::newRow("plus") << "+4" << qint64(4);
        QTest::newRow("letters") << "12a" << qint64(-999);
        QTest::newRow("space") << " 12" << qint64(-999);
        QTest::newRow("empty") << "" << qint64(-999);
        QTest::newRow("sign only") << "-" << qint64(-999);
        // Twenty nines exceed the largest 64-bit signed number, about 9.2 times ten to the
        // eighteenth. The text is refused rather than clipped or wrapped.
        QTest::newRow("too large") << "99999999999999999999" << qint64(-999);
        QTest::newRow("Persian digits") << QStringLiteral("۱۲") << qint64(-999);
    }
    void integersAreReadStrictly()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(RouteContext::parseInt(text).value_or(-999), value);
    }
};

KELVARO_TEST(TestRouteTable)
#include "test_route_table.moc"

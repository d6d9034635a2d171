// The product list and search screens offscreen against the substitute server's
// sample catalogue: what the toolbar, chips, grid and list show, sorting and chip
// removal, the filter sheet's apply, loading more near the end, and search.
#include "kelvaro_test.h"

#include "customer_test_scope.h"
#include "qml_harness.h"
#include "sample_server.h"
#include "screenshots.h"
#include "core/async/clock.h"
#include "core/cart/badge_counters.h"
#include "core/theme/theme.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "features/customer/catalog/product_filter.h"
#include "features/customer/search/product_search_controller.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QPointer>
#include <QQuickItem>

namespace {
// Visible items whose name starts with the prefix, through the visual tree (view
// delegates are not QObject children of the view).
void collect(QQuickItem *item, const QString &prefix, QList<QQuickItem *> &out)
{
    // A hidden item ends the walk for its whole subtree, so the delegates of a view that is
    // switched off are not collected. Visibility here means the visible state, not the place on
    // screen: a delegate that exists but lies outside the viewport still counts as shown.
    if (!item->isVisible())
        return;
    // The prefix gathers a family of items, such as every "productCard:" whatever follows the
    // colon. The children of a match are walked as well, and the match itself comes before them in
    // the result.
    if (item->objectName().startsWith(prefix))
        out.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, prefix, out);
}
// The walk starts at the window's content item rather than at root, so anything parented beside
// the loaded screen in the same window is found too. root only leads to the window and must
// already be in one.
QList<QQuickItem *> shown(QQuickItem *root, const QString &prefix)
{
    QList<QQuickItem *> out;
    collect(root->window()->contentItem(), prefix, out);
    return out;
}
// The prefix search alone is not exact enough: looking for "filterButton" also collects
// "filterButtonLabel", so the full name is compared afterwards. The result is null when no visible
// item has the name, and the tests use that to check that something is absent.
QQuickItem *named(QQuickItem *root, const QString &name)
{
    const QList<QQuickItem *> found = shown(root, name);
    for (QQuickItem *item : found)
        if (item->objectName() == name)
            return item;
    return nullptr;
}
// Counts the product list requests that carry one query value. The tests take this number before
// an action and expect it one higher afterwards, so requests made earlier in the same test do not
// disturb the check.
int requestsFor(const SandboxServer &server, const QString &key, const QString &value)
{
    int n = 0;
    for (const SandboxRequest &r : server.requestsTo(QStringLiteral("/products")))
        if (r.queryValue(key) == value)
            ++n;
    return n;
}

// The harness's scope with the device description the web API client sends.
void prepare(QmlHarness &h, bool dark = false)
{
    DeviceInfo device;
    device.id = QStringLiteral("5f1c7a3e-2b4d-4c8e-9a10-1234567890ab");
    device.name = QStringLiteral("Test Mac");
    device.appVersion = QStringLiteral("1.0.0");
    // Each test calls prepare() before load(), so the device description and the theme are in the
    // scope before the screen is created and sends its first request.
    supplyDeviceInfo(h.scope(), device);
    themeProvider(h.scope())->setMode(dark ? Theme::Dark : Theme::Light);
}

// A null item gives an empty text instead of a crash, so a retried comparison can begin before the
// item exists. The other side of this is that comparing with an empty string also passes when the
// item is absent.
QString textOf(QObject *item)
{
    return item ? item->property("text").toString() : QString();
}
} // namespace

// Each test builds its own server and harness, so scripted answers, request counts and scope state
// do not carry over. The server is declared before the harness because locals are destroyed in
// reverse order: the screen is gone before the server it talks to.
class ProductListScreenTest : public QObject {
    Q_OBJECT

private slots:

    void aCategoryListWithItsToolbarChipsAndPages()
    {
        SampleServer site;
        // A failed QVERIFY returns from the test function, so nothing below runs without a
        // listening server.
        QVERIFY(site.listening);
        const SandboxServer &server = site.server;
        QmlHarness h;
        prepare(h);
        QVERIFY(h.load("ProductListScreen { anchors.fill: parent; scope: \"category\"; slug: \"digital\"; "
                       "queryItems: [[\"stock\", \"1\"]] }",
                       QSize(1280, 900)));
        // QTRY macros keep the event loop running while they wait. The cards need that, since they
        // appear only after the server's answer has been handled and the view has made its
        // delegates.
        QTRY_VERIFY_WITH_TIMEOUT(!shown(h.root(), QStringLiteral("productCard:")).isEmpty(), 10000);
        // The label counts one filter, the stock condition from the query. The category is the
        // list's scope and does not add to the number.
        QCOMPARE(textOf(named(h.root(), QStringLiteral("filterButtonLabel"))), QStringLiteral("فیلتر (۱)"));
        // Only the unit at the end is compared, as the number before it depends on the sample
        // catalogue.
        QVERIFY(textOf(named(h.root(), QStringLiteral("resultCount"))).endsWith(QStringLiteral(" کالا")));
        QTRY_VERIFY(named(h.root(), QStringLiteral("appliedChip:0")));
        QCOMPARE(named(h.root(), QStringLiteral("appliedChip:0"))->property("label").toString(), QStringLiteral("فقط موجود"));
        // The category's name replaces the placeholder title once its content is in.
        QTRY_COMPARE_WITH_TIMEOUT(textOf(h.find(QStringLiteral("appBarTitle"))), QStringLiteral("کالای دیجیتال"), 10000);
        // The query names no sort, so the list has its default one and the first chip stands
        // selected.
        QVERIFY(named(h.root(), QStringLiteral("sortChip:0"))->property("selected").toBool());

        // Near the end the next page is asked for once.
        auto *grid = h.item(QStringLiteral("productListGrid"));
        // Counted before the scroll, so that only the request the scroll causes makes the
        // difference.
        const int before = requestsFor(server, QStringLiteral("page"), QStringLiteral("2"));
        // Writing contentY moves the view at once, without a flick or an animation to wait for.
        // With a content height of 3000 and a view height of 700 it becomes 2300, which brings the
        // end of the content into the viewport.
        grid->setProperty("contentY", grid->property("contentHeight").toDouble() - grid->height());
        QTRY_COMPARE_WITH_TIMEOUT(requestsFor(server, QStringLiteral("page"), QStringLiteral("2")), before + 1, 5000);
        // A page holds 24 products, so a higher count proves that the second page was added to the
        // grid's model and not merely requested.
        QTRY_VERIFY(grid->property("count").toInt() > 24);

        // The list view shows the same products as rows.
        h.click(named(h.root(), QStringLiteral("viewSwitch")));
        QTRY_VERIFY(!shown(h.root(), QStringLiteral("productListTile:")).isEmpty());
        // Checked last, so that it covers the warnings of every step above.
        QVERIFY(h.warnings().isEmpty());
    }

    // A list opens at its top whichever arrives last, the products or its header's
    // content (breadcrumbs, brand header, promotion countdown), in the grid and in
    // the list view; a list the user has moved stays with the products it shows when
    // the header grows above them.
    void aListOpensAtItsTop_data()
    {
        // held is the path whose answer is kept back until the rest of the screen has come in.
        // Holding "/products" lets the header arrive first, and holding the scope's own path lets
        // the products arrive first. rows switches to the list view and scrolledFirst moves the
        // list, both before the held answer is released.
        QTest::addColumn<QByteArray>("screen");
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("scrolledFirst");
        const QByteArray category = "scope: \"category\"; slug: \"mobile-phones\"";
        const QByteArray brand = "scope: \"brand\"; slug: \"noava\"";
        const QByteArray promotion = "scope: \"promotion\"; slug: \"yalda\"";
        QTest::newRow("category, header last") << category << QStringLiteral("/categories/mobile-phones") << false << false;
        QTest::newRow("category, products last") << category << QStringLiteral("/products") << false << false;
        QTest::newRow("brand, header last") << brand << QStringLiteral("/brands/noava") << false << false;
        QTest::newRow("brand, products last") << brand << QStringLiteral("/products") << false << false;
        QTest::newRow("promotion, header last") << promotion << QStringLiteral("/promotions/yalda") << false << false;
        QTest::newRow("promotion as rows, header last") << promotion << QStringLiteral("/promotions/yalda") << true << false;
        // A moved list needs products to scroll through while an answer is still outstanding, so
        // this row has to hold the header and not "/products".
        QTest::newRow("brand moved, header last") << brand << QStringLiteral("/brands/noava") << false << true;
    }
    void aListOpensAtItsTop()
    {
        QFETCH(QByteArray, screen);
        QFETCH(QString, held);
        QFETCH(bool, rows);
        QFETCH(bool, scrolledFirst);
        SampleServer site;
        QVERIFY(site.listening);
        // Scripted before the load, because the screen sends its requests as soon as it opens. The
        // answer is the one the sample routes would give, only kept back until releaseOne().
        site.server.script("GET", held, SandboxResponse::fromRoutes().held());
        QmlHarness h;
        prepare(h);
        QVERIFY(h.load("ProductListScreen { anchors.fill: parent; " + screen + " }", QSize(1280, 900)));
        // The request must have reached the server before the test goes on. Otherwise there might
        // be nothing to release later, and the order of arrival would be left to chance.
        QVERIFY(site.server.waitForHeld(1, 10000));
        // What is not held comes in and is laid out (a skeleton shimmers meanwhile).
        if (held == u"/products")
            QTRY_VERIFY_WITH_TIMEOUT(named(h.root(), QStringLiteral("breadcrumbs")) || named(h.root(), QStringLiteral("brandHeader")), 10000);
        else
            QVERIFY(CustomerTestScope::waitForRest(h.window()));
        CustomerTestScope::settle(200);
        // Looks up whichever of the two views is visible at the moment of the call. It is asked
        // anew each time because the view switch changes the answer during the test.
        auto view = [&]() -> QQuickItem * {
            for (const char *name : {"productListGrid", "productListList"})
                if (QQuickItem *v = h.item(QString::fromLatin1(name)); v && v->isVisible())
                    return v;
            return nullptr;
        };
        // The top of a view is its originY, not 0, because a header above the first row moves the
        // origin upwards. With an origin of -200, a contentY of -200 is the very top and gives 0,
        // while a contentY of 0 is already 200 px down.
        auto fromTop = [&] { return view()->property("contentY").toReal() - view()->property("originY").toReal(); };
        // The switch happens while the header's answer is still held, so the header grows in the
        // list view and not in the grid.
        if (rows) {
            QTRY_VERIFY_WITH_TIMEOUT(named(h.root(), QStringLiteral("viewSwitch")), 10000);
            h.click(named(h.root(), QStringLiteral("viewSwitch")));
            QTRY_VERIFY(h.item(QStringLiteral("productListList"))->isVisible());
            QVERIFY(CustomerTestScope::waitForRest(h.window()));
        }
        // The view may destroy a delegate while it lays itself out again. A QPointer turns null
        // then, and the check further down fails cleanly instead of reading a dead item.
        QPointer<QQuickItem> first;
        qreal firstY = 0;
        if (scrolledFirst) {
            QTRY_VERIFY_WITH_TIMEOUT(!shown(h.root(), QStringLiteral("productCard:")).isEmpty(), 10000);
            // Moves relative to the current position, because contentY need not be 0 at the top.
            view()->setProperty("contentY", view()->property("contentY").toReal() + 300);
            QVERIFY(CustomerTestScope::waitForRest(h.window()));
            // One visible card serves as the mark. Its position is taken in scene coordinates,
            // which is where the user sees it; its position within the content would not show
            // whether the view had scrolled under it.
            first = shown(h.root(), QStringLiteral("productCard:")).last();
            firstY = first->mapToScene(QPointF(0, 0)).y();
        }
        const qreal headerBefore = view()->property("originY").toReal();
        QVERIFY(site.server.releaseOne(held));
        QTRY_VERIFY_WITH_TIMEOUT(!shown(h.root(), QStringLiteral("productCard:")).isEmpty()
                                     || !shown(h.root(), QStringLiteral("productListTile:")).isEmpty(), 10000);
        // The origin changes once the released content is laid out. Without this wait the check
        // below could pass on the old layout, before the header had any chance to push the list.
        QTRY_VERIFY_WITH_TIMEOUT(view()->property("originY").toReal() != headerBefore, 10000);
        QVERIFY(CustomerTestScope::waitForRest(h.window()));
        if (scrolledFirst) {
            QVERIFY(first);
            // The card must stand where it stood before the header grew. QCOMPARE on
            // floating-point values forgives rounding noise only, so a shift of a single pixel
            // fails.
            QCOMPARE(first->mapToScene(QPointF(0, 0)).y(), firstY);
        } else {
            // Less than one pixel is accepted because positions can be fractional: a contentY of
            // -199.5 with an origin of -200 is 0.5 px down and passes. The message gives the
            // distance when it fails.
            QVERIFY2(qAbs(fromTop()) < 1, qPrintable(QStringLiteral("opened %1 px down").arg(fromTop())));
            if (Screenshots::wanted()) {
                // The row's name becomes part of the file name: "category, header last" turns into
                // "list-top-category-header-last", with spaces as hyphens and the comma dropped.
                const QString name = QStringLiteral("list-top-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',');
                // Four pictures for each row, two widths in two themes. They come after the
                // position check because the resize lays the list out again.
                for (int width : {1280, 800}) {
                    h.window()->resize(width, 900);
                    for (bool dark : {false, true}) {
                        themeProvider(h.scope())->setMode(dark ? Theme::Dark : Theme::Light);
                        Screenshots::save(h.window(), name + QStringLiteral("-%1%2").arg(width).arg(dark ? "-dark" : ""), 500);
                    }
                }
            }
        }
        QVERIFY(h.warnings().isEmpty());
    }

    // A list's cart button stands at the window's edge: its count stays inside the
    // window, on the bag's own corner, in both widths.
    void theCartBadgeStaysInsideTheWindow()
    {
        SampleServer site;
        QVERIFY(site.listening);
        QmlHarness h;
        prepare(h);
        // The count lives in the harness's scope and not in the screen, so setting it once serves
        // both loads below.
        cartCountProvider(h.scope())->set(120);
        for (int width : {1280, 800}) {
            QVERIFY(h.load("ProductListScreen { anchors.fill: parent; scope: \"category\"; slug: \"mobile-phones\" }",
                           QSize(width, 700)));
            QTRY_VERIFY(named(h.root(), QStringLiteral("countBadgeBubble")));
            QQuickItem *bubble = named(h.root(), QStringLiteral("countBadgeBubble"));
            QQuickItem *cart = named(h.root(), QStringLiteral("cartAction"));
            QVERIFY(cart);
            // The badge and the button can have different parents, so both rectangles are brought
            // into scene coordinates before they are compared with each other and with the window.
            // In a window 800 wide, a badge starting at 780 with a width of 24 would reach 804 and
            // fail.
            const QRectF badge = bubble->mapRectToScene(QRectF(0, 0, bubble->width(), bubble->height()));
            const QRectF button = cart->mapRectToScene(QRectF(0, 0, cart->width(), cart->height()));
            QVERIFY2(QRectF(0, 0, width, 700).contains(badge), "the badge is cut at the window's edge");
            QVERIFY(badge.intersects(button));
            // Overlapping alone would also allow the left corner. Comparing the centres pins the
            // badge to the right half: with the button's centre at 48, a badge centred at 60
            // passes and one at 36 does not.
            QVERIFY(badge.center().x() > button.center().x());
        }
    }

    void aShopsListIsTitledWithTheShop()
    {
        SampleServer site;
        QVERIFY(site.listening);
        QmlHarness h;
        prepare(h);
        QVERIFY(h.load("SellerCatalogScreen { anchors.fill: parent; slug: \"dijipars\" }", QSize(1000, 800)));
        // The shop's name once the shop is in.
        QTRY_COMPARE_WITH_TIMEOUT(textOf(h.find(QStringLiteral("appBarTitle"))), QStringLiteral("محصولات دیجی‌پارس"), 10000);
        // The title and the cards are awaited before the absence checks below, which would hold
        // for no good reason on a screen that is still loading.
        QTRY_VERIFY_WITH_TIMEOUT(!shown(h.root(), QStringLiteral("productCard:")).isEmpty(), 10000);
        // A shop has no scope header.
        QVERIFY(!named(h.root(), QStringLiteral("breadcrumbs")));
        QVERIFY(!named(h.root(), QStringLiteral("brandHeader")));
        QVERIFY(h.warnings().isEmpty());
    }

    // The scope's slug from the route's path replaces the query's value of the scope's
    // key; every other key of the query stays, brand ids included beside a brand.
    void thePathsSlugWinsOverTheQuery_data()
    {
        // Each row's page gets the slug "phones". expected is the query with that slug in place:
        // "category=tv&stock=1" becomes "category=phones&stock=1". The brand row's query names no
        // brand, so there the slug is added instead of replacing anything.
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("category") << "category" << "category=tv&stock=1" << "category=phones&stock=1";
        QTest::newRow("brand, sorted, in stock") << "brand" << "sort=cheapest&stock=1" << "brand=phones&sort=cheapest&stock=1";
        QTest::newRow("shop") << "seller" << "seller=7&off=1" << "seller=phones&off=1";
        QTest::newRow("promotion") << "promotion" << "promotion=other&q=x" << "promotion=phones&q=x";
    }
    void thePathsSlugWinsOverTheQuery()
    {
        QFETCH(QString, scope);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        SampleServer site;
        QVERIFY(site.listening);
        QmlHarness h;
        prepare(h);
        // The page takes its query as a list of key and value pairs, and compact JSON can stand
        // directly in the QML source: "seller=7&off=1" becomes [["seller","7"],["off","1"]]. Pairs
        // keep the order and would keep a repeated key, which a map would lose.
        QVariantList items;
        for (const auto &item : QUrlQuery(query).queryItems())
            items << QVariant(QStringList{item.first, item.second});
        QVERIFY(h.load("ProductListPage { objectName: \"page\"; scope: \"" + scope.toUtf8() + "\"; scopeSlug: \"phones\"; queryItems: "
                       + QJsonDocument(QJsonArray::fromVariantList(items)).toJson(QJsonDocument::Compact) + " }"));
        // The filter is read straight after the load, without waiting for the server, because it
        // follows from the page's properties alone.
        const ProductFilter filter = h.find(QStringLiteral("page"))->property("filter").value<ProductFilter>();
        // Parsed filters are compared rather than query strings, so the order of the keys does not
        // matter.
        QCOMPARE(filter, ProductFilter::fromQuery(QUrlQuery(expected)));
    }

    // The brand key is the special case of the rule above. Numeric ids in the query go into
    // brandIds and the path's slug goes into brand, two separate fields, so neither pushes the
    // other out.
    void aBrandPageKeepsTheBrandIdsOfItsQuery()
    {
        SampleServer site;
        QVERIFY(site.listening);
        QmlHarness h;
        prepare(h);
        QVERIFY(h.load("ProductListPage { objectName: \"page\"; scope: \"brand\"; scopeSlug: \"apple\"; "
                       "queryItems: [[\"brand\", \"12,15\"], [\"sort\", \"cheapest\"]] }"));
        const ProductFilter filter = h.find(QStringLiteral("page"))->property("filter").value<ProductFilter>();
        QCOMPARE(filter.brand, std::optional<QString>(QStringLiteral("apple")));
        QCOMPARE(filter.brandIds, (IdSet{12, 15}));
        QCOMPARE(filter.sort, ProductSort(ProductSort::cheapest));
    }

    // A first load that failed with its category: the error view without a count;
    // the retry brings back the list, the title and the breadcrumbs.
    void aRetryBringsBackTheScopeHeader()
    {
        SampleServer site;
        QVERIFY(site.listening);
        // A scripted answer serves one request, after which the path answers from the sample
        // routes again. That is why the retry below succeeds without any further script. Both
        // paths fail here, so that neither the products nor the header have anything to show.
        site.server.script("GET", "/categories/digital", SandboxResponse::error(503, "server_error", "سرویس در دسترس نیست."));
        site.server.script("GET", "/products", SandboxResponse::error(503, "server_error", "سرویس در دسترس نیست."));
        QmlHarness h;
        prepare(h);
        QVERIFY(h.load("ProductListScreen { anchors.fill: parent; scope: \"category\"; slug: \"digital\" }", QSize(1000, 800)));
        QTRY_VERIFY_WITH_TIMEOUT(named(h.root(), QStringLiteral("errorViewRetry")), 10000);
        // Passes both when the count has no text and when it is not shown at all.
        QCOMPARE(textOf(named(h.root(), QStringLiteral("resultCount"))), QString());
        // With the category's content missing, the title stays at its general placeholder.
        QCOMPARE(textOf(h.find(QStringLiteral("appBarTitle"))), QStringLiteral("دسته‌بندی"));
        QVERIFY(!named(h.root(), QStringLiteral("breadcrumbs")));

        // One click has to repeat both failed loads. Products alone would bring the cards back but
        // leave the placeholder title and no breadcrumbs.
        h.click(named(h.root(), QStringLiteral("errorViewRetry")));
        QTRY_VERIFY_WITH_TIMEOUT(!shown(h.root(), QStringLiteral("productCard:")).isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(textOf(h.find(QStringLiteral("appBarTitle"))), QStringLiteral("کالای دیجیتال"), 10000);
        QTRY_VERIFY(named(h.root(), QStringLiteral("breadcrumbs")));
        QVERIFY(textOf(named(h.root(), QStringLiteral("resultCount"))).endsWith(QStringLiteral(" کالا")));
        QVERIFY(h.warnings().isEmpty());
    }

    void sortingAndRemovingAChipMakeANewList()
    {
        SampleServer site;
        QVERIFY(site.listening);
        const SandboxServer &server = site.server;
        QmlHarness h;
        prepare(h);
        // No scope and a single condition, so there is exactly one chip to remove at the end.
        QVERIFY(h.load("ProductListScreen { anchors.fill: parent; queryItems: [[\"off\", \"1\"]] }", QSize(1000, 800)));
        QTRY_VERIFY_WITH_TIMEOUT(!shown(h.root(), QStringLiteral("productCard:")).isEmpty(), 10000);
        const int cheapest = requestsFor(server, QStringLiteral("sort"), QStringLiteral("cheapest"));
        h.click(named(h.root(), QStringLiteral("sortChip:2")));
        QTRY_COMPARE(requestsFor(server, QStringLiteral("sort"), QStringLiteral("cheapest")), cheapest + 1);
        QTRY_VERIFY(named(h.root(), QStringLiteral("sortChip:2"))->property("selected").toBool());
        // The same sort again changes nothing.
        h.click(named(h.root(), QStringLiteral("sortChip:2")));
        // Any request it made would come before the next one, which changes the sort.
        const int bestSelling = requestsFor(server, QStringLiteral("sort"), QStringLiteral("best_selling"));
        h.click(named(h.root(), QStringLiteral("sortChip:1")));
        QTRY_COMPARE(requestsFor(server, QStringLiteral("sort"), QStringLiteral("best_selling")), bestSelling + 1);
        // The best-selling request has arrived by now, so a request from the second click on the
        // same chip would have been counted already. The number still being one higher shows that
        // the click sent none.
        QCOMPARE(requestsFor(server, QStringLiteral("sort"), QStringLiteral("cheapest")), cheapest + 1);
        // Removing the only chip leaves no chip row and the plain button.
        QMetaObject::invokeMethod(named(h.root(), QStringLiteral("appliedChip:0")), "removed");
        QTRY_COMPARE(textOf(named(h.root(), QStringLiteral("filterButtonLabel"))), QStringLiteral("فیلتر"));
        // This name is the chip row itself, not one of its "appliedChip:" items.
        QVERIFY(!named(h.root(), QStringLiteral("appliedChips")));
        QVERIFY(h.warnings().isEmpty());
    }

    void theFilterSheetAppliesItsDraft()
    {
        SampleServer site;
        QVERIFY(site.listening);
        const SandboxServer &server = site.server;
        QmlHarness h;
        prepare(h);
        QVERIFY(h.load("ProductListScreen { anchors.fill: parent; scope: \"category\"; slug: \"mobile-phones\" }",
                       QSize(1280, 900)));
        QTRY_VERIFY_WITH_TIMEOUT(!shown(h.root(), QStringLiteral("productCard:")).isEmpty(), 10000);
        h.click(named(h.root(), QStringLiteral("filterButton")));
        // The section list may not exist until the sheet has opened, so it is checked for null
        // before its visibility is read.
        QTRY_VERIFY_WITH_TIMEOUT(h.item(QStringLiteral("filterSections")) && h.item(QStringLiteral("filterSections"))->isVisible(), 10000);
        QQuickItem *slider = h.item(QStringLiteral("priceSlider"));
        QVERIFY(slider->isVisible());
        // The handles stand at the ends of the catalogue's price range (set before
        // their bounds, the upper one used to be clamped to the slider's default).
        auto handleValue = [&](const char *which) {
            // The handles of a RangeSlider are grouped objects named first and second. The
            // property therefore yields an object, and the number is that object's own value.
            return slider->property(which).value<QObject *>()->property("value").toDouble();
        };
        QTRY_VERIFY(handleValue("second") > handleValue("first"));
        QCOMPARE(handleValue("first"), slider->property("from").toDouble());
        QCOMPARE(handleValue("second"), slider->property("to").toDouble());
        // RangeSlider's own default upper bound is 1.0, so a value above 1000 shows that the
        // bounds came from the catalogue's prices.
        QVERIFY(slider->property("to").toDouble() > 1000);
        QVERIFY(!shown(h.root(), QStringLiteral("brandRow:")).isEmpty());
        // The draft has no condition yet. The category does not count as one, so there is nothing
        // to clear.
        QVERIFY(!h.item(QStringLiteral("sheetClear"))->isEnabled());
        // Setting checked from code does not emit toggled, which Qt keeps for the user's own
        // interaction. The signal is therefore invoked by hand on the next line; without it the
        // sheet's draft would not learn of the change.
        h.item(QStringLiteral("inStockSwitch"))->setProperty("checked", true);
        QMetaObject::invokeMethod(h.item(QStringLiteral("inStockSwitch")), "toggled");
        QTRY_VERIFY(h.item(QStringLiteral("sheetClear"))->isEnabled());
        // Taken right before the click, so that only the request made by applying the draft is
        // measured.
        const int before = requestsFor(server, QStringLiteral("stock"), QStringLiteral("1"));
        h.click(h.item(QStringLiteral("applyFilters")));
        QTRY_COMPARE(requestsFor(server, QStringLiteral("stock"), QStringLiteral("1")), before + 1);
        QTRY_COMPARE(textOf(named(h.root(), QStringLiteral("filterButtonLabel"))), QStringLiteral("فیلتر (۱)"));
        QVERIFY(h.warnings().isEmpty());
    }

    void searchSuggestsAndRemembers()
    {
        SampleServer site;
        QVERIFY(site.listening);
        const SandboxServer &server = site.server;
        QmlHarness h;
        prepare(h);
        QVERIFY(h.load("SearchScreen { anchors.fill: parent }", QSize(1000, 800)));
        QVERIFY(h.item(QStringLiteral("searchInvite"))->isVisible());
        h.type(QStringLiteral("گوشی"));
        // Typing alone does not send the suggest request. It waits for a pause that runs on the
        // harness's clock, so the test moves that clock on instead of sleeping.
        h.clock().advance(std::chrono::milliseconds(350));
        QTRY_VERIFY_WITH_TIMEOUT(named(h.root(), QStringLiteral("allResultsRow")), 10000);
        QCOMPARE(server.requestsTo(QStringLiteral("/search/suggest")).last().queryValue(QStringLiteral("q")), QStringLiteral("گوشی"));
        QVERIFY(!shown(h.root(), QStringLiteral("productRow:")).isEmpty());
        h.key(Qt::Key_Return);
        // value(0) gives an empty string while the list of recent searches is still empty, so the
        // retried comparison can start before the entry is there.
        QTRY_COMPARE(productSearchProvider(h.scope())->state().recent.value(0), QStringLiteral("گوشی"));
        QVERIFY(h.warnings().isEmpty());
    }

    // Both themes draw the list, the filter sheet and the suggestions without a
    // warning; with KELVARO_SCREENSHOT_DIR set the pictures are kept for review.
    void picturesInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void picturesInBothThemes()
    {
        SampleServer site;
        QVERIFY(site.listening);
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        {
            // Each screen gets a harness in a block of its own, so the first window and its scope
            // are destroyed before the second is created.
            QmlHarness h;
            prepare(h, dark);
            QQuickWindow *window = h.load("ProductListScreen { anchors.fill: parent; scope: \"category\"; slug: \"mobile-phones\"; "
                                          "queryItems: [[\"stock\", \"1\"], [\"sort\", \"best_selling\"]] }",
                                          QSize(1280, 900));
            QVERIFY(window);
            QTRY_VERIFY_WITH_TIMEOUT(!shown(h.root(), QStringLiteral("productCard:")).isEmpty(), 10000);
            Screenshots::save(window, QStringLiteral("list-grid-") + theme, 1500); // after the pictures arrive
            h.click(named(h.root(), QStringLiteral("viewSwitch")));
            QTRY_VERIFY(!shown(h.root(), QStringLiteral("productListTile:")).isEmpty());
            Screenshots::save(window, QStringLiteral("list-rows-") + theme, 1500);
            h.click(named(h.root(), QStringLiteral("filterButton")));
            QTRY_VERIFY_WITH_TIMEOUT(h.item(QStringLiteral("filterSections")) && h.item(QStringLiteral("filterSections"))->isVisible(), 10000);
            // The draft starts as the list's filter.
            QVERIFY(h.item(QStringLiteral("sheetClear"))->isEnabled());
            Screenshots::save(window, QStringLiteral("filter-sheet-") + theme, 600);
            // The warnings are joined into the failure message, so a failing run names them and
            // not just the fact that there were some.
            QVERIFY2(h.warnings().isEmpty(), qPrintable(h.warnings().join(QLatin1Char('\n'))));
        }
        {
            QmlHarness h;
            prepare(h, dark);
            QQuickWindow *window = h.load("SearchScreen { anchors.fill: parent }", QSize(1000, 800));
            QVERIFY(window);
            // Two committed searches fill the list of recent ones, which a fresh scope would leave
            // without entries for the picture.
            productSearchProvider(h.scope())->commit(QStringLiteral("هدفون بی‌سیم"));
            productSearchProvider(h.scope())->commit(QStringLiteral("کفش ورزشی"));
            Screenshots::save(window, QStringLiteral("search-recent-") + theme, 300);
            h.type(QStringLiteral("گوشی"));
            h.clock().advance(std::chrono::milliseconds(350));
            QTRY_VERIFY_WITH_TIMEOUT(named(h.root(), QStringLiteral("allResultsRow")), 10000);
            Screenshots::save(window, QStringLiteral("search-suggestions-") + theme, 1500);
            QVERIFY2(h.warnings().isEmpty(), qPrintable(h.warnings().join(QLatin1Char('\n'))));
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the .moc file generated from it has to be
// included here after the class. Without it the meta-object code is missing at link time.
KELVARO_TEST(ProductListScreenTest)
#include "test_product_list_screen.moc"

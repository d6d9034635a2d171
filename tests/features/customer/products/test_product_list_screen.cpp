// The product list and search screens offscreen against the substitute server's
// sample catalogue: what the toolbar, chips, grid and list show, sorting and chip
// removal, the filter sheet's apply, loading more near the end, and search.
#include "kelvaro_test.h"

#include "qml_harness.h"
#include "sample_server.h"
#include "screenshots.h"
#include "core/async/clock.h"
#include "core/theme/theme.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "features/customer/catalog/product_filter.h"
#include "features/customer/search/product_search_controller.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QQuickItem>

namespace {
// Visible items whose name starts with the prefix, through the visual tree (view
// delegates are not QObject children of the view).
void collect(QQuickItem *item, const QString &prefix, QList<QQuickItem *> &out)
{
    if (!item->isVisible())
        return;
    if (item->objectName().startsWith(prefix))
        out.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, prefix, out);
}
QList<QQuickItem *> shown(QQuickItem *root, const QString &prefix)
{
    QList<QQuickItem *> out;
    collect(root->window()->contentItem(), prefix, out);
    return out;
}
QQuickItem *named(QQuickItem *root, const QString &name)
{
    const QList<QQuickItem *> found = shown(root, name);
    for (QQuickItem *item : found)
        if (item->objectName() == name)
            return item;
    return nullptr;
}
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
    supplyDeviceInfo(h.scope(), device);
    themeProvider(h.scope())->setMode(dark ? Theme::Dark : Theme::Light);
}

QString textOf(QObject *item)
{
    return item ? item->property("text").toString() : QString();
}
} // namespace

class ProductListScreenTest : public QObject {
    Q_OBJECT

private slots:

    void aCategoryListWithItsToolbarChipsAndPages()
    {
        SampleServer site;
        QVERIFY(site.listening);
        const SandboxServer &server = site.server;
        QmlHarness h;
        prepare(h);
        QVERIFY(h.load("ProductListScreen { anchors.fill: parent; scope: \"category\"; slug: \"digital\"; "
                       "queryItems: [[\"stock\", \"1\"]] }",
                       QSize(1280, 900)));
        QTRY_VERIFY_WITH_TIMEOUT(!shown(h.root(), QStringLiteral("productCard:")).isEmpty(), 10000);
        QCOMPARE(textOf(named(h.root(), QStringLiteral("filterButtonLabel"))), QStringLiteral("فیلتر (۱)"));
        QVERIFY(textOf(named(h.root(), QStringLiteral("resultCount"))).endsWith(QStringLiteral(" کالا")));
        QTRY_VERIFY(named(h.root(), QStringLiteral("appliedChip:0")));
        QCOMPARE(named(h.root(), QStringLiteral("appliedChip:0"))->property("label").toString(), QStringLiteral("فقط موجود"));
        // The category's name replaces the placeholder title once its content is in.
        QTRY_COMPARE_WITH_TIMEOUT(textOf(h.find(QStringLiteral("appBarTitle"))), QStringLiteral("کالای دیجیتال"), 10000);
        QVERIFY(named(h.root(), QStringLiteral("sortChip:0"))->property("selected").toBool());

        // Near the end the next page is asked for once.
        auto *grid = h.item(QStringLiteral("productListGrid"));
        const int before = requestsFor(server, QStringLiteral("page"), QStringLiteral("2"));
        grid->setProperty("contentY", grid->property("contentHeight").toDouble() - grid->height());
        QTRY_COMPARE_WITH_TIMEOUT(requestsFor(server, QStringLiteral("page"), QStringLiteral("2")), before + 1, 5000);
        QTRY_VERIFY(grid->property("count").toInt() > 24);

        // The list view shows the same products as rows.
        h.click(named(h.root(), QStringLiteral("viewSwitch")));
        QTRY_VERIFY(!shown(h.root(), QStringLiteral("productListTile:")).isEmpty());
        QVERIFY(h.warnings().isEmpty());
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
        QVariantList items;
        for (const auto &item : QUrlQuery(query).queryItems())
            items << QVariant(QStringList{item.first, item.second});
        QVERIFY(h.load("ProductListPage { objectName: \"page\"; scope: \"" + scope.toUtf8() + "\"; scopeSlug: \"phones\"; queryItems: "
                       + QJsonDocument(QJsonArray::fromVariantList(items)).toJson(QJsonDocument::Compact) + " }"));
        const ProductFilter filter = h.find(QStringLiteral("page"))->property("filter").value<ProductFilter>();
        QCOMPARE(filter, ProductFilter::fromQuery(QUrlQuery(expected)));
    }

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
        site.server.script("GET", "/categories/digital", SandboxResponse::error(503, "server_error", "سرویس در دسترس نیست."));
        site.server.script("GET", "/products", SandboxResponse::error(503, "server_error", "سرویس در دسترس نیست."));
        QmlHarness h;
        prepare(h);
        QVERIFY(h.load("ProductListScreen { anchors.fill: parent; scope: \"category\"; slug: \"digital\" }", QSize(1000, 800)));
        QTRY_VERIFY_WITH_TIMEOUT(named(h.root(), QStringLiteral("errorViewRetry")), 10000);
        QCOMPARE(textOf(named(h.root(), QStringLiteral("resultCount"))), QString());
        QCOMPARE(textOf(h.find(QStringLiteral("appBarTitle"))), QStringLiteral("دسته‌بندی"));
        QVERIFY(!named(h.root(), QStringLiteral("breadcrumbs")));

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
        QCOMPARE(requestsFor(server, QStringLiteral("sort"), QStringLiteral("cheapest")), cheapest + 1);
        // Removing the only chip leaves no chip row and the plain button.
        QMetaObject::invokeMethod(named(h.root(), QStringLiteral("appliedChip:0")), "removed");
        QTRY_COMPARE(textOf(named(h.root(), QStringLiteral("filterButtonLabel"))), QStringLiteral("فیلتر"));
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
        QTRY_VERIFY_WITH_TIMEOUT(h.item(QStringLiteral("filterSections")) && h.item(QStringLiteral("filterSections"))->isVisible(), 10000);
        QQuickItem *slider = h.item(QStringLiteral("priceSlider"));
        QVERIFY(slider->isVisible());
        // The handles stand at the ends of the catalogue's price range (set before
        // their bounds, the upper one used to be clamped to the slider's default).
        auto handleValue = [&](const char *which) {
            return slider->property(which).value<QObject *>()->property("value").toDouble();
        };
        QTRY_VERIFY(handleValue("second") > handleValue("first"));
        QCOMPARE(handleValue("first"), slider->property("from").toDouble());
        QCOMPARE(handleValue("second"), slider->property("to").toDouble());
        QVERIFY(slider->property("to").toDouble() > 1000);
        QVERIFY(!shown(h.root(), QStringLiteral("brandRow:")).isEmpty());
        QVERIFY(!h.item(QStringLiteral("sheetClear"))->isEnabled());
        h.item(QStringLiteral("inStockSwitch"))->setProperty("checked", true);
        QMetaObject::invokeMethod(h.item(QStringLiteral("inStockSwitch")), "toggled");
        QTRY_VERIFY(h.item(QStringLiteral("sheetClear"))->isEnabled());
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
        h.clock().advance(std::chrono::milliseconds(350));
        QTRY_VERIFY_WITH_TIMEOUT(named(h.root(), QStringLiteral("allResultsRow")), 10000);
        QCOMPARE(server.requestsTo(QStringLiteral("/search/suggest")).last().queryValue(QStringLiteral("q")), QStringLiteral("گوشی"));
        QVERIFY(!shown(h.root(), QStringLiteral("productRow:")).isEmpty());
        h.key(Qt::Key_Return);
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
            QVERIFY2(h.warnings().isEmpty(), qPrintable(h.warnings().join(QLatin1Char('\n'))));
        }
        {
            QmlHarness h;
            prepare(h, dark);
            QQuickWindow *window = h.load("SearchScreen { anchors.fill: parent }", QSize(1000, 800));
            QVERIFY(window);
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

KELVARO_TEST(ProductListScreenTest)
#include "test_product_list_screen.moc"

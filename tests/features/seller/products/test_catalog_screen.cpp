// The catalogue search on screen, offscreen, over the substitute server's sample shop:
// the requests its search, brand and category send (a query of spaces sends no "q",
// the picker's "no brand" entry clears the brand, a chip's remove mark, also by
// Delete, clears its filter), what a card says of its item, the note alone when the
// shop may not make offers, and the list read again only after an offer was saved;
// Tab, Enter and Esc through it; pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "catalog/sample_catalog.h"
#include "core/platform/app_activity.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "features/seller/products/catalog/catalog_views.h"
#include "features/seller/products/catalog/offer_catalog_texts.h"
#include "features/seller/products/state/sp_products_state.h"
#include "features/seller/state/seller_workspace.h"
#include "screen_driver.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
const char kCatalogSeller[] = "09120000002";

// The catalogue of the sample shop's owner, over the seller's shell.
struct CatalogPage : SampleScreen {
    CatalogPage()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(kCatalogSeller), true);
    }
    bool open(const QString &ready = QStringLiteral("catalogCard"))
    {
        if (!customer->show("RouterView { anchors.fill: parent }", QSize(1280, 860)))
            return false;
        sellerWorkspaceProvider(customer->scope())->enter();
        if (!waitShown(QStringLiteral("sellerShell")))
            return false;
        router()->push(QStringLiteral("/s/catalog"));
        return waitShown(ready) && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    Router *router() { return appRouterProvider(customer->scope()); }
    CatalogView *state() const { return qobject_cast<CatalogView *>(customer->find(QStringLiteral("catalogState"))); }
    // The queries of the catalogue's requests so far, in order.
    QStringList queries() const
    {
        QStringList out;
        for (const SandboxRequest &r : server.requestsTo(QStringLiteral("/seller/catalog")))
            if (r.method == "GET")
                out << r.sortedQuery();
        return out;
    }
    bool queried(int count) const
    {
        return CustomerTestScope::waitUntil([&] { return queries().size() >= count && !state()->model()->loading(); })
            && CustomerTestScope::waitForRest(window());
    }
    void submit(const QString &text)
    {
        set(QStringLiteral("sellerSearchInput"), "text", text);
        click(QStringLiteral("sellerSearchSubmit"));
    }
    bool sheetUp(const char *content) const
    {
        return waitShown(QString::fromLatin1(content)) && CustomerTestScope::waitForRest(window());
    }
    // Chooses the brand picker's entry of that label.
    bool chooseBrand(const QString &label)
    {
        if (!click(QStringLiteral("catalogBrandChip")) || !sheetUp("searchPickerContent"))
            return false;
        for (QQuickItem *row : shown(QStringLiteral("pickerRowLabel")))
            if (row->property("text").toString() == label)
                return click(row);
        return false;
    }
    // The card on show of an item.
    QQuickItem *card(qint64 id) const
    {
        for (QQuickItem *c : shown(QStringLiteral("catalogCard")))
            if (c->property("modelData").toMap().value(QStringLiteral("id")).toLongLong() == id)
                return c;
        return nullptr;
    }
    QVariantMap row(qint64 id) const
    {
        PagedListModel *m = state()->model();
        for (int i = 0; i < m->count(); ++i)
            if (m->at(i).value(QStringLiteral("id")).toLongLong() == id)
                return m->at(i);
        return {};
    }
    void pictures(const QString &name)
    {
        QVERIFY(CustomerTestScope::waitForRest(window()));
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};

// An item of the sample catalogue of a brand that needs no authorisation, on which the
// shop has no offer yet.
const SampleProduct *catalogFreeItem(SandboxServer &server)
{
    for (const SampleProduct &p : SampleCatalog::of(server).products)
        if (p.id != 1 && p.id != 12 && p.brandId != 1 && p.brandId != 3 && p.brandId != 5 && p.variants.size() >= 2)
            return &p;
    return nullptr;
}
} // namespace

class TestCatalogScreen : public QObject {
    Q_OBJECT
private slots:
    // The first page asks for nothing but the page; a query, then spaces only (sent
    // without "q"); a brand, then the picker's "no brand" entry (sent without "brand");
    // a category from the tree, named on its chip, then its chip's remove mark.
    void theFilterShapesEachRequest()
    {
        CatalogPage f;
        QVERIFY(f.open());
        QCOMPARE(f.queries(), QStringList{QStringLiteral("page=1")});
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), SpCatalogTexts::title());
        f.pictures(QStringLiteral("catalog-screen"));

        const SampleProduct *item = catalogFreeItem(f.server);
        QVERIFY(item);
        const QString word = item->name.section(QLatin1Char(' '), 0, 0);
        f.submit(QStringLiteral("  ") + word + QStringLiteral(" "));
        QVERIFY(f.queried(2));
        QCOMPARE(f.queries().last(), QStringLiteral("page=1&q=") + word);
        QCOMPARE(f.state()->query(), word);
        f.submit(QStringLiteral("   "));
        QVERIFY(f.queried(3));
        QCOMPARE(f.queries().last(), QStringLiteral("page=1"));
        QCOMPARE(f.state()->query(), QString());

        const SampleBrand *brand = SampleCatalog::of(f.server).brand(item->brandId);
        QVERIFY(brand);
        QVERIFY(f.chooseBrand(brand->name));
        QVERIFY(f.queried(4));
        QCOMPARE(f.queries().last(), QStringLiteral("brand=%1&page=1").arg(brand->id));
        QCOMPARE(f.property(QStringLiteral("catalogBrandChip"), "label").toString(), brand->name);
        QVERIFY(f.property(QStringLiteral("catalogBrandChip"), "removable").toBool());
        QVERIFY(f.chooseBrand(QStringLiteral("بدون برند")));
        QVERIFY(f.queried(5));
        QCOMPARE(f.queries().last(), QStringLiteral("page=1"));
        QCOMPARE(f.property(QStringLiteral("catalogBrandChip"), "label").toString(), SpCatalogTexts::allBrands());
        QVERIFY(!f.state()->brandChosen());

        QVERIFY(f.click(QStringLiteral("catalogCategoryChip")));
        QVERIFY(f.sheetUp("categoryPickerContent"));
        // A category that may be chosen, the tree opened towards one where needed.
        bool picked = false;
        for (int round = 0; round < 4 && !picked; ++round) {
            QQuickItem *node = nullptr;
            for (QQuickItem *row : f.shown(QStringLiteral("categoryRow"))) {
                const QVariantMap data = row->property("modelData").toMap();
                if (data.value(QStringLiteral("selectable")).toBool() && !data.value(QStringLiteral("hasChildren")).toBool()) {
                    picked = f.click(row->findChild<QQuickItem *>(QStringLiteral("categoryRowTap")));
                    break;
                }
                if (!node && data.value(QStringLiteral("hasChildren")).toBool() && !data.value(QStringLiteral("expanded")).toBool())
                    node = row;
            }
            if (!picked && node) {
                f.click(node->findChild<QQuickItem *>(QStringLiteral("categoryRowTap")));
                QVERIFY(CustomerTestScope::waitForRest(f.window()));
            }
        }
        QVERIFY(picked);
        QVERIFY(f.queried(6));
        const SpCatalogFilter filter = spCatalogFilterProvider(f.customer->scope())->state();
        QVERIFY(filter.categoryId.has_value());
        QCOMPARE(f.queries().last(), QStringLiteral("category=%1&page=1").arg(*filter.categoryId));
        const SampleCategory *category = SampleCatalog::of(f.server).category(int(*filter.categoryId));
        QVERIFY(category);
        QCOMPARE(f.property(QStringLiteral("catalogCategoryChip"), "label").toString(), category->name);
        f.pictures(QStringLiteral("catalog-filtered"));
        // The chip's remove mark by keyboard.
        f.item(QStringLiteral("catalogCategoryChip"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Delete);
        QVERIFY(f.queried(7));
        QCOMPARE(f.queries().last(), QStringLiteral("page=1"));
        QCOMPARE(f.property(QStringLiteral("catalogCategoryChip"), "label").toString(), SpCatalogTexts::allCategories());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // What a card says of its item: the price fact only with a lowest price, the
    // variants fact only above one, the own offer only for an object, and the brand and
    // category line from whichever exists.
    void whatACardSays_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("variants");
        QTest::addColumn<QString>("offer");
        QTest::newRow("every fact")
            << QByteArray(R"({"id": 4, "name": "گوشی", "brand": {"id": 2, "name": "آسمان‌تک"},
                "category": {"id": 7, "name": "گوشی موبایل"}, "lowest_price": 125000000, "sellers_count": 3,
                "variants_count": "2", "my_offer": {"status": "published", "status_label": "منتشرشده"}})")
            << QStringLiteral("آسمان‌تک · گوشی موبایل") << QStringLiteral("از ۱۲٬۵۰۰٬۰۰۰ تومان") << QStringLiteral("۲ تنوع")
            << QStringLiteral("پیشنهاد من · منتشرشده");
        QTest::newRow("one variant, no price, no brand or category")
            << QByteArray(R"({"id": 5, "name": "کتاب", "brand": null, "category": "x", "sellers_count": 1,
                "variants_count": 1, "my_offer": false})")
            << QString() << QString() << QString() << QString();
        QTest::newRow("a category alone, an offer by its status")
            << QByteArray(R"({"id": 6, "name": "کابل", "category": {"id": 9, "name": "لوازم جانبی"},
                "variants_count": 0, "my_offer": {"status": "pending"}, "lowest_price": null})")
            << QStringLiteral("لوازم جانبی") << QString() << QString() << QStringLiteral("پیشنهاد من · pending");
    }
    void whatACardSays()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, line);
        QFETCH(QString, price);
        QFETCH(QString, variants);
        QFETCH(QString, offer);
        const QVariantMap row = CatalogRules::row(SpCatalogItem::fromJson(JsonValue::parse(json.toStdString())));
        QCOMPARE(row.value(QStringLiteral("line")).toString(), line);
        QCOMPARE(row.value(QStringLiteral("price")).toString(), price);
        QCOMPARE(row.value(QStringLiteral("variants")).toString(), variants);
        QCOMPARE(row.value(QStringLiteral("offer")).toString(), offer);
    }

    // The items the shop already offers carry their badge on screen.
    void theShopsOwnOffersAreMarked()
    {
        CatalogPage f;
        QVERIFY(f.open());
        QQuickItem *offered = f.card(1);
        QVERIFY(offered);
        QQuickItem *badge = offered->findChild<QQuickItem *>(QStringLiteral("catalogCardOffer"));
        QVERIFY(badge && badge->isVisible());
        QCOMPARE(badge->property("label").toString(), QStringLiteral("پیشنهاد من · منتشرشده"));
        const SampleProduct *free = catalogFreeItem(f.server);
        QVERIFY(free);
        QVERIFY(f.row(free->id).value(QStringLiteral("offer")).toString().isEmpty());
    }

    // With offers off for the shop the page is the note alone, though its first page is
    // still asked for.
    void offersOffLeaveOnlyTheNote()
    {
        CatalogPage f;
        f.server.state()["seller"]["offers_off"] = true;
        QVERIFY(f.open(QStringLiteral("catalogOffersOff")));
        QCOMPARE(f.text(QStringLiteral("noteBoxText")), SpCatalogTexts::offersOff());
        QVERIFY(!f.visible(QStringLiteral("catalogSearch")));
        QVERIFY(!f.visible(QStringLiteral("catalogBrandChip")));
        QVERIFY(!f.visible(QStringLiteral("catalogCard")));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.queries().size() == 1; }));
        f.pictures(QStringLiteral("catalog-offers-off"));
    }

    // Going back from an offer form leaves the list as it is; a save reads it again,
    // and the item then carries the shop's offer.
    void onlyASavedOfferReadsTheListAgain()
    {
        CatalogPage f;
        f.server.state()["seller"]["offers_approved"] = true;
        QVERIFY(f.open());
        const SampleProduct *item = catalogFreeItem(f.server);
        QVERIFY(item);
        QVERIFY(f.queries().size() == 1);
        f.state()->open(item->id);
        QVERIFY(f.waitShown(QStringLiteral("offerVariantCard")));
        QCOMPARE(f.router()->location(), QStringLiteral("/s/catalog/%1/offer").arg(item->id));
        QVERIFY(f.router()->pop());
        QVERIFY(f.waitShown(QStringLiteral("catalogCard")));
        CustomerTestScope::settle(200);
        QCOMPARE(f.queries().size(), 1);

        f.state()->open(item->id);
        QVERIFY(f.waitShown(QStringLiteral("offerVariantCard")) && CustomerTestScope::waitForRest(f.window()));
        // (The form closed before is gone first.)
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.customer->findAll(QStringLiteral("offerFormState")).size() == 1; }));
        auto *offer = qobject_cast<OfferFormView *>(f.customer->find(QStringLiteral("offerFormState")));
        QVERIFY(offer);
        QVERIFY(CustomerTestScope::waitUntil([offer] { return offer->status() == u"ready"; }));
        // At the site's own prices: nothing for the server to warn of.
        for (int i = 0; i < offer->variantCount(); ++i) {
            const std::optional<Rial> site = offer->offerForm()->variants.at(i).masterPrice;
            offer->setVariantPrice(i, site ? site->toman() : 1000000);
        }
        QVERIFY(f.click(QStringLiteral("offerSave")));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.router()->location() == u"/s/catalog"; }));
        QVERIFY(f.queried(2));
        QCOMPARE(f.queries().last(), QStringLiteral("page=1"));
        QVERIFY(!f.row(item->id).value(QStringLiteral("offer")).toString().isEmpty());
    }

    // By keyboard alone: Tab reaches a card, Enter opens its offer form, Esc comes back.
    void aCardOpensByKeyboard()
    {
        CatalogPage f;
        QVERIFY(f.open());
        QQuickItem *reached = nullptr;
        for (int i = 0; i < 20 && !reached; ++i) {
            QTest::keyClick(f.window(), Qt::Key_Tab);
            for (QQuickItem *at = f.window()->activeFocusItem(); at && !reached; at = at->parentItem())
                if (at->objectName() == u"catalogCard")
                    reached = at;
        }
        QVERIFY2(reached, "Tab never reached a card");
        const qint64 id = reached->property("modelData").toMap().value(QStringLiteral("id")).toLongLong();
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.router()->location() == QStringLiteral("/s/catalog/%1/offer").arg(id); }));
        QVERIFY(f.waitShown(QStringLiteral("offerFormScreen")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.router()->location() == u"/s/catalog"; }));
    }
};

KELVARO_TEST(TestCatalogScreen)
#include "test_catalog_screen.moc"

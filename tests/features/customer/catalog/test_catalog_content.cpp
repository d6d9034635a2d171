// The versioned catalogue content: what each holder makes of the data, and the
// holders against the substitute server (downloaded once, then served from the
// disk cache while the manifest announces the same version).
#include "kelvaro_test.h"

#include "api_fixture.h"
#include "core/async/clock.h"
#include "core/cache/disk_cache.h"
#include "core/scope/scope.h"
#include "features/customer/catalog/catalog_content.h"

namespace {
// Every single quote becomes a double one before parsing, so {'id':1} arrives as {"id":1} and no
// fixture text can contain an apostrophe. toStdString encodes as UTF-8, which keeps Persian text
// intact.
JsonValue js(const QString &text)
{
    return JsonValue::parse(QString(text).replace(QLatin1Char('\''), QLatin1Char('"')).toStdString());
}

// A scope over the fixture's client, with its own preferences, disk cache and clock
// in a folder that a second scope can share (a second run of the program).
std::unique_ptr<Scope> scopeOver(ApiFixture &f, const QString &folder)
{
    auto scope = std::make_unique<Scope>();
    f.client->setParent(&f.bus); // the fixture keeps owning its client
    scope->supply(QStringLiteral("apiClient"), f.client);
    // The disk cache is built on these same preferences, and both work on the given folder. Two
    // scopes given one folder therefore share what was stored, while a new folder starts with
    // nothing.
    auto *prefs = new Preferences(folder);
    scope->supply(QStringLiteral("prefs"), prefs);
    scope->supply(QStringLiteral("diskCache"), new DiskCache(prefs, folder));
    scope->supply(QStringLiteral("clock"), new SystemClock);
    return scope;
}

// Counts levels, not links: an empty list is 0, a list of leaves is 1, and a root with a child and
// a grandchild is 3. The longest branch decides.
int depthOf(const QList<CategoryNode> &nodes)
{
    int deepest = 0;
    for (const auto &n : nodes)
        deepest = std::max(deepest, 1 + depthOf(n.children));
    return deepest;
}
} // namespace

// Each test that needs the server builds its own ApiFixture, so request counts and scripted
// answers do not carry over from one test to the next.
class TestCatalogContent : public QObject {
    Q_OBJECT
private slots:
    void whatEachHolderReads()
    {
        // A bare list yields nothing although its shelf holds a product: this reader takes the
        // sections from an object's 'sections' key.
        QVERIFY(HomeController::read(js("[{'type':'shelf','products':[{'id':1}]}]"), JsonValue::object()).isEmpty());
        const QList<HomeSection> home = HomeController::read(
            js("{'sections':[{'type':'shelf','products':[]},{'type':'brands','items':[]},{'type':'banner_wide','banners':[]},"
               "{'type':'mystery','products':[{'id':1}]},{'type':'hero_fallback'},{'type':'shelf','key':'newest','products':[{'id':2}]}]}"),
            JsonValue::object());
        // Two of six remain. The shelf, brands and banner_wide sections are dropped for having no
        // content and 'mystery' for its unknown type, even with a product in it. A hero_fallback
        // counts as content by itself.
        QCOMPARE(home.size(), 2);
        QCOMPARE(home.at(0).type, HomeSectionType::heroFallback);
        QCOMPARE(home.at(1).key.value_or(QString()), QStringLiteral("newest"));

        // Promotions are read from the first argument and coupons from the second. The text
        // 'flash' and the number 3 are skipped as they are not objects, and a coupon with an empty
        // code is dropped, but a promotion without a name stays.
        const PromotionsData promotions = PromotionsController::read(
            js("[{'id':1,'name':'Yalda'},'flash',{'id':2}]"),
            js("{'coupons':[{'code':'','title':'no code'},{'code':'OFF10','seller':{'name':'','shop_name':'X'}},3]}"));
        QCOMPARE(promotions.promotions.size(), 2);
        QCOMPARE(promotions.coupons.size(), 1);
        QCOMPARE(promotions.coupons.first().code, QStringLiteral("OFF10"));
        // The empty 'name' is looked at before 'shop_name', so 'X' is not used, and an empty
        // result counts as no shop name.
        QVERIFY(!promotions.coupons.first().shopName);
        QVERIFY(PromotionsController::read(js("{'promotions':[]}"), JsonValue::object()).coupons.isEmpty());

        QCOMPARE(CategoriesController::read(js("[{'id':1,'children':[{'id':2}]},null,'x']"), JsonValue()).size(), 1);
        QCOMPARE(BrandsController::read(js("[{'name':'A'},{'name':'B'},7]"), JsonValue()).size(), 2);
        const QList<FaqGroup> faq = FaqController::read(js("[{'items':[{'q':'Q'}]},{'group':''}]"), JsonValue());
        // A group without a title gets the default heading, whereas a title sent as empty text is
        // kept empty.
        QCOMPARE(faq.first().title, QStringLiteral("سوالات متداول"));
        QCOMPARE(faq.last().title, QString());
    }

    void downloadedOnceThenServedFromDisk()
    {
        ApiFixture f;
        const QString folder = f.dir.path() + QStringLiteral("/run");
        {
            // The inner block destroys this scope before the second one opens the folder, as if
            // the program had been closed and started again.
            auto scope = scopeOver(f, folder);
            CategoriesController *categories = categoriesControllerProvider(*scope);
            QCOMPARE(categoriesControllerProvider(*scope), categories);
            QVERIFY(categories->isLoading());
            awaitTask(categories->whenReady());
            QVERIFY(categories->value());
            QCOMPARE(categories->value()->size(), 6);
            QCOMPARE(depthOf(*categories->value()), 3);
            const auto asked = f.server.requestsTo("/categories");
            QCOMPARE(asked.size(), 1);
            // Nothing is stored yet, so there is no version to send as a tag. The catalogue is
            // also asked for without the customer's authorization.
            QVERIFY(asked.first().header("if-none-match").isEmpty());
            QVERIFY(asked.first().header("authorization").isEmpty());
            QVERIFY(categories->heldVersion());
        }
        // The next run shows the stored tree at once and asks only for the manifest.
        auto again = scopeOver(f, folder);
        // Taken before the second holder is created, so that the requests of the first run are
        // left out and exactly one more can be expected.
        const int manifests = int(f.server.requestsTo("/app/versions").size());
        CategoriesController *categories = categoriesControllerProvider(*again);
        // Checked before anything is awaited: a value present at this point can only have come
        // from the disk.
        QVERIFY(categories->value());
        QCOMPARE(categories->value()->size(), 6);
        awaitTask(categories->whenReady());
        QCOMPARE(f.server.requestsTo("/categories").size(), 1);
        QCOMPARE(f.server.requestsTo("/app/versions").size(), manifests + 1);

        // Invalidating the holder starts a new one, again from the disk.
        again->invalidate(QStringLiteral("categoriesController"));
        CategoriesController *fresh = categoriesControllerProvider(*again);
        QVERIFY(fresh != categories);
        QVERIFY(fresh->value());
    }

    // A later run whose manifest announces another version shows the stored list at
    // once, then downloads with the held version as the tag; a forced refresh asks
    // again even when the versions agree, and a 304 keeps the list.
    void newVersionReplacesTheStoredList()
    {
        ApiFixture f;
        const QString folder = f.dir.path() + QStringLiteral("/brands");
        {
            auto scope = scopeOver(f, folder);
            awaitTask(brandsProvider(*scope)->whenReady());
        }
        // The manifest and the scripted answer both move to version 2 before the second scope is
        // made. The answer holds one brand against the 22 stored ones, so the size tells which
        // copy is being shown.
        f.server.state()["content_versions"]["brands"] = "2";
        f.server.script("GET", "/brands",
                        SandboxResponse::envelope(SandboxJson::array({{{"name", "تازه"}, {"slug", "new"}}}),
                                                  {{"content_version", "2"}}));
        auto scope = scopeOver(f, folder);
        BrandsController *brands = brandsProvider(*scope);
        QVERIFY(brands->value());
        QCOMPARE(brands->value()->size(), 22); // the stored copy, at once
        awaitTask(brands->whenReady());
        QCOMPARE(brands->value()->size(), 1);
        QCOMPARE(brands->value()->first().slug, QStringLiteral("new"));
        QCOMPARE(brands->heldVersion().value_or(QString()), QStringLiteral("2"));
        const auto asked = f.server.requestsTo("/brands");
        QCOMPARE(asked.size(), 2);
        // The address carries the announced version, 2, while the tag carries the held one, 1, in
        // the quotes HTTP requires for entity tags.
        QCOMPARE(asked.last().target, QStringLiteral("/api/app/v1/brands?v=2"));
        QCOMPARE(asked.last().header("if-none-match"), QByteArray("\"1\""));
        QVERIFY(asked.last().header("authorization").isEmpty());

        awaitTask(brands->refresh());
        QCOMPARE(f.server.requestsTo("/brands").size(), 3);
        QCOMPARE(f.server.requestsTo("/brands").last().header("if-none-match"), QByteArray("\"2\""));
        QCOMPARE(brands->value()->size(), 1);
    }

    void eachListFromItsScope()
    {
        ApiFixture f;
        auto scope = scopeOver(f, f.dir.path() + QStringLiteral("/lists"));
        // All four holders are created before the first is awaited, so their loads may overlap,
        // and each must still end with its own content.
        HomeController *home = homeControllerProvider(*scope);
        BrandsController *brands = brandsProvider(*scope);
        FaqController *faq = faqProvider(*scope);
        PromotionsController *promotions = promotionsProvider(*scope);
        awaitTask(home->whenReady());
        awaitTask(brands->whenReady());
        awaitTask(faq->whenReady());
        awaitTask(promotions->whenReady());

        QCOMPARE(f.server.requestsTo("/home").first().target, QStringLiteral("/api/app/v1/home?sponsored=0"));
        QVERIFY(home->value()->size() >= 8);
        // The request asked for no sponsored content, and the holder must not pass on a sponsored
        // or an empty section either.
        for (const HomeSection &s : *home->value())
            QVERIFY(s.type != HomeSectionType::sponsored && !s.isEmpty());
        QCOMPARE(brands->value()->size(), 22);
        QCOMPARE(faq->value()->size(), 3);
        QCOMPARE(promotions->value()->promotions.size(), 3);
        QCOMPARE(promotions->value()->coupons.size(), 3);
        QCOMPARE(promotions->value()->coupons.at(2).shopName.value_or(QString()), QStringLiteral("کتاب‌سرای امید"));
    }

    void noCacheAndNoAnswerIsAnError()
    {
        ApiFixture f;
        // The folder is new, so there is no stored copy to fall back on. whenReady still finishes
        // after the failure, leaving no value and an error with the code from the server's answer.
        f.server.script("GET", "/faq", SandboxResponse::error(503, "server_error", "down"));
        auto scope = scopeOver(f, f.dir.path() + QStringLiteral("/down"));
        FaqController *faq = faqProvider(*scope);
        awaitTask(faq->whenReady());
        QVERIFY(!faq->value());
        QVERIFY(faq->error());
        QCOMPARE(faq->error()->code, QStringLiteral("server_error"));
    }
};

KELVARO_TEST(TestCatalogContent)
#include "test_catalog_content.moc"

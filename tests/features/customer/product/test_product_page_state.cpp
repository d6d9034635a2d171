// The product page state against the substitute server: shown from the page cache
// at once and revalidated, the buyer's choices of variant, value and offer with the
// page asked again, and the rules that keep only the newest answer.
#include "kelvaro_test.h"

#include "finished_replies.h"

#include "api_fixture.h"
#include "wait_until.h"
#include "catalog/sample_catalog.h"
#include "core/async/clock.h"
#include "core/cache/disk_cache.h"
#include "core/scope/scope.h"
#include "features/customer/catalog/catalog_repository.h"
#include "features/customer/product/product_page_cache.h"
#include "features/customer/product/product_page_state.h"

#include <QSignalSpy>

namespace {
// A product whose variants do not cover every combination: colours 10 and 11 (12 is
// in no variant), sizes 20 and 21.
SandboxJson customProduct()
{
    // The three variants pair the values as 10+20, 11+21 and 10+21, so colour 11 with size 20 is
    // the missing pair that choosingValues needs. The buy box names variant 1, so the page opens
    // on colour 10 and size 20.
    return SandboxJson::parse(QByteArrayLiteral(
        "{\"id\": 900, \"slug\": \"custom\", \"name\": \"Custom\","
        " \"attributes\": [{\"id\": 1, \"name\": \"Colour\", \"type\": \"color\", \"values\": [{\"id\": 10}, {\"id\": 11}, {\"id\": 12}]},"
        "                {\"id\": 2, \"name\": \"Size\", \"values\": [{\"id\": 20}, {\"id\": 21}]}],"
        " \"variants\": [{\"id\": 1, \"values\": [{\"attribute_id\": 1, \"value_id\": 10}, {\"attribute_id\": 2, \"value_id\": 20}]},"
        "              {\"id\": 2, \"values\": [{\"attribute_id\": 1, \"value_id\": 11}, {\"attribute_id\": 2, \"value_id\": 21}]},"
        "              {\"id\": 3, \"values\": [{\"attribute_id\": 1, \"value_id\": 10}, {\"attribute_id\": 2, \"value_id\": 21}]}],"
        " \"buy_box\": {\"variant_id\": 1, \"listing_variant_id\": 501, \"price\": 1000, \"in_stock\": true}}").toStdString());
}

} // namespace

// Qt Test calls init before each test function and cleanup after it, so scripted answers, cached
// pages and clock changes do not carry over from one test to the next.
class TestProductPageState : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiFixture> f;
    std::unique_ptr<CatalogRepository> repository;
    std::unique_ptr<DiskCache> disk;
    std::unique_ptr<ManualClock> clock;
    // Built from raw pointers to the disk cache, the preferences in f and the clock, so those
    // three must outlive it.
    std::unique_ptr<ProductPageCache> cache;

    // The controller gets raw pointers to the repository and the cache. The tests hold it in a
    // local variable, so it is gone before cleanup destroys either one.
    std::unique_ptr<ProductController> open(const QString &slug)
    {
        return std::make_unique<ProductController>(slug, repository.get(), cache.get());
    }
    // A page from the cache satisfies this at once, while its revalidation is still under way. A
    // test that needs the server's answer to have come waits on FinishedReplies instead.
    bool settled(ProductController &c)
    {
        return waitUntil([&c] { return !c.state().loading() && (c.page() || c.state().hasError()); });
    }
    int requestsFor(const QString &slug) const { return int(f->server.requestsTo("/products/" + slug).size()); }
    // A sample product with two attributes and a variant offered by several shops.
    const SampleProduct &richProduct() const
    {
        const SampleCatalog &catalog = SampleCatalog::of(f->server);
        for (const auto &p : catalog.products) {
            // Four variants leave at least three besides the selected one, enough for the tests
            // that need two other choices. The slug must not be empty, because its first character
            // is read here.
            if (p.variants.size() < 4 || p.colourValueIds.size() < 2 || p.slug.at(0).unicode() > 0x600)
                continue;
            // Counts the offers of each variant. Offers for variants 5, 5 and 6 give 5 → 2 and 6 →
            // 1, and the count of 2 is enough to take the product.
            QHash<int, int> sellersPerVariant;
            for (const auto &o : p.offers)
                sellersPerVariant[o.variantId] += 1;
            for (int n : sellersPerVariant)
                if (n >= 2)
                    return p;
        }
        // qFatal ends the process, so no return is needed after it and no test goes on without a
        // suitable product.
        qFatal("no rich product in the sample catalogue");
    }
    // The answer is the same whatever variant or offer the query names: its buy box stays on
    // variant 1. The high default count covers repeated requests within one test.
    void scriptCustom(int times = 50)
    {
        f->server.script("GET", "/products/custom", SandboxResponse::envelope(customProduct()).withHeader("ETag", "\"c1\""), times);
    }

private slots:
    void init()
    {
        f = std::make_unique<ApiFixture>();
        repository = std::make_unique<CatalogRepository>(f->client);
        disk = std::make_unique<DiskCache>(&f->prefs, f->dir.path());
        clock = std::make_unique<ManualClock>(QDateTime::currentDateTimeUtc());
        cache = std::make_unique<ProductPageCache>(disk.get(), &f->prefs, clock.get());
    }
    // Tears down in the reverse order of init, so that nothing is destroyed while an object built
    // on it still exists.
    void cleanup()
    {
        cache.reset();
        clock.reset();
        disk.reset();
        repository.reset();
        f.reset();
    }

    void stateFromAPage_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("variant"); // -1: none
        QTest::addColumn<bool>("inStock");
        QTest::newRow("no variants, buy box in stock") << "{'buy_box':{'in_stock':true}}" << qint64(-1) << true;
        QTest::newRow("no variants, no buy box") << "{}" << qint64(-1) << false;
        // Variant 2 is out of stock by its own entry but in stock by the buy box, and the expected
        // true shows that the buy box decides.
        QTest::newRow("buy box names a variant") << "{'variants':[{'id':1},{'id':2,'in_stock':false}],'buy_box':{'variant_id':2,'in_stock':true}}"
                                                 << qint64(2) << true;
        // No variant has id 9, so the buy box cannot settle the choice. It passes over variant 1,
        // marked out of stock, and lands on variant 2, which has no in_stock key.
        QTest::newRow("buy box of an unknown variant") << "{'variants':[{'id':1,'in_stock':false},{'id':2}],'buy_box':{'variant_id':9}}"
                                                      << qint64(2) << true;
        // A lone variant is selected even when it is out of stock, so having a selection does not
        // mean that the product can be bought.
        QTest::newRow("no buy box: the variant's stock") << "{'variants':[{'id':1,'in_stock':false}]}" << qint64(1) << false;
    }
    void stateFromAPage()
    {
        QFETCH(QString, json);
        QFETCH(qint64, variant);
        QFETCH(bool, inStock);
        // The rows use single quotes for readability and become valid JSON here. A row therefore
        // cannot hold an apostrophe inside a text.
        const Product product = Product::fromJson(JsonValue::parse(json.replace(u'\'', u'"').toStdString()));
        const ProductState s = ProductState::fromProduct(product);
        QCOMPARE(s.selectedVariantId.value_or(-1), variant);
        QCOMPARE(s.variant() ? s.variant()->id : qint64(-1), variant);
        QCOMPARE(s.selection, s.variant() ? s.variant()->values : VariantValues());
        QCOMPARE(s.inStock(), inStock);
        QVERIFY(!s.offerId);
        QVERIFY(!s.switching);
        // None of the rows has attributes, so there is no colour to report even where a variant is
        // selected.
        QVERIFY(!s.selectedColorValueId());
        // A copy never takes the choice back to none.
        QCOMPARE(s.copyWith({.switching = true}).selectedVariantId, s.selectedVariantId);
    }

    void opensFromTheServerThenFromTheCache()
    {
        const SampleProduct &sample = richProduct();
        auto first = open(sample.slug);
        // The answer can arrive only once the event loop runs, so right after opening with an
        // empty cache the state is still loading.
        QVERIFY(first->state().loading());
        QVERIFY(!first->page());
        QVERIFY(settled(*first));
        QCOMPARE(first->page()->product.id, qint64(sample.id));
        QVERIFY(first->page()->selectedVariantId);
        // With nothing cached there is no tag to send, so the first request is unconditional.
        QVERIFY(f->server.requests().last().header("if-none-match").isEmpty());
        // The page can be shown before it is stored, so the test waits for the index entry.
        // Without this wait, the second opening could find an empty cache.
        QVERIFY(waitUntil([&] { return cache->storedIndex().contains(ProductPageCache::diskKey(sample.slug)); }));
        first.reset();

        // Opened again: the cached page shows before any answer, then a conditional
        // request finds it unchanged.
        const int before = requestsFor(sample.slug);
        // 71 hours is just inside the 72-hour limit, so the copy is old but may still be served.
        clock->setNowUtc(clock->nowUtc().addSecs(71 * 3600));
        // Created before the page is opened, so that the reply to the revalidation is counted.
        // Waiting with settled would return at once, because the cached page is already shown.
        FinishedReplies replies(f->client->network());
        auto second = open(sample.slug);
        QVERIFY(second->page());
        QCOMPARE(second->page()->product.id, qint64(sample.id));
        QVERIFY(!second->state().loading());
        QVERIFY(replies.waitFor(1));
        QCOMPARE(requestsFor(sample.slug), before + 1);
        // The tag goes out in its quoted form, although the cache keeps it without quotes, as
        // aChoiceWinsOverTheFirstAnswer shows with its tag.
        QVERIFY(f->server.requests().last().header("if-none-match").startsWith('"'));
        QCOMPARE(second->page()->product.id, qint64(sample.id));
        second.reset();

        // The unchanged answer renewed the stored copy's time: still served 71 hours on.
        clock->setNowUtc(clock->nowUtc().addSecs(71 * 3600));
        // By now 71 + 71 = 142 hours have passed since the page was first stored. It can be served
        // only because the time counted from the second opening is 71 hours.
        QVERIFY(awaitTask(cache->get(sample.slug)));
    }

    void cachedPageStaysOfflineAndChoicesFailQuietly()
    {
        const SampleProduct &sample = richProduct();
        auto online = open(sample.slug);
        QVERIFY(settled(*online));
        const ProductState shown = *online->page();
        online.reset();

        // Scripted for ten requests, so that both the revalidation and the later request for a
        // chosen variant fail.
        f->server.script("GET", "/products/" + sample.slug, SandboxResponse::error(503, "server_error", "down"), 10);
        FinishedReplies replies(f->client->network());
        auto offline = open(sample.slug);
        QVERIFY(offline->page());
        QVERIFY(replies.waitFor(1)); // the server's failure has come
        QVERIFY(!offline->state().hasError());
        QCOMPARE(offline->page()->product, shown.product);

        // A choice now: switching while asking, then back to the old page.
        qint64 other = 0;
        // Ends with the last variant that is not selected. richProduct guarantees at least four
        // variants, so other does not stay 0.
        for (const auto &v : shown.product.variants)
            if (v.id != shown.selectedVariantId)
                other = v.id;
        // The task is kept rather than awaited: it runs up to its first wait during the call, so
        // the new choice and the switching mark can be checked before any answer comes.
        auto choice = offline->selectVariant(other);
        QVERIFY(offline->page()->switching);
        QCOMPARE(offline->page()->selectedVariantId.value_or(0), other);
        awaitTask(std::move(choice));
        QVERIFY(!offline->page()->switching);
        // The failed request ends the switching but does not undo the choice: the new variant
        // stays selected over the old product data.
        QCOMPARE(offline->page()->selectedVariantId.value_or(0), other);
        QCOMPARE(offline->page()->product, shown.product);
        QVERIFY(!offline->state().hasError());

        // Nothing cached and no answer: the failure is the state.
        f->server.script("GET", "/products/custom", SandboxResponse::error(503, "server_error", "down"));
        // This slug has no cached copy to fall back on, so the same 503 that was hidden above now
        // becomes the error state.
        auto failed = open(QStringLiteral("custom"));
        QVERIFY(settled(*failed));
        QVERIFY(failed->state().hasError());
        QCOMPARE(failed->state().errorAs<ApiException>()->code, QStringLiteral("server_error"));
    }

    void choosingValues()
    {
        scriptCustom();
        auto c = open(QStringLiteral("custom"));
        QVERIFY(settled(*c));
        QCOMPARE(c->page()->selectedVariantId.value_or(0), qint64(1));
        QCOMPARE(c->page()->selectedColorValueId().value_or(0), qint64(10));
        // The baseline for the steps below: the count must stay at this value until a choice
        // really needs another page.
        int sent = requestsFor(QStringLiteral("custom"));

        // The current variant again, or one that does not exist: nothing happens.
        awaitTask(c->selectVariant(1));
        awaitTask(c->selectVariant(77));
        QCOMPARE(requestsFor(QStringLiteral("custom")), sent);

        // Size 20 with colour 10 is the selected variant: the selection snaps back, no request.
        awaitTask(c->selectValue(2, 20));
        QCOMPARE(c->page()->selection, (VariantValues{{1, 10}, {2, 20}}));
        QCOMPARE(requestsFor(QStringLiteral("custom")), sent);

        // Colour 12 is in no variant: only the selection changes.
        awaitTask(c->selectValue(1, 12));
        QCOMPARE(c->page()->selection, (VariantValues{{1, 12}, {2, 20}}));
        QCOMPARE(c->page()->selectedVariantId.value_or(0), qint64(1));
        QCOMPARE(requestsFor(QStringLiteral("custom")), sent);

        // Colour 11 never comes with size 20: the first variant with colour 11 is taken
        // with all its values, and its page is asked for.
        awaitTask(c->selectValue(1, 11));
        // The wanted pair is 11 and 20, which no variant has. Variant 2 is the first with colour
        // 11, so the size moves from 20 to 21 along with it, and one request goes out.
        QCOMPARE(requestsFor(QStringLiteral("custom")), sent + 1);
        QCOMPARE(f->server.requests().last().queryValue("variant"), QStringLiteral("2"));
        QVERIFY(!f->server.requests().last().query.hasQueryItem("offer"));
        // The scripted answer still has its buy box on variant 1, so this also shows that the
        // answer to a choice does not replace the chosen variant with the buy box's.
        QCOMPARE(c->page()->selectedVariantId.value_or(0), qint64(2));
        QCOMPARE(c->page()->selection, (VariantValues{{1, 11}, {2, 21}}));
        QVERIFY(!c->page()->switching);
    }

    void anOfferThenAVariant()
    {
        const SampleProduct &sample = richProduct();
        auto c = open(sample.slug);
        QVERIFY(settled(*c));
        QHash<int, int> offersPerVariant;
        for (const auto &o : sample.offers)
            offersPerVariant[o.variantId] += 1;
        // Any variant with two or more offers will do, which matters because QHash iterates in no
        // fixed order.
        qint64 twoSellers = 0;
        for (auto it = offersPerVariant.cbegin(); it != offersPerVariant.cend(); ++it)
            if (it.value() >= 2)
                twoSellers = it.key();
        // If this variant is already selected, the call does nothing, and the checks that follow
        // hold either way.
        awaitTask(c->selectVariant(twoSellers));
        const ProductState start = *c->page();
        QCOMPARE(start.selectedVariantId.value_or(0), twoSellers);
        const QList<Offer> offers = awaitTask(repository->offers(start.product.id, start.selectedVariantId));
        QVERIFY(offers.size() >= 2);
        const Offer other = offers.last();

        awaitTask(c->selectOffer(other.listingVariantId));
        // Copied after selectOffer has finished, so this is the request for the page and not the
        // earlier one for the list of offers.
        const SandboxRequest asked = f->server.requests().last();
        QCOMPARE(asked.queryValue("offer"), QString::number(other.listingVariantId));
        QCOMPARE(asked.queryValue("variant"), QString::number(*start.selectedVariantId));
        QCOMPARE(c->page()->offerId.value_or(0), other.listingVariantId);
        // The page that came back has the chosen listing in its buy box, so the price and stock
        // shown there belong to that offer.
        QCOMPARE(c->page()->product.buyBox->listingVariantId, other.listingVariantId);
        QVERIFY(!c->page()->switching);

        qint64 variant = 0;
        for (const auto &v : start.product.variants)
            if (v.id != start.selectedVariantId)
                variant = v.id;
        awaitTask(c->selectVariant(variant));
        // An offer belongs to one variant, so choosing another variant drops it from both the
        // request and the state.
        QVERIFY(!f->server.requests().last().query.hasQueryItem("offer"));
        QVERIFY(!c->page()->offerId);
        QCOMPARE(c->page()->selectedVariantId.value_or(0), variant);
    }

    void onlyTheNewestChoiceIsShown()
    {
        const SampleProduct &sample = richProduct();
        auto c = open(sample.slug);
        QVERIFY(settled(*c));
        const ProductState start = *c->page();
        QList<qint64> others;
        for (const auto &v : start.product.variants)
            if (v.id != start.selectedVariantId)
                others.append(v.id);
        // The first choice's page comes late, after the second's.
        const SandboxJson late = SandboxJson::parse(awaitTask(repository->productRaw(sample.slug, std::nullopt))->json.dump());
        // Scripted for a single request, so the first choice takes the delayed answer and the
        // second gets the server's ordinary, quicker one.
        f->server.script("GET", "/products/" + sample.slug, SandboxResponse::envelope(late).delayed(400));
        // Both choices start before either is awaited, so two requests overlap and the order of
        // these calls decides which is the newest.
        auto firstChoice = c->selectVariant(others.at(0));
        auto secondChoice = c->selectVariant(others.at(1));
        awaitTask(std::move(secondChoice));
        QCOMPARE(c->page()->selectedVariantId.value_or(0), others.at(1));
        // Awaiting the older choice last lets its late page arrive after the newer one is shown.
        // It must change neither the selected variant nor the switching mark.
        awaitTask(std::move(firstChoice));
        QCOMPARE(c->page()->selectedVariantId.value_or(0), others.at(1));
        QVERIFY(!c->page()->switching);
    }

    void aChoiceWinsOverTheFirstAnswer()
    {
        const SampleProduct &sample = richProduct();
        {
            auto warm = open(sample.slug); // leaves the page in the cache
            QVERIFY(settled(*warm));
        }
        // The revalidation is slow; the buyer chooses meanwhile.
        f->server.script("GET", "/products/" + sample.slug,
                         SandboxResponse::envelope(SandboxJson::parse(
                                                       awaitTask(cache->get(sample.slug))->json.dump()))
                             .withHeader("ETag", "\"changed\"")
                             .held());
        // The cached page is shown at once while the conditional request stays held by the server,
        // which leaves room for a choice before its answer.
        auto c = open(sample.slug);
        QVERIFY(c->page());
        qint64 other = 0;
        for (const auto &v : c->page()->product.variants)
            if (v.id != c->page()->selectedVariantId)
                other = v.id;
        awaitTask(c->selectVariant(other));
        QCOMPARE(c->page()->selectedVariantId.value_or(0), other);
        // The slow first answer arrives now: stored for next time, but not applied.
        FinishedReplies replies(f->client->network());
        // The reply counter is created after the choice has finished, so the one reply it waits
        // for is the held first answer.
        QVERIFY(f->server.releaseOne());
        QVERIFY(replies.waitFor(1));
        // The reply finishes before the cache write is sure to be done, so the stored tag is
        // polled. Once it reads changed, the answer has been handled and the check below means
        // something.
        QVERIFY(waitUntil([&] { return awaitTask(cache->get(sample.slug))->etag == QStringLiteral("changed"); }));
        QCOMPARE(c->page()->selectedVariantId.value_or(0), other);
    }

    // The answer for a page closed meanwhile reaches the client and is not kept: the
    // page cache has nothing for it.
    void lateAnswersAfterClosingAreDropped()
    {
        f->server.script("GET", "/products/custom", SandboxResponse::envelope(customProduct()).held());
        auto c = open(QStringLiteral("custom"));
        // The request must have reached the server before the page closes. Otherwise there might
        // be no late answer to drop, and the test would prove nothing.
        QVERIFY(f->server.waitForHeld(1));
        c.reset();
        FinishedReplies replies(f->client->network());
        QVERIFY(f->server.releaseOne());
        QVERIFY(replies.waitFor(1));
        // An empty result after the reply has reached the client shows that closing the page kept
        // its answer out of the cache.
        QVERIFY(!awaitTask(cache->get(QStringLiteral("custom"))));
        // The same answer for an open page is kept.
        f->server.script("GET", "/products/custom", SandboxResponse::envelope(customProduct()));
        auto reopened = open(QStringLiteral("custom"));
        QVERIFY(settled(*reopened));
        // Polled for the same reason as in the first test: a page that is shown is not necessarily
        // stored yet.
        QVERIFY(waitUntil([&] { return awaitTask(cache->get(QStringLiteral("custom"))).has_value(); }));
    }

    void sharedPerSlugWhileWatched()
    {
        f->client->setParent(&f->bus);
        Scope scope;
        scope.supply(QStringLiteral("apiClient"), f->client);
        // A directory of its own keeps these preferences and the disk cache apart from the
        // fixture's, so the page is not cached at the start.
        auto *prefs = new Preferences(f->dir.path() + QStringLiteral("/scope"));
        scope.supply(QStringLiteral("prefs"), prefs);
        scope.supply(QStringLiteral("diskCache"), new DiskCache(prefs, f->dir.path() + QStringLiteral("/scope")));
        scope.supply(QStringLiteral("clock"), new ManualClock(QDateTime::currentDateTimeUtc()));
        scriptCustom();
        auto a = productControllerProvider(scope, QStringLiteral("custom"));
        auto b = productControllerProvider(scope, QStringLiteral("custom"));
        // The same pointer from both calls means that the two watchers share one controller, and
        // so one state.
        QCOMPARE(a.get(), b.get());
        QVERIFY(settled(*a));
        a.reset();
        b.reset();
        // A QPointer does not keep the controller alive and turns null when it is destroyed, so it
        // can watch for the end of the last handle's controller.
        QPointer<ProductController> gone;
        {
            auto again = productControllerProvider(scope, QStringLiteral("custom"));
            gone = again.get();
            QVERIFY(again->page()); // from the page cache, at once
        }
        // The last handle went with the block above. The wait allows the controller to be
        // destroyed later from the event loop rather than at that very moment.
        QVERIFY(waitUntil([&] { return gone.isNull(); }));
    }
};

KELVARO_TEST(TestProductPageState)
#include "test_product_page_state.moc"

// The product list state against the substitute server: first page and further
// pages, the list memory that shows a reopened list at once, overlapping loads of
// which only the newest is applied, and one list per filter query.
#include "kelvaro_test.h"

#include "finished_replies.h"

#include "api_fixture.h"
#include "wait_until.h"
#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "features/customer/catalog/catalog_repository.h"
#include "features/customer/products/product_list_state.h"

#include <QSignalSpy>

namespace {
// The id determines the whole card: 3 gives the slug "p-3" and the price 3000. The tests can
// therefore compare plain lists of ids.
SandboxJson cardsOf(const QList<int> &ids)
{
    SandboxJson out = SandboxJson::array();
    for (int id : ids)
        out.push_back({{"id", id}, {"name", "کالای " + std::to_string(id)}, {"slug", "p-" + std::to_string(id)}, {"price", 1000 * id}});
    return out;
}

// One page of a list as the server would send it.
SandboxResponse pageOf(const QList<int> &ids, int page, int total, int lastPage, const QList<int> &sponsored = {})
{
    // The total and the last page are taken as given and are not worked out from the ids. A test
    // can announce 9 products on 3 pages and send only three cards.
    SandboxJson meta = {{"pagination", {{"current_page", page}, {"per_page", 24}, {"total", total}, {"last_page", lastPage}}}};
    // The key is left out altogether when there are no sponsored cards.
    if (!sponsored.isEmpty())
        meta["sponsored"] = cardsOf(sponsored);
    return SandboxResponse::envelope(cardsOf(ids), meta);
}

// A first page as the list memory would hold it, with only the ids filled in. The total is worked
// out from the page: three ids and a last page of 2 give 6.
ProductPage memoryPage(const QList<int> &ids, int lastPage)
{
    ProductPage page;
    for (int id : ids) {
        ProductCard c;
        c.id = id;
        page.products.items.append(c);
    }
    page.products.pagination = {1, int(ids.size()) * lastPage, lastPage};
    return page;
}

QList<qint64> idsOf(const QList<ProductCard> &cards)
{
    QList<qint64> out;
    for (const auto &c : cards)
        out.append(c.id);
    return out;
}

ProductFilter listFilterOf(const QString &query)
{
    return ProductFilter::fromQuery(QUrlQuery(query));
}
} // namespace

class TestProductListState : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiFixture> f;
    std::unique_ptr<CatalogRepository> repository;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<ProductListMemory> memory;

    // The controller gets plain pointers to the repository and the memory, so it must not outlive
    // them. The tests keep their lists in local variables, which are gone before cleanup() runs.
    std::unique_ptr<ProductListController> open(const ProductFilter &filter)
    {
        return std::make_unique<ProductListController>(filter, repository.get(), memory.get());
    }
    // Counts first and further pages alike, so the tests compare it with a number taken earlier.
    int listRequests() const { return int(f->server.requestsTo("/products").size()); }

private slots:
    void init()
    {
        // Everything is new for each test, so no remembered page, scripted answer or request count
        // leaks into the next one.
        f = std::make_unique<ApiFixture>();
        repository = std::make_unique<CatalogRepository>(f->client);
        clock = std::make_unique<ManualClock>();
        memory = std::make_unique<ProductListMemory>(clock.get());
    }
    void cleanup()
    {
        // The reverse of the order in init(): the memory uses the clock and the repository uses
        // the fixture's client, so each user goes before what it uses.
        memory.reset();
        clock.reset();
        repository.reset();
        f.reset();
    }

    void firstPageThenMore()
    {
        auto list = open(listFilterOf("category=digital&sort=cheapest"));
        // The constructor starts the first load itself, so the list is already loading with
        // generation 1 before the event loop has run.
        QVERIFY(list->state().loading);
        // A list that is still loading has no items but does not count as empty. Empty is reserved
        // for an answer that brought nothing.
        QVERIFY(!list->state().isEmpty());
        QCOMPARE(list->generation(), quint64(1));
        QVERIFY(waitUntil([&] { return !list->state().loading; }));
        const ProductListState first = list->state();
        QCOMPARE(first.items.size(), 24);
        QCOMPARE(first.sponsored.size(), 2);
        QVERIFY(first.hasMore());
        QCOMPARE(f->server.requests().last().queryValue("page"), QStringLiteral("1"));
        QVERIFY(memory->get(list->filter()));

        awaitTask(list->loadMore(true));
        QCOMPARE(f->server.requests().last().queryValue("page"), QStringLiteral("2"));
        QCOMPARE(list->state().pagination.currentPage, 2);
        // Further pages are appended, so the first 24 items must still be the first page,
        // unchanged and in order.
        QCOMPARE(list->state().items.mid(0, 24), first.items);
        QVERIFY(list->state().items.size() > 24);
        QCOMPARE(list->state().sponsored, first.sponsored); // later pages carry none
        // A set drops repeated ids, so its size equals the number of items only if no product
        // appears twice across the two pages.
        QSet<qint64> unique;
        for (qint64 id : idsOf(list->state().items))
            unique.insert(id);
        QCOMPARE(unique.size(), list->state().items.size());
    }

    void listMemoryShowsAReopenedListAtOnce_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("shown");
        // A remembered page may be shown for up to and including ten minutes, and these rows stand
        // on both sides of that limit.
        QTest::newRow("9 minutes") << 9 << true;
        QTest::newRow("exactly 10 minutes") << 10 << true;
        QTest::newRow("11 minutes") << 11 << false;
    }
    void listMemoryShowsAReopenedListAtOnce()
    {
        QFETCH(int, minutes);
        QFETCH(bool, shown);
        const ProductFilter filter = listFilterOf("category=mobile");
        memory->put(filter, memoryPage({1, 2, 3}, 2));
        clock->advance(std::chrono::minutes(minutes));
        const int before = listRequests();
        // newest is the default sort, so naming it gives the same filter as leaving it out, and
        // the entry stored above is found.
        auto list = open(listFilterOf("category=mobile&sort=newest")); // the same query
        // With remembered items on screen the list does not report loading, although its first
        // page is being requested at the same time.
        QCOMPARE(list->state().loading, !shown);
        QCOMPARE(idsOf(list->state().items), shown ? (QList<qint64>{1, 2, 3}) : QList<qint64>());
        if (!shown)
            QVERIFY(memory->filters().isEmpty()); // the old entry is gone
        // A fresh first page is asked for either way, and replaces the remembered one.
        QVERIFY(waitUntil([&] { return listRequests() == before + 1 && !list->state().loading && list->state().items.size() > 3; }));
        // The fresh page took over the entry of the same filter and did not add a second one.
        QCOMPARE(memory->filters().size(), 1);
    }

    void listMemoryKeepsTwentyFourFilters()
    {
        for (int n = 1; n <= 24; ++n)
            memory->put(listFilterOf(QStringLiteral("category=c%1").arg(n)), memoryPage({n}, 1));
        memory->put(listFilterOf("category=c1"), memoryPage({100}, 1)); // moves to the end
        // Storing c1 again moved it behind c24 and left c2 as the oldest. The twenty-fifth filter
        // therefore pushes out c2, and c3 becomes the first.
        memory->put(listFilterOf("category=c25"), memoryPage({25}, 1));
        QCOMPARE(memory->filters().size(), 24);
        QVERIFY(!memory->get(listFilterOf("category=c2")));
        QCOMPARE(memory->filters().first(), listFilterOf("category=c3"));
        QCOMPARE(idsOf(memory->get(listFilterOf("category=c1"))->products.items), QList<qint64>{100});
    }

    void aLateFirstPageDoesNotReplaceMorePages()
    {
        const ProductFilter filter = listFilterOf("q=late");
        // The remembered page announces three pages, so the list can ask for the second one before
        // its own first page has been answered.
        memory->put(filter, memoryPage({1, 2}, 3));
        // Scripted answers are used up in the order of the requests. Opening the list takes the
        // delayed one and loadMore() takes the next, so page 2 arrives before page 1.
        f->server.script("GET", "/products", pageOf({7}, 1, 1, 1).delayed(300));
        f->server.script("GET", "/products", pageOf({3, 4}, 2, 6, 3));
        auto list = open(filter);
        QCOMPARE(idsOf(list->state().items), (QList<qint64>{1, 2}));
        awaitTask(list->loadMore());
        QCOMPARE(idsOf(list->state().items), (QList<qint64>{1, 2, 3, 4}));
        // The late first page is still worth remembering for the next opening, so the memory takes
        // it. The open list does not, as it would lose the page the user has already loaded.
        QVERIFY(waitUntil([&] { return idsOf(memory->get(filter)->products.items) == QList<qint64>{7}; }));
        QCOMPARE(idsOf(list->state().items), (QList<qint64>{1, 2, 3, 4}));
        QCOMPARE(list->state().pagination.currentPage, 2);
    }

    void furtherPagesSkipRepeatedCards()
    {
        f->server.script("GET", "/products", pageOf({1, 2, 3}, 1, 9, 3, {50}));
        // Cards 3 and 1 come again on the second page, as happens when the catalogue shifts
        // between two requests. Only 4 and 5 are appended. The total follows the newer answer, 10
        // instead of 9, while the sponsored cards stay those of the first page.
        f->server.script("GET", "/products", pageOf({3, 4, 1, 5}, 2, 10, 3, {60}));
        auto list = open(listFilterOf("q=x"));
        QVERIFY(waitUntil([&] { return !list->state().loading; }));
        awaitTask(list->loadMore());
        QCOMPARE(idsOf(list->state().items), (QList<qint64>{1, 2, 3, 4, 5}));
        QCOMPARE(list->state().pagination.total, 10);
        QCOMPARE(idsOf(list->state().sponsored), QList<qint64>{50});
    }

    void aFailedFurtherPageWaitsForTheRetry()
    {
        f->server.script("GET", "/products", pageOf({1, 2}, 1, 6, 3));
        f->server.script("GET", "/products", SandboxResponse::error(500, "server_error", "x"));
        auto list = open(listFilterOf("q=retry"));
        QVERIFY(waitUntil([&] { return !list->state().loading; }));
        // The argument true marks a call made by scrolling. A call without it is an explicit
        // request, such as the footer's retry.
        awaitTask(list->loadMore(true));
        QVERIFY(list->state().moreError);
        QCOMPARE(list->state().moreError->code, QStringLiteral("server_error"));
        QVERIFY(!list->state().loadingMore);
        const int before = listRequests();
        // While moreError is set, a call from scrolling returns without a request. Otherwise every
        // movement near the end would repeat the failing one.
        awaitTask(list->loadMore(true)); // scrolling does not ask again
        QCOMPARE(listRequests(), before);
        f->server.script("GET", "/products", pageOf({3, 4}, 2, 6, 3));
        awaitTask(list->loadMore()); // the footer's retry does
        QCOMPARE(listRequests(), before + 1);
        QVERIFY(!list->state().moreError);
        QCOMPARE(idsOf(list->state().items), (QList<qint64>{1, 2, 3, 4}));
        // Nothing more once the last page is there.
        f->server.script("GET", "/products", pageOf({5, 6}, 3, 6, 3));
        awaitTask(list->loadMore());
        // Page 3 of 3 is in, so this second call sends nothing. The two requests since the count
        // was taken are the retry and page 3.
        awaitTask(list->loadMore());
        QCOMPARE(listRequests(), before + 2);
    }

    void refreshKeepsTheListVisible()
    {
        f->server.script("GET", "/products", pageOf({1, 2}, 1, 2, 1));
        auto list = open(listFilterOf("q=refresh"));
        QVERIFY(waitUntil([&] { return !list->state().loading; }));

        f->server.script("GET", "/products", pageOf({8, 9}, 1, 2, 1).delayed(200));
        // The task is kept and not awaited at once, so that the state can be examined while the
        // answer is still on its way.
        auto refreshing = list->refresh();
        QVERIFY(!list->state().loading);
        QCOMPARE(idsOf(list->state().items), (QList<qint64>{1, 2}));
        awaitTask(std::move(refreshing));
        QCOMPARE(idsOf(list->state().items), (QList<qint64>{8, 9}));

        // A failed refresh leaves the items as they were and sets no error, because there is still
        // a usable list to show.
        f->server.script("GET", "/products", SandboxResponse::error(503, "server_error", "x"));
        awaitTask(list->refresh());
        QCOMPARE(idsOf(list->state().items), (QList<qint64>{8, 9}));
        QVERIFY(!list->state().error);
        QVERIFY(!list->state().loading);
    }

    void aFailedFirstPageWithNothingToShow()
    {
        f->server.script("GET", "/products", SandboxResponse::error(503, "server_error", "x"));
        auto list = open(listFilterOf("q=down"));
        QVERIFY(waitUntil([&] { return !list->state().loading; }));
        QCOMPARE(list->state().error->code, QStringLiteral("server_error"));
        // A failed load is not an empty result, so the list must not claim that nothing was found.
        QVERIFY(!list->state().isEmpty());
        f->server.script("GET", "/products", pageOf({5}, 1, 1, 1));
        // With no items to keep, a refresh behaves like a first load: loading is set and the old
        // error is cleared before the answer comes.
        auto retry = list->refresh();
        QVERIFY(list->state().loading);
        QVERIFY(!list->state().error);
        awaitTask(std::move(retry));
        QVERIFY(!list->state().error);
        QVERIFY(!list->state().items.isEmpty());

        f->server.script("GET", "/products", pageOf({}, 1, 0, 1));
        auto empty = open(listFilterOf("q=nothing"));
        QVERIFY(waitUntil([&] { return !empty->state().loading; }));
        QVERIFY(empty->state().isEmpty());
    }

    void onlyTheNewestFirstPageIsApplied()
    {
        f->server.script("GET", "/products", pageOf({1}, 1, 1, 1).held());
        f->server.script("GET", "/products", pageOf({2}, 1, 1, 1));
        auto list = open(listFilterOf("q=race"));
        // The opening request must have taken the held answer before refresh() sends its own. In
        // the other order the two answers would be swapped.
        QVERIFY(f->server.waitForHeld(1));
        awaitTask(list->refresh());
        // Each load of the first page raises the generation, by which an answer to an older load
        // can be told apart.
        QCOMPARE(list->generation(), quint64(2));
        QCOMPARE(idsOf(list->state().items), QList<qint64>{2});
        // The first, older answer arrives now.
        FinishedReplies replies(f->client->network());
        QVERIFY(f->server.releaseOne());
        // The state does not change when the outdated answer comes in, so there is nothing in it
        // to wait for. The counter of finished replies, made before the release, shows when the
        // answer has been received.
        QVERIFY(replies.waitFor(1));
        QCOMPARE(idsOf(list->state().items), QList<qint64>{2});
        // The outdated answer must not reach the memory either, or a reopened list would show
        // product 1.
        QCOMPARE(idsOf(memory->get(list->filter())->products.items), QList<qint64>{2});

        // A further page started before a refresh is void after it.
        f->server.script("GET", "/products", pageOf({10, 11}, 1, 4, 2));
        awaitTask(list->refresh());
        f->server.script("GET", "/products", pageOf({12, 13}, 2, 4, 2).delayed(300));
        auto more = list->loadMore();
        QVERIFY(list->state().loadingMore);
        f->server.script("GET", "/products", pageOf({20, 21}, 1, 4, 2));
        awaitTask(list->refresh());
        // The refresh itself ends the pending further page. It does not wait for the delayed
        // answer before clearing the flag.
        QVERIFY(!list->state().loadingMore);
        // The old page is awaited to its end, so its cards 12 and 13 have had their chance to be
        // appended before the items are checked.
        awaitTask(std::move(more));
        QCOMPARE(idsOf(list->state().items), (QList<qint64>{20, 21}));
    }

    // The answer for a list closed meanwhile reaches the client and is not kept: the
    // list memory has nothing for its filter, as it would for an open list.
    void answersAfterClosingChangeNothing()
    {
        const ProductFilter filter = listFilterOf("q=closed");
        f->server.script("GET", "/products", pageOf({1}, 1, 1, 1).held());
        auto list = open(filter);
        QVERIFY(f->server.waitForHeld(1));
        // The list is destroyed while its request is still held, so the answer finds no
        // controller.
        list.reset();
        FinishedReplies replies(f->client->network());
        QVERIFY(f->server.releaseOne());
        QVERIFY(replies.waitFor(1));
        QVERIFY(!memory->get(filter));

        // The counterpart to the check above: the same query with the list kept open does fill the
        // memory, so the missing entry was due to the closing.
        f->server.script("GET", "/products", pageOf({1}, 1, 1, 1));
        auto reopened = open(filter);
        QVERIFY(waitUntil([&] { return !reopened->state().loading; }));
        QCOMPARE(idsOf(memory->get(filter)->products.items), QList<qint64>{1});
    }

    void oneListAndOneFacetsEntryPerQuery()
    {
        f->client->setParent(&f->bus);
        Scope scope;
        scope.supply(QStringLiteral("apiClient"), f->client);
        scope.supply(QStringLiteral("clock"), new ManualClock);
        auto a = productListProvider(scope, listFilterOf("brand=7,12&category=mobile"));
        auto b = productListProvider(scope, listFilterOf("category=mobile&brand=12,7&sort=newest"));
        auto c = productListProvider(scope, listFilterOf("category=mobile&brand=12,7&sort=cheapest"));
        // The order of the brand ids, the order of the keys and a spelled-out default sort make no
        // difference, so both queries lead to the same controller. A different sort makes another
        // list.
        QCOMPARE(a.get(), b.get());
        QVERIFY(a.get() != c.get());
        QVERIFY(waitUntil([&] { return !a->state().loading && !c->state().loading; }));
        // Three providers were asked for, but only two distinct queries were loaded and
        // remembered.
        QCOMPARE(productListMemoryProvider(scope)->filters().size(), 2);

        const ProductFilter refined = listFilterOf("category=mobile&f[1]=101&stock=1&sort=cheapest");
        AsyncValue<Facets> *facets = productFacetsProvider(scope, refined);
        QCOMPARE(productFacetsProvider(scope, refined), facets);
        QVERIFY(waitUntil([&] { return facets->value().has_value(); }));
        QCOMPARE(f->server.requests().last().path, QStringLiteral("/api/app/v1/products/facets"));
        // The facets are asked for the category alone. The attribute, the stock condition and the
        // sort in the refined filter are not sent.
        QCOMPARE(f->server.requests().last().target, QStringLiteral("/api/app/v1/products/facets?category=mobile"));
        const int asked = int(f->server.requestsTo("/products/facets").size());
        // Reading the provider again returns the value already there, and the request count stays
        // the same.
        QCOMPARE(productFacetsProvider(scope, refined)->value()->brands, facets->value()->brands);
        QCOMPARE(f->server.requestsTo("/products/facets").size(), asked);
        // Drops the entry for this one key. The provider is then called again for a new object,
        // and that sends exactly one more request.
        scope.invalidateFamily(QStringLiteral("productFacets"), refined.key());
        AsyncValue<Facets> *again = productFacetsProvider(scope, refined);
        QVERIFY(waitUntil([&] { return again->value().has_value(); }));
        QCOMPARE(f->server.requestsTo("/products/facets").size(), asked + 1);
    }
};

KELVARO_TEST(TestProductListState)
#include "test_product_list_state.moc"

// The state of the seller's product lists against the substitute server: the tab
// lists with the request each filter makes, counts and plan taken only from answers
// the list still takes (a bump, another filter or a tab let go while a page is held
// back), every alive tab starting over on a bump, rows repeated across pages kept,
// the filter and selection outliving a screen; the catalogue, media, imports and
// brand-authorisation lists with their filters; and the editor's options loaded while
// watched.
#include "kelvaro_test.h"

#include "customer_test_scope.h"
#include "features/seller/products/data/seller_products_repository.h"
#include "features/seller/products/state/sp_products_state.h"
#include "wait_until.h"

#include <QSignalSpy>

namespace {
const QString kProductsPath = QStringLiteral("/seller/products");

SandboxJson spStateRows(std::initializer_list<int> ids)
{
    SandboxJson rows = SandboxJson::array();
    for (int id : ids)
        rows.push_back({{"id", id}, {"name", QStringLiteral("محصول %1").arg(id).toStdString()}, {"status", "published"}});
    return rows;
}

SandboxJson spStatePagination(int current, int last)
{
    return {{"current_page", current}, {"last_page", last}, {"total", last * 2}};
}

// A page of the product list with the given meta beside its pagination.
SandboxResponse spStatePage(std::initializer_list<int> ids, SandboxJson meta = SandboxJson::object(), int current = 1,
                            int last = 1)
{
    meta["pagination"] = spStatePagination(current, last);
    return SandboxResponse::envelope(spStateRows(ids), meta);
}

SandboxJson spStateCounts(int all)
{
    return {{"all", all}, {"published", all - 1}, {"draft", 1}};
}

SandboxJson spStatePlan(int used)
{
    return {{"limit", 50}, {"used", used}, {"reached", false}};
}

struct SpStateFixture {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> seller;

    // With the sample marketplace, signed in as the sample shop's owner; else every
    // answer is scripted by the test.
    explicit SpStateFixture(bool sampleShop = false)
    {
        if (sampleShop)
            installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        seller = std::make_unique<CustomerTestScope>(server);
        if (sampleShop)
            seller->signIn(QStringLiteral("09120000002"), true);
    }
    Scope &scope() { return seller->scope(); }

    QList<SandboxRequest> gets(const QString &path) const
    {
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requestsTo(path))
            if (r.method == "GET")
                out << r;
        return out;
    }
    // The query of a request, its pairs sorted.
    static QString query(const SandboxRequest &r) { return r.sortedQuery(); }
    template <class L>
    static bool settled(const std::shared_ptr<L> &list)
    {
        return waitUntil([&] { return !list->state().loading && !list->state().loadingMore; });
    }
};

QList<qint64> spStateIds(const PagedState<SpListItem> &state)
{
    QList<qint64> out;
    for (const SpListItem &item : state.items)
        out << item.row.id;
    return out;
}

qint64 spStateAll(Scope &scope)
{
    return spProductsMetaProvider(scope)->state().count(QStringLiteral("all")).value_or(-1);
}
} // namespace

class TestSpProductsState : public QObject {
    Q_OBJECT
private slots:
    // What each tab sends for each filter: the all tab no "status", no "q" for an
    // empty or blank query, "in_stock" as "1" or "0" and none for both.
    void tabRequests_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("inStock"); // -1 none, 0 false, 1 true
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("category");
        QTest::addColumn<QString>("sent");

        QTest::newRow("all tab") << QString() << QString() << -1 << QString() << qint64(0)
                                 << QStringLiteral("page=1&per_page=20");
        QTest::newRow("status tab") << QStringLiteral("draft") << QString() << -1 << QString() << qint64(0)
                                    << QStringLiteral("page=1&per_page=20&status=draft");
        QTest::newRow("query of spaces") << QString() << QStringLiteral("   ") << -1 << QString() << qint64(0)
                                         << QStringLiteral("page=1&per_page=20");
        QTest::newRow("query trimmed") << QStringLiteral("published") << QStringLiteral("  کفش ") << -1 << QString()
                                       << qint64(0) << QStringLiteral("page=1&per_page=20&q=کفش&status=published");
        QTest::newRow("out of stock") << QString() << QString() << 0 << QString() << qint64(0)
                                      << QStringLiteral("in_stock=0&page=1&per_page=20");
        QTest::newRow("in stock, offers of a category")
            << QStringLiteral("pending") << QString() << 1 << QStringLiteral("offer") << qint64(12)
            << QStringLiteral("category=12&in_stock=1&kind=offer&page=1&per_page=20&status=pending");
    }
    void tabRequests()
    {
        QFETCH(QString, tab);
        QFETCH(QString, query);
        QFETCH(int, inStock);
        QFETCH(QString, kind);
        QFETCH(qint64, category);
        QFETCH(QString, sent);
        SpStateFixture f;
        SpProductsFilterController *filter = spProductsFilterProvider(f.scope());
        filter->setFilters(category ? std::optional<qint64>(category) : std::nullopt,
                           category ? std::optional<QString>(QStringLiteral("کفش")) : std::nullopt,
                           inStock < 0 ? std::nullopt : std::optional<bool>(inStock == 1),
                           kind.isEmpty() ? std::nullopt : std::optional<QString>(kind));
        const SpProductsFilter held = filter->setQuery(query);
        QCOMPARE(held.query, query.trimmed());
        f.server.script("GET", kProductsPath, spStatePage({1, 2}, {{"counts", spStateCounts(7)}}));
        auto list = spProductsProvider(f.scope(), tab);
        QVERIFY(f.settled(list));
        QCOMPARE(spStateIds(list->state()), (QList<qint64>{1, 2}));
        QCOMPARE(f.gets(kProductsPath).size(), 1);
        QCOMPARE(f.query(f.gets(kProductsPath).first()), sent);
        // The count of the all tab is the one under "all".
        QCOMPARE(spProductsMetaProvider(f.scope())->state().count(spCountKeyOf(QString())), 7);
    }

    // A page 1 held back while the list starts over (a bump, another query): its counts
    // and plan never reach the meta, whichever answer comes first.
    void heldBackAnswersNeverWriteTheMeta_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("oldAnswerFirst");
        QTest::newRow("bump, old answer after the new one") << QStringLiteral("bump") << false;
        QTest::newRow("bump, old answer first") << QStringLiteral("bump") << true;
        QTest::newRow("query, old answer after the new one") << QStringLiteral("query") << false;
        QTest::newRow("query, old answer first") << QStringLiteral("query") << true;
    }
    void heldBackAnswersNeverWriteTheMeta()
    {
        QFETCH(QString, change);
        QFETCH(bool, oldAnswerFirst);
        SpStateFixture f;
        SpProductsMetaController *meta = spProductsMetaProvider(f.scope());
        QList<qint64> shown; // every count of "all" the meta ever published
        QObject::connect(meta, &StateHolderBase::stateChanged, meta, [&] { shown << spStateAll(f.scope()); });

        f.server.script("GET", kProductsPath,
                        spStatePage({1, 2}, {{"counts", spStateCounts(5)}, {"plan", spStatePlan(5)}}).held());
        SandboxResponse fresh = spStatePage({3}, {{"counts", spStateCounts(8)}, {"plan", spStatePlan(8)}});
        f.server.script("GET", kProductsPath, oldAnswerFirst ? fresh.held() : fresh);
        auto list = spProductsProvider(f.scope(), QString());
        QVERIFY(f.server.waitForHeld(1));

        if (change == QLatin1String("bump"))
            QCOMPARE(spProductsRevisionProvider(f.scope())->bump(), 1);
        else
            spProductsFilterProvider(f.scope())->setQuery(QStringLiteral("کیف"));
        QVERIFY(list->state().items.isEmpty());
        QVERIFY(list->state().loading);
        QVERIFY(f.server.waitForRequests(2));

        if (oldAnswerFirst) {
            QVERIFY(f.server.releaseOne(kProductsPath));
            QVERIFY(f.server.waitForAnswers(1));
            drainPostedEvents();
            QVERIFY(shown.isEmpty());
            QVERIFY(!meta->state().plan);
            QVERIFY(list->state().loading);
            QVERIFY(f.server.releaseOne(kProductsPath));
        } else {
            QVERIFY(waitUntil([&] { return !list->state().loading; }));
            QCOMPARE(shown, QList<qint64>{8});
            QVERIFY(f.server.releaseOne(kProductsPath));
            QVERIFY(f.server.waitForAnswers(2));
            drainPostedEvents();
        }
        QVERIFY(f.settled(list));
        QCOMPARE(spStateIds(list->state()), QList<qint64>{3});
        QCOMPARE(shown, QList<qint64>{8});
        QCOMPARE(meta->state().plan->used, 8);
    }

    // A tab let go while its page is held back writes no counts, even when the answer
    // arrives before the list is deleted.
    void aTabLetGoWritesNoMeta()
    {
        SpStateFixture f;
        f.server.script("GET", kProductsPath, spStatePage({1}, {{"counts", spStateCounts(5)}}).held());
        auto list = spProductsProvider(f.scope(), QStringLiteral("draft"));
        QVERIFY(f.server.waitForHeld(1));
        QPointer<SpProductsController> kept(list.get());
        bool answered = false;
        QObject::connect(kept, &StateHolderBase::stateChanged, kept, [&] { answered = true; });
        list.reset(); // deleted later, on a turn that only a plain event loop takes
        QVERIFY(f.server.releaseOne(kProductsPath));
        QElapsedTimer timer;
        timer.start();
        while (!answered && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QVERIFY(answered);
        QVERIFY(kept);
        QVERIFY(!spProductsMetaProvider(f.scope())->state().count(QStringLiteral("all")));
    }

    // Counts and plan are replaced together, from any page that carries either; a page
    // with neither, or a failed one, leaves them.
    void pagesReplaceCountsAndPlanTogether_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("meta"); // of the answer
        QTest::addColumn<bool>("fails");
        QTest::addColumn<qint64>("all");      // -1: none
        QTest::addColumn<qint64>("planUsed"); // -1: no plan

        const QByteArray both = R"({"counts": {"all": 9, "published": 8}, "plan": {"limit": 50, "used": 9}})";
        QTest::newRow("neither") << 1 << QByteArray("{}") << false << qint64(4) << qint64(4);
        QTest::newRow("counts not an object") << 1 << QByteArray(R"({"counts": [1, 2]})") << false << qint64(4)
                                              << qint64(4);
        QTest::newRow("counts without plan") << 1 << QByteArray(R"({"counts": {"all": 9}})") << false << qint64(9)
                                             << qint64(-1);
        QTest::newRow("plan without counts") << 1 << QByteArray(R"({"plan": {"limit": null, "used": 9}})") << false
                                             << qint64(-1) << qint64(9);
        QTest::newRow("both") << 1 << both << false << qint64(9) << qint64(9);
        QTest::newRow("a later page") << 2 << both << false << qint64(9) << qint64(9);
        QTest::newRow("a failed page") << 1 << both << true << qint64(4) << qint64(4);
    }
    void pagesReplaceCountsAndPlanTogether()
    {
        QFETCH(int, page);
        QFETCH(QByteArray, meta);
        QFETCH(bool, fails);
        QFETCH(qint64, all);
        QFETCH(qint64, planUsed);
        SpStateFixture f;
        f.server.script("GET", kProductsPath, spStatePage({1, 2}, {{"counts", spStateCounts(4)}, {"plan", spStatePlan(4)}}, 1, 2));
        auto list = spProductsProvider(f.scope(), QStringLiteral("published"));
        QVERIFY(f.settled(list));
        QCOMPARE(spStateAll(f.scope()), 4);

        SandboxJson answerMeta = SandboxJson::parse(meta.toStdString());
        if (fails)
            f.server.script("GET", kProductsPath, SandboxResponse::error(500, QStringLiteral("server"), QStringLiteral("خطا")));
        else
            f.server.script("GET", kProductsPath, spStatePage({3}, answerMeta, page, 2));
        if (page == 1)
            awaitTask(list->refresh());
        else
            awaitTask(list->loadMore());
        QCOMPARE(f.gets(kProductsPath).size(), 2);
        QCOMPARE(bool(list->state().error), fails);

        const SpProductsMeta &held = spProductsMetaProvider(f.scope())->state();
        QCOMPARE(held.count(QStringLiteral("all")).value_or(-1), all);
        QCOMPARE(held.plan ? held.plan->used : -1, planUsed);
        if (planUsed == 9 && all == -1)
            QVERIFY(!held.plan->limit); // no limit
    }

    // Two bumps leave the revision at 2; every tab alive starts over from an empty
    // first page and ends up with the last load's rows; a tab let go asks nothing.
    void bumpsRestartEveryAliveTab()
    {
        SpStateFixture f;
        f.server.script("GET", kProductsPath, spStatePage({1, 2}, {{"counts", spStateCounts(4)}}, 1, 2), 3);
        auto all = spProductsProvider(f.scope(), QString());
        auto drafts = spProductsProvider(f.scope(), QStringLiteral("draft"));
        auto gone = spProductsProvider(f.scope(), QStringLiteral("archived"));
        QVERIFY(f.settled(all) && f.settled(drafts) && f.settled(gone));
        f.server.script("GET", kProductsPath, spStatePage({3, 4}, SandboxJson::object(), 2, 2));
        all->loadMore();
        QVERIFY(waitUntil([&] { return all->state().items.size() == 4; }));

        // The archived tab is let go just before: not yet deleted, it asks for nothing.
        gone.reset();
        f.server.clearRequests();
        f.server.script("GET", kProductsPath, spStatePage({5}, {{"counts", spStateCounts(6)}}), 4);
        SpProductsRevisionController *revision = spProductsRevisionProvider(f.scope());
        QSignalSpy published(revision, &StateHolderBase::stateChanged);
        QCOMPARE(revision->bump(), 1);
        QVERIFY(all->state().items.isEmpty() && all->state().loading);
        QVERIFY(drafts->state().items.isEmpty() && drafts->state().loading);
        QCOMPARE(revision->bump(), 2);
        QCOMPARE(revision->state(), 2);
        QCOMPARE(published.size(), 2);
        QVERIFY(f.settled(all) && f.settled(drafts));
        QVERIFY(waitUntil([&] { return f.gets(kProductsPath).size() == 4; }));
        QCOMPARE(spStateIds(all->state()), QList<qint64>{5});
        QCOMPARE(spStateIds(drafts->state()), QList<qint64>{5});
        QCOMPARE(spStateAll(f.scope()), 6);
        QStringList sent;
        for (const SandboxRequest &r : f.gets(kProductsPath))
            sent << f.query(r);
        sent.sort();
        QCOMPARE(sent, (QStringList{QStringLiteral("page=1&per_page=20"), QStringLiteral("page=1&per_page=20"),
                                    QStringLiteral("page=1&per_page=20&status=draft"),
                                    QStringLiteral("page=1&per_page=20&status=draft")}));
    }

    // The sample shop: every tab holds as many rows as its count, the all tab the count
    // under "all", beside the plan; a product deleted and the revision bumped reload
    // every tab alive with counts one lower.
    void sampleShopTabsFollowItsCounts()
    {
        SpStateFixture f(true);
        QList<std::shared_ptr<SpProductsController>> tabs;
        for (const QString &key : spProductTabKeys()) {
            tabs << spProductsProvider(f.scope(), key);
            QVERIFY(f.settled(tabs.last()));
            QVERIFY(!tabs.last()->state().error);
        }
        const SpProductsMeta before = spProductsMetaProvider(f.scope())->state();
        QVERIFY(before.plan);
        QVERIFY(before.count(QStringLiteral("all")).value_or(0) > 1);
        for (const auto &tab : tabs)
            QCOMPARE(qint64(tab->state().pagination.total), before.count(spCountKeyOf(tab->statusKey())).value_or(-1));

        const auto &drafts = tabs.at(spProductTabKeys().indexOf(QStringLiteral("draft")));
        QVERIFY(!drafts->state().items.isEmpty());
        awaitTask(sellerProductsRepositoryProvider(f.scope())->deleteProduct(drafts->state().items.first().row.id));
        spProductsRevisionProvider(f.scope())->bump();
        for (const auto &tab : tabs)
            QVERIFY(tab->state().loading && tab->state().items.isEmpty());
        for (const auto &tab : tabs)
            QVERIFY(f.settled(tab));
        const SpProductsMeta after = spProductsMetaProvider(f.scope())->state();
        QCOMPARE(after.count(QStringLiteral("all")), *before.count(QStringLiteral("all")) - 1);
        QCOMPARE(after.count(QStringLiteral("draft")), *before.count(QStringLiteral("draft")) - 1);
        QCOMPARE(qint64(drafts->state().pagination.total), *after.count(QStringLiteral("draft")));
    }

    // List rows have no equality: a row repeated on a later page stays.
    void rowsRepeatedOnALaterPageStay()
    {
        SpStateFixture f;
        f.server.script("GET", kProductsPath, spStatePage({1, 2}, SandboxJson::object(), 1, 2));
        auto list = spProductsProvider(f.scope(), QString());
        QVERIFY(f.settled(list));
        f.server.script("GET", kProductsPath, spStatePage({2, 3}, SandboxJson::object(), 2, 2));
        list->loadMore();
        QVERIFY(waitUntil([&] { return list->state().items.size() == 4; }));
        QCOMPARE(spStateIds(list->state()), (QList<qint64>{1, 2, 2, 3}));
    }

    void selectionRevisionAndTextPublish()
    {
        SpStateFixture f;
        SpSelectionController *selection = spSelectionProvider(f.scope());
        QList<QSet<qint64>> sets;
        QObject::connect(selection, &StateHolderBase::stateChanged, selection, [&] { sets << selection->state(); });
        selection->toggle(7);
        selection->toggle(7);
        QCOMPARE(sets, (QList<QSet<qint64>>{{7}, {}}));
        selection->toggle(3);
        selection->toggle(4);
        selection->toggle(3);
        QCOMPARE(selection->state(), QSet<qint64>{4});
        selection->clear();
        QCOMPARE(sets.size(), 6);
        QVERIFY(sets.last().isEmpty());

        auto text = spMediaQueryProvider(f.scope());
        QSignalSpy changed(text.get(), &StateHolderBase::stateChanged);
        QCOMPARE(text->set(QStringLiteral("  گل\t")), QStringLiteral("گل"));
        QCOMPARE(text->state(), QStringLiteral("گل"));
        QCOMPARE(text->set(QStringLiteral("گل ")), QStringLiteral("گل"));
        QCOMPARE(changed.size(), 1); // the same text again changes nothing

        SpProductsFilter filter;
        filter.query = QStringLiteral("کفش");
        const SpProductsFilter narrowed = filter.withFilters(5, QStringLiteral("کفش"), false, QStringLiteral("own"));
        QCOMPARE(narrowed.query, QStringLiteral("کفش"));
        const SpProductsFilter cleared = narrowed.copyWith(QStringLiteral("کیف")).withFilters(std::nullopt, std::nullopt,
                                                                                              std::nullopt, std::nullopt);
        QCOMPARE(cleared.query, QStringLiteral("کیف"));
        QVERIFY(!cleared.category && !cleared.categoryName && !cleared.inStock && !cleared.kind);
        QCOMPARE(narrowed.copyWith(QString()).inStock, std::optional<bool>(false));
    }

    // The filter and the selection outlive the screen: a tab watched again after the
    // last one was let go is a new list that loads with the same filter.
    void filterAndSelectionOutliveTheScreen()
    {
        SpStateFixture f;
        f.server.script("GET", kProductsPath, spStatePage({1}), 2);
        auto first = spProductsProvider(f.scope(), QString());
        QVERIFY(f.settled(first));
        spProductsFilterProvider(f.scope())->setQuery(QStringLiteral(" کیف "));
        spSelectionProvider(f.scope())->toggle(1);
        QVERIFY(f.settled(first));
        QPointer<SpProductsController> old(first.get());
        first.reset();
        QVERIFY(waitUntil([&] { return !old; }));

        f.server.clearRequests();
        f.server.script("GET", kProductsPath, spStatePage({1}));
        auto again = spProductsProvider(f.scope(), QString());
        QVERIFY(f.settled(again));
        QCOMPARE(f.query(f.gets(kProductsPath).first()), QStringLiteral("page=1&per_page=20&q=کیف"));
        QCOMPARE(spProductsFilterProvider(f.scope())->state().query, QStringLiteral("کیف"));
        QCOMPARE(spSelectionProvider(f.scope())->state(), QSet<qint64>{1});
    }

    // The media search, trimmed, starts the media list over from page 1.
    void mediaSearchRestartsTheMediaList()
    {
        SpStateFixture f;
        const QString path = QStringLiteral("/seller/media");
        SandboxJson media = SandboxJson::array({{{"id", 1}, {"name", "a.jpg"}}, {{"id", 2}, {"name", "b.jpg"}}});
        f.server.script("GET", path, SandboxResponse::envelope(media, {{"pagination", spStatePagination(1, 3)}}));
        auto list = spMediaProvider(f.scope());
        QVERIFY(f.settled(list));
        QCOMPARE(list->state().items.size(), 2);
        QCOMPARE(f.query(f.gets(path).first()), QStringLiteral("page=1&per_page=30"));

        f.server.script("GET", path,
                        SandboxResponse::envelope(SandboxJson::array({{{"id", 9}, {"name", "گل.jpg"}}}),
                                                  {{"pagination", spStatePagination(1, 1)}}));
        QCOMPARE(spMediaQueryProvider(f.scope())->set(QStringLiteral("  گل  ")), QStringLiteral("گل"));
        QVERIFY(list->state().items.isEmpty());
        QVERIFY(list->state().loading);
        QVERIFY(f.settled(list));
        QCOMPARE(list->state().items.size(), 1);
        QCOMPARE(list->state().items.first().id, qint64(9));
        QCOMPARE(f.query(f.gets(path).last()), QStringLiteral("page=1&per_page=30&q=گل"));
    }

    // The catalogue filter: a blank query sends no "q"; brand and category travel as ids
    // and each change starts the list over; a new visit starts with the empty filter.
    void catalogueFollowsItsFilter()
    {
        SpStateFixture f;
        const QString path = QStringLiteral("/seller/catalog");
        const SandboxResponse page = SandboxResponse::envelope(SandboxJson::array({{{"id", 4}, {"name", "کالا"}}}),
                                                               {{"pagination", spStatePagination(1, 1)}});
        f.server.script("GET", path, page, 5);
        auto list = spCatalogProvider(f.scope());
        QVERIFY(f.settled(list));
        auto filter = spCatalogFilterProvider(f.scope());
        filter->setQuery(QStringLiteral("   "));
        QCOMPARE(f.gets(path).size(), 1); // the same empty query: no change
        filter->setBrand(3, QStringLiteral("سامسونگ"));
        QVERIFY(f.settled(list));
        filter->setCategory(8, QStringLiteral("گوشی"));
        QVERIFY(f.settled(list));
        filter->setQuery(QStringLiteral(" A52 "));
        QVERIFY(f.settled(list));
        filter->setBrand(std::nullopt, std::nullopt);
        QVERIFY(f.settled(list));
        QStringList sent;
        for (const SandboxRequest &r : f.gets(path))
            sent << f.query(r);
        QCOMPARE(sent, (QStringList{QStringLiteral("page=1"), QStringLiteral("brand=3&page=1"),
                                    QStringLiteral("brand=3&category=8&page=1"),
                                    QStringLiteral("brand=3&category=8&page=1&q=A52"),
                                    QStringLiteral("category=8&page=1&q=A52")}));
        QCOMPARE(filter->state().categoryName, std::optional<QString>(QStringLiteral("گوشی")));

        QPointer<SpCatalogFilterController> old(filter.get());
        filter.reset();
        list.reset();
        QVERIFY(waitUntil([&] { return !old; }));
        QVERIFY(spCatalogFilterProvider(f.scope())->state() == SpCatalogFilter());
    }

    // The brand authorisations: the all tab sends no "status"; a page carrying
    // "requestable_brands" replaces them, one without keeps them, and an answer the
    // list no longer takes writes nothing.
    void brandAuthorisationsBringTheRequestableBrands()
    {
        SpStateFixture f;
        const QString path = QStringLiteral("/seller/brand-authorizations");
        auto page = [](SandboxJson meta, int current, int last) {
            meta["pagination"] = spStatePagination(current, last);
            return SandboxResponse::envelope(
                SandboxJson::array({{{"id", current}, {"brand", {{"id", 3}, {"name", "سامسونگ"}}}, {"status", "pending"}}}),
                meta);
        };
        const SandboxJson two = SandboxJson::array({{{"id", 3}, {"name", "سامسونگ"}}, 5, {{"id", 4}, {"name", "ال‌جی"}}});
        f.server.script("GET", path, page({{"requestable_brands", two}}, 1, 2));
        auto list = spBrandAuthProvider(f.scope());
        auto brands = spRequestableBrandsProvider(f.scope());
        QVERIFY(f.settled(list));
        QCOMPARE(f.query(f.gets(path).first()), QStringLiteral("page=1"));
        QCOMPARE(brands->state().size(), 2); // objects only
        QCOMPARE(brands->state().at(1).name, QStringLiteral("ال‌جی"));

        f.server.script("GET", path, page(SandboxJson::object(), 2, 2));
        list->loadMore();
        QVERIFY(waitUntil([&] { return list->state().items.size() == 2; }));
        QCOMPARE(brands->state().size(), 2);

        // A status tab chosen while a page with other brands is held back.
        f.server.script("GET", path, page({{"requestable_brands", SandboxJson::array()}}, 1, 1).held());
        list->refresh();
        QVERIFY(f.server.waitForHeld(1));
        f.server.script("GET", path, page({{"requestable_brands", SandboxJson::array({{{"id", 7}, {"name", "سونی"}}})}}, 1, 1));
        spBrandAuthStatusProvider(f.scope())->set(QStringLiteral(" pending "));
        QVERIFY(list->state().items.isEmpty() && list->state().loading);
        QVERIFY(f.settled(list));
        QCOMPARE(f.query(f.gets(path).last()), QStringLiteral("page=1&status=pending"));
        f.server.releaseAll();
        QVERIFY(f.server.waitForAnswers(4));
        drainPostedEvents();
        QCOMPARE(brands->state().size(), 1);
        QCOMPARE(brands->state().first().id, 7);
    }

    void importsLoadTheirPages()
    {
        SpStateFixture f;
        const QString path = QStringLiteral("/seller/imports");
        f.server.script("GET", path,
                        SandboxResponse::envelope(SandboxJson::array({{{"id", 2}, {"status", "done"}}}),
                                                  {{"pagination", spStatePagination(1, 1)}}));
        auto list = spImportsProvider(f.scope());
        QVERIFY(f.settled(list));
        QCOMPARE(list->state().items.size(), 1);
        QVERIFY(list->state().items.first().finished);
        QCOMPARE(f.query(f.gets(path).first()), QStringLiteral("page=1"));
    }

    // The options are loaded once while watched, none until they arrive; waiting gives
    // them, or the failure; a watch after every watcher let go loads them again.
    void formOptionsLoadWhileWatched()
    {
        SpStateFixture f;
        const QString path = QStringLiteral("/seller/products/form-options");
        const SandboxJson options = {{"brands", SandboxJson::array({{{"id", 3}, {"name", "سامسونگ"}}})},
                                     {"offers_enabled", false}};
        f.server.script("GET", path, SandboxResponse::envelope(options).held());
        auto holder = spFormOptionsProvider(f.scope());
        auto again = spFormOptionsProvider(f.scope());
        QCOMPARE(holder, again);
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(!holder->value());
        f.server.releaseOne();
        const SpFormOptions got = awaitTask(holder->options());
        QCOMPARE(got.brands.size(), 1);
        QVERIFY(holder->value());
        QVERIFY(!holder->value()->offersEnabled);
        QCOMPARE(awaitTask(holder->options()).brands.first().name, QStringLiteral("سامسونگ"));
        QCOMPARE(f.gets(path).size(), 1);

        QPointer<SpFormOptionsHolder> old(holder.get());
        holder.reset();
        again.reset();
        QVERIFY(waitUntil([&] { return !old; }));
        f.server.script("GET", path, SandboxResponse::error(503, QStringLiteral("unavailable"), QStringLiteral("خطا")));
        auto failing = spFormOptionsProvider(f.scope());
        QCOMPARE(failureCodeOf(failing->options()), QStringLiteral("unavailable"));
        QVERIFY(!failing->value());
        QVERIFY(failing->state().hasError());
        QCOMPARE(f.gets(path).size(), 2);
    }
};

KELVARO_TEST(TestSpProductsState)
#include "test_sp_products_state.moc"

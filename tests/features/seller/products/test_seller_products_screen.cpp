// The seller's products tab against the substitute server: the tab labels from the
// counts, the requests of the search, the filters and a later page, the selection and
// its bulk flows, the guarded row actions, a new product at a full plan, the tab by
// ability and by keyboard.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "core/widgets/toast.h"
#include "customer_test_scope.h"
#include "screen_driver.h"
#include "features/seller/models/seller_product.h"
#include "features/seller/products/screens/products_screen_texts.h"
#include "features/seller/products/screens/seller_products_screen.h"
#include "features/seller/products/state/sp_products_state.h"

#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QtTest>

namespace {
// Serves both as the exact path of the list request and as the prefix from which the bulk and
// duplicate paths are built, so the tests follow a changed route from this one place.
const QString kSpScreenProducts = QStringLiteral("/seller/products");

// A QML value as a map, whether it arrives as a map or as a script value.
QVariantMap spScreenMap(const QVariant &value)
{
    // A script value has to be unwrapped first: toVariant() turns the JS object into a plain
    // variant, and toMap() then reads that. A value that is no map gives an empty one, so a lookup
    // in it yields 0 or an empty string rather than a crash.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant().toMap();
    return value.toMap();
}

// Fixture for one run of the tab: a substitute server, a signed-in seller whose scope talks to it,
// and the helpers that find items on the screen. A test usually prepares the server's state or
// scripts an answer, calls show(), acts through clicks, keys or the state object, and then waits
// for the requests or the visible result.
struct ProductsTab : ScreenDriver {
    // Declared before seller, so it is destroyed after it: the scope that was built on this server
    // never outlives it.
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> seller;

    // The base class is initialised before the member seller exists, so ScreenDriver's constructor
    // may only bind the reference it is given. Reading through it is possible once the body below
    // has filled the pointer.
    explicit ProductsTab(const QString &account = QStringLiteral("09120000002")) : ScreenDriver(seller)
    {
        installSampleRoutes(server);
        // A QVERIFY here would only leave the constructor and let the test go on with a half-built
        // fixture, so a server that cannot listen ends the whole program.
        if (!server.listen())
            qFatal("sandbox did not start");
        seller = std::make_unique<CustomerTestScope>(server);
        // The router knows the screens and the session, as in the application.
        Scope &s = seller->scope();
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        seller->signIn(account, true);
        // Drops whatever was recorded up to the sign-in, so that first() and the request counts in
        // the tests begin with the screen's own requests.
        server.clearRequests();
    }
    Scope &scope() { return seller->scope(); }
    bool show(QSize size = QSize(1280, 860))
    {
        // Succeeds only once a product tile is shown as well, so tests may read row 0 straight
        // away. A scripted list answer therefore needs at least one product, or show() fails.
        return ScreenDriver::show("SellerProductsScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("sellerProductTile"));
    }
    SellerProductsView *state() const
    {
        // Looked up by object name on each call. The result is null if the object is not there or
        // has another type, and callers use it unchecked, so call this after show().
        return qobject_cast<SellerProductsView *>(seller->find(QStringLiteral("sellerProductsState")));
    }
    QList<SandboxRequest> requests(const QByteArray &method, const QString &path)
    {
        return server.requestsTo(method, path);
    }
    QString query(const SandboxRequest &r) { return r.sortedQuery(); }
    // Needs at least one recorded list request, since last() must not be called on an empty list.
    // A successful show() provides it.
    QString lastListQuery() { return query(requests("GET", kSpScreenProducts).last()); }
    QString location() { return appRouterProvider(scope())->location(); }
    // The list of the shown tab.
    QObject *shownList() const
    {
        // Several lists can carry this name at once, so the name alone does not identify the
        // current one. isVisible() also takes hidden parents into account, which leaves out a list
        // inside a hidden tab. Null means that no list is showing.
        for (QObject *list : seller->findAll(QStringLiteral("productsList")))
            if (auto *item = qobject_cast<QQuickItem *>(list); item && item->isVisible())
                return item;
        return nullptr;
    }
    QQuickItem *row(int index = 0) const { return item(QStringLiteral("sellerProductTile"), index); }
    // The row must exist, as the pointer is not checked: wait for enough tiles before asking for a
    // higher index. A row without an id gives 0.
    qint64 rowId(int index = 0) const { return spScreenMap(row(index)->property("modelData")).value(QStringLiteral("id")).toLongLong(); }
};
} // namespace

// Each test builds its own ProductsTab, so scripted answers, selections, filters and the session
// never carry over from one test or data row to the next. Positive results are polled with
// waitUntil, while the absence of an effect is checked after a fixed settle().
class TestSellerProductsScreen : public QObject {
    Q_OBJECT
private slots:
    // A tab shows its bare label below 1, else the label and the count in parentheses.
    void tabLabelsFollowTheCounts()
    {
        SpProductsMeta meta;
        // Covers the three cases of a label: a count above zero, a count of zero, and no entry at
        // all, as for the last three tabs. With these numbers the first tab ends in (۱۲), the
        // third in (۳), and the other four stay bare.
        meta.counts = {{QStringLiteral("all"), 12}, {QStringLiteral("draft"), 0}, {QStringLiteral("pending"), 3}};
        const QVariantList tabs = SellerProductsRules::tabs(meta);
        QCOMPARE(tabs.size(), 6);
        QStringList texts;
        for (const QVariant &t : tabs)
            texts << t.toMap().value(QStringLiteral("text")).toString();
        const auto &table = SellerProductRow::statusTable();
        // Comparing by index also pins the order of the status table: its first three entries must
        // be all, draft and pending, or the counts would land on other labels.
        QCOMPARE(texts.at(0), table.at(0).second + QStringLiteral(" (۱۲)"));
        QCOMPARE(texts.at(1), table.at(1).second);
        QCOMPARE(texts.at(2), table.at(2).second + QStringLiteral(" (۳)"));
        QCOMPARE(texts.at(3), table.at(3).second);
        QCOMPARE(texts.at(4), table.at(4).second);
        QCOMPARE(texts.at(5), table.at(5).second);

        // On the screen, the counts come from the list's answer.
        ProductsTab f;
        QVERIFY(f.show());
        const std::optional<qint64> all = spProductsMetaProvider(f.scope())->state().count(QStringLiteral("all"));
        // The count must be above zero, because an empty shop would show the bare label and the
        // check below would no longer prove that the count arrives on the screen.
        QVERIFY(all && *all > 0);
        QVERIFY(CustomerTestScope::waitUntil([&] {
            // value(0) instead of at(0), because the tab texts may still be missing during an
            // early poll; an empty string then just fails the comparison and the wait goes on.
            return f.texts(QStringLiteral("productsTabText")).value(0) == SellerProductsRules::tabText(table.at(0).second, all);
        }));
        QVERIFY2(f.seller->qmlWarnings().isEmpty(), qPrintable(f.seller->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // The search runs on Enter, not while typing; each filter goes out as its own query
    // value; a later page asks for its number.
    void theListAsksForWhatIsChosen_data()
    {
        QTest::addColumn<QString>("change");
        // The expected query has its parameters in alphabetical order, because it is compared with
        // sortedQuery(): category and in_stock come before page, and q comes after per_page.
        QTest::addColumn<QString>("sent");
        QTest::newRow("search") << "search" << "page=1&per_page=20&q=کیف";
        QTest::newRow("kind") << "kind" << "kind=offer&page=1&per_page=20";
        QTest::newRow("kind through the sheet") << "sheet" << "kind=offer&page=1&per_page=20";
        QTest::newRow("category") << "category" << "category=12&page=1&per_page=20";
        QTest::newRow("in stock") << "in" << "in_stock=1&page=1&per_page=20";
        QTest::newRow("out of stock") << "out" << "in_stock=0&page=1&per_page=20";
        QTest::newRow("either stock") << "either" << "page=1&per_page=20";
        QTest::newRow("page 2") << "page" << "page=2&per_page=20";
    }
    void theListAsksForWhatIsChosen()
    {
        QFETCH(QString, change);
        QFETCH(QString, sent);
        ProductsTab f;
        // Has to be scripted before show(), which already sends the first request. One product on
        // page 1 of 2 tells the list that more is to come. The per_page of 1 in the answer does
        // not change the request, which still asks for 20.
        if (change == u"page") {
            SandboxJson meta = {{"pagination", {{"current_page", 1}, {"last_page", 2}, {"per_page", 1}, {"total", 2}}}};
            f.server.script("GET", kSpScreenProducts,
                            SandboxResponse::envelope(SandboxJson::array({{{"id", 1}, {"name", "A"}, {"status", "draft"}}}), meta));
        }
        QVERIFY(f.show());
        // Every data row starts from the same unfiltered first page, so a difference in the last
        // query comes from the change made below.
        QCOMPARE(f.query(f.requests("GET", kSpScreenProducts).first()), QStringLiteral("page=1&per_page=20"));
        const int before = f.requests("GET", kSpScreenProducts).size();
        SpProductsFilterController *filter = spProductsFilterProvider(f.scope());
        if (change == u"search") {
            auto *input = qobject_cast<QQuickItem *>(f.seller->find(QStringLiteral("sellerSearchInput")));
            QVERIFY(input);
            input->forceActiveFocus(Qt::TabFocusReason);
            // The blanks around the word are deliberate: the expected query holds q=کیف without
            // them, so the text must be trimmed before it is sent.
            input->setProperty("text", QStringLiteral(" کیف "));
            CustomerTestScope::settle(50);
            QCOMPARE(f.requests("GET", kSpScreenProducts).size(), before); // typing alone asks nothing
            QTest::keyClick(f.seller->window(), Qt::Key_Return);
        } else if (change == u"sheet") {
            QVERIFY(f.click(QStringLiteral("productsFilterButton")));
            QVERIFY(f.waitShown(QStringLiteral("productsFilterContent")));
            // Index 2 is the third chip, which must be the offer kind for the expected kind=offer.
            // A chip added in front of it shifts this index.
            QVERIFY(f.click(QStringLiteral("choiceChip"), 2));
            QVERIFY(f.click(QStringLiteral("filterApply")));
        } else if (change == u"kind") {
            filter->setFilters(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("offer"));
        } else if (change == u"category") {
            // The arguments are the category's id, its name, the stock choice and the kind;
            // nullopt leaves a filter out. Only the id reaches the query, as category=12, not the
            // name.
            filter->setFilters(12, QStringLiteral("کیف"), std::nullopt, std::nullopt);
        } else if (change == u"in" || change == u"out") {
            // The stock choice has three states: true sends in_stock=1, false sends in_stock=0,
            // and nullopt sends no parameter. False must not be treated as "not set".
            filter->setFilters(std::nullopt, std::nullopt, change == u"in", std::nullopt);
        } else if (change == u"either") {
            filter->setFilters(std::nullopt, std::nullopt, true, std::nullopt);
            // The query expected in the end equals the very first one, so the filtered request has
            // to be seen before the filter is cleared. Without this wait the final check could
            // pass on the first request alone.
            QVERIFY(CustomerTestScope::waitUntil([&] { return f.requests("GET", kSpScreenProducts).size() > before; }));
            filter->setFilters(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        } else {
            // The short first page leaves room: the list asks for the next one by itself.
            QVERIFY(f.shownList());
        }
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.lastListQuery() == sent; }));
        // The badge counts the filters in use.
        const int inUse = change == u"kind" || change == u"sheet" || change == u"category" || change == u"in" || change == u"out" ? 1 : 0;
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.state()->filterCount() == inUse; }));
        QCOMPARE(f.visible(QStringLiteral("productsFilterBadge")), inUse > 0);
    }

    // Ctrl+click and Space select; the bar counts the selection; a failed bulk delete
    // keeps it and shows the error; Esc (like the cancel button) empties it.
    void aFailedBulkKeepsTheSelection()
    {
        ProductsTab f;
        QVERIFY(f.show());
        QVERIFY(f.waitShown(QStringLiteral("sellerProductTile"), 2));
        const qint64 first = f.rowId(0);
        const qint64 second = f.rowId(1);
        // A mouse event on the window needs window coordinates, so the point is mapped from the
        // row, halfway across and 20 pixels below its top.
        QTest::mouseClick(f.seller->window(), Qt::LeftButton, Qt::ControlModifier,
                          f.row(0)->mapToScene(QPointF(f.row(0)->width() / 2, 20)).toPoint());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.visible(QStringLiteral("productsSelectionBar")); }));
        QVERIFY(!f.visible(QStringLiteral("productsNewButton")));
        f.item(QStringLiteral("sellerProductTileTap"), 1)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.seller->window(), Qt::Key_Space);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.state()->selectionCount() == 2; }));
        QCOMPARE(f.text(QStringLiteral("productsSelectionCount")), QStringLiteral("۲") + ProductsScreenTexts::selectedSuffix());
        QCOMPARE(f.state()->selectionInOrder(), (QList<qint64>{first, second}));

        f.server.script("POST", kSpScreenProducts + QStringLiteral("/bulk/delete"),
                        SandboxResponse::error(500, QStringLiteral("server"), QStringLiteral("خطای سرور")));
        QVERIFY(f.click(QStringLiteral("productsBulkDelete")));
        QVERIFY(f.waitShown(QStringLiteral("confirmButton")));
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == QStringLiteral("خطای سرور"); }));
        // Exactly one request: the failure is reported to the user and not retried in the
        // background.
        QCOMPARE(f.requests("POST", kSpScreenProducts + QStringLiteral("/bulk/delete")).size(), 1);
        QCOMPARE(f.state()->selectionCount(), 2);
        // The running flag must drop after a failure too, since a bulk flow asked for while it is
        // set is ignored.
        QVERIFY(!f.state()->bulkRunning());

        // Esc empties the selection and brings the search back.
        f.item(QStringLiteral("sellerProductTileTap"), 0)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.seller->window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.state()->selectionCount() == 0; }));
        QVERIFY(f.visible(QStringLiteral("productsSearchBar")));
        QVERIFY(f.visible(QStringLiteral("productsNewButton")));
    }

    // The tab's sheets over the list, each closed by Esc without changing anything; a
    // bulk delete whose answer names failed items empties the selection, reloads the
    // lists and lists the failures in the result sheet. Pictures of each step.
    void theSheetsOfTheTab()
    {
        ProductsTab f;
        f.server.state()["seller"]["plan_near"] = true;
        QVERIFY(f.show());
        QVERIFY(f.waitShown(QStringLiteral("planUsageBar")));
        QVERIFY(f.waitShown(QStringLiteral("sellerProductTile"), 3));
        QQuickWindow *window = f.seller->window();
        f.pictures(QStringLiteral("seller-products-1280"), QStringLiteral("seller-products-800"));
        // Sends Esc to the window and waits until the named content is gone; false means that it
        // was still visible when the wait ran out.
        auto closes = [&](const QString &content) {
            QTest::keyClick(window, Qt::Key_Escape);
            return CustomerTestScope::waitUntil([&] { return !f.visible(content); });
        };

        QVERIFY(f.click(QStringLiteral("productsFilterButton")));
        QVERIFY(f.waitShown(QStringLiteral("productsFilterContent")));
        f.pictures(QStringLiteral("seller-products-filter-1280"), QStringLiteral("seller-products-filter-800"));
        QVERIFY(closes(QStringLiteral("productsFilterContent")));
        QCOMPARE(f.state()->filterCount(), 0);

        f.state()->toggle(f.rowId(0));
        f.state()->toggle(f.rowId(1));
        QTest::mouseMove(window, QPoint(2, window->height() - 2)); // no tooltip in the pictures
        QVERIFY(f.waitShown(QStringLiteral("productsSelectionBar")));
        // Two rows are selected but three marks are awaited, because unselected rows carry a mark
        // as well while a selection is open.
        QVERIFY(f.waitShown(QStringLiteral("sellerProductTileMark"), 3));
        f.pictures(QStringLiteral("seller-products-selection-1280"), QStringLiteral("seller-products-selection-800"));

        // Esc closes the sheet first; the selection stays.
        QVERIFY(f.click(QStringLiteral("productsBulkPrice")));
        QVERIFY(f.waitShown(QStringLiteral("bulkPriceContent")));
        // One bulk flow at a time: another asked for meanwhile opens nothing.
        QVERIFY(f.state()->bulkRunning());
        f.state()->bulk(QStringLiteral("delete"));
        CustomerTestScope::settle(100);
        QVERIFY(!f.visible(QStringLiteral("confirmButton")));
        f.pictures(QStringLiteral("seller-products-bulk-price-1280"), QStringLiteral("seller-products-bulk-price-800"));
        QVERIFY(closes(QStringLiteral("bulkPriceContent")));
        QCOMPARE(f.state()->selectionCount(), 2);
        // The sheet can vanish before the flow has finished. Without this wait the next bulk
        // button could be pressed while the flag is still set, and its sheet would never open.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.state()->bulkRunning(); }));

        QVERIFY(f.click(QStringLiteral("productsBulkStock")));
        QVERIFY(f.waitShown(QStringLiteral("bulkStockContent")));
        f.pictures(QStringLiteral("seller-products-bulk-stock-1280"), QStringLiteral("seller-products-bulk-stock-800"));
        QVERIFY(closes(QStringLiteral("bulkStockContent")));
        QCOMPARE(f.state()->selectionCount(), 2);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.state()->bulkRunning(); }));
        // Asked without a method, so no request of any kind may have reached the price path:
        // closing the sheet by Esc sends nothing.
        QVERIFY(f.server.requestsTo(kSpScreenProducts + QStringLiteral("/bulk/price")).isEmpty());

        // The answer is a success that still names one failed item, with count 1 for the two
        // selected rows. That sets it apart from the error 500 of the test above, after which the
        // selection stays.
        const SandboxJson failed = SandboxJson::array({{{"name", "کیف چرمی"}, {"message", "سفارش باز دارد."}}});
        f.server.script("POST", kSpScreenProducts + QStringLiteral("/bulk/delete"),
                        SandboxResponse::envelope({{"count", 1}, {"errors", failed}}));
        const int lists = f.requests("GET", kSpScreenProducts).size();
        QVERIFY(f.click(QStringLiteral("productsBulkDelete")));
        QVERIFY(f.waitShown(QStringLiteral("confirmButton")));
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QVERIFY(f.waitShown(QStringLiteral("bulkResultContent")));
        QCOMPARE(f.shown(QStringLiteral("bulkResultError")).size(), 1);
        QCOMPARE(f.state()->selectionCount(), 0);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.requests("GET", kSpScreenProducts).size() > lists; }));
        f.pictures(QStringLiteral("seller-products-bulk-result-1280"), QStringLiteral("seller-products-bulk-result-800"));
        QVERIFY(closes(QStringLiteral("bulkResultContent")));

        // The quick sheets from a row's menu.
        QObject *products = nullptr;
        // The element that rowAction() needs is a sibling of the visible list, so it is searched
        // among the children of the list's parent.
        for (QObject *child : f.shownList()->parent()->children())
            if (qobject_cast<SellerProductsListElement *>(child))
                products = child;
        QVERIFY(products);
        auto *list = qobject_cast<SellerProductsListElement *>(products);
        qint64 single = 0;
        // Takes the first product that has exactly one variant and is not digital; 0 stands for
        // none found yet, so later matches do not replace it.
        for (const SpListItem &item : list->controller()->state().items)
            if (item.row.variants.size() == 1 && !item.isDigital && !single)
                single = item.id();
        QVERIFY(single);
        f.state()->rowAction(products, single, QStringLiteral("price"));
        QVERIFY(f.waitShown(QStringLiteral("quickPriceContent")));
        QVERIFY(f.state()->busy().value(QString::number(single)).toBool());
        f.pictures(QStringLiteral("seller-products-quick-price-1280"), QStringLiteral("seller-products-quick-price-800"));
        QVERIFY(closes(QStringLiteral("quickPriceContent")));
        // The stock action below is for the same product, and an action on a row that is still
        // busy may be turned away, so the busy entry has to go first.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.state()->busy().isEmpty(); }));
        f.state()->rowAction(products, single, QStringLiteral("stock"));
        QVERIFY(f.waitShown(QStringLiteral("quickStockContent")));
        f.pictures(QStringLiteral("seller-products-quick-stock-1280"), QStringLiteral("seller-products-quick-stock-800"));
        QVERIFY(closes(QStringLiteral("quickStockContent")));
        QVERIFY2(f.seller->qmlWarnings().isEmpty(), qPrintable(f.seller->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // A copy pressed twice while its answer is on the way sends one request; the row
    // shows it is busy meanwhile.
    void aCopyPressedTwiceMakesOne()
    {
        ProductsTab f;
        QVERIFY(f.show());
        int index = 0;
        auto copies = [&f](int i) {
            for (const QVariant &entry : spScreenMap(f.row(i)->property("modelData")).value(QStringLiteral("menu")).toList())
                if (entry.toMap().value(QStringLiteral("value")) == QStringLiteral("duplicate"))
                    return true;
            return false;
        };
        // The row is tested before copies() reads it, as copies() does not check for null. Running
        // past the last row ends the loop with a null row, which the next check reports.
        while (f.row(index) && !copies(index))
            ++index;
        QVERIFY(f.row(index));
        const qint64 id = f.rowId(index);
        const QString path = kSpScreenProducts + QLatin1Char('/') + QString::number(id) + QStringLiteral("/duplicate");
        SandboxResponse copy = SandboxResponse::envelope({{"id", 9901}, {"name", "کپی"}, {"status", "draft"}});
        // The held answer keeps the first copy unfinished until releaseOne(), so the second press
        // surely falls into the busy time instead of depending on the server's speed.
        f.server.script("POST", path, copy.held());
        QObject *list = f.shownList()->parent();
        QObject *products = nullptr;
        for (QObject *child : list->children())
            if (qobject_cast<SellerProductsListElement *>(child))
                products = child;
        QVERIFY(products);
        f.state()->rowAction(products, id, QStringLiteral("duplicate"));
        f.state()->rowAction(products, id, QStringLiteral("duplicate"));
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(f.state()->busy().value(QString::number(id)).toBool());
        // Gives a wrongly sent second request time to arrive; counting at once could miss it.
        CustomerTestScope::settle(100);
        QCOMPARE(f.requests("POST", path).size(), 1);
        QVERIFY(f.server.releaseOne(path));
        // The editor opens for the id in the answer, 9901, and not for the product that was
        // copied. The message carries the location and the toast, so a failure shows where the
        // flow stopped.
        QVERIFY2(CustomerTestScope::waitUntil([&] { return f.location() == QStringLiteral("/s/p/9901/edit"); }),
                 qPrintable(f.location() + QLatin1Char('|') + f.toast()));
        QVERIFY(f.state()->busy().isEmpty());
        // Counted again after the release, in case the second press was only queued behind the
        // first.
        QCOMPARE(f.requests("POST", path).size(), 1);
    }

    // At a full plan the new product button shows the upgrade toast and opens nothing.
    void aFullPlanGivesTheToast()
    {
        ProductsTab f;
        f.server.state()["seller"]["plan_full"] = true;
        QVERIFY(f.show());
        // The button can only refuse once the plan has arrived with the list's answer, so clicking
        // earlier would test an unknown plan.
        QVERIFY(CustomerTestScope::waitUntil([&] {
            const auto plan = spProductsMetaProvider(f.scope())->state().plan;
            return plan && plan->reached;
        }));
        const QString before = f.location();
        QVERIFY(f.click(QStringLiteral("productsNewButton")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == ProductsScreenTexts::planFull(); }));
        QCOMPARE(f.location(), before);
        QVERIFY(f.visible(QStringLiteral("productsPlanBar")));
    }

    // What each member may do: the new product button, the tools, the bulk stock
    // button and the row menu follow the shop's abilities.
    void theTabFollowsTheAbilities_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("products");
        QTest::addColumn<int>("tools");
        QTest::newRow("owner") << "09120000002" << true << 5;
        QTest::newRow("products colleague") << "09120000011" << true << 5;
        // This member still sees the products, since show() waits for a tile; what is missing is
        // the means to change them.
        QTest::newRow("orders only") << "09120000012" << false << 0;
    }
    void theTabFollowsTheAbilities()
    {
        QFETCH(QString, account);
        QFETCH(bool, products);
        QFETCH(int, tools);
        ProductsTab f(account);
        QVERIFY(f.show());
        QCOMPARE(f.state()->canManageProducts(), products);
        QCOMPARE(f.state()->tools().size(), tools);
        QCOMPARE(f.visible(QStringLiteral("productsNewButton")), products);
        QCOMPARE(f.visible(QStringLiteral("sellerProductTileMenu")), products);
        QCOMPARE(f.visible(QStringLiteral("productsToolsButton")), tools > 0);
        // Without the products ability a long press selects nothing; a tap still opens.
        f.item(QStringLiteral("sellerProductTileTap"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.seller->window(), Qt::Key_Space);
        CustomerTestScope::settle(50);
        // One line checks both directions: Space starts a selection for a member with the ability
        // and does nothing for one without it. The fixed wait above is there for the second case,
        // which has no event to wait for.
        QCOMPARE(f.state()->selecting(), products);
    }

    // Tab reaches a row through the bar's controls with a visible ring; Enter opens it.
    void aRowOpensByKeyboard()
    {
        ProductsTab f;
        QVERIFY(f.show());
        QQuickWindow *window = f.seller->window();
        auto *input = qobject_cast<QQuickItem *>(f.seller->find(QStringLiteral("sellerSearchInput")));
        QVERIFY(input);
        input->forceActiveFocus(Qt::TabFocusReason);
        QQuickItem *tap = nullptr;
        // The limit of 20 presses turns a focus that never reaches a row into a failed check
        // instead of an endless loop.
        for (int i = 0; i < 20 && !tap; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *focused = window->activeFocusItem();
            if (focused && focused->objectName() == u"sellerProductTileTap")
                tap = focused;
        }
        QVERIFY(tap);
        // Read before Enter, because opening the row leaves this screen. It assumes that the first
        // tile reached by Tab is row 0.
        const QVariantMap row = spScreenMap(f.row(0)->property("modelData"));
        QTest::keyClick(window, Qt::Key_Return);
        // An offer opens by the id of its catalog product, any other row by its own id: id 7 gives
        // /s/p/7/edit, while an offer with masterId 7 gives /s/catalog/7/offer.
        const QString expected = row.value(QStringLiteral("isOffer")).toBool()
            ? QStringLiteral("/s/catalog/") + row.value(QStringLiteral("masterId")).toString() + QStringLiteral("/offer")
            : QStringLiteral("/s/p/") + row.value(QStringLiteral("id")).toString() + QStringLiteral("/edit");
        QVERIFY2(CustomerTestScope::waitUntil([&] { return f.location() == expected; }), qPrintable(f.location()));
    }
};

KELVARO_TEST(TestSellerProductsScreen)
#include "test_seller_products_screen.moc"

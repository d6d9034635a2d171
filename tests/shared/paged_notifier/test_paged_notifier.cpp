// The paged list state: first page, further pages without repeats, refresh, local
// edits, and answers that arrive too late.
#include "kelvaro_test.h"

#include "qml_harness.h"
#include "shared/paged_notifier/paged_list_model.h"
#include "shared/paged_notifier/paged_list_texts.h"
#include "shared/paged_notifier/paged_notifier.h"

#include <QCoroSignal>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <memory>

namespace {
struct Item {
    int id = 0;
    QString name;
    bool operator==(const Item &) const = default;
};

// One page request that the test answers when it wants, with a page or a failure.
class PageCall : public QObject {
    Q_OBJECT
public:
    int page = 0;
    std::optional<PagedList<Item>> answer;
    std::optional<ApiException> failure;
    bool settled = false;
    void succeed(QList<Item> items, int current, int last, int total = 0)
    {
        PagedList<Item> list;
        list.items = std::move(items);
        list.pagination = Pagination{current, total, last};
        answer = list;
        settle();
    }
    void fail(const QString &code) { failure = ApiException::ofCode(code); settle(); }
signals:
    void done();
private:
    void settle()
    {
        settled = true;
        emit done();
    }
};

class TestList : public PagedNotifier<Item> {
public:
    QList<std::shared_ptr<PageCall>> calls;
    std::shared_ptr<PageCall> last() const { return calls.isEmpty() ? nullptr : calls.last(); }

protected:
    QCoro::Task<PagedList<Item>> fetch(int page) override
    {
        auto call = std::make_shared<PageCall>();
        call->page = page;
        calls.append(call);
        return waitFor(call);
    }

private:
    static QCoro::Task<PagedList<Item>> waitFor(std::shared_ptr<PageCall> call)
    {
        if (!call->settled)
            co_await qCoro(call.get(), &PageCall::done);
        if (call->failure)
            throw *call->failure;
        co_return *call->answer;
    }
};

QList<Item> items(std::initializer_list<int> ids)
{
    QList<Item> out;
    for (int id : ids)
        out.append(Item{id, QStringLiteral("item %1").arg(id)});
    return out;
}

// An item type without equality: no two of its items count as the same.
struct UnequalPagedItem {
    int id = 0;
};

// A list that answers its pages at once from the pages it was given.
class UnequalPagedList : public PagedNotifier<UnequalPagedItem> {
public:
    QList<PagedList<UnequalPagedItem>> pages;

protected:
    QCoro::Task<PagedList<UnequalPagedItem>> fetch(int page) override { co_return pages.value(page - 1); }
};

QList<int> ids(const PagedState<Item> &s)
{
    QList<int> out;
    for (const Item &i : s.items)
        out.append(i.id);
    return out;
}

// Lets queued continuations run (a settled page resumes its awaiter on the event loop).
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QVariantMap pagedItemRow(const Item &item)
{
    return {{QStringLiteral("id"), item.id}, {QStringLiteral("name"), item.name}};
}
QString pagedItemKey(const Item &item)
{
    return QString::number(item.id);
}

// Counts the rows made, to show which items a change converts.
int pagedRowsMade = 0;
QVariantMap countedPagedRow(const Item &item)
{
    ++pagedRowsMade;
    return pagedItemRow(item);
}

QList<int> modelIds(const PagedListModel &model)
{
    QList<int> out;
    for (int row = 0; row < model.count(); ++row)
        out.append(model.at(row).value(QStringLiteral("id")).toInt());
    return out;
}

// The rows announced by a model, one entry per signal: "+first-last", "-first-last",
// "~first-last" (data changed) and "reset".
struct ModelSignals {
    QStringList seen;
    explicit ModelSignals(PagedListModel &model)
    {
        auto range = [](const char *sign, int first, int last) {
            return QLatin1String(sign) + QString::number(first) + QLatin1Char('-') + QString::number(last);
        };
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                         [this, range](const QModelIndex &, int first, int last) { seen << range("+", first, last); });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model,
                         [this, range](const QModelIndex &, int first, int last) { seen << range("-", first, last); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                         [this, range](const QModelIndex &from, const QModelIndex &to) { seen << range("~", from.row(), to.row()); });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [this] { seen << QStringLiteral("reset"); });
    }
    QStringList take() { return std::exchange(seen, {}); }
};

// A list whose first page (of `last` pages) holds the given ids.
std::unique_ptr<TestList> loadedList(std::initializer_list<int> first, int last, int total = 0)
{
    auto list = std::make_unique<TestList>();
    list->start();
    list->last()->succeed(items(first), 1, last, total);
    settle();
    return list;
}
} // namespace

class TestPagedNotifier : public QObject {
    Q_OBJECT
private slots:
    void loadsTheFirstPageWhenMade()
    {
        TestList list;
        QVERIFY(list.state().loading);
        QVERIFY(!list.state().isEmpty());
        QCOMPARE(list.state().pagination, (Pagination{1, 0, 1}));
        QTRY_COMPARE(list.calls.size(), 1); // started on the next turn of the event loop
        QCOMPARE(list.last()->page, 1);
        list.last()->succeed(items({1, 2}), 1, 3, 6);
        settle();
        QCOMPARE(ids(list.state()), (QList<int>{1, 2}));
        QVERIFY(!list.state().loading);
        QVERIFY(list.state().hasMore());
        QCOMPARE(list.state().pagination.total, 6);
        settle();
        QCOMPARE(list.calls.size(), 1); // started once
    }

    void loadMoreAppendsWithoutRepeats()
    {
        auto list = loadedList({1, 2, 3}, 2);
        list->loadMore();
        QVERIFY(list->state().loadingMore);
        QCOMPARE(list->last()->page, 2);
        list->loadMore(); // refused while a page is loading
        QCOMPARE(list->calls.size(), 2);
        list->last()->succeed({Item{3, "item 3"}, Item{4, "item 4"}, Item{3, "changed"}}, 2, 2);
        settle();
        // Item 3 repeated by value is dropped; the changed item 3 is new by value.
        QCOMPARE(ids(list->state()), (QList<int>{1, 2, 3, 4, 3}));
        QVERIFY(!list->state().loadingMore);
        QVERIFY(!list->state().hasMore());
        list->loadMore(); // the last page: nothing more to ask for
        QCOMPARE(list->calls.size(), 2);
    }

    void itemsWithoutEqualityAreNeverDroppedAsRepeats()
    {
        UnequalPagedList list;
        for (const QList<int> &page : {QList<int>{1, 2}, QList<int>{2, 2, 3}}) {
            PagedList<UnequalPagedItem> answer;
            for (int id : page)
                answer.items.append(UnequalPagedItem{id});
            answer.pagination = Pagination{int(list.pages.size()) + 1, 5, 2};
            list.pages.append(answer);
        }
        list.start();
        settle();
        list.loadMore();
        settle();
        QList<int> shown;
        for (const UnequalPagedItem &item : list.state().items)
            shown.append(item.id);
        QCOMPARE(shown, (QList<int>{1, 2, 2, 2, 3}));
        QCOMPARE(list.lastChange().kind, PagedChange::Kind::appended);
        QCOMPARE(list.lastChange().first, 2);
    }

    void aSinglePageListNeverAsksForMore()
    {
        auto list = loadedList({1}, 1);
        list->loadMore();
        QCOMPARE(list->calls.size(), 1);
        QVERIFY(!list->state().loadingMore);
    }

    void refreshKeepsItemsVisibleUntilPageOne()
    {
        auto list = loadedList({1, 2}, 3, 30);
        list->refresh();
        QVERIFY(!list->state().loading); // items stay on screen
        QCOMPARE(ids(list->state()), (QList<int>{1, 2}));
        list->last()->succeed(items({7}), 1, 1, 1);
        settle();
        QCOMPARE(ids(list->state()), QList<int>{7});
        QCOMPARE(list->state().pagination, (Pagination{1, 1, 1}));

        auto empty = loadedList({}, 1);
        QVERIFY(empty->state().isEmpty());
        empty->refresh();
        QVERIFY(empty->state().loading);
        QVERIFY(!empty->state().isEmpty());
    }

    void aLatePageAfterARefreshIsDropped()
    {
        auto list = loadedList({1, 2}, 3);
        list->loadMore();
        auto pageTwo = list->last();
        list->refresh();
        auto pageOne = list->last();
        pageOne->succeed(items({10, 11}), 1, 3);
        settle();
        pageTwo->succeed(items({3, 4}), 2, 3);
        settle();
        QCOMPARE(ids(list->state()), (QList<int>{10, 11}));
        QCOMPARE(list->state().pagination.currentPage, 1);
        QVERIFY(!list->state().loadingMore); // still cleared
        QVERIFY(!list->state().error);

        // A failure that arrives late is dropped the same way.
        list->loadMore();
        auto late = list->last();
        list->refresh();
        list->last()->succeed(items({20}), 1, 2);
        settle();
        late->fail(QStringLiteral("server_error"));
        settle();
        QVERIFY(!list->state().error);
        QCOMPARE(ids(list->state()), QList<int>{20});
    }

    void aFailedRefreshKeepsTheItems()
    {
        auto list = loadedList({1, 2}, 2, 4);
        list->refresh();
        list->last()->fail(QStringLiteral("network"));
        settle();
        QCOMPARE(ids(list->state()), (QList<int>{1, 2}));
        QVERIFY(list->state().error);
        QCOMPARE(list->state().error->code, QStringLiteral("network"));
        QCOMPARE(list->state().pagination.total, 4);
        QVERIFY(!list->state().loading);
        QVERIFY(!list->state().isEmpty());
    }

    void failuresLandInTheState()
    {
        TestList first;
        first.start();
        first.last()->fail(QStringLiteral("server_error"));
        settle();
        QVERIFY(!first.state().loading);
        QVERIFY(first.state().error);
        QVERIFY(!first.state().isEmpty());

        // A failed further page keeps the items; the next loadMore clears the error.
        auto list = loadedList({1}, 3);
        list->loadMore();
        list->last()->fail(QStringLiteral("timeout"));
        settle();
        QCOMPARE(ids(list->state()), QList<int>{1});
        QCOMPARE(list->state().error->code, QStringLiteral("timeout"));
        QVERIFY(!list->state().loadingMore);
        list->loadMore();
        QVERIFY(!list->state().error);
        QCOMPARE(list->last()->page, 2);
    }

    void localEditsChangeOnlyTheItems()
    {
        auto list = loadedList({1, 2, 3}, 2, 10);
        QSignalSpy changed(list.get(), &StateHolderBase::stateChanged);
        list->prepend(Item{0, "new"});
        QCOMPARE(ids(list->state()), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(list->state().pagination.total, 10);
        list->replaceWhere([](const Item &i) { return i.id % 2 == 1; },
                           [](const Item &i) { return Item{i.id, QStringLiteral("odd")}; });
        QCOMPARE(list->state().items.at(1).name, QStringLiteral("odd"));
        QCOMPARE(list->state().items.at(2).name, QStringLiteral("item 2"));
        QCOMPARE(list->state().items.at(3).name, QStringLiteral("odd"));
        list->removeWhere([](const Item &i) { return i.id == 2; });
        QCOMPARE(ids(list->state()), (QList<int>{0, 1, 3}));
        QCOMPARE(list->state().pagination.total, 10);
        QVERIFY(list->state().hasMore());
        QCOMPARE(changed.size(), 3);
    }

    void nothingIsWrittenAfterTheListIsGone()
    {
        auto list = std::make_unique<TestList>();
        list->start();
        auto call = list->last();
        list.reset();
        QCOMPARE(call.use_count(), 2); // the page request still waits for its answer
        call->succeed(items({1}), 1, 1);
        settle();
        // The answer was taken in and the request has ended (nothing holds it any more).
        QCOMPARE(call.use_count(), 1);
        auto failing = std::make_unique<TestList>();
        failing->start();
        auto failCall = failing->last();
        failing.reset();
        QCOMPARE(failCall.use_count(), 2);
        failCall->fail(QStringLiteral("network"));
        settle();
        QCOMPARE(failCall.use_count(), 1);
    }

    void copyWithKeepsWhatIsNotGiven()
    {
        PagedState<Item> s;
        s.items = items({1});
        s.pagination = Pagination{2, 5, 3};
        s.error = ApiException::ofCode(QStringLiteral("network"));
        const auto kept = s.copyWith();
        QCOMPARE(ids(kept), QList<int>{1});
        QVERIFY(kept.error);
        const auto cleared = s.copyWith(std::nullopt, true, std::nullopt, ApiException::ofCode(QStringLiteral("timeout")), true);
        QVERIFY(!cleared.error); // clearError wins
        QVERIFY(cleared.loading);
        QCOMPARE(cleared.pagination, s.pagination);
    }
};

// The paged list view over a list whose pages the test answers.
class TestPagedListView : public QObject {
    Q_OBJECT
private slots:
    // A reload of the first page that fails while rows are shown (the server down at a
    // pull or F5) says so above the rows with the failure's own message, and its retry
    // loads the first page again; only a further page's failure speaks of the rest of
    // the list, at the foot.
    void aFailedReloadIsNotTheRestOfTheList()
    {
        std::shared_ptr<TestList> list(loadedList({1, 2, 3}, 2).release());
        PagedListModel model;
        model.follow<Item>(list, &pagedItemRow, &pagedItemKey);
        QmlHarness h;
        h.engine().rootContext()->setContextProperty(QStringLiteral("pagedModel"), &model);
        QVERIFY(h.load(R"(
            PagedListView {
                anchors.fill: parent
                list: pagedModel
                delegate: Rectangle { objectName: "row"; property var modelData; property int index; implicitHeight: 60 }
            })", QSize(600, 600)));
        h.settle();
        auto shown = [&](const QString &name) {
            QQuickItem *item = h.item(name);
            return item && item->isVisible();
        };
        QVERIFY(!shown(QStringLiteral("pagedListReloadError")));

        list->refresh();
        list->last()->fail(QStringLiteral("network"));
        settle();
        h.settle();
        QCOMPARE(model.count(), 3);
        QVERIFY(shown(QStringLiteral("pagedListReloadError")));
        QCOMPARE(h.item(QStringLiteral("pagedListReloadError"))->property("message").toString(),
                 ApiException::ofCode(QStringLiteral("network")).message);
        QVERIFY(!shown(QStringLiteral("pagedListFooterError")));
        // The rows stand under the notice, not behind it.
        QQuickItem *notice = h.item(QStringLiteral("pagedListReloadError"));
        QQuickItem *rows = h.item(QStringLiteral("pagedListItems"));
        QVERIFY(rows->mapToScene(QPointF(0, 0)).y() >= notice->mapToScene(QPointF(0, notice->height())).y());

        QMetaObject::invokeMethod(&model, "retry");
        QCOMPARE(list->last()->page, 1);
        list->last()->succeed(items({1, 2, 3}), 1, 2);
        settle();
        h.settle();
        QVERIFY(!shown(QStringLiteral("pagedListReloadError")));

        list->loadMore();
        list->last()->fail(QStringLiteral("timeout"));
        settle();
        h.settle();
        QVERIFY(!shown(QStringLiteral("pagedListReloadError")));
        QVERIFY(!model.firstPageFailed());
        QQuickItem *footer = h.item(QStringLiteral("pagedListFooterError"));
        QVERIFY(footer && footer->isVisible());
        QCOMPARE(footer->property("message").toString(), PagedListTexts::loadMoreFailed());
        QVERIFY2(h.warnings().isEmpty(), qPrintable(h.warnings().join(QLatin1Char('\n'))));
    }
};

// The paged list model makes only the rows a change concerns.
class TestPagedListModel : public QObject {
    Q_OBJECT

    // Loads pages 2..`pages` of three items each (ids 1 on).
    static void loadPages(TestList &list, int from, int pages)
    {
        for (int page = from; page <= pages; ++page) {
            list.loadMore();
            const int base = (page - 1) * 3;
            list.last()->succeed(items({base + 1, base + 2, base + 3}), page, pages + 1);
            settle();
        }
    }

private slots:
    // A page that arrives when the list is long inserts its own rows, converts only its
    // own items (the spinner's changes convert nothing) and drops its repeats.
    void aLatePageInsertsOnlyItsRows()
    {
        std::shared_ptr<TestList> list(loadedList({1, 2, 3}, 41).release());
        PagedListModel model;
        model.follow<Item>(list, &countedPagedRow, &pagedItemKey);
        loadPages(*list, 2, 40);
        QCOMPARE(model.count(), 120);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        pagedRowsMade = 0;

        model.loadMore();
        QVERIFY(model.loadingMore());
        QCOMPARE(pagedRowsMade, 0);
        // Item 120 repeated by value is dropped; a changed item 119 is new by value.
        list->last()->succeed({Item{120, QStringLiteral("item 120")}, Item{121, QStringLiteral("item 121")},
                               Item{119, QStringLiteral("changed")}, Item{122, QStringLiteral("item 122")}},
                              41, 41);
        settle();
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 120);
        QCOMPARE(inserted.at(0).at(2).toInt(), 122);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(removed.size(), 0);
        QCOMPARE(pagedRowsMade, 3);
        QCOMPARE(model.count(), 123);
        QCOMPARE(modelIds(model).mid(118), (QList<int>{119, 120, 121, 119, 122}));
        QCOMPARE(model.at(121).value(QStringLiteral("name")).toString(), QStringLiteral("changed"));
        QVERIFY(!model.loadingMore());
        QVERIFY(!model.hasMore());
    }

    // An insert, a replacement and a removal made on the list touch their rows alone,
    // and a repeat is still found among the items after each of them.
    void localEditsTouchOnlyTheirRows()
    {
        std::shared_ptr<TestList> list(loadedList({1, 2, 3, 4, 5, 6}, 9).release());
        PagedListModel model;
        model.follow<Item>(list, &countedPagedRow, &pagedItemKey);
        ModelSignals announced(model);
        pagedRowsMade = 0;

        list->prepend(Item{0, QStringLiteral("new")});
        QCOMPARE(announced.take(), QStringList{QStringLiteral("+0-0")});
        list->replaceWhere([](const Item &i) { return i.id == 2 || i.id == 5; },
                           [](const Item &i) { return Item{i.id, QStringLiteral("edited")}; });
        QCOMPARE(announced.take(), (QStringList{QStringLiteral("~2-2"), QStringLiteral("~5-5")}));
        list->replaceWhere([](const Item &i) { return i.id == 3; }, [](const Item &i) { return i; });
        QVERIFY(announced.take().isEmpty()); // the same value: no row changes
        QCOMPARE(pagedRowsMade, 4);
        list->removeWhere([](const Item &i) { return i.id == 1 || i.id == 3 || i.id == 4 || i.id == 6; });
        // The last run first, so each run's numbers hold when it is announced.
        QCOMPARE(announced.take(), (QStringList{QStringLiteral("-6-6"), QStringLiteral("-3-4"), QStringLiteral("-1-1")}));
        QCOMPARE(modelIds(model), (QList<int>{0, 2, 5}));
        QCOMPARE(model.at(1).value(QStringLiteral("name")).toString(), QStringLiteral("edited"));

        // Repeats by value of a prepended and an edited item are dropped; the edited
        // item's former value and a removed item are new.
        list->loadMore();
        list->last()->succeed({Item{0, QStringLiteral("new")}, Item{5, QStringLiteral("edited")},
                               Item{2, QStringLiteral("item 2")}, Item{4, QStringLiteral("item 4")}},
                              2, 9);
        settle();
        QCOMPARE(ids(list->state()), (QList<int>{0, 2, 5, 2, 4}));
        QCOMPARE(announced.take(), QStringList{QStringLiteral("+3-4")});
        QCOMPARE(modelIds(model), (QList<int>{0, 2, 5, 2, 4}));
    }

    // A first page loaded again is compared with the rows held: the same items change
    // nothing, other items reset the rows. A state set on the list from outside is
    // compared the same way, and its items are where later repeats are looked for.
    void aNewFirstPageIsComparedWhole()
    {
        std::shared_ptr<TestList> list(loadedList({1, 2, 3}, 3).release());
        PagedListModel model;
        model.follow<Item>(list, &countedPagedRow, &pagedItemKey);
        ModelSignals announced(model);
        loadPages(*list, 2, 2);
        QCOMPARE(announced.take(), QStringList{QStringLiteral("+3-5")});

        model.refresh();
        list->last()->succeed(items({1, 2, 3, 4, 5, 6}), 1, 3);
        settle();
        QVERIFY(announced.take().isEmpty());
        model.refresh();
        list->last()->succeed(items({1, 2}), 1, 3);
        settle();
        QCOMPARE(announced.take(), QStringList{QStringLiteral("reset")});
        QCOMPARE(modelIds(model), (QList<int>{1, 2}));

        PagedState<Item> outside = list->state();
        outside.items = items({7, 8});
        list->setState(outside);
        QCOMPARE(announced.take(), QStringList{QStringLiteral("reset")});
        list->loadMore();
        list->last()->succeed(items({8, 9}), 2, 3);
        settle();
        QCOMPARE(ids(list->state()), (QList<int>{7, 8, 9}));
        QCOMPARE(announced.take(), QStringList{QStringLiteral("+2-2")});
        QCOMPARE(modelIds(model), (QList<int>{7, 8, 9}));
    }
};

KELVARO_TEST(TestPagedNotifier)
KELVARO_TEST(TestPagedListView)
KELVARO_TEST(TestPagedListModel)
#include "test_paged_notifier.moc"

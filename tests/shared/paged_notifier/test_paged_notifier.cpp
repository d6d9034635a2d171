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

KELVARO_TEST(TestPagedNotifier)
KELVARO_TEST(TestPagedListView)
#include "test_paged_notifier.moc"

// The stock list's state against the substitute server: the filter's rules, an
// adjustment's answer applied to the list it was made in and to no other, a lost
// answer sent again counted once under one key, an answer without the row shown
// through the server's own rows, busy rows refusing a second change, and a row's
// movements with the row the server sends along.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "customer_test_scope.h"
#include "features/seller/operations/data/seller_operations_repository.h"
#include "features/seller/operations/state/stock_state.h"
#include "sandbox_server.h"
#include "seller/sandbox_inventory.h"
#include "wait_until.h"

#include <QSet>

namespace {
const char kStockSeller[] = "09120000002";

struct StockFixture : SignedInSample {
    std::shared_ptr<StockFilterController> filter;
    std::shared_ptr<StockListController> list;
    StockFixture() : SignedInSample(QString::fromLatin1(kStockSeller))
    {
        filter = stockFilterProvider(customer->scope());
        list = stockListProvider(customer->scope());
        settled();
    }
    bool settled() { return waitUntil([this] { return !list->state().loading && !list->state().loadingMore; }); }
    SandboxJson &stock() { return SandboxInventory::of(server, kStockSeller); }
    qint64 stored(qint64 rowId) { return (*SandboxInventory::row(stock(), rowId))["quantity"].get<qint64>(); }
    std::optional<StockRow> shown(qint64 rowId) const
    {
        for (const StockRow &r : list->state().items)
            if (r.id == rowId)
                return r;
        return std::nullopt;
    }
    QList<SandboxRequest> adjustments(qint64 rowId) const
    {
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requestsTo(QStringLiteral("/seller/inventory/%1/adjust").arg(rowId)))
            out.append(r);
        return out;
    }
    // The first row held that may be adjusted and shows the level.
    StockRow heldRow(const QString &level) const
    {
        for (const StockRow &r : list->state().items)
            if (r.mayAdjust && r.level == level)
                return r;
        qFatal("no such row on the first page");
        return {};
    }
};
} // namespace

class TestStockState : public QObject {
    Q_OBJECT
private slots:
    void filterKeepsItsRules()
    {
        StockFilterController filter;
        QVERIFY(filter.state().isEmpty());
        QVERIFY(filter.toggleOut().out);
        StockFilter f = filter.toggleLow();
        QVERIFY(f.low && !f.out);
        f = filter.toggleLow();
        QVERIFY(!f.low && !f.out);
        f = filter.setQuery(QStringLiteral("   "));
        QVERIFY(!f.hasText() && f.query.isEmpty() && f.isEmpty());
        f = filter.setQuery(QStringLiteral("  قاب "));
        QCOMPARE(f.query, QStringLiteral("قاب"));
        filter.setQuery(QString());
        f = filter.setWarehouse(2);
        QVERIFY(!f.isEmpty());
        QCOMPARE(f.warehouseId, std::optional<qint64>(2));
        QVERIFY(filter.setWarehouse(std::nullopt).isEmpty());
        filter.toggleLow();
        filter.setWarehouse(1);
        QVERIFY(filter.clear().isEmpty());
        QVERIFY(filter.state().sku.isEmpty());
    }

    void theListFollowsTheFilterFromPageOne()
    {
        StockFixture f;
        QVERIFY(!f.list->state().items.isEmpty());
        QVERIFY(f.list->state().hasMore());
        awaitTask(f.list->loadMore());
        QCOMPARE(f.list->state().pagination.currentPage, 2);
        f.server.clearRequests();
        f.filter->setQuery(QStringLiteral("   "));
        QCOMPARE(int(f.server.requests().size()), 0); // a blank query is no change
        f.filter->toggleLow();
        QVERIFY(f.list->state().loading); // an empty first page while it loads
        QVERIFY(f.settled());
        QCOMPARE(f.server.requests().constLast().target,
                 SandboxServer::apiBasePath() + QStringLiteral("/seller/inventory?low=1&page=1"));
        for (const StockRow &r : f.list->state().items)
            QVERIFY(r.isLow());
        f.filter->setWarehouse(2);
        QVERIFY(f.settled());
        QCOMPARE(f.server.requests().constLast().target,
                 SandboxServer::apiBasePath() + QStringLiteral("/seller/inventory?low=1&warehouse=2&page=1"));
    }

    // The server's row replaces the held one in place; the others stay.
    void anAdjustShowsTheRowTheServerAnswers()
    {
        StockFixture f;
        const StockRow out = f.heldRow(QStringLiteral("out"));
        const QList<StockRow> before = f.list->state().items;
        QVERIFY(awaitTask(f.list->adjust(out, QStringLiteral("increase"), 20, QString())));
        const StockRow now = *f.shown(out.id);
        QCOMPARE(now.quantity, qint64(20));
        QCOMPARE(now.level, QStringLiteral("ok")); // an increased "out" row is not out any more
        QCOMPARE(f.list->state().items.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            if (before[i].id != out.id)
                QCOMPARE(f.list->state().items[i], before[i]);
        QVERIFY(!f.list->isBusy(out.id));
    }

    // Answered without the row: the list is loaded again and shows the server's level,
    // not a quantity computed beside the old one.
    void anAdjustAnsweredWithoutTheRowShowsTheServersLevel()
    {
        StockFixture f;
        const StockRow out = f.heldRow(QStringLiteral("out"));
        f.server.state()["seller"]["inventory_answers_without_row"] = 1;
        f.server.clearRequests();
        QVERIFY(awaitTask(f.list->adjust(out, QStringLiteral("increase"), 20, QString())));
        QVERIFY(!f.server.requestsTo(QStringLiteral("/seller/inventory")).isEmpty()); // page 1 again
        const StockRow now = *f.shown(out.id);
        QCOMPARE(now.quantity, qint64(20));
        QCOMPARE(now.level, QStringLiteral("ok"));

        // A decrease beyond the quantity, answered without the row, shows 0 and "out".
        f.server.state()["seller"]["inventory_answers_without_row"] = 1;
        QVERIFY(awaitTask(f.list->adjust(now, QStringLiteral("decrease"), 50, QString())));
        QCOMPARE(f.shown(out.id)->quantity, qint64(0));
        QCOMPARE(f.shown(out.id)->level, QStringLiteral("out"));
    }

    // The filter changed while the answer was on its way: the new list is left alone.
    void anAdjustAnsweredAfterAFilterChangeLeavesTheNewListAlone()
    {
        StockFixture f;
        const StockRow row = f.heldRow(QStringLiteral("ok"));
        // The late answer's row differs from every row the new list may hold.
        SandboxJson answered = SandboxInventory::rowJson(f.stock(), *SandboxInventory::row(f.stock(), row.id));
        answered["quantity"] = 12345;
        f.server.script("POST", QStringLiteral("/seller/inventory/%1/adjust").arg(row.id),
                        SandboxResponse::envelope(answered).held());
        bool done = false;
        auto run = [&]() -> QCoro::Task<void> {
            co_await f.list->adjust(row, QStringLiteral("set"), 12345, QString());
            done = true;
        };
        QCoro::Task<void> task = run();
        QVERIFY(f.server.waitForHeld(1));
        f.filter->setQuery(row.sku.value_or(row.productName));
        QVERIFY(f.settled());
        const StockRow newListRow = *f.shown(row.id);
        QCOMPARE(newListRow.quantity, row.quantity);
        const quint64 published = f.list->lastChange().number;
        QVERIFY(f.server.releaseOne());
        QVERIFY(waitUntil([&] { return done; }));
        QCOMPARE(f.list->lastChange().number, published); // nothing published
        QCOMPARE(f.shown(row.id)->quantity, row.quantity);
        QVERIFY(!f.list->isBusy(row.id));
    }

    // Every answer of the first attempt is lost; sent again, the same change under the
    // same key is recognised and counted once.
    void aLostAdjustSentAgainIsOneChangeUnderOneKey()
    {
        StockFixture f;
        const StockRow row = f.heldRow(QStringLiteral("ok"));
        const qint64 start = f.stored(row.id);
        const int movementsBefore = int(f.stock()["movements"][std::to_string(row.id)].size());
        f.server.state()["seller"]["drop_inventory_answers"] = 1000;
        QCOMPARE(failureCodeOf(f.list->adjust(row, QStringLiteral("increase"), 3, QStringLiteral("رسید"))),
                 QStringLiteral("network"));
        QCOMPARE(f.stored(row.id), start + 3);
        QVERIFY(!f.list->isBusy(row.id));
        QCOMPARE(f.shown(row.id)->quantity, row.quantity); // nothing applied on failure

        f.server.state()["seller"]["drop_inventory_answers"] = 0;
        QVERIFY(awaitTask(f.list->adjust(row, QStringLiteral("increase"), 3, QStringLiteral("رسید"))));
        QCOMPARE(f.stored(row.id), start + 3);
        QCOMPARE(f.shown(row.id)->quantity, start + 3);
        QCOMPARE(int(f.stock()["movements"][std::to_string(row.id)].size()), movementsBefore + 1);
        QSet<QByteArray> keys;
        for (const SandboxRequest &r : f.adjustments(row.id))
            keys.insert(r.header("idempotency-key"));
        QCOMPARE(keys.size(), 1);

        // After that definite answer the same change again is a new one, with a new key.
        QVERIFY(awaitTask(f.list->adjust(*f.shown(row.id), QStringLiteral("increase"), 3, QStringLiteral("رسید"))));
        QCOMPARE(f.stored(row.id), start + 6);
        QVERIFY(!keys.contains(f.adjustments(row.id).constLast().header("idempotency-key")));
    }

    void aLostAdjustThenAnotherChangeTakesANewKey()
    {
        StockFixture f;
        const StockRow row = f.heldRow(QStringLiteral("ok"));
        const qint64 start = f.stored(row.id);
        f.server.state()["seller"]["drop_inventory_answers"] = 1000;
        QCOMPARE(failureCodeOf(f.list->adjust(row, QStringLiteral("increase"), 3, QString())), QStringLiteral("network"));
        f.server.state()["seller"]["drop_inventory_answers"] = 0;
        QVERIFY(awaitTask(f.list->adjust(row, QStringLiteral("increase"), 4, QString())));
        QCOMPARE(f.stored(row.id), start + 7);
        const QList<SandboxRequest> sent = f.adjustments(row.id);
        QVERIFY(sent.constFirst().header("idempotency-key") != sent.constLast().header("idempotency-key"));
    }

    // While a row's change is on its way a second change of it is refused unsent;
    // other rows stay free.
    void aBusyRowRefusesASecondChange()
    {
        StockFixture f;
        const StockRow row = f.heldRow(QStringLiteral("ok"));
        f.server.script("POST", QStringLiteral("/seller/inventory/%1/adjust").arg(row.id),
                        SandboxResponse::fromRoutes().held());
        bool done = false;
        auto run = [&]() -> QCoro::Task<void> {
            co_await f.list->adjust(row, QStringLiteral("set"), 8, QString());
            done = true;
        };
        QCoro::Task<void> task = run();
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(f.list->isBusy(row.id));
        QVERIFY(f.list->busyRows()->state().contains(row.id));
        QVERIFY(!awaitTask(f.list->adjust(row, QStringLiteral("set"), 1, QString())));
        QVERIFY(!awaitTask(f.list->updateDetails(row, 3, QStringLiteral("A-1"))));
        QVERIFY(!awaitTask(f.list->updatePrice(row, Rial(100000), std::nullopt)));
        QCOMPARE(int(f.adjustments(row.id).size()), 1);
        QVERIFY(f.server.requestsTo(QStringLiteral("/seller/inventory/%1").arg(row.id)).isEmpty());
        f.server.releaseAll();
        QVERIFY(waitUntil([&] { return done; }));
        QCOMPARE(f.shown(row.id)->quantity, qint64(8));
        QVERIFY(!f.list->isBusy(row.id));
        QVERIFY(f.list->busyRows()->state().isEmpty());
    }

    void savedDetailsReplaceTheRow()
    {
        StockFixture f;
        const StockRow row = f.heldRow(QStringLiteral("ok"));
        QVERIFY(awaitTask(f.list->updateDetails(row, 0, QStringLiteral("  "))));
        QCOMPARE(f.shown(row.id)->threshold, std::optional<qint64>(0));
        QVERIFY(!f.shown(row.id)->binLocation);
        QVERIFY(awaitTask(f.list->updateDetails(row, 1000000, QStringLiteral(" B-9 "))));
        QCOMPARE(f.shown(row.id)->binLocation, std::optional<QString>(QStringLiteral("B-9")));
        QCOMPARE(f.shown(row.id)->level, QStringLiteral("low")); // the server's level under the new threshold
        QCOMPARE(failureCodeOf(f.list->updateDetails(row, 1000001, QString())), QStringLiteral("validation_failed"));
        QCOMPARE(f.shown(row.id)->threshold, std::optional<qint64>(1000000));
    }

    void movementsKeepTheRowTheServerSends()
    {
        StockFixture f;
        auto movements = movementsProvider(f.customer->scope(), 5001);
        QVERIFY(waitUntil([&] { return !movements->state().loading; }));
        QCOMPARE(movements->state().items.size(), 30);
        QVERIFY(movements->row());
        QCOMPARE(movements->row()->id, qint64(5001));
        QCOMPARE(f.server.requests().constLast().target,
                 SandboxServer::apiBasePath() + QStringLiteral("/seller/inventory/5001/movements?page=1&per_page=30"));
        awaitTask(movements->loadMore());
        awaitTask(movements->loadMore());
        QVERIFY(!movements->state().hasMore());
        QCOMPARE(movements->state().items.size(), 70);
        // One holder per row id while watched.
        QCOMPARE(movementsProvider(f.customer->scope(), 5001).get(), movements.get());
        QVERIFY(movementsProvider(f.customer->scope(), 5002).get() != movements.get());
    }

    void warehousesLoadWhenWatched()
    {
        StockFixture f;
        auto warehouses = sellerWarehousesProvider(f.customer->scope());
        QVERIFY(waitUntil([&] { return warehouses->value().has_value(); }));
        QCOMPARE(warehouses->value()->size(), 5);
    }
};

KELVARO_TEST(TestStockState)
#include "test_stock_state.moc"

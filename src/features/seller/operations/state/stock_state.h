#pragma once
// The state of the seller's stock: the list's filter, the paged list with the three
// changes of a row (adjusting its quantity, saving its threshold and shelf, changing
// its variant's price), one movement history per row, and the shop's warehouses.
// All of them live while a view watches them.
//
// A change of the filter starts the list again from an empty first page; an answer
// to a change sent before it leaves the new list alone. While a row's change is on
// its way the row is busy and a second change of it is refused, so that an older
// answer never overwrites a newer one.
#include "core/async/async_value.h"
#include "features/seller/operations/models/seller_warehouse.h"
#include "features/seller/operations/models/stock_movement.h"
#include "features/seller/operations/models/stock_row.h"
#include "shared/paged_notifier/paged_notifier.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <memory>
#include <optional>

class Scope;
class SellerOperationsRepository;
class SellerRepository;

// Publishes only a filter that differs from the one held; each operation gives the
// filter now held.
class StockFilterController : public StateHolder<StockFilter> {
public:
    using StateHolder<StockFilter>::StateHolder;
    // The trimmed text; flags and warehouse kept.
    StockFilter setQuery(const QString &text);
    // Switches low; out goes off.
    StockFilter toggleLow();
    // Switches out; low goes off.
    StockFilter toggleOut();
    // None clears the warehouse.
    StockFilter setWarehouse(std::optional<qint64> id);
    StockFilter clear();

private:
    StockFilter publish(StockFilter next);
};

// The ids of the rows whose change is on its way.
using StockBusyRows = StateHolder<QSet<qint64>>;

class StockListController : public PagedNotifier<StockRow> {
public:
    StockListController(SellerOperationsRepository *repository, SellerRepository *seller,
                        std::shared_ptr<StockFilterController> filter, QObject *parent = nullptr);

    StockBusyRows *busyRows() { return &m_busy; }
    bool isBusy(qint64 rowId) const { return m_busy.state().contains(rowId); }

    // Each of the three sends its change of the row unless the row is busy (then it
    // gives false and sends nothing), and gives true once the list shows the outcome
    // (or the outcome was dropped after a change of the filter). A failure is thrown
    // and leaves the list as it was.
    //
    // mode "increase", "decrease" or "set"; the note only when not empty. The row the
    // server answers with replaces the held one; an answer without a row reloads the
    // list from the first page, whose rows carry the server's quantity and level.
    QCoro::Task<bool> adjust(StockRow row, QString mode, qint64 quantity, QString note);
    // The threshold always (0 for none), the shelf trimmed (null when blank); the row
    // answered replaces the held one.
    QCoro::Task<bool> updateDetails(StockRow row, qint64 threshold, QString bin);
    // Through the seller repository (amounts in toman); then the list is reloaded.
    QCoro::Task<bool> updatePrice(StockRow row, Rial price, std::optional<Rial> compare);

protected:
    QCoro::Task<PagedList<StockRow>> fetch(int page) override;

private:
    // Marks the row busy for the life of the returned guard.
    struct BusyGuard;
    void replaceRow(qint64 id, const StockRow &row);

    QPointer<SellerOperationsRepository> m_repository;
    QPointer<SellerRepository> m_seller;
    std::shared_ptr<StockFilterController> m_filter;
    StockBusyRows m_busy;
    quint64 m_filterEpoch = 0; // counts the filter's changes
};

// One row's movements, newest first, 30 a page. The row the server sends with a
// page replaces the one held (none until one comes).
class MovementsController : public PagedNotifier<StockMovement> {
public:
    MovementsController(qint64 rowId, SellerOperationsRepository *repository, QObject *parent = nullptr);
    qint64 rowId() const { return m_rowId; }
    const std::optional<StockRow> &row() const { return m_row; }

protected:
    QCoro::Task<PagedList<StockMovement>> fetch(int page) override;

private:
    qint64 m_rowId;
    QPointer<SellerOperationsRepository> m_repository;
    std::optional<StockRow> m_row;
};

using SellerWarehousesHolder = AsyncValue<QList<SellerWarehouse>>;

std::shared_ptr<StockFilterController> stockFilterProvider(Scope &scope);
std::shared_ptr<StockListController> stockListProvider(Scope &scope);
std::shared_ptr<MovementsController> movementsProvider(Scope &scope, qint64 rowId);
std::shared_ptr<SellerWarehousesHolder> sellerWarehousesProvider(Scope &scope);

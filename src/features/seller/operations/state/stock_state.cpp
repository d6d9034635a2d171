#include "features/seller/operations/state/stock_state.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "features/seller/data/seller_repository.h"
#include "features/seller/operations/data/seller_operations_repository.h"

namespace {
SellerOperationsRepository &opsRepositoryOf(const QPointer<SellerOperationsRepository> &repository)
{
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *repository;
}

QCoro::Task<QList<SellerWarehouse>> loadSellerWarehouses(QPointer<SellerOperationsRepository> repository)
{
    co_return co_await opsRepositoryOf(repository).warehouses();
}
} // namespace

// ------------------------------------------------------------------ filter

StockFilter StockFilterController::setQuery(const QString &text)
{
    return publish(state().copyWith(std::nullopt, std::nullopt, text));
}

StockFilter StockFilterController::toggleLow()
{
    return publish(state().copyWith(!state().low, false));
}

StockFilter StockFilterController::toggleOut()
{
    return publish(state().copyWith(false, !state().out));
}

StockFilter StockFilterController::setWarehouse(std::optional<qint64> id)
{
    return publish(state().copyWith(std::nullopt, std::nullopt, std::nullopt, id, !id));
}

StockFilter StockFilterController::clear()
{
    return publish(StockFilter());
}

StockFilter StockFilterController::publish(StockFilter next)
{
    if (!(next == state()))
        setState(std::move(next));
    return state();
}

// ------------------------------------------------------------------ stock list

struct StockListController::BusyGuard {
    QPointer<StockListController> list;
    qint64 id;
    BusyGuard(StockListController *owner, qint64 rowId) : list(owner), id(rowId)
    {
        QSet<qint64> next = owner->m_busy.state();
        next.insert(id);
        owner->m_busy.setState(std::move(next));
    }
    ~BusyGuard()
    {
        if (!list)
            return;
        QSet<qint64> next = list->m_busy.state();
        next.remove(id);
        list->m_busy.setState(std::move(next));
    }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;
};

StockListController::StockListController(SellerOperationsRepository *repository, SellerRepository *seller,
                                         std::shared_ptr<StockFilterController> filter, QObject *parent)
    : PagedNotifier<StockRow>(parent)
    , m_repository(repository)
    , m_seller(seller)
    , m_filter(std::move(filter))
{
    // Another filter starts the list again from an empty first page; answers to the
    // old one still on their way are dropped.
    if (m_filter)
        connect(m_filter.get(), &StateHolderBase::stateChanged, this, [this] {
            ++m_filterEpoch;
            setState(startState());
            refresh();
        });
}

QCoro::Task<PagedList<StockRow>> StockListController::fetch(int page)
{
    const StockFilter filter = m_filter ? m_filter->state() : StockFilter();
    StockPage got = co_await opsRepositoryOf(m_repository)
                        .stock(filter.low, filter.out, page, filter.query, QString(), filter.warehouseId);
    co_return std::move(got.rows);
}

void StockListController::replaceRow(qint64 id, const StockRow &row)
{
    replaceWhere([id](const StockRow &held) { return held.id == id; }, [&row](const StockRow &) { return row; });
}

QCoro::Task<bool> StockListController::adjust(StockRow row, QString mode, qint64 quantity, QString note)
{
    if (isBusy(row.id))
        co_return false;
    SellerOperationsRepository &repository = opsRepositoryOf(m_repository);
    QPointer<StockListController> self(this);
    const quint64 epoch = m_filterEpoch;
    BusyGuard busy(this, row.id);
    const std::optional<StockRow> answered = co_await repository.adjustStock(row.id, mode, note, quantity);
    if (!self || m_filterEpoch != epoch)
        co_return true;
    if (answered) {
        replaceRow(row.id, *answered);
        co_return true;
    }
    // Without the row the level is not known here: a quantity computed beside the old
    // level would show an increased "out" row as still out. The server's rows are.
    co_await refresh();
    co_return true;
}

QCoro::Task<bool> StockListController::updateDetails(StockRow row, qint64 threshold, QString bin)
{
    if (isBusy(row.id))
        co_return false;
    SellerOperationsRepository &repository = opsRepositoryOf(m_repository);
    QPointer<StockListController> self(this);
    const quint64 epoch = m_filterEpoch;
    BusyGuard busy(this, row.id);
    const StockRow answered = co_await repository.updateStockRow(row.id, bin, threshold);
    if (self && m_filterEpoch == epoch)
        replaceRow(row.id, answered);
    co_return true;
}

QCoro::Task<bool> StockListController::updatePrice(StockRow row, Rial price, std::optional<Rial> compare)
{
    if (isBusy(row.id))
        co_return false;
    if (!m_seller)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    QPointer<StockListController> self(this);
    const quint64 epoch = m_filterEpoch;
    BusyGuard busy(this, row.id);
    co_await m_seller->updatePrice(row.variantId, price, compare);
    if (self && m_filterEpoch == epoch)
        co_await refresh();
    co_return true;
}

// ------------------------------------------------------------------ movements

MovementsController::MovementsController(qint64 rowId, SellerOperationsRepository *repository, QObject *parent)
    : PagedNotifier<StockMovement>(parent), m_rowId(rowId), m_repository(repository)
{
}

QCoro::Task<PagedList<StockMovement>> MovementsController::fetch(int page)
{
    QPointer<MovementsController> self(this);
    const quint64 load = loadNumber();
    MovementsPage got = co_await opsRepositoryOf(m_repository).movements(m_rowId, page);
    // The row of a load the list no longer takes is as stale as its movements.
    if (self && takesLoad(load) && got.row)
        m_row = std::move(got.row);
    co_return std::move(got.movements);
}

// ------------------------------------------------------------------ providers

std::shared_ptr<StockFilterController> stockFilterProvider(Scope &scope)
{
    return scope.watch<StockFilterController>(QStringLiteral("stockFilter"),
                                              [](Scope &) { return new StockFilterController; });
}

std::shared_ptr<StockListController> stockListProvider(Scope &scope)
{
    return scope.watch<StockListController>(QStringLiteral("stockList"), [](Scope &s) {
        return new StockListController(sellerOperationsRepositoryProvider(s), sellerRepositoryProvider(s),
                                       stockFilterProvider(s));
    });
}

std::shared_ptr<MovementsController> movementsProvider(Scope &scope, qint64 rowId)
{
    return scope.watchFamily<MovementsController>(
        QStringLiteral("stockMovements"), QString::number(rowId), [rowId](Scope &s, const QString &) {
            return new MovementsController(rowId, sellerOperationsRepositoryProvider(s));
        });
}

std::shared_ptr<SellerWarehousesHolder> sellerWarehousesProvider(Scope &scope)
{
    return scope.watch<SellerWarehousesHolder>(QStringLiteral("sellerWarehouses"), [](Scope &s) {
        QPointer<SellerOperationsRepository> repository = sellerOperationsRepositoryProvider(s);
        return new SellerWarehousesHolder([repository] { return loadSellerWarehouses(repository); });
    });
}

/*
 * Holds the seller's order lists, their shared filter and counts, and the actions on a single
 * order. A filter change makes each living tab list start again; each list's fetch sends the
 * filter with the request and may update the shared counts from the answer. An order action passes
 * through a one-at-a-time gate, shows the returned order and then has the registry reload the tab
 * lists. The registry holds weak pointers, so it does not keep a list alive after its views let
 * go.
 */
#include "features/seller/state/vendor_orders_state.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "features/seller/data/seller_repository.h"

#include <functional>

namespace {
SellerRepository &repositoryOf(const QPointer<SellerRepository> &repository)
{
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *repository;
}

// Both parameters are values because the coroutine outlives the call that started it and keeps its
// own copies.
QCoro::Task<VendorOrder> loadOrder(QPointer<SellerRepository> repository, QString number)
{
    const JsonValue data = co_await repositoryOf(repository).vendorOrder(number);
    co_return VendorOrder::fromJson(data);
}
} // namespace

QStringList vendorOrderTabKeys()
{
    // This order is also the order in which refreshAll reloads the lists.
    return {QStringLiteral("new"),       QStringLiteral("processing"),         QStringLiteral("shipped"),
            QStringLiteral("delivered"), QStringLiteral("cancelled_returned"), QStringLiteral("pending_payment"),
            QStringLiteral("archived")};
}

// An absent argument keeps the field, while an empty query is a real value that clears the search.
// From query "12" with late set, passing an empty string and no late value gives an empty query
// with late still set.
VendorOrderFilter VendorOrderFilter::copyWith(std::optional<QString> newQuery, std::optional<bool> newLate) const
{
    VendorOrderFilter next = *this;
    if (newQuery)
        next.query = *newQuery;
    if (newLate)
        next.late = *newLate;
    return next;
}

void VendorOrderFilterController::setQuery(const QString &text)
{
    set(m_state.copyWith(text.trimmed(), std::nullopt));
}

void VendorOrderFilterController::toggleLate()
{
    set(m_state.copyWith(std::nullopt, !m_state.late));
}

void VendorOrderFilterController::set(VendorOrderFilter next)
{
    // An unchanged filter stays silent, since changed() makes every living tab list drop its items
    // and load again. With query "12" held, typing "12 " is trimmed to the same text and causes no
    // request.
    if (next == m_state)
        return;
    m_state = std::move(next);
    emit changed();
}

// A key the server did not list counts as 0, the same as a tab reported empty.
qint64 VendorOrderCountsController::count(const QString &key) const
{
    for (const auto &entry : m_counts)
        if (entry.first == key)
            return entry.second;
    return 0;
}

void VendorOrderCountsController::setState(QList<QPair<QString, qint64>> counts)
{
    // Each tab's answer can bring the same counts, so equal ones are not announced again. The
    // comparison includes the order of the entries.
    if (counts == m_counts)
        return;
    m_counts = std::move(counts);
    emit changed();
}

// ------------------------------------------------------------------ tab lists

VendorOrdersController::VendorOrdersController(QString tab, SellerRepository *repository,
                                               VendorOrderFilterController *filter,
                                               VendorOrderCountsController *counts, QObject *parent)
    : PagedNotifier<VendorOrder>(parent)
    , m_tab(std::move(tab))
    , m_repository(repository)
    , m_filter(filter)
    , m_counts(counts)
{
    // Another filter starts the list again from an empty first page; an answer to the
    // old filter still on its way is dropped by the load numbering.
    if (filter)
        connect(filter, &VendorOrderFilterController::changed, this, [this] {
            setState(startState());
            refresh();
        });
}

QCoro::Task<PagedList<VendorOrder>> VendorOrdersController::fetch(int page)
{
    QPointer<VendorOrdersController> self(this);
    QPointer<VendorOrderCountsController> counts = m_counts;
    // A copy taken before the wait: it is what the request sends and what the answer is later
    // compared with. Without a filter holder, the defaults apply: no search, late off.
    const VendorOrderFilter filter = m_filter ? m_filter->state() : VendorOrderFilter();
    const CountedPage<JsonValue> got =
        co_await repositoryOf(m_repository).vendorOrders(m_tab, filter.late, filter.query, page);
    // Counts of a filter that changed meanwhile are stale: the new filter's load brings its own.
    const bool current = self && (m_filter ? m_filter->state() == filter : true);
    // An answer without counts leaves the previous figures in place instead of clearing every
    // tab's number.
    if (current && counts && !got.counts.isEmpty())
        counts->setState(got.counts);
    PagedList<VendorOrder> out;
    out.pagination = got.page.pagination;
    out.meta = got.page.meta;
    out.items.reserve(got.page.items.size());
    for (const JsonValue &item : got.page.items)
        out.items.append(VendorOrder::fromJson(item));
    co_return out;
}

// lock() yields null both for a tab that was never opened and for a list already destroyed. While
// a list is being refreshed, the locked pointer keeps it alive.
void VendorOrderLists::refreshAll()
{
    for (const QString &tab : vendorOrderTabKeys())
        if (auto list = m_lists.value(tab).lock())
            list->refresh();
}

bool VendorOrderLists::exists(const QString &tab) const
{
    return !m_lists.value(tab).expired();
}

// ------------------------------------------------------------------ one order

VendorOrderDetailController::VendorOrderDetailController(Scope &scope, QString number, QObject *parent)
    : AsyncValue<VendorOrder>(
          [repository = QPointer<SellerRepository>(sellerRepositoryProvider(scope)), number] {
              // The closure copied the number and the repository pointer while the base was being
              // built, before m_number takes over the string by move; later reloads use those
              // copies.
              return loadOrder(repository, number);
          },
          parent)
    , m_repository(sellerRepositoryProvider(scope))
    , m_lists(vendorOrderListsProvider(scope))
    , m_number(std::move(number))
{
}

// Carriers are merged before setState because shown refers to the state about to be replaced. If
// the order on screen has two carriers and the answer has none, the two are carried over; an
// answer with its own list wins.
void VendorOrderDetailController::apply(VendorOrder order)
{
    const std::optional<VendorOrder> &shown = value();
    if (order.carriers.isEmpty() && shown && !shown->carriers.isEmpty())
        order = order.withCarriers(shown->carriers);
    setState(Loadable<VendorOrder>::data(std::move(order)));
    if (m_lists)
        m_lists->refreshAll();
}

namespace {
using OrderCall = std::function<QCoro::Task<JsonValue>(SellerRepository &, const QString &)>;
}

// One action at a time: while one is on its way another is not sent at all.
#define VENDOR_ORDER_ACTION(makeCall)                                                                              \
    if (m_acting)                                                                                                  \
        co_return;                                                                                                 \
    SellerRepository &repository = repositoryOf(m_repository);                                                     \
    m_acting = true;                                                                                               \
    QCoro::Task<JsonValue> call = makeCall;                                                                        \
    co_await run(std::move(call));

// Takes over a call already started by the action macro and turns its answer into the shown order.
// The failure is stored first, so the holder's existence is checked before any member is touched,
// on success and failure alike.
QCoro::Task<void> VendorOrderDetailController::run(QCoro::Task<JsonValue> call)
{
    QPointer<VendorOrderDetailController> self(this);
    std::optional<JsonValue> data;
    std::exception_ptr failure;
    try {
        data.emplace(co_await std::move(call));
    } catch (...) {
        failure = std::current_exception();
    }
    // A holder let go meanwhile takes nothing: neither the order nor the lists change.
    if (!self)
        co_return;
    // Cleared before the rethrow, otherwise one failed action would block all later ones on this
    // holder.
    m_acting = false;
    if (failure)
        std::rethrow_exception(failure);
    apply(VendorOrder::fromJson(*data));
}

// The macro looks up the repository before it sets m_acting, so a "cancelled" failure there does
// not leave the gate shut. If another action is already running, the task completes without an
// error and without sending anything. The other five actions follow the same path.
QCoro::Task<void> VendorOrderDetailController::accept()
{
    VENDOR_ORDER_ACTION(repository.accept(m_number))
}

QCoro::Task<void> VendorOrderDetailController::reject(QString reason, QString note)
{
    VENDOR_ORDER_ACTION(repository.reject(m_number, reason, note))
}

QCoro::Task<void> VendorOrderDetailController::ship(QString carrier, QString trackingCode, QString trackingUrl,
                                                    QString note)
{
    VENDOR_ORDER_ACTION(repository.ship(m_number, carrier, trackingCode, trackingUrl, note))
}

QCoro::Task<void> VendorOrderDetailController::deliver()
{
    VENDOR_ORDER_ACTION(repository.deliver(m_number))
}

QCoro::Task<void> VendorOrderDetailController::archive()
{
    VENDOR_ORDER_ACTION(repository.archive(m_number))
}

QCoro::Task<void> VendorOrderDetailController::unarchive()
{
    VENDOR_ORDER_ACTION(repository.unarchive(m_number))
}

#undef VENDOR_ORDER_ACTION

// Does not look at or set m_acting, so documents can be requested while an action is on its way.
QCoro::Task<JsonValue> VendorOrderDetailController::invoice()
{
    co_return co_await repositoryOf(m_repository).invoice(m_number);
}

QCoro::Task<JsonValue> VendorOrderDetailController::packingSlip()
{
    co_return co_await repositoryOf(m_repository).packingSlip(m_number);
}

// ------------------------------------------------------------------ providers

VendorOrderFilterController *vendorOrderFilterProvider(Scope &scope)
{
    return scope.kept<VendorOrderFilterController>(QStringLiteral("vendorOrderFilter"),
                                                   [](Scope &) { return new VendorOrderFilterController; });
}

VendorOrderCountsController *vendorOrderCountsProvider(Scope &scope)
{
    return scope.kept<VendorOrderCountsController>(QStringLiteral("vendorOrderCounts"),
                                                   [](Scope &) { return new VendorOrderCountsController; });
}

VendorOrderLists *vendorOrderListsProvider(Scope &scope)
{
    return scope.kept<VendorOrderLists>(QStringLiteral("vendorOrderLists"), [](Scope &) { return new VendorOrderLists; });
}

// Each tab has its own list per scope, but all of them share one filter and one counts holder.
std::shared_ptr<VendorOrdersController> vendorOrdersProvider(Scope &scope, const QString &tab)
{
    auto list = scope.watchFamily<VendorOrdersController>(
        QStringLiteral("vendorOrders"), tab, [](Scope &s, const QString &key) {
            return new VendorOrdersController(key, sellerRepositoryProvider(s), vendorOrderFilterProvider(s),
                                              vendorOrderCountsProvider(s));
        });
    // Registered on every call, so a list created anew replaces the expired entry its predecessor
    // left under the same tab.
    vendorOrderListsProvider(scope)->add(tab, list);
    return list;
}

// The order number is the family key, so views that watch the same order share one holder,
// including its one-action gate.
std::shared_ptr<VendorOrderDetailController> vendorOrderDetailProvider(Scope &scope, const QString &number)
{
    return scope.watchFamily<VendorOrderDetailController>(
        QStringLiteral("vendorOrderDetail"), number,
        [](Scope &s, const QString &key) { return new VendorOrderDetailController(s, key); });
}

/*
 * Turns the stock list, its filter and the warehouses of a scope into values for QML, and runs the
 * flows for a row and for a looked-up code. attached() fetches the three holders; before that the
 * getters answer with defaults and the filter calls do nothing. Filter calls only write to the
 * filter holder, and its stateChanged comes back to QML as filterChanged. open() and lookup()
 * start detached coroutines, and lookupTask() hands over to openRowTask() once one row is settled.
 * Both can outlive the screen, so they keep a QPointer to it and test it after a wait before using
 * its members.
 */
#include "features/seller/products/inventory/inventory_view.h"

#include "core/api/api_exception.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_state.h"
#include "core/errors/error_reporter.h"
#include "core/router/router.h"
#include "core/router/routes.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/operations/data/seller_operations_repository.h"
#include "features/seller/operations/state/stock_state.h"
#include "features/seller/operations/widgets/stock_row_sheet.h"
#include "features/seller/products/inventory/inventory_texts.h"
#include "features/seller/products/widgets/quick_sheets.h"
#include "features/seller/state/seller_abilities.h"

#include <QJSValue>
#include <QUrl>

namespace {
const char kInventoryChoiceContent[] = "qrc:/Kelvaro/core/widgets/OptionsSheetContent.qml";

// A sheet's answer as a plain value (QML hands back its own values).
QVariant inventoryPlain(const QVariant &value)
{
    // A QJSValue inside a QVariant counts as valid even when it holds undefined. Unwrapped,
    // undefined becomes an invalid QVariant and null a null one, which is what lookupTask() tests
    // to notice a sheet closed without a choice.
    return value.typeId() == qMetaTypeId<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}

QVariantMap inventoryChip(qint64 id, const QString &name)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
}
} // namespace

// ------------------------------------------------------------------ rules

QString InventoryRules::levelColor(const QString &level)
{
    if (level == u"out")
        return QStringLiteral("#E11D48");
    if (level == u"low")
        return QStringLiteral("#D97706");
    return QStringLiteral("#047857");
}

QVariantMap InventoryRules::tile(const StockRow &row)
{
    QStringList details;
    // An empty label is skipped like a missing one, so that the join leaves no separator without
    // text before it. With neither label nor SKU the line is an empty string.
    if (row.variantLabel && !row.variantLabel->isEmpty())
        details << *row.variantLabel;
    if (row.sku)
        details << InventoryTexts::codePrefix() + Persian::ltr(Persian::toPersianDigits(*row.sku));
    // The text follows isOut() and isLow(), while the colour below follows the level string, so a
    // new level has to be handled in both places. Out is tested first and wins where both hold.
    const QString levelText = row.isOut() ? InventoryTexts::outChip() : row.isLow() ? InventoryTexts::lowChip() : QString();
    // A missing image goes out as an invalid QVariant, which QML sees as undefined. A row without
    // a warehouse has an empty name but counts as the shop's own. A threshold of 0 still gives an
    // alert text, since only its presence is tested. "tracked" lets QML recognise an untracked row
    // without comparing the quantity text with "∞".
    return {{QStringLiteral("id"), row.id},
            {QStringLiteral("name"), row.productName},
            {QStringLiteral("details"), details.join(InventoryTexts::join())},
            {QStringLiteral("image"), row.image ? QVariant::fromValue(*row.image) : QVariant()},
            {QStringLiteral("warehouse"), row.warehouse ? row.warehouse->name : QString()},
            {QStringLiteral("warehouseOwn"), !row.warehouse || row.warehouse->own},
            {QStringLiteral("shelf"), row.binLocation ? InventoryTexts::shelfPrefix()
                                                            + Persian::ltr(Persian::toPersianDigits(*row.binLocation))
                                                      : QString()},
            {QStringLiteral("level"), row.level},
            {QStringLiteral("levelText"), levelText},
            {QStringLiteral("levelColor"), levelColor(row.level)},
            {QStringLiteral("tracked"), row.trackStock},
            {QStringLiteral("quantity"), row.trackStock ? Persian::formatNumber(row.quantity) : InventoryTexts::untracked()},
            {QStringLiteral("alert"), row.threshold ? InventoryTexts::alertPrefix() + Persian::formatNumber(*row.threshold)
                                                    : QString()},
            {QStringLiteral("price"), row.price.formatToman()}};
}

QString InventoryRules::key(const StockRow &row)
{
    return QString::number(row.id);
}

QVariantList InventoryRules::warehouseChips(const std::optional<QList<SellerWarehouse>> &warehouses)
{
    QVariantList out;
    // With a single warehouse a chip would narrow nothing, so the row of chips stays empty.
    if (!warehouses || warehouses->size() < 2)
        return out;
    for (const SellerWarehouse &w : *warehouses)
        out.append(inventoryChip(w.id, w.name));
    return out;
}

QString InventoryRules::emptyTitle(const StockFilter &filter)
{
    // Without a filter an empty list means that no stock is recorded; with one it only means that
    // nothing matched.
    return filter.isEmpty() ? InventoryTexts::emptyTitle() : InventoryTexts::emptyFiltered();
}

QVariantList InventoryRules::warehouseChoices(const QList<StockRow> &rows)
{
    QVariantList out;
    // The value is the row's id and not the warehouse's, because lookupTask() uses it to find the
    // row again. A row with 12 pieces in a warehouse named X gets the subtitle "X · موجودی ۱۲".
    // The lock is only an icon: the option carries no flag that disables it.
    for (const StockRow &row : rows)
        out.append(QVariantMap{
            {QStringLiteral("value"), row.id},
            {QStringLiteral("label"), row.title()},
            {QStringLiteral("subtitle"), (row.warehouse ? row.warehouse->name : QString()) + InventoryTexts::choiceStock()
                                             + Persian::formatNumber(row.quantity)},
            {QStringLiteral("icon"), row.mayAdjust ? QStringLiteral("warehouse") : QStringLiteral("lock")}});
    return out;
}

// ------------------------------------------------------------------ the screen

InventoryView::InventoryView(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

InventoryView::~InventoryView() = default;

void InventoryView::setView(QQuickItem *item)
{
    // Setting the same item again emits nothing, so a repeated write causes no binding updates.
    // Null is accepted: shown() then turns false and the flows stop at their next check.
    if (item == m_view)
        return;
    m_view = item;
    emit viewChanged();
}

void InventoryView::attached(Scope &scope)
{
    m_filter = stockFilterProvider(scope);
    m_list = stockListProvider(scope);
    m_warehouses = sellerWarehousesProvider(scope);
    // The view is the receiver of both connections, so they end with it even if the holders live
    // on.
    connect(m_filter.get(), &StateHolderBase::stateChanged, this, &InventoryView::filterChanged);
    connect(m_warehouses.get(), &StateHolderBase::stateChanged, this, &InventoryView::warehousesChanged);
    m_model->follow<StockRow>(m_list, &InventoryRules::tile, &InventoryRules::key);
    // Emitted once by hand: the holders may already have a state, and QML has seen only the
    // defaults until now.
    emit filterChanged();
    emit warehousesChanged();
}

StockFilter InventoryView::filter() const
{
    return m_filter ? m_filter->state() : StockFilter();
}

QVariantList InventoryView::warehouses() const
{
    // The error is tested before the value, so a failed load shows no chips whatever value() still
    // holds.
    if (!m_warehouses || m_warehouses->state().hasError())
        return {};
    return InventoryRules::warehouseChips(m_warehouses->value());
}

QVariantMap InventoryView::texts() const
{
    using namespace InventoryTexts;
    // warehouses() and clear() are qualified because the class has members of those names, which
    // hide the ones brought in by the using directive. Unqualified, the first would give the chips
    // instead of the text.
    return {{QStringLiteral("title"), title()},
            {QStringLiteral("warehouses"), InventoryTexts::warehouses()},
            {QStringLiteral("searchHint"), searchHint()},
            {QStringLiteral("scan"), scan()},
            {QStringLiteral("lowChip"), lowChip()},
            {QStringLiteral("outChip"), outChip()},
            {QStringLiteral("clear"), InventoryTexts::clear()},
            {QStringLiteral("scannerTitle"), scannerTitle()},
            {QStringLiteral("scannerHint"), scannerHint()}};
}

void InventoryView::setBusy(bool on)
{
    if (m_busy == on)
        return;
    m_busy = on;
    emit busyChanged();
}

void InventoryView::setLookingUp(bool on)
{
    // Shares busyChanged with setBusy(), as both properties name it as their notifier.
    if (m_lookingUp == on)
        return;
    m_lookingUp = on;
    emit busyChanged();
}

void InventoryView::setQuery(const QString &text)
{
    if (m_filter)
        m_filter->setQuery(text);
}

void InventoryView::toggleLow()
{
    if (m_filter)
        m_filter->toggleLow();
}

void InventoryView::toggleOut()
{
    if (m_filter)
        m_filter->toggleOut();
}

void InventoryView::chooseWarehouse(qint64 id)
{
    if (!m_filter)
        return;
    // The stored id is optional, and an empty one equals no number, so the first tap sets a
    // warehouse. With 5 chosen, a tap on 5 clears it and a tap on 8 switches to 8.
    if (m_filter->state().warehouseId == id)
        m_filter->setWarehouse(std::nullopt);
    else
        m_filter->setWarehouse(id);
}

void InventoryView::clear()
{
    if (m_filter)
        m_filter->clear();
}

void InventoryView::open(qint64 rowId)
{
    if (!m_list || !shown())
        return;
    // Only the items loaded so far are searched, and an id not among them is ignored. The task
    // takes the row by value, so the sheet keeps its own copy while the list may change.
    for (const StockRow &row : m_list->state().items)
        if (row.id == rowId) {
            runDetached(openRowTask(row));
            return;
        }
}

void InventoryView::lookup(const QString &code)
{
    // The trim serves only this test; the code is passed on as it was given.
    if (m_busy || !shown() || code.trimmed().isEmpty())
        return;
    // Busy from here, so that a second code cannot start before this task runs.
    setBusy(true);
    runDetached(lookupTask(code));
}

// open() starts this detached, while lookupTask() awaits it. The screen is therefore busy during a
// row's sheets only when the row came from a lookup.
QCoro::Task<void> InventoryView::openRowTask(StockRow row)
{
    if (!scope() || !m_view)
        co_return;
    QPointer<InventoryView> self(this);
    QPointer<QQuickItem> context = m_view;
    // The abilities of the moment: a membership changed since the screen opened applies.
    const AuthState session = authStateProvider(*scope());
    const bool inventory = sellerAllows(session, QStringLiteral("inventory"));
    const bool products = sellerAllows(session, QStringLiteral("products"));
    const std::optional<StockRowAction> action = co_await showStockRowSheet(context, inventory, products, row);
    if (!action || !self || !self->shown())
        co_return;
    // A shared pointer of its own keeps the list controller alive through the updates below, even
    // if the view goes away while one is waiting.
    std::shared_ptr<StockListController> list = m_list;
    std::exception_ptr failure;
    try {
        if (const auto *save = std::get_if<StockRowSave>(&*action)) {
            const qint64 threshold = save->threshold;
            QString bin = save->bin;
            // The update is not cancelled when the screen closes; only the toast is left out. A
            // false result brings no toast either, and an exception goes to the handler below.
            const bool done = co_await list->updateDetails(row, threshold, std::move(bin));
            if (done && self && self->shown())
                Toast::success(self->m_view, InventoryTexts::detailsSaved());
        } else if (std::holds_alternative<StockRowAdjust>(*action)) {
            QString title = row.title();
            // The sheet starts from the quantity in this copy of the row, which is the value the
            // user saw when opening it.
            const std::optional<AdjustInput> input = co_await showAdjustSheet(context, row.quantity, std::move(title),
                                                                              row.trackStock);
            if (!input || !self || !self->shown())
                co_return;
            QString mode = input->mode;
            QString note = input->note;
            const bool done = co_await list->adjust(row, std::move(mode), input->quantity, std::move(note));
            if (done && self && self->shown())
                Toast::success(self->m_view, InventoryTexts::stockUpdated());
        } else if (std::holds_alternative<StockRowPrice>(*action)) {
            QString title = row.title();
            std::optional<Rial> noCompare;
            const std::optional<PriceInput> input =
                co_await showPriceSheet(context, row.price, std::move(title), std::move(noCompare));
            if (!input || !self || !self->shown())
                co_return;
            const Rial price = input->price;
            std::optional<Rial> compare = input->comparePrice;
            const bool done = co_await list->updatePrice(row, price, std::move(compare));
            if (done && self && self->shown())
                Toast::success(self->m_view, InventoryTexts::priceUpdated());
        } else {
            // Whatever alternative is left counts as the wish to see the movements. A new kind of
            // StockRowAction needs its own branch above, or it would open this page.
            const QString location = SellerP4Paths::movementsOf(row.id);
            const QVariant extra = QVariant::fromValue(row);
            co_await appRouterProvider(*scope())->pushForResult(location, extra);
        }
    } catch (...) {
        // Only stored here, so that all the branches share the one report below, which is skipped
        // once the screen is gone.
        failure = std::current_exception();
    }
    if (failure && self && self->shown())
        Toast::error(self->m_view, ApiException::wrap(failure));
}

QCoro::Task<void> InventoryView::lookupTask(QString code)
{
    QPointer<InventoryView> self(this);
    if (!scope() || !m_view) {
        // lookup() has already set busy, so leaving early has to release it or later codes would
        // be refused.
        setBusy(false);
        co_return;
    }
    // Changes nothing when lookup() called, but covers a caller that awaits this public task
    // directly.
    setBusy(true);
    std::exception_ptr failure;
    try {
        SellerOperationsRepository *repository = sellerOperationsRepositoryProvider(*scope());
        setLookingUp(true);
        const StockLookup found = co_await repository->lookup(code);
        // With the view destroyed there are no flags left to reset, so the task just ends.
        if (!self)
            co_return;
        setLookingUp(false);
        if (!self->shown())
            co_return;
        const QList<StockRow> rows = found.rows();
        if (rows.isEmpty()) {
            Toast::warning(m_view, InventoryTexts::noRow());
        } else if (rows.size() == 1) {
            // Awaited and not detached, so busy stays on until the row's own flow is over.
            co_await openRowTask(rows.first());
        } else {
            QVariantMap settings{{QStringLiteral("title"), InventoryTexts::whichWarehouse()},
                                 {QStringLiteral("scrollable"), true},
                                 {QStringLiteral("objectName"), QStringLiteral("inventoryWarehouseChoice")}};
            QVariantMap properties{{QStringLiteral("options"), InventoryRules::warehouseChoices(rows)}};
            const QVariant chosen = inventoryPlain(co_await showSheetAndWait(
                m_view, QUrl(QString::fromLatin1(kInventoryChoiceContent)), std::move(settings), std::move(properties)));
            if (self && self->shown() && chosen.isValid() && !chosen.isNull()) {
                // The answer is matched against the rows found, so an id that is not among them
                // opens nothing.
                const qint64 id = chosen.toLongLong();
                for (const StockRow &row : rows)
                    if (row.id == id) {
                        co_await openRowTask(row);
                        break;
                    }
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Repeated here because an exception from the request jumps over the reset above; after a
    // normal run it changes nothing.
    setLookingUp(false);
    if (failure && self->shown()) {
        const ApiException error = ApiException::wrap(failure);
        if (error.isNotFound())
            Toast::warning(m_view, error.displayMessage());
        else
            Toast::error(m_view, error);
    }
    // Released last, once the row's flow and any message are done, so that the next code starts
    // from a settled screen.
    setBusy(false);
}

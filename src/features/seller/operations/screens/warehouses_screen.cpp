/*
 * Turns the shared warehouse list into card rows for QML and carries out the changes chosen on
 * them. Once a scope is attached, the list's state changes come out as listChanged, and QML reads
 * status, items and subtitle again. User actions pass short guards and start coroutines, which
 * mark the warehouse's id busy, call the repository, reload the list on success and show a toast.
 * Each coroutine must check after a wait that the view object and its page still exist before it
 * touches members. Deleting can turn into an offer to deactivate, which ends in the same
 * runChange() as the switch.
 */
#include "features/seller/operations/screens/warehouses_screen.h"

#include "core/api/api_exception.h"
#include "core/async/async_value.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/operations/data/seller_operations_repository.h"
#include "features/seller/operations/screens/warehouse_texts.h"
#include "features/seller/operations/state/stock_state.h"

#include <QUrl>

namespace {
// Converted with fromLatin1 in openForm(), so the path has to stay within Latin-1 characters.
const char kWarehouseFormLocation[] = "/s/warehouses/form";

// The value and icon pass through fromLatin1 and must be plain Latin text, while the label is a
// QString because Persian would be garbled that way. The value has to be one that
// WarehousesView::choose() compares against.
QVariantMap warehouseMenuEntry(const char *value, const QString &label, const char *icon)
{
    return {{QStringLiteral("value"), QString::fromLatin1(value)},
            {QStringLiteral("label"), label},
            {QStringLiteral("icon"), QString::fromLatin1(icon)}};
}

} // namespace

// ------------------------------------------------------------------ rules

QString WarehouseRules::details(const SellerWarehouse &w)
{
    QStringList parts;
    // A code made only of spaces counts as none. Otherwise digits are converted first and the
    // result goes through Persian::ltr, so " KRJ-1 " is trimmed to "KRJ-1" before either step.
    if (w.code && !w.code->trimmed().isEmpty())
        parts << WarehouseTexts::codePrefix() + Persian::ltr(Persian::toPersianDigits(w.code->trimmed()));
    if (const std::optional<QString> location = w.location())
        parts << *location;
    // With neither part present the join gives an empty string.
    return parts.join(WarehouseTexts::join());
}

QString WarehouseRules::stockLine(const SellerWarehouse &w)
{
    return WarehouseTexts::stock(Persian::formatNumber(w.stockRows), Persian::formatNumber(w.stockUnits));
}

bool WarehouseRules::showsBlocker(const SellerWarehouse &w)
{
    // This only decides the card's line. removeTask() looks at deleteBlocker alone, so a default
    // warehouse with a blocker still gets the offer instead of a delete request.
    return w.deleteBlocker.has_value() && !w.isDefault;
}

QVariantList WarehouseRules::menu(const SellerWarehouse &w)
{
    QVariantList out;
    if (w.mayEdit)
        out.append(warehouseMenuEntry("edit", WarehouseTexts::edit(), "edit"));
    if (w.mayMakeDefault)
        out.append(warehouseMenuEntry("default", WarehouseTexts::makeDefault(), "star"));
    // Offered even when a blocker is known, because removeTask() then explains the reason and may
    // offer deactivation.
    out.append(warehouseMenuEntry("delete", WarehouseTexts::remove(), "delete"));
    return out;
}

QString WarehouseRules::offerMessage(const SellerWarehouse &w, const QString &message)
{
    // Tests the same active flag as the button label in offerDeactivation(), so the question and
    // the button agree.
    return w.active ? message + QStringLiteral("\n\n") + WarehouseTexts::offerQuestion() : message;
}

QVariantMap WarehouseRules::row(const SellerWarehouse &w)
{
    // The keys are what QML reads, so renaming one here silently empties it there. "blocker" is
    // only a flag, and its wording comes from texts().
    return {{QStringLiteral("id"), w.id},
            {QStringLiteral("name"), w.name},
            {QStringLiteral("details"), details(w)},
            {QStringLiteral("active"), w.active},
            {QStringLiteral("isDefault"), w.isDefault},
            {QStringLiteral("pickup"), w.pickup},
            {QStringLiteral("priority"), WarehouseTexts::priorityPrefix() + Persian::formatNumber(w.priority)},
            {QStringLiteral("stock"), stockLine(w)},
            {QStringLiteral("blocker"), showsBlocker(w)},
            {QStringLiteral("mayEdit"), w.mayEdit},
            {QStringLiteral("mayToggle"), w.mayToggle},
            {QStringLiteral("menu"), menu(w)}};
}

// ------------------------------------------------------------------ the page

WarehousesView::WarehousesView(QObject *parent) : ScopeElement(parent) {}

// Defined here, where AsyncValue is a complete type; the header only forward-declares it.
WarehousesView::~WarehousesView() = default;

void WarehousesView::setView(QQuickItem *item)
{
    // Setting the same item again emits nothing. The QPointer also becomes null by itself when the
    // item is destroyed, which is what shown() relies on.
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void WarehousesView::attached(Scope &scope)
{
    m_list = sellerWarehousesProvider(scope);
    connect(m_list.get(), &StateHolderBase::stateChanged, this, &WarehousesView::listChanged);
    // The shared list may already be loaded, in which case no stateChanged need follow, so the
    // properties are announced once by hand.
    emit listChanged();
}

QString WarehousesView::status() const
{
    if (!m_list)
        return QStringLiteral("loading");
    const Loadable<QList<SellerWarehouse>> &s = m_list->state();
    // Tested before the value, so a state holding both reports "error" even though items() would
    // still return the rows.
    if (s.hasError())
        return QStringLiteral("error");
    if (!s.hasValue())
        return QStringLiteral("loading");
    return s.value()->isEmpty() ? QStringLiteral("empty") : QStringLiteral("items");
}

QVariantMap WarehousesView::error() const
{
    return m_list && m_list->state().hasError() ? QmlPromise::errorMap(m_list->state().error()) : QVariantMap();
}

QVariantList WarehousesView::items() const
{
    QVariantList out;
    if (m_list && m_list->value())
        for (const SellerWarehouse &w : *m_list->value())
            out.append(WarehouseRules::row(w));
    return out;
}

QString WarehousesView::subtitle() const
{
    // Empty only until a value exists. A loaded list without warehouses still gets a line with the
    // count zero.
    if (!m_list || !m_list->value())
        return {};
    return WarehouseTexts::count(Persian::formatNumber(qint64(m_list->value()->size())));
}

QVariantList WarehousesView::busyIds() const
{
    return m_busy.list();
}

QVariantMap WarehousesView::texts() const
{
    using namespace WarehouseTexts;
    // Members of the class are looked up before the names from the using directive. A key for
    // edit(), remove() or makeDefault() would therefore need the WarehouseTexts:: prefix to reach
    // the text.
    return {{QStringLiteral("title"), title()},
            {QStringLiteral("newWarehouse"), newWarehouse()},
            {QStringLiteral("emptyTitle"), emptyTitle()},
            {QStringLiteral("emptyMessage"), emptyMessage()},
            {QStringLiteral("addWarehouse"), addWarehouse()},
            {QStringLiteral("defaultChip"), defaultChip()},
            {QStringLiteral("pickupChip"), pickupChip()},
            {QStringLiteral("activeChip"), activeChip()},
            {QStringLiteral("inactiveChip"), inactiveChip()},
            {QStringLiteral("blockerLine"), blockerLine()},
            {QStringLiteral("options"), options()},
            {QStringLiteral("activeSwitch"), activeSwitch()}};
}

void WarehousesView::setBusy(qint64 id, bool on)
{
    // Signals only when the set reports a change, so clearing an id twice does not make QML read
    // the list again.
    if (m_busy.set(id, on))
        emit busyChanged();
}

// Returns a copy, so a coroutine can keep the warehouse while a reload replaces the list.
std::optional<SellerWarehouse> WarehousesView::find(qint64 id) const
{
    if (m_list && m_list->value())
        for (const SellerWarehouse &w : *m_list->value())
            if (w.id == id)
                return w;
    return std::nullopt;
}

void WarehousesView::reloadList()
{
    if (m_list)
        m_list->reload();
}

void WarehousesView::retry()
{
    reloadList();
}

void WarehousesView::refresh()
{
    // A second pull during a refresh is ignored. refreshTask() raises the flag before its first
    // wait.
    if (m_list && !m_refreshing)
        runDetached(refreshTask());
}

QCoro::Task<void> WarehousesView::refreshTask()
{
    QPointer<WarehousesView> self(this);
    // A copy of the shared pointer keeps the list holder alive through the wait even if this
    // object is destroyed meanwhile.
    std::shared_ptr<AsyncValue<QList<SellerWarehouse>>> list = m_list;
    m_refreshing = true;
    emit refreshingChanged();
    co_await list->refresh();
    if (!self)
        co_return;
    m_refreshing = false;
    emit refreshingChanged();
}

void WarehousesView::create()
{
    if (shown() && scope())
        runDetached(openForm(std::nullopt));
}

void WarehousesView::edit(qint64 id)
{
    // The permission is checked again on the current list, which may have been reloaded since the
    // menu was built.
    const std::optional<SellerWarehouse> found = find(id);
    if (found && found->mayEdit && shown() && scope())
        runDetached(openForm(found));
}

void WarehousesView::setActive(qint64 id, bool active)
{
    // One request at a time per warehouse; other ids are not held up. An id that has left the list
    // is ignored.
    if (shown() && !isBusy(id) && find(id))
        runDetached(setActiveTask(id, active));
}

void WarehousesView::makeDefault(qint64 id)
{
    if (shown() && !isBusy(id) && find(id))
        runDetached(makeDefaultTask(id));
}

void WarehousesView::remove(qint64 id)
{
    if (shown() && !isBusy(id) && find(id))
        runDetached(removeTask(id));
}

void WarehousesView::choose(qint64 id, const QString &value)
{
    // Each target applies its own guards again, and an unknown value does nothing.
    if (value == u"edit")
        edit(id);
    else if (value == u"default")
        makeDefault(id);
    else if (value == u"delete")
        remove(id);
}

// The strings are taken by value because the coroutine outlives the caller's temporaries.
QCoro::Task<void> WarehousesView::runChange(qint64 id, QString changeKey, bool value, QString done)
{
    if (!scope() || !m_view)
        co_return;
    QPointer<WarehousesView> self(this);
    QPointer<SellerOperationsRepository> repository = sellerOperationsRepositoryProvider(*scope());
    setBusy(id, true);
    // The body holds just the one key, for example {"is_active": false}, so the request names no
    // other field.
    JsonValue changes = JsonValue::object();
    changes[changeKey.toStdString()] = value;
    std::exception_ptr failure;
    try {
        // Thrown inside the try, so an absent repository ends in the same error path as a failed
        // request.
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        co_await repository->updateWarehouse(id, std::move(changes));
    } catch (...) {
        failure = std::current_exception();
    }
    // self comes first because m_view is a member and cannot be read once the object is gone.
    if (!self || !m_view)
        co_return;
    if (failure) {
        Toast::error(m_view, ApiException::wrap(failure));
    } else {
        reloadList();
        Toast::success(m_view, done);
    }
    setBusy(id, false);
}

QCoro::Task<void> WarehousesView::setActiveTask(qint64 id, bool active)
{
    // The toast follows the state asked for, not a value read back from the server.
    const QString done = active ? WarehouseTexts::activated() : WarehouseTexts::deactivated();
    co_await runChange(id, QStringLiteral("is_active"), active, done);
}

QCoro::Task<void> WarehousesView::makeDefaultTask(qint64 id)
{
    co_await runChange(id, QStringLiteral("is_default"), true, WarehouseTexts::defaultChanged());
}

QCoro::Task<void> WarehousesView::removeTask(qint64 id)
{
    const std::optional<SellerWarehouse> found = find(id);
    if (!found || !scope() || !m_view)
        co_return;
    // Kept as a copy because the sheet and the request both wait, and the offer after a refusal
    // still needs the name and active flag.
    const SellerWarehouse warehouse = *found;
    QPointer<WarehousesView> self(this);
    // With a known blocker neither the delete question nor a delete request is made.
    if (warehouse.deleteBlocker) {
        co_await offerDeactivation(warehouse, *warehouse.deleteBlocker);
        co_return;
    }
    const bool confirmed = co_await askToConfirm(m_view, WarehouseTexts::deleteTitle(warehouse.name),
                                                 WarehouseTexts::deleteMessage(), WarehouseTexts::remove(),
                                                 QStringLiteral("delete"), true);
    // The sheet may have been open for long: the page can have closed or another change of this
    // warehouse can have started, so the conditions are tested again.
    if (!self || !confirmed || !m_view || !scope() || isBusy(id))
        co_return;
    QPointer<SellerOperationsRepository> repository = sellerOperationsRepositoryProvider(*scope());
    setBusy(id, true);
    // Kept for after the catch block, because C++ forbids co_await inside a handler and the
    // refusal path below has to wait for a sheet.
    std::exception_ptr failure;
    try {
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        co_await repository->deleteWarehouse(id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !m_view)
        co_return;
    if (!failure) {
        reloadList();
        Toast::success(m_view, WarehouseTexts::deleted());
    } else {
        const ApiException error = ApiException::wrap(failure);
        // Only a 409 whose body sets can_deactivate leads to the offer. A 409 without that flag,
        // or a 500, is shown as an ordinary error.
        if (error.statusCode == 409 && Json::boolean(Json::at(error.extra, "can_deactivate"))) {
            // The card stays busy while the offer is open.
            co_await offerDeactivation(warehouse, error.displayMessage());
            if (!self)
                co_return;
        } else if (m_view) {
            Toast::error(m_view, error);
        }
    }
    // After a confirmed offer runChange() may already have cleared the id; this also covers an
    // offer that was declined.
    setBusy(id, false);
}

QCoro::Task<void> WarehousesView::offerDeactivation(SellerWarehouse warehouse, QString message)
{
    if (!m_view)
        co_return;
    QPointer<WarehousesView> self(this);
    // The label has to match what confirming does: deactivate an active warehouse, or just close
    // the sheet of an inactive one.
    const QString confirmLabel = warehouse.active ? WarehouseTexts::deactivate() : WarehouseTexts::understood();
    const bool confirmed =
        co_await askToConfirm(m_view, WarehouseTexts::cannotDeleteTitle(), WarehouseRules::offerMessage(warehouse, message),
                              confirmLabel, QStringLiteral("inventory"), false);
    // An inactive warehouse's sheet only informs.
    if (!self || !confirmed || !m_view || !warehouse.active)
        co_return;
    co_await runChange(warehouse.id, QStringLiteral("is_active"), false, WarehouseTexts::deactivated());
}

QCoro::Task<void> WarehousesView::openForm(std::optional<SellerWarehouse> warehouse)
{
    if (!scope() || !m_view)
        co_return;
    QPointer<WarehousesView> self(this);
    QPointer<Scope> s(scope());
    // An invalid QVariant stands for a new warehouse; otherwise the form receives the whole
    // record.
    const QVariant extra = warehouse ? QVariant::fromValue(*warehouse) : QVariant();
    const QVariant saved = co_await appRouterProvider(*s)->pushForResult(QString::fromLatin1(kWarehouseFormLocation), extra);
    if (!self || !m_view || !s)
        co_return;
    // The type is checked because toBool() also converts other types: a number 1 or the text
    // "true" would pass without it. Only a real bool true reloads the list.
    if (saved.metaType() == QMetaType::fromType<bool>() && saved.toBool())
        reloadList();
}

#pragma once
// The inventory screen ("/s/inventory"): a view over the seller's stock list, its
// filter and the shop's warehouses, with the flows that start from it.
//
//   InventoryState { view: root }   // the filter, the chips, the list, the flows
//
// Opening a row reads the member's "inventory" and "products" abilities at that
// moment (without a known shop membership neither is granted), shows the row's sheet
// and acts on its answer: the details saved, the stock changed through the stock
// sheet, the price through the price sheet (its compare-at field empty), or the
// row's movements pushed with the row as the route's extra object. A code scanned or
// typed is looked up while the screen is busy, which refuses a second lookup: no row
// is a warning, one row opens at once, several ask which warehouse first, and a code
// the server does not know is a warning with the server's message. Whatever finishes
// after the screen closed is dropped.
#include "core/scope/scope_element.h"
#include "features/seller/operations/models/seller_warehouse.h"
#include "features/seller/operations/models/stock_row.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class StockFilterController;
class StockListController;
template <class T>
class AsyncValue;

// What the screen shows, worked out from the values alone.
struct InventoryRules {
    // A row's tile: {id, name, details (the variant label and "کد " with the SKU,
    // joined by " · "), image, warehouse (its name; empty without one), warehouseOwn,
    // shelf ("قفسه " and the shelf; empty without one), level, levelText ("ناموجود",
    // "رو به اتمام" or empty), levelColor, quantity ("∞" for a row that does not track
    // stock), alert ("هشدار " and the threshold; empty without one), price}.
    static QVariantMap tile(const StockRow &row);
    static QString key(const StockRow &row);
    // The quantity's colour by the row's level: out red, low amber, else green.
    static QString levelColor(const QString &level);
    // The warehouse chips, [{id, name}] in the list's order: none unless the list
    // holds more than one warehouse (an unloaded or failed list holds none).
    static QVariantList warehouseChips(const std::optional<QList<SellerWarehouse>> &warehouses);
    static QString emptyTitle(const StockFilter &filter);
    // The "which warehouse" options, one a row in order: {value (the row's id), label
    // (its title), subtitle (the warehouse's name, " · موجودی " and the quantity),
    // icon (a warehouse, or a lock for a row that may not be adjusted)}.
    static QVariantList warehouseChoices(const QList<StockRow> &rows);
};

class InventoryView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(InventoryState)
    // The item over whose window sheets and toasts open; flows stop once it is gone.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    Q_PROPERTY(bool low READ low NOTIFY filterChanged)
    Q_PROPERTY(bool out READ out NOTIFY filterChanged)
    Q_PROPERTY(QString query READ query NOTIFY filterChanged)
    // The chosen warehouse's id; 0 for none.
    Q_PROPERTY(qint64 warehouseId READ warehouseId NOTIFY filterChanged)
    Q_PROPERTY(bool filterEmpty READ filterEmpty NOTIFY filterChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY filterChanged)
    Q_PROPERTY(QVariantList warehouses READ warehouses NOTIFY warehousesChanged)
    // A scanned code is being looked up and its row handled.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The lookup's request is on its way (the spinner turns only then: while a sheet
    // stands over the page it stays still).
    Q_PROPERTY(bool lookingUp READ lookingUp NOTIFY busyChanged)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
public:
    explicit InventoryView(QObject *parent = nullptr);
    ~InventoryView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    PagedListModel *model() const { return m_model; }
    StockFilter filter() const;
    bool low() const { return filter().low; }
    bool out() const { return filter().out; }
    QString query() const { return filter().query; }
    qint64 warehouseId() const { return filter().warehouseId.value_or(0); }
    bool filterEmpty() const { return filter().isEmpty(); }
    QString emptyTitle() const { return InventoryRules::emptyTitle(filter()); }
    QVariantList warehouses() const;
    bool busy() const { return m_busy; }
    bool lookingUp() const { return m_lookingUp; }
    QVariantMap texts() const;
    bool shown() const { return m_view != nullptr; }

    Q_INVOKABLE void setQuery(const QString &text);
    Q_INVOKABLE void toggleLow();
    Q_INVOKABLE void toggleOut();
    // The warehouse chosen by its chip; the one chosen already is cleared.
    Q_INVOKABLE void chooseWarehouse(qint64 id);
    Q_INVOKABLE void clear();
    // Opens the listed row of that id.
    Q_INVOKABLE void open(qint64 rowId);
    // Looks a scanned or typed code up; nothing while busy.
    Q_INVOKABLE void lookup(const QString &code);

    // The flows themselves, done when they ended.
    QCoro::Task<void> openRowTask(StockRow row);
    QCoro::Task<void> lookupTask(QString code);
    void attachToScope(Scope *scope) { attachTo(scope); }
    StockListController *list() const { return m_list.get(); }

signals:
    void viewChanged();
    void filterChanged();
    void warehousesChanged();
    void busyChanged();

protected:
    void attached(Scope &scope) override;

private:
    void setBusy(bool on);
    void setLookingUp(bool on);

    QPointer<QQuickItem> m_view;
    PagedListModel *m_model;
    std::shared_ptr<StockFilterController> m_filter;
    std::shared_ptr<StockListController> m_list;
    std::shared_ptr<AsyncValue<QList<SellerWarehouse>>> m_warehouses;
    bool m_busy = false;
    bool m_lookingUp = false;
};

#pragma once
// The shop's warehouses page ("/s/warehouses") as QML reaches it:
//
//   WarehousesState { view: root }
//
// It watches the shop's warehouse list (the one the stock page's chips read too) and
// keeps the ids of the warehouses with a request on its way: such a card shows a
// spinner in place of its switch and its menu is off, while the other cards stay
// usable. The switch and the deactivation offer send the state wanted ("is_active"),
// never a blind flip, so a list older than the server's state cannot turn a warehouse
// the wrong way. Every change shows nothing ahead of the server: the list is loaded
// again after each one.
#include "core/scope/scope_element.h"
#include "core/utils/busy_ids.h"
#include "features/seller/operations/models/seller_warehouse.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

template <class T>
class AsyncValue;

// What a warehouse card shows, worked out from the warehouse alone.
struct WarehouseRules {
    // "کد " and the code in Persian digits, and the location, those present, joined by " · ".
    static QString details(const SellerWarehouse &warehouse);
    static QString stockLine(const SellerWarehouse &warehouse);
    // The amber line: a blocker on a warehouse that is not the default.
    static bool showsBlocker(const SellerWarehouse &warehouse);
    // [{value, label, icon}]: "edit" when it may be edited, "default" when it may be
    // made the default, "delete" always.
    static QVariantList menu(const SellerWarehouse &warehouse);
    // The deactivation offer's text: the message, and for an active warehouse the question.
    static QString offerMessage(const SellerWarehouse &warehouse, const QString &message);
    // {id, name, details, active, isDefault, pickup, priority, stock, blocker,
    // mayEdit, mayToggle, menu}.
    static QVariantMap row(const SellerWarehouse &warehouse);
};

class WarehousesView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(WarehousesState)
    // The page: sheets and toasts open over its window; work stops once it is gone.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // "loading", "error", "empty" or "items".
    Q_PROPERTY(QString status READ status NOTIFY listChanged)
    Q_PROPERTY(QVariantMap error READ error NOTIFY listChanged)
    // WarehouseRules::row of each warehouse, in the server's order.
    Q_PROPERTY(QVariantList items READ items NOTIFY listChanged)
    // "۳ انبار" once the list is loaded; empty before.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY listChanged)
    Q_PROPERTY(QVariantList busyIds READ busyIds NOTIFY busyChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
public:
    explicit WarehousesView(QObject *parent = nullptr);
    ~WarehousesView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QString status() const;
    QVariantMap error() const;
    QVariantList items() const;
    QString subtitle() const;
    QVariantList busyIds() const;
    bool isBusy(qint64 id) const { return m_busy.contains(id); }
    bool refreshing() const { return m_refreshing; }
    QVariantMap texts() const;

    // Loads the list again (the error view's retry).
    Q_INVOKABLE void retry();
    // Pull to refresh: `refreshing` until the new list is in.
    Q_INVOKABLE void refresh();
    // The form for a new warehouse; a save there reloads the list.
    Q_INVOKABLE void create();
    // The form with the warehouse, when it may be edited.
    Q_INVOKABLE void edit(qint64 id);
    // The switch: asks the server for the state wanted.
    Q_INVOKABLE void setActive(qint64 id, bool active);
    Q_INVOKABLE void makeDefault(qint64 id);
    // Deletes after the question, or offers deactivation in its place.
    Q_INVOKABLE void remove(qint64 id);
    // The menu entry chosen on a card: "edit", "default" or "delete".
    Q_INVOKABLE void choose(qint64 id, const QString &value);

    QCoro::Task<void> setActiveTask(qint64 id, bool active);
    QCoro::Task<void> makeDefaultTask(qint64 id);
    QCoro::Task<void> removeTask(qint64 id);
    QCoro::Task<void> openForm(std::optional<SellerWarehouse> warehouse);
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void viewChanged();
    void listChanged();
    void busyChanged();
    void refreshingChanged();

protected:
    void attached(Scope &scope) override;

private:
    // Sends one change of a warehouse with its id busy; on success reloads the list and
    // shows `done`, on failure the error.
    QCoro::Task<void> runChange(qint64 id, QString changeKey, bool value, QString done);
    QCoro::Task<void> offerDeactivation(SellerWarehouse warehouse, QString message);
    QCoro::Task<void> refreshTask();
    std::optional<SellerWarehouse> find(qint64 id) const;
    void setBusy(qint64 id, bool on);
    void reloadList();
    bool shown() const { return m_view != nullptr; }

    QPointer<QQuickItem> m_view;
    std::shared_ptr<AsyncValue<QList<SellerWarehouse>>> m_list;
    BusyIds m_busy;
    bool m_refreshing = false;
};

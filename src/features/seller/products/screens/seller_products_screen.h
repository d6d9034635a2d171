#pragma once
// The QML elements of the seller's products tab.
//
//   SellerProductsState { view: root }        // tabs with counts, filter, selection, abilities,
//                                             // the bulk flows, the row actions, new product
//   SellerProductsList { statusKey: "draft" } // .model for PagedListView (one per status tab)
//
// The filter, the selection, the revision and the meta outlive the screen; the state
// element only watches them. Every flow runs guarded: while a row's flow runs, that
// row's actions do nothing (its product id is in `busy`), and one bulk flow runs at a
// time.
#include "core/scope/scope_element.h"
#include "features/seller/products/models/sp_list_item.h"
#include "features/seller/products/state/sp_products_state.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QJSValue>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>


// The values the tab shows, worked out from the shared state.
struct SellerProductsRules {
    // The text of a status tab: its label, followed by " (count)" in Persian digits
    // when the count is 1 or more (a missing count is 0).
    static QString tabText(const QString &label, std::optional<qint64> count);
    // The six tabs in order: {key, label, text, count}.
    static QVariantList tabs(const SpProductsMeta &meta);
    // How many filters are in use: one each for a kind, a category and an in-stock choice.
    static int filtersInUse(const SpProductsFilter &filter);
    // The tools menu by ability: {label, route}, in order.
    static QVariantList tools(bool products, bool inventory);
    // "n انتخاب‌شده" in Persian digits.
    static QString selectionText(qint64 count);
};

// One status tab's list ("" is the tab of every status).
class SellerProductsListElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(SellerProductsList)
    Q_PROPERTY(QString statusKey READ statusKey WRITE setStatusKey NOTIFY statusKeyChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
public:
    explicit SellerProductsListElement(QObject *parent = nullptr);
    QString statusKey() const { return m_statusKey; }
    void setStatusKey(const QString &key);
    PagedListModel *model() const { return m_model; }
    // The item of the list with that product id; none when the list does not hold it.
    std::optional<SpListItem> item(qint64 id) const;
    void attachToScope(Scope *scope) { attachTo(scope); }
    SpProductsController *controller() const { return m_list.get(); }

signals:
    void statusKeyChanged();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    QString m_statusKey;
    PagedListModel *m_model;
    std::shared_ptr<SpProductsController> m_list;
};

class SellerProductsView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(SellerProductsState)
    // The item over whose window sheets and toasts open; flows stop once it is gone.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY metaChanged)
    // The plan bar is shown while the meta's plan has a limit: {limit, used, reached}.
    Q_PROPERTY(bool planShown READ planShown NOTIFY metaChanged)
    Q_PROPERTY(QVariantMap plan READ plan NOTIFY metaChanged)
    Q_PROPERTY(QString query READ query NOTIFY filterChanged)
    Q_PROPERTY(int filterCount READ filterCount NOTIFY filterChanged)
    Q_PROPERTY(bool canManageProducts READ canManageProducts NOTIFY sessionChanged)
    Q_PROPERTY(bool canManageInventory READ canManageInventory NOTIFY sessionChanged)
    Q_PROPERTY(QVariantList tools READ tools NOTIFY sessionChanged)
    Q_PROPERTY(bool selecting READ selecting NOTIFY selectionChanged)
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionText READ selectionText NOTIFY selectionChanged)
    // Product id (as text) -> true for each selected product.
    Q_PROPERTY(QVariantMap selected READ selected NOTIFY selectionChanged)
    // Product id (as text) -> true for each row whose flow runs.
    Q_PROPERTY(QVariantMap busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool bulkRunning READ bulkRunning NOTIFY busyChanged)
public:
    explicit SellerProductsView(QObject *parent = nullptr);
    ~SellerProductsView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantList tabs() const;
    bool planShown() const;
    QVariantMap plan() const;
    QString query() const;
    int filterCount() const;
    bool canManageProducts() const { return m_products; }
    bool canManageInventory() const { return m_inventory; }
    QVariantList tools() const { return SellerProductsRules::tools(m_products, m_inventory); }
    bool selecting() const { return selectionCount() > 0; }
    int selectionCount() const;
    QString selectionText() const { return SellerProductsRules::selectionText(selectionCount()); }
    QVariantMap selected() const;
    QVariantMap busy() const;
    bool bulkRunning() const { return m_bulkRunning; }

    // The search text becomes the filter's (trimmed); an empty text clears it.
    Q_INVOKABLE void setQuery(const QString &text);
    Q_INVOKABLE void toggle(qint64 id);
    Q_INVOKABLE void clearSelection();
    // A tap on a row: in selection mode it toggles the row, else opens it.
    Q_INVOKABLE void tap(QObject *list, qint64 id);
    // The plans page when the plan is full (a toast with its upgrade action), else the editor.
    Q_INVOKABLE void newProduct();
    // Every product list again from its first page, with the counts and the plan.
    Q_INVOKABLE void reload();
    // The filter sheet; done when it closed.
    Q_INVOKABLE QJSValue openFilters();
    // "price", "stock" or "delete" over the selection; done when the flow ended. A
    // bulk flow asked for while another runs does nothing.
    Q_INVOKABLE QJSValue bulk(const QString &kind);
    // "edit", "duplicate", "price", "stock", "view" or "delete" on a row of `list`;
    // nothing while the row's earlier flow runs.
    Q_INVOKABLE QJSValue rowAction(QObject *list, qint64 id, const QString &action);

    void attachToScope(Scope *scope) { attachTo(scope); }
    // The selected ids in the order they were selected.
    QList<qint64> selectionInOrder() const;
    // Whether the screen still shows (its item is there).
    bool shown() const { return m_view != nullptr; }
    // Guards of the flows: false when the row's (or a bulk) flow already runs.
    bool beginRow(qint64 id);
    void endRow(qint64 id);
    bool beginBulk();
    void endBulk();
    Scope *scopeOf() const { return scope(); }

signals:
    void viewChanged();
    void metaChanged();
    void filterChanged();
    void sessionChanged();
    void selectionChanged();
    void busyChanged();

protected:
    void attached(Scope &scope) override;

private:
    void readSession();
    void open(const SpListItem &item);

    QPointer<QQuickItem> m_view;
    QPointer<SpProductsFilterController> m_filter;
    QPointer<SpSelectionController> m_selection;
    QPointer<SpProductsMetaController> m_meta;
    QPointer<SpProductsRevisionController> m_revision;
    std::shared_ptr<void> m_options; // keeps the editor's options loaded while the tab shows
    QList<qint64> m_order;
    QSet<qint64> m_busy;
    bool m_bulkRunning = false;
    bool m_products = false;
    bool m_inventory = false;
};

#pragma once
// What the product list screen draws, for one opening of the screen: its current
// filter (from the opener, then changed only by the user here), the list and facets
// of that filter, the toolbar's texts, the applied chips and the grid-or-list choice.
#include "core/scope/scope_element.h"
#include "features/customer/catalog/product_filter.h"
#include "features/customer/catalog/product_models.h"
#include "features/customer/products/product_list_rules.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ProductCardsModel;
class ProductListController;
class StateHolderBase;
template <class T>
class AsyncValue;
struct Facets;

class ProductListPage : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    // Inputs, read once when the element is complete.
    Q_PROPERTY(QVariantList queryItems MEMBER m_queryItems)
    Q_PROPERTY(QString scope MEMBER m_scopeName)
    Q_PROPERTY(QString scopeSlug MEMBER m_scopeSlug)
    Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
    // A shop page's products tab: only the shop, newest first.
    Q_PROPERTY(bool embedded MEMBER m_embedded)

    Q_PROPERTY(QString titleText READ titleText NOTIFY changed)
    Q_PROPERTY(QString scopeName READ scopeName CONSTANT)
    Q_PROPERTY(QString filterLabel READ filterLabel NOTIFY changed)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY changed)
    Q_PROPERTY(int sortIndex READ sortIndex NOTIFY changed)
    Q_PROPERTY(QStringList sortLabels READ sortLabels CONSTANT)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QVariant error READ error NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool moreFailed READ moreFailed NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(ProductCardsModel *items READ items CONSTANT)
    Q_PROPERTY(QVariantList sponsored READ sponsored NOTIFY changed)
    Q_PROPERTY(bool showSeller READ showSeller CONSTANT)
    Q_PROPERTY(bool gridView READ gridView WRITE setGridView NOTIFY changed)
    // The current filter, opaque, for the filter sheet.
    Q_PROPERTY(QVariant filter READ filterValue NOTIFY changed)
public:
    explicit ProductListPage(QObject *parent = nullptr);
    ~ProductListPage() override;

    QString titleText() const;
    QString scopeName() const { return m_scope.name(); }
    QString filterLabel() const;
    int activeCount() const { return m_filter.activeCount(); }
    int sortIndex() const;
    QStringList sortLabels() const;
    QString totalText() const;
    QStringList chips() const;
    bool loading() const;
    QVariant error() const;
    bool isEmpty() const;
    QString emptyMessage() const;
    bool loadingMore() const;
    bool hasMore() const;
    bool moreFailed() const;
    bool refreshing() const { return m_refreshing; }
    ProductCardsModel *items() const { return m_items; }
    QVariantList sponsored() const { return m_sponsored; }
    bool showSeller() const { return m_scope.value() != ListScope::seller; }
    bool gridView() const { return m_grid; }
    void setGridView(bool grid);
    QVariant filterValue() const;
    const ProductFilter &currentFilter() const { return m_filter; }

    Q_INVOKABLE void setSort(int index);
    Q_INVOKABLE void removeChip(int index);
    Q_INVOKABLE void clearFilters();
    // A filter handed back by the filter sheet; none (dismissed) changes nothing.
    Q_INVOKABLE void applyFilter(const QVariant &filter);
    Q_INVOKABLE void loadMore(bool automatic = false);
    Q_INVOKABLE void refresh();

    // Makes the filter current unless it equals the current one.
    void apply(const ProductFilter &filter);

signals:
    void changed();
    // A new filter was applied: the view goes back to the top.
    void filterApplied();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    void onListChanged();
    QCoro::Task<void> runRefresh();

    QVariantList m_queryItems;
    QString m_scopeName;
    QString m_scopeSlug;
    QString m_title;
    bool m_embedded = false;
    ListScope m_scope;
    ProductFilter m_filter;
    bool m_grid = true;
    bool m_refreshing = false;
    std::shared_ptr<ProductListController> m_list;
    QPointer<StateHolderBase> m_facets;
    AsyncValue<Facets> *m_facetsValue = nullptr;
    ProductCardsModel *m_items;
    QVariantList m_sponsored;
    QList<ProductCard> m_shownItems;
    QList<ProductCard> m_shownSponsored;
};

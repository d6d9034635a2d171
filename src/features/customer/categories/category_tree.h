#pragma once
// The category tree for the categories tab: the versioned tree as plain maps, the
// chosen root (kept while the tab lives, clamped into the tree shown) and refresh.
#include "core/scope/scope_element.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class CategoriesController;

class CategoryTree : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(QVariantList roots READ roots NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(int shownIndex READ shownIndex NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap selectedRoot READ selectedRoot NOTIFY selectionChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
public:
    explicit CategoryTree(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariantMap error() const { return m_error; }
    QVariantList roots() const { return m_roots; }
    // The index the user chose (0 at first); kept as chosen when the tree shrinks.
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    // The chosen index clamped into the roots shown (-1 without roots).
    int shownIndex() const;
    QVariantMap selectedRoot() const;
    bool refreshing() const { return m_refreshing; }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void refresh();

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();
    void selectionChanged();
    void refreshingChanged();
    void refreshFailed(const QVariantMap &error);

protected:
    void attached(Scope &scope) override;

private:
    void connectTree();
    void rebuild();
    QCoro::Task<void> runRefresh();

    QPointer<CategoriesController> m_tree;
    bool m_loading = true;
    bool m_failed = false;
    bool m_refreshing = false;
    QVariantMap m_error;
    QVariantList m_roots;
    int m_selected = 0;
};

#pragma once
// What the marketing pages with status tabs share, as QML reaches it. A page element
// (CouponsState, PromotionsState, AdsState) watches its area's meta while it lives:
// its tabs are "همه" and the meta's statuses (the page's built-in ones until the
// server names its own), each with the count the meta gives. A tab element
// (CouponList, PromotionList, AdList) follows the paged list of its status and keeps
// the ids with a request on its way. The searched pages (coupons, promotions) also
// watch the area's search, which reloads every tab from page 1.
#include "core/api/json.h"
#include "core/scope/scope_element.h"
#include "core/utils/busy_ids.h"
#include "features/seller/marketing/marketing_types.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class MarketingMetaController;
class MarketingQueryController;

// The page: its item, and the tabs with their counts from the area's meta.
class MarketingTabsView : public ScopeElement {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // [{key, label}]: "همه" first.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY metaChanged)
    // Key ("all" for the first tab) -> count, only the keys the meta counts.
    Q_PROPERTY(QVariantMap counts READ counts NOTIFY metaChanged)
public:
    // `area` names the meta ("coupons", "promotions", "ads").
    MarketingTabsView(QString area, QObject *parent);
    ~MarketingTabsView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantList tabs() const;
    QVariantMap counts() const;

signals:
    void viewChanged();
    void metaChanged();

protected:
    // The status tabs after "همه" while the meta names none.
    virtual QList<MarketingOption> builtInTabs() const = 0;
    void attached(Scope &scope) override;
    const QString &area() const { return m_area; }
    // The area's meta; the empty object before the element is attached.
    JsonValue metaState() const;

    QPointer<QQuickItem> m_view;

private:
    QString m_area;
    std::shared_ptr<MarketingMetaController> m_meta;
};

// A page whose tabs share the area's search.
class MarketingSearchTabsView : public MarketingTabsView {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
public:
    MarketingSearchTabsView(QString area, QObject *parent);
    ~MarketingSearchTabsView() override;

    QString query() const;
    // The search of every tab (trimmed); each tab reloads from page 1.
    Q_INVOKABLE void setQuery(const QString &text);

signals:
    void queryChanged();

protected:
    void attached(Scope &scope) override;

private:
    std::shared_ptr<MarketingQueryController> m_query;
};

// One tab: its status, its item, the rows of its paged list and its busy ids.
class MarketingTabListView : public ScopeElement {
    Q_OBJECT
    QML_ANONYMOUS
    // The tab's status key; empty for every entry.
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)
    // The tab's item: sheets and toasts open over its window; work stops once it is gone.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    // The ids with a request on its way.
    Q_PROPERTY(QVariantList busyIds READ busyIds NOTIFY busyChanged)
public:
    explicit MarketingTabListView(QObject *parent);
    ~MarketingTabListView() override;

    QString status() const { return m_status; }
    void setStatus(const QString &status);
    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    PagedListModel *model() const { return m_model; }
    QVariantList busyIds() const;
    bool isBusy(qint64 id) const { return m_busy.contains(id); }

signals:
    void statusChanged();
    void viewChanged();
    void busyChanged();

protected:
    // Takes the list of the status and has the model follow it; called with the busy
    // set emptied, once attached and at every new status.
    virtual void follow(Scope &scope, const QString &status) = 0;
    void attached(Scope &scope) override;
    void setBusy(qint64 id, bool on);
    bool shown() const { return m_view != nullptr; }

    QPointer<QQuickItem> m_view;

private:
    void watch();

    QString m_status;
    bool m_statusSet = false;
    PagedListModel *m_model;
    BusyIds m_busy;
};

// A tab of a page with a search.
class MarketingSearchListView : public MarketingTabListView {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
public:
    // `area` names the search ("coupons", "promotions").
    MarketingSearchListView(QString area, QObject *parent);
    ~MarketingSearchListView() override;

    QString query() const;

signals:
    void queryChanged();

protected:
    void attached(Scope &scope) override;

private:
    QString m_area;
    std::shared_ptr<MarketingQueryController> m_query;
};

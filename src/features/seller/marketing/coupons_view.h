#pragma once
// The coupons page ("/s/coupons") and its tabs, as QML reaches them.
//
//   CouponsState { view: root }                  (the page: tabs with counts, search)
//   CouponList { status: "active"; view: tab }   (one tab: its list and busy set)
//
// The page watches the coupons' meta and search while it lives: its tabs are "همه"
// and the meta's statuses (the built-in four until the server names its own), each
// with the count the meta gives. A tab watches its paged list and keeps the ids with
// a request on its way (a busy card shows a spinner in place of its switch); the
// switch, the deletion with its question, and the deactivation offered when a used
// coupon cannot be deleted show nothing ahead of the server's answer.
#include "core/scope/scope_element.h"
#include "features/seller/marketing/seller_coupon.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class MarketingMetaController;
class MarketingQueryController;
class SellerCouponsController;

// What the coupon list shows, worked out from the values alone.
struct CouponRules {
    // The built-in status tabs after "همه".
    static QList<MarketingOption> builtInTabs();
    // {key, label} of each tab.
    static QVariantList tabsToVariant(const QList<MarketingOption> &tabs);
    // A tab's text: the label, with " (count)" in Persian digits when the counts hold
    // its key ("all" for the empty key).
    static QString tabText(const MarketingOption &tab, const QList<QPair<QString, qint64>> &counts);
    // none, "از …", "تا …" or both joined by a space.
    static QString dateRangeText(const std::optional<QDateTime> &from, const std::optional<QDateTime> &until);
    static QString usageText(const SellerCoupon &coupon);
    // The menu entries: [{value, label, disabled}] by the coupon's flags.
    static QVariantList menu(const SellerCoupon &coupon);
    // A card: {id, code, name, summary, statusLabel, statusColor, isActive, usageRatio
    // (-1: no bar), usageText, typeLabel, isPublic, firstOrderOnly, dateRange,
    // canEdit, menu}.
    static QVariantMap row(const SellerCoupon &coupon);
    static QString key(const SellerCoupon &coupon);
};

class CouponsView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(CouponsState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // [{key, label}]: "همه" first.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY metaChanged)
    // Key ("all" for the first tab) -> count, only the keys the meta counts.
    Q_PROPERTY(QVariantMap counts READ counts NOTIFY metaChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
public:
    explicit CouponsView(QObject *parent = nullptr);
    ~CouponsView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantList tabs() const;
    QVariantMap counts() const;
    QString query() const;

    // The search of every tab (trimmed); each tab reloads from page 1.
    Q_INVOKABLE void setQuery(const QString &text);
    // Opens the empty form; a coupon saved there reloads every tab.
    Q_INVOKABLE void create();
    QCoro::Task<void> createTask();
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void viewChanged();
    void metaChanged();
    void queryChanged();

protected:
    void attached(Scope &scope) override;

private:
    QPointer<QQuickItem> m_view;
    std::shared_ptr<MarketingMetaController> m_meta;
    std::shared_ptr<MarketingQueryController> m_query;
};

class CouponListView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(CouponList)
    // The tab's status key; empty for every coupon.
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)
    // The tab's item: sheets and toasts open over its window; work stops once it is gone.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    // The ids with a request on its way.
    Q_PROPERTY(QVariantList busyIds READ busyIds NOTIFY busyChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
public:
    explicit CouponListView(QObject *parent = nullptr);
    ~CouponListView() override;

    QString status() const { return m_status; }
    void setStatus(const QString &status);
    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    PagedListModel *model() const { return m_model; }
    QVariantList busyIds() const;
    bool isBusy(qint64 id) const { return m_busy.contains(id); }
    QString query() const;
    SellerCouponsController *list() const { return m_list.get(); }

    // The switch: sends the new value; the card changes only with the server's coupon.
    Q_INVOKABLE void setActive(qint64 id, bool active);
    // Asks, then deletes; a used coupon the server offers to deactivate asks that instead.
    Q_INVOKABLE void remove(qint64 id);
    // The deactivation offer of a used coupon.
    Q_INVOKABLE void deactivate(qint64 id);
    // The form with the coupon, when it may be edited; a coupon saved there reloads every tab.
    Q_INVOKABLE void edit(qint64 id);
    // The menu entry chosen on a card: "edit", "delete" or "deactivate".
    Q_INVOKABLE void choose(qint64 id, const QString &value);
    // Copies the code and says so.
    Q_INVOKABLE void copy(const QString &code);

    QCoro::Task<void> setActiveTask(qint64 id, bool active);
    QCoro::Task<void> removeTask(qint64 id);
    QCoro::Task<void> offerDeactivation(qint64 id, QString message);
    QCoro::Task<void> editTask(qint64 id);
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void statusChanged();
    void viewChanged();
    void busyChanged();
    void queryChanged();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    std::optional<SellerCoupon> find(qint64 id) const;
    void setBusy(qint64 id, bool on);
    bool shown() const { return m_view != nullptr; }

    QString m_status;
    bool m_statusSet = false;
    QPointer<QQuickItem> m_view;
    PagedListModel *m_model;
    std::shared_ptr<SellerCouponsController> m_list;
    std::shared_ptr<MarketingQueryController> m_query;
    QSet<qint64> m_busy;
};

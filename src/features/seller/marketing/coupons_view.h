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
#include "features/seller/marketing/marketing_tabs_view.h"
#include "features/seller/marketing/seller_coupon.h"

#include <QCoroTask>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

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

class CouponsView : public MarketingSearchTabsView {
    Q_OBJECT
    QML_NAMED_ELEMENT(CouponsState)
public:
    explicit CouponsView(QObject *parent = nullptr);
    ~CouponsView() override;

    // Opens the empty form; a coupon saved there reloads every tab.
    Q_INVOKABLE void create();
    QCoro::Task<void> createTask();
    void attachToScope(Scope *scope) { attachTo(scope); }

protected:
    QList<MarketingOption> builtInTabs() const override;
};

class CouponListView : public MarketingSearchListView {
    Q_OBJECT
    QML_NAMED_ELEMENT(CouponList)
public:
    explicit CouponListView(QObject *parent = nullptr);
    ~CouponListView() override;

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

protected:
    void follow(Scope &scope, const QString &status) override;

private:
    std::optional<SellerCoupon> find(qint64 id) const;

    std::shared_ptr<SellerCouponsController> m_list;
};

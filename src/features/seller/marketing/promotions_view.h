#pragma once
// The promotions page ("/s/promotions") and its tabs, as QML reaches them.
//
//   PromotionsState { view: root }                  (the page: tabs, counts, search, flash filter)
//   PromotionList { status: "live"; view: tab }     (one tab: its list and busy set)
//
// The page watches the promotions' meta, search and flash-sales-only switch while it
// lives; a flip of the switch or a new search reloads every tab from page 1. A tab
// watches its paged list and keeps the ids with a request on its way (a busy card
// shows a spinner in place of its switch); the switch and the deletion show nothing
// ahead of the server's answer. A new flash sale reloads the list and opens its items;
// closing a promotion's items refreshes the tab that opened them.
#include "features/seller/marketing/marketing_tabs_view.h"
#include "features/seller/marketing/seller_promotion.h"

#include <QCoroTask>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class MarketingFlagController;
class SellerPromotionsController;

// What the promotion list shows, worked out from the values alone.
struct PromotionRules {
    // The built-in status tabs after "همه".
    static QList<MarketingOption> builtInTabs();
    // The menu entries: [{value, label}] by the promotion's flags ("items" for a flash
    // sale whose items may be managed).
    static QVariantList menu(const SellerPromotion &promotion);
    // A card: {id, name, isFlashSale, statusLabel, statusColor, isActive, canEdit,
    // canToggle, badge, badgeColor ("#rrggbb", empty for none), summary, counting,
    // deadline, typeLabel, priorityText (empty below 1), noCoupons, itemsText,
    // itemsEnabled, dateRange, menu}.
    static QVariantMap row(const SellerPromotion &promotion);
    static QString key(const SellerPromotion &promotion);
    // The colour value as "#rrggbb"; empty for none.
    static QString colorText(std::optional<quint32> argb);
};

class PromotionsView : public MarketingSearchTabsView {
    Q_OBJECT
    QML_NAMED_ELEMENT(PromotionsState)
    Q_PROPERTY(bool flashOnly READ flashOnly NOTIFY flashOnlyChanged)
public:
    explicit PromotionsView(QObject *parent = nullptr);
    ~PromotionsView() override;

    bool flashOnly() const;

    // Flash sales only, or every promotion; each tab reloads from page 1.
    Q_INVOKABLE void toggleFlashOnly();
    // Opens the empty form; a promotion saved there reloads every tab, and a flash sale
    // whose items may be managed opens its items at once.
    Q_INVOKABLE void create();
    QCoro::Task<void> createTask();
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void flashOnlyChanged();

protected:
    QList<MarketingOption> builtInTabs() const override;
    void attached(Scope &scope) override;

private:
    std::shared_ptr<MarketingFlagController> m_flashOnly;
};

class PromotionListView : public MarketingSearchListView {
    Q_OBJECT
    QML_NAMED_ELEMENT(PromotionList)
public:
    explicit PromotionListView(QObject *parent = nullptr);
    ~PromotionListView() override;

    SellerPromotionsController *list() const { return m_list.get(); }

    // The switch: sends the new value; the card changes only with the server's promotion.
    Q_INVOKABLE void setActive(qint64 id, bool active);
    // Asks, then deletes the promotion with its items.
    Q_INVOKABLE void remove(qint64 id);
    // The form with the promotion, when it may be edited; a save reloads every tab.
    Q_INVOKABLE void edit(qint64 id);
    // The items of a flash sale; their closing refreshes this tab.
    Q_INVOKABLE void openItems(qint64 id);
    // The menu entry chosen on a card: "edit", "items" or "delete".
    Q_INVOKABLE void choose(qint64 id, const QString &value);

    QCoro::Task<void> setActiveTask(qint64 id, bool active);
    QCoro::Task<void> removeTask(qint64 id);
    QCoro::Task<void> editTask(qint64 id);
    QCoro::Task<void> itemsTask(qint64 id);
    void attachToScope(Scope *scope) { attachTo(scope); }

protected:
    void follow(Scope &scope, const QString &status) override;

private:
    std::optional<SellerPromotion> find(qint64 id) const;

    std::shared_ptr<SellerPromotionsController> m_list;
};

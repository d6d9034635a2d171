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
#include "core/scope/scope_element.h"
#include "features/seller/marketing/seller_promotion.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class MarketingFlagController;
class MarketingMetaController;
class MarketingQueryController;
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

class PromotionsView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(PromotionsState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // [{key, label}]: "همه" first.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY metaChanged)
    // Key ("all" for the first tab) -> count, only the keys the meta counts.
    Q_PROPERTY(QVariantMap counts READ counts NOTIFY metaChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(bool flashOnly READ flashOnly NOTIFY flashOnlyChanged)
public:
    explicit PromotionsView(QObject *parent = nullptr);
    ~PromotionsView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantList tabs() const;
    QVariantMap counts() const;
    QString query() const;
    bool flashOnly() const;

    // The search of every tab (trimmed); each tab reloads from page 1.
    Q_INVOKABLE void setQuery(const QString &text);
    // Flash sales only, or every promotion; each tab reloads from page 1.
    Q_INVOKABLE void toggleFlashOnly();
    // Opens the empty form; a promotion saved there reloads every tab, and a flash sale
    // whose items may be managed opens its items at once.
    Q_INVOKABLE void create();
    QCoro::Task<void> createTask();
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void viewChanged();
    void metaChanged();
    void queryChanged();
    void flashOnlyChanged();

protected:
    void attached(Scope &scope) override;

private:
    QPointer<QQuickItem> m_view;
    std::shared_ptr<MarketingMetaController> m_meta;
    std::shared_ptr<MarketingQueryController> m_query;
    std::shared_ptr<MarketingFlagController> m_flashOnly;
};

class PromotionListView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(PromotionList)
    // The tab's status key; empty for every promotion.
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)
    // The tab's item: sheets and toasts open over its window; work stops once it is gone.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    // The ids with a request on its way.
    Q_PROPERTY(QVariantList busyIds READ busyIds NOTIFY busyChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
public:
    explicit PromotionListView(QObject *parent = nullptr);
    ~PromotionListView() override;

    QString status() const { return m_status; }
    void setStatus(const QString &status);
    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    PagedListModel *model() const { return m_model; }
    QVariantList busyIds() const;
    bool isBusy(qint64 id) const { return m_busy.contains(id); }
    QString query() const;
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

signals:
    void statusChanged();
    void viewChanged();
    void busyChanged();
    void queryChanged();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    std::optional<SellerPromotion> find(qint64 id) const;
    void setBusy(qint64 id, bool on);
    bool shown() const { return m_view != nullptr; }

    QString m_status;
    bool m_statusSet = false;
    QPointer<QQuickItem> m_view;
    PagedListModel *m_model;
    std::shared_ptr<SellerPromotionsController> m_list;
    std::shared_ptr<MarketingQueryController> m_query;
    QSet<qint64> m_busy;
};

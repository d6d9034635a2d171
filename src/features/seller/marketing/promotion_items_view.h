#pragma once
// The items of one flash sale ("/s/promotions/:id/items") as QML reaches them:
//
//   PromotionItems { promotionId: root.promotionId; promotion: root.promotion; view: root }
//
// The list is the promotion's paged items (one list per promotion id, alive while a
// page watches it); the page's subtitle is the passed promotion's name, else the name
// in the summary the items' answers carry. Adding picks a variant of the inventory,
// then asks its special price and quota in the values sheet; editing asks them again;
// deleting asks first. Nothing changes ahead of the server's answer: the new item goes
// first in the list, an edited one takes its place, a deleted one leaves it.
#include "core/scope/scope_element.h"
#include "core/utils/busy_ids.h"
#include "features/seller/marketing/promotion_item.h"
#include "shared/paged_notifier/paged_list_model.h"
#include "shared/paged_notifier/paged_notifier.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Scope;
class SellerMarketingRepository;

// The paged items of one promotion, with the promotion's summary that the pages' meta
// carries ("promotion"; the empty object until a page brings one).
class PromotionItemsController : public PagedNotifier<SellerPromotionItem> {
public:
    PromotionItemsController(qint64 promotionId, SellerMarketingRepository *repository, QObject *parent = nullptr);
    qint64 promotionId() const { return m_promotionId; }
    const JsonValue &summary() const { return m_summary; }

    // Sends the new item; the server's item goes first in the list. Failures reach the caller.
    QCoro::Task<SellerPromotionItem> add(std::optional<qint64> quota, std::optional<qint64> specialPriceToman, qint64 variantId);
    // Sends the values; the server's item replaces every item of that id.
    QCoro::Task<SellerPromotionItem> edit(qint64 itemId, std::optional<qint64> quota, std::optional<qint64> specialPriceToman);
    // Deletes the item; every item of that id leaves the list.
    QCoro::Task<void> remove(qint64 itemId);

protected:
    QCoro::Task<PagedList<SellerPromotionItem>> fetch(int page) override;

private:
    qint64 m_promotionId;
    QPointer<SellerMarketingRepository> m_repository;
    JsonValue m_summary = JsonValue::object();
};

std::shared_ptr<PromotionItemsController> promotionItemsProvider(Scope &scope, qint64 promotionId);

class PromotionItemsView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(PromotionItems)
    Q_PROPERTY(qint64 promotionId READ promotionId WRITE setPromotionId NOTIFY promotionIdChanged)
    // The route's extra: the SellerPromotion the opener passed; anything else counts as none.
    Q_PROPERTY(QVariant promotion READ promotion WRITE setPromotion NOTIFY subtitleChanged)
    // The page: sheets and toasts open over its window; work stops once it is gone.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)
    // The ids with a request on its way.
    Q_PROPERTY(QVariantList busyIds READ busyIds NOTIFY busyChanged)
public:
    explicit PromotionItemsView(QObject *parent = nullptr);
    ~PromotionItemsView() override;

    qint64 promotionId() const { return m_promotionId; }
    void setPromotionId(qint64 id);
    QVariant promotion() const { return m_promotion; }
    void setPromotion(const QVariant &promotion);
    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    PagedListModel *model() const { return m_model; }
    QString subtitle() const;
    QVariantList busyIds() const;
    PromotionItemsController *list() const { return m_list.get(); }

    // Picks a variant, asks its values, adds it.
    Q_INVOKABLE void add();
    // Asks the values of a picked variant (the variant picker's row: {variantId,
    // productName, variantLabel, price}) and adds it.
    Q_INVOKABLE void addVariant(const QVariantMap &row);
    // Asks the item's values again, when it may be edited.
    Q_INVOKABLE void edit(qint64 id);
    // Asks, then deletes, when it may be deleted.
    Q_INVOKABLE void remove(qint64 id);
    // The menu entry chosen on a card: "edit" or "delete".
    Q_INVOKABLE void choose(qint64 id, const QString &value);

    QCoro::Task<void> addTask();
    QCoro::Task<void> addVariantTask(qint64 variantId, QString productName, std::optional<QString> variantLabel, Rial price);
    QCoro::Task<void> editTask(qint64 id);
    QCoro::Task<void> removeTask(qint64 id);
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void promotionIdChanged();
    void viewChanged();
    void subtitleChanged();
    void busyChanged();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    std::optional<SellerPromotionItem> find(qint64 id) const;
    void setBusy(qint64 id, bool on);
    bool isBusy(qint64 id) const { return m_busy.contains(id); }
    // Opens the values sheet; none when it was closed without values or the page is gone.
    QCoro::Task<std::optional<ItemValues>> askValues(QString title, QString heading, Rial regular,
                                                     std::optional<qint64> specialPriceToman, std::optional<qint64> quota,
                                                     qint64 sold);

    qint64 m_promotionId = 0;
    bool m_idSet = false;
    QVariant m_promotion;
    QPointer<QQuickItem> m_view;
    PagedListModel *m_model;
    std::shared_ptr<PromotionItemsController> m_list;
    QMetaObject::Connection m_listLink;
    BusyIds m_busy;
    bool m_adding = false;
};

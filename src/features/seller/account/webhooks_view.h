#pragma once
// The webhooks page ("/s/webhooks") and one webhook's page ("/s/webhooks/:id").
//
//   WebhooksState { view: root }                          (the list)
//   WebhookDetailState { view: root; webhookId: id }      (one webhook and its deliveries)
//
// Both watch webhooksProvider: there is no endpoint for one webhook, the detail finds
// its webhook in the list, so a change made there reaches the list below it. A new or
// rotated signing secret goes from the answer straight into the show-once dialog and is
// kept nowhere: not in the list, a provider, a toast or a log line.
#include "core/async/async_value.h"
#include "core/scope/scope_element.h"
#include "features/seller/account/webhooks.h"
#include "features/seller/finance/fin_paged_notifier.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <memory>

class Scope;
class SellerAccountRepository;

using WebhooksValue = AsyncValue<FinWebhooks>;
// Lives while a page watches it.
std::shared_ptr<WebhooksValue> webhooksProvider(Scope &scope);

// One webhook's delivery log, page by page.
class DeliveriesController : public FinPagedNotifier<FinDelivery> {
public:
    DeliveriesController(SellerAccountRepository *repository, qint64 webhookId, QObject *parent = nullptr);

protected:
    QCoro::Task<PagedList<FinDelivery>> fetchPage(int page) override;

private:
    QPointer<SellerAccountRepository> m_repository;
    qint64 m_webhookId;
};

// By webhook id, while its page is open.
std::shared_ptr<DeliveriesController> deliveriesProvider(Scope &scope, qint64 webhookId);

class WebhooksView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(WebhooksState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // {state: "loading" | "error" | "data", error, note, hooks: [cards], canCreate};
    // a reload keeps the data.
    Q_PROPERTY(QVariantMap page READ page NOTIFY pageChanged)
    Q_PROPERTY(bool creating READ creating NOTIFY creatingChanged)
public:
    explicit WebhooksView(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantMap page() const;
    bool creating() const { return m_creating; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void create();
    QCoro::Task<void> createTask();

signals:
    void viewChanged();
    void pageChanged();
    void creatingChanged();

protected:
    void attached(Scope &scope) override;

private:
    QPointer<QQuickItem> m_view;
    std::shared_ptr<WebhooksValue> m_hooks;
    bool m_creating = false;
};

class WebhookDetailView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(WebhookDetailState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(qint64 webhookId READ webhookId WRITE setWebhookId NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    // {state: "loading" | "error" | "missing" | "found", error, card, canEdit, canTest,
    //  canRotate, canDelete}; a found webhook stays while the list reloads or fails.
    Q_PROPERTY(QVariantMap hook READ hook NOTIFY hookChanged)
    // A test, a rotation, a deletion or a redelivery is running.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    explicit WebhookDetailView(QObject *parent = nullptr);
    ~WebhookDetailView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    qint64 webhookId() const { return m_id; }
    void setWebhookId(qint64 id);
    PagedListModel *model() const { return m_model; }
    QVariantMap hook() const;
    bool busy() const { return m_busy; }

    // The webhook list again, then page 1 of the deliveries.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void edit();
    Q_INVOKABLE void test();
    Q_INVOKABLE void rotate();
    Q_INVOKABLE void remove();
    Q_INVOKABLE void redeliver(qint64 deliveryId);

    QCoro::Task<void> refreshTask();
    QCoro::Task<void> editTask();
    QCoro::Task<void> testTask();
    QCoro::Task<void> rotateTask();
    QCoro::Task<void> removeTask();
    QCoro::Task<void> redeliverTask(qint64 deliveryId);

signals:
    void viewChanged();
    void hookChanged();
    void busyChanged();

protected:
    void attached(Scope &scope) override;

private:
    // The webhook of this page, when the list has it.
    std::optional<FinWebhook> found() const;
    // A guarded step begins only while nothing else runs, and makes the page busy.
    bool beginGuarded();
    // Ends it: its failure as a toast, busy cleared.
    void endGuarded(std::exception_ptr failure);
    void setBusy(bool on);

    QPointer<QQuickItem> m_view;
    qint64 m_id = 0;
    PagedListModel *m_model;
    std::shared_ptr<WebhooksValue> m_hooks;
    std::shared_ptr<DeliveriesController> m_deliveries;
    bool m_busy = false;
};

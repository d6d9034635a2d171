#pragma once
// The paged lists of the customer account: orders per status tab (with the counts of
// every tab), notifications, tickets, return requests, disputes and the customer's
// own reviews. Each lives while a screen watches it.
#include "features/customer/account/models/account_records.h"
#include "features/customer/account/models/order_models.h"
#include "features/customer/catalog/review_models.h"
#include "shared/paged_notifier/paged_notifier.h"
#include "shared/thread/support_models.h"

#include <QPointer>
#include <memory>

class AccountSession;
class Scope;

// A paged list of the account: it reads its repository from the scope when a page
// is fetched, and applies nothing of a previous session.
template <class T>
class AccountList : public PagedNotifier<T> {
public:
    AccountList(Scope &scope, QObject *parent = nullptr);

protected:
    Scope &scope() const { return *m_scope; }
    bool inSession() const;

private:
    Scope *m_scope;
    QPointer<AccountSession> m_session;
    quint64 m_sessionNumber;
};

class OrdersController : public AccountList<OrderCard> {
public:
    OrdersController(Scope &scope, QString statusKey, QObject *parent = nullptr);
    const QString &statusKey() const { return m_statusKey; }

protected:
    // The page of the tab; counts in the answer replace the order counts.
    QCoro::Task<PagedList<OrderCard>> fetch(int page) override;

private:
    QString m_statusKey;
};

class NotificationsController : public AccountList<AppNotification> {
public:
    using AccountList::AccountList;
    // Shows the notification read and lowers the unread badge at once, then tells
    // the server; a failure there changes nothing back. Nothing for a read one.
    void markRead(const AppNotification &notification);
    // Shows every notification read and the badge at 0 at once, then tells the
    // server; the failure reaches the caller and the local change stays.
    QCoro::Task<void> markAllRead();

protected:
    QCoro::Task<PagedList<AppNotification>> fetch(int page) override;
};

class TicketsController : public AccountList<Ticket> {
public:
    using AccountList::AccountList;

protected:
    QCoro::Task<PagedList<Ticket>> fetch(int page) override;
};

class ReturnsController : public AccountList<ReturnRequest> {
public:
    using AccountList::AccountList;

protected:
    QCoro::Task<PagedList<ReturnRequest>> fetch(int page) override;
};

class DisputesController : public AccountList<Dispute> {
public:
    using AccountList::AccountList;

protected:
    QCoro::Task<PagedList<Dispute>> fetch(int page) override;
};

class MyReviewsController : public AccountList<Review> {
public:
    using AccountList::AccountList;

protected:
    QCoro::Task<PagedList<Review>> fetch(int page) override;
};

std::shared_ptr<OrdersController> ordersProvider(Scope &scope, const QString &statusKey);
std::shared_ptr<NotificationsController> notificationsProvider(Scope &scope);
std::shared_ptr<TicketsController> ticketsProvider(Scope &scope);
std::shared_ptr<ReturnsController> returnsProvider(Scope &scope);
std::shared_ptr<DisputesController> disputesProvider(Scope &scope);
std::shared_ptr<MyReviewsController> myReviewsProvider(Scope &scope);

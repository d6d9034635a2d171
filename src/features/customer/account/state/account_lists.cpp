/*
 * Fetches the pages of the customer's account lists and keeps the order counts and the unread
 * badge in step with them. A list notes the session number when it is made, and inSession()
 * compares that number later, so an answer can be recognised as belonging to an earlier session.
 * The fetch overrides look their repository up in the scope and hand back one page to
 * PagedNotifier. The provider functions at the end create the lists under scope names that
 * AccountSession::holderNames() repeats, which is how a session change finds and drops them.
 */
#include "features/customer/account/state/account_lists.h"

#include "core/cart/badge_counters.h"
#include "core/scope/scope.h"
#include "features/customer/account/data/account_repository.h"
#include "features/customer/account/data/orders_repository.h"
#include "features/customer/account/data/support_repository.h"
#include "features/customer/account/state/account_holders.h"
#include "features/customer/account/state/account_session.h"

#include <QDebug>

// The session number is read through m_session, so m_session has to stay declared before
// m_sessionNumber in the class; members are initialised in declaration order.
template <class T>
AccountList<T>::AccountList(Scope &scope, QObject *parent)
    : PagedNotifier<T>(parent)
    , m_scope(&scope)
    , m_session(accountSessionProvider(scope))
    , m_sessionNumber(m_session->number())
{
}

template <class T>
bool AccountList<T>::inSession() const
{
    // The QPointer turns null when the session object is destroyed, and a list without a session
    // counts as out of session.
    return m_session && m_session->isCurrent(m_sessionNumber);
}

// The template's members are defined in this source file, so a list of another record type needs
// its own instantiation here or it fails to link.
template class AccountList<OrderCard>;
template class AccountList<AppNotification>;
template class AccountList<Ticket>;
template class AccountList<ReturnRequest>;
template class AccountList<Dispute>;
template class AccountList<Review>;

OrdersController::OrdersController(Scope &scope, QString statusKey, QObject *parent)
    : AccountList<OrderCard>(scope, parent), m_statusKey(std::move(statusKey))
{
}

QCoro::Task<PagedList<OrderCard>> OrdersController::fetch(int page)
{
    // The controller can be destroyed while the request is under way. The guard and the local copy
    // of the status live in the coroutine frame, not in the object.
    QPointer<OrdersController> self(this);
    const QString status = m_statusKey;
    OrdersRepository *repository = ordersRepositoryProvider(scope());
    OrdersPage answer = co_await repository->list(page, status);
    // self is tested first because inSession() reads members. An answer that arrives after a
    // session change, or one without counts, leaves the order counts as they are; the page is
    // returned in either case.
    if (self && inSession() && !answer.counts.isEmpty())
        orderCountsProvider(self->scope())->setState(answer.counts);
    co_return answer.page;
}

void NotificationsController::markRead(const AppNotification &notification)
{
    // Without this check a second tap on a read notification would lower the badge again.
    if (notification.isRead())
        return;
    // The reference may point into the list that replaceWhere is about to change, so the id is
    // copied first.
    const QString id = notification.id;
    replaceWhere([id](const AppNotification &n) { return n.id == id; },
                 [](const AppNotification &n) { return n.markRead(); });
    UnreadNotificationsController *badge = unreadNotificationsProvider(scope());
    badge->set(badge->count() - 1);
    AccountRepository *repository = accountRepositoryProvider(scope());
    const QStringList ids{id};
    // The coroutine takes its values as parameters, which are copied into its frame; captures
    // would die with the temporary lambda at the first suspension. Nobody awaits the task, so the
    // failure has to be caught inside.
    [](AccountRepository *repository, QStringList ids) -> QCoro::Task<void> {
        try {
            co_await repository->markRead(ids);
        } catch (const std::exception &e) {
            qDebug().noquote() << "Notifications: mark read failed (" << e.what() << ")";
        }
    }(repository, ids);
}

QCoro::Task<void> NotificationsController::markAllRead()
{
    replaceWhere([](const AppNotification &) { return true; }, [](const AppNotification &n) { return n.markRead(); });
    unreadNotificationsProvider(scope())->reset();
    AccountRepository *repository = accountRepositoryProvider(scope());
    // A named local stays in the coroutine frame for the whole await, even if the repository keeps
    // a reference to it.
    const QStringList all;
    co_await repository->markRead(all);
}

QCoro::Task<PagedList<AppNotification>> NotificationsController::fetch(int page)
{
    // No member is touched after the await, so this fetch needs no guard like the one in
    // OrdersController::fetch. The same holds for the fetches below.
    AccountRepository *repository = accountRepositoryProvider(scope());
    co_return co_await repository->notifications(page);
}

QCoro::Task<PagedList<Ticket>> TicketsController::fetch(int page)
{
    SupportRepository *repository = supportRepositoryProvider(scope());
    co_return co_await repository->tickets(page);
}

QCoro::Task<PagedList<ReturnRequest>> ReturnsController::fetch(int page)
{
    SupportRepository *repository = supportRepositoryProvider(scope());
    co_return co_await repository->returns(page);
}

QCoro::Task<PagedList<Dispute>> DisputesController::fetch(int page)
{
    SupportRepository *repository = supportRepositoryProvider(scope());
    co_return co_await repository->disputes(page);
}

QCoro::Task<PagedList<Review>> MyReviewsController::fetch(int page)
{
    AccountRepository *repository = accountRepositoryProvider(scope());
    co_return co_await repository->myReviews(page);
}

std::shared_ptr<OrdersController> ordersProvider(Scope &scope, const QString &statusKey)
{
    // The status key selects the member of the "orders" family, so two tabs have separate
    // controllers and page positions.
    return scope.watchFamily<OrdersController>(QStringLiteral("orders"), statusKey, [](Scope &s, const QString &key) {
        return new OrdersController(s, key);
    });
}

namespace {
// Serves the lists that need nothing but the scope. The name must also stand in
// AccountSession::holderNames(), otherwise the list would outlive a change of customer.
template <class T>
std::shared_ptr<T> watchedList(Scope &scope, const char *name)
{
    return scope.watch<T>(QString::fromLatin1(name), [](Scope &s) { return new T(s); });
}
} // namespace

std::shared_ptr<NotificationsController> notificationsProvider(Scope &scope)
{
    return watchedList<NotificationsController>(scope, "notifications");
}

std::shared_ptr<TicketsController> ticketsProvider(Scope &scope)
{
    return watchedList<TicketsController>(scope, "tickets");
}

std::shared_ptr<ReturnsController> returnsProvider(Scope &scope)
{
    return watchedList<ReturnsController>(scope, "returns");
}

std::shared_ptr<DisputesController> disputesProvider(Scope &scope)
{
    return watchedList<DisputesController>(scope, "disputes");
}

std::shared_ptr<MyReviewsController> myReviewsProvider(Scope &scope)
{
    return watchedList<MyReviewsController>(scope, "myReviews");
}

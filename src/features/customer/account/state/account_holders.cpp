/*
 * Changes the account's records on the server and keeps the copies shown in the views in step, and
 * finds or builds each holder in a scope. An operation sends its request through a repository or
 * the API client and shows the answer only while the holder exists and its session lasts. Order,
 * ticket and dispute changes show once the server has answered; deleting an address, choosing the
 * default and saving notification settings show first and are sent after. These last count their
 * changes to know the newest, and a stale flag asks for a reload when nothing is on its way.
 */
#include "features/customer/account/state/account_holders.h"

#include "core/api/api_client.h"
#include "core/async/shared_pending.h"
#include <QCoroSignal>
#include <utility>
#include "core/auth/auth_controller.h"
#include "core/scope/scope.h"
#include "features/customer/account/data/account_repository.h"
#include "features/customer/account/data/orders_repository.h"
#include "features/customer/account/data/support_repository.h"
#include "features/customer/account/state/account_lists.h"

namespace {
// loadPrefs() reads from this path and NotificationPrefsController::save() writes to it, so both
// work on the same record.
const QString kSettingsPath = QStringLiteral("/profile/notification-settings");

// T has to be named at the call: it cannot be deduced from a lambda that is still to be converted
// to a std::function.
template <class T>
std::shared_ptr<T> watched(Scope &scope, const char *name, std::function<T *(Scope &)> make)
{
    return scope.watch<T>(QString::fromLatin1(name), make);
}

// For records that are only loaded and have no operations of their own: the holder is a bare
// AccountValue around the given load function.
template <class T>
std::shared_ptr<AccountValue<T>> plain(Scope &scope, const char *name, std::function<QCoro::Task<T>(Scope &)> load)
{
    return scope.watch<AccountValue<T>>(QString::fromLatin1(name), [load](Scope &s) {
        // The holder keeps its loader after this callback has returned, so load is copied into it
        // and the scope is held by address; the scope has to outlive the holder.
        Scope *where = &s;
        return new AccountValue<T>(accountSessionProvider(s), [where, load] { return load(*where); });
    });
}

QCoro::Task<NotificationPrefs> loadPrefs(Scope *scope)
{
    ApiClient *api = apiClientProvider(*scope);
    const ApiResponse response = co_await api->get(kSettingsPath);
    co_return NotificationPrefs::fromJson(response.dataMap());
}
} // namespace

// --- profile ---

ProfileController::ProfileController(Scope &scope, QObject *parent) : StateHolder<bool>(false, parent), m_scope(scope) {}

QCoro::Task<void> ProfileController::update(QString name, QString nationalCode, std::optional<QString> birthDate,
                                            std::optional<QString> gender, bool newsletter)
{
    AccountRepository *repository = accountRepositoryProvider(m_scope);
    // Captured by value, so the call carries its own copies of the fields while send() waits.
    std::function<QCoro::Task<User>()> call = [=] {
        return repository->updateProfile(name, nationalCode, birthDate, gender, newsletter);
    };
    co_await send(std::move(call));
}

QCoro::Task<void> ProfileController::uploadAvatar(QString path)
{
    AccountRepository *repository = accountRepositoryProvider(m_scope);
    std::function<QCoro::Task<User>()> call = [=] { return repository->uploadAvatar(path); };
    co_await send(std::move(call));
}

// Common path of both profile operations: raises the busy flag, waits for the saved user, hands it
// to the auth controller and lowers the flag, on failure too. The error is kept until then and
// thrown on to the caller.
QCoro::Task<void> ProfileController::send(std::function<QCoro::Task<User>()> call)
{
    QPointer<ProfileController> self(this);
    QPointer<AccountSession> session(accountSessionProvider(m_scope));
    // Taken before the request leaves, so that an answer arriving in a later session is recognised
    // and does not replace that session's user.
    const quint64 number = session->number();
    setState(true);
    std::exception_ptr failure;
    std::optional<User> user;
    try {
        user.emplace(co_await call());
    } catch (...) {
        failure = std::current_exception();
    }
    // The holder may be destroyed during the wait; from here members are touched only behind this
    // check.
    if (self) {
        if (user && stillFor(self, session, number))
            authControllerProvider(m_scope)->updateUser(*user);
        // Comes after updateUser(), so whoever reacts to the flag going down already finds the new
        // user.
        setState(false);
    }
    if (failure)
        std::rethrow_exception(failure);
}

// --- details ---

OrderDetailController::OrderDetailController(Scope &scope, QString number, QObject *parent)
    : AccountValue<OrderDetail>(accountSessionProvider(scope),
                                [where = &scope, number] { return ordersRepositoryProvider(*where)->detail(number); }, parent)
    , m_scope(scope)
    , m_number(std::move(number))
{
}

QCoro::Task<void> OrderDetailController::cancel(QString reason)
{
    // inSession() is a member, so after the wait the guard has to be asked first; the same order
    // is kept in every operation below.
    QPointer<OrderDetailController> self(this);
    OrdersRepository *repository = ordersRepositoryProvider(m_scope);
    OrderDetail detail = co_await repository->cancel(m_number, reason);
    if (self && inSession()) {
        setValue(std::move(detail));
        // The order lists hold their own copies of this order, which setValue() does not touch.
        m_scope.invalidateAll(QStringLiteral("orders"));
    }
}

// Cancels one parcel, yet the answer is the whole order, so it replaces the value just as in
// cancel().
QCoro::Task<void> OrderDetailController::cancelParcel(QString parcelNumber, QString reason)
{
    QPointer<OrderDetailController> self(this);
    OrdersRepository *repository = ordersRepositoryProvider(m_scope);
    OrderDetail detail = co_await repository->cancelParcel(m_number, parcelNumber, reason);
    if (self && inSession()) {
        setValue(std::move(detail));
        m_scope.invalidateAll(QStringLiteral("orders"));
    }
}

// The loader captures number by copy while the base is built, which happens before m_number takes
// the string by move; it uses scope directly because m_scope is not bound yet at that point.
TicketDetailController::TicketDetailController(Scope &scope, QString number, QObject *parent)
    : AccountValue<Ticket>(accountSessionProvider(scope),
                           [where = &scope, number] { return supportRepositoryProvider(*where)->ticket(number); }, parent)
    , m_scope(scope)
    , m_number(std::move(number))
{
}

// Waits for the ticket a reply, close or reopen answers with and makes it the value. A failed call
// throws out of the co_await, so the ticket shown stays as it was and the caller gets the error.
QCoro::Task<void> TicketDetailController::apply(QCoro::Task<Ticket> call)
{
    QPointer<TicketDetailController> self(this);
    Ticket ticket = co_await std::move(call);
    if (self && inSession())
        setValue(std::move(ticket));
}

QCoro::Task<void> TicketDetailController::reply(QString message, QStringList attachments)
{
    QCoro::Task<Ticket> call = supportRepositoryProvider(m_scope)->reply(m_number, message, attachments);
    co_await apply(std::move(call));
}

QCoro::Task<void> TicketDetailController::close()
{
    QCoro::Task<Ticket> call = supportRepositoryProvider(m_scope)->close(m_number);
    co_await apply(std::move(call));
}

QCoro::Task<void> TicketDetailController::reopen()
{
    QCoro::Task<Ticket> call = supportRepositoryProvider(m_scope)->reopen(m_number);
    co_await apply(std::move(call));
}

// As with tickets, the base and its loader are built before m_number is moved into place.
DisputeDetailController::DisputeDetailController(Scope &scope, QString number, QObject *parent)
    : AccountValue<Dispute>(accountSessionProvider(scope),
                            [where = &scope, number] { return supportRepositoryProvider(*where)->dispute(number); }, parent)
    , m_scope(scope)
    , m_number(std::move(number))
{
}

// Same contract as the ticket's apply(): the whole dispute is replaced on success, nothing changes
// on failure.
QCoro::Task<void> DisputeDetailController::apply(QCoro::Task<Dispute> call)
{
    QPointer<DisputeDetailController> self(this);
    Dispute dispute = co_await std::move(call);
    if (self && inSession())
        setValue(std::move(dispute));
}

QCoro::Task<void> DisputeDetailController::reply(QString message, QStringList attachments)
{
    QCoro::Task<Dispute> call = supportRepositoryProvider(m_scope)->replyDispute(m_number, message, attachments);
    co_await apply(std::move(call));
}

QCoro::Task<void> DisputeDetailController::close()
{
    QCoro::Task<Dispute> call = supportRepositoryProvider(m_scope)->closeDispute(m_number);
    co_await apply(std::move(call));
}

// --- addresses ---

AddressesController::AddressesController(Scope &scope, QObject *parent)
    : AccountValue<QList<Address>>(accountSessionProvider(scope),
                                   [where = &scope] { return accountRepositoryProvider(*where)->addresses(); }, parent)
    , m_scope(scope)
{
}

// Shows the address only after the server has answered, because a new one gets its id there. A
// failure leaves the list untouched and reaches the caller.
QCoro::Task<Address> AddressesController::save(JsonValue body, std::optional<qint64> id)
{
    QPointer<AddressesController> self(this);
    AccountRepository *repository = accountRepositoryProvider(m_scope);
    Address saved;
    if (id)
        saved = co_await repository->updateAddress(*id, std::move(body));
    else
        saved = co_await repository->createAddress(std::move(body));
    // The address is saved on the server either way, so the caller still gets it; only the local
    // list is left alone.
    if (!self || !inSession())
        co_return saved;
    // Asked before setValue() below, after which there would be a value in any case. The list is
    // also read after the wait, so changes made meanwhile are kept.
    const bool hadList = value().has_value();
    QList<Address> list = current();
    // With an id the entry is replaced in place and keeps its position; an id that is not in the
    // list adds nothing.
    if (!id) {
        list.append(saved);
    } else {
        for (Address &a : list)
            if (a.id == *id)
                a = saved;
    }
    // At most one address may stay the default. With 1 as default and 2 saved as the new default,
    // 1 loses its flag here.
    if (saved.isDefault)
        for (Address &a : list)
            if (a.id != saved.id && a.isDefault)
                a.isDefault = false;
    // Counts as a newer change, so an older delete or default choice that fails later does not put
    // back a list without this address.
    ++m_changes;
    setValue(std::move(list));
    // A first load still on its way was superseded: read the whole book afresh.
    if (!hadList) {
        // settle() reloads now, or leaves it to the last change still on its way.
        m_stale = true;
        settle();
    }
    co_return saved;
}

// Builds the list without the address and lets optimistic() show it before the request is
// answered. An unknown id leaves the list equal, but the request is still sent.
QCoro::Task<void> AddressesController::remove(qint64 id)
{
    QList<Address> next = current();
    next.removeIf([id](const Address &a) { return a.id == id; });
    AccountRepository *repository = accountRepositoryProvider(m_scope);
    std::function<QCoro::Task<void>()> send = [repository, id] { return repository->deleteAddress(id); };
    co_await optimistic(std::move(next), std::move(send));
}

// Sets every flag anew: with 1 as default among 1, 2 and 3, choosing 3 clears 1 and marks 3 in one
// pass.
QCoro::Task<void> AddressesController::setDefault(qint64 id)
{
    QList<Address> next = current();
    for (Address &a : next)
        a.isDefault = a.id == id;
    AccountRepository *repository = accountRepositoryProvider(m_scope);
    std::function<QCoro::Task<void>()> send = [repository, id] { return repository->setDefaultAddress(id); };
    co_await optimistic(std::move(next), std::move(send));
}

// Shows next at once, sends the change and repairs the list on failure. Example: from A, B, C, A
// is deleted (change 1), then B (change 2). If 1 fails, it is no longer the newest, so C alone
// stays shown and the list is marked stale; when 2 is done, nothing is on its way and the server's
// list is read.
QCoro::Task<void> AddressesController::optimistic(QList<Address> next, std::function<QCoro::Task<void>()> send)
{
    QPointer<AddressesController> self(this);
    // Has to be taken before setValue() below, or there would be nothing to go back to.
    const QList<Address> before = current();
    const quint64 mine = ++m_changes;
    // A reload on its way is superseded by this change; read again after it.
    if (state().loading())
        m_stale = true;
    setValue(std::move(next));
    ++m_inFlight;
    std::exception_ptr failure;
    try {
        co_await send();
    } catch (...) {
        // Kept rather than handled here, so the count goes down and settle() runs on both outcomes
        // before the caller sees the error.
        failure = std::current_exception();
    }
    if (self && inSession()) {
        --m_inFlight;
        if (failure) {
            // A newer change has already built on this one's list; putting the old list back would
            // wipe it out.
            if (mine == m_changes)
                setValue(before);
            // Even a restored list may hold an earlier change that was never confirmed, so the
            // server is asked in any case.
            m_stale = true;
        }
        settle();
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Reloads when the list is stale and no change is pending. Reading earlier could bring a list that
// lacks a change still on its way, and the address would jump back.
void AddressesController::settle()
{
    if (m_inFlight > 0 || !m_stale)
        return;
    // Cleared before the reload, so a change that fails while it runs can ask for another.
    m_stale = false;
    reloadFromServer();
}

QCoro::Task<void> AddressesController::reloadFromServer()
{
    co_await refresh();
}

// --- notification settings ---

NotificationPrefsController::NotificationPrefsController(Scope &scope, QObject *parent)
    : AccountValue<NotificationPrefs>(accountSessionProvider(scope), [where = &scope] { return loadPrefs(where); }, parent)
    , m_scope(scope)
{
}

// Shows the settings at once, then waits for its place in line. Example: saves 1, 2 and 3 are made
// quickly. 1 is sent; 2 finds on its turn that the newest is 3 and sends nothing; 3 is sent and
// its answer is shown. The answer of 1 is ignored.
QCoro::Task<void> NotificationPrefsController::save(NotificationPrefs prefs)
{
    QPointer<NotificationPrefsController> self(this);
    const std::optional<NotificationPrefs> before = value();
    // The save's own number; comparing it with m_saves later tells whether a newer save was made.
    const quint64 mine = ++m_saves;
    if (state().loading())
        m_stale = true;
    setValue(prefs);
    // Counts waiting saves as well as sent ones, so no reload runs between two saves in line.
    ++m_inFlight;
    // One save is sent at a time, so that the server applies them in the order they
    // were made; a save that a newer one replaced while it waited is not sent at all.
    std::shared_ptr<LineTurn> previous = std::exchange(m_lastTurn, std::make_shared<LineTurn>());
    // A copy of its own, because m_lastTurn moves on with the next save and goes away with the
    // holder, while this turn must still be ended.
    const std::shared_ptr<LineTurn> turn = m_lastTurn;
    co_await waitForTurn(std::move(previous));
    std::exception_ptr failure;
    std::optional<NotificationPrefs> answer;
    if (self && mine == m_saves) {
        ApiClient *api = apiClientProvider(m_scope);
        JsonValue body = prefs.toJson();
        try {
            const ApiResponse response = co_await api->put(kSettingsPath, std::move(body));
            const JsonValue &data = response.dataMap();
            // An empty answer is no settings record; the values already shown are kept.
            if (!data.empty())
                answer = NotificationPrefs::fromJson(data);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (self && inSession()) {
        --m_inFlight;
        if (failure) {
            // before is empty when nothing had been loaded; then there is nothing to put back and
            // the reload alone corrects the view.
            if (mine == m_saves && before)
                setValue(*before);
            m_stale = true;
        } else if (answer && mine == m_saves) {
            setValue(*answer);
        }
        // The last save to finish does the reload, also for a failure of an earlier one.
        if (m_inFlight == 0 && m_stale) {
            m_stale = false;
            reload();
        }
    }
    // The next save in line goes on (also when this holder is gone).
    turn->end();
    // Thrown only after the turn has ended; otherwise one failed save would hold up those behind
    // it.
    if (failure)
        std::rethrow_exception(failure);
}

// --- providers ---

OrderCountsController *orderCountsProvider(Scope &scope)
{
    // Starts with an empty map, for which count() gives 0 for any key. The scope keeps the holder
    // and callers get a plain pointer they do not own.
    return scope.kept<OrderCountsController>(QStringLiteral("orderCounts"),
                                             [](Scope &) { return new OrderCountsController(QMap<QString, int>()); });
}

ProfileController *profileControllerProvider(Scope &scope)
{
    return scope.kept<ProfileController>(QStringLiteral("profileController"), [](Scope &s) { return new ProfileController(s); });
}

// One holder for each order number; the key passed to the callback is that number. The caller
// holds the returned pointer for as long as it watches.
std::shared_ptr<OrderDetailController> orderDetailProvider(Scope &scope, const QString &number)
{
    return scope.watchFamily<OrderDetailController>(QStringLiteral("orderDetail"), number, [](Scope &s, const QString &key) {
        return new OrderDetailController(s, key);
    });
}

std::shared_ptr<TicketDetailController> ticketProvider(Scope &scope, const QString &number)
{
    return scope.watchFamily<TicketDetailController>(QStringLiteral("ticket"), number, [](Scope &s, const QString &key) {
        return new TicketDetailController(s, key);
    });
}

std::shared_ptr<DisputeDetailController> disputeProvider(Scope &scope, const QString &number)
{
    return scope.watchFamily<DisputeDetailController>(QStringLiteral("dispute"), number, [](Scope &s, const QString &key) {
        return new DisputeDetailController(s, key);
    });
}

std::shared_ptr<AddressesController> addressesProvider(Scope &scope)
{
    return watched<AddressesController>(scope, "addresses", [](Scope &s) { return new AddressesController(s); });
}

std::shared_ptr<NotificationPrefsController> notificationPrefsProvider(Scope &scope)
{
    return watched<NotificationPrefsController>(scope, "notificationPrefs",
                                                [](Scope &s) { return new NotificationPrefsController(s); });
}

std::shared_ptr<AlertsHolder> alertsProvider(Scope &scope)
{
    return plain<QList<ProductAlert>>(scope, "alerts", [](Scope &s) { return accountRepositoryProvider(s)->alerts(); });
}

// The devices come from the auth repository, unlike the other plain records, which the account
// repository loads.
std::shared_ptr<DevicesHolder> devicesProvider(Scope &scope)
{
    return plain<QList<AppDevice>>(scope, "devices", [](Scope &s) { return authRepositoryProvider(s)->devices(); });
}

std::shared_ptr<PointsHolder> pointsProvider(Scope &scope)
{
    return plain<PointsInfo>(scope, "points", [](Scope &s) { return accountRepositoryProvider(s)->points(); });
}

std::shared_ptr<ReferralHolder> referralProvider(Scope &scope)
{
    return plain<ReferralInfo>(scope, "referral", [](Scope &s) { return accountRepositoryProvider(s)->referral(); });
}

std::shared_ptr<WalletHolder> walletProvider(Scope &scope)
{
    return plain<WalletInfo>(scope, "wallet", [](Scope &s) { return accountRepositoryProvider(s)->wallet(); });
}

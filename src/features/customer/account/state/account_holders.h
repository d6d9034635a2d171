#pragma once
// The account's single-record holders: the order counts per tab, the profile's busy
// flag, the detail of one order, ticket or dispute with their operations, the address
// book, the notification settings and the plain loaded records (alerts, devices,
// points, referral, wallet).
#include "core/async/state_holder.h"
#include "core/auth/auth_repository.h"
#include "features/customer/account/address_models.h"
#include "features/customer/account/models/account_records.h"
#include "features/customer/account/models/order_models.h"
#include "features/customer/account/state/account_value.h"
#include "shared/thread/support_models.h"

#include <QMap>
#include <QStringList>
#include <memory>

struct LineTurn;
class Scope;

// Order counts by status key, written by the orders lists; cleared when the session
// changes.
class OrderCountsController : public StateHolder<QMap<QString, int>> {
    Q_OBJECT
public:
    using StateHolder::StateHolder;
    int count(const QString &key) const { return state().value(key, 0); }
};

// Whether a profile change is being sent.
class ProfileController : public StateHolder<bool> {
    Q_OBJECT
public:
    explicit ProfileController(Scope &scope, QObject *parent = nullptr);
    bool busy() const { return state(); }
    // The saved user replaces the signed-in one (only in the session it was sent in).
    QCoro::Task<void> update(QString name, QString nationalCode, std::optional<QString> birthDate,
                             std::optional<QString> gender, bool newsletter);
    QCoro::Task<void> uploadAvatar(QString path);

private:
    QCoro::Task<void> send(std::function<QCoro::Task<User>()> call);
    Scope &m_scope;
};

class OrderDetailController : public AccountValue<OrderDetail> {
public:
    OrderDetailController(Scope &scope, QString number, QObject *parent = nullptr);
    const QString &number() const { return m_number; }
    // The server's answer becomes the value and every orders tab reloads.
    QCoro::Task<void> cancel(QString reason);
    QCoro::Task<void> cancelParcel(QString parcelNumber, QString reason);

private:
    Scope &m_scope;
    QString m_number;
};

// The ticket and its thread; every operation's answer is the whole ticket.
class TicketDetailController : public AccountValue<Ticket> {
public:
    TicketDetailController(Scope &scope, QString number, QObject *parent = nullptr);
    QCoro::Task<void> reply(QString message, QStringList attachments);
    QCoro::Task<void> close();
    QCoro::Task<void> reopen();

private:
    QCoro::Task<void> apply(QCoro::Task<Ticket> call);
    Scope &m_scope;
    QString m_number;
};

class DisputeDetailController : public AccountValue<Dispute> {
public:
    DisputeDetailController(Scope &scope, QString number, QObject *parent = nullptr);
    QCoro::Task<void> reply(QString message, QStringList attachments);
    QCoro::Task<void> close();

private:
    QCoro::Task<void> apply(QCoro::Task<Dispute> call);
    Scope &m_scope;
    QString m_number;
};

// The address book. Saving waits for the server; deleting and choosing the default
// show at once. Changes apply in the order they were made: an answer or a failure of
// an older change never undoes a newer one. A failure puts the list back only when
// nothing was changed after it, and in any case the list is reloaded from the server
// once no change is on its way.
class AddressesController : public AccountValue<QList<Address>> {
public:
    explicit AddressesController(Scope &scope, QObject *parent = nullptr);
    // Creates (no id) or updates the address; gives the saved one.
    QCoro::Task<Address> save(JsonValue body, std::optional<qint64> id);
    QCoro::Task<void> remove(qint64 id);
    QCoro::Task<void> setDefault(qint64 id);

private:
    QCoro::Task<void> optimistic(QList<Address> next, std::function<QCoro::Task<void>()> send);
    void settle();
    QCoro::Task<void> reloadFromServer();
    QList<Address> current() const { return value().value_or(QList<Address>()); }

    Scope &m_scope;
    quint64 m_changes = 0;  // local changes shown so far
    int m_inFlight = 0;     // changes on their way
    bool m_stale = false;   // a change failed: reload once none is on its way
};

// The notification channels. A save shows at once; saves are sent one after another
// in the order they were made (one replaced while it waited is not sent), only the
// newest save's answer is taken, and a failure puts back the settings shown before it
// when no later save was made, then reloads from the server once no save is on its way.
class NotificationPrefsController : public AccountValue<NotificationPrefs> {
public:
    explicit NotificationPrefsController(Scope &scope, QObject *parent = nullptr);
    QCoro::Task<void> save(NotificationPrefs prefs);

private:
    Scope &m_scope;
    quint64 m_saves = 0;
    int m_inFlight = 0;
    bool m_stale = false;
    std::shared_ptr<LineTurn> m_lastTurn; // the newest save's place in the line
};

using AlertsHolder = AccountValue<QList<ProductAlert>>;
using DevicesHolder = AccountValue<QList<AppDevice>>;
using PointsHolder = AccountValue<PointsInfo>;
using ReferralHolder = AccountValue<ReferralInfo>;
using WalletHolder = AccountValue<WalletInfo>;

OrderCountsController *orderCountsProvider(Scope &scope);
ProfileController *profileControllerProvider(Scope &scope);
std::shared_ptr<OrderDetailController> orderDetailProvider(Scope &scope, const QString &number);
std::shared_ptr<TicketDetailController> ticketProvider(Scope &scope, const QString &number);
std::shared_ptr<DisputeDetailController> disputeProvider(Scope &scope, const QString &number);
std::shared_ptr<AddressesController> addressesProvider(Scope &scope);
std::shared_ptr<NotificationPrefsController> notificationPrefsProvider(Scope &scope);
std::shared_ptr<AlertsHolder> alertsProvider(Scope &scope);
std::shared_ptr<DevicesHolder> devicesProvider(Scope &scope);
std::shared_ptr<PointsHolder> pointsProvider(Scope &scope);
std::shared_ptr<ReferralHolder> referralProvider(Scope &scope);
std::shared_ptr<WalletHolder> walletProvider(Scope &scope);

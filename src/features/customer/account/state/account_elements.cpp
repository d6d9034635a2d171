/*
 * Connects QML lists and support threads to the account holders, choosing the provider by a kind
 * string. Property setters, attachment and matching scope invalidations all lead to watch(), which
 * does nothing until the element is ready. The list element hands its holder to a paged model
 * together with mapping and key functions; the thread element copies the holder's state into its
 * own members. Typed holders are kept beside that, so actions such as marking read or replying
 * reach the right one and return undefined when there is none.
 */
#include "features/customer/account/state/account_elements.h"

#include "core/async/qml_promise.h"
#include "core/scope/scope.h"
#include "features/customer/account/state/account_holders.h"
#include "features/customer/account/state/account_lists.h"
#include "features/customer/account/state/account_maps.h"
#include "shared/thread/thread_maps.h"

// --- lists ---

AccountListElement::AccountListElement(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

void AccountListElement::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    emit kindChanged();
    watch();
}

void AccountListElement::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    // The status is passed to the orders provider alone, but a change makes watch() run for
    // whichever kind is set. kindChanged is emitted for both properties.
    m_status = status;
    emit kindChanged();
    watch();
}

void AccountListElement::attached(Scope &scope)
{
    // A fresh holder replaces one dropped on a session change or a cancellation.
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        // For the kind "orders" this accepts "orders" itself and names beginning with "orders/";
        // the slash keeps out longer words that merely start the same. Reviews need their own case
        // because their invalidation name differs from the kind. The kind is read when the signal
        // arrives, so a later setKind() is respected.
        if (name == m_kind || name.startsWith(m_kind + QLatin1Char('/')) || (m_kind == u"reviews" && name == u"myReviews"))
            QMetaObject::invokeMethod(this, [this] { watch(); }, Qt::QueuedConnection);
    });
    watch();
}

void AccountListElement::watch()
{
    if (!isReady())
        return;
    Scope &s = *scope();
    // Cleared first so that markRead() and markAllRead() do nothing once another kind is shown.
    m_notifications.reset();
    if (m_kind == u"orders")
        m_model->follow<OrderCard>(ordersProvider(s, m_status), &AccountMaps::orderCard, &AccountMaps::orderKey);
    else if (m_kind == u"notifications") {
        m_notifications = notificationsProvider(s);
        m_model->follow<AppNotification>(m_notifications, &AccountMaps::notification, &AccountMaps::notificationKey);
    } else if (m_kind == u"tickets")
        m_model->follow<Ticket>(ticketsProvider(s), &AccountMaps::ticket, &AccountMaps::ticketKey);
    else if (m_kind == u"returns")
        m_model->follow<ReturnRequest>(returnsProvider(s), &AccountMaps::returnRequest, &AccountMaps::returnKey);
    else if (m_kind == u"disputes")
        m_model->follow<Dispute>(disputesProvider(s), &AccountMaps::dispute, &AccountMaps::disputeKey);
    else if (m_kind == u"reviews")
        m_model->follow<Review>(myReviewsProvider(s), &AccountMaps::review, &AccountMaps::reviewKey);
}

void AccountListElement::markRead(const QString &id)
{
    if (!m_notifications)
        return;
    // QML knows only the id, while the controller wants the whole record. Returning straight after
    // the call avoids iterating further over a list that the call may have changed.
    for (const AppNotification &n : m_notifications->state().items)
        if (n.id == id) {
            m_notifications->markRead(n);
            return;
        }
}

QJSValue AccountListElement::markAllRead()
{
    if (!m_notifications)
        return QJSValue();
    return QmlPromise::start(this, m_notifications->markAllRead());
}

// --- threads ---

SupportThreadElement::SupportThreadElement(QObject *parent) : ScopeElement(parent) {}

void SupportThreadElement::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    emit changed();
    watch();
}

void SupportThreadElement::setNumber(const QString &number)
{
    if (number == m_number)
        return;
    m_number = number;
    emit changed();
    watch();
}

void SupportThreadElement::attached(Scope &scope)
{
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        // The name combines kind and number, so only the thread on display is taken again, not its
        // siblings.
        if (name == Scope::familyName(m_kind, m_number))
            QMetaObject::invokeMethod(this, [this] { watch(); }, Qt::QueuedConnection);
    });
    watch();
}

template <class H, class R>
void SupportThreadElement::follow(std::shared_ptr<H> holder, QVariantMap (*toMap)(const R &))
{
    disconnect(m_link);
    // The lambda holds a raw pointer because m_ticket or m_dispute already owns the holder. A
    // shared pointer inside a connection stored on the holder would make it keep itself alive.
    H *source = holder.get();
    auto show = [this, source, toMap] {
        const auto &s = source->state();
        m_loading = s.loading() && !s.hasValue();
        m_failed = s.hasError() && !s.hasValue();
        m_error = s.hasError() ? QmlPromise::errorMap(s.error()) : QVariantMap();
        // Record and messages are emptied when there is no value, so switching to another number
        // does not leave the previous conversation on screen while the new one loads.
        m_record = s.hasValue() ? toMap(*s.value()) : QVariantMap();
        m_messages = s.hasValue() ? ThreadMaps::messages(s.value()->messages) : QVariantList();
        emit changed();
    };
    m_link = connect(source, &StateHolderBase::stateChanged, this, show);
    show();
}

void SupportThreadElement::watch()
{
    // QML may set kind and number in either order, and each setter calls watch(); without a number
    // there is no thread to ask for.
    if (!isReady() || m_number.isEmpty())
        return;
    // Both are dropped before one is chosen, so at most one is set. The actions below rely on this
    // to decide where a call goes.
    m_ticket.reset();
    m_dispute.reset();
    if (m_kind == u"ticket") {
        m_ticket = ticketProvider(*scope(), m_number);
        follow<TicketDetailController, Ticket>(m_ticket, &AccountMaps::ticket);
    } else if (m_kind == u"dispute") {
        m_dispute = disputeProvider(*scope(), m_number);
        follow<DisputeDetailController, Dispute>(m_dispute, &AccountMaps::dispute);
    }
}

QJSValue SupportThreadElement::reply(const QString &text, const QStringList &paths)
{
    if (m_ticket)
        return QmlPromise::start(this, m_ticket->reply(text, paths));
    if (m_dispute)
        return QmlPromise::start(this, m_dispute->reply(text, paths));
    return QJSValue();
}

QJSValue SupportThreadElement::close()
{
    if (m_ticket)
        return QmlPromise::start(this, m_ticket->close());
    if (m_dispute)
        return QmlPromise::start(this, m_dispute->close());
    return QJSValue();
}

QJSValue SupportThreadElement::reopen()
{
    // Reopening exists for tickets only; a dispute gets undefined.
    return m_ticket ? QmlPromise::start(this, m_ticket->reopen()) : QJSValue();
}

QJSValue SupportThreadElement::refresh()
{
    if (m_ticket)
        return QmlPromise::start(this, m_ticket->refresh());
    if (m_dispute)
        return QmlPromise::start(this, m_dispute->refresh());
    return QJSValue();
}

/*
 * Watches the sign-in state and tells a real change of customer from a mere profile reload. On a
 * real change it raises the session number, clears the kept holders and drops the named ones, in
 * that order, then emits changed(). Separately, a drop of the wallet or the points queues one
 * profile reload; m_dropping keeps the session's own drops from setting that off.
 */
#include "features/customer/account/state/account_session.h"

#include "core/auth/auth_controller.h"
#include "core/scope/scope.h"
#include "features/customer/account/state/account_holders.h"

AccountSession::AccountSession(Scope &scope, QObject *parent) : QObject(parent), m_scope(scope)
{
    AuthController *auth = authControllerProvider(scope);
    m_status = int(auth->state().status);
    // 0 stands for a user that is not known yet.
    m_userId = auth->state().user ? auth->state().user->id : 0;
    connect(auth, &StateHolderBase::stateChanged, this, &AccountSession::onSessionChanged);
    connect(&scope, &Scope::invalidated, this, &AccountSession::onHolderDropped);
}

void AccountSession::onHolderDropped(const QString &name)
{
    if (m_dropping || m_profileReloadQueued || (name != u"wallet" && name != u"points"))
        return;
    // Both records are usually dropped together: one reload for the pair.
    m_profileReloadQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the reload starts, so a later drop can queue another one.
            m_profileReloadQueued = false;
            AuthController *auth = authControllerProvider(m_scope);
            // Asked at run time, because a sign-out may have happened since the call was queued.
            if (auth->state().isAuthenticated())
                auth->refreshMe(); // runs on by itself
        },
        Qt::QueuedConnection);
}

QStringList AccountSession::holderNames()
{
    // These must match the names the providers use. A holder missing here would keep the previous
    // customer's data after a session change.
    return {QStringLiteral("orders"),         QStringLiteral("orderDetail"), QStringLiteral("ticket"),
            QStringLiteral("dispute"),        QStringLiteral("notifications"), QStringLiteral("tickets"),
            QStringLiteral("returns"),        QStringLiteral("disputes"),    QStringLiteral("myReviews"),
            QStringLiteral("addresses"),      QStringLiteral("notificationPrefs"), QStringLiteral("alerts"),
            QStringLiteral("devices"),        QStringLiteral("points"),      QStringLiteral("referral"),
            QStringLiteral("wallet")};
}

void AccountSession::onSessionChanged()
{
    AuthController *auth = authControllerProvider(m_scope);
    const int status = int(auth->state().status);
    const qint64 userId = auth->state().user ? auth->state().user->id : 0;
    if (status == m_status && userId == m_userId)
        return;
    // A profile reload of the same user (its id known only now) is the same session.
    const bool sameUser = status == m_status && (m_userId == 0 || userId == 0);
    // With the status unchanged, an id of 0 does not erase the known one. Going 12, 0, 34 keeps 12
    // through the gap, so 34 is still seen as another user.
    if (status != m_status || userId != 0)
        m_userId = userId;
    m_status = status;
    if (sameUser)
        return;
    // Raised before anything is dropped, so an answer arriving from now on already fails
    // isCurrent().
    ++m_number;
    orderCountsProvider(m_scope)->setState(QMap<QString, int>());
    profileControllerProvider(m_scope)->setState(false);
    m_dropping = true;
    for (const QString &name : holderNames()) {
        // The list does not say which names are families, so both the plain holder and the family
        // members are dropped for each name.
        m_scope.invalidate(name);
        m_scope.invalidateAll(name);
    }
    m_dropping = false;
    emit changed();
}

AccountSession *accountSessionProvider(Scope &scope)
{
    return scope.kept<AccountSession>(QStringLiteral("accountSession"), [](Scope &s) { return new AccountSession(s); });
}

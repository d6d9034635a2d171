#include "features/seller/shell/seller_shell_session.h"

#include "core/api/app_event_bus.h"
#include "core/app_mode/app_mode_controller.h"
#include "core/auth/auth_controller.h"
#include "core/platform/app_activity.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "features/seller/shell/seller_unread_controller.h"
#include "features/seller/state/seller_workspace.h"

SellerShellSession::~SellerShellSession()
{
    disconnect(m_activity);
    disconnect(m_resumed);
    disconnect(m_events);
    if (m_started && scope())
        sellerUnreadProvider(*scope())->stopPolling();
}

void SellerShellSession::attached(Scope &scope)
{
    connect(authControllerProvider(scope), &StateHolderBase::stateChanged, this, &SellerShellSession::readSession);
    readSession();
}

void SellerShellSession::readSession()
{
    const AuthState session = authStateProvider(*scope());
    const QString name = session.roles.seller ? session.roles.seller->shopName : QString();
    if (name == m_shopName)
        return;
    m_shopName = name;
    emit sessionChanged();
}

void SellerShellSession::start()
{
    if (m_started || !scope())
        return;
    m_started = true;
    Scope &s = *scope();
    appModeProvider(s)->enterSeller();
    AppActivity *activity = appActivityProvider(s);
    // Paused: no polling. Every return (to the foreground, or of the focus) fetches
    // at once and starts a fresh period.
    m_activity = connect(activity, &AppActivity::activeChanged, this, [this](bool active) {
        if (!active)
            followActivity(false);
    });
    m_resumed = connect(activity, &AppActivity::resumed, this, [this] { followActivity(true); });
    followActivity(activity->isActive());
    QPointer<Router> router = appRouterProvider(s);
    m_events = connect(appEventBusProvider(s), &AppEventBus::event, this, [router](AppEvent event) {
        if (!router)
            return;
        if (event.type == AppEventType::sellerTermsRequired)
            router->pushForResult(QStringLiteral("/s/status"));
        else if (event.type == AppEventType::mfaRequired)
            router->go(QStringLiteral("/s/locked"));
    });
    emit startedChanged();
}

void SellerShellSession::followActivity(bool active)
{
    SellerUnreadController *unread = sellerUnreadProvider(*scope());
    if (active)
        unread->startPolling();
    else
        unread->stopPolling();
}

void SellerShellSession::switchToBuyer()
{
    if (scope())
        sellerWorkspaceProvider(*scope())->leave();
}

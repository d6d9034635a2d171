/*
 * Condenses session, configuration, installed version and application mode into the one
 * RedirectInput the router reads. A state change in any of the three connected holders runs
 * reread(), which composes a new value and emits changed() only if it differs from the last one
 * kept.
 */
#include "app/app_router_inputs.h"

#include "core/app_mode/app_mode_controller.h"
#include "core/auth/auth_controller.h"
#include "core/config/app_config_controller.h"
#include "core/config/app_version.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"

namespace {
// Compares field by field, so a field added to RedirectInput must be added here too; otherwise a
// change in that field alone would never be announced.
bool sameInput(const RedirectInput &a, const RedirectInput &b)
{
    return a.session == b.session && a.hasSeller == b.hasSeller && a.canEnterSellerArea == b.canEnterSellerArea
        && a.sellerTermsRequired == b.sellerTermsRequired && a.configKnown == b.configKnown
        && a.updateRequired == b.updateRequired && a.sellerMode == b.sellerMode;
}
} // namespace

AppRouterInputs::AppRouterInputs(Scope &scope, QObject *parent)
    : RouterInputs(parent), m_scope(scope)
{
    connect(authControllerProvider(scope), &StateHolderBase::stateChanged, this, &AppRouterInputs::reread);
    connect(appConfigProvider(scope), &StateHolderBase::stateChanged, this, &AppRouterInputs::reread);
    connect(appModeProvider(scope), &StateHolderBase::stateChanged, this, &AppRouterInputs::reread);
    // Sets the baseline for the first reread(); without it, that comparison would run against a
    // default-made input.
    m_last = current();
}

RedirectInput AppRouterInputs::compose(const AuthState &session, const AppConfig &config,
                                       const QString &installedVersion, bool sellerMode)
{
    RedirectInput in;
    switch (session.status) {
    case AuthStatus::unknown: in.session = RedirectInput::Session::unknown; break;
    case AuthStatus::guest: in.session = RedirectInput::Session::guest; break;
    case AuthStatus::authenticated: in.session = RedirectInput::Session::authenticated; break;
    }
    in.hasSeller = session.hasSeller();
    in.canEnterSellerArea = session.canEnterSellerArea();
    // A session without a seller role gives false here, since the role is tested before its flag
    // is read.
    in.sellerTermsRequired = session.roles.seller && session.roles.seller->termsRequired;
    // There is always a configuration: the loaded one or the built-in one.
    in.configKnown = true;
    in.updateRequired = config.requiresUpdate(baseVersion(installedVersion));
    in.sellerMode = sellerMode;
    return in;
}

RedirectInput AppRouterInputs::current() const
{
    // The device information must be in the scope by now; kelvaroMain supplies it before the root
    // starts.
    return compose(authStateProvider(m_scope), appConfigValueProvider(m_scope),
                   deviceInfoProvider(m_scope).appVersion, appModeProvider(m_scope)->isSeller());
}

void AppRouterInputs::reread()
{
    const RedirectInput now = current();
    if (sameInput(now, m_last))
        return;
    // Stored before the signal, so a listener that triggers another reread() is compared with the
    // new value and does not announce the same change twice.
    m_last = now;
    emit changed();
}

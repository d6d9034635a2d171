/*
 * Reads the sign-in state and narrows the auth controller's general change signal to calls for
 * status changes alone.
 */
#include "core/auth/session_watch.h"

#include "core/auth/auth_controller.h"
#include "core/scope/scope.h"

#include <memory>

bool isSignedIn(Scope &scope)
{
    return authStateProvider(scope).isAuthenticated();
}

void onSessionStatusChange(Scope &scope, QObject *context, std::function<void()> onChange)
{
    AuthController *controller = authControllerProvider(scope);
    // Shared through a pointer, so the lambda can update it between signals.
    auto last = std::make_shared<AuthStatus>(controller->state().status);
    QObject::connect(controller, &StateHolderBase::stateChanged, context, [controller, last, onChange] {
        if (controller->state().status == *last)
            return;
        *last = controller->state().status;
        onChange();
    });
}

/*
 * Starts the scope's shared router inputs as a guest session, unless an instance already stands
 * under "routerInputs".
 */
#include "core/router/router_inputs.h"

#include "core/scope/scope.h"

RouterInputs *routerInputsProvider(Scope &scope)
{
    return scope.kept<RouterInputs>(QStringLiteral("routerInputs"), [](Scope &) {
        RedirectInput input;
        input.session = RedirectInput::Session::guest;
        return new SettableRouterInputs(input);
    });
}

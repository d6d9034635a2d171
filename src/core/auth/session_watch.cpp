#include "core/auth/session_watch.h"

#include "core/async/state_holder.h"
#include "core/scope/scope.h"

#include <memory>

namespace {
using StatusHolder = StateHolder<int>;

StatusHolder *statusHolder(Scope &scope)
{
    return scope.kept<StatusHolder>(QStringLiteral("sessionStatus"), [](Scope &) { return new StatusHolder(0); });
}
} // namespace

int sessionStatus(Scope &scope)
{
    return statusHolder(scope)->state();
}

bool isSignedIn(Scope &scope)
{
    return sessionStatus(scope) == 2;
}

void onSessionStatusChange(Scope &scope, QObject *context, std::function<void()> onChange)
{
    StatusHolder *holder = statusHolder(scope);
    auto last = std::make_shared<int>(holder->state());
    QObject::connect(holder, &StateHolderBase::stateChanged, context, [holder, last, onChange] {
        if (holder->state() == *last)
            return;
        *last = holder->state();
        onChange();
    });
}

/*
 * Turns the platform's online reports into an offline flag for QML and C++ watchers. The current
 * status is read once at construction, then each report passes through apply(), which inverts it.
 */
#include "core/utils/connectivity_controller.h"

#include "core/platform/platform_registry.h"
#include "core/scope/scope.h"

#include <QQmlEngine>

ConnectivityController::ConnectivityController(ConnectivityService *source, QObject *parent)
    : StateHolder<bool>(false, parent), m_source(source)
{
    if (!m_source)
        return;
    apply(m_source->isOnline());
    connect(m_source, &ConnectivityService::onlineChanged, this, &ConnectivityController::apply);
}

ConnectivityController *ConnectivityController::create(QQmlEngine *engine, QJSEngine *)
{
    // An engine without a scope gets no controller.
    Scope *scope = Scope::of(engine);
    if (!scope)
        return nullptr;
    auto *controller = offlineProvider(*scope);
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void ConnectivityController::apply(bool online)
{
    // The state means offline, the argument online: a report of true while the state is false
    // changes nothing.
    if (state() != !online)
        setState(!online);
}

ConnectivityController *offlineProvider(Scope &scope)
{
    return scope.kept<ConnectivityController>(QStringLiteral("offline"), [](Scope &s) {
        return new ConnectivityController(s.platform() ? s.platform()->connectivity() : nullptr);
    });
}

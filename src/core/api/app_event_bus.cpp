/*
 * Turns event types into printable names and delivers events through the Qt event loop instead of
 * calling listeners directly. The closed flag is checked when an event is emitted and again when
 * it is delivered. The provider asks the scope for the bus under a fixed key.
 */
#include "core/api/app_event_bus.h"

#include "core/scope/scope.h"

QString appEventTypeName(AppEventType type)
{
    switch (type) {
    case AppEventType::updateRequired: return QStringLiteral("AppEventType.updateRequired");
    case AppEventType::sessionExpired: return QStringLiteral("AppEventType.sessionExpired");
    case AppEventType::mfaRequired: return QStringLiteral("AppEventType.mfaRequired");
    case AppEventType::sellerTermsRequired: return QStringLiteral("AppEventType.sellerTermsRequired");
    case AppEventType::sessionNotRemembered: return QStringLiteral("AppEventType.sessionNotRemembered");
    case AppEventType::cartChangeFailed: return QStringLiteral("AppEventType.cartChangeFailed");
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new enumerator has no name.
    return {};
}

// The bus is also the context object of the queued call, so Qt drops a pending delivery if the bus
// is destroyed first.
void AppEventBus::emitEvent(AppEventType type)
{
    if (m_closed)
        return;
    // Queued: listeners hear it after the emitting code has returned; the check at
    // delivery time drops events once the bus is closed.
    QMetaObject::invokeMethod(
        this,
        [this, type] {
            if (!m_closed)
                emit event(AppEvent{type});
        },
        Qt::QueuedConnection);
}

AppEventBus *appEventBusProvider(Scope &scope)
{
    return scope.kept<AppEventBus>(QStringLiteral("appEventBus"), [](Scope &) { return new AppEventBus; });
}

#include "offline_status.h"

#include "core/platform/platform_registry.h"
#include "core/scope/scope.h"

#include <QQmlEngine>

OfflineStatus::OfflineStatus(ConnectivityService *service, QObject *parent)
    : QObject(parent), m_service(service)
{
    if (!m_service)
        return;
    connect(m_service, &ConnectivityService::onlineChanged, this, &OfflineStatus::apply);
    apply(m_service->isOnline());
}

OfflineStatus *OfflineStatus::create(QQmlEngine *engine, QJSEngine *)
{
    Scope *scope = Scope::of(engine);
    ConnectivityService *service = scope && scope->platform() ? scope->platform()->connectivity() : nullptr;
    auto *status = new OfflineStatus(service);
    status->setParent(engine);
    QJSEngine::setObjectOwnership(status, QJSEngine::CppOwnership);
    return status;
}

void OfflineStatus::apply(bool online)
{
    if (m_offline == !online)
        return;
    m_offline = !online;
    emit offlineChanged();
}

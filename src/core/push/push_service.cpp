#include "core/push/push_service.h"

#include "core/scope/scope.h"

QString pushPermissionName(PushPermission permission)
{
    switch (permission) {
    case PushPermission::unknown: return QStringLiteral("PushPermission.unknown");
    }
    return {};
}

PushService::PushService(Scope *scope, QObject *parent)
    : QObject(parent), m_scope(scope)
{
}

PushService::~PushService()
{
    for (const auto &c : std::as_const(m_subscriptions))
        QObject::disconnect(c);
    m_subscriptions.clear();
}

QCoro::Task<void> PushService::init()
{
    m_started = true;
    co_return;
}

QCoro::Task<PushStatus> PushService::status() const
{
    co_return PushStatus{};
}

void PushService::onBackgroundMessage(const QString &)
{
}

PushService *pushServiceProvider(Scope &scope)
{
    return scope.kept<PushService>(QStringLiteral("pushService"),
                                   [](Scope &s) { return new PushService(&s); });
}

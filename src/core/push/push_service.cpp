/*
 * Supplies a push service that does no messaging: init() only sets a flag, status() gives a
 * default PushStatus and background messages are dropped. One provider keeps the service in the
 * scope and subscribes it to session changes; the other builds on it to offer the status as an
 * async value.
 */
#include "core/push/push_service.h"

#include "core/api/api_exception.h"
#include "core/async/async_value.h"
#include "core/auth/auth_controller.h"
#include "core/scope/scope.h"

#include <QPointer>

QString pushPermissionName(PushPermission permission)
{
    switch (permission) {
    case PushPermission::unknown: return QStringLiteral("PushPermission.unknown");
    }
    // A value without a case above gives a null string.
    return {};
}

PushService::PushService(Scope *scope, QObject *parent)
    : QObject(parent), m_scope(scope)
{
}

PushService::~PushService()
{
    // Cuts each stored connection explicitly, including one that does not have this service as its
    // receiver.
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
    return scope.kept<PushService>(QStringLiteral("pushService"), [](Scope &s) {
        auto *service = new PushService(&s);
        // A device token would be registered or dropped with the session; without
        // push on this platform the change asks for nothing.
        service->addSubscription(QObject::connect(authControllerProvider(s), &AuthController::stateChanged, service, [] {}));
        return service;
    });
}

namespace {
// Takes the QPointer by value so that the coroutine frame holds its own copy. A service destroyed
// before the call gives a "cancelled" error instead of a dangling access.
QCoro::Task<PushStatus> statusOf(QPointer<PushService> service)
{
    if (!service)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await service->status();
}
} // namespace

std::shared_ptr<AsyncValue<PushStatus>> pushStatusProvider(Scope &scope)
{
    return scope.watch<AsyncValue<PushStatus>>(QStringLiteral("pushStatus"), [](Scope &s) {
        // The loader captures a QPointer, not a raw pointer, because it may run after the service
        // is gone.
        QPointer<PushService> service(pushServiceProvider(s));
        return new AsyncValue<PushStatus>([service] { return statusOf(service); });
    });
}

#include "features/seller/shell/seller_unread_controller.h"

#include "core/api/api_exception.h"
#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "features/seller/data/seller_support_repository.h"

#include <QDebug>
#include <QJSEngine>
#include <QQmlEngine>

SellerUnreadController::SellerUnreadController(SellerSupportRepository *repository, Clock *clock, QObject *parent)
    : StateHolder<qint64>(0, parent), m_repository(repository), m_clock(clock)
{
}

SellerUnreadController::~SellerUnreadController() = default;

SellerUnreadController *SellerUnreadController::create(QQmlEngine *engine, QJSEngine *)
{
    auto *controller = sellerUnreadProvider(*Scope::of(engine));
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void SellerUnreadController::startPolling()
{
    stopPolling();
    refresh();
    m_timer = m_clock ? m_clock->createTimer() : SystemClock::createSystemTimer();
    QPointer<SellerUnreadController> self(this);
    m_timer->start(
        pollInterval,
        [self] {
            if (self)
                self->refresh();
        },
        true);
}

void SellerUnreadController::stopPolling()
{
    if (!m_timer)
        return;
    m_timer->stop();
    m_timer.reset();
}

bool SellerUnreadController::isPolling() const
{
    return m_timer && m_timer->isActive();
}

QCoro::Task<void> SellerUnreadController::refresh()
{
    QPointer<SellerUnreadController> self(this);
    QPointer<SellerSupportRepository> repository = m_repository;
    try {
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        const qint64 count = co_await repository->unreadCount();
        if (self)
            self->setState(qMax<qint64>(0, count));
    } catch (...) {
        const ApiException error = ApiException::wrap(std::current_exception());
        qDebug().noquote() << QStringLiteral("SellerUnreadController: poll failed (%1: %2)").arg(error.code, error.message);
    }
}

void SellerUnreadController::decrement()
{
    setState(qMax<qint64>(0, state() - 1));
}

void SellerUnreadController::clear()
{
    setState(0);
}

SellerUnreadController *sellerUnreadProvider(Scope &scope)
{
    return scope.kept<SellerUnreadController>(QStringLiteral("sellerUnread"), [](Scope &s) {
        return new SellerUnreadController(sellerSupportRepositoryProvider(s), clockProvider(s));
    });
}

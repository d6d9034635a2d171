#include "shared/payment/payment_flow.h"

#include "core/async/clock.h"
#include "core/platform/platform_registry.h"
#include "core/platform/platform_services.h"
#include "core/scope/scope.h"
#include "shared/payment/payment_repository.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHostAddress>
#include <QJSEngine>
#include <QQmlEngine>

#ifndef KELVARO_DEVELOPMENT_BUILD
#define KELVARO_DEVELOPMENT_BUILD 0
#endif

PaymentFlowState PaymentFlowState::following(const QString &uuid)
{
    PaymentFlowState s;
    s.uuid = uuid;
    return s;
}

PaymentFlowController::PaymentFlowController(PaymentRepository *repository, UrlLauncherService *launcher, Clock *clock,
                                             bool allowLoopbackHttp, QObject *parent)
    : StateHolder<PaymentFlowState>(PaymentFlowState(), parent)
    , m_repository(repository)
    , m_launcher(launcher)
    , m_clock(clock)
    , m_allowLoopbackHttp(allowLoopbackHttp)
{
}

PaymentFlowController::~PaymentFlowController()
{
    if (m_timer)
        m_timer->stop();
}

PaymentFlowController *PaymentFlowController::create(QQmlEngine *engine, QJSEngine *)
{
    auto *flow = paymentFlowProvider(*Scope::of(engine));
    QJSEngine::setObjectOwnership(flow, QJSEngine::CppOwnership);
    return flow;
}

bool PaymentFlowController::looksLikeUuid(const QString &text)
{
    return PaymentRepository::looksLikeUuid(text);
}

bool PaymentFlowController::isOpenablePayUrl(const QString &text, bool allowLoopbackHttp)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    if (scheme != u"http" || !allowLoopbackHttp)
        return false;
    if (url.host().compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress host(url.host());
    return !host.isNull() && host.isLoopback();
}

bool PaymentFlowController::isUsable(const PayLink &link) const
{
    return looksLikeUuid(link.uuid) && isOpenablePayUrl(link.payUrl, m_allowLoopbackHttp);
}

bool PaymentFlowController::open(const QString &payUrl)
{
    if (!isOpenablePayUrl(payUrl, m_allowLoopbackHttp)) {
        qDebug().noquote() << "PaymentFlow: refused to open a pay address that is not https";
        return false;
    }
    if (!m_launcher)
        return false;
    return m_launcher->launch(QUrl(payUrl, QUrl::StrictMode));
}

bool PaymentFlowController::start(const PayLink &link)
{
    if (m_timer)
        m_timer->stop();
    setState(PaymentFlowState::following(link.uuid));
    m_returnAwaited = true;
    // Only a payment that can be asked about is opened: a uuid of another form could
    // never be followed.
    if (looksLikeUuid(link.uuid) && open(link.payUrl))
        return true;
    m_returnAwaited = false;
    PaymentFlowState next = state();
    next.launchFailed = true;
    setState(std::move(next));
    return false;
}

void PaymentFlowController::didChangeAppLifecycleState(Qt::ApplicationState appState)
{
    if (appState != Qt::ApplicationActive || !m_returnAwaited || !state().uuid)
        return;
    m_returnAwaited = false;
    startPolling();
}

void PaymentFlowController::attach(const QString &uuid)
{
    if (!looksLikeUuid(uuid))
        return;
    if (state().uuid != uuid) {
        if (m_timer)
            m_timer->stop();
        setState(PaymentFlowState::following(uuid));
    }
    startPolling();
}

void PaymentFlowController::startPolling()
{
    if (!state().uuid || finalHeld())
        return;
    if (!m_timer)
        m_timer = m_clock->createTimer();
    m_timer->stop();
    m_windowStartMs = m_clock->elapsedMs();
    PaymentFlowState next = state();
    next.polling = true;
    next.timedOut = false;
    next.error.reset();
    setState(std::move(next));
    tick();
    m_timer->start(std::chrono::milliseconds(intervalMs), [this] { tick(); }, true);
}

void PaymentFlowController::stop()
{
    if (m_timer)
        m_timer->stop();
    if (!state().polling)
        return;
    PaymentFlowState next = state();
    next.polling = false;
    setState(std::move(next));
}

bool PaymentFlowController::accept(const QString &uuid, const PaymentStatus &status, bool endPolling)
{
    if (state().uuid != uuid || finalHeld())
        return false;
    // A final status ends the window whichever way it came (a tick or a single check).
    if (status.isFinal() && m_timer)
        m_timer->stop();
    PaymentFlowState next = state();
    next.status = status;
    next.error.reset();
    if (endPolling || status.isFinal())
        next.polling = false;
    setState(std::move(next));
    return true;
}

QCoro::Task<void> PaymentFlowController::tick()
{
    if (!state().uuid)
        co_return;
    // Nothing is asked once the outcome is known.
    if (finalHeld()) {
        stop();
        co_return;
    }
    const QString uuid = *state().uuid;
    const qint64 window = m_windowStartMs;
    QPointer<PaymentFlowController> self(this);
    std::optional<PaymentStatus> answer;
    std::exception_ptr failure;
    try {
        answer.emplace(co_await m_repository->status(uuid));
    } catch (...) {
        failure = std::current_exception();
    }
    // Dropped when the flow is gone or follows another payment; a late or
    // out-of-order answer after a final status changes nothing but ends the polling.
    if (!self || state().uuid != uuid)
        co_return;
    if (finalHeld()) {
        stop();
        co_return;
    }
    if (answer) {
        accept(uuid, *answer, false);
        if (answer->isFinal()) {
            stop();
            co_return;
        }
    } else {
        PaymentFlowState next = state();
        next.error = ApiException::wrap(failure);
        setState(std::move(next));
    }
    // The window this tick belonged to: a later start opened a new one.
    if (window != m_windowStartMs || !m_timer || !m_timer->isActive())
        co_return;
    if (m_clock->elapsedMs() - m_windowStartMs >= windowMs) {
        stop();
        PaymentFlowState next = state();
        next.timedOut = true;
        setState(std::move(next));
    }
}

QCoro::Task<void> PaymentFlowController::checkOnce()
{
    if (!state().uuid)
        co_return;
    const QString uuid = *state().uuid;
    {
        PaymentFlowState next = state();
        next.polling = true;
        next.error.reset();
        setState(std::move(next));
    }
    QPointer<PaymentFlowController> self(this);
    std::optional<PaymentStatus> answer;
    std::exception_ptr failure;
    try {
        answer.emplace(co_await m_repository->status(uuid));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || state().uuid != uuid)
        co_return;
    if (answer && accept(uuid, *answer, true))
        co_return;
    PaymentFlowState next = state();
    next.polling = m_timer && m_timer->isActive();
    if (failure)
        next.error = ApiException::wrap(failure);
    setState(std::move(next));
}

bool PaymentFlowController::reopen(const QString &payUrl)
{
    if (!QUrl(payUrl, QUrl::StrictMode).isValid() || payUrl.isEmpty())
        return false;
    m_returnAwaited = true;
    return open(payUrl);
}

QVariantMap PaymentFlowController::statusMap() const
{
    if (!state().status)
        return {};
    const PaymentStatus &s = *state().status;
    return {
        {QStringLiteral("status"), s.status},
        {QStringLiteral("isSuccess"), s.isSuccess()},
        {QStringLiteral("isFailed"), s.isFailed()},
        {QStringLiteral("amount"), QVariant::fromValue(s.amount)},
        {QStringLiteral("orderNumber"), s.orderNumber.value_or(QString())},
        {QStringLiteral("walletTopup"), s.walletTopup},
        {QStringLiteral("installment"), s.installment},
        {QStringLiteral("refId"), s.refId.value_or(QString())},
        {QStringLiteral("message"), s.message.value_or(QString())},
    };
}

PaymentFlowController *paymentFlowProvider(Scope &scope)
{
    return scope.kept<PaymentFlowController>(QStringLiteral("paymentFlow"), [](Scope &s) {
        UrlLauncherService *launcher = s.platform() ? s.platform()->urlLauncher() : nullptr;
        auto *flow = new PaymentFlowController(paymentRepositoryProvider(s), launcher, clockProvider(s),
                                               KELVARO_DEVELOPMENT_BUILD != 0);
        // The user's return from the browser is the window becoming active again.
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, flow,
                             &PaymentFlowController::didChangeAppLifecycleState);
        return flow;
    });
}

/*
 * Offers the gateways with which an order can be paid online and starts the payment. The QML
 * singleton looks up its repositories and the payment flow in the scope, then hands them to
 * coroutines whose outcome reaches QML as a promise. The gateway list comes from the checkout
 * information, filtered first and then mapped to options; a payment asks for a link and gives it
 * to the flow.
 */
#include "features/customer/account/orders/order_payments.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/scope/scope.h"
#include "features/customer/account/orders/order_texts.h"
#include "features/customer/checkout/checkout_repository.h"
#include "shared/payment/payment_flow.h"
#include "shared/payment/payment_repository.h"

#include <QQmlEngine>

namespace {
QCoro::Task<QVariant> loadGateways(QPointer<CheckoutRepository> repository, bool allowInstallment)
{
    // The repository can be destroyed before the coroutine runs; the promise then fails as
    // cancelled.
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    const CheckoutInfo info = co_await repository->info();
    co_return QVariant(OrderPaymentRules::options(OrderPaymentRules::onlineGateways(info.gateways, allowInstallment)));
}

QCoro::Task<QVariant> startPayment(QPointer<PaymentRepository> repository, QPointer<PaymentFlowController> flow,
                                   QString number, std::optional<qint64> gatewayId)
{
    if (!repository || !flow)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    PayLink link;
    try {
        link = co_await repository->payOrder(number, gatewayId);
    } catch (const PayLinkMissing &) {
        // An answer without a link becomes an ordinary API error, so QML has one kind of failure
        // to handle.
        throw ApiException::ofCode(QStringLiteral("unknown"));
    }
    // The flow is checked again because it may have been destroyed while the request was under
    // way.
    if (!flow || !flow->isUsable(link))
        throw ApiException::ofCode(QStringLiteral("unknown"));
    // A gateway page that cannot be opened is the flow's to report on the result page.
    flow->start(link);
    co_return QVariant(link.uuid);
}
} // namespace

namespace OrderPaymentRules {
QList<Gateway> onlineGateways(const QList<Gateway> &all, bool allowInstallment)
{
    QList<Gateway> out;
    // Being online is not enough: a gateway marked online that is also cash on delivery is still
    // dropped. An instalment gateway passes only with allowInstallment.
    for (const Gateway &g : all)
        if (g.isOnline && !g.isCod() && !g.isBankTransfer() && (allowInstallment || !g.isInstallment))
            out.append(g);
    return out;
}

QVariantList options(const QList<Gateway> &gateways)
{
    QVariantList out;
    for (const Gateway &g : gateways)
        out.append(QVariantMap{{QStringLiteral("value"), g.id},
                               {QStringLiteral("label"), g.name + (g.isInstallment ? OrderTexts::installmentSuffix() : QString())},
                               {QStringLiteral("subtitle"), g.description.value_or(QString())},
                               {QStringLiteral("icon"), g.isInstallment ? QStringLiteral("event") : QStringLiteral("credit_card")}});
    return out;
}
} // namespace OrderPaymentRules

OrderPayments::OrderPayments(Scope *scope, QObject *parent) : QObject(parent), m_scope(scope) {}

OrderPayments *OrderPayments::create(QQmlEngine *engine, QJSEngine *)
{
    // Created without a parent; the QML engine takes ownership of a singleton made by its create
    // function.
    return new OrderPayments(Scope::of(engine));
}

QJSValue OrderPayments::gateways(bool allowInstallment)
{
    // Without a scope the result is undefined, not a promise.
    if (!m_scope)
        return QJSValue();
    QPointer<CheckoutRepository> repository(checkoutRepositoryProvider(*m_scope));
    return QmlPromise::start(this, loadGateways(repository, allowInstallment));
}

QJSValue OrderPayments::payOrder(const QString &number, qint64 gatewayId)
{
    if (!m_scope)
        return QJSValue();
    std::optional<qint64> gateway;
    // Zero counts as a real gateway id; -1, for example, sends none.
    if (gatewayId >= 0)
        gateway = gatewayId;
    QPointer<PaymentRepository> repository(paymentRepositoryProvider(*m_scope));
    QPointer<PaymentFlowController> flow(paymentFlowProvider(*m_scope));
    return QmlPromise::start(this, startPayment(repository, flow, number, gateway));
}

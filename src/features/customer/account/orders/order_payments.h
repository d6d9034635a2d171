#pragma once
// Paying an order again for QML: the online gateways to choose from and the start of
// the payment through the payment flow, whose result page then takes over.
//
//   OrderPayments.gateways(true).then(list => ...)
//   OrderPayments.payOrder(number, gatewayId).then(uuid => Router.push(Routes.paymentPath(uuid)))
#include "features/customer/checkout/checkout_models.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class Scope;

namespace OrderPaymentRules {
// The gateways a customer may pay an order with online, in the server's order: online
// ones that are neither cash on delivery nor a bank transfer; instalment gateways only
// when allowed.
QList<Gateway> onlineGateways(const QList<Gateway> &all, bool allowInstallment);
// The options of the gateway sheet: {value, label, subtitle, icon}.
QVariantList options(const QList<Gateway> &gateways);
} // namespace OrderPaymentRules

class OrderPayments : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit OrderPayments(Scope *scope, QObject *parent = nullptr);
    static OrderPayments *create(QQmlEngine *engine, QJSEngine *);

    // Resolves with the options of the online gateways; rejects when the list could not
    // be had.
    Q_INVOKABLE QJSValue gateways(bool allowInstallment);
    // Asks for a pay link (no gateway id for a negative one) and starts the payment flow
    // with it; resolves with the payment's uuid. A pay answer without a usable link
    // rejects with the unknown error.
    Q_INVOKABLE QJSValue payOrder(const QString &number, qint64 gatewayId);

private:
    QPointer<Scope> m_scope;
};

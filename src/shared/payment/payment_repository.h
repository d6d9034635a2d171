#pragma once
#include "core/api/idempotency.h"
#include "shared/payment/payment_models.h"

#include <QCoroTask>
#include <QObject>
#include <optional>
#include <stdexcept>

class ApiClient;
class Scope;

// An answer that should have carried a pay link but did not.
class PayLinkMissing : public std::runtime_error {
public:
    PayLinkMissing() : std::runtime_error("pay link missing") {}
};

// The payment endpoints. Paying an order and topping up the wallet carry an
// idempotency key per logical attempt (see IdempotencyKeys): a retry after a lost
// answer is the same payment, never a second one.
class PaymentRepository : public QObject {
    Q_OBJECT
public:
    explicit PaymentRepository(ApiClient *api, QObject *parent = nullptr);

    // POST "/orders/{number}/pay" with {"gateway_id"} or an empty object.
    QCoro::Task<PayLink> payOrder(QString orderNumber, std::optional<qint64> gatewayId);
    // POST "/wallet/topup" with {"amount_toman", "gateway_id"}.
    QCoro::Task<PayLink> topup(qint64 amountToman, qint64 gatewayId);
    // GET "/payments/{uuid}". A uuid that does not look like one is refused with
    // ApiException "not_found" before anything is sent.
    QCoro::Task<PaymentStatus> status(QString uuid);

    // Whether a text has the form of a UUID (8-4-4-4-12 hexadecimal digits).
    static bool looksLikeUuid(const QString &text);

private:
    QCoro::Task<PayLink> startPayment(QString operation, QString path, JsonValue body);

    ApiClient *m_api;
    IdempotencyKeys m_keys;
};

PaymentRepository *paymentRepositoryProvider(Scope &scope);

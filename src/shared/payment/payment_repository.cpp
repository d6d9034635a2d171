/*
 * Sends the payment requests and turns their answers into PayLink and PaymentStatus. Both paying
 * calls build a path, a body and an operation name and go through startPayment, which opens an
 * attempt in the shared m_keys, posts, and settles the attempt with the outcome. Reading a status
 * carries no key, since it starts no payment.
 */
#include "shared/payment/payment_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_path.h"
#include "core/scope/scope.h"

#include <QPointer>
#include <QRegularExpression>

namespace {
JsonValue payBody(std::optional<qint64> gatewayId)
{
    // Without a gateway the body stays an empty object: the key is left out, not sent as null.
    JsonValue body = JsonValue::object();
    if (gatewayId)
        body["gateway_id"] = *gatewayId;
    return body;
}

JsonValue topupBody(qint64 amountToman, qint64 gatewayId)
{
    JsonValue body = JsonValue::object();
    body["amount_toman"] = amountToman;
    body["gateway_id"] = gatewayId;
    return body;
}
} // namespace

PaymentRepository::PaymentRepository(ApiClient *api, QObject *parent) : QObject(parent), m_api(api) {}

bool PaymentRepository::looksLikeUuid(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return pattern.match(text).hasMatch();
}

QCoro::Task<PayLink> PaymentRepository::startPayment(QString operation, QString path, JsonValue body)
{
    // The attempt is taken from the path and body before the body is moved into the request below.
    const IdempotencyKeys::Attempt attempt = m_keys.begin(operation, path, body);
    RequestOptions options = IdempotencyKeys::options(attempt);
    // The repository can go with its scope while the request is under way: the
    // client then ends the request as cancelled, and there is no key left to settle.
    QPointer<PaymentRepository> self(this);
    // Declared outside the try so that the answer outlives it. An exception from reading the pay
    // link then never reaches the catch, and the attempt is settled once.
    std::optional<ApiResponse> response;
    try {
        response.emplace(co_await m_api->post(path, std::move(body), std::move(options)));
    } catch (...) {
        if (self)
            m_keys.settle(attempt, std::current_exception());
        throw;
    }
    // An answer without a pay link is still an answer: the attempt is settled without an error
    // before PayLinkMissing is thrown.
    if (self)
        m_keys.settle(attempt, nullptr);
    const std::optional<PayLink> link = PayLink::fromJson(response->dataMap());
    if (!link)
        throw PayLinkMissing();
    co_return *link;
}

QCoro::Task<PayLink> PaymentRepository::payOrder(QString orderNumber, std::optional<qint64> gatewayId)
{
    QString path = QStringLiteral("/orders/") + ApiPath::segment(orderNumber) + QStringLiteral("/pay");
    JsonValue body = payBody(gatewayId);
    // The order number is part of the operation, so attempts for two orders have different names.
    QString operation = QStringLiteral("pay:") + orderNumber;
    co_return co_await startPayment(std::move(operation), std::move(path), std::move(body));
}

QCoro::Task<PayLink> PaymentRepository::topup(qint64 amountToman, qint64 gatewayId)
{
    QString path = QStringLiteral("/wallet/topup");
    JsonValue body = topupBody(amountToman, gatewayId);
    QString operation = QStringLiteral("topup");
    co_return co_await startPayment(std::move(operation), std::move(path), std::move(body));
}

QCoro::Task<PaymentStatus> PaymentRepository::status(QString uuid)
{
    if (!looksLikeUuid(uuid))
        throw ApiException::ofCode(QStringLiteral("not_found"));
    QString path = QStringLiteral("/payments/") + ApiPath::segment(uuid);
    // Nothing of this object is used after the wait, so no QPointer guard is needed here.
    const ApiResponse response = co_await m_api->get(std::move(path));
    co_return PaymentStatus::fromJson(response.dataMap());
}

PaymentRepository *paymentRepositoryProvider(Scope &scope)
{
    return scope.kept<PaymentRepository>(QStringLiteral("paymentRepository"),
                                         [](Scope &s) { return new PaymentRepository(apiClientProvider(s)); });
}

/*
 * Turns checkout choices into JSON bodies, posts them through the API client and parses the
 * answers into model objects. A quote and an order share the shipping-method encoding but treat a
 * missing gateway differently. Placing an order also opens an idempotency attempt on the finished
 * body and settles it once the outcome is known, which needs the repository to be still alive.
 */
#include "features/customer/checkout/checkout_repository.h"

#include "core/api/api_client.h"
#include "core/scope/scope.h"

#include <QPointer>

namespace {
JsonValue methodsJson(const QMap<QString, qint64> &methods)
{
    JsonValue out = JsonValue::object();
    for (auto it = methods.cbegin(); it != methods.cend(); ++it)
        out[it.key().toStdString()] = it.value();
    return out;
}
} // namespace

// Apart from the economic code, empty fields are sent as empty strings; nothing is validated here.
JsonValue InvoiceInput::toJson() const
{
    JsonValue out = JsonValue::object();
    out["type"] = type.toStdString();
    out["name"] = name.toStdString();
    out["national_code"] = nationalCode.toStdString();
    if (!economicCode.isEmpty())
        out["economic_code"] = economicCode.toStdString();
    out["phone"] = phone.toStdString();
    out["address"] = address.toStdString();
    return out;
}

JsonValue PlaceRequest::toJson() const
{
    JsonValue body = JsonValue::object();
    if (addressId)
        body["address_id"] = *addressId;
    body["shipping_methods"] = methodsJson(methods);
    if (!timeSlots.isEmpty()) {
        // With singleSlot only the value under the smallest key is sent: {"a": "x", "b": "y"}
        // gives "time_slot": "x". The isEmpty() check above matters because first() needs a
        // non-empty map.
        if (singleSlot) {
            body["time_slot"] = timeSlots.first().toStdString();
        } else {
            JsonValue chosen = JsonValue::object();
            for (auto it = timeSlots.cbegin(); it != timeSlots.cend(); ++it)
                chosen[it.key().toStdString()] = it.value().toStdString();
            body["time_slots"] = chosen;
        }
    }
    // An unset gateway is sent as an explicit null here, while quoteBody() leaves the key out.
    body["gateway_id"] = gatewayId ? JsonValue(*gatewayId) : JsonValue(nullptr);
    body["use_wallet"] = useWallet;
    body["is_gift"] = isGift;
    if (isGift && !giftMessage.isEmpty())
        body["gift_message"] = giftMessage.toStdString();
    body["needs_invoice"] = needsInvoice;
    if (needsInvoice)
        body["invoice"] = invoice.toJson();
    if (!note.isEmpty())
        body["note"] = note.toStdString();
    // PlaceRequest has no field for this, so consent has to be asked for before placing.
    body["terms"] = true;
    return body;
}

// The client is neither owned nor deleted here, so it has to outlive the repository's use of it.
CheckoutRepository::CheckoutRepository(ApiClient *api, QObject *parent) : QObject(parent), m_api(api) {}

QCoro::Task<CheckoutInfo> CheckoutRepository::info()
{
    QString path = QStringLiteral("/checkout");
    const ApiResponse response = co_await m_api->get(std::move(path));
    co_return CheckoutInfo::fromJson(response.dataMap());
}

JsonValue CheckoutRepository::quoteBody(std::optional<qint64> addressId, std::optional<qint64> gatewayId,
                                        const QMap<QString, qint64> &methods, bool useWallet)
{
    JsonValue body = JsonValue::object();
    if (addressId)
        body["address_id"] = *addressId;
    body["shipping_methods"] = methodsJson(methods);
    if (gatewayId)
        body["gateway_id"] = *gatewayId;
    body["use_wallet"] = useWallet;
    return body;
}

QCoro::Task<Quote> CheckoutRepository::quote(std::optional<qint64> addressId, std::optional<qint64> gatewayId,
                                             QMap<QString, qint64> methods, bool useWallet)
{
    JsonValue body = quoteBody(addressId, gatewayId, methods, useWallet);
    QString path = QStringLiteral("/checkout/quote");
    const ApiResponse response = co_await m_api->post(std::move(path), std::move(body));
    co_return Quote::fromJson(response.dataMap());
}

QCoro::Task<PlaceResult> CheckoutRepository::place(PlaceRequest request)
{
    const QString path = QStringLiteral("/checkout/place");
    JsonValue body = request.toJson();
    // The attempt is begun from the same path and body that are posted, so this must come before
    // the body is moved away.
    const IdempotencyKeys::Attempt attempt = m_keys.begin(QStringLiteral("place"), path, body);
    RequestOptions options = IdempotencyKeys::options(attempt);
    // The repository can go with its scope while the order is under way: the client
    // then ends the request as cancelled, and there is no key left to settle.
    QPointer<CheckoutRepository> self(this);
    // Declared outside the try block so that the answer is still there for parsing after the key
    // is settled.
    std::optional<ApiResponse> response;
    try {
        response.emplace(co_await m_api->post(path, std::move(body), std::move(options)));
    } catch (...) {
        // m_keys belongs to the repository, so it may be touched after the await only while self
        // is set. The exception goes on to the caller either way.
        if (self)
            m_keys.settle(attempt, std::current_exception());
        throw;
    }
    // Settled before parsing, so an exception from fromJson() cannot turn an answered order into a
    // failed attempt.
    if (self)
        m_keys.settle(attempt, nullptr);
    co_return PlaceResult::fromJson(response->dataMap());
}

CheckoutRepository *checkoutRepositoryProvider(Scope &scope)
{
    return scope.kept<CheckoutRepository>(QStringLiteral("checkoutRepository"),
                                          [](Scope &s) { return new CheckoutRepository(apiClientProvider(s)); });
}

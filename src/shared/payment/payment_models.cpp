/*
 * Turns the JSON of payment answers into values. A pay link is all or nothing, while a status is
 * built from whatever is there, with absent fields falling back to a default or to no value.
 */
#include "shared/payment/payment_models.h"

std::optional<PayLink> PayLink::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    // An empty "payment_uuid" is no uuid at all: "uuid" is consulted only when the
    // key is absent or null.
    const JsonValue &primary = Json::at(value, "payment_uuid");
    const std::optional<QString> uuid = Json::stringOrNull(primary.is_null() ? Json::at(value, "uuid") : primary);
    const std::optional<QString> url = Json::stringOrNull(Json::at(value, "pay_url"));
    if (!uuid || !url)
        return std::nullopt;
    return PayLink{*uuid, *url};
}

PaymentStatus PaymentStatus::fromJson(const JsonValue &object)
{
    PaymentStatus s;
    s.status = Json::string(Json::at(object, "status"), QStringLiteral("pending"));
    s.amount = Rial(Rial::parseInt(Json::at(object, "amount")));
    s.orderNumber = Json::stringOrNull(Json::at(object, "order_number"));
    s.walletTopup = Json::boolean(Json::at(object, "wallet_topup"));
    // An explicit flag wins over the driver: {"is_installment": false, "driver": "snapppay"} gives
    // false, while the same object without the flag, or with a null one, gives true.
    const JsonValue &installment = Json::at(object, "is_installment");
    s.installment = installment.is_null() ? Json::string(Json::at(object, "driver")) == u"snapppay"
                                          : Json::boolean(installment);
    s.refId = Json::stringOrNull(Json::at(object, "ref_id"));
    s.message = Json::stringOrNull(Json::at(object, "message"));
    return s;
}

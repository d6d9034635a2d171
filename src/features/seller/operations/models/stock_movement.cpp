#include "features/seller/operations/models/stock_movement.h"

#include "features/seller/operations/operations_texts.h"

MovementReference MovementReference::fromJson(const JsonValue &json)
{
    MovementReference r;
    r.type = Json::string(Json::at(json, "type"), QStringLiteral("other"));
    r.id = Json::intOrNull(Json::at(json, "id"));
    r.label = Json::stringOrNull(Json::at(json, "label"));
    return r;
}

QString MovementReference::typeLabel() const
{
    using namespace OperationsTexts;
    if (type == u"order")
        return QString::fromUtf8(referenceOrder);
    if (type == u"vendor_order")
        return QString::fromUtf8(referenceVendorOrder);
    if (type == u"return")
        return QString::fromUtf8(referenceReturn);
    if (type == u"transfer")
        return QString::fromUtf8(referenceTransfer);
    if (type == u"purchase_order")
        return QString::fromUtf8(referencePurchaseOrder);
    if (type == u"stock_count")
        return QString::fromUtf8(referenceStockCount);
    return QString::fromUtf8(referenceOther);
}

StockMovement StockMovement::fromJson(const JsonValue &json)
{
    StockMovement m;
    m.typeLabel = Json::string(Json::either(json, "type_label", "type"));
    m.quantity = Json::integer(Json::at(json, "quantity"));
    m.balance = Json::integer(Json::at(json, "balance"));
    m.balanceBefore = Json::intOrNull(Json::at(json, "balance_before"));
    m.note = Json::stringOrNull(Json::at(json, "note"));
    const JsonValue &reference = Json::at(json, "reference");
    if (reference.is_object())
        m.reference = MovementReference::fromJson(reference);
    m.userName = Json::stringOrNull(Json::at(Json::at(json, "user"), "name"));
    m.by = Json::string(Json::at(json, "by"), QStringLiteral("system"));
    m.createdAt = Json::date(Json::at(json, "created_at"));
    return m;
}

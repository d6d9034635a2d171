#include "features/seller/operations/models/warehouse_input.h"

namespace {
// The trimmed text, or null when nothing is left of it.
JsonValue warehouseTextOrNull(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? JsonValue(nullptr) : JsonValue(trimmed.toStdString());
}

JsonValue warehouseIdOrNull(const std::optional<qint64> &id)
{
    return id ? JsonValue(*id) : JsonValue(nullptr);
}

std::optional<qint64> warehouseRefId(const std::optional<OpsNamedRef> &ref)
{
    return ref ? std::optional<qint64>(ref->id) : std::nullopt;
}

// An optional text as the form compares it: trimmed, none when empty.
std::optional<QString> warehouseTrimmed(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}
} // namespace

JsonValue WarehouseInput::toJson() const
{
    JsonValue body = JsonValue::object();
    body["name"] = name.trimmed().toStdString();
    body["code"] = warehouseTextOrNull(code);
    body["province_id"] = warehouseIdOrNull(provinceId);
    body["city_id"] = warehouseIdOrNull(cityId);
    body["address"] = warehouseTextOrNull(address);
    body["phone"] = warehouseTextOrNull(phone);
    body["manager"] = warehouseTextOrNull(manager);
    body["is_active"] = active;
    body["is_default"] = isDefault;
    body["pickup"] = pickup;
    body["priority"] = priority;
    return body;
}

JsonValue WarehouseInput::toPatch(const SellerWarehouse &w) const
{
    JsonValue patch = JsonValue::object();
    const QString trimmedName = name.trimmed();
    if (trimmedName != w.name)
        patch["name"] = trimmedName.toStdString();
    const QString trimmedCode = code.trimmed();
    if (!trimmedCode.isEmpty() && std::optional<QString>(trimmedCode) != warehouseTrimmed(w.code))
        patch["code"] = trimmedCode.toStdString();
    if (provinceId != warehouseRefId(w.province))
        patch["province_id"] = warehouseIdOrNull(provinceId);
    if (cityId != warehouseRefId(w.city))
        patch["city_id"] = warehouseIdOrNull(cityId);
    const std::pair<const char *, std::pair<const QString *, const std::optional<QString> *>> texts[] = {
        {"address", {&address, &w.address}}, {"phone", {&phone, &w.phone}}, {"manager", {&manager, &w.manager}}};
    for (const auto &[key, values] : texts) {
        const QString typed = values.first->trimmed();
        const std::optional<QString> now = typed.isEmpty() ? std::nullopt : std::optional<QString>(typed);
        if (now != warehouseTrimmed(*values.second))
            patch[key] = warehouseTextOrNull(typed);
    }
    if (active != w.active)
        patch["is_active"] = active;
    if (isDefault && !w.isDefault)
        patch["is_default"] = true;
    if (pickup != w.pickup)
        patch["pickup"] = pickup;
    if (priority != w.priority)
        patch["priority"] = priority;
    return patch;
}

#pragma once
// What the warehouse form sends: the whole warehouse for a new one, only what changed
// for an edited one.
#include "core/api/json.h"
#include "features/seller/operations/models/seller_warehouse.h"

#include <QString>
#include <optional>

struct WarehouseInput {
    QString name;
    QString code;
    std::optional<qint64> provinceId;
    std::optional<qint64> cityId;
    QString address;
    QString phone;
    QString manager;
    bool active = true;
    bool isDefault = false;
    bool pickup = false;
    qint64 priority = 0; // 0 to maxPriority

    static constexpr qint64 maxPriority = 65535;

    // Every key in the server's order: the texts trimmed, an optional text that is
    // empty after trimming as null, the province and city ids or null.
    JsonValue toJson() const;
    // Only the keys whose value differs from the warehouse as it was loaded. A blank
    // code never clears a code; the default is only ever asked for, never given up.
    JsonValue toPatch(const SellerWarehouse &warehouse) const;
};

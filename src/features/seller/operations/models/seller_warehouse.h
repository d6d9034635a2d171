#pragma once
// One of the shop's warehouses.
#include "core/api/json.h"
#include "features/seller/operations/models/ops_named_ref.h"

#include <QMetaType>
#include <QString>
#include <optional>

struct SellerWarehouse {
    qint64 id = 0;
    QString name;
    std::optional<QString> code;
    std::optional<OpsNamedRef> province;
    std::optional<OpsNamedRef> city;
    std::optional<QString> address;
    std::optional<QString> phone;
    std::optional<QString> manager;
    bool active = true;
    bool isDefault = false;
    bool pickup = false;
    qint64 priority = 0; // lower is taken from first when selling
    qint64 stockRows = 0;
    qint64 stockUnits = 0;
    std::optional<QString> deleteBlocker;
    bool mayEdit = true;
    bool mayToggle = true;
    bool mayMakeDefault = false;

    static SellerWarehouse fromJson(const JsonValue &json);
    // The province's and the city's names, those present, joined by "، "; none when
    // neither is there.
    std::optional<QString> location() const;
    bool operator==(const SellerWarehouse &) const = default;
};
// The warehouse form takes the warehouse to edit as its route's extra.
Q_DECLARE_METATYPE(SellerWarehouse)

#pragma once
// One variant of the seller's inventory as the variant pickers list it (the
// marketing screens' product picker): the inventory list's item, flat or holding a
// "product" object and a "variant" object. Amounts are rials.
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "core/utils/rial.h"

#include <QString>
#include <optional>

struct InventoryRow {
    qint64 id = 0; // the variant's id
    QString productName;
    std::optional<QString> variantLabel;
    std::optional<QString> sku;
    std::optional<ApiImage> image;
    Rial price;

    // Tolerant: any value gives a row. The variant is the item's "variant" object when
    // it has one, else the item itself; the product its "product" object. Each field
    // takes the first of its keys that is present and not null: the id "variant_id",
    // "id", the variant's "id"; the name "product_name", the product's "name", "name";
    // the label "variant_label", the variant's "label", "label"; the SKU "sku", the
    // variant's "sku"; the picture "image", the product's "image"; the price "price",
    // the variant's "price". An empty label or SKU counts as none.
    static InventoryRow fromJson(const JsonValue &json);
    bool operator==(const InventoryRow &) const = default;
};

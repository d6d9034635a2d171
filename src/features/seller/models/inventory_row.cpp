/*
 * Reads an inventory item into an InventoryRow, whether its fields lie flat or inside "variant"
 * and "product" objects. Each field lists its possible places in order of preference, and
 * inventoryFirst picks the value to convert.
 */
#include "features/seller/models/inventory_row.h"

#include <initializer_list>

namespace {
// The first of the values that is present and not null; null when none is.
const JsonValue &inventoryFirst(std::initializer_list<const JsonValue *> values)
{
    // Static because the function returns a reference, which must stay valid after the return.
    static const JsonValue none;
    for (const JsonValue *value : values)
        if (value && !value->is_null())
            return *value;
    return none;
}
} // namespace

InventoryRow InventoryRow::fromJson(const JsonValue &json)
{
    const JsonValue &nested = Json::at(json, "variant");
    const JsonValue &variant = nested.is_object() ? nested : json;
    const JsonValue &product = Json::at(json, "product");
    InventoryRow row;
    // The order decides: "variant_id" null, "id" 7 and a nested variant with "id" 9 give 7.
    row.id = Json::integer(inventoryFirst({&Json::at(json, "variant_id"), &Json::at(json, "id"), &Json::at(variant, "id")}));
    row.productName = Json::string(
        inventoryFirst({&Json::at(json, "product_name"), &Json::at(product, "name"), &Json::at(json, "name")}));
    row.variantLabel = Json::stringOrNull(
        inventoryFirst({&Json::at(json, "variant_label"), &Json::at(variant, "label"), &Json::at(json, "label")}));
    row.sku = Json::stringOrNull(inventoryFirst({&Json::at(json, "sku"), &Json::at(variant, "sku")}));
    row.image = ApiImage::fromJson(inventoryFirst({&Json::at(json, "image"), &Json::at(product, "image")}));
    row.price = Rial::fromJson(inventoryFirst({&Json::at(json, "price"), &Json::at(variant, "price")}));
    return row;
}

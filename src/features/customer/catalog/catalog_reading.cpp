/*
 * Reduces the two forms of a picture address to one optional text.
 */
#include "features/customer/catalog/catalog_reading.h"

std::optional<QString> CatalogReading::address(const JsonValue &value)
{
    return Json::stringOrNull(value.is_object() ? Json::at(value, "url") : value);
}

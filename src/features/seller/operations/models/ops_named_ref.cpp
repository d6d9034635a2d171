/*
 * Converts an id-and-name pair to and from JSON; maybe() tests for a usable id first and then
 * hands over to fromJson(), which does no such check itself.
 */
#include "features/seller/operations/models/ops_named_ref.h"

OpsNamedRef OpsNamedRef::fromJson(const JsonValue &json)
{
    OpsNamedRef r;
    r.id = Json::integer(Json::at(json, "id"));
    r.name = Json::string(Json::at(json, "name"));
    return r;
}

JsonValue OpsNamedRef::toJson() const
{
    return {{"id", id}, {"name", name.toStdString()}};
}

std::optional<OpsNamedRef> OpsNamedRef::maybe(const JsonValue &value)
{
    if (!value.is_object() || Json::at(value, "id").is_null())
        return std::nullopt;
    return fromJson(value);
}

/*
 * Builds provinces and cities from JSON objects; a province reads its own fields, then hands each
 * entry of its "cities" list to the city reader.
 */
#include "shared/geo/geo_models.h"

GeoCity GeoCity::fromJson(const JsonValue &object)
{
    GeoCity c;
    c.id = Json::integer(Json::at(object, "id"));
    c.name = Json::string(Json::at(object, "name"));
    return c;
}

GeoProvince GeoProvince::fromJson(const JsonValue &object)
{
    GeoProvince p;
    p.id = Json::integer(Json::at(object, "id"));
    p.name = Json::string(Json::at(object, "name"));
    for (const JsonValue &city : Json::mapList(Json::at(object, "cities")))
        p.cities.append(GeoCity::fromJson(city));
    return p;
}

/*
 * Turns the "geo" content into a list of provinces and gives out the one holder kept in the scope
 * under "geoProvinces".
 */
#include "shared/geo/geo_provinces.h"

#include "core/scope/scope.h"

GeoProvincesController::GeoProvincesController(Scope &scope, QObject *parent)
    : VersionedContentNotifier<QList<GeoProvince>>(scope, ContentScope::geo(), parent)
{
}

QList<GeoProvince> GeoProvincesController::read(const JsonValue &data, const JsonValue &)
{
    QList<GeoProvince> out;
    for (const JsonValue &p : Json::mapList(data))
        out.append(GeoProvince::fromJson(p));
    return out;
}

GeoProvincesController *geoProvincesProvider(Scope &scope)
{
    bool made = false;
    auto *holder = scope.kept<GeoProvincesController>(QStringLiteral("geoProvinces"), [&made](Scope &s) {
        made = true;
        return new GeoProvincesController(s);
    });
    // Only a call that created the holder starts it; later calls get the same one without a second
    // start.
    if (made)
        holder->start();
    return holder;
}

#pragma once
#include "shared/map/map_models.h"

#include <QString>
#include <optional>

// Iran's 31 provinces, their capitals and the capitals' coordinates: where the map
// picker starts when no point is known yet.
struct IranCities {
    // The capital's point for a city that is a province capital, else for the
    // province's capital; none when neither is known. Names are compared after key().
    static std::optional<GeoPoint> lookup(const std::optional<QString> &city, const std::optional<QString> &province);
    // A name as the tables hold it: without zero-width non-joiners and spaces, with
    // Persian ye and kaf and a plain alef in place of alef with madda.
    static QString key(const QString &name);
};

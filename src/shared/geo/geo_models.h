#pragma once
// The provinces and their cities that every province and city picker offers.
#include "core/api/json.h"

#include <QList>
#include <QMetaType>
#include <QString>

struct GeoCity {
    qint64 id = 0;
    QString name;

    static GeoCity fromJson(const JsonValue &object);
    bool operator==(const GeoCity &) const = default;
};

struct GeoProvince {
    qint64 id = 0;
    QString name;
    QList<GeoCity> cities; // server order; only the objects of "cities"

    static GeoProvince fromJson(const JsonValue &object);
    bool operator==(const GeoProvince &) const = default;
};

Q_DECLARE_METATYPE(GeoProvince)

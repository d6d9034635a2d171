#pragma once
#include "core/api/json.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// A point on the earth: latitude and longitude in degrees.
struct GeoPoint {
    double lat = 0;
    double lng = 0;
    bool operator==(const GeoPoint &) const = default;
    QVariantMap toVariant() const;
};

// The postal address the map service gives for a point.
struct MapAddress {
    GeoPoint point; // the point that was looked up
    std::optional<QString> address;
    std::optional<QString> compactAddress;
    std::optional<QString> plaque;
    std::optional<QString> postalCode; // exactly ten ASCII digits

    // "address" (else "postal_address"), "address_compact", "plaque" and "postal_code"
    // of a reverse-lookup answer, trimmed; empty texts become none.
    static MapAddress fromJson(const JsonValue &json, GeoPoint point);
    // What the user reads: the compact address when there is one, else the address.
    QString label() const;
    QVariantMap toVariant() const;
    bool operator==(const MapAddress &) const = default;
};

// One result of a place search.
struct MapPlace {
    QString title; // never empty
    GeoPoint point;
    std::optional<QString> address;
    std::optional<QString> city;

    // None for an entry without a title or without two numeric coordinates in
    // "geom"."coordinates" (longitude first).
    static std::optional<MapPlace> fromJson(const JsonValue &json);
    // "city، address" with the parts that are present.
    QString subtitle() const;
    QVariantMap toVariant() const;
    bool operator==(const MapPlace &) const = default;
};

// What the map picker hands back: the chosen point and, when it was found for
// exactly that point, its address.
struct MapPickResult {
    GeoPoint point;
    std::optional<MapAddress> address;
    QVariantMap toVariant() const;
};

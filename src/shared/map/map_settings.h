#pragma once
#include "core/api/json.h"
#include "core/async/state_holder.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class Scope;

// Which tile source the maps use and whether the outside map service's address
// lookup and place search are available. Providers: "mapir" (the outside map
// service, authorised by a key) and "osm" (OpenStreetMap tiles only).
struct MapSettings {
    QString provider = QStringLiteral("mapir");
    QString tileUrl; // template with {z}, {x} and {y}; never empty
    std::optional<QString> apiKey;
    std::optional<QString> reverseUrl;
    std::optional<QString> searchUrl;
    QString attribution;
    std::optional<QDateTime> expiry;

    // The settings of the "map" value of the remote configuration; none unless it
    // is an object with a non-empty "tile_url". Never throws.
    static std::optional<MapSettings> fromJson(const JsonValue &value);
    // The settings the program is built with. Their key is a build setting
    // (KELVARO_MAP_KEY_DEFAULT), empty unless the build supplies one.
    static MapSettings builtIn();
    // The "exp" claim of a three-part signed token, or none.
    static std::optional<QDateTime> jwtExpiry(const QString &token);

    // Worked out afresh on every read, against the given time (the device clock).
    std::optional<QDateTime> effectiveExpiry() const;
    bool isExpired(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
    bool isMapIr(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
    QList<QPair<QByteArray, QByteArray>> headers(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
    QString tileUrlTemplate(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
    bool hasGeocoding(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
    bool hasSearch(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
    QString shownAttribution(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;

    static QString osmAttribution() { return QStringLiteral("© OpenStreetMap"); }
    static QString serviceAttribution();

    bool operator==(const MapSettings &) const = default;
};

// The map settings in force for this application: the built-in settings until a
// configuration offers others through apply(). Every map and map-service call
// reads current() at the moment of use.
class MapSettingsController : public StateHolder<MapSettings> {
    Q_OBJECT
public:
    explicit MapSettingsController(MapSettings initial = MapSettings::builtIn(), QObject *parent = nullptr);

    const MapSettings &current() const { return state(); }
    // Offers new settings. None is ignored; unusable "mapir" settings (no key or an
    // expired one) do not replace usable built-in settings; anything else becomes current.
    void apply(const std::optional<MapSettings> &offered,
               const QDateTime &now = QDateTime::currentDateTimeUtc());

private:
    MapSettings m_builtIn;
};

MapSettingsController *mapSettingsProvider(Scope &scope);

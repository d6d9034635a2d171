/*
 * Settles which tile address, key and attribution the map code uses at a given moment. Settings
 * are read from a configuration value or assembled from build-time defaults, and both routes try
 * to fill in an expiry. The methods that take a time rest on isMapIr(), so tiles, headers, search
 * and attribution switch together when the key runs out. MapSettingsController holds the settings
 * in force and keeps the built-in ones to judge each offer against.
 */
#include "shared/map/map_settings.h"

#include "core/api/json.h"
#include "core/scope/scope.h"

#include <QUrl>

#ifndef KELVARO_MAP_KEY_DEFAULT
#define KELVARO_MAP_KEY_DEFAULT ""
#endif
#ifndef KELVARO_MAP_HOST_DEFAULT
#define KELVARO_MAP_HOST_DEFAULT "map.ir"
#endif

namespace {
QString serviceUrl(const char *path)
{
    return QStringLiteral("https://") + QStringLiteral(KELVARO_MAP_HOST_DEFAULT) + QLatin1String(path);
}
} // namespace

QString MapSettings::serviceAttribution()
{
    return QStringLiteral("© Map.ir");
}

std::optional<MapSettings> MapSettings::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto tile = Json::stringOrNull(Json::at(value, "tile_url"));
    if (!tile)
        return std::nullopt;
    MapSettings s;
    const JsonValue &provider = Json::at(value, "provider");
    // A missing provider counts as "mapir", so such settings still need a usable key before
    // isMapIr() holds.
    s.provider = provider.is_null() ? QStringLiteral("mapir") : Json::textOf(provider);
    s.tileUrl = *tile;
    s.apiKey = Json::stringOrNull(Json::at(value, "api_key"));
    s.reverseUrl = Json::stringOrNull(Json::at(value, "reverse_url"));
    s.searchUrl = Json::stringOrNull(Json::at(value, "search_url"));
    const JsonValue &attribution = Json::at(value, "attribution");
    if (!attribution.is_null())
        s.attribution = Json::textOf(attribution);
    else
        s.attribution = s.provider == QLatin1String("osm") ? osmAttribution() : serviceAttribution();
    const JsonValue &expires = Json::at(value, "expires_at");
    if (expires.is_string()) {
        // An unreadable date is skipped, which leaves the key's own expiry to be tried below. A
        // time with an offset is normalised: 03:30 at +03:30 is stored as 00:00 UTC.
        const QDateTime parsed = QDateTime::fromString(Json::textOf(expires).trimmed(), Qt::ISODateWithMs);
        if (parsed.isValid())
            s.expiry = parsed.toUTC();
    }
    // An explicit "expires_at" wins over the date inside the key.
    if (!s.expiry && s.apiKey)
        s.expiry = jwtExpiry(*s.apiKey);
    return s;
}

MapSettings MapSettings::builtIn()
{
    MapSettings s;
    s.provider = QStringLiteral("mapir");
    s.tileUrl = serviceUrl("/shiveh/xyz/1.0.0/Shiveh:Shiveh@EPSG:3857@png/{z}/{x}/{y}.png");
    const QString key = QStringLiteral(KELVARO_MAP_KEY_DEFAULT).trimmed();
    if (!key.isEmpty())
        s.apiKey = key;
    s.reverseUrl = serviceUrl("/reverse/no");
    s.searchUrl = serviceUrl("/search/v2/autocomplete");
    s.attribution = serviceAttribution();
    if (s.apiKey)
        s.expiry = jwtExpiry(*s.apiKey);
    return s;
}

std::optional<QDateTime> MapSettings::jwtExpiry(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return std::nullopt;
    QByteArray middle = parts.at(1).toLatin1();
    // Tokens usually drop base64 padding, so it is put back up to a multiple of four: 18
    // characters gain two "=".
    while (middle.size() % 4 != 0)
        middle.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(
        middle, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray bytes = *decoded;
    const std::optional<JsonValue> claims = Json::parse(bytes);
    if (!claims || !claims->is_object())
        return std::nullopt;
    const JsonValue &exp = Json::at(*claims, "exp");
    if (!exp.is_number())
        return std::nullopt;
    const double seconds = exp.get<double>();
    // The range is checked before the cast, because converting an oversized double to qint64 is
    // undefined. Even 1e13 seconds still fits in qint64 once turned into milliseconds.
    if (!std::isfinite(seconds) || std::abs(seconds) > 1e13)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
}

std::optional<QDateTime> MapSettings::effectiveExpiry() const
{
    if (expiry)
        return expiry;
    if (apiKey)
        return jwtExpiry(*apiKey);
    return std::nullopt;
}

bool MapSettings::isExpired(const QDateTime &now) const
{
    const auto until = effectiveExpiry();
    // An unknown expiry counts as not expired, and the comparison is strict, so the key still
    // works at the exact moment of expiry.
    return until && *until < now;
}

bool MapSettings::isMapIr(const QDateTime &now) const
{
    return provider == QLatin1String("mapir") && apiKey && !apiKey->isEmpty() && !isExpired(now);
}

QList<QPair<QByteArray, QByteArray>> MapSettings::headers(const QDateTime &now) const
{
    if (!isMapIr(now))
        return {};
    return {qMakePair(QByteArrayLiteral("x-api-key"), apiKey->toUtf8())};
}

QString MapSettings::tileUrlTemplate(const QDateTime &now) const
{
    if (isMapIr(now)) {
        // The key joins an existing query with "&": a template ending in "?v=2" becomes
        // "?v=2&x-api-key=...". TileSource::cacheId() strips this item again.
        const QChar joiner = tileUrl.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
        return tileUrl + joiner + QStringLiteral("x-api-key=")
            + QString::fromLatin1(QUrl::toPercentEncoding(*apiKey));
    }
    // Without a usable key the service's own address is not used; other providers keep theirs.
    if (provider == QLatin1String("mapir"))
        return QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    return tileUrl;
}

bool MapSettings::hasGeocoding(const QDateTime &now) const
{
    return isMapIr(now) && reverseUrl && !reverseUrl->isEmpty();
}

bool MapSettings::hasSearch(const QDateTime &now) const
{
    return isMapIr(now) && searchUrl && !searchUrl->isEmpty();
}

QString MapSettings::shownAttribution(const QDateTime &now) const
{
    return isMapIr(now) ? attribution : osmAttribution();
}

// The base class is built before m_builtIn, so it reads initial before the move empties it.
MapSettingsController::MapSettingsController(MapSettings initial, QObject *parent)
    : StateHolder<MapSettings>(initial, parent), m_builtIn(std::move(initial))
{
}

void MapSettingsController::apply(const std::optional<MapSettings> &offered, const QDateTime &now)
{
    if (!offered)
        return;
    // The current state stays as it is here; it is not reset to the built-in settings.
    if (offered->provider == QLatin1String("mapir") && !offered->isMapIr(now) && m_builtIn.isMapIr(now))
        return;
    if (*offered == state())
        return;
    setState(*offered);
}

MapSettingsController *mapSettingsProvider(Scope &scope)
{
    return scope.kept<MapSettingsController>(QStringLiteral("mapSettings"),
                                             [](Scope &) { return new MapSettingsController; });
}

/*
 * Converts between degrees, world pixels and tile numbers. project() and unproject() are inverses
 * within the latitude limit, and the tile functions build on them. Nothing is stored between
 * calls.
 */
#include "shared/map/tile_math.h"

#include <algorithm>
#include <cmath>

namespace TileMath {

double worldSize(double zoom)
{
    return tileSize * std::exp2(zoom);
}

int tilesPerSide(int zoom)
{
    // The clamp keeps the shift within an int.
    return 1 << std::clamp(zoom, 0, 30);
}

GeoPoint normalised(GeoPoint point)
{
    // fmod keeps the sign, hence the correction: 190 gives 10 and then -170; -190 gives -10, then
    // 350, then 170.
    double lng = std::fmod(point.lng + 180.0, 360.0);
    if (lng < 0)
        lng += 360.0;
    return {std::clamp(point.lat, -maxLatitude, maxLatitude), lng - 180.0};
}

QPointF project(GeoPoint point, double zoom)
{
    const double size = worldSize(zoom);
    const double lat = std::clamp(point.lat, -maxLatitude, maxLatitude) * M_PI / 180.0;
    const double x = (point.lng + 180.0) / 360.0 * size;
    // Grows without bound towards the poles, so the latitude is clamped first.
    const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / M_PI) / 2.0 * size;
    return {x, y};
}

GeoPoint unproject(QPointF pixel, double zoom)
{
    const double size = worldSize(zoom);
    const double lng = pixel.x() / size * 360.0 - 180.0;
    const double n = M_PI - 2.0 * M_PI * pixel.y() / size;
    const double lat = 180.0 / M_PI * std::atan(std::sinh(n));
    return {lat, lng};
}

QPoint tileOf(GeoPoint point, int zoom)
{
    const QPointF p = project(normalised(point), zoom);
    const int n = tilesPerSide(zoom);
    // Rounding at the southern edge could give n, one past the last tile.
    return {std::clamp(int(std::floor(p.x() / tileSize)), 0, n - 1),
            std::clamp(int(std::floor(p.y() / tileSize)), 0, n - 1)};
}

GeoPoint tileOrigin(int x, int y, int zoom)
{
    return unproject(QPointF(double(x) * tileSize, double(y) * tileSize), zoom);
}

int wrapX(int x, int zoom)
{
    const int n = tilesPerSide(zoom);
    // The remainder can be negative: with n = 4, column -1 stays -1 and becomes 3.
    const int r = x % n;
    return r < 0 ? r + n : r;
}

QString tileUrl(const QString &urlTemplate, int zoom, int x, int y)
{
    QString url = urlTemplate;
    url.replace(QLatin1String("{z}"), QString::number(zoom));
    url.replace(QLatin1String("{x}"), QString::number(x));
    url.replace(QLatin1String("{y}"), QString::number(y));
    return url;
}

} // namespace TileMath

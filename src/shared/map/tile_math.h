#pragma once
#include "shared/map/map_models.h"

#include <QPoint>
#include <QPointF>
#include <QString>

// Web Mercator as the XYZ raster tiles use it: at zoom z the world is a square of
// 256·2^z pixels, x growing eastwards from longitude −180 and y southwards from the
// latitude ±85.0511 where the projection is cut off. Pure functions.
namespace TileMath {
constexpr int tileSize = 256;
constexpr int maxTileZoom = 19;
constexpr double maxLatitude = 85.051128779806604;

// Side of the world in pixels at a zoom (fractional zooms allowed).
double worldSize(double zoom);
// Latitude kept inside the projection and longitude brought into [−180, 180).
GeoPoint normalised(GeoPoint point);
// The world pixel of a point at a zoom, and back.
QPointF project(GeoPoint point, double zoom);
GeoPoint unproject(QPointF pixel, double zoom);
// The tile holding a point at a whole zoom.
QPoint tileOf(GeoPoint point, int zoom);
// The north-west corner of a tile, in degrees.
GeoPoint tileOrigin(int x, int y, int zoom);
// Tile column brought into 0..2^zoom−1 (the world repeats east and west).
int wrapX(int x, int zoom);
// Number of tiles along one side at a whole zoom.
int tilesPerSide(int zoom);
// The tile address of a template with "{z}", "{x}" and "{y}".
QString tileUrl(const QString &urlTemplate, int zoom, int x, int y);
} // namespace TileMath

#pragma once
// The substitute map service: tiles it draws itself, a reverse geocoder and a place
// search over a small gazetteer of Iranian provinces, cities and neighbourhoods,
// all behind a sample key.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <nlohmann/json.hpp>

// The sample key: a signed-token-shaped text that never expires.
QString sandboxMapKey();
// The "map" object of the configuration, its addresses under `origin`.
nlohmann::ordered_json sandboxMapConfig(const QString &origin);
// One 256-pixel tile: land, blocks, streets, parks and water laid out on a grid of
// the whole world, so neighbouring tiles join; the tile's z/x/y is written on it.
QImage sandboxTile(int z, int x, int y);

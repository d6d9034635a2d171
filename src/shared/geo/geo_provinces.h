#pragma once
// The province list of every province and city picker: versioned server content
// of the scope "geo", kept in the disk cache and renewed when the manifest says so.
#include "core/cache/versioned_content.h"
#include "shared/geo/geo_models.h"

class Scope;

class GeoProvincesController : public VersionedContentNotifier<QList<GeoProvince>> {
public:
    explicit GeoProvincesController(Scope &scope, QObject *parent = nullptr);
    static QList<GeoProvince> read(const JsonValue &data, const JsonValue &meta);

protected:
    QList<GeoProvince> parse(const JsonValue &data, const JsonValue &meta) const override { return read(data, meta); }
};

// Kept for the application's life and started on first use; invalidating it makes
// the next reader load it again.
GeoProvincesController *geoProvincesProvider(Scope &scope);

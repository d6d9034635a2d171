#pragma once
// The substitute map service for the map tests: the sample server, map settings
// pointing at it with its sample key, and a virtual clock.
#include "core/async/clock.h"
#include "map/sandbox_map.h"
#include "sandbox_server.h"
#include "shared/map/map_settings.h"
#include "wait_until.h"

#include <memory>

struct MapSandbox {
    SandboxServer server;
    ManualClock clock;
    std::unique_ptr<MapSettingsController> settings;

    MapSandbox()
    {
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        settings = std::make_unique<MapSettingsController>(serviceSettings());
    }
    MapSettings serviceSettings() const { return *MapSettings::fromJson(sandboxMapConfig(server.origin())); }
    static MapSettings osmSettings(const QString &tileUrl = QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"))
    {
        return *MapSettings::fromJson(JsonValue{{"provider", "osm"}, {"tile_url", tileUrl.toStdString()}});
    }
    // Requests that reached the map service (path starting with "/map/<kind>").
    QList<SandboxRequest> mapRequests(const QString &kind) const
    {
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requests())
            if (r.path.startsWith(QStringLiteral("/map/") + kind))
                out.append(r);
        return out;
    }
    int count(const QString &kind) const { return int(mapRequests(kind).size()); }
    // Moves virtual time in small steps, letting answers arrive in between.
    void advance(int ms, int step = 10)
    {
        for (int done = 0; done < ms; done += step) {
            clock.advance(std::chrono::milliseconds(std::min(step, ms - done)));
            drainPostedEvents(2);
        }
    }
};

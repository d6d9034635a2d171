#pragma once
#include "core/api/cancel_token.h"
#include "shared/map/map_models.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <optional>

class Clock;
class MapSettingsController;
class QNetworkAccessManager;
class Scope;

// The one client of the outside map service: the address of a point and places
// whose names match a text. It has its own network access manager (none of the
// marketplace's headers or tokens), reads its endpoints and key from the map
// settings in force at every call, and never fails: a failure is written to the
// debug log and answered with nothing; a cancelled request is answered with
// nothing and no log line. Its requests carry the service's key, so redirects are
// followed only within the same origin, and an answer over answerLimit is a failure.
class MapIrClient : public QObject {
    Q_OBJECT
public:
    struct Timeouts {
        std::chrono::milliseconds connect{8000};
        std::chrono::milliseconds receive{10000};
    };
    static constexpr int maxPlaces = 5;
    // The largest answer taken in: an address or five places are a few kilobytes.
    static constexpr qint64 answerLimit = 1024 * 1024;

    MapIrClient(MapSettingsController *settings, Clock *clock = nullptr, QObject *parent = nullptr);

    void setTimeouts(Timeouts timeouts) { m_timeouts = timeouts; }

    // GET reverse URL ?lat=&lon=; none without geocoding or on failure.
    QCoro::Task<std::optional<MapAddress>> reverse(GeoPoint point, CancelToken cancel);
    // POST search URL {"text", "lat", "lon"}; at most five places, empty without search,
    // for texts under two characters, or on failure.
    QCoro::Task<QList<MapPlace>> search(QString text, CancelToken cancel, GeoPoint near);

    // Requests sent so far (for tests of the callers' debounce).
    int requestCount() const { return m_requestCount; }

    struct Outcome {
        bool ok = false;
        bool cancelled = false;
        int status = 0;
        QByteArray body;
        QString error;
    };

private:
    struct Call;
    QCoro::Task<Outcome> send(Call call);

    QPointer<MapSettingsController> m_settings;
    Clock *m_clock;
    QNetworkAccessManager *m_network;
    Timeouts m_timeouts;
    int m_requestCount = 0;
};

// The process's map service client, kept for the scope's life.
MapIrClient *mapIrClientProvider(Scope &scope);

#pragma once
#include "core/api/cancel_token.h"
#include "shared/map/map_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class Clock;
class ClockTimer;
class MapIrClient;
class MapSettingsController;

// The map picker's state: the centre under the pin, whether the map is moving, and
// the address of the centre, looked up 280 ms after the camera came to rest. Each
// lookup cancels the one before; an answer for a superseded centre is dropped.
// Built from QML it takes its services from the scope; tests hand them in.
class MapPickerState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(double centerLat READ centerLat NOTIFY changed)
    Q_PROPERTY(double centerLng READ centerLng NOTIFY changed)
    Q_PROPERTY(bool moving READ moving NOTIFY changed)
    Q_PROPERTY(bool resolving READ resolving NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)
    Q_PROPERTY(QString addressLabel READ addressLabel NOTIFY changed)
    Q_PROPERTY(bool hasGeocoding READ hasGeocoding NOTIFY changed)
    Q_PROPERTY(bool hasSearch READ hasSearch NOTIFY changed)
public:
    static constexpr int restDelayMs = 280;
    static constexpr double sameMatchDegrees = 0.000001;
    static constexpr double startZoomWithPoint = 17;
    static constexpr double startZoomWithoutPoint = 13;
    static GeoPoint tehran() { return {35.6892, 51.389}; }

    explicit MapPickerState(QObject *parent = nullptr);
    MapPickerState(MapIrClient *client, MapSettingsController *settings, Clock *clock, QObject *parent = nullptr);
    ~MapPickerState() override;

    void classBegin() override {}
    void componentComplete() override;

    // Where the picker starts: the given point, else the city's or province's centre,
    // else Tehran.
    static GeoPoint initialCenter(const std::optional<QString> &city, std::optional<GeoPoint> point,
                                  const std::optional<QString> &province);
    Q_INVOKABLE QVariantMap startCamera(const QString &city, const QString &province, const QVariant &point) const;

    // The first centre: looked up at once, without waiting.
    Q_INVOKABLE void start(double lat, double lng);
    // Every camera change: the map moves, and the lookup waits for it to rest.
    Q_INVOKABLE void cameraMoved(double lat, double lng);
    // The pick: the centre, with the address only when it was found for this centre.
    MapPickResult result() const;
    Q_INVOKABLE QVariantMap resultMap() const { return result().toVariant(); }
    // Stops the timer and the running lookup (the page closes).
    Q_INVOKABLE void dispose();

    double centerLat() const { return m_center.lat; }
    double centerLng() const { return m_center.lng; }
    GeoPoint center() const { return m_center; }
    bool moving() const { return m_moving; }
    bool resolving() const { return m_resolving; }
    bool loading() const { return m_moving || m_resolving; }
    bool canConfirm() const { return !m_moving; }
    std::optional<MapAddress> address() const { return m_address; }
    QString addressLabel() const { return m_moving || !m_address ? QString() : m_address->label(); }
    bool hasGeocoding() const;
    bool hasSearch() const;

signals:
    void changed();

private:
    void resolve();
    QCoro::Task<void> lookUp(GeoPoint point, CancelToken cancel);

    QPointer<MapIrClient> m_client;
    QPointer<MapSettingsController> m_settings;
    Clock *m_clock = nullptr;
    std::unique_ptr<ClockTimer> m_timer;
    std::optional<CancelToken> m_request;
    GeoPoint m_center = tehran();
    bool m_moving = false;
    bool m_resolving = false;
    std::optional<MapAddress> m_address;
};

// The place search over the map: 450 ms after the last change of a text of at
// least two characters (at once on submit) it asks for places near the map's
// centre; each search cancels the one before, and an answer of a superseded search
// is never shown.
class MapSearchState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QVariantList results READ resultList NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool searched READ searched NOTIFY changed)
    Q_PROPERTY(double nearLat MEMBER m_nearLat)
    Q_PROPERTY(double nearLng MEMBER m_nearLng)
public:
    static constexpr int typingDelayMs = 450;
    static constexpr int minLength = 2;

    explicit MapSearchState(QObject *parent = nullptr);
    MapSearchState(MapIrClient *client, Clock *clock, QObject *parent = nullptr);
    ~MapSearchState() override;

    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void setText(const QString &text);
    Q_INVOKABLE void submit();
    // Takes a result: the text becomes its title and the results go; gives the place.
    Q_INVOKABLE QVariantMap choose(int index);
    Q_INVOKABLE void clear() { setText(QString()); }
    Q_INVOKABLE void dispose();
    void setNear(GeoPoint near)
    {
        m_nearLat = near.lat;
        m_nearLng = near.lng;
    }

    QString text() const { return m_text; }
    QList<MapPlace> results() const { return m_results; }
    QVariantList resultList() const;
    bool loading() const { return m_loading; }
    bool searched() const { return m_searched; }

signals:
    void changed();

private:
    void search(const QString &text);
    QCoro::Task<void> run(QString text, CancelToken cancel, GeoPoint near);
    void cancelRequest();

    QPointer<MapIrClient> m_client;
    Clock *m_clock = nullptr;
    std::unique_ptr<ClockTimer> m_timer;
    std::optional<CancelToken> m_request;
    QString m_text;
    QList<MapPlace> m_results;
    bool m_loading = false;
    bool m_searched = false;
    double m_nearLat = 0;
    double m_nearLng = 0;
};

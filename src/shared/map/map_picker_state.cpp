/*
 * Drives the map picker and its place search, each from input through a delay timer to a
 * cancellable request. Camera moves and typing restart the timer; when it fires, a new token is
 * stored in m_request and a coroutine asks the map client. After the await the coroutine writes
 * its answer only if the object still exists and its token was not cancelled. This makes
 * cancelling the one way to retire an older request. Every visible change is announced through the
 * single signal changed().
 */
#include "shared/map/map_picker_state.h"

#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "shared/map/iran_cities.h"
#include "shared/map/map_ir_client.h"
#include "shared/map/map_settings.h"

#include <QQmlEngine>
#include <cmath>

namespace {
std::optional<QString> optionalText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text;
}

// Needs both coordinates: {lat: 35.7} alone counts as no point, where plain conversion would put
// longitude at 0.
std::optional<GeoPoint> pointOf(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    const QVariant lat = map.value(QStringLiteral("lat")), lng = map.value(QStringLiteral("lng"));
    bool okLat = false, okLng = false;
    const double la = lat.toDouble(&okLat), ln = lng.toDouble(&okLng);
    if (!lat.isValid() || lat.isNull() || !lng.isValid() || lng.isNull() || !okLat || !okLng)
        return std::nullopt;
    return GeoPoint{la, ln};
}
} // namespace

// ----- picker -----

MapPickerState::MapPickerState(QObject *parent) : QObject(parent) {}

MapPickerState::MapPickerState(MapIrClient *client, MapSettingsController *settings, Clock *clock, QObject *parent)
    : QObject(parent), m_client(client), m_settings(settings), m_clock(clock)
{
}

MapPickerState::~MapPickerState()
{
    dispose();
}

// Services handed to the constructor are kept. The signal is needed because hasGeocoding and
// hasSearch depend on the settings that have just been found.
void MapPickerState::componentComplete()
{
    if (m_client)
        return;
    if (Scope *scope = Scope::of(qmlEngine(this))) {
        m_client = mapIrClientProvider(*scope);
        m_settings = mapSettingsProvider(*scope);
        m_clock = clockProvider(*scope);
    }
    emit changed();
}

GeoPoint MapPickerState::initialCenter(const std::optional<QString> &city, std::optional<GeoPoint> point,
                                       const std::optional<QString> &province)
{
    if (point)
        return *point;
    if (const auto known = IranCities::lookup(city, province))
        return *known;
    return tehran();
}

// With city "مشهد" and no point this gives 36.2605, 59.6168 at zoom 13; a given point is used as
// it is, at zoom 17.
QVariantMap MapPickerState::startCamera(const QString &city, const QString &province, const QVariant &point) const
{
    const auto given = pointOf(point);
    const GeoPoint centre = initialCenter(optionalText(city), given, optionalText(province));
    QVariantMap out = centre.toVariant();
    out.insert(QStringLiteral("zoom"), given ? startZoomWithPoint : startZoomWithoutPoint);
    return out;
}

bool MapPickerState::hasGeocoding() const
{
    return m_settings && m_settings->current().hasGeocoding();
}

bool MapPickerState::hasSearch() const
{
    return m_settings && m_settings->current().hasSearch();
}

// Stops a waiting timer so that the same centre is not looked up a second time, and signals after
// resolve() so that readers see the lookup as running.
void MapPickerState::start(double lat, double lng)
{
    m_center = {lat, lng};
    if (m_timer)
        m_timer->stop();
    m_moving = false;
    resolve();
    emit changed();
}

// Moves at 0, 100 and 200 ms lead to one lookup, at 480 ms. The old address is kept meanwhile:
// addressLabel() hides it during the move and result() checks it against the new centre.
void MapPickerState::cameraMoved(double lat, double lng)
{
    m_center = {lat, lng};
    m_moving = true;
    m_resolving = false;
    if (m_request) {
        m_request->cancel();
        m_request.reset();
    }
    if (!m_timer)
        m_timer = m_clock ? m_clock->createTimer() : SystemClock::createSystemTimer();
    m_timer->start(std::chrono::milliseconds(restDelayMs), [this] {
        m_moving = false;
        resolve();
        emit changed();
    });
    emit changed();
}

void MapPickerState::resolve()
{
    if (!hasGeocoding() || !m_client)
        return;
    if (m_request)
        m_request->cancel();
    // The copies share one cancelled state, so cancelling through m_request reaches the copy the
    // coroutine holds.
    CancelToken handle;
    m_request = handle;
    m_resolving = true;
    lookUp(m_center, handle);
}

QCoro::Task<void> MapPickerState::lookUp(GeoPoint point, CancelToken cancel)
{
    QPointer<MapPickerState> self(this);
    QPointer<MapIrClient> client = m_client;
    std::optional<MapAddress> answer;
    // An exception leaves the answer empty and is treated as no address, so that m_resolving is
    // still cleared below.
    try {
        answer = co_await client->reverse(point, cancel);
    } catch (...) {
    }
    // The object is tested before any member is touched. A cancelled lookup must also leave
    // m_request alone, since it may already hold the token of a newer one.
    if (!self || cancel.isCancelled())
        co_return;
    m_address = answer;
    m_resolving = false;
    m_request.reset();
    emit changed();
}

// The tolerance is a millionth of a degree, about 11 cm of latitude, which absorbs rounding in the
// map's coordinates. A centre 0.0000001 away keeps the address; one 0.00001 away is returned
// without it.
MapPickResult MapPickerState::result() const
{
    MapPickResult r;
    r.point = m_center;
    if (m_address && std::abs(m_address->point.lat - m_center.lat) < sameMatchDegrees
        && std::abs(m_address->point.lng - m_center.lng) < sameMatchDegrees)
        r.address = m_address;
    return r;
}

// Can be called repeatedly: the page may call it on closing and the destructor calls it again.
void MapPickerState::dispose()
{
    if (m_timer)
        m_timer->stop();
    if (m_request) {
        m_request->cancel();
        m_request.reset();
    }
}

// ----- search -----

MapSearchState::MapSearchState(QObject *parent) : QObject(parent) {}

MapSearchState::MapSearchState(MapIrClient *client, Clock *clock, QObject *parent)
    : QObject(parent), m_client(client), m_clock(clock)
{
}

MapSearchState::~MapSearchState()
{
    dispose();
}

// No signal here, unlike in the picker state, because no property of this type reads the services.
void MapSearchState::componentComplete()
{
    if (m_client)
        return;
    if (Scope *scope = Scope::of(qmlEngine(this))) {
        m_client = mapIrClientProvider(*scope);
        m_clock = clockProvider(*scope);
    }
}

QVariantList MapSearchState::resultList() const
{
    QVariantList out;
    for (const MapPlace &place : m_results)
        out.append(place.toVariant());
    return out;
}

void MapSearchState::cancelRequest()
{
    if (m_request) {
        m_request->cancel();
        m_request.reset();
    }
}

// Length is measured on the trimmed text, but m_text keeps what was typed. A long enough text
// leaves the old results up while the timer runs. A shorter one clears them and cancels the
// request, so that a late answer cannot fill the list again.
void MapSearchState::setText(const QString &text)
{
    m_text = text;
    if (m_timer)
        m_timer->stop();
    if (text.trimmed().size() >= minLength) {
        if (!m_timer)
            m_timer = m_clock ? m_clock->createTimer() : SystemClock::createSystemTimer();
        m_timer->start(std::chrono::milliseconds(typingDelayMs), [this] { search(m_text); });
    } else {
        cancelRequest();
        m_results.clear();
        m_loading = false;
        m_searched = false;
    }
    emit changed();
}

// Stops the timer so that the same text is not searched again when the delay ends. Length is not
// checked here; the client answers a too short text with an empty list.
void MapSearchState::submit()
{
    if (m_timer)
        m_timer->stop();
    search(m_text);
}

// The near point is read now, not when typing began, so the search uses the latest map position.
void MapSearchState::search(const QString &text)
{
    cancelRequest();
    CancelToken handle;
    m_request = handle;
    m_loading = true;
    emit changed();
    GeoPoint near;
    near.lat = m_nearLat;
    near.lng = m_nearLng;
    run(text, handle, near);
}

// Takes the text by value because the caller passes m_text, which may change during the await.
// Without a client it finishes at once with no places.
QCoro::Task<void> MapSearchState::run(QString text, CancelToken cancel, GeoPoint near)
{
    QPointer<MapSearchState> self(this);
    QPointer<MapIrClient> client = m_client;
    QList<MapPlace> places;
    if (client) {
        try {
            places = co_await client->search(text, cancel, near);
        } catch (...) {
        }
    }
    if (!self || cancel.isCancelled())
        co_return;
    m_results = places;
    m_loading = false;
    m_searched = true;
    m_request.reset();
    emit changed();
}

QVariantMap MapSearchState::choose(int index)
{
    if (index < 0 || index >= m_results.size())
        return {};
    // Copied because the list is cleared before the place is returned.
    const MapPlace place = m_results.at(index);
    if (m_timer)
        m_timer->stop();
    cancelRequest();
    // Set directly: going through setText() would start the timer and search for the chosen title.
    m_text = place.title;
    m_results.clear();
    m_searched = false;
    m_loading = false;
    emit changed();
    return place.toVariant();
}

void MapSearchState::dispose()
{
    if (m_timer)
        m_timer->stop();
    cancelRequest();
}

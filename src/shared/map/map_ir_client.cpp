/*
 * Sends lookups and searches to the map service as coroutines and turns the answers into addresses
 * and places. Both public calls read the current settings, build a Call and await send(), which
 * alone touches the network and reduces each ending to an Outcome. Timer, size check and
 * cancellation all stop a request by aborting its reply, and shared flags record which of them
 * did. The callers then parse the body, and answer with nothing where the Outcome is not ok.
 */
#include "shared/map/map_ir_client.h"

#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "shared/map/map_settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QCoroNetworkReply>

// Handed to send() by value, so the coroutine's own frame keeps the request, body and token alive
// while it is suspended.
struct MapIrClient::Call {
    QNetworkRequest request;
    QByteArray method;
    QByteArray body;
    CancelToken cancel;
};

namespace {
// Why a reply was aborted. The abort itself looks the same in all three cases, so each handler
// sets its flag before calling abort().
struct ReplyFlags {
    bool timedOut = false;
    bool cancelled = false;
    bool tooLarge = false;
};

// Twelve significant digits, because the default of six would cut 35.689212 to 35.6892 and move
// the point by about a metre.
QString decimal(double value)
{
    return QString::number(value, 'g', 12);
}

JsonValue searchBody(const QString &text, GeoPoint near)
{
    JsonValue body = JsonValue::object();
    body["text"] = text.toStdString();
    body["lat"] = near.lat;
    body["lon"] = near.lng;
    return body;
}
} // namespace

// The network manager is a child of this object and goes with it. The clock is a plain pointer and
// must outlive the client; without one, send() uses the system timer.
MapIrClient::MapIrClient(MapSettingsController *settings, Clock *clock, QObject *parent)
    : QObject(parent), m_settings(settings), m_clock(clock), m_network(new QNetworkAccessManager(this))
{
    // The key travels in a header that Qt repeats on every redirect.
    m_network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

// With the default time-outs, a request that is not sent within 8 s fails. After that each event
// restarts a 10 s wait, so a slow answer that delivers something every 9 s is never timed out,
// however long it takes in total.
QCoro::Task<MapIrClient::Outcome> MapIrClient::send(Call call)
{
    Outcome outcome;
    // A request cancelled beforehand never reaches the network and is not counted.
    if (call.cancel.isCancelled()) {
        outcome.cancelled = true;
        co_return outcome;
    }
    // The client may be destroyed while the coroutine is suspended, so this is checked before
    // going on after the await.
    QPointer<MapIrClient> self(this);
    call.request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    call.request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    call.request.setRawHeader("Accept", "application/json");
    ++m_requestCount;
    QNetworkReply *reply = call.method == "POST" ? m_network->post(call.request, call.body) : m_network->get(call.request);

    // Shared with the handlers below, which can run at any moment until the reply is gone.
    auto watch = std::make_shared<ReplyFlags>();
    std::shared_ptr<ClockTimer> timer(m_clock ? m_clock->createTimer() : SystemClock::createSystemTimer());
    const auto receiveTimeout = m_timeouts.receive;
    // Holds the reply weakly, since the timer does not own it and could otherwise fire on a
    // deleted object.
    auto onTimeout = [reply = QPointer<QNetworkReply>(reply), watch] {
        if (!reply)
            return;
        watch->timedOut = true;
        reply->abort();
    };
    // The connect time-out runs until the request has gone out; then the receive
    // time-out runs from every sign of life of the answer.
    auto receiving = [timer, receiveTimeout, onTimeout] { timer->start(receiveTimeout, onTimeout); };
    QObject::connect(reply, &QNetworkReply::requestSent, reply, receiving);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, receiving);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, receiving);
    // The size is checked as the answer arrives: a declared length over the limit ends
    // it before the body comes, and so does the body taken in so far.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, watch](qint64 received, qint64 declared) {
                         // An unknown length is reported as -1 and passes, which leaves the
                         // received count to catch it. A declared 2000000 is over the 1048576
                         // limit and aborts at the first progress signal. The flag keeps later
                         // signals from aborting again.
                         if (watch->tooLarge || (received <= answerLimit && declared <= answerLimit))
                             return;
                         watch->tooLarge = true;
                         reply->abort();
                     });
    QObject::connect(call.cancel.signal(), &CancelSignal::cancelRequested, reply, [reply, watch] {
        watch->cancelled = true;
        reply->abort();
    });
    QObject::connect(reply, &QObject::destroyed, [timer] { timer->stop(); });
    timer->start(m_timeouts.connect, onTimeout);

    // The reply belongs to the network manager and so dies with the client; a weak pointer shows
    // whether it is still there after the await.
    QPointer<QNetworkReply> alive(reply);
    co_await reply;
    timer->stop();
    if (!alive || !self) {
        outcome.cancelled = true;
        co_return outcome;
    }
    reply->deleteLater();
    // Cancellation is tested first so that it wins over a time-out or size failure that happened
    // as well: callers log failures but stay silent on a cancelled request.
    if (watch->cancelled || call.cancel.isCancelled()) {
        outcome.cancelled = true;
        co_return outcome;
    }
    if (watch->timedOut) {
        outcome.error = QStringLiteral("timed out");
        co_return outcome;
    }
    // The second test covers bytes that are buffered without the flag having been set, before
    // readAll() copies them.
    if (watch->tooLarge || reply->bytesAvailable() > answerLimit) {
        outcome.error = QStringLiteral("answer over %1 bytes").arg(answerLimit);
        co_return outcome;
    }
    // The attribute is missing when no HTTP answer came at all, for instance when the host was not
    // found; the network error text then stands in for a status.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    outcome.status = status.toInt();
    if (!status.isValid()) {
        outcome.error = reply->errorString();
        co_return outcome;
    }
    if (outcome.status < 200 || outcome.status > 299) {
        outcome.error = QStringLiteral("HTTP %1").arg(outcome.status);
        co_return outcome;
    }
    outcome.body = reply->readAll();
    outcome.ok = true;
    co_return outcome;
}

// Leaves before any request when the settings object is gone or geocoding is not configured.
// Otherwise a cancelled, failed or non-object answer gives none.
QCoro::Task<std::optional<MapAddress>> MapIrClient::reverse(GeoPoint point, CancelToken cancel)
{
    if (!m_settings)
        co_return std::nullopt;
    const MapSettings settings = m_settings->current();
    if (!settings.hasGeocoding())
        co_return std::nullopt;
    QUrl url(*settings.reverseUrl);
    // Starts from the query already in the configured URL, so its own parameters survive beside
    // lat and lon.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("lat"), decimal(point.lat));
    query.addQueryItem(QStringLiteral("lon"), decimal(point.lng));
    url.setQuery(query);
    Call call;
    call.request = QNetworkRequest(url);
    for (const auto &header : settings.headers())
        call.request.setRawHeader(header.first, header.second);
    call.method = "GET";
    call.cancel = std::move(cancel);
    const Outcome outcome = co_await send(std::move(call));
    if (outcome.cancelled)
        co_return std::nullopt;
    if (!outcome.ok) {
        qDebug().noquote() << "MapIrClient: reverse lookup failed (" + outcome.error + ")";
        co_return std::nullopt;
    }
    const auto body = Json::parse(outcome.body);
    if (!body || !body->is_object()) {
        qDebug().noquote() << "MapIrClient: reverse lookup failed (the answer is not a JSON object)";
        co_return std::nullopt;
    }
    co_return MapAddress::fromJson(*body, point);
}

// The text is trimmed before its length is tested, so " a " counts as one character and sends
// nothing. The trimmed form is also what goes into the body.
QCoro::Task<QList<MapPlace>> MapIrClient::search(QString text, CancelToken cancel, GeoPoint near)
{
    const QString trimmed = text.trimmed();
    if (!m_settings || trimmed.size() < 2)
        co_return QList<MapPlace>();
    const MapSettings settings = m_settings->current();
    if (!settings.hasSearch())
        co_return QList<MapPlace>();
    Call call;
    call.request = QNetworkRequest(QUrl(*settings.searchUrl));
    for (const auto &header : settings.headers())
        call.request.setRawHeader(header.first, header.second);
    call.request.setRawHeader("content-type", "application/json");
    call.method = "POST";
    call.body = Json::dump(searchBody(trimmed, near));
    call.cancel = std::move(cancel);
    const Outcome outcome = co_await send(std::move(call));
    if (outcome.cancelled)
        co_return QList<MapPlace>();
    if (!outcome.ok) {
        qDebug().noquote() << "MapIrClient: search failed (" + outcome.error + ")";
        co_return QList<MapPlace>();
    }
    QList<MapPlace> places;
    const auto body = Json::parse(outcome.body);
    if (!body || !body->is_object())
        co_return places;
    const JsonValue &value = Json::at(*body, "value");
    if (!value.is_array())
        co_return places;
    for (const JsonValue &entry : value) {
        // Unusable entries are skipped without using up a place: of eight entries where only the
        // second lacks a title, the first, third, fourth, fifth and sixth are returned.
        if (!entry.is_object())
            continue;
        if (auto place = MapPlace::fromJson(entry)) {
            places.append(*place);
            if (places.size() == maxPlaces)
                break;
        }
    }
    co_return places;
}

MapIrClient *mapIrClientProvider(Scope &scope)
{
    return scope.kept<MapIrClient>(QStringLiteral("mapIrClient"), [](Scope &s) {
        return new MapIrClient(mapSettingsProvider(s), clockProvider(s));
    });
}

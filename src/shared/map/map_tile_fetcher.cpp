/*
 * Delivers map tiles from memory, disk or network, in that order, and lets several viewers share
 * one fetch. want() opens an entry in m_pending, which readFromDisk() or startDownload() and
 * finished() later complete by storing the image and emitting tileReady(); viewers then take it
 * from cached(). The entry counts its viewers, and release() removes it when the last one leaves.
 * Delayed steps carry only the key and look the entry up again, so a removed entry ends the work.
 */
#include "shared/map/map_tile_fetcher.h"

#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QUrlQuery>
#include <algorithm>

namespace {
// Pruning walks the whole cache directory, so it runs once per 200 written tiles rather than after
// each one.
constexpr int kPruneEveryWrites = 200;

int clampChannel(double value)
{
    return std::clamp(int(std::lround(value)), 0, 255);
}
} // namespace

QString TileSource::cacheId() const
{
    QString plain = urlTemplate;
    const int queryAt = plain.indexOf(QLatin1Char('?'));
    // Only the key is taken out of the query. If nothing else remains, the "?" goes too, so a
    // template with just a key and one with no query share an id.
    if (queryAt >= 0) {
        QUrlQuery query(plain.mid(queryAt + 1));
        query.removeAllQueryItems(QStringLiteral("x-api-key"));
        const QString rest = query.toString(QUrl::FullyEncoded);
        plain = plain.left(queryAt) + (rest.isEmpty() ? QString() : QLatin1Char('?') + rest);
    }
    // These 16 hex digits name both the disk folder and the memory keys; changing how they are
    // made leaves existing tiles unfound.
    return QString::fromLatin1(QCryptographicHash::hash(plain.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

QString TileId::path() const
{
    return QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y);
}

MapTileFetcher::MapTileFetcher(const QString &diskDirectory, Clock *clock, Limits limits, QObject *parent)
    : QObject(parent), m_directory(diskDirectory), m_clock(clock), m_limits(limits),
      m_network(new QNetworkAccessManager(this))
{
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    // Costs are counted in KiB, so 64 MiB gives a limit of 65536; a budget under 1 KiB still gives
    // 1.
    m_memory.setMaxCost(int(std::max<qint64>(1, m_limits.memoryBytes / 1024)));
}

MapTileFetcher::~MapTileFetcher()
{
    for (auto &pending : m_pending) {
        if (pending.reply)
            pending.reply->abort();
    }
}

// The weights of each row add up to -1, so a grey of value v becomes 255 - v: white turns black
// and black turns white. Colours keep their tint: pure red (255, 0, 0) gives 401, 146 and 146,
// clamped to (255, 146, 146).
QRgb MapTileFetcher::darkenedPixel(QRgb light)
{
    const double r = qRed(light), g = qGreen(light), b = qBlue(light);
    return qRgba(clampChannel(0.574 * r - 1.43 * g - 0.144 * b + 255),
                 clampChannel(-0.426 * r - 0.43 * g - 0.144 * b + 255),
                 clampChannel(-0.426 * r - 1.43 * g + 0.856 * b + 255), qAlpha(light));
}

QImage MapTileFetcher::darkened(const QImage &light)
{
    if (light.isNull())
        return {};
    // Straight (not premultiplied) colours, so that the matrix sees the tile's own values.
    QImage out = light.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = darkenedPixel(row[x]);
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

qint64 MapTileFetcher::memoryBytes() const
{
    return qint64(m_memory.totalCost()) * 1024;
}

QString MapTileFetcher::filePath(const QString &cacheId, TileId id) const
{
    return QDir(m_directory).filePath(cacheId + QLatin1Char('/') + id.path() + QStringLiteral(".tile"));
}

QImage MapTileFetcher::cached(const TileSource &source, TileId id, bool dark)
{
    const QString key = keyOf(source.cacheId(), id);
    if (dark) {
        if (const QImage *image = m_memory.object(key + QStringLiteral("#dark")))
            return *image;
        const QImage *light = m_memory.object(key);
        if (!light)
            return {};
        const QImage made = darkened(*light);
        // The insert may evict the light tile, or the new one if it is too large, so neither cache
        // pointer is used afterwards. The local image is returned instead; it shares its pixels
        // with the cached copy.
        m_memory.insert(key + QStringLiteral("#dark"), new QImage(made), int(made.sizeInBytes() / 1024) + 1);
        return made;
    }
    if (const QImage *image = m_memory.object(key))
        return *image;
    return {};
}

void MapTileFetcher::want(const TileSource &source, TileId id)
{
    const QString key = keyOf(source.cacheId(), id);
    auto pending = m_pending.find(key);
    if (pending != m_pending.end()) {
        // Each further viewer raises the count and has to be matched by one release().
        ++pending->wanted;
        return;
    }
    // A tile in memory gets no entry and no tileReady(), so callers look in cached() themselves.
    if (m_memory.contains(key))
        return;
    const auto failed = m_failedAt.constFind(key);
    const qint64 now = m_clock ? m_clock->elapsedMs() : QDateTime::currentMSecsSinceEpoch();
    // With a failure at 10000 ms, a call at 39999 is ignored and one at 40000 fetches again. An
    // ignored call is not remembered, so the viewer has to ask once more later.
    if (failed != m_failedAt.constEnd() && now - *failed < failurePauseMs)
        return;
    m_failedAt.remove(key);
    Pending p;
    p.source = source;
    p.id = id;
    p.wanted = 1;
    const QFileInfo file(filePath(source.cacheId(), id));
    // The age is counted in calendar days: with the default limit, a 13-day-old file is used and a
    // 14-day-old one is downloaded anew.
    if (file.exists()
        && file.lastModified().daysTo(QDateTime::currentDateTimeUtc()) < m_limits.diskMaxAgeDays) {
        p.fromDisk = true;
        m_pending.insert(key, p);
        // Read after the current frame, so that many tiles found at once do not hold it up.
        QMetaObject::invokeMethod(this, [this, key] { readFromDisk(key); }, Qt::QueuedConnection);
        return;
    }
    // The entry has to exist first, because startDownload() finds its source and tile through the
    // key.
    m_pending.insert(key, p);
    startDownload(key);
}

void MapTileFetcher::release(const TileSource &source, TileId id)
{
    const QString key = keyOf(source.cacheId(), id);
    auto pending = m_pending.find(key);
    if (pending == m_pending.end())
        return;
    if (--pending->wanted > 0)
        return;
    // Erasing the entry destroys its members, so the reply pointer is copied out first.
    QPointer<QNetworkReply> reply = pending->reply;
    m_pending.erase(pending);
    if (reply) {
        // abort() emits finished() at once, so the connection is cut before it. That also skips
        // the deleteLater() in finished(), hence the one here.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void MapTileFetcher::readFromDisk(const QString &key)
{
    auto pending = m_pending.find(key);
    if (pending == m_pending.end() || !pending->fromDisk)
        return;
    QFile file(filePath(pending->source.cacheId(), pending->id));
    QImage image;
    if (file.open(QIODevice::ReadOnly))
        image.loadFromData(file.readAll());
    // A file that cannot be read or decoded is deleted, and the same entry goes on as a download,
    // so its viewers stay counted.
    if (image.isNull()) {
        file.remove();
        pending->fromDisk = false;
        startDownload(key);
        return;
    }
    const TileId id = pending->id;
    const QString cacheId = pending->source.cacheId();
    // The id and cache id are copied before this, since the iterator is invalid afterwards. The
    // entry is gone before the signal, so a slot may call want() or release() freely.
    m_pending.erase(pending);
    store(key, image);
    emit tileReady(cacheId, id.z, id.x, id.y);
}

void MapTileFetcher::startDownload(const QString &key)
{
    auto pending = m_pending.find(key);
    if (pending == m_pending.end())
        return;
    const TileId id = pending->id;
    // replace() edits in place, so it works on a copy and the template keeps its placeholders for
    // a retry.
    QNetworkRequest request(QUrl(QString(pending->source.urlTemplate)
                                     .replace(QLatin1String("{z}"), QString::number(id.z))
                                     .replace(QLatin1String("{x}"), QString::number(id.x))
                                     .replace(QLatin1String("{y}"), QString::number(id.y))));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setRawHeader("Accept", "image/png,image/*");
    bool keyed = false;
    for (const auto &header : std::as_const(pending->source.headers)) {
        request.setRawHeader(header.first, header.second);
        // Only an "x-api-key" header, in any letter case, narrows the redirects; other requests
        // keep the manager's policy, which allows another host but not a step from https to http.
        keyed = keyed || header.first.compare("x-api-key", Qt::CaseInsensitive) == 0;
    }
    // Qt repeats every header on a redirect, so the key's requests stay on their origin.
    if (keyed)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply *reply = m_network->get(request);
    ++m_networkRequests;
    pending->reply = reply;
    // The size is checked as the answer arrives (the last part may come with the end).
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 declared) {
        // An undeclared size arrives as -1 and passes, so the received count has to catch those
        // answers. Exactly 1 MiB is still accepted.
        if (received <= maxTileBytes && declared <= maxTileBytes)
            return;
        // The mark is set before abort(), because finished() runs within that call and reads it.
        reply->setProperty("tooLarge", true);
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, key, reply] { finished(key, reply); });
}

void MapTileFetcher::finished(const QString &key, QNetworkReply *reply)
{
    reply->deleteLater();
    auto pending = m_pending.find(key);
    // A reply that is not the entry's current one is dropped, so it cannot complete a newer
    // request for the same tile.
    if (pending == m_pending.end() || pending->reply != reply)
        return;
    pending->reply = nullptr;
    // Without any HTTP answer the status is 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const TileId id = pending->id;
    if (status == 503 && pending->attempt < int(retryDelaysMs().size())) {
        // The attempts wait 500, 750 and 1125 ms in turn; a fourth 503 falls through and counts as
        // a failure. The entry stays in m_pending meanwhile, so viewers can still join or leave.
        const int delay = retryDelaysMs().at(pending->attempt++);
        pending->retry.reset(m_clock ? m_clock->createTimer().release() : SystemClock::createSystemTimer().release());
        pending->retry->start(std::chrono::milliseconds(delay), [this, key] { startDownload(key); });
        return;
    }
    const QString cacheId = pending->source.cacheId();
    QImage image;
    QByteArray bytes;
    // Bytes that arrived together with the end are measured here, before anything is read or
    // decoded.
    const bool tooLarge = reply->property("tooLarge").toBool() || reply->bytesAvailable() > maxTileBytes;
    if (!tooLarge && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        bytes = reply->readAll();
        image.loadFromData(bytes);
    }
    m_pending.erase(pending);
    // A successful status with an undecodable body also ends here. Only the first three words of a
    // network error are logged. No signal is sent, so viewers keep getting a null image from
    // cached().
    if (image.isNull()) {
        // The address carries the service's key, so it is never logged.
        const QString reason = tooLarge ? QStringLiteral("over %1 bytes").arg(maxTileBytes)
                               : status ? QStringLiteral("HTTP %1").arg(status)
                                        : reply->errorString().section(QLatin1Char(' '), 0, 2);
        qDebug().noquote() << "MapTileFetcher: tile" << id.path() << "failed (" + reason + ")";
        m_failedAt.insert(key, m_clock ? m_clock->elapsedMs() : QDateTime::currentMSecsSinceEpoch());
        return;
    }
    // The bytes are saved as received, which keeps the compressed form and lets readFromDisk()
    // decode them the same way.
    writeToDisk(cacheId, id, bytes);
    store(key, image);
    emit tileReady(cacheId, id.z, id.x, id.y);
}

void MapTileFetcher::store(const QString &key, const QImage &image)
{
    QImage prepared = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The added 1 rounds up, so a tiny image still has a cost. A 256 x 256 tile takes 256 KiB and
    // costs 257, so the default limit holds 255 such tiles.
    const int cost = int(prepared.sizeInBytes() / 1024) + 1;
    m_memory.insert(key, new QImage(std::move(prepared)), cost);
}

void MapTileFetcher::writeToDisk(const QString &cacheId, TileId id, const QByteArray &bytes)
{
    // An empty directory turns disk writing off.
    if (m_directory.isEmpty())
        return;
    const QString path = filePath(cacheId, id);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The file takes its final name only at commit(), so an interrupted write leaves no half tile
    // to be read. A failure is only logged, as the tile still goes to memory.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qDebug().noquote() << "MapTileFetcher: disk cache write failed (" + file.errorString() + ")";
        return;
    }
    if (++m_writesSincePrune >= kPruneEveryWrites) {
        m_writesSincePrune = 0;
        pruneDisk();
    }
}

void MapTileFetcher::pruneDisk()
{
    struct Entry {
        QString path;
        qint64 size;
        QDateTime modified;
    };
    QList<Entry> entries;
    qint64 total = 0;
    QDirIterator it(m_directory, {QStringLiteral("*.tile")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        entries.append({info.filePath(), info.size(), info.lastModified()});
        total += info.size();
    }
    if (total <= m_limits.diskBytes)
        return;
    // The oldest files go first by the time they were written; reading a tile does not renew it.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.modified < b.modified; });
    for (const Entry &e : std::as_const(entries)) {
        // Deleting goes on down to 90 percent, from 200 MiB to 180 by default, which leaves room
        // before the next clean-up.
        if (total <= m_limits.diskBytes * 9 / 10)
            break;
        // A file that cannot be removed still counts towards the total, so newer ones are deleted
        // in its place.
        if (QFile::remove(e.path))
            total -= e.size;
    }
}

MapTileFetcher *mapTileFetcherProvider(Scope &scope)
{
    return scope.kept<MapTileFetcher>(QStringLiteral("mapTileFetcher"), [](Scope &s) {
        // The tiles live in a "map_tiles" folder beside the preferences file.
        const QString base = QFileInfo(prefsProvider(s)->filePath()).absolutePath();
        return new MapTileFetcher(QDir(base).filePath(QStringLiteral("map_tiles")), clockProvider(s));
    });
}

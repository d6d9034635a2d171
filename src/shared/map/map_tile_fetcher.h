#pragma once
#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <memory>

class Clock;
class ClockTimer;
class QNetworkAccessManager;
class QNetworkReply;
class Scope;

// Where the tiles of a map come from: the address template and the headers of every
// tile request.
struct TileSource {
    QString urlTemplate;
    QList<QPair<QByteArray, QByteArray>> headers;

    // The name of the source in the caches: a digest of the template without its
    // query's "x-api-key", so that no key is written to disk and a renewed key keeps
    // the tiles already fetched.
    QString cacheId() const;
    bool operator==(const TileSource &) const = default;
};

struct TileId {
    int z = 0;
    int x = 0;
    int y = 0;
    bool operator==(const TileId &) const = default;
    QString path() const;
};

// How much the tile fetcher keeps.
struct MapTileLimits {
    qint64 memoryBytes = 64LL * 1024 * 1024;
    qint64 diskBytes = 200LL * 1024 * 1024;
    int diskMaxAgeDays = 14;
};

// The one fetcher of map tiles: every map view asks it for the tiles it shows.
// Decoded tiles are kept in a memory cache bounded in bytes and their files in a
// disk cache under the data directory; a tile answered with 503 is asked for again
// after 500, 750 and 1125 ms; one that fails otherwise stays empty for a while. A
// tile nobody wants any more is not fetched further. Dark tiles are the light ones
// drawn through the dark colour matrix, made once and cached too. A request that
// carries headers of its source (the service's key) follows redirects only within
// its origin.
class MapTileFetcher : public QObject {
    Q_OBJECT
public:
    using Limits = MapTileLimits;
    static QList<int> retryDelaysMs() { return {500, 750, 1125}; }
    // How long a failed tile is not asked for again.
    static constexpr int failurePauseMs = 30000;
    // The largest tile taken in (a 256-pixel tile is tens of kilobytes); a larger
    // answer fails like any other.
    static constexpr qint64 maxTileBytes = 1024 * 1024;

    MapTileFetcher(const QString &diskDirectory, Clock *clock = nullptr, Limits limits = Limits(),
                   QObject *parent = nullptr);
    ~MapTileFetcher() override;

    // The tile from memory, null when it is not there (ask for it with want()).
    QImage cached(const TileSource &source, TileId id, bool dark);
    // Marks the tile as wanted by one more viewer and fetches it unless it is in
    // memory or on its way; tileReady() follows when it arrives.
    void want(const TileSource &source, TileId id);
    // One viewer fewer wants the tile; a download nobody wants is abandoned.
    void release(const TileSource &source, TileId id);

    // The dark-theme colour matrix applied to every pixel (alpha unchanged).
    static QImage darkened(const QImage &light);
    static QRgb darkenedPixel(QRgb light);

    qint64 memoryBytes() const;
    qint64 memoryLimit() const { return m_limits.memoryBytes; }
    int pendingCount() const { return int(m_pending.size()); }
    int networkRequests() const { return m_networkRequests; }
    QNetworkAccessManager *network() const { return m_network; }

signals:
    void tileReady(const QString &cacheId, int z, int x, int y);

private:
    struct Pending {
        TileSource source;
        TileId id;
        int wanted = 0;
        int attempt = 0;
        QPointer<QNetworkReply> reply;
        std::shared_ptr<ClockTimer> retry;
        bool fromDisk = false;
    };
    static QString keyOf(const QString &cacheId, TileId id) { return cacheId + QLatin1Char('/') + id.path(); }
    QString filePath(const QString &cacheId, TileId id) const;
    void startDownload(const QString &key);
    void finished(const QString &key, QNetworkReply *reply);
    void readFromDisk(const QString &key);
    void store(const QString &key, const QImage &image);
    void writeToDisk(const QString &cacheId, TileId id, const QByteArray &bytes);
    void pruneDisk();

    QString m_directory;
    Clock *m_clock;
    Limits m_limits;
    QNetworkAccessManager *m_network;
    QCache<QString, QImage> m_memory; // cost in KiB
    QHash<QString, Pending> m_pending;
    QHash<QString, qint64> m_failedAt; // key → monotonic ms
    int m_networkRequests = 0;
    int m_writesSincePrune = 0;
};

MapTileFetcher *mapTileFetcherProvider(Scope &scope);

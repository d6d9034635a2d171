#pragma once
// Recently opened product pages as the server sent them, with their version tags,
// so that a product page shows at once and is then revalidated with a conditional
// request. Two levels: a small map in memory (least recently used first) and disk
// cache entries tracked by an index in the preferences. Entries older than 72 hours
// are not returned.
#include "core/api/json.h"
#include "core/cache/disk_cache.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class Clock;
class Preferences;
class Scope;

struct CachedProductPage {
    JsonValue json;                // the "data" object, exactly as received
    std::optional<QString> etag;   // the answer's version tag
    QDateTime savedAt;             // UTC
};

class ProductPageCache : public QObject {
    Q_OBJECT
public:
    static constexpr int kMemoryEntries = 40;
    static constexpr int kDiskEntries = 30;
    static constexpr qint64 kMaxAgeSeconds = 72 * 3600; // an entry exactly this old is still served

    ProductPageCache(DiskCache *disk, Preferences *preferences, Clock *clock, QObject *parent = nullptr);

    static QString indexKey() { return QStringLiteral("product_cache_index"); }
    // "product_" and two 32-bit hashes of the slug's UTF-8 bytes in lower-case hex.
    static QString diskKey(const QString &slug);

    // The page from memory, else from disk; none when absent or too old.
    QCoro::Task<std::optional<CachedProductPage>> get(QString slug);
    // Stores the page in memory at once, then on disk with the index. Writes are
    // taken one at a time in call order, so concurrent puts never lose an index
    // entry or leave an untracked file behind.
    QCoro::Task<void> put(QString slug, JsonValue json, std::optional<QString> etag);

    // The slugs in memory, least recently used first.
    QStringList memorySlugs() const;
    // The disk index as stored (most recently written first); empty when unreadable.
    QStringList storedIndex() const;

signals:
    void writeFinished();

protected:
    // The disk steps (the disk cache's own operations; tests slow them down).
    virtual QCoro::Task<std::optional<CacheEntry>> readDisk(QString key);
    virtual QCoro::Task<void> writeDisk(QString key, JsonValue data, std::optional<QString> version);
    virtual QCoro::Task<void> removeDisk(QString key);

private:
    // A page in memory is kept as its text: one block each, instead of the thousands of
    // small pieces of a parsed page, which would stay scattered among what the page's
    // screen left behind and keep that memory from being given back.
    struct Entry {
        QString slug;
        QByteArray text;
        std::optional<QString> etag;
        QDateTime savedAt;
    };
    std::optional<CachedProductPage> readFromMemory(const QString &slug);
    void remember(const QString &slug, const CachedProductPage &page);
    QCoro::Task<void> writeToDisk(QString slug, JsonValue json, std::optional<QString> etag);

    DiskCache *m_disk;
    Preferences *m_prefs;
    Clock *m_clock;
    QList<Entry> m_memory;
    quint64 m_nextTicket = 0;  // order of the puts
    quint64 m_serving = 0;     // the put whose disk writes may run now
};

ProductPageCache *productPageCacheProvider(Scope &scope);

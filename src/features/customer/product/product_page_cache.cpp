/*
 * Stores product pages in a list in memory and in entries of the disk cache, and returns them
 * while they are young enough. get looks in memory first and copies what it finds on disk into
 * memory; put fills memory at once and then waits for its turn to write to disk. Both levels are
 * ordered by recency, but from opposite ends: the newest is last in memory and first in the disk
 * index. The cache can be destroyed while a coroutine is suspended, so a QPointer is checked
 * before members are used again.
 */
#include "features/customer/product/product_page_cache.h"

#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"

#include <QCoroSignal>
#include <QPointer>
#include <QtDebug>
#include <stdexcept>

namespace {
// These constants decide the disk keys. Changing one gives every slug a new key, and pages already
// stored are no longer found.
constexpr quint32 kFnvPrime = 16777619u;
constexpr quint32 kFnvOffset = 2166136261u;
constexpr quint32 kGolden = 2654435769u;
} // namespace

ProductPageCache::ProductPageCache(DiskCache *disk, Preferences *preferences, Clock *clock, QObject *parent)
    : QObject(parent), m_disk(disk), m_prefs(preferences), m_clock(clock)
{
}

// The second hash starts from the byte count and adds a constant at each step, so it differs from
// the first over the same bytes. The hex is not padded: an empty slug gives
// "product_811c9dc51000193".
QString ProductPageCache::diskKey(const QString &slug)
{
    const QByteArray bytes = slug.toUtf8();
    quint32 first = kFnvOffset;
    quint32 second = quint32(bytes.size()) ^ kFnvPrime;
    for (const char c : bytes) {
        // The cast to quint8 matters where char is signed: a UTF-8 byte above 127 would otherwise
        // be widened as a negative number and change the hash.
        const quint32 b = quint8(c);
        first = (first ^ b) * kFnvPrime;
        second = (second ^ b) * kFnvPrime + kGolden;
    }
    return QStringLiteral("product_") + QString::number(first, 16) + QString::number(second, 16);
}

std::optional<CachedProductPage> ProductPageCache::readFromMemory(const QString &slug)
{
    for (qsizetype i = 0; i < m_memory.size(); ++i) {
        if (m_memory.at(i).slug != slug)
            continue;
        // It becomes the most recent entry, as it is.
        m_memory.move(i, m_memory.size() - 1);
        // The reference is taken after the move, because moving shifts the entries.
        const Entry &entry = m_memory.last();
        std::optional<JsonValue> json = Json::parse(entry.text);
        // Text that does not parse counts as absent, so get goes on to the disk.
        if (!json)
            return std::nullopt;
        return CachedProductPage{std::move(*json), entry.etag, entry.savedAt};
    }
    return std::nullopt;
}

void ProductPageCache::remember(const QString &slug, const CachedProductPage &page)
{
    // Removing the old entry first keeps one entry per slug and puts the new one at the recent
    // end.
    m_memory.removeIf([&slug](const Entry &entry) { return entry.slug == slug; });
    m_memory.append({slug, Json::dump(page.json), page.etag, page.savedAt});
}

QCoro::Task<std::optional<CachedProductPage>> ProductPageCache::get(QString slug)
{
    std::optional<CachedProductPage> found = readFromMemory(slug);
    if (!found) {
        QPointer<ProductPageCache> self(this);
        const QString key = diskKey(slug);
        const std::optional<CacheEntry> entry = co_await readDisk(key);
        if (!self)
            co_return std::nullopt;
        if (entry && entry->data.is_object()) {
            found = CachedProductPage{entry->data, entry->version, entry->savedAt};
            // Even a page too old to serve becomes the most recent entry.
            remember(slug, *found);
        } else if (entry) {
            // Not a product page: it is never read again.
            co_await removeDisk(key);
            if (!self)
                co_return std::nullopt;
        }
    }
    if (!found)
        co_return std::nullopt;
    // The limit is 259,200,000 ms: a page exactly that old is returned, one a millisecond older is
    // not. It is not deleted here.
    if (found->savedAt.msecsTo(m_clock->nowUtc()) > kMaxAgeSeconds * 1000)
        co_return std::nullopt;
    co_return found;
}

QCoro::Task<void> ProductPageCache::put(QString slug, JsonValue json, std::optional<QString> etag)
{
    // This happens before the first suspension, so a get right after the call already finds the
    // page while its disk write is still waiting.
    remember(slug, CachedProductPage{json, etag, m_clock->nowUtc()});
    while (m_memory.size() > kMemoryEntries)
        m_memory.removeFirst();

    // The disk steps read, change and write the index; two puts running them at once
    // would each write the index as it read it, losing the other's key and leaving
    // its file untracked for ever. So they take turns, in the order of the calls.
    QPointer<ProductPageCache> self(this);
    const quint64 ticket = m_nextTicket++;
    // Example: two puts draw tickets 0 and 1 while m_serving is 0. The first goes on; the second
    // sleeps until m_serving is 1. The signal wakes every waiting put, so each checks its ticket
    // again.
    while (self && self->m_serving != ticket)
        co_await qCoro(self.data(), &ProductPageCache::writeFinished);
    if (!self)
        co_return;
    std::exception_ptr failure;
    try {
        co_await writeToDisk(slug, std::move(json), std::move(etag));
    } catch (...) {
        // The failure is held back so that the turn is still passed on; otherwise the later puts
        // would wait for ever.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // The count goes up before the signal, so that a put woken by it finds its ticket due.
    ++m_serving;
    emit writeFinished();
    // The next put has its turn first; this one then ends with its failure.
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> ProductPageCache::writeToDisk(QString slug, JsonValue json, std::optional<QString> etag)
{
    QPointer<ProductPageCache> self(this);
    const QString key = diskKey(slug);
    // The page is written before the index is touched, so if this throws, the index stays as it
    // was.
    co_await writeDisk(key, std::move(json), std::move(etag));
    if (!self)
        co_return;

    QStringList index = storedIndex();
    // A key already listed moves to the front instead of appearing twice.
    index.removeAll(key);
    index.prepend(key);
    // With 30 keys stored, a new one makes 31, and the last, the one written longest ago, loses
    // its file.
    while (index.size() > kDiskEntries) {
        const QString surplus = index.takeLast();
        co_await removeDisk(surplus);
        if (!self)
            co_return;
    }
    JsonValue stored = JsonValue::array();
    for (const QString &k : std::as_const(index))
        stored.push_back(k.toStdString());
    // The exception reaches put, which passes the turn on and then rethrows it.
    if (!m_prefs->setString(indexKey(), QString::fromStdString(stored.dump())))
        throw std::runtime_error("ProductPageCache: index not written (preferences file unavailable)");
}

QStringList ProductPageCache::memorySlugs() const
{
    QStringList out;
    for (const Entry &e : m_memory)
        out.append(e.slug);
    return out;
}

// An absent or unreadable index reads as empty, and elements that are not strings are skipped; the
// next put stores a fresh index.
QStringList ProductPageCache::storedIndex() const
{
    QStringList out;
    const std::optional<QString> text = m_prefs->getString(indexKey());
    if (!text)
        return out;
    const std::optional<JsonValue> parsed = Json::parse(text->toUtf8());
    if (!parsed || !parsed->is_array())
        return out;
    for (const JsonValue &element : *parsed)
        if (element.is_string())
            out.append(QString::fromStdString(element.get<std::string>()));
    return out;
}

QCoro::Task<std::optional<CacheEntry>> ProductPageCache::readDisk(QString key)
{
    return m_disk->readEntry(std::move(key));
}

QCoro::Task<void> ProductPageCache::writeDisk(QString key, JsonValue data, std::optional<QString> version)
{
    return m_disk->write(std::move(key), std::move(data), std::move(version));
}

QCoro::Task<void> ProductPageCache::removeDisk(QString key)
{
    return m_disk->remove(std::move(key));
}

ProductPageCache *productPageCacheProvider(Scope &scope)
{
    return scope.kept<ProductPageCache>(QStringLiteral("productPageCache"), [](Scope &s) {
        return new ProductPageCache(diskCacheProvider(s), prefsProvider(s), clockProvider(s));
    });
}

/*
 * Stores JSON bodies by key, each entry holding the data, its version, its meta and the time it
 * was saved. A write is forced to disk under a temporary name and then renamed over the entry,
 * while a read parses within size and depth limits and deletes what cannot be parsed. The
 * coroutines only wrap the Now methods. Reads, writes and removals first ask directory(), and an
 * empty answer sends them to the preference store instead.
 */
#include "core/cache/disk_cache.h"

#include "core/api/json_limits.h"

#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
// The result names temporary files and is also the stamp by which removeStaleTemporaryFiles judges
// their age, so both uses must keep the same unit.
qint64 microsNow()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Writes the whole text to a new file and forces it to disk.
bool writeDurably(const QString &path, const QByteArray &text, QString *error)
{
    QFile file(path);
    // The entries hold the user's details: the owner's alone.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner)) {
        *error = file.errorString();
        return false;
    }
    // flush only hands Qt's buffer to the system; fsync then waits for the data to be written out.
    // Without it, the rename could survive a power cut while the content did not. A short write
    // counts as a failure too.
    bool ok = file.write(text) == text.size() && file.flush();
    if (ok && ::fsync(file.handle()) != 0)
        ok = false;
    if (!ok)
        *error = file.errorString();
    file.close();
    // Closing can itself report a failed write, so the error state is read once more afterwards.
    return ok && file.error() == QFile::NoError;
}

std::optional<CacheEntry> entryFromText(const QByteArray &text)
{
    if (text.size() > JsonLimits::maxFileBytes)
        return std::nullopt;
    // The entry's own object wraps the stored body: one level more than an answer.
    const auto parsed = JsonLimits::parse(text, JsonLimits::maxDepth + 1);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    CacheEntry entry;
    entry.data = Json::at(*parsed, "data");
    const JsonValue &version = Json::at(*parsed, "version");
    if (version.is_string() && !version.get_ref<const std::string &>().empty())
        entry.version = Json::textOf(version);
    const JsonValue &meta = Json::at(*parsed, "meta");
    if (meta.is_object())
        entry.meta = meta;
    const JsonValue &savedAt = Json::at(*parsed, "saved_at");
    // A missing or non-integer time becomes the epoch, so the entry still loads but looks very
    // old.
    entry.savedAt = QDateTime::fromMSecsSinceEpoch(savedAt.is_number_integer() ? savedAt.get<qint64>() : 0,
                                                   Qt::UTC);
    return entry;
}
} // namespace

DiskCache::DiskCache(Preferences *preferences, const QString &directory, QObject *parent)
    : QObject(parent), m_base(directory), m_prefs(preferences), m_startedMicros(microsNow())
{
}

QString DiskCache::safeKey(const QString &key)
{
    QString out = key;
    for (QChar &c : out) {
        // Slashes and dots are replaced too, so a key cannot form a path. Different keys may meet
        // in one name: "a/b" and "a_b" both give "a_b", so callers need keys that still differ
        // after the replacement.
        const ushort u = c.unicode();
        const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_'
                          || u == '-';
        if (!keep)
            c = QLatin1Char('_');
    }
    return out;
}

QString DiskCache::directory()
{
    // Only success is remembered. While the folder cannot be used, each call tries again, so
    // storage may move from the preferences to files during a run.
    if (!m_dir.isEmpty())
        return m_dir;
    const QString base = m_base.isEmpty() ? Preferences::dataDirectory() : m_base;
    if (base.isEmpty())
        return QString();
    const QString dir = QDir(base).filePath(QStringLiteral("cache"));
    if (!Preferences::makePrivateDirectory(dir) || !QFileInfo(dir).isDir())
        return QString();
    // Must be set before the cleanup, which lists the files in m_dir.
    m_dir = dir;
    removeStaleTemporaryFiles();
    return m_dir;
}

void DiskCache::removeStaleTemporaryFiles()
{
    // Temporary files of writes that never finished (the program was ended midway).
    // Only those stamped before this cache began are stale: a write of another
    // process over the same folder that is under way now is left alone.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]+\\.json\\.(\\d{1,20})\\.tmp$"));
    const QStringList names = QDir(m_dir).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
    int removed = 0;
    for (const QString &name : names) {
        const auto match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const qint64 stamp = match.captured(1).toLongLong(&ok);
        // With m_startedMicros at 2000, "faq_v1.json.1500.tmp" is removed and
        // "faq_v1.json.2500.tmp" stays. The pattern admits up to 20 digits, more than a qint64 can
        // hold; such a stamp leaves ok false and the file in place.
        if (ok && stamp < m_startedMicros && QFile::remove(m_dir + QLatin1Char('/') + name))
            ++removed;
    }
    if (removed > 0)
        qDebug().noquote() << "DiskCache: removed" << removed << "unfinished temporary files";
}

void DiskCache::writeNow(const QString &key, const JsonValue &data, const std::optional<QString> &version,
                         const JsonValue &meta)
{
    JsonValue entry = JsonValue::object();
    entry["saved_at"] = QDateTime::currentMSecsSinceEpoch();
    if (version)
        entry["version"] = version->toStdString();
    // An empty meta is left out, since entryFromText gives an empty object when the field is
    // missing.
    if (meta.is_object() && !meta.empty())
        entry["meta"] = meta;
    entry["data"] = data;
    const QByteArray text = Json::dump(entry);

    const QString dir = directory();
    if (dir.isEmpty()) {
        if (m_prefs)
            m_prefs->setString(fallbackKey(key), QString::fromUtf8(text));
        return;
    }
    const QString finalPath = dir + QLatin1Char('/') + safeKey(key) + QStringLiteral(".json");
    // The temporary file lies in the same folder as the entry because rename replaces a file in
    // one step only within a single file system.
    const QString tempPath = finalPath + QLatin1Char('.') + QString::number(microsNow()) + QStringLiteral(".tmp");
    QString error;
    if (writeDurably(tempPath, text, &error)) {
        if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(finalPath).constData()) == 0)
            return;
        error = QString::fromLocal8Bit(std::strerror(errno));
    }
    // The previous entry (if any) stays as it was: a half-written file never
    // replaces it.
    QFile::remove(tempPath);
    qWarning().noquote() << "DiskCache: write failed (" + safeKey(key) + ": " + error + ")";
}

std::optional<CacheEntry> DiskCache::readEntryNow(const QString &key)
{
    const QString dir = directory();
    QByteArray text;
    if (dir.isEmpty()) {
        if (!m_prefs)
            return std::nullopt;
        const auto stored = m_prefs->getString(fallbackKey(key));
        if (!stored)
            return std::nullopt;
        text = stored->toUtf8();
    } else {
        QFile file(dir + QLatin1Char('/') + safeKey(key) + QStringLiteral(".json"));
        if (!file.exists() || !file.open(QIODevice::ReadOnly))
            return std::nullopt;
        // A file over the limit is not read at all.
        text = JsonLimits::readFile(file).value_or(QByteArray());
    }
    // A file that was refused for its size arrives here as empty text, which does not parse, so it
    // is removed like a broken one. An absent or unopenable file has already returned above as a
    // plain miss.
    std::optional<CacheEntry> entry = entryFromText(text);
    if (!entry) {
        // Unreadable (broken, too large or nested too deep): it would fail on every
        // later read too, so it goes, and the body is fetched again.
        qWarning().noquote() << "DiskCache: unreadable entry removed (" + safeKey(key) + ")";
        removeNow(key);
    }
    return entry;
}

void DiskCache::removeNow(const QString &key)
{
    const QString dir = directory();
    if (dir.isEmpty()) {
        if (m_prefs)
            m_prefs->remove(fallbackKey(key));
        return;
    }
    QFile::remove(dir + QLatin1Char('/') + safeKey(key) + QStringLiteral(".json"));
}

QCoro::Task<void> DiskCache::write(QString key, JsonValue data, std::optional<QString> version, JsonValue meta)
{
    // QCoro tasks start at once and nothing here suspends, so the file work is finished, on the
    // calling thread, before the call returns.
    writeNow(key, data, version, meta);
    co_return;
}

QCoro::Task<std::optional<CacheEntry>> DiskCache::readEntry(QString key)
{
    co_return readEntryNow(key);
}

QCoro::Task<JsonValue> DiskCache::read(QString key)
{
    auto entry = readEntryNow(key);
    // Null stands for both an absent entry and a stored null body; readEntry tells the two apart.
    co_return entry ? std::move(entry->data) : JsonValue();
}

QCoro::Task<std::optional<JsonValue>> DiskCache::readMap(QString key)
{
    auto entry = readEntryNow(key);
    if (!entry || !entry->data.is_object())
        co_return std::nullopt;
    co_return std::move(entry->data);
}

QCoro::Task<void> DiskCache::remove(QString key)
{
    removeNow(key);
    co_return;
}

DiskCache *diskCacheProvider(Scope &scope)
{
    return scope.kept<DiskCache>(QStringLiteral("diskCache"),
                                 [](Scope &s) { return new DiskCache(prefsProvider(s)); });
}

#pragma once
#include "core/api/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

class Preferences;
class Scope;

// One stored body with the content version and meta it was saved with.
struct CacheEntry {
    JsonValue data;                        // null when the body was none
    std::optional<QString> version;
    JsonValue meta = JsonValue::object();
    QDateTime savedAt;                     // UTC
};

// Server bodies kept between runs as small JSON files in "<data dir>/cache". Every
// write goes to a temporary file that then replaces the entry, so a reader always
// sees one whole entry and a failed write leaves the previous entry in place. When
// the directory cannot be used, entries live in the preference store under
// "cache_<safe key>". Temporary files left by writes that never finished are removed
// when the folder is first used. No operation reports a failure.
class DiskCache : public QObject {
    Q_OBJECT
public:
    // directory: where the "cache" folder goes; the data directory when empty.
    explicit DiskCache(Preferences *preferences, const QString &directory = QString(), QObject *parent = nullptr);

    // Every character outside A-Z, a-z, 0-9, "_" and "-" becomes "_".
    static QString safeKey(const QString &key);
    static QString fallbackKey(const QString &key) { return QStringLiteral("cache_") + safeKey(key); }

    QCoro::Task<void> write(QString key, JsonValue data, std::optional<QString> version = std::nullopt,
                            JsonValue meta = JsonValue::object());
    // The entry, or none when absent or unreadable.
    QCoro::Task<std::optional<CacheEntry>> readEntry(QString key);
    // The entry's data, or null.
    QCoro::Task<JsonValue> read(QString key);
    // The entry's data when it is an object, else none.
    QCoro::Task<std::optional<JsonValue>> readMap(QString key);
    QCoro::Task<void> remove(QString key);

    // The same operations without waiting (they never block for long: files are small).
    void writeNow(const QString &key, const JsonValue &data, const std::optional<QString> &version = std::nullopt,
                  const JsonValue &meta = JsonValue::object());
    std::optional<CacheEntry> readEntryNow(const QString &key);
    void removeNow(const QString &key);

    // The folder in use, or empty while the preference fallback applies.
    QString directory();

private:
    void removeStaleTemporaryFiles();

    QString m_base;
    QString m_dir;
    Preferences *m_prefs;
    qint64 m_startedMicros;
};

DiskCache *diskCacheProvider(Scope &scope);

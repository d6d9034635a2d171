#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

// The typed key-value store of small settings: one JSON object in
// "preferences.json" under the data directory, rewritten atomically on every change.
// A write that fails (a full disk) leaves the previous file whole and is logged; the
// values are kept in memory and written again with the next change. A file that
// cannot be read is kept beside as "preferences.json.damaged-<UTC time>" before a
// fresh one is started. A value is read only as the type it was stored with: a stored
// text "true" is a text, not a boolean.
class Preferences : public QObject {
    Q_OBJECT
public:
    // Opens (or creates) the store in the given directory.
    explicit Preferences(const QString &directory, QObject *parent = nullptr);

    // The root of every local file: KELVARO_DATA_DIR, or the platform's
    // application-data location.
    static QString dataDirectory();
    // Makes the folder (and those above it) when missing and leaves it to its owner
    // alone where the file system keeps permissions; false when there is no folder.
    static bool makePrivateDirectory(const QString &directory);

    QString filePath() const { return m_path; }

    bool containsKey(const QString &key) const;
    QStringList keys() const;

    std::optional<QString> getString(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<double> getDouble(const QString &key) const;
    std::optional<QStringList> getStringList(const QString &key) const;

    // Each setter returns false when the file could not be written (the value is
    // still kept for this run and written with the next change).
    bool setString(const QString &key, const QString &value);
    bool setBool(const QString &key, bool value);
    bool setInt(const QString &key, qint64 value);
    bool setDouble(const QString &key, double value);
    bool setStringList(const QString &key, const QStringList &value);
    bool remove(const QString &key);

    // Re-reads the file (for a second store object over the same directory).
    void reload();
    // Whether the values held differ from the file because a write failed.
    bool hasUnsavedChanges() const { return m_unsaved; }

signals:
    void changed(const QString &key);

private:
    bool write(const QString &key);
    void keepDamagedFile();
    void removeUnfinishedSaves();
    void logWriteFailure(const QString &error) const;
    bool m_unsaved = false;
    nlohmann::ordered_json m_values = nlohmann::ordered_json::object();
    QString m_path;
};

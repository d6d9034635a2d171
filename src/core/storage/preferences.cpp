#include "core/storage/preferences.h"

#include "core/api/json_limits.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <unistd.h>

namespace {
std::string key8(const QString &key)
{
    return key.toStdString();
}
} // namespace

Preferences::Preferences(const QString &directory, QObject *parent)
    : QObject(parent)
    , m_path(QDir(directory).filePath(QStringLiteral("preferences.json")))
{
    makePrivateDirectory(directory);
    removeUnfinishedSaves();
    reload();
}

bool Preferences::makePrivateDirectory(const QString &directory)
{
    // The data folder holds the guest cart's token and the user's details: its owner's alone.
    if (!QDir().mkpath(directory))
        return false;
    QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

void Preferences::removeUnfinishedSaves()
{
    // A save ended midway (the program was killed) leaves its temporary file,
    // "preferences.json." and six letters, beside. One older than a minute is no save
    // of another instance that is under way now.
    static const QRegularExpression pattern(QStringLiteral("^preferences\\.json\\.[A-Za-z0-9]{6}$"));
    const QFileInfo target(m_path);
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QFileInfoList leftovers =
        target.dir().entryInfoList({QStringLiteral("preferences.json.*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : leftovers)
        if (pattern.match(file.fileName()).hasMatch() && file.lastModified().toUTC() < before)
            QFile::remove(file.absoluteFilePath());
}

QString Preferences::dataDirectory()
{
    const QString fromEnv = qEnvironmentVariable("KELVARO_DATA_DIR");
    if (!fromEnv.isEmpty())
        return QDir(fromEnv).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void Preferences::reload()
{
    m_values = nlohmann::ordered_json::object();
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Preferences: cannot open" << m_path << "(" << file.errorString() << ")";
        return;
    }
    // The same limits as for anything read: a file too large or nested too deep is
    // not read.
    std::optional<JsonValue> parsed;
    if (const auto text = JsonLimits::readFile(file))
        parsed = Json::parse(*text);
    file.close();
    if (parsed && parsed->is_object()) {
        m_values = std::move(*parsed);
        return;
    }
    keepDamagedFile();
}

void Preferences::keepDamagedFile()
{
    // The unreadable file is kept beside for whoever wants to look at it; the next
    // write starts a fresh one.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = m_path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFile::exists(target); ++n)
        target = m_path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(m_path, target) || QFile::copy(m_path, target))
        qWarning().noquote() << "Preferences: unreadable file kept as" << QFileInfo(target).fileName();
    else
        qWarning().noquote() << "Preferences: unreadable file could not be kept (" << m_path << ")";
}

bool Preferences::containsKey(const QString &key) const
{
    return m_values.contains(key8(key));
}

QStringList Preferences::keys() const
{
    QStringList out;
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        out.append(QString::fromStdString(it.key()));
    return out;
}

std::optional<QString> Preferences::getString(const QString &key) const
{
    auto it = m_values.find(key8(key));
    if (it == m_values.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

std::optional<bool> Preferences::getBool(const QString &key) const
{
    auto it = m_values.find(key8(key));
    if (it == m_values.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

std::optional<qint64> Preferences::getInt(const QString &key) const
{
    auto it = m_values.find(key8(key));
    if (it == m_values.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<qint64>();
}

std::optional<double> Preferences::getDouble(const QString &key) const
{
    auto it = m_values.find(key8(key));
    if (it == m_values.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

std::optional<QStringList> Preferences::getStringList(const QString &key) const
{
    auto it = m_values.find(key8(key));
    if (it == m_values.end() || !it->is_array())
        return std::nullopt;
    QStringList out;
    for (const auto &v : *it) {
        if (!v.is_string())
            return std::nullopt;
        out.append(QString::fromStdString(v.get<std::string>()));
    }
    return out;
}

bool Preferences::setString(const QString &key, const QString &value)
{
    m_values[key8(key)] = value.toStdString();
    return write(key);
}

bool Preferences::setBool(const QString &key, bool value)
{
    m_values[key8(key)] = value;
    return write(key);
}

bool Preferences::setInt(const QString &key, qint64 value)
{
    m_values[key8(key)] = value;
    return write(key);
}

bool Preferences::setDouble(const QString &key, double value)
{
    m_values[key8(key)] = value;
    return write(key);
}

bool Preferences::setStringList(const QString &key, const QStringList &value)
{
    auto list = nlohmann::ordered_json::array();
    for (const auto &s : value)
        list.push_back(s.toStdString());
    m_values[key8(key)] = std::move(list);
    return write(key);
}

bool Preferences::remove(const QString &key)
{
    if (!m_values.contains(key8(key)))
        return m_unsaved ? write(key) : true;
    m_values.erase(key8(key));
    return write(key);
}

void Preferences::logWriteFailure(const QString &error) const
{
    qWarning().noquote() << "Preferences: write failed (" + m_path + ": " + error + ")";
}

bool Preferences::write(const QString &key)
{
    // Every step is checked: a write that fails leaves the previous file as it was
    // (the temporary file is dropped, never renamed over it), and the values stay in
    // memory to be written with the next change.
    const std::string text = m_values.dump(1);
    QSaveFile file(m_path);
    bool ok = file.open(QIODevice::WriteOnly);
    // The new file is its owner's alone, whatever the one it replaces allowed.
    if (ok)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (ok) {
        ok = file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.flush()
             && ::fsync(file.handle()) == 0;
        if (!ok) {
            const QString error = file.errorString();
            file.cancelWriting();
            logWriteFailure(error);
        } else if (!file.commit()) {
            ok = false;
            logWriteFailure(file.errorString());
        }
    } else {
        logWriteFailure(file.errorString());
    }
    m_unsaved = !ok;
    emit changed(key);
    return !m_unsaved;
}

/*
 * Writes bytes to a named file in a temporary folder and gives back its path, or an empty text on
 * failure. The folder is made by the first write and shared by later ones until it is removed.
 */
#include "shared/files/private_download.h"

#include <QDebug>
#include <QDir>
#include <QFile>

PrivateDownload::PrivateDownload(const QString &prefix) : m_prefix(prefix) {}

PrivateDownload::~PrivateDownload() = default;

QString PrivateDownload::folder() const
{
    return m_dir ? m_dir->path() : QString();
}

void PrivateDownload::remove()
{
    m_dir.reset(); // QTemporaryDir removes the folder and its files
}

QString PrivateDownload::write(const QString &fileName, const QByteArray &bytes)
{
    // Refuses "../a.csv" for its slash, while "a..b.csv" passes.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName == u"." || fileName == u"..")
        return QString();
    if (!m_dir) {
        m_dir = std::make_unique<QTemporaryDir>(QDir::temp().filePath(m_prefix + QStringLiteral("-XXXXXX")));
        if (!m_dir->isValid()) {
            qDebug().noquote() << "PrivateDownload: no private folder (" + m_dir->errorString() + ")";
            // Dropping the invalid folder keeps folder() empty and lets the next write try again.
            m_dir.reset();
            return QString();
        }
        QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString path = m_dir->filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qDebug().noquote() << "PrivateDownload: the file was not made (" + file.errorString() + ")";
        return QString();
    }
    // Writing may only fill the buffer, so the flush is what brings a full disk to light here.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        qDebug().noquote() << "PrivateDownload: the file was not written (" + file.errorString() + ")";
        file.close();
        // A partial file left behind would make a second try under this name fail, as the file is
        // opened with NewOnly.
        file.remove();
        return QString();
    }
    file.close();
    return path;
}

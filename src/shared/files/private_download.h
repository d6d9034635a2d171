#pragma once
// A downloaded file handed to the save dialog: written into a folder of its own, made
// fresh for each download under the system's temporary folder with mode 0700, the file
// created there exclusively (nothing of that name is replaced, nobody else can have
// put it there first), and the folder removed with everything in it when the download
// object goes. A predictable name in the shared temporary folder would let another
// user's program read the file or plant one in its place.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class PrivateDownload {
public:
    // `prefix` names the folder (a random ending is added): "kelvaro-csv".
    explicit PrivateDownload(const QString &prefix);
    ~PrivateDownload();
    PrivateDownload(const PrivateDownload &) = delete;
    PrivateDownload &operator=(const PrivateDownload &) = delete;

    // Writes the bytes under the name in the folder (made on first use) and flushes
    // them; the file's path, or an empty text when the folder or the file could not be
    // made (a file of that name is there already) or the bytes not all written.
    QString write(const QString &fileName, const QByteArray &bytes);
    // The folder, once made; empty before.
    QString folder() const;
    // Removes the folder and what it holds now (also done when the object goes).
    void remove();

private:
    QString m_prefix;
    std::unique_ptr<QTemporaryDir> m_dir;
};

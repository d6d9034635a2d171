#pragma once
// The services of the desktop platform that the library relies on. The host program
// registers one implementation of each into a PlatformRegistry; tests register fakes.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// 1. Incoming links of the application's URL scheme and of the web site.
class DeepLinkService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The link the program was started with, if any (taken once).
    virtual std::optional<QUrl> takeInitialLink() = 0;
signals:
    void linkReceived(const QUrl &link);
};

// 2. Network connectivity.
class ConnectivityService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isOnline() const = 0;
signals:
    void onlineChanged(bool online);
};

// 3. Device information.
struct DeviceDetails {
    QString computerName;
    QString hardwareModel;
};
class DeviceInfoService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Empty optional when the platform cannot tell.
    virtual std::optional<DeviceDetails> details() const = 0;
};

// 4. Picking images and files to upload.
struct PickedFile {
    QString path;
    QString name;
    QString mimeType;
    qint64 size = 0;
};
class FilePickerService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    enum class Kind { Image, Any };
    // Empty list when the user cancelled.
    virtual QList<PickedFile> pick(Kind kind, bool multiple, const QStringList &extensions = {}) = 0;
};

// 5. The system open and save dialogs.
class FileSelectorService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual std::optional<QString> openFile(const QString &title, const QStringList &filters) = 0;
    virtual std::optional<QString> saveFile(const QString &title, const QString &suggestedName,
                                            const QStringList &filters) = 0;
    virtual std::optional<QString> chooseDirectory(const QString &title) = 0;
};

// 6. Push-service core and 7. push messaging: not active on this platform.
class PushCoreService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isSupported() const = 0;
};
class PushMessagingService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isSupported() const = 0;
    virtual QString deviceToken() const = 0;
};

// 8. Local notifications.
class LocalNotificationService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isSupported() const = 0;
    // Returns false when nothing could be shown.
    virtual bool show(const QString &title, const QString &body) = 0;
};

// 9. Secure storage (the system keychain). Asynchronous: the answer arrives by signal.
class SecureStorageService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    enum class Status { Ok, NotFound, Unavailable, Failed };
    struct Result {
        Status status = Status::Failed;
        QByteArray value;
        QString error;
    };
    virtual void read(const QString &key, std::function<void(Result)> done) = 0;
    virtual void write(const QString &key, const QByteArray &value, std::function<void(Result)> done) = 0;
    virtual void remove(const QString &key, std::function<void(Result)> done) = 0;
};

// 10. Camera barcode scanner.
class BarcodeScannerService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool hasCamera() const = 0;
    // Decodes the barcodes visible in one picture (a camera frame or a file).
    virtual QStringList decode(const QImage &image) const = 0;
};

// 11. Package information.
struct PackageDetails {
    QString appName;
    QString version;
    QString buildNumber;
};
class PackageInfoService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual std::optional<PackageDetails> details() const = 0;
};

// 12. Printing: print, preview and share of PDF documents.
class PrintingService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool canPrint() const = 0;
    // Shows the print dialog for a PDF document; false when cancelled or failed.
    virtual bool printPdf(const QByteArray &pdf, const QString &jobName) = 0;
};

// 13. Sharing: the desktop stand-in for a share sheet (save a copy, copy text).
class SharingService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void shareText(const QString &text, const QString &subject) = 0;
    // Offers to save the file elsewhere; returns the chosen path or nothing.
    virtual std::optional<QString> shareFile(const QString &path, const QString &suggestedName) = 0;
};

class Preferences;
// 14. Preferences: the key-value store (see core/storage/preferences.h).

// 15. SQLite database: the library keeps no database; the service only tells where one would live.
class SqliteService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isAvailable() const = 0;
    virtual QString databasePath(const QString &name) const = 0;
};

// 16. Opening links in outside applications.
class UrlLauncherService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool canLaunch(const QUrl &url) const = 0;
    virtual bool launch(const QUrl &url) = 0;
};

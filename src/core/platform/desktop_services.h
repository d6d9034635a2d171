#pragma once
// The desktop implementations of the platform services.
#include "core/platform/platform_services.h"

#include <QPointer>
#include <memory>

class QLocalServer;
class QLockFile;
class QNetworkInformation;

// Links arrive as the first command-line argument, by the system's open-URL event,
// or from a second start of the program, which hands its link over and exits.
class DesktopDeepLinkService : public DeepLinkService {
    Q_OBJECT
public:
    explicit DesktopDeepLinkService(const QStringList &arguments, QObject *parent = nullptr);
    ~DesktopDeepLinkService() override;

    std::optional<QUrl> takeInitialLink() override;

    enum class InstanceStart {
        primary,    // this start is the program on its data folder, and listens for later ones
        handedOver, // the running program took the link: this start ends
        busy,       // the running program is alive but did not answer: this start ends
                    // and tells the user (busyInstanceText), never opening a second
                    // program on the same files
    };
    // Becomes the running instance, or hands the initial link to the running one.
    // The running instance holds a lock on its data folder for its whole life (a lock
    // whose program has died is taken over); while that program lives its socket is
    // never taken, however long it takes to answer. A socket taken by someone who
    // holds no such lock, or by another user, never stops this start.
    InstanceStart becomePrimaryInstance();
    // How long a start waits for the running program to take its link.
    static constexpr int defaultHandOverWaitMs = 10000;
    void setHandOverWaitMs(int ms) { m_handOverWaitMs = ms; }
    // What a start that found the running program busy tells the user.
    static QString busyInstanceText();
    // The lock file a running instance holds in its data folder.
    static QString instanceLockPath();
    // The folder of the instance socket: XDG_RUNTIME_DIR when it is private to this
    // user, else the folder "instance" (mode 0700) under the data folder; empty when
    // neither is private.
    static QString instanceFolder();
    // The instance socket's full path (empty without a private folder).
    static QString instanceName();
    // Only the application's own scheme and web links are accepted.
    static std::optional<QUrl> acceptLink(const QString &text);

signals:
    // Another start of the program asked this one to come to the front.
    void activationRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readFrom(class QLocalSocket *socket);
    enum class HandOver { taken, silent, nobody };
    // Hands the initial link to the instance listening at `name`, waiting at most
    // `waitMs` for it to confirm: taken; silent when someone (of this user) is
    // connected to but did not confirm in time; nobody when no one listens there.
    HandOver handOver(const QString &name, int waitMs);
    bool listenAt(const QString &name);
    std::optional<QUrl> m_initial;
    QLocalServer *m_server = nullptr;
    std::unique_ptr<QLockFile> m_lock;
    int m_handOverWaitMs = defaultHandOverWaitMs;
};

class DesktopConnectivityService : public ConnectivityService {
    Q_OBJECT
public:
    explicit DesktopConnectivityService(QObject *parent = nullptr);
    bool isOnline() const override;

private:
    bool m_online = true;
};

class DesktopDeviceInfoService : public DeviceInfoService {
    Q_OBJECT
public:
    using DeviceInfoService::DeviceInfoService;
    std::optional<DeviceDetails> details() const override;
};

class DesktopFilePickerService : public FilePickerService {
    Q_OBJECT
public:
    using FilePickerService::FilePickerService;
    QList<PickedFile> pick(Kind kind, bool multiple, const QStringList &extensions) override;
};

class DesktopFileSelectorService : public FileSelectorService {
    Q_OBJECT
public:
    using FileSelectorService::FileSelectorService;
    std::optional<QString> openFile(const QString &title, const QStringList &filters) override;
    std::optional<QString> saveFile(const QString &title, const QString &suggestedName,
                                    const QStringList &filters) override;
    std::optional<QString> chooseDirectory(const QString &title) override;
};

class UnsupportedPushCoreService : public PushCoreService {
    Q_OBJECT
public:
    using PushCoreService::PushCoreService;
    bool isSupported() const override { return false; }
};

class UnsupportedPushMessagingService : public PushMessagingService {
    Q_OBJECT
public:
    using PushMessagingService::PushMessagingService;
    bool isSupported() const override { return false; }
    QString deviceToken() const override { return {}; }
};

class DesktopLocalNotificationService : public LocalNotificationService {
    Q_OBJECT
public:
    using LocalNotificationService::LocalNotificationService;
    bool isSupported() const override;
    bool show(const QString &title, const QString &body) override;
};

class KeychainSecureStorageService : public SecureStorageService {
    Q_OBJECT
public:
    explicit KeychainSecureStorageService(QString serviceName, QObject *parent = nullptr);
    void read(const QString &key, std::function<void(Result)> done) override;
    void write(const QString &key, const QByteArray &value, std::function<void(Result)> done) override;
    void remove(const QString &key, std::function<void(Result)> done) override;

private:
    QString m_serviceName;
};

class ZxingBarcodeScannerService : public BarcodeScannerService {
    Q_OBJECT
public:
    using BarcodeScannerService::BarcodeScannerService;
    bool hasCamera() const override;
    QStringList decode(const QImage &image) const override;
};

class DesktopPackageInfoService : public PackageInfoService {
    Q_OBJECT
public:
    using PackageInfoService::PackageInfoService;
    std::optional<PackageDetails> details() const override;
};

class DesktopPrintingService : public PrintingService {
    Q_OBJECT
public:
    using PrintingService::PrintingService;
    bool canPrint() const override;
    bool printPdf(const QByteArray &pdf, const QString &jobName) override;
};

class DesktopSharingService : public SharingService {
    Q_OBJECT
public:
    using SharingService::SharingService;
    void shareText(const QString &text, const QString &subject) override;
    std::optional<QString> shareFile(const QString &path, const QString &suggestedName) override;
};

class DesktopSqliteService : public SqliteService {
    Q_OBJECT
public:
    using SqliteService::SqliteService;
    bool isAvailable() const override { return false; }
    QString databasePath(const QString &name) const override;
};

class DesktopUrlLauncherService : public UrlLauncherService {
    Q_OBJECT
public:
    using UrlLauncherService::UrlLauncherService;
    bool canLaunch(const QUrl &url) const override;
    bool launch(const QUrl &url) override;
};

#pragma once
#include "core/platform/platform_services.h"

#include <QObject>
#include <QPointer>
#include <QHash>
#include <QStringList>

class Preferences;

// The registry into which the host program registers the platform services, in a
// fixed order, and from which the library reads them. Each kind is registered once.
class PlatformRegistry : public QObject {
    Q_OBJECT
public:
    explicit PlatformRegistry(QObject *parent = nullptr);

    // Registration keys, in the order the host registers them.
    static const QStringList &keys();

    // Takes ownership. Refuses (returns false, logs) a key registered twice or a
    // service whose type does not match its key.
    bool add(const QString &key, QObject *service);

    QStringList registeredKeys() const { return m_order; }
    bool isComplete() const;
    QObject *service(const QString &key) const;

    DeepLinkService *deepLinks() const;
    ConnectivityService *connectivity() const;
    DeviceInfoService *deviceInfo() const;
    FilePickerService *filePicker() const;
    FileSelectorService *fileSelector() const;
    PushCoreService *pushCore() const;
    PushMessagingService *pushMessaging() const;
    LocalNotificationService *localNotifications() const;
    SecureStorageService *secureStorage() const;
    BarcodeScannerService *barcodeScanner() const;
    PackageInfoService *packageInfo() const;
    PrintingService *printing() const;
    SharingService *sharing() const;
    Preferences *preferences() const;
    SqliteService *sqlite() const;
    UrlLauncherService *urlLauncher() const;

private:
    QHash<QString, QObject *> m_services;
    QStringList m_order;
};

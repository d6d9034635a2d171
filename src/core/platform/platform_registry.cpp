/*
 * Holds at most one service object for each key in a fixed list and hands it back by key or
 * through a typed getter. add() checks the key and the object's type before storing; service() and
 * the getters then read the same hash. The order of registration is kept in a separate list,
 * because a hash has none.
 */
#include "core/platform/platform_registry.h"

#include "core/storage/preferences.h"

#include <QDebug>

PlatformRegistry::PlatformRegistry(QObject *parent)
    : QObject(parent)
{
}

const QStringList &PlatformRegistry::keys()
{
    static const QStringList order = {
        QStringLiteral("DeepLinkService"),        QStringLiteral("ConnectivityService"),
        QStringLiteral("DeviceInfoService"),      QStringLiteral("FilePickerService"),
        QStringLiteral("FileSelectorService"),    QStringLiteral("PushCoreService"),
        QStringLiteral("PushMessagingService"),   QStringLiteral("LocalNotificationService"),
        QStringLiteral("SecureStorageService"),   QStringLiteral("BarcodeScannerService"),
        QStringLiteral("PackageInfoService"),     QStringLiteral("PrintingService"),
        QStringLiteral("SharingService"),         QStringLiteral("Preferences"),
        QStringLiteral("SqliteService"),          QStringLiteral("UrlLauncherService"),
    };
    return order;
}

bool PlatformRegistry::add(const QString &key, QObject *service)
{
    if (!service)
        return false;
    // The key doubles as a class name: inherits() searches the object's meta-object chain, so a
    // DesktopPrintingService passes under "PrintingService" but not under "SharingService".
    if (!keys().contains(key) || m_services.contains(key) || !service->inherits(key.toLatin1().constData())) {
        qWarning().noquote() << "PlatformRegistry: refused registration of" << key;
        // A refused service is destroyed here, so the caller must not use its pointer after false.
        delete service;
        return false;
    }
    service->setParent(this);
    m_services.insert(key, service);
    m_order.append(key);
    return true;
}

bool PlatformRegistry::isComplete() const
{
    // Only known, distinct keys reach m_order, so equal counts mean that no key is missing. The
    // order of the add() calls is not checked.
    return m_order.size() == keys().size();
}

QObject *PlatformRegistry::service(const QString &key) const
{
    return m_services.value(key);
}

// #Type turns the type's name into the lookup key, so it must be spelled as in keys(). A getter
// returns null while its key is unregistered.
#define KELVARO_REGISTRY_GETTER(Type, name) \
    Type *PlatformRegistry::name() const { return qobject_cast<Type *>(m_services.value(QStringLiteral(#Type))); }

KELVARO_REGISTRY_GETTER(DeepLinkService, deepLinks)
KELVARO_REGISTRY_GETTER(ConnectivityService, connectivity)
KELVARO_REGISTRY_GETTER(DeviceInfoService, deviceInfo)
KELVARO_REGISTRY_GETTER(FilePickerService, filePicker)
KELVARO_REGISTRY_GETTER(FileSelectorService, fileSelector)
KELVARO_REGISTRY_GETTER(PushCoreService, pushCore)
KELVARO_REGISTRY_GETTER(PushMessagingService, pushMessaging)
KELVARO_REGISTRY_GETTER(LocalNotificationService, localNotifications)
KELVARO_REGISTRY_GETTER(SecureStorageService, secureStorage)
KELVARO_REGISTRY_GETTER(BarcodeScannerService, barcodeScanner)
KELVARO_REGISTRY_GETTER(PackageInfoService, packageInfo)
KELVARO_REGISTRY_GETTER(PrintingService, printing)
KELVARO_REGISTRY_GETTER(SharingService, sharing)
KELVARO_REGISTRY_GETTER(Preferences, preferences)
KELVARO_REGISTRY_GETTER(SqliteService, sqlite)
KELVARO_REGISTRY_GETTER(UrlLauncherService, urlLauncher)

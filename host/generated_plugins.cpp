/*
 * Fills the registry at program start, before kelvaroMain reads anything from it. Each add() pairs
 * a fixed name with a newly created service, and this function keeps no pointer to what it
 * creates. The command line goes to the deep link service alone.
 */
#include "generated_plugins.h"

#include "core/platform/desktop_services.h"
#include "core/platform/platform_registry.h"
#include "core/storage/preferences.h"

void registerGeneratedPlugins(PlatformRegistry &registry, const QStringList &arguments)
{
    // kelvaroMain casts the registry's deep link service to this desktop type to ask whether
    // another program already runs; with a different type the cast yields null and that check is
    // skipped.
    registry.add(QStringLiteral("DeepLinkService"), new DesktopDeepLinkService(arguments));
    registry.add(QStringLiteral("ConnectivityService"), new DesktopConnectivityService);
    registry.add(QStringLiteral("DeviceInfoService"), new DesktopDeviceInfoService);
    registry.add(QStringLiteral("FilePickerService"), new DesktopFilePickerService);
    registry.add(QStringLiteral("FileSelectorService"), new DesktopFileSelectorService);
    registry.add(QStringLiteral("PushCoreService"), new UnsupportedPushCoreService);
    registry.add(QStringLiteral("PushMessagingService"), new UnsupportedPushMessagingService);
    registry.add(QStringLiteral("LocalNotificationService"), new DesktopLocalNotificationService);
    registry.add(QStringLiteral("SecureStorageService"), new KeychainSecureStorageService(QStringLiteral("Kelvaro")));
    registry.add(QStringLiteral("BarcodeScannerService"), new ZxingBarcodeScannerService);
    registry.add(QStringLiteral("PackageInfoService"), new DesktopPackageInfoService);
    registry.add(QStringLiteral("PrintingService"), new DesktopPrintingService);
    registry.add(QStringLiteral("SharingService"), new DesktopSharingService);
    // kelvaroMain ends with code 1 when the registry yields no preference store.
    registry.add(QStringLiteral("Preferences"), new Preferences(Preferences::dataDirectory()));
    registry.add(QStringLiteral("SqliteService"), new DesktopSqliteService);
    registry.add(QStringLiteral("UrlLauncherService"), new DesktopUrlLauncherService);
}

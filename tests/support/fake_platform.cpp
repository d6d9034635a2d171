#include "fake_platform.h"

#include "core/platform/platform_registry.h"
#include "core/storage/preferences.h"

#include <QTimer>
#include <utility>

void FakeSecureStorageService::read(const QString &key, std::function<void(Result)> done)
{
    ++calls;
    Result r;
    if (failWith) {
        r.status = *failWith;
    } else if (items.contains(key)) {
        r.status = Status::Ok;
        r.value = items.value(key);
    } else {
        r.status = Status::NotFound;
    }
    QTimer::singleShot(0, this, [done, r] { done(r); });
}

void FakeSecureStorageService::write(const QString &key, const QByteArray &value, std::function<void(Result)> done)
{
    ++calls;
    if (holdWrites) {
        m_held.append(HeldWrite{key, value, std::move(done)});
        return;
    }
    Result r;
    r.status = failWith.value_or(Status::Ok);
    if (!failWith)
        items.insert(key, value);
    QTimer::singleShot(0, this, [done, r] { done(r); });
}

void FakeSecureStorageService::answerHeldWrites(Status status)
{
    const QList<HeldWrite> held = std::exchange(m_held, {});
    for (const HeldWrite &w : held) {
        Result r;
        r.status = status;
        if (status == Status::Ok)
            items.insert(w.key, w.value);
        QTimer::singleShot(0, this, [done = w.done, r] { done(r); });
    }
}

void FakeSecureStorageService::remove(const QString &key, std::function<void(Result)> done)
{
    ++calls;
    Result r;
    r.status = failWith.value_or(Status::Ok);
    if (!failWith)
        items.remove(key);
    QTimer::singleShot(0, this, [done, r] { done(r); });
}

void registerFakePlatform(PlatformRegistry &registry, const QString &dataDirectory)
{
    registry.add(QStringLiteral("DeepLinkService"), new FakeDeepLinkService);
    registry.add(QStringLiteral("ConnectivityService"), new FakeConnectivityService);
    registry.add(QStringLiteral("DeviceInfoService"), new FakeDeviceInfoService);
    registry.add(QStringLiteral("FilePickerService"), new FakeFilePickerService);
    registry.add(QStringLiteral("FileSelectorService"), new FakeFileSelectorService);
    registry.add(QStringLiteral("PushCoreService"), new FakePushCoreService);
    registry.add(QStringLiteral("PushMessagingService"), new FakePushMessagingService);
    registry.add(QStringLiteral("LocalNotificationService"), new FakeLocalNotificationService);
    registry.add(QStringLiteral("SecureStorageService"), new FakeSecureStorageService);
    registry.add(QStringLiteral("BarcodeScannerService"), new FakeBarcodeScannerService);
    registry.add(QStringLiteral("PackageInfoService"), new FakePackageInfoService);
    registry.add(QStringLiteral("PrintingService"), new FakePrintingService);
    registry.add(QStringLiteral("SharingService"), new FakeSharingService);
    registry.add(QStringLiteral("Preferences"), new Preferences(dataDirectory));
    registry.add(QStringLiteral("SqliteService"), new FakeSqliteService);
    registry.add(QStringLiteral("UrlLauncherService"), new FakeUrlLauncherService);
}

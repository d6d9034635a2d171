/*
 * Gathers what the program tells the server about this installation and hands it round through the
 * scope. DeviceInfo::collect takes the identifier from the preferences and the version and name
 * from the platform services, with a default for each answer that is absent. The entry routine
 * must call supplyDeviceInfo and supply the preferences before anything asks the two providers,
 * because their factories only throw.
 */
#include "core/storage/device_info.h"

#include "core/platform/platform_registry.h"
#include "core/scope/scope.h"
#include "core/storage/preferences.h"

#include <QUuid>
#include <stdexcept>

namespace {
const QString kDeviceIdKey = QStringLiteral("device_id");
const QString kFallbackName = QStringLiteral("macos");

// The scope keeps QObjects, so the plain struct travels inside one.
class DeviceInfoHolder : public QObject {
public:
    explicit DeviceInfoHolder(DeviceInfo info) : info(std::move(info)) {}
    DeviceInfo info;
};
} // namespace

// The trim comes before the cut, so outer spaces do not use up the 64 characters. "Zoë's Mac"
// becomes "Zo's Mac".
QString DeviceInfo::cleanName(const QString &raw)
{
    QString out;
    for (const QChar c : raw) {
        const ushort u = c.unicode();
        if (u >= 32 && u <= 126)
            out.append(c);
    }
    out = out.trimmed().left(64);
    return out.isEmpty() ? kFallbackName : out;
}

DeviceInfo DeviceInfo::collect(Preferences &preferences, const PlatformRegistry *platform)
{
    DeviceInfo info;
    QString id = preferences.getString(kDeviceIdKey).value_or(QString());
    // An empty stored identifier counts as missing. If the write fails, the preferences still hold
    // the new value in memory, so it stays the same for this run.
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        preferences.setString(kDeviceIdKey, id);
    }
    info.id = id;

    const auto *packageInfo = platform ? platform->packageInfo() : nullptr;
    // Without package details the defaults of the struct stay in place.
    if (const auto details = packageInfo ? packageInfo->details() : std::nullopt) {
        info.appVersion = details->version.isEmpty() ? QStringLiteral("1.0.0") : details->version;
        info.build = details->buildNumber.isEmpty() ? QStringLiteral("1") : details->buildNumber;
    }

    const auto *deviceService = platform ? platform->deviceInfo() : nullptr;
    if (const auto details = deviceService ? deviceService->details() : std::nullopt) {
        const QString name = details->computerName.isEmpty()
                                 ? QStringLiteral("Mac ") + details->hardwareModel
                                 : details->computerName;
        info.name = cleanName(name);
    } else {
        info.name = kFallbackName;
    }
    return info;
}

QString DeviceInfo::versionWithBuild() const
{
    // Version "1.4.0" with build "27" gives "1.4.0+27".
    return build.isEmpty() ? appVersion : appVersion + QLatin1Char('+') + build;
}

nlohmann::ordered_json DeviceInfo::toJson() const
{
    return {{"id", id.toStdString()},
            {"name", name.toStdString()},
            {"platform", platform.toStdString()},
            {"app_version", versionWithBuild().toStdString()}};
}

Preferences *prefsProvider(Scope &scope)
{
    return scope.kept<Preferences>(QStringLiteral("prefs"), [](Scope &) -> Preferences * {
        throw std::logic_error("prefsProvider must be supplied at the root scope by the entry routine");
    });
}

const DeviceInfo &deviceInfoProvider(Scope &scope)
{
    auto *holder = scope.kept<QObject>(QStringLiteral("deviceInfo"), [](Scope &) -> QObject * {
        throw std::logic_error("deviceInfoProvider must be supplied at the root scope by the entry routine");
    });
    // The cast is unchecked: it relies on supplyDeviceInfo being what fills this key.
    return static_cast<DeviceInfoHolder *>(holder)->info;
}

void supplyDeviceInfo(Scope &scope, const DeviceInfo &info)
{
    scope.supply(QStringLiteral("deviceInfo"), new DeviceInfoHolder(info));
}

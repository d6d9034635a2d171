#pragma once
#include <QString>
#include <nlohmann/json.hpp>

class Preferences;
class PlatformRegistry;
class Scope;

// Describes this installation to the server: a stable identifier created on first
// run, a header-safe device name, the platform and the application's version.
struct DeviceInfo {
    QString id;
    QString name;
    QString platform = QStringLiteral("macos");
    QString appVersion = QStringLiteral("1.0.0");
    QString build = QStringLiteral("1");

    // Never fails: each platform query falls back as documented.
    static DeviceInfo collect(Preferences &preferences, const PlatformRegistry *platform);
    // Keeps printable ASCII, trims, cuts to 64 characters; "macos" when nothing is left.
    static QString cleanName(const QString &raw);

    QString versionWithBuild() const;
    nlohmann::ordered_json toJson() const;
};

// Supplied by the entry point; reading them from a scope that was not supplied fails.
Preferences *prefsProvider(Scope &scope);
const DeviceInfo &deviceInfoProvider(Scope &scope);
void supplyDeviceInfo(Scope &scope, const DeviceInfo &info);

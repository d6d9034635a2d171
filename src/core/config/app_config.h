#pragma once
#include "core/api/json.h"
#include "core/config/store_channel.h"
#include "shared/map/map_settings.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// A value sent to the server with its Persian label (return and cancellation reasons).
struct LabeledKey {
    QString key;
    QString label;
    static LabeledKey fromJson(const JsonValue &json);
    bool operator==(const LabeledKey &) const = default;
};

// One platform's release entry of the configuration ("app"."platforms").
struct PlatformRelease {
    bool enabled = false;
    std::optional<QString> version;
    std::optional<QString> url;
    QMap<QString, QString> links; // store names, "apk"
    std::optional<QString> size;  // display text
    QStringList notes;

    static PlatformRelease fromJson(const JsonValue &json);
    bool operator==(const PlatformRelease &) const = default;
};

// The remote configuration ("/app/config") over its built-in defaults. Immutable.
struct AppConfig {
    Q_GADGET
    QML_VALUE_TYPE(appConfig)
    Q_PROPERTY(QString minVersion MEMBER minVersion CONSTANT)
    Q_PROPERTY(QString latestVersion READ latestVersionFor CONSTANT)
    Q_PROPERTY(bool passwordLogin MEMBER passwordLogin CONSTANT)
    Q_PROPERTY(int otpLength MEMBER otpLength CONSTANT)
    Q_PROPERTY(bool isFallback MEMBER isFallback CONSTANT)
    Q_PROPERTY(QString siteUrl MEMBER siteUrl CONSTANT)
public:
    // "app"
    QString minVersion = QStringLiteral("1.0.0");
    QString latestVersion = QStringLiteral("1.0.0");
    QString updateUrl = defaultUpdateUrl();
    bool forceUpdate = false;
    QMap<QString, QString> storeLinks;
    QMap<QString, PlatformRelease> platforms;
    // "site"
    QString siteUrl = defaultSiteUrl();
    std::optional<QString> siteLogo;
    std::optional<QString> sitePhone;
    std::optional<QString> siteEmail;
    std::optional<QString> siteAddress;
    std::optional<QString> enamadUrl;
    std::optional<QString> instagram;
    std::optional<QString> telegram;
    // "features"
    QMap<QString, bool> features;
    // "checkout"
    qint64 returnDays = 7;
    qint64 walletTopupMinToman = 1000;
    qint64 walletTopupMaxToman = 500000000;
    // "auth"
    int otpLength = 5;
    bool passwordLogin = true;
    // "loyalty"
    double pointsPerToman = 0;
    double pointValueToman = 0;
    qint64 signupPoints = 0;
    // top level
    QList<LabeledKey> returnReasons;
    QList<LabeledKey> cancelReasons;
    // "legal"
    QString termsSlug = QStringLiteral("terms");
    QString privacySlug = QStringLiteral("privacy");
    QString sellerTermsSlug = QStringLiteral("seller-policy");
    // "developer"
    QString developerName = defaultDeveloperName();
    QString developerEmail = defaultDeveloperEmail();
    QString developerUrl = defaultDeveloperUrl();
    // "map"
    std::optional<MapSettings> map;
    // True only for the built-in configuration.
    bool isFallback = false;

    static AppConfig fromJson(const JsonValue &json);
    // fromJson of an empty object, marked as the fallback.
    static AppConfig builtIn();

    // Feature switches: a missing switch means enabled.
    Q_INVOKABLE bool feature(const QString &name) const;
    bool referralEnabled() const { return feature(QStringLiteral("referral")); }
    bool loyaltyEnabled() const { return feature(QStringLiteral("loyalty")); }
    bool walletEnabled() const { return feature(QStringLiteral("wallet")); }
    bool digitalInApp() const { return feature(QStringLiteral("digital_in_app")); }

    // The enabled "macos" release, or none.
    std::optional<PlatformRelease> releaseFor() const;
    // The release's version, else "app"."latest_version".
    QString latestVersionFor() const;
    bool hasNewerVersion(const QString &version) const;
    // Whether the given installed version must update before going on.
    bool requiresUpdate(const QString &version) const;
    // The link an update opens in the given distribution channel.
    QString updateUrlFor(StoreChannel channel) const;

    // Build settings (KELVARO_SITE_URL_DEFAULT, KELVARO_UPDATE_URL_DEFAULT,
    // KELVARO_DEVELOPER_NAME/EMAIL/URL_DEFAULT).
    static QString defaultSiteUrl();
    static QString defaultUpdateUrl();
    static QString defaultDeveloperName();
    static QString defaultDeveloperEmail();
    static QString defaultDeveloperUrl();

    bool operator==(const AppConfig &) const = default;
};

Q_DECLARE_METATYPE(AppConfig)

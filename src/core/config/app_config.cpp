#include "core/config/app_config.h"

#include "core/config/app_version.h"
#include "core/models/model_json.h"

#ifndef KELVARO_SITE_URL_DEFAULT
#define KELVARO_SITE_URL_DEFAULT "https://zendavo.ir"
#endif
#ifndef KELVARO_UPDATE_URL_DEFAULT
#define KELVARO_UPDATE_URL_DEFAULT "https://zendavo.ir/app"
#endif
#ifndef KELVARO_DEVELOPER_NAME_DEFAULT
#define KELVARO_DEVELOPER_NAME_DEFAULT "Kelvaro"
#endif
#ifndef KELVARO_DEVELOPER_EMAIL_DEFAULT
#define KELVARO_DEVELOPER_EMAIL_DEFAULT "dev@zendavo.ir"
#endif
#ifndef KELVARO_DEVELOPER_URL_DEFAULT
#define KELVARO_DEVELOPER_URL_DEFAULT "https://zendavo.ir"
#endif

using Json = nlohmann::ordered_json;

namespace {
const Json &section(const Json &root, const char *name)
{
    static const Json empty = Json::object();
    const Json &value = ModelJson::at(root, name);
    return value.is_object() ? value : empty;
}

// Name → trimmed text of each value; null and blank entries dropped.
QMap<QString, QString> textMap(const Json &value)
{
    QMap<QString, QString> out;
    if (!value.is_object())
        return out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it->is_null())
            continue;
        const QString text = ModelJson::textOf(*it).trimmed();
        if (!text.isEmpty())
            out.insert(QString::fromStdString(it.key()), text);
    }
    return out;
}

std::optional<QString> trimmedOrNone(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    const QString text = ModelJson::textOf(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QList<LabeledKey> labeledList(const Json &value)
{
    QList<LabeledKey> out;
    if (!value.is_array())
        return out;
    for (const auto &element : value)
        if (element.is_object())
            out.append(LabeledKey::fromJson(element));
    return out;
}
} // namespace

LabeledKey LabeledKey::fromJson(const Json &json)
{
    return {ModelJson::string(ModelJson::at(json, "key")), ModelJson::string(ModelJson::at(json, "label"))};
}

PlatformRelease PlatformRelease::fromJson(const Json &json)
{
    PlatformRelease r;
    r.enabled = ModelJson::boolean(ModelJson::at(json, "enabled"));
    r.version = trimmedOrNone(ModelJson::at(json, "version"));
    r.url = trimmedOrNone(ModelJson::at(json, "url"));
    r.links = textMap(ModelJson::at(json, "links"));
    r.size = ModelJson::stringOrNull(ModelJson::at(json, "size"));
    r.notes = ModelJson::stringList(ModelJson::at(json, "notes"));
    return r;
}

QString AppConfig::defaultSiteUrl() { return QStringLiteral(KELVARO_SITE_URL_DEFAULT); }
QString AppConfig::defaultUpdateUrl() { return QStringLiteral(KELVARO_UPDATE_URL_DEFAULT); }
QString AppConfig::defaultDeveloperName() { return QStringLiteral(KELVARO_DEVELOPER_NAME_DEFAULT); }
QString AppConfig::defaultDeveloperEmail() { return QStringLiteral(KELVARO_DEVELOPER_EMAIL_DEFAULT); }
QString AppConfig::defaultDeveloperUrl() { return QStringLiteral(KELVARO_DEVELOPER_URL_DEFAULT); }

AppConfig AppConfig::fromJson(const Json &json)
{
    AppConfig c;
    const Json &app = section(json, "app");
    c.minVersion = ModelJson::string(ModelJson::at(app, "min_version"), c.minVersion);
    c.latestVersion = ModelJson::string(ModelJson::at(app, "latest_version"), c.latestVersion);
    c.updateUrl = ModelJson::string(ModelJson::at(app, "update_url"), c.updateUrl);
    c.forceUpdate = ModelJson::boolean(ModelJson::at(app, "force_update"));
    c.storeLinks = textMap(ModelJson::at(app, "store_links"));
    if (const auto ios = ModelJson::stringOrNull(ModelJson::at(app, "ios_url"));
        ios && !c.storeLinks.contains(QStringLiteral("ios")))
        c.storeLinks.insert(QStringLiteral("ios"), *ios);
    if (const Json &platforms = ModelJson::at(app, "platforms"); platforms.is_object()) {
        for (auto it = platforms.begin(); it != platforms.end(); ++it)
            if (it->is_object())
                c.platforms.insert(QString::fromStdString(it.key()), PlatformRelease::fromJson(*it));
    }

    const Json &site = section(json, "site");
    c.siteUrl = ModelJson::string(ModelJson::at(site, "url"), c.siteUrl);
    c.siteLogo = ModelJson::stringOrNull(ModelJson::at(site, "logo"));
    c.sitePhone = ModelJson::stringOrNull(ModelJson::at(site, "phone"));
    c.siteEmail = ModelJson::stringOrNull(ModelJson::at(site, "email"));
    c.siteAddress = ModelJson::stringOrNull(ModelJson::at(site, "address"));
    c.enamadUrl = ModelJson::stringOrNull(ModelJson::at(site, "enamad_url"));
    c.instagram = ModelJson::stringOrNull(ModelJson::at(site, "instagram"));
    c.telegram = ModelJson::stringOrNull(ModelJson::at(site, "telegram"));

    const Json &features = section(json, "features");
    for (auto it = features.begin(); it != features.end(); ++it)
        c.features.insert(QString::fromStdString(it.key()), ModelJson::boolean(*it));

    const Json &checkout = section(json, "checkout");
    c.returnDays = ModelJson::integer(ModelJson::at(checkout, "return_days"), c.returnDays);
    c.walletTopupMinToman = ModelJson::integer(ModelJson::at(checkout, "wallet_topup_min_toman"), c.walletTopupMinToman);
    c.walletTopupMaxToman = ModelJson::integer(ModelJson::at(checkout, "wallet_topup_max_toman"), c.walletTopupMaxToman);

    const Json &auth = section(json, "auth");
    c.otpLength = int(ModelJson::integer(ModelJson::at(auth, "otp_length"), c.otpLength));
    c.passwordLogin = ModelJson::boolean(ModelJson::at(auth, "password_login"), true);

    const Json &loyalty = section(json, "loyalty");
    c.pointsPerToman = ModelJson::number(ModelJson::at(loyalty, "points_per_toman"));
    c.pointValueToman = ModelJson::number(ModelJson::at(loyalty, "point_value_toman"));
    c.signupPoints = ModelJson::integer(ModelJson::at(loyalty, "signup_points"));

    c.returnReasons = labeledList(ModelJson::at(json, "return_reasons"));
    c.cancelReasons = labeledList(ModelJson::at(json, "cancel_reasons"));

    const Json &legal = section(json, "legal");
    c.termsSlug = ModelJson::string(ModelJson::at(legal, "terms_slug"), c.termsSlug);
    c.privacySlug = ModelJson::string(ModelJson::at(legal, "privacy_slug"), c.privacySlug);
    c.sellerTermsSlug = ModelJson::string(ModelJson::at(legal, "seller_terms_slug"), c.sellerTermsSlug);

    const Json &developer = section(json, "developer");
    c.developerName = ModelJson::string(ModelJson::at(developer, "name"), c.developerName);
    c.developerEmail = ModelJson::string(ModelJson::at(developer, "email"), c.developerEmail);
    c.developerUrl = ModelJson::string(ModelJson::at(developer, "url"), c.developerUrl);

    c.map = MapSettings::fromJson(ModelJson::at(json, "map"));
    return c;
}

AppConfig AppConfig::builtIn()
{
    AppConfig c = fromJson(Json::object());
    c.isFallback = true;
    return c;
}

bool AppConfig::feature(const QString &name) const
{
    return features.value(name, true);
}

std::optional<PlatformRelease> AppConfig::releaseFor() const
{
    const auto it = platforms.constFind(QStringLiteral("macos"));
    if (it == platforms.constEnd() || !it->enabled)
        return std::nullopt;
    return *it;
}

QString AppConfig::latestVersionFor() const
{
    const auto release = releaseFor();
    return release && release->version ? *release->version : latestVersion;
}

bool AppConfig::hasNewerVersion(const QString &version) const
{
    return compareAppVersions(version, latestVersionFor()) < 0;
}

bool AppConfig::requiresUpdate(const QString &version) const
{
    return evaluateUpdate(version, forceUpdate, latestVersionFor(), minVersion) == UpdateStatus::required;
}

QString AppConfig::updateUrlFor(StoreChannel channel) const
{
    const auto release = releaseFor();
    if (channel == StoreChannel::direct) {
        if (release) {
            const QString apk = release->links.value(QStringLiteral("apk"));
            if (!apk.isEmpty())
                return apk;
            if (release->url && !release->url->isEmpty())
                return *release->url;
        }
    } else {
        QMap<QString, QString> links = storeLinks;
        if (release)
            for (auto it = release->links.cbegin(); it != release->links.cend(); ++it)
                links.insert(it.key(), it.value());
        const QString resolved = channel.resolveUpdateUrl(links);
        if (!resolved.isEmpty())
            return resolved;
    }
    if (release && release->url && !release->url->isEmpty())
        return *release->url;
    return updateUrl;
}

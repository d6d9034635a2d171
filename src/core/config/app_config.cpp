/*
 * Turns the server's configuration JSON into an AppConfig and answers questions about versions and
 * update links from it. Parsing works section by section over the struct's defaults, so a partial
 * or empty document still gives a usable configuration. The version and link methods share
 * releaseFor(), which decides whether the platform's own release entry or the general "app" values
 * apply.
 */
#include "core/config/app_config.h"

#include "core/config/app_version.h"
#include "core/api/json.h"

#ifndef KELVARO_SITE_URL_DEFAULT
// These values apply only when the build defines no setting of the same name.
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

namespace {
const JsonValue &section(const JsonValue &root, const char *name)
{
    // Static because a reference to it is returned and must outlive the call. A missing or wrongly
    // typed section reads as an empty object, which lets callers look up and iterate without
    // checks.
    static const JsonValue empty = JsonValue::object();
    const JsonValue &value = Json::at(root, name);
    return value.is_object() ? value : empty;
}

// Name → trimmed text of each value; null and blank entries dropped.
QMap<QString, QString> textMap(const JsonValue &value)
{
    QMap<QString, QString> out;
    if (!value.is_object())
        return out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it->is_null())
            continue;
        // Trimming comes before the emptiness test: {"a": " x ", "b": "  "} gives only a = "x".
        const QString text = Json::textOf(*it).trimmed();
        if (!text.isEmpty())
            out.insert(QString::fromStdString(it.key()), text);
    }
    return out;
}

// Gives text that is never blank, so callers can treat a set optional as usable. A release version
// of "  " becomes none, and latestVersionFor() then falls back to the general version.
std::optional<QString> trimmedOrNone(const JsonValue &value)
{
    if (value.is_null())
        return std::nullopt;
    const QString text = Json::textOf(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Elements that aren't objects are skipped and the rest keep their order; anything but an array
// gives an empty list.
QList<LabeledKey> labeledList(const JsonValue &value)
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

LabeledKey LabeledKey::fromJson(const JsonValue &json)
{
    return {Json::string(Json::at(json, "key")), Json::string(Json::at(json, "label"))};
}

PlatformRelease PlatformRelease::fromJson(const JsonValue &json)
{
    PlatformRelease r;
    r.enabled = Json::boolean(Json::at(json, "enabled"));
    r.version = trimmedOrNone(Json::at(json, "version"));
    r.url = trimmedOrNone(Json::at(json, "url"));
    r.links = textMap(Json::at(json, "links"));
    r.size = Json::stringOrNull(Json::at(json, "size"));
    r.notes = Json::stringList(Json::at(json, "notes"));
    return r;
}

QString AppConfig::defaultSiteUrl() { return QStringLiteral(KELVARO_SITE_URL_DEFAULT); }
QString AppConfig::defaultUpdateUrl() { return QStringLiteral(KELVARO_UPDATE_URL_DEFAULT); }
QString AppConfig::defaultDeveloperName() { return QStringLiteral(KELVARO_DEVELOPER_NAME_DEFAULT); }
QString AppConfig::defaultDeveloperEmail() { return QStringLiteral(KELVARO_DEVELOPER_EMAIL_DEFAULT); }
QString AppConfig::defaultDeveloperUrl() { return QStringLiteral(KELVARO_DEVELOPER_URL_DEFAULT); }

// A new AppConfig already carries the defaults, and most fields with a non-trivial one pass their
// current value as the reader's default. With no "return_days", for example, returnDays stays 7. A
// new field of this kind needs its default in the struct and the same pattern here.
AppConfig AppConfig::fromJson(const JsonValue &json)
{
    AppConfig c;
    const JsonValue &app = section(json, "app");
    c.minVersion = Json::string(Json::at(app, "min_version"), c.minVersion);
    c.latestVersion = Json::string(Json::at(app, "latest_version"), c.latestVersion);
    c.updateUrl = Json::string(Json::at(app, "update_url"), c.updateUrl);
    c.forceUpdate = Json::boolean(Json::at(app, "force_update"));
    c.storeLinks = textMap(Json::at(app, "store_links"));
    // The separate "ios_url" only fills a gap: an "ios" entry already taken from "store_links"
    // wins, so this must run after that map is read.
    if (const auto ios = Json::stringOrNull(Json::at(app, "ios_url"));
        ios && !c.storeLinks.contains(QStringLiteral("ios")))
        c.storeLinks.insert(QStringLiteral("ios"), *ios);
    if (const JsonValue &platforms = Json::at(app, "platforms"); platforms.is_object()) {
        // Entries that aren't objects are left out, so they look the same as a platform that isn't
        // listed.
        for (auto it = platforms.begin(); it != platforms.end(); ++it)
            if (it->is_object())
                c.platforms.insert(QString::fromStdString(it.key()), PlatformRelease::fromJson(*it));
    }

    const JsonValue &site = section(json, "site");
    c.siteUrl = Json::string(Json::at(site, "url"), c.siteUrl);
    c.siteLogo = Json::stringOrNull(Json::at(site, "logo"));
    c.sitePhone = Json::stringOrNull(Json::at(site, "phone"));
    c.siteEmail = Json::stringOrNull(Json::at(site, "email"));
    c.siteAddress = Json::stringOrNull(Json::at(site, "address"));
    c.enamadUrl = Json::stringOrNull(Json::at(site, "enamad_url"));
    c.instagram = Json::stringOrNull(Json::at(site, "instagram"));
    c.telegram = Json::stringOrNull(Json::at(site, "telegram"));

    const JsonValue &features = section(json, "features");
    // Only switches the server sent are stored; feature() supplies the answer for the others.
    // Iterating by key relies on section() always giving an object.
    for (auto it = features.begin(); it != features.end(); ++it)
        c.features.insert(QString::fromStdString(it.key()), Json::boolean(*it));

    const JsonValue &checkout = section(json, "checkout");
    c.returnDays = Json::integer(Json::at(checkout, "return_days"), c.returnDays);
    c.walletTopupMinToman = Json::integer(Json::at(checkout, "wallet_topup_min_toman"), c.walletTopupMinToman);
    c.walletTopupMaxToman = Json::integer(Json::at(checkout, "wallet_topup_max_toman"), c.walletTopupMaxToman);

    const JsonValue &auth = section(json, "auth");
    c.otpLength = int(Json::integer(Json::at(auth, "otp_length"), c.otpLength));
    c.passwordLogin = Json::boolean(Json::at(auth, "password_login"), true);

    const JsonValue &loyalty = section(json, "loyalty");
    c.pointsPerToman = Json::number(Json::at(loyalty, "points_per_toman"));
    c.pointValueToman = Json::number(Json::at(loyalty, "point_value_toman"));
    c.signupPoints = Json::integer(Json::at(loyalty, "signup_points"));

    c.returnReasons = labeledList(Json::at(json, "return_reasons"));
    c.cancelReasons = labeledList(Json::at(json, "cancel_reasons"));

    const JsonValue &legal = section(json, "legal");
    c.termsSlug = Json::string(Json::at(legal, "terms_slug"), c.termsSlug);
    c.privacySlug = Json::string(Json::at(legal, "privacy_slug"), c.privacySlug);
    c.sellerTermsSlug = Json::string(Json::at(legal, "seller_terms_slug"), c.sellerTermsSlug);

    const JsonValue &developer = section(json, "developer");
    c.developerName = Json::string(Json::at(developer, "name"), c.developerName);
    c.developerEmail = Json::string(Json::at(developer, "email"), c.developerEmail);
    c.developerUrl = Json::string(Json::at(developer, "url"), c.developerUrl);

    // The raw member is passed instead of a section(), which leaves it to MapSettings to tell a
    // missing map from an empty one.
    c.map = MapSettings::fromJson(Json::at(json, "map"));
    return c;
}

// Goes through the same parser with no input, so the built-in configuration can't drift from the
// defaults used for partial answers.
AppConfig AppConfig::builtIn()
{
    AppConfig c = fromJson(JsonValue::object());
    c.isFallback = true;
    return c;
}

bool AppConfig::feature(const QString &name) const
{
    return features.value(name, true);
}

// A disabled entry counts as absent, which takes its version, url and links out of use together in
// every method that asks here.
std::optional<PlatformRelease> AppConfig::releaseFor() const
{
    const auto it = platforms.constFind(QStringLiteral("macos"));
    if (it == platforms.constEnd() || !it->enabled)
        return std::nullopt;
    return *it;
}

// With a general version of 1.4.0 and an enabled release at 1.5.0 this gives 1.5.0; if that
// release is disabled or has no version, 1.4.0.
QString AppConfig::latestVersionFor() const
{
    const auto release = releaseFor();
    return release && release->version ? *release->version : latestVersion;
}

bool AppConfig::hasNewerVersion(const QString &version) const
{
    // Strictly less than zero, so a version that compares equal to the latest isn't offered an
    // update.
    return compareAppVersions(version, latestVersionFor()) < 0;
}

bool AppConfig::requiresUpdate(const QString &version) const
{
    // Only the required status counts here; any other result of evaluateUpdate gives false.
    return evaluateUpdate(version, forceUpdate, latestVersionFor(), minVersion) == UpdateStatus::required;
}

// Tries the most specific link first. The direct channel takes the release's "apk" link, then the
// release's url; other channels resolve a store link, then use the release's url. Both end at the
// general updateUrl.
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
        // Works on a copy, since the configuration is const. Release links go in last and replace
        // general ones of the same name: "ios" = A in storeLinks and "ios" = B in the release
        // resolve from B, while stores named only in storeLinks stay available.
        QMap<QString, QString> links = storeLinks;
        if (release)
            for (auto it = release->links.cbegin(); it != release->links.cend(); ++it)
                links.insert(it.key(), it.value());
        const QString resolved = channel.resolveUpdateUrl(links);
        if (!resolved.isEmpty())
            return resolved;
    }
    // Reached by a store channel without a matching link, or by the direct channel when the
    // release offered nothing.
    if (release && release->url && !release->url->isEmpty())
        return *release->url;
    return updateUrl;
}

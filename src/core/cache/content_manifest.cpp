/*
 * Defines the fixed download and cache settings of the content kinds, and turns the version answer
 * into a manifest that is asked by scope name and by age. Parsing is tolerant: unusable version
 * entries are skipped one by one, so an answer without scopes still gives a manifest, only with no
 * versions in it.
 */
#include "core/cache/content_manifest.h"

#include "core/api/json.h"

#include <algorithm>

ContentScope ContentScope::config()
{
    return {QStringLiteral("config"), QStringLiteral("/app/config"), {}, QStringLiteral("app_config")};
}

ContentScope ContentScope::home()
{
    // Differs from home_v1, the key that pruneLegacy removes, so that cleanup leaves this entry
    // alone.
    return {QStringLiteral("home"), QStringLiteral("/home"),
            {{QStringLiteral("sponsored"), QStringLiteral("0")}}, QStringLiteral("home_v2")};
}

ContentScope ContentScope::categories()
{
    return {QStringLiteral("categories"), QStringLiteral("/categories"), {}, QStringLiteral("categories_v1")};
}

ContentScope ContentScope::brands()
{
    return {QStringLiteral("brands"), QStringLiteral("/brands"), {}, QStringLiteral("brands_v1")};
}

ContentScope ContentScope::faq()
{
    return {QStringLiteral("faq"), QStringLiteral("/faq"), {}, QStringLiteral("faq_v1")};
}

ContentScope ContentScope::promotions()
{
    return {QStringLiteral("promotions"), QStringLiteral("/promotions"), {}, QStringLiteral("promotions_v1")};
}

ContentScope ContentScope::geo()
{
    return {QStringLiteral("geo"), QStringLiteral("/geo/provinces"), {}, QStringLiteral("geo_provinces_v1")};
}

ContentManifest ContentManifest::fromJson(const JsonValue &data, const QDateTime &fetchedAt)
{
    ContentManifest m;
    m.fetchedAt = fetchedAt.toUTC();
    const JsonValue &scopes = Json::at(data, "scopes");
    if (scopes.is_object()) {
        for (auto it = scopes.begin(); it != scopes.end(); ++it) {
            if (!it->is_string())
                continue;
            const QString version = QString::fromStdString(it->get<std::string>());
            if (!version.isEmpty())
                m.versions.insert(QString::fromStdString(it.key()), version);
        }
    }
    const qint64 seconds = Json::integer(Json::at(data, "check_after"), defaultCheckAfter);
    // For example, 5 becomes 30 and 7200 becomes 3600, while 600 stays as it is.
    m.checkAfterSeconds = std::clamp(seconds, minCheckAfter, maxCheckAfter);
    return m;
}

std::optional<QString> ContentManifest::versionOf(const QString &name) const
{
    const auto it = versions.constFind(name);
    if (it == versions.constEnd())
        return std::nullopt;
    return *it;
}

bool ContentManifest::isStale(const QDateTime &now) const
{
    // The limit itself counts as stale: with 180 seconds, an age of 179999 ms is still fresh and
    // 180000 ms is not.
    return fetchedAt.msecsTo(now) >= checkAfterSeconds * 1000;
}

#include "core/api/api_image.h"

namespace {
struct Variant {
    const char *name;
    int width;
};
constexpr Variant kVariants[] = {{"thumb", 160}, {"sm", 320}, {"md", 640}, {"lg", 1024}, {"xl", 1600}};
} // namespace

std::optional<ApiImage> ApiImage::fromJson(const JsonValue &value)
{
    if (value.is_string()) {
        const QString url = Json::textOf(value);
        if (url.isEmpty())
            return std::nullopt;
        return ApiImage(url);
    }
    if (!value.is_object())
        return std::nullopt;
    const QString url = Json::string(Json::at(value, "url"));
    if (url.isEmpty())
        return std::nullopt;
    ApiImage image(url);
    const JsonValue &sizes = Json::at(value, "sizes");
    if (sizes.is_object()) {
        for (auto it = sizes.begin(); it != sizes.end(); ++it) {
            if (it->is_null())
                continue;
            const QString address = Json::textOf(*it);
            if (!address.isEmpty())
                image.m_sizes.insert(QString::fromStdString(it.key()), address);
        }
    }
    image.m_width = Json::intOrNull(Json::at(value, "width"));
    image.m_height = Json::intOrNull(Json::at(value, "height"));
    image.m_alt = Json::stringOrNull(Json::at(value, "alt"));
    return image;
}

JsonValue ApiImage::toJson() const
{
    JsonValue sizes = JsonValue::object();
    // The variants in their nominal order, then any others.
    for (const auto &v : kVariants)
        if (const auto it = m_sizes.constFind(QLatin1String(v.name)); it != m_sizes.cend())
            sizes[v.name] = it->toStdString();
    for (auto it = m_sizes.cbegin(); it != m_sizes.cend(); ++it)
        if (!sizes.contains(it.key().toStdString()))
            sizes[it.key().toStdString()] = it->toStdString();
    JsonValue out = JsonValue::object();
    out["url"] = m_url.toStdString();
    out["sizes"] = std::move(sizes);
    out["width"] = m_width ? JsonValue(*m_width) : JsonValue();
    out["height"] = m_height ? JsonValue(*m_height) : JsonValue();
    out["alt"] = m_alt ? JsonValue(m_alt->toStdString()) : JsonValue();
    return out;
}

QString ApiImage::urlForWidth(double width) const
{
    if (m_sizes.isEmpty())
        return m_url;
    for (const auto &v : kVariants) {
        const auto it = m_sizes.constFind(QLatin1String(v.name));
        if (it != m_sizes.cend() && v.width >= width)
            return *it;
    }
    for (const char *name : {"xl", "lg", "md"})
        if (const auto it = m_sizes.constFind(QLatin1String(name)); it != m_sizes.cend())
            return *it;
    return m_url;
}

QString ApiImage::thumb() const
{
    return m_sizes.value(QStringLiteral("thumb"), m_sizes.value(QStringLiteral("sm"), m_url));
}

QString ApiImage::small() const
{
    return m_sizes.value(QStringLiteral("sm"), m_sizes.value(QStringLiteral("md"), m_url));
}

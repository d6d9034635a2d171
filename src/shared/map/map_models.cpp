/*
 * Converts map service JSON into value types and those into the maps QML reads. The helpers at the
 * top absorb loose typing in the answers: they turn null, objects, arrays and empty text into
 * none, and accept coordinates as numbers or strings. The fromJson() methods build on them, with a
 * MapAddress tolerating missing parts and a MapPlace being refused without its title or point. The
 * toVariant() methods go the other way.
 */
#include "shared/map/map_models.h"

namespace {
// Scalars other than strings are also accepted and take the text Json::textOf gives them, so a
// plaque sent as a number is not lost.
std::optional<QString> trimmedText(const JsonValue &value)
{
    if (value.is_null() || value.is_object() || value.is_array())
        return std::nullopt;
    const QString text = Json::textOf(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Unlike trimmedText(), keeps outer spaces, and a text of spaces only counts as present.
std::optional<QString> plainText(const JsonValue &value)
{
    if (value.is_null() || value.is_object() || value.is_array())
        return std::nullopt;
    const QString text = Json::textOf(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<double> coordinate(const JsonValue &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double d = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
    }
    return std::nullopt;
}
} // namespace

QVariantMap GeoPoint::toVariant() const
{
    return {{QStringLiteral("lat"), lat}, {QStringLiteral("lng"), lng}};
}

MapAddress MapAddress::fromJson(const JsonValue &json, GeoPoint point)
{
    MapAddress a;
    a.point = point;
    a.address = trimmedText(Json::at(json, "address"));
    // Also reached when "address" is present but blank, since trimmedText() gives none for it.
    if (!a.address)
        a.address = trimmedText(Json::at(json, "postal_address"));
    a.compactAddress = trimmedText(Json::at(json, "address_compact"));
    a.plaque = trimmedText(Json::at(json, "plaque"));
    const JsonValue &code = Json::at(json, "postal_code");
    if (code.is_number_integer() || code.is_number_unsigned()) {
        const QString digits = QString::number(code.get<qint64>());
        if (digits.size() == 10)
            a.postalCode = digits;
    } else if (const auto text = trimmedText(code)) {
        // Separators are dropped, so "12345-67890" becomes "1234567890". Only ASCII digits count:
        // a code in Persian digits leaves nothing here and the field stays none.
        QString digits;
        for (QChar c : *text) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits.append(c);
        }
        if (digits.size() == 10)
            a.postalCode = digits;
    }
    return a;
}

// Gives an empty string, not none, when neither address is known.
QString MapAddress::label() const
{
    if (compactAddress && !compactAddress->trimmed().isEmpty())
        return compactAddress->trimmed();
    return address.value_or(QString()).trimmed();
}

// Absent parts become empty strings, so QML finds the same keys in every address.
QVariantMap MapAddress::toVariant() const
{
    QVariantMap m;
    m.insert(QStringLiteral("lat"), point.lat);
    m.insert(QStringLiteral("lng"), point.lng);
    m.insert(QStringLiteral("label"), label());
    m.insert(QStringLiteral("address"), address.value_or(QString()));
    m.insert(QStringLiteral("compactAddress"), compactAddress.value_or(QString()));
    m.insert(QStringLiteral("plaque"), plaque.value_or(QString()));
    m.insert(QStringLiteral("postalCode"), postalCode.value_or(QString()));
    return m;
}

std::optional<MapPlace> MapPlace::fromJson(const JsonValue &json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto title = trimmedText(Json::at(json, "title"));
    const JsonValue &geom = Json::at(json, "geom");
    if (!title || !geom.is_object())
        return std::nullopt;
    const JsonValue &coords = Json::at(geom, "coordinates");
    if (!coords.is_array() || coords.size() < 2)
        return std::nullopt;
    // The pair [51.389, 35.6892] gives latitude 35.6892 and longitude 51.389; swapping the indexes
    // would put the place elsewhere without any error.
    const auto lng = coordinate(coords[0]);
    const auto lat = coordinate(coords[1]);
    if (!lng || !lat)
        return std::nullopt;
    MapPlace p;
    p.title = *title;
    p.point = {*lat, *lng};
    p.address = plainText(Json::at(json, "address"));
    p.city = plainText(Json::at(json, "city"));
    return p;
}

// Joining a list keeps the separator out when only one part is present.
QString MapPlace::subtitle() const
{
    QStringList parts;
    if (city && !city->isEmpty())
        parts << *city;
    if (address && !address->isEmpty())
        parts << *address;
    return parts.join(QStringLiteral("، "));
}

QVariantMap MapPlace::toVariant() const
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("subtitle"), subtitle()},
            {QStringLiteral("lat"), point.lat},
            {QStringLiteral("lng"), point.lng}};
}

// The "address" key is left out when there is none, so QML can test for it. The nested map carries
// the lat and lng that were looked up, which may differ minutely from the outer ones.
QVariantMap MapPickResult::toVariant() const
{
    QVariantMap m = point.toVariant();
    if (address)
        m.insert(QStringLiteral("address"), address->toVariant());
    return m;
}

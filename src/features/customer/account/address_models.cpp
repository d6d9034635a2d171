/*
 * Converts a delivery address between the server's JSON and the Address struct, and builds the
 * texts that show it. Reading accepts province and city as nested objects or as flat ids, while
 * writing always uses the flat ids. Optional fields stay distinguishable from empty ones on the
 * way in and become explicit nulls on the way out.
 */
#include "features/customer/account/address_models.h"

#include <QStringList>

namespace {
std::optional<QString> optionalText(const JsonValue &value)
{
    return Json::stringOrNull(value);
}

// Gives an explicit null instead of leaving the key out, so the body keeps all its keys whatever
// is known.
JsonValue orNull(const std::optional<qint64> &value)
{
    return value ? JsonValue(*value) : JsonValue(nullptr);
}

JsonValue orNull(const std::optional<double> &value)
{
    return value ? JsonValue(*value) : JsonValue(nullptr);
}

JsonValue orNull(const std::optional<QString> &value)
{
    return value ? Json::fromText(*value) : JsonValue(nullptr);
}
} // namespace

Address Address::fromJson(const JsonValue &object)
{
    Address a;
    a.id = Json::integer(Json::at(object, "id"));
    a.title = Json::string(Json::at(object, "title"));
    a.receiverName = Json::string(Json::at(object, "receiver_name"));
    a.receiverMobile = Json::string(Json::at(object, "receiver_mobile"));
    const JsonValue &province = Json::at(object, "province");
    // The nested object is the only source of the name. With a null province and a province_id of
    // 8, the id becomes 8 and the name stays empty.
    if (province.is_object()) {
        a.provinceId = Json::intOrNull(Json::at(province, "id"));
        a.provinceName = Json::string(Json::at(province, "name"));
    }
    // Also covers a nested object that had no usable id.
    if (!a.provinceId)
        a.provinceId = Json::intOrNull(Json::at(object, "province_id"));
    const JsonValue &city = Json::at(object, "city");
    if (city.is_object()) {
        a.cityId = Json::intOrNull(Json::at(city, "id"));
        a.cityName = Json::string(Json::at(city, "name"));
    }
    if (!a.cityId)
        a.cityId = Json::intOrNull(Json::at(object, "city_id"));
    a.postalCode = Json::string(Json::at(object, "postal_code"));
    a.addressLine = Json::string(Json::at(object, "address"));
    a.plaque = optionalText(Json::at(object, "plaque"));
    a.unit = optionalText(Json::at(object, "unit"));
    a.lat = Json::numberOrNull(Json::at(object, "lat"));
    a.lng = Json::numberOrNull(Json::at(object, "lng"));
    a.isDefault = Json::boolean(Json::at(object, "is_default"));
    return a;
}

QString Address::fullText() const
{
    QStringList parts;
    if (!provinceName.isEmpty())
        parts << provinceName;
    // A city named like its province would otherwise appear twice in a row.
    if (!cityName.isEmpty() && cityName != provinceName)
        parts << cityName;
    parts << addressLine;
    if (plaque)
        parts << QStringLiteral("پلاک ") + *plaque;
    if (unit)
        parts << QStringLiteral("واحد ") + *unit;
    // Joining a list puts separators only between existing parts: province, city, line and plaque
    // without a unit give four parts and three separators.
    return parts.join(QStringLiteral("، "));
}

QString Address::displayTitle() const
{
    if (!title.isEmpty())
        return title;
    if (!cityName.isEmpty())
        return cityName;
    return QStringLiteral("آدرس");
}

// The address's own id and the province and city names are not part of the body.
JsonValue Address::toBody() const
{
    JsonValue body = JsonValue::object();
    body["title"] = title.toStdString();
    body["receiver_name"] = receiverName.toStdString();
    body["receiver_mobile"] = receiverMobile.toStdString();
    body["province_id"] = orNull(provinceId);
    body["city_id"] = orNull(cityId);
    body["postal_code"] = postalCode.toStdString();
    body["address"] = addressLine.toStdString();
    body["plaque"] = orNull(plaque);
    body["unit"] = orNull(unit);
    body["lat"] = orNull(lat);
    body["lng"] = orNull(lng);
    body["is_default"] = isDefault;
    return body;
}

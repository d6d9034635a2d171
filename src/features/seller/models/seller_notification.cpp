#include "features/seller/models/seller_notification.h"

namespace {
std::optional<QString> nonEmptyText(const JsonValue &value)
{
    if (value.is_null() || value.is_object() || value.is_array())
        return std::nullopt;
    const QString text = Json::textOf(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}
} // namespace

SellerNotification SellerNotification::fromJson(const JsonValue &json)
{
    SellerNotification n;
    n.id = nonEmptyText(Json::at(json, "id")).value_or(QString());
    n.title = nonEmptyText(Json::at(json, "title")).value_or(QString());
    n.body = nonEmptyText(Json::either(json, "body", "message")).value_or(QString());
    const JsonValue &target = Json::at(json, "target");
    if (target.is_object()) {
        n.type = nonEmptyText(Json::at(target, "type"));
        n.targetId = nonEmptyText(Json::either(target, "id", "number"));
    } else {
        n.type = nonEmptyText(Json::at(json, "type"));
    }
    n.url = nonEmptyText(Json::at(json, "url"));
    n.readAt = Json::date(Json::at(json, "read_at"));
    n.createdAt = Json::date(Json::at(json, "created_at"));
    return n;
}

SellerNotification SellerNotification::markRead(const QDateTime &now) const
{
    SellerNotification copy = *this;
    if (!copy.readAt)
        copy.readAt = now;
    return copy;
}

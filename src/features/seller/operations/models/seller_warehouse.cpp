/*
 * Reads a warehouse from the server's JSON and builds its one-line location from the province and
 * city found there. The stock figures and the permitted actions come from nested objects but end
 * up as flat fields.
 */
#include "features/seller/operations/models/seller_warehouse.h"

#include "features/seller/operations/operations_texts.h"

#include <QStringList>

SellerWarehouse SellerWarehouse::fromJson(const JsonValue &json)
{
    SellerWarehouse w;
    w.id = Json::integer(Json::at(json, "id"));
    w.name = Json::string(Json::at(json, "name"));
    w.code = Json::stringOrNull(Json::at(json, "code"));
    w.province = OpsNamedRef::maybe(Json::at(json, "province"));
    w.city = OpsNamedRef::maybe(Json::at(json, "city"));
    w.address = Json::stringOrNull(Json::at(json, "address"));
    w.phone = Json::stringOrNull(Json::at(json, "phone"));
    w.manager = Json::stringOrNull(Json::at(json, "manager"));
    // A warehouse counts as active unless the server says otherwise.
    w.active = Json::boolean(Json::at(json, "is_active"), true);
    w.isDefault = Json::boolean(Json::at(json, "is_default"));
    w.pickup = Json::boolean(Json::at(json, "pickup"));
    w.priority = Json::integer(Json::at(json, "priority"));
    const JsonValue &stock = Json::at(json, "stock");
    w.stockRows = Json::integer(Json::at(stock, "rows"));
    w.stockUnits = Json::integer(Json::at(stock, "units"));
    w.deleteBlocker = Json::stringOrNull(Json::at(json, "delete_blocker"));
    const JsonValue &actions = Json::at(json, "actions");
    // Editing and toggling are allowed when the server is silent, but making it the default has to
    // be granted explicitly.
    w.mayEdit = Json::boolean(Json::at(actions, "edit"), true);
    w.mayToggle = Json::boolean(Json::at(actions, "toggle"), true);
    w.mayMakeDefault = Json::boolean(Json::at(actions, "make_default"));
    return w;
}

std::optional<QString> SellerWarehouse::location() const
{
    QStringList parts;
    if (province)
        parts << province->name;
    if (city)
        parts << city->name;
    // Gives none instead of an empty text, so a caller needs only one test for a missing location.
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QString::fromUtf8(OperationsTexts::locationJoin));
}

#include "features/seller/products/models/sp_list_item.h"

#include "features/seller/data/counted_page.h"

SpListItem SpListItem::fromJson(const JsonValue &json)
{
    static const JsonValue emptyObject = JsonValue::object();
    const JsonValue &j = json.is_object() ? json : emptyObject;
    SpListItem item;
    item.row = SellerProductRow::fromJson(j);
    const bool offer = Json::boolean(Json::at(j, "is_offer"), item.row.isOffer());
    item.kind = Json::string(Json::at(j, "kind"), offer ? QStringLiteral("offer") : QStringLiteral("own"));
    item.masterId = Json::intOrNull(Json::at(j, "master_id"));
    item.isDigital = Json::boolean(Json::at(j, "is_digital"));
    item.category = SpIdName::maybe(Json::at(j, "category"));
    item.statusColor = Json::stringOrNull(Json::at(j, "status_color"));
    item.url = Json::stringOrNull(Json::at(j, "url"));
    const JsonValue &actions = Json::at(j, "actions");
    item.canEdit = Json::boolean(Json::at(actions, "edit"), !offer);
    item.canEditOffer = Json::boolean(Json::at(actions, "edit_offer"), offer);
    item.canDelete = Json::boolean(Json::at(actions, "delete"), true);
    item.canDuplicate = Json::boolean(Json::at(actions, "duplicate"), !offer);
    return item;
}

SpListPage SpListPage::fromResponse(const ApiResponse &response)
{
    SpListPage page;
    page.items = response.paged<SpListItem>(&SpListItem::fromJson);
    page.counts = countsOf(response.meta);
    page.plan = SpPlan::fromJson(Json::at(response.meta, "plan"));
    return page;
}

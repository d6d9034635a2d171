/*
 * Translates between the marketing API's JSON and the ad types: fromJson functions read answers
 * field by field, and AdRequest::toJson writes the body that both a price quote and a purchase
 * send. Money ends up as Rial whichever unit the server used, since amounts under a "_toman" key
 * are multiplied by ten. Reading is lenient: a value that is not an object leaves the money fields
 * at their defaults. Two file-local helpers cover fields that can arrive in more than one shape.
 */
#include "features/seller/marketing/seller_ad.h"

#include <algorithm>

namespace {
// The category arrives either as an object with a "name" or as the bare name itself, so both forms
// end in the same optional string.
std::optional<QString> adCategoryName(const JsonValue &category)
{
    if (category.is_object())
        return Json::stringOrNull(Json::at(category, "name"));
    return Json::stringOrNull(category);
}

// Tries the rial key first and the toman key second; a null under either counts as missing. With
// key "required" and only "required_toman": 1500 present, the result is 15000 rials.
Rial adAmount(const JsonValue &object, const char *key)
{
    if (object.is_object() && object.contains(key) && !object[key].is_null())
        return rialOf(object, key);
    const std::string toman = std::string(key) + "_toman";
    if (object.is_object() && object.contains(toman) && !object[toman].is_null())
        return Rial(Json::integer(object[toman]) * 10);
    return Rial();
}
} // namespace

// An empty result keeps "the answer carried no balance" apart from a balance of zero, which
// matters to callers that would otherwise overwrite a known balance.
std::optional<Rial> walletOf(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    if (value.contains("available"))
        return rialOf(value, "available");
    if (value.contains("available_toman"))
        return Rial(Json::integer(value["available_toman"]) * 10);
    return std::nullopt;
}

SellerAd SellerAd::fromJson(const JsonValue &json)
{
    SellerAd a;
    a.id = Json::integer(Json::at(json, "id"));
    a.placement = Json::string(Json::at(json, "placement"));
    a.placementLabel = Json::string(Json::at(json, "placement_label"));
    a.categoryName = adCategoryName(Json::at(json, "category"));
    a.product = MarketingProductRef::maybe(Json::at(json, "product"));
    a.startsAt = Json::date(Json::at(json, "starts_at"));
    a.endsAt = Json::date(Json::at(json, "ends_at"));
    a.startDateJalali = Json::stringOrNull(Json::at(json, "start_date_jalali"));
    a.endDateJalali = Json::stringOrNull(Json::at(json, "end_date_jalali"));
    a.days = Json::integer(Json::at(json, "days"));
    // The rial readers take the whole object and a key, so they run only on an object. Otherwise
    // the three plain amounts keep their default and refundedNow stays empty.
    if (json.is_object()) {
        a.cost = rialOf(json, "cost");
        a.refundedAmount = rialOf(json, "refunded_amount");
        a.refundable = rialOf(json, "refundable");
        a.refundedNow = rialOrNull(json, "refunded_now");
    }
    a.status = Json::string(Json::at(json, "status"));
    a.statusLabel = Json::string(Json::at(json, "status_label"));
    a.statusColor = Json::stringOrNull(Json::at(json, "status_color"));
    a.reason = Json::stringOrNull(Json::at(json, "reason"));
    a.impressions = Json::integer(Json::at(json, "impressions"));
    a.clicks = Json::integer(Json::at(json, "clicks"));
    a.ctr = Json::number(Json::at(json, "ctr"));
    a.canCancel = actionOf(json, "cancel");
    a.notice = Json::stringOrNull(Json::at(json, "notice"));
    return a;
}

JsonValue AdRequest::toJson() const
{
    JsonValue body = JsonValue::object();
    body["placement"] = placement.toStdString();
    body["product_id"] = productId;
    body["start_date"] = startDate.toStdString();
    body["days"] = days;
    return body;
}

// Joins the same four fields that toJson sends, so a new field in the body belongs here too.
// Product 12 for 7 days from 2024-03-20 ends in "|12|2024-03-20|7".
QString AdRequest::signature() const
{
    return placement + u'|' + QString::number(productId) + u'|' + startDate + u'|' + QString::number(days);
}

AdQuote AdQuote::fromJson(const JsonValue &json)
{
    AdQuote q;
    q.placementLabel = Json::string(Json::at(json, "placement_label"));
    q.startsAt = Json::date(Json::at(json, "starts_at"));
    q.endsAt = Json::date(Json::at(json, "ends_at"));
    q.days = Json::integer(Json::at(json, "days"));
    if (json.is_object()) {
        q.dailyPrice = rialOf(json, "daily_price");
        q.cost = rialOf(json, "cost");
        q.walletAvailable = rialOf(json, "wallet_available");
    }
    // Without the flag the balance counts as sufficient, matching the default in the struct; a
    // shortage has to be stated by the server.
    q.sufficientBalance = Json::boolean(Json::at(json, "sufficient_balance"), true);
    q.needsApproval = Json::boolean(Json::at(json, "needs_approval"));
    return q;
}

AdPlacementOption AdPlacementOption::fromJson(const JsonValue &json)
{
    AdPlacementOption p;
    p.key = Json::string(Json::at(json, "key"));
    p.label = Json::string(Json::at(json, "label"));
    if (json.is_object())
        p.dailyPrice = rialOf(json, "daily_price");
    p.available = Json::boolean(Json::at(json, "available"), true);
    p.needsCategory = Json::boolean(Json::at(json, "needs_category"));
    return p;
}

AdOptions AdOptions::fromJson(const JsonValue &json)
{
    AdOptions o;
    o.enabled = Json::boolean(Json::at(json, "enabled"), true);
    o.approvalRequired = Json::boolean(Json::at(json, "require_approval"));
    // Clamped as a 64-bit number before the cast, so a huge value cannot wrap in int. A missing
    // key gives 60, 0 gives 1 and 5000 gives 3650.
    o.maxDays = int(std::clamp<qint64>(Json::integer(Json::at(json, "max_days"), 60), 1, 3650));
    o.today = Json::stringOrNull(Json::at(json, "today"));
    for (const JsonValue &p : Json::mapList(Json::at(json, "placements")))
        o.placements.append(AdPlacementOption::fromJson(p));
    o.products = MarketingProductRef::listFromJson(Json::at(json, "products"));
    // Here a missing balance does become zero, because the field is a plain Rial with no empty
    // state.
    o.walletAvailable = walletOf(Json::at(json, "wallet")).value_or(Rial());
    return o;
}

AdOptions AdOptions::disabled(const QString &message)
{
    AdOptions o;
    o.enabled = false;
    o.disabledMessage = message;
    return o;
}

std::optional<AdShortfall> AdShortfall::of(const JsonValue &errorObject)
{
    if (Json::string(Json::at(errorObject, "reason")) != u"insufficient_balance")
        return std::nullopt;
    return AdShortfall{adAmount(errorObject, "required"), adAmount(errorObject, "available")};
}

/*
 * Reads the shop's shipping methods, the choices and limits for setting them up, and its general
 * shipping settings, and writes a method's input back as a request body. ShippingOptionsData
 * gathers the calculation types, services and provinces, and its lookups then answer by key.
 * Amounts are mostly read as Rial values but sent in tomans, so whatever fills ShippingMethodInput
 * must convert them first. ShippingTier is used in both directions and holds its cost in tomans
 * throughout.
 */
#include "features/seller/operations/models/shipping_models.h"

#include "features/seller/operations/shipping_texts.h"

namespace {
// The label, or the key when the label is missing or empty.
QString shippingLabelOr(const JsonValue &json, const QString &key)
{
    const std::optional<QString> label = Json::stringOrNull(Json::at(json, "label"));
    return label ? *label : key;
}
} // namespace

ShippingCalcType ShippingCalcType::fromJson(const JsonValue &json)
{
    ShippingCalcType t;
    t.key = Json::string(Json::at(json, "key"));
    // The key has to be read before this line, because it serves as the label when none was sent.
    t.label = shippingLabelOr(json, t.key);
    t.usesBaseCost = Json::boolean(Json::at(json, "uses_base_cost"));
    t.usesCostPerKg = Json::boolean(Json::at(json, "uses_cost_per_kg"));
    t.usesTiers = Json::boolean(Json::at(json, "uses_tiers"));
    t.tierUnit = Json::stringOrNull(Json::at(json, "tier_unit"));
    return t;
}

OpsKeyLabel OpsKeyLabel::fromJson(const JsonValue &json)
{
    OpsKeyLabel k;
    k.key = Json::string(Json::at(json, "key"));
    k.label = shippingLabelOr(json, k.key);
    return k;
}

ShippingFulfilment ShippingFulfilment::fromJson(const JsonValue &json)
{
    ShippingFulfilment f;
    // Without an object the struct's own defaults stand; the "seller" fallback below applies only
    // to an object that lacks "mode".
    if (!json.is_object())
        return f;
    f.mode = Json::string(Json::at(json, "mode"), QStringLiteral("seller"));
    f.note = Json::stringOrNull(Json::at(json, "note"));
    return f;
}

ShippingOptionsData ShippingOptionsData::fromJson(const JsonValue &json)
{
    ShippingOptionsData o;
    for (const JsonValue &item : Json::mapList(Json::at(json, "calc_types")))
        o.calcTypes.append(ShippingCalcType::fromJson(item));
    // The server's "codes" become the services that hasService() searches.
    for (const JsonValue &item : Json::mapList(Json::at(json, "codes")))
        o.services.append(OpsKeyLabel::fromJson(item));
    for (const JsonValue &item : Json::mapList(Json::at(json, "provinces")))
        o.provinces.append(OpsNamedRef::fromJson(item));
    // Each limit falls back on its own, so an answer with only "days_max" still gets the default
    // number of tiers.
    const JsonValue &limits = Json::at(json, "limits");
    o.daysMax = Json::integer(Json::at(limits, "days_max"), defaultDaysMax);
    o.tiersMax = Json::integer(Json::at(limits, "tiers_max"), defaultTiersMax);
    o.fulfilment = ShippingFulfilment::fromJson(Json::at(json, "fulfilment"));
    return o;
}

std::optional<ShippingCalcType> ShippingOptionsData::calcType(const QString &key) const
{
    for (const ShippingCalcType &t : calcTypes)
        if (t.key == key)
            return t;
    return std::nullopt;
}

bool ShippingOptionsData::hasService(const QString &key) const
{
    // An item sent without a key is read with an empty one, so an unset key could otherwise match
    // it and pass for a known service.
    if (key.isEmpty())
        return false;
    for (const OpsKeyLabel &s : services)
        if (s.key == key)
            return true;
    return false;
}

QString tierUnitLabelOf(const std::optional<QString> &unit)
{
    // Only "gram" selects the weight unit; no unit, or one not known here, is labelled as toman.
    return unit && *unit == u"gram" ? ShippingTexts::unitGram() : ShippingTexts::unitToman();
}

ShippingTier ShippingTier::fromJson(const JsonValue &json)
{
    ShippingTier t;
    t.upTo = Json::integer(Json::at(json, "up_to"));
    const std::optional<qint64> toman = Json::intOrNull(Json::at(json, "cost_toman"));
    // A "cost_toman" that is present wins even when it is 0, since presence is tested and not the
    // value. Otherwise the rial amount is converted at ten rials to the toman: a "cost" of 50000
    // gives 5000.
    t.costToman = toman ? *toman : rialOf(json, "cost").toman();
    return t;
}

JsonValue ShippingTier::toJson() const
{
    JsonValue out = JsonValue::object();
    out["up_to"] = upTo;
    // Written under the key that fromJson() tries first, so a tier read back from this output
    // keeps its cost without a conversion from rials.
    out["cost_toman"] = costToman;
    return out;
}

SellerShippingMethod SellerShippingMethod::fromJson(const JsonValue &json)
{
    SellerShippingMethod m;
    m.id = Json::integer(Json::at(json, "id"));
    m.name = Json::string(Json::at(json, "name"));
    m.code = Json::string(Json::at(json, "code"));
    m.codeLabel = Json::string(Json::at(json, "code_label"), m.code);
    m.description = Json::stringOrNull(Json::at(json, "description"));
    const JsonValue &ids = Json::at(json, "province_ids");
    // An array is taken over even when empty, while anything else leaves provinceIds as it was
    // initialised. Entries are not filtered: one that is no number is still added, with the
    // default of Json::integer.
    if (ids.is_array()) {
        QList<qint64> list;
        for (const JsonValue &id : ids)
            list.append(Json::integer(id));
        m.provinceIds = list;
    }
    m.coverageLabel = Json::string(Json::at(json, "coverage_label"));
    m.calcType = Json::string(Json::at(json, "calc_type"), QStringLiteral("flat"));
    // The default above covers a missing key; this covers one sent as an empty text, so calcType
    // is never left empty.
    if (m.calcType.isEmpty())
        m.calcType = QStringLiteral("flat");
    m.calcTypeLabel = Json::string(Json::at(json, "calc_type_label"));
    m.baseCost = rialOf(json, "base_cost");
    m.costPerKg = rialOf(json, "cost_per_kg");
    // These two limits may be absent, which is kept apart from an amount of zero.
    m.freeOver = rialOrNull(json, "free_over");
    m.maxOrderTotal = rialOrNull(json, "max_order_total");
    for (const JsonValue &item : Json::mapList(Json::at(json, "tiers")))
        m.tiers.append(ShippingTier::fromJson(item));
    m.minDays = Json::integer(Json::at(json, "min_days"), 1);
    m.maxDays = Json::integer(Json::at(json, "max_days"), 3);
    m.deliveryEstimate = Json::stringOrNull(Json::at(json, "delivery_estimate"));
    m.maxWeight = Json::intOrNull(Json::at(json, "max_weight"));
    m.codAllowed = Json::boolean(Json::at(json, "cod_allowed"));
    m.active = Json::boolean(Json::at(json, "is_active"), true);
    m.sort = Json::integer(Json::at(json, "sort"));
    m.deleteBlocker = Json::stringOrNull(Json::at(json, "delete_blocker"));
    const JsonValue &actions = Json::at(json, "actions");
    // Both actions are allowed unless the server denies them; the reason a deletion is blocked
    // travels separately in deleteBlocker.
    m.mayEdit = Json::boolean(Json::at(actions, "edit"), true);
    m.mayDelete = Json::boolean(Json::at(actions, "delete"), true);
    return m;
}

JsonValue ShippingMethodInput::toJson() const
{
    // Sends an unset limit as an explicit null and keeps a set 0 as 0, so the two stay distinct in
    // the request.
    const auto orNull = [](const std::optional<qint64> &value) { return value ? JsonValue(*value) : JsonValue(nullptr); };
    JsonValue out = JsonValue::object();
    out["name"] = name.trimmed().toStdString();
    out["code"] = code.toStdString();
    const QString trimmedDescription = description.trimmed();
    out["description"] = trimmedDescription.isEmpty() ? JsonValue(nullptr) : JsonValue(trimmedDescription.toStdString());
    // No list and an empty list are both sent as null, so an empty array never goes out; provinces
    // 3 and 8 go out as [3, 8].
    if (provinceIds && !provinceIds->isEmpty()) {
        JsonValue ids = JsonValue::array();
        for (qint64 id : *provinceIds)
            ids.push_back(id);
        out["province_ids"] = ids;
    } else {
        out["province_ids"] = nullptr;
    }
    out["calc_type"] = calcType.toStdString();
    out["base_cost_toman"] = baseCostToman;
    out["cost_per_kg_toman"] = costPerKgToman;
    // Unlike the optional values, which are sent as null, the "tiers" key is left out altogether
    // when sendsTiers is false. When it is true, an empty list still goes out as an empty array.
    if (sendsTiers) {
        JsonValue list = JsonValue::array();
        for (const ShippingTier &t : tiers)
            list.push_back(t.toJson());
        out["tiers"] = list;
    }
    out["free_over_toman"] = orNull(freeOverToman);
    out["max_order_total_toman"] = orNull(maxOrderTotalToman);
    out["min_days"] = minDays;
    out["max_days"] = maxDays;
    out["max_weight"] = orNull(maxWeight);
    out["cod_allowed"] = codAllowed;
    out["is_active"] = active;
    // Caps only the upper end: a value above sortMax is lowered to it, and a smaller one, negative
    // included, passes unchanged.
    out["sort"] = std::min(sort, sortMax);
    return out;
}

ShippingSettingsData ShippingSettingsData::fromJson(const JsonValue &json)
{
    ShippingSettingsData d;
    d.freeShippingOver = rialOrNull(json, "free_shipping_over");
    // Kept apart from the default below, so a caller can tell a shop that set its own preparation
    // time from one that relies on the fallback, which is itself 2 when not sent.
    d.preparationDays = Json::intOrNull(Json::at(json, "preparation_days"));
    d.defaultPreparationDays = Json::integer(Json::at(json, "default_preparation_days"), 2);
    d.returnAddress = Json::stringOrNull(Json::at(json, "return_address"));
    d.returnInstructions = Json::stringOrNull(Json::at(json, "return_instructions"));
    d.shopAddress = Json::stringOrNull(Json::at(json, "shop_address"));
    d.fulfilment = ShippingFulfilment::fromJson(Json::at(json, "fulfilment"));
    return d;
}

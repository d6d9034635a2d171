/*
 * Reads the subscription answers: the plans page, a purchase's result and the payments of past
 * purchases. FinPlansInfo::fromJson is the widest reader and hands the nested parts to the readers
 * of the current plan, the plans and the gateways; a purchase result reuses the current plan's
 * reader. Optional texts go through planText, so blank text and missing text look the same to
 * callers. plan() then looks a plan up in the list already read, without another request.
 */
#include "features/seller/finance/fin_plan.h"

namespace {
// Null is settled before textOf sees it. What remains is trimmed: " abc " gives "abc", while a
// text of spaces alone gives none.
std::optional<QString> planText(const JsonValue &value)
{
    if (value.is_null())
        return std::nullopt;
    const QString text = Json::textOf(value).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The fallback is static because a reference is returned; readers of a missing object then simply
// find no keys in it.
const JsonValue &planObject(const JsonValue &data, const char *key)
{
    static const JsonValue empty = JsonValue::object();
    const JsonValue &v = Json::at(data, key);
    return v.is_object() ? v : empty;
}
} // namespace

std::optional<FinCurrentPlan> FinCurrentPlan::fromJson(const JsonValue &value)
{
    // No object means no plan at all, which callers can tell from a plan whose name is empty.
    if (!value.is_object())
        return std::nullopt;
    FinCurrentPlan p;
    p.name = Json::string(Json::at(value, "name"));
    p.expiresAtJalali = planText(Json::at(value, "expires_at_jalali"));
    p.daysLeft = Json::intOrNull(Json::at(value, "days_left"));
    p.active = Json::boolean(Json::at(value, "active"));
    // A missing limit stays none, which means no limit; read as 0 it would claim that no product
    // is allowed.
    p.productLimit = Json::intOrNull(Json::at(value, "product_limit"));
    return p;
}

FinPlan FinPlan::fromJson(const JsonValue &json)
{
    FinPlan p;
    p.id = Json::integer(Json::at(json, "id"));
    p.name = Json::string(Json::at(json, "name"));
    p.description = planText(Json::at(json, "description"));
    p.periodDays = Json::integer(Json::at(json, "period_days"));
    p.productLimit = Json::intOrNull(Json::at(json, "product_limit"));
    // None says the server gave no rate, which is different from a rate of 0 percent.
    p.commissionRate = Json::numberOrNull(Json::at(json, "commission_rate"));
    p.features = Json::stringList(Json::at(json, "features"));
    p.isFree = Json::boolean(Json::at(json, "is_free"));
    p.isCurrent = Json::boolean(Json::at(json, "is_current"));
    p.walletAffordable = Json::boolean(Json::at(json, "wallet_affordable"));
    p.price = finMoney(json, "price");
    return p;
}

FinGateway FinGateway::fromJson(const JsonValue &json)
{
    // Filled by position, so the order here must follow the order of the fields in FinGateway.
    return {Json::integer(Json::at(json, "id")), Json::string(Json::at(json, "name"))};
}

FinPlansInfo FinPlansInfo::fromJson(const JsonValue &data)
{
    FinPlansInfo i;
    i.current = FinCurrentPlan::fromJson(Json::at(data, "current"));
    i.modeLabel = Json::string(Json::at(data, "mode_label"));
    // Without an explanation object its title, body and colour all come out as none.
    const JsonValue &explanation = planObject(data, "explanation");
    i.explanationTitle = planText(Json::at(explanation, "title"));
    i.explanationBody = planText(Json::at(explanation, "body"));
    i.explanationColor = planText(Json::at(explanation, "color"));
    i.commissionRate = Json::numberOrNull(Json::at(data, "commission_rate"));
    i.feePerSale = finMoney(data, "fee_per_sale");
    // The server's order is kept, and plan() searches in that order.
    for (const JsonValue &plan : Json::mapList(Json::at(data, "plans")))
        i.plans.append(FinPlan::fromJson(plan));
    const JsonValue &wallet = planObject(data, "wallet");
    i.walletAvailable = finMoney(wallet, "available");
    i.inDebt = Json::boolean(Json::at(wallet, "in_debt"));
    for (const JsonValue &gateway : Json::mapList(Json::at(data, "gateways")))
        i.gateways.append(FinGateway::fromJson(gateway));
    i.methods = FinOption::listOf(Json::at(data, "methods"));
    return i;
}

// Gives a copy, so the result outlives later changes to the list. If two plans share an id the
// first wins; an unknown id gives none.
std::optional<FinPlan> FinPlansInfo::plan(qint64 id) const
{
    for (const FinPlan &p : plans)
        if (p.id == id)
            return p;
    return std::nullopt;
}

FinPurchaseResult FinPurchaseResult::fromJson(const JsonValue &data)
{
    FinPurchaseResult r;
    r.activated = Json::boolean(Json::at(data, "activated"));
    r.current = FinCurrentPlan::fromJson(Json::at(data, "current"));
    // The pay link is read from the whole answer, not from a key of its own, so its fields sit
    // beside "activated".
    r.payLink = PayLink::fromJson(data);
    return r;
}

FinPlanPayment FinPlanPayment::fromJson(const JsonValue &json)
{
    FinPlanPayment p;
    // Assigned only when there is text, so a blank or missing source keeps the struct's default
    // "gateway" and isWallet() stays false. The plan name below keeps its default the same way.
    if (std::optional<QString> source = planText(Json::at(json, "source")))
        p.source = *source;
    p.sourceLabel = planText(Json::at(json, "source_label")).value_or(QString());
    if (std::optional<QString> name = planText(Json::at(json, "plan_name")))
        p.planName = *name;
    // Read directly and not through finMoney, because this amount comes in rials only and has no
    // toman key to fall back on.
    p.amount = Rial(Rial::parseInt(Json::at(json, "amount")));
    p.status = planText(Json::at(json, "status")).value_or(QString());
    p.statusLabel = planText(Json::at(json, "status_label")).value_or(QString());
    p.statusColor = planText(Json::at(json, "status_color"));
    p.refId = planText(Json::at(json, "ref_id"));
    p.cardNumber = planText(Json::at(json, "card_number"));
    p.gateway = planText(Json::at(json, "gateway"));
    p.description = planText(Json::at(json, "description"));
    p.createdAtJalali = planText(Json::at(json, "created_at_jalali"));
    return p;
}

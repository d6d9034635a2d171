/*
 * Turns the server's payout answers into plain value structs. Both fromJson readers fill a fresh
 * struct key by key, so a missing key costs that one field and not the whole object. Nested
 * objects go through finObjectAt, which puts an empty object in place of whatever is not one.
 * stepIndex then places the status text read here on a fixed four-step path.
 */
#include "features/seller/finance/fin_payout.h"

#include "features/seller/finance/fin_common.h"

namespace {
// Hands back a reference, so the fallback is a static that outlives the call; a local would leave
// the caller with a dangling reference.
const JsonValue &finObjectAt(const JsonValue &json, const char *key)
{
    static const JsonValue empty = JsonValue::object();
    const JsonValue &v = Json::at(json, key);
    return v.is_object() ? v : empty;
}
} // namespace

FinPayoutPreview FinPayoutPreview::fromJson(const JsonValue &json)
{
    FinPayoutPreview p;
    p.withdrawable = finMoney(json, "withdrawable");
    p.available = finMoney(json, "available");
    p.pending = finMoney(json, "pending");
    p.openPayouts = finMoney(json, "open_payouts");
    p.minPayout = finMoney(json, "min_payout");
    const JsonValue &iban = finObjectAt(json, "iban");
    p.ibanMasked = Json::stringOrNull(Json::at(iban, "masked"));
    p.accountHolder = Json::stringOrNull(Json::at(iban, "account_holder"));
    p.ibanVerified = Json::boolean(Json::at(iban, "verified"));
    p.inDebt = Json::boolean(Json::at(json, "in_debt"));
    p.debt = finMoney(json, "debt");
    p.nextReleaseAt = Json::date(Json::at(json, "next_release_at"));
    p.canRequest = Json::boolean(Json::at(json, "can_request"));
    p.permission = Json::boolean(Json::at(json, "permission"));
    p.blockedReason = Json::stringOrNull(Json::at(json, "blocked_reason"));
    return p;
}

FinPayout FinPayout::fromJson(const JsonValue &json)
{
    FinPayout p;
    p.id = Json::integer(Json::at(json, "id"));
    p.receiptNumber = Json::string(Json::at(json, "receipt_number"));
    p.amount = finMoney(json, "amount");
    // A payout without a status counts as just requested, so stepIndex gives 0 for it and not −1.
    p.status = Json::stringOrNull(Json::at(json, "status")).value_or(QStringLiteral("requested"));
    p.statusLabel = Json::string(Json::at(json, "status_label"));
    p.statusColor = Json::stringOrNull(Json::at(json, "status_color"));
    p.trackingCode = Json::stringOrNull(Json::at(json, "tracking_code"));
    p.note = Json::stringOrNull(Json::at(json, "note"));
    p.isAuto = Json::boolean(Json::at(json, "is_auto"));
    p.createdAt = Json::date(Json::at(json, "created_at"));
    p.createdAtJalali = Json::stringOrNull(Json::at(json, "created_at_jalali"));
    p.approvedAt = Json::date(Json::at(json, "approved_at"));
    p.exportedAt = Json::date(Json::at(json, "exported_at"));
    p.paidAt = Json::date(Json::at(json, "paid_at"));
    // Without an "actions" object both flags are read from the empty one, so neither action is
    // offered unless the server grants it.
    const JsonValue &actions = finObjectAt(json, "actions");
    p.canCancel = Json::boolean(Json::at(actions, "cancel"));
    p.canReceipt = Json::boolean(Json::at(actions, "receipt"));
    return p;
}

// "exported" gives 2, while "rejected" is off the path and gives −1, so check the result before
// using it as an index.
int FinPayout::stepIndex() const
{
    static const char *const steps[] = {"requested", "approved", "exported", "paid"};
    // The bound must equal the length of steps; change both together.
    for (int i = 0; i < 4; ++i)
        if (status == QLatin1String(steps[i]))
            return i;
    return -1;
}

/*
 * Reads the seller's dashboard answer into plain structs: figures, balance, plan, scorecard, sales
 * points and latest items. SellerDashboard::fromJson hands the nested balance, scorecard and plan
 * objects to their own readers, while sales points and latest items are read by separate calls.
 * Several fields accept a second key name or a second layout, and the helpers at the top hold
 * those fallbacks. The readers keep no state; code that needs the current time takes it as an
 * argument.
 */
#include "features/seller/models/seller_dashboard.h"

namespace {
const JsonValue &either(const JsonValue &object, const char *key, const char *alternative)
{
    return Json::either(object, key, alternative);
}

// An object member, or none when it is missing or not an object.
const JsonValue *objectAt(const JsonValue &object, const char *key)
{
    const JsonValue &value = Json::at(object, key);
    // Points into `object`, so the pointer must not be used after that JSON is gone.
    return value.is_object() ? &value : nullptr;
}

std::optional<QDateTime> dateAt(const JsonValue &object, const char *key)
{
    return Json::date(Json::at(object, key));
}

// A text form for warning keys and messages: texts as they are, other values as JSON
// writes them.
QString textForm(const JsonValue &value)
{
    // Without this, a missing message would depend on how a null is written as text; here it is an
    // empty one.
    if (value.is_null())
        return QString();
    return Json::textOf(value);
}
} // namespace

BalanceBucket BalanceBucket::fromJson(const JsonValue &json)
{
    BalanceBucket b;
    b.label = Json::string(Json::at(json, "label"));
    b.amount = rialOf(json, "amount");
    b.releaseAt = Json::date(either(json, "release_at", "releases_at"));
    return b;
}

SellerBalance SellerBalance::fromJson(const JsonValue &json)
{
    SellerBalance b;
    b.available = rialOf(json, "available");
    b.pending = rialOf(json, "pending");
    b.withdrawable = rialOf(json, "withdrawable");
    b.openPayouts = rialOf(json, "open_payouts");
    b.inDebt = Json::boolean(Json::at(json, "in_debt"));
    b.nextReleaseAt = dateAt(json, "next_release_at");
    b.minPayout = rialOf(json, "min_payout");
    b.holdingDays = Json::intOrNull(Json::at(json, "holding_days"));
    b.debtSince = dateAt(json, "debt_since");
    for (const JsonValue &bucket : Json::mapList(either(json, "buckets", "schedule")))
        b.buckets.append(BalanceBucket::fromJson(bucket));
    b.releaseNote = Json::stringOrNull(either(json, "release_note", "holding_rule"));
    return b;
}

SellerPlan SellerPlan::fromJson(const JsonValue &json)
{
    SellerPlan p;
    p.name = Json::stringOrNull(either(json, "name", "plan_name"));
    p.expiresAt = dateAt(json, "expires_at");
    p.productLimit = Json::intOrNull(Json::at(json, "product_limit"));
    p.productsUsed = Json::integer(either(json, "products_used", "products_count"));
    return p;
}

// Counts whole days of 86400 seconds: 36 hours ahead gives 1, 36 hours past gives -1. Anything
// less than a day before or after the end gives 0, so 0 alone doesn't tell whether the plan has
// expired.
std::optional<qint64> SellerPlan::daysLeft(const QDateTime &nowUtc) const
{
    if (!expiresAt || !expiresAt->isValid())
        return std::nullopt;
    const qint64 seconds = nowUtc.toUTC().secsTo(expiresAt->toUTC());
    return seconds / 86400; // C++ division truncates toward zero
}

namespace {
// Keeps the list free of repeated keys, like a map that remembers the order of insertion: a
// repeated key takes the newer message but stays at its first place.
void putWarning(QList<QPair<QString, QString>> &warnings, const QString &key, const QString &message)
{
    for (auto &w : warnings) {
        if (w.first == key) {
            w.second = message;
            return;
        }
    }
    warnings.append({key, message});
}

// Accepts three forms: an object of key and message pairs, an array of objects, and an array of
// plain values. Any other value, null included, gives an empty list. An array with "late_rate" as
// A, then "rating" as B, then "late_rate" as C gives "late_rate" with C, followed by "rating" with
// B.
QList<QPair<QString, QString>> warningsOf(const JsonValue &value)
{
    QList<QPair<QString, QString>> warnings;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            putWarning(warnings, QString::fromStdString(it.key()), textForm(it.value()));
    } else if (value.is_array()) {
        for (const JsonValue &element : value) {
            if (element.is_null())
                continue;
            if (element.is_object()) {
                putWarning(warnings, textForm(either(element, "metric", "key")),
                           textForm(either(element, "message", "label")));
            } else {
                // A plain value serves as both key and message, so warns() finds it by its own
                // text.
                const QString text = textForm(element);
                putWarning(warnings, text, text);
            }
        }
    }
    return warnings;
}
} // namespace

Scorecard Scorecard::fromJson(const JsonValue &json)
{
    // The figures may sit in a "card" object or directly in the scorecard; either way one
    // reference serves all the reads below.
    const JsonValue *card = objectAt(json, "card");
    const JsonValue &figures = card ? *card : json;
    Scorecard s;
    s.days = int(Json::integer(Json::at(figures, "days"), 30));
    s.orders = Json::integer(Json::at(figures, "orders"));
    s.cancelRate = Json::number(Json::at(figures, "cancel_rate"));
    s.lateRate = Json::number(Json::at(figures, "late_rate"));
    s.returnRate = Json::number(Json::at(figures, "return_rate"));
    s.disputeRate = Json::number(Json::at(figures, "dispute_rate"));
    s.rating = Json::number(Json::at(figures, "rating"));
    s.ticketResponseHours = Json::numberOrNull(Json::at(figures, "ticket_response_hours"));
    s.questionResponseHours = Json::numberOrNull(Json::at(figures, "question_response_hours"));
    // Taken from the outer object, not from `figures`: when there is a "card", the warnings stand
    // beside it.
    s.warnings = warningsOf(Json::at(json, "warnings"));
    return s;
}

// Compares whole keys, case included. An entry counts as a warning even when its message is empty.
bool Scorecard::warns(const QString &metric) const
{
    for (const auto &w : warnings)
        if (w.first == metric)
            return true;
    return false;
}

SalesPoint SalesPoint::fromJson(const JsonValue &json, const QDateTime &now)
{
    SalesPoint p;
    std::optional<QDateTime> date = dateAt(json, "date");
    // Tests the parsed date rather than the key's presence, so a "date" that gives no date still
    // lets "day" be tried. Without either, the point is placed at `now`.
    if (!date)
        date = dateAt(json, "day");
    p.date = date ? *date : now;
    p.sales = rialOf(json, "sales");
    // A zero counts as not given: with "sales" 0 and "total" 5000 the point gets 5000.
    if (p.sales.amount == 0)
        p.sales = rialOf(json, "total");
    p.orders = Json::integer(either(json, "orders", "count"));
    return p;
}

// One `now` serves the whole list, so points without a date all share the same moment.
QList<SalesPoint> SalesPoint::listFromJson(const JsonValue &data, const QDateTime &now)
{
    // The points may come as a bare list or wrapped in an object under "points" or "data".
    const JsonValue &list = data.is_object() ? either(data, "points", "data") : data;
    QList<SalesPoint> points;
    for (const JsonValue &element : Json::mapList(list))
        points.append(fromJson(element, now));
    return points;
}

LatestItem LatestItem::fromJson(const JsonValue &json)
{
    LatestItem item;
    item.title = Json::string(either(json, "title", "name"));
    item.subtitle = Json::stringOrNull(either(json, "subtitle", "variant_label"));
    item.image = ApiImage::fromJson(Json::at(json, "image"));
    const JsonValue &amount = either(json, "amount", "total");
    // Without an amount the field keeps its initial value, rather than being given one converted
    // from null.
    if (!amount.is_null())
        item.amount = Rial::fromJson(amount);
    // An item sent without a quantity counts as one piece.
    item.quantity = Json::integer(Json::at(json, "quantity"), 1);
    item.orderNumber = Json::stringOrNull(either(json, "number", "vendor_order_number"));
    item.createdAt = dateAt(json, "created_at");
    return item;
}

SellerDashboard SellerDashboard::fromJson(const JsonValue &json)
{
    // Only the counts and sums, the rating and "product_limit" are looked up in "stats" when it is
    // an object. Balance, scorecard, plan and notices are always read from the outer object.
    const JsonValue *stats = objectAt(json, "stats");
    const JsonValue &f = stats ? *stats : json;
    SellerDashboard d;
    d.todaySales = rialOf(f, "today_sales");
    d.todayOrders = Json::integer(Json::at(f, "today_orders"));
    d.sales30d = rialOf(f, "sales_30d");
    d.orders30d = Json::integer(Json::at(f, "orders_30d"));
    d.awaitingAcceptance = Json::integer(Json::at(f, "awaiting_acceptance"));
    d.awaitingShipment = Json::integer(Json::at(f, "awaiting_shipment"));
    d.lateOrders = Json::integer(Json::at(f, "late_orders"));
    d.productsCount = Json::integer(Json::at(f, "products_count"));
    d.lowStock = Json::integer(either(f, "low_stock_count", "low_stock"));
    d.outOfStock = Json::integer(either(f, "out_of_stock_count", "out_of_stock"));
    d.unansweredQuestions = Json::integer(Json::at(f, "unanswered_questions"));
    d.openReturns = Json::integer(Json::at(f, "open_returns"));
    d.openTickets = Json::integer(Json::at(f, "open_tickets"));
    d.openDisputes = Json::integer(Json::at(f, "open_disputes"));
    d.rating = Json::number(Json::at(f, "rating"));
    d.ratingCount = Json::integer(Json::at(f, "rating_count"));

    // Parts that are missing or not objects are skipped, so their fields keep their initial values
    // instead of being filled from an empty object.
    if (const JsonValue *balance = objectAt(json, "balance"))
        d.balance = SellerBalance::fromJson(*balance);
    if (const JsonValue *scorecard = objectAt(json, "scorecard"))
        d.scorecard = Scorecard::fromJson(*scorecard);
    const JsonValue *plan = objectAt(json, "plan");
    if (plan)
        d.plan = SellerPlan::fromJson(*plan);
    d.notices = Json::stringList(Json::at(json, "notices"));

    // The limit among the figures wins over the plan's. A null or missing one with a plan limit of
    // 200 gives 200; any other value there means the plan isn't asked, even if no number can be
    // read from it.
    const JsonValue &limit = Json::at(f, "product_limit");
    if (!limit.is_null())
        d.productLimit = Json::intOrNull(limit);
    else if (plan)
        d.productLimit = Json::intOrNull(Json::at(*plan, "product_limit"));
    return d;
}

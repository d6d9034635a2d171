/*
 * Builds the account records from the web API's JSON and derives the few labels that depend on
 * their values. The fromJson functions read field by field through the Json helpers, and lists go
 * through listOf, which applies a record's own reader to each element. Missing fields mostly fall
 * back to an empty optional or a stated default, so the choice of default decides what a partial
 * answer means. The records are plain values: changing one, as markRead and copyWith do, yields a
 * new copy.
 */
#include "features/customer/account/models/account_records.h"

#include "features/customer/account/models/account_texts.h"

namespace {
// Takes the record's reader as a function pointer and keeps the order of the elements that
// Json::mapList yields.
template <class T>
QList<T> listOf(const JsonValue &value, T (*read)(const JsonValue &))
{
    QList<T> out;
    for (const JsonValue &element : Json::mapList(value))
        out.append(read(element));
    return out;
}
} // namespace

// Accepts two shapes: a nested "product" object, or flat "product_name" and "product_slug" keys
// beside the alert's own fields.
ProductAlert ProductAlert::fromJson(const JsonValue &object)
{
    ProductAlert a;
    a.id = Json::integer(Json::at(object, "id"));
    a.type = Json::string(Json::at(object, "type"));
    // The key is checked before operator[] because looking up an absent key in a const JSON object
    // is not allowed. Absent and null both leave targetPrice empty, which keeps "no target"
    // distinct from a price.
    if (object.is_object() && object.contains("target_price") && !object["target_price"].is_null())
        a.targetPrice = Rial::fromJson(object["target_price"]);
    const JsonValue &product = Json::at(object, "product");
    if (product.is_object()) {
        a.productName = Json::string(Json::at(product, "name"));
        a.productSlug = Json::stringOrNull(Json::at(product, "slug"));
        const JsonValue &image = Json::at(product, "image");
        // The image may be an object holding a "url" or the address itself. The flat shape below
        // carries no image, so imageUrl stays empty there.
        a.imageUrl = image.is_object() ? Json::stringOrNull(Json::at(image, "url")) : Json::stringOrNull(image);
    } else {
        a.productName = Json::string(Json::at(object, "product_name"));
        a.productSlug = Json::stringOrNull(Json::at(object, "product_slug"));
    }
    a.variantLabel = Json::stringOrNull(Json::at(object, "variant_label"));
    a.createdAt = Json::date(Json::at(object, "created_at"));
    return a;
}

// Any type other than "price_drop", even an empty one, gets the back-in-stock label.
QString ProductAlert::typeLabel() const
{
    return type == u"price_drop" ? AccountTexts::alertPriceDrop() : AccountTexts::alertBackInStock();
}

AppNotification AppNotification::fromJson(const JsonValue &object)
{
    AppNotification n;
    n.id = Json::string(Json::at(object, "id"));
    n.title = Json::string(Json::at(object, "title"));
    n.body = Json::string(Json::at(object, "body"));
    const JsonValue &target = Json::at(object, "target");
    n.targetType = Json::stringOrNull(Json::at(target, "type"));
    n.targetId = Json::stringOrNull(Json::at(target, "id"));
    n.url = Json::stringOrNull(Json::at(object, "url"));
    n.readAt = Json::date(Json::at(object, "read_at"));
    n.createdAt = Json::date(Json::at(object, "created_at"));
    return n;
}

// Works on a copy, so the original stays unread until the caller replaces it. The time comes from
// the local clock, in UTC, not from the server.
AppNotification AppNotification::markRead() const
{
    AppNotification copy = *this;
    if (!copy.readAt)
        copy.readAt = QDateTime::currentDateTimeUtc();
    return copy;
}

// A missing switch reads as on, so an answer holding only "promotions": false turns off that one
// and leaves the other three true.
NotificationPrefs NotificationPrefs::fromJson(const JsonValue &object)
{
    const JsonValue &settings = Json::at(object, "settings");
    const JsonValue &source = settings.is_object() ? settings : object;
    NotificationPrefs p;
    p.orders = Json::boolean(Json::at(source, "orders"), true);
    p.promotions = Json::boolean(Json::at(source, "promotions"), true);
    p.stockAlerts = Json::boolean(Json::at(source, "stock_alerts"), true);
    p.support = Json::boolean(Json::at(source, "support"), true);
    return p;
}

// Writes the four switches at the top level, without a "settings" wrapper. fromJson falls back to
// the object itself in that case, so it can read this output back.
JsonValue NotificationPrefs::toJson() const
{
    JsonValue out = JsonValue::object();
    out["orders"] = orders;
    out["promotions"] = promotions;
    out["stock_alerts"] = stockAlerts;
    out["support"] = support;
    return out;
}

// An empty argument keeps the current value: passing false for promotions alone changes that
// switch and copies the other three.
NotificationPrefs NotificationPrefs::copyWith(std::optional<bool> newOrders, std::optional<bool> newPromotions,
                                              std::optional<bool> newStockAlerts, std::optional<bool> newSupport) const
{
    NotificationPrefs p = *this;
    p.orders = newOrders.value_or(orders);
    p.promotions = newPromotions.value_or(promotions);
    p.stockAlerts = newStockAlerts.value_or(stockAlerts);
    p.support = newSupport.value_or(support);
    return p;
}

// Anything but an object gives the defaults, meaning that redeeming is unavailable and both limits
// are 0.
PointsRedeem PointsRedeem::fromJson(const JsonValue &value)
{
    PointsRedeem r;
    if (!value.is_object())
        return r;
    r.available = Json::boolean(Json::at(value, "available"));
    r.minPoints = Json::integer(Json::at(value, "min_points"));
    r.maxPoints = Json::integer(Json::at(value, "max_points"));
    r.pointValue = Rial::fromJson(Json::at(value, "point_value"));
    return r;
}

// The count may come under "points" or "amount"; Json::either is given both keys.
PointsTransaction PointsTransaction::fromJson(const JsonValue &object)
{
    PointsTransaction t;
    t.points = Json::integer(Json::either(object, "points", "amount"));
    t.description = Json::string(Json::at(object, "description"));
    t.reasonLabel = Json::string(Json::at(object, "reason_label"));
    t.createdAt = Json::date(Json::at(object, "created_at"));
    t.expiresAt = Json::date(Json::at(object, "expires_at"));
    return t;
}

// Prefers the reason label, then the description, then a label chosen by sign: -50 reads as spent,
// while 0 and 50 read as earned.
QString PointsTransaction::title() const
{
    if (!reasonLabel.isEmpty())
        return reasonLabel;
    if (!description.isEmpty())
        return description;
    return points < 0 ? AccountTexts::pointsSpent() : AccountTexts::pointsEarned();
}

// An answer without "enabled" counts as enabled.
PointsInfo PointsInfo::fromJson(const JsonValue &object)
{
    PointsInfo p;
    p.enabled = Json::boolean(Json::at(object, "enabled"), true);
    p.balance = Json::integer(Json::at(object, "balance"));
    p.value = Rial::fromJson(Json::at(object, "value"));
    const JsonValue &rules = Json::at(object, "rules");
    // Rules that are not an object are ignored, leaving the default empty object for expiryDays to
    // look in.
    if (rules.is_object())
        p.rules = rules;
    p.redeem = PointsRedeem::fromJson(Json::at(object, "redeem"));
    p.transactions = listOf<PointsTransaction>(Json::at(object, "transactions"), &PointsTransaction::fromJson);
    return p;
}

// Looked up on each call from the raw rules; empty when they state no expiry.
std::optional<qint64> PointsInfo::expiryDays() const
{
    return Json::intOrNull(Json::at(rules, "expiry_days"));
}

// Fills the aggregate by position, so a field added before message would break this line.
PointsRedeemResult PointsRedeemResult::fromJson(const JsonValue &object)
{
    return {Json::string(Json::at(object, "message"))};
}

// The balance after the entry is taken from the server, not computed from the amounts.
WalletTransaction WalletTransaction::fromJson(const JsonValue &object)
{
    WalletTransaction t;
    t.typeLabel = Json::string(Json::at(object, "type_label"));
    t.amount = Rial::fromJson(Json::at(object, "amount"));
    t.description = Json::string(Json::at(object, "description"));
    t.createdAt = Json::date(Json::at(object, "created_at"));
    t.balanceAfter = Rial::fromJson(Json::at(object, "balance_after"));
    return t;
}

WalletInfo WalletInfo::fromJson(const JsonValue &object)
{
    WalletInfo w;
    w.balance = Rial::fromJson(Json::at(object, "balance"));
    w.transactions = listOf<WalletTransaction>(Json::at(object, "transactions"), &WalletTransaction::fromJson);
    return w;
}

// An invited person without a name is shown under the generic text from AccountTexts.
ReferralInvite ReferralInvite::fromJson(const JsonValue &object)
{
    ReferralInvite i;
    i.name = Json::string(Json::at(object, "name"), AccountTexts::someUser());
    i.joinedAt = Json::date(Json::at(object, "joined_at"));
    i.rewarded = Json::boolean(Json::at(object, "rewarded"));
    return i;
}

ReferralInfo ReferralInfo::fromJson(const JsonValue &object)
{
    ReferralInfo r;
    r.code = Json::string(Json::at(object, "code"));
    r.url = Json::string(Json::at(object, "url"));
    r.shareText = Json::string(Json::at(object, "share_text"));
    r.invited = listOf<ReferralInvite>(Json::at(object, "invited"), &ReferralInvite::fromJson);
    r.rewardPoints = Json::integer(Json::at(object, "reward_points"));
    return r;
}

// The two ways are read from the nested "needs" object, but "reauthed" and "code_channel" from the
// top level.
ReauthStatus ReauthStatus::fromJson(const JsonValue &object)
{
    ReauthStatus s;
    s.reauthed = Json::boolean(Json::at(object, "reauthed"));
    const JsonValue &needs = Json::at(object, "needs");
    s.passwordWay = Json::boolean(Json::at(needs, "password"));
    s.codeWay = Json::boolean(Json::at(needs, "code"));
    s.codeChannel = Json::stringOrNull(Json::at(object, "code_channel"));
    return s;
}

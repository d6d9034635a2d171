#include "features/customer/account/models/account_records.h"

#include "features/customer/account/models/account_texts.h"

namespace {
const JsonValue &at(const JsonValue &object, const char *key)
{
    return Json::at(object, key);
}

template <class T>
QList<T> listOf(const JsonValue &value, T (*read)(const JsonValue &))
{
    QList<T> out;
    for (const JsonValue &element : Json::mapList(value))
        out.append(read(element));
    return out;
}
} // namespace

ProductAlert ProductAlert::fromJson(const JsonValue &object)
{
    ProductAlert a;
    a.id = Json::integer(at(object, "id"));
    a.type = Json::string(at(object, "type"));
    if (object.is_object() && object.contains("target_price") && !object["target_price"].is_null())
        a.targetPrice = Rial::fromJson(object["target_price"]);
    const JsonValue &product = at(object, "product");
    if (product.is_object()) {
        a.productName = Json::string(at(product, "name"));
        a.productSlug = Json::stringOrNull(at(product, "slug"));
        const JsonValue &image = at(product, "image");
        a.imageUrl = image.is_object() ? Json::stringOrNull(at(image, "url")) : Json::stringOrNull(image);
    } else {
        a.productName = Json::string(at(object, "product_name"));
        a.productSlug = Json::stringOrNull(at(object, "product_slug"));
    }
    a.variantLabel = Json::stringOrNull(at(object, "variant_label"));
    a.createdAt = Json::date(at(object, "created_at"));
    return a;
}

QString ProductAlert::typeLabel() const
{
    return type == u"price_drop" ? AccountTexts::alertPriceDrop() : AccountTexts::alertBackInStock();
}

AppNotification AppNotification::fromJson(const JsonValue &object)
{
    AppNotification n;
    n.id = Json::string(at(object, "id"));
    n.title = Json::string(at(object, "title"));
    n.body = Json::string(at(object, "body"));
    const JsonValue &target = at(object, "target");
    n.targetType = Json::stringOrNull(at(target, "type"));
    n.targetId = Json::stringOrNull(at(target, "id"));
    n.url = Json::stringOrNull(at(object, "url"));
    n.readAt = Json::date(at(object, "read_at"));
    n.createdAt = Json::date(at(object, "created_at"));
    return n;
}

AppNotification AppNotification::markRead() const
{
    AppNotification copy = *this;
    if (!copy.readAt)
        copy.readAt = QDateTime::currentDateTimeUtc();
    return copy;
}

NotificationPrefs NotificationPrefs::fromJson(const JsonValue &object)
{
    const JsonValue &settings = at(object, "settings");
    const JsonValue &source = settings.is_object() ? settings : object;
    NotificationPrefs p;
    p.orders = Json::boolean(at(source, "orders"), true);
    p.promotions = Json::boolean(at(source, "promotions"), true);
    p.stockAlerts = Json::boolean(at(source, "stock_alerts"), true);
    p.support = Json::boolean(at(source, "support"), true);
    return p;
}

JsonValue NotificationPrefs::toJson() const
{
    JsonValue out = JsonValue::object();
    out["orders"] = orders;
    out["promotions"] = promotions;
    out["stock_alerts"] = stockAlerts;
    out["support"] = support;
    return out;
}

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

PointsRedeem PointsRedeem::fromJson(const JsonValue &value)
{
    PointsRedeem r;
    if (!value.is_object())
        return r;
    r.available = Json::boolean(at(value, "available"));
    r.minPoints = Json::integer(at(value, "min_points"));
    r.maxPoints = Json::integer(at(value, "max_points"));
    r.pointValue = Rial::fromJson(at(value, "point_value"));
    return r;
}

PointsTransaction PointsTransaction::fromJson(const JsonValue &object)
{
    PointsTransaction t;
    t.points = Json::integer(Json::either(object, "points", "amount"));
    t.description = Json::string(at(object, "description"));
    t.reasonLabel = Json::string(at(object, "reason_label"));
    t.createdAt = Json::date(at(object, "created_at"));
    t.expiresAt = Json::date(at(object, "expires_at"));
    return t;
}

QString PointsTransaction::title() const
{
    if (!reasonLabel.isEmpty())
        return reasonLabel;
    if (!description.isEmpty())
        return description;
    return points < 0 ? AccountTexts::pointsSpent() : AccountTexts::pointsEarned();
}

PointsInfo PointsInfo::fromJson(const JsonValue &object)
{
    PointsInfo p;
    p.enabled = Json::boolean(at(object, "enabled"), true);
    p.balance = Json::integer(at(object, "balance"));
    p.value = Rial::fromJson(at(object, "value"));
    const JsonValue &rules = at(object, "rules");
    if (rules.is_object())
        p.rules = rules;
    p.redeem = PointsRedeem::fromJson(at(object, "redeem"));
    p.transactions = listOf<PointsTransaction>(at(object, "transactions"), &PointsTransaction::fromJson);
    return p;
}

std::optional<qint64> PointsInfo::expiryDays() const
{
    return Json::intOrNull(at(rules, "expiry_days"));
}

PointsRedeemResult PointsRedeemResult::fromJson(const JsonValue &object)
{
    return {Json::string(at(object, "message"))};
}

WalletTransaction WalletTransaction::fromJson(const JsonValue &object)
{
    WalletTransaction t;
    t.typeLabel = Json::string(at(object, "type_label"));
    t.amount = Rial::fromJson(at(object, "amount"));
    t.description = Json::string(at(object, "description"));
    t.createdAt = Json::date(at(object, "created_at"));
    t.balanceAfter = Rial::fromJson(at(object, "balance_after"));
    return t;
}

WalletInfo WalletInfo::fromJson(const JsonValue &object)
{
    WalletInfo w;
    w.balance = Rial::fromJson(at(object, "balance"));
    w.transactions = listOf<WalletTransaction>(at(object, "transactions"), &WalletTransaction::fromJson);
    return w;
}

ReferralInvite ReferralInvite::fromJson(const JsonValue &object)
{
    ReferralInvite i;
    i.name = Json::string(at(object, "name"), AccountTexts::someUser());
    i.joinedAt = Json::date(at(object, "joined_at"));
    i.rewarded = Json::boolean(at(object, "rewarded"));
    return i;
}

ReferralInfo ReferralInfo::fromJson(const JsonValue &object)
{
    ReferralInfo r;
    r.code = Json::string(at(object, "code"));
    r.url = Json::string(at(object, "url"));
    r.shareText = Json::string(at(object, "share_text"));
    r.invited = listOf<ReferralInvite>(at(object, "invited"), &ReferralInvite::fromJson);
    r.rewardPoints = Json::integer(at(object, "reward_points"));
    return r;
}

ReauthStatus ReauthStatus::fromJson(const JsonValue &object)
{
    ReauthStatus s;
    s.reauthed = Json::boolean(at(object, "reauthed"));
    const JsonValue &needs = at(object, "needs");
    s.passwordWay = Json::boolean(at(needs, "password"));
    s.codeWay = Json::boolean(at(needs, "code"));
    s.codeChannel = Json::stringOrNull(at(object, "code_channel"));
    return s;
}

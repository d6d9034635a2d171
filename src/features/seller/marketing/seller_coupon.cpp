/*
 * Reads coupons from the API's JSON and writes the body that creates or changes one. Both
 * directions pass the type through the same normalising step, so later comparisons only have to
 * know "percent", "amount" and "free_shipping". That type then decides which value keys are
 * written to the body. Small calculations on a read coupon, such as its usage ratio and its amount
 * in toman, work on the stored fields without changing them.
 */
#include "features/seller/marketing/seller_coupon.h"

#include "features/seller/marketing/marketing_texts.h"

#include <QRegularExpression>
#include <algorithm>

// Unknown and empty strings fall through to "percent". Applying it twice changes nothing, so an
// already normalised type can be passed in again.
QString CouponType::normalise(const QString &type)
{
    if (type == u"fixed")
        return QStringLiteral("amount");
    if (type == u"amount" || type == u"free_shipping")
        return type;
    return QStringLiteral("percent");
}

QString CouponType::labelOf(const QString &normalisedType)
{
    if (normalisedType == u"amount")
        return MarketingTexts::typeAmount();
    if (normalisedType == u"free_shipping")
        return MarketingTexts::typeFreeShipping();
    return MarketingTexts::typePercent();
}

SellerCoupon SellerCoupon::fromJson(const JsonValue &json)
{
    SellerCoupon c;
    c.id = Json::integer(Json::at(json, "id"));
    c.code = Json::string(Json::at(json, "code"));
    c.name = Json::stringOrNull(Json::at(json, "name"));
    c.type = CouponType::normalise(Json::string(Json::at(json, "type")));
    c.typeLabel = Json::string(Json::at(json, "type_label"));
    // The fallback label is looked up by the normalised type, so c.type has to be set before this
    // step.
    if (c.typeLabel.isEmpty())
        c.typeLabel = CouponType::labelOf(c.type);
    c.value = Json::intOrNull(Json::at(json, "value"));
    c.valueToman = Json::intOrNull(Json::at(json, "value_toman"));
    c.minOrderToman = Json::intOrNull(Json::at(json, "min_order_toman"));
    c.maxDiscountToman = Json::intOrNull(Json::at(json, "max_discount_toman"));
    c.usageLimit = Json::intOrNull(Json::at(json, "usage_limit"));
    c.perUserLimit = Json::intOrNull(Json::at(json, "per_user_limit"));
    c.usedCount = Json::integer(Json::at(json, "used_count"));
    c.scope = Json::string(Json::at(json, "scope"), QStringLiteral("all"));
    // The default above covers an absent scope; this covers one sent as an empty string.
    if (c.scope.isEmpty())
        c.scope = QStringLiteral("all");
    c.products = MarketingProductRef::listFromJson(Json::at(json, "products"));
    c.excludedProducts = MarketingProductRef::listFromJson(Json::at(json, "excluded_products"));
    c.startsAt = Json::date(Json::at(json, "starts_at"));
    c.endsAt = Json::date(Json::at(json, "ends_at"));
    c.isActive = Json::boolean(Json::at(json, "is_active"), true);
    c.isPublic = Json::boolean(Json::at(json, "is_public"));
    c.firstOrderOnly = Json::boolean(Json::at(json, "first_order_only"));
    c.excludeDiscounted = Json::boolean(Json::at(json, "exclude_discounted"));
    c.status = Json::string(Json::at(json, "status"));
    c.statusLabel = Json::string(Json::at(json, "status_label"));
    c.statusColor = Json::stringOrNull(Json::at(json, "status_color"));
    c.summary = Json::string(Json::at(json, "summary"));
    c.canEdit = actionOf(json, "edit", true);
    c.canDelete = actionOf(json, "delete", true);
    c.canDeactivate = actionOf(json, "deactivate", false);
    return c;
}

// A limit of zero or below is treated like no limit, which also keeps the division away from zero.
// 30 uses of 120 give 0.25, and 130 of 120 are capped at 1.0.
std::optional<double> SellerCoupon::usageRatio() const
{
    if (!usageLimit || *usageLimit <= 0)
        return std::nullopt;
    return std::clamp(double(usedCount) / double(*usageLimit), 0.0, 1.0);
}

// The type is not checked here, so call it only for an amount coupon: a percent value of 20 would
// come out as 2. Integer division drops the remainder, so 150005 rials give 15000 toman.
std::optional<qint64> SellerCoupon::amountToman() const
{
    if (valueToman)
        return valueToman;
    if (value)
        return *value / 10;
    return std::nullopt;
}

QString CouponInput::normaliseCode(const QString &text)
{
    return text.trimmed().toUpper();
}

// Tests the normalised form, the same one toJson sends, so " sale-10 " passes as "SALE-10". After
// trimming, 3 to 40 characters from A-Z, 0-9, underscore and hyphen are allowed.
bool CouponInput::isValidCode(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Z0-9_-]{3,40}$"));
    return pattern.match(normaliseCode(text)).hasMatch();
}

namespace {
// Keeps "not set" (null) distinct from a real 0.
JsonValue couponOrNull(const std::optional<qint64> &value)
{
    return value ? JsonValue(*value) : JsonValue(nullptr);
}

JsonValue couponIds(const QList<qint64> &ids)
{
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    JsonValue out = JsonValue::array();
    for (qint64 id : ids)
        out.push_back(id);
    return out;
}
} // namespace

JsonValue CouponInput::toJson() const
{
    const QString kind = CouponType::normalise(type);
    JsonValue body = JsonValue::object();
    // The key is left out altogether when there is no code, unlike the optional numbers below,
    // which are sent as null.
    if (code)
        body["code"] = normaliseCode(*code).toStdString();
    const QString trimmedName = name.trimmed();
    body["name"] = trimmedName.isEmpty() ? JsonValue(nullptr) : JsonValue(trimmedName.toStdString());
    body["type"] = kind.toStdString();
    // Only the key that fits the type is written: "value" for percent, "value_toman" for amount,
    // neither for free shipping. A number left in the other field is therefore not sent.
    if (kind == u"percent")
        body["value"] = couponOrNull(value);
    if (kind == u"amount")
        body["value_toman"] = couponOrNull(valueToman);
    body["min_order_toman"] = couponOrNull(minOrderToman);
    // A cap applies only to a percentage. The other types send null even if the input still holds
    // a cap.
    body["max_discount_toman"] = kind == u"percent" ? couponOrNull(maxDiscountToman) : JsonValue(nullptr);
    body["usage_limit"] = couponOrNull(usageLimit);
    body["per_user_limit"] = couponOrNull(perUserLimit);
    body["scope"] = scope.toStdString();
    // Ids chosen earlier are dropped unless the scope is "products"; the exclusions on the next
    // line are sent for any scope.
    body["product_ids"] = scope == u"products" ? couponIds(productIds) : JsonValue::array();
    body["exclude_product_ids"] = couponIds(excludedProductIds);
    const std::optional<QString> starts = TehranTime::toIso(startsAt);
    const std::optional<QString> ends = TehranTime::toIso(endsAt);
    body["starts_at"] = starts ? JsonValue(starts->toStdString()) : JsonValue(nullptr);
    body["ends_at"] = ends ? JsonValue(ends->toStdString()) : JsonValue(nullptr);
    body["is_active"] = isActive;
    body["is_public"] = isPublic;
    body["first_order_only"] = firstOrderOnly;
    body["exclude_discounted"] = excludeDiscounted;
    return body;
}

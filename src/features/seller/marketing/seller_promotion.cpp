/*
 * Turns a promotion's JSON into a SellerPromotion, and a PromotionInput back into the body of a
 * create or change request. Reading settles the type, its label, the scope and the countdown
 * deadline once, so later code works from the struct without the JSON. Writing passes optional
 * numbers and texts through small helpers that send null for a value not given, so the key still
 * appears in the body. No state is kept between calls; only the fallback for a missing server time
 * looks at the device's clock.
 */
#include "features/seller/marketing/seller_promotion.h"

#include "features/seller/marketing/seller_coupon.h"

// Trims, drops one leading '#', checks length and characters, then converts. Each failed step
// gives none, so a caller needs a colour of its own for that case.
std::optional<quint32> parseHexColor(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString digits = text->trimmed();
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    if (digits.size() != 6)
        return std::nullopt;
    // Needed before the conversion, which would also accept a sign: "+12345" has six characters
    // and would otherwise pass as a colour.
    for (const QChar c : digits)
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return std::nullopt;
    // isDigit() also accepts digits of other scripts; those the conversion can't read end here as
    // none.
    bool ok = false;
    const quint32 rgb = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Six hex digits reach at most 0xFFFFFF, so adding the opaque alpha byte can't overflow or
    // disturb the colour: "0a0b0c" gives 0xFF0A0B0C.
    return 0xFF000000u + rgb;
}

SellerPromotion SellerPromotion::fromJson(const JsonValue &json, const QDateTime &serverNow)
{
    SellerPromotion p;
    p.id = Json::integer(Json::at(json, "id"));
    p.name = Json::string(Json::at(json, "name"));
    p.badge = Json::stringOrNull(Json::at(json, "badge"));
    p.color = Json::stringOrNull(Json::at(json, "color"));
    p.description = Json::stringOrNull(Json::at(json, "description"));
    p.priority = Json::integer(Json::at(json, "priority"));
    p.type = CouponType::normalise(Json::string(Json::at(json, "type")));
    // The label follows the type as read ("fixed" is an amount promotion).
    p.typeLabel = CouponType::labelOf(p.type);
    p.value = Json::intOrNull(Json::at(json, "value"));
    p.valueToman = Json::intOrNull(Json::at(json, "value_toman"));
    p.maxDiscountToman = Json::intOrNull(Json::at(json, "max_discount_toman"));
    p.scope = Json::string(Json::at(json, "scope"), QStringLiteral("all"));
    // The default above covers a missing scope; this covers one sent as an empty text.
    if (p.scope.isEmpty())
        p.scope = QStringLiteral("all");
    p.products = MarketingProductRef::listFromJson(Json::at(json, "products"));
    p.startsAt = Json::date(Json::at(json, "starts_at"));
    p.endsAt = Json::date(Json::at(json, "ends_at"));
    p.secondsLeft = Json::intOrNull(Json::at(json, "seconds_left"));
    p.isFlashSale = Json::boolean(Json::at(json, "is_flash_sale"));
    p.stackableWithCoupons = Json::boolean(Json::at(json, "stackable_with_coupons"), true);
    p.isActive = Json::boolean(Json::at(json, "is_active"), true);
    p.live = Json::boolean(Json::at(json, "live"));
    p.status = Json::string(Json::at(json, "status"));
    p.statusLabel = Json::string(Json::at(json, "status_label"));
    p.statusColor = Json::stringOrNull(Json::at(json, "status_color"));
    p.itemsCount = Json::integer(Json::at(json, "items_count"));
    p.summary = Json::string(Json::at(json, "summary"));
    p.canEdit = actionOf(json, "edit", true);
    p.canDelete = actionOf(json, "delete", true);
    p.canManageItems = actionOf(json, "items", true);
    // Must come after `live` and `secondsLeft` are read, since counting() looks at both. It also
    // guarantees that `secondsLeft` holds a value to dereference. With no end, a server time of
    // 10:00:00 and 90 seconds left give 10:01:30.
    if (p.counting()) {
        if (p.endsAt)
            p.countdownDeadline = p.endsAt;
        else
            p.countdownDeadline = (serverNow.isValid() ? serverNow : QDateTime::currentDateTimeUtc()).addSecs(*p.secondsLeft);
    }
    return p;
}

// Doesn't look at `type`, so ask it for amount promotions only: a percent value of 20 would come
// out as 2. The division drops a remainder, so 125005 rials give 12500 toman.
std::optional<qint64> SellerPromotion::amountToman() const
{
    if (valueToman)
        return valueToman;
    if (value)
        return *value / 10;
    return std::nullopt;
}

std::optional<QString> PromotionInput::blank(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

namespace {
JsonValue promoOrNull(const std::optional<qint64> &value)
{
    return value ? JsonValue(*value) : JsonValue(nullptr);
}

// Goes through PromotionInput::blank, so a field holding only spaces is sent as null and not as an
// empty text.
JsonValue promoTextOrNull(const std::optional<QString> &text)
{
    const std::optional<QString> kept = PromotionInput::blank(text);
    return kept ? JsonValue(kept->toStdString()) : JsonValue(nullptr);
}
} // namespace

JsonValue PromotionInput::toJson() const
{
    JsonValue body = JsonValue::object();
    body["name"] = name.trimmed().toStdString();
    body["badge"] = promoTextOrNull(badge);
    body["color"] = promoTextOrNull(color);
    body["description"] = promoTextOrNull(description);
    body["priority"] = priority;
    if (type != u"free_shipping") {
        // Exactly one of "value_toman" and "value" is sent, chosen by the type; a number left in
        // the other field of the input is ignored.
        const bool amount = type == u"amount" || type == u"fixed";
        body["type"] = amount ? "amount" : "percent";
        if (amount)
            body["value_toman"] = promoOrNull(valueToman);
        else
            body["value"] = promoOrNull(value);
        body["max_discount_toman"] = promoOrNull(maxDiscountToman);
    }
    body["scope"] = scope.toStdString();
    // The key is sent for every scope. Ids still held in the input after the scope has moved away
    // from "products" are left out, and the array goes empty.
    JsonValue ids = JsonValue::array();
    if (scope == u"products")
        for (qint64 id : productIds)
            ids.push_back(id);
    body["product_ids"] = std::move(ids);
    // A date without an ISO form is sent as null, like the other values not given.
    const std::optional<QString> starts = TehranTime::toIso(startsAt);
    const std::optional<QString> ends = TehranTime::toIso(endsAt);
    body["starts_at"] = starts ? JsonValue(starts->toStdString()) : JsonValue(nullptr);
    body["ends_at"] = ends ? JsonValue(ends->toStdString()) : JsonValue(nullptr);
    body["is_flash_sale"] = isFlashSale;
    body["stackable_with_coupons"] = stackableWithCoupons;
    body["is_active"] = isActive;
    return body;
}

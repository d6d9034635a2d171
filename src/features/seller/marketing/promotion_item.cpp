/*
 * Reads one flash sale variant from JSON, checks the special price and quota typed for it, and
 * turns it into the map its card shows. The two validators serve both check(), which hands out
 * values only when neither reports an error, and the QML singleton, so a field and the sheet judge
 * a text alike. row() gathers the card from soldRatio(), salesText() and menu(), with -1 standing
 * for a number that is absent.
 */
#include "features/seller/marketing/promotion_item.h"

#include "core/api/api_exception.h"
#include "core/utils/persian.h"
#include "features/seller/marketing/marketing_types.h"
#include "features/seller/marketing/promotion_item_texts.h"
#include "features/seller/widgets/field_errors.h"
#include "features/seller/widgets/int_field.h"

#include <algorithm>

namespace {
QVariantMap promotionItemMenuEntry(const char *value, const QString &label)
{
    return {{QStringLiteral("value"), QString::fromLatin1(value)}, {QStringLiteral("label"), label}};
}
} // namespace

SellerPromotionItem SellerPromotionItem::fromJson(const JsonValue &json)
{
    SellerPromotionItem item;
    item.id = Json::integer(Json::at(json, "id"));
    item.productName = Json::string(Json::at(json, "product_name"));
    item.variantLabel = Json::stringOrNull(Json::at(json, "variant_label"));
    item.sku = Json::stringOrNull(Json::at(json, "sku"));
    item.image = ApiImage::fromJson(Json::at(json, "image"));
    item.price = rialOf(json, "price");
    item.specialPrice = rialOrNull(json, "special_price");
    item.specialPriceToman = Json::intOrNull(Json::at(json, "special_price_toman"));
    item.discountPercent = Json::numberOrNull(Json::at(json, "discount_percent"));
    item.quota = Json::intOrNull(Json::at(json, "quota"));
    item.sold = Json::integer(Json::at(json, "sold"));
    item.canEdit = actionOf(json, "edit", true);
    item.canDelete = actionOf(json, "delete", true);
    return item;
}

std::optional<double> SellerPromotionItem::soldRatio() const
{
    // A quota of 0 would mean dividing by zero, so it gives no ratio, just like no quota.
    if (!quota || *quota <= 0)
        return std::nullopt;
    // The conversion to double comes before the division, as whole numbers would give 0 for 3 of
    // 10 instead of 0.3. Sales above the quota, such as 12 of 10, are held at 1.
    return std::clamp(double(sold) / double(*quota), 0.0, 1.0);
}

// ------------------------------------------------------------------ the values

std::optional<QString> ItemValuesRules::specialPriceError(const QString &text, Rial regular)
{
    const IntFieldValue value = parseIntField(text);
    if (value.isUnreadable())
        return IntFieldTexts::wholeNumber();
    // Empty is a valid choice, no special price, and has to leave before the range check below.
    if (value.isEmpty())
        return std::nullopt;
    const qint64 regularToman = regular.toman();
    // With a regular price of 100000 toman, 99999 passes and 100000 is refused. When the regular
    // price comes to 0 toman, only the lower bound of 1 applies, since no number could be below
    // it.
    if (value.value < 1 || (regularToman > 0 && value.value >= regularToman))
        return PromotionItemTexts::specialNotBelow();
    return std::nullopt;
}

std::optional<QString> ItemValuesRules::quotaError(const QString &text, qint64 sold)
{
    const IntFieldValue value = parseIntField(text);
    if (value.isUnreadable())
        return IntFieldTexts::wholeNumber();
    // With 3 sold, a quota of 3 passes and 2 is refused. An empty text is not a number and passes
    // as no quota.
    if (value.isNumber() && value.value < sold)
        return PromotionItemTexts::quotaBelowSold(Persian::formatNumber(sold));
    return std::nullopt;
}

ItemValuesCheck ItemValuesRules::check(const QString &specialText, const QString &quotaText, Rial regular, qint64 sold)
{
    ItemValuesCheck out;
    // Both checks run before either result is looked at, so two wrong fields show their messages
    // together.
    out.specialPriceError = specialPriceError(specialText, regular);
    out.quotaError = quotaError(quotaText, sold);
    // Unreadable text has been ruled out by now, so a missing number here can only mean an empty
    // field.
    if (out.ok())
        out.values = ItemValues{parseIntField(specialText).number(), parseIntField(quotaText).number()};
    return out;
}

QString ItemValuesRules::heading(const QString &productName, const std::optional<QString> &variantLabel)
{
    if (variantLabel && !variantLabel->isEmpty())
        return productName + PromotionItemTexts::headingJoin() + *variantLabel;
    return productName;
}

QString ItemValuesRules::failureMessage(const ApiException &error)
{
    const FieldErrors fields = FieldErrors::of(error);
    // The order of the keys decides: if the server refuses both the price and the quota, only the
    // price message is returned.
    for (const char *key : {"special_price_toman", "special_price", "variant_id", "quota"})
        if (const auto message = fields(QString::fromLatin1(key)))
            return *message;
    return error.displayMessage();
}

// ------------------------------------------------------------------ the card

QString ItemValuesRules::salesText(const SellerPromotionItem &item)
{
    const QString sold = Persian::formatNumber(item.sold);
    // A quota of 0 is still written out as a quota here, although soldRatio() gives none for it
    // and the card then has no bar.
    if (item.quota)
        return PromotionItemTexts::soldOfQuota(sold, Persian::formatNumber(*item.quota));
    return PromotionItemTexts::soldWithoutQuota(sold);
}

QVariantList ItemValuesRules::menu(const SellerPromotionItem &item)
{
    // An item that may be neither edited nor deleted gets an empty list.
    QVariantList out;
    if (item.canEdit)
        out.append(promotionItemMenuEntry("edit", PromotionItemTexts::editValues()));
    if (item.canDelete)
        out.append(promotionItemMenuEntry("delete", PromotionItemTexts::remove()));
    return out;
}

QVariantMap ItemValuesRules::row(const SellerPromotionItem &item)
{
    // Only parts that have text are collected, so the separator appears just when both the label
    // and the SKU are there.
    QStringList detail;
    if (item.variantLabel && !item.variantLabel->isEmpty())
        detail << *item.variantLabel;
    if (item.sku && !item.sku->isEmpty())
        detail << *item.sku;
    const std::optional<double> ratio = item.soldRatio();
    // The ratio needs -1 for absence because 0 is a real value: nothing sold of a quota of 10
    // gives 0, while no quota gives -1.
    return {{QStringLiteral("id"), item.id},
            {QStringLiteral("productName"), item.productName},
            {QStringLiteral("detail"), detail.join(QStringLiteral(" · "))},
            {QStringLiteral("image"), item.image ? item.image->url() : QString()},
            {QStringLiteral("price"), item.price.amount},
            {QStringLiteral("specialPrice"), item.specialPrice ? item.specialPrice->amount : qint64(-1)},
            {QStringLiteral("regularText"), item.price.formatToman()},
            {QStringLiteral("discountPercent"), item.discountPercent ? *item.discountPercent : -1.0},
            {QStringLiteral("ratio"), ratio ? *ratio : -1.0},
            {QStringLiteral("salesText"), salesText(item)},
            {QStringLiteral("canEdit"), item.canEdit},
            {QStringLiteral("menu"), menu(item)}};
}

QString ItemValuesRules::key(const SellerPromotionItem &item)
{
    // Built from the id alone, so the key stays the same when the item's price or quota changes.
    return QString::number(item.id);
}

QString PromotionItemRulesQml::specialPriceError(const QString &text, const QVariant &regular) const
{
    // Turns the QML value into a Rial first, so the field is held to the same rule as check(); no
    // error becomes an empty text.
    return ItemValuesRules::specialPriceError(text, Rial::fromVariant(regular)).value_or(QString());
}

QString PromotionItemRulesQml::quotaError(const QString &text, qint64 sold) const
{
    return ItemValuesRules::quotaError(text, sold).value_or(QString());
}

/*
 * Carries product cards between C++ and QML through their JSON form.
 */
#include "features/customer/catalog/product_card_variant.h"

#include "core/api/json_variant.h"

QVariantMap productCardToVariant(const ProductCard &card)
{
    QVariantMap map = jsonToVariant(card.toJson()).toMap();
    // An extra for views only: ProductCard::fromJson() reads "image", not this key.
    map.insert(QStringLiteral("imageUrl"), card.image ? card.image->small() : QString());
    return map;
}

QVariantList productCardsToVariant(const QList<ProductCard> &cards)
{
    QVariantList list;
    list.reserve(cards.size());
    for (const ProductCard &card : cards)
        list.append(productCardToVariant(card));
    return list;
}

ProductCard productCardFromVariant(const QVariant &value)
{
    const JsonValue json = variantToJson(value);
    // Anything but an object is read as an empty one, giving a card of fallback values.
    return ProductCard::fromJson(json.is_object() ? json : JsonValue::object());
}

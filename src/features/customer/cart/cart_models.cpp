/*
 * Turns the server's cart JSON into value objects and answers the questions the screen asks of
 * them. Cart::fromJson is the entry: it reads groups and saved lines through objects(), each group
 * reads its own lines, and each line its product, variant and promotion. Local edits go the other
 * way, from CartItem::copyWith up through CartGroup::copyWith to Cart::copyWith. Figures computed
 * from the lines follow such an edit at once, while the summary and the free-shipping progress
 * stay as the server sent them.
 */
#include "features/customer/cart/cart_models.h"

#include "features/customer/cart/cart_texts.h"

#include <algorithm>

namespace {
// Reads a JSON list into typed values, in list order. The reader is a plain function pointer, so a
// static fromJson that returns T by value fits, but not one that returns std::optional<T>.
template <class T>
QList<T> objects(const JsonValue &list, T (*read)(const JsonValue &))
{
    QList<T> out;
    for (const JsonValue &element : Json::mapList(list))
        out.append(read(element));
    return out;
}

template <class T>
QVariantList variants(const QList<T> &list)
{
    QVariantList out;
    out.reserve(list.size());
    for (const T &element : list)
        out.append(QVariant::fromValue(element));
    return out;
}

} // namespace

std::optional<CartVariant> CartVariant::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    CartVariant v;
    v.id = Json::integer(Json::at(value, "id"));
    v.label = Json::string(Json::at(value, "label"));
    v.image = ApiImage::fromJson(Json::at(value, "image"));
    for (const JsonValue &option : Json::mapList(Json::at(value, "values"))) {
        // An option without a value adds nothing, and one without a name adds the bare value: name
        // "رنگ" with value "مشکی" gives "رنگ: مشکی", without the name just "مشکی".
        const auto optionValue = Json::stringOrNull(Json::at(option, "value"));
        if (!optionValue)
            continue;
        const auto name = Json::stringOrNull(Json::either(option, "attribute", "name"));
        v.values.append(name ? *name + QStringLiteral(": ") + *optionValue : *optionValue);
    }
    return v;
}

QString CartVariant::displayLabel() const
{
    return label.isEmpty() ? values.join(QStringLiteral("، ")) : label;
}

CartItem CartItem::fromJson(const JsonValue &object)
{
    CartItem item;
    item.id = Json::integer(Json::at(object, "id"));
    const JsonValue &product = Json::at(object, "product");
    // An empty object stands in for a missing product, so ProductCard::fromJson gets an object in
    // either case and the line itself is kept.
    item.product = ProductCard::fromJson(product.is_object() ? product : JsonValue::object());
    item.variant = CartVariant::fromJson(Json::at(object, "variant"));
    item.qty = int(Json::integer(Json::at(object, "qty"), 1));
    item.minQty = int(Json::integer(Json::at(object, "min_qty"), 1));
    item.maxQty = int(Json::integer(Json::at(object, "max_qty"), 99));
    item.unitPrice = rialOf(object, "unit_price");
    item.comparePrice = rialOrNull(object, "compare_price");
    item.total = rialOf(object, "total");
    item.promotion = Promotion::fromJson(Json::at(object, "promotion"));
    if (const auto promoQty = Json::intOrNull(Json::at(object, "promo_qty")))
        item.promoQty = int(*promoQty);
    item.available = int(Json::integer(Json::at(object, "available")));
    return item;
}

// Everything but qty and total is carried over, and newQty is not held to minQty or maxQty here.
// With a unit price of 250, a new quantity of 3 gives a total of 750, whatever total the server
// had sent.
CartItem CartItem::copyWith(int newQty) const
{
    CartItem copy = *this;
    copy.qty = newQty;
    copy.total = unitPrice * newQty;
    return copy;
}

std::optional<ApiImage> CartItem::image() const
{
    if (variant && variant->image)
        return variant->image;
    return product.image;
}

CartGroup CartGroup::fromJson(const JsonValue &object)
{
    CartGroup group;
    group.key = Json::string(Json::at(object, "key"), QStringLiteral("store"));
    group.seller = SellerRef::fromJson(Json::at(object, "seller"));
    group.label = Json::string(Json::at(object, "label"));
    group.freeShippingOver = rialOf(object, "free_shipping_over");
    group.freeShippingProgress = std::clamp(Json::number(Json::at(object, "free_shipping_progress")), 0.0, 1.0);
    group.items = objects<CartItem>(Json::at(object, "items"), &CartItem::fromJson);
    return group;
}

CartGroup CartGroup::copyWith(QList<CartItem> newItems) const
{
    CartGroup copy = *this;
    copy.items = std::move(newItems);
    return copy;
}

// Adds up the line totals, not unit price × quantity, so a total sent by the server counts as it
// is.
Rial CartGroup::subtotal() const
{
    Rial sum;
    for (const CartItem &item : items)
        sum = sum + item.total;
    return sum;
}

// With a goal of 500,000 and lines worth 620,000 the difference is -120,000 and the result zero;
// with lines worth 380,000 it is 120,000.
Rial CartGroup::remainingForFreeShipping() const
{
    const Rial left = freeShippingOver - subtotal();
    return left.amount < 0 ? Rial() : left;
}

// Without a goal (freeShippingOver 0) nothing remains, so this is true as well;
// hasFreeShippingGoal tells the two cases apart.
bool CartGroup::freeShippingReached() const
{
    return freeShippingProgress >= 1.0 || remainingForFreeShipping().amount == 0;
}

QString CartGroup::displayLabel() const
{
    if (!label.isEmpty())
        return label;
    if (seller)
        return seller->shopName;
    return CartTexts::marketplaceName();
}

QVariantList CartGroup::itemList() const
{
    return variants(items);
}

// A coupon with a problem is still a coupon here: an object with an "error" gives a value, so
// hasCoupon and hasError can both be true.
std::optional<CartCoupon> CartCoupon::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    CartCoupon coupon;
    coupon.code = Json::string(Json::at(value, "code"));
    coupon.discount = rialOf(value, "discount");
    coupon.freeShipping = Json::boolean(Json::at(value, "free_shipping"));
    coupon.error = Json::stringOrNull(Json::at(value, "error"));
    return coupon;
}

CartSummary CartSummary::fromJson(const JsonValue &value)
{
    CartSummary summary;
    if (!value.is_object())
        return summary;
    summary.count = int(Json::integer(Json::at(value, "count")));
    summary.itemsTotal = rialOf(value, "items_total");
    summary.promotionDiscount = rialOf(value, "promotion_discount");
    summary.couponDiscount = rialOf(value, "coupon_discount");
    summary.total = rialOf(value, "total");
    return summary;
}

Cart Cart::fromJson(const JsonValue &object)
{
    Cart cart;
    cart.groups = objects<CartGroup>(Json::at(object, "groups"), &CartGroup::fromJson);
    cart.saved = objects<CartItem>(Json::at(object, "saved"), &CartItem::fromJson);
    cart.notices = Json::stringList(Json::at(object, "notices"));
    cart.coupon = CartCoupon::fromJson(Json::at(object, "coupon"));
    cart.summary = CartSummary::fromJson(Json::at(object, "summary"));
    return cart;
}

Cart Cart::copyWith(QList<CartGroup> newGroups) const
{
    Cart copy = *this;
    copy.groups = std::move(newGroups);
    return copy;
}

QList<CartItem> Cart::items() const
{
    QList<CartItem> all;
    for (const CartGroup &group : groups)
        all.append(group.items);
    return all;
}

// all_of is true for an empty list, so a cart without groups is empty too, as is one whose groups
// have all lost their lines.
bool Cart::isEmpty() const
{
    return std::all_of(groups.cbegin(), groups.cend(), [](const CartGroup &g) { return g.items.isEmpty(); });
}

int Cart::count() const
{
    if (summary.count > 0)
        return summary.count;
    // A summary count of 0 is also the default when no summary came, so the lines are counted
    // instead: quantities 2 and 3 give 5.
    int sum = 0;
    for (const CartGroup &group : groups)
        for (const CartItem &item : group.items)
            sum += item.qty;
    return sum;
}

// Lines without a variant are passed over before the id is compared. The result is a copy, so
// changing it leaves the cart as it was.
std::optional<CartItem> Cart::itemForVariant(qint64 variantId) const
{
    for (const CartGroup &group : groups)
        for (const CartItem &item : group.items)
            if (item.variant && item.variant->id == variantId)
                return item;
    return std::nullopt;
}

std::optional<CartItem> Cart::item(qint64 lineId) const
{
    for (const CartGroup &group : groups)
        for (const CartItem &item : group.items)
            if (item.id == lineId)
                return item;
    return std::nullopt;
}

bool Cart::hasDigitalItems() const
{
    for (const CartGroup &group : groups)
        for (const CartItem &item : group.items)
            if (item.product.isDigital)
                return true;
    return false;
}

QVariantList Cart::groupList() const
{
    return variants(groups);
}

QVariantList Cart::savedList() const
{
    return variants(saved);
}

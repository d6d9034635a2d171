#pragma once
// The server's cart as the client sees it: seller groups, lines, the applied coupon
// and the totals, read tolerantly from the JSON every cart call answers with. All
// values are immutable; the controller's local changes build new copies (the lists
// share their unchanged elements with the old cart).
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "core/utils/rial.h"
#include "features/customer/catalog/product_models.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The variant of a cart line.
struct CartVariant {
    Q_GADGET
    QML_VALUE_TYPE(cartVariant)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString displayLabel READ displayLabel CONSTANT)
public:
    qint64 id = 0;
    QString label;
    std::optional<ApiImage> image;
    QStringList values; // "رنگ: مشکی", one per option

    // None unless the value is an object.
    static std::optional<CartVariant> fromJson(const JsonValue &value);
    // The label, else the option values joined by "، ".
    QString displayLabel() const;
    bool operator==(const CartVariant &) const = default;
};

// One cart line (also a saved-for-later line).
struct CartItem {
    Q_GADGET
    QML_VALUE_TYPE(cartItem)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(qint64 productId READ productId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString slug READ slug CONSTANT)
    Q_PROPERTY(bool isDigital READ isDigital CONSTANT)
    Q_PROPERTY(bool hasImage READ hasImage CONSTANT)
    Q_PROPERTY(ApiImage image READ displayImage CONSTANT)
    Q_PROPERTY(QString variantLabel READ variantLabel CONSTANT)
    Q_PROPERTY(int qty MEMBER qty CONSTANT)
    Q_PROPERTY(int minQty MEMBER minQty CONSTANT)
    Q_PROPERTY(int maxQty MEMBER maxQty CONSTANT)
    Q_PROPERTY(int stepperMax READ stepperMax CONSTANT)
    Q_PROPERTY(int available MEMBER available CONSTANT)
    Q_PROPERTY(bool lowStock READ lowStock CONSTANT)
    Q_PROPERTY(bool outOfStock READ outOfStock CONSTANT)
    Q_PROPERTY(Rial unitPrice MEMBER unitPrice CONSTANT)
    Q_PROPERTY(bool hasComparePrice READ hasComparePrice CONSTANT)
    Q_PROPERTY(Rial comparePrice READ comparePriceOrZero CONSTANT)
    Q_PROPERTY(Rial lineComparePrice READ lineComparePrice CONSTANT)
    Q_PROPERTY(Rial total MEMBER total CONSTANT)
    Q_PROPERTY(QString promotionLabel READ promotionLabel CONSTANT)
    Q_PROPERTY(QString promotionColor READ promotionColor CONSTANT)
public:
    qint64 id = 0;
    ProductCard product;
    std::optional<CartVariant> variant;
    int qty = 1;
    int minQty = 1;
    int maxQty = 99;
    Rial unitPrice;
    std::optional<Rial> comparePrice; // the unit price before discount
    Rial total;
    std::optional<Promotion> promotion;
    std::optional<int> promoQty;
    int available = 0; // units in stock for this line

    static CartItem fromJson(const JsonValue &object);
    // The line with a new quantity and total = unit price × quantity.
    CartItem copyWith(int newQty) const;

    qint64 productId() const { return product.id; }
    QString name() const { return product.name; }
    QString slug() const { return product.slug; }
    bool isDigital() const { return product.isDigital; }
    // The variant's picture, else the product's.
    std::optional<ApiImage> image() const;
    bool hasImage() const { return image().has_value(); }
    ApiImage displayImage() const { return image().value_or(ApiImage()); }
    QString variantLabel() const { return variant ? variant->displayLabel() : QString(); }
    // The stepper's largest value: the stock when it is known (1 or more) and lower
    // than the line's maximum, else the maximum.
    int stepperMax() const { return available >= 1 && available < maxQty ? available : maxQty; }
    bool lowStock() const { return available >= 1 && available <= 3; }
    bool outOfStock() const { return available == 0; }
    bool hasComparePrice() const { return comparePrice.has_value(); }
    Rial comparePriceOrZero() const { return comparePrice.value_or(Rial()); }
    // The compare price of the whole line (compare price × quantity); zero without one.
    Rial lineComparePrice() const { return comparePrice ? *comparePrice * qty : Rial(); }
    QString promotionLabel() const { return promotion ? promotion->label() : QString(); }
    QString promotionColor() const { return promotion ? promotion->color.value_or(QString()) : QString(); }
    bool operator==(const CartItem &) const = default;
};

// The lines of one seller (or of the marketplace's own stock).
struct CartGroup {
    Q_GADGET
    QML_VALUE_TYPE(cartGroup)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString displayLabel READ displayLabel CONSTANT)
    Q_PROPERTY(bool hasSeller READ hasSeller CONSTANT)
    Q_PROPERTY(QString sellerSlug READ sellerSlug CONSTANT)
    Q_PROPERTY(QString sellerLogo READ sellerLogo CONSTANT)
    Q_PROPERTY(QVariantList items READ itemList CONSTANT)
    Q_PROPERTY(int lineCount READ lineCount CONSTANT)
    Q_PROPERTY(bool hasFreeShippingGoal READ hasFreeShippingGoal CONSTANT)
    Q_PROPERTY(bool freeShippingReached READ freeShippingReached CONSTANT)
    Q_PROPERTY(double freeShippingProgress MEMBER freeShippingProgress CONSTANT)
    Q_PROPERTY(Rial remainingForFreeShipping READ remainingForFreeShipping CONSTANT)
public:
    QString key = QStringLiteral("store");
    std::optional<SellerRef> seller;
    QString label;
    Rial freeShippingOver;             // 0: no free-shipping goal
    double freeShippingProgress = 0.0; // 0.0 .. 1.0, as the server sent it
    QList<CartItem> items;

    static CartGroup fromJson(const JsonValue &object);
    CartGroup copyWith(QList<CartItem> newItems) const;

    bool hasFreeShippingGoal() const { return freeShippingOver.amount != 0; }
    Rial subtotal() const;
    // What is still missing to the free-shipping amount; never negative.
    Rial remainingForFreeShipping() const;
    // The server's progress reached 1.0, or nothing remains by the line totals.
    bool freeShippingReached() const;
    // The label, else the seller's shop name (even an empty one), else "کلوارو".
    QString displayLabel() const;
    bool hasSeller() const { return seller.has_value(); }
    QString sellerSlug() const { return seller ? seller->slug : QString(); }
    QString sellerLogo() const { return seller ? seller->logo.value_or(QString()) : QString(); }
    QVariantList itemList() const;
    int lineCount() const { return int(items.size()); }
    bool operator==(const CartGroup &) const = default;
};

struct CartCoupon {
    Q_GADGET
    QML_VALUE_TYPE(cartCoupon)
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(Rial discount MEMBER discount CONSTANT)
    Q_PROPERTY(bool freeShipping MEMBER freeShipping CONSTANT)
    Q_PROPERTY(bool hasError READ hasError CONSTANT)
    Q_PROPERTY(QString error READ errorText CONSTANT)
public:
    QString code;
    Rial discount;
    bool freeShipping = false;
    std::optional<QString> error; // why the server did not apply the code

    // None unless the value is an object.
    static std::optional<CartCoupon> fromJson(const JsonValue &value);
    bool hasError() const { return error.has_value(); }
    QString errorText() const { return error.value_or(QString()); }
    bool operator==(const CartCoupon &) const = default;
};

struct CartSummary {
    Q_GADGET
    QML_VALUE_TYPE(cartSummary)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(Rial itemsTotal MEMBER itemsTotal CONSTANT)
    Q_PROPERTY(Rial promotionDiscount MEMBER promotionDiscount CONSTANT)
    Q_PROPERTY(Rial couponDiscount MEMBER couponDiscount CONSTANT)
    Q_PROPERTY(Rial total MEMBER total CONSTANT)
    Q_PROPERTY(Rial totalDiscount READ totalDiscount CONSTANT)
public:
    int count = 0; // units in the cart
    Rial itemsTotal;
    Rial promotionDiscount;
    Rial couponDiscount;
    Rial total;

    // The zero summary unless the value is an object.
    static CartSummary fromJson(const JsonValue &value);
    Rial totalDiscount() const { return promotionDiscount + couponDiscount; }
    bool operator==(const CartSummary &) const = default;
};

struct Cart {
    Q_GADGET
    QML_VALUE_TYPE(cart)
    Q_PROPERTY(QVariantList groups READ groupList CONSTANT)
    Q_PROPERTY(QVariantList saved READ savedList CONSTANT)
    Q_PROPERTY(int savedCount READ savedCount CONSTANT)
    Q_PROPERTY(QStringList notices MEMBER notices CONSTANT)
    Q_PROPERTY(bool hasCoupon READ hasCoupon CONSTANT)
    Q_PROPERTY(CartCoupon coupon READ couponOrEmpty CONSTANT)
    Q_PROPERTY(CartSummary summary MEMBER summary CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty CONSTANT)
    Q_PROPERTY(bool hasDigitalItems READ hasDigitalItems CONSTANT)
public:
    QList<CartGroup> groups;
    QList<CartItem> saved;
    QStringList notices;
    std::optional<CartCoupon> coupon;
    CartSummary summary;

    static Cart fromJson(const JsonValue &object);
    // No groups, no saved lines, no notices, no coupon, the zero summary.
    static Cart empty() { return Cart{}; }
    Cart copyWith(QList<CartGroup> newGroups) const;

    // The lines of all groups in order (saved lines not included).
    QList<CartItem> items() const;
    // No group holds a line (saved lines do not count).
    bool isEmpty() const;
    // The summary's count when above 0, else the sum of the lines' quantities.
    int count() const;
    // The first line (in group order) of that variant; never a saved line.
    std::optional<CartItem> itemForVariant(qint64 variantId) const;
    // The line with that id, or none.
    std::optional<CartItem> item(qint64 lineId) const;
    bool hasDigitalItems() const;

    QVariantList groupList() const;
    QVariantList savedList() const;
    int savedCount() const { return int(saved.size()); }
    bool hasCoupon() const { return coupon.has_value(); }
    CartCoupon couponOrEmpty() const { return coupon.value_or(CartCoupon()); }
    bool operator==(const Cart &) const = default;
};

Q_DECLARE_METATYPE(CartVariant)
Q_DECLARE_METATYPE(CartItem)
Q_DECLARE_METATYPE(CartGroup)
Q_DECLARE_METATYPE(CartCoupon)
Q_DECLARE_METATYPE(CartSummary)
Q_DECLARE_METATYPE(Cart)

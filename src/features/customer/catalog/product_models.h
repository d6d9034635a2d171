#pragma once
// What the server says about products: the card of every list and shelf, the full
// product of the product page with its variants, sellers' offers, attributes,
// technical details and gallery, and the small records they share. Every fromJson
// falls back to a default for a missing or mistyped value; money is in rials.
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "core/utils/rial.h"
#include "features/customer/catalog/taxonomy_models.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

struct RatingInfo {
    double average = 0.0;
    int count = 0;
    QMap<int, int> distribution; // star -> count

    // Any value; a non-object gives the empty rating.
    static RatingInfo fromJson(const JsonValue &value);
    bool operator==(const RatingInfo &) const = default;
};

// The short reference to a shop carried by cards and offers.
struct SellerRef {
    qint64 id = 0;
    QString shopName;
    QString slug;
    std::optional<double> rating;
    std::optional<QString> scoreLabel;
    std::optional<QString> logo; // an address

    // None unless the value is an object.
    static std::optional<SellerRef> fromJson(const JsonValue &value);
    bool operator==(const SellerRef &) const = default;
};

// A campaign the product takes part in, shown as a badge.
struct Promotion {
    std::optional<qint64> id;
    QString name;
    QString slug;
    QString badge;
    std::optional<QString> color; // a colour word or hex code
    std::optional<QDateTime> startsAt;
    std::optional<QDateTime> endsAt;
    bool isFlash = false;
    std::optional<ApiImage> image;

    // None unless the value is an object.
    static std::optional<Promotion> fromJson(const JsonValue &value);
    // The badge when not empty, else the name.
    QString label() const { return badge.isEmpty() ? name : badge; }
    bool hasBadge() const { return !label().isEmpty(); }
    bool operator==(const Promotion &) const = default;
};

// The product summary of every list, shelf, wishlist and comparison entry.
struct ProductCard {
    qint64 id = 0;
    QString name;
    QString slug;
    std::optional<QString> url;
    std::optional<ApiImage> image;
    Rial price;
    std::optional<Rial> comparePrice;
    std::optional<double> percent;
    std::optional<Promotion> promotion;
    bool inStock = true;
    RatingInfo rating;
    int soldCount = 0;
    bool isDigital = false;
    int sellersCount = 0;
    std::optional<SellerRef> seller;
    std::optional<bool> wishlisted; // none: the server did not say
    std::optional<qint64> sponsoredPlacementId;

    static ProductCard fromJson(const JsonValue &object);
    // The stored form (the comparison list keeps cards): the promotion keeps only
    // its badge and colour, the rating its average and count, the seller its id,
    // name and slug; the sponsored placement is not written.
    JsonValue toJson() const;
    bool operator==(const ProductCard &) const = default;
};

struct AttributeValue {
    qint64 id = 0;
    QString value;
    std::optional<QString> color;

    static AttributeValue fromJson(const JsonValue &object);
    bool operator==(const AttributeValue &) const = default;
};

struct ProductAttribute {
    qint64 id = 0;
    QString name;
    QString type = QStringLiteral("text"); // "color" marks the colour attribute
    QList<AttributeValue> values;

    static ProductAttribute fromJson(const JsonValue &object);
    bool operator==(const ProductAttribute &) const = default;
};

struct SpecItem {
    QString name;
    QString value;

    static SpecItem fromJson(const JsonValue &object);
    bool operator==(const SpecItem &) const = default;
};

struct SpecGroup {
    QString group;
    QList<SpecItem> items;

    static SpecGroup fromJson(const JsonValue &object);
    bool operator==(const SpecGroup &) const = default;
};

struct GalleryImage {
    ApiImage image;
    std::optional<qint64> attributeValueId; // the value (such as a colour) the picture shows

    // None when the entry has no usable address.
    static std::optional<GalleryImage> fromJson(const JsonValue &object);
    bool operator==(const GalleryImage &) const = default;
};

using VariantValues = QMap<qint64, qint64>; // attribute id -> value id

struct Variant {
    qint64 id = 0;
    VariantValues values;
    Rial price;
    std::optional<Rial> comparePrice;
    std::optional<double> percent;
    std::optional<Promotion> promotion;
    bool inStock = true;
    int available = 0;
    std::optional<ApiImage> image;
    bool isDefault = false;

    static Variant fromJson(const JsonValue &object);
    bool operator==(const Variant &) const = default;
};

// One seller's offer for a product.
struct Offer {
    std::optional<qint64> variantId;
    qint64 listingVariantId = 0;
    std::optional<SellerRef> seller;
    Rial price;
    std::optional<Rial> comparePrice;
    std::optional<double> percent;
    bool inStock = true;
    int preparationDays = 0;
    std::optional<QString> warranty;
    bool exact = false; // bound to its listing variant

    static Offer fromJson(const JsonValue &object);
    bool operator==(const Offer &) const = default;
};

// The full product of the product page.
struct Product {
    qint64 id = 0;
    QString name;
    QString slug;
    std::optional<QString> nameEn;
    std::optional<QString> url;
    std::optional<Brand> brand;
    std::optional<CategoryNode> category;
    std::optional<QString> sku;
    bool isDigital = false;
    RatingInfo rating;
    int soldCount = 0;
    QString shortDescription;
    QString descriptionHtml;
    QStringList boxContents;
    std::optional<QString> country;
    std::optional<QString> warranty;
    int preparationDays = 0;
    int minQty = 1;
    std::optional<qint64> weight;
    QList<GalleryImage> gallery;
    QList<ProductAttribute> attributes;
    QList<SpecGroup> specs;
    QStringList highlights;
    QList<Variant> variants;
    std::optional<Offer> buyBox; // the offer the page shows first
    int otherOffersCount = 0;
    bool reviewsAllowed = true;
    bool questionsAllowed = true;
    bool wishlisted = false;
    QList<ProductCard> related;
    std::optional<QString> shareUrl;

    static Product fromJson(const JsonValue &object);

    // The default variant: the first marked default, else the first in stock,
    // else the first; none without variants.
    const Variant *defaultVariant() const;
    const Variant *variantById(std::optional<qint64> id) const;
    // The first attribute whose type is exactly "color".
    const ProductAttribute *colorAttribute() const;
    std::optional<ApiImage> primaryImage() const;
    // The card that stands for this product (comparison list, wishlist).
    ProductCard toCard() const;

    bool operator==(const Product &) const = default;
};

// A search suggestion: a few products and categories and the number of results.
struct SuggestResult {
    QList<ProductCard> products;
    QList<CategoryNode> categories;
    int total = 0;

    static SuggestResult fromJson(const JsonValue &data);
    bool operator==(const SuggestResult &) const = default;
};

#pragma once
// The home page as the server composes it: a list of sections (hero banners, the
// fallback hero, wide and grid banners, category tiles, flash sales, product
// shelves, brands, sellers, posts and sponsored rows). The type decides which list
// of a section matters and when it counts as empty.
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "features/customer/catalog/content_models.h"
#include "features/customer/catalog/product_models.h"
#include "features/customer/catalog/taxonomy_models.h"

#include <QList>
#include <QString>
#include <optional>

enum class HomeSectionType {
    hero,
    heroFallback,
    bannerWide,
    categories,
    flashSale,
    shelf,
    bannerGrid,
    categoryRow,
    brands,
    sellers,
    posts,
    sponsored,
    unknown,
};

struct HomeSectionTypes {
    // The value whose wire name equals the text exactly, else unknown.
    static HomeSectionType parse(const QString &text);
    // "hero", "hero_fallback", ...; empty for unknown.
    static QString wireName(HomeSectionType type);
};

// Where a tapped banner leads ("product", "category", "brand", "seller",
// "promotion", "offers", "page", "search", "post" or "blog", and a slug).
struct BannerTarget {
    QString type;
    QString slug;

    // None unless the value is an object with a non-empty "type".
    static std::optional<BannerTarget> fromJson(const JsonValue &value);
    bool operator==(const BannerTarget &) const = default;
};

struct PromoBanner {
    QString title;
    QString subtitle;
    std::optional<QString> url; // used when the banner has no target
    std::optional<QString> buttonText;
    std::optional<QString> bgColor;
    std::optional<ApiImage> image;       // wide screens
    std::optional<ApiImage> mobileImage; // narrow screens
    std::optional<BannerTarget> target;

    static PromoBanner fromJson(const JsonValue &object);
    bool operator==(const PromoBanner &) const = default;
};

// A category tile of the fallback hero.
struct HeroTile {
    QString name;
    QString slug;
    int count = 0;
    std::optional<ApiImage> image;

    static HeroTile fromJson(const JsonValue &object);
    bool operator==(const HeroTile &) const = default;
};

// The counters of the fallback hero.
struct HeroStats {
    int products = 0;
    int categories = 0;
    int sellers = 0;

    // Zero counters unless the value is an object.
    static HeroStats fromJson(const JsonValue &value);
    bool operator==(const HeroStats &) const = default;
};

struct HomeSection {
    HomeSectionType type = HomeSectionType::unknown;
    std::optional<QString> key; // "discounted", "newest", "best_selling", "featured", ...
    std::optional<QString> title;
    std::optional<QString> placement;
    QList<PromoBanner> banners;
    QList<CategoryNode> categories; // categories sections only
    QList<ProductCard> products;    // the fallback hero's spotlight cards
    std::optional<Promotion> promotion;
    std::optional<CategoryNode> category;
    QList<Brand> brands;            // brands sections only
    QList<SellerCard> sellers;      // sellers sections only
    QList<PostCard> posts;          // posts sections only
    std::optional<QString> eyebrow;
    std::optional<QString> description;
    HeroStats stats;
    QList<HeroTile> tiles;          // fallback hero only, tiles with a slug

    static HomeSection fromJson(const JsonValue &object);
    // Whether the section has nothing to show for its type (never for the fallback
    // hero, always for an unknown type).
    bool isEmpty() const;
    // The sections of a list that are of a known type and not empty, in order.
    static QList<HomeSection> parseAll(const JsonValue &value);

    bool operator==(const HomeSection &) const = default;
};

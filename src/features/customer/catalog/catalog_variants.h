#pragma once
// The catalogue values as QML reads them: plain maps with the fields the views draw.
// Images stay image references (apiImage), so each view asks for the variant of its
// own drawing width.
#include <QVariantList>
#include <QVariantMap>

struct ProductCard;
struct CategoryNode;
struct PromoBanner;
struct HomeSection;
struct BannerTarget;

struct CatalogVariants {
    // id, name, slug, image, price, comparePrice, percent, inStock, ratingAverage,
    // ratingCount, soldCount, digital, sellerName, sellerSlug, promotionLabel,
    // promotionColor, sponsored, wishlisted.
    static QVariantMap card(const ProductCard &card);
    static QVariantList cards(const QList<ProductCard> &cards);
    // id, name, slug, picture (the small image variant, else the icon; empty when
    // none), count, children.
    static QVariantMap category(const CategoryNode &node);
    static QVariantList categories(const QList<CategoryNode> &nodes);
    // title, subtitle, url, buttonText, bgColor, image, mobileImage, route (the in-app
    // location of its target; empty when the target names none).
    static QVariantMap banner(const PromoBanner &banner);
    // type (wire name), position, title (the shown title), subtitle, key, seeAll (the
    // location its see-all opens; empty for none), heroScope, and the lists of its type.
    static QVariantMap section(const HomeSection &section, int position);
};

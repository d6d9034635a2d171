/*
 * Flattens the catalogue's models into variant maps and lists with fixed text keys, for readers
 * that do not know the model types. The section function is the widest: it picks texts and routes
 * by the section's type, then adds its lists through banner, categories and cards. Missing texts
 * become empty strings, while a missing price, percentage or end time becomes an invalid QVariant,
 * which a reader can tell from zero. The keys are part of the contract with those readers, so
 * renaming one here means changing them too.
 */
#include "catalog_variants.h"

#include "core/router/routes.h"
#include "core/utils/persian.h"
#include "features/customer/catalog/home_models.h"
#include "features/customer/catalog/product_models.h"
#include "features/customer/catalog/taxonomy_models.h"
#include "features/customer/home/home_rules.h"

namespace {
// An absent picture becomes an invalid QVariant rather than an empty ApiImage, so a reader can
// test for it directly.
QVariant imageOf(const std::optional<ApiImage> &image)
{
    return image ? QVariant::fromValue(*image) : QVariant();
}
} // namespace

QVariantMap CatalogVariants::card(const ProductCard &c)
{
    QVariantMap m;
    m.insert(QStringLiteral("id"), c.id);
    m.insert(QStringLiteral("name"), c.name);
    m.insert(QStringLiteral("slug"), c.slug);
    m.insert(QStringLiteral("image"), imageOf(c.image));
    m.insert(QStringLiteral("price"), c.price.amount);
    // An invalid value keeps "no compare price" apart from a price of 0; the percentage below
    // follows the same rule.
    m.insert(QStringLiteral("comparePrice"), c.comparePrice ? QVariant(c.comparePrice->amount) : QVariant());
    m.insert(QStringLiteral("percent"), c.percent ? QVariant(*c.percent) : QVariant());
    m.insert(QStringLiteral("inStock"), c.inStock);
    m.insert(QStringLiteral("ratingAverage"), c.rating.average);
    m.insert(QStringLiteral("ratingCount"), c.rating.count);
    m.insert(QStringLiteral("soldCount"), c.soldCount);
    m.insert(QStringLiteral("digital"), c.isDigital);
    // A card without a seller gets an empty name and slug, so the keys exist either way. The
    // promotion's label and colour work alike.
    m.insert(QStringLiteral("sellerName"), c.seller ? c.seller->shopName : QString());
    m.insert(QStringLiteral("sellerSlug"), c.seller ? c.seller->slug : QString());
    m.insert(QStringLiteral("promotionLabel"), c.promotion ? c.promotion->label() : QString());
    m.insert(QStringLiteral("promotionColor"), c.promotion ? c.promotion->color.value_or(QString()) : QString());
    // The flag is derived: having a placement id is what makes a card sponsored, whatever the id's
    // value.
    m.insert(QStringLiteral("sponsored"), c.sponsoredPlacementId.has_value());
    // An unknown wishlist state is shown as not wishlisted, so a reader cannot tell the two apart.
    m.insert(QStringLiteral("wishlisted"), c.wishlisted.value_or(false));
    return m;
}

QVariantList CatalogVariants::cards(const QList<ProductCard> &cards)
{
    QVariantList list;
    list.reserve(cards.size());
    for (const ProductCard &c : cards)
        list.append(card(c));
    return list;
}

QVariantMap CatalogVariants::category(const CategoryNode &node)
{
    QVariantMap m;
    m.insert(QStringLiteral("id"), node.id);
    m.insert(QStringLiteral("name"), node.name);
    m.insert(QStringLiteral("slug"), node.slug);
    m.insert(QStringLiteral("picture"), node.visualUrl().value_or(QString()));
    m.insert(QStringLiteral("count"), node.count);
    // This and categories call each other, so the whole subtree is copied. The recursion ends at a
    // node without children, whose list is empty.
    m.insert(QStringLiteral("children"), categories(node.children));
    return m;
}

QVariantList CatalogVariants::categories(const QList<CategoryNode> &nodes)
{
    QVariantList list;
    list.reserve(nodes.size());
    for (const CategoryNode &n : nodes)
        list.append(category(n));
    return list;
}

QVariantMap CatalogVariants::banner(const PromoBanner &b)
{
    QVariantMap m;
    m.insert(QStringLiteral("title"), b.title);
    m.insert(QStringLiteral("subtitle"), b.subtitle);
    m.insert(QStringLiteral("url"), b.url.value_or(QString()));
    m.insert(QStringLiteral("buttonText"), b.buttonText.value_or(QString()));
    m.insert(QStringLiteral("bgColor"), b.bgColor.value_or(QString()));
    m.insert(QStringLiteral("image"), imageOf(b.image));
    m.insert(QStringLiteral("mobileImage"), imageOf(b.mobileImage));
    // The route is empty both when the banner has no target and when targetPath finds no path for
    // it. The banner's raw address stays under "url" in either case.
    const std::optional<QString> route = b.target ? HomeRules::targetPath(*b.target) : std::nullopt;
    m.insert(QStringLiteral("route"), route.value_or(QString()));
    return m;
}

QVariantMap CatalogVariants::section(const HomeSection &s, int position)
{
    QVariantMap m;
    m.insert(QStringLiteral("type"), HomeSectionTypes::wireName(s.type));
    m.insert(QStringLiteral("position"), position);
    m.insert(QStringLiteral("title"), HomeRules::displayTitle(s));
    m.insert(QStringLiteral("key"), s.key.value_or(QString()));
    QString subtitle;
    QString seeAll;
    QString heroScope;
    // The position stands in for a missing key or slug in the scopes below.
    const QString pos = QString::number(position);
    switch (s.type) {
    case HomeSectionType::shelf:
        seeAll = HomeRules::shelfRoute(s);
        // A shelf with the key "new" gets "shelf-new"; one without a key at position 3 gets
        // "shelf-3". The prefix keeps it apart from a category row with the same text.
        heroScope = QStringLiteral("shelf-") + s.key.value_or(pos);
        break;
    case HomeSectionType::categoryRow:
        // A count of zero leaves the subtitle empty instead of announcing no goods.
        if (s.category && s.category->count > 0)
            subtitle = Persian::formatNumber(s.category->count) + QStringLiteral(" کالا");
        if (s.category)
            seeAll = Routes::categoryPath(s.category->slug);
        heroScope = QStringLiteral("cat-") + (s.category ? s.category->slug : pos);
        break;
    case HomeSectionType::sponsored:
        subtitle = QStringLiteral("محتوای تبلیغاتی");
        heroScope = QStringLiteral("sponsored-") + pos;
        break;
    case HomeSectionType::flashSale:
        // Unlike the other scopes, this one holds neither key nor position, so it is the same for
        // every flash sale section.
        heroScope = QStringLiteral("flash");
        // A promotion without a slug leaves "seeAll" empty, as there is no page to build a path
        // to.
        if (s.promotion && !s.promotion->slug.isEmpty())
            seeAll = Routes::promotionPath(s.promotion->slug);
        // "color" and "endsAt" are set for this type alone; in other sections the keys are absent.
        m.insert(QStringLiteral("color"), s.promotion ? s.promotion->color.value_or(QString()) : QString());
        m.insert(QStringLiteral("endsAt"), s.promotion && s.promotion->endsAt ? QVariant(*s.promotion->endsAt) : QVariant());
        break;
    // The remaining types keep the three texts empty but still get their keys below.
    default:
        break;
    }
    m.insert(QStringLiteral("subtitle"), subtitle);
    m.insert(QStringLiteral("seeAll"), seeAll);
    m.insert(QStringLiteral("heroScope"), heroScope);

    QVariantList banners;
    for (const PromoBanner &b : s.banners)
        banners.append(banner(b));
    // The lists are set whatever the type is, so one the section does not use comes out empty and
    // can be looped over without a check.
    m.insert(QStringLiteral("banners"), banners);
    m.insert(QStringLiteral("categories"), categories(s.categories));
    m.insert(QStringLiteral("products"), cards(s.products));

    QVariantList brands;
    for (const Brand &b : s.brands)
        brands.append(QVariantMap{{QStringLiteral("name"), b.name}, {QStringLiteral("slug"), b.slug},
                                  {QStringLiteral("logo"), imageOf(b.logo)}});
    m.insert(QStringLiteral("brands"), brands);
    // A seller's logo goes out as the text of its thumbnail, not as an ApiImage like a brand's, so
    // a missing one is an empty string.
    QVariantList sellers;
    for (const SellerCard &c : s.sellers)
        sellers.append(QVariantMap{{QStringLiteral("name"), c.shopName},
                                   {QStringLiteral("slug"), c.slug},
                                   {QStringLiteral("logo"), c.logo ? c.logo->thumb() : QString()},
                                   {QStringLiteral("ratingAverage"), c.rating.average},
                                   {QStringLiteral("ratingCount"), c.rating.count},
                                   {QStringLiteral("productsCount"), c.productsCount}});
    m.insert(QStringLiteral("sellers"), sellers);
    QVariantList posts;
    for (const PostCard &p : s.posts)
        posts.append(QVariantMap{{QStringLiteral("title"), p.title},
                                 {QStringLiteral("slug"), p.slug},
                                 {QStringLiteral("cover"), imageOf(p.cover)},
                                 {QStringLiteral("category"), p.categoryName.value_or(QString())}});
    m.insert(QStringLiteral("posts"), posts);

    // The fallback hero.
    m.insert(QStringLiteral("ownTitle"), s.title.value_or(QString()).trimmed());
    // Trimming turns a text of spaces into an empty one, so a plain test for emptiness is enough.
    // "ownTitle" above is the section's raw title, whereas "title" comes from displayTitle.
    m.insert(QStringLiteral("eyebrow"), s.eyebrow.value_or(QString()).trimmed());
    m.insert(QStringLiteral("description"), s.description.value_or(QString()).trimmed());
    // The numbers are told apart by place only: 0 is products, 1 categories and 2 sellers, so
    // their order must not change.
    m.insert(QStringLiteral("stats"), QVariantList{s.stats.products, s.stats.categories, s.stats.sellers});
    QVariantList tiles;
    // At most six tiles are passed on: nine give the first six, while four give all four, as mid
    // stops at the end of the list.
    for (const HeroTile &t : s.tiles.mid(0, 6))
        tiles.append(QVariantMap{{QStringLiteral("name"), t.name},
                                 {QStringLiteral("slug"), t.slug},
                                 {QStringLiteral("count"), t.count},
                                 {QStringLiteral("image"), imageOf(t.image)}});
    m.insert(QStringLiteral("tiles"), tiles);
    return m;
}

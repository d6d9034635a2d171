/*
 * Turns the server's JSON list of home page sections into typed values a page can show.
 * HomeSection::parseAll() takes the whole list: it builds each section with
 * HomeSection::fromJson(), which settles the type first because the type decides which keys are
 * read, and then asks isEmpty() whether the list that matters for that type holds anything. The
 * smaller fromJson() functions read the banners, tiles and counters inside a section. No state is
 * kept between calls.
 */
#include "features/customer/catalog/home_models.h"

#include "features/customer/catalog/catalog_reading.h"

#include <array>

namespace {
// Both directions of the name mapping search this table, so a new section type needs a row here
// and a case in isEmpty(). Keep the 12 equal to the number of rows: a larger number compiles, but
// fills the rest with rows of value zero (hero) and a null name.
constexpr std::array<std::pair<HomeSectionType, const char *>, 12> kWireNames{{
    {HomeSectionType::hero, "hero"},
    {HomeSectionType::heroFallback, "hero_fallback"},
    {HomeSectionType::bannerWide, "banner_wide"},
    {HomeSectionType::categories, "categories"},
    {HomeSectionType::flashSale, "flash_sale"},
    {HomeSectionType::shelf, "shelf"},
    {HomeSectionType::bannerGrid, "banner_grid"},
    {HomeSectionType::categoryRow, "category_row"},
    {HomeSectionType::brands, "brands"},
    {HomeSectionType::sellers, "sellers"},
    {HomeSectionType::posts, "posts"},
    {HomeSectionType::sponsored, "sponsored"},
}};
} // namespace

HomeSectionType HomeSectionTypes::parse(const QString &text)
{
    for (const auto &[type, name] : kWireNames)
        if (text == QLatin1String(name))
            return type;
    // A type this build does not know is no error: the section becomes unknown and parseAll()
    // leaves it out.
    return HomeSectionType::unknown;
}

QString HomeSectionTypes::wireName(HomeSectionType type)
{
    for (const auto &[t, name] : kWireNames)
        if (t == type)
            return QString::fromLatin1(name);
    return {};
}

std::optional<BannerTarget> BannerTarget::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    const QString type = Json::string(Json::at(value, "type"));
    if (type.isEmpty())
        return std::nullopt;
    return BannerTarget{type, Json::string(Json::at(value, "slug"))};
}

PromoBanner PromoBanner::fromJson(const JsonValue &object)
{
    PromoBanner b;
    b.title = Json::string(Json::at(object, "title"));
    b.subtitle = Json::string(Json::at(object, "subtitle"));
    b.url = Json::stringOrNull(Json::at(object, "url"));
    b.buttonText = Json::stringOrNull(Json::at(object, "button_text"));
    b.bgColor = Json::stringOrNull(Json::at(object, "bg_color"));
    b.image = CatalogReading::image(object, "image");
    b.mobileImage = CatalogReading::image(object, "mobile_image");
    b.target = BannerTarget::fromJson(Json::at(object, "target"));
    return b;
}

HeroTile HeroTile::fromJson(const JsonValue &object)
{
    return {Json::string(Json::at(object, "name")), Json::string(Json::at(object, "slug")), int(Json::integer(Json::at(object, "count"))),
            CatalogReading::image(object, "image")};
}

HeroStats HeroStats::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return {};
    // The values are matched by position with products, categories and sellers. All three are
    // ints, so a swapped pair would still compile.
    return {int(Json::integer(Json::at(value, "products"))), int(Json::integer(Json::at(value, "categories"))),
            int(Json::integer(Json::at(value, "sellers")))};
}

HomeSection HomeSection::fromJson(const JsonValue &object)
{
    HomeSection s;
    const std::optional<QString> type = Json::stringOrNull(Json::at(object, "type"));
    // The type has to be set before the lists below are read, since they test it.
    s.type = type ? HomeSectionTypes::parse(*type) : HomeSectionType::unknown;
    s.key = Json::stringOrNull(Json::at(object, "key"));
    s.title = Json::stringOrNull(Json::at(object, "title"));
    s.placement = Json::stringOrNull(Json::at(object, "placement"));
    s.banners = CatalogReading::list<PromoBanner>(Json::at(object, "banners"), &PromoBanner::fromJson);
    // "items" holds different things in different sections: categories, brands, shops or posts.
    // Each read below is therefore guarded by the type, which keeps a brand from being read as a
    // category.
    const JsonValue &items = Json::at(object, "items");
    if (s.type == HomeSectionType::categories)
        s.categories = CatalogReading::list<CategoryNode>(items, &CategoryNode::fromJson);
    // The fallback hero carries its cards under "spotlight"; for a shelf, a flash sale or another
    // type the key is "products".
    s.products = CatalogReading::list<ProductCard>(
        Json::at(object, s.type == HomeSectionType::heroFallback ? "spotlight" : "products"), &ProductCard::fromJson);
    s.promotion = Promotion::fromJson(Json::at(object, "promotion"));
    s.category = CatalogReading::object<CategoryNode>(Json::at(object, "category"), &CategoryNode::fromJson);
    if (s.type == HomeSectionType::brands)
        s.brands = CatalogReading::list<Brand>(items, &Brand::fromJson);
    if (s.type == HomeSectionType::sellers)
        s.sellers = CatalogReading::list<SellerCard>(items, &SellerCard::fromJson);
    if (s.type == HomeSectionType::posts)
        s.posts = CatalogReading::list<PostCard>(items, &PostCard::fromJson);
    s.eyebrow = Json::stringOrNull(Json::at(object, "eyebrow"));
    s.description = Json::stringOrNull(Json::at(object, "description"));
    s.stats = HeroStats::fromJson(Json::at(object, "stats"));
    if (s.type == HomeSectionType::heroFallback) {
        // A tile without a slug is dropped here, so users of the tiles need not test for one.
        for (HeroTile &tile : CatalogReading::list<HeroTile>(Json::at(object, "tiles"), &HeroTile::fromJson))
            if (!tile.slug.isEmpty())
                s.tiles.append(std::move(tile));
    }
    return s;
}

bool HomeSection::isEmpty() const
{
    // One list decides per type, whatever else the section carries: a flash sale with a promotion
    // but no products is empty, and so is a category row with only its category.
    switch (type) {
    case HomeSectionType::hero:
    case HomeSectionType::bannerWide:
    case HomeSectionType::bannerGrid:
        return banners.isEmpty();
    case HomeSectionType::heroFallback:
        return false;
    case HomeSectionType::categories:
        return categories.isEmpty();
    case HomeSectionType::flashSale:
    case HomeSectionType::shelf:
    case HomeSectionType::categoryRow:
    case HomeSectionType::sponsored:
        return products.isEmpty();
    case HomeSectionType::brands:
        return brands.isEmpty();
    case HomeSectionType::sellers:
        return sellers.isEmpty();
    case HomeSectionType::posts:
        return posts.isEmpty();
    case HomeSectionType::unknown:
        break;
    }
    return true;
}

QList<HomeSection> HomeSection::parseAll(const JsonValue &value)
{
    QList<HomeSection> out;
    // Order is kept among the survivors. For a hero without banners, a shelf with three products
    // and a section of an unknown type, the result is the shelf alone.
    for (const JsonValue &object : Json::mapList(value)) {
        HomeSection section = fromJson(object);
        if (section.type != HomeSectionType::unknown && !section.isEmpty())
            out.append(std::move(section));
    }
    return out;
}

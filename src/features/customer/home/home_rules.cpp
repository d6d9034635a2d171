/*
 * Decides what the home page's sections are called, where they lead and in which order they stand.
 * A sponsored answer is first checked and turned into a row, then merged into the section list,
 * after which a fallback hero is added if needed. The list functions work on their own copy and
 * return it, so the caller's list stays unchanged.
 */
#include "home_rules.h"

#include "core/router/routes.h"
#include "features/customer/home/home_texts.h"

QString HomeRules::displayTitle(const HomeSection &section)
{
    // The section's own title wins, then a known key, and only then the type. A section with the
    // key "newest" is thus named by that key whatever its type.
    if (section.title && !section.title->isEmpty())
        return *section.title;
    const QString key = section.key.value_or(QString());
    if (key == QLatin1String("discounted"))
        return HomeTexts::titleDiscounted();
    if (key == QLatin1String("newest"))
        return HomeTexts::titleNewest();
    if (key == QLatin1String("best_selling"))
        return HomeTexts::titleBestSelling();
    if (key == QLatin1String("featured"))
        return HomeTexts::titleFeatured();
    switch (section.type) {
    case HomeSectionType::flashSale:
        // A promotion without a name gets the general flash sale title.
        return section.promotion && !section.promotion->name.isEmpty() ? section.promotion->name
                                                                       : HomeTexts::titleFlashSale();
    case HomeSectionType::categoryRow:
        return section.category ? section.category->name : HomeTexts::titleProducts();
    case HomeSectionType::brands:
        return HomeTexts::titleBrands();
    case HomeSectionType::sellers:
        return HomeTexts::titleSellers();
    case HomeSectionType::posts:
        return HomeTexts::titlePosts();
    case HomeSectionType::sponsored:
        return HomeTexts::titleSponsored();
    default:
        return HomeTexts::titleProducts();
    }
}

QString HomeRules::shelfRoute(const HomeSection &section)
{
    const QString key = section.key.value_or(QString());
    const auto sort = [](const char *value) { return QPair<QString, QString>(QStringLiteral("sort"), QLatin1String(value)); };
    // The only shelf with a filter besides the order: off=1 together with sort=newest.
    if (key == QLatin1String("discounted"))
        return Routes::productsPath(Routes::QueryItems{{QStringLiteral("off"), QStringLiteral("1")}, sort("newest")});
    if (key == QLatin1String("best_selling"))
        return Routes::productsPath(Routes::QueryItems{sort("best_selling")});
    if (key == QLatin1String("featured"))
        return Routes::productsPath(Routes::QueryItems{sort("top_rated")});
    // Serves "newest" and also a missing or unknown key, so a shelf always has a route.
    return Routes::productsPath(Routes::QueryItems{sort("newest")});
}

std::optional<QString> HomeRules::targetPath(const BannerTarget &target)
{
    const QString &type = target.type;
    const QString &slug = target.slug;
    if (type == QLatin1String("product"))
        return Routes::productPath(slug);
    // Only a category replaces an empty slug, with the list of categories; the other types pass
    // the slug on as it is.
    if (type == QLatin1String("category"))
        return slug.isEmpty() ? QStringLiteral("/c/categories") : Routes::categoryPath(slug);
    if (type == QLatin1String("brand"))
        return Routes::brandPath(slug);
    if (type == QLatin1String("seller"))
        return Routes::sellerPath(slug);
    if (type == QLatin1String("promotion") || type == QLatin1String("offers"))
        return Routes::promotionPath(slug);
    if (type == QLatin1String("page"))
        return Routes::pagePath(slug);
    if (type == QLatin1String("search"))
        return Routes::searchPath(slug);
    if (type == QLatin1String("post") || type == QLatin1String("blog"))
        return Routes::postPath(slug);
    // An unknown type has no in-app path, and callers must handle the empty result.
    return std::nullopt;
}

QList<HomeSection> HomeRules::withSponsored(QList<HomeSection> sections, const std::optional<SponsoredRow> &row)
{
    // Without a row the list stays as it is, including a sponsored section that the content itself
    // brought.
    if (!row)
        return sections;
    // Removed before the insertion, so the page never holds two sponsored sections and the index
    // below fits the final list.
    sections.removeIf([](const HomeSection &s) { return s.type == HomeSectionType::sponsored; });
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (HomeSectionTypes::wireName(sections.at(i).type) == row->before) {
            // Goes ahead of the first match only. If the third section matches, the row takes
            // index 2 and that section moves to 3.
            sections.insert(i, row->section);
            return sections;
        }
    }
    // With no matching section the row goes to the end instead of being lost.
    sections.append(row->section);
    return sections;
}

QList<HomeSection> HomeRules::withHero(QList<HomeSection> sections)
{
    for (const HomeSection &s : sections)
        if (s.type == HomeSectionType::hero || s.type == HomeSectionType::heroFallback)
            return sections;
    HomeSection fallback;
    fallback.type = HomeSectionType::heroFallback;
    sections.prepend(fallback);
    return sections;
}

std::optional<SponsoredRow> HomeRules::sponsoredFrom(const JsonValue &data, const JsonValue &meta)
{
    if (!data.is_object())
        return std::nullopt;
    HomeSection section = HomeSection::fromJson(data);
    // A row without products is treated as no row, so no empty shelf appears.
    if (section.type != HomeSectionType::sponsored || section.products.isEmpty())
        return std::nullopt;
    SponsoredRow row{std::move(section)};
    if (meta.is_object()) {
        const std::optional<QString> before = Json::stringOrNull(Json::at(meta, "before"));
        // A missing or empty "before" leaves the row's default position name in place.
        if (before && !before->isEmpty())
            row.before = *before;
    }
    return row;
}

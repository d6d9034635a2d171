#pragma once
// The rules of the home page: section titles, where a shelf's see-all leads, where a
// banner leads, and how the separately fetched sponsored row joins the sections.
#include "features/customer/catalog/home_models.h"

#include <QList>
#include <QString>
#include <optional>

// A sponsored shelf and the wire name of the section type it goes before.
struct SponsoredRow {
    HomeSection section;
    QString before = QStringLiteral("posts");
};

struct HomeRules {
    // The section's own title, else by key, else the built-in title of its type.
    static QString displayTitle(const HomeSection &section);
    // The product list a shelf's see-all opens, by the section's key.
    static QString shelfRoute(const HomeSection &section);
    // The in-app location of a banner's target; none for an unknown type.
    static std::optional<QString> targetPath(const BannerTarget &target);
    // Without a row the sections unchanged; else every sponsored section dropped and
    // the row put before the first section of its `before` type (last when none).
    static QList<HomeSection> withSponsored(QList<HomeSection> sections, const std::optional<SponsoredRow> &row);
    // An empty fallback hero first when no section is a hero of either kind.
    static QList<HomeSection> withHero(QList<HomeSection> sections);
    // The sponsored row of a GET /home/sponsored answer: only a non-empty section of
    // type sponsored counts.
    static std::optional<SponsoredRow> sponsoredFrom(const JsonValue &data, const JsonValue &meta);
};

#pragma once
// The catalogue's navigation data: the category tree, a category's page data,
// brands and the facets that refine a product list. Immutable values read by
// tolerant fromJson constructors (absent or mistyped values give defaults).
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "core/utils/rial.h"

#include <QList>
#include <QString>
#include <optional>

struct Crumb {
    QString name;
    QString slug;

    static Crumb fromJson(const JsonValue &object);
    bool operator==(const Crumb &) const = default;
};

struct CategoryNode {
    qint64 id = 0;
    QString name;
    QString slug;
    std::optional<QString> icon;   // an address
    std::optional<ApiImage> image;
    int count = 0;                 // products in the category
    QList<CategoryNode> children;  // to any depth
    QList<Crumb> breadcrumbs;      // the path from the root

    static CategoryNode fromJson(const JsonValue &object);
    // "id", "name", "slug", "icon", "image", "count", "children"; no breadcrumbs.
    JsonValue toJson() const;
    // The picture shown for the category: the small variant of the image, else the icon.
    std::optional<QString> visualUrl() const;

    bool operator==(const CategoryNode &) const = default;
};

// The answer of GET /categories/{slug}.
struct CategoryDetail {
    CategoryNode category; // a node read from an empty object when the answer has none
    QList<CategoryNode> children;

    static CategoryDetail fromJson(const JsonValue &object);
    bool operator==(const CategoryDetail &) const = default;
};

struct Brand {
    QString name;
    QString slug;
    std::optional<QString> nameEn;
    std::optional<ApiImage> logo;
    int count = 0;
    std::optional<QString> letter; // the index letter chosen by the server

    static Brand fromJson(const JsonValue &object);
    // The letter the brand index lists it under: the server's letter, else the first
    // character (upper case) of the Latin name or, when that is blank, of the name;
    // "#" when there is no usable name.
    QString indexLetter() const;

    bool operator==(const Brand &) const = default;
};

struct PriceRange {
    Rial min;
    Rial max;

    static PriceRange fromJson(const JsonValue &value);
    bool operator==(const PriceRange &) const = default;
};

struct FacetBrand {
    qint64 id = 0;
    QString name;
    int count = 0;

    static FacetBrand fromJson(const JsonValue &object);
    bool operator==(const FacetBrand &) const = default;
};

struct FacetSeller {
    qint64 id = 0;
    QString name;
    int count = 0;

    static FacetSeller fromJson(const JsonValue &object);
    bool operator==(const FacetSeller &) const = default;
};

struct FacetValue {
    qint64 id = 0;
    QString value;
    std::optional<QString> color;

    static FacetValue fromJson(const JsonValue &object);
    bool operator==(const FacetValue &) const = default;
};

struct FacetAttribute {
    qint64 id = 0;
    QString name;
    QString type = QStringLiteral("text");
    QList<FacetValue> values;

    static FacetAttribute fromJson(const JsonValue &object);
    bool operator==(const FacetAttribute &) const = default;
};

// The answer of GET /products/facets.
struct Facets {
    QList<FacetBrand> brands;
    QList<FacetSeller> sellers;
    QList<FacetAttribute> attributes;
    PriceRange price;

    static Facets fromJson(const JsonValue &object);
    bool operator==(const Facets &) const = default;
};

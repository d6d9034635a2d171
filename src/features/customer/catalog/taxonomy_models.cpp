/*
 * Reads the category tree, brands and list facets from the server's JSON, and writes a category
 * back to JSON. The readers nest: a category reads its children with its own reader, and the
 * facets pass their parts to the readers of those parts. CategoryNode::toJson uses the keys
 * fromJson reads, so a stored tree can be read again, though without breadcrumbs. The picture and
 * the index letter are worked out on demand from fields already read.
 */
#include "features/customer/catalog/taxonomy_models.h"

#include "features/customer/catalog/catalog_reading.h"

Crumb Crumb::fromJson(const JsonValue &object)
{
    return {Json::string(Json::at(object, "name")), Json::string(Json::at(object, "slug"))};
}

CategoryNode CategoryNode::fromJson(const JsonValue &object)
{
    CategoryNode node;
    node.id = Json::integer(Json::at(object, "id"));
    node.name = Json::string(Json::at(object, "name"));
    node.slug = Json::string(Json::at(object, "slug"));
    node.icon = CatalogReading::address(Json::at(object, "icon"));
    node.image = CatalogReading::image(object, "image");
    node.count = int(Json::integer(Json::at(object, "count")));
    // The reader passes itself on, so the recursion follows the nesting of the JSON and ends at
    // nodes whose list is empty.
    node.children = CatalogReading::list<CategoryNode>(Json::at(object, "children"), &CategoryNode::fromJson);
    node.breadcrumbs = CatalogReading::list<Crumb>(Json::at(object, "breadcrumbs"), &Crumb::fromJson);
    return node;
}

JsonValue CategoryNode::toJson() const
{
    // This local hides the member of the same name, hence this->children in the loop. A leaf
    // writes an empty array, not null.
    JsonValue children = JsonValue::array();
    for (const auto &child : this->children)
        children.push_back(child.toJson());
    return {{"id", id},
            {"name", name.toStdString()},
            {"slug", slug.toStdString()},
            {"icon", CatalogReading::text(icon)},
            {"image", image ? image->toJson() : JsonValue()},
            {"count", count},
            {"children", children}};
}

std::optional<QString> CategoryNode::visualUrl() const
{
    // An image whose small address is empty counts as no image, so the icon gets its turn; the
    // result is none when that is missing too.
    if (image) {
        const QString small = image->small();
        if (!small.isEmpty())
            return small;
    }
    return icon;
}

CategoryDetail CategoryDetail::fromJson(const JsonValue &object)
{
    CategoryDetail detail;
    const JsonValue &category = Json::at(object, "category");
    detail.category = CategoryNode::fromJson(category.is_object() ? category : JsonValue::object());
    // These children stand beside "category" in the answer; any inside the category object go to
    // detail.category.children.
    detail.children = CatalogReading::list<CategoryNode>(Json::at(object, "children"), &CategoryNode::fromJson);
    return detail;
}

Brand Brand::fromJson(const JsonValue &object)
{
    Brand brand;
    brand.name = Json::string(Json::at(object, "name"));
    brand.slug = Json::string(Json::at(object, "slug"));
    brand.nameEn = Json::stringOrNull(Json::at(object, "name_en"));
    brand.logo = CatalogReading::image(object, "logo");
    brand.count = int(Json::integer(Json::at(object, "count")));
    brand.letter = Json::stringOrNull(Json::at(object, "letter"));
    return brand;
}

QString Brand::indexLetter() const
{
    // The server's letter is returned as it came, without trimming or upper-casing.
    if (letter && !letter->isEmpty())
        return *letter;
    QString source = nameEn.value_or(QString());
    if (source.trimmed().isEmpty())
        source = name;
    // Trimmed before the first character is taken: "  acme" gives "A", while a name of blanks only
    // ends at "#".
    source = source.trimmed();
    if (source.isEmpty())
        return QStringLiteral("#");
    // One user-perceived letter: keep a surrogate pair together.
    const qsizetype length = source.at(0).isHighSurrogate() && source.size() > 1 ? 2 : 1;
    return source.left(length).toUpper();
}

PriceRange PriceRange::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return {};
    // Filled by position: both ends have the same type, so swapping them would still compile.
    return {rialOf(value, "min"), rialOf(value, "max")};
}

FacetBrand FacetBrand::fromJson(const JsonValue &object)
{
    // The values are matched to the members by position, so their order must follow the
    // declaration: id, name, count.
    return {Json::integer(Json::at(object, "id")), Json::string(Json::at(object, "name")),
            int(Json::integer(Json::at(object, "count")))};
}

FacetSeller FacetSeller::fromJson(const JsonValue &object)
{
    return {Json::integer(Json::at(object, "id")), Json::string(Json::either(object, "shop_name", "name")),
            int(Json::integer(Json::at(object, "count")))};
}

FacetValue FacetValue::fromJson(const JsonValue &object)
{
    return {Json::integer(Json::at(object, "id")), Json::string(Json::at(object, "value")),
            Json::stringOrNull(Json::at(object, "color"))};
}

FacetAttribute FacetAttribute::fromJson(const JsonValue &object)
{
    FacetAttribute a;
    a.id = Json::integer(Json::at(object, "id"));
    a.name = Json::string(Json::at(object, "name"));
    // The fallback repeats the member's initial value, which this assignment overwrites.
    a.type = Json::string(Json::at(object, "type"), QStringLiteral("text"));
    a.values = CatalogReading::list<FacetValue>(Json::at(object, "values"), &FacetValue::fromJson);
    return a;
}

Facets Facets::fromJson(const JsonValue &object)
{
    Facets f;
    f.brands = CatalogReading::list<FacetBrand>(Json::at(object, "brands"), &FacetBrand::fromJson);
    f.sellers = CatalogReading::list<FacetSeller>(Json::at(object, "sellers"), &FacetSeller::fromJson);
    f.attributes = CatalogReading::list<FacetAttribute>(Json::at(object, "attributes"), &FacetAttribute::fromJson);
    f.price = PriceRange::fromJson(Json::at(object, "price"));
    return f;
}

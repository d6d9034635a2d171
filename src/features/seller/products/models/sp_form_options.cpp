#include "features/seller/products/models/sp_form_options.h"

#include <algorithm>

namespace {
const JsonValue &spOptionsObjectOr(const JsonValue &json)
{
    static const JsonValue empty = JsonValue::object();
    return json.is_object() ? json : empty;
}

void spOptionsFlatten(const QList<SpCategory> &level, QList<SpCategory> &out)
{
    for (const SpCategory &category : level) {
        out.append(category);
        spOptionsFlatten(category.children, out);
    }
}

// The categories from a root down to the one with the id; false when it is not below.
bool spOptionsPathTo(const QList<SpCategory> &level, qint64 id, QList<const SpCategory *> &path)
{
    for (const SpCategory &category : level) {
        path.append(&category);
        if (category.id == id || spOptionsPathTo(category.children, id, path))
            return true;
        path.removeLast();
    }
    return false;
}
} // namespace

SpCategory SpCategory::fromJson(const JsonValue &json)
{
    const JsonValue &j = spOptionsObjectOr(json);
    SpCategory category;
    category.id = Json::integer(Json::at(j, "id"));
    category.name = Json::string(Json::at(j, "name"));
    category.depth = Json::integer(Json::at(j, "depth"));
    category.selectable = Json::boolean(Json::at(j, "selectable"), true);
    for (const JsonValue &child : Json::mapList(Json::at(j, "children")))
        category.children.append(fromJson(child));
    return category;
}

SpBrand SpBrand::fromJson(const JsonValue &json)
{
    const JsonValue &j = spOptionsObjectOr(json);
    SpBrand brand;
    brand.id = Json::integer(Json::at(j, "id"));
    brand.name = Json::string(Json::at(j, "name"));
    brand.nameEn = Json::stringOrNull(Json::at(j, "name_en"));
    brand.logo = ApiImage::fromJson(Json::at(j, "logo"));
    brand.requiresAuthorization = Json::boolean(Json::at(j, "requires_authorization"));
    return brand;
}

SpAttrValue SpAttrValue::fromJson(const JsonValue &json)
{
    const JsonValue &j = spOptionsObjectOr(json);
    SpAttrValue value;
    value.id = Json::integer(Json::at(j, "id"));
    value.value = Json::string(Json::at(j, "value"));
    value.colorCode = Json::stringOrNull(Json::at(j, "color_code"));
    return value;
}

SpAttribute SpAttribute::fromJson(const JsonValue &json)
{
    const JsonValue &j = spOptionsObjectOr(json);
    SpAttribute attribute;
    attribute.id = Json::integer(Json::at(j, "id"));
    attribute.name = Json::string(Json::at(j, "name"));
    attribute.unit = Json::stringOrNull(Json::at(j, "unit"));
    attribute.isVariant = Json::boolean(Json::at(j, "is_variant"));
    attribute.isFilterable = Json::boolean(Json::at(j, "is_filterable"));
    for (const JsonValue &value : Json::mapList(Json::at(j, "values")))
        attribute.values.append(SpAttrValue::fromJson(value));
    return attribute;
}

SpWarehouse SpWarehouse::fromJson(const JsonValue &json)
{
    const JsonValue &j = spOptionsObjectOr(json);
    SpWarehouse warehouse;
    warehouse.id = Json::integer(Json::at(j, "id"));
    warehouse.name = Json::string(Json::at(j, "name"));
    warehouse.isDefault = Json::boolean(Json::at(j, "is_default"));
    return warehouse;
}

QList<SpWarehouse> SpWarehouse::list(const JsonValue &value)
{
    QList<SpWarehouse> out;
    for (const JsonValue &element : Json::mapList(value))
        out.append(fromJson(element));
    return out;
}

SpFormOptions SpFormOptions::fromJson(const JsonValue &json)
{
    const JsonValue &j = spOptionsObjectOr(json);
    const JsonValue &digital = spOptionsObjectOr(Json::at(j, "digital"));
    const JsonValue &image = spOptionsObjectOr(Json::at(j, "image"));
    const JsonValue &limits = spOptionsObjectOr(Json::at(j, "limits"));
    SpFormOptions o;
    for (const JsonValue &category : Json::mapList(Json::at(j, "categories")))
        o.categories.append(SpCategory::fromJson(category));
    for (const JsonValue &brand : Json::mapList(Json::at(j, "brands")))
        o.brands.append(SpBrand::fromJson(brand));
    o.requestableBrands = SpIdName::list(Json::at(j, "requestable_brands"));
    for (const JsonValue &attribute : Json::mapList(Json::at(j, "attributes")))
        o.attributes.append(SpAttribute::fromJson(attribute));
    o.galleryValueIds = SpRead::ids(Json::at(j, "gallery_value_ids"));
    o.tags = SpIdName::list(Json::at(j, "tags"));
    o.warranties = Json::stringList(Json::at(j, "warranties"));
    o.countries = Json::stringList(Json::at(j, "countries"));
    o.statuses = SpStatusOption::list(Json::at(j, "statuses"));
    o.autoApprove = Json::boolean(Json::at(j, "auto_approve"));
    o.offersEnabled = Json::boolean(Json::at(j, "offers_enabled"));
    o.digitalAllowed = Json::boolean(Json::at(digital, "allowed"));
    o.digitalMaxUploadMb = Json::integer(Json::at(digital, "max_upload_mb"), 200);
    o.imageMaxUploadMb = Json::integer(Json::at(image, "max_upload_mb"), 8);
    o.warehouses = SpWarehouse::list(Json::at(j, "warehouses"));
    o.defaultWarehouseId = Json::intOrNull(Json::at(j, "default_warehouse_id"));
    o.preparationDaysMax = Json::integer(Json::at(limits, "preparation_days_max"), 60);
    o.galleryMax = Json::integer(Json::at(limits, "gallery_max"), 30);
    o.variantsMax = Json::integer(Json::at(limits, "variants_max"), 200);
    o.requiredAttributes = required(Json::at(j, "required_attributes"));
    return o;
}

QMap<qint64, QList<qint64>> SpFormOptions::required(const JsonValue &value)
{
    QMap<qint64, QList<qint64>> out;
    if (!value.is_object())
        return out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const auto categoryId = Json::parseIntString(QString::fromStdString(it.key()));
        if (!categoryId || !it.value().is_array())
            continue;
        out.insert(*categoryId, SpRead::ids(it.value()));
    }
    return out;
}

std::optional<std::pair<SpAttribute, SpAttrValue>> SpFormOptions::valueById(std::optional<qint64> valueId) const
{
    if (!valueId)
        return std::nullopt;
    for (const SpAttribute &attribute : attributes)
        for (const SpAttrValue &value : attribute.values)
            if (value.id == *valueId)
                return std::make_pair(attribute, value);
    return std::nullopt;
}

std::optional<SpWarehouse> SpFormOptions::defaultWarehouse() const
{
    // Whichever qualifies first in list order: the default id or the mark.
    for (const SpWarehouse &warehouse : warehouses)
        if (warehouse.isDefault || (defaultWarehouseId && warehouse.id == *defaultWarehouseId))
            return warehouse;
    if (!warehouses.isEmpty())
        return warehouses.first();
    return std::nullopt;
}

std::optional<SpAttribute> SpFormOptions::attributeById(qint64 id) const
{
    for (const SpAttribute &attribute : attributes)
        if (attribute.id == id)
            return attribute;
    return std::nullopt;
}

QList<SpAttribute> SpFormOptions::variantAttributes() const
{
    QList<SpAttribute> out;
    for (const SpAttribute &attribute : attributes)
        if (attribute.isVariant)
            out.append(attribute);
    return out;
}

std::optional<SpCategory> SpFormOptions::categoryById(qint64 id) const
{
    QList<const SpCategory *> path;
    if (!spOptionsPathTo(categories, id, path))
        return std::nullopt;
    return *path.last();
}

QList<SpCategory> SpFormOptions::flatCategories() const
{
    QList<SpCategory> out;
    spOptionsFlatten(categories, out);
    return out;
}

QString SpFormOptions::categoryPath(qint64 id) const
{
    QList<const SpCategory *> path;
    if (!spOptionsPathTo(categories, id, path))
        return QString();
    QStringList names;
    for (const SpCategory *category : path)
        names.append(category->name);
    return names.join(QStringLiteral(" › "));
}

QList<qint64> SpFormOptions::requiredAttributeIds(std::optional<qint64> categoryId) const
{
    QList<qint64> out;
    if (!categoryId)
        return out;
    // A category the tree does not hold still has its own requirements.
    QList<qint64> chain;
    QList<const SpCategory *> path;
    if (spOptionsPathTo(categories, *categoryId, path))
        for (const SpCategory *category : path)
            chain.append(category->id);
    else
        chain.append(*categoryId);
    for (qint64 id : chain)
        for (qint64 attributeId : requiredAttributes.value(id))
            if (!out.contains(attributeId))
                out.append(attributeId);
    return out;
}

QString SpFormOptions::tagName(qint64 id) const
{
    for (const SpIdName &tag : tags)
        if (tag.id == id)
            return tag.name;
    return QStringLiteral("#") + QString::number(id);
}

void ensureVariantAttributes(SpProductForm &form, const SpFormOptions &options)
{
    if (!form.variantChoices.isEmpty())
        return;
    SpVariantChoices choices;
    for (const SpVariantRow &row : form.variants) {
        for (qint64 valueId : row.attributeValueIds) {
            const auto match = options.valueById(valueId);
            if (!match)
                continue;
            const qint64 attributeId = match->first.id;
            auto it = std::find_if(choices.begin(), choices.end(),
                                   [attributeId](const auto &entry) { return entry.first == attributeId; });
            if (it == choices.end()) {
                choices.append(std::make_pair(attributeId, QList<qint64>()));
                it = choices.end() - 1;
            }
            if (!it->second.contains(valueId))
                it->second.append(valueId);
        }
    }
    form.variantChoices = std::move(choices);
}

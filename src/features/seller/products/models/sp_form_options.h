#pragma once
// Everything the product editor offers to choose from and the limits it applies: the
// category tree, brands, attributes with their values, tags, suggested texts, the
// statuses, the warehouses, upload and list limits and the attributes each category
// requires. Read once from the form-options answer and never changed.
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "features/seller/products/models/sp_product_form.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

struct SpCategory {
    qint64 id = 0;
    QString name;
    qint64 depth = 0;
    bool selectable = true; // a product may be placed in it
    QList<SpCategory> children;

    static SpCategory fromJson(const JsonValue &json);
};

struct SpBrand {
    qint64 id = 0;
    QString name;
    std::optional<QString> nameEn;
    std::optional<ApiImage> logo;
    bool requiresAuthorization = false; // selling it needs a brand authorisation

    static SpBrand fromJson(const JsonValue &json);
    bool operator==(const SpBrand &) const = default;
};

struct SpAttrValue {
    qint64 id = 0;
    QString value;
    std::optional<QString> colorCode; // six hexadecimal digits, "#" optional

    static SpAttrValue fromJson(const JsonValue &json);
    bool operator==(const SpAttrValue &) const = default;
};

struct SpAttribute {
    qint64 id = 0;
    QString name;
    std::optional<QString> unit;
    bool isVariant = false;    // can build variants
    bool isFilterable = false; // filters product lists
    QList<SpAttrValue> values;

    static SpAttribute fromJson(const JsonValue &json);
    bool operator==(const SpAttribute &) const = default;
};

struct SpWarehouse {
    qint64 id = 0;
    QString name;
    bool isDefault = false;

    static SpWarehouse fromJson(const JsonValue &json);
    static QList<SpWarehouse> list(const JsonValue &value);
    bool operator==(const SpWarehouse &) const = default;
};

struct SpFormOptions {
    QList<SpCategory> categories; // roots in order
    QList<SpBrand> brands;
    QList<SpIdName> requestableBrands;
    QList<SpAttribute> attributes;
    QList<qint64> galleryValueIds; // values a gallery image may be linked to
    QList<SpIdName> tags;
    QStringList warranties;
    QStringList countries;
    QList<SpStatusOption> statuses; // for a new product
    bool autoApprove = false;
    bool offersEnabled = false;
    bool digitalAllowed = false;
    qint64 digitalMaxUploadMb = 200;
    qint64 imageMaxUploadMb = 8;
    QList<SpWarehouse> warehouses;
    std::optional<qint64> defaultWarehouseId;
    qint64 preparationDaysMax = 60;
    qint64 galleryMax = 30;
    qint64 variantsMax = 200;
    QMap<qint64, QList<qint64>> requiredAttributes; // category id -> attribute ids

    static SpFormOptions fromJson(const JsonValue &json);
    // The reader of "required_attributes": numeric keys whose values are lists.
    static QMap<qint64, QList<qint64>> required(const JsonValue &value);

    // The attribute and value of a value id: the first match in list order.
    std::optional<std::pair<SpAttribute, SpAttrValue>> valueById(std::optional<qint64> valueId) const;

    // The first warehouse in list order that has the default id or is marked default,
    // else the first.
    std::optional<SpWarehouse> defaultWarehouse() const;
    std::optional<SpAttribute> attributeById(qint64 id) const;
    // The attributes that can build variants, in order.
    QList<SpAttribute> variantAttributes() const;
    std::optional<SpCategory> categoryById(qint64 id) const;
    // The category tree depth first, each parent before its children.
    QList<SpCategory> flatCategories() const;
    // The names from the root down to the category joined by " › "; empty when the
    // tree does not hold it.
    QString categoryPath(qint64 id) const;
    // The required attribute ids of every category from the root down to the
    // category, each once, root first.
    QList<qint64> requiredAttributeIds(std::optional<qint64> categoryId) const;
    // The tag's name, else "#" and the id.
    QString tagName(qint64 id) const;
};

// Fills the form's variant choices from its variant rows while it has none: every
// value id the options know, once, under its attribute, in the order first met.
void ensureVariantAttributes(SpProductForm &form, const SpFormOptions &options);

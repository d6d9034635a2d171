#include "features/seller/models/seller_product.h"

#include "features/seller/models/seller_product_texts.h"

namespace {
const JsonValue &sellerProductObjectOr(const JsonValue &json)
{
    static const JsonValue empty = JsonValue::object();
    return json.is_object() ? json : empty;
}

// Absent, null or empty gives none.
std::optional<QString> sellerProductText(const JsonValue &value)
{
    return Json::stringOrNull(value);
}
} // namespace

SellerVariant SellerVariant::fromJson(const JsonValue &json)
{
    const JsonValue &j = sellerProductObjectOr(json);
    SellerVariant v;
    v.id = Json::integer(Json::at(j, "id"));
    v.label = sellerProductText(Json::at(j, "label"));
    v.sku = sellerProductText(Json::at(j, "sku"));
    v.price = rialOf(j, "price");
    v.comparePrice = rialOrNull(j, "compare_price");
    v.stock = Json::integer(Json::at(j, "stock"));
    v.available = Json::intOrNull(Json::at(j, "available"));
    v.trackStock = Json::boolean(Json::at(j, "track_stock"), true);
    return v;
}

SellerProductRow SellerProductRow::fromJson(const JsonValue &json)
{
    const JsonValue &j = sellerProductObjectOr(json);
    SellerProductRow r;
    r.id = Json::integer(Json::at(j, "id"));
    r.type = Json::string(Json::at(j, "type"), QStringLiteral("product"));
    r.name = Json::string(Json::at(j, "name"));
    r.sku = sellerProductText(Json::at(j, "sku"));
    r.status = Json::string(Json::at(j, "status"));
    r.statusLabel = Json::stringOrNull(Json::at(j, "status_label")).value_or(labelOfStatus(r.status));
    r.rejectionReason = sellerProductText(Json::at(j, "rejection_reason"));
    r.image = ApiImage::fromJson(Json::at(j, "image"));
    if (!r.image)
        r.image = ApiImage::fromJson(Json::at(j, "thumbnail"));
    r.price = rialOf(j, "price");
    r.comparePrice = rialOrNull(j, "compare_price");
    r.minPrice = rialOrNull(j, "min_price");
    r.maxPrice = rialOrNull(j, "max_price");
    r.inStock = Json::boolean(Json::at(j, "in_stock"));
    r.totalStock = Json::integer(Json::at(j, "total_stock"));
    for (const JsonValue &variant : Json::mapList(Json::at(j, "variants")))
        r.variants.append(SellerVariant::fromJson(variant));
    r.variantsCount = Json::integer(Json::at(j, "variants_count"), r.variants.size());
    return r;
}

const QList<QPair<QString, QString>> &SellerProductRow::statusTable()
{
    static const QList<QPair<QString, QString>> table{
        {QString(), SellerProductTexts::all()},
        {QStringLiteral("published"), SellerProductTexts::published()},
        {QStringLiteral("pending"), SellerProductTexts::pending()},
        {QStringLiteral("draft"), SellerProductTexts::draft()},
        {QStringLiteral("rejected"), SellerProductTexts::rejected()},
        {QStringLiteral("archived"), SellerProductTexts::archived()},
    };
    return table;
}

QString SellerProductRow::countKey(const QString &status)
{
    return status.isEmpty() ? QStringLiteral("all") : status;
}

QString SellerProductRow::labelOfStatus(const QString &status)
{
    for (const auto &entry : statusTable())
        if (entry.first == status)
            return entry.second;
    return status;
}

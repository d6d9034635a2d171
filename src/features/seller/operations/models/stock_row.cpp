#include "features/seller/operations/models/stock_row.h"

StockWarehouse StockWarehouse::fromJson(const JsonValue &json)
{
    StockWarehouse w;
    w.name = Json::string(Json::at(json, "name"));
    w.own = Json::boolean(Json::at(json, "own"), true);
    return w;
}

StockRow StockRow::fromJson(const JsonValue &json)
{
    StockRow r;
    r.id = Json::integer(Json::at(json, "id"));
    r.variantId = Json::integer(Json::at(json, "variant_id"));
    r.productId = Json::intOrNull(Json::at(json, "product_id"));
    r.productName = Json::string(Json::at(json, "product_name"));
    r.variantLabel = Json::stringOrNull(Json::at(json, "variant_label"));
    r.sku = Json::stringOrNull(Json::at(json, "sku"));
    r.barcode = Json::stringOrNull(Json::at(json, "barcode"));
    r.image = ApiImage::fromJson(Json::at(json, "image"));
    const JsonValue &warehouse = Json::at(json, "warehouse");
    if (warehouse.is_object())
        r.warehouse = StockWarehouse::fromJson(warehouse);
    r.quantity = Json::integer(Json::at(json, "quantity"));
    r.threshold = Json::intOrNull(Json::either(json, "threshold", "low_stock_threshold"));
    r.binLocation = Json::stringOrNull(Json::either(json, "bin_location", "shelf_location"));
    r.variantStock = Json::integer(Json::at(json, "variant_stock"));
    r.variantReserved = Json::integer(Json::at(json, "variant_reserved"));
    r.trackStock = Json::boolean(Json::at(json, "track_stock"), true);
    r.isDigital = Json::boolean(Json::at(json, "is_digital"));
    r.level = Json::string(Json::at(json, "level"), QStringLiteral("ok"));
    if (r.level.isEmpty())
        r.level = QStringLiteral("ok");
    r.price = Rial::fromJson(Json::at(json, "price"));
    r.mayAdjust = Json::boolean(Json::at(Json::at(json, "actions"), "adjust"));
    return r;
}

QString StockRow::title() const
{
    if (variantLabel && !variantLabel->isEmpty())
        return productName + QStringLiteral(" — ") + *variantLabel;
    return productName;
}

StockRow StockRow::copyWith(qint64 newQuantity) const
{
    StockRow next = *this;
    next.quantity = newQuantity;
    return next;
}

StockFilter StockFilter::copyWith(std::optional<bool> newLow, std::optional<bool> newOut,
                                  std::optional<QString> newQuery, std::optional<qint64> newWarehouseId,
                                  bool clearWarehouse) const
{
    StockFilter next = *this;
    if (newLow)
        next.low = *newLow;
    if (newOut)
        next.out = *newOut;
    if (newQuery)
        next.query = newQuery->trimmed();
    if (newWarehouseId)
        next.warehouseId = newWarehouseId;
    if (clearWarehouse)
        next.warehouseId.reset();
    next.sku.clear();
    return next;
}

StockLookup StockLookup::fromJson(const JsonValue &json)
{
    StockLookup lookup;
    for (const JsonValue &match : Json::mapList(Json::at(json, "matches"))) {
        Match m;
        for (const JsonValue &row : Json::mapList(Json::at(match, "rows")))
            m.rows.append(StockRow::fromJson(row));
        lookup.matches.append(std::move(m));
    }
    return lookup;
}

QList<StockRow> StockLookup::rows() const
{
    QList<StockRow> out;
    for (const Match &m : matches)
        out.append(m.rows);
    return out;
}

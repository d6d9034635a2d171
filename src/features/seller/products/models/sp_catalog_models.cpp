#include "features/seller/products/models/sp_catalog_models.h"

#include "core/utils/persian.h"
#include "features/seller/products/models/sp_models_texts.h"

#include <cmath>

namespace {
const JsonValue &spCatalogObjectOr(const JsonValue &json)
{
    static const JsonValue empty = JsonValue::object();
    return json.is_object() ? json : empty;
}
} // namespace

SpOfferMaster SpOfferMaster::fromJson(const JsonValue &json)
{
    const JsonValue &j = spCatalogObjectOr(json);
    SpOfferMaster master;
    master.name = Json::string(Json::at(j, "name"));
    master.image = ApiImage::fromJson(Json::at(j, "image"));
    master.brand = SpIdName::maybe(Json::at(j, "brand"));
    master.category = SpIdName::maybe(Json::at(j, "category"));
    return master;
}

std::optional<SpOfferRef> SpOfferRef::maybe(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    SpOfferRef ref;
    ref.statusLabel = Json::string(Json::at(value, "status_label"), Json::string(Json::at(value, "status")));
    return ref;
}

SpOfferVariant SpOfferVariant::fromJson(const JsonValue &json)
{
    const JsonValue &j = spCatalogObjectOr(json);
    SpOfferVariant v;
    v.masterVariantId = Json::integer(Json::at(j, "master_variant_id"));
    v.label = Json::string(Json::at(j, "label"));
    v.image = ApiImage::fromJson(Json::at(j, "image"));
    v.masterPrice = rialOrNull(j, "master_price");
    v.offerVariantId = Json::intOrNull(Json::at(j, "offer_variant_id"));
    v.isActive = Json::boolean(Json::at(j, "is_active"), true);
    v.priceToman = Json::intOrNull(Json::at(j, "price_toman"));
    v.comparePriceToman = Json::intOrNull(Json::at(j, "compare_price_toman"));
    v.stock = Json::integer(Json::at(j, "stock"));
    v.stockBase = Json::intOrNull(Json::at(j, "stock_base"));
    v.reserved = Json::integer(Json::at(j, "reserved"));
    return v;
}

JsonValue SpOfferVariant::toJson() const
{
    JsonValue out = JsonValue::object();
    out["master_variant_id"] = masterVariantId;
    out["is_active"] = isActive;
    out["price_toman"] = SpRead::intOrNullJson(priceToman);
    out["compare_price_toman"] = SpRead::intOrNullJson(comparePriceToman);
    out["stock"] = stock;
    if (offerVariantId && stockBase)
        out["stock_base"] = *stockBase;
    return out;
}

SpOfferForm SpOfferForm::fromJson(const JsonValue &json)
{
    const JsonValue &j = spCatalogObjectOr(json);
    SpOfferForm f;
    f.master = SpOfferMaster::fromJson(Json::at(j, "master"));
    f.offer = SpOfferRef::maybe(Json::at(j, "offer"));
    f.isActive = Json::boolean(Json::at(j, "is_active"), true);
    f.preparationDays = Json::intOrNull(Json::at(j, "preparation_days"));
    f.warranty = Json::string(Json::at(j, "warranty"));
    f.warehouseId = Json::intOrNull(Json::at(j, "warehouse_id"));
    f.warehouses = SpWarehouse::list(Json::at(j, "warehouses"));
    f.requiresApproval = Json::boolean(Json::at(j, "requires_approval"));
    f.refusal = Json::stringOrNull(Json::at(j, "refusal"));
    for (const JsonValue &variant : Json::mapList(Json::at(j, "variants")))
        f.variants.append(SpOfferVariant::fromJson(variant));
    f.canSave = Json::boolean(Json::at(Json::at(j, "actions"), "save"), true);
    return f;
}

JsonValue SpOfferForm::toRequest() const
{
    JsonValue out = JsonValue::object();
    out["is_active"] = isActive;
    out["preparation_days"] = SpRead::intOrNullJson(preparationDays);
    out["warranty"] = SpRead::trimmedOrNull(warranty);
    out["warehouse_id"] = SpRead::intOrNullJson(warehouseId);
    JsonValue rows = JsonValue::array();
    for (const SpOfferVariant &variant : variants)
        rows.push_back(variant.toJson());
    out["variants"] = std::move(rows);
    return out;
}

SpImportRow SpImportRow::fromJson(const JsonValue &json)
{
    const JsonValue &j = spCatalogObjectOr(json);
    SpImportRow row;
    row.row = Json::integer(Json::at(j, "row"));
    row.sku = Json::stringOrNull(Json::at(j, "sku"));
    row.status = Json::string(Json::at(j, "status"));
    row.statusLabel = Json::string(Json::at(j, "status_label"), row.status);
    row.messages = Json::stringList(Json::at(j, "messages"));
    return row;
}

SpImport SpImport::fromJson(const JsonValue &json)
{
    const JsonValue &j = spCatalogObjectOr(json);
    SpImport im;
    im.id = Json::integer(Json::at(j, "id"));
    im.type = Json::string(Json::at(j, "type"), QStringLiteral("csv"));
    im.typeLabel = Json::string(Json::at(j, "type_label"), Json::string(Json::at(j, "type")));
    im.status = Json::string(Json::at(j, "status"));
    im.statusLabel = Json::string(Json::at(j, "status_label"), im.status);
    im.statusColor = Json::stringOrNull(Json::at(j, "status_color"));
    im.finished = Json::boolean(Json::at(j, "finished"), im.status == u"done" || im.status == u"failed");
    im.originalName = Json::stringOrNull(Json::at(j, "original_name"));
    im.totalRows = Json::integer(Json::at(j, "total_rows"));
    im.processedRows = Json::integer(Json::at(j, "processed_rows"));
    im.createdCount = Json::integer(Json::at(j, "created_count"));
    im.updatedCount = Json::integer(Json::at(j, "updated_count"));
    im.errorCount = Json::integer(Json::at(j, "error_count"));
    im.message = Json::stringOrNull(Json::at(j, "message"));
    im.finishedAt = Json::date(Json::at(j, "finished_at"));
    im.createdAt = Json::date(Json::at(j, "created_at"));
    for (const JsonValue &row : Json::mapList(Json::at(j, "report")))
        im.report.append(SpImportRow::fromJson(row));
    return im;
}

std::optional<double> SpImport::progress() const
{
    if (totalRows == 0)
        return std::nullopt;
    return std::clamp(double(processedRows) / double(totalRows), 0.0, 1.0);
}

SpImportStart SpImportStart::fromAnswer(const JsonValue &data, const JsonValue &meta, int statusCode)
{
    SpImportStart start;
    start.import = SpImport::fromJson(data);
    start.queued = Json::boolean(Json::at(meta, "queued"), statusCode == 202);
    start.notice = Json::stringOrNull(Json::at(meta, "notice"));
    return start;
}

SpMedia SpMedia::fromJson(const JsonValue &json)
{
    const JsonValue &j = spCatalogObjectOr(json);
    SpMedia m;
    m.id = Json::integer(Json::at(j, "id"));
    m.image = ApiImage::fromJson(Json::at(j, "image"));
    m.name = Json::string(Json::at(j, "name"));
    m.alt = Json::stringOrNull(Json::at(j, "alt"));
    m.mime = Json::stringOrNull(Json::at(j, "mime"));
    m.size = Json::intOrNull(Json::at(j, "size"));
    m.width = Json::intOrNull(Json::at(j, "width"));
    m.height = Json::intOrNull(Json::at(j, "height"));
    m.status = Json::stringOrNull(Json::at(j, "status"));
    m.createdAt = Json::date(Json::at(j, "created_at"));
    return m;
}

SpUploadedFile SpUploadedFile::fromJson(const JsonValue &json)
{
    const JsonValue &j = spCatalogObjectOr(json);
    SpUploadedFile file;
    file.path = Json::string(Json::at(j, "path"));
    file.name = Json::string(Json::at(j, "name"));
    file.size = Json::intOrNull(Json::at(j, "size"));
    return file;
}

std::optional<SpBrandDocument> SpBrandDocument::maybe(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    SpBrandDocument document;
    document.name = Json::string(Json::at(value, "name"));
    document.isImage = Json::boolean(Json::at(value, "is_image"));
    document.url = Json::stringOrNull(Json::at(value, "url"));
    return document;
}

SpBrandAuthorization SpBrandAuthorization::fromJson(const JsonValue &json)
{
    const JsonValue &j = spCatalogObjectOr(json);
    SpBrandAuthorization a;
    a.id = Json::integer(Json::at(j, "id"));
    if (auto brand = SpIdName::maybe(Json::at(j, "brand")))
        a.brand = *brand;
    else
        a.brand.name = SpModelsTexts::none();
    a.status = Json::string(Json::at(j, "status"));
    a.statusLabel = Json::string(Json::at(j, "status_label"), a.status);
    a.statusColor = Json::stringOrNull(Json::at(j, "status_color"));
    a.isLive = Json::boolean(Json::at(j, "is_live"));
    a.expiresAt = Json::date(Json::at(j, "expires_at"));
    a.note = Json::stringOrNull(Json::at(j, "note"));
    a.reason = Json::stringOrNull(Json::at(j, "reason"));
    a.document = SpBrandDocument::maybe(Json::at(j, "document"));
    a.createdAt = Json::date(Json::at(j, "created_at"));
    a.canWithdraw = Json::boolean(Json::at(Json::at(j, "actions"), "withdraw"));
    return a;
}

SpCatalogItem SpCatalogItem::fromJson(const JsonValue &json)
{
    const JsonValue &j = spCatalogObjectOr(json);
    SpCatalogItem item;
    item.id = Json::integer(Json::at(j, "id"));
    item.name = Json::string(Json::at(j, "name"));
    item.nameEn = Json::stringOrNull(Json::at(j, "name_en"));
    item.productType = Json::string(Json::at(j, "product_type"), QStringLiteral("simple"));
    item.url = Json::stringOrNull(Json::at(j, "url"));
    item.image = ApiImage::fromJson(Json::at(j, "image"));
    item.brand = SpIdName::maybe(Json::at(j, "brand"));
    item.category = SpIdName::maybe(Json::at(j, "category"));
    item.lowestPrice = rialOrNull(j, "lowest_price");
    item.sellersCount = Json::integer(Json::at(j, "sellers_count"));
    item.variantsCount = Json::integer(Json::at(j, "variants_count"));
    item.myOffer = SpOfferRef::maybe(Json::at(j, "my_offer"));
    return item;
}

QString formatBytes(std::optional<qint64> bytes)
{
    if (!bytes || *bytes <= 0)
        return SpModelsTexts::none();
    const qint64 size = *bytes;
    if (size < 1024)
        return Persian::formatNumber(size) + SpModelsTexts::bytesUnit();
    if (size >= 1048576)
        return Persian::formatDecimal(double(size) / 1048576.0, 1) + SpModelsTexts::megabytesUnit();
    return Persian::formatNumber(qint64(std::llround(double(size) / 1024.0))) + SpModelsTexts::kilobytesUnit();
}

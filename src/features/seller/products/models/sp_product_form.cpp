#include "features/seller/products/models/sp_product_form.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <chrono>

namespace {
const JsonValue &spFormObjectOr(const JsonValue &json)
{
    static const JsonValue empty = JsonValue::object();
    return json.is_object() ? json : empty;
}

JsonValue spFormText(const QString &text)
{
    return JsonValue(text.toStdString());
}

// Each entry trimmed, the empty ones left out.
JsonValue spFormTrimmedList(const QStringList &texts)
{
    JsonValue out = JsonValue::array();
    for (const QString &text : texts) {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty())
            out.push_back(trimmed.toStdString());
    }
    return out;
}

JsonValue spFormImage(const std::optional<ApiImage> &image)
{
    return image ? image->toJson() : JsonValue();
}

// "variant_attributes": a list of {attribute_id, value_ids}; a later entry of the
// same attribute replaces the earlier one in its place.
SpVariantChoices spFormChoicesOf(const JsonValue &value)
{
    SpVariantChoices out;
    for (const JsonValue &entry : Json::mapList(value)) {
        const qint64 attributeId = Json::integer(Json::at(entry, "attribute_id"));
        if (attributeId < 1)
            continue;
        const JsonValue &valueIds = Json::at(entry, "value_ids");
        QList<qint64> ids = valueIds.is_array() ? SpRead::ids(valueIds) : QList<qint64>();
        auto it = std::find_if(out.begin(), out.end(), [&](const auto &pair) { return pair.first == attributeId; });
        if (it != out.end())
            it->second = std::move(ids);
        else
            out.append({attributeId, std::move(ids)});
    }
    return out;
}
} // namespace

namespace SpRead {
QList<qint64> ids(const JsonValue &value)
{
    QList<qint64> out;
    if (!value.is_array())
        return out;
    for (const JsonValue &element : value) {
        const qint64 id = Json::integer(element);
        if (id >= 1)
            out.append(id);
    }
    return out;
}

QList<qint64> intList(const JsonValue &value)
{
    return ids(value);
}

std::optional<QString> blankToNull(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return blankToNull(*text);
}

std::optional<QString> blankToNull(const QString &text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

JsonValue trimmedOrNull(const QString &text)
{
    return textOrNullJson(blankToNull(text));
}

JsonValue intOrNullJson(const std::optional<qint64> &value)
{
    return value ? JsonValue(*value) : JsonValue();
}

JsonValue textOrNullJson(const std::optional<QString> &value)
{
    return value ? JsonValue(value->toStdString()) : JsonValue();
}

JsonValue idList(const QList<qint64> &ids)
{
    JsonValue out = JsonValue::array();
    for (qint64 id : ids)
        out.push_back(id);
    return out;
}
} // namespace SpRead

QString nextRowUid()
{
    static std::atomic<quint64> counter{0};
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    return QStringLiteral("r%1_%2").arg(qint64(micros)).arg(counter.fetch_add(1));
}

QString plainTextToHtml(const QString &text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised = normalised.trimmed();
    if (normalised.isEmpty())
        return QString();
    static const QRegularExpression paragraphBreak(QStringLiteral("\n\\s*\n"));
    QString html;
    for (const QString &part : normalised.split(paragraphBreak)) {
        const QString paragraph = part.trimmed();
        if (paragraph.isEmpty())
            continue;
        QStringList lines;
        for (const QString &line : paragraph.split(u'\n')) {
            QString escaped = line.trimmed();
            escaped.replace(u'&', QStringLiteral("&amp;"));
            escaped.replace(u'<', QStringLiteral("&lt;"));
            escaped.replace(u'>', QStringLiteral("&gt;"));
            escaped.replace(u'"', QStringLiteral("&quot;"));
            lines.append(escaped);
        }
        html += QStringLiteral("<p>") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
    }
    return html;
}

SpIdName SpIdName::fromJson(const JsonValue &json)
{
    const JsonValue &j = spFormObjectOr(json);
    SpIdName out;
    out.id = Json::integer(Json::at(j, "id"));
    out.name = Json::string(Json::at(j, "name"));
    out.nameEn = Json::stringOrNull(Json::at(j, "name_en"));
    return out;
}

std::optional<SpIdName> SpIdName::maybe(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    return fromJson(value);
}

QList<SpIdName> SpIdName::list(const JsonValue &value)
{
    QList<SpIdName> out;
    for (const JsonValue &element : Json::mapList(value))
        out.append(fromJson(element));
    return out;
}

JsonValue SpIdName::toJson() const
{
    JsonValue out = JsonValue::object();
    out["id"] = id;
    out["name"] = name.toStdString();
    return out;
}

SpStatusOption SpStatusOption::fromJson(const JsonValue &json)
{
    const JsonValue &j = spFormObjectOr(json);
    SpStatusOption out;
    out.key = Json::string(Json::at(j, "key"));
    out.label = Json::string(Json::at(j, "label"), out.key);
    return out;
}

QList<SpStatusOption> SpStatusOption::list(const JsonValue &value)
{
    QList<SpStatusOption> out;
    for (const JsonValue &element : Json::mapList(value))
        out.append(fromJson(element));
    return out;
}

JsonValue SpStatusOption::toJson() const
{
    JsonValue out = JsonValue::object();
    out["key"] = key.toStdString();
    out["label"] = label.toStdString();
    return out;
}

SpVariantRow::SpVariantRow() : uid(nextRowUid()) {}

SpVariantRow SpVariantRow::fromJson(const JsonValue &json)
{
    const JsonValue &j = spFormObjectOr(json);
    SpVariantRow row;
    if (auto uid = Json::stringOrNull(Json::at(j, "uid")))
        row.uid = *uid;
    row.id = Json::intOrNull(Json::at(j, "id"));
    row.attributeValueIds = SpRead::intList(Json::at(j, "attribute_value_ids"));
    row.label = Json::stringOrNull(Json::at(j, "label"));
    row.sku = Json::stringOrNull(Json::at(j, "sku"));
    row.barcode = Json::stringOrNull(Json::at(j, "barcode"));
    row.priceToman = Json::intOrNull(Json::at(j, "price_toman"));
    row.comparePriceToman = Json::intOrNull(Json::at(j, "compare_price_toman"));
    row.costToman = Json::intOrNull(Json::at(j, "cost_toman"));
    row.weight = Json::intOrNull(Json::at(j, "weight"));
    row.mediaId = Json::intOrNull(Json::at(j, "media_id"));
    row.image = ApiImage::fromJson(Json::at(j, "image"));
    row.isActive = Json::boolean(Json::at(j, "is_active"), true);
    row.isDefault = Json::boolean(Json::at(j, "is_default"), false);
    row.stock = Json::intOrNull(Json::at(j, "stock"));
    row.stockBase = Json::intOrNull(Json::at(j, "stock_base"));
    row.reserved = Json::integer(Json::at(j, "reserved"));
    row.trackStock = Json::boolean(Json::at(j, "track_stock"), true);
    row.exists = Json::boolean(Json::at(j, "exists"), row.id.has_value());
    return row;
}

JsonValue SpVariantRow::toJson(bool local) const
{
    JsonValue out = JsonValue::object();
    out["id"] = SpRead::intOrNullJson(id);
    out["attribute_value_ids"] = SpRead::idList(attributeValueIds);
    out["label"] = SpRead::textOrNullJson(label);
    out["sku"] = SpRead::textOrNullJson(SpRead::blankToNull(sku));
    out["barcode"] = SpRead::textOrNullJson(SpRead::blankToNull(barcode));
    out["price_toman"] = SpRead::intOrNullJson(priceToman);
    out["compare_price_toman"] = SpRead::intOrNullJson(comparePriceToman);
    out["cost_toman"] = SpRead::intOrNullJson(costToman);
    out["weight"] = SpRead::intOrNullJson(weight);
    out["media_id"] = SpRead::intOrNullJson(mediaId);
    out["is_active"] = isActive;
    out["is_default"] = isDefault;
    if (stock) {
        out["stock"] = *stock;
        if (id && stockBase)
            out["stock_base"] = *stockBase;
    }
    if (local) {
        out["uid"] = uid.toStdString();
        out["image"] = spFormImage(image);
        out["reserved"] = reserved;
        out["track_stock"] = trackStock;
        out["exists"] = exists;
    }
    return out;
}

SpGalleryItem SpGalleryItem::fromJson(const JsonValue &json)
{
    const JsonValue &j = spFormObjectOr(json);
    SpGalleryItem item;
    item.mediaId = Json::integer(Json::at(j, "media_id"));
    item.isCover = Json::boolean(Json::at(j, "is_cover"));
    item.alt = Json::stringOrNull(Json::at(j, "alt"));
    item.attributeValueId = Json::intOrNull(Json::at(j, "attribute_value_id"));
    item.image = ApiImage::fromJson(Json::at(j, "image"));
    return item;
}

JsonValue SpGalleryItem::toJson(int position, bool local) const
{
    JsonValue out = JsonValue::object();
    out["media_id"] = mediaId;
    out["is_cover"] = isCover;
    out["alt"] = SpRead::textOrNullJson(SpRead::blankToNull(alt));
    out["attribute_value_id"] = SpRead::intOrNullJson(attributeValueId);
    out["position"] = position;
    if (local)
        out["image"] = spFormImage(image);
    return out;
}

SpSpecLine::SpSpecLine() : uid(nextRowUid()) {}

SpSpecLine SpSpecLine::fromJson(const JsonValue &json)
{
    const JsonValue &j = spFormObjectOr(json);
    SpSpecLine line;
    line.label = Json::string(Json::at(j, "label"));
    line.value = Json::string(Json::at(j, "value"));
    return line;
}

SpSpecGroup::SpSpecGroup() : uid(nextRowUid()) {}

SpSpecGroup SpSpecGroup::fromJson(const JsonValue &json)
{
    const JsonValue &j = spFormObjectOr(json);
    SpSpecGroup group;
    group.title = Json::string(Json::at(j, "group"));
    for (const JsonValue &line : Json::mapList(Json::at(j, "items")))
        group.items.append(SpSpecLine::fromJson(line));
    return group;
}

JsonValue SpSpecGroup::toJson() const
{
    JsonValue out = JsonValue::object();
    out["group"] = title.trimmed().toStdString();
    JsonValue lines = JsonValue::array();
    for (const SpSpecLine &line : items) {
        const QString label = line.label.trimmed();
        const QString value = line.value.trimmed();
        if (label.isEmpty() && value.isEmpty())
            continue;
        JsonValue entry = JsonValue::object();
        entry["label"] = label.toStdString();
        entry["value"] = value.toStdString();
        lines.push_back(std::move(entry));
    }
    out["items"] = std::move(lines);
    return out;
}

SpFilterValue SpFilterValue::fromJson(const JsonValue &json)
{
    const JsonValue &j = spFormObjectOr(json);
    SpFilterValue value;
    value.attributeId = Json::integer(Json::at(j, "attribute_id"));
    value.attributeValueId = Json::intOrNull(Json::at(j, "attribute_value_id"));
    value.valueText = Json::stringOrNull(Json::at(j, "value_text"));
    return value;
}

JsonValue SpFilterValue::toJson() const
{
    JsonValue out = JsonValue::object();
    out["attribute_id"] = attributeId;
    out["attribute_value_id"] = SpRead::intOrNullJson(attributeValueId);
    out["value_text"] = SpRead::textOrNullJson(SpRead::blankToNull(valueText));
    return out;
}

SpDigitalFile::SpDigitalFile() : uid(nextRowUid()) {}

SpDigitalFile SpDigitalFile::fromJson(const JsonValue &json)
{
    const JsonValue &j = spFormObjectOr(json);
    SpDigitalFile file;
    file.id = Json::intOrNull(Json::at(j, "id"));
    file.name = Json::string(Json::at(j, "name"));
    file.path = Json::stringOrNull(Json::at(j, "path"));
    file.downloadLimit = Json::intOrNull(Json::at(j, "download_limit"));
    file.size = Json::intOrNull(Json::at(j, "size"));
    return file;
}

JsonValue SpDigitalFile::toJson(bool local) const
{
    JsonValue out = JsonValue::object();
    out["id"] = SpRead::intOrNullJson(id);
    out["name"] = name.trimmed().toStdString();
    out["path"] = SpRead::textOrNullJson(path);
    out["download_limit"] = SpRead::intOrNullJson(downloadLimit);
    if (local)
        out["size"] = SpRead::intOrNullJson(size);
    return out;
}

SpProductForm SpProductForm::fromJson(const JsonValue &json)
{
    const JsonValue &j = spFormObjectOr(json);
    const auto at = [&j](const char *key) -> const JsonValue & { return Json::at(j, key); };
    SpProductForm f;
    f.id = Json::intOrNull(at("id"));
    f.isOffer = Json::boolean(at("is_offer"));
    f.masterId = Json::intOrNull(at("master_id"));
    f.status = Json::string(at("status"), QStringLiteral("draft"));
    f.statusLabel = Json::stringOrNull(at("status_label"));
    f.rejectionReason = Json::stringOrNull(at("rejection_reason"));
    f.image = ApiImage::fromJson(at("image"));
    f.url = Json::stringOrNull(at("url"));
    f.allowedStatuses = SpStatusOption::list(at("allowed_statuses"));
    f.requiresReview = Json::boolean(at("requires_review"));
    if (const JsonValue &actions = at("actions"); actions.is_object()) {
        f.canEdit = Json::boolean(Json::at(actions, "edit"), true);
        f.canDelete = Json::boolean(Json::at(actions, "delete"), true);
        f.canDuplicate = Json::boolean(Json::at(actions, "duplicate"), true);
    }
    f.reserved = Json::integer(at("reserved"));
    f.totalStock = Json::intOrNull(at("total_stock"));
    f.warehouse = SpIdName::maybe(at("warehouse"));

    f.name = Json::string(at("name"));
    f.nameEn = Json::string(at("name_en"));
    f.brandId = Json::intOrNull(at("brand_id"));
    f.categoryId = Json::intOrNull(at("category_id"));
    f.categoryIds = SpRead::ids(at("category_ids"));
    f.tagIds = SpRead::ids(at("tag_ids"));
    f.summary = Json::string(at("summary"));
    f.highlights = Json::stringList(at("highlights"));
    f.descriptionHtml = Json::string(at("description_html"));
    f.descriptionText = Json::string(at("description_text"));
    if (j.contains("description_as_text"))
        f.descriptionAsText = Json::boolean(at("description_as_text"));
    else
        f.descriptionAsText = f.descriptionHtml.trimmed().isEmpty() && f.descriptionText.isEmpty();

    f.type = Json::string(at("type")) == u"variable" ? QStringLiteral("variable") : QStringLiteral("simple");
    f.sku = Json::string(at("sku"));
    f.barcode = Json::string(at("barcode"));
    f.priceToman = Json::intOrNull(at("price_toman"));
    f.comparePriceToman = Json::intOrNull(at("compare_price_toman"));
    f.costToman = Json::intOrNull(at("cost_toman"));
    f.stock = Json::intOrNull(at("stock"));
    f.stockBase = Json::intOrNull(at("stock_base"));
    f.variantChoices = spFormChoicesOf(at("variant_attributes"));
    for (const JsonValue &row : Json::mapList(at("variants")))
        f.variants.append(SpVariantRow::fromJson(row));

    for (const JsonValue &item : Json::mapList(at("gallery")))
        f.gallery.append(SpGalleryItem::fromJson(item));
    f.videoUrl = Json::string(at("video_url"));
    for (const JsonValue &group : Json::mapList(at("specs")))
        f.specs.append(SpSpecGroup::fromJson(group));
    for (const JsonValue &value : Json::mapList(at("attribute_values")))
        f.attributeValues.append(SpFilterValue::fromJson(value));
    f.boxContents = Json::stringList(at("box_contents"));
    f.weight = Json::intOrNull(at("weight"));
    f.length = Json::intOrNull(at("length"));
    f.width = Json::intOrNull(at("width"));
    f.height = Json::intOrNull(at("height"));
    f.minQty = Json::intOrNull(at("min_qty")).value_or(1);
    f.maxQty = Json::intOrNull(at("max_qty"));
    f.preparationDays = Json::intOrNull(at("preparation_days"));
    f.warranty = Json::string(at("warranty"));
    f.countryOfOrigin = Json::string(at("country_of_origin"));
    f.gtin = Json::string(at("gtin"));

    f.isDigital = Json::boolean(at("is_digital"));
    for (const JsonValue &file : Json::mapList(at("files")))
        f.files.append(SpDigitalFile::fromJson(file));
    f.slug = Json::string(at("slug"));
    f.metaTitle = Json::string(at("meta_title"));
    f.metaDescription = Json::string(at("meta_description"));
    f.allowReviews = Json::boolean(at("allow_reviews"), true);
    return f;
}

QString SpProductForm::effectiveDescriptionHtml() const
{
    return descriptionAsText ? plainTextToHtml(descriptionText) : descriptionHtml;
}

JsonValue SpProductForm::toRequest() const
{
    using namespace SpRead;
    JsonValue out = JsonValue::object();
    out["name"] = name.trimmed().toStdString();
    out["name_en"] = trimmedOrNull(nameEn);
    out["brand_id"] = intOrNullJson(brandId);
    out["category_id"] = intOrNullJson(categoryId);
    out["category_ids"] = idList(categoryIds);
    out["tag_ids"] = idList(tagIds);
    out["summary"] = trimmedOrNull(summary);
    out["highlights"] = spFormTrimmedList(highlights);
    out["description_html"] = spFormText(effectiveDescriptionHtml());
    out["type"] = spFormText(isVariable() ? QStringLiteral("variable") : QStringLiteral("simple"));
    JsonValue galleryJson = JsonValue::array();
    for (int i = 0; i < gallery.size(); ++i)
        galleryJson.push_back(gallery.at(i).toJson(i));
    out["gallery"] = std::move(galleryJson);
    out["video_url"] = trimmedOrNull(videoUrl);
    JsonValue specsJson = JsonValue::array();
    for (const SpSpecGroup &group : specs)
        if (!group.title.trimmed().isEmpty() || !group.items.isEmpty())
            specsJson.push_back(group.toJson());
    out["specs"] = std::move(specsJson);
    JsonValue valuesJson = JsonValue::array();
    for (const SpFilterValue &value : attributeValues)
        if (value.attributeValueId || blankToNull(value.valueText))
            valuesJson.push_back(value.toJson());
    out["attribute_values"] = std::move(valuesJson);
    out["box_contents"] = spFormTrimmedList(boxContents);
    out["weight"] = intOrNullJson(weight);
    out["length"] = intOrNullJson(length);
    out["width"] = intOrNullJson(width);
    out["height"] = intOrNullJson(height);
    out["min_qty"] = minQty.value_or(1);
    out["max_qty"] = intOrNullJson(maxQty);
    out["preparation_days"] = intOrNullJson(preparationDays);
    out["warranty"] = trimmedOrNull(warranty);
    out["country_of_origin"] = trimmedOrNull(countryOfOrigin);
    out["gtin"] = trimmedOrNull(gtin);
    out["is_digital"] = isDigital;
    JsonValue filesJson = JsonValue::array();
    if (isDigital)
        for (const SpDigitalFile &file : files)
            filesJson.push_back(file.toJson());
    out["files"] = std::move(filesJson);
    out["slug"] = trimmedOrNull(slug);
    out["meta_title"] = trimmedOrNull(metaTitle);
    out["meta_description"] = trimmedOrNull(metaDescription);
    out["status"] = status.toStdString();
    out["allow_reviews"] = allowReviews;
    if (isVariable()) {
        JsonValue rows = JsonValue::array();
        for (const SpVariantRow &row : variants)
            rows.push_back(row.toJson());
        out["variants"] = std::move(rows);
        return out;
    }
    out["sku"] = trimmedOrNull(sku);
    out["barcode"] = trimmedOrNull(barcode);
    out["price_toman"] = intOrNullJson(priceToman);
    out["compare_price_toman"] = intOrNullJson(comparePriceToman);
    out["cost_toman"] = intOrNullJson(costToman);
    if (stock) {
        out["stock"] = *stock;
        if (id && stockBase)
            out["stock_base"] = *stockBase;
    }
    return out;
}

JsonValue SpProductForm::toLocalJson() const
{
    using namespace SpRead;
    JsonValue out = toRequest();
    out["id"] = intOrNullJson(id);
    out["is_offer"] = isOffer;
    out["master_id"] = intOrNullJson(masterId);
    out["status_label"] = textOrNullJson(statusLabel);
    out["rejection_reason"] = textOrNullJson(rejectionReason);
    out["image"] = spFormImage(image);
    out["url"] = textOrNullJson(url);
    JsonValue statuses = JsonValue::array();
    for (const SpStatusOption &option : allowedStatuses)
        statuses.push_back(option.toJson());
    out["allowed_statuses"] = std::move(statuses);
    out["requires_review"] = requiresReview;
    JsonValue actions = JsonValue::object();
    actions["edit"] = canEdit;
    actions["delete"] = canDelete;
    actions["duplicate"] = canDuplicate;
    out["actions"] = std::move(actions);
    out["reserved"] = reserved;
    out["total_stock"] = intOrNullJson(totalStock);
    out["warehouse"] = warehouse ? warehouse->toJson() : JsonValue();
    out["sku"] = spFormText(sku);
    out["barcode"] = spFormText(barcode);
    out["price_toman"] = intOrNullJson(priceToman);
    out["compare_price_toman"] = intOrNullJson(comparePriceToman);
    out["cost_toman"] = intOrNullJson(costToman);
    out["stock"] = intOrNullJson(stock);
    out["stock_base"] = intOrNullJson(stockBase);
    JsonValue rows = JsonValue::array();
    for (const SpVariantRow &row : variants)
        rows.push_back(row.toJson(true));
    out["variants"] = std::move(rows);
    JsonValue choices = JsonValue::array();
    for (const auto &[attributeId, valueIds] : variantChoices) {
        JsonValue entry = JsonValue::object();
        entry["attribute_id"] = attributeId;
        entry["value_ids"] = idList(valueIds);
        choices.push_back(std::move(entry));
    }
    out["variant_attributes"] = std::move(choices);
    JsonValue galleryJson = JsonValue::array();
    for (int i = 0; i < gallery.size(); ++i)
        galleryJson.push_back(gallery.at(i).toJson(i, true));
    out["gallery"] = std::move(galleryJson);
    JsonValue filesJson = JsonValue::array();
    for (const SpDigitalFile &file : files)
        filesJson.push_back(file.toJson(true));
    out["files"] = std::move(filesJson);
    out["description_html"] = spFormText(descriptionHtml);
    out["description_as_text"] = descriptionAsText;
    out["description_text"] = spFormText(descriptionText);
    return out;
}

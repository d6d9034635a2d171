#pragma once
// The whole editable state of one seller product in the product editor: what the
// server sends for a product (and after every save), what the editor changes field by
// field, the save body (toRequest) and the local draft (toLocalJson). fromJson reads
// the server's answer and a local draft alike. Prices are whole toman, as they travel
// in the "_toman" keys; nothing here converts them.
#include "core/api/api_image.h"
#include "core/api/json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The small readers shared by the catalogue models.
namespace SpRead {
// The elements of a list read as integers, keeping those of 1 or more in order;
// anything but a list gives an empty list.
QList<qint64> ids(const JsonValue &value);
// The same rule as ids.
QList<qint64> intList(const JsonValue &value);
// None stays none; otherwise the trimmed text, none when nothing is left.
std::optional<QString> blankToNull(const std::optional<QString> &text);
std::optional<QString> blankToNull(const QString &text);
// The text trimmed as a JSON value: null when nothing is left.
JsonValue trimmedOrNull(const QString &text);
// An optional integer as JSON: null for none.
JsonValue intOrNullJson(const std::optional<qint64> &value);
JsonValue textOrNullJson(const std::optional<QString> &value);
JsonValue idList(const QList<qint64> &ids);
} // namespace SpRead

// A new local identity of an editor row: "r", the microseconds since the epoch, "_"
// and a process-wide counter. Never sent to the server.
QString nextRowUid();

// Plain text as the description's HTML: paragraphs at blank lines, lines joined by
// "<br>", each line trimmed and escaped.
QString plainTextToHtml(const QString &text);

struct SpIdName {
    qint64 id = 0;
    QString name;
    std::optional<QString> nameEn;

    static SpIdName fromJson(const JsonValue &json);
    // fromJson of an object; none for anything else.
    static std::optional<SpIdName> maybe(const JsonValue &value);
    // The object elements of a list.
    static QList<SpIdName> list(const JsonValue &value);
    // {"id", "name"}.
    JsonValue toJson() const;
    bool operator==(const SpIdName &) const = default;
};

// A status the seller may choose.
struct SpStatusOption {
    QString key;
    QString label; // the key when the server gives none

    static SpStatusOption fromJson(const JsonValue &json);
    static QList<SpStatusOption> list(const JsonValue &value);
    JsonValue toJson() const;
    bool operator==(const SpStatusOption &) const = default;
};

// One sellable combination of a variable product.
struct SpVariantRow {
    QString uid;
    std::optional<qint64> id;
    QList<qint64> attributeValueIds;
    std::optional<QString> label;
    std::optional<QString> sku;
    std::optional<QString> barcode;
    std::optional<qint64> priceToman;
    std::optional<qint64> comparePriceToman;
    std::optional<qint64> costToman;
    std::optional<qint64> weight; // grams
    std::optional<qint64> mediaId;
    std::optional<ApiImage> image;
    bool isActive = true;
    bool isDefault = false;
    std::optional<qint64> stock;
    std::optional<qint64> stockBase;
    qint64 reserved = 0;
    bool trackStock = true;
    bool exists = false; // the row is saved on the server

    SpVariantRow();
    static SpVariantRow fromJson(const JsonValue &json);
    JsonValue toJson(bool local = false) const;
};

// One image of the product gallery; its place in the list is its position.
struct SpGalleryItem {
    qint64 mediaId = 0;
    bool isCover = false;
    std::optional<QString> alt;
    std::optional<qint64> attributeValueId; // the value (a colour, ...) the image shows
    std::optional<ApiImage> image;

    static SpGalleryItem fromJson(const JsonValue &json);
    JsonValue toJson(int position, bool local = false) const;
};

struct SpSpecLine {
    QString uid;
    QString label;
    QString value;

    SpSpecLine();
    static SpSpecLine fromJson(const JsonValue &json);
};

// A titled group of the product's detail lines (label and value).
struct SpSpecGroup {
    QString uid;
    QString title; // "group"
    QList<SpSpecLine> items;

    SpSpecGroup();
    static SpSpecGroup fromJson(const JsonValue &json);
    JsonValue toJson() const;
};

// The product's value of one filterable attribute: a chosen value or a free text.
struct SpFilterValue {
    qint64 attributeId = 0;
    std::optional<qint64> attributeValueId;
    std::optional<QString> valueText;

    static SpFilterValue fromJson(const JsonValue &json);
    JsonValue toJson() const;
};

// A downloadable file of a digital product.
struct SpDigitalFile {
    QString uid;
    std::optional<qint64> id;
    QString name;
    std::optional<QString> path; // the server path the upload returned
    std::optional<qint64> downloadLimit; // none: unlimited
    std::optional<qint64> size; // bytes; kept by the draft only

    SpDigitalFile();
    static SpDigitalFile fromJson(const JsonValue &json);
    JsonValue toJson(bool local = false) const;
};

// Attribute id -> chosen value ids, in the order the attributes were chosen.
using SpVariantChoices = QList<std::pair<qint64, QList<qint64>>>;

struct SpProductForm {
    // Held by the server; a draft keeps them.
    std::optional<qint64> id;
    bool isOffer = false;
    std::optional<qint64> masterId;
    QString status = QStringLiteral("draft");
    std::optional<QString> statusLabel;
    std::optional<QString> rejectionReason;
    std::optional<ApiImage> image;
    std::optional<QString> url;
    QList<SpStatusOption> allowedStatuses;
    bool requiresReview = false;
    bool canEdit = true;      // "actions"."edit"
    bool canDelete = true;    // "actions"."delete"
    bool canDuplicate = true; // "actions"."duplicate"
    qint64 reserved = 0;
    std::optional<qint64> totalStock;
    std::optional<SpIdName> warehouse;

    // Main.
    QString name;
    QString nameEn;
    std::optional<qint64> brandId;
    std::optional<qint64> categoryId;
    QList<qint64> categoryIds;
    QList<qint64> tagIds;
    QString summary;
    QStringList highlights;
    QString descriptionHtml;
    bool descriptionAsText = true;
    QString descriptionText;

    // Pricing.
    QString type = QStringLiteral("simple"); // "simple" or "variable"
    QString sku;
    QString barcode;
    std::optional<qint64> priceToman;
    std::optional<qint64> comparePriceToman;
    std::optional<qint64> costToman;
    std::optional<qint64> stock;
    std::optional<qint64> stockBase;
    SpVariantChoices variantChoices; // "variant_attributes"
    QList<SpVariantRow> variants;

    // Images, detail lines, shipping.
    QList<SpGalleryItem> gallery;
    QString videoUrl;
    QList<SpSpecGroup> specs;
    QList<SpFilterValue> attributeValues;
    QStringList boxContents;
    std::optional<qint64> weight; // grams
    std::optional<qint64> length; // millimetres
    std::optional<qint64> width;
    std::optional<qint64> height;
    std::optional<qint64> minQty = 1;
    std::optional<qint64> maxQty;
    std::optional<qint64> preparationDays; // none: the shop's default
    QString warranty;
    QString countryOfOrigin;
    QString gtin;

    // Digital files and search engines.
    bool isDigital = false;
    QList<SpDigitalFile> files;
    QString slug;
    QString metaTitle;
    QString metaDescription;
    bool allowReviews = true;

    static SpProductForm fromJson(const JsonValue &json);

    bool isVariable() const { return type == u"variable"; }
    // The plain text as HTML in plain-text mode, else the rich text unchanged.
    QString effectiveDescriptionHtml() const;
    // The save body, keys in the server's order.
    JsonValue toRequest() const;
    // The draft: the save body plus everything the editor holds.
    JsonValue toLocalJson() const;
};

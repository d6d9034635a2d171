#pragma once
// The catalogue records besides the product form: the offer on a catalogue item, an
// import job with its row report, a media-library item, the answer of a file upload,
// a brand authorisation request and a catalogue item; plus the size text of a file.
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "core/utils/rial.h"
#include "features/seller/products/models/sp_form_options.h"
#include "features/seller/products/models/sp_product_form.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The catalogue item an offer is made on.
struct SpOfferMaster {
    QString name;
    std::optional<ApiImage> image;
    std::optional<SpIdName> brand;
    std::optional<SpIdName> category;

    static SpOfferMaster fromJson(const JsonValue &json);
};

// The seller's existing offer: only its status label is kept.
struct SpOfferRef {
    QString statusLabel; // "status_label", else "status"

    // None unless the value is an object.
    static std::optional<SpOfferRef> maybe(const JsonValue &value);
    bool operator==(const SpOfferRef &) const = default;
};

// The seller's terms for one variant of the catalogue item.
struct SpOfferVariant {
    qint64 masterVariantId = 0;
    QString label;
    std::optional<ApiImage> image;
    std::optional<Rial> masterPrice; // the catalogue's current price, in rials
    std::optional<qint64> offerVariantId;
    bool isActive = true;
    std::optional<qint64> priceToman;
    std::optional<qint64> comparePriceToman;
    qint64 stock = 0; // in the form's warehouse
    std::optional<qint64> stockBase;
    qint64 reserved = 0;

    static SpOfferVariant fromJson(const JsonValue &json);
    JsonValue toJson() const;
};

// The seller's offer on one catalogue item, edited in place by the offer screen.
struct SpOfferForm {
    SpOfferMaster master;
    std::optional<SpOfferRef> offer; // none until the seller offers the item
    bool isActive = true;
    std::optional<qint64> preparationDays;
    QString warranty;
    std::optional<qint64> warehouseId;
    QList<SpWarehouse> warehouses;
    bool requiresApproval = false;
    std::optional<QString> refusal;
    QList<SpOfferVariant> variants;
    bool canSave = true; // "actions"."save"

    static SpOfferForm fromJson(const JsonValue &json);
    JsonValue toRequest() const;
};

// One row of an import report.
struct SpImportRow {
    qint64 row = 0; // the row number in the file
    std::optional<QString> sku;
    QString status;
    QString statusLabel;
    QStringList messages;

    static SpImportRow fromJson(const JsonValue &json);
    bool isError() const { return status == u"error"; }
};

// One import job.
struct SpImport {
    qint64 id = 0;
    QString type = QStringLiteral("csv");
    QString typeLabel;
    QString status;
    QString statusLabel;
    std::optional<QString> statusColor;
    bool finished = false;
    std::optional<QString> originalName;
    qint64 totalRows = 0;
    qint64 processedRows = 0;
    qint64 createdCount = 0;
    qint64 updatedCount = 0;
    qint64 errorCount = 0;
    std::optional<QString> message;
    std::optional<QDateTime> finishedAt;
    std::optional<QDateTime> createdAt;
    QList<SpImportRow> report;

    static SpImport fromJson(const JsonValue &json);
    // Processed over total rows, within 0 to 1; none while the total is 0.
    std::optional<double> progress() const;
};

// The answer of starting an import.
struct SpImportStart {
    SpImport import;
    bool queued = false;
    std::optional<QString> notice;

    // From the answer's data object, meta and status: queued defaults to a 202 status.
    static SpImportStart fromAnswer(const JsonValue &data, const JsonValue &meta, int statusCode);
};

// One media-library item.
struct SpMedia {
    qint64 id = 0;
    std::optional<ApiImage> image;
    QString name;
    std::optional<QString> alt;
    std::optional<QString> mime;
    std::optional<qint64> size; // bytes
    std::optional<qint64> width;
    std::optional<qint64> height;
    std::optional<QString> status;
    std::optional<QDateTime> createdAt;

    static SpMedia fromJson(const JsonValue &json);
    bool processing() const { return status == QStringLiteral("processing"); }
};

// The answer of a digital-file upload.
struct SpUploadedFile {
    QString path; // to put into the product's file row
    QString name;
    std::optional<qint64> size;

    static SpUploadedFile fromJson(const JsonValue &json);
};

// The document sent with a brand authorisation request.
struct SpBrandDocument {
    QString name;
    bool isImage = false;
    std::optional<QString> url;

    // None unless the value is an object.
    static std::optional<SpBrandDocument> maybe(const JsonValue &value);
    bool operator==(const SpBrandDocument &) const = default;
};

// A request to sell a brand that needs an authorisation.
struct SpBrandAuthorization {
    qint64 id = 0;
    SpIdName brand; // id 0 and "—" when missing
    QString status; // "pending", "approved", "rejected" or "revoked"
    QString statusLabel;
    std::optional<QString> statusColor;
    bool isLive = false;
    std::optional<QDateTime> expiresAt;
    std::optional<QString> note;
    std::optional<QString> reason;
    std::optional<SpBrandDocument> document;
    std::optional<QDateTime> createdAt;
    bool canWithdraw = false; // "actions"."withdraw"

    static SpBrandAuthorization fromJson(const JsonValue &json);
    // An approval that is no longer in force.
    bool expired() const { return status == u"approved" && !isLive; }
};

// One item of the marketplace's catalogue that the seller may make an offer on.
struct SpCatalogItem {
    qint64 id = 0; // the master id of the offer route
    QString name;
    std::optional<QString> nameEn;
    QString productType = QStringLiteral("simple");
    std::optional<QString> url;
    std::optional<ApiImage> image;
    std::optional<SpIdName> brand;
    std::optional<SpIdName> category;
    std::optional<Rial> lowestPrice;
    qint64 sellersCount = 0;
    qint64 variantsCount = 0;
    std::optional<SpOfferRef> myOffer;

    static SpCatalogItem fromJson(const JsonValue &json);
};

// A file size: "—" for none or nothing, bytes below 1024, whole kilobytes, and
// megabytes with one decimal from 1048576 up; Persian digits.
QString formatBytes(std::optional<qint64> bytes);

#pragma once
// A product or offer of the seller's list and one of its variants, as the list
// answer gives them. Amounts are rials.
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "core/utils/rial.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

struct SellerVariant {
    qint64 id = 0;
    std::optional<QString> label;
    std::optional<QString> sku;
    Rial price;
    std::optional<Rial> comparePrice;
    qint64 stock = 0;
    std::optional<qint64> available;
    bool trackStock = true;

    static SellerVariant fromJson(const JsonValue &json);
    bool operator==(const SellerVariant &) const = default;
};

struct SellerProductRow {
    qint64 id = 0;
    QString type = QStringLiteral("product"); // "offer" for an offer on a catalogue item
    QString name;
    std::optional<QString> sku;
    QString status;
    QString statusLabel;
    std::optional<QString> rejectionReason;
    std::optional<ApiImage> image;
    Rial price;
    std::optional<Rial> comparePrice;
    std::optional<Rial> minPrice; // lowest variant price
    std::optional<Rial> maxPrice; // highest variant price
    bool inStock = false;
    qint64 totalStock = 0;
    QList<SellerVariant> variants;
    qint64 variantsCount = 0;

    static SellerProductRow fromJson(const JsonValue &json);
    bool isOffer() const { return type == u"offer"; }

    // The status tabs in order: status key ("" for all) and label. The count of a tab
    // is under its key in the list's meta, "all" for the first.
    static const QList<QPair<QString, QString>> &statusTable();
    // The count key of a status tab: "all" for the empty key, else the key.
    static QString countKey(const QString &status);
    // The label of the first table entry with the status, else the status itself.
    static QString labelOfStatus(const QString &status);
};

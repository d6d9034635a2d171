#pragma once
// A stock row (one product variant held in one warehouse), the stock list's filter
// and the answer of a code lookup.
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "core/utils/rial.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// The warehouse a row is kept in. A warehouse that is not the shop's own is the
// marketplace's central warehouse: its rows are shown but their details are not
// the seller's to change.
struct StockWarehouse {
    QString name;
    bool own = true;

    static StockWarehouse fromJson(const JsonValue &json);
    bool operator==(const StockWarehouse &) const = default;
};

struct StockRow {
    qint64 id = 0; // the row's own id, used in the row's paths
    qint64 variantId = 0;
    std::optional<qint64> productId;
    QString productName;
    std::optional<QString> variantLabel;
    std::optional<QString> sku;
    std::optional<QString> barcode;
    std::optional<ApiImage> image;
    std::optional<StockWarehouse> warehouse;
    qint64 quantity = 0;                  // in this warehouse
    std::optional<qint64> threshold;      // the low-stock alert threshold
    std::optional<QString> binLocation;   // the shelf
    qint64 variantStock = 0;              // the variant over all warehouses
    qint64 variantReserved = 0;           // held by open orders
    bool trackStock = true;
    bool isDigital = false;
    QString level = QStringLiteral("ok"); // "ok", "low" or "out"
    Rial price;
    bool mayAdjust = false;

    // Tolerant: any value gives a row. The threshold is read from "threshold", else
    // "low_stock_threshold"; the shelf from "bin_location", else "shelf_location".
    static StockRow fromJson(const JsonValue &json);

    // The product name, and " — " with the variant label when it has one.
    QString title() const;
    bool isLow() const { return level == u"low"; }
    bool isOut() const { return level == u"out"; }
    // Of the central warehouse: shown only.
    bool isCentral() const { return warehouse && !warehouse->own; }
    // The same row with another quantity; the level is kept as it was.
    StockRow copyWith(qint64 newQuantity) const;
    bool operator==(const StockRow &) const = default;
};
Q_DECLARE_METATYPE(StockRow)

// The stock list's query. low and out are never both set; sku is never set by the
// list (each change of the filter leaves it empty).
struct StockFilter {
    bool low = false;
    bool out = false;
    QString query; // trimmed
    QString sku;
    std::optional<qint64> warehouseId;

    bool isEmpty() const { return !low && !out && query.isEmpty() && !warehouseId; }
    bool hasText() const { return !query.isEmpty(); }
    // Every value given replaces the held one (the query trimmed); clearWarehouse drops
    // the warehouse; the copy's sku is empty.
    StockFilter copyWith(std::optional<bool> newLow = std::nullopt, std::optional<bool> newOut = std::nullopt,
                         std::optional<QString> newQuery = std::nullopt,
                         std::optional<qint64> newWarehouseId = std::nullopt, bool clearWarehouse = false) const;
    bool operator==(const StockFilter &) const = default;
};

// The answer of a code lookup: the stock rows of every variant the code matched, in
// order. None: the code names a product without any stock row.
struct StockLookup {
    struct Match {
        QList<StockRow> rows;
    };
    QList<Match> matches;

    // Tolerant: a missing "matches" gives none, a match without "rows" has none, and
    // entries that are not objects are skipped.
    static StockLookup fromJson(const JsonValue &json);
    QList<StockRow> rows() const;
};


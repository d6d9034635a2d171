#pragma once
// The commission report's values: one sold line with the platform's share of it, and
// the sums of a period (the whole range, or one month).
#include "core/api/json.h"
#include "core/utils/rial.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One sold order line.
struct FinCommissionLine {
    QString orderNumber;
    QString name;
    std::optional<QString> variantLabel; // none when absent or empty
    qint64 quantity = 1;                 // 1 when absent or unreadable
    Rial total;                          // the line's sale amount
    double commissionRate = 0;           // percent
    Rial commissionAmount;
    Rial sellerAmount;                   // the seller's share
    Rial sellerReversedAmount;           // taken back from that share by a return
    bool settled = false;
    QString settledLabel;
    std::optional<QDateTime> createdAt;
    std::optional<QString> createdAtJalali;

    static FinCommissionLine fromJson(const JsonValue &json);
};

// The sums of one period.
struct FinCommissionSummary {
    std::optional<QString> month;
    std::optional<QString> label;
    qint64 items = 0;
    Rial sales;
    Rial commission;
    Rial net; // what the seller keeps

    static FinCommissionSummary fromJson(const JsonValue &json);
    // The object elements of a list, in order; anything else reads as an empty list.
    static QList<FinCommissionSummary> listOf(const JsonValue &value);
};

// The issued invoice of a month, as listed.
struct FinInvoiceSummary {
    qint64 id = 0;
    QString number;
    Rial commission;
    Rial fees; // the service fees
    Rial vat;
    Rial total;
    std::optional<QDateTime> issuedAt;

    static FinInvoiceSummary fromJson(const JsonValue &json);
};

// One finished month.
struct FinInvoiceMonth {
    QString month;  // the month key ("1403-07")
    QString label;  // else the key
    bool issued = false;
    std::optional<FinInvoiceSummary> invoice; // when "invoice" is an object

    static FinInvoiceMonth fromJson(const JsonValue &json);
    // The key asked for: the invoice's id when there is one, else the month's key.
    QString key() const;
};

// The invoices page's value.
struct FinInvoiceList {
    QList<FinInvoiceMonth> months;
    std::optional<qint64> vatPercent;
};

#pragma once
// The shop's ledger: one money movement of the wallet (FinLedgerRow), the balance the
// list's meta carries (FinLedgerBalance) and the filter a list is made for
// (FinLedgerFilter, equal filters finding the same list). The monthly statement reads
// its rows with the same row model.
#include "core/api/json.h"
#include "core/utils/rial.h"
#include "features/seller/finance/fin_common.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct FinLedgerRow {
    QString typeLabel;                 // "type_label", else "type"
    std::optional<QString> typeColor;  // a tone word
    QString bucket;                    // "available" or "pending"
    QString bucketLabel;
    Rial amount;
    QString direction = QStringLiteral("credit"); // "credit", "debit" or "memo"
    QString description;
    Rial balanceAfter;
    Rial pendingAfter;
    std::optional<QDateTime> releasedAt;
    std::optional<QString> releaseLabel;
    std::optional<QDateTime> createdAt;
    std::optional<QString> createdAtJalali;

    bool isDebit() const { return direction == QLatin1String("debit"); }
    bool isMemo() const { return direction == QLatin1String("memo"); }
    static FinLedgerRow fromJson(const JsonValue &json);
};

struct FinLedgerBalance {
    Rial available;
    Rial pending;
    bool inDebt = false;
    static FinLedgerBalance fromJson(const JsonValue &json);
};

struct FinLedgerFilter {
    QStringList types;             // in the order of the type options; empty: every type
    std::optional<QString> bucket; // none: both buckets
    FinDateRange range;

    bool isEmpty() const { return types.isEmpty() && !bucket && range.isOpen(); }
    // A text of its own for family keys.
    QString key() const;
    bool operator==(const FinLedgerFilter &other) const
    {
        return types == other.types && bucket == other.bucket && range == other.range;
    }
};
inline size_t qHash(const FinLedgerFilter &f, size_t seed = 0)
{
    return qHash(f.key(), seed);
}

// The entry types and buckets the filter offers until the server names its own.
QList<FinOption> finLedgerTypes();
QList<FinOption> finLedgerBuckets();

// "type" (the types joined by ","), "bucket", "from" and "to", each only when set.
JsonValue ledgerQuery(const FinLedgerFilter &filter);

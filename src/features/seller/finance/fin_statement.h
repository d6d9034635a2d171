#pragma once
// A month's statement of the shop's wallet: the balances of the two buckets when the
// month opened and closed (FinBucketPair), the month's totals per category in the fixed
// order of statementCategories, the movement per ledger type, the month's ledger rows
// and the months the server offers to pick from.
#include "core/api/json.h"
#include "core/utils/rial.h"
#include "features/seller/finance/fin_common.h"
#include "features/seller/finance/fin_ledger.h"

#include <QList>
#include <QPair>
#include <QString>

// An amount split over the withdrawable and the held bucket.
struct FinBucketPair {
    QString key;
    QString label;
    Rial available; // finMoney "available"
    Rial pending;   // finMoney "pending"
    // Not an object: empty texts and zero amounts.
    static FinBucketPair fromJson(const JsonValue &json);
};

// One category of the month's summary.
struct FinStatementCategory {
    const char *key;
    QString label;
    bool bold;
};

// The eight categories in the order shown.
const QList<FinStatementCategory> &statementCategories();

struct FinStatement {
    QString month; // the month's key as the server writes it
    QString label;
    FinBucketPair opening;
    FinBucketPair closing;
    QList<FinBucketPair> lines;
    // Every category's key with its amount (zero when absent), in the table's order.
    QList<QPair<QString, Rial>> categories;
    QList<FinLedgerRow> rows;
    QList<FinOption> months; // meta "months"

    Rial category(const QString &key) const;
    static FinStatement fromJson(const JsonValue &data, const JsonValue &meta);
};

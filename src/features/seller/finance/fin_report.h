#pragma once
// One of the shop's reports: sales, views and stock fill rows (held as they arrive, read
// by column key) and totals; returns fills the counts and amounts of its own. The tabs
// in order (reportTabs) and the columns of each (FinReport::columnsOf) are fixed here.
#include "core/api/json.h"
#include "core/utils/rial.h"
#include "features/seller/finance/fin_common.h"

#include <QList>
#include <QString>
#include <optional>

// One counted group (a return status, a reason).
struct FinCount {
    QString label; // "label", else "key"
    qint64 count = 0;
    static FinCount fromJson(const JsonValue &json);
};

struct FinReport {
    QString tab;
    QString label;
    std::optional<QString> fromJalali;
    std::optional<QString> toJalali;
    QList<JsonValue> rows;
    JsonValue totals = JsonValue::object();
    qint64 requests = 0;
    QList<FinCount> byStatus;
    QList<FinCount> byReason;
    Rial refunded;
    qint64 cancelledLines = 0;
    Rial cancelledAmount;
    QList<JsonValue> products;

    static FinReport fromJson(const JsonValue &data, const JsonValue &meta);
    // The columns of a tab in order; none for "returns" and any other key.
    static QList<FinOption> columnsOf(const QString &tab);
};

// "sales", "views", "returns", "stock" with their labels.
const QList<FinOption> &reportTabs();
// Whether the key's values are amounts of money.
bool finReportMoneyKey(const QString &key);

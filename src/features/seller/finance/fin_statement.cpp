/*
 * Reads a month's statement from two places: the figures from data, the months to pick from out of
 * meta. The table in statementCategories drives the summary: fromJson walks it to read one amount
 * per key, and category() later finds an amount by that same key. Balances and movement lines
 * share the one FinBucketPair reader.
 */
#include "features/seller/finance/fin_statement.h"

FinBucketPair FinBucketPair::fromJson(const JsonValue &json)
{
    FinBucketPair p;
    // A missing opening or closing balance thus becomes a pair of zeros and the rest of the
    // statement is still read.
    if (!json.is_object())
        return p;
    p.key = Json::string(Json::at(json, "key"));
    p.label = Json::string(Json::at(json, "label"));
    p.available = finMoney(json, "available");
    p.pending = finMoney(json, "pending");
    return p;
}

// The order here becomes the order of FinStatement::categories, and each key is also the name read
// from the answer.
const QList<FinStatementCategory> &statementCategories()
{
    static const QList<FinStatementCategory> table = {
        {"gross_sales", QStringLiteral("فروش خالص پیش از کمیسیون"), true},
        {"commission", QStringLiteral("کمیسیون خالص"), true},
        {"pos_commission", QStringLiteral("کمیسیون فروش حضوری"), false},
        {"fees", QStringLiteral("کارمزدها"), false},
        {"ads", QStringLiteral("تبلیغات"), false},
        {"subscriptions", QStringLiteral("اشتراک"), false},
        {"penalties", QStringLiteral("جریمه‌ها"), false},
        {"payouts", QStringLiteral("تسویه‌ها"), false},
    };
    return table;
}

// An unknown key gives zero, just like a category the month has no amount for, so zero alone does
// not tell them apart.
Rial FinStatement::category(const QString &key) const
{
    for (const auto &c : categories)
        if (c.first == key)
            return c.second;
    return Rial();
}

FinStatement FinStatement::fromJson(const JsonValue &data, const JsonValue &meta)
{
    FinStatement s;
    s.month = Json::string(Json::at(data, "month"));
    s.label = Json::string(Json::at(data, "label"));
    s.opening = FinBucketPair::fromJson(Json::at(data, "opening"));
    s.closing = FinBucketPair::fromJson(Json::at(data, "closing"));
    for (const JsonValue &line : Json::mapList(Json::at(data, "lines")))
        s.lines.append(FinBucketPair::fromJson(line));
    // Walks the table, not the answer: a category the server omits still gets its entry, and one
    // the table lacks is left out.
    for (const FinStatementCategory &c : statementCategories())
        s.categories.append({QString::fromLatin1(c.key), finMoney(data, c.key)});
    for (const JsonValue &row : Json::mapList(Json::at(data, "rows")))
        s.rows.append(FinLedgerRow::fromJson(row));
    s.months = FinOption::listOf(Json::at(meta, "months"));
    return s;
}

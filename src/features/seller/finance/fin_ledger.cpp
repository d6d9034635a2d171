/*
 * Reads the ledger's rows and balance from JSON and turns a filter into the two forms a list
 * needs: a key that names it and a query for the server. Both forms use the same types, bucket and
 * day keys, so a new filter field has to enter the key, the query and the comparison together. The
 * built-in choices supply the codes such a filter can hold, with their Persian labels.
 */
#include "features/seller/finance/fin_ledger.h"

FinLedgerRow FinLedgerRow::fromJson(const JsonValue &json)
{
    FinLedgerRow r;
    r.typeLabel = Json::string(Json::at(json, "type_label"));
    // An empty label counts as missing here, so the row shows the raw type code instead of
    // nothing.
    if (r.typeLabel.isEmpty())
        r.typeLabel = Json::string(Json::at(json, "type"));
    r.typeColor = Json::stringOrNull(Json::at(json, "type_color"));
    r.bucket = Json::string(Json::at(json, "bucket"));
    r.bucketLabel = Json::string(Json::at(json, "bucket_label"));
    r.amount = finMoney(json, "amount");
    // A row without a direction reads as a credit, so neither isDebit() nor isMemo() holds for it.
    r.direction = Json::string(Json::at(json, "direction"), QStringLiteral("credit"));
    r.description = Json::string(Json::at(json, "description"));
    r.balanceAfter = finMoney(json, "balance_after");
    r.pendingAfter = finMoney(json, "pending_after");
    r.releasedAt = Json::date(Json::at(json, "released_at"));
    r.releaseLabel = Json::stringOrNull(Json::at(json, "release_label"));
    r.createdAt = Json::date(Json::at(json, "created_at"));
    r.createdAtJalali = Json::stringOrNull(Json::at(json, "created_at_jalali"));
    return r;
}

FinLedgerBalance FinLedgerBalance::fromJson(const JsonValue &json)
{
    FinLedgerBalance b;
    b.available = finMoney(json, "available");
    b.pending = finMoney(json, "pending");
    b.inDebt = Json::boolean(Json::at(json, "in_debt"));
    return b;
}

QString FinLedgerFilter::key() const
{
    // Types "sale" and "fee" in the bucket "available" from 1403-01-05 on give
    // "sale,fee|available|1403-01-05|". The order of the types counts: "fee,sale" would name
    // another list.
    return types.join(QLatin1Char(',')) + QLatin1Char('|') + bucket.value_or(QString()) + QLatin1Char('|') + range.key();
}

QList<FinOption> finLedgerTypes()
{
    // The first text of each pair is the code that goes into a filter, the second is what people
    // read.
    return {{QStringLiteral("sale"), QStringLiteral("فروش")},
            {QStringLiteral("commission"), QStringLiteral("کمیسیون")},
            {QStringLiteral("fee"), QStringLiteral("کارمزد")},
            {QStringLiteral("payout"), QStringLiteral("تسویه")},
            {QStringLiteral("refund"), QStringLiteral("بازگشت وجه")},
            {QStringLiteral("adjustment"), QStringLiteral("اصلاحیه")},
            {QStringLiteral("subscription"), QStringLiteral("اشتراک")},
            {QStringLiteral("penalty"), QStringLiteral("جریمه")},
            {QStringLiteral("release"), QStringLiteral("آزادسازی")}};
}

QList<FinOption> finLedgerBuckets()
{
    return {{QStringLiteral("available"), QStringLiteral("قابل برداشت")},
            {QStringLiteral("pending"), QStringLiteral("در انتظار")}};
}

JsonValue ledgerQuery(const FinLedgerFilter &filter)
{
    // Starts as an object, so a filter with nothing set gives an empty object and not null.
    JsonValue query = JsonValue::object();
    if (!filter.types.isEmpty())
        query["type"] = filter.types.join(QLatin1Char(',')).toStdString();
    // An empty bucket is left out like an absent one; key() also gives both the same text.
    if (filter.bucket && !filter.bucket->isEmpty())
        query["bucket"] = filter.bucket->toStdString();
    // Each end is sent on its own, so a range open at its end carries "from" without "to".
    if (const std::optional<QString> from = filter.range.fromKey())
        query["from"] = from->toStdString();
    if (const std::optional<QString> to = filter.range.toKey())
        query["to"] = to->toStdString();
    return query;
}

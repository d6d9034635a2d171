/*
 * Reads one report and fixes how its table is laid out. A single fromJson serves every tab: it
 * looks for the keys of all of them, and those a tab does not send leave their fields at the
 * defaults. Rows stay raw JSON; the keys from columnsOf pick the cells out of them, and
 * finReportMoneyKey tells which of those cells are money. A new column therefore touches columnsOf
 * and, if it holds an amount, the money list too.
 */
#include "features/seller/finance/fin_report.h"

FinCount FinCount::fromJson(const JsonValue &json)
{
    FinCount c;
    c.label = Json::string(Json::at(json, "label"));
    // Falls back to the raw key so that a group is not left nameless: {"key": "late", "count": 3}
    // gives the label "late" with count 3.
    if (c.label.isEmpty())
        c.label = Json::string(Json::at(json, "key"));
    c.count = Json::integer(Json::at(json, "count"));
    return c;
}

// The second argument, the meta, is not read; everything comes from data.
FinReport FinReport::fromJson(const JsonValue &data, const JsonValue &)
{
    FinReport r;
    r.tab = Json::string(Json::at(data, "tab"));
    r.label = Json::string(Json::at(data, "label"));
    r.fromJalali = Json::stringOrNull(Json::at(data, "from_jalali"));
    r.toJalali = Json::stringOrNull(Json::at(data, "to_jalali"));
    r.rows = Json::mapList(Json::at(data, "rows"));
    const JsonValue &totals = Json::at(data, "totals");
    // Replaced only by another object, so totals can be looked up by key even when the answer has
    // none.
    if (totals.is_object())
        r.totals = totals;
    r.requests = Json::integer(Json::at(data, "requests"));
    for (const JsonValue &c : Json::mapList(Json::at(data, "by_status")))
        r.byStatus.append(FinCount::fromJson(c));
    for (const JsonValue &c : Json::mapList(Json::at(data, "by_reason")))
        r.byReason.append(FinCount::fromJson(c));
    r.refunded = finMoney(data, "refunded");
    r.cancelledLines = Json::integer(Json::at(data, "cancelled_lines"));
    r.cancelledAmount = finMoney(data, "cancelled_amount");
    r.products = Json::mapList(Json::at(data, "products"));
    return r;
}

// Each key is also the name of the value in a row, so renaming one breaks the lookup, while the
// label is free to change. "qty" is labelled as a count under sales and views but as the stock
// held under stock.
QList<FinOption> FinReport::columnsOf(const QString &tab)
{
    if (tab == QLatin1String("sales"))
        return {{QStringLiteral("qty"), QStringLiteral("تعداد")},
                {QStringLiteral("orders"), QStringLiteral("سفارش")},
                {QStringLiteral("revenue"), QStringLiteral("فروش")},
                {QStringLiteral("commission"), QStringLiteral("کمیسیون")},
                {QStringLiteral("net"), QStringLiteral("خالص")}};
    if (tab == QLatin1String("views"))
        return {{QStringLiteral("views"), QStringLiteral("بازدید")},
                {QStringLiteral("orders"), QStringLiteral("سفارش")},
                {QStringLiteral("qty"), QStringLiteral("تعداد")},
                {QStringLiteral("conversion"), QStringLiteral("نرخ تبدیل")}};
    if (tab == QLatin1String("stock"))
        return {{QStringLiteral("qty"), QStringLiteral("موجودی")},
                {QStringLiteral("cost"), QStringLiteral("بهای تمام‌شده")},
                {QStringLiteral("price"), QStringLiteral("قیمت")},
                {QStringLiteral("cost_value"), QStringLiteral("ارزش خرید")},
                {QStringLiteral("sale_value"), QStringLiteral("ارزش فروش")}};
    return {};
}

// Built once at the first call, so the reference stays good for the life of the program. The keys
// must match the words columnsOf compares with; "returns" has no columns there.
const QList<FinOption> &reportTabs()
{
    static const QList<FinOption> tabs = {{QStringLiteral("sales"), QStringLiteral("فروش")},
                                          {QStringLiteral("views"), QStringLiteral("بازدید")},
                                          {QStringLiteral("returns"), QStringLiteral("مرجوعی")},
                                          {QStringLiteral("stock"), QStringLiteral("موجودی")}};
    return tabs;
}

// Covers the money columns of columnsOf and also "refunded" and "cancelled_amount", which fromJson
// reads outside the rows. Keys such as "qty", "orders", "views" and "conversion" give false, and
// so does any key not listed.
bool finReportMoneyKey(const QString &key)
{
    static const QStringList keys = {QStringLiteral("revenue"),    QStringLiteral("commission"), QStringLiteral("net"),
                                     QStringLiteral("cost"),       QStringLiteral("price"),      QStringLiteral("cost_value"),
                                     QStringLiteral("sale_value"), QStringLiteral("refunded"),   QStringLiteral("cancelled_amount")};
    return keys.contains(key);
}

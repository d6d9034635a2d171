/*
 * Reads the server's JSON into the values of the commission report and the invoices page. Each
 * fromJson fills one value field by field, and the amounts go through finMoney, which accepts
 * rials or toman. Missing fields fall back to defaults instead of failing, and the lists of sums
 * skip what is not an object.
 */
#include "features/seller/finance/fin_commission.h"

#include "features/seller/finance/fin_common.h"

namespace {
// Treats an empty text like an absent one, so a caller only has to test the optional. The report's
// title, for example, adds its dash and variant only when there is a label to show.
std::optional<QString> commissionNonEmpty(const JsonValue &value)
{
    std::optional<QString> text = Json::stringOrNull(value);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}
} // namespace

FinCommissionLine FinCommissionLine::fromJson(const JsonValue &json)
{
    FinCommissionLine l;
    l.orderNumber = Json::string(Json::at(json, "order_number"));
    l.name = Json::string(Json::at(json, "name"));
    l.variantLabel = commissionNonEmpty(Json::at(json, "variant_label"));
    const JsonValue &quantity = Json::at(json, "quantity");
    // A missing quantity counts as one piece, and 1 is also the fallback for a value that cannot
    // be read.
    l.quantity = quantity.is_null() ? 1 : Json::integer(quantity, 1);
    l.total = finMoney(json, "total");
    l.commissionRate = Json::number(Json::at(json, "commission_rate"));
    l.commissionAmount = finMoney(json, "commission_amount");
    l.sellerAmount = finMoney(json, "seller_amount");
    l.sellerReversedAmount = finMoney(json, "seller_reversed_amount");
    l.settled = Json::boolean(Json::at(json, "settled"));
    l.settledLabel = Json::string(Json::at(json, "settled_label"));
    l.createdAt = Json::date(Json::at(json, "created_at"));
    l.createdAtJalali = commissionNonEmpty(Json::at(json, "created_at_jalali"));
    return l;
}

FinCommissionSummary FinCommissionSummary::fromJson(const JsonValue &json)
{
    FinCommissionSummary s;
    // Both stay unset in the sums of a whole range; CommissionRules::month falls back from label
    // to month.
    s.month = Json::stringOrNull(Json::at(json, "month"));
    s.label = Json::stringOrNull(Json::at(json, "label"));
    s.items = Json::integer(Json::at(json, "items"));
    s.sales = finMoney(json, "sales");
    s.commission = finMoney(json, "commission");
    s.net = finMoney(json, "net");
    return s;
}

QList<FinCommissionSummary> FinCommissionSummary::listOf(const JsonValue &value)
{
    QList<FinCommissionSummary> out;
    if (!value.is_array())
        return out;
    // Skips odd elements without dropping the rest: an object, a null and a number give a list of
    // one.
    for (const JsonValue &e : value)
        if (e.is_object())
            out.append(fromJson(e));
    return out;
}

FinInvoiceSummary FinInvoiceSummary::fromJson(const JsonValue &json)
{
    FinInvoiceSummary s;
    s.id = Json::integer(Json::at(json, "id"));
    s.number = Json::string(Json::at(json, "number"));
    s.commission = finMoney(json, "commission");
    s.fees = finMoney(json, "fees");
    s.vat = finMoney(json, "vat");
    s.total = finMoney(json, "total");
    s.issuedAt = Json::date(Json::at(json, "issued_at"));
    return s;
}

FinInvoiceMonth FinInvoiceMonth::fromJson(const JsonValue &json)
{
    FinInvoiceMonth m;
    m.month = Json::string(Json::at(json, "month"));
    // The month must be read before this line, since it is the fallback for a missing label.
    m.label = Json::string(Json::at(json, "label"), m.month);
    m.issued = Json::boolean(Json::at(json, "issued"));
    // Anything but an object leaves the invoice unset, and key() then answers with the month.
    const JsonValue &invoice = Json::at(json, "invoice");
    if (invoice.is_object())
        m.invoice = FinInvoiceSummary::fromJson(invoice);
    return m;
}

QString FinInvoiceMonth::key() const
{
    // An invoice with id 42 gives "42"; a month without one gives its own key, such as "1403-07".
    return invoice ? QString::number(invoice->id) : month;
}

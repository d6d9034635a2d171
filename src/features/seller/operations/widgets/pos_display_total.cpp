#include "features/seller/operations/widgets/pos_display_total.h"

#include "core/utils/persian.h"
#include "features/seller/operations/models/pos_texts.h"
#include "features/seller/operations/state/pos_state.h"

#include <QVariantList>

namespace {
QVariantMap posSummaryRow(const QString &label, const QString &value, bool bold = false, bool sale = false,
                          bool divider = false)
{
    return QVariantMap{{QStringLiteral("label"), label},  {QStringLiteral("value"), value},
                       {QStringLiteral("bold"), bold},    {QStringLiteral("sale"), sale},
                       {QStringLiteral("divider"), divider}};
}
} // namespace

Rial posDisplayTotal(const PosState &state)
{
    return state.quote ? state.quote->grandTotal : state.estimate();
}

QVariantMap PosSummaryRules::card(const PosState &state)
{
    QVariantList rows;
    const QString label = state.customerLabel();
    if (!label.isEmpty()) {
        const bool isNew = state.quote ? state.quote->customerIsNew : state.isNewCustomer;
        rows << posSummaryRow(PosTexts::summaryCustomer(), isNew ? label + PosTexts::summaryNewCustomer() : label);
    }
    if (!state.quote) {
        rows << posSummaryRow(PosTexts::summaryItems(), Persian::formatNumber(state.itemsCount()));
        rows << posSummaryRow(PosTexts::summaryEstimate(), state.estimate().formatToman(), true);
    } else {
        const PosQuote &q = *state.quote;
        for (const PosQuoteLine &line : q.lines) {
            QString name = line.name;
            if (line.variantLabel && !line.variantLabel->isEmpty())
                name += PosTexts::titleDash() + *line.variantLabel;
            name += PosTexts::summaryTimes() + Persian::formatNumber(line.qty);
            rows << posSummaryRow(name, line.total.formatToman());
        }
        rows << posSummaryRow(PosTexts::summarySubtotal(), q.subtotal.formatToman(), false, false, true);
        if (q.productDiscount.amount != 0)
            rows << posSummaryRow(PosTexts::summaryProductDiscount(),
                                  PosTexts::summaryMinus() + q.productDiscount.formatToman(), false, true);
        if (q.manualDiscount.amount != 0)
            rows << posSummaryRow(PosTexts::summaryManualDiscount(),
                                  PosTexts::summaryMinus() + q.manualDiscount.formatToman(), false, true);
        const QString shipping = q.shippingMethodName ? PosTexts::summaryShippingOf(*q.shippingMethodName)
                                                      : PosTexts::summaryShipping();
        rows << posSummaryRow(shipping, q.shippingTotal.amount == 0 ? PosTexts::summaryFree()
                                                                     : q.shippingTotal.formatToman());
        if (q.taxTotal.amount != 0)
            rows << posSummaryRow(PosTexts::summaryTax(), q.taxTotal.formatToman());
        rows << posSummaryRow(PosTexts::summaryGrandTotal(), q.grandTotal.formatToman(), true, false, true);
    }
    return QVariantMap{
        {QStringLiteral("title"), PosTexts::summaryTitle()},
        {QStringLiteral("loading"), state.quoteLoading},
        {QStringLiteral("rows"), rows},
        {QStringLiteral("error"), state.quoteError.value_or(QString())},
        {QStringLiteral("retry"), PosTexts::summaryRetry()},
    };
}

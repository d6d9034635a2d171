#pragma once
// What the point of sale shows of the order's money: the total of the bottom bar and
// the rows of the summary card (PosSummaryCard.qml).
#include "core/utils/rial.h"

#include <QVariantMap>

struct PosState;

// The quote's grand total while a quote is held, else the estimate.
Rial posDisplayTotal(const PosState &state);

class PosSummaryRules {
public:
    // The card: {loading, rows, error, retry}. rows, top to bottom, each
    // {label, value, bold, sale, divider (a line above it)}: the customer (with
    // " (جدید)" as the quote, else the order, says), then without a quote the count
    // and the estimate, with one the quote's lines, subtotal, discounts that are not
    // zero, shipping ("رایگان" at zero), tax when not zero and the grand total.
    // error: the last failed quote's message, "" for none.
    static QVariantMap card(const PosState &state);
};

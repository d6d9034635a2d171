/*
 * Works out discounts and star ratings as plain values. CommerceRules holds the arithmetic on
 * whole rials; CommerceRulesApi first unwraps what QML passes, turning undefined or null into an
 * absent value, and then calls the same functions.
 */
#include "commerce_rules.h"

#include "core/utils/rial.h"

#include <QJSValue>
#include <cmath>

bool CommerceRules::hasDiscount(qint64 price, std::optional<qint64> oldPrice)
{
    return oldPrice.has_value() && price < *oldPrice;
}

double CommerceRules::discountPercent(qint64 price, std::optional<qint64> oldPrice, std::optional<double> given)
{
    if (given)
        return *given;
    // An old price of 0 would otherwise be a divisor when the price is negative.
    if (!hasDiscount(price, oldPrice) || *oldPrice == 0)
        return 0;
    // Old 200000 and price 150000 give 50000 × 100 / 200000 = 25.
    return double(std::llround(double(*oldPrice - price) * 100.0 / double(*oldPrice)));
}

QStringList CommerceRules::stars(double rating)
{
    QStringList kinds;
    for (int i = 1; i <= 5; ++i) {
        // A rating of 3.5 gives three full stars, a half one (3.5 >= 4 − 0.5) and an empty one.
        kinds << (rating >= i ? QStringLiteral("full")
                  : rating >= i - 0.5 ? QStringLiteral("half")
                                      : QStringLiteral("empty"));
    }
    return kinds;
}

std::optional<qint64> CommerceRulesApi::amount(const QVariant &value)
{
    QVariant v = value;
    if (v.typeId() == qMetaTypeId<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return Rial::fromVariant(v).amount;
}

bool CommerceRulesApi::hasDiscount(const QVariant &price, const QVariant &oldPrice) const
{
    return CommerceRules::hasDiscount(amount(price).value_or(0), amount(oldPrice));
}

double CommerceRulesApi::discountPercent(const QVariant &price, const QVariant &oldPrice, const QVariant &given) const
{
    std::optional<double> percent;
    QVariant g = given;
    if (g.typeId() == qMetaTypeId<QJSValue>())
        g = g.value<QJSValue>().toVariant();
    if (g.isValid() && !g.isNull()) {
        bool ok = false;
        const double d = g.toDouble(&ok);
        // A given value that is no number counts as absent, so the percent is worked out.
        if (ok)
            percent = d;
    }
    return CommerceRules::discountPercent(amount(price).value_or(0), amount(oldPrice), percent);
}

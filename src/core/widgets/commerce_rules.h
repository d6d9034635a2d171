#pragma once
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What the commerce components work out from their inputs before formatting.
struct CommerceRules {
    // A discount exists when an old price is given and the price is strictly below it.
    static bool hasDiscount(qint64 price, std::optional<qint64> oldPrice);
    // The given percent; else, with a discount, (old − price) × 100 / old rounded to
    // an integer, halves away from zero; else 0.
    static double discountPercent(qint64 price, std::optional<qint64> oldPrice, std::optional<double> given);
    // Star i (1..5): "full" when rating >= i, "half" when >= i − 0.5, else "empty".
    static QStringList stars(double rating);
};

// QML's access; amounts are Rial values or numbers of rials, absent ones undefined.
class CommerceRulesApi : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CommerceRules)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE bool hasDiscount(const QVariant &price, const QVariant &oldPrice) const;
    Q_INVOKABLE double discountPercent(const QVariant &price, const QVariant &oldPrice, const QVariant &given) const;
    Q_INVOKABLE QStringList stars(double rating) const { return CommerceRules::stars(rating); }

private:
    static std::optional<qint64> amount(const QVariant &value);
};

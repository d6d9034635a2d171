#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What the commerce components compute from their inputs: discount, stars, badge and
// rating texts. Everything shown goes through the Persian formatting helpers.
struct WidgetFormat {
    // "" below 1, the Persian number up to 99, "۹۹+" from 100 on.
    static QString countBadge(qint64 count);
    // A discount exists when an old price is given and the price is strictly below it.
    static bool hasDiscount(qint64 price, std::optional<qint64> oldPrice);
    // The given percent, else (old − price) × 100 / old rounded half away from zero;
    // 0 without a discount.
    static double discountPercent(qint64 price, std::optional<qint64> oldPrice, std::optional<double> given);
    // Star i (1..5): "full" when rating >= i, "half" when >= i − 0.5, else "empty".
    static QStringList stars(double rating);
    // The rating with exactly one decimal in Persian digits: ASCII point for the stars'
    // value, U+066B for the rating chip.
    static QString ratingValue(double rating);
    static QString ratingChipValue(double rating);

    // Interim formatting (Persian digits, grouping, toman, percent, countdown).
    static QString persianDigits(const QString &text);
    static QString formatNumber(double value, bool integer);
    static QString toman(qint64 rials, bool withUnit);
    static QString compactToman(qint64 rials, bool withUnit);
    static QString percent(double value);
    static QString countdown(qint64 milliseconds, bool alwaysHours);
};

// QML's access to the above.
class WidgetFormatApi : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(WidgetFormat)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString countBadge(double count) const { return WidgetFormat::countBadge(qint64(count)); }
    Q_INVOKABLE bool hasDiscount(double price, const QVariant &oldPrice) const;
    Q_INVOKABLE double discountPercent(double price, const QVariant &oldPrice, const QVariant &given) const;
    Q_INVOKABLE QStringList stars(double rating) const { return WidgetFormat::stars(rating); }
    Q_INVOKABLE QString ratingValue(double rating) const { return WidgetFormat::ratingValue(rating); }
    Q_INVOKABLE QString ratingChipValue(double rating) const { return WidgetFormat::ratingChipValue(rating); }
    Q_INVOKABLE QString number(double value) const { return WidgetFormat::formatNumber(value, value == qint64(value)); }
    Q_INVOKABLE QString digits(const QString &text) const { return WidgetFormat::persianDigits(text); }
    Q_INVOKABLE QString toman(double rials, bool withUnit = true) const { return WidgetFormat::toman(qint64(rials), withUnit); }
    Q_INVOKABLE QString compactToman(double rials, bool withUnit = true) const
    {
        return WidgetFormat::compactToman(qint64(rials), withUnit);
    }
    Q_INVOKABLE QString percent(double value) const { return WidgetFormat::percent(value); }
    Q_INVOKABLE QString countdown(double milliseconds, bool alwaysHours = false) const
    {
        return WidgetFormat::countdown(qint64(milliseconds), alwaysHours);
    }

private:
    static std::optional<qint64> optionalAmount(const QVariant &value);
};

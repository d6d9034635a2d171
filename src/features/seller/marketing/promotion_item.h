#pragma once
// One variant of a flash sale as the marketing API sends it, and the rules of the
// values a seller gives it (a special price in toman and a sales quota, each optional).
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "core/utils/rial.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ApiException;

struct SellerPromotionItem {
    qint64 id = 0;
    QString productName;
    std::optional<QString> variantLabel; // none when empty
    std::optional<QString> sku;          // none when empty
    std::optional<ApiImage> image;
    Rial price;                          // the regular price
    std::optional<Rial> specialPrice;
    std::optional<qint64> specialPriceToman;
    std::optional<double> discountPercent;
    std::optional<qint64> quota;         // none: no quota
    qint64 sold = 0;
    bool canEdit = true;
    bool canDelete = true;

    static SellerPromotionItem fromJson(const JsonValue &json);
    // Sold over the quota, 0..1; none without a quota above 0.
    std::optional<double> soldRatio() const;
};

Q_DECLARE_METATYPE(SellerPromotionItem)

// What the values sheet gives: none in a field left empty.
struct ItemValues {
    std::optional<qint64> specialPriceToman;
    std::optional<qint64> quota;
    bool operator==(const ItemValues &) const = default;
};

// The two fields of the values sheet read as typed. Each is empty (none: the
// festival's own discount, no quota), a number, or unreadable; an unreadable or too
// large text is an error under its field and the sheet sends nothing.
struct ItemValuesCheck {
    std::optional<QString> specialPriceError;
    std::optional<QString> quotaError;
    ItemValues values; // meaningful only when ok()
    bool ok() const { return !specialPriceError && !quotaError; }
};

struct ItemValuesRules {
    // None, or the message under the special price: a number must be at least 1 and,
    // when the regular price is at least one toman, below it in whole toman.
    static std::optional<QString> specialPriceError(const QString &text, Rial regular);
    // None, or the message under the quota: a number must not be below the sold count.
    static std::optional<QString> quotaError(const QString &text, qint64 sold);
    static ItemValuesCheck check(const QString &specialText, const QString &quotaText, Rial regular, qint64 sold);

    // "product — label", or the product alone without a label.
    static QString heading(const QString &productName, const std::optional<QString> &variantLabel);
    // The first server message of a refused add or edit under "special_price_toman",
    // "special_price", "variant_id", then "quota"; else the failure's own message.
    static QString failureMessage(const ApiException &error);

    // "۳ از ۱۰ فروخته شده", or "۳ فروخته شده · بدون سهمیه" without a quota.
    static QString salesText(const SellerPromotionItem &item);
    // The card's menu: [{value, label}] by the item's flags.
    static QVariantList menu(const SellerPromotionItem &item);
    // A card: {id, productName, detail ("label · SKU"), image, price, specialPrice (rials;
    // -1 without), regularText, discountPercent (-1 without), ratio (-1: no bar),
    // salesText, canEdit, menu}.
    static QVariantMap row(const SellerPromotionItem &item);
    static QString key(const SellerPromotionItem &item);
};

// The values sheet's validators, for QML: the message, or an empty text.
class PromotionItemRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PromotionItemRules)
    QML_SINGLETON
public:
    using QObject::QObject;
    // `regular` in rials.
    Q_INVOKABLE QString specialPriceError(const QString &text, const QVariant &regular) const;
    Q_INVOKABLE QString quotaError(const QString &text, qint64 sold) const;
};

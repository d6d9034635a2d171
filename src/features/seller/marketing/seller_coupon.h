#pragma once
// A discount code of the shop as the marketing API sends it, the body that creates or
// changes one, and the normalising of coupon types.
#include "core/api/json.h"
#include "features/seller/marketing/marketing_types.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

struct CouponType {
    // "fixed" -> "amount"; "amount" and "free_shipping" stay; anything else -> "percent".
    static QString normalise(const QString &type);
    // The label of a normalised type.
    static QString labelOf(const QString &normalisedType);
};

struct SellerCoupon {
    qint64 id = 0;
    QString code;
    std::optional<QString> name;
    QString type = QStringLiteral("percent");
    QString typeLabel;
    std::optional<qint64> value;          // percent; or an amount in rials when valueToman is absent
    std::optional<qint64> valueToman;
    std::optional<qint64> minOrderToman;
    std::optional<qint64> maxDiscountToman;
    std::optional<qint64> usageLimit;     // none: unlimited
    std::optional<qint64> perUserLimit;
    qint64 usedCount = 0;
    QString scope = QStringLiteral("all");
    QList<MarketingProductRef> products;
    QList<MarketingProductRef> excludedProducts;
    std::optional<QDateTime> startsAt;
    std::optional<QDateTime> endsAt;
    bool isActive = true;
    bool isPublic = false;
    bool firstOrderOnly = false;
    bool excludeDiscounted = false;
    QString status;
    QString statusLabel;
    std::optional<QString> statusColor;
    QString summary;
    bool canEdit = true;
    bool canDelete = true;
    bool canDeactivate = false;

    static SellerCoupon fromJson(const JsonValue &json);
    // Used over the limit, 0..1; none without a limit above 0.
    std::optional<double> usageRatio() const;
    // The amount of an amount coupon in toman: value_toman, else value (rials) / 10.
    std::optional<qint64> amountToman() const;
};

Q_DECLARE_METATYPE(SellerCoupon)

struct CouponInput {
    std::optional<QString> code; // none: the stored code stays
    QString name;
    QString type = QStringLiteral("percent");
    std::optional<qint64> value;
    std::optional<qint64> valueToman;
    std::optional<qint64> minOrderToman;
    std::optional<qint64> maxDiscountToman;
    std::optional<qint64> usageLimit;
    std::optional<qint64> perUserLimit;
    QString scope = QStringLiteral("all");
    QList<qint64> productIds;
    QList<qint64> excludedProductIds;
    std::optional<QDateTime> startsAt;
    std::optional<QDateTime> endsAt;
    bool isActive = true;
    bool isPublic = false;
    bool firstOrderOnly = false;
    bool excludeDiscounted = false;

    static QString normaliseCode(const QString &text);
    static bool isValidCode(const QString &text);
    JsonValue toJson() const;
};

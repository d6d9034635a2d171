#pragma once
// The shop's shipping: the options the server offers for a method (calculation types
// with the fields each needs, services, provinces, limits), who ships the orders, the
// methods with their tiers, the body of a method's save and the shop's shipping
// settings. Amounts are read in rials and sent in toman; tier costs are held in toman.
#include "core/api/json.h"
#include "core/utils/rial.h"
#include "features/seller/operations/models/ops_named_ref.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// One way of calculating a method's cost; the form shows the fields its flags name.
struct ShippingCalcType {
    QString key;
    QString label; // the key when the server gives none
    bool usesBaseCost = false;
    bool usesCostPerKg = false;
    bool usesTiers = false;
    std::optional<QString> tierUnit; // "gram" or "toman"

    static ShippingCalcType fromJson(const JsonValue &json);
    bool operator==(const ShippingCalcType &) const = default;
};

// A key with its Persian label (a shipping service).
struct OpsKeyLabel {
    QString key;
    QString label; // the key when the server gives none

    static OpsKeyLabel fromJson(const JsonValue &json);
    bool operator==(const OpsKeyLabel &) const = default;
};

// Who ships the shop's orders: "seller" or "platform", with the platform's note.
struct ShippingFulfilment {
    QString mode = QStringLiteral("seller");
    std::optional<QString> note;

    // Any value: one that is not an object is the seller's own shipping without a note.
    static ShippingFulfilment fromJson(const JsonValue &json);
    bool isPlatform() const { return mode == u"platform"; }
    bool operator==(const ShippingFulfilment &) const = default;
};

struct ShippingOptionsData {
    static constexpr qint64 defaultDaysMax = 60;
    static constexpr qint64 defaultTiersMax = 20;

    QList<ShippingCalcType> calcTypes;
    QList<OpsKeyLabel> services; // "codes"
    QList<OpsNamedRef> provinces;
    qint64 daysMax = defaultDaysMax;
    qint64 tiersMax = defaultTiersMax;
    ShippingFulfilment fulfilment;

    static ShippingOptionsData fromJson(const JsonValue &json);
    // The first type with the key; none when no type has it.
    std::optional<ShippingCalcType> calcType(const QString &key) const;
    bool hasService(const QString &key) const;
};

// "گرم" for grams, "تومان" for anything else.
QString tierUnitLabelOf(const std::optional<QString> &unit);

// One step of a tiered cost: up to a bound (grams or toman), the cost in toman.
struct ShippingTier {
    qint64 upTo = 0;
    qint64 costToman = 0;

    // "cost_toman", else the rials of "cost" divided by ten.
    static ShippingTier fromJson(const JsonValue &json);
    JsonValue toJson() const;
    bool operator==(const ShippingTier &) const = default;
};

struct SellerShippingMethod {
    qint64 id = 0;
    QString name;
    QString code;
    QString codeLabel; // the code when the server gives none
    std::optional<QString> description;
    std::optional<QList<qint64>> provinceIds; // none when not a list
    QString coverageLabel;
    QString calcType = QStringLiteral("flat");
    QString calcTypeLabel;
    Rial baseCost;
    Rial costPerKg;
    std::optional<Rial> freeOver;
    std::optional<Rial> maxOrderTotal;
    QList<ShippingTier> tiers;
    qint64 minDays = 1;
    qint64 maxDays = 3;
    std::optional<QString> deliveryEstimate;
    std::optional<qint64> maxWeight; // grams
    bool codAllowed = false;
    bool active = true;
    qint64 sort = 0;
    std::optional<QString> deleteBlocker;
    bool mayEdit = true;
    bool mayDelete = true;

    static SellerShippingMethod fromJson(const JsonValue &json);
    // No province list, or an empty one: every province.
    bool allProvinces() const { return !provinceIds || provinceIds->isEmpty(); }
    bool operator==(const SellerShippingMethod &) const = default;
};
Q_DECLARE_METATYPE(SellerShippingMethod)

struct ShippingMethodsPage {
    QList<SellerShippingMethod> methods;
    ShippingFulfilment fulfilment; // meta "fulfilment"
    bool hasActive = false;        // meta "has_active"
};

// The body of a method's save; toJson writes the keys in the server's order.
struct ShippingMethodInput {
    static constexpr qint64 sortMax = 65535;

    QString name;
    QString code;
    QString calcType;
    QString description;
    std::optional<QList<qint64>> provinceIds;
    qint64 baseCostToman = 0;
    qint64 costPerKgToman = 0;
    QList<ShippingTier> tiers;
    std::optional<qint64> freeOverToman;
    std::optional<qint64> maxOrderTotalToman;
    qint64 minDays = 1;
    qint64 maxDays = 3;
    std::optional<qint64> maxWeight;
    bool codAllowed = false;
    bool active = true;
    qint64 sort = 0;
    bool sendsTiers = false;

    // Name and description trimmed (a blank description is null), no or no province
    // ids null, "tiers" only when sent, the sort at most 65535.
    JsonValue toJson() const;
};

struct ShippingSettingsData {
    std::optional<Rial> freeShippingOver;
    std::optional<qint64> preparationDays; // none: the site's default applies
    qint64 defaultPreparationDays = 2;
    std::optional<QString> returnAddress;
    std::optional<QString> returnInstructions;
    std::optional<QString> shopAddress;
    ShippingFulfilment fulfilment;

    static ShippingSettingsData fromJson(const JsonValue &json);
};

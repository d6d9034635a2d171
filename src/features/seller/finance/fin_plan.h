#pragma once
// The shop's subscription: the current plan, the plans on offer with the ways to pay
// for them, a purchase's outcome, and the payments of past purchases.
#include "core/api/json.h"
#include "core/utils/rial.h"
#include "features/seller/finance/fin_common.h"
#include "shared/payment/payment_models.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The plan the shop has now.
struct FinCurrentPlan {
    QString name;
    std::optional<QString> expiresAtJalali; // as the server writes it; none when empty
    std::optional<qint64> daysLeft;
    bool active = false;
    std::optional<qint64> productLimit;     // none: no limit

    // None unless the value is an object.
    static std::optional<FinCurrentPlan> fromJson(const JsonValue &value);
};

// One plan on offer.
struct FinPlan {
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    qint64 periodDays = 0;
    std::optional<qint64> productLimit;     // none: unlimited
    std::optional<double> commissionRate;   // percent
    QStringList features;
    bool isFree = false;
    bool isCurrent = false;
    bool walletAffordable = false;          // the withdrawable balance covers the price
    Rial price;

    static FinPlan fromJson(const JsonValue &json);
};

// An online gateway the purchase may go through.
struct FinGateway {
    qint64 id = 0;
    QString name;

    static FinGateway fromJson(const JsonValue &json);
};

// The whole answer of the plans page.
struct FinPlansInfo {
    std::optional<FinCurrentPlan> current;
    QString modeLabel;
    std::optional<QString> explanationTitle;
    std::optional<QString> explanationBody;
    std::optional<QString> explanationColor; // a tone word
    std::optional<double> commissionRate;
    Rial feePerSale;
    QList<FinPlan> plans;
    Rial walletAvailable;
    bool inDebt = false;
    QList<FinGateway> gateways;
    QList<FinOption> methods; // as the server sent them ("gateway", "wallet")

    static FinPlansInfo fromJson(const JsonValue &data);
    std::optional<FinPlan> plan(qint64 id) const;
};

// A purchase's outcome: activated at once, or a payment to make at a gateway.
struct FinPurchaseResult {
    bool activated = false;
    std::optional<FinCurrentPlan> current;
    std::optional<PayLink> payLink;

    static FinPurchaseResult fromJson(const JsonValue &data);
};

// One payment of a past purchase. Optional texts are trimmed; empty ones are none.
struct FinPlanPayment {
    QString source = QStringLiteral("gateway");
    QString sourceLabel;
    QString planName = QStringLiteral("اشتراک");
    Rial amount; // rials only
    QString status;
    QString statusLabel;
    std::optional<QString> statusColor;
    std::optional<QString> refId;
    std::optional<QString> cardNumber;
    std::optional<QString> gateway;
    std::optional<QString> description;
    std::optional<QString> createdAtJalali;

    bool isWallet() const { return source == u"wallet"; }
    static FinPlanPayment fromJson(const JsonValue &json);
};

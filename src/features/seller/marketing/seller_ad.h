#pragma once
// The shop's paid product ads as the marketing API sends them: a bought ad, the
// request to buy one (its body and its signature), the server's price for a request,
// the placements and products on offer, and the answer of a purchase or a
// cancellation with the wallet it leaves.
#include "core/api/json.h"
#include "core/utils/rial.h"
#include "features/seller/marketing/marketing_types.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// A wallet object's balance: "available" in rials, else "available_toman" × 10;
// none when neither is there or the value is not an object.
std::optional<Rial> walletOf(const JsonValue &value);

struct SellerAd {
    qint64 id = 0;
    QString placement;
    QString placementLabel;
    std::optional<QString> categoryName;
    std::optional<MarketingProductRef> product;
    std::optional<QDateTime> startsAt;
    std::optional<QDateTime> endsAt;
    std::optional<QString> startDateJalali;
    std::optional<QString> endDateJalali;
    qint64 days = 0;
    Rial cost;
    Rial refundedAmount; // given back to the wallet so far
    Rial refundable;     // what a cancellation now would give back
    QString status;
    QString statusLabel;
    std::optional<QString> statusColor;
    std::optional<QString> reason;
    qint64 impressions = 0;
    qint64 clicks = 0;
    double ctr = 0; // a percentage
    bool canCancel = false;
    std::optional<QString> notice;
    std::optional<Rial> refundedNow;

    static SellerAd fromJson(const JsonValue &json);
};
Q_DECLARE_METATYPE(SellerAd)

struct AdRequest {
    QString placement;
    qint64 productId = 0;
    QString startDate; // the Tehran date, "2024-03-20"
    int days = 0;

    JsonValue toJson() const;
    // "placement|product|start|days": two requests of one signature buy the same thing.
    QString signature() const;
    bool operator==(const AdRequest &) const = default;
};

struct AdQuote {
    QString placementLabel;
    std::optional<QDateTime> startsAt;
    std::optional<QDateTime> endsAt;
    qint64 days = 0;
    Rial dailyPrice;
    Rial cost;
    Rial walletAvailable;
    bool sufficientBalance = true;
    bool needsApproval = false;

    static AdQuote fromJson(const JsonValue &json);
};

struct AdPlacementOption {
    QString key;
    QString label;
    Rial dailyPrice;
    bool available = true;
    bool needsCategory = false;

    static AdPlacementOption fromJson(const JsonValue &json);
};

struct AdOptions {
    bool enabled = true;
    bool approvalRequired = false;
    int maxDays = 60; // 1 … 3650
    std::optional<QString> today;
    QList<AdPlacementOption> placements;
    QList<MarketingProductRef> products;
    Rial walletAvailable;
    std::optional<QString> disabledMessage; // only for a switched-off feature

    static AdOptions fromJson(const JsonValue &json);
    // What a shop whose ads are switched off is offered: nothing, with the server's message.
    static AdOptions disabled(const QString &message);
};

struct AdResult {
    SellerAd ad;
    std::optional<Rial> wallet;
};

// What a refusal for lack of money tells: "required" and "available" in rials, else
// their "_toman" keys × 10 (0 when neither).
struct AdShortfall {
    Rial required;
    Rial available;
    // Set only when the error object's "reason" is "insufficient_balance".
    static std::optional<AdShortfall> of(const JsonValue &errorObject);
};

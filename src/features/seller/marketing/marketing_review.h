#pragma once
// Buyers' reviews as the marketing API sends them: a product review and a shop
// rating, each with the seller's public reply and whether the seller may write one;
// the reply itself; the filter of a review list; and the shop's rating summary of the
// shop reviews' meta.
#include "core/api/json.h"
#include "features/seller/marketing/marketing_types.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

// The seller's or the marketplace's answer to a review.
struct MarketingReply {
    QString body;
    std::optional<QDateTime> at;

    // A text with something in it: that text, no time. An object with a non-blank
    // "body": the body trimmed and its "at". Anything else: none.
    static std::optional<MarketingReply> fromJson(const JsonValue &value);
    // The typed text, stamped with the device's time (an answer without the review).
    static MarketingReply typedNow(const QString &text);
    bool operator==(const MarketingReply &) const = default;
};

// A buyer's review of one of the products the seller sells.
struct SellerProductReview {
    qint64 id = 0;
    std::optional<MarketingProductRef> product;
    std::optional<MarketingReply> storeReply;
    QString userName;
    int rating = 0; // 0..5
    std::optional<QString> title;
    QString body;
    QStringList pros;
    QStringList cons;
    std::optional<bool> recommended; // none: the buyer did not say
    bool verifiedPurchase = false;
    QString status;
    QString statusLabel;
    std::optional<QString> statusColor;
    std::optional<MarketingReply> reply;
    // "can_reply" when sent, else the "reply" action (false without one).
    bool canReply = false;
    std::optional<QDateTime> createdAt;

    static SellerProductReview fromJson(const JsonValue &json);
    SellerProductReview withReply(const QString &text) const;
};

// A buyer's rating of the shop after an order.
struct ShopReview {
    qint64 id = 0;
    int rating = 0; // 0..5
    QString body;
    QString buyerName;
    std::optional<QString> orderNumber;
    QString status;
    QString statusLabel;
    std::optional<QString> statusColor;
    std::optional<MarketingReply> reply;
    // The "reply" action; without one, approved ratings only.
    bool canReply = false;
    std::optional<QDateTime> createdAt;

    static ShopReview fromJson(const JsonValue &json);
    ShopReview withReply(const QString &text) const;
};

Q_DECLARE_METATYPE(SellerProductReview)
Q_DECLARE_METATYPE(ShopReview)

// One filter of a review list; the default narrows nothing.
struct MarketingReviewFilter {
    std::optional<int> rating; // 1..5
    bool unanswered = false;
    std::optional<QString> status;

    // A clear flag empties its part whatever else is given; a given value replaces the
    // old one; an absent one keeps it.
    MarketingReviewFilter copyWith(std::optional<int> rating = std::nullopt, std::optional<QString> status = std::nullopt,
                                   std::optional<bool> unanswered = std::nullopt, bool clearRating = false,
                                   bool clearStatus = false) const;
    bool isDefault() const { return !rating && !unanswered && !status; }
    bool operator==(const MarketingReviewFilter &) const = default;
};

// The shop's ratings as the shop reviews' meta sums them up.
struct ShopReviewsSummary {
    double average = 0.0;
    qint64 count = 0;
    qint64 unanswered = 0;

    static ShopReviewsSummary fromMeta(const JsonValue &meta);
};

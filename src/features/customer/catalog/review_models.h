#pragma once
// A product's reviews and questions as the server sends them (also the customer's
// own reviews, with the product reference and moderation status).
#include "core/api/json.h"
#include "features/customer/catalog/catalog_texts.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// A reply of the seller (or of the marketplace) to a review.
struct SellerReply {
    QString body;

    // None unless the value is an object with a non-empty "body".
    static std::optional<SellerReply> fromJson(const JsonValue &value);
    bool operator==(const SellerReply &) const = default;
};

struct Review {
    qint64 id = 0;
    QString userName;
    double rating = 0.0;
    std::optional<QString> title;
    QString body;
    QStringList pros;
    QStringList cons;
    std::optional<bool> recommended;
    bool verifiedPurchase = false;
    int helpful = 0;
    int unhelpful = 0;
    std::optional<QString> myVote; // "up" or "down"
    std::optional<SellerReply> sellerReply;
    std::optional<SellerReply> storeReply;
    std::optional<QDateTime> createdAt;
    std::optional<QString> status;
    std::optional<QString> statusLabel;
    std::optional<QString> productName;
    std::optional<QString> productSlug;
    std::optional<QString> productImage;

    static Review fromJson(const JsonValue &object);
    // The same review with other vote counts and own vote.
    Review copyWith(int helpful, int unhelpful, std::optional<QString> myVote) const;
    bool operator==(const Review &) const = default;
};

struct Answer {
    QString body;
    bool official = false; // by the marketplace's staff or the seller
    std::optional<QString> userName;

    static Answer fromJson(const JsonValue &object);
    bool operator==(const Answer &) const = default;
};

struct Question {
    QString userName;
    QString body;
    QList<Answer> answers;
    std::optional<QDateTime> createdAt;

    static Question fromJson(const JsonValue &object);
    bool operator==(const Question &) const = default;
};

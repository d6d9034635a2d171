#pragma once
// The public content around the catalogue: shops, the blog, guest order tracking,
// shop reviews, public coupons with the promotions page, and the FAQ. Several
// fields accept an alternative key, because the same record reaches the client
// from different server screens.
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "core/utils/rial.h"
#include "features/customer/catalog/product_models.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

struct SellerCard {
    qint64 id = 0;
    QString shopName;
    QString slug;
    std::optional<ApiImage> logo;
    std::optional<ApiImage> banner;
    RatingInfo rating;
    int productsCount = 0;
    int followersCount = 0;
    std::optional<QString> scoreLabel;
    std::optional<QString> since; // shown as the server writes it
    std::optional<QString> description;

    static SellerCard fromJson(const JsonValue &object);
    bool operator==(const SellerCard &) const = default;
};

struct SellerVacation {
    std::optional<QDateTime> until;
    std::optional<QString> message;

    // None for a value that is not an object.
    static std::optional<SellerVacation> fromJson(const JsonValue &value);
    bool operator==(const SellerVacation &) const = default;
};

// The answer of GET /sellers/{slug}.
struct SellerDetail {
    SellerCard card;
    QList<QPair<QString, QString>> legal; // in the server's order
    std::optional<SellerVacation> vacation;
    std::optional<bool> following; // none for a guest

    static SellerDetail fromJson(const JsonValue &object);
    bool operator==(const SellerDetail &) const = default;
};

// A customer's review of a shop.
struct SellerReview {
    QString userName;
    double rating = 0.0;
    QString body;
    std::optional<QDateTime> createdAt;

    static SellerReview fromJson(const JsonValue &object);
    bool operator==(const SellerReview &) const = default;
};

struct PostCard {
    qint64 id = 0;
    QString title;
    QString slug;
    QString excerpt;
    std::optional<ApiImage> cover;
    std::optional<QString> categoryName;
    std::optional<QDateTime> publishedAt;
    std::optional<qint64> readingMinutes;

    static PostCard fromJson(const JsonValue &object);
    bool operator==(const PostCard &) const = default;
};

struct PostComment {
    qint64 id = 0;
    QString userName;
    QString body;
    std::optional<QDateTime> createdAt;
    QList<PostComment> replies; // to any depth

    static PostComment fromJson(const JsonValue &object);
    bool operator==(const PostComment &) const = default;
};

// The answer of GET /blog/{slug}.
struct PostDetail {
    PostCard card;
    QString bodyHtml;
    QStringList tags;
    QList<PostComment> comments;
    bool commentsAllowed = true;
    QList<PostCard> related;

    static PostDetail fromJson(const JsonValue &object);
    bool operator==(const PostDetail &) const = default;
};

struct BlogCategory {
    QString name;
    QString slug;

    static BlogCategory fromJson(const JsonValue &object);
    bool operator==(const BlogCategory &) const = default;
};

struct TrackHistory {
    QString status;
    QString label;
    std::optional<QString> note;
    std::optional<QDateTime> at;

    static TrackHistory fromJson(const JsonValue &object);
    bool operator==(const TrackHistory &) const = default;
};

struct TrackParcel {
    QString number;
    std::optional<QString> sellerName;
    QString statusLabel;
    std::optional<QString> carrier;
    std::optional<QString> trackingCode;
    std::optional<QString> trackingUrl;
    std::optional<QDateTime> shippedAt;
    std::optional<QDateTime> deliveredAt;
    std::optional<QString> trackingStatus;
    std::optional<QString> pickup;

    static TrackParcel fromJson(const JsonValue &object);
    bool operator==(const TrackParcel &) const = default;
};

// The answer of POST /orders/track: read from the data's "order" object when there
// is one, else from the data itself.
struct TrackedOrder {
    QString number;
    QString statusLabel;
    std::optional<QString> statusColor;
    std::optional<QDateTime> placedAt;
    std::optional<Rial> grandTotal;
    int itemsCount = 0;
    QList<TrackHistory> history;
    QList<TrackParcel> parcels;

    static TrackedOrder fromJson(const JsonValue &object);
    bool operator==(const TrackedOrder &) const = default;
};

// A coupon that a seller publishes to all customers.
struct PublicCoupon {
    QString code;
    QString title;
    QString label;
    QStringList conditions;
    std::optional<QDateTime> endsAt;
    std::optional<QString> shopName;
    std::optional<QString> shopSlug;

    static PublicCoupon fromJson(const JsonValue &object);
    bool operator==(const PublicCoupon &) const = default;
};

// The promotions page: the active promotions and the public coupons.
struct PromotionsData {
    QList<Promotion> promotions;
    QList<PublicCoupon> coupons;

    bool operator==(const PromotionsData &) const = default;
};

struct FaqItem {
    QString question;
    QString answerHtml;

    static FaqItem fromJson(const JsonValue &object);
    bool operator==(const FaqItem &) const = default;
};

struct FaqGroup {
    QString title;
    QList<FaqItem> items;

    static FaqGroup fromJson(const JsonValue &object);
    bool operator==(const FaqGroup &) const = default;
};

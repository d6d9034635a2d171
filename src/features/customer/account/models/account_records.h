/*
 * Plain value types that carry account data from the API to the screens. Each record has a static
 * fromJson that builds it, and defaulted members that give a usable value before anything has
 * loaded. Optionals mark what the server may leave out, so test them before use. Nearly all
 * records compare member by member, which lets a caller tell whether a reload changed anything.
 */
#pragma once
// The smaller records of the customer's account: stock and price alerts, in-app
// notifications and their channel settings, loyalty points, the wallet, the referral
// programme and the re-authentication that guards a contact change.
#include "core/api/json.h"
#include "core/utils/rial.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// The product is described by copied name, slug and image, so an alert can be shown without
// loading the product itself.
struct ProductAlert {
    qint64 id = 0;
    QString type; // "price_drop" or "back_in_stock"
    // Empty when the server gave no target, or null.
    std::optional<Rial> targetPrice;
    QString productName;
    std::optional<QString> productSlug;
    std::optional<QString> imageUrl;
    std::optional<QString> variantLabel;
    std::optional<QDateTime> createdAt;

    static ProductAlert fromJson(const JsonValue &object);
    QString typeLabel() const;
    bool operator==(const ProductAlert &) const = default;
};

// Read state is not stored separately but follows from readAt. Equality includes that time, so a
// copy marked as read differs from its unread original.
struct AppNotification {
    QString id;
    QString title;
    QString body;
    // Type and id name what the notification is about; both may be absent, independently of url.
    std::optional<QString> targetType;
    std::optional<QString> targetId;
    std::optional<QString> url;
    std::optional<QDateTime> readAt; // none: unread
    std::optional<QDateTime> createdAt;

    static AppNotification fromJson(const JsonValue &object);
    bool isRead() const { return readAt.has_value(); }
    // A read copy: an absent read time becomes now; a read one keeps its time.
    AppNotification markRead() const;
    bool operator==(const AppNotification &) const = default;
};

// The switches start on, matching the fallback that fromJson uses for missing keys.
struct NotificationPrefs {
    bool orders = true;
    bool promotions = true;
    bool stockAlerts = true;
    bool support = true;

    // From the answer's "settings" object when it has one, else from the answer.
    static NotificationPrefs fromJson(const JsonValue &object);
    JsonValue toJson() const;
    // Pass std::nullopt for each switch that should keep its value.
    NotificationPrefs copyWith(std::optional<bool> orders, std::optional<bool> promotions,
                               std::optional<bool> stockAlerts, std::optional<bool> support) const;
    bool operator==(const NotificationPrefs &) const = default;
};

// The defaults describe a programme in which nothing can be redeemed.
struct PointsRedeem {
    bool available = false;
    qint64 minPoints = 0;
    qint64 maxPoints = 0;
    Rial pointValue; // the worth of one point

    static PointsRedeem fromJson(const JsonValue &value);
    // Plain multiplication: 250 points worth 100 rials each give 25,000 rials. It checks neither
    // available nor the minimum and maximum, so the caller must do that first.
    Rial valueOf(qint64 points) const { return pointValue * points; }
    bool operator==(const PointsRedeem &) const = default;
};

struct PointsTransaction {
    qint64 points = 0; // negative when spent
    QString description;
    QString reasonLabel;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> expiresAt;

    static PointsTransaction fromJson(const JsonValue &object);
    // Falls back from reasonLabel to description to a text chosen by the sign of points.
    QString title() const;
    bool operator==(const PointsTransaction &) const = default;
};

struct PointsInfo {
    bool enabled = true;
    qint64 balance = 0;
    Rial value;
    // Kept as raw JSON, so rules without a field of their own are still available; it is an object
    // even when the server sends none.
    JsonValue rules = JsonValue::object();
    PointsRedeem redeem;
    QList<PointsTransaction> transactions;

    static PointsInfo fromJson(const JsonValue &object);
    std::optional<qint64> expiryDays() const;
    bool operator==(const PointsInfo &) const = default;
};

// Carries only the server's message; a new balance has to be loaded through PointsInfo.
struct PointsRedeemResult {
    QString message;
    static PointsRedeemResult fromJson(const JsonValue &object);
};

struct WalletTransaction {
    QString typeLabel;
    Rial amount; // negative for a debit
    QString description;
    std::optional<QDateTime> createdAt;
    Rial balanceAfter;

    static WalletTransaction fromJson(const JsonValue &object);
    // The sign alone decides, and an amount of 0 counts as a credit.
    bool isCredit() const { return amount.amount >= 0; }
    bool operator==(const WalletTransaction &) const = default;
};

struct WalletInfo {
    Rial balance;
    QList<WalletTransaction> transactions;

    static WalletInfo fromJson(const JsonValue &object);
    bool operator==(const WalletInfo &) const = default;
};

struct ReferralInvite {
    QString name;
    std::optional<QDateTime> joinedAt;
    // False as well when the server does not say.
    bool rewarded = false;

    static ReferralInvite fromJson(const JsonValue &object);
    bool operator==(const ReferralInvite &) const = default;
};

struct ReferralInfo {
    QString code;
    QString url;
    QString shareText;
    QList<ReferralInvite> invited;
    qint64 rewardPoints = 0;

    static ReferralInfo fromJson(const JsonValue &object);
    bool operator==(const ReferralInfo &) const = default;
};

// passwordWay and codeWay are independent flags, so a screen must cope with both, one or neither
// being offered.
struct ReauthStatus {
    bool reauthed = false;
    bool passwordWay = false;
    bool codeWay = false;
    std::optional<QString> codeChannel; // "email", else the mobile number

    static ReauthStatus fromJson(const JsonValue &object);
    bool operator==(const ReauthStatus &) const = default;
};

// Makes these three records usable as QVariant contents. The macro needs the complete type and
// must stand outside any namespace.
Q_DECLARE_METATYPE(ProductAlert)
Q_DECLARE_METATYPE(AppNotification)
Q_DECLARE_METATYPE(NotificationPrefs)

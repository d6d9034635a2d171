#pragma once
#include "core/api/json.h"
#include "core/utils/rial.h"

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// Who is using the application: the session state every screen and the router
// watch, the signed-in user, the badge numbers of the profile and the account's
// roles. All values are immutable and read tolerantly from the server's JSON.

// The session's status, in this order.
enum class AuthStatus { unknown, guest, authenticated };

// The badge numbers that come with the profile ("counts").
struct UserCounts {
    Q_GADGET
    QML_VALUE_TYPE(userCounts)
    Q_PROPERTY(qint64 cart MEMBER cart CONSTANT)
    Q_PROPERTY(qint64 wishlist MEMBER wishlist CONSTANT)
    Q_PROPERTY(qint64 unreadNotifications MEMBER unreadNotifications CONSTANT)
public:
    qint64 cart = 0;
    qint64 wishlist = 0;
    qint64 unreadNotifications = 0;

    // Accepts any value: a missing or non-object value gives zero counts.
    static UserCounts fromJson(const JsonValue &json);
    JsonValue toJson() const;
    bool operator==(const UserCounts &) const = default;
};

// The signed-in user (the "user" object of the profile).
struct User {
    Q_GADGET
    QML_VALUE_TYPE(user)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString mobile READ mobileText CONSTANT)
    Q_PROPERTY(QString email READ emailText CONSTANT)
    Q_PROPERTY(QString avatar READ avatarText CONSTANT)
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(QString initials READ initials CONSTANT)
    Q_PROPERTY(bool hasPassword MEMBER hasPassword CONSTANT)
    Q_PROPERTY(bool mfaEnabled MEMBER mfaEnabled CONSTANT)
    Q_PROPERTY(Rial walletBalance MEMBER walletBalance CONSTANT)
    Q_PROPERTY(qint64 points MEMBER points CONSTANT)
public:
    qint64 id = 0;
    QString name;
    std::optional<QString> mobile;
    std::optional<QString> email;
    std::optional<QString> avatar;
    bool mobileVerified = false;
    bool emailVerified = false;
    bool hasPassword = false;
    bool mfaEnabled = false;
    bool newsletter = false;
    std::optional<QString> nationalCode;
    std::optional<QString> birthDate; // as sent
    std::optional<QString> gender;    // code as sent
    Rial walletBalance;
    qint64 points = 0;
    std::optional<QString> referralCode;
    std::optional<QDateTime> createdAt;

    static User fromJson(const JsonValue &json);
    JsonValue toJson() const;

    // The name, or "کاربر کلوارو" when it is blank.
    QString displayName() const;
    // The first letters of the first two words of the name ("" when blank).
    QString initials() const;

    QString mobileText() const { return mobile.value_or(QString()); }
    QString emailText() const { return email.value_or(QString()); }
    QString avatarText() const { return avatar.value_or(QString()); }
    bool operator==(const User &) const = default;
};

// The state of the shop the account belongs to, in this order.
enum class SellerStatus { pending, approved, suspended, rejected, unknown };

// Reads the exact status word; anything else is unknown.
SellerStatus sellerStatusFromText(const QString &text);
// The status's own name ("pending", ..., "unknown").
QString sellerStatusName(SellerStatus status);
// The Persian label of a status.
QString sellerStatusLabel(SellerStatus status);

// The account's membership in one shop.
struct SellerRole {
    Q_GADGET
    QML_VALUE_TYPE(sellerRole)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString shopName MEMBER shopName CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QString statusName READ statusName CONSTANT)
    Q_PROPERTY(QString statusLabel READ statusLabel CONSTANT)
    Q_PROPERTY(QString role MEMBER role CONSTANT)
    Q_PROPERTY(QString roleLabel READ roleLabel CONSTANT)
    Q_PROPERTY(bool termsRequired MEMBER termsRequired CONSTANT)
    Q_PROPERTY(bool isOwner READ isOwner CONSTANT)
public:
    qint64 id = 0;
    QString shopName;
    QString slug;
    SellerStatus status = SellerStatus::unknown;
    QString role = QStringLiteral("owner");
    QStringList abilities;
    bool termsRequired = false;
    bool kycVerified = false;
    bool inDebt = false;
    bool onVacation = false;

    static SellerRole fromJson(const JsonValue &json);
    JsonValue toJson() const;

    bool isOwner() const { return role == QLatin1String("owner"); }
    // The owner can everything; a member what its abilities list names.
    Q_INVOKABLE bool can(const QString &ability) const;
    QString roleLabel() const;
    QString statusName() const { return sellerStatusName(status); }
    QString statusLabel() const { return sellerStatusLabel(status); }
    bool operator==(const SellerRole &) const = default;
};

// The account's roles.
struct Roles {
    Q_GADGET
    QML_VALUE_TYPE(roles)
    Q_PROPERTY(bool customer MEMBER customer CONSTANT)
    Q_PROPERTY(bool staff MEMBER staff CONSTANT)
    Q_PROPERTY(bool hasSeller READ hasSeller CONSTANT)
    Q_PROPERTY(SellerRole seller READ sellerOrEmpty CONSTANT)
public:
    bool customer = true;
    bool staff = false;
    std::optional<SellerRole> seller;

    // Accepts any value: a missing or non-object value gives the default roles.
    static Roles fromJson(const JsonValue &json);
    JsonValue toJson() const;
    bool hasSeller() const { return seller.has_value(); }
    SellerRole sellerOrEmpty() const { return seller.value_or(SellerRole{}); }
    bool operator==(const Roles &) const = default;
};

// The session.
struct AuthState {
    Q_GADGET
    QML_VALUE_TYPE(authState)
    Q_PROPERTY(int status READ statusValue CONSTANT)
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated CONSTANT)
    Q_PROPERTY(bool isGuest READ isGuest CONSTANT)
    Q_PROPERTY(bool hasUser READ hasUser CONSTANT)
    Q_PROPERTY(bool hasSeller READ hasSeller CONSTANT)
    Q_PROPERTY(bool canEnterSellerArea READ canEnterSellerArea CONSTANT)
    Q_PROPERTY(bool mfaPassed MEMBER mfaPassed CONSTANT)
    Q_PROPERTY(bool fromCache MEMBER fromCache CONSTANT)
    Q_PROPERTY(User user READ userOrEmpty CONSTANT)
    Q_PROPERTY(Roles roles MEMBER roles CONSTANT)
    Q_PROPERTY(UserCounts counts MEMBER counts CONSTANT)
public:
    AuthStatus status = AuthStatus::unknown;
    std::optional<User> user;
    Roles roles;
    bool mfaPassed = false;
    UserCounts counts;
    bool fromCache = false;

    // The session while it is still being established at start-up.
    static AuthState starting() { return AuthState{}; }
    // No usable tokens.
    static AuthState guest();
    // Tokens are held but the profile could not be loaded.
    static AuthState profileLess();

    // An authenticated state from a profile object ("/me" or the cached profile).
    static AuthState fromMe(const JsonValue &json, bool fromCache = false);
    // {"user", "roles", "mfa_passed", "counts"}; fromMe of it gives the same values back.
    JsonValue toMeJson() const;

    // Copies with one field changed; status, roles and counts are carried over.
    AuthState withUser(std::optional<User> newUser) const;
    AuthState withMfaPassed(bool passed) const;
    AuthState withFromCache(bool cached) const;

    bool isAuthenticated() const { return status == AuthStatus::authenticated; }
    bool isGuest() const { return status == AuthStatus::guest; }
    bool isUnknown() const { return status == AuthStatus::unknown; }
    bool hasUser() const { return user.has_value(); }
    // The roles hold a seller membership, whatever its status.
    bool hasSeller() const { return roles.hasSeller(); }
    // The one test of seller-area access: an approved membership, and the second
    // factor passed unless the user is known not to have one enabled. While the
    // user is not known the second factor is required (fails closed).
    bool canEnterSellerArea() const;

    int statusValue() const { return int(status); }
    User userOrEmpty() const { return user.value_or(User{}); }
    bool operator==(const AuthState &) const = default;
};

Q_DECLARE_METATYPE(AuthState)

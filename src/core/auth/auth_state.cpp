#include "core/auth/auth_state.h"

#include "core/models/model_json.h"

#include <QRegularExpression>

using Json = nlohmann::ordered_json;

namespace {
Json optionalText(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

QString firstCharacter(const QString &word)
{
    if (word.size() >= 2 && word.at(0).isHighSurrogate() && word.at(1).isLowSurrogate())
        return word.left(2);
    return word.left(1);
}
} // namespace

// --- UserCounts -------------------------------------------------------------

UserCounts UserCounts::fromJson(const Json &json)
{
    UserCounts c;
    if (!json.is_object())
        return c;
    c.cart = ModelJson::integer(ModelJson::at(json, "cart"));
    c.wishlist = ModelJson::integer(ModelJson::at(json, "wishlist"));
    c.unreadNotifications = ModelJson::integer(ModelJson::at(json, "unread_notifications"));
    return c;
}

Json UserCounts::toJson() const
{
    return {{"cart", cart}, {"wishlist", wishlist}, {"unread_notifications", unreadNotifications}};
}

// --- User -------------------------------------------------------------------

User User::fromJson(const Json &json)
{
    User u;
    u.id = ModelJson::integer(ModelJson::at(json, "id"));
    u.name = ModelJson::string(ModelJson::at(json, "name"));
    u.mobile = ModelJson::stringOrNull(ModelJson::at(json, "mobile"));
    u.email = ModelJson::stringOrNull(ModelJson::at(json, "email"));
    u.avatar = ModelJson::stringOrNull(ModelJson::at(json, "avatar"));
    u.mobileVerified = ModelJson::boolean(ModelJson::at(json, "mobile_verified"));
    u.emailVerified = ModelJson::boolean(ModelJson::at(json, "email_verified"));
    u.hasPassword = ModelJson::boolean(ModelJson::at(json, "has_password"));
    u.mfaEnabled = ModelJson::boolean(ModelJson::at(json, "mfa_enabled"));
    u.newsletter = ModelJson::boolean(ModelJson::at(json, "newsletter"));
    u.nationalCode = ModelJson::stringOrNull(ModelJson::at(json, "national_code"));
    u.birthDate = ModelJson::stringOrNull(ModelJson::at(json, "birth_date"));
    u.gender = ModelJson::stringOrNull(ModelJson::at(json, "gender"));
    u.walletBalance = Rial::fromJson(ModelJson::at(json, "wallet_balance"));
    u.points = ModelJson::integer(ModelJson::at(json, "points"));
    u.referralCode = ModelJson::stringOrNull(ModelJson::at(json, "referral_code"));
    u.createdAt = ModelJson::date(ModelJson::at(json, "created_at"));
    return u;
}

Json User::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name.toStdString();
    j["mobile"] = optionalText(mobile);
    j["email"] = optionalText(email);
    j["avatar"] = optionalText(avatar);
    j["mobile_verified"] = mobileVerified;
    j["email_verified"] = emailVerified;
    j["has_password"] = hasPassword;
    j["mfa_enabled"] = mfaEnabled;
    j["newsletter"] = newsletter;
    j["national_code"] = optionalText(nationalCode);
    j["birth_date"] = optionalText(birthDate);
    j["gender"] = optionalText(gender);
    j["wallet_balance"] = walletBalance.amount;
    j["points"] = points;
    j["referral_code"] = optionalText(referralCode);
    j["created_at"] = createdAt ? Json(createdAt->toUTC().toString(Qt::ISODateWithMs).toStdString()) : Json(nullptr);
    return j;
}

QString User::displayName() const
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("کاربر کلوارو") : trimmed;
}

QString User::initials() const
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    QString out;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        out += firstCharacter(words.at(i));
    return out;
}

// --- SellerStatus -----------------------------------------------------------

SellerStatus sellerStatusFromText(const QString &text)
{
    if (text == QLatin1String("pending"))
        return SellerStatus::pending;
    if (text == QLatin1String("approved"))
        return SellerStatus::approved;
    if (text == QLatin1String("suspended"))
        return SellerStatus::suspended;
    if (text == QLatin1String("rejected"))
        return SellerStatus::rejected;
    return SellerStatus::unknown;
}

QString sellerStatusName(SellerStatus status)
{
    switch (status) {
    case SellerStatus::pending: return QStringLiteral("pending");
    case SellerStatus::approved: return QStringLiteral("approved");
    case SellerStatus::suspended: return QStringLiteral("suspended");
    case SellerStatus::rejected: return QStringLiteral("rejected");
    case SellerStatus::unknown: break;
    }
    return QStringLiteral("unknown");
}

QString sellerStatusLabel(SellerStatus status)
{
    switch (status) {
    case SellerStatus::pending: return QStringLiteral("در انتظار تأیید");
    case SellerStatus::approved: return QStringLiteral("فعال");
    case SellerStatus::suspended: return QStringLiteral("تعلیق‌شده");
    case SellerStatus::rejected: return QStringLiteral("رد شده");
    case SellerStatus::unknown: break;
    }
    return QStringLiteral("نامشخص");
}

// --- SellerRole -------------------------------------------------------------

SellerRole SellerRole::fromJson(const Json &json)
{
    SellerRole r;
    r.id = ModelJson::integer(ModelJson::at(json, "id"));
    r.shopName = ModelJson::string(ModelJson::at(json, "shop_name"));
    r.slug = ModelJson::string(ModelJson::at(json, "slug"));
    const Json &status = ModelJson::at(json, "status");
    r.status = status.is_null() ? SellerStatus::unknown : sellerStatusFromText(ModelJson::textOf(status));
    r.role = ModelJson::string(ModelJson::at(json, "role"), QStringLiteral("owner"));
    r.abilities = ModelJson::stringList(ModelJson::at(json, "abilities"));
    r.termsRequired = ModelJson::boolean(ModelJson::at(json, "terms_required"));
    r.kycVerified = ModelJson::boolean(ModelJson::at(json, "kyc_verified"));
    r.inDebt = ModelJson::boolean(ModelJson::at(json, "in_debt"));
    r.onVacation = ModelJson::boolean(ModelJson::at(json, "on_vacation"));
    return r;
}

Json SellerRole::toJson() const
{
    Json list = Json::array();
    for (const auto &a : abilities)
        list.push_back(a.toStdString());
    Json j = Json::object();
    j["id"] = id;
    j["shop_name"] = shopName.toStdString();
    j["slug"] = slug.toStdString();
    j["status"] = sellerStatusName(status).toStdString();
    j["role"] = role.toStdString();
    j["abilities"] = std::move(list);
    j["terms_required"] = termsRequired;
    j["kyc_verified"] = kycVerified;
    j["in_debt"] = inDebt;
    j["on_vacation"] = onVacation;
    return j;
}

bool SellerRole::can(const QString &ability) const
{
    return isOwner() || abilities.contains(ability);
}

QString SellerRole::roleLabel() const
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("owner"), QStringLiteral("مالک فروشگاه")},
        {QStringLiteral("manager"), QStringLiteral("مدیر")},
        {QStringLiteral("products"), QStringLiteral("مدیر محصولات")},
        {QStringLiteral("orders"), QStringLiteral("مدیر سفارش‌ها")},
        {QStringLiteral("finance"), QStringLiteral("مالی")},
        {QStringLiteral("support"), QStringLiteral("پشتیبانی")},
    };
    return labels.value(role, role);
}

// --- Roles ------------------------------------------------------------------

Roles Roles::fromJson(const Json &json)
{
    Roles r;
    if (!json.is_object())
        return r;
    r.customer = ModelJson::boolean(ModelJson::at(json, "customer"), true);
    r.staff = ModelJson::boolean(ModelJson::at(json, "staff"), false);
    const Json &seller = ModelJson::at(json, "seller");
    if (seller.is_object())
        r.seller = SellerRole::fromJson(seller);
    return r;
}

Json Roles::toJson() const
{
    Json j = Json::object();
    j["customer"] = customer;
    j["staff"] = staff;
    j["seller"] = seller ? seller->toJson() : Json(nullptr);
    return j;
}

// --- AuthState --------------------------------------------------------------

AuthState AuthState::guest()
{
    AuthState s;
    s.status = AuthStatus::guest;
    return s;
}

AuthState AuthState::profileLess()
{
    AuthState s;
    s.status = AuthStatus::authenticated;
    s.fromCache = true;
    return s;
}

AuthState AuthState::fromMe(const Json &json, bool fromCache)
{
    AuthState s;
    s.status = AuthStatus::authenticated;
    const Json &user = ModelJson::at(json, "user");
    if (user.is_object())
        s.user = User::fromJson(user);
    s.roles = Roles::fromJson(ModelJson::at(json, "roles"));
    s.mfaPassed = ModelJson::boolean(ModelJson::at(json, "mfa_passed"));
    s.counts = UserCounts::fromJson(ModelJson::at(json, "counts"));
    s.fromCache = fromCache;
    return s;
}

Json AuthState::toMeJson() const
{
    Json j = Json::object();
    j["user"] = user ? user->toJson() : Json(nullptr);
    j["roles"] = roles.toJson();
    j["mfa_passed"] = mfaPassed;
    j["counts"] = counts.toJson();
    return j;
}

AuthState AuthState::withUser(std::optional<User> newUser) const
{
    AuthState s = *this;
    s.user = std::move(newUser);
    return s;
}

AuthState AuthState::withMfaPassed(bool passed) const
{
    AuthState s = *this;
    s.mfaPassed = passed;
    return s;
}

AuthState AuthState::withFromCache(bool cached) const
{
    AuthState s = *this;
    s.fromCache = cached;
    return s;
}

bool AuthState::canEnterSellerArea() const
{
    if (!roles.seller || roles.seller->status != SellerStatus::approved)
        return false;
    if (mfaPassed)
        return true;
    // Without the second factor only a user known to have none enabled may enter.
    return user.has_value() && !user->mfaEnabled;
}

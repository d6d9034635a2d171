/*
 * Converts the session and its parts between JSON and structs, and derives display texts, shop
 * abilities and seller-area access from them. AuthState::fromMe hands the nested objects to User,
 * Roles (which reads SellerRole) and UserCounts, and toMeJson goes the same way back with the same
 * keys. A field added to one fromJson therefore also belongs in the matching toJson, or it is lost
 * when a written profile is read again. The with... methods alter a copy, so a state already
 * handed out does not change.
 */
#include "core/auth/auth_state.h"

#include "core/api/json.h"

#include <QRegularExpression>

namespace {
// No value is written as null, not as "", so the key stays present and "none" remains distinct
// from an empty text.
JsonValue optionalText(const std::optional<QString> &value)
{
    return value ? JsonValue(value->toStdString()) : JsonValue(nullptr);
}

QString firstCharacter(const QString &word)
{
    // QString counts UTF-16 units, and a character above U+FFFF takes two. U+1F600 is stored as
    // D83D DE00, so left(1) would cut it in half and left(2) keeps it whole. An empty word falls
    // through and gives an empty string.
    if (word.size() >= 2 && word.at(0).isHighSurrogate() && word.at(1).isLowSurrogate())
        return word.left(2);
    return word.left(1);
}
} // namespace

// --- UserCounts -------------------------------------------------------------

UserCounts UserCounts::fromJson(const JsonValue &json)
{
    UserCounts c;
    if (!json.is_object())
        return c;
    c.cart = Json::integer(Json::at(json, "cart"));
    c.wishlist = Json::integer(Json::at(json, "wishlist"));
    c.unreadNotifications = Json::integer(Json::at(json, "unread_notifications"));
    return c;
}

JsonValue UserCounts::toJson() const
{
    return {{"cart", cart}, {"wishlist", wishlist}, {"unread_notifications", unreadNotifications}};
}

// --- User -------------------------------------------------------------------

User User::fromJson(const JsonValue &json)
{
    // There is no object test here: AuthState::fromMe and TokenResponse::fromJson make it first,
    // so that a missing user stays "none" instead of becoming a user with id 0.
    User u;
    u.id = Json::integer(Json::at(json, "id"));
    u.name = Json::string(Json::at(json, "name"));
    u.mobile = Json::stringOrNull(Json::at(json, "mobile"));
    u.email = Json::stringOrNull(Json::at(json, "email"));
    u.avatar = Json::stringOrNull(Json::at(json, "avatar"));
    u.mobileVerified = Json::boolean(Json::at(json, "mobile_verified"));
    u.emailVerified = Json::boolean(Json::at(json, "email_verified"));
    u.hasPassword = Json::boolean(Json::at(json, "has_password"));
    u.mfaEnabled = Json::boolean(Json::at(json, "mfa_enabled"));
    u.newsletter = Json::boolean(Json::at(json, "newsletter"));
    u.nationalCode = Json::stringOrNull(Json::at(json, "national_code"));
    u.birthDate = Json::stringOrNull(Json::at(json, "birth_date"));
    u.gender = Json::stringOrNull(Json::at(json, "gender"));
    u.walletBalance = Rial::fromJson(Json::at(json, "wallet_balance"));
    u.points = Json::integer(Json::at(json, "points"));
    u.referralCode = Json::stringOrNull(Json::at(json, "referral_code"));
    u.createdAt = Json::date(Json::at(json, "created_at"));
    return u;
}

JsonValue User::toJson() const
{
    JsonValue j = JsonValue::object();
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
    // Written as the bare amount, so Rial::fromJson has to accept that form when the profile is
    // read back.
    j["wallet_balance"] = walletBalance.amount;
    j["points"] = points;
    j["referral_code"] = optionalText(referralCode);
    // Converting to UTC makes the text independent of the zone the value was held in: 12:30:00.250
    // at +03:30 is written as 09:00:00.250Z. It still compares equal after reading, as QDateTime
    // compares instants.
    j["created_at"] = createdAt ? JsonValue(createdAt->toUTC().toString(Qt::ISODateWithMs).toStdString()) : JsonValue(nullptr);
    return j;
}

QString User::displayName() const
{
    const QString trimmed = name.trimmed();
    // The fallback is for display only; the name member stays blank and initials() still gives "".
    return trimmed.isEmpty() ? QStringLiteral("کاربر کلوارو") : trimmed;
}

QString User::initials() const
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Splitting on runs of blanks and skipping empty parts keeps double spaces from counting as
    // words: "ann  mary lee" gives three words, of which the first two make "am". Letter case is
    // kept, and nothing is put between the two letters.
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    QString out;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        out += firstCharacter(words.at(i));
    return out;
}

// --- SellerStatus -----------------------------------------------------------

SellerStatus sellerStatusFromText(const QString &text)
{
    // The comparison is case-sensitive and does not trim, so "Approved" becomes unknown, which
    // canEnterSellerArea refuses. The words must stay equal to those of sellerStatusName, or a
    // written profile would lose its status.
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
    // A status word that was not recognised on reading is not preserved: it is written as
    // "unknown", which matches no branch of sellerStatusFromText and so reads back as unknown.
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

SellerRole SellerRole::fromJson(const JsonValue &json)
{
    SellerRole r;
    r.id = Json::integer(Json::at(json, "id"));
    r.shopName = Json::string(Json::at(json, "shop_name"));
    r.slug = Json::string(Json::at(json, "slug"));
    const JsonValue &status = Json::at(json, "status");
    r.status = status.is_null() ? SellerStatus::unknown : sellerStatusFromText(Json::textOf(status));
    r.role = Json::string(Json::at(json, "role"), QStringLiteral("owner"));
    r.abilities = Json::stringList(Json::at(json, "abilities"));
    r.termsRequired = Json::boolean(Json::at(json, "terms_required"));
    r.kycVerified = Json::boolean(Json::at(json, "kyc_verified"));
    r.inDebt = Json::boolean(Json::at(json, "in_debt"));
    r.onVacation = Json::boolean(Json::at(json, "on_vacation"));
    return r;
}

JsonValue SellerRole::toJson() const
{
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    JsonValue list = JsonValue::array();
    for (const auto &a : abilities)
        list.push_back(a.toStdString());
    JsonValue j = JsonValue::object();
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
    // An owner's abilities list is not consulted, so it may be empty; for others the name must
    // match exactly. The shop's status plays no part: the owner of a suspended shop still gets
    // true, and the status is tested in canEnterSellerArea.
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
    // The role serves as its own fallback, so one missing from the table, say "packer", is shown
    // as "packer" and not as a blank.
    return labels.value(role, role);
}

// --- Roles ------------------------------------------------------------------

Roles Roles::fromJson(const JsonValue &json)
{
    Roles r;
    if (!json.is_object())
        return r;
    // The fallbacks equal the member defaults, so an object without these keys gives the same
    // flags as no object at all.
    r.customer = Json::boolean(Json::at(json, "customer"), true);
    r.staff = Json::boolean(Json::at(json, "staff"), false);
    const JsonValue &seller = Json::at(json, "seller");
    // Only an object counts as a membership. Null leaves seller unset, which keeps hasSeller()
    // false; toJson writes null for that case so that it reads back the same way.
    if (seller.is_object())
        r.seller = SellerRole::fromJson(seller);
    return r;
}

JsonValue Roles::toJson() const
{
    JsonValue j = JsonValue::object();
    j["customer"] = customer;
    j["staff"] = staff;
    j["seller"] = seller ? seller->toJson() : JsonValue(nullptr);
    return j;
}

// --- AuthState --------------------------------------------------------------

AuthState AuthState::guest()
{
    // All other fields keep their defaults: no user, no seller membership, zero counts and no
    // second factor passed.
    AuthState s;
    s.status = AuthStatus::guest;
    return s;
}

AuthState AuthState::profileLess()
{
    AuthState s;
    s.status = AuthStatus::authenticated;
    // Set although no cached profile was read, so this state is not taken for one that came fresh
    // from "/me". With no seller membership it also fails the first test of canEnterSellerArea.
    s.fromCache = true;
    return s;
}

AuthState AuthState::fromMe(const JsonValue &json, bool fromCache)
{
    AuthState s;
    // The status does not depend on the contents: without a "user" object the state is still
    // authenticated, only with no user. Code that needs the user has to test hasUser() as well.
    s.status = AuthStatus::authenticated;
    const JsonValue &user = Json::at(json, "user");
    if (user.is_object())
        s.user = User::fromJson(user);
    s.roles = Roles::fromJson(Json::at(json, "roles"));
    s.mfaPassed = Json::boolean(Json::at(json, "mfa_passed"));
    s.counts = UserCounts::fromJson(Json::at(json, "counts"));
    // Comes from the caller because the object itself does not record where it was loaded from.
    s.fromCache = fromCache;
    return s;
}

JsonValue AuthState::toMeJson() const
{
    // The status and fromCache are left out. Since fromMe always sets authenticated, a guest state
    // written here would read back as signed in, so this suits authenticated states only.
    JsonValue j = JsonValue::object();
    j["user"] = user ? user->toJson() : JsonValue(nullptr);
    j["roles"] = roles.toJson();
    j["mfa_passed"] = mfaPassed;
    j["counts"] = counts.toJson();
    return j;
}

AuthState AuthState::withUser(std::optional<User> newUser) const
{
    AuthState s = *this;
    // Passing no value clears the user but leaves the status alone, so the result can be
    // authenticated without a user.
    s.user = std::move(newUser);
    return s;
}

AuthState AuthState::withMfaPassed(bool passed) const
{
    AuthState s = *this;
    // Changes only this copy; a state later built by fromMe takes the flag from "mfa_passed"
    // again.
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
    // The membership is tested first, so a passed second factor does not open a pending or
    // suspended shop. With an approved shop and mfaPassed false, a user with mfaEnabled false gets
    // in, one with mfaEnabled true is refused until withMfaPassed(true), and a state without a
    // user is refused.
    if (!roles.seller || roles.seller->status != SellerStatus::approved)
        return false;
    if (mfaPassed)
        return true;
    // Without the second factor only a user known to have none enabled may enter.
    return user.has_value() && !user->mfaEnabled;
}

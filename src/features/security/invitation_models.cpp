/*
 * Reads the two server answers of the invitation flow into plain values, field by field.
 * InvitationView shows the first and acts on the second.
 */
#include "features/security/invitation_models.h"

SellerInvitation SellerInvitation::fromJson(const JsonValue &json)
{
    SellerInvitation i;
    i.valid = Json::boolean(Json::at(json, "valid"));
    i.message = Json::stringOrNull(Json::at(json, "message"));
    const JsonValue &shop = Json::at(json, "shop");
    // An answer without a shop object gives an empty name.
    i.shopName = shop.is_object() ? Json::string(Json::at(shop, "shop_name")) : QString();
    i.roleLabel = Json::stringOrNull(Json::at(json, "role_label")).value_or(Json::string(Json::at(json, "role")));
    i.abilities = FinOption::listOf(Json::at(json, "abilities"));
    i.mobileMasked = Json::stringOrNull(Json::at(json, "mobile_masked"));
    i.name = Json::stringOrNull(Json::at(json, "name"));
    i.needsName = Json::boolean(Json::at(json, "needs_name"));
    i.needsPassword = Json::boolean(Json::at(json, "needs_password"));
    i.expiresAt = Json::date(Json::at(json, "expires_at"));
    i.signedInMatches = Json::boolOrNull(Json::at(json, "signed_in_matches"));
    return i;
}

InvitationAcceptResult InvitationAcceptResult::fromJson(const JsonValue &json)
{
    InvitationAcceptResult r;
    // A second-factor challenge may carry no access token, so either sign is enough. With neither,
    // tokens stays empty and InvitationView::finish reloads the signed-in user instead.
    if (!Json::at(json, "access_token").is_null() || Json::boolean(Json::at(json, "mfa_required")))
        r.tokens = TokenResponse::fromJson(json);
    const JsonValue &invitation = Json::at(json, "invitation");
    // A reference needs a target, so without an invitation object it is bound to that same value,
    // which the test below rejects.
    const JsonValue &shop = invitation.is_object() ? Json::at(invitation, "shop") : invitation;
    if (invitation.is_object() && shop.is_object())
        r.shopName = Json::stringOrNull(Json::at(shop, "shop_name"));
    return r;
}

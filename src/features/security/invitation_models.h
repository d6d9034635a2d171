#pragma once
// An invitation to a shop's team as the lookup answers it, and the answer of accepting
// one.
#include "core/api/json.h"
#include "core/auth/auth_repository.h"
#include "features/seller/finance/fin_common.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct SellerInvitation {
    bool valid = false;
    std::optional<QString> message;      // the server's reason when not valid
    QString shopName;                    // "shop" → "shop_name"
    QString roleLabel;                   // "role_label", else "role", else empty
    QList<FinOption> abilities;
    std::optional<QString> mobileMasked; // where the code goes
    std::optional<QString> name;         // the invitee's name as the owner gave it
    bool needsName = false;
    bool needsPassword = false;
    std::optional<QDateTime> expiresAt;
    std::optional<bool> signedInMatches; // none: nobody signed in, or the server does not say

    static SellerInvitation fromJson(const JsonValue &json);
};

struct InvitationAcceptResult {
    // Built from the whole answer when it holds an "access_token" or "mfa_required" is
    // true: fresh tokens or a second-factor challenge; none otherwise.
    std::optional<TokenResponse> tokens;
    std::optional<QString> shopName;     // "invitation" → "shop" → "shop_name"

    static InvitationAcceptResult fromJson(const JsonValue &json);
};

#pragma once
// The holders between the security and invitation pages and the repository: the
// account's two-step status and one invitation lookup per (member, token). Each lives
// while a page watches it, so a page opened again fetches afresh.
#include "core/async/async_value.h"
#include "features/security/invitation_models.h"
#include "features/security/mfa_models.h"

#include <memory>
#include <optional>

class Scope;

// The status of GET "/mfa". set() publishes a status a change answered at once, or,
// given none (the answer held no status), loads it again; the status on show stays
// meanwhile.
class MfaStatusController : public AsyncValue<MfaStatus> {
public:
    using AsyncValue<MfaStatus>::AsyncValue;
    void set(const std::optional<MfaStatus> &status);
};

using InvitationValue = AsyncValue<SellerInvitation>;

std::shared_ptr<MfaStatusController> mfaStatusProvider(Scope &scope);
// Drops the status held, so that the next watcher loads it again.
void invalidateMfaStatus(Scope &scope);
std::shared_ptr<InvitationValue> invitationProvider(Scope &scope, const QString &member, const QString &token);
void invalidateInvitation(Scope &scope, const QString &member, const QString &token);

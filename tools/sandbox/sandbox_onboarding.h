#pragma once
// The shop requests of the substitute server: what a test (or the standalone
// server's development endpoint) does in place of the marketplace's review team.
#include "sandbox_server.h"

#include <QString>

// Approves the shop request of an account (keyed by mobile number): the membership
// and the shop become approved, the identity counts as verified, and the shop gets
// the figures of a shop that has sold nothing yet. False when the account has no
// shop request.
bool sandboxApproveShop(SandboxServer &server, const QString &account);
// Refuses the shop request of an account with a reason. False without a request.
bool sandboxRejectShop(SandboxServer &server, const QString &account, const QString &reason);
// Publishes a new version of the seller terms: every approved shop must accept it.
void sandboxPublishTerms(SandboxServer &server, const QString &version);

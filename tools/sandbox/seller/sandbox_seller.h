#pragma once
// What every seller route shares: the shop a request speaks for (a colleague speaks
// for the shop of the membership, not for an account of its own), the shop's parcels
// and support queues (made on first use: the sample shop's history, empty for any
// other shop), the figures that are counted from them, and the parcel documents made
// from the parcel asked for.
//
// Everything lives in state()["seller"]: "shops" (per account; a colleague's record
// names the owner under "member_of"), "vendor_orders" and "support" (per owner).
#include "sandbox_server.h"

#include <string>

namespace SandboxSeller {
inline constexpr const char *sampleOwner = "09120000002";

// The account of the request's bearer token, or "".
std::string accountOf(SandboxServer &server, const SandboxRequest &request);
// The account of the shop's owner for an account: itself for an owner, the owner for
// a colleague; "" for an account without a shop.
std::string ownerOf(SandboxServer &server, const std::string &account);
// The owner of the request's shop; "" with the refusal to send (401 signed out, 403
// an account without a shop).
std::string shopOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal);

// The shop's parcels, newest first as they were made.
SandboxJson &vendorOrders(SandboxServer &server, const std::string &owner);
// The shop's queues: "tickets", "disputes", "returns", "questions".
SandboxJson &support(SandboxServer &server, const std::string &owner);

// The shop's latest sold lines: the lines of its newest paid parcels that are not
// cancelled, each with the parcel it was sold in.
SandboxJson latestSales(SandboxServer &server, const std::string &owner, int count = 5);
// The dashboard's counters of work waiting, counted from the shop's lists:
// "awaiting_acceptance", "awaiting_shipment", "late_orders", "open_returns",
// "open_tickets", "open_disputes", "unanswered_questions".
SandboxJson waitingCounts(SandboxServer &server, const std::string &owner);

// The shop as the seller party of its documents.
SandboxJson party(SandboxServer &server, const std::string &owner);
// The sales invoice and the packing slip of one of the shop's parcels, made from it.
SandboxJson salesInvoice(SandboxServer &server, const std::string &owner, const SandboxJson &parcel);
SandboxJson packingSlip(SandboxServer &server, const std::string &owner, const SandboxJson &parcel);

// The label of a parcel's status.
const char *statusLabel(const std::string &status);
// Sets a parcel's status and label.
void setStatus(SandboxJson &parcel, const char *status);
// Sets what may be done with a parcel: the actions given, and whether its packing slip
// and sales invoice are offered (not for a parcel awaiting payment; no slip for a
// cancelled or digital one).
void setActions(SandboxJson &parcel, SandboxJson actions);
} // namespace SandboxSeller

// The sample shop's history, every record naming the others by their real numbers.
namespace SampleShop {
SandboxJson vendorOrders(SandboxServer &server);
SandboxJson tickets();
SandboxJson disputes();
SandboxJson returns(SandboxServer &server);
SandboxJson questions(SandboxServer &server);
SandboxJson notifications();
} // namespace SampleShop

#pragma once
// The marketing tools of the substitute server's shops: discount coupons today.
//
// The sample shop (09120000002) starts with fourteen coupons of every status (active,
// scheduled, expired, inactive) and type (percent, fixed amount, free shipping), one
// fixed coupon stored the old way ("fixed" with only "value" in rials), used coupons
// that may only be deactivated and used ones that may not even be that, and one that
// the server sends without "actions"; any other shop starts with none.
//
// Everything lives in state()["seller"]["marketing"][owner]: "coupons" (newest first)
// and "next_id". A stored coupon keeps its fields as the API names them; its status,
// labels, summary and actions are worked out when it is sent (couponJson).
#include "sandbox_server.h"

#include <string>

namespace SandboxMarketing {
// The server's page size of the coupon list.
inline constexpr int couponsPerPage = 10;

// The shop's marketing data, made on first use.
SandboxJson &of(SandboxServer &server, const std::string &owner);
// The stored coupon by id, or null.
SandboxJson *coupon(SandboxJson &marketing, qint64 id);
// "active", "scheduled", "expired" or "inactive", by the coupon's switch and dates now.
std::string couponStatus(const SandboxJson &coupon);
// A coupon as the API sends it: status with label and colour, type label, summary,
// and what may be done with it.
SandboxJson couponJson(const SandboxJson &coupon);
// The status tabs, in order, with their labels.
SandboxJson couponStatuses();
// Whole numbers in Persian digits with the Persian thousands separator.
std::string persianNumber(qint64 value);
} // namespace SandboxMarketing

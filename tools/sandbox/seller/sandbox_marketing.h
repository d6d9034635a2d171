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

// Promotions ("festivals") sit beside the coupons in the same marketing data, under
// "promotions" (newest first), made on first use. The sample shop starts with one of
// every status (live with an end, live without one but with the server's seconds left,
// scheduled, ended, inactive), two flash sales whose items are real variants of the
// shop's stock (quota or none, sold out, special price or none, one that may not be
// edited; the first runs over two pages), a free-shipping one, one stored the old way
// ("fixed" with "value" in rials) and one sent without "actions". A stored promotion
// keeps its items under "items" (deleted with it), each with its variant's name,
// label, code, picture and price as the stock has them.
inline constexpr int promotionsPerPage = 10;
inline constexpr int promotionItemsPerPage = 10;

// The shop's promotions (the marketing data's "promotions"), seeded on first use.
SandboxJson &promotions(SandboxServer &server, const std::string &owner);
// The stored promotion by id, or null.
SandboxJson *promotion(SandboxJson &list, qint64 id);
// "live", "scheduled", "ended" or "inactive", by the promotion's switch and dates now.
std::string promotionStatus(const SandboxJson &promotion);
// A promotion as the API sends it (no items; their count instead).
SandboxJson promotionJson(const SandboxJson &promotion);
// One item of a promotion as the API sends it.
SandboxJson promotionItemJson(const SandboxJson &item);
// The promotions' status tabs, in order, with their labels.
SandboxJson promotionStatuses();
// A new item id, unique in the shop.
qint64 nextPromotionItemId(SandboxServer &server, const std::string &owner);
} // namespace SandboxMarketing

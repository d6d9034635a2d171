#pragma once
// The point of sale of the substitute server's shops: its options (payment kinds, the
// seller's own shipping methods and the shop's general ones), the customers the
// counter can find (with their saved addresses), the variants it sells (those of the
// shop's catalogue, with the stock of its warehouses), quotes and orders.
//
// The sample shop (09120000002) sells every variant of its catalogue; the draft
// cable is found but cannot be sold. The counter knows the people of the shop's
// parcels (their orders counted from those parcels) and one customer without a
// name; two colours of one phone case share a maker's barcode besides their own.
//
// Everything lives in state()["seller"]["pos"][owner]: "customers", "orders" (by
// number), "answers" (orders by idempotency key), "orders_made" and "next_order".
#include "sandbox_server.h"

#include <string>

namespace SandboxPos {
// The barcode that two variants share.
inline constexpr const char *sharedBarcode = "6260099900017";

// The shop's point of sale, made on first use.
SandboxJson &of(SandboxServer &server, const std::string &owner);
// The options as GET /seller/pos/options sends them.
SandboxJson options(SandboxServer &server, const std::string &owner);
// The variants the counter sells, in the catalogue's order; each also carries
// "barcodes" (every code it is found by), which the answers leave out.
SandboxJson variants(SandboxServer &server, const std::string &owner);
// Orders carried out so far (those whose answers were dropped count too).
int ordersMade(SandboxServer &server, const std::string &owner);
} // namespace SandboxPos

#pragma once
// The stock of the substitute server's shops: rows (one variant in one warehouse)
// in the shop's warehouses, each row's movements, and the warehouses themselves.
// The sample shop (09120000002) keeps the variants of its catalogue (names, codes,
// prices and pictures as the catalogue serves them) in two warehouses of its own and
// the marketplace's central warehouse (own false); four more of its own hold nothing.
// Its rows show every level (ok, low, out), an untracked and a digital row, and span
// several pages; one product (the draft cable) has no row at all.
//
// A stored warehouse may carry "blocker" (sent as its delete blocker), "refuse_delete"
// (a deletion is refused with this message and no offer) and "actions_sent" (the
// actions sent as they are).
//
// Everything lives in state()["seller"]["inventory"][owner]: "warehouses", "rows"
// (the stored rows, newest id last), "movements" (row id -> newest first),
// "answers" (adjustments by idempotency key) and "next_id".
#include "sandbox_server.h"

#include <string>

namespace SandboxInventory {
// The server's page size when the request names none.
inline constexpr int defaultPerPage = 10;

// The shop's stock, made on first use.
SandboxJson &of(SandboxServer &server, const std::string &owner);
// The stored row by id, or null.
SandboxJson *row(SandboxJson &stock, qint64 id);
// A row as the server sends it: its warehouse, the variant's stock over every
// warehouse, its level and what may be done with it.
SandboxJson rowJson(const SandboxJson &stock, const SandboxJson &row);
// One stored warehouse as the server sends it: its stock counted, the reason that
// blocks its deletion, and what may be done with it (as stored under "actions_sent",
// else by its flags).
SandboxJson warehouseJson(const SandboxJson &stock, const SandboxJson &warehouse);
// The shop's own warehouses as the warehouse list sends them.
SandboxJson warehousesJson(const SandboxJson &stock);
// Adds a movement of the row (newest first) and gives it.
SandboxJson addMovement(SandboxJson &stock, qint64 rowId, SandboxJson movement);
} // namespace SandboxInventory

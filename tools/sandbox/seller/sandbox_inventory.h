#pragma once
// The stock of the substitute server's shops: rows (one variant in one warehouse)
// in the shop's warehouses, each row's movements, and the warehouses themselves.
// The sample shop (09120000002) keeps the variants of its catalogue (names, codes,
// prices and pictures as the catalogue serves them) in three warehouses: two of its
// own and the marketplace's central warehouse (own false). Its rows show every level
// (ok, low, out), an untracked and a digital row, and span several pages; one
// product (the draft cable) has no row at all.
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
// The warehouses as the warehouse list sends them, with their stock counted.
SandboxJson warehousesJson(const SandboxJson &stock);
// Adds a movement of the row (newest first) and gives it.
SandboxJson addMovement(SandboxJson &stock, qint64 rowId, SandboxJson movement);
} // namespace SandboxInventory

#pragma once
// The seller catalogue of the substitute server: the shop's own products (the
// editor's record, prices in whole toman) and its offers on items of the sample
// catalogue, its media library, imports and brand authorisations, and the editor's
// options built from the sample catalogue. List rows are made from the records
// (prices in rials = toman × 10, total stock = the sum of the variants' stock), so
// the list, its counts, the plan and the detail always agree.
//
// Everything lives in state()["seller"]["catalogue"][owner]: "products" (own products
// and offers, newest first), "media", "imports", "brand_authorizations", "next_id";
// the sample seller (09120000002) starts with a shop of every status and kind, any
// other shop with none.
#include "sandbox_server.h"

#include <QByteArray>
#include <QList>
#include <string>

namespace SandboxCatalogue {
// The shop's catalogue, made on first use.
SandboxJson &of(SandboxServer &server, const std::string &owner);
// A new id for a record of the shop (products, variants, media, imports, requests).
qint64 nextId(SandboxJson &shop);

// The editor's options: the sample catalogue's tree (only leaves selectable), brands
// (some needing an authorisation), attributes, tags, two warehouses, limits.
SandboxJson formOptions(SandboxServer &server, const std::string &owner);
// The options' attributes: the catalogue's (all but volume, rug size and binding build
// variants), the body material (9) and the free-text net weight (10).
SandboxJson attributes(SandboxServer &server);
// The attribute that owns a value id; 0 when none does.
int attributeOfValue(SandboxServer &server, qint64 valueId);
// The attributes a product of the category needs before it is published: those the
// root asks for, then the middle category, then the leaf, each once ("digital" 9,
// "mobile" 10, "mobile-phones" 2).
QList<int> requiredAttributeIds(SandboxServer &server, int categoryId);
// The brands the shop may ask an authorisation for: those that need one and that the
// shop holds no approved or pending request for.
SandboxJson requestableBrands(SandboxServer &server, const std::string &owner);
bool brandNeedsAuthorization(int brandId);
// The shop's two warehouses, the first the default.
SandboxJson warehouses();

// The record of a product or offer by id, or null.
SandboxJson *product(SandboxJson &shop, qint64 id);
// A product's row of the seller's list.
SandboxJson listRow(SandboxServer &server, SandboxJson &shop, const SandboxJson &record);
// The product as the editor reads it.
SandboxJson detail(SandboxServer &server, SandboxJson &shop, const SandboxJson &record);
// Fills in what the server derives (labels, variant ids, total stock).
void normalise(SandboxServer &server, SandboxJson &shop, SandboxJson &record);
// {"limit", "used", "reached"}: used counts products and offers.
SandboxJson plan(const SandboxJson &shop);
const char *statusLabel(const std::string &status);

// The product export (UTF-8 CSV) and the import template.
QByteArray exportCsv(SandboxServer &server, const std::string &owner);
QByteArray importTemplate();
} // namespace SandboxCatalogue

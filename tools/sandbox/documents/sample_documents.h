#pragma once
// Printable documents as the server prepares them as JSON, with enough lines that the
// tables run over several pages: invoices of orders and parcels and a packing slip
// (long fixed samples for laying documents out; the routes make a parcel's documents
// from the parcel asked for), commission invoices and payout receipts.
#include "sandbox_server.h"

#include <QString>

namespace SampleDocuments {
// The marketplace as the issuing party.
SandboxJson platformParty();
// A seller as a party (a legal person with its bank account).
SandboxJson sellerParty();
SandboxJson buyerParty();

// Invoice of a whole order with the items of several sellers.
SandboxJson orderInvoice(const QString &number);
// Invoice of one parcel of an order.
SandboxJson parcelInvoice(const QString &orderNumber, const QString &parcelNumber);
SandboxJson packingSlip(const QString &vendorOrderNumber);
// A month's commission invoice by its key ("1403-07").
SandboxJson commissionInvoice(const QString &key);
// The receipt of a paid payout of the shop: its number, amount, times and tracking code,
// the shop as the seller party and the bank account it was paid to ({iban, account_holder}).
SandboxJson payoutReceipt(const SandboxJson &payout, const SandboxJson &seller, const SandboxJson &bank);
// The line items of a long order, shared by the invoices and the packing slip.
SandboxJson longItemList(int count, bool withSeller);
} // namespace SampleDocuments

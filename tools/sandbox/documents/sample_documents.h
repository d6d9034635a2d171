#pragma once
// The printable documents the server prepares as JSON: invoices of orders and
// parcels, the sales invoice and packing slip of a vendor order, commission invoices
// and payout receipts. Realistic Persian content, with enough lines that the tables
// run over several pages.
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
// Invoice of one parcel of an order; also the sales invoice of a vendor order.
SandboxJson parcelInvoice(const QString &orderNumber, const QString &parcelNumber);
SandboxJson packingSlip(const QString &vendorOrderNumber);
// A month's commission invoice by its key ("1403-07").
SandboxJson commissionInvoice(const QString &key);
SandboxJson payoutReceipt(const QString &payoutId);
// The line items of a long order, shared by the invoices and the packing slip.
SandboxJson longItemList(int count, bool withSeller);
} // namespace SampleDocuments

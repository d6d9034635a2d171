#pragma once
// The printable documents: each builder reads a document the server prepared as JSON
// (anything but an object reads as an empty object) and gives the PDF file's bytes.
// The document never makes a builder fail; a failure of the kit (a font that cannot
// be read, a block that cannot be placed) does, as an ApiException.
#include "core/api/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

// A4 invoice of a whole order (items of all its sellers).
QCoro::Task<QByteArray> buildOrderInvoicePdf(JsonValue document);
// A4 invoice of one parcel, issued under the marketplace's name with the seller under it.
QCoro::Task<QByteArray> buildParcelInvoicePdf(JsonValue document);
// The builder both invoices share.
QCoro::Task<QByteArray> buildInvoice(JsonValue document, bool parcel);
// A5 packing slip of one parcel, with the parcel number as a Code 128 barcode.
QCoro::Task<QByteArray> buildPackingSlipPdf(JsonValue document);
// A4 invoice of one period's commission and service fees.
QCoro::Task<QByteArray> buildCommissionInvoicePdf(JsonValue document);
// A4 receipt of one payout to the seller's bank account.
QCoro::Task<QByteArray> buildPayoutReceiptPdf(JsonValue document);

namespace ShopPdfParts {
// The description cell of an invoice item.
QString itemDescription(const JsonValue &item, bool withSeller);
// "فروشنده: " and the name; none stays none.
std::optional<QString> prefixed(const std::optional<QString> &name);
// The amount in toman when it reads as a number other than 0, else "—".
QString moneyOrDash(const JsonValue &value);
// The description cell of a packing-slip item.
QString slipItemDescription(const JsonValue &item);
// The barcode data of a parcel number: ASCII digits, trimmed, 1 to 80 printable
// ASCII characters; none otherwise.
std::optional<QString> code128Data(const JsonValue &number);
// The Code 128 modules of the data (true = bar), quiet zones excluded; empty when the
// encoder refuses the data.
std::vector<bool> code128Modules(const QString &data);
// The percentage text of the tax line ("٪۹").
QString vatPercent(const JsonValue &value);
} // namespace ShopPdfParts

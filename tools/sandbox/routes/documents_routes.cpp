// The seller's printable documents: the sales invoice and packing slip of a vendor
// order, a month's commission invoice and the receipt of a payout. The sample shop
// answers them for any number it is asked about.
#include "../documents/sample_documents.h"
#include "../sandbox_server.h"

static void installDocumentsRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("/seller/vendor-orders/{number}/invoice"), [](const SandboxRequest &request) {
        const QString number = request.param(0);
        return SandboxResponse::envelope(SampleDocuments::parcelInvoice(number.section(QLatin1Char('-'), 0, 2), number));
    });
    server.route("GET", QStringLiteral("/seller/vendor-orders/{number}/packing-slip"), [](const SandboxRequest &request) {
        return SandboxResponse::envelope(SampleDocuments::packingSlip(request.param(0)));
    });
    server.route("GET", QStringLiteral("/seller/commission-invoices/{key}"), [](const SandboxRequest &request) {
        return SandboxResponse::envelope(SampleDocuments::commissionInvoice(request.param(0)));
    });
    server.route("GET", QStringLiteral("/seller/payouts/{id}/receipt"), [](const SandboxRequest &request) {
        return SandboxResponse::envelope(SampleDocuments::payoutReceipt(request.param(0)));
    });
}
SANDBOX_ROUTES(installDocumentsRoutes)

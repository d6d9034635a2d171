// The seller's printable documents: the sales invoice and packing slip of one of the
// shop's parcels, made from that parcel (its number, order, lines, buyer and
// shipping) and a month's commission invoice (a payout's receipt is made from the
// payout by the finance routes). A parcel that is not the shop's is not found.
#include "../documents/sample_documents.h"
#include "../sandbox_server.h"
#include "../seller/sandbox_seller.h"

namespace {
using DocumentMaker = SandboxJson (*)(SandboxServer &, const std::string &, const SandboxJson &);

SandboxResponse parcelDocument(SandboxServer &server, const SandboxRequest &request, DocumentMaker make)
{
    SandboxResponse refusal;
    const std::string owner = SandboxSeller::shopOf(server, request, refusal);
    if (owner.empty())
        return refusal;
    const std::string number = request.param(0).toStdString();
    for (const SandboxJson &parcel : SandboxSeller::vendorOrders(server, owner))
        if (parcel.value("number", "") == number)
            return SandboxResponse::envelope(make(server, owner, parcel));
    return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("مرسوله پیدا نشد."));
}
} // namespace

static void installDocumentsRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("/seller/vendor-orders/{number}/invoice"), [&server](const SandboxRequest &request) {
        return parcelDocument(server, request, &SandboxSeller::salesInvoice);
    });
    server.route("GET", QStringLiteral("/seller/vendor-orders/{number}/packing-slip"), [&server](const SandboxRequest &request) {
        return parcelDocument(server, request, &SandboxSeller::packingSlip);
    });
}
SANDBOX_ROUTES(installDocumentsRoutes)

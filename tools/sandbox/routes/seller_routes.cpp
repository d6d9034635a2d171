// The seller side of the sample marketplace: the sample seller's shop (approved,
// notifications of every kind and their unread count; its team has routes of its own), two
// colleagues' accounts in that shop (one for products, stock and orders, one for the
// orders alone), and a second account whose shop request is still pending. Requests
// are answered for the shop of the signed-in account's membership (a colleague's is
// the owner's); an account without a shop is refused.
// The notifications name the shop's records by their real numbers. The shop request itself
// (status, terms, documents) is answered by the onboarding routes.
#include "../sandbox_server.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>

namespace {
const char kSellerPassword[] = "seller-1234";

std::string sellerMinutesAgo(qint64 minutes)
{
    return QDateTime::currentDateTimeUtc().addSecs(-minutes * 60).toString(Qt::ISODate).toStdString();
}

// The shop record of the request's shop (a colleague's is the owner's); null with the
// refusal to send otherwise.
SandboxJson *sellerShopRecord(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal)
{
    const std::string owner = SandboxSeller::shopOf(server, request, refusal);
    if (owner.empty())
        return nullptr;
    return &server.state()["seller"]["shops"][owner];
}

int unreadOf(const SandboxJson &shop)
{
    int count = 0;
    for (const auto &n : shop["notifications"])
        if (n["read_at"].is_null())
            ++count;
    return count;
}
} // namespace

static void installSellerRoutes(SandboxServer &server)
{
    // A second seller whose shop request is still under review.
    server.state()["auth"]["accounts"]["09120000003"] = {
        {"id", 1003},
        {"name", "نگار صالحی"},
        {"mobile", "09120000003"},
        {"password", kSellerPassword},
        {"seller",
         {{"id", 502}, {"shop_name", "گالری نگار"}, {"slug", "negar-gallery"}, {"status", "pending"}, {"role", "owner"},
          {"abilities", SandboxJson::array()}, {"terms_required", false}, {"kyc_verified", false}, {"in_debt", false},
          {"on_vacation", false}}}};

    // A colleague in the sample seller's shop who manages products, stock and orders.
    server.state()["auth"]["accounts"]["09120000011"] = {
        {"id", 1011},
        {"name", "سارا کریمی"},
        {"mobile", "09120000011"},
        {"password", kSellerPassword},
        {"seller",
         {{"id", 501}, {"shop_name", "فروشگاه نیک‌نام"}, {"slug", "nikname"}, {"status", "approved"}, {"role", "products"},
          {"abilities", {"products", "inventory", "orders"}}, {"terms_required", false}, {"kyc_verified", true},
          {"in_debt", false}, {"on_vacation", false}}}};

    // A colleague in the same shop whose membership grants the orders alone: no
    // products, no stock.
    server.state()["auth"]["accounts"]["09120000012"] = {
        {"id", 1012},
        {"name", "امیر رستمی"},
        {"mobile", "09120000012"},
        {"password", kSellerPassword},
        {"seller",
         {{"id", 501}, {"shop_name", "فروشگاه نیک‌نام"}, {"slug", "nikname"}, {"status", "approved"}, {"role", "orders"},
          {"abilities", {"orders"}}, {"terms_required", false}, {"kyc_verified", true}, {"in_debt", false},
          {"on_vacation", false}}}};

    auto &shops = server.state()["seller"]["shops"];
    shops["09120000011"] = {{"member_of", "09120000002"}};
    shops["09120000012"] = {{"member_of", "09120000002"}};
    shops["09120000002"] = {{"status", "approved"}, {"notifications", SampleShop::notifications()}};
    shops["09120000003"] = {{"status", "pending"}, {"notifications", SandboxJson::array()}};

    server.route("GET", QStringLiteral("/seller/notifications/unread-count"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *shop = sellerShopRecord(server, request, refusal);
        if (!shop)
            return refusal;
        return SandboxResponse::envelope({{"count", unreadOf(*shop)}});
    });

    server.route("GET", QStringLiteral("/seller/notifications"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *shop = sellerShopRecord(server, request, refusal);
        if (!shop)
            return refusal;
        const auto &all = (*shop)["notifications"];
        const int perPage = 10;
        const int total = int(all.size());
        const int lastPage = qMax(1, (total + perPage - 1) / perPage);
        const int page = qBound(1, request.queryValue(QStringLiteral("page")).toInt(), lastPage);
        SandboxJson items = SandboxJson::array();
        for (int i = (page - 1) * perPage; i < qMin(total, page * perPage); ++i)
            items.push_back(all[i]);
        return SandboxResponse::envelope(
            items, {{"pagination", {{"current_page", page}, {"per_page", perPage}, {"total", total}, {"last_page", lastPage}}}});
    });

    server.route("POST", QStringLiteral("/seller/notifications/read"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *shop = sellerShopRecord(server, request, refusal);
        if (!shop)
            return refusal;
        const SandboxJson body = request.json();
        const SandboxJson ids = body.is_object() ? body.value("ids", SandboxJson::array()) : SandboxJson::array();
        const std::string now = sellerMinutesAgo(0);
        for (auto &n : (*shop)["notifications"]) {
            bool chosen = ids.empty();
            for (const auto &id : ids)
                chosen = chosen || (id.is_string() && id.get<std::string>() == std::to_string(n["id"].get<int>()));
            if (chosen && n["read_at"].is_null())
                n["read_at"] = now;
        }
        return SandboxResponse::envelope({{"unread", unreadOf(*shop)}});
    });
}
SANDBOX_ROUTES(installSellerRoutes)

// The seller side of the sample marketplace: the sample seller's shop (approved, a
// team with its roles, notifications of every kind and their unread count), two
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

SandboxJson teamMember(int id, const char *name, const char *mobile, const char *role, const char *status)
{
    return {{"id", id}, {"user", {{"name", name}, {"mobile", mobile}}}, {"role", role}, {"status", status}};
}

// The owner, four colleagues (one invited, one whose invitation lapsed, one
// suspended), the owner's own entry among the members as the server lists it, and
// the shop's roles.
SandboxJson sampleTeam()
{
    SandboxJson owner = teamMember(1, "رضا نیک‌نام", "09120000002", "owner", "active");
    owner["notify_sms"] = true;
    owner["last_seen_at"] = sellerMinutesAgo(3);
    owner["joined_at"] = "2023-04-10T08:00:00Z";
    SandboxJson sara = teamMember(9, "سارا کریمی", "09120000011", "products", "active");
    sara["role_label"] = "مدیر محصولات";
    sara["notify_sms"] = true;
    sara["last_seen_at"] = sellerMinutesAgo(50);
    SandboxJson amir = teamMember(10, "امیر رستمی", "09120000012", "orders", "active");
    amir["joined_at"] = "2024-01-20T09:30:00Z";
    SandboxJson invited = teamMember(11, "", "09120000013", "support", "invited");
    invited["created_at"] = sellerMinutesAgo(2 * 24 * 60);
    SandboxJson lapsed = teamMember(12, "نرگس امینی", "09120000014", "finance", "pending");
    lapsed["invitation_expired"] = true;
    lapsed["created_at"] = sellerMinutesAgo(20 * 24 * 60);
    SandboxJson suspended = teamMember(13, "حمید سلطانی", "09120000015", "manager", "suspended");
    suspended["joined_at"] = "2023-09-02T07:00:00Z";
    return {{"enabled", true},
            {"owner", owner},
            {"members", SandboxJson::array({owner, sara, amir, invited, lapsed, suspended})},
            {"roles",
             SandboxJson::array({{{"key", "manager"},
                                  {"abilities", {"orders", "products", "inventory", "returns", "questions", "tickets", "reports"}}},
                                 {{"key", "products"}, {"abilities", {"products", "inventory"}}},
                                 {{"key", "orders"}, {"abilities", {"orders", "returns", "questions"}}},
                                 {{"key", "finance"}, {"abilities", {"finance", "bank", "reports"}}},
                                 {{"key", "support"}, {"abilities", {"tickets", "disputes", "questions"}}}})},
            {"max_members", 5}};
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
    shops["09120000002"] = {{"status", "approved"}, {"notifications", SampleShop::notifications()}, {"team", sampleTeam()}};
    shops["09120000003"] = {{"status", "pending"}, {"notifications", SandboxJson::array()},
                            {"team", {{"members", SandboxJson::array()}, {"max_members", 1}}}};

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

    server.route("GET", QStringLiteral("/seller/team"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *shop = sellerShopRecord(server, request, refusal);
        if (!shop)
            return refusal;
        return SandboxResponse::envelope((*shop)["team"]);
    });
}
SANDBOX_ROUTES(installSellerRoutes)

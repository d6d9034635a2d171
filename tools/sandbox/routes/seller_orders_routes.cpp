// The sample shop's orders: its share of customers' orders in every status (awaiting
// acceptance, processing, shipped, delivered, cancelled, returned, awaiting payment
// and archived), the list by status tab with its counts, search and late filter, one
// order with the carriers it may be shipped with (in the answer's meta), and the
// order actions. A shipment is remembered under its idempotency key, so a retried
// request ships once. Only an account with a shop is answered, for the shop of its
// membership; the sample seller (09120000002) starts with a history (the sample
// shop's parcels), any other shop with none.
//
// Test hooks in state()["seller"]: "drop_ship_answers" (the next n shipments are
// carried out, or recognised, but their answers are dropped) and "shipments" (per
// order number, how many shipments were made).
#include "../account/sandbox_account.h"
#include "../sandbox_server.h"
#include "../sandbox_text.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>

using namespace SandboxAnswers;

namespace {
using SandboxText::s;

std::string ordersIsoIn(qint64 minutes)
{
    return QDateTime::currentDateTimeUtc().addSecs(minutes * 60).toString(Qt::ISODate).toStdString();
}

SandboxJson carriers()
{
    return SandboxJson::array({{{"code", "post"}, {"name", "پست"}, {"tracking_required", true}},
                               {{"code", "tipax"}, {"name", "تیپاکس"}},
                               {{"code", "chapar"}, {"name", "چاپار"}, {"tracking_required", true}},
                               {{"code", "courier"}, {"name", "پیک فروشگاه"}}});
}

std::string tabOf(const SandboxJson &order)
{
    if (order.value("seller_archived", false) || (order.contains("seller_archived_at") && !order["seller_archived_at"].is_null()))
        return "archived";
    const std::string status = order.value("status", "");
    if (status == "awaiting_acceptance")
        return "new";
    if (status == "delivered" || status == "completed")
        return "delivered";
    if (status == "cancelled" || status == "returned")
        return "cancelled_returned";
    return status;
}

// The parcels of the request's shop; null (with the refusal to send) for a guest or
// an account without a shop.
SandboxJson *ordersOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal)
{
    const std::string owner = SandboxSeller::shopOf(server, request, refusal);
    if (owner.empty())
        return nullptr;
    return &SandboxSeller::vendorOrders(server, owner);
}

SandboxJson *byNumber(SandboxJson &orders, const QString &number)
{
    for (auto &order : orders)
        if (order["number"] == s(number))
            return &order;
    return nullptr;
}

bool allowed(const SandboxJson &order, const char *action)
{
    const SandboxJson &actions = order["actions"];
    return actions.is_object() && actions.value(action, false);
}

SandboxResponse notAllowed()
{
    return SandboxResponse::error(409, QStringLiteral("not_allowed"), QStringLiteral("این کار برای این مرسوله ممکن نیست."));
}

SandboxJson detail(const SandboxJson &order)
{
    SandboxJson copy = order;
    copy.erase("carriers");
    return copy;
}

const char *reasonLabel(const std::string &reason)
{
    if (reason == "out_of_stock")
        return "کالا موجود نیست";
    if (reason == "damaged")
        return "کالا آسیب دیده است";
    if (reason == "price_error")
        return "اشتباه در قیمت یا مشخصات کالا";
    if (reason == "cannot_ship")
        return "امکان ارسال به این آدرس وجود ندارد";
    return "دلیل دیگر";
}

std::string carrierName(const std::string &code)
{
    for (const auto &c : carriers())
        if (c["code"] == code)
            return c["name"].get<std::string>();
    return std::string();
}
} // namespace

static void installSellerOrdersRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("/seller/vendor-orders"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *orders = ordersOf(server, request, refusal);
        if (!orders)
            return refusal;
        const std::string tab = s(request.queryValue(QStringLiteral("status")));
        const bool late = request.queryValue(QStringLiteral("late")) == u"1";
        const QString q = request.queryValue(QStringLiteral("q")).trimmed();
        SandboxJson counts = {{"new", 0}, {"processing", 0}, {"shipped", 0}, {"delivered", 0},
                              {"cancelled_returned", 0}, {"pending_payment", 0}, {"archived", 0}};
        SandboxJson shown = SandboxJson::array();
        for (const auto &order : *orders) {
            const std::string key = tabOf(order);
            if (late && !order.value("is_late", false))
                continue;
            if (!q.isEmpty()) {
                const QString haystack = QString::fromStdString(order.value("number", "") + " " + order.value("order_number", "") + " "
                                                                + (order.contains("customer") ? order["customer"].value("receiver_name", "")
                                                                                              : order.value("customer_name", "")));
                if (!haystack.contains(q, Qt::CaseInsensitive))
                    continue;
            }
            counts[key] = counts[key].get<int>() + 1;
            if (tab.empty() || key == tab)
                shown.push_back(detail(order));
        }
        return page(request, shown, 10, {{"counts", counts}});
    });

    server.route("GET", QStringLiteral("/seller/vendor-orders/{number}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *orders = ordersOf(server, request, refusal);
        if (!orders)
            return refusal;
        SandboxJson *order = byNumber(*orders, request.param(0));
        if (!order)
            return notFound(QStringLiteral("مرسوله پیدا نشد."));
        // An order that names its own carriers sends them; the others take the shop's from meta.
        if (order->contains("carriers"))
            return SandboxResponse::envelope(*order);
        return SandboxResponse::envelope(*order, {{"carriers", carriers()}});
    });

    server.route("POST", QStringLiteral("/seller/vendor-orders/{number}/{action}"), [&server](const SandboxRequest &request) {
        // The bookkeeping keys exist before any order is looked up: adding a key to an
        // object moves its members, and with them a pointer to the orders.
        SandboxJson &seller = server.state()["seller"];
        for (const char *key : {"ship_answers", "shipments"})
            if (!seller[key].is_object())
                seller[key] = SandboxJson::object();
        if (!seller.contains("drop_ship_answers"))
            seller["drop_ship_answers"] = 0;
        SandboxResponse refusal;
        SandboxJson *orders = ordersOf(server, request, refusal);
        if (!orders)
            return refusal;
        const QString number = request.param(0);
        const std::string action = s(request.param(1));
        const std::string key = request.header("Idempotency-Key").toStdString();
        // The test hook: the shipment is carried out (or recognised) but its answer is lost.
        auto lost = [&seller](SandboxResponse answer) {
            SandboxJson &drops = seller["drop_ship_answers"];
            if (drops.is_number_integer() && drops.get<int>() > 0) {
                drops = drops.get<int>() - 1;
                return SandboxResponse::dropped();
            }
            return answer;
        };
        if (action == "ship" && !key.empty() && seller["ship_answers"].contains(key)) {
            const SandboxJson &kept = seller["ship_answers"][key];
            return lost(SandboxResponse::json(kept["status"].get<int>(), kept["body"]));
        }
        SandboxJson *order = byNumber(*orders, number);
        if (!order)
            return notFound(QStringLiteral("مرسوله پیدا نشد."));
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        const SandboxJson body = request.json().is_object() ? request.json() : SandboxJson::object();
        if (action == "accept") {
            if (!allowed(*order, "accept"))
                return notAllowed();
            SandboxSeller::setStatus(*order, "processing");
            (*order)["accepted_at"] = s(now);
            (*order)["ship_by"] = ordersIsoIn(60 * 48);
            SandboxSeller::setActions(*order, {{"ship", true}, {"reject", true}});
        } else if (action == "reject") {
            if (!allowed(*order, "reject"))
                return notAllowed();
            const std::string reason = body.value("reason", "");
            if (reason.empty())
                return invalid({{"reason", {"دلیل رد سفارش را انتخاب کنید."}}});
            if (reason == "other" && body.value("note", "").empty())
                return invalid({{"note", {"برای «دلیل دیگر» توضیح بنویسید."}}});
            SandboxSeller::setStatus(*order, "cancelled");
            (*order)["cancelled_at"] = s(now);
            (*order)["cancel_reason"] = reasonLabel(reason);
            (*order)["refunded_total"] = (*order)["items_total"];
            SandboxSeller::setActions(*order, {{"archive", true}});
        } else if (action == "ship") {
            if (!allowed(*order, "ship"))
                return notAllowed();
            const std::string carrier = body.value("carrier", "");
            const std::string code = body.value("tracking_code", "");
            if (carrier.empty())
                return invalid({{"carrier", {"شرکت حمل را انتخاب کنید."}}});
            if (code.empty() && (carrier == "post" || carrier == "tipax" || carrier == "chapar"))
                return invalid({{"tracking_code", {"کد رهگیری برای این شرکت حمل الزامی است."}}});
            SandboxSeller::setStatus(*order, "shipped");
            (*order)["carrier"] = carrier;
            const std::string name = carrierName(carrier);
            if (!name.empty())
                (*order)["carrier_label"] = name;
            else
                order->erase("carrier_label");
            (*order)["tracking_code"] = code.empty() ? SandboxJson(nullptr) : SandboxJson(code);
            (*order)["tracking_url"] = body.contains("tracking_url") ? body["tracking_url"] : SandboxJson(nullptr);
            (*order)["shipped_at"] = s(now);
            (*order)["is_late"] = false;
            SandboxSeller::setActions(*order, {{"deliver", true}});
            SandboxJson &made = seller["shipments"][s(number)];
            made = made.is_number_integer() ? made.get<int>() + 1 : 1;
        } else if (action == "deliver") {
            if (!allowed(*order, "deliver"))
                return notAllowed();
            SandboxSeller::setStatus(*order, "delivered");
            (*order)["delivered_at"] = s(now);
            SandboxSeller::setActions(*order, {{"archive", true}});
        } else if (action == "archive") {
            if (!allowed(*order, "archive"))
                return notAllowed();
            (*order)["seller_archived"] = true;
            (*order)["seller_archived_at"] = s(now);
            SandboxSeller::setActions(*order, {{"unarchive", true}});
        } else if (action == "unarchive") {
            if (!allowed(*order, "unarchive"))
                return notAllowed();
            (*order)["seller_archived"] = false;
            (*order)["seller_archived_at"] = nullptr;
            SandboxSeller::setActions(*order, {{"archive", true}});
        } else {
            return notFound(QStringLiteral("این کار شناخته نیست."));
        }
        // Action answers carry the order without its carriers.
        SandboxJson answer = {{"data", detail(*order)},
                              {"meta", {{"server_time", s(now)}}}};
        if (action == "ship" && !key.empty()) {
            seller["ship_answers"][key] = {{"status", 200}, {"body", answer}};
            return lost(SandboxResponse::json(200, answer));
        }
        return SandboxResponse::json(200, answer);
    });
}
SANDBOX_ROUTES(installSellerOrdersRoutes)

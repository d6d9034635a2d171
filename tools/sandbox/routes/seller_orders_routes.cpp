// The sample shop's orders: its share of customers' orders in every status (awaiting
// acceptance, processing, shipped, delivered, cancelled, awaiting payment and
// archived), the list by status tab with its counts, search and late filter, one
// order with the carriers it may be shipped with (in the answer's meta), and the
// order actions. A shipment is remembered under its idempotency key, so a retried
// request ships once. Only an account with a shop is answered; the sample seller
// (09120000002) starts with a history, any other shop with none.
//
// Test hooks in state()["seller"]: "drop_ship_answers" (the next n shipments are
// carried out, or recognised, but their answers are dropped) and "shipments" (per
// order number, how many shipments were made).
#include "../account/sandbox_account.h"
#include "../catalog/sample_catalog.h"
#include "../sandbox_server.h"
#include "../sandbox_text.h"

#include <QDateTime>

using namespace SandboxAnswers;

namespace {
const char kSampleSeller[] = "09120000002";

using SandboxText::s;

std::string ordersIsoIn(qint64 minutes)
{
    return QDateTime::currentDateTimeUtc().addSecs(minutes * 60).toString(Qt::ISODate).toStdString();
}

const char *statusLabel(const std::string &status)
{
    if (status == "awaiting_acceptance")
        return "در انتظار پذیرش";
    if (status == "processing")
        return "در حال پردازش";
    if (status == "shipped")
        return "ارسال شده";
    if (status == "delivered")
        return "تحویل شده";
    if (status == "cancelled")
        return "لغو شده";
    if (status == "pending_payment")
        return "در انتظار پرداخت";
    return "نامشخص";
}

void setOrderStatus(SandboxJson &order, const char *status)
{
    order["status"] = status;
    order["status_label"] = statusLabel(status);
}

SandboxJson carriers()
{
    return SandboxJson::array({{{"code", "post"}, {"name", "پست"}, {"tracking_required", true}},
                               {{"code", "tipax"}, {"name", "تیپاکس"}},
                               {{"code", "chapar"}, {"name", "چاپار"}, {"tracking_required", true}},
                               {{"code", "courier"}, {"name", "پیک فروشگاه"}}});
}

SandboxJson item(SampleCatalog &catalog, int productId, const char *variant, const char *sku, int quantity,
                 qint64 unitPrice)
{
    const SampleProduct *p = catalog.product(productId);
    const qint64 total = unitPrice * quantity;
    const qint64 commission = total * 8 / 100;
    SandboxJson out = {{"name", p ? s(p->name) : "کالا"},
                       {"image", catalog.image(QStringLiteral("p"), QStringLiteral("%1-0").arg(productId))},
                       {"quantity", quantity},
                       {"unit_price", unitPrice},
                       {"total", total},
                       {"commission_amount", commission},
                       {"seller_amount", total - commission}};
    if (variant)
        out["variant_label"] = variant;
    if (sku)
        out["sku"] = sku;
    return out;
}

// Totals from the items: the shop's share is the items less commission and discount.
void total(SandboxJson &order, qint64 discount = 0, qint64 shipping = 0)
{
    qint64 items = 0, commission = 0;
    for (const auto &line : order["items"]) {
        items += line["total"].get<qint64>();
        commission += line["commission_amount"].get<qint64>();
    }
    order["items_total"] = items;
    order["discount_total"] = discount;
    order["shipping_total"] = shipping;
    order["commission_total"] = commission;
    order["seller_amount_total"] = items - commission - discount + shipping;
    order["refunded_total"] = 0;
}

SandboxJson customer(const char *name, const char *mobile, const char *province, const char *city,
                     const char *address, const char *plaque, const char *unit, const char *postal,
                     const char *note = nullptr)
{
    SandboxJson c = {{"receiver_name", name},  {"receiver_mobile", mobile}, {"province", province},
                     {"city", city},           {"address", address},        {"plaque", plaque},
                     {"unit", unit},           {"postal_code", postal},     {"digital", false}};
    if (note)
        c["note"] = note;
    return c;
}

SandboxJson sampleOrders(SampleCatalog &catalog)
{
    SandboxJson list = SandboxJson::array();
    auto add = [&list](SandboxJson order, const char *status, SandboxJson actions) {
        setOrderStatus(order, status);
        order["actions"] = std::move(actions);
        list.push_back(std::move(order));
    };

    SandboxJson a = {{"number", "KLV-140312-0042-1"},
                     {"order_number", "KLV-140312-0042"},
                     {"is_paid", true},
                     {"is_late", false},
                     {"shipping_method", "پست پیشتاز"},
                     {"created_at", ordersIsoIn(-25)},
                     {"accept_by", ordersIsoIn(35)},
                     {"ship_by", ordersIsoIn(60 * 48)},
                     {"items", {item(catalog, 1, "مشکی", "SM-A55-BLK", 1, 189000000)}},
                     {"customer", customer("مریم احمدی", "09121234567", "تهران", "تهران", "خیابان ولیعصر، کوچه نادر",
                                           "۱۲", "۳", "1416834511", "لطفاً قبل از ارسال تماس بگیرید.")},
                     {"time_slot", "شنبه ۱۰ تا ۱۴"}};
    total(a, 0, 450000);
    add(a, "awaiting_acceptance", {{"accept", true}, {"reject", true}});

    SandboxJson b = {{"number", "KLV-140312-0039-1"},
                     {"order_number", "KLV-140312-0039"},
                     {"is_paid", true},
                     {"shipping_method", "پیک فروشگاه"},
                     {"created_at", ordersIsoIn(-95)},
                     {"accept_by", ordersIsoIn(5 * 60 + 20)},
                     {"ship_by", ordersIsoIn(60 * 30)},
                     {"items", {item(catalog, 2, "آبی", "BT-AIR-2", 2, 37000000), item(catalog, 5, nullptr, nullptr, 1, 12500000)}},
                     {"customer", customer("حسین رضایی", "09351112233", "اصفهان", "اصفهان", "خیابان چهارباغ عباسی، مجتمع پارسیان",
                                           "۴۸", "۷", "8173654321")},
                     {"is_cod", true},
                     {"cod_due", 86500000},
                     {"seller_collects_cod", true},
                     {"carriers", {{"courier", "پیک فروشگاه"}, {"post", "پست"}}}};
    total(b);
    add(b, "awaiting_acceptance", {{"accept", true}, {"reject", true}});

    SandboxJson c = {{"number", "KLV-140311-0107-1"},
                     {"order_number", "KLV-140311-0107"},
                     {"is_paid", true},
                     {"shipping_method", "پست پیشتاز"},
                     {"created_at", ordersIsoIn(-60 * 26)},
                     {"accepted_at", ordersIsoIn(-60 * 20)},
                     {"ship_by", ordersIsoIn(60 * 53)},
                     {"items", {item(catalog, 3, "نقره‌ای", "WT-FIT-S", 3, 42000000)}},
                     {"customer", customer("سارا محمدی", "09127654321", "البرز", "کرج", "گوهردشت، بلوار موذن", "۵", "", "3148756390")},
                     {"note", "مشتری بسته‌بندی کادویی خواسته است."}};
    total(c, 6300000);
    add(c, "processing", {{"ship", true}, {"reject", true}});

    SandboxJson d = {{"number", "KLV-140310-0088-1"},
                     {"order_number", "KLV-140310-0088"},
                     {"is_paid", true},
                     {"is_late", true},
                     {"shipping_method", "تیپاکس"},
                     {"created_at", ordersIsoIn(-60 * 60)},
                     {"accepted_at", ordersIsoIn(-60 * 58)},
                     {"ship_by", ordersIsoIn(-60 * 10)},
                     {"items", {item(catalog, 4, nullptr, "KB-MX-01", 1, 29000000)}},
                     {"customer", customer("پویا جعفری", "09901234455", "فارس", "شیراز", "معالی‌آباد، خیابان نیایش", "۲۲", "۱", "7187965432")}};
    total(d);
    add(d, "processing", {{"ship", true}});

    SandboxJson e = {{"number", "KLV-140309-0071-1"},
                     {"order_number", "KLV-140309-0071"},
                     {"is_paid", true},
                     {"shipping_method", "پست پیشتاز"},
                     {"carrier", "post"},
                     {"carrier_label", "پست"},
                     {"tracking_code", "235680012345678901234"},
                     {"tracking_url", "https://tracking.post.ir/?id=235680012345678901234"},
                     {"created_at", ordersIsoIn(-60 * 75)},
                     {"accepted_at", ordersIsoIn(-60 * 70)},
                     {"shipped_at", ordersIsoIn(-60 * 50)},
                     {"items", {item(catalog, 6, "سفید", nullptr, 4, 7250000)}},
                     {"customer", customer("لیلا حسینی", "09131239876", "خراسان رضوی", "مشهد", "بلوار سجاد، خیابان بهار", "۹", "۲", "9185673421")}};
    total(e);
    add(e, "shipped", {{"deliver", true}});

    SandboxJson f = {{"number", "KLV-140305-0033-1"},
                     {"order_number", "KLV-140305-0033"},
                     {"is_paid", true},
                     {"shipping_method", "پیک فروشگاه"},
                     {"carrier", "courier"},
                     {"carrier_label", "پیک فروشگاه"},
                     {"created_at", ordersIsoIn(-60 * 24 * 9)},
                     {"accepted_at", ordersIsoIn(-60 * 24 * 9 + 30)},
                     {"shipped_at", ordersIsoIn(-60 * 24 * 8)},
                     {"delivered_at", ordersIsoIn(-60 * 24 * 7)},
                     {"items", {item(catalog, 7, nullptr, nullptr, 1, 54000000)}},
                     {"customer", customer("رضا موسوی", "09124447788", "تهران", "تهران", "پونک، بلوار عدل", "۳۱", "۱۲", "1475893210")},
                     {"is_cod", true},
                     {"cod_due", 0}};
    total(f);
    add(f, "delivered", {{"archive", true}});

    SandboxJson g = {{"number", "KLV-140301-0008-1"},
                     {"order_number", "KLV-140301-0008"},
                     {"is_paid", true},
                     {"created_at", ordersIsoIn(-60 * 24 * 14)},
                     {"cancelled_at", ordersIsoIn(-60 * 24 * 14 + 200)},
                     {"cancel_reason", "کالا موجود نیست"},
                     {"items", {item(catalog, 8, "قرمز", "MUG-RED", 2, 4500000)}},
                     {"customer", customer("مهسا کریمی", "09381234567", "گیلان", "رشت", "گلسار، خیابان ۱۱۰", "۶", "", "4165478932")}};
    total(g);
    g["refunded_total"] = 9000000;
    add(g, "cancelled", {{"archive", true}});

    SandboxJson h = {{"number", "KLV-140313-0003-1"},
                     {"order_number", "KLV-140313-0003"},
                     {"is_paid", false},
                     {"created_at", ordersIsoIn(-8)},
                     {"customer_name", "کاربر کلوارو"},
                     {"items", {item(catalog, 2, "مشکی", nullptr, 1, 37000000)}}};
    total(h);
    add(h, "pending_payment", SandboxJson::object());

    SandboxJson i = {{"number", "KLV-140228-0019-1"},
                     {"order_number", "KLV-140228-0019"},
                     {"is_paid", true},
                     {"carrier", "tipax"},
                     {"carrier_label", "تیپاکس"},
                     {"tracking_code", "TPX-88412"},
                     {"created_at", ordersIsoIn(-60 * 24 * 30)},
                     {"delivered_at", ordersIsoIn(-60 * 24 * 27)},
                     {"seller_archived_at", ordersIsoIn(-60 * 24 * 20)},
                     {"items", {item(catalog, 9, nullptr, nullptr, 1, 16800000)}},
                     {"customer", customer("نگار امینی", "09151230000", "یزد", "یزد", "صفاییه، کوچه ۱۴", "۲", "", "8915743210")}};
    total(i);
    add(i, "delivered", {{"unarchive", true}});

    SandboxJson j = {{"number", "KLV-140312-0050-1"},
                     {"order_number", "KLV-140312-0050"},
                     {"is_paid", true},
                     {"fulfilment_mode", "platform"},
                     {"created_at", ordersIsoIn(-60 * 3)},
                     {"accepted_at", ordersIsoIn(-60 * 2)},
                     {"ship_by", ordersIsoIn(60 * 20)},
                     {"items", {item(catalog, 10, nullptr, "GC-500", 1, 5000000)}},
                     {"customer", {{"receiver_name", "علی صالحی"}, {"receiver_mobile", "09123330000"}, {"digital", true}}}};
    total(j);
    add(j, "processing", {{"deliver", true}});
    return list;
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

SandboxResponse refused(const QString &account)
{
    if (account.isEmpty())
        return signInFirst();
    return SandboxResponse::error(403, QStringLiteral("forbidden"), QStringLiteral("این حساب فروشگاهی ندارد."));
}

// The orders of the request's shop, made on first use; null (with the refusal to
// send) for a guest or an account without a shop.
SandboxJson *ordersOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal)
{
    const QString account = SandboxAccount::of(server).accountOf(request);
    auto &seller = server.state()["seller"];
    if (account.isEmpty() || !seller["shops"].contains(s(account))) {
        refusal = refused(account);
        return nullptr;
    }
    auto &all = seller["vendor_orders"];
    if (!all.contains(s(account)))
        all[s(account)] = account == QLatin1String(kSampleSeller) ? sampleOrders(SampleCatalog::of(server)) : SandboxJson::array();
    return &all[s(account)];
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
            setOrderStatus(*order, "processing");
            (*order)["accepted_at"] = s(now);
            (*order)["ship_by"] = ordersIsoIn(60 * 48);
            (*order)["actions"] = {{"ship", true}, {"reject", true}};
        } else if (action == "reject") {
            if (!allowed(*order, "reject"))
                return notAllowed();
            const std::string reason = body.value("reason", "");
            if (reason.empty())
                return invalid({{"reason", {"دلیل رد سفارش را انتخاب کنید."}}});
            if (reason == "other" && body.value("note", "").empty())
                return invalid({{"note", {"برای «دلیل دیگر» توضیح بنویسید."}}});
            setOrderStatus(*order, "cancelled");
            (*order)["cancelled_at"] = s(now);
            (*order)["cancel_reason"] = reasonLabel(reason);
            (*order)["refunded_total"] = (*order)["items_total"];
            (*order)["actions"] = {{"archive", true}};
        } else if (action == "ship") {
            if (!allowed(*order, "ship"))
                return notAllowed();
            const std::string carrier = body.value("carrier", "");
            const std::string code = body.value("tracking_code", "");
            if (carrier.empty())
                return invalid({{"carrier", {"شرکت حمل را انتخاب کنید."}}});
            if (code.empty() && (carrier == "post" || carrier == "tipax" || carrier == "chapar"))
                return invalid({{"tracking_code", {"کد رهگیری برای این شرکت حمل الزامی است."}}});
            setOrderStatus(*order, "shipped");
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
            (*order)["actions"] = {{"deliver", true}};
            SandboxJson &made = seller["shipments"][s(number)];
            made = made.is_number_integer() ? made.get<int>() + 1 : 1;
        } else if (action == "deliver") {
            if (!allowed(*order, "deliver"))
                return notAllowed();
            setOrderStatus(*order, "delivered");
            (*order)["delivered_at"] = s(now);
            (*order)["actions"] = {{"archive", true}};
        } else if (action == "archive") {
            if (!allowed(*order, "archive"))
                return notAllowed();
            (*order)["seller_archived"] = true;
            (*order)["seller_archived_at"] = s(now);
            (*order)["actions"] = {{"unarchive", true}};
        } else if (action == "unarchive") {
            if (!allowed(*order, "unarchive"))
                return notAllowed();
            (*order)["seller_archived"] = false;
            (*order)["seller_archived_at"] = nullptr;
            (*order)["actions"] = {{"archive", true}};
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

// The sample shop "فروشگاه نیک‌نام" (owner 09120000002): phones, smart watches,
// headphones and speakers of the sample catalogue at the shop's own prices. Its
// parcels cover every status; its returns and disputes are about parcels it
// delivered, its tickets about parcels it holds, its questions about products it
// sells, and its notifications name those records by their real numbers. The
// latest sales and the dashboard's waiting counts are counted from these lists.
#include "sandbox_seller.h"

#include "../account/sandbox_account.h"
#include "../catalog/sample_catalog.h"
#include "../sandbox_text.h"

#include <QDateTime>

using SandboxAnswers::isoAgo;

namespace {
using SandboxText::s;

// Takes an offset in minutes from the current UTC time: positive for deadlines ahead, negative for
// past events, so shopIsoIn(-25) is twenty-five minutes ago. The clock is read on each call, which
// keeps the sample data equally fresh whenever it is built. The isoAgo helper used elsewhere is
// handed seconds and a positive age, so the two are not interchangeable.
std::string shopIsoIn(qint64 minutes)
{
    // addSecs needs seconds, hence the factor of 60. Because the time is in UTC, the ISO text ends
    // in Z and readers need not guess a zone.
    return QDateTime::currentDateTimeUtc().addSecs(minutes * 60).toString(Qt::ISODate).toStdString();
}

// Both constants count minutes, the unit shopIsoIn takes. Passing them to isoAgo without a further
// factor of 60 would shrink an age sixtyfold.
constexpr qint64 kShopHour = 60;
constexpr qint64 kShopDay = 24 * 60;

// One of the shop's products: a product of the sample catalogue in one variant, with
// the shop's code and price.
struct ShopProduct {
    // Key for the catalogue lookup and also part of the image name: id 15 asks for image "15-0".
    // Variants of one product share the id, so they also share name, picture and weight.
    int catalogId;
    const char *variant; // nullptr: the product has one variant
    // Copied unchanged into the parcel line. It is what tells apart two variants that have the
    // same catalogue id.
    const char *sku;
    // 64 bits wide on purpose: the large company order below adds up to 6,811,820,000, well past
    // what a 32-bit integer holds.
    qint64 price;        // rials
};

// These constants are the one source of prices for parcels and for return refunds, so a change
// here moves both together. They live as long as the program, which is why the parcel code can
// pass their addresses around. Each one is also listed in the company order further down.
const ShopProduct kP301Black{1, "مشکی", "PRT-P301-BK", 62300000};
const ShopProduct kP301White{1, "سفید", "PRT-P301-WH", 62300000};
const ShopProduct kN911Black{3, "مشکی", "NVA-N911-BK", 115610000};
const ShopProduct kN911Green{3, "سبز", "NVA-N911-GN", 115610000};
// The two variants of product 12 differ in storage size and so in price; in the rest of the table
// the variants of one id cost the same.
const ShopProduct kA283Small{12, "۱۲۸ گیگابایت", "ASM-A283-128", 136960000};
const ShopProduct kA283Large{12, "۲۵۶ گیگابایت", "ASM-A283-256", 154900000};
const ShopProduct kHI893Black{15, "مشکی", "HRA-HI893-BK", 25710000};
const ShopProduct kHI893White{15, "سفید", "HRA-HI893-WH", 25710000};
const ShopProduct kHI893Navy{15, "سرمه‌ای", "HRA-HI893-NV", 25710000};
const ShopProduct kP666Black{16, "مشکی", "PRT-P666-BK", 85250000};
const ShopProduct kP666Gold{16, "طلایی", "PRT-P666-GD", 85250000};
const ShopProduct kN350Black{18, "مشکی", "NVA-N350-BK", 59660000};
const ShopProduct kN350Silver{18, "نقره‌ای", "NVA-N350-SL", 59660000};
const ShopProduct kA728Black{23, "مشکی", "ASM-A728-BK", 171280000};
const ShopProduct kP704Blue{57, "آبی", "PRT-P704-BL", 51800000};
const ShopProduct kP704Black{57, "مشکی", "PRT-P704-BK", 51800000};
const ShopProduct kP704White{57, "سفید", "PRT-P704-WH", 51800000};
const ShopProduct kN903Red{58, "قرمز", "NVA-N903-RD", 96230000};
const ShopProduct kN903Black{58, "مشکی", "NVA-N903-BK", 96230000};
const ShopProduct kHI403Black{59, "مشکی", "HRA-HI403-BK", 144810000};
const ShopProduct kA224Blue{67, "آبی", "ASM-A224-BL", 124150000};
const ShopProduct kN545Grey{71, "خاکستری", "NVA-N545-GY", 84460000};
const ShopProduct kN545Blue{71, "آبی", "NVA-N545-BL", 84460000};
const ShopProduct kN545Red{71, "قرمز", "NVA-N545-RD", 84460000};
const ShopProduct kP301Blue{1, "آبی", "PRT-P301-BL", 62300000};
const ShopProduct kP666Silver{16, "نقره‌ای", "PRT-P666-SL", 85250000};
const ShopProduct kA728Silver{23, "نقره‌ای", "ASM-A728-SL", 171280000};
const ShopProduct kHI403White{59, "سفید", "HRA-HI403-WH", 144810000};
const ShopProduct kA224Black{67, "مشکی", "ASM-A224-BK", 124150000};
const ShopProduct kA224White{67, "سفید", "ASM-A224-WH", 124150000};

// Gives a generic word for goods when the catalogue has no product with this id, so a line still
// has a name to show instead of a null pointer being followed.
QString shopProductName(SampleCatalog &catalog, int catalogId)
{
    const SampleProduct *p = catalog.product(catalogId);
    return p ? p->name : QStringLiteral("کالا");
}

// Builds one parcel line with its money already split. For one kP301Black the total is 62,300,000,
// the commission 4,984,000 and the seller's amount 57,316,000. shopTotals later adds up these same
// fields, so their key names must stay in step with it.
SandboxJson shopLine(SampleCatalog &catalog, const ShopProduct &product, int quantity)
{
    // May be null for an unknown id; the name and the weight each handle that on their own, the
    // weight by falling back to 0.
    const SampleProduct *p = catalog.product(product.catalogId);
    const qint64 total = product.price * quantity;
    // An 8 percent commission in whole rials. Multiplying before dividing keeps precision, since 8
    // / 100 alone would be zero in integer arithmetic. Any fraction is cut off, and because the
    // seller's amount is found by subtraction, the two parts still add up to the total exactly.
    const qint64 commission = total * 8 / 100;
    SandboxJson out = {{"name", s(shopProductName(catalog, product.catalogId))},
                       {"image", catalog.image(QStringLiteral("p"), QStringLiteral("%1-0").arg(product.catalogId))},
                       {"quantity", quantity},
                       {"unit_price", product.price},
                       {"total", total},
                       {"commission_amount", commission},
                       {"seller_amount", total - commission},
                       {"sku", product.sku},
                       {"weight", p ? p->weight : 0}};
    // The key is left out, not set to null, for a product without variants.
    if (product.variant)
        out["variant_label"] = product.variant;
    return out;
}

// Totals from the lines: the shop's share is the lines less commission and discount,
// with the shipping it charged.
void shopTotals(SandboxJson &parcel, qint64 discount = 0, qint64 shipping = 0)
{
    // The lines must already be in the parcel under "items", since every sum comes from them. Sums
    // are 64-bit for the sake of the company order.
    qint64 items = 0, commission = 0;
    // Lines are read as const, so nothing is filled in for a missing key: a line written by hand
    // must carry both "total" and "commission_amount", as the licence line in parcel j does.
    for (const auto &line : parcel["items"]) {
        items += line["total"].get<qint64>();
        commission += line["commission_amount"].get<qint64>();
    }
    parcel["items_total"] = items;
    parcel["discount_total"] = discount;
    parcel["shipping_total"] = shipping;
    parcel["commission_total"] = commission;
    // Commission is taken on the price before discount, and the discount comes wholly out of the
    // shop's share. Parcel c shows it: 178,980,000 less 14,318,400 commission less 8,950,000
    // discount leaves 155,711,600.
    parcel["seller_amount_total"] = items - commission - discount + shipping;
    // Reset to zero on each call, so a parcel with a refund has to set its own value after
    // shopTotals, as g and m do.
    parcel["refunded_total"] = 0;
}

// Describes a buyer with a postal address, hence the fixed "digital" false. An unknown unit is
// passed as an empty string and stays in the answer as such, while a null note leaves its key out
// altogether.
SandboxJson shopCustomer(const char *name, const char *mobile, const char *province, const char *city,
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

// Shared by parcels a, e and k so that the same buyer has one identical address in each. The note
// belongs to a single order, so it is passed in and not fixed here.
SandboxJson shopMaryam(const char *note = nullptr)
{
    return shopCustomer("مریم احمدی", "09121234567", "تهران", "تهران", "خیابان ولیعصر، کوچه نادر", "۱۲", "۳",
                        "1416834511", note);
}

// Shared by parcels c and o for the same reason; the empty string is the unit.
SandboxJson shopSara()
{
    return shopCustomer("سارا محمدی", "09127654321", "البرز", "کرج", "گوهردشت، بلوار موذن", "۵", "", "3148756390");
}

// The age is given in minutes and turned into seconds for isoAgo. Attachments default to an empty
// array, so the key holds a list even when there is nothing attached.
SandboxJson shopMessage(int id, const char *body, bool bySeller, const char *author, qint64 minutesAgo,
                        SandboxJson attachments = SandboxJson::array())
{
    // Both branches are wrapped in SandboxJson so that a missing author becomes a JSON null.
    // Handing the bare null pointer on would try to build a string from it.
    return {{"id", id},           {"body", body},
            {"is_seller", bySeller}, {"author_name", author ? SandboxJson(author) : SandboxJson(nullptr)},
            {"attachments", std::move(attachments)}, {"created_at", isoAgo(minutesAgo * 60)}};
}

// One step in the life of a return. The time is stored under "at", unlike the "created_at" of
// messages, and a missing note becomes JSON null by the same wrapping as in shopMessage.
SandboxJson shopHistory(const char *label, qint64 minutesAgo, const char *note = nullptr)
{
    return {{"label", label}, {"note", note ? SandboxJson(note) : SandboxJson(nullptr)}, {"at", isoAgo(minutesAgo * 60)}};
}

// Derives label, colour and allowed actions from the one status word, so the four cannot disagree.
// A word other than "closed" or "answered" gets the label, colour and actions of an open ticket,
// though it is stored as given.
void shopTicketStatus(SandboxJson &ticket, const char *status)
{
    // Wrapping both sides compares the text; comparing the two char pointers directly would
    // compare addresses.
    const bool closed = QLatin1String(status) == QLatin1String("closed");
    const bool answered = QLatin1String(status) == QLatin1String("answered");
    ticket["status"] = status;
    ticket["status_label"] = closed ? "بسته شده" : (answered ? "پاسخ داده شده" : "باز");
    ticket["status_color"] = closed ? "gray" : (answered ? "success" : "info");
    // Reopening is offered exactly when replying and closing are not. A closed ticket therefore
    // gets reply false, close false, reopen true, and an answered one can still be replied to.
    ticket["actions"] = {{"reply", !closed}, {"close", !closed}, {"reopen", closed}};
}

// Builds a notification whose target tells which record it is about; a null target is used for
// announcements that carry a url. An age of at least one minute is needed for read ones, because
// the reading time is placed one minute after creation: an age of 300 gives a reading 299 minutes
// ago, while an age of 0 would put it in the future.
SandboxJson shopNotification(int id, const char *title, const char *body, SandboxJson target, qint64 minutesAgo,
                             bool read, const char *url = nullptr)
{
    SandboxJson n = {{"id", id},
                     {"title", title},
                     {"body", body},
                     {"target", std::move(target)},
                     {"created_at", shopIsoIn(-minutesAgo)},
                     {"read_at", read ? SandboxJson(shopIsoIn(-(minutesAgo - 1))) : SandboxJson(nullptr)}};
    // The key exists only when a link was given, so a reader should test for its presence and not
    // for null.
    if (url)
        n["url"] = url;
    return n;
}
} // namespace

namespace SampleShop {

// Builds the seller's parcels one by one, each in the same order: the fields with their lines,
// shopTotals, any field that depends on or overrides the totals, then add. Times are offsets from
// now and must stay in order within a parcel. Tickets, disputes, returns and notifications refer
// to these numbers as plain text, so renaming a parcel means changing them too.
SandboxJson vendorOrders(SandboxServer &server)
{
    SampleCatalog &catalog = SampleCatalog::of(server);
    SandboxJson list = SandboxJson::array();
    // Takes the parcel by value, so the list holds a copy and later changes to the local variable
    // do not reach it. Everything a parcel needs must be set before this call. The allowed actions
    // are chosen by hand per parcel, not worked out from the status, so the two must be kept in
    // agreement.
    auto add = [&list](SandboxJson parcel, const char *status, SandboxJson actions) {
        SandboxSeller::setStatus(parcel, status);
        SandboxSeller::setActions(parcel, std::move(actions));
        list.push_back(std::move(parcel));
    };
    // Turns pairs of product and quantity into an array of lines in the order given. It stores no
    // pointer, but each one must be non-null because it is dereferenced at once.
    auto lines = [&catalog](std::initializer_list<std::pair<const ShopProduct *, int>> picked) {
        SandboxJson out = SandboxJson::array();
        for (const auto &[product, quantity] : picked)
            out.push_back(shopLine(catalog, *product, quantity));
        return out;
    };

    // A fresh order: created 25 minutes ago with 35 minutes left to accept, a one-hour window in
    // all. The first notification has the same age of 25 minutes and points at this parcel's
    // number.
    SandboxJson a = {{"number", "KLV-140312-0042-1"},
                     {"order_number", "KLV-140312-0042"},
                     {"is_paid", true},
                     {"is_late", false},
                     {"shipping_method", "پست پیشتاز"},
                     {"created_at", shopIsoIn(-25)},
                     {"accept_by", shopIsoIn(35)},
                     {"ship_by", shopIsoIn(48 * kShopHour)},
                     {"items", lines({{&kP301Black, 1}})},
                     {"customer", shopMaryam("لطفاً قبل از ارسال تماس بگیرید.")},
                     {"time_slot", "شنبه ۱۰ تا ۱۴"}};
    // Shipping is added to the shop's share without commission: 62,300,000 less 4,984,000 plus
    // 450,000 gives 57,766,000.
    shopTotals(a, 0, 450000);
    add(a, "awaiting_acceptance", {{"accept", true}, {"reject", true}});

    // Cash on delivery, collected by the shop itself. The carriers are pairs of code and label,
    // which become a JSON object keyed by the code.
    SandboxJson b = {{"number", "KLV-140312-0039-1"},
                     {"order_number", "KLV-140312-0039"},
                     {"is_paid", true},
                     {"shipping_method", "پیک فروشگاه"},
                     {"created_at", shopIsoIn(-95)},
                     {"accept_by", shopIsoIn(5 * kShopHour + 20)},
                     {"ship_by", shopIsoIn(30 * kShopHour)},
                     {"items", lines({{&kP704Blue, 2}, {&kHI893Black, 1}})},
                     {"customer", shopCustomer("حسین رضایی", "09351112233", "اصفهان", "اصفهان",
                                               "خیابان چهارباغ عباسی، مجتمع پارسیان", "۴۸", "۷", "8173654321")},
                     {"is_cod", true},
                     {"seller_collects_cod", true},
                     {"carriers", {{"courier", "پیک فروشگاه"}, {"post", "پست"}}}};
    shopTotals(b);
    // Must follow shopTotals, which is what creates "items_total". Two of kP704Blue and one
    // kHI893Black make 129,310,000; with no discount or shipping on this parcel, that is the whole
    // amount to collect.
    b["cod_due"] = b["items_total"];
    add(b, "awaiting_acceptance", {{"accept", true}, {"reject", true}});

    // A gift order, with the buyer's wish for wrapping in "note" and the text for the receiver in
    // "gift_message". It was accepted six hours after it was placed and is waiting to be sent.
    SandboxJson c = {{"number", "KLV-140311-0107-1"},
                     {"order_number", "KLV-140311-0107"},
                     {"is_paid", true},
                     {"shipping_method", "پست پیشتاز"},
                     {"created_at", shopIsoIn(-26 * kShopHour)},
                     {"accepted_at", shopIsoIn(-20 * kShopHour)},
                     {"ship_by", shopIsoIn(53 * kShopHour)},
                     {"items", lines({{&kN350Black, 3}})},
                     {"customer", shopSara()},
                     {"note", "مشتری بسته‌بندی کادویی خواسته است."},
                     {"is_gift", true},
                     {"gift_message", "تولدتان مبارک؛ با آرزوی سالی پر از سلامتی."}};
    // The one parcel here with a discount, passed as a positive amount that shopTotals subtracts.
    shopTotals(c, 8950000);
    add(c, "processing", {{"ship", true}, {"reject", true}});

    // The late case: "ship_by" lies ten hours in the past. The "is_late" flag is written by hand
    // and not computed from that time, so change both together.
    SandboxJson d = {{"number", "KLV-140310-0088-1"},
                     {"order_number", "KLV-140310-0088"},
                     {"is_paid", true},
                     {"is_late", true},
                     {"shipping_method", "تیپاکس"},
                     {"created_at", shopIsoIn(-60 * kShopHour)},
                     {"accepted_at", shopIsoIn(-58 * kShopHour)},
                     {"ship_by", shopIsoIn(-10 * kShopHour)},
                     {"items", lines({{&kN545Grey, 1}})},
                     {"customer", shopCustomer("پویا جعفری", "09901234455", "فارس", "شیراز", "معالی‌آباد، خیابان نیایش", "۲۲",
                                               "۱", "7187965432")}};
    shopTotals(d);
    // Unlike parcel c, which is also in processing, this one does not offer rejection.
    add(d, "processing", {{"ship", true}});

    // On its way with a tracking code, which is repeated inside the tracking address and has to
    // match it. Ticket T-1024 asks about this parcel: it was sent 50 hours ago and the ticket
    // opened 26 hours ago, which fits the message saying it left a day earlier.
    SandboxJson e = {{"number", "KLV-140309-0071-1"},
                     {"order_number", "KLV-140309-0071"},
                     {"is_paid", true},
                     {"shipping_method", "پست پیشتاز"},
                     {"carrier", "post"},
                     {"carrier_label", "پست"},
                     {"tracking_code", "235680012345678901234"},
                     {"tracking_url", "https://tracking.post.ir/?id=235680012345678901234"},
                     {"created_at", shopIsoIn(-75 * kShopHour)},
                     {"accepted_at", shopIsoIn(-70 * kShopHour)},
                     {"shipped_at", shopIsoIn(-50 * kShopHour)},
                     {"items", lines({{&kHI893White, 2}})},
                     {"customer", shopMaryam()}};
    shopTotals(e);
    add(e, "shipped", {{"deliver", true}});

    // Offsets can be combined: minus nine days plus 30 is half an hour after the order was
    // created. The cash was due on delivery and the parcel has arrived, so "cod_due" is zero.
    // Ticket T-0987 belongs to this order and opens a day after delivery.
    SandboxJson f = {{"number", "KLV-140305-0033-1"},
                     {"order_number", "KLV-140305-0033"},
                     {"is_paid", true},
                     {"shipping_method", "پیک فروشگاه"},
                     {"carrier", "courier"},
                     {"carrier_label", "پیک فروشگاه"},
                     {"created_at", shopIsoIn(-9 * kShopDay)},
                     {"accepted_at", shopIsoIn(-9 * kShopDay + 30)},
                     {"shipped_at", shopIsoIn(-8 * kShopDay)},
                     {"delivered_at", shopIsoIn(-7 * kShopDay)},
                     {"items", lines({{&kA283Small, 1}})},
                     {"customer", shopCustomer("رضا موسوی", "09124447788", "تهران", "تهران", "پونک، بلوار عدل", "۳۱", "۱۲",
                                               "1475893210")},
                     {"is_cod", true},
                     {"cod_due", 0}};
    shopTotals(f);
    add(f, "delivered", {{"archive", true}});

    // Cancelled 200 minutes after it was placed, before acceptance or shipping, so it has neither
    // of those times and no carrier.
    SandboxJson g = {{"number", "KLV-140301-0008-1"},
                     {"order_number", "KLV-140301-0008"},
                     {"is_paid", true},
                     {"created_at", shopIsoIn(-14 * kShopDay)},
                     {"cancelled_at", shopIsoIn(-14 * kShopDay + 200)},
                     {"cancel_reason", "کالا موجود نیست"},
                     {"items", lines({{&kN903Red, 2}})},
                     {"customer", shopCustomer("مهسا کریمی", "09381234567", "گیلان", "رشت", "گلسار، خیابان ۱۱۰", "۶", "",
                                               "4165478932")}};
    shopTotals(g);
    // Overrides the zero that shopTotals has just written, so it must stay after that call. The
    // whole price of two kN903Red, 192,460,000, counts as paid back.
    g["refunded_total"] = g["items_total"];
    add(g, "cancelled", {{"archive", true}});

    // Not yet paid, so it carries a bare "customer_name" in place of the full customer with phone
    // and address, and has no deadlines to accept or ship.
    SandboxJson h = {{"number", "KLV-140313-0003-1"},
                     {"order_number", "KLV-140313-0003"},
                     {"is_paid", false},
                     {"created_at", shopIsoIn(-8)},
                     {"customer_name", "کاربر کلوارو"},
                     {"items", lines({{&kP704Black, 1}})}};
    shopTotals(h);
    // No action is open to the seller yet. The explicit empty object matters because bare braces
    // would produce a JSON null.
    add(h, "pending_payment", SandboxJson::object());

    // Already put away by the seller seven days ago, which is why it offers "unarchive" where the
    // other delivered parcels offer "archive".
    SandboxJson i = {{"number", "KLV-140228-0019-1"},
                     {"order_number", "KLV-140228-0019"},
                     {"is_paid", true},
                     {"shipping_method", "تیپاکس"},
                     {"carrier", "tipax"},
                     {"carrier_label", "تیپاکس"},
                     {"tracking_code", "TPX-88412"},
                     {"created_at", shopIsoIn(-17 * kShopDay)},
                     {"delivered_at", shopIsoIn(-14 * kShopDay)},
                     {"seller_archived_at", shopIsoIn(-7 * kShopDay)},
                     {"items", lines({{&kA728Black, 1}})},
                     {"customer", shopCustomer("نگار امینی", "09151230000", "یزد", "یزد", "صفاییه، کوچه ۱۴", "۲", "", "8915743210")}};
    shopTotals(i);
    add(i, "delivered", {{"unarchive", true}});

    // A licence with nothing to post. Its line is written by hand because the product is not in
    // the table above, so the split must be kept right by hand: 8 percent of 5,000,000 is 400,000,
    // leaving 4,600,000. The customer is marked digital and has no address.
    SandboxJson j = {{"number", "KLV-140312-0050-1"},
                     {"order_number", "KLV-140312-0050"},
                     {"is_paid", true},
                     {"fulfilment_mode", "platform"},
                     {"created_at", shopIsoIn(-3 * kShopHour)},
                     {"accepted_at", shopIsoIn(-2 * kShopHour)},
                     {"ship_by", shopIsoIn(20 * kShopHour)},
                     {"items", SandboxJson::array({{{"name", "لایسنس یک‌ساله آنتی‌ویروس نوین‌امن برای سه دستگاه"},
                                                    {"image", nullptr},
                                                    {"quantity", 1},
                                                    {"unit_price", 5000000},
                                                    {"total", 5000000},
                                                    {"commission_amount", 400000},
                                                    {"seller_amount", 4600000},
                                                    {"sku", "NVA-AV-3D"},
                                                    {"weight", 0}}})},
                     {"customer", {{"receiver_name", "علی صالحی"}, {"receiver_mobile", "09123330000"}, {"digital", true}}}};
    shopTotals(j);
    // Goes from processing straight to delivery, as there is no shipping step for a licence.
    add(j, "processing", {{"deliver", true}});

    // The parcels the returns and disputes are about, and a company's large order.
    SandboxJson k = {{"number", "KLV-140309-0017-1"},
                     {"order_number", "KLV-140309-0017"},
                     {"is_paid", true},
                     {"shipping_method", "پست پیشتاز"},
                     {"carrier", "post"},
                     {"carrier_label", "پست"},
                     {"tracking_code", "235680012345678905531"},
                     {"tracking_url", "https://tracking.post.ir/?id=235680012345678905531"},
                     {"created_at", shopIsoIn(-4 * kShopDay)},
                     {"accepted_at", shopIsoIn(-4 * kShopDay + 40)},
                     {"shipped_at", shopIsoIn(-3 * kShopDay)},
                     {"delivered_at", shopIsoIn(-2 * kShopDay)},
                     {"items", lines({{&kN911Black, 1}})},
                     {"customer", shopMaryam()}};
    // This is the parcel behind return R-2405: one kN911Black, delivered two days ago and
    // complained about 190 minutes ago.
    shopTotals(k);
    add(k, "delivered", {{"archive", true}});

    // Return R-2398 covers both units of this parcel, so its quantity of 2 has to match the line
    // here. Delivery was four days ago and the request came a day later.
    SandboxJson l = {{"number", "KLV-140306-0102-1"},
                     {"order_number", "KLV-140306-0102"},
                     {"is_paid", true},
                     {"shipping_method", "تیپاکس"},
                     {"carrier", "tipax"},
                     {"carrier_label", "تیپاکس"},
                     {"tracking_code", "TPX-90217"},
                     {"created_at", shopIsoIn(-7 * kShopDay)},
                     {"accepted_at", shopIsoIn(-7 * kShopDay + 90)},
                     {"shipped_at", shopIsoIn(-6 * kShopDay)},
                     {"delivered_at", shopIsoIn(-4 * kShopDay)},
                     {"items", lines({{&kHI893Navy, 2}})},
                     {"customer", shopCustomer("نیما فرهادی", "09141231122", "آذربایجان شرقی", "تبریز", "ولیعصر، خیابان فروغی",
                                               "۳۳", "۴", "5156913311")}};
    shopTotals(l);
    add(l, "delivered", {{"archive", true}});

    // The completed return, R-2310. Delivery lies 14 days back, the request 12 and the refund 7,
    // so changing the age of one record means checking the other.
    SandboxJson m = {{"number", "KLV-140228-0044-1"},
                     {"order_number", "KLV-140228-0044"},
                     {"is_paid", true},
                     {"shipping_method", "پست پیشتاز"},
                     {"carrier", "post"},
                     {"carrier_label", "پست"},
                     {"tracking_code", "235680012345678907702"},
                     {"created_at", shopIsoIn(-16 * kShopDay)},
                     {"shipped_at", shopIsoIn(-15 * kShopDay)},
                     {"delivered_at", shopIsoIn(-14 * kShopDay)},
                     {"items", lines({{&kA283Small, 1}})},
                     {"customer", shopCustomer("زهرا قاسمی", "09161234321", "خوزستان", "اهواز", "کیان‌پارس، خیابان ۱۲ غربی",
                                               "۸", "۱", "6155689911")}};
    shopTotals(m);
    // Set after shopTotals, which would clear it. The 136,960,000 equals the refund amount in
    // R-2310, since both come from the price of one kA283Small.
    m["refunded_total"] = m["items_total"];
    add(m, "returned", {{"archive", true}});

    // Its return, R-2277, was turned down, so the parcel stays delivered and its refunded total
    // stays at zero. The request came six days after delivery.
    SandboxJson n = {{"number", "KLV-140215-0009-1"},
                     {"order_number", "KLV-140215-0009"},
                     {"is_paid", true},
                     {"shipping_method", "پست پیشتاز"},
                     {"carrier", "post"},
                     {"carrier_label", "پست"},
                     {"tracking_code", "235680012345678903118"},
                     {"created_at", shopIsoIn(-28 * kShopDay)},
                     {"shipped_at", shopIsoIn(-27 * kShopDay)},
                     {"delivered_at", shopIsoIn(-26 * kShopDay)},
                     {"items", lines({{&kN350Silver, 1}})},
                     {"customer", shopCustomer("امید صادقی", "09191234567", "کرمان", "کرمان", "بلوار جمهوری، کوچه ۲۴",
                                               "۱۵", "", "7618845511")}};
    shopTotals(n);
    add(n, "delivered", {{"archive", true}});

    // The number ends in -2, unlike the other parcels; dispute D-77 has to use that full number,
    // while the notification text names the order without the ending. Delivery was a day ago and
    // the dispute opened seven hours ago.
    SandboxJson o = {{"number", "KLV-140305-0090-2"},
                     {"order_number", "KLV-140305-0090"},
                     {"is_paid", true},
                     {"shipping_method", "پست پیشتاز"},
                     {"carrier", "post"},
                     {"carrier_label", "پست"},
                     {"tracking_code", "235680012345678909904"},
                     {"created_at", shopIsoIn(-8 * kShopDay)},
                     {"accepted_at", shopIsoIn(-8 * kShopDay + 60)},
                     {"shipped_at", shopIsoIn(-3 * kShopDay)},
                     {"delivered_at", shopIsoIn(-1 * kShopDay)},
                     {"items", lines({{&kP666Black, 1}})},
                     {"customer", shopSara()}};
    shopTotals(o);
    add(o, "delivered", {{"archive", true}});

    // Dispute D-61 rests on these values: delivery 21 days ago and a case opened 20 days ago fit
    // the seller's reply that it arrived a day earlier. The tracking code also appears in the
    // address here and, in Persian digits, in that reply.
    SandboxJson p = {{"number", "KLV-140220-0311-1"},
                     {"order_number", "KLV-140220-0311"},
                     {"is_paid", true},
                     {"shipping_method", "پست پیشتاز"},
                     {"carrier", "post"},
                     {"carrier_label", "پست"},
                     {"tracking_code", "123456789012"},
                     {"tracking_url", "https://tracking.post.ir/?id=123456789012"},
                     {"created_at", shopIsoIn(-24 * kShopDay)},
                     {"shipped_at", shopIsoIn(-23 * kShopDay)},
                     {"delivered_at", shopIsoIn(-21 * kShopDay)},
                     {"items", lines({{&kP704Blue, 1}})},
                     {"customer", shopCustomer("علی کاظمی", "09171236655", "فارس", "شیراز", "خیابان زند، کوچهٔ ۱۸", "۷", "",
                                               "7134865913")}};
    shopTotals(p);
    add(p, "delivered", {{"archive", true}});

    // A company equipping its staff: many lines, so its documents run over pages.
    const ShopProduct *const range[] = {&kP301Black, &kP301White, &kP301Blue, &kN911Black, &kN911Green, &kA283Small,
                                        &kA283Large, &kHI893Black, &kHI893White, &kHI893Navy, &kP666Black, &kP666Gold,
                                        &kP666Silver, &kN350Black, &kN350Silver, &kA728Black, &kA728Silver, &kP704Blue,
                                        &kP704Black, &kP704White, &kN903Red, &kN903Black, &kHI403Black, &kHI403White,
                                        &kA224Blue, &kA224Black, &kA224White, &kN545Grey, &kN545Blue, &kN545Red};
    // Collected in a separate array because the lines come from a loop over the table and not from
    // a short list of pairs.
    SandboxJson bulk = SandboxJson::array();
    // Quantities cycle through 1, 2, 3 and 4: index 1 gives 5 % 4 + 1 = 2, index 3 gives 15 % 4 +
    // 1 = 4 and index 4 starts again at 1. The 30 lines make 73 units, with the same result on
    // every run.
    for (size_t r = 0; r < std::size(range); ++r)
        bulk.push_back(shopLine(catalog, *range[r], 1 + int(r * 5) % 4));
    SandboxJson company = shopCustomer("کامران شریفی", "09122223344", "تهران", "تهران", "خیابان مطهری، خیابان میرعماد، کوچهٔ هفتم",
                                       "۱۸", "طبقهٔ چهارم", "1587665411", "تحویل در ساعت اداری، به واحد تدارکات.");
    // Details a formal invoice needs, added to the ordinary customer under a key of their own.
    // Ticket T-1031 asks for such an invoice for this very order.
    company["company"] = {{"name", "شرکت آرین‌تجارت"},
                          {"national_id", "14006543210"},
                          {"economic_code", "411176543210"},
                          {"phone", "021-88456789"}};
    SandboxJson q = {{"number", "KLV-140307-0064-1"},
                     {"order_number", "KLV-140307-0064"},
                     {"is_paid", true},
                     {"shipping_method", "پیک فروشگاه"},
                     {"carrier", "courier"},
                     {"carrier_label", "پیک فروشگاه"},
                     {"created_at", shopIsoIn(-6 * kShopDay)},
                     {"accepted_at", shopIsoIn(-6 * kShopDay + 45)},
                     {"shipped_at", shopIsoIn(-3 * kShopDay)},
                     {"delivered_at", shopIsoIn(-2 * kShopDay)},
                     {"items", bulk},
                     {"customer", company}};
    // The lines add up to 6,811,820,000 and the commission to 544,945,600; with 1,500,000 of
    // shipping the shop's share is 6,268,374,400.
    shopTotals(q, 0, 1500000);
    add(q, "delivered", {{"archive", true}});

    return list;
}

// Customer conversations about parcels from vendorOrders. They name the order without the parcel
// ending, so KLV-140309-0071 stands for parcel KLV-140309-0071-1. Ticket times are in seconds but
// message ages in minutes: 26 * 3600 and 26 * 60 are the same moment and must be changed together.
SandboxJson tickets()
{
    // The last message is 300 minutes old, the same as "updated_at" and as the notification about
    // a new reply in this ticket.
    SandboxJson a = {{"number", "T-1024"},
                     {"subject", "تأخیر در رسیدن مرسوله"},
                     {"priority", "high"},
                     {"customer_name", "مریم احمدی"},
                     {"order", {{"number", "KLV-140309-0071"}}},
                     {"created_at", isoAgo(26 * 3600)},
                     {"updated_at", isoAgo(300 * 60)},
                     {"messages",
                      {shopMessage(1, "سلام، سفارشم یک روز است ارسال شده ولی رهگیری پست هنوز تغییری نکرده. لطفاً پیگیری کنید.",
                                   false, "مریم احمدی", 26 * 60),
                       shopMessage(2, "سلام، پوزش می‌خواهیم. بسته در مرکز مبادلات پست تهران است و تا فردا به دستتان می‌رسد.",
                                   true, "رضا نیک‌نام", 25 * 60),
                       shopMessage(3, "ممنون، منتظرم.", false, "مریم احمدی", 300)}}};
    shopTicketStatus(a, "open");
    // Shaped differently from the other two: the customer is a nested object with a name, the
    // message has no author name and there is no "updated_at". Code reading tickets has to cope
    // with both forms.
    SandboxJson b = {{"number", "T-1031"},
                     {"subject", "فاکتور رسمی برای شرکت"},
                     {"priority", "normal"},
                     {"customer", {{"name", "شرکت آرین‌تجارت"}}},
                     {"order", {{"number", "KLV-140307-0064"}}},
                     {"created_at", isoAgo(2 * 3600)},
                     {"messages",
                      {shopMessage(1, "برای سفارش KLV-140307-0064 فاکتور رسمی با کد اقتصادی شرکت لازم داریم؛ صادر می‌کنید؟", false,
                                   nullptr, 120)}}};
    shopTicketStatus(b, "open");
    SandboxJson c = {{"number", "T-0987"},
                     {"subject", "رنگ کالا با تصویر فرق داشت"},
                     {"priority", "low"},
                     {"customer_name", "رضا موسوی"},
                     {"order", {{"number", "KLV-140305-0033"}}},
                     {"created_at", isoAgo(6 * 86400)},
                     {"updated_at", isoAgo(4 * 86400)},
                     {"messages",
                      {shopMessage(1, "رنگ گوشی کمی تیره‌تر از عکس است.", false, "رضا موسوی", 6 * 1440),
                       shopMessage(2, "تصاویر را با نور روز دوباره گرفتیم؛ اگر مایل باشید کالا را عوض می‌کنیم.", true,
                                   "رضا نیک‌نام", 5 * 1440),
                       shopMessage(3, "نه ممنون، مشکلی نیست.", false, "رضا موسوی", 4 * 1440)}}};
    // Closing is a matter of status alone; the messages stay as they are, and the ticket then
    // offers nothing but reopening.
    shopTicketStatus(c, "closed");
    return SandboxJson::array({a, b, c});
}

// Unlike returns, these refer to the parcel by its full number under "vendor_order_number". The
// first is still open to a reply and the second is settled.
SandboxJson disputes()
{
    // The second message comes from the platform's own staff and is written out by hand, because
    // shopMessage can only mark a message as the seller's or not. It has "author_type" and
    // "author_label" in place of "is_seller" and "author_name". The opening time of seven hours
    // equals the 420 minutes of the first message and of the notification.
    SandboxJson a = {{"number", "D-77"},
                     {"vendor_order_number", "KLV-140305-0090-2"},
                     {"reason", "damaged"},
                     {"reason_label", "کالا آسیب‌دیده رسیده"},
                     {"description", "صفحهٔ ساعت هنگام تحویل ترک داشت و مشتری عکس آن را فرستاده است."},
                     {"status", "open"},
                     {"status_label", "در حال بررسی"},
                     {"status_color", "warning"},
                     {"customer_name", "سارا محمدی"},
                     {"created_at", isoAgo(7 * 3600)},
                     {"messages",
                      {shopMessage(1, "بسته که رسید صفحهٔ ساعت ترک داشت. عکسش را فرستادم.", false, "سارا محمدی", 420),
                       {{"id", 2},
                        {"body", "فروشندهٔ گرامی، لطفاً توضیح و مستندات بسته‌بندی را ارسال کنید."},
                        {"author_type", "staff"},
                        {"author_label", "داور کلوارو"},
                        {"created_at", isoAgo(400 * 60)}}}},
                     {"actions", {{"reply", true}}}};
    // A settled case has no "actions" key at all, and it also lacks the reason code, description
    // and status colour, so readers must treat those as optional.
    SandboxJson b = {{"number", "D-61"},
                     {"vendor_order_number", "KLV-140220-0311-1"},
                     {"reason_label", "کالا نرسیده"},
                     {"status", "resolved"},
                     {"status_label", "بسته شده"},
                     {"customer_name", "علی کاظمی"},
                     {"created_at", isoAgo(20 * 86400)},
                     {"messages",
                      {shopMessage(1, "کالا هنوز نرسیده است.", false, "علی کاظمی", 20 * 1440),
                       shopMessage(2, "کد رهگیری پست: ۱۲۳۴۵۶۷۸۹۰۱۲؛ بسته یک روز پیش از ثبت این پرونده تحویل شده است.", true,
                                   "رضا نیک‌نام", 19 * 1440)}}};
    return SandboxJson::array({a, b});
}

// One return for each stage: requested, approved, refunded and rejected. Refund amounts are
// computed from the product constants so they follow the prices, while quantities and parcel
// numbers are repeated by hand. In each entry the first history step has the same age as
// "created_at", and the steps run from oldest to newest.
SandboxJson returns(SandboxServer &server)
{
    SampleCatalog &catalog = SampleCatalog::of(server);
    // A shorter form of a parcel line: name, picture and variant, without price or quantity, which
    // the return holds itself.
    auto item = [&catalog](const ShopProduct &product) {
        return SandboxJson{{"name", s(shopProductName(catalog, product.catalogId))},
                           {"image", catalog.image(QStringLiteral("p"), QStringLiteral("%1-0").arg(product.catalogId))},
                           {"variant_label", product.variant}};
    };
    // Asks for picture 1 of product 3, the catalogue id of kN911Black, while the item itself shows
    // picture 0. It stands for the photo a buyer attached to the first return.
    SandboxJson photo = catalog.image(QStringLiteral("p"), QStringLiteral("3-1"));
    // The two settled returns carry no "actions", the requested one can be approved or rejected,
    // and the approved one is waiting for the goods to be received. Notification 4 finds the first
    // entry by its id, 12, not by its R- number.
    return SandboxJson::array({
        {{"id", 12},
         {"number", "R-2405"},
         {"vendor_order_number", "KLV-140309-0017-1"},
         {"item", item(kN911Black)},
         {"quantity", 1},
         {"reason", "defective"},
         {"reason_label", "کالا معیوب است"},
         {"description", "دکمهٔ پاور کار نمی‌کند و گوشی گاهی خودبه‌خود خاموش می‌شود."},
         {"status", "requested"},
         {"refund_amount", kN911Black.price},
         {"customer_name", "مریم احمدی"},
         // The second photo is a bare address, as some answers send it.
         {"photos", {photo, "https://example.com/not-a-photo-object.jpg"}},
         {"histories", {shopHistory("ثبت درخواست توسط مشتری", 190)}},
         {"created_at", isoAgo(190 * 60)},
         {"actions", {{"approve", true}, {"reject", true}}}},
        {{"id", 11},
         {"number", "R-2398"},
         {"vendor_order_number", "KLV-140306-0102-1"},
         {"item", item(kHI893Navy)},
         {"quantity", 2},
         {"reason", "wrong_item"},
         {"reason_label", "کالای اشتباه ارسال شده"},
         {"status", "approved"},
         {"refund_amount", kHI893Navy.price * 2},
         {"customer", {{"name", "نیما فرهادی"}}},
         {"seller_note", "لطفاً کالا را در جعبهٔ اصلی بفرستید."},
         {"histories", {shopHistory("ثبت درخواست توسط مشتری", 3 * 1440), shopHistory("تأیید فروشنده", 2 * 1440, "لطفاً کالا را در جعبهٔ اصلی بفرستید.")}},
         {"created_at", isoAgo(3 * 86400)},
         {"actions", {{"receive", true}}}},
        {{"id", 9},
         {"number", "R-2310"},
         {"vendor_order_number", "KLV-140228-0044-1"},
         {"item", item(kA283Small)},
         {"quantity", 1},
         {"reason", "not_as_described"},
         {"reason_label", "با توضیحات فروشگاه یکسان نبود"},
         {"status", "refunded"},
         {"refund_amount", kA283Small.price},
         {"customer_name", "زهرا قاسمی"},
         {"histories",
          {shopHistory("ثبت درخواست توسط مشتری", 12 * 1440), shopHistory("تأیید فروشنده", 11 * 1440),
           shopHistory("دریافت کالا", 8 * 1440), shopHistory("بازگشت مبلغ", 7 * 1440)}},
         {"created_at", isoAgo(12 * 86400)}},
        {{"id", 7},
         {"number", "R-2277"},
         {"vendor_order_number", "KLV-140215-0009-1"},
         {"item", item(kN350Silver)},
         {"quantity", 1},
         {"reason", "changed_mind"},
         {"reason_label", "منصرف شدم"},
         {"status", "rejected"},
         {"refund_amount", kN350Silver.price},
         {"customer_name", "امید صادقی"},
         {"seller_note", "ساعت پس از فعال‌سازی و ثبت در حساب کاربری قابل بازگشت نیست."},
         {"histories",
          {shopHistory("ثبت درخواست توسط مشتری", 20 * 1440),
           shopHistory("رد فروشنده", 19 * 1440, "ساعت پس از فعال‌سازی و ثبت در حساب کاربری قابل بازگشت نیست.")}},
         {"created_at", isoAgo(20 * 86400)}},
    });
}

// Questions concern a product, not a variant, so only the catalogue id is taken from the
// constants; kN911Black and kN911Green would give the same result. Two are answered and three are
// waiting.
SandboxJson questions(SandboxServer &server)
{
    SampleCatalog &catalog = SampleCatalog::of(server);
    auto question = [&catalog](int id, int productId, const char *body, const char *asker, qint64 minutesAgo,
                               const char *answer) {
        // An unanswered question has a JSON null under "answer", an answered one an object with
        // the text in "body". The answer action stays allowed in both cases, so it does not show
        // whether a reply is still due; the null does.
        return SandboxJson{{"id", id},
                           {"product", {{"name", s(shopProductName(catalog, productId))},
                                        {"image", catalog.image(QStringLiteral("p"), QStringLiteral("%1-0").arg(productId))}}},
                           {"body", body},
                           {"user_name", asker},
                           {"answer", answer ? SandboxJson({{"body", answer}}) : SandboxJson(nullptr)},
                           {"created_at", isoAgo(minutesAgo * 60)},
                           {"actions", {{"answer", true}}}};
    };
    // Ids are fixed by hand because notification 3 points at 301; its age of 80 minutes is
    // repeated there too.
    return SandboxJson::array({
        question(301, kN911Black.catalogId, "آیا این گوشی از دو سیم‌کارت پشتیبانی می‌کند؟", "مهسا کریمی", 80, nullptr),
        question(302, kN545Grey.catalogId, "گارانتی این اسپیکر چند ماه است و از طرف چه شرکتی است؟", "پویا جعفری", 240, nullptr),
        question(303, kA283Small.catalogId, "شارژر داخل جعبه هست یا باید جدا بخرم؟", "کاربر کلوارو", 26 * 60, nullptr),
        question(304, kN911Black.catalogId, "با شارژر سریع ۳۳ واتی سازگار است؟", "لیلا حسینی", 3 * 1440,
                 "بله، تا ۳۳ وات شارژ سریع را پشتیبانی می‌کند."),
        question(305, kN350Black.catalogId, "بند ساعت قابل تعویض است؟", "رضا موسوی", 5 * 1440,
                 "بله، بند ۲۲ میلی‌متری استاندارد دارد و با هر بند هم‌اندازه عوض می‌شود."),
    });
}

// Newest first, with the order coming from how the entries are written, as nothing sorts them.
// Ages and record numbers repeat those of the parcels, tickets, disputes, returns and questions
// above, so a change there has to be carried over here.
SandboxJson notifications()
{
    // Orders, tickets and disputes are targeted by "number", other records by "id", and the
    // contract notice by its type alone. The text for the buyer's order leaves out the parcel
    // ending while the target keeps it, as in KLV-140312-0042 and KLV-140312-0042-1. The last two
    // entries have no target and carry a link instead.
    return SandboxJson::array({
        shopNotification(1, "سفارش جدید", "سفارش KLV-140312-0042 با ۱ کالا ثبت شد و منتظر تأیید شماست.",
                         {{"type", "vendor_order"}, {"number", "KLV-140312-0042-1"}}, 25, false),
        shopNotification(2, "موجودی رو به اتمام", "از «گوشی موبایل پرتو مدل P301»، رنگ مشکی، فقط ۲ عدد در انبار مانده است.",
                         {{"type", "low_stock"}, {"id", 88}}, 35, false),
        shopNotification(3, "پرسش تازه مشتری",
                         "«آیا این گوشی از دو سیم‌کارت پشتیبانی می‌کند؟» دربارهٔ گوشی موبایل نوآوا مدل N911",
                         {{"type", "product_question"}, {"id", 301}}, 80, false),
        shopNotification(4, "درخواست مرجوعی", "مشتری برای سفارش KLV-140309-0017 درخواست مرجوعی ثبت کرده است.",
                         {{"type", "return_request"}, {"id", 12}}, 190, false),
        shopNotification(5, "پیام تازه در تیکت", "مریم احمدی به تیکت T-1024 پاسخ داد.",
                         {{"type", "ticket"}, {"number", "T-1024"}}, 300, true),
        shopNotification(6, "داوری جدید", "مشتری برای سفارش KLV-140305-0090 درخواست داوری داده است.",
                         {{"type", "dispute"}, {"number", "D-77"}}, 420, false),
        shopNotification(7, "تسویه انجام شد", "مبلغ ۱۲٬۴۰۰٬۰۰۰ تومان به حساب شما واریز شد.", {{"type", "payout"}, {"id", 5}},
                         1500, true),
        shopNotification(8, "قرارداد جدید فروشندگان", "نسخهٔ تازهٔ قرارداد منتشر شد؛ لطفاً آن را مطالعه و تأیید کنید.",
                         {{"type", "terms"}}, 2900, true),
        shopNotification(9, "مدرک تأیید شد", "کارت ملی شما بررسی و تأیید شد.", {{"type", "document"}, {"id", 3}}, 4400, true),
        shopNotification(10, "عضو جدید تیم", "سارا کریمی دعوت شما را پذیرفت و به تیم فروشگاه پیوست.",
                         {{"type", "member"}, {"id", 9}}, 5800, true),
        shopNotification(11, "محصول تأیید شد", "«ساعت هوشمند پرتو مدل P666 Pro» تأیید شد و در فروشگاه نمایش داده می‌شود.",
                         {{"type", "product"}, {"id", 412}}, 7300, true),
        shopNotification(12, "سفارش تحویل شد", "سفارش KLV-140305-0033 به دست مشتری رسید.",
                         {{"type", "vendor_order"}, {"number", "KLV-140305-0033-1"}}, 10100, true),
        shopNotification(13, "نکته‌های فروش بیشتر", "راهنمای تازهٔ عکاسی محصول در مرکز راهنمای فروشندگان منتشر شد.", nullptr,
                         14500, true, "https://www.zendavo.ir/seller/help/product-photos"),
        shopNotification(14, "نظرسنجی همکاران", "نظرتان دربارهٔ پنل فروشندگان را با ما در میان بگذارید.", nullptr, 20000,
                         true, "https://survey.example.com/kelvaro-sellers"),
    });
}
} // namespace SampleShop

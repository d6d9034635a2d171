// The seller's point of sale: its options, customer search, variant search by text or
// barcode, quotes, orders and payment links. Only an account with a shop is
// answered, for the shop of its membership.
//
// A quote and an order are worked out the same way: the lines at the variants'
// prices (a promoted variant's list price, less its product discount), the manual
// discount (in toman), shipping by the chosen method's rule and a 10% tax on goods
// that are not digital. An order is remembered under its idempotency key: the same
// key gets the first answer again and makes no second order. A placed order joins
// the shop's parcels (its vendor order), takes its tracked goods out of the shop's
// first warehouse that holds them (a "sale" movement naming the parcel), and a new
// customer joins the counter's customers (with the address when it was to be
// saved). A payment link is new on every call and valid for ten minutes.
//
// Test hooks in state()["seller"]: "drop_pos_order_answers" (the next n orders are
// carried out, or recognised, but their answers are dropped); SandboxPos::ordersMade
// counts the orders made.
#include "../account/sandbox_account.h"
#include "../sandbox_server.h"
#include "../sandbox_text.h"
#include "../seller/sandbox_inventory.h"
#include "../seller/sandbox_pos.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>
#include <QUuid>
#include <optional>

using namespace SandboxAnswers;

namespace {
using SandboxText::s;

// Applied in posWork to the taxable goods left after the manual discount; shipping is not taxed.
constexpr qint64 kPosTaxPercent = 10;
// Compared with the goods after product discounts but before the manual discount; goods of exactly
// this amount already ship free.
constexpr qint64 kPosTiersFreeFrom = 50000000; // rials: "price_tiers" ship free from 5 million toman
// Three units add two of these to the method's base cost: 500000 + 2 * 150000 = 800000.
constexpr qint64 kPosExtraItemCost = 150000;   // rials per item beyond the first, "weight_tiers"
constexpr int kPosLinkMinutes = 10;

// Null, numbers and other non-strings become an empty QString, so callers can compare or search a
// field without checking its type first.
QString posText(const SandboxJson &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Digits of either set as ASCII, everything else removed.
QString posDigits(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // digitValue() is -1 for anything that is not a decimal digit and the same 0 to 9 for
        // Persian, Arabic and ASCII digits, so "۰۹۱۲-34" becomes "091234".
        const int d = c.digitValue();
        if (d >= 0)
            out += QChar(u'0' + d);
    }
    return out;
}

// Brings text to one spelling for searching: Arabic yeh and kaf become the Persian letters,
// zero-width non-joiners go, and case and outer spaces stop mattering. Both the query and the
// field have to pass through it, or the same word typed on two keyboards would not match. Digits
// are left as typed; posDigits deals with those.
QString posFolded(const QString &text)
{
    QString t = text.trimmed().toLower();
    t.replace(QChar(0x064A), QChar(0x06CC)).replace(QChar(0x0643), QChar(0x06A9)).remove(QChar(0x200C));
    return t;
}

// Uses up one count of a test hook and tells whether there was one. A hook that is unset, not an
// integer or already at zero answers false and is left as it is, so a hook set to 2 fires twice
// and then stops.
bool posTakes(SandboxJson &seller, const char *hook)
{
    SandboxJson &n = seller[hook];
    if (n.is_number_integer() && n.get<int>() > 0) {
        n = n.get<int>() - 1;
        return true;
    }
    return false;
}

// The first step of each route here. An empty result means that refusal has been filled in and
// must be returned at once; otherwise the result is the key under which the shop's data is looked
// up.
std::string posOwner(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal)
{
    // operator[] adds a missing key as null, so when posTakes looks the hook up later it finds an
    // existing entry and adds nothing to the object.
    server.state()["seller"]["drop_pos_order_answers"]; // the hook's key, before any reference is taken
    return SandboxSeller::shopOf(server, request, refusal);
}

// Takes the variant by value, so the erase touches only the copy being sent. The "barcodes" list
// serves matching in the variant search and is not part of the answer.
SandboxJson posPublic(SandboxJson variant)
{
    variant.erase("barcodes");
    return variant;
}

// The pointer leads into the array passed in, so the caller must keep that array alive and
// unchanged while using it. Null means that no variant has this id.
const SandboxJson *posVariant(const SandboxJson &variants, const SandboxJson &id)
{
    for (const auto &v : variants)
        if (v["id"] == id)
            return &v;
    return nullptr;
}

// A missing, null or non-integer id gives nullptr just as an unknown one does; posWork tells the
// two cases apart by looking at the id itself. The pointer is valid only as long as the options it
// was found in.
const SandboxJson *posMethod(const SandboxJson &options, const SandboxJson &id)
{
    if (!id.is_number_integer())
        return nullptr;
    for (const auto &m : options["shipping_methods"])
        if (m["id"] == id)
            return &m;
    return nullptr;
}

// What posWork found out, shared by the quote and the order. Check refusal first: when it is set,
// work stopped midway and the other fields may be empty or half filled.
struct PosWorked {
    SandboxJson quote;
    // A copy, so changes meant to last have to be made on the entry in pos["customers"].
    SandboxJson customer; // the stored customer, or {"name", "mobile"} of a new one
    // True when no stored customer has the typed mobile. Such a customer has no "id" and no
    // "addresses" until the order route stores it, so readers need defaults for both.
    bool isNew = false;
    std::optional<SandboxResponse> refusal;
};

// The quote of a body; a refusal when the body cannot be quoted (or, for an order,
// placed).
PosWorked posWork(SandboxServer &server, const std::string &owner, const SandboxJson &body, bool order)
{
    PosWorked w;
    // Has to come before the body.value() calls below, which throw on JSON that is not an object.
    // Later code that receives the body of an accepted order relies on this check too.
    if (!body.is_object()) {
        w.refusal = invalid({{"items", {"حداقل یک کالا به سبد اضافه کنید."}}});
        return w;
    }
    SandboxJson &pos = SandboxPos::of(server, owner);
    const SandboxJson who = body.value("customer", SandboxJson());
    if (who.is_object() && who.contains("id")) {
        for (const auto &c : pos["customers"])
            if (c["id"] == who["id"])
                w.customer = c;
        // An unknown id is refused outright, without falling back to a mobile sent along with it.
        if (w.customer.is_null()) {
            w.refusal = invalid({{"customer.id", {"مشتری پیدا نشد."}}});
            return w;
        }
    } else {
        const QString mobile = posText(who.value("mobile", SandboxJson()));
        // The number must be 11 characters long and start with ASCII "09"; it is compared with the
        // stored ones as typed, without converting digits.
        if (mobile.size() != 11 || !mobile.startsWith(QLatin1String("09"))) {
            w.refusal = invalid({{"customer.mobile", {"شمارهٔ موبایل معتبر نیست."}}});
            return w;
        }
        // A typed mobile that is already stored selects that customer, with the stored name and
        // addresses in place of the typed name. This keeps the order route from adding a second
        // entry for the same number.
        for (const auto &c : pos["customers"])
            if (c["mobile"] == s(mobile))
                w.customer = c;
        if (w.customer.is_null()) {
            w.isNew = true;
            w.customer = {{"name", who.value("name", "")}, {"mobile", s(mobile)}};
        }
    }
    // Held for the whole calculation, because the pointers from posVariant lead into it.
    const SandboxJson variants = SandboxPos::variants(server, owner);
    const SandboxJson items = body.value("items", SandboxJson());
    if (!items.is_array() || items.empty()) {
        w.refusal = invalid({{"items", {"حداقل یک کالا به سبد اضافه کنید."}}});
        return w;
    }
    SandboxJson lines = SandboxJson::array();
    qint64 subtotal = 0, productDiscount = 0, taxable = 0, count = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const SandboxJson &item = items[i];
        // Refusals name the line by its zero-based position, so a bad quantity on the second line
        // is reported under "items.1.qty".
        const std::string key = "items." + std::to_string(i);
        const SandboxJson *v = item.is_object() ? posVariant(variants, item.value("variant_id", SandboxJson())) : nullptr;
        if (!v) {
            w.refusal = invalid({{key + ".variant_id", {"کالا پیدا نشد."}}});
            return w;
        }
        // Only this flag decides whether a variant can be sold. The quantity is not compared with
        // the stock here; posTakeStock stops at zero when it is taken out.
        if (!(*v)["purchasable"].get<bool>()) {
            w.refusal = invalid({{key + ".variant_id", {"این کالا قابل فروش نیست."}}});
            return w;
        }
        const SandboxJson qty = item.value("qty", SandboxJson());
        // Strings and fractions are refused as well as zero and negatives, so the sums below work
        // on whole units of at least one.
        if (!qty.is_number_integer() || qty.get<qint64>() < 1) {
            w.refusal = invalid({{key + ".qty", {"تعداد را درست وارد کنید."}}});
            return w;
        }
        const qint64 q = qty.get<qint64>();
        const qint64 price = (*v)["price"].get<qint64>();
        // A compare_price counts as the list price only while the variant has a promotion; without
        // one it is ignored and there is no product discount. For two units at price 900000 with a
        // promoted compare_price of 1000000, subtotal grows by 2000000, productDiscount by 200000
        // and, for goods that are not digital, taxable by 1800000.
        const qint64 list = (*v)["compare_price"].is_number_integer() && (*v)["promotion"].is_object()
            ? (*v)["compare_price"].get<qint64>() : price;
        subtotal += list * q;
        productDiscount += (list - price) * q;
        // Tax is counted on the price actually charged, not on the list price.
        if (!(*v)["is_digital"].get<bool>())
            taxable += price * q;
        // Counts units and not lines, since the "weight_tiers" rule charges per unit; digital
        // units count too.
        count += q;
        // The line carries list prices. Its product discount appears only in the quote's
        // product_discount, so whoever adds up the lines, as posParcel does, must subtract the
        // discount separately.
        lines.push_back({{"variant_id", (*v)["id"]}, {"name", (*v)["product_name"]},
                         {"variant_label", (*v)["variant_label"]}, {"qty", q}, {"unit_price", list},
                         {"total", list * q}});
    }
    // What the goods cost after product discounts: the ceiling for the manual discount and the
    // amount the free shipping threshold looks at.
    const qint64 goods = subtotal - productDiscount;
    qint64 manual = 0;
    const SandboxJson discount = body.value("manual_discount_toman", SandboxJson());
    // A missing or null discount means none; anything else has to be a non-negative integer.
    if (!discount.is_null()) {
        if (!discount.is_number_integer() || discount.get<qint64>() < 0) {
            w.refusal = invalid({{"manual_discount_toman", {"مبلغ تخفیف را درست وارد کنید."}}});
            return w;
        }
        // Toman to rials, the unit of the other sums here: 10000 toman become 100000 rials.
        manual = discount.get<qint64>() * 10;
        // A discount equal to the goods is allowed and brings them to zero. Refusing a larger one
        // keeps the grand total from falling below shipping and tax.
        if (manual > goods) {
            w.refusal = invalid({{"manual_discount_toman", {"تخفیف دستی از مبلغ کالاها بیشتر است."}}});
            return w;
        }
    }
    // Kept in a local because m below points into it; the quote gets copies of the method's id and
    // name.
    const SandboxJson options = SandboxPos::options(server, owner);
    // Every value other than "ship" is handled as a pickup with no shipping cost. posParcel reads
    // the field by the same rule, and the two must stay in step.
    const std::string delivery = body.value("delivery", "pickup");
    SandboxJson method;
    qint64 shipping = 0;
    if (delivery == "ship") {
        const SandboxJson id = body.value("shipping_method_id", SandboxJson());
        const SandboxJson *m = posMethod(options, id);
        // An id that was given but is unknown is refused for quotes and orders alike. With no id
        // at all, a quote goes on with zero shipping and a null method, so a price can be shown
        // before a method is chosen; an order is refused further down.
        if (!id.is_null() && !m) {
            w.refusal = invalid({{"shipping_method_id", {"روش ارسال پیدا نشد."}}});
            return w;
        }
        if (m) {
            method = {{"id", (*m)["id"]}, {"name", (*m)["name"]}};
            const std::string rule = (*m)["calc_type"];
            const qint64 base = (*m)["base_cost"].get<qint64>();
            if (rule == "flat")
                shipping = base;
            else if (rule == "weight_tiers")
                shipping = base + (count - 1) * kPosExtraItemCost;
            else if (rule == "price_tiers")
                shipping = goods >= kPosTiersFreeFrom ? 0 : base;
            // "free" and "pickup" cost nothing
        }
        // Address and cash on delivery matter only when the order is really placed, so a quote can
        // be made from a half-filled form.
        if (order) {
            if (!m) {
                w.refusal = invalid({{"shipping_method_id", {"روش ارسال را انتخاب کنید."}}});
                return w;
            }
            // A method marked as pickup never asks for an address, even if needs_address is set.
            const bool asks = (*m)["needs_address"].get<bool>() && !(*m)["is_pickup"].get<bool>();
            const SandboxJson address = body.value("address", SandboxJson());
            bool known = false;
            // Only an address saved with this very customer counts. A new customer has none, hence
            // the empty array as default.
            if (body.contains("address_id"))
                for (const auto &a : w.customer.value("addresses", SandboxJson::array()))
                    known = known || a["id"] == body["address_id"];
            // A typed address needs integer province and city ids and a street text that is more
            // than spaces. The ids are not looked up here; posPlaceName gives an empty name for an
            // unknown one.
            const bool typed = address.is_object() && address.value("province_id", SandboxJson()).is_number_integer()
                && address.value("city_id", SandboxJson()).is_number_integer()
                && !posText(address.value("address", SandboxJson())).trimmed().isEmpty();
            if (asks && !known && !typed) {
                w.refusal = invalid({{"address", {"استان، شهر و نشانی تحویل را کامل کنید."}}});
                return w;
            }
            if (body.value("payment", "") == "cod" && !(*m)["cod_allowed"].get<bool>()) {
                w.refusal = invalid({{"payment", {"پرداخت در محل با این روش ارسال ممکن نیست."}}});
                return w;
            }
        }
    }
    // Stands outside the shipping block, so pickups need a valid payment as well. The method must
    // be one of those the shop's options list, which also refuses an empty or missing one.
    if (order) {
        const std::string payment = body.value("payment", "");
        bool offered = false;
        for (const auto &p : options["payments"])
            offered = offered || p["key"] == payment;
        if (!offered) {
            w.refusal = invalid({{"payment", {"روش پرداخت را انتخاب کنید."}}});
            return w;
        }
    }
    // The whole manual discount comes off the taxable part, even when some goods are digital, and
    // the result is held at zero. The integer divisions then round the tax down to ten rials, a
    // whole toman: 1234567 taxable gives 123456, then 123450. The order of the operations matters,
    // as / 10 * 10 is what drops the last digit.
    const qint64 tax = qMax<qint64>(0, taxable - manual) * kPosTaxPercent / 100 / 10 * 10;
    // With goods of 1800000, all taxable, a manual discount of 100000 and shipping of 500000, the
    // tax is 170000 and grand_total 1800000 - 100000 + 500000 + 170000 = 2370000. A new customer's
    // id is null because it is given out only when an order is placed.
    w.quote = {{"lines", lines},
               {"customer", {{"id", w.isNew ? SandboxJson() : w.customer["id"]},
                             {"name", w.customer.value("name", "")},
                             {"is_new", w.isNew}}},
               {"shipping_method", method},
               {"subtotal", subtotal},
               {"product_discount", productDiscount},
               {"manual_discount", manual},
               {"shipping_total", shipping},
               {"tax_total", tax},
               {"grand_total", goods - manual + shipping + tax}};
    return w;
}

// A province's or city's name in the "geo" list by id.
SandboxJson posPlaceName(const SandboxJson &id, bool city)
{
    // Cities are searched through all provinces by id alone. An unknown or null id falls through
    // to an empty string, so the receiver's fields stay strings.
    for (const auto &p : SandboxAccount::provinces()) {
        if (!city && p["id"] == id)
            return p["name"];
        if (city)
            for (const auto &c : p["cities"])
                if (c["id"] == id)
                    return c["name"];
    }
    return "";
}

// The parcel's receiver: the chosen saved address, the typed one, or the customer
// alone for a pickup.
SandboxJson posReceiver(const PosWorked &w, const SandboxJson &body)
{
    // Starts from the customer with every address field present and empty; the branches below
    // overwrite only what they know, so a pickup still gets a complete receiver.
    SandboxJson r = {{"receiver_name", w.customer.value("name", "")}, {"receiver_mobile", w.customer["mobile"]},
                     {"province", ""}, {"city", ""}, {"address", ""}, {"plaque", ""}, {"unit", ""},
                     {"postal_code", ""}, {"digital", false}};
    // A saved address goes before a typed one when the body has both. If the id matches nothing,
    // as can happen for a pickup, the customer's own name and mobile stay with an empty address.
    if (body.contains("address_id")) {
        for (const auto &a : w.customer.value("addresses", SandboxJson::array()))
            if (a["id"] == body["address_id"]) {
                r["receiver_name"] = a["receiver_name"];
                r["receiver_mobile"] = a["receiver_mobile"];
                // A saved address may hold null for its province, city or postal code; those turn
                // into empty strings here.
                r["province"] = a["province"].is_object() ? a["province"]["name"] : SandboxJson("");
                r["city"] = a["city"].is_object() ? a["city"]["name"] : SandboxJson("");
                r["address"] = a["address"];
                r["postal_code"] = a["postal_code"].is_null() ? SandboxJson("") : a["postal_code"];
            }
    } else if (body.contains("address") && body["address"].is_object()) {
        const SandboxJson &a = body["address"];
        // The typed receiver replaces the customer only when it is a string, so leaving the field
        // out or null means that the customer receives the parcel.
        if (a.value("receiver_name", SandboxJson()).is_string())
            r["receiver_name"] = a["receiver_name"];
        if (a.value("receiver_mobile", SandboxJson()).is_string())
            r["receiver_mobile"] = a["receiver_mobile"];
        r["province"] = posPlaceName(a.value("province_id", SandboxJson()), false);
        r["city"] = posPlaceName(a.value("city_id", SandboxJson()), true);
        r["address"] = a.value("address", "");
        r["postal_code"] = a.value("postal_code", SandboxJson()).is_string() ? a["postal_code"] : SandboxJson("");
    }
    return r;
}

// The shop's parcel of a placed order, as its order list and page show it.
SandboxJson posParcel(SandboxServer &server, const std::string &owner, const PosWorked &w, const SandboxJson &body,
                      const std::string &number, const std::string &payment)
{
    // Looked up again for the image and sku, which the quote's lines do not carry. If a variant is
    // not found, both are null and the line is still kept.
    const SandboxJson variants = SandboxPos::variants(server, owner);
    const std::string now = SandboxText::iso(QDateTime::currentDateTimeUtc());
    SandboxJson items = SandboxJson::array();
    qint64 total = 0, commission = 0;
    for (const auto &line : w.quote["lines"]) {
        const SandboxJson *v = posVariant(variants, line["variant_id"]);
        const qint64 lineTotal = line["total"].get<qint64>();
        // The commission is 8% of the line at list price, rounded down; the seller gets the
        // remainder, so the two always add up to the line. 2000000 gives 160000 and 1840000.
        const qint64 cut = lineTotal * 8 / 100;
        SandboxJson item = {{"name", line["name"]}, {"image", v ? (*v)["image"] : SandboxJson()},
                            {"quantity", line["qty"]}, {"unit_price", line["unit_price"]}, {"total", lineTotal},
                            {"commission_amount", cut}, {"seller_amount", lineTotal - cut},
                            {"sku", v ? (*v)["sku"] : SandboxJson()}, {"weight", 0}};
        if (line["variant_label"].is_string())
            item["variant_label"] = line["variant_label"];
        items.push_back(item);
        total += lineTotal;
        commission += cut;
    }
    const bool pickup = body.value("delivery", "pickup") != "ship";
    const qint64 discount = w.quote["product_discount"].get<qint64>() + w.quote["manual_discount"].get<qint64>();
    const qint64 shipping = w.quote["shipping_total"].get<qint64>();
    // seller_amount_total takes both discounts from the seller's side and adds shipping, but
    // leaves the tax out: 2000000 in lines, 160000 commission, 300000 discounts and 500000
    // shipping give 2040000. The "-1" number must equal the one the order route puts in the
    // answer's vendor_order.
    SandboxJson parcel = {{"number", number + "-1"},
                          {"order_number", number},
                          {"is_paid", payment != "link"},
                          {"is_late", false},
                          {"shipping_method", pickup ? SandboxJson("تحویل حضوری در فروشگاه") : w.quote["shipping_method"].value("name", SandboxJson(""))},
                          {"created_at", now},
                          {"accepted_at", now},
                          {"items", items},
                          {"customer", posReceiver(w, body)},
                          {"items_total", total},
                          {"discount_total", discount},
                          {"shipping_total", shipping},
                          {"commission_total", commission},
                          {"seller_amount_total", total - commission - discount + shipping},
                          {"refunded_total", 0},
                          {"source", "pos"}};
    if (body.value("note", SandboxJson()).is_string())
        parcel["note"] = body["note"];
    // The amount to collect at the door is the full grand total, with shipping and tax.
    if (payment == "cod") {
        parcel["is_cod"] = true;
        parcel["cod_due"] = w.quote["grand_total"];
    }
    // Waiting for an online payment comes first, even for a pickup. Any other pickup is handed
    // over at the counter and so is delivered at once; the rest still has to be shipped.
    const char *status = payment == "link" ? "pending_payment" : pickup ? "delivered" : "processing";
    SandboxSeller::setStatus(parcel, status);
    SandboxSeller::setActions(parcel, SandboxJson::object());
    return parcel;
}

// Takes the order's tracked goods out of the first of the shop's warehouses that
// holds each variant (never below zero), with a "sale" movement naming the parcel.
void posTakeStock(SandboxServer &server, const std::string &owner, const SandboxJson &items,
                  const std::string &parcelNumber)
{
    SandboxJson &stock = SandboxInventory::of(server, owner);
    for (const auto &item : items) {
        for (auto &row : stock["rows"]) {
            // Rows of other variants, rows without stock tracking and rows of warehouse 3 are
            // passed over. A variant with no row left is sold without any movement.
            if (row["variant_id"] != item["variant_id"] || !row["track_stock"].get<bool>() || row["warehouse_id"] == 3)
                continue;
            const qint64 before = row["quantity"].get<qint64>();
            // The movement records what really left the row, not what was ordered: with 2 in stock
            // and 3 sold, after is 0 and the quantity is -2, so balance_before plus quantity
            // always equals balance.
            const qint64 after = qMax<qint64>(0, before - item["qty"].get<qint64>());
            row["quantity"] = after;
            SandboxInventory::addMovement(stock, row["id"].get<qint64>(),
                                          {{"type", "sale"}, {"type_label", "فروش"}, {"quantity", after - before},
                                           {"balance_before", before}, {"balance", after},
                                           {"reference", {{"type", "vendor_order"}, {"id", 0}, {"label", parcelNumber}}},
                                           {"note", "فروش حضوری"}, {"user", {{"id", 12}, {"name", "مریم احمدی"}}},
                                           {"by", "seller"},
                                           {"created_at", SandboxText::iso(QDateTime::currentDateTimeUtc())}});
            // One row per line: without this the same sale would be taken out of the variant's
            // rows in other warehouses too.
            break;
        }
    }
}

// Makes a link from 16 hex digits of a fresh UUID, with its expiry counted from now in UTC.
// Nothing is stored here; the callers put the result into the order's answer.
SandboxJson posLink(SandboxServer &server)
{
    const QString token = QUuid::createUuid().toString(QUuid::Id128).left(16);
    return {{"pay_url", s(server.origin() + QStringLiteral("/pay/") + token)},
            {"expires_at", SandboxText::iso(QDateTime::currentDateTimeUtc().addSecs(kPosLinkMinutes * 60))}};
}

// Every status other than the two named gets the label for paid, so a new status in the order
// route needs its own branch here.
const char *posStatusLabel(const std::string &status)
{
    if (status == "pending_payment")
        return "در انتظار پرداخت";
    if (status == "processing")
        return "در حال پردازش";
    return "پرداخت‌شده";
}

// Remembers an answer under the key and hands it back, so it can wrap a return. Status and body
// text are stored as sent, which lets a repeat be answered with the same body. Refusals are kept
// as well: a corrected order needs a new key, or it gets the old refusal again. Without a key
// nothing is remembered.
SandboxResponse posKeep(SandboxJson &pos, const std::string &key, SandboxResponse answer)
{
    if (!key.empty())
        pos["answers"][key] = {{"status", answer.status}, {"body", answer.body.toStdString()}};
    return answer;
}

// Call this last, when the order is stored and its answer kept. The dropped answer then stands for
// a lost reply to work that was done, and a repeat with the same key can still fetch it.
SandboxResponse posMaybeLost(SandboxServer &server, SandboxResponse answer)
{
    if (posTakes(server.state()["seller"], "drop_pos_order_answers"))
        return SandboxResponse::dropped();
    return answer;
}
} // namespace

// The handlers capture server by reference, so it has to outlive its routes. Each one asks
// posOwner first and works only on the data of the shop that it returns.
void installSellerPosRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("/seller/pos/options"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = posOwner(server, request, refusal);
        if (owner.empty())
            return refusal;
        return SandboxResponse::envelope(SandboxPos::options(server, owner));
    });

    server.route("GET", QStringLiteral("/seller/pos/customers"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = posOwner(server, request, refusal);
        if (owner.empty())
            return refusal;
        const QString q = posFolded(request.queryValue(QStringLiteral("q")));
        const QString digits = posDigits(q);
        SandboxJson shown = SandboxJson::array();
        for (const auto &c : SandboxPos::of(server, owner)["customers"]) {
            const bool byName = posFolded(posText(c["name"])).contains(q);
            // The mobile is searched only when the whole query consists of digits, which the equal
            // sizes show. "۰۹۱۲" is searched as "0912", while a name with a digit in it does not
            // match every mobile containing that digit.
            const bool byMobile = !digits.isEmpty() && digits.size() == q.size()
                && posText(c["mobile"]).contains(digits);
            // An empty query lists all of the shop's customers.
            if (q.isEmpty() || byName || byMobile)
                shown.push_back(c);
        }
        return SandboxResponse::envelope(shown);
    });

    server.route("GET", QStringLiteral("/seller/pos/variants"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = posOwner(server, request, refusal);
        if (owner.empty())
            return refusal;
        const QString q = posFolded(request.queryValue(QStringLiteral("q")));
        const QString barcode = posDigits(request.queryValue(QStringLiteral("barcode")));
        SandboxJson shown = SandboxJson::array();
        for (const auto &v : SandboxPos::variants(server, owner)) {
            bool hit = false;
            // A barcode goes before the text query and must equal one of the variant's codes in
            // full, as a scanner sends it. If it holds no digits it counts as absent and the text
            // is used; with neither, the answer is an empty list, unlike the customer search.
            if (!barcode.isEmpty()) {
                for (const auto &code : v["barcodes"])
                    hit = hit || posText(code) == barcode;
            } else if (!q.isEmpty()) {
                // Name, label and sku match on any part, but a barcode typed into the text field
                // only as a whole.
                hit = posFolded(posText(v["product_name"])).contains(q) || posFolded(posText(v["variant_label"])).contains(q)
                    || posFolded(posText(v["sku"])).contains(q) || posText(v["barcode"]) == q;
            }
            if (hit)
                shown.push_back(posPublic(v));
        }
        return SandboxResponse::envelope(shown);
    });

    server.route("POST", QStringLiteral("/seller/pos/quote"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = posOwner(server, request, refusal);
        if (owner.empty())
            return refusal;
        // false leaves out the checks that only a placed order needs. Nothing is stored: a new
        // customer in the quote joins the list only with an order.
        PosWorked w = posWork(server, owner, request.json(), false);
        if (w.refusal)
            return *w.refusal;
        return SandboxResponse::envelope(w.quote);
    });

    server.route("POST", QStringLiteral("/seller/pos/orders"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = posOwner(server, request, refusal);
        if (owner.empty())
            return refusal;
        // Without the header the key is empty, and every call that passes the checks makes an
        // order of its own.
        const std::string key = request.header("Idempotency-Key").toStdString();
        {
            SandboxJson &pos = SandboxPos::of(server, owner);
            // Looked up before the body is read, so the key alone decides: a different body under
            // a used key still gets the first answer. Keys belong to one shop, as pos does.
            if (!key.empty() && pos["answers"].contains(key)) {
                const SandboxJson &kept = pos["answers"][key];
                return posMaybeLost(server, SandboxResponse::raw(kept["status"].get<int>(),
                                                                 QByteArray::fromStdString(kept["body"].get<std::string>()),
                                                                 "application/json"));
            }
        }
        const SandboxJson body = request.json();
        PosWorked w = posWork(server, owner, body, true);
        // Fetched anew after posWork instead of being held across the calls it makes.
        SandboxJson &pos = SandboxPos::of(server, owner);
        // A refusal is returned before the order counter moves, so it uses up no number.
        if (w.refusal)
            return posKeep(pos, key, *w.refusal);
        const std::string payment = body.value("payment", "");
        // Money that the seller takes in person, as opposed to a payment link or cash on delivery.
        const bool sellerCollected = payment == "cash" || payment == "card" || payment == "transfer";
        // This is the order's status; the parcel gets its own in posParcel, where a paid order is
        // "delivered" or "processing".
        const std::string status = payment == "link" ? "pending_payment" : payment == "cod" ? "processing" : "paid";
        const int n = pos["next_order"].get<int>();
        pos["next_order"] = n + 1;
        const std::string number = "KLV-140312-0" + std::to_string(n);
        SandboxJson order = {{"number", number},
                             {"status", status},
                             {"status_label", posStatusLabel(status)},
                             {"seller_collected", sellerCollected},
                             {"customer", {{"name", w.customer.value("name", "")}, {"mobile", w.customer["mobile"]}}},
                             {"grand_total", w.quote["grand_total"]},
                             {"payment", payment},
                             {"note", body.value("note", SandboxJson())},
                             {"internal_note", body.value("internal_note", SandboxJson())},
                             {"notify_customer", body.value("notify_customer", true)}};
        // The full answer is also the stored form of the order: the pay-link route later changes
        // its payment_link and sends it again. payment_link is null for the other payments.
        SandboxJson answer = {{"order", order},
                              {"vendor_order", {{"number", number + "-1"}}},
                              {"payment_link", payment == "link" ? posLink(server) : SandboxJson()},
                              {"payment_link_error", nullptr}};
        pos["orders_made"] = pos["orders_made"].get<int>() + 1;
        pos["orders"][number] = answer;
        // The counter remembers the customer: a new one joins the list, with the
        // address when it was to be saved.
        if (w.isNew) {
            // The id comes from the list's length before the push, so ids stay distinct only as
            // long as customers are never removed. With 4 stored, the new one gets 3204 and its
            // address 8200 + 3204 = 11404.
            const qint64 id = 3200 + qint64(pos["customers"].size());
            SandboxJson addresses = SandboxJson::array();
            const SandboxJson address = body.value("address", SandboxJson());
            // The address is saved only on request; otherwise it goes into the parcel and the
            // customer starts with an empty list.
            if (address.is_object() && address.value("save", false)) {
                const SandboxJson province_id = address.value("province_id", SandboxJson());
                const SandboxJson city_id = address.value("city_id", SandboxJson());
                addresses.push_back({{"id", 8200 + id}, {"title", nullptr},
                                     {"receiver_name", address.value("receiver_name", SandboxJson())},
                                     {"receiver_mobile", address.value("receiver_mobile", SandboxJson())},
                                     {"province", {{"id", province_id}, {"name", posPlaceName(province_id, false)}}},
                                     {"city", {{"id", city_id}, {"name", posPlaceName(city_id, true)}}},
                                     {"address", address.value("address", "")},
                                     {"postal_code", address.value("postal_code", SandboxJson())},
                                     {"is_default", true}});
            }
            pos["customers"].push_back({{"id", id}, {"name", w.customer["name"]}, {"mobile", w.customer["mobile"]},
                                        {"orders_with_shop", 1}, {"addresses", addresses}});
        } else {
            // w.customer is a copy, so the stored entry has to be found again for its count to
            // change.
            for (auto &c : pos["customers"])
                if (c["id"] == w.customer["id"])
                    c["orders_with_shop"] = c["orders_with_shop"].get<int>() + 1;
        }
        // The kept body is a text snapshot. A link renewed later changes pos["orders"] but not
        // this, so a repeat of the key still returns the first link.
        SandboxResponse placed = posKeep(pos, key, SandboxResponse::envelope(answer, SandboxJson::object(), 201));
        const SandboxJson parcel = posParcel(server, owner, w, body, number, payment);
        // Uses the checked lines of the quote, not the body's items. The parcel is built first
        // because the stock movements carry its number.
        posTakeStock(server, owner, w.quote["lines"], parcel["number"].get<std::string>());
        SandboxJson &parcels = SandboxSeller::vendorOrders(server, owner);
        // Put at the front, so the newest parcel comes first in the list.
        parcels.insert(parcels.begin(), parcel);
        return posMaybeLost(server, placed);
    });

    server.route("POST", QStringLiteral("/seller/pos/orders/{number}/pay-link"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = posOwner(server, request, refusal);
        if (owner.empty())
            return refusal;
        SandboxJson &pos = SandboxPos::of(server, owner);
        const std::string number = s(request.param(0));
        // Asked before the lookup, since operator[] would add an empty order under an unknown
        // number.
        if (!pos["orders"].contains(number))
            return notFound(QStringLiteral("سفارش پیدا نشد."));
        SandboxJson &kept = pos["orders"][number];
        // Only an order placed with payment "link" has this status, so orders paid at the counter
        // or on delivery get no link.
        if (kept["order"]["status"] != "pending_payment")
            return SandboxResponse::error(422, QStringLiteral("not_awaiting_payment"),
                                          QStringLiteral("این سفارش منتظر پرداخت آنلاین نیست."));
        // Replaces the stored link, so the order holds just the latest one with its own ten
        // minutes. The order's status and totals stay as they were.
        kept["payment_link"] = posLink(server);
        return SandboxResponse::envelope(kept);
    });
}

SANDBOX_ROUTES(installSellerPosRoutes)

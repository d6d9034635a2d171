/*
 * Works out whose shop a request speaks for, then reads or builds data for that shop. shopOf turns
 * the bearer token into an account and then into the owner's key, and that key selects the lists
 * that vendorOrders and support hand out as references into the server's shared state, so edits
 * made through them last. Counters and latest sales are recomputed from those lists on each call,
 * while the invoice and packing slip read the parcel passed in and leave it unchanged. When a
 * parcel changes, setStatus has to run before setActions, which decides from the stored status.
 */
#include "sandbox_seller.h"

#include "../shop/sandbox_shop.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <functional>
#include <utility>

namespace {
// Returns a reference into the server's state, so writes through it persist. Anything other than
// an object under "seller", such as the null that a first access creates, is replaced by an empty
// object, which lets callers index it by key straight away.
SandboxJson &sellerState(SandboxServer &server)
{
    SandboxJson &seller = server.state()["seller"];
    if (!seller.is_object())
        seller = SandboxJson::object();
    return seller;
}

// A kept list of the seller's state per owner, made on first use.
SandboxJson &perOwner(SandboxServer &server, const char *key, const std::string &owner,
                      const std::function<SandboxJson()> &sample, const SandboxJson &empty)
{
    SandboxJson &all = sellerState(server)[key];
    if (!all.is_object())
        all = SandboxJson::object();
    // Presence of the key decides, not its content: a list that was emptied later stays empty and
    // the sample is not loaded again. The sample callback runs only for the sample owner and only
    // on this first use, so other shops never pay for building it.
    if (!all.contains(owner))
        all[owner] = owner == SandboxSeller::sampleOwner ? sample() : empty;
    return all[owner];
}

// Reads a text field without throwing: a missing key, a null, a number or a value that is not an
// object all give "". Callers can therefore treat absent and empty alike, as the address and
// shipping code below does.
std::string sellerTextOf(const SandboxJson &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return {};
    return object[key].get<std::string>();
}

// The same tolerant read for amounts, with 0 for a missing or non-numeric field. A number stored
// as text also counts as 0, and a fractional number loses its fraction in the conversion to
// qint64.
qint64 sellerAmountOf(const SandboxJson &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_number())
        return 0;
    return object[key].get<qint64>();
}

// The Tehran calendar day of an instant ("2024-11-20").
std::string sellerTehranDay(const std::string &iso)
{
    // Text that does not parse as a date falls back to its first ten characters, which is the day
    // part when the text begins with one. Empty text stays empty.
    const QDateTime at = QDateTime::fromString(QString::fromStdString(iso), Qt::ISODate);
    if (!at.isValid())
        return iso.substr(0, 10);
    // Adds 12600 seconds, a fixed offset of three and a half hours, to the UTC time before taking
    // the date. For example 2024-11-19T21:00:00Z becomes 00:30 on the next day and gives
    // "2024-11-20", where the UTC date would be a day behind.
    return at.toUTC().addSecs(12600).date().toString(Qt::ISODate).toStdString();
}

// The receiver's full address as one line: street, plaque and unit.
std::string sellerAddressLine(const SandboxJson &customer)
{
    std::string line = sellerTextOf(customer, "address");
    const std::string plaque = sellerTextOf(customer, "plaque");
    const std::string unit = sellerTextOf(customer, "unit");
    if (!plaque.empty())
        line += "، پلاک " + plaque;
    if (!unit.empty())
        line += "، واحد " + unit;
    return line;
}

// Builds the buyer block of the invoice from whatever the parcel knows. Without a customer object
// there is just a name, taken from "customer_name" or else a general word for buyer. With one, a
// company makes the buyer "legal" and brings its tax fields, and otherwise the receiver is the
// buyer.
SandboxJson sellerBuyerOf(const SandboxJson &parcel)
{
    const SandboxJson &customer = parcel.contains("customer") ? parcel["customer"] : SandboxJson(nullptr);
    if (!customer.is_object())
        return {{"name", sellerTextOf(parcel, "customer_name").empty() ? std::string("خریدار") : sellerTextOf(parcel, "customer_name")}};
    SandboxJson buyer = SandboxJson::object();
    // Both branches give a value, so the reference is bound to a temporary that lives until the
    // function ends. A missing company and a null one then go through the same is_object test.
    const SandboxJson &company = customer.contains("company") ? customer["company"] : SandboxJson(nullptr);
    if (company.is_object()) {
        buyer["name"] = company.value("name", "");
        buyer["type"] = "legal";
        buyer["national_id"] = company.value("national_id", "");
        buyer["economic_code"] = company.value("economic_code", "");
        buyer["phone"] = company.value("phone", "");
    } else {
        buyer["name"] = sellerTextOf(customer, "receiver_name");
        buyer["type"] = "personal";
    }
    buyer["mobile"] = sellerTextOf(customer, "receiver_mobile");
    // Digital goods have no delivery address, so the address and postal code keys are left out
    // altogether rather than sent empty.
    if (!customer.value("digital", false)) {
        const std::string province = sellerTextOf(customer, "province");
        const std::string city = sellerTextOf(customer, "city");
        // Avoids naming a place twice when province and city are the same, as with Tehran, and
        // avoids a dangling separator when the city is missing. Two different names are joined
        // with the Persian comma.
        std::string place = province == city || city.empty() ? province : province + "، " + city;
        buyer["address"] = place.empty() ? sellerAddressLine(customer) : place + "، " + sellerAddressLine(customer);
        buyer["postal_code"] = sellerTextOf(customer, "postal_code");
    }
    return buyer;
}
} // namespace

namespace SandboxSeller {

// Token lookup is left to the shop object attached to the server, so seller routes and shop routes
// agree on who is signed in.
std::string accountOf(SandboxServer &server, const SandboxRequest &request)
{
    return SandboxShop::of(server).accountOf(request).toStdString();
}

std::string ownerOf(SandboxServer &server, const std::string &account)
{
    // Indexing creates a null "shops" entry when there is none, which is why the object test comes
    // before the search for the account.
    const SandboxJson &shops = sellerState(server)["shops"];
    if (account.empty() || !shops.is_object() || !shops.contains(account))
        return {};
    const SandboxJson &record = shops[account];
    // A record with a text "member_of" belongs to a colleague. A record without one makes the
    // account its own owner, whatever else the record holds. The link is followed one step only,
    // so "member_of" has to name the owner directly and not another colleague.
    if (record.is_object() && record.contains("member_of") && record["member_of"].is_string())
        return record["member_of"].get<std::string>();
    return account;
}

// An empty result means refused, and the caller then sends the refusal. On success the refusal is
// left untouched, so it must not be read unless the returned owner is empty. The sign-in test
// comes first so that a guest gets 401 and not the 403 meant for an account without a shop.
std::string shopOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal)
{
    const std::string account = accountOf(server, request);
    if (account.empty()) {
        refusal = SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("لطفاً وارد شوید."));
        return {};
    }
    const std::string owner = ownerOf(server, account);
    if (owner.empty())
        refusal = SandboxResponse::error(403, QStringLiteral("forbidden"), QStringLiteral("این حساب فروشگاهی ندارد."));
    return owner;
}

SandboxJson &vendorOrders(SandboxServer &server, const std::string &owner)
{
    // The lambda delays building the sample parcels until perOwner finds that the owner has no
    // list yet. Any other owner starts with an empty array.
    return perOwner(server, "vendor_orders", owner, [&server] { return SampleShop::vendorOrders(server); },
                    SandboxJson::array());
}

SandboxJson &support(SandboxServer &server, const std::string &owner)
{
    // All four queues exist even for a new shop, so code such as waitingCounts can loop over them
    // without first testing for the keys.
    const SandboxJson empty = {{"tickets", SandboxJson::array()},
                               {"disputes", SandboxJson::array()},
                               {"returns", SandboxJson::array()},
                               {"questions", SandboxJson::array()}};
    return perOwner(server, "support", owner,
                    [&server] {
                        return SandboxJson{{"tickets", SampleShop::tickets()},
                                           {"disputes", SampleShop::disputes()},
                                           {"returns", SampleShop::returns(server)},
                                           {"questions", SampleShop::questions(server)}};
                    },
                    empty);
}

// Flattens paid parcels into single sold lines, newest parcel first. The limit counts lines and
// not parcels: with a count of 5, a newest parcel of three lines and a next one of four give three
// lines and then two.
SandboxJson latestSales(SandboxServer &server, const std::string &owner, int count)
{
    // Holds pointers into the stored list, which avoids copying whole parcels for the sort. They
    // stay valid because nothing adds to or removes from the list before the function returns.
    QList<const SandboxJson *> sold;
    for (const SandboxJson &parcel : vendorOrders(server, owner)) {
        const std::string status = sellerTextOf(parcel, "status");
        if (parcel.value("is_paid", false) && status != "cancelled" && status != "pending_payment")
            sold.append(&parcel);
    }
    // Compares the times as text, which matches time order as long as all are written in the same
    // ISO form and zone. The sort is stable, so parcels with equal times keep their stored order.
    std::stable_sort(sold.begin(), sold.end(), [](const SandboxJson *a, const SandboxJson *b) {
        return sellerTextOf(*a, "created_at") > sellerTextOf(*b, "created_at");
    });
    SandboxJson out = SandboxJson::array();
    for (const SandboxJson *parcel : sold)
        for (const SandboxJson &line : (*parcel)["items"]) {
            // Tested before a line is added, so a count of 0 gives an empty array.
            if (int(out.size()) >= count)
                return out;
            SandboxJson sale = {{"title", line["name"]},
                                {"image", line.value("image", SandboxJson())},
                                {"amount", line["total"]},
                                {"quantity", line["quantity"]},
                                {"vendor_order_number", (*parcel)["number"]},
                                {"order_number", (*parcel)["order_number"]},
                                {"created_at", (*parcel)["created_at"]}};
            if (line.contains("variant_label"))
                sale["variant_label"] = line["variant_label"];
            out.push_back(std::move(sale));
        }
    return out;
}

SandboxJson waitingCounts(SandboxServer &server, const std::string &owner)
{
    int acceptance = 0, shipment = 0, late = 0;
    for (const SandboxJson &parcel : vendorOrders(server, owner)) {
        // Parcels the seller has archived are left out of all three order counters, whatever their
        // status.
        if (parcel.value("seller_archived", false))
            continue;
        const std::string status = sellerTextOf(parcel, "status");
        acceptance += status == "awaiting_acceptance" ? 1 : 0;
        shipment += status == "processing" ? 1 : 0;
        // Late parcels are counted on top of their own queue, not instead of it: one late parcel
        // in "processing" adds 1 to the shipments and 1 to the late orders. The counters therefore
        // do not add up to a number of parcels.
        late += (status == "processing" || status == "awaiting_acceptance") && parcel.value("is_late", false) ? 1 : 0;
    }
    const SandboxJson &queues = support(server, owner);
    int returns = 0, tickets = 0, disputes = 0, questions = 0;
    for (const SandboxJson &r : queues["returns"]) {
        // A return counts as waiting while at least one of its action flags is true. Its status is
        // not consulted, so the flags have to be kept current for the figure to be right.
        bool open = false;
        if (r.contains("actions") && r["actions"].is_object())
            for (const auto &flag : r["actions"])
                open = open || (flag.is_boolean() && flag.get<bool>());
        returns += open ? 1 : 0;
    }
    // Tickets and disputes are tested in opposite ways. A ticket counts unless it is "closed", so
    // a new or missing status still shows as work, while a dispute counts only when its status is
    // exactly "open".
    for (const SandboxJson &t : queues["tickets"])
        tickets += sellerTextOf(t, "status") != "closed" ? 1 : 0;
    for (const SandboxJson &d : queues["disputes"])
        disputes += sellerTextOf(d, "status") == "open" ? 1 : 0;
    // A missing answer and a null one both mean unanswered. An empty text would count as an
    // answer.
    for (const SandboxJson &q : queues["questions"])
        questions += q.value("answer", SandboxJson()).is_null() ? 1 : 0;
    return {{"awaiting_acceptance", acceptance}, {"awaiting_shipment", shipment}, {"late_orders", late},
            {"open_returns", returns},           {"open_tickets", tickets},        {"open_disputes", disputes},
            {"unanswered_questions", questions}};
}

SandboxJson party(SandboxServer &server, const std::string &owner)
{
    // The sample owner gets a complete fixed identity. Other shops get just the names and mobile
    // found in their account, so readers of the result must allow for missing keys, as packingSlip
    // does with its defaults.
    if (owner == sampleOwner)
        return {{"name", "رضا نیک‌نام"},
                {"shop_name", "فروشگاه نیک‌نام"},
                {"type", "personal"},
                {"national_code", "0071234568"},
                {"economic_code", "411198765432"},
                {"mobile", "09120000002"},
                {"phone", "021-88776655"},
                {"email", "reza@example.com"},
                {"address", "تهران، خیابان شریعتی، بالاتر از پل صدر، مجتمع تجاری نور، طبقهٔ دوم، واحد ۲۱۴"},
                {"postal_code", "1939614511"}};
    const SandboxJson &account = server.state()["auth"]["accounts"][owner];
    // The type tests matter because value() throws on anything that is not an object. An owner
    // without an account record gives empty strings instead of an error.
    const SandboxJson membership = account.is_object() ? account.value("seller", SandboxJson::object()) : SandboxJson::object();
    const std::string shop = membership.is_object() ? membership.value("shop_name", "") : std::string();
    return {{"name", shop}, {"shop_name", shop}, {"mobile", account.is_object() ? account.value("mobile", "") : std::string()}};
}

SandboxJson salesInvoice(SandboxServer &server, const std::string &owner, const SandboxJson &parcel)
{
    // The parcel's discount is shared over its lines by their amounts; the last line
    // takes what rounding leaves.
    const qint64 goods = sellerAmountOf(parcel, "items_total");
    const qint64 discount = sellerAmountOf(parcel, "discount_total");
    const qint64 shipping = sellerAmountOf(parcel, "shipping_total");
    SandboxJson items = SandboxJson::array();
    // The discount handed out so far, which the last line needs in order to work out its own
    // share.
    qint64 shared = 0;
    const size_t lines = parcel["items"].size();
    for (size_t i = 0; i < lines; ++i) {
        const SandboxJson &line = parcel["items"][i];
        const qint64 gross = sellerAmountOf(line, "total");
        // Integer division rounds down, so the shares may fall short until the last line settles
        // them. With goods of 300, a discount of 100 and three lines of 100, the shares are 33, 33
        // and 100 - 66 = 34. The test of goods prevents a division by zero, in which case the
        // whole discount lands on the last line.
        const qint64 off = i + 1 == lines ? discount - shared : (goods > 0 ? discount * gross / goods : 0);
        shared += off;
        SandboxJson item = {{"row", int(i) + 1},
                            {"name", line["name"]},
                            {"qty", line["quantity"]},
                            {"unit_price", line["unit_price"]},
                            {"gross", gross},
                            {"discount", off},
                            {"total", gross - off}};
        if (line.contains("variant_label"))
            item["variant_label"] = line["variant_label"];
        if (line.contains("sku"))
            item["sku"] = line["sku"];
        items.push_back(std::move(item));
    }
    // The grand total uses the parcel's own sums and not the lines. Goods of 300, a discount of
    // 100 and shipping of 50 give 250. A refund is listed beside it and is not subtracted.
    SandboxJson totals = {{"gross", goods},
                          {"items_discount", discount},
                          {"shipping_total", shipping},
                          {"grand_total", goods - discount + shipping}};
    if (sellerAmountOf(parcel, "refunded_total") > 0)
        totals["refunded_total"] = parcel["refunded_total"];
    const std::string status = sellerTextOf(parcel, "status");
    SandboxJson document = {{"title", "صورتحساب فروش کالا و خدمات"},
                            {"number", parcel["number"]},
                            {"order_number", parcel["order_number"]},
                            {"status_label", parcel.value("status_label", "")},
                            {"date", sellerTehranDay(sellerTextOf(parcel, "created_at"))},
                            {"cancelled", status == "cancelled"},
                            {"seller", party(server, owner)},
                            {"buyer", sellerBuyerOf(parcel)},
                            {"items", items},
                            {"totals", totals},
                            {"footer", "این صورتحساب به‌صورت الکترونیکی صادر شده و بدون مهر و امضا معتبر است."}};
    if (status == "cancelled" && parcel.contains("cancel_reason"))
        document["cancel_reason"] = parcel["cancel_reason"];
    if (parcel.value("is_paid", false)) {
        const bool cod = parcel.value("is_cod", false);
        // Cash on delivery is paid when the parcel arrives, so the delivery time is used if it is
        // known. In all other cases the time of the order stands for the time of payment.
        document["payment"] = {{"method_label", cod ? "پرداخت در محل" : "پرداخت اینترنتی"},
                               {"paid_at", cod && parcel.contains("delivered_at") ? parcel["delivered_at"] : parcel["created_at"]}};
    }
    // The shipping method is preferred as the name and the carrier's label is the fallback. When
    // neither they nor a time slot exist, the document has no "shipping" key at all.
    SandboxJson shippingLines = SandboxJson::object();
    if (parcel.contains("shipping_method"))
        shippingLines["method_name"] = parcel["shipping_method"];
    else if (parcel.contains("carrier_label"))
        shippingLines["method_name"] = parcel["carrier_label"];
    if (parcel.contains("time_slot"))
        shippingLines["time_slot"] = parcel["time_slot"];
    if (!shippingLines.empty())
        document["shipping"] = shippingLines;
    return document;
}

// Builds the sheet that travels with the goods. It lists what to pack and where to send it, and
// carries no prices; the only amount on it is what is due on delivery.
SandboxJson packingSlip(SandboxServer &server, const std::string &owner, const SandboxJson &parcel)
{
    const SandboxJson seller = party(server, owner);
    SandboxJson items = SandboxJson::array();
    int count = 0;
    qint64 weight = 0;
    int row = 0;
    for (const SandboxJson &line : parcel["items"]) {
        const int qty = int(sellerAmountOf(line, "quantity"));
        // Counts pieces and not rows, and multiplies the weight of one piece by the quantity. Two
        // rows with quantities 2 and 1 give a count of 3, and a row without a weight adds nothing.
        count += qty;
        weight += sellerAmountOf(line, "weight") * qty;
        SandboxJson item = {{"row", ++row}, {"name", line["name"]}, {"qty", qty}};
        // Optional identifiers are copied under their own names when the line has them, so an
        // absent barcode leaves no empty field on the slip.
        for (const char *key : {"variant_label", "sku", "barcode"})
            if (line.contains(key))
                item[key] = line[key];
        items.push_back(std::move(item));
    }
    SandboxJson slip = {{"number", parcel["number"]},
                        {"order_number", parcel["order_number"]},
                        {"status_label", parcel.value("status_label", "")},
                        {"placed_at", parcel["created_at"]},
                        {"seller", {{"platform", "کلوارو"},
                                    {"shop_name", seller.value("shop_name", "")},
                                    {"phone", seller.value("phone", "")},
                                    {"address", seller.value("address", "")}}},
                        {"items", items},
                        {"totals", {{"items_count", count},
                                    {"weight", weight},
                                    {"cod_due", sellerAmountOf(parcel, "cod_due")},
                                    {"seller_collects_cod", parcel.value("seller_collects_cod", false)}}},
                        {"footer", "پشتیبانی فروشندگان کلوارو: ۰۲۱-۹۱۰۰۱۲۳۴"}};
    if (parcel.contains("ship_by"))
        slip["ship_by"] = sellerTehranDay(sellerTextOf(parcel, "ship_by"));
    const SandboxJson &customer = parcel.contains("customer") ? parcel["customer"] : SandboxJson(nullptr);
    if (customer.is_object() && !customer.value("digital", false)) {
        SandboxJson receiver = SandboxJson::object();
        // For a company the person stays first, because that is who receives the parcel, and the
        // company's name follows in brackets.
        receiver["name"] = customer.contains("company") && customer["company"].is_object()
                               ? sellerTextOf(customer, "receiver_name") + " (" + customer["company"].value("name", "") + ")"
                               : sellerTextOf(customer, "receiver_name");
        for (const char *key : {"receiver_mobile", "province", "city", "address", "plaque", "unit", "postal_code"}) {
            const std::string value = sellerTextOf(customer, key);
            // Empty parts are dropped, so the slip shows no blank plaque or unit.
            // "receiver_mobile" is the one key that is renamed on the way, to "mobile".
            if (!value.empty())
                receiver[std::string(key) == "receiver_mobile" ? "mobile" : key] = value;
        }
        slip["receiver"] = receiver;
        if (!sellerTextOf(customer, "note").empty())
            slip["customer_note"] = customer["note"];
    } else {
        // The key is kept as an explicit null together with a reason, so the reader can tell a
        // digital order from one whose address is not shown yet. A parcel without a customer
        // object gets the second reason.
        slip["receiver"] = nullptr;
        slip["receiver_hidden_reason"] = customer.is_object() ? "کالای دیجیتال است و ارسال فیزیکی ندارد."
                                                              : "نشانی گیرنده پس از پرداخت سفارش نمایش داده می‌شود.";
    }
    SandboxJson shipping = SandboxJson::object();
    // Each pair gives the key in the parcel and then the key on the slip. Only the first pair
    // differs, since the slip calls the method "method_name" as the invoice does. Unlike there,
    // the carrier's label has its own entry here and is no fallback.
    static const std::pair<const char *, const char *> shippingKeys[] = {{"shipping_method", "method_name"},
                                                                          {"time_slot", "time_slot"},
                                                                          {"carrier_label", "carrier_label"},
                                                                          {"carrier", "carrier"},
                                                                          {"tracking_code", "tracking_code"}};
    for (const auto &[from, to] : shippingKeys)
        if (!sellerTextOf(parcel, from).empty())
            shipping[to] = parcel[from];
    if (!shipping.empty())
        slip["shipping"] = shipping;
    if (parcel.value("is_gift", false)) {
        slip["is_gift"] = true;
        if (!sellerTextOf(parcel, "gift_message").empty())
            slip["gift_message"] = parcel["gift_message"];
    }
    return slip;
}

// Returns string literals, so the pointer stays valid for the whole run and needs no freeing. A
// status outside the list gets the label for unknown, which means a new status needs a line here.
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
    if (status == "returned")
        return "مرجوع شده";
    if (status == "pending_payment")
        return "در انتظار پرداخت";
    return "نامشخص";
}

// Writes both fields together so that the label cannot drift from the status. The actions are not
// recalculated, so call setActions afterwards if the new status changes what is offered.
void setStatus(SandboxJson &parcel, const char *status)
{
    parcel["status"] = status;
    parcel["status_label"] = statusLabel(status);
}

void setActions(SandboxJson &parcel, SandboxJson actions)
{
    // Callers may pass null when they have no actions of their own. The two document flags below
    // are then the only entries.
    if (!actions.is_object())
        actions = SandboxJson::object();
    const std::string status = sellerTextOf(parcel, "status");
    // Both conditions are needed for a parcel to count as paid here: the flag must be set and the
    // status must have moved past awaiting payment. A parcel without a customer object is taken as
    // physical goods.
    const bool paid = parcel.value("is_paid", false) && status != "pending_payment";
    const bool digital = parcel.contains("customer") && parcel["customer"].is_object()
                         && parcel["customer"].value("digital", false);
    // These two flags overwrite any passed in under the same names. A returned parcel loses its
    // slip just as a cancelled one does, but both keep their invoice once paid.
    actions["packing_slip"] = paid && !digital && status != "cancelled" && status != "returned";
    actions["invoice"] = paid;
    parcel["actions"] = std::move(actions);
}
} // namespace SandboxSeller

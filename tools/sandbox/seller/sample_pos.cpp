// The sample shop's point of sale, made from its catalogue, stock and parcels.
#include "sandbox_pos.h"

#include "../account/sandbox_account.h"
#include "sandbox_catalogue.h"
#include "sandbox_inventory.h"
#include "sandbox_seller.h"

#include <QString>

namespace {
// A province and city of the "geo" list by name, as {"id", "name"}.
SandboxJson posPlace(const char *province, const char *city, bool wantCity)
{
    // Names must match the stored text exactly. A matching province whose city is not found does
    // not end the search: the loop goes on through the remaining provinces and then falls out to
    // the null at the end.
    for (const auto &p : SandboxAccount::provinces()) {
        if (p["name"] != province)
            continue;
        // For the province itself the city list is not looked at, so posAddress can pass the same
        // two names to both of its calls and change just the flag.
        if (!wantCity)
            return {{"id", p["id"]}, {"name", p["name"]}};
        for (const auto &c : p["cities"])
            if (c["name"] == city)
                return {{"id", c["id"]}, {"name", c["name"]}};
    }
    // An unknown name gives JSON null, which posAddress stores in place of the {"id", "name"}
    // object instead of failing.
    return nullptr;
}

// Puts one customer address together, looking up the province and the city by name through
// posPlace. Title and postal code may be null pointers and then become JSON null; they are tested
// first because a JSON string cannot be built from a null char pointer. The other texts go in
// untested, so they must not be null.
SandboxJson posAddress(qint64 id, const char *title, const char *receiver, const char *mobile, const char *province,
                       const char *city, const char *address, const char *postal, bool isDefault)
{
    return {{"id", id},
            {"title", title ? SandboxJson(title) : SandboxJson()},
            {"receiver_name", receiver},
            {"receiver_mobile", mobile},
            {"province", posPlace(province, city, false)},
            {"city", posPlace(province, city, true)},
            {"address", address},
            {"postal_code", postal ? SandboxJson(postal) : SandboxJson()},
            {"is_default", isDefault}};
}

// The shop's parcels sent to the mobile number.
int posOrdersOf(SandboxServer &server, const std::string &owner, const char *mobile)
{
    int n = 0;
    // Counts by comparing the mobile text exactly, so the number has to be written the same way in
    // the customer and in the parcel, with its leading zero.
    for (const auto &parcel : SandboxSeller::vendorOrders(server, owner)) {
        // The conditional yields a temporary, which the const reference keeps alive until the end
        // of the loop body. Testing contains first matters because indexing a const object with an
        // absent key is undefined. A parcel without a customer becomes null here and is passed
        // over by the next test.
        const SandboxJson &c = parcel.contains("customer") ? parcel["customer"] : SandboxJson();
        // The is_object test has to come first, since value() throws on anything that is not an
        // object.
        if (c.is_object() && c.value("receiver_mobile", "") == mobile)
            ++n;
    }
    return n;
}

// Builds the sample customers, each with its own mix of filled and absent fields. The order counts
// are taken from the parcels at this moment; of() stores the result once, so parcels that arrive
// later are not counted again by this function.
SandboxJson posCustomers(SandboxServer &server, const std::string &owner)
{
    SandboxJson maryam = {{"id", 3101}, {"name", "مریم احمدی"}, {"mobile", "09121234567"},
                          {"orders_with_shop", posOrdersOf(server, owner, "09121234567")},
                          {"addresses", SandboxJson::array(
                               {posAddress(8101, "محل کار", "مریم احمدی", "09121234567", "تهران", "تهران",
                                           "میدان ونک، خیابان ملاصدرا، پلاک ۴۲، طبقهٔ ۵", "1991613811", false),
                                posAddress(8102, "خانه", "مریم احمدی", "09121234567", "تهران", "تهران",
                                           "خیابان ولیعصر، کوچه نادر، پلاک ۱۲، واحد ۳", "1416834511", true)})}};
    // A customer whose address has no title: the null pointer is sent as JSON null.
    SandboxJson sara = {{"id", 3102}, {"name", "سارا محمدی"}, {"mobile", "09127654321"},
                        {"orders_with_shop", posOrdersOf(server, owner, "09127654321")},
                        {"addresses", SandboxJson::array({posAddress(8103, nullptr, "سارا محمدی", "09127654321", "البرز",
                                                                     "کرج", "گوهردشت، بلوار موذن، پلاک ۵", "3148756390",
                                                                     false)})}};
    // A customer with parcels to count but an empty address list, the case where an address must
    // be entered before a delivery that needs one.
    SandboxJson hossein = {{"id", 3103}, {"name", "حسین رضایی"}, {"mobile", "09351112233"},
                           {"orders_with_shop", posOrdersOf(server, owner, "09351112233")},
                           {"addresses", SandboxJson::array()}};
    // Here the address has a title but no postal code, the reverse of the customer 3102.
    SandboxJson reza = {{"id", 3104}, {"name", "رضا موسوی"}, {"mobile", "09124447788"},
                        {"orders_with_shop", posOrdersOf(server, owner, "09124447788")},
                        {"addresses", SandboxJson::array({posAddress(8104, "منزل", "رضا موسوی", "09124447788", "تهران",
                                                                     "تهران", "پونک، بلوار عدل، پلاک ۳۱، واحد ۱۲",
                                                                     nullptr, true)})}};
    // A customer known by mobile number alone. The name is an empty string, not null, and the
    // count is a plain 0 rather than a look through the parcels.
    SandboxJson nameless = {{"id", 3105}, {"name", ""}, {"mobile", "09198887766"}, {"orders_with_shop", 0},
                            {"addresses", SandboxJson::array()}};
    return SandboxJson::array({maryam, sara, hossein, reza, nameless});
}

// A variant's stock over the shop's warehouses; null when it is not tracked.
SandboxJson posStockOf(const SandboxJson &stock, qint64 variantId, bool &tracked, SandboxJson &barcode)
{
    qint64 total = 0;
    bool any = false;
    // Tracking holds until a row says otherwise: one untracked row makes the whole variant
    // untracked, whatever its other rows say.
    tracked = true;
    for (const auto &r : stock["rows"]) {
        if (r["variant_id"] != variantId)
            continue;
        any = true;
        if (!r["track_stock"].get<bool>())
            tracked = false;
        // The sum runs on even after an untracked row, and is thrown away below in that case. Rows
        // of 3 and 4 give 7; if either of them is untracked, the result is null.
        total += r["quantity"].get<qint64>();
        // Keeps the first barcode that is not null, so rows without one are passed over. The
        // caller must hand in a null value, otherwise its old barcode would stay.
        if (barcode.is_null())
            barcode = r["barcode"];
    }
    if (!tracked)
        return nullptr;
    // A variant with no rows at all counts as tracked with a stock of 0, the same answer as for
    // rows that add up to 0.
    return any ? SandboxJson(total) : SandboxJson(0);
}
} // namespace

namespace SandboxPos {

// Returns the shop's point of sale data as a reference into the server's state, made on first use.
// Changes made through it are kept, but the reference should not be held across calls that may add
// to the state.
SandboxJson &of(SandboxServer &server, const std::string &owner)
{
    SandboxJson &seller = server.state()["seller"];
    if (!seller.contains("pos"))
        seller["pos"] = SandboxJson::object();
    if (!seller["pos"].contains(owner)) {
        // The record is complete before it is stored, so a half-made one is never found under the
        // owner. Just the sample owner gets customers; other shops start with an empty list.
        // Counting starts at 0 and order numbers at 701.
        SandboxJson made = {{"customers", owner == SandboxSeller::sampleOwner ? posCustomers(server, owner)
                                                                               : SandboxJson::array()},
                            {"orders", SandboxJson::object()},
                            {"answers", SandboxJson::object()},
                            {"orders_made", 0},
                            {"next_order", 701}};
        // The path is walked again from the root instead of through the reference above, because
        // posCustomers was handed the server in between and a change to its state could have moved
        // the object.
        server.state()["seller"]["pos"][owner] = made;
    }
    return server.state()["seller"]["pos"][owner];
}

// The answer is the same for each shop, so neither the server nor the owner is used and nothing is
// stored.
SandboxJson options(SandboxServer &, const std::string &)
{
    // The seller_collected flag marks the payments whose money the seller takes in person: cash,
    // card and transfer. Those are the ones the seller_collected_note speaks of, as not being
    // counted in the settlement; cod and link are not among them.
    SandboxJson payments = SandboxJson::array(
        {{{"key", "cash"}, {"label", "نقدی (دریافت در فروشگاه)"}, {"seller_collected", true}},
         {{"key", "card"}, {"label", "کارتخوان فروشگاه"}, {"seller_collected", true}},
         {{"key", "transfer"}, {"label", "کارت‌به‌کارت یا حواله"}, {"seller_collected", true}},
         {{"key", "cod"}, {"label", "پرداخت در محل تحویل"}, {"seller_collected", false}},
         {{"key", "link"}, {"label", "لینک پرداخت آنلاین"}, {"seller_collected", false}}});
    // The methods are chosen to differ in what a client must handle. 44 needs no address though it
    // is not a pickup, and has no delivery estimate; 45 is the pickup; 901 is the one marked as a
    // store method. Cash on delivery is allowed for 41, 42 and 45, so the payment and the method
    // have to be matched by the caller.
    SandboxJson methods = SandboxJson::array(
        {{{"id", 41}, {"name", "پست پیشتاز"}, {"calc_type", "weight_tiers"}, {"calc_type_label", "بر اساس وزن"},
          {"is_pickup", false}, {"needs_address", true}, {"cod_allowed", true}, {"store_method", false},
          {"delivery_estimate", "۳ تا ۵ روز کاری"}, {"base_cost", 450000}},
         {{"id", 42}, {"name", "پیک موتوری تهران"}, {"calc_type", "flat"}, {"calc_type_label", "هزینهٔ ثابت"},
          {"is_pickup", false}, {"needs_address", true}, {"cod_allowed", true}, {"store_method", false},
          {"delivery_estimate", "همان روز"}, {"base_cost", 900000}},
         {{"id", 43}, {"name", "تیپاکس"}, {"calc_type", "price_tiers"}, {"calc_type_label", "بر اساس مبلغ سفارش"},
          {"is_pickup", false}, {"needs_address", true}, {"cod_allowed", false}, {"store_method", false},
          {"delivery_estimate", "۲ تا ۴ روز کاری"}, {"base_cost", 750000}},
         {{"id", 44}, {"name", "تحویل در باجهٔ تیپاکس"}, {"calc_type", "flat"}, {"calc_type_label", "هزینهٔ ثابت"},
          {"is_pickup", false}, {"needs_address", false}, {"cod_allowed", false}, {"store_method", false},
          {"delivery_estimate", nullptr}, {"base_cost", 350000}},
         {{"id", 45}, {"name", "تحویل از انبار مرکزی تهران"}, {"calc_type", "pickup"}, {"calc_type_label", "تحویل حضوری"},
          {"is_pickup", true}, {"needs_address", false}, {"cod_allowed", true}, {"store_method", false},
          {"delivery_estimate", "از فردا ساعت ۱۰"}, {"base_cost", 0}},
         {{"id", 901}, {"name", "ارسال اقتصادی زنداوو"}, {"calc_type", "free"}, {"calc_type_label", "رایگان"},
          {"is_pickup", false}, {"needs_address", true}, {"cod_allowed", false}, {"store_method", true},
          {"delivery_estimate", "۵ تا ۷ روز کاری"}, {"base_cost", 0}}});
    return {{"payments", payments},
            {"shipping_methods", methods},
            {"uses_store_methods", false},
            {"seller_collected_note", "مبلغ این سفارش را خودتان دریافت می‌کنید و در تسویه با شما حساب نمی‌شود."},
            {"customers_note", "مشتریانی که از فروشگاه شما خرید کرده‌اند یا در فروش حضوری ثبت شده‌اند."}};
}

// Flattens the catalogue into one entry per variant, in catalogue order, joining each variant with
// its summed stock and barcodes. The list is built afresh on each call, so stock and price changes
// show up in the next one.
SandboxJson variants(SandboxServer &server, const std::string &owner)
{
    SandboxJson out = SandboxJson::array();
    // The stock first: making it adds the catalogue, which would move a reference.
    SandboxInventory::of(server, owner);
    SandboxJson &shop = SandboxCatalogue::of(server, owner);
    SandboxJson &stock = SandboxInventory::of(server, owner);
    // These two counters span the whole list, not one product, and so must stay outside the loops.
    int sharedLeft = 2;
    bool backorderGiven = false;
    for (const auto &record : shop["products"]) {
        const SandboxJson list = SandboxCatalogue::listRow(server, shop, record);
        const std::string status = record.value("status", "draft");
        // Pending products sell like published ones. A record without a status counts as a draft:
        // it is still listed, but with purchasable false.
        const bool sellable = status == "published" || status == "pending";
        const bool variable = list["variants"].size() > 1;
        for (const auto &v : list["variants"]) {
            const qint64 id = v["id"].get<qint64>();
            bool tracked = true;
            SandboxJson barcode;
            // Fills tracked and barcode as well as giving the stock. Both are declared inside the
            // loop so that a variant without a barcode does not inherit the one before it.
            SandboxJson onHand = posStockOf(stock, id, tracked, barcode);
            // An offer is treated as a physical item even where its list row says digital.
            const bool digital = list.value("is_digital", false) && !record.value("is_offer", false);
            // Without this a digital variant that has no stock rows would come out as tracked with
            // 0 left, which reads as out of stock and could also take the single backorder.
            if (digital) {
                tracked = false;
                onHand = nullptr;
            }
            SandboxJson barcodes = SandboxJson::array();
            if (barcode.is_string())
                barcodes.push_back(barcode);
            // The maker's barcode on the box of the first variable product's first two
            // colours.
            if (variable && sharedLeft > 0 && !digital) {
                // Two variants end up with the same code, so a scan of it has more than one match.
                // Both belong to one product, because a variable product has at least two
                // variants. The shared code goes after the variant's own, and becomes the main
                // barcode where there is no other.
                barcodes.push_back(sharedBarcode);
                --sharedLeft;
            }
            // The first variant out of stock may be ordered ahead.
            const bool backorder = tracked && onHand.is_number_integer() && onHand.get<qint64>() == 0 && !backorderGiven;
            // The flag is updated after backorder is worked out, so one variant per list at most
            // can be ordered ahead.
            backorderGiven = backorderGiven || backorder;
            SandboxJson item = {{"id", id},
                                {"product_id", record["id"]},
                                {"product_name", list["name"]},
                                {"variant_label", variable ? v["label"] : SandboxJson()},
                                {"sku", v["sku"]},
                                {"barcode", barcodes.empty() ? SandboxJson() : barcodes[0]},
                                {"image", list["image"]},
                                {"price", v["price"]},
                                {"compare_price", v.contains("compare_price") ? v["compare_price"] : SandboxJson()},
                                {"discount_percent", nullptr},
                                {"promotion", nullptr},
                                {"track_stock", tracked},
                                {"stock", onHand},
                                {"allow_backorder", backorder},
                                {"is_digital", digital},
                                {"purchasable", sellable},
                                {"barcodes", barcodes}};
            out.push_back(item);
        }
    }
    // The winter festival takes 10% off the first variant sold.
    if (!out.empty()) {
        SandboxJson &first = out[0];
        // The old price is read before it is overwritten, as it becomes the compare price.
        const qint64 price = first["price"].get<qint64>();
        first["compare_price"] = price;
        // Integer division rounds the discount down to a multiple of 10000. A price of 2450000
        // gives 245000, then 24, then 240000 off, leaving 2210000. A price under 100000 stays as
        // it is.
        first["price"] = price - price / 10 / 10000 * 10000;
        first["discount_percent"] = 10;
        first["promotion"] = {{"id", 12}, {"name", "جشنوارهٔ زمستانه"}};
    }
    return out;
}

// Goes through of(), so asking for the count of a shop not used before also creates its data and
// gives 0.
int ordersMade(SandboxServer &server, const std::string &owner)
{
    return of(server, owner)["orders_made"].get<int>();
}

} // namespace SandboxPos

// The sample shop's stock, made from its catalogue.
#include "sandbox_inventory.h"

#include "sandbox_catalogue.h"
#include "sandbox_seller.h"

#include <QDateTime>
#include <QString>

namespace {
// Gives the UTC time `hours` before the call as ISO text in whole seconds. The stamps count back
// from the moment the stock is made, so the sample history looks recent whenever the sandbox
// starts.
std::string inventoryIsoAgo(qint64 hours)
{
    return QDateTime::currentDateTimeUtc().addSecs(-hours * 3600).toString(Qt::ISODate).toStdString();
}

// The sample shop's warehouses: its default one, one holding stock whose deletion the
// server refuses with the offer to switch it off, an inactive empty one sent without
// its "edit" and "toggle" flags, one with a reason that blocks its deletion (no code,
// no place), one whose deletion is refused without an offer, and the marketplace's
// central warehouse, which is not the shop's.
SandboxJson inventoryWarehouses()
{
    // The order matters for the first entry: of() gives a shop other than the sample one just
    // element 0, which has to be the default warehouse. The ids matter too, as inventorySample()
    // puts rows in 1, 2 and 3 by number. "own", "blocker", "refuse_delete" and "actions_sent"
    // steer the sandbox itself, and warehouseJson() leaves them out of what it sends.
    return SandboxJson::array(
        {{{"id", 1}, {"name", "انبار مرکزی تهران"}, {"code", "THR-1"}, {"own", true},
          {"province", {{"id", 1}, {"name", "تهران"}}}, {"city", {{"id", 101}, {"name", "تهران"}}},
          {"address", "خیابان آزادی، کوچه نهم، پلاک ۱۲"}, {"phone", "02166001234"}, {"manager", "مریم احمدی"},
          {"is_active", true}, {"is_default", true}, {"pickup", true}, {"priority", 1}},
         {{"id", 2}, {"name", "انبار اصفهان"}, {"code", "IFH-2"}, {"own", true},
          {"province", {{"id", 2}, {"name", "اصفهان"}}}, {"city", {{"id", 201}, {"name", "اصفهان"}}},
          {"address", "شهرک صنعتی جی، خیابان هفتم"}, {"phone", nullptr}, {"manager", nullptr},
          {"is_active", true}, {"is_default", false}, {"pickup", false}, {"priority", 2}},
         {{"id", 3}, {"name", "انبار مرکزی زنداوو"}, {"code", nullptr}, {"own", false},
          {"province", {{"id", 1}, {"name", "تهران"}}}, {"city", nullptr},
          {"address", nullptr}, {"phone", nullptr}, {"manager", nullptr},
          {"is_active", true}, {"is_default", false}, {"pickup", false}, {"priority", 9}},
         {{"id", 4}, {"name", "انبار شیراز"}, {"code", "SHZ-4"}, {"own", true},
          {"province", {{"id", 3}, {"name", "فارس"}}}, {"city", {{"id", 301}, {"name", "شیراز"}}},
          {"address", "بلوار چمران، نبش کوچه ۱۸"}, {"phone", "07136270000"}, {"manager", nullptr},
          {"is_active", false}, {"is_default", false}, {"pickup", true}, {"priority", 5},
          {"actions_sent", {{"delete", true}}}},
         {{"id", 5}, {"name", "انبار امانی بازار"}, {"code", nullptr}, {"own", true},
          {"province", nullptr}, {"city", nullptr}, {"address", nullptr}, {"phone", nullptr}, {"manager", nullptr},
          {"is_active", true}, {"is_default", false}, {"pickup", false}, {"priority", 3},
          {"blocker", "این انبار در سفارش‌های باز استفاده شده است."}},
         {{"id", 6}, {"name", "انبار تبریز"}, {"code", "TBZ-6"}, {"own", true},
          {"province", {{"id", 5}, {"name", "آذربایجان شرقی"}}}, {"city", {{"id", 501}, {"name", "تبریز"}}},
          {"address", nullptr}, {"phone", nullptr}, {"manager", "رضا کریمی"},
          {"is_active", true}, {"is_default", false}, {"pickup", false}, {"priority", 4},
          {"refuse_delete", "انتقال موجودی به این انبار در جریان است و حذف آن ممکن نیست."}}});
}

// The names of the people and parcels the movements mention.
const char *const kInventoryActor = "مریم احمدی";
// inventoryHistory() alternates between these two by turn, so its `% 2` has to follow the length
// of this array.
const char *const kInventoryParcels[] = {"KLV-140312-0042-1", "KLV-140312-0039-1"};

// A template for one movement. The quantity is a signed change to the balance, not a level: 12
// adds twelve units, -3 takes three away, and 0 records a movement that changes nothing.
struct InventoryStep {
    const char *type;
    const char *typeLabel;
    const char *reference; // null: no reference
    qint64 quantity;
};

// One turn of the sample history: every kind of reference, a movement of none, and
// one that names a type the client does not know.
const InventoryStep kInventorySteps[] = {
    {"purchase", "ورود از خرید", "purchase_order", 12},
    {"sale", "فروش", "vendor_order", -1},
    {"sale", "فروش", "order", -2},
    {"return", "مرجوعی مشتری", "return", 1},
    {"transfer_out", "انتقال به انبار دیگر", "transfer", -3},
    {"count", "انبارگردانی", "stock_count", 0},
    {"damage", "خسارت", "damage", -1},
    {"adjustment", "اصلاح دستی موجودی", nullptr, 2},
};

// A history that ends at the row's quantity: `turns` turns of the steps, then a stock
// count that brings the balance to the quantity.
void inventoryHistory(SandboxJson &stock, qint64 rowId, qint64 quantity, int count)
{
    // The balance starts empty and is carried from step to step. One full turn from zero runs 12,
    // 11, 9, 10, 7, 7, 6, 8, so each turn leaves eight units more than it found.
    qint64 balance = 0;
    // Movements lie seven hours apart, oldest first. With a count of 70 the first is 492 hours
    // old, the last step of the loop 16 hours, and the closing stock count one hour.
    qint64 hours = qint64(count) * 7 + 2;
    // `count` is the number of movements in all, so the loop makes one fewer and leaves the last
    // place to the closing stock count.
    for (int i = 0; i < count - 1; ++i) {
        const InventoryStep &step = kInventorySteps[i % std::size(kInventorySteps)];
        qint64 q = step.quantity;
        // A step that would take the balance below zero is still recorded, but with quantity 0, so
        // that its balance before and after agree.
        if (balance + q < 0)
            q = 0;
        SandboxJson m = {{"type", step.type}, {"type_label", step.typeLabel}, {"quantity", q},
                         {"balance_before", balance}, {"balance", balance + q}};
        // A step without a reference gets no "reference" key at all, which differs from sending
        // the key as null.
        if (step.reference) {
            SandboxJson ref = {{"type", step.reference}, {"id", 7000 + i}};
            // The text is compared as std::string because two char pointers would compare
            // addresses. Three shapes come out: "vendor_order" carries a parcel label, "order" has
            // no "label" key, and the rest have a null label. The "vendor_order" step falls on i =
            // 1, 9, 17, where i / 8 is 0, 1, 2, so the two parcels alternate.
            if (std::string(step.reference) == "vendor_order")
                ref["label"] = kInventoryParcels[(i / 8) % 2];
            else if (std::string(step.reference) != "order")
                ref["label"] = nullptr;
            m["reference"] = ref;
        }
        // The note repeats the type's label once a turn; the shop's people, the system
        // and the others take turns.
        m["note"] = i % 8 == 7 ? SandboxJson(step.typeLabel) : i % 5 == 0 ? SandboxJson("بسته‌بندی آسیب‌دیده") : SandboxJson();
        // Of every three movements the first has a named user, the second is by "system" and the
        // third by "other", both with a null user. Three and the eight steps share no factor, so
        // each type of step meets each kind of author over 24 movements.
        if (i % 3 == 0) {
            m["user"] = {{"id", 12}, {"name", kInventoryActor}};
            m["by"] = "seller";
        } else {
            m["user"] = nullptr;
            m["by"] = i % 3 == 1 ? "system" : "other";
        }
        m["created_at"] = inventoryIsoAgo(hours);
        hours -= 7;
        balance += q;
        // addMovement() puts the new entry at the front, so the loop has to run from oldest to
        // newest for the list to read newest first.
        SandboxInventory::addMovement(stock, rowId, m);
    }
    // The correction is whatever separates the running balance from the row's quantity, and may be
    // negative. For a count of 70 the 69 steps leave 71 (eight turns give 64, five more steps add
    // 7), so a row of 10 units closes with -61.
    SandboxJson last = {{"type", "count"}, {"type_label", "انبارگردانی"}, {"quantity", quantity - balance},
                        {"balance", quantity}, {"reference", {{"type", "stock_count"}, {"id", 900 + rowId}}},
                        {"user", nullptr}, {"by", "system"}, {"created_at", inventoryIsoAgo(1)}};
    if (count == 1)
        last.erase("reference");
    else
        last["balance_before"] = balance;
    SandboxInventory::addMovement(stock, rowId, last);
}

// What a stock row needs from one catalogue variant. The values are gathered for all products
// first, so that the row numbering and the choice of warehouses can run over variants without
// regard to which product they belong to.
struct InventoryVariant {
    qint64 productId = 0;
    qint64 variantId = 0;
    SandboxJson name;
    SandboxJson label;
    SandboxJson sku;
    SandboxJson image;
    SandboxJson price;
    qint64 stock = 0;
    SandboxJson byWarehouse; // offers: "1"/"2" -> quantity
    bool digital = false;
};

// Builds the sample stock in two passes: the catalogue's products are flattened into variants,
// then each variant gets one or more rows, each with a history unless it is digital or untracked.
// The result is a local value that of() stores, so nothing here may rely on the inventory already
// being in the server's state.
SandboxJson inventorySample(SandboxServer &server, const std::string &owner)
{
    // "next_id" is only a starting value here and is replaced once the rows are numbered.
    SandboxJson stock = {{"warehouses", inventoryWarehouses()}, {"rows", SandboxJson::array()},
                         {"movements", SandboxJson::object()}, {"answers", SandboxJson::object()}, {"next_id", 5000}};
    SandboxJson &shop = SandboxCatalogue::of(server, owner);
    QList<InventoryVariant> variants;
    for (const auto &record : shop["products"]) {
        // The draft cable has no stock row anywhere: a code that names a product only.
        if (record["id"] == 7004)
            continue;
        const SandboxJson list = SandboxCatalogue::listRow(server, shop, record);
        // Pairs a variant of the list row with the same position in the stored record, since the
        // warehouse split is read from the record. Both arrays must therefore keep the same order.
        int index = 0;
        for (const auto &v : list["variants"]) {
            InventoryVariant iv;
            iv.productId = record["id"].get<qint64>();
            iv.variantId = v["id"].get<qint64>();
            iv.name = list["name"];
            iv.label = v["label"];
            iv.sku = v["sku"];
            iv.image = list["image"];
            iv.price = v["price"];
            iv.stock = v["stock"].get<qint64>();
            // An offer is never treated as digital here, even if its list row says so, because its
            // stock comes from the split by warehouse.
            iv.digital = list["is_digital"].get<bool>() && !record.value("is_offer", false);
            if (record.value("is_offer", false))
                iv.byWarehouse = record["variants"][size_t(index)]["stock_by_warehouse"];
            variants.append(iv);
            ++index;
        }
    }
    // Raised before each use, so the first row is 5001, the id that gets the long history below.
    qint64 id = 5000;
    int n = 0;
    for (const InventoryVariant &v : variants) {
        // Adds one row and its history. It captures by reference, so each call raises the shared
        // `id` and reads the current `v` and `n`.
        auto add = [&](int warehouse, qint64 quantity, SandboxJson threshold, SandboxJson bin) {
            // Product 7005 keeps its quantity in warehouse 1 but is not tracked there, which gives
            // a row that has units, no movements, and a level that stays "ok".
            const bool untracked = v.productId == 7005 && warehouse == 1;
            // The barcode is a fixed prefix and the variant id padded to eight digits: variant 123
            // gives 6260000000123. Digital rows have no barcode and always hold 0. One unit is
            // reserved once the quantity passes 2.
            SandboxJson r = {{"id", ++id},
                             {"variant_id", v.variantId},
                             {"product_id", v.productId},
                             {"product_name", v.name},
                             {"variant_label", v.label},
                             {"sku", v.sku},
                             {"barcode", v.digital ? SandboxJson() : SandboxJson(QStringLiteral("62600%1").arg(v.variantId, 8, 10, QLatin1Char('0')).toStdString())},
                             {"image", v.image},
                             {"warehouse_id", warehouse},
                             {"quantity", v.digital ? 0 : quantity},
                             {"threshold", threshold},
                             {"bin_location", bin},
                             {"reserved", quantity > 2 ? 1 : 0},
                             {"track_stock", !v.digital && !untracked},
                             {"is_digital", v.digital},
                             {"price", v.price}};
            stock["rows"].push_back(r);
            // One row's history runs over several pages; the others are short.
            const int count = id == 5001 ? 70 : 2 + int(id % 4);
            if (!v.digital && !untracked)
                inventoryHistory(stock, id, r["quantity"].get<qint64>(), count);
        };
        const std::string bin = "A-" + std::to_string(10 + n);
        // Only offers had the split filled in, so for other variants this is null and the next
        // branches decide. The keys are warehouse ids as text and must be numeric for std::stoi.
        if (v.byWarehouse.is_object()) {
            for (const auto &[key, quantity] : v.byWarehouse.items())
                add(std::stoi(key), quantity.get<qint64>(), 3, nullptr);
        } else if (v.digital) {
            add(1, 0, nullptr, nullptr);
        } else if (n % 2 == 0 && v.stock > 1) {
            // A third, rounded down, goes to warehouse 2 and the rest stays in 1, so the two
            // always add up: 10 becomes 7 and 3. A stock of 2 becomes 2 and 0, which leaves an
            // empty row in the second warehouse.
            add(1, v.stock - v.stock / 3, 5, bin);
            add(2, v.stock / 3, 2, nullptr);
        } else {
            // Every third variant has no threshold, and such a row can be "out" but never "low".
            add(1, v.stock, n % 3 == 0 ? SandboxJson() : SandboxJson(5), bin);
        }
        // The marketplace keeps some of the shop's best sellers in its own warehouse.
        if (v.productId == 7001 || v.productId == 7008)
            add(3, 4 + n % 3, 2, "Z-" + std::to_string(100 + n));
        // Counts variants, not rows, so a variant split over two warehouses still moves the
        // pattern on by one.
        ++n;
    }
    // Holds the last id given out, not a free one.
    stock["next_id"] = id;
    return stock;
}
} // namespace

namespace SandboxInventory {

// Finds an owner's stock, making it on the first call; later calls return the same object with its
// changes. Making another owner's stock adds a key beside this one, so the returned reference
// should not be kept across such a call.
SandboxJson &of(SandboxServer &server, const std::string &owner)
{
    // Both keys exist before a shop is made or looked up: adding a key to an object
    // moves its members, and with them a reference to the shop.
    SandboxJson &seller = server.state()["seller"];
    // Set only when missing, so that a value already put there survives later calls.
    if (!seller.contains("drop_inventory_answers"))
        seller["drop_inventory_answers"] = 0;
    if (!seller.contains("inventory_answers_without_row"))
        seller["inventory_answers_without_row"] = 0;
    // The catalogue is reached before `all` is bound, because a key it adds to the seller object
    // could move "inventory" and leave that reference pointing nowhere.
    if (owner == SandboxSeller::sampleOwner)
        SandboxCatalogue::of(server, owner);
    SandboxJson &all = server.state()["seller"]["inventory"];
    if (!all.is_object())
        all = SandboxJson::object();
    if (!all.contains(owner)) {
        // Another shop starts with the default warehouse alone, and no rows or movements.
        SandboxJson made = owner == SandboxSeller::sampleOwner
                               ? inventorySample(server, owner)
                               : SandboxJson{{"warehouses", SandboxJson::array({inventoryWarehouses()[0]})},
                                             {"rows", SandboxJson::array()}, {"movements", SandboxJson::object()},
                                             {"answers", SandboxJson::object()}, {"next_id", 5000}};
        // The path is walked again instead of using `all`, since inventorySample() has worked on
        // the server's state in the meantime.
        server.state()["seller"]["inventory"][owner] = std::move(made);
    }
    return server.state()["seller"]["inventory"][owner];
}

// Searches by row id and returns null when there is none. The pointer leads into the "rows" array,
// so it must be dropped before rows are added or removed.
SandboxJson *row(SandboxJson &stock, qint64 id)
{
    for (auto &r : stock["rows"])
        if (r["id"] == id)
            return &r;
    return nullptr;
}

// Turns a stored row into the form that is sent: the warehouse id becomes an object, and the
// totals, the level and the allowed actions are worked out afresh on each call, so they cannot
// drift from the stored quantities.
SandboxJson rowJson(const SandboxJson &stock, const SandboxJson &r)
{
    // Stays null when no warehouse has the row's id, and the row then counts as not the shop's
    // own.
    SandboxJson warehouse;
    for (const auto &w : stock["warehouses"])
        if (w["id"] == r["warehouse_id"])
            warehouse = {{"id", w["id"]}, {"name", w["name"]}, {"own", w["own"]},
                         {"is_active", w["is_active"]}, {"is_default", w["is_default"]}};
    qint64 variantStock = 0;
    qint64 reserved = 0;
    // Sums over the variant's rows in all warehouses, this row and the marketplace's included.
    // Rows of 7, 3 and 4 each report a variant stock of 14.
    for (const auto &other : stock["rows"])
        if (other["variant_id"] == r["variant_id"]) {
            variantStock += other["quantity"].get<qint64>();
            reserved += other["reserved"].get<qint64>();
        }
    const bool tracked = r["track_stock"].get<bool>();
    const qint64 quantity = r["quantity"].get<qint64>();
    const SandboxJson &threshold = r["threshold"];
    std::string level = "ok";
    // "out" is tested first, as a quantity of 0 would also pass the test for "low". The threshold
    // itself counts as low: with a threshold of 3, a quantity of 3 is "low" and 4 is "ok".
    // Untracked rows stay "ok" at any quantity.
    if (tracked && quantity <= 0)
        level = "out";
    else if (tracked && threshold.is_number_integer() && quantity <= threshold.get<qint64>())
        level = "low";
    // Rows in the marketplace's warehouse can be seen but neither adjusted nor edited. An
    // untracked row of the shop can still be edited, though not adjusted.
    const bool own = warehouse.is_object() && warehouse["own"].get<bool>();
    return {{"id", r["id"]},
            {"variant_id", r["variant_id"]},
            {"product_id", r["product_id"]},
            {"product_name", r["product_name"]},
            {"variant_label", r["variant_label"]},
            {"sku", r["sku"]},
            {"barcode", r["barcode"]},
            {"image", r["image"]},
            {"warehouse", warehouse},
            {"quantity", quantity},
            {"threshold", threshold},
            {"bin_location", r["bin_location"]},
            {"variant_stock", variantStock},
            {"variant_reserved", reserved},
            {"track_stock", tracked},
            {"is_digital", r["is_digital"]},
            {"level", level},
            {"price", r["price"]},
            {"actions", {{"adjust", own && tracked}, {"edit", own}}}};
}

// Builds the sent form of a warehouse from its stored fields and the rows that lie in it.
SandboxJson warehouseJson(const SandboxJson &stock, const SandboxJson &w)
{
    // Rows and units are counted apart because a row of 0 units still ties the warehouse down:
    // deletion below asks for no rows, not for no units.
    qint64 rows = 0;
    qint64 units = 0;
    for (const auto &r : stock["rows"])
        if (r["warehouse_id"] == w["id"]) {
            ++rows;
            units += r["quantity"].get<qint64>();
        }
    const bool isDefault = w["is_default"].get<bool>();
    const bool active = w["is_active"].get<bool>();
    SandboxJson item = SandboxJson::object();
    for (const auto &[key, value] : w.items())
        if (key != "own" && key != "blocker" && key != "refuse_delete" && key != "actions_sent")
            item[key] = value;
    item["stock"] = {{"rows", rows}, {"units", units}};
    // The default warehouse's reason comes before a stored one; without either the field is null.
    item["delete_blocker"] = isDefault ? SandboxJson("انبار پیش‌فرض را نمی‌توان حذف کرد.")
                             : w.contains("blocker") ? w["blocker"]
                                                     : SandboxJson();
    // A stored set replaces the computed one whole, so flags it lacks are not sent. Otherwise
    // deletion needs both no rows and no blocker. "refuse_delete" plays no part here: warehouse 6
    // is empty and so offers deletion, although it carries a refusal.
    item["actions"] = w.contains("actions_sent")
                          ? w["actions_sent"]
                          : SandboxJson{{"edit", true}, {"toggle", !isDefault}, {"make_default", !isDefault && active},
                                        {"delete", rows == 0 && item["delete_blocker"].is_null()}};
    return item;
}

// Lists the shop's own warehouses in stored order; the marketplace's is left out, though rowJson()
// still names it on the rows it holds.
SandboxJson warehousesJson(const SandboxJson &stock)
{
    SandboxJson out = SandboxJson::array();
    for (const auto &w : stock["warehouses"])
        if (w["own"].get<bool>())
            out.push_back(warehouseJson(stock, w));
    return out;
}

// Records a movement for a row and returns it with its new id. It does not touch the row's
// quantity, which is the caller's to keep in step.
SandboxJson addMovement(SandboxJson &stock, qint64 rowId, SandboxJson movement)
{
    // The counter is created on first use, making the first id 60001, and runs across all rows.
    // That first call adds a key to `stock`, so references to its members should not be held over
    // it.
    const qint64 id = stock.value("next_movement", qint64(60000)) + 1;
    stock["next_movement"] = id;
    // The id goes in first; an "id" within the movement itself would overwrite it.
    SandboxJson m = {{"id", id}};
    for (auto &[key, value] : movement.items())
        m[key] = value;
    // Lists are keyed by the row id as text and come into being with the row's first movement.
    SandboxJson &list = stock["movements"][std::to_string(rowId)];
    if (!list.is_array())
        list = SandboxJson::array();
    // Newest first, so callers with several movements must add them in order of time.
    list.insert(list.begin(), m);
    return m;
}
} // namespace SandboxInventory

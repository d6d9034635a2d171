// The seller's stock: the rows of the shop's warehouses with their filters (low, out,
// a text, an exact code, a warehouse), code lookup by barcode or SKU, adjustments,
// a row's threshold and shelf, a row's movements, and the shop's warehouses with their
// creation, changes (one default; field errors for an empty name, a taken code and a
// default switched off) and guarded deletion. Only an account with a shop is
// answered, for the shop of its membership.
//
// An adjustment is remembered under its idempotency key: a repeated key gets the
// first answer again and the stock changes once. Test hooks in state()["seller"]:
// "drop_inventory_answers" (the next n adjustments are carried out, or recognised,
// but their answers are dropped) and "inventory_answers_without_row" (the next n
// adjustments are answered without the row).
#include "../account/sandbox_account.h"
#include "../catalog/sample_catalog.h"
#include "../sandbox_server.h"
#include "../sandbox_text.h"
#include "../seller/sandbox_catalogue.h"
#include "../seller/sandbox_inventory.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>
#include <optional>

using namespace SandboxAnswers;

namespace {
using SandboxText::s;

// The limit itself is accepted: 1,000,000 passes and 1,000,001 is refused. The refusal's message
// spells the number out, so the two must be changed together.
constexpr qint64 kInventoryThresholdMax = 1000000;

// The request's stock and its owner; null with the refusal to send.
SandboxJson *invStockOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal)
{
    SandboxInventory::of(server, SandboxSeller::sampleOwner); // the hooks' keys, before any reference is taken
    // An empty owner comes with the refusal already filled in, which the route then sends as it
    // is.
    const std::string owner = SandboxSeller::shopOf(server, request, refusal);
    if (owner.empty())
        return nullptr;
    // Leads into the server's state, so what a route writes through it is kept for later requests.
    return &SandboxInventory::of(server, owner);
}

// The whole text must be a number: "12a" and an empty text both give -1. Callers look that up like
// an ordinary id instead of handling a parse error.
qint64 invId(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? id : -1;
}

// Uses up one turn of a counting hook: a hook of 2 gives true twice and then false. Indexing a
// missing hook would add it to "seller" and could move its siblings, the stock among them, which
// is why invStockOf has the keys made first.
bool invTakes(SandboxJson &seller, const char *hook)
{
    SandboxJson &n = seller[hook];
    if (n.is_number_integer() && n.get<int>() > 0) {
        n = n.get<int>() - 1;
        return true;
    }
    return false;
}

// Called once the stock has changed and the answer is remembered, or for a repeated key. The
// client hears nothing, yet its repeat is recognised. Refused adjustments don't come through here
// and leave the counter alone.
SandboxResponse invMaybeLost(SandboxServer &server, SandboxResponse answer)
{
    if (invTakes(server.state()["seller"], "drop_inventory_answers"))
        return SandboxResponse::dropped();
    return answer;
}

// Null, a number or another type reads as an empty text, so callers can treat a wrong type like a
// missing entry.
QString invText(const SandboxJson &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// The type is tested apart from the text, so a missing field doesn't match, whatever is searched
// for.
bool invContains(const SandboxJson &value, const QString &text)
{
    return value.is_string() && invText(value).contains(text, Qt::CaseInsensitive);
}

// Compares the whole code without regard to case. Null reads as an empty text in invText, so
// without the type test an empty code would match each row that has no barcode.
bool invSameCode(const SandboxJson &value, const QString &code)
{
    return value.is_string() && invText(value).compare(code, Qt::CaseInsensitive) == 0;
}

SandboxResponse invRowGone()
{
    return notFound(QStringLiteral("ردیف موجودی پیدا نشد."));
}

// For rows that the shop can see but not change. The adjustment and the threshold route send it;
// the movements route doesn't, so the history of such a row stays readable.
SandboxResponse invCentral()
{
    return SandboxResponse::error(403, QStringLiteral("forbidden"),
                                  QStringLiteral("این ردیف متعلق به انبار مرکزی است و قابل تغییر نیست."));
}

// A row whose warehouse isn't in the list counts as not the shop's own, so it can't be changed
// either.
bool invOwnWarehouse(const SandboxJson &stock, const SandboxJson &row)
{
    for (const auto &w : stock["warehouses"])
        if (w["id"] == row["warehouse_id"])
            return w["own"].get<bool>();
    return false;
}

// ------------------------------------------------------------------ warehouses

SandboxJson *invWarehouse(SandboxJson &stock, qint64 id)
{
    // A warehouse that isn't the shop's own is passed over, so changing or deleting it answers 404
    // as for an unknown id. The pointer is good until the list grows or shrinks.
    for (auto &w : stock["warehouses"])
        if (w["id"] == id && w["own"].get<bool>())
            return &w;
    return nullptr;
}

// The province (and its city) the ids name, as {id, name}; false when an id names
// none, or the city is not the province's.
bool invPlace(const SandboxJson &provinceId, const SandboxJson &cityId, SandboxJson &province, SandboxJson &city,
              SandboxJson &errors)
{
    // Set first, so that two null ids succeed with an empty place. This is how an update clears
    // the province and city.
    province = nullptr;
    city = nullptr;
    if (provinceId.is_null() && cityId.is_null())
        return true;
    for (const auto &p : SandboxAccount::provinces()) {
        if (p["id"] != provinceId)
            continue;
        province = {{"id", p["id"]}, {"name", p["name"]}};
        // A province alone is enough; the city stays null.
        if (cityId.is_null())
            return true;
        // Only this province's cities are searched, so a city that exists elsewhere falls through
        // to the error below. The province has been set by then, but the caller ignores both
        // places when the result is false.
        for (const auto &c : p["cities"])
            if (c["id"] == cityId) {
                city = {{"id", c["id"]}, {"name", c["name"]}};
                return true;
            }
        errors["city_id"] = {"شهر انتخاب‌شده در این استان نیست."};
        return false;
    }
    // Reached when no province matched. If none was given there must be a city, and the message
    // belongs to the city field; otherwise the province id itself is unknown.
    errors[provinceId.is_null() ? "city_id" : "province_id"] = {provinceId.is_null() ? "ابتدا استان را انتخاب کنید."
                                                                                     : "استان انتخاب‌شده پیدا نشد."};
    return false;
}

// A refused warehouse: its field messages, the first of them as the message.
SandboxResponse invWarehouseRefused(const SandboxJson &errors)
{
    // Needs at least one error, as an empty object has no first member to read. Each field holds a
    // list of messages, hence the index below.
    const SandboxJson &first = errors.begin().value();
    return SandboxResponse::error(422, QStringLiteral("validation_failed"), invText(first[0]), errors);
}

// Applies the fields of a create or an update to the warehouse; the field errors
// when some are refused (then nothing is applied).
SandboxJson invApplyWarehouse(SandboxJson &stock, SandboxJson &w, const SandboxJson &body)
{
    SandboxJson errors = SandboxJson::object();
    // All changes go into this copy. The warehouse is replaced at the end if no field was refused,
    // so a bad field never leaves it half changed.
    SandboxJson next = w;
    // A field absent from the body is neither checked nor changed, which lets one function serve
    // creation and partial updates. The create route must therefore supply a name itself to have
    // it checked.
    if (body.contains("name")) {
        const QString name = invText(body["name"]).trimmed();
        if (name.isEmpty())
            errors["name"] = {"نام انبار را وارد کنید."};
        next["name"] = name.toStdString();
    }
    // A null code is skipped: an update keeps the old one, and the create route makes one up
    // afterwards.
    if (body.contains("code") && !body["code"].is_null()) {
        const QString code = invText(body["code"]).trimmed();
        bool taken = false;
        // The warehouse's own id is left out, so sending its unchanged code back isn't taken for a
        // duplicate. Case doesn't matter: "wh-2" collides with "WH-2".
        for (const auto &other : stock["warehouses"])
            taken = taken || (other["id"] != w["id"] && invSameCode(other["code"], code));
        if (taken)
            errors["code"] = {"این کد برای انبار دیگری ثبت شده است."};
        else if (code.isEmpty() || code.size() > 20)
            errors["code"] = {"کد انبار حداکثر ۲۰ نویسه است."};
        // May store a refused code, which does no harm because the copy is thrown away when there
        // are errors.
        next["code"] = code.toStdString();
    }
    if (body.contains("province_id") || body.contains("city_id")) {
        // A part that wasn't sent is filled in from the warehouse, so a new city alone is checked
        // against the stored province.
        const SandboxJson provinceId = body.contains("province_id") ? body["province_id"]
                                       : w["province"].is_object() ? w["province"]["id"]
                                                                   : SandboxJson();
        // A new province alone is paired with the stored city and refused when the city isn't in
        // it. To move a warehouse, the client sends both ids, or null for the city.
        const SandboxJson cityId = body.contains("city_id") ? body["city_id"]
                                   : w["city"].is_object()  ? w["city"]["id"]
                                                            : SandboxJson();
        SandboxJson province;
        SandboxJson city;
        if (invPlace(provinceId, cityId, province, city, errors)) {
            next["province"] = province;
            next["city"] = city;
        }
    }
    for (const char *key : {"address", "phone", "manager"})
        if (body.contains(key)) {
            // A text that is blank after trimming, null or of another type is stored as null, so
            // an emptied input clears the field.
            const QString text = invText(body[key]).trimmed();
            next[key] = text.isEmpty() ? SandboxJson() : SandboxJson(text.toStdString());
        }
    // Only a real true switches this on; null, 1 or "true" switch it off. The two flags below are
    // read the same way.
    if (body.contains("pickup"))
        next["pickup"] = body["pickup"].is_boolean() && body["pickup"].get<bool>();
    if (body.contains("priority")) {
        // The type is tested first, since reading a text as a number would throw. 0 and 65535 are
        // both allowed.
        if (!body["priority"].is_number_integer() || body["priority"].get<qint64>() < 0
            || body["priority"].get<qint64>() > 65535)
            errors["priority"] = {"اولویت باید عددی از ۰ تا ۶۵۵۳۵ باشد."};
        else
            next["priority"] = body["priority"];
    }
    if (body.contains("is_active"))
        next["is_active"] = body["is_active"].is_boolean() && body["is_active"].get<bool>();
    // Read from the warehouse before it is replaced. The checks below and the handover of the
    // default need the state from before the change.
    const bool wasDefault = w["is_default"].get<bool>();
    // Has to follow "is_active", because the test uses the new value: a switched-off warehouse can
    // be activated and made default in one request.
    if (body.contains("is_default")) {
        const bool wanted = body["is_default"].is_boolean() && body["is_default"].get<bool>();
        // The default can't be given up directly, or the shop would have none. It moves when
        // another warehouse asks for it.
        if (!wanted && wasDefault)
            errors["is_default"] = {"برای تغییر، انبار دیگری را پیش‌فرض کنید."};
        else if (wanted && !next["is_active"].get<bool>())
            errors["is_default"] = {"انبار غیرفعال نمی‌تواند پیش‌فرض باشد."};
        next["is_default"] = wanted || wasDefault;
    }
    // Stands outside the block above because a request may switch off the default warehouse
    // without mentioning "is_default" at all.
    if (wasDefault && !next["is_active"].get<bool>())
        errors["is_active"] = {"انبار پیش‌فرض را نمی‌توان غیرفعال کرد."};
    if (!errors.empty())
        return errors;
    // One default: the new one takes it from the others.
    if (next["is_default"].get<bool>() && !wasDefault)
        for (auto &other : stock["warehouses"])
            other["is_default"] = false;
    // Must come after the loop. On an update the warehouse is itself in the list, so the loop has
    // just cleared its flag too, and this assignment sets it again.
    w = next;
    // Becomes a null value, which the callers test for: null means applied, an object holds the
    // errors.
    return nullptr;
}
} // namespace

void installSellerInventoryRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("/seller/inventory"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *stock = invStockOf(server, request, refusal);
        if (!stock)
            return refusal;
        // Only the exact text "1" turns a filter on. As a row has a single level, asking for "low"
        // and "out" together gives an empty list.
        const bool low = request.queryValue(QStringLiteral("low")) == u"1";
        const bool out = request.queryValue(QStringLiteral("out")) == u"1";
        const QString q = request.queryValue(QStringLiteral("q")).trimmed();
        const QString sku = request.queryValue(QStringLiteral("sku")).trimmed();
        const QString warehouse = request.queryValue(QStringLiteral("warehouse"));
        SandboxJson shown = SandboxJson::array();
        for (const auto &r : (*stock)["rows"]) {
            // The filters need the row as it is shown, since "level" is read from there and not
            // from the stored row.
            const SandboxJson row = SandboxInventory::rowJson(*stock, r);
            if (low && row["level"] != "low")
                continue;
            if (out && row["level"] != "out")
                continue;
            // An unreadable warehouse id becomes -1 and is compared like any other; it doesn't
            // switch the filter off.
            if (!warehouse.isEmpty() && r["warehouse_id"] != invId(warehouse))
                continue;
            // The SKU must match as a whole, while the free text below may be any part of the
            // name, variant, SKU or barcode.
            if (!sku.isEmpty() && !invSameCode(row["sku"], sku))
                continue;
            if (!q.isEmpty() && !invContains(row["product_name"], q) && !invContains(row["variant_label"], q)
                && !invContains(row["sku"], q) && !invContains(row["barcode"], q))
                continue;
            shown.push_back(row);
        }
        // Pages are cut after filtering, so they are filled from the matching rows alone.
        return samplePagedAnswer(request, shown, SandboxInventory::defaultPerPage);
    });

    server.route("GET", QStringLiteral("/seller/inventory/lookup"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *stock = invStockOf(server, request, refusal);
        if (!stock)
            return refusal;
        const QString code = request.queryValue(QStringLiteral("code"));
        // invStockOf gives back the stock without its owner, and the catalogue search below needs
        // the owner. The refusal can be ignored, since the same call has already succeeded for
        // this request.
        const std::string owner = SandboxSeller::shopOf(server, request, refusal);
        // Every variant of the shop's catalogue whose barcode or SKU is the code.
        SandboxJson matches = SandboxJson::array();
        // A variant has a row in each warehouse that stocks it, and all of them match the code.
        // This list keeps the variant from being answered more than once.
        QList<qint64> seen;
        auto match = [&](qint64 variantId, const char *by, SandboxJson variant) {
            if (seen.contains(variantId))
                return;
            seen.append(variantId);
            SandboxJson rows = SandboxJson::array();
            SandboxJson without = SandboxJson::array();
            // Gathers the variant's rows from all warehouses, not just the row in which the code
            // was found.
            for (const auto &r : (*stock)["rows"])
                if (r["variant_id"] == variantId)
                    rows.push_back(SandboxInventory::rowJson(*stock, r));
            // Collects the warehouses that have no row for the variant. With three warehouses and
            // rows in two of them, the third is listed.
            for (const auto &w : SandboxInventory::warehousesJson(*stock)) {
                bool held = false;
                for (const auto &r : rows)
                    held = held || r["warehouse"]["id"] == w["id"];
                if (!held)
                    without.push_back({{"id", w["id"]}, {"name", w["name"]}});
            }
            matches.push_back({{"matched_by", by}, {"variant", variant}, {"rows", rows}, {"warehouses_without_row", without}});
        };
        for (const auto &r : (*stock)["rows"]) {
            // The barcode goes first: a row whose barcode and SKU both equal the code is reported
            // as "barcode". Different variants may still match, one by barcode and another by SKU,
            // and both are then answered.
            const bool byBarcode = invSameCode(r["barcode"], code);
            if (byBarcode || invSameCode(r["sku"], code))
                match(r["variant_id"].get<qint64>(), byBarcode ? "barcode" : "sku",
                      {{"id", r["variant_id"]}, {"product_id", r["product_id"]}, {"product_name", r["product_name"]},
                       {"variant_label", r["variant_label"]}, {"sku", r["sku"]}, {"barcode", r["barcode"]},
                       {"image", r["image"]}, {"price", r["price"]}, {"track_stock", r["track_stock"]},
                       {"is_digital", r["is_digital"]}, {"is_active", true}});
        }
        // A variant of the shop's catalogue that has no stock row anywhere.
        if (matches.empty()) {
            // Asked only when no stock row has the code. Here the SKU alone is compared and the
            // barcode is given as null. The stock and reserved figures are written as 0, since
            // there is no row to take them from.
            SandboxJson &shop = SandboxCatalogue::of(server, owner);
            for (const auto &record : shop["products"]) {
                const SandboxJson list = SandboxCatalogue::listRow(server, shop, record);
                for (const auto &v : list["variants"])
                    if (invSameCode(v["sku"], code))
                        match(v["id"].get<qint64>(), "sku",
                              {{"id", v["id"]}, {"product_id", record["id"]}, {"product_name", list["name"]},
                               {"variant_label", v["label"]}, {"sku", v["sku"]}, {"barcode", nullptr},
                               {"image", list["image"]}, {"price", v["price"]}, {"stock", 0}, {"reserved", 0},
                               {"track_stock", v["track_stock"]}, {"is_digital", list["is_digital"]}});
            }
        }
        if (matches.empty())
            return notFound(QStringLiteral("کالایی با این کد پیدا نشد."));
        return SandboxResponse::envelope({{"code", s(code)}, {"matches", matches}});
    });

    server.route("POST", QStringLiteral("/seller/inventory/{id}/adjust"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *stock = invStockOf(server, request, refusal);
        if (!stock)
            return refusal;
        const std::string key = request.header("Idempotency-Key").toStdString();
        // Looked up before the row and the body, so a repeat is answered even if the row could no
        // longer be adjusted. The key alone decides.
        if (!key.empty() && (*stock)["answers"].contains(key)) {
            const SandboxJson &kept = (*stock)["answers"][key];
            // Sends the stored status and text again as they were, so the repeat shows the stock
            // as it stood after the first adjustment, not as it is now.
            return invMaybeLost(server, SandboxResponse::raw(kept["status"].get<int>(),
                                                             QByteArray::fromStdString(kept["body"].get<std::string>()),
                                                             "application/json"));
        }
        const qint64 id = invId(request.param(0));
        SandboxJson *row = SandboxInventory::row(*stock, id);
        if (!row)
            return invRowGone();
        // These guards run before the body is read: an unknown row gives 404, one outside the
        // shop's warehouses 403 and an untracked one 422, whatever was sent.
        if (!invOwnWarehouse(*stock, *row))
            return invCentral();
        if (!(*row)["track_stock"].get<bool>())
            return SandboxResponse::error(422, QStringLiteral("untracked"),
                                          QStringLiteral("موجودی این کالا پیگیری نمی‌شود."));
        const SandboxJson body = request.json();
        // A body that isn't an object yields an empty mode and is refused, so the lines below can
        // index it as an object.
        const std::string mode = body.is_object() ? body.value("mode", "") : "";
        if (mode != "increase" && mode != "decrease" && mode != "set")
            return invalid({{"mode", {"نوع تغییر را انتخاب کنید."}}});
        if (!body["quantity"].is_number_integer() || body["quantity"].get<qint64>() < 0)
            return invalid({{"quantity", {"تعداد را درست وارد کنید."}}});
        const qint64 quantity = body["quantity"].get<qint64>();
        const qint64 before = (*row)["quantity"].get<qint64>();
        // A decrease stops at zero: 5 less 8 leaves 0, not -3. "set" takes the number as the new
        // stock, so 0 is a valid quantity and empties the row.
        const qint64 after = mode == "increase" ? before + quantity
                             : mode == "decrease" ? std::max<qint64>(0, before - quantity)
                                                  : quantity;
        (*row)["quantity"] = after;
        // Taken after the new quantity is in place, so the answer shows the stock as changed.
        const SandboxJson answerRow = SandboxInventory::rowJson(*stock, *row);
        // Records what really changed, not what was asked. A decrease of 8 from 5 gives -5 with
        // balances 5 and 0, and setting 5 to 12 gives 7. Setting the same number again still adds
        // a movement, of 0.
        SandboxJson movement = {{"type", "adjustment"},
                                {"type_label", "اصلاح دستی موجودی"},
                                {"quantity", after - before},
                                {"balance_before", before},
                                {"balance", after},
                                {"note", body.contains("note") ? body["note"] : SandboxJson()},
                                {"user", {{"id", 12}, {"name", "مریم احمدی"}}},
                                {"by", "seller"},
                                {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}};
        SandboxInventory::addMovement(*stock, id, movement);
        // Counted only for adjustments carried out now. The shortened answer is the one
        // remembered, so repeating its key gives the answer without the row again and takes no
        // further turn.
        const bool withoutRow = invTakes(server.state()["seller"], "inventory_answers_without_row");
        SandboxResponse answer = SandboxResponse::envelope(withoutRow ? SandboxJson(true) : answerRow);
        // Must precede the possible drop below: the stock has changed by now, and a repeat that
        // didn't find its key would change it a second time. An adjustment without a key isn't
        // remembered.
        if (!key.empty())
            (*stock)["answers"][key] = {{"status", answer.status}, {"body", answer.body.toStdString()}};
        return invMaybeLost(server, answer);
    });

    server.route("PATCH", QStringLiteral("/seller/inventory/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *stock = invStockOf(server, request, refusal);
        if (!stock)
            return refusal;
        SandboxJson *row = SandboxInventory::row(*stock, invId(request.param(0)));
        if (!row)
            return invRowGone();
        if (!invOwnWarehouse(*stock, *row))
            return invCentral();
        const SandboxJson body = request.json();
        // The threshold is required in each change. A request with the shelf alone is refused
        // here.
        const SandboxJson threshold = body.is_object() ? body.value("low_stock_threshold", SandboxJson()) : SandboxJson();
        if (!threshold.is_number_integer() || threshold.get<qint64>() < 0)
            return invalid({{"low_stock_threshold", {"حد هشدار را درست وارد کنید."}}});
        if (threshold.get<qint64>() > kInventoryThresholdMax)
            return invalid({{"low_stock_threshold", {"حد هشدار حداکثر ۱٬۰۰۰٬۰۰۰ است."}}});
        // The body is known to be an object by now, as a threshold was found in it. A missing
        // shelf reads as null and clears the stored one, so a client that wants to keep it must
        // send it along.
        const SandboxJson bin = body.value("bin_location", SandboxJson());
        // Null is allowed, a blank text isn't. The 60 characters are counted with surrounding
        // spaces, which is also how the text is stored. Both fields are checked before either is
        // written, so a refused shelf leaves the threshold as it was.
        if (!bin.is_null() && (!bin.is_string() || invText(bin).trimmed().isEmpty() || invText(bin).size() > 60))
            return invalid({{"bin_location", {"محل قفسه حداکثر ۶۰ نویسه است."}}});
        (*row)["threshold"] = threshold;
        (*row)["bin_location"] = bin;
        return SandboxResponse::envelope(SandboxInventory::rowJson(*stock, *row));
    });

    server.route("GET", QStringLiteral("/seller/inventory/{id}/movements"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *stock = invStockOf(server, request, refusal);
        if (!stock)
            return refusal;
        const qint64 id = invId(request.param(0));
        SandboxJson *row = SandboxInventory::row(*stock, id);
        if (!row)
            return invRowGone();
        // Movements are kept by row id, and members of an object are named by text, so the number
        // is converted.
        const std::string key = std::to_string(id);
        // A row that was never moved has no entry. It gets an empty list, and the test keeps the
        // reading from adding one to the state.
        const SandboxJson list = (*stock)["movements"].contains(key) ? (*stock)["movements"][key] : SandboxJson::array();
        return samplePagedAnswer(request, list, 30, {{"inventory", SandboxInventory::rowJson(*stock, *row)}});
    });

    server.route("GET", QStringLiteral("/seller/warehouses"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *stock = invStockOf(server, request, refusal);
        if (!stock)
            return refusal;
        return SandboxResponse::envelope(SandboxInventory::warehousesJson(*stock));
    });

    server.route("POST", QStringLiteral("/seller/warehouses"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *stock = invStockOf(server, request, refusal);
        if (!stock)
            return refusal;
        // A body that isn't an object counts as empty, which then fails on the missing name
        // instead of throwing.
        const SandboxJson body = request.json().is_object() ? request.json() : SandboxJson::object();
        qint64 id = 0;
        // Ends at one more than the highest id, or 1 for an empty list. If the warehouse with the
        // highest id is deleted, the next new one gets its id.
        for (const auto &w : (*stock)["warehouses"])
            id = std::max(id, w["id"].get<qint64>());
        ++id;
        // A draft outside the list, so a refused creation leaves no trace. All members are set
        // because invApplyWarehouse reads flags such as "is_default" from it, and reading a
        // missing one as a boolean would throw.
        SandboxJson w = {{"id", id}, {"name", ""}, {"code", nullptr}, {"own", true}, {"province", nullptr},
                         {"city", nullptr}, {"address", nullptr}, {"phone", nullptr}, {"manager", nullptr},
                         {"is_active", true}, {"is_default", false}, {"pickup", false}, {"priority", 0}};
        SandboxJson fields = body;
        // Absent fields aren't checked, so a missing name is entered as an empty one to get the
        // usual error.
        if (!fields.contains("name"))
            fields["name"] = "";
        const SandboxJson errors = invApplyWarehouse(*stock, w, fields);
        if (!errors.is_null())
            return invWarehouseRefused(errors);
        // Only for a warehouse sent without a code, once the fields are accepted; id 4 becomes
        // "WH-4".
        if (w["code"].is_null())
            w["code"] = "WH-" + std::to_string(id);
        (*stock)["warehouses"].push_back(w);
        // Built from the stored copy at the end of the list, which is the one later requests will
        // change.
        return SandboxResponse::envelope(SandboxInventory::warehouseJson(*stock, (*stock)["warehouses"].back()),
                                         SandboxJson::object(), 201);
    });

    server.route("PATCH", QStringLiteral("/seller/warehouses/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *stock = invStockOf(server, request, refusal);
        if (!stock)
            return refusal;
        SandboxJson *w = invWarehouse(*stock, invId(request.param(0)));
        if (!w)
            return notFound(QStringLiteral("انبار پیدا نشد."));
        const SandboxJson body = request.json().is_object() ? request.json() : SandboxJson::object();
        // Works directly on the stored warehouse, which stays untouched if a field is refused. An
        // empty body passes and answers the warehouse unchanged.
        const SandboxJson errors = invApplyWarehouse(*stock, *w, body);
        if (!errors.is_null())
            return invWarehouseRefused(errors);
        return SandboxResponse::envelope(SandboxInventory::warehouseJson(*stock, *w));
    });

    // A deletion is refused for the default warehouse and one with a blocker (with its
    // reason), with the offer to switch it off for one that holds stock, and without an
    // offer for one stored with "refuse_delete".
    server.route("DELETE", QStringLiteral("/seller/warehouses/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *stock = invStockOf(server, request, refusal);
        if (!stock)
            return refusal;
        const qint64 id = invId(request.param(0));
        SandboxJson *w = invWarehouse(*stock, id);
        if (!w)
            return notFound(QStringLiteral("انبار پیدا نشد."));
        // The blocker and the number of stock rows are read from the warehouse as it is shown, so
        // the refusal follows the same figures the client sees.
        const SandboxJson shown = SandboxInventory::warehouseJson(*stock, *w);
        // All refusals share the code and status 409. "can_deactivate" is present only when the
        // offer is made, never as false.
        auto refuse = [](const SandboxJson &message, bool offer) {
            SandboxJson error = {{"code", "warehouse_in_use"}, {"message", message}};
            if (offer)
                error["can_deactivate"] = true;
            return SandboxResponse::json(409, {{"error", error}});
        };
        // The order matters: a warehouse with a blocker that also holds stock gets the blocker's
        // reason and no offer to switch it off.
        if (shown["delete_blocker"].is_string())
            return refuse(shown["delete_blocker"], false);
        if (w->contains("refuse_delete"))
            return refuse((*w)["refuse_delete"], false);
        if (shown["stock"]["rows"].get<qint64>() > 0)
            return refuse("این انبار هنوز موجودی دارد و حذف نمی‌شود؛ می‌توانید آن را غیرفعال کنید.", true);
        SandboxJson &list = (*stock)["warehouses"];
        // Erasing needs an iterator, so the warehouse is searched again by its id. The loop must
        // stop right after, because erase() invalidates the iterator; the pointer "w" mustn't be
        // used from then on either.
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)["id"] == id) {
                list.erase(it);
                break;
            }
        return SandboxResponse::envelope({{"deleted", true}});
    });
}

SANDBOX_ROUTES(installSellerInventoryRoutes)

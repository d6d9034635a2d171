// The seller catalogue: the editor's options, the product list with its filters,
// status counts and plan, a product's detail, create, update, copy and delete, bulk
// delete, price and stock changes, one variant's price, variant generation, the marketplace catalogue
// and the shop's offer on one of its items, the media library and uploads, imports
// with their reports (a CSV's report moves on each time it is read; an archive of
// pictures is done at once, 200), the CSV export and
// import template, and brand authorisation requests. Only an account with a shop is
// answered, for the shop of its membership.
//
// Creates, copies, imports and brand authorisation requests are remembered under their
// idempotency key: a repeated key gets the first answer again and nothing is made
// twice. Test hooks in state()["seller"]: "drop_catalogue_answers" (the next n of
// these requests are carried out, or recognised, but their answers are dropped) and
// "plan_full" (true: the plan counts as full, so creates, copies and new offers are
// refused), "plan_near" (true: the plan is used to 22 of its 25 places, near its limit
// but not at it), "offers_off" (true: the shop may not make offers on catalogue items)
// "offers_approved" (true: a new offer is published at once, without review and
// without a notice) and "products_per_page" (the product list's page size, 20 without
// it; the list is searched by "q" on names and codes).
//
// A save is refused field by field for a missing name or category, a price below 1
// toman, a slug that another product of the shop has, a brand without authorisation,
// variants without prices, two variants with one SKU, a variant holding a value of an
// attribute that builds no variants, a detail group without a title or a line
// without its title or value, a blank or over-long box line, and (when it is to be
// published) an attribute that the category requires left without a value; a product
// whose record is "locked" (under review) may not be edited. A stock sent with its
// base keeps the sales made since the editor loaded it. Saves without pictures or with
// no stock carry warnings, saves that wait for review a notice.
#include "../account/sandbox_account.h"
#include "../catalog/sample_catalog.h"
#include "../sandbox_server.h"
#include "../sandbox_text.h"
#include "../seller/sandbox_catalogue.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>
#include <QImage>
#include <QStringList>
#include <cmath>
#include <optional>

using namespace SandboxAnswers;

namespace {
using SandboxText::s;

// Current time as ISO text in UTC, to the second and ending in "Z", so the stamps written into the
// records do not depend on the time zone of the machine that runs the server.
std::string spRoutesNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

// The request's shop catalogue and its owner; null with the refusal to send.
SandboxJson *spShopOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal,
                      std::string *ownerOut = nullptr)
{
    // The hook's key exists before the shop is looked up: adding a key to an object
    // moves its members, and with them a pointer to the shop.
    SandboxJson &seller = server.state()["seller"];
    // Put in place once per state, which also means that spMaybeLost finds its counter already
    // there when it asks for it later in the same request. A count set by a test is left alone.
    if (!seller.contains("drop_catalogue_answers"))
        seller["drop_catalogue_answers"] = 0;
    // An empty owner means that refusal has been filled in. The callers then return that response
    // unchanged, so nothing may be written to the state before this point on behalf of a shop.
    const std::string owner = SandboxSeller::shopOf(server, request, refusal);
    if (owner.empty())
        return nullptr;
    // Handlers that call a catalogue function taking the owner rather than the shop ask for it
    // here; they register through server.route directly, because spShopRoute passes on the shop
    // alone.
    if (ownerOut)
        *ownerOut = owner;
    return &SandboxCatalogue::of(server, owner);
}

// A route of the signed-in seller's shop: the handler gets the shop's catalogue; a
// request without one gets the refusal.
void spShopRoute(SandboxServer &server, const QByteArray &method, const QString &pattern,
                 std::function<SandboxResponse(const SandboxRequest &, SandboxJson *)> handler)
{
    // The shop is looked up anew for each request and the pointer is good for that request alone,
    // since later additions to the state may move it. The server is captured by reference and has
    // to outlive its routes.
    server.route(method, pattern, [&server, handler = std::move(handler)](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *shop = spShopOf(server, request, refusal);
        if (!shop)
            return refusal;
        return handler(request, shop);
    });
}

// Reads an id out of a path. Text that is no whole number, or one too large for 64 bits, becomes
// -1 instead of an error, so a lookup with it ends in the caller's ordinary "not found" answer as
// long as no record carries that id.
qint64 spId(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? id : -1;
}

// ---- idempotent requests

// The hook: the request is carried out (or recognised) but its answer is lost.
SandboxResponse spMaybeLost(SandboxServer &server, SandboxResponse answer)
{
    // One counter serves all requests that carry an idempotency key. With 2 in it, the next two
    // answers that pass through here are dropped and the counter goes 2, 1, 0; from then on
    // answers are sent again. A value that is no integer switches the hook off.
    SandboxJson &drops = server.state()["seller"]["drop_catalogue_answers"];
    if (drops.is_number_integer() && drops.get<int>() > 0) {
        drops = drops.get<int>() - 1;
        return SandboxResponse::dropped();
    }
    return answer;
}

// The first answer to the request's key, when it was seen.
std::optional<SandboxResponse> spRepeated(SandboxServer &server, SandboxJson &shop, const SandboxRequest &request)
{
    // Callers run this before they validate or check the plan. A repeat must get the first answer
    // even if the shop has changed since, for instance when the first request took the last free
    // place of the plan.
    const std::string key = request.header("Idempotency-Key").toStdString();
    // A request without a key is never treated as a repeat. The keys of a shop share one map
    // whatever the route, so a key used for a create and then sent to the import route would bring
    // back the create's answer.
    if (key.empty() || !shop["answers"].is_object() || !shop["answers"].contains(key))
        return std::nullopt;
    // The stored body is sent back as the text it was, not built again from the record, so later
    // edits to the product do not show in a repeated answer. The repeat passes through the drop
    // hook too, which lets a test lose several answers in a row.
    const SandboxJson &kept = shop["answers"][key];
    return spMaybeLost(server, SandboxResponse::raw(kept["status"].get<int>(),
                                                    QByteArray::fromStdString(kept["body"].get<std::string>()),
                                                    "application/json"));
}

// Keeps a successful answer under the request's key, then answers (or loses it).
SandboxResponse spRemembered(SandboxServer &server, SandboxJson &shop, const SandboxRequest &request,
                             SandboxResponse answer)
{
    const std::string key = request.header("Idempotency-Key").toStdString();
    // Refusals are not kept. A client that got a field error can correct the body and send it
    // again under the same key, and the request is then carried out as if it were the first.
    if (!key.empty() && answer.status >= 200 && answer.status < 300) {
        if (!shop["answers"].is_object())
            shop["answers"] = SandboxJson::object();
        // Stored before the answer can be dropped below. In the other order a lost answer would
        // leave no trace, and the client's retry would make a second product.
        shop["answers"][key] = {{"status", answer.status}, {"body", answer.body.toStdString()}};
    }
    // The answer passed in was fully built by the caller, so the change to the shop is already
    // made when the hook decides whether the client hears of it.
    return spMaybeLost(server, answer);
}

// Whether a test hook of state()["seller"] is switched on (read without adding the
// key: a new key would move the shops it holds).
bool spPlanHookOn(SandboxServer &server, const char *name)
{
    // Uses find on a const reference, because operator[] on a mutable object would insert the
    // missing key. Anything but the boolean true, a number 1 or a text included, counts as
    // switched off.
    const SandboxJson &seller = server.state()["seller"];
    const auto hook = seller.find(name);
    return hook != seller.end() && hook->is_boolean() && hook->get<bool>();
}

// The list's page size when the request names none: 20, or the test hook
// "products_per_page" (a whole number above 0), so that the shop's few products
// span several pages.
int spProductsPerPage(SandboxServer &server)
{
    // Read with find for the same reason as the plan hooks: a lookup must not add a key while a
    // handler holds a pointer to its shop.
    const SandboxJson &seller = server.state()["seller"];
    const auto hook = seller.find("products_per_page");
    if (hook != seller.end() && hook->is_number_integer() && hook->get<int>() > 0)
        return hook->get<int>();
    return 20;
}

// The shop's plan; with the "plan_full" hook every place counts as taken, with
// "plan_near" all but three.
SandboxJson spPlanOf(SandboxServer &server, const SandboxJson &shop)
{
    // Works on the plan object returned for this call, so the hooks bend the figures that are
    // shown and checked without changing the shop itself.
    SandboxJson plan = SandboxCatalogue::plan(shop);
    // Raises the used count but does not lower it: with a limit of 25 and 4 used it becomes 22,
    // with 24 used it stays 24. A plan that is already reached is left as it is, or the hook would
    // open places in it.
    if (spPlanHookOn(server, "plan_near") && !plan["reached"].get<bool>()) {
        plan["used"] = std::max(plan["used"].get<int>(), plan["limit"].get<int>() - 3);
        plan["reached"] = false;
    }
    // Applied after the near hook, so with both switched on the plan ends up full. The used count
    // is lifted to the limit at least, which keeps the numbers in agreement with the reached flag.
    if (spPlanHookOn(server, "plan_full")) {
        plan["used"] = std::max(plan["used"].get<int>(), plan["limit"].get<int>());
        plan["reached"] = true;
    }
    return plan;
}

// The refusal for creates and copies. It carries the plan with the same hooks applied as in the
// check, so that the client can show the numbers that led to it.
SandboxResponse spPlanLimit(SandboxServer &server, const SandboxJson &shop)
{
    const SandboxJson body = {{"error",
                               {{"code", "plan_limit"},
                                {"message", "سقف تعداد محصولات پلن شما پر شده است؛ برای افزودن محصول پلن را ارتقا دهید."},
                                {"reason", "plan_limit"},
                                {"plan", spPlanOf(server, shop)}}}};
    return SandboxResponse::json(403, body);
}

// Asks the plan with its hooks, not the raw count. Routes that add a product or a new offer call
// it after validation, so a body with field errors gets those first.
bool spPlanFull(SandboxServer &server, const SandboxJson &shop)
{
    return spPlanOf(server, shop)["reached"].get<bool>();
}

// ---- products

bool spBrandAuthorized(SandboxJson &shop, int brandId)
{
    // Most of the decision is here: a brand that needs no authorisation is free to every shop. For
    // the others one approved and live entry is enough, and an entry without "is_live" counts as
    // not live.
    if (!SandboxCatalogue::brandNeedsAuthorization(brandId))
        return true;
    for (const auto &a : shop["brand_authorizations"])
        if (a["brand"]["id"] == brandId && a["status"] == "approved" && a.value("is_live", false))
            return true;
    return false;
}

// A member of a body that may lack it or not be an object: null then.
const SandboxJson &spField(const SandboxJson &object, const char *key)
{
    // The shared null lets callers chain lookups on parts of a body that may have any shape,
    // without a check at each step. What comes back is a reference, either to this null or into
    // the object passed in, so that object must outlive it.
    static const SandboxJson none;
    if (!object.is_object())
        return none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

// An id that the attribute list does not know counts as building no variants, the same as a known
// attribute without the flag.
bool spBuildsVariants(SandboxServer &server, int attributeId)
{
    for (const auto &a : SandboxCatalogue::attributes(server))
        if (a["id"] == attributeId)
            return a.value("is_variant", false);
    return false;
}

// Gives the name for the message about missing attributes. An unknown id still yields a readable
// text with the number in it, so the message is never left with a gap.
QString spAttributeName(SandboxServer &server, int attributeId)
{
    for (const auto &a : SandboxCatalogue::attributes(server))
        if (a["id"] == attributeId)
            return QString::fromStdString(a["name"].get<std::string>());
    return QStringLiteral("ویژگی #") + QString::number(attributeId);
}

// Whether the body gives the attribute a value: a chosen value or a text.
bool spHasAttributeValue(const SandboxJson &p, int attributeId)
{
    // Looping over null runs zero times, so a body without attribute values simply reports none.
    // An entry that is no object gives null for its id, which equals no number, and is passed
    // over.
    for (const auto &entry : spField(p, "attribute_values")) {
        if (spField(entry, "attribute_id") != attributeId)
            continue;
        const SandboxJson &value = spField(entry, "attribute_value_id");
        const SandboxJson &text = spField(entry, "value_text");
        // A chosen value has to be an integer and a text has to hold more than white space.
        // Several entries may name one attribute; the first that holds something settles it.
        if (value.is_number_integer()
            || (text.is_string() && !QString::fromStdString(text.get<std::string>()).trimmed().isEmpty()))
            return true;
    }
    return false;
}

// True for anything that is no text, null included, as well as for text made of white space.
// Missing members read through spField therefore count as blank without a separate check.
bool spBlank(const SandboxJson &text)
{
    return !text.is_string() || QString::fromStdString(text.get<std::string>()).trimmed().isEmpty();
}

// The detail table and the box contents: a group with lines has a title, a
// line has both its title and its value, a box line is written and at most 100
// characters long.
void spSpecsErrors(const SandboxJson &p, SandboxJson &errors)
{
    const SandboxJson &groups = spField(p, "specs");
    // The array check stands inside the loop condition and comes before size(), so a "specs" of
    // another type is passed over rather than read as a list.
    for (size_t g = 0; groups.is_array() && g < groups.size(); ++g) {
        // The error keys repeat the path in the body with positions counted from 0, so the editor
        // can mark the exact input: a missing value in the third line of the first group is
        // reported as "specs.0.items.2.value".
        const std::string prefix = "specs." + std::to_string(g);
        const SandboxJson &items = spField(groups[g], "items");
        // A group needs its title only once it has lines, so an empty group that has just been
        // added does not block a save.
        if (items.is_array() && !items.empty() && spBlank(spField(groups[g], "group")))
            errors[prefix + ".group"] = {"عنوان گروه مشخصات را وارد کنید."};
        for (size_t l = 0; items.is_array() && l < items.size(); ++l) {
            const bool noLabel = spBlank(spField(items[l], "label"));
            const bool noValue = spBlank(spField(items[l], "value"));
            const std::string line = prefix + ".items." + std::to_string(l);
            // The missing half of a line is the one reported. A line with both halves blank raises
            // no error here.
            if (!noLabel && noValue)
                errors[line + ".value"] = {"مقدار این ردیف را وارد کنید."};
            else if (noLabel && !noValue)
                errors[line + ".label"] = {"عنوان این ردیف را وارد کنید."};
        }
    }
    const SandboxJson &box = spField(p, "box_contents");
    for (size_t i = 0; box.is_array() && i < box.size(); ++i) {
        const std::string key = "box_contents." + std::to_string(i);
        if (spBlank(box[i]))
            errors[key] = {"این قلم خالی است؛ آن را بنویسید یا حذف کنید."};
        else if (QString::fromStdString(box[i].get<std::string>()).trimmed().toUcs4().size() > 100)
            errors[key] = {"هر قلم محتویات جعبه حداکثر ۱۰۰ نویسه باشد."};
    }
}

// The field errors of a product's body; empty when it may be saved.
SandboxJson spProductErrors(SandboxServer &server, SandboxJson &shop, const SandboxJson &p)
{
    // Collects the errors of the whole body instead of stopping at the first, so one answer can
    // mark all wrong inputs. Each key is a path in the body and each value a list of messages. A
    // create passes the body as sent, an update the held record with the body laid over it.
    SandboxJson errors = SandboxJson::object();
    if (QString::fromStdString(p.value("name", "")).trimmed().isEmpty())
        errors["name"] = {"نام محصول را وارد کنید."};
    // An id that is missing or no integer is looked up as 0, so that leaving the category out and
    // naming one that does not exist end in the same check below.
    const SandboxJson &categoryField = spField(p, "category_id");
    const int categoryId = categoryField.is_number_integer() ? categoryField.get<int>() : 0;
    const SampleCategory *category = SampleCatalog::of(server).category(categoryId);
    if (!category)
        errors["category_id"] = {"دسته‌بندی اصلی را انتخاب کنید."};
    else if (category->depth != 2)
        errors["category_id"] = {"در این دسته‌بندی نمی‌توان محصول گذاشت؛ زیرشاخه‌ای را انتخاب کنید."};
    // The brand is optional: without an integer id there is nothing to authorise and no error.
    const SandboxJson &brandField = spField(p, "brand_id");
    if (brandField.is_number_integer() && !spBrandAuthorized(shop, brandField.get<int>()))
        errors["brand_id"] = {"برای فروش این برند ابتدا مجوز برند بگیرید."};
    // A draft may be saved unfinished. This flag relaxes the price checks below; the name,
    // category, slug and detail table are checked for a draft as well. A body without a status
    // counts as a draft.
    const bool draft = p.value("status", "draft") == "draft";
    if (p.value("type", "simple") == "variable") {
        const SandboxJson &variants = p.contains("variants") ? p["variants"] : SandboxJson::array();
        if (!variants.is_array() || variants.empty())
            errors["variants"] = {"حداقل یک تنوع بسازید."};
        else
            for (size_t i = 0; i < variants.size(); ++i) {
                // The conditional yields a temporary copy, either of the price or of null, and
                // binding it to a const reference keeps it alive for the rest of the loop body. A
                // missing price is then handled like one that is no integer.
                const SandboxJson &price = variants[i].contains("price_toman") ? variants[i]["price_toman"] : SandboxJson();
                if (!draft && (!price.is_number_integer() || price.get<qint64>() < 1))
                    errors["variants." + std::to_string(i) + ".price_toman"] = {"قیمت این تنوع را وارد کنید."};
            }
    } else {
        // For a simple product a price that is given must be at least 1 even in a draft, while a
        // missing one is refused only outside drafts. A draft with price 0 is refused, and the
        // same draft without a price is saved.
        const SandboxJson &price = p.contains("price_toman") ? p["price_toman"] : SandboxJson();
        if (price.is_number_integer() && price.get<qint64>() < 1)
            errors["price_toman"] = {"قیمت فروش باید دست‌کم ۱ تومان باشد."};
        else if (!draft && !price.is_number_integer())
            errors["price_toman"] = {"قیمت فروش را وارد کنید."};
    }
    if (p.value("type", "simple") == "variable" && p.contains("variants") && p["variants"].is_array()) {
        const SandboxJson &variants = p["variants"];
        // One code names one variant: the later row of two with one SKU is refused.
        QStringList skus;
        // Codes are compared trimmed and in upper case, so " ab-1" and "AB-1" clash. Of three rows
        // with one code the second and the third are marked and the first is not. Rows without a
        // code are left out of the comparison.
        for (size_t i = 0; i < variants.size(); ++i) {
            const SandboxJson &sku = spField(variants[i], "sku");
            const QString code = sku.is_string() ? QString::fromStdString(sku.get<std::string>()).trimmed().toUpper() : QString();
            if (!code.isEmpty() && skus.contains(code))
                errors["variants." + std::to_string(i) + ".sku"] = {"این SKU برای تنوع دیگری هم وارد شده است."};
            skus.append(code);
        }
        // A variant is made of variant attributes only: a value of another attribute is
        // refused under that attribute's id, once.
        for (const auto &row : variants)
            for (const auto &value : spField(row, "attribute_value_ids"))
                if (value.is_number_integer()) {
                    // A result above 0 names the attribute that owns the value. Any other result
                    // is passed over here, so only values whose attribute is known can be refused
                    // by this rule. Since the key is the attribute's id, several wrong values of
                    // one attribute leave a single error.
                    const int attribute = SandboxCatalogue::attributeOfValue(server, value.get<qint64>());
                    if (attribute > 0 && !spBuildsVariants(server, attribute))
                        errors["attribute_value_ids." + std::to_string(attribute)] = {"این ویژگی برای ساخت تنوع نیست."};
                }
    }
    spSpecsErrors(p, errors);
    // Publishing needs every attribute that the category (and those above it) requires.
    const std::string wanted = p.value("status", "draft");
    if (category && (wanted == "pending" || wanted == "published")) {
        QStringList missing;
        // Walked only when the category was found. All missing attributes are gathered into one
        // message joined by the Persian comma, as the error belongs to the list of attributes and
        // not to one input.
        for (int id : SandboxCatalogue::requiredAttributeIds(server, categoryId))
            if (!spHasAttributeValue(p, id))
                missing.append(spAttributeName(server, id));
        if (!missing.isEmpty())
            errors["attribute_values"] = {s(QStringLiteral("برای انتشار، ویژگی‌های اجباری این دسته را کامل کنید: ")
                                            + missing.join(QStringLiteral("، ")) + QLatin1Char('.'))};
    }
    // A slug names one product of the shop.
    const std::string slug = p.contains("slug") && p["slug"].is_string() ? p["slug"].get<std::string>() : std::string();
    // Compared with the other products by id, so a product may keep its own slug on an update. A
    // new body without an id compares as null, which differs from the ids held, so it is checked
    // against the whole shop. An empty slug is not compared.
    if (!slug.empty())
        for (const auto &other : shop["products"])
            if (other.value("slug", SandboxJson()) == slug && other.value("id", SandboxJson()) != p.value("id", SandboxJson()))
                errors["slug"] = {"این نامک را محصول دیگری از فروشگاه دارد؛ نامک دیگری بنویسید."};
    return errors;
}

// A stock sent with the figure it was edited from changes the stock held by the
// difference, so that what sold meanwhile stays sold; without a base the stock sent
// is taken as it is. Never below 0.
void spKeepSalesMeanwhile(const SandboxJson &record, SandboxJson &next)
{
    // Worked case: the editor loaded 10, three were sold and 7 are held; the seller typed 12. The
    // result is 7 + 12 - 10 = 9, so the seller's two extra pieces are added and the three sales
    // stay counted. With 1 held, base 10 and 5 sent the sum is -4, which is raised to 0.
    auto apply = [](const SandboxJson &held, SandboxJson &sent) {
        const SandboxJson &base = spField(sent, "stock_base");
        const SandboxJson &stock = spField(sent, "stock");
        const SandboxJson &have = spField(held, "stock");
        if (base.is_number_integer() && stock.is_number_integer() && have.is_number_integer())
            sent["stock"] = std::max<qint64>(0, have.get<qint64>() + stock.get<qint64>() - base.get<qint64>());
        // The base belongs to the request and not to the product. Were it stored, a later save
        // that sends a stock without a base would inherit the old one and be adjusted by it.
        if (sent.is_object())
            sent.erase("stock_base");
    };
    // Variants carry their own stock, so for a variable product each row is adjusted against the
    // held row with the same id. Position does not matter, and rows may be added, removed or
    // reordered in the editor.
    if (next.value("type", "simple") == "variable") {
        if (!next.contains("variants") || !next["variants"].is_array())
            return;
        for (auto &v : next["variants"]) {
            // A row without an integer id, or with one the record does not hold, is compared with
            // this empty object. It has no held stock to adjust, so the figure sent is taken as it
            // is.
            static const SandboxJson none = SandboxJson::object();
            const SandboxJson *held = &none;
            for (const auto &h : spField(record, "variants"))
                if (spField(v, "id").is_number_integer() && spField(h, "id") == spField(v, "id"))
                    held = &h;
            apply(*held, v);
        }
    } else {
        apply(record, next);
    }
}

// The status a save asks for, as this shop may have it: publishing goes through review.
std::string spSavedStatus(const SandboxJson &body, const std::string &current)
{
    // A body without a status keeps the current one; a create passes an empty current status and
    // so starts as a draft.
    const std::string wanted = body.value("status", current.empty() ? std::string("draft") : current);
    // Only a product that is already published stays published. Asking for it from any other state
    // gives "pending": a draft saved as "published" waits for review, while a price edit on a live
    // product does not take it off the shelf.
    if (wanted == "published" && current != "published")
        return "pending";
    if (wanted == "draft" || wanted == "pending" || wanted == "archived" || wanted == "published")
        return wanted;
    // Reached for a status that a seller may not set, such as "rejected" or an unknown word. The
    // product then keeps the state it had, so saving a rejected product without asking for review
    // leaves it rejected.
    return current.empty() ? "draft" : current;
}

// Builds the answer for a create, an update and a copy alike: the product's detail with the
// warnings and the notice in the meta part. It changes nothing, so it has to be given the record
// in its final, normalised form.
SandboxResponse spSaved(SandboxServer &server, SandboxJson &shop, const SandboxJson &record, int status,
                        const char *notice = nullptr)
{
    SandboxJson meta = SandboxJson::object();
    SandboxJson warnings = SandboxJson::array();
    // Warnings do not stop a save, they travel with its success. Offers are exempt because their
    // pictures come from the catalogue item.
    if (!record.value("is_offer", false) && (!spField(record, "gallery").is_array() || spField(record, "gallery").empty()))
        warnings.push_back("محصول تصویری ندارد؛ محصولات با تصویر بیشتر دیده می‌شوند.");
    // Looks at simple, physical products alone. A stock of exactly 0 warns; a product without a
    // stock member does not.
    if (!record.value("is_offer", false) && !record.value("is_digital", false) && record.value("type", "simple") == "simple"
        && record.contains("stock") && record["stock"] == 0)
        warnings.push_back("موجودی محصول صفر است؛ تا افزودن موجودی، ناموجود نمایش داده می‌شود.");
    if (!warnings.empty())
        meta["warnings"] = warnings;
    // A notice handed in by the caller takes the place of the review notice, so at most one is
    // sent.
    if (notice)
        meta["notice"] = notice;
    else if (record.value("status", "") == "pending")
        meta["notice"] = "محصول پس از بررسی کارشناسان منتشر می‌شود.";
    return SandboxResponse::envelope(SandboxCatalogue::detail(server, shop, record), meta, status);
}

// Tests a finished list row, not the stored record, so the filters see the values that the client
// is shown. The filters add up: a row must pass each one that the request names. Status is left
// out on purpose of the counting in the list route.
bool spMatches(SandboxServer &server, const SandboxJson &row, const SandboxRequest &request)
{
    const QString kind = request.queryValue(QStringLiteral("kind"));
    if (!kind.isEmpty() && QString::fromStdString(row["kind"].get<std::string>()) != kind)
        return false;
    const QString category = request.queryValue(QStringLiteral("category"));
    if (!category.isEmpty()) {
        const int wanted = category.toInt();
        // A row without a category counts as 0. The wanted category is widened to its whole
        // subtree, so choosing a parent also finds products placed in its children.
        const int have = row["category"].is_object() ? row["category"]["id"].get<int>() : 0;
        if (!SampleCatalog::of(server).subtree(wanted).contains(have))
            return false;
    }
    const QString inStock = request.queryValue(QStringLiteral("in_stock"));
    // Only "1" and "0" filter; any other text, or none, shows both.
    if (inStock == u"1" && !row["in_stock"].get<bool>())
        return false;
    if (inStock == u"0" && row["in_stock"].get<bool>())
        return false;
    // The search text and the row's text go through the same normalising, so differences that it
    // removes cannot hide a match. A query of nothing but spaces filters nothing.
    const QString q = SampleCatalog::normalise(request.queryValue(QStringLiteral("q")).trimmed());
    if (!q.isEmpty()) {
        QString haystack = QString::fromStdString(row["name"].get<std::string>());
        // The product's own code and those of its variants are joined to the name, so a variant's
        // code finds the product it belongs to. Codes that are null are left out.
        if (row["sku"].is_string())
            haystack += QLatin1Char(' ') + QString::fromStdString(row["sku"].get<std::string>());
        for (const auto &v : row["variants"])
            if (v["sku"].is_string())
                haystack += QLatin1Char(' ') + QString::fromStdString(v["sku"].get<std::string>());
        if (!SampleCatalog::normalise(haystack).contains(q))
            return false;
    }
    return true;
}

// Every combination of the chosen values, in the order chosen; a saved product keeps
// the rows it has for a combination.
SandboxJson spGenerated(SandboxServer &server, const SandboxJson &chosen, const SandboxJson *product)
{
    SampleCatalog &catalog = SampleCatalog::of(server);
    // Starts with one empty row, which each attribute multiplies by its values. Values 10 and 11
    // of one attribute and 20 and 21 of another give first [10], [11] and then [10,20], [10,21],
    // [11,20], [11,21]. Starting with no rows at all would leave every product empty.
    QList<QList<int>> rows{{}};
    for (auto it = chosen.begin(); it != chosen.end(); ++it) {
        // An attribute without chosen values is skipped. Multiplying by nothing would wipe out the
        // rows built from the other attributes.
        if (!it->is_array() || it->empty())
            continue;
        QList<QList<int>> next;
        for (const auto &row : rows)
            for (const auto &value : *it)
                if (value.is_number_integer())
                    next.append(row + QList<int>{value.get<int>()});
        rows = next;
    }
    SandboxJson out = SandboxJson::array();
    // The single empty row is still there when no attribute had values. It is no variant, so the
    // result is empty and the caller turns that into a field error.
    if (rows.size() == 1 && rows.first().isEmpty())
        return out;
    for (const auto &values : rows) {
        QStringList names;
        SandboxJson ids = SandboxJson::array();
        for (int v : values) {
            const SampleAttributeValue *known = catalog.attributeValue(v);
            // A value the catalogue does not know is still shown in the label, by its number.
            names << (known ? known->value : QString::number(v));
            ids.push_back(v);
        }
        // A fresh row has neither id nor price, because nothing is stored here: the editor fills
        // the rows in and sends them back with a save. The first row of the answer starts as the
        // default, which is_default gets from the list still being empty.
        SandboxJson row = {{"id", nullptr},
                           {"attribute_value_ids", ids},
                           {"label", s(names.join(QStringLiteral(" / ")))},
                           {"sku", nullptr},
                           {"price_toman", nullptr},
                           {"compare_price_toman", nullptr},
                           {"stock", 0},
                           {"is_active", true},
                           {"is_default", out.empty()},
                           {"track_stock", true},
                           {"exists", false}};
        if (product)
            for (const auto &have : (*product)["variants"]) {
                // Both id lists are sorted before they are compared, so [20, 10] held by the
                // product matches the combination [10, 20]. The sort is done on copies and leaves
                // the order shown to the client alone.
                QList<int> haveIds;
                for (const auto &v : have.value("attribute_value_ids", SandboxJson::array()))
                    if (v.is_number_integer())
                        haveIds.append(v.get<int>());
                std::sort(haveIds.begin(), haveIds.end());
                QList<int> sorted = values;
                std::sort(sorted.begin(), sorted.end());
                if (haveIds == sorted) {
                    // The held row replaces the fresh one as a whole, with its id, code, price,
                    // stock and default mark. Saving the answer therefore updates that variant and
                    // does not replace it by a new one.
                    row = have;
                    row["exists"] = true;
                }
            }
        out.push_back(row);
    }
    return out;
}

// ---- catalogue and offers

SandboxJson *spOfferOn(SandboxJson &shop, int masterId)
{
    // The pointer leads into the product list. Inserting or erasing a product may move the
    // entries, so it must be fetched again after such a change. A null result means that the shop
    // has no offer on the item.
    for (auto &p : shop["products"])
        if (p.value("is_offer", false) && p["master_id"] == masterId)
            return &p;
    return nullptr;
}

// One catalogue item as the seller's search lists it, with the shop's own offer if there is one.
// Parts that the item lacks, such as an English name, a brand or a price above 0, are sent as null
// rather than left out.
SandboxJson spCatalogItem(SandboxServer &server, SandboxJson &shop, const SampleProduct &p)
{
    SampleCatalog &catalog = SampleCatalog::of(server);
    const SampleBrand *brand = catalog.brand(p.brandId);
    const SampleCategory *category = catalog.category(p.categoryId);
    const qint64 lowest = catalog.cardPrice(p);
    const SandboxJson *mine = spOfferOn(shop, p.id);
    return {{"id", p.id},
            {"name", s(p.name)},
            {"name_en", p.nameEn.isEmpty() ? SandboxJson() : SandboxJson(s(p.nameEn))},
            {"product_type", p.variants.size() > 1 ? "variable" : "simple"},
            {"url", s(QStringLiteral("https://zendavo.ir/product/") + p.slug)},
            {"image", catalog.image(QStringLiteral("p"), QStringLiteral("%1-0").arg(p.id))},
            {"brand", brand ? SandboxJson{{"id", brand->id}, {"name", s(brand->name)}} : SandboxJson()},
            {"category", category ? SandboxJson{{"id", category->id}, {"name", s(category->name)}} : SandboxJson()},
            {"lowest_price", lowest > 0 ? SandboxJson(lowest) : SandboxJson()},
            {"sellers_count", catalog.sellersCount(p)},
            {"variants_count", int(p.variants.size())},
            {"my_offer", mine ? SandboxJson{{"status", (*mine)["status"]},
                                            {"status_label", SandboxCatalogue::statusLabel((*mine)["status"].get<std::string>())}}
                              : SandboxJson()}};
}

// No value means that the shop may offer the item; otherwise the text is the message to show. The
// form carries it so that the client can explain a disabled save, and the save route checks it
// again.
std::optional<QString> spOfferRefusal(SandboxServer &server, SandboxJson &shop, const SampleProduct &p)
{
    if (spBrandAuthorized(shop, p.brandId))
        return std::nullopt;
    const SampleBrand *brand = SampleCatalog::of(server).brand(p.brandId);
    return QStringLiteral("برای فروش کالاهای برند «%1» ابتدا مجوز برند بگیرید.").arg(brand ? brand->name : QString());
}

// Tests for the boolean true, and looks for the key first so that reading the hook does not add
// it.
bool spOffersApproved(SandboxServer &server)
{
    const SandboxJson &seller = server.state()["seller"];
    return seller.contains("offers_approved") && seller["offers_approved"] == true;
}

// A new offer past the plan's places: told by the plan it carries, under a reason of
// its own.
SandboxResponse spOfferPlanRefusal(SandboxServer &server, const SandboxJson &shop)
{
    const SandboxJson body = {{"error",
                               {{"code", "forbidden"},
                                {"message", "سقف تعداد محصولات و پیشنهادهای پلن شما پر شده است."},
                                {"reason", "offers_limit"},
                                {"plan", spPlanOf(server, shop)}}}};
    return SandboxResponse::json(403, body);
}

// The form is built for one warehouse at a time and lists the variants of the catalogue item, not
// those of the offer. A variant the shop does not offer yet is therefore present too, with
// defaults and a null offer_variant_id.
SandboxJson spOfferForm(SandboxServer &server, SandboxJson &shop, const SampleProduct &p, int warehouse)
{
    SampleCatalog &catalog = SampleCatalog::of(server);
    const SandboxJson *mine = spOfferOn(shop, p.id);
    const SandboxJson item = spCatalogItem(server, shop, p);
    const std::optional<QString> refusal = spOfferRefusal(server, shop, p);
    SandboxJson variants = SandboxJson::array();
    for (const SampleVariant &v : p.variants) {
        QStringList names;
        for (int value : v.values)
            names << catalog.attributeValue(value)->value;
        // The best price on the marketplace for this variant, sent for comparison; null when
        // nobody offers it.
        const SampleOffer *best = catalog.bestOffer(p, v.id);
        SandboxJson row = {{"master_variant_id", v.id},
                           {"label", names.isEmpty() ? std::string("پیش‌فرض") : s(names.join(QStringLiteral(" / ")))},
                           {"image", catalog.image(QStringLiteral("p"), QStringLiteral("%1-0").arg(p.id))},
                           {"master_price", best ? SandboxJson(best->price) : SandboxJson()},
                           {"offer_variant_id", nullptr},
                           {"is_active", true},
                           {"price_toman", nullptr},
                           {"compare_price_toman", nullptr},
                           {"stock", 0},
                           {"stock_base", nullptr},
                           {"reserved", 0}};
        if (mine)
            for (const auto &o : (*mine)["variants"])
                if (o["master_variant_id"] == v.id) {
                    const std::string key = std::to_string(warehouse);
                    // Stocks are kept in an object keyed by the warehouse number as text. A
                    // warehouse that this variant was not stocked in has no key and reads as 0.
                    const qint64 stock = o["stock_by_warehouse"].value(key, qint64(0));
                    row["offer_variant_id"] = o["offer_variant_id"];
                    row["is_active"] = o["is_active"];
                    row["price_toman"] = o["price_toman"];
                    row["compare_price_toman"] = o["compare_price_toman"];
                    row["stock"] = stock;
                    // Sent equal to the stock, so the client knows which figure its edit started
                    // from.
                    row["stock_base"] = stock;
                    row["reserved"] = o.value("reserved", 0);
                }
        variants.push_back(row);
    }
    // Without an offer the outer fields get their starting values: active, one preparation day and
    // no warranty text. Approval is announced only when saving would create the offer, since
    // changing an existing one does not send it to review.
    return {{"master", {{"name", item["name"]}, {"image", item["image"]}, {"brand", item["brand"]}, {"category", item["category"]}}},
            {"offer", mine ? SandboxJson{{"status", (*mine)["status"]},
                                         {"status_label", SandboxCatalogue::statusLabel((*mine)["status"].get<std::string>())}}
                           : SandboxJson()},
            {"is_active", mine ? (*mine)["is_active"] : SandboxJson(true)},
            {"preparation_days", mine ? (*mine)["preparation_days"] : SandboxJson(1)},
            {"warranty", mine ? (*mine)["warranty"] : SandboxJson("")},
            {"warehouse_id", warehouse},
            {"warehouses", SandboxCatalogue::warehouses()},
            {"requires_approval", !mine && !spOffersApproved(server)},
            {"refusal", refusal ? SandboxJson(s(*refusal)) : SandboxJson()},
            {"variants", variants},
            {"actions", {{"save", !refusal}}}};
}

// ---- imports

const char *spImportLabel(const std::string &status)
{
    if (status == "queued")
        return "در صف";
    if (status == "processing")
        return "در حال پردازش";
    if (status == "done")
        return "انجام شد";
    // Every status besides the three above is read as failed.
    return "ناموفق";
}

// The labels are derived from the status and never set by hand elsewhere for imports, so they
// cannot disagree with it. "finished" tells a client when it can stop asking.
void spLabelImport(SandboxJson &import)
{
    const std::string status = import["status"].get<std::string>();
    import["status_label"] = spImportLabel(status);
    import["status_color"] = status == "done" ? "green" : status == "failed" ? "red" : "amber";
    import["finished"] = status == "done" || status == "failed";
}

SandboxJson spImportOut(const SandboxJson &import)
{
    // Labels a copy. The stored import keeps its raw rows, which the processing step still needs,
    // while the client gets the entry without them.
    SandboxJson out = import;
    out.erase("rows");
    spLabelImport(out);
    return out;
}

// Carries a CSV import one step on: queued -> half processed -> done. Rows with a
// known code update that product's price and stock; the others become drafts.
void spAdvanceImport(SandboxServer &server, SandboxJson &shop, SandboxJson &import)
{
    const std::string status = import["status"].get<std::string>();
    // A finished import is left as it is, so reading its report again does not apply the rows a
    // second time.
    if (status == "done" || status == "failed")
        return;
    const int total = import["total_rows"].get<int>();
    if (status == "queued") {
        import["status"] = "processing";
        import["processed_rows"] = total / 2;
        // The first step only moves the counters, and no row has been applied yet. With 5 rows it
        // shows 2 as processed; the real work is done by the next call.
        return;
    }
    int created = 0;
    int updated = 0;
    int errors = 0;
    SandboxJson report = SandboxJson::array();
    // Counted up before use, so the first data row is reported as row 2, with the header as row 1.
    int line = 1;
    for (const auto &row : import.value("rows", SandboxJson::array())) {
        ++line;
        // The cells are name, code, price and stock, in that order. A cell that is missing reads
        // as empty and a number that cannot be parsed as 0, so a row cut short after its code
        // fails the price check instead of stopping the import.
        const QStringList cells = QString::fromStdString(row.get<std::string>()).split(QLatin1Char(','));
        const QString name = cells.value(0).trimmed();
        const QString sku = cells.value(1).trimmed();
        const qint64 price = cells.value(2).trimmed().toLongLong();
        const qint64 stock = cells.value(3).trimmed().toLongLong();
        SandboxJson entry = {{"row", line}, {"sku", sku.isEmpty() ? SandboxJson() : SandboxJson(s(sku))}, {"messages", SandboxJson::array()}};
        // Searched again for each row, because a draft inserted by an earlier row shifts the list
        // and would leave an older pointer wrong. Those new drafts are searched as well.
        SandboxJson *known = nullptr;
        if (!sku.isEmpty())
            for (auto &p : shop["products"])
                if (p.value("sku", SandboxJson()) == s(sku))
                    known = &p;
        // The price is needed for both kinds of row, the name only for a new product, since a
        // known code already has one. A row that fails both checks is reported for its price.
        if (price < 1 || (!known && name.isEmpty())) {
            entry["status"] = "error";
            entry["status_label"] = "خطا";
            entry["messages"].push_back(price < 1 ? "قیمت معتبر نیست." : "نام محصول خالی است.");
            ++errors;
        } else if (known) {
            (*known)["price_toman"] = price;
            (*known)["stock"] = stock;
            // Run after the price and stock are written, so the values derived from them are
            // brought in line before the product is read again.
            SandboxCatalogue::normalise(server, shop, *known);
            entry["status"] = "updated";
            entry["status_label"] = "به‌روز شد";
            ++updated;
        } else {
            // A draft without a category: the file has no column for one, so the seller has to
            // choose it in the editor, where the save check asks for it.
            SandboxJson p = {{"id", SandboxCatalogue::nextId(shop)}, {"name", s(name)}, {"type", "simple"},
                             {"category_id", nullptr}, {"sku", sku.isEmpty() ? SandboxJson() : SandboxJson(s(sku))},
                             {"price_toman", price}, {"compare_price_toman", nullptr}, {"stock", stock},
                             {"status", "draft"}, {"is_offer", false}, {"is_digital", false}, {"gallery", SandboxJson::array()},
                             {"variants", SandboxJson::array()}, {"created_at", spRoutesNow()}};
            SandboxCatalogue::normalise(server, shop, p);
            // Inserted at the front, as new products are elsewhere, so that the list shows the
            // newest first. The known pointer is null in this branch, so the shift harms nothing.
            shop["products"].insert(shop["products"].begin(), p);
            entry["status"] = "created";
            entry["status_label"] = "ساخته شد";
            ++created;
        }
        // Each row leaves one entry whether it succeeded or not, and one bad row does not undo or
        // stop the others.
        report.push_back(entry);
    }
    import["status"] = "done";
    import["processed_rows"] = total;
    import["created_count"] = created;
    import["updated_count"] = updated;
    import["error_count"] = errors;
    import["report"] = report;
    import["finished_at"] = spRoutesNow();
    // An archive has no rows, so the loop above did nothing for it and its counts stay 0; this
    // message is its whole result.
    if (import["type"] == "images")
        import["message"] = "تصاویر فایل به کتابخانهٔ تصاویر افزوده شد.";
}

// Returns the first part with that form name, or null. The pointer leads into the caller's list,
// which must therefore stay alive while it is used.
const SandboxPart *spPart(const QList<SandboxPart> &parts, const char *name)
{
    for (const SandboxPart &p : parts)
        if (p.name == QLatin1String(name))
            return &p;
    return nullptr;
}

SandboxResponse spStartImport(SandboxServer &server, const SandboxRequest &request, bool images)
{
    SandboxResponse refusal;
    SandboxJson *shop = spShopOf(server, request, refusal);
    if (!shop)
        return refusal;
    // Checked before the upload is read, so a repeated import neither parses the file again nor
    // adds a second entry.
    if (auto again = spRepeated(server, *shop, request))
        return *again;
    const QList<SandboxPart> parts = sandboxMultipart(request);
    const SandboxPart *file = spPart(parts, "file");
    // A form field that is called "file" but is plain text is refused like a missing one.
    if (!file || !file->isFile)
        return invalid({{"file", {"فایلی انتخاب نشده است."}}});
    SandboxJson rows = SandboxJson::array();
    if (!images) {
        QString text = QString::fromUtf8(file->content);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        QStringList lines = text.split(QLatin1Char('\n'));
        // Splitting yields at least one piece even for empty content, so there is always a first
        // line to remove. A file with nothing but its header becomes an import of 0 rows.
        lines.removeFirst(); // the header
        for (QString line : lines) {
            // Trimming also removes the carriage return of files with Windows line ends, which
            // would otherwise stick to the last cell. Blank lines are not kept.
            line = line.trimmed();
            if (!line.isEmpty())
                rows.push_back(s(line));
        }
    }
    // The raw lines are stored in the import itself, because they are applied later, when its
    // report is read. An archive counts as a single row, so its progress ends at 1 of 1.
    SandboxJson import = {{"id", SandboxCatalogue::nextId(*shop)},
                          {"type", images ? "images" : "csv"},
                          {"type_label", images ? "تصاویر" : "فایل CSV"},
                          {"status", "queued"},
                          {"original_name", s(file->fileName)},
                          {"total_rows", images ? 1 : int(rows.size())},
                          {"processed_rows", 0},
                          {"created_count", 0},
                          {"updated_count", 0},
                          {"error_count", 0},
                          {"message", nullptr},
                          {"finished_at", nullptr},
                          {"created_at", spRoutesNow()},
                          {"report", SandboxJson::array()},
                          {"rows", rows}};
    // An archive of pictures is taken in at once; a CSV waits in the queue.
    if (images) {
        // Two steps carry it from queued through processing to done, before the entry is stored
        // and before the answer is built from it.
        spAdvanceImport(server, *shop, import);
        spAdvanceImport(server, *shop, import);
    }
    (*shop)["imports"].insert((*shop)["imports"].begin(), import);
    // 202 tells the client that the CSV is accepted but not processed, and that its report has to
    // be asked for; 200 means that the result is already in the answer.
    return spRemembered(server, *shop, request,
                        SandboxResponse::envelope(spImportOut(import), SandboxJson::object(), images ? 200 : 202));
}

// ---- bulk changes

// Applies a price change to one price; none when the result is zero or less.
std::optional<qint64> spNewPrice(qint64 price, const std::string &mode, const std::string &direction, double value,
                                 qint64 rounding)
{
    // Percent example: 99500 raised by 10 is 109450; rounded to 1000 that is 109.45 steps, so 109,
    // and the result is 109000. The direction matters for "percent" and "amount"; any other mode
    // takes the value as the new price and ignores it.
    double next = double(price);
    const double sign = direction == "decrease" ? -1.0 : 1.0;
    if (mode == "percent")
        next = price * (1.0 + sign * value / 100.0);
    else if (mode == "amount")
        next = price + sign * value;
    else
        next = value;
    qint64 out = qint64(std::llround(next));
    // Rounds to the nearest multiple, halves away from zero: 1500 rounded to 1000 gives 2000.
    // Without a positive step the price is only rounded to a whole number.
    if (rounding > 0)
        out = qint64(std::llround(double(out) / double(rounding))) * rounding;
    // Tested after rounding, as rounding can itself bring a price down to nothing: 400 rounded to
    // 1000 gives 0 and is refused, though 400 alone would have been fine.
    if (out <= 0)
        return std::nullopt;
    return out;
}

// Any mode other than "increase" or "decrease" sets the quantity. Only a decrease is held at 0:
// taking 5 from 3 leaves 0.
qint64 spChangedStock(qint64 stock, const std::string &mode, qint64 quantity)
{
    if (mode == "increase")
        return stock + quantity;
    if (mode == "decrease")
        return std::max<qint64>(0, stock - quantity);
    return quantity;
}

// A message's digits as the shop's Persian texts write them.
QString spPersianDigits(QString text)
{
    // Shifts the ten ASCII digits to the block that begins at U+06F0 and leaves other characters
    // alone, so "12" becomes "۱۲" within a sentence.
    for (QChar &c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x06F0 + (c.unicode() - '0'));
    return text;
}

// One line of a bulk answer's error list. A record without a name is shown by its id, as "#12", so
// the seller can still tell which one is meant.
SandboxJson spBulkError(const SandboxJson &record, const char *message)
{
    const SandboxJson name = record.contains("name") ? record["name"] : SandboxJson("#" + std::to_string(record["id"].get<qint64>()));
    return {{"name", name}, {"message", message}};
}
} // namespace

// Registers the handlers. They hold the server by reference and keep no state of their own between
// requests; whatever they change lives in the server's state.
static void installSellerProductsRoutes(SandboxServer &server)
{
    // A later route wins: the routes of one product come first, so that "export",
    // "form-options" and the like are not read as product ids.
    spShopRoute(server, "GET", QStringLiteral("/seller/products/{id}"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        // Offers are found here as well as own products. The update route below differs: it
        // answers offers with "not found", since they are saved through the catalogue item.
        const SandboxJson *record = SandboxCatalogue::product(*shop, spId(request.param(0)));
        if (!record)
            return notFound(QStringLiteral("محصول پیدا نشد."));
        return SandboxResponse::envelope(SandboxCatalogue::detail(server, *shop, *record));
    });

    spShopRoute(server, "PUT", QStringLiteral("/seller/products/{id}"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        SandboxJson *record = SandboxCatalogue::product(*shop, spId(request.param(0)));
        if (!record || record->value("is_offer", false))
            return notFound(QStringLiteral("محصول پیدا نشد."));
        if (record->value("locked", false))
            return SandboxResponse::error(403, QStringLiteral("not_allowed"),
                                          QStringLiteral("این محصول در وضعیت فعلی قابل ویرایش نیست."));
        const SandboxJson body = request.json().is_object() ? request.json() : SandboxJson::object();
        // All changes are made on a copy. A refused save returns before the copy is written back,
        // so the held product is not left half changed.
        SandboxJson next = *record;
        // Members that the body does not name keep their held value, so a partial body is enough.
        // The id is skipped to keep the product's identity, and the status because a seller may
        // not set it freely.
        for (auto it = body.begin(); it != body.end(); ++it)
            if (it.key() != "id" && it.key() != "status")
                next[it.key()] = *it;
        next["status"] = spSavedStatus(body, record->value("status", "draft"));
        // Checks the merged record and not the body, so a save that changes one field is still
        // judged with the fields it left out, for example when it only asks for publication.
        const SandboxJson errors = spProductErrors(server, *shop, next);
        if (!errors.empty())
            return invalid(errors);
        // Must come before the copy replaces the record, because the held stock is read from the
        // latter. It is also done before normalising, so that derived values are worked out from
        // the adjusted figure.
        spKeepSalesMeanwhile(*record, next);
        SandboxCatalogue::normalise(server, *shop, next);
        *record = next;
        return spSaved(server, *shop, *record, 200);
    });

    spShopRoute(server, "DELETE", QStringLiteral("/seller/products/{id}"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        auto &list = (*shop)["products"];
        const qint64 id = spId(request.param(0));
        // Searches offers and own products alike, so this route also withdraws an offer.
        auto it = std::find_if(list.begin(), list.end(), [id](const SandboxJson &p) { return p["id"] == id; });
        if (it == list.end())
            return notFound(QStringLiteral("محصول پیدا نشد."));
        list.erase(it);
        return SandboxResponse::envelope({{"deleted", true}});
    });

    server.route("GET", QStringLiteral("/seller/products/form-options"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        if (!spShopOf(server, request, refusal, &owner))
            return refusal;
        // The options depend on the owner, which is why the lookup is done by hand here. They are
        // changed in the answer only, so clearing the hook restores them.
        SandboxJson options = SandboxCatalogue::formOptions(server, owner);
        const SandboxJson &seller = server.state()["seller"];
        if (seller.contains("offers_off") && seller["offers_off"] == true)
            options["offers_enabled"] = false;
        return SandboxResponse::envelope(options);
    });

    spShopRoute(server, "GET", QStringLiteral("/seller/products"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        const std::string status = s(request.queryValue(QStringLiteral("status")));
        SandboxJson counts = {{"all", 0}, {"published", 0}, {"pending", 0}, {"draft", 0}, {"rejected", 0}, {"archived", 0}};
        SandboxJson shown = SandboxJson::array();
        for (const auto &record : (*shop)["products"]) {
            const SandboxJson row = SandboxCatalogue::listRow(server, *shop, record);
            // The counts are taken after the other filters but before the status filter, so each
            // tab shows what it would list under the same search. With 3 published and 2 draft
            // matches, asking for drafts returns 2 rows and still counts 5 in all.
            if (!spMatches(server, row, request))
                continue;
            const std::string key = row["status"].get<std::string>();
            // Reads with a default of 0, so a status outside the prepared six gets its own count
            // instead of failing.
            counts[key] = counts.value(key, 0) + 1;
            counts["all"] = counts["all"].get<int>() + 1;
            if (status.empty() || key == status)
                shown.push_back(row);
        }
        return samplePagedAnswer(request, shown, spProductsPerPage(server),
                                 {{"counts", counts}, {"plan", spPlanOf(server, *shop)}});
    });

    spShopRoute(server, "POST", QStringLiteral("/seller/products"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        if (auto again = spRepeated(server, *shop, request))
            return *again;
        const SandboxJson body = request.json().is_object() ? request.json() : SandboxJson::object();
        const SandboxJson errors = spProductErrors(server, *shop, body);
        if (!errors.empty())
            return invalid(errors);
        // Checked after the fields and before an id is taken, so a refused create leaves the shop
        // unchanged.
        if (spPlanFull(server, *shop))
            return spPlanLimit(server, *shop);
        // Starts from the body and then overwrites what the server decides: id, status, offer
        // mark, reservations and creation time. Values sent for these have no effect.
        SandboxJson record = body;
        record["id"] = SandboxCatalogue::nextId(*shop);
        record["status"] = spSavedStatus(body, std::string());
        record["is_offer"] = false;
        record["reserved"] = 0;
        record["created_at"] = spRoutesNow();
        // A new product has no earlier stock to compare with, so its base is dropped and the stock
        // sent is taken as it is.
        record.erase("stock_base");
        // Ids sent with the variants are removed, so a new product cannot claim the id of a
        // variant that exists already. For a body without variants the access creates a null
        // member, and the loop runs zero times.
        for (auto &v : record["variants"])
            if (v.is_object())
                v.erase("id");
        SandboxCatalogue::normalise(server, *shop, record);
        (*shop)["products"].insert((*shop)["products"].begin(), record);
        // The answer is built first and then stored with its key, so a repeat returns the same
        // product id.
        return spRemembered(server, *shop, request, spSaved(server, *shop, record, 201));
    });

    server.route("GET", QStringLiteral("/seller/products/export"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        if (!spShopOf(server, request, refusal, &owner))
            return refusal;
        return SandboxResponse::raw(200, SandboxCatalogue::exportCsv(server, owner), "text/csv; charset=utf-8")
            .withHeader("Content-Disposition", "attachment; filename=\"products.csv\"");
    });

    server.route("GET", QStringLiteral("/seller/products/import/template"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        if (!spShopOf(server, request, refusal))
            return refusal;
        return SandboxResponse::raw(200, SandboxCatalogue::importTemplate(), "text/csv; charset=utf-8");
    });

    // Both import routes share one function, which looks the shop up itself; they differ in
    // whether the file is read as rows or taken as an archive.
    server.route("POST", QStringLiteral("/seller/products/import"),
                 [&server](const SandboxRequest &request) { return spStartImport(server, request, false); });
    server.route("POST", QStringLiteral("/seller/products/import-images"),
                 [&server](const SandboxRequest &request) { return spStartImport(server, request, true); });

    spShopRoute(server, "POST", QStringLiteral("/seller/products/files"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        const QList<SandboxPart> parts = sandboxMultipart(request);
        const SandboxPart *file = spPart(parts, "file");
        if (!file || !file->isFile)
            return invalid({{"file", {"فایلی انتخاب نشده است."}}});
        // Buyers download these files: scripts, programs, web pages and SVG pictures
        // (which carry scripts) are refused by their extension, their declared type or
        // their first bytes.
        static const QStringList refusedExtensions{
            QStringLiteral("sh"),   QStringLiteral("bash"), QStringLiteral("bat"),  QStringLiteral("cmd"),
            QStringLiteral("com"),  QStringLiteral("exe"),  QStringLiteral("msi"),  QStringLiteral("dll"),
            QStringLiteral("scr"),  QStringLiteral("ps1"),  QStringLiteral("vbs"),  QStringLiteral("js"),
            QStringLiteral("mjs"),  QStringLiteral("jar"),  QStringLiteral("php"),  QStringLiteral("phtml"),
            QStringLiteral("py"),   QStringLiteral("pl"),   QStringLiteral("rb"),   QStringLiteral("cgi"),
            QStringLiteral("html"), QStringLiteral("htm"),  QStringLiteral("xhtml"), QStringLiteral("svg"),
            QStringLiteral("svgz")};
        // Takes the text after the last dot, so "list.csv.SH" is judged as "sh". For a name
        // without a dot section() returns the whole name, which is why the test below also asks
        // for a dot: a file named just "js" has no extension.
        const QString extension = file->fileName.section(u'.', -1).toLower();
        const QByteArray type = file->type.toLower();
        // Leading white space and letter case are removed before the start is compared, so an
        // indented "<HTML" is recognised. The "MZ" mark is tested on the content itself, as it
        // would be in lower case here.
        const QByteArray head = file->content.left(256).trimmed().toLower();
        const bool refused = (file->fileName.contains(u'.') && refusedExtensions.contains(extension))
            || type.contains("html") || type.contains("svg") || type.contains("javascript") || type.contains("x-sh")
            || type.contains("msdownload") || type.contains("php") || head.startsWith("#!") || file->content.startsWith("MZ")
            || head.startsWith("<!doctype html") || head.startsWith("<html") || head.contains("<svg");
        if (refused) {
            const QString message = QStringLiteral("این نوع فایل پذیرفته نمی‌شود؛ اسکریپت، HTML، SVG و فایل‌های اجرایی مجاز نیستند.");
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), message, {{"file", {s(message)}}});
        }
        // The id makes the path unique, so two uploads with one file name get different paths. The
        // answer describes the file; this route adds no entry for it to the shop's lists.
        const qint64 id = SandboxCatalogue::nextId(*shop);
        return SandboxResponse::envelope({{"path", "products/files/" + std::to_string(id) + "/" + s(file->fileName)},
                                          {"name", s(file->fileName)},
                                          {"size", qint64(file->content.size())}},
                                         SandboxJson::object(), 201);
    });

    spShopRoute(server, "POST", QStringLiteral("/seller/products/bulk/{action}"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        const std::string action = s(request.param(0));
        const SandboxJson body = request.json().is_object() ? request.json() : SandboxJson::object();
        // Without "ids" the list is empty and the action changes nothing, which is answered as a
        // success with zero changes. Unlike the single routes, a bulk request reports failures per
        // product within a successful answer.
        const SandboxJson ids = body.value("ids", SandboxJson::array());
        SandboxJson errors = SandboxJson::array();
        int changed = 0;
        if (action == "delete") {
            SandboxJson deleted = SandboxJson::array();
            for (const auto &id : ids) {
                auto &list = (*shop)["products"];
                // Searched from the start for each id, because an erase shifts the entries and
                // makes earlier iterators useless. An id given twice is deleted once and reported
                // as not found the second time.
                auto it = std::find_if(list.begin(), list.end(), [&id](const SandboxJson &p) { return p["id"] == id; });
                if (it == list.end()) {
                    errors.push_back({{"name", "#" + id.dump()}, {"message", "محصول پیدا نشد."}});
                    continue;
                }
                list.erase(it);
                deleted.push_back(id);
            }
            return SandboxResponse::envelope({{"deleted", deleted},
                                              {"message", s(spPersianDigits(QStringLiteral("%1 محصول حذف شد.").arg(deleted.size())))},
                                              {"errors", errors}});
        }
        if (action == "price") {
            const std::string mode = body.value("mode", "");
            const std::string direction = body.value("direction", "increase");
            // The value arrives as text. Text that is no number becomes 0, which leaves prices as
            // they are in the "percent" and "amount" modes and is refused per product in the "set"
            // mode.
            const double value = QString::fromStdString(body.value("value", "")).toDouble();
            const qint64 rounding = body.value("round_to_toman", qint64(0));
            // The mode has no default and is checked before the first product is touched, so a
            // wrong one changes no price.
            if (mode != "percent" && mode != "amount" && mode != "set")
                return invalid({{"mode", {"نوع تغییر قیمت را انتخاب کنید."}}});
            for (const auto &id : ids) {
                SandboxJson *record = SandboxCatalogue::product(*shop, id.is_number_integer() ? id.get<qint64>() : -1);
                if (!record) {
                    errors.push_back({{"name", "#" + id.dump()}, {"message", "محصول پیدا نشد."}});
                    continue;
                }
                bool failed = false;
                auto change = [&](SandboxJson &holder) {
                    // A product or variant without a price has nothing to change and is passed
                    // over; that is not reported as a failure.
                    if (!holder["price_toman"].is_number_integer())
                        return;
                    const auto next = spNewPrice(holder["price_toman"].get<qint64>(), mode, direction, value, rounding);
                    // A result of zero or less leaves the old price in place. The variants are
                    // judged one by one: lowering by 5000 turns 9000 into 4000 but leaves a
                    // variant at 3000 alone, and the product is then listed among the errors.
                    if (next)
                        holder["price_toman"] = *next;
                    else
                        failed = true;
                };
                // Offers and variable products hold their prices on the variants, a simple product
                // on the record itself.
                if (record->value("is_offer", false) || record->value("type", "simple") == "variable")
                    for (auto &v : (*record)["variants"])
                        change(v);
                else
                    change(*record);
                // Reported once per product however many of its variants failed. The name is taken
                // from the list row, because the stored record of an offer is created without one.
                if (failed)
                    errors.push_back(spBulkError(SandboxCatalogue::listRow(server, *shop, *record),
                                                 "قیمت حاصل صفر یا منفی بود و تغییر نکرد."));
                ++changed;
            }
            return SandboxResponse::envelope({{"changed", changed}, {"errors", errors}});
        }
        if (action == "stock") {
            const std::string mode = body.value("mode", "set");
            const qint64 quantity = body.value("quantity", qint64(0));
            std::string warehouse = "1";
            if (body.contains("warehouse_id")) {
                // Compared as JSON text, so the number 1 passes, while the string "1" keeps its
                // quotes and is refused, as is null.
                warehouse = body["warehouse_id"].dump();
                if (warehouse != "1" && warehouse != "2")
                    return invalid({{"warehouse_id", {"انبار انتخاب‌شده پیدا نشد."}}});
            }
            const SandboxJson variantIds = body.value("variant_ids", SandboxJson::array());
            // Walks the products instead of the ids, since a request may name whole products,
            // single variants or both. An id that matches nothing adds neither a change nor an
            // error.
            for (auto &record : (*shop)["products"]) {
                const bool wholeProduct = std::find(ids.begin(), ids.end(), record["id"]) != ids.end();
                // Taken before the changes and used for the name in the error list.
                const SandboxJson row = SandboxCatalogue::listRow(server, *shop, record);
                bool touched = false;
                // A variant is meant when its product is listed or when it is listed itself, so
                // naming both does not apply the change twice.
                auto wanted = [&](const SandboxJson &variantId) {
                    return wholeProduct || std::find(variantIds.begin(), variantIds.end(), variantId) != variantIds.end();
                };
                if (record.value("is_offer", false)) {
                    for (auto &v : record["variants"])
                        if (wanted(v["offer_variant_id"])) {
                            // The access creates the entry for a warehouse that this variant was
                            // not stocked in, and its count then starts from 0. The warehouse
                            // matters for offers alone; own products below have a single stock
                            // figure.
                            SandboxJson &stock = v["stock_by_warehouse"][warehouse];
                            stock = spChangedStock(stock.is_number_integer() ? stock.get<qint64>() : 0, mode, quantity);
                            touched = true;
                        }
                } else if (record.value("type", "simple") == "variable") {
                    for (auto &v : record["variants"])
                        if (wanted(v["id"])) {
                            // Stock that is not tracked is reported per variant and left
                            // unchanged, while the other variants of the product are still
                            // handled.
                            if (record.value("is_digital", false) || !v.value("track_stock", true)) {
                                errors.push_back(spBulkError(row, "موجودی این کالا پیگیری نمی‌شود."));
                                continue;
                            }
                            v["stock"] = spChangedStock(v["stock"].is_number_integer() ? v["stock"].get<qint64>() : 0, mode, quantity);
                            touched = true;
                        }
                } else if (wanted(record.value("variant_id", SandboxJson()))) {
                    if (record.value("is_digital", false)) {
                        errors.push_back(spBulkError(row, "کالای دیجیتال موجودی ندارد."));
                    } else {
                        record["stock"] = spChangedStock(record["stock"].is_number_integer() ? record["stock"].get<qint64>() : 0,
                                                         mode, quantity);
                        touched = true;
                    }
                }
                // Normalised once after all its variants are done, and counted as one product
                // however many of them changed. Products that were not touched are left alone.
                if (touched) {
                    SandboxCatalogue::normalise(server, *shop, record);
                    ++changed;
                }
            }
            return SandboxResponse::envelope({{"changed", changed}, {"errors", errors}});
        }
        return notFound(QStringLiteral("این کار شناخته نیست."));
    });

    // One variant's price, of an own product or of an offer, by the variant's id: the
    // price in toman (1 or more) and the compare-at price (null, or above the price).
    // Answers the variant as the product list shows it.
    spShopRoute(server, "PATCH", QStringLiteral("/seller/variants/{id}/price"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        const qint64 variantId = spId(request.param(0));
        const SandboxJson body = request.json().is_object() ? request.json() : SandboxJson::object();
        const SandboxJson price = body.value("price_toman", SandboxJson());
        // A body without the compare-at price reads as null, and null is then stored. Leaving the
        // member out therefore clears an earlier discount rather than keeping it.
        const SandboxJson compare = body.value("compare_price_toman", SandboxJson());
        if (!price.is_number_integer() || price.get<qint64>() < 1)
            return invalid({{"price_toman", {"قیمت فروش باید دست‌کم ۱ تومان باشد."}}});
        // The compare-at price must be strictly higher: with a price of 100 a value of 100 is
        // refused and 101 accepted.
        if (!compare.is_null() && (!compare.is_number_integer() || compare.get<qint64>() <= price.get<qint64>()))
            return invalid({{"compare_price_toman", {"قیمت قبل از تخفیف باید از قیمت فروش بیشتر باشد."}}});
        for (auto &record : (*shop)["products"]) {
            // Points at whatever holds the price: a variant row for offers and variable products,
            // the record for a simple one. The three kinds keep the variant's id under different
            // names, hence the three searches.
            SandboxJson *holder = nullptr;
            if (record.value("is_offer", false)) {
                for (auto &v : record["variants"])
                    if (v.value("offer_variant_id", SandboxJson()) == variantId)
                        holder = &v;
            } else if (record.value("type", "simple") == "variable") {
                for (auto &v : record["variants"])
                    if (v.value("id", SandboxJson()) == variantId)
                        holder = &v;
            } else if (record.value("variant_id", SandboxJson()) == variantId) {
                holder = &record;
            }
            if (!holder)
                continue;
            (*holder)["price_toman"] = price;
            (*holder)["compare_price_toman"] = compare;
            // The holder pointer is not used after this call, which may rewrite the record. The
            // answer is read from a fresh list row instead.
            SandboxCatalogue::normalise(server, *shop, record);
            const SandboxJson row = SandboxCatalogue::listRow(server, *shop, record);
            for (const auto &v : row["variants"])
                if (v["id"] == variantId)
                    return SandboxResponse::envelope(v);
        }
        return notFound(QStringLiteral("تنوع پیدا نشد."));
    });

    // Shared by the new and the saved product. Only the second looks a product up, so that
    // combinations it already has keep their rows. Nothing is stored in either case.
    auto generate = [&server](const SandboxRequest &request, bool forProduct) {
        SandboxResponse refusal;
        SandboxJson *shop = spShopOf(server, request, refusal);
        if (!shop)
            return refusal;
        const SandboxJson *product = nullptr;
        if (forProduct) {
            product = SandboxCatalogue::product(*shop, spId(request.param(0)));
            if (!product)
                return notFound(QStringLiteral("محصول پیدا نشد."));
        }
        const SandboxJson body = request.json().is_object() ? request.json() : SandboxJson::object();
        // An object with one list of value ids per attribute. Any other shape, or one without
        // usable values, ends in the same field error.
        const SandboxJson chosen = body.value("attribute_value_ids", SandboxJson::object());
        const SandboxJson rows = chosen.is_object() ? spGenerated(server, chosen, product) : SandboxJson::array();
        if (rows.empty())
            return invalid({{"attribute_value_ids", {"حداقل یک مقدار برای ساخت تنوع انتخاب کنید."}}});
        return SandboxResponse::envelope({{"variants", rows}});
    };
    // The lambda is captured by copy, since the local variable is gone when a request arrives; the
    // copy still refers to the same server.
    server.route("POST", QStringLiteral("/seller/products/variants/generate"),
                 [generate](const SandboxRequest &request) { return generate(request, false); });
    server.route("POST", QStringLiteral("/seller/products/{id}/variants/generate"),
                 [generate](const SandboxRequest &request) { return generate(request, true); });

    spShopRoute(server, "POST", QStringLiteral("/seller/products/{id}/duplicate"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        if (auto again = spRepeated(server, *shop, request))
            return *again;
        const SandboxJson *record = SandboxCatalogue::product(*shop, spId(request.param(0)));
        if (!record)
            return notFound(QStringLiteral("محصول پیدا نشد."));
        if (record->value("is_offer", false))
            return SandboxResponse::error(409, QStringLiteral("not_allowed"), QStringLiteral("پیشنهاد روی کالای کاتالوگ کپی نمی‌شود."));
        if (spPlanFull(server, *shop))
            return spPlanLimit(server, *shop);
        // A deep copy, so the changes below do not reach the original.
        SandboxJson copy = *record;
        copy["id"] = SandboxCatalogue::nextId(*shop);
        copy["name"] = record->value("name", "") + " (کپی)";
        copy["status"] = "draft";
        // A code and a slug each name one product, so the copy gets neither; the seller gives it
        // new ones. The variants' codes are cleared below for the same reason.
        copy["sku"] = nullptr;
        copy["slug"] = nullptr;
        copy["url"] = nullptr;
        // Without the lock the copy can be edited even when the original is under review.
        copy.erase("locked");
        copy["created_at"] = spRoutesNow();
        // The ids of the variants are dropped along with this one. If they stayed, a price or
        // stock change by variant id would meet both products.
        copy.erase("variant_id");
        for (auto &v : copy["variants"]) {
            v.erase("id");
            v["sku"] = nullptr;
        }
        SandboxCatalogue::normalise(server, *shop, copy);
        (*shop)["products"].insert((*shop)["products"].begin(), copy);
        // Read after the insert, which put the copy first. The older record pointer may no longer
        // lead to the original at this point.
        const SandboxJson &made = (*shop)["products"].front();
        // The notice is given explicitly, because a draft would otherwise be answered without one.
        return spRemembered(server, *shop, request,
                            spSaved(server, *shop, made, 201, "کپی محصول به‌صورت پیش‌نویس ساخته شد."));
    });

    spShopRoute(server, "GET", QStringLiteral("/seller/catalog"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        SampleCatalog &catalog = SampleCatalog::of(server);
        const QString q = SampleCatalog::normalise(request.queryValue(QStringLiteral("q")).trimmed());
        // A missing or unreadable brand becomes 0 and does not filter.
        const int brand = request.queryValue(QStringLiteral("brand")).toInt();
        const QString category = request.queryValue(QStringLiteral("category"));
        // Worked out once before the loop. An empty list is ambiguous, so the loop asks whether a
        // category was named and not whether the list is empty.
        const QList<int> categories = category.isEmpty() ? QList<int>() : catalog.subtree(category.toInt());
        SandboxJson items = SandboxJson::array();
        for (const SampleProduct &p : catalog.products) {
            if (brand > 0 && p.brandId != brand)
                continue;
            if (!category.isEmpty() && !categories.contains(p.categoryId))
                continue;
            // The Latin name and the model are searched along with the name, so an item can be
            // found by either spelling.
            if (!q.isEmpty() && !SampleCatalog::normalise(p.name + QLatin1Char(' ') + p.nameEn + QLatin1Char(' ') + p.model).contains(q))
                continue;
            items.push_back(spCatalogItem(server, *shop, p));
        }
        return samplePagedAnswer(request, items, 20);
    });

    spShopRoute(server, "GET", QStringLiteral("/seller/catalog/{id}/offer"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        const SampleProduct *p = SampleCatalog::of(server).product(int(spId(request.param(0))));
        if (!p)
            return notFound(QStringLiteral("کالا در کاتالوگ پیدا نشد."));
        const SandboxJson *mine = spOfferOn(*shop, p->id);
        const QString asked = request.queryValue(QStringLiteral("warehouse_id"));
        // The warehouse asked for comes first, then the one the offer was last saved with, then 1.
        // Switching warehouses in the form is thus a new request with another number.
        const int warehouse = !asked.isEmpty() ? asked.toInt() : mine ? (*mine).value("warehouse_id", 1) : 1;
        return SandboxResponse::envelope(spOfferForm(server, *shop, *p, warehouse));
    });

    spShopRoute(server, "PUT", QStringLiteral("/seller/catalog/{id}/offer"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        const SampleProduct *p = SampleCatalog::of(server).product(int(spId(request.param(0))));
        if (!p)
            return notFound(QStringLiteral("کالا در کاتالوگ پیدا نشد."));
        // Comes before the fields are checked, as no correction of the body could make the save
        // possible without the brand's authorisation.
        if (const auto refused = spOfferRefusal(server, *shop, *p))
            return SandboxResponse::error(403, QStringLiteral("brand_not_authorized"), *refused);
        const SandboxJson body = request.json().is_object() ? request.json() : SandboxJson::object();
        const SandboxJson sent = body.value("variants", SandboxJson::array());
        SandboxJson fields = SandboxJson::object();
        for (size_t i = 0; i < sent.size(); ++i) {
            const SandboxJson &v = sent[i];
            const SandboxJson price = v.value("price_toman", SandboxJson());
            // Only active variants need a price, so a seller can leave the others blank. A variant
            // without the flag counts as active.
            if (v.value("is_active", true) && (!price.is_number_integer() || price.get<qint64>() < 1))
                fields["variants." + std::to_string(i) + ".price_toman"] = {"قیمت این تنوع را وارد کنید."};
        }
        if (!fields.empty())
            return invalid(fields);
        SandboxJson *mine = spOfferOn(*shop, p->id);
        const bool created = !mine;
        if (created) {
            // The plan is asked for new offers alone. A shop at its limit can still change the
            // offers it has.
            if (spPlanFull(server, *shop))
                return spOfferPlanRefusal(server, *shop);
            SandboxJson offer = {{"id", SandboxCatalogue::nextId(*shop)}, {"is_offer", true}, {"master_id", p->id},
                                 {"status", spOffersApproved(server) ? "published" : "pending"}, {"variants", SandboxJson::array()}, {"created_at", spRoutesNow()}};
            (*shop)["products"].insert((*shop)["products"].begin(), offer);
            // Taken after the insert, since inserting moves the entries of the list. From here on
            // new and existing offers are handled alike.
            mine = &(*shop)["products"].front();
        }
        const int warehouse = body.value("warehouse_id", SandboxJson(1)).is_number_integer() ? body["warehouse_id"].get<int>() : 1;
        (*mine)["is_active"] = body.value("is_active", true);
        (*mine)["preparation_days"] = body.value("preparation_days", SandboxJson());
        (*mine)["warranty"] = body.value("warranty", SandboxJson()).is_string() ? body["warranty"] : SandboxJson("");
        (*mine)["warehouse_id"] = warehouse;
        SandboxJson warnings = SandboxJson::array();
        for (const auto &v : sent) {
            const int masterVariant = v.value("master_variant_id", 0);
            // Rows for a variant that the catalogue item does not have are ignored. Offer variants
            // that the body does not mention keep their held values.
            if (std::none_of(p->variants.begin(), p->variants.end(), [masterVariant](const SampleVariant &mv) { return mv.id == masterVariant; }))
                continue;
            // Looked up by the catalogue's variant id, so saving again updates the row and its
            // offer_variant_id stays the same. Just the stock of the chosen warehouse is replaced
            // below; stocks in others remain.
            SandboxJson *held = nullptr;
            for (auto &o : (*mine)["variants"])
                if (o["master_variant_id"] == masterVariant)
                    held = &o;
            if (!held) {
                (*mine)["variants"].push_back({{"master_variant_id", masterVariant},
                                               {"offer_variant_id", SandboxCatalogue::nextId(*shop)},
                                               {"stock_by_warehouse", SandboxJson::object()},
                                               {"reserved", 0}});
                // Fetched after the append, which may move the rows that were there before.
                held = &(*mine)["variants"].back();
            }
            (*held)["is_active"] = v.value("is_active", true);
            (*held)["price_toman"] = v.value("price_toman", SandboxJson());
            (*held)["compare_price_toman"] = v.value("compare_price_toman", SandboxJson());
            (*held)["stock_by_warehouse"][std::to_string(warehouse)] = v.value("stock", qint64(0));
            const SampleOffer *best = SampleCatalog::of(server).bestOffer(*p, masterVariant);
            // The price sent is multiplied by ten to compare it with the catalogue's figure, and
            // warns below seven tenths of that. For a best price of 1000000 the bound is 700000:
            // 69999 toman gives 699990 and warns, 70000 does not. The save goes through either
            // way.
            if (best && (*held)["price_toman"].is_number_integer() && (*held)["price_toman"].get<qint64>() * 10 < best->price * 7 / 10)
                warnings.push_back("قیمت یکی از تنوع‌ها بسیار کمتر از قیمت کاتالوگ است.");
        }
        // Only a new offer that waits for review is told of by the server.
        SandboxJson meta = SandboxJson::object();
        if (created && !spOffersApproved(server))
            meta["notice"] = "پیشنهاد شما ثبت شد و پس از بررسی فعال می‌شود.";
        if (!warnings.empty())
            meta["warnings"] = warnings;
        // The form is built again from the stored offer, so the client gets new variant ids and
        // stock bases for its next save.
        return SandboxResponse::envelope(spOfferForm(server, *shop, *p, warehouse), meta, created ? 201 : 200);
    });

    spShopRoute(server, "GET", QStringLiteral("/seller/media"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        const QString q = SampleCatalog::normalise(request.queryValue(QStringLiteral("q")).trimmed());
        SandboxJson items = SandboxJson::array();
        for (const auto &m : (*shop)["media"]) {
            // The picture's alternative text is searched along with its name; null counts as
            // empty.
            const QString text = QString::fromStdString(m.value("name", "") + " " + (m["alt"].is_string() ? m["alt"].get<std::string>() : ""));
            if (q.isEmpty() || SampleCatalog::normalise(text).contains(q))
                items.push_back(m);
        }
        return samplePagedAnswer(request, items, 30);
    });

    // A picture for the library: refused when it is larger than the editor's options
    // allow or is no JPEG, PNG, WebP or GIF picture (its declared type and its content
    // both count), the message naming the file.
    server.route("POST", QStringLiteral("/seller/media"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *shop = spShopOf(server, request, refusal, &owner);
        if (!shop)
            return refusal;
        const QList<SandboxPart> parts = sandboxMultipart(request);
        const SandboxPart *file = spPart(parts, "file");
        if (!file || !file->isFile)
            return invalid({{"file", {"تصویری انتخاب نشده است."}}});
        auto refuse = [](const QString &message) {
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), message, {{"file", {s(message)}}});
        };
        // Read from the same options that the editor gets, so the limit shown and the limit
        // applied agree. 8 stands in when the options name none.
        const qint64 maxMb = SandboxCatalogue::formOptions(server, owner)["image"].value("max_upload_mb", 8);
        // A file of exactly the limit passes: for 8 megabytes that is 8388608 bytes, and one byte
        // more is refused. Checked before decoding, so an oversized file is not decoded.
        if (file->content.size() > maxMb * 1024 * 1024) {
            QString limit = QString::number(maxMb);
            for (QChar &c : limit)
                c = QChar(0x06F0 + c.digitValue());
            return refuse(QStringLiteral("حجم تصویر «%1» بیشتر از %2 مگابایت است.").arg(file->fileName, limit));
        }
        static const QList<QByteArray> pictureTypes{"image/jpeg", "image/png", "image/webp", "image/gif"};
        const QImage picture = QImage::fromData(file->content);
        // The content has to decode as a picture whatever its type says. A declared type must also
        // be one of the four; a part without one is judged by its content alone.
        if (picture.isNull() || (!file->type.isEmpty() && !pictureTypes.contains(file->type.toLower())))
            return refuse(QStringLiteral("فایل «%1» تصویر نیست؛ فقط تصاویر JPG، PNG، WebP و GIF پذیرفته می‌شوند.")
                              .arg(file->fileName));
        // The upload is kept only after all checks, so a refused file leaves nothing behind. Both
        // sizes in the entry use this one address, as no smaller pictures are made here.
        const std::string url = s(SandboxAccount::of(server).keepUpload(*file));
        SandboxJson media = {{"id", SandboxCatalogue::nextId(*shop)},
                             {"image", {{"url", url}, {"sizes", {{"thumb", url}, {"md", url}}}}},
                             {"name", s(file->fileName)},
                             {"alt", nullptr},
                             {"mime", file->type.isEmpty() ? SandboxJson() : SandboxJson(file->type.toStdString())},
                             {"size", qint64(file->content.size())},
                             {"width", picture.isNull() ? SandboxJson() : SandboxJson(picture.width())},
                             {"height", picture.isNull() ? SandboxJson() : SandboxJson(picture.height())},
                             {"status", "processing"},
                             {"collection", spPart(parts, "collection") ? s(QString::fromUtf8(spPart(parts, "collection")->content)) : ""},
                             {"created_at", spRoutesNow()}};
        (*shop)["media"].insert((*shop)["media"].begin(), media);
        return SandboxResponse::envelope(media, SandboxJson::object(), 201);
    });

    spShopRoute(server, "GET", QStringLiteral("/seller/imports"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        SandboxJson items = SandboxJson::array();
        // Listing does not move an import on; only reading a single report does. A client that
        // watches the list alone sees a CSV stay in the queue.
        for (const auto &i : (*shop)["imports"])
            items.push_back(spImportOut(i));
        return samplePagedAnswer(request, items, 20);
    });

    spShopRoute(server, "GET", QStringLiteral("/seller/imports/{id}"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        const qint64 id = spId(request.param(0));
        for (auto &i : (*shop)["imports"])
            if (i["id"] == id) {
                // The step is taken before the answer is built. The first read of a queued CSV
                // therefore shows it half processed, and the second applies the rows and returns
                // the finished report.
                spAdvanceImport(server, *shop, i);
                return SandboxResponse::envelope(spImportOut(i));
            }
        return notFound(QStringLiteral("گزارش ورود پیدا نشد."));
    });

    server.route("GET", QStringLiteral("/seller/brand-authorizations"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *shop = spShopOf(server, request, refusal, &owner);
        if (!shop)
            return refusal;
        const std::string status = s(request.queryValue(QStringLiteral("status")));
        SandboxJson items = SandboxJson::array();
        // Takes each entry by value, so the labels added below go into the answer and not into the
        // stored request.
        for (auto a : (*shop)["brand_authorizations"]) {
            if (!status.empty() && a["status"] != status)
                continue;
            // The last label covers every status besides the three named, as the colour red does
            // for all but approved and pending.
            a["status_label"] = a["status"] == "approved" ? "تأییدشده"
                                : a["status"] == "pending" ? "در انتظار بررسی"
                                : a["status"] == "rejected" ? "ردشده"
                                                            : "لغوشده";
            a["status_color"] = a["status"] == "approved" ? "green" : a["status"] == "pending" ? "amber" : "red";
            items.push_back(a);
        }
        return samplePagedAnswer(request, items, 20, {{"requestable_brands", SandboxCatalogue::requestableBrands(server, owner)}});
    });

    server.route("POST", QStringLiteral("/seller/brand-authorizations"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *shop = spShopOf(server, request, refusal, &owner);
        if (!shop)
            return refusal;
        if (auto again = spRepeated(server, *shop, request))
            return *again;
        const QList<SandboxPart> parts = sandboxMultipart(request);
        const SandboxPart *brandPart = spPart(parts, "brand_id");
        const SandboxPart *document = spPart(parts, "document");
        const SandboxPart *note = spPart(parts, "note");
        // A missing or unreadable brand becomes 0, which is then looked for among the brands that
        // may be requested and normally ends in the field error below.
        const int brandId = brandPart ? QString::fromUtf8(brandPart->content).toInt() : 0;
        SandboxJson brand;
        // Takes the brand's entry from the requestable list and not from the form, so the stored
        // request carries the server's own data for it.
        for (const auto &b : SandboxCatalogue::requestableBrands(server, owner))
            if (b["id"] == brandId)
                brand = b;
        SandboxJson fields = SandboxJson::object();
        if (brand.is_null())
            fields["brand_id"] = {"برای این برند نمی‌توان درخواست مجوز داد."};
        if (!document || !document->isFile)
            fields["document"] = {"مدرک نمایندگی یا مجوز فروش را پیوست کنید."};
        // Both errors are gathered before answering, and the document is kept only after this
        // point.
        if (!fields.empty())
            return invalid(fields);
        const QString url = SandboxAccount::of(server).keepUpload(*document);
        SandboxJson made = {{"id", SandboxCatalogue::nextId(*shop)},
                            {"brand", brand},
                            {"status", "pending"},
                            {"is_live", false},
                            {"expires_at", nullptr},
                            {"note", note ? SandboxJson(s(QString::fromUtf8(note->content))) : SandboxJson()},
                            {"reason", nullptr},
                            {"document", {{"name", s(document->fileName)}, {"is_image", document->type.startsWith("image/")}, {"url", s(url)}}},
                            {"created_at", spRoutesNow()},
                            {"actions", {{"withdraw", true}}}};
        (*shop)["brand_authorizations"].insert((*shop)["brand_authorizations"].begin(), made);
        // Added after the request was stored, because the list route works the labels out from the
        // status each time. A stored label would go stale once the status changed.
        made["status_label"] = "در انتظار بررسی";
        made["status_color"] = "amber";
        return spRemembered(server, *shop, request, SandboxResponse::envelope(made, SandboxJson::object(), 201));
    });

    spShopRoute(server, "DELETE", QStringLiteral("/seller/brand-authorizations/{id}"), [&server](const SandboxRequest &request, SandboxJson *shop) {
        auto &list = (*shop)["brand_authorizations"];
        const qint64 id = spId(request.param(0));
        auto it = std::find_if(list.begin(), list.end(), [id](const SandboxJson &a) { return a["id"] == id; });
        if (it == list.end())
            return notFound(QStringLiteral("درخواست پیدا نشد."));
        // Whether a request can be withdrawn is read from the entry itself, which a new request
        // allows. An entry without that mark is refused with a conflict and stays in the list.
        if (!(*it)["actions"].value("withdraw", false))
            return SandboxResponse::error(409, QStringLiteral("not_allowed"), QStringLiteral("این درخواست را نمی‌توان پس گرفت."));
        list.erase(it);
        return SandboxResponse::envelope({{"deleted", true}});
    });
}
SANDBOX_ROUTES(installSellerProductsRoutes)

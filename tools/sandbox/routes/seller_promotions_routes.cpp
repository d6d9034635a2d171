// The seller's promotions: the shop's festivals by status (the statuses and the counts
// of each come in the list's meta), flash sales only with "flash", searched by name,
// made, changed (the switch among them) and deleted with their items; and a promotion's
// items (variants of the shop's stock with a special price and a quota), paged, with the
// promotion itself in the meta, added, changed and removed. Only an account with a shop
// is answered, for the shop of its membership.
#include "../account/sandbox_account.h"
#include "../catalog/sample_catalog.h"
#include "../sandbox_server.h"
#include "../sandbox_text.h"
#include "../seller/sandbox_catalogue.h"
#include "../seller/sandbox_inventory.h"
#include "../seller/sandbox_marketing.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace SandboxAnswers;

namespace {
using SandboxText::s;

// The request's promotions and their owner; null with the refusal to send.
SandboxJson *promoListOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal,
                         std::string *owner = nullptr)
{
    // An empty shop name means shopOf has filled the refusal. The caller must then return that
    // refusal and not go on, since the null returned below carries no reason of its own.
    const std::string shop = SandboxSeller::shopOf(server, request, refusal);
    if (shop.empty())
        return nullptr;
    if (owner)
        *owner = shop;
    // The shop's catalogue and stock exist before any reference into the state is
    // held: making them later could move the promotions.
    SandboxCatalogue::of(server, shop);
    SandboxInventory::of(server, shop);
    // The pointer leads into the server's own state, not to a copy, so what a route writes through
    // it is the change itself and no save step follows. It must not be kept past an insert into or
    // erase from the list it was used to reach.
    return &SandboxMarketing::promotions(server, shop);
}

// Turns a path parameter into an id. Text that is not a whole decimal number, such as "12a", or
// one too large for 64 bits gives -1, so a malformed id goes through the same lookup as an unknown
// one and needs no error path of its own.
qint64 promoIdOf(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? id : -1;
}

SandboxResponse promoGone()
{
    return notFound(QStringLiteral("جشنواره پیدا نشد."));
}

SandboxResponse promoItemGone()
{
    return notFound(QStringLiteral("این قلم در جشنواره پیدا نشد."));
}

// A product of the shop's catalogue as a promotion names it, or null.
SandboxJson promoProductRef(SandboxServer &server, const std::string &owner, const SandboxJson &id)
{
    // A number sent as text, such as "5", is refused rather than converted. The null JSON value
    // returned here is what promoApply tests for.
    if (!id.is_number_integer())
        return nullptr;
    // Products already named by one of the shop's promotions come first, and their stored
    // reference is returned as it is. The catalogue is asked only when no promotion names the id,
    // so a known product keeps the category and flags it was listed with.
    for (const auto &p : SandboxMarketing::promotions(server, owner))
        for (const auto &ref : p["products"])
            if (ref["id"] == id)
                return ref;
    // promoListOf has already made this catalogue, so asking for it again does not move the
    // promotion that the PATCH route is holding a pointer to.
    SandboxJson &shop = SandboxCatalogue::of(server, owner);
    if (SandboxJson *record = SandboxCatalogue::product(shop, id.get<qint64>())) {
        const SandboxJson row = SandboxCatalogue::listRow(server, shop, *record);
        // A reference built from the catalogue takes its name and image from the list row, while
        // the offer flag, category and stock flag are fixed here. The keys must match those of the
        // references returned above, as both kinds end up in the same products array.
        return {{"id", id}, {"name", row.value("name", "")}, {"image", row.value("image", SandboxJson())},
                {"is_offer", false}, {"category", nullptr}, {"in_stock", true}};
    }
    return nullptr;
}

// Both bounds are inclusive, and the type is tested first because reading a text or null as a
// number would throw. A value written with a fraction, such as 10.0, is not an integer to the JSON
// library and is refused.
bool promoWholeIn(const SandboxJson &v, qint64 low, qint64 high)
{
    return v.is_number_integer() && v.get<qint64>() >= low && v.get<qint64>() <= high;
}

// Checks and takes the keys of a body into the promotion; the field errors, empty when
// all is well (then the promotion holds the change). A body without "type" keeps the
// stored one (a free-shipping promotion stays one).
SandboxJson promoApply(SandboxServer &server, const std::string &owner, SandboxJson &promotion, const SandboxJson &body,
                       bool creating)
{
    SandboxJson errors = SandboxJson::object();
    // All changes are made on a copy, so the checks see the promotion as it would become, while a
    // refused request leaves the stored one untouched.
    SandboxJson next = promotion;
    // Only the keys named here are taken from the body. The id, the items and the products cannot
    // be overwritten this way; products change through "product_ids" below. A key sent as null
    // does replace the stored value, while an absent key keeps it.
    for (const char *key : {"name", "badge", "color", "description", "priority", "type", "value", "value_toman",
                            "max_discount_toman", "scope", "starts_at", "ends_at", "is_flash_sale",
                            "stackable_with_coupons", "is_active"})
        if (body.contains(key))
            next[key] = body[key];
    // On creation the name is checked even if the body lacks it, and the empty default then fails.
    // Spaces at the ends do not count: " a " trims to one character and is refused. The trimmed
    // form is what gets stored.
    if (creating || body.contains("name")) {
        const QString name = next["name"].is_string() ? QString::fromStdString(next["name"].get<std::string>()).trimmed() : QString();
        if (name.size() < 2)
            errors["name"] = {"نام جشنواره را وارد کنید."};
        else if (name.size() > 190)
            errors["name"] = {"نام جشنواره حداکثر ۱۹۰ نویسه است."};
        next["name"] = s(name);
    }
    if ((creating || body.contains("priority")) && !promoWholeIn(next["priority"], 0, 65535))
        errors["priority"] = {"اولویت باید بین ۰ تا ۶۵۵۳۵ باشد."};
    // Null is let through to clear the colour. Otherwise a hash and six hex digits are needed:
    // "#1a2B3c" passes, the short form "#fff" does not.
    if (body.contains("color") && !next["color"].is_null()) {
        static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
        if (!next["color"].is_string() || !hex.match(QString::fromStdString(next["color"].get<std::string>())).hasMatch())
            errors["color"] = {"رنگ برچسب معتبر نیست."};
    }
    // The type decides which of the two value fields is required, and the other is set to null so
    // that a promotion never keeps both after a switch. Changing a 20 percent promotion to
    // "amount" with value_toman 50000 leaves value null. A new promotion without a type starts
    // from the default "percent" and so needs a value from 1 to 100.
    if (body.contains("type") || creating) {
        const std::string type = next.value("type", "");
        if (type == "percent") {
            if (!promoWholeIn(next["value"], 1, 100))
                errors["value"] = {"درصد تخفیف باید عددی بین ۱ تا ۱۰۰ باشد."};
            next["value_toman"] = nullptr;
        } else if (type == "amount") {
            if (!promoWholeIn(next["value_toman"], 1, 1'000'000'000))
                errors["value_toman"] = {"مبلغ تخفیف را وارد کنید."};
            next["value"] = nullptr;
        } else {
            errors["type"] = {"نوع تخفیف باید درصدی یا مبلغ ثابت باشد."};
        }
    }
    if (body.contains("max_discount_toman") && !next["max_discount_toman"].is_null()
        && !promoWholeIn(next["max_discount_toman"], 0, 1'000'000'000))
        errors["max_discount_toman"] = {"سقف تخفیف معتبر نیست."};
    if (next.value("scope", "all") != "all" && next.value("scope", "all") != "products")
        errors["scope"] = {"دامنهٔ جشنواره معتبر نیست."};
    // The list sent replaces the stored products as a whole; it is not merged with them. Anything
    // other than an array counts as an empty list.
    if (body.contains("product_ids")) {
        SandboxJson products = SandboxJson::array();
        const SandboxJson ids = body["product_ids"].is_array() ? body["product_ids"] : SandboxJson::array();
        for (size_t i = 0; i < ids.size(); ++i) {
            const SandboxJson ref = promoProductRef(server, owner, ids[i]);
            // The error key carries the position in the request, so the form can mark the right
            // entry: for [7, "x"] with 7 known, the error is under "product_ids.1". The loop goes
            // on, so all unknown products are reported at once.
            if (ref.is_null())
                errors["product_ids." + std::to_string(i)] = {"این کالا در غرفهٔ شما پیدا نشد."};
            else
                products.push_back(ref);
        }
        next["products"] = products;
        // The test looks at the ids sent, not at the products found. A list holding only unknown
        // ids therefore gets its errors by position and not this one as well.
        if (next.value("scope", "all") == "products" && ids.empty())
            errors["product_ids"] = {"دست‌کم یک کالا انتخاب کنید."};
    }
    // Both dates are read from the merged copy, so a change that sends only one end is still
    // compared with the stored other end. Equal times are refused too: a promotion must last
    // longer than zero. An open end, stored as null, skips the comparison.
    if (next["starts_at"].is_string() && next["ends_at"].is_string()) {
        const QDateTime from = QDateTime::fromString(QString::fromStdString(next["starts_at"].get<std::string>()), Qt::ISODate);
        const QDateTime until = QDateTime::fromString(QString::fromStdString(next["ends_at"].get<std::string>()), Qt::ISODate);
        if (from.isValid() && until.isValid() && until <= from)
            errors["ends_at"] = {"زمان پایان باید بعد از زمان شروع باشد."};
    }
    // Dates the seller sets replace the server's own window.
    if (body.contains("starts_at") || body.contains("ends_at"))
        next.erase("runs_until");
    // The change is taken whole or not at all. The assignment replaces the full object, including
    // its items array, so no pointer to an item may be held across a call to this function.
    if (errors.empty())
        promotion = next;
    return errors;
}

// Checks the special price and quota of an item against its price and sales; the errors.
SandboxJson promoItemErrors(const SandboxJson &item, const SandboxJson &body)
{
    SandboxJson errors = SandboxJson::object();
    // The stored price is in rials and the special price in tomans, ten rials each. A price of
    // 250000 gives 25000, so special prices from 1 to 24999 are accepted. Without an integer price
    // the result is 0, which switches the upper bound off below.
    const qint64 toman = item["price"].is_number_integer() ? item["price"].get<qint64>() / 10 : 0;
    if (body.contains("special_price_toman") && !body["special_price_toman"].is_null()) {
        const SandboxJson &v = body["special_price_toman"];
        if (!v.is_number_integer() || v.get<qint64>() < 1 || (toman > 0 && v.get<qint64>() >= toman))
            errors["special_price_toman"] = {"قیمت ویژه باید کمتر از قیمت فعلی باشد."};
    }
    // Null skips the checks, as it does for the special price. A quota equal to the number sold is
    // allowed: with 3 sold, 3 passes and 2 is refused. A newly added item has sold nothing, so 0
    // is its lowest quota.
    if (body.contains("quota") && !body["quota"].is_null()) {
        const SandboxJson &v = body["quota"];
        const qint64 sold = item.value("sold", qint64(0));
        if (!v.is_number_integer() || v.get<qint64>() < 0)
            errors["quota"] = {"سهمیه معتبر نیست."};
        else if (v.get<qint64>() < sold)
            errors["quota"] = {"سهمیه نمی‌تواند کمتر از تعداد فروخته‌شده (" + SandboxMarketing::persianNumber(sold) + ") باشد."};
    }
    return errors;
}

// Looks only inside the given promotion, so an item id belonging to another promotion is not
// found. The pointer is good until an item is inserted into or erased from this array.
SandboxJson *promoItem(SandboxJson &promotion, qint64 id)
{
    for (auto &item : promotion["items"])
        if (item["id"] == id)
            return &item;
    return nullptr;
}
} // namespace

// The handlers capture the server by reference and run later, on requests, so the server must
// outlive the routes it holds.
void installSellerPromotionsRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("/seller/promotions"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *list = promoListOf(server, request, refusal);
        if (!list)
            return refusal;
        const QString q = request.queryValue(QStringLiteral("q")).trimmed();
        const std::string status = s(request.queryValue(QStringLiteral("status")));
        const QString flash = request.queryValue(QStringLiteral("flash"));
        const bool flashOnly = flash == QLatin1String("1") || flash == QLatin1String("true");
        SandboxJson shown = SandboxJson::array();
        // The keys start at zero so that a status without promotions still appears in the meta.
        // They must cover what promotionStatus returns: a missing key would come up as null in the
        // loop, and reading that as a number throws.
        SandboxJson counts = {{"all", 0}, {"live", 0}, {"scheduled", 0}, {"ended", 0}, {"inactive", 0}};
        for (const auto &p : *list) {
            if (flashOnly && !p.value("is_flash_sale", false))
                continue;
            if (!q.isEmpty() && !QString::fromStdString(p.value("name", "")).contains(q, Qt::CaseInsensitive))
                continue;
            const std::string own = SandboxMarketing::promotionStatus(p);
            counts["all"] = counts["all"].get<qint64>() + 1;
            counts[own] = counts[own].get<qint64>() + 1;
            // The status filter comes after the counting, while the flash and name filters come
            // before it. With 3 live and 2 ended promotions, status "ended" shows 2 rows but still
            // counts 5 in all and 3 live, so the other tabs keep their numbers.
            if (status.empty() || status == own)
                shown.push_back(SandboxMarketing::promotionJson(p));
        }
        return samplePagedAnswer(request, shown, SandboxMarketing::promotionsPerPage,
                                 {{"statuses", SandboxMarketing::promotionStatuses()}, {"counts", counts}});
    });

    server.route("POST", QStringLiteral("/seller/promotions"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *list = promoListOf(server, request, refusal, &owner);
        if (!list)
            return refusal;
        const SandboxJson body = request.json();
        if (!body.is_object())
            return invalid({{"name", {"نام جشنواره را وارد کنید."}}});
        // These defaults give a new promotion every key that promoApply reads, so a short body is
        // judged as a complete promotion. The name and value defaults fail its checks on purpose
        // of being required, and the id 0 is a placeholder until the checks have passed.
        SandboxJson promotion = {{"id", 0},           {"name", ""},           {"badge", nullptr},
                                 {"color", nullptr},  {"description", nullptr}, {"priority", 0},
                                 {"type", "percent"}, {"value", nullptr},    {"value_toman", nullptr},
                                 {"max_discount_toman", nullptr}, {"scope", "all"}, {"products", SandboxJson::array()},
                                 {"starts_at", nullptr}, {"ends_at", nullptr}, {"is_flash_sale", false},
                                 {"stackable_with_coupons", true}, {"is_active", true}, {"items", SandboxJson::array()}};
        const SandboxJson errors = promoApply(server, owner, promotion, body, true);
        if (!errors.empty())
            return invalid(errors);
        SandboxJson &marketing = SandboxMarketing::of(server, owner);
        // The number is taken only after the checks, so a refused request uses none up. The
        // counter only moves forward here, so deleting a promotion does not free its id for the
        // next one.
        const qint64 id = marketing["next_promotion_id"].get<qint64>();
        marketing["next_promotion_id"] = id + 1;
        promotion["id"] = id;
        // New promotions go to the front, so the list shows the newest first. The insert stores a
        // copy and shifts the others, which is why the answer is built from the local object.
        list->insert(list->begin(), promotion);
        return SandboxResponse::envelope(SandboxMarketing::promotionJson(promotion), SandboxJson::object(), 201);
    });

    server.route("PATCH", QStringLiteral("/seller/promotions/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *list = promoListOf(server, request, refusal, &owner);
        if (!list)
            return refusal;
        SandboxJson *promotion = SandboxMarketing::promotion(*list, promoIdOf(request.param(0)));
        if (!promotion)
            return promoGone();
        const SandboxJson body = request.json();
        if (!body.is_object())
            return invalid({{"is_active", {"مقدار نامعتبر است."}}});
        // The pointer leads to the stored promotion, so a successful call has already changed it,
        // and the answer below shows the new state.
        const SandboxJson errors = promoApply(server, owner, *promotion, body, false);
        if (!errors.empty())
            return invalid(errors);
        return SandboxResponse::envelope(SandboxMarketing::promotionJson(*promotion));
    });

    server.route("DELETE", QStringLiteral("/seller/promotions/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *list = promoListOf(server, request, refusal);
        if (!list)
            return refusal;
        const qint64 id = promoIdOf(request.param(0));
        for (auto it = list->begin(); it != list->end(); ++it)
            if ((*it)["id"] == id) {
                list->erase(it); // its items go with it
                // Returning at once matters: the erase has invalidated the iterator, and the loop
                // must not step it again.
                return SandboxResponse::envelope(nullptr);
            }
        return promoGone();
    });

    server.route("GET", QStringLiteral("/seller/promotions/{id}/items"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *list = promoListOf(server, request, refusal);
        if (!list)
            return refusal;
        SandboxJson *promotion = SandboxMarketing::promotion(*list, promoIdOf(request.param(0)));
        if (!promotion)
            return promoGone();
        // The items are rendered in stored order, and the paging is then applied to the full list,
        // so the answer can know the total.
        SandboxJson shown = SandboxJson::array();
        for (const auto &item : (*promotion)["items"])
            shown.push_back(SandboxMarketing::promotionItemJson(item));
        return samplePagedAnswer(request, shown, SandboxMarketing::promotionItemsPerPage,
                                 {{"promotion", SandboxMarketing::promotionJson(*promotion)}});
    });

    server.route("POST", QStringLiteral("/seller/promotions/{id}/items"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *list = promoListOf(server, request, refusal, &owner);
        if (!list)
            return refusal;
        SandboxJson *promotion = SandboxMarketing::promotion(*list, promoIdOf(request.param(0)));
        if (!promotion)
            return promoGone();
        const SandboxJson body = request.json();
        if (!body.is_object())
            return invalid({{"variant_id", {"تنوع کالا را انتخاب کنید."}}});
        // The value is returned as a temporary; binding it to a const reference keeps it alive to
        // the end of the handler. An absent key gives null, which fails the integer test and ends
        // in the refusal below.
        const SandboxJson &variantId = body.value("variant_id", SandboxJson());
        SandboxJson item;
        // Digital variants are passed over, so they get the same refusal as a variant the shop
        // does not stock. The item staying null is the sign that no row matched.
        if (variantId.is_number_integer())
            for (const auto &r : SandboxInventory::of(server, owner)["rows"])
                if (r["variant_id"] == variantId && !r.value("is_digital", false)) {
                    // The row's details are copied into the item, so the price checks here and in
                    // later edits use the price stored at this moment.
                    item = {{"variant_id", variantId}, {"product_name", r["product_name"]},
                            {"variant_label", r["variant_label"]}, {"sku", r["sku"]}, {"image", r["image"]},
                            {"price", r["price"]}, {"special_price_toman", nullptr}, {"quota", nullptr}, {"sold", 0}};
                    break;
                }
        if (item.is_null())
            return invalid({{"variant_id", {"این تنوع در انبار غرفهٔ شما پیدا نشد."}}});
        // A variant may appear once in a promotion. Only this promotion's items are compared, so
        // the same variant in another one is no obstacle.
        for (const auto &other : (*promotion)["items"])
            if (other["variant_id"] == variantId)
                return invalid({{"variant_id", {"این تنوع قبلاً به این جشنواره اضافه شده است."}}});
        const SandboxJson errors = promoItemErrors(item, body);
        if (!errors.empty())
            return invalid(errors);
        item["special_price_toman"] = body.value("special_price_toman", SandboxJson());
        item["quota"] = body.value("quota", SandboxJson());
        // The id is drawn after the last check, so refused additions use none up. It must be set
        // before the insert, which stores a copy of the item.
        item["id"] = SandboxMarketing::nextPromotionItemId(server, owner);
        (*promotion)["items"].insert((*promotion)["items"].begin(), item);
        return SandboxResponse::envelope(SandboxMarketing::promotionItemJson(item), SandboxJson::object(), 201);
    });

    server.route("PATCH", QStringLiteral("/seller/promotions/{id}/items/{itemId}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *list = promoListOf(server, request, refusal);
        if (!list)
            return refusal;
        SandboxJson *promotion = SandboxMarketing::promotion(*list, promoIdOf(request.param(0)));
        if (!promotion)
            return promoGone();
        SandboxJson *item = promoItem(*promotion, promoIdOf(request.param(1)));
        if (!item)
            return promoItemGone();
        // A locked item is refused before the body is read, so even a malformed body gets the 403
        // here and not a field error.
        if (item->value("no_edit", false))
            return SandboxResponse::json(403, {{"error", {{"code", "forbidden"}, {"message", "این قلم دیگر قابل ویرایش نیست."}}}});
        const SandboxJson body = request.json();
        if (!body.is_object())
            return invalid({{"quota", {"مقدار نامعتبر است."}}});
        const SandboxJson errors = promoItemErrors(*item, body);
        if (!errors.empty())
            return invalid(errors);
        // Only these two fields can be edited; price, sold count and variant stay as stored. An
        // absent key keeps its value, and null clears it.
        for (const char *key : {"special_price_toman", "quota"})
            if (body.contains(key))
                (*item)[key] = body[key];
        return SandboxResponse::envelope(SandboxMarketing::promotionItemJson(*item));
    });

    server.route("DELETE", QStringLiteral("/seller/promotions/{id}/items/{itemId}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *list = promoListOf(server, request, refusal);
        if (!list)
            return refusal;
        SandboxJson *promotion = SandboxMarketing::promotion(*list, promoIdOf(request.param(0)));
        if (!promotion)
            return promoGone();
        const qint64 id = promoIdOf(request.param(1));
        // A reference is needed here, as erasing from a copy would leave the stored promotion
        // unchanged.
        SandboxJson &items = (*promotion)["items"];
        for (auto it = items.begin(); it != items.end(); ++it)
            if ((*it)["id"] == id) {
                items.erase(it);
                return SandboxResponse::envelope(nullptr);
            }
        return promoItemGone();
    });
}

SANDBOX_ROUTES(installSellerPromotionsRoutes)

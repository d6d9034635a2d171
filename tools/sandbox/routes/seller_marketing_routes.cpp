// The seller's marketing tools: the shop's discount coupons by status (the statuses
// and the counts of each come in the list's meta), searched by code or title, made,
// changed (the switch among them) and deleted. A used coupon is not deleted: 409,
// with "can_deactivate" while it is still active. Only an account with a shop is
// answered, for the shop of its membership.
#include "../account/sandbox_account.h"
#include "../catalog/sample_catalog.h"
#include "../sandbox_server.h"
#include "../sandbox_text.h"
#include "../seller/sandbox_catalogue.h"
#include "../seller/sandbox_marketing.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace SandboxAnswers;

namespace {
using SandboxText::s;

// The request's marketing data and its owner; null with the refusal to send.
SandboxJson *mktOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal, std::string *owner = nullptr)
{
    // An empty result means the refusal has been filled in, and the handlers send it back as it
    // is.
    const std::string shop = SandboxSeller::shopOf(server, request, refusal);
    if (shop.empty())
        return nullptr;
    if (owner)
        *owner = shop;
    // The pointer leads into the server's own data, not to a copy, so what a handler changes
    // through it is still there for the next request.
    return &SandboxMarketing::of(server, shop);
}

qint64 mktId(const QString &text)
{
    // "12" gives 12, while "12a", an empty text or a number beyond 64 bits gives -1. The lookup
    // then runs as usual, so a malformed id needs no error path of its own.
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? id : -1;
}

bool mktMatches(const SandboxJson &coupon, const QString &q)
{
    // The name may be null, hence the type check before the text is read. Reading through a const
    // JSON object does not add a missing key, so a coupon has to carry both keys, as null at the
    // least.
    for (const char *key : {"code", "name"}) {
        const SandboxJson &v = coupon[key];
        if (v.is_string() && QString::fromStdString(v.get<std::string>()).contains(q, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

SandboxResponse mktCouponGone()
{
    return notFound(QStringLiteral("کد تخفیف پیدا نشد."));
}

// The products a coupon may name: the shop's own catalogue and the sample coupons' ones.
SandboxJson mktProductRef(SandboxServer &server, const std::string &owner, const SandboxJson &id)
{
    // This nullptr turns into a JSON null, which is what mktApply tests to learn that the product
    // is unknown.
    if (!id.is_number_integer())
        return nullptr;
    // Products already named by some coupon are tried first, and their stored entry is handed back
    // unchanged. The catalogue is asked when no coupon of the shop lists the id.
    for (const auto &c : SandboxMarketing::of(server, owner)["coupons"])
        for (const auto &p : c["products"])
            if (p["id"] == id)
                return p;
    SandboxJson &shop = SandboxCatalogue::of(server, owner);
    if (SandboxJson *record = SandboxCatalogue::product(shop, id.get<qint64>())) {
        const SandboxJson row = SandboxCatalogue::listRow(server, shop, *record);
        // Name and image come from the catalogue's row. The offer flag, category and stock are
        // fixed values here and do not follow the product's real state.
        return {{"id", id}, {"name", row.value("name", "")}, {"image", row.value("image", SandboxJson())},
                {"is_offer", false}, {"category", nullptr}, {"in_stock", true}};
    }
    return nullptr;
}

// Checks and takes the keys of a body into the coupon; the field errors, empty when
// all is well (then the coupon holds the change).
SandboxJson mktApply(SandboxServer &server, const std::string &owner, SandboxJson &marketing, SandboxJson &coupon,
                     const SandboxJson &body, bool creating)
{
    SandboxJson errors = SandboxJson::object();
    // All changes go into a copy. The coupon itself is written at the very end, so a refused PATCH
    // leaves the stored one as it was.
    SandboxJson next = coupon;
    if (body.contains("code") || creating) {
        // A code that is missing or not a string becomes empty and fails the pattern below.
        // Trimming and upper-casing come before both checks, so " ab-12 " is tested, compared and
        // stored as "AB-12".
        const QString code = body.value("code", SandboxJson()).is_string()
                                 ? QString::fromStdString(body["code"].get<std::string>()).trimmed().toUpper()
                                 : QString();
        static const QRegularExpression pattern(QStringLiteral("^[A-Z0-9_-]{3,40}$"));
        bool taken = false;
        // The coupon's own id is skipped, so a PATCH that repeats its present code is not reported
        // as a duplicate. The comparison is exact, which relies on stored codes being upper case
        // too.
        for (const auto &other : marketing["coupons"])
            taken = taken || (other["id"] != coupon["id"] && other["code"] == s(code));
        if (!pattern.match(code).hasMatch())
            errors["code"] = {"کد باید ۳ تا ۴۰ نویسه از حروف انگلیسی، رقم، خط تیره یا زیرخط باشد."};
        else if (taken)
            errors["code"] = {"این کد قبلاً برای غرفهٔ شما ثبت شده است."};
        next["code"] = s(code);
    }
    // These keys are copied as sent and the checks below look at the result. Keys outside the
    // list, such as "id" or "used_count", are ignored, so a body cannot overwrite them.
    for (const char *key : {"name", "type", "value", "value_toman", "min_order_toman", "max_discount_toman",
                            "usage_limit", "per_user_limit", "scope", "starts_at", "ends_at", "is_active", "is_public",
                            "first_order_only", "exclude_discounted"})
        if (body.contains(key))
            next[key] = body[key];
    // The type is read after the copy: a PATCH of just {"value": 20} is judged by the stored type,
    // and one that sends both is judged by the new type.
    const std::string type = next.value("type", "percent");
    if (body.contains("type") || body.contains("value") || creating) {
        if (type == "percent") {
            // A percentage is a whole number from 1 to 100. When a coupon is made without a value,
            // the null left in `next` fails here and is reported.
            const SandboxJson &v = next["value"];
            if (!v.is_number_integer() || v.get<qint64>() < 1 || v.get<qint64>() > 100)
                errors["value"] = {"درصد تخفیف باید عددی بین ۱ تا ۱۰۰ باشد."};
        } else if (type == "amount" && (body.contains("value_toman") || creating)) {
            // 1000 passes and 999 does not. The text "5000" is refused as well, because the JSON
            // value must be an integer.
            const SandboxJson &v = next["value_toman"];
            if (!v.is_number_integer() || v.get<qint64>() < 1000)
                errors["value_toman"] = {"مبلغ تخفیف دست‌کم ۱٬۰۰۰ تومان است."};
        }
    }
    // Null is let through, as it clears the limit, and so is 0. Negative numbers, fractions and
    // texts are refused under the key's own name.
    for (const char *key : {"min_order_toman", "max_discount_toman", "usage_limit", "per_user_limit"})
        if (body.contains(key) && !body[key].is_null() && (!body[key].is_number_integer() || body[key].get<qint64>() < 0))
            errors[key] = {"مقدار واردشده معتبر نیست."};
    // The end comes after the start (both read with their offsets).
    if (next.contains("starts_at") && next.contains("ends_at") && next["starts_at"].is_string()
        && next["ends_at"].is_string()) {
        // Both ends come from `next`, so a PATCH that moves one of them is compared with the
        // stored other. Moments are compared, not clock texts: 10:00+03:30 and 06:30Z are the same
        // instant, and equal ends are refused.
        const QDateTime from = QDateTime::fromString(QString::fromStdString(next["starts_at"].get<std::string>()), Qt::ISODate);
        const QDateTime until = QDateTime::fromString(QString::fromStdString(next["ends_at"].get<std::string>()), Qt::ISODate);
        if (from.isValid() && until.isValid() && until <= from)
            errors["ends_at"] = {"زمان پایان باید بعد از زمان شروع باشد."};
    }
    if (body.contains("product_ids")) {
        // The sent list replaces the old one whole and is not merged with it. Without the key in
        // the body the products stay as they are.
        SandboxJson products = SandboxJson::array();
        const SandboxJson ids = body["product_ids"].is_array() ? body["product_ids"] : SandboxJson::array();
        // Errors carry the position in the sent list, not the product's id: an unknown third entry
        // is reported as "product_ids.2". The loop goes on, so one answer names all the unknown
        // entries.
        for (size_t i = 0; i < ids.size(); ++i) {
            const SandboxJson ref = mktProductRef(server, owner, ids[i]);
            if (ref.is_null())
                errors["product_ids." + std::to_string(i)] = {"این کالا در غرفهٔ شما پیدا نشد."};
            else
                products.push_back(ref);
        }
        next["products"] = products;
        // The scope is the one in force after this change, whether it was just sent or already
        // stored.
        if (next.value("scope", "all") == "products" && ids.empty())
            errors["product_ids"] = {"دست‌کم یک کالا انتخاب کنید."};
    }
    // Unlike product_ids, an unknown id in this list is dropped without an error.
    if (body.contains("exclude_product_ids") && body["exclude_product_ids"].is_array()) {
        SandboxJson excluded = SandboxJson::array();
        for (const auto &id : body["exclude_product_ids"])
            if (const SandboxJson ref = mktProductRef(server, owner, id); !ref.is_null())
                excluded.push_back(ref);
        next["excluded_products"] = excluded;
    }
    // An amount coupon keeps its worth in "value_toman", so a percentage left from an earlier type
    // is cleared.
    if (next["type"] == "amount")
        next["value"] = nullptr;
    // The one place where the caller's coupon changes. On PATCH it is the stored coupon itself, on
    // POST a draft not yet in the list.
    if (errors.empty())
        coupon = next;
    return errors;
}
} // namespace

void installSellerMarketingRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("/seller/coupons"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *marketing = mktOf(server, request, refusal);
        if (!marketing)
            return refusal;
        const QString q = request.queryValue(QStringLiteral("q")).trimmed();
        const std::string status = s(request.queryValue(QStringLiteral("status")));
        SandboxJson shown = SandboxJson::array();
        // The keys are set up beforehand so that a status without coupons is still answered with
        // 0. couponStatus must give one of them, since reading a number from a newly added null
        // throws.
        SandboxJson counts = {{"all", 0}, {"active", 0}, {"scheduled", 0}, {"expired", 0}, {"inactive", 0}};
        for (const auto &c : (*marketing)["coupons"]) {
            if (!q.isEmpty() && !mktMatches(c, q))
                continue;
            const std::string own = SandboxMarketing::couponStatus(c);
            // Counting comes after the search but before the status filter. If a search finds 5
            // coupons, 3 of them active, status=active lists 3 while the counts still say 5 in
            // all.
            counts["all"] = counts["all"].get<qint64>() + 1;
            counts[own] = counts[own].get<qint64>() + 1;
            if (status.empty() || status == own)
                shown.push_back(SandboxMarketing::couponJson(c));
        }
        return samplePagedAnswer(request, shown, SandboxMarketing::couponsPerPage,
                                 {{"statuses", SandboxMarketing::couponStatuses()}, {"counts", counts}});
    });

    server.route("POST", QStringLiteral("/seller/coupons"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *marketing = mktOf(server, request, refusal, &owner);
        if (!marketing)
            return refusal;
        const SandboxJson body = request.json();
        if (!body.is_object())
            return invalid({{"code", {"کد تخفیف را وارد کنید."}}});
        // The draft carries the complete set of keys, because the functions above read many of
        // them directly. Its id stays 0 until the checks have passed.
        SandboxJson coupon = {{"id", 0},          {"code", ""},          {"name", nullptr},         {"type", "percent"},
                              {"value", nullptr}, {"value_toman", nullptr}, {"min_order_toman", nullptr},
                              {"max_discount_toman", nullptr}, {"usage_limit", nullptr}, {"per_user_limit", nullptr},
                              {"used_count", 0},  {"scope", "all"},      {"products", SandboxJson::array()},
                              {"excluded_products", SandboxJson::array()}, {"starts_at", nullptr},
                              {"ends_at", nullptr}, {"is_active", true}, {"is_public", false},
                              {"first_order_only", false}, {"exclude_discounted", false}};
        // With `creating` true, the code and the value are checked even when the body leaves them
        // out.
        const SandboxJson errors = mktApply(server, owner, *marketing, coupon, body, true);
        if (!errors.empty())
            return invalid(errors);
        // A number is taken after the checks, so a refused request uses none up.
        const qint64 id = (*marketing)["next_id"].get<qint64>();
        (*marketing)["next_id"] = id + 1;
        // The id must be set before the insert, which stores a copy of the draft. New coupons go
        // to the front, so the list runs from newest to oldest.
        coupon["id"] = id;
        (*marketing)["coupons"].insert((*marketing)["coupons"].begin(), coupon);
        return SandboxResponse::envelope(SandboxMarketing::couponJson(coupon), SandboxJson::object(), 201);
    });

    server.route("PATCH", QStringLiteral("/seller/coupons/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *marketing = mktOf(server, request, refusal, &owner);
        if (!marketing)
            return refusal;
        SandboxJson *coupon = SandboxMarketing::coupon(*marketing, mktId(request.param(0)));
        if (!coupon)
            return mktCouponGone();
        const SandboxJson body = request.json();
        if (!body.is_object())
            return invalid({{"is_active", {"مقدار نامعتبر است."}}});
        // The pointer leads into the stored list, so a successful mktApply has already saved the
        // change and no further write follows.
        const SandboxJson errors = mktApply(server, owner, *marketing, *coupon, body, false);
        if (!errors.empty())
            return invalid(errors);
        return SandboxResponse::envelope(SandboxMarketing::couponJson(*coupon));
    });

    server.route("DELETE", QStringLiteral("/seller/coupons/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *marketing = mktOf(server, request, refusal);
        if (!marketing)
            return refusal;
        const qint64 id = mktId(request.param(0));
        SandboxJson *coupon = SandboxMarketing::coupon(*marketing, id);
        if (!coupon)
            return mktCouponGone();
        // A count that is null or 0 lets the deletion go ahead.
        if ((*coupon)["used_count"].is_number_integer() && (*coupon)["used_count"].get<qint64>() > 0) {
            SandboxJson error = {{"code", "coupon_used"}, {"message", "این کد تخفیف استفاده شده و قابل حذف نیست."}};
            // Switching off is offered while it would still have an effect: a scheduled coupon
            // gets the offer, an expired or inactive one gets the plain message without
            // "can_deactivate".
            if ((*coupon).value("is_active", true) && SandboxMarketing::couponStatus(*coupon) != "expired") {
                error["message"] = "این کد تخفیف " + SandboxMarketing::persianNumber((*coupon)["used_count"].get<qint64>())
                                   + " بار استفاده شده و حذف نمی‌شود؛ می‌توانید آن را غیرفعال کنید.";
                error["can_deactivate"] = true;
            }
            return SandboxResponse::json(409, {{"error", error}});
        }
        // `coupon` points into this same list and is not to be used once the erase below has run.
        SandboxJson &list = (*marketing)["coupons"];
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)["id"] == id) {
                list.erase(it);
                // Erasing invalidates the iterator, so the loop has to stop here instead of
                // advancing it.
                break;
            }
        return SandboxResponse::envelope(nullptr);
    });
}

SANDBOX_ROUTES(installSellerMarketingRoutes)

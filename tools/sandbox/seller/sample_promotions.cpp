// The sample shop's promotions and their items, and how a stored one is sent.
#include "sandbox_inventory.h"
#include "sandbox_marketing.h"
#include "sandbox_seller.h"

#include <QDateTime>
#include <QString>

#include <cmath>

namespace {
// A negative number gives a time in the past. The text is UTC to the whole second and is fixed
// when it is made, so the sample's sales start and run out as the server keeps running.
std::string promoIsoIn(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(Qt::ISODate).toStdString();
}

// Null, a non-string and text that cannot be parsed all give an invalid time. Callers test
// isValid() and read an invalid one as no limit set.
QDateTime promoWhen(const SandboxJson &value)
{
    if (!value.is_string())
        return QDateTime();
    return QDateTime::fromString(QString::fromStdString(value.get<std::string>()), Qt::ISODate);
}

// Strings, fractions and null give the fallback, so callers can pass an optional field without
// testing it first.
qint64 promoInt(const SandboxJson &value, qint64 fallback = 0)
{
    return value.is_number_integer() ? value.get<qint64>() : fallback;
}

// Narrows the stored type to three values: "fixed" is another word for "amount", and an unknown
// type counts as "percent". Callers can therefore leave their last branch for the one type that
// remains.
std::string promoTypeOf(const SandboxJson &p)
{
    const std::string type = p.value("type", "percent");
    if (type == "fixed")
        return "amount";
    return type == "amount" || type == "free_shipping" ? type : "percent";
}

// The distinct variants of the shop's stock that can be sold (not digital), in order.
SandboxJson promoVariants(SandboxServer &server, const std::string &owner)
{
    // A variant may have a row in several warehouses. The first row supplies the fields and later
    // ones are dropped by comparing with what is already in the list, which is quadratic but fine
    // for a sample.
    SandboxJson out = SandboxJson::array();
    for (const auto &r : SandboxInventory::of(server, owner)["rows"]) {
        if (r.value("is_digital", false))
            continue;
        bool seen = false;
        for (const auto &v : out)
            seen = seen || v["variant_id"] == r["variant_id"];
        if (!seen)
            out.push_back({{"variant_id", r["variant_id"]}, {"product_name", r["product_name"]},
                           {"variant_label", r["variant_label"]}, {"sku", r["sku"]}, {"image", r["image"]},
                           {"price", r["price"]}});
    }
    return out;
}

// The item starts as a copy of the variant's fields, so names, SKU and price sit flat beside the
// item's own. A null special price or quota means none is set. The no_edit mark is written just
// for locked items; promotionItemJson turns it into an action and removes it.
SandboxJson promoItem(qint64 id, const SandboxJson &variant, SandboxJson specialToman, SandboxJson quota, qint64 sold,
                      bool edit = true)
{
    SandboxJson item = variant;
    item["id"] = id;
    item["special_price_toman"] = specialToman;
    item["quota"] = quota;
    item["sold"] = sold;
    if (!edit)
        item["no_edit"] = true;
    return item;
}

SandboxJson promoSample(SandboxServer &server, const std::string &owner)
{
    const SandboxJson variants = promoVariants(server, owner);
    // The index wraps around, so with three variants number 4 is variant 1. The empty test also
    // keeps the remainder from dividing by zero.
    const auto variant = [&variants](size_t i) { return variants.empty() ? SandboxJson::object() : variants[i % variants.size()]; };
    // Prices are stored in tenths of a toman, so the division by 10 comes first, and each step
    // rounds down. A price of 2450000 with 25 off gives 245000 * 75 / 100 = 183750 toman.
    const auto toman = [](const SandboxJson &v, qint64 percentOff) {
        return promoInt(v["price"]) / 10 * (100 - percentOff) / 100;
    };
    SandboxJson list = SandboxJson::array();
    // Lays the given fields over a full set of defaults, so later code can index keys such as
    // "ends_at" and "items" on a const record. Keys without a default, such as "runs_until" and
    // "omit_actions", are carried over and stay absent elsewhere.
    auto add = [&list](SandboxJson p) {
        SandboxJson full = {{"id", 0},           {"name", ""},           {"badge", nullptr},
                            {"color", nullptr},  {"description", nullptr}, {"priority", 0},
                            {"type", "percent"}, {"value", nullptr},    {"value_toman", nullptr},
                            {"max_discount_toman", nullptr}, {"scope", "all"}, {"products", SandboxJson::array()},
                            {"starts_at", nullptr}, {"ends_at", nullptr}, {"is_flash_sale", false},
                            {"stackable_with_coupons", true}, {"is_active", true}, {"items", SandboxJson::array()}};
        for (auto it = p.begin(); it != p.end(); ++it)
            full[it.key()] = it.value();
        list.push_back(full);
    };
    // A flash sale with an end: twelve items over two pages, every kind of item.
    SandboxJson weekend = SandboxJson::array();
    qint64 itemId = 9100;
    // Capped by the number of variants, so the index never wraps here and no variant appears twice
    // in this sale.
    const size_t weekendCount = std::min<size_t>(12, variants.size());
    for (size_t i = 0; i < weekendCount; ++i) {
        const SandboxJson v = variant(i);
        switch (i) {
        case 0: weekend.push_back(promoItem(++itemId, v, toman(v, 25), 20, 7)); break;
        case 1: weekend.push_back(promoItem(++itemId, v, nullptr, nullptr, 3)); break;
        case 2: weekend.push_back(promoItem(++itemId, v, toman(v, 15), 10, 10)); break; // sold out
        case 3: weekend.push_back(promoItem(++itemId, v, nullptr, 50, 12)); break;
        case 4: weekend.push_back(promoItem(++itemId, v, toman(v, 30), 5, 2, false)); break;
        // From the sixth item on, odd positions get a special price and those not divisible by 3
        // get a quota. Position 7 has both, 8 a quota alone, 9 a special price alone and 6
        // neither.
        default: weekend.push_back(promoItem(++itemId, v, i % 2 ? SandboxJson(toman(v, 10)) : SandboxJson(), i % 3 ? SandboxJson(30) : SandboxJson(), qint64(i))); break;
        }
    }
    add({{"id", 8010}, {"name", "فروش ویژهٔ آخر هفته"}, {"badge", "فروش ویژه"}, {"color", "#dc2626"},
         {"priority", 10}, {"value", 20}, {"max_discount_toman", 300000}, {"is_flash_sale", true},
         {"stackable_with_coupons", false}, {"starts_at", promoIsoIn(-86400)}, {"ends_at", promoIsoIn(2 * 86400 + 3 * 3600)},
         {"items", weekend}});
    // A flash sale that runs by the server's clock only: no end, seconds left.
    SandboxJson hourly = SandboxJson::array();
    // Starts at the second variant. With just two variants the second item wraps to variant 0;
    // with one variant there is a single item.
    for (size_t i = 0; i < std::min<size_t>(2, variants.size()); ++i)
        hourly.push_back(promoItem(9200 + qint64(i), variant(i + 1), i == 0 ? SandboxJson(toman(variant(1), 40)) : SandboxJson(),
                                   i == 0 ? SandboxJson(15) : SandboxJson(), qint64(4 * i)));
    // The end is kept in "runs_until", 19200 seconds ahead, while "ends_at" stays null.
    // promotionJson strips the former, so a client learns of the end through seconds_left alone.
    add({{"id", 8009}, {"name", "ساعت طلایی"}, {"badge", "ساعت طلایی"}, {"color", "#7c3aed"}, {"priority", 20},
         {"value", 35}, {"is_flash_sale", true}, {"runs_until", promoIsoIn(5 * 3600 + 20 * 60)}, {"items", hourly}});
    // Starts in five days, which makes it the scheduled case; it is also the one limited to chosen
    // products.
    add({{"id", 8008}, {"name", "جشنوارهٔ بهاره"}, {"badge", "بهار"}, {"color", "#4f46e5"},
         {"description", "تخفیف ثابت روی گوشی‌ها و لوازم جانبی"}, {"type", "amount"}, {"value_toman", 50000},
         {"max_discount_toman", 50000}, {"scope", "products"},
         {"products", SandboxJson::array({{{"id", 6001}, {"name", "گوشی سامسونگ Galaxy A15"}, {"image", nullptr},
                                          {"is_offer", false}, {"category", "گوشی موبایل"}, {"in_stock", true}}})},
         {"starts_at", promoIsoIn(5 * 86400)}, {"ends_at", promoIsoIn(20 * 86400)}});
    add({{"id", 8007}, {"name", "ارسال رایگان زمستانه"}, {"badge", "ارسال رایگان"}, {"color", "#2563eb"},
         {"type", "free_shipping"}, {"priority", 3}, {"starts_at", promoIsoIn(-3 * 86400)}});
    add({{"id", 8006}, {"name", "حراج پاییزه"}, {"badge", "حراج"}, {"color", "#c026d3"}, {"value", 30},
         {"max_discount_toman", 150000}, {"starts_at", promoIsoIn(-40 * 86400)}, {"ends_at", promoIsoIn(-10 * 86400)}});
    // Stored as "fixed" without a value_toman, so promoSummary has to work out the amount from
    // value: 500000 becomes 50000 toman.
    add({{"id", 8005}, {"name", "جشنوارهٔ همکاران"}, {"type", "fixed"}, {"value", 500000}, {"is_active", false},
         {"priority", 1}});
    // Has neither start nor end, so it is live with no time left to show, and it is sent without
    // an "actions" key.
    add({{"id", 8004}, {"name", "تخفیف همیشگی غرفه"}, {"value", 5}, {"omit_actions", true}});
    return list;
}

// Builds the one-line description from the discount, then the number of chosen products, then the
// number of items for a flash sale, joined by middle dots. It reads the stored record, as the
// items are gone from the copy that is sent.
std::string promoSummary(const SandboxJson &p)
{
    using SandboxMarketing::persianNumber;
    const std::string type = promoTypeOf(p);
    std::string out;
    if (type == "percent") {
        out = persianNumber(promoInt(p["value"])) + "٪ تخفیف";
        if (p["max_discount_toman"].is_number_integer())
            out += " تا سقف " + persianNumber(p["max_discount_toman"].get<qint64>()) + " تومان";
    } else if (type == "amount") {
        // The toman amount wins when it is there. Otherwise value is taken as tenths of a toman
        // and divided by 10.
        const qint64 t = p["value_toman"].is_number_integer() ? p["value_toman"].get<qint64>() : promoInt(p["value"]) / 10;
        out = persianNumber(t) + " تومان تخفیف";
    } else {
        out = "ارسال رایگان";
    }
    if (p.value("scope", "all") == "products")
        out += " · فقط " + persianNumber(qint64(p["products"].size())) + " کالای منتخب";
    if (p.value("is_flash_sale", false))
        out += " · " + persianNumber(qint64(p["items"].size())) + " قلم";
    return out;
}
} // namespace

namespace SandboxMarketing {
SandboxJson &promotions(SandboxServer &server, const std::string &owner)
{
    if (!of(server, owner).contains("promotions")) {
        // The sample is made first: making the stock it reads adds to the server's state,
        // which may move the marketing data.
        SandboxJson sample = owner == SandboxSeller::sampleOwner ? promoSample(server, owner) : SandboxJson::array();
        SandboxJson &marketing = of(server, owner);
        marketing["promotions"] = std::move(sample);
        // Both counters start above the sample's ids, the highest being 8010 and 9201, so a new
        // promotion or item cannot clash with one of them.
        marketing["next_promotion_id"] = 8100;
        marketing["next_item_id"] = 9500;
    }
    return of(server, owner)["promotions"];
}

qint64 nextPromotionItemId(SandboxServer &server, const std::string &owner)
{
    // The counter is written along with the sample, so the list must exist before it is read. The
    // reference to the marketing data is taken afterwards, because making the list may move it.
    promotions(server, owner);
    SandboxJson &marketing = of(server, owner);
    const qint64 id = marketing["next_item_id"].get<qint64>();
    // Gives out the old number and stores the next: the first call returns 9500 and leaves 9501.
    marketing["next_item_id"] = id + 1;
    return id;
}

// Returns a pointer into the list itself, so changes through it are kept. It holds until the list
// gains or loses an element, and is null when the id is not found.
SandboxJson *promotion(SandboxJson &list, qint64 id)
{
    for (auto &p : list)
        if (p["id"] == id)
            return &p;
    return nullptr;
}

std::string promotionStatus(const SandboxJson &p)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime ends = promoWhen(p["ends_at"]);
    const QDateTime until = promoWhen(p.value("runs_until", SandboxJson()));
    const QDateTime starts = promoWhen(p["starts_at"]);
    // The order of the tests sets which state wins. An end in the past beats being switched off,
    // and being switched off beats a start in the future, so an inactive sale that has run out
    // reads as "ended". Either end time is enough.
    if ((ends.isValid() && ends < now) || (until.isValid() && until < now))
        return "ended";
    if (!p.value("is_active", true))
        return "inactive";
    if (starts.isValid() && starts > now)
        return "scheduled";
    return "live";
}

// The keys must match what promotionStatus returns, since promotionJson finds its label by them; a
// key missing here would leave a promotion without a status label.
SandboxJson promotionStatuses()
{
    return SandboxJson::array({{{"key", "live"}, {"label", "در حال اجرا"}},
                               {{"key", "scheduled"}, {"label", "زمان‌بندی‌شده"}},
                               {{"key", "ended"}, {"label", "پایان یافته"}},
                               {{"key", "inactive"}, {"label", "غیرفعال"}}});
}

SandboxJson promotionJson(const SandboxJson &p)
{
    // Erasing works on the copy. The status, the item count and the summary are taken from p,
    // which still has the erased fields.
    SandboxJson out = p;
    for (const char *inner : {"omit_actions", "runs_until", "items"})
        out.erase(inner);
    const std::string status = promotionStatus(p);
    const std::string type = promoTypeOf(p);
    // The label follows the narrowed type while "type" goes out as stored, so a "fixed" promotion
    // keeps that word but gets the label of a fixed amount.
    out["type_label"] = type == "amount" ? "مبلغ ثابت" : type == "free_shipping" ? "ارسال رایگان" : "درصدی";
    out["status"] = status;
    for (const auto &s : promotionStatuses())
        if (s["key"] == status)
            out["status_label"] = s["label"];
    out["status_color"] = status == "live" ? "green" : status == "scheduled" ? "blue" : status == "ended" ? "red" : "gray";
    out["live"] = status == "live";
    out["items_count"] = qint64(p["items"].size());
    out["summary"] = promoSummary(p);
    // The time left of a running promotion, by its end or, without one, by the server's own window.
    out["seconds_left"] = nullptr;
    if (status == "live") {
        QDateTime end = promoWhen(p["ends_at"]);
        if (!end.isValid())
            end = promoWhen(p.value("runs_until", SandboxJson()));
        // The clock is read again after the status was decided, and the end may pass in between;
        // the lower bound of 0 keeps a negative number from being sent.
        if (end.isValid())
            out["seconds_left"] = std::max<qint64>(0, QDateTime::currentDateTimeUtc().secsTo(end));
    }
    // An ended promotion can be deleted but no longer edited, nor can its items.
    if (!p.value("omit_actions", false))
        out["actions"] = {{"edit", status != "ended"}, {"delete", true}, {"items", status != "ended"}};
    return out;
}

SandboxJson promotionItemJson(const SandboxJson &item)
{
    SandboxJson out = item;
    out.erase("no_edit");
    const qint64 price = promoInt(item["price"]);
    if (item["special_price_toman"].is_number_integer()) {
        // The special price is stored in toman and the price in tenths of one, so it is brought to
        // the price's unit before the two are compared.
        const qint64 special = item["special_price_toman"].get<qint64>() * 10;
        out["special_price"] = special;
        // Scaling by 1000 before rounding and by 10 after keeps one decimal. A price of 300000 and
        // a special price of 200000 give 333.33, then 333, then 33.3. The test of the price avoids
        // a division by zero.
        out["discount_percent"] = price > 0 ? std::round(double(price - special) * 1000.0 / double(price)) / 10.0 : 0.0;
    } else {
        out["special_price"] = nullptr;
        out["discount_percent"] = nullptr;
    }
    out["actions"] = {{"edit", !item.value("no_edit", false)}, {"delete", true}};
    return out;
}
} // namespace SandboxMarketing

// The sample shop's coupons, and how a stored coupon is sent.
#include "sandbox_marketing.h"

#include "sandbox_seller.h"

#include <QDateTime>
#include <QString>

namespace {
// Gives the UTC time `days` from now as ISO text; negative days lie in the past. Dates set this
// way keep each sample coupon in its intended state whenever the sandbox starts.
std::string marketingIsoIn(qint64 days)
{
    return QDateTime::currentDateTimeUtc().addDays(days).toString(Qt::ISODate).toStdString();
}

// Null or any other value that is not text gives an invalid QDateTime, which couponStatus() reads
// as "no limit on this side".
QDateTime marketingWhen(const SandboxJson &value)
{
    if (!value.is_string())
        return QDateTime();
    return QDateTime::fromString(QString::fromStdString(value.get<std::string>()), Qt::ISODate);
}

SandboxJson marketingProduct(qint64 id, const char *name, const char *category, bool inStock = true)
{
    return {{"id", id}, {"name", name}, {"image", nullptr}, {"is_offer", false},
            {"category", category}, {"in_stock", inStock}};
}

// Makes the coupons with falling ids, 7014 to 7001, all below the 7100 at which of() starts
// "next_id".
SandboxJson marketingSampleCoupons()
{
    const SandboxJson none;
    SandboxJson list = SandboxJson::array();
    // Lays the given fields over a full set of defaults, so each coupon names only what sets it
    // apart. The readers below index keys such as "ends_at" directly on a const object, so every
    // one of them has to be present.
    auto add = [&list](SandboxJson c) {
        SandboxJson full = {{"id", 0},          {"code", ""},          {"name", nullptr},         {"type", "percent"},
                            {"value", nullptr}, {"value_toman", nullptr}, {"min_order_toman", nullptr},
                            {"max_discount_toman", nullptr}, {"usage_limit", nullptr}, {"per_user_limit", nullptr},
                            {"used_count", 0},  {"scope", "all"},      {"products", SandboxJson::array()},
                            {"excluded_products", SandboxJson::array()}, {"starts_at", nullptr},
                            {"ends_at", nullptr}, {"is_active", true}, {"is_public", false},
                            {"first_order_only", false}, {"exclude_discounted", false}};
        // Keys without a default, such as "omit_actions", are carried over as well.
        for (auto it = c.begin(); it != c.end(); ++it)
            full[it.key()] = it.value();
        list.push_back(full);
    };
    add({{"id", 7014}, {"code", "NOWRUZ1404"}, {"name", "جشنواره نوروز"}, {"value", 15},
         {"max_discount_toman", 50000}, {"min_order_toman", 200000}, {"usage_limit", 500}, {"used_count", 138},
         {"starts_at", marketingIsoIn(-10)}, {"ends_at", marketingIsoIn(20)}, {"is_public", true}});
    add({{"id", 7013}, {"code", "WELCOME50"}, {"name", "خوش‌آمد خریداران تازه"}, {"type", "amount"},
         {"value_toman", 50000}, {"min_order_toman", 300000}, {"per_user_limit", 1}, {"first_order_only", true}});
    add({{"id", 7012}, {"code", "FREESHIP"}, {"name", "ارسال رایگان بالای ۳۰۰ هزار"}, {"type", "free_shipping"},
         {"min_order_toman", 300000}, {"used_count", 42}, {"is_public", true}});
    add({{"id", 7011}, {"code", "SPRING25"}, {"name", "حراج بهاره"}, {"value", 25}, {"max_discount_toman", 100000},
         {"usage_limit", 200}, {"starts_at", marketingIsoIn(10)}, {"ends_at", marketingIsoIn(40)}});
    // Stored with the type "fixed" and no "value_toman", so the summary takes a tenth of the
    // value: 1000000 reads as 100,000 toman.
    add({{"id", 7010}, {"code", "VIP-CLUB"}, {"name", "باشگاه مشتریان ویژه"}, {"type", "fixed"}, {"value", 1000000},
         {"used_count", 3}, {"is_active", false}, {"per_user_limit", 2}});
    add({{"id", 7009}, {"code", "TEHRAN10"}, {"value", 10}, {"omit_actions", true}});
    add({{"id", 7008}, {"code", "MOBILE-7"}, {"name", "تخفیف گوشی و لوازم جانبی"}, {"value", 7},
         {"max_discount_toman", 400000}, {"scope", "products"},
         {"products", SandboxJson::array({marketingProduct(6001, "گوشی سامسونگ Galaxy A15", "گوشی موبایل"),
                                          marketingProduct(6002, "قاب سیلیکونی گلکسی S15", "لوازم جانبی موبایل")})},
         {"usage_limit", 100}, {"used_count", 37}, {"ends_at", marketingIsoIn(5)}});
    // Still flagged active, but its end has passed, so it is reported as expired.
    add({{"id", 7007}, {"code", "YALDA1403"}, {"name", "شب یلدا"}, {"value", 20}, {"max_discount_toman", 80000},
         {"usage_limit", 100}, {"used_count", 96}, {"starts_at", marketingIsoIn(-90)}, {"ends_at", marketingIsoIn(-60)}});
    add({{"id", 7006}, {"code", "GIFT200"}, {"name", "کارت هدیه همکاران"}, {"type", "amount"}, {"value_toman", 200000},
         {"usage_limit", 20}, {"is_active", false}});
    add({{"id", 7005}, {"code", "BLACKFRIDAY"}, {"name", "جمعه سیاه"}, {"value", 30}, {"max_discount_toman", 150000},
         {"usage_limit", 10}, {"used_count", 10}, {"starts_at", marketingIsoIn(-30)}, {"ends_at", marketingIsoIn(-27)}});
    add({{"id", 7004}, {"code", "SUMMER-SHIP"}, {"name", "ارسال رایگان تابستان"}, {"type", "free_shipping"},
         {"starts_at", marketingIsoIn(60)}, {"ends_at", marketingIsoIn(150)}, {"is_public", true}});
    add({{"id", 7003}, {"code", "BOOKLOVER"}, {"value", 12}, {"min_order_toman", 150000}, {"exclude_discounted", true}});
    add({{"id", 7002}, {"code", "APP-ONLY"}, {"name", "فقط در اپلیکیشن"}, {"type", "amount"}, {"value_toman", 30000},
         {"usage_limit", 1000}, {"used_count", 412}, {"is_public", true}});
    add({{"id", 7001}, {"code", "LOYAL-5"}, {"name", "وفاداری"}, {"value", 5}, {"used_count", 250},
         {"starts_at", marketingIsoIn(-200)}, {"ends_at", marketingIsoIn(-100)}});
    return list;
}

// Reduces the stored type to the three that the labels and summary know: "fixed" counts as
// "amount", and a missing or unknown type as "percent".
std::string marketingTypeOf(const SandboxJson &c)
{
    const std::string type = c.value("type", "percent");
    if (type == "fixed")
        return "amount";
    return type == "amount" || type == "free_shipping" ? type : "percent";
}

// Null, text and fractions give the fallback instead of the exception that a plain get() may
// throw.
qint64 marketingInt(const SandboxJson &value, qint64 fallback = 0)
{
    return value.is_number_integer() ? value.get<qint64>() : fallback;
}

// Builds the one-line description: the discount first, then the minimum order and the number of
// chosen products where they apply. Coupon 7014 gives 15 percent, a cap of 50,000 toman and a
// minimum of 200,000; a cap is mentioned for percentages only.
std::string marketingSummary(const SandboxJson &c)
{
    using SandboxMarketing::persianNumber;
    const std::string type = marketingTypeOf(c);
    std::string out;
    if (type == "percent") {
        out = persianNumber(marketingInt(c["value"])) + "٪ تخفیف";
        if (c["max_discount_toman"].is_number_integer())
            out += " تا سقف " + persianNumber(c["max_discount_toman"].get<qint64>()) + " تومان";
    } else if (type == "amount") {
        // "value_toman" wins when it is set; otherwise "value" is divided by ten.
        const qint64 toman = c["value_toman"].is_number_integer() ? c["value_toman"].get<qint64>() : marketingInt(c["value"]) / 10;
        out = persianNumber(toman) + " تومان تخفیف";
    } else {
        out = "ارسال رایگان";
    }
    if (c["min_order_toman"].is_number_integer())
        out += " · حداقل خرید " + persianNumber(c["min_order_toman"].get<qint64>()) + " تومان";
    if (c.value("scope", "all") == "products")
        out += " · فقط " + persianNumber(qint64(c["products"].size())) + " کالای منتخب";
    return out;
}
} // namespace

namespace SandboxMarketing {
// Writes a number in Persian digits, grouped by thousands. The sign is taken off first, so that
// the loop meets digits only, and is put back as a plain minus.
std::string persianNumber(qint64 value)
{
    const QString digits = QString::number(value < 0 ? -value : value);
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever a multiple of three digits remains: for 50000 that is
        // before the third digit, giving 50 and 000. The test i > 0 keeps 100000 from starting
        // with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QChar(0x066C);
        // The Persian digits follow one another from U+06F0, so adding the digit's value gives its
        // character.
        out += QChar(0x06F0 + digits.at(i).digitValue());
    }
    return (value < 0 ? "-" : "") + out.toStdString();
}

// Finds an owner's coupons, making them on first use: the samples for the sample shop, an empty
// list for others. The very first call may add "marketing" to the seller object, so references to
// that object's other members should not be held across it.
SandboxJson &of(SandboxServer &server, const std::string &owner)
{
    SandboxJson &all = server.state()["seller"]["marketing"];
    if (!all.contains(owner)) {
        const bool sample = owner == SandboxSeller::sampleOwner;
        all[owner] = {{"coupons", sample ? marketingSampleCoupons() : SandboxJson::array()}, {"next_id", 7100}};
    }
    return all[owner];
}

// Returns null when no coupon has the id. The pointer leads into the array and does not outlast
// adding or removing coupons.
SandboxJson *coupon(SandboxJson &marketing, qint64 id)
{
    for (auto &c : marketing["coupons"])
        if (c["id"] == id)
            return &c;
    return nullptr;
}

// The order of the tests sets which state wins: a coupon that has ended is "expired" even when
// switched off, and one switched off is "inactive" even when its start lies ahead. The usage limit
// is not looked at, so a coupon used 100 times out of 100 can still be "active".
std::string couponStatus(const SandboxJson &c)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime ends = marketingWhen(c["ends_at"]);
    const QDateTime starts = marketingWhen(c["starts_at"]);
    if (ends.isValid() && ends < now)
        return "expired";
    if (!c.value("is_active", true))
        return "inactive";
    if (starts.isValid() && starts > now)
        return "scheduled";
    return "active";
}

// The keys must match what couponStatus() returns, as couponJson() looks up its label here and
// sends none for a key it cannot find.
SandboxJson couponStatuses()
{
    return SandboxJson::array({{{"key", "active"}, {"label", "فعال"}},
                               {{"key", "scheduled"}, {"label", "زمان‌بندی‌شده"}},
                               {{"key", "expired"}, {"label", "منقضی"}},
                               {{"key", "inactive"}, {"label", "غیرفعال"}}});
}

// Works on a copy, so the derived fields never get into the stored coupon. "type" goes out as
// stored, while its label follows the reduced type: coupon 7010 is sent as "fixed" with the label
// for a fixed amount.
SandboxJson couponJson(const SandboxJson &c)
{
    SandboxJson out = c;
    out.erase("omit_actions");
    const std::string status = couponStatus(c);
    const std::string type = marketingTypeOf(c);
    out["type_label"] = type == "amount" ? "مبلغ ثابت" : type == "free_shipping" ? "ارسال رایگان" : "درصدی";
    out["status"] = status;
    for (const auto &s : couponStatuses())
        if (s["key"] == status)
            out["status_label"] = s["label"];
    out["status_color"] = status == "active" ? "green" : status == "scheduled" ? "blue" : status == "expired" ? "red" : "gray";
    out["summary"] = marketingSummary(c);
    // A used coupon can be switched off but not deleted, and an unused one the reverse. Coupon
    // 7014, used 138 times, offers edit and deactivate; 7011, unused, offers edit and delete;
    // 7007, used and expired, offers nothing.
    const bool used = marketingInt(c["used_count"]) > 0;
    if (!c.value("omit_actions", false))
        out["actions"] = {{"edit", status != "expired"},
                          {"delete", !used},
                          {"deactivate", used && status != "expired" && c.value("is_active", true)}};
    return out;
}
} // namespace SandboxMarketing

// The shop's paid product ads: the placements and products on offer, the price of a
// request (a quote) against the wallet the dashboard shows (GET "/seller/balance"), a
// purchase paid from that wallet once per idempotency key, the ads by status with
// their metrics, and a cancellation that gives the unstarted days back.
//
// Placements: "category_top" (50,000 toman a day, only for a product with a main
// category), "search" (30,000 toman a day) and "home" (not on sale now). Products: 42
// (with a category), 43 (an offer), 44 (without a category) and 45 (out of stock).
// Ads of the sample shop: one or more in each status (pending, scheduled, active,
// ended, rejected with a reason, cancelled with its refund), with impressions, clicks
// and the click-through rate; pending, scheduled and active ones may be cancelled.
// The day of the request's start counts as used when an ad is cancelled.
//
// Test hooks in state()["seller"]["ads"][owner]: "enabled" (false: the list's meta
// says buying is off, the options too), "forbidden" (true: the options answer 403
// with "feature" "ads"), "wallet_toman" (true: wallets are sent as
// "available_toman"), "today" (the server's Tehran date, "2024-03-20"), "max_days",
// "require_approval", "drop_purchase_answers" (the next n purchases are carried out,
// or recognised by their key, but their answers dropped), "keys" (the purchases by
// idempotency key) and "purchases" (how many were carried out).
#include "../sandbox_server.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>
#include <algorithm>

namespace {
constexpr int kAdsPerPage = 10;

std::string adJalali(const QDate &date)
{
    // Days before each month in a common year, indexed by month minus one, so the date passed in
    // must be valid: an invalid QDate has month 0.
    static const int breaks[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int gy = date.year(), gm = date.month(), gd = date.day();
    // From March on, the leap count includes the current year, so that year's 29 February is added
    // by the leap terms below and not by the table.
    const int gy2 = gm > 2 ? gy + 1 : gy;
    // A running day number, split below into 33-year cycles of 12053 days (33 * 365 + 8) and then
    // 4-year groups of 1461. For 2024-03-20 it is 1094997: 90 cycles leave 10227, which is exactly
    // 7 groups, so the year is 1375 + 28 = 1403 with 0 days over, giving 1403/01/01.
    long days = 355666 + 365L * gy + (gy2 + 3) / 4 - (gy2 + 99) / 100 + (gy2 + 399) / 400 + gd + breaks[gm - 1];
    int jy = int(-1595 + 33 * (days / 12053));
    days %= 12053;
    jy += int(4 * (days / 1461));
    days %= 1461;
    // The first year of a group is the long one, with days 0 to 365. Past it, one day is taken off
    // so that the remaining years divide evenly by 365.
    if (days > 365) {
        jy += int((days - 1) / 365);
        days = (days - 1) % 365;
    }
    // The first six months have 31 days, 186 in all, and the later ones are counted in 30s. The
    // day number starts at 0, hence the 1 added to both month and day.
    const int jm = days < 186 ? int(1 + days / 31) : int(7 + (days - 186) / 30);
    const int jd = days < 186 ? int(1 + days % 31) : int(1 + (days - 186) % 30);
    return QString::asprintf("%04d/%02d/%02d", jy, jm, jd).toStdString();
}

// Tehran midnight of the day, as the wire's instant.
std::string adInstant(const QDate &day)
{
    // The offset is fixed, with no daylight saving, and matches the 12600 seconds adToday adds to
    // UTC. Both have to change together, or an ad would begin at a different moment than the day
    // switches.
    return (day.toString(Qt::ISODate) + QStringLiteral("T00:00:00+03:30")).toStdString();
}

SandboxJson adPlacements()
{
    // Prices are in the wire's unit, ten to a toman. An entry without "available" counts as on
    // sale, which is why adRead reads that member with a default of true.
    return SandboxJson::array({
        {{"key", "category_top"}, {"label", "بالای فهرست دسته"}, {"daily_price", 500000}, {"available", true}, {"needs_category", true}},
        {{"key", "search"}, {"label", "نتایج جستجو"}, {"daily_price", 300000}},
        {{"key", "home"}, {"label", "صفحهٔ اصلی"}, {"daily_price", 2000000}, {"available", false}},
    });
}

SandboxJson adProducts()
{
    // A product without a category carries an explicit null, so adRecord can read "category" from
    // each of them without checking that the member is there.
    return SandboxJson::array({
        {{"id", 42}, {"name", "هدفون بی‌سیم نوا مدل ۲۰۰"}, {"image", nullptr}, {"is_offer", false},
         {"category", {{"id", 12}, {"name", "هدفون و هندزفری"}}}, {"in_stock", true}},
        {{"id", 43}, {"name", "گوشی موبایل سامسونگ گلکسی A55"}, {"image", nullptr}, {"is_offer", true},
         {"category", {{"id", 3}, {"name", "گوشی موبایل"}}}, {"in_stock", true}},
        {{"id", 44}, {"name", "دفترچه یادداشت دست‌ساز"}, {"image", nullptr}, {"is_offer", false}, {"category", nullptr}, {"in_stock", true}},
        {{"id", 45}, {"name", "کتری برقی استیل"}, {"image", nullptr}, {"is_offer", false},
         {"category", {{"id", 21}, {"name", "لوازم آشپزخانه"}}}, {"in_stock", false}},
    });
}

// Returns a pointer into the given list, or null when nothing matches. The list must outlive the
// pointer, so a temporary such as adProducts() can't be passed directly if the result is kept.
// Items are read through a const reference, so each one must have the key.
const SandboxJson *adFind(const SandboxJson &list, const SandboxJson &id, const char *key)
{
    for (const SandboxJson &item : list)
        if (item[key] == id)
            return &item;
    return nullptr;
}

struct AdStatusInfo {
    const char *key;
    const char *label;
    const char *color;
};
// The order matters twice: the list route sends its "statuses" in this order, and the first entry
// is what adStatusInfo falls back to for an unknown key.
const AdStatusInfo kAdStatuses[] = {
    {"pending", "در انتظار تأیید", "amber"}, {"scheduled", "زمان‌بندی شده", "blue"}, {"active", "فعال", "green"},
    {"ended", "پایان یافته", "grey"},       {"rejected", "رد شده", "red"},           {"cancelled", "لغو شده", "grey"},
};

const AdStatusInfo &adStatusInfo(const std::string &key)
{
    for (const AdStatusInfo &s : kAdStatuses)
        if (key == s.key)
            return s;
    return kAdStatuses[0];
}

// Filled by adShopOf and good for the current request. Neither pointer owns anything: both point
// into the server's state, so no member may be added beside these records while they are held.
// Adding members inside them is fine.
struct AdShop {
    SandboxJson *ads = nullptr;     // state()["seller"]["ads"][owner]
    SandboxJson *balance = nullptr; // the dashboard's wallet
};

// The one source of the current day for validation, statuses and refunds, so setting the "today"
// hook shifts them together. A missing, non-string or unparsable hook falls back to the clock.
QDate adToday(const AdShop &shop)
{
    const SandboxJson t = shop.ads->value("today", SandboxJson());
    if (t.is_string()) {
        const QDate d = QDate::fromString(QString::fromStdString(t.get<std::string>()), Qt::ISODate);
        if (d.isValid())
            return d;
    }
    // Tehran is 3.5 hours ahead of UTC, so 21:00 UTC already belongs to the next day there
    // (00:30).
    return QDateTime::currentDateTimeUtc().addSecs(12600).date();
}

// Whole days of the ad not begun by today (today counts as used).
qint64 adUnstartedDays(const SandboxJson &ad, const QDate &today)
{
    const QDate start = QDate::fromString(QString::fromStdString(ad["start_date"].get<std::string>()), Qt::ISODate);
    const qint64 days = ad["days"].get<qint64>();
    // Both ends are clamped: an ad starting tomorrow has used 0 days, and one long past has used
    // all of them, not more. A 7-day ad begun two days ago has used 2 + 1 = 3, leaving 4.
    const qint64 used = std::clamp<qint64>(start.daysTo(today) + 1, 0, days);
    return days - used;
}

// The ad as the answers give it, its status and refund worked out for today.
SandboxJson adView(const SandboxJson &stored, const QDate &today)
{
    // Works on a copy, so the stored record keeps its raw status and start date and the view can
    // be worked out afresh on any day.
    SandboxJson ad = stored;
    const std::string status = ad["status"].get<std::string>();
    const QDate start = QDate::fromString(QString::fromStdString(ad["start_date"].get<std::string>()), Qt::ISODate);
    const qint64 days = ad["days"].get<qint64>();
    const QDate end = start.addDays(days - 1);
    std::string shown = status;
    // Only these two stored statuses follow the calendar; pending, rejected and cancelled stay as
    // stored whatever the day. A 14-day ad stored as "active" that began 40 days ago is therefore
    // shown as "ended".
    if (status == "scheduled" || status == "active")
        shown = today < start ? "scheduled" : (today > end ? "ended" : "active");
    const AdStatusInfo &info = adStatusInfo(shown);
    const bool open = shown == "pending" || shown == "scheduled" || shown == "active";
    // The price per day is recovered from the stored cost, so a refund follows what was paid. The
    // max guards against dividing by zero.
    const qint64 daily = ad["cost"].get<qint64>() / std::max<qint64>(1, days);
    ad["status"] = shown;
    ad["status_label"] = info.label;
    ad["status_color"] = info.color;
    ad["starts_at"] = adInstant(start);
    // The end instant is exclusive, the midnight after the last day, while the Jalali end date
    // below names the last day itself.
    ad["ends_at"] = adInstant(end.addDays(1));
    ad["start_date_jalali"] = adJalali(start);
    ad["end_date_jalali"] = adJalali(end);
    // An ad that is pending or scheduled gives its whole cost back, a running one only its
    // unstarted days, and a closed one nothing. A 7-day ad of 3,500,000 on its third day gives
    // 500,000 * 4 = 2,000,000.
    ad["refundable"] = !open ? 0 : (shown == "active" ? daily * adUnstartedDays(stored, today) : ad["cost"].get<qint64>());
    ad["actions"] = {{"cancel", open}};
    // The raw start date is for the stored record; answers carry the instants and Jalali dates
    // instead. Code that needs it must use the stored ad, not a view.
    ad.erase("start_date");
    ad.erase("key");
    return ad;
}

// Builds the stored form of an ad, for samples and purchases alike. The placement and product must
// exist in the lists, since the lookups are dereferenced unchecked; purchases meet this by passing
// adRead first.
SandboxJson adRecord(qint64 id, const char *placement, qint64 productId, const QDate &start, qint64 days, const char *status,
                     qint64 impressions, qint64 clicks)
{
    const SandboxJson placements = adPlacements(), products = adProducts();
    const SandboxJson &p = *adFind(placements, placement, "key");
    const SandboxJson &product = *adFind(products, productId, "id");
    // A percentage with one decimal: 434 clicks in 18450 impressions give 23.52, rounded to 24, so
    // 2.4. An ad without impressions gets 0 instead of a division by zero.
    const double ctr = impressions > 0 ? std::round(1000.0 * double(clicks) / double(impressions)) / 10.0 : 0.0;
    return {{"id", id},
            {"placement", placement},
            {"placement_label", p["label"]},
            {"category", product["category"]},
            {"product", product},
            {"start_date", start.toString(Qt::ISODate).toStdString()},
            {"days", days},
            {"cost", p["daily_price"].get<qint64>() * days},
            {"refunded_amount", 0},
            {"status", status},
            {"reason", nullptr},
            {"impressions", impressions},
            {"clicks", clicks},
            {"ctr", ctr},
            {"notice", nullptr}};
}

// Dates are set relative to the day the samples are made and then stay fixed, so a later "today"
// moves the ads through their statuses. Newest comes first, the order purchases keep by inserting
// at the front.
SandboxJson adSamples(const QDate &today)
{
    SandboxJson list = SandboxJson::array();
    list.push_back(adRecord(9012, "category_top", 42, today.addDays(-2), 7, "active", 18450, 434));
    list.push_back(adRecord(9011, "search", 43, today, 3, "active", 2210, 52));
    list.push_back(adRecord(9010, "search", 45, today.addDays(4), 10, "scheduled", 0, 0));
    list.push_back(adRecord(9009, "category_top", 43, today.addDays(1), 5, "pending", 0, 0));
    list.push_back(adRecord(9008, "search", 42, today.addDays(-40), 14, "active", 96300, 2263));
    SandboxJson rejected = adRecord(9007, "category_top", 44, today.addDays(-6), 3, "rejected", 0, 0);
    rejected["reason"] = "این کالا دستهٔ اصلی ندارد.";
    rejected["refunded_amount"] = rejected["cost"];
    list.push_back(rejected);
    SandboxJson cancelled = adRecord(9006, "search", 42, today.addDays(-20), 10, "cancelled", 4100, 61);
    // Six unstarted days of ten at 300,000 each, as if cancelled on its fourth day.
    cancelled["refunded_amount"] = 1800000;
    list.push_back(cancelled);
    return list;
}

// Each route calls this first. On false, refusal holds the answer to send and shop must not be
// used; on true, both pointers are set and the owner's ads have a list, keys and counters.
bool adShopOf(SandboxServer &server, const SandboxRequest &request, AdShop &shop, SandboxResponse &refusal)
{
    const std::string owner = SandboxSeller::shopOf(server, request, refusal);
    if (owner.empty())
        return false;
    // (Every record this route touches is made before any is held: a member added
    // moves its siblings.)
    SandboxJson &seller = server.state()["seller"];
    if (!seller.contains("ads"))
        seller["ads"] = SandboxJson::object();
    if (!seller["ads"].contains(owner))
        seller["ads"][owner] = SandboxJson::object();
    // The figures are looked up through a const view because indexing a missing member of a
    // mutable object would create it, and an account without a wallet would then seem to have one.
    const SandboxJson &readable = seller;
    const auto figures = readable.find("figures");
    if (figures == readable.end() || !figures->contains(owner) || !(*figures)[owner].contains("balance")) {
        refusal = SandboxResponse::error(403, QStringLiteral("forbidden"), QStringLiteral("این حساب فروشگاهی ندارد."));
        return false;
    }
    SandboxJson &ads = seller["ads"][owner];
    // Set before the samples are made, because adToday reads the hook through this pointer.
    shop.ads = &ads;
    // Seeding happens once per owner, and depends on the list alone, so hooks set before the first
    // request survive and already apply to the samples. New ids start at 9100, above the sample
    // ones.
    if (!ads.contains("list")) {
        ads["list"] = owner == SandboxSeller::sampleOwner ? adSamples(adToday(shop)) : SandboxJson::array();
        ads["keys"] = SandboxJson::object();
        ads["purchases"] = 0;
        ads["next_id"] = 9100;
    }
    shop.balance = &seller["figures"][owner]["balance"];
    return true;
}

// A missing or non-integer balance counts as 0, so a purchase is then refused for lack of funds.
qint64 adWallet(const AdShop &shop)
{
    const SandboxJson v = shop.balance->value("available", SandboxJson());
    return v.is_number_integer() ? v.get<qint64>() : 0;
}

// The amount is negative for a purchase and positive for a refund. Nothing here checks that the
// money suffices, so the caller must compare with adWallet first.
void adMoveWallet(AdShop &shop, qint64 by)
{
    SandboxJson &b = *shop.balance;
    b["available"] = b.value("available", qint64(0)) + by;
    // The withdrawable part stops at zero: paying 1,500,000 with 1,000,000 withdrawable leaves 0,
    // not a negative figure.
    b["withdrawable"] = std::max<qint64>(0, b.value("withdrawable", qint64(0)) + by);
}

SandboxJson adWalletJson(const AdShop &shop)
{
    // The hook changes the member's name along with the unit, so a reader can tell which one it
    // got.
    if (shop.ads->value("wallet_toman", false) == true)
        return {{"available_toman", adWallet(shop) / 10}};
    return {{"available", adWallet(shop)}};
}

// The limit the options announce and adRead enforces, kept in one place so the two agree. Anything
// but an integer means 30.
int adMaxDays(const AdShop &shop)
{
    const SandboxJson v = shop.ads->value("max_days", SandboxJson(30));
    return v.is_number_integer() ? v.get<int>() : 30;
}

// The request checked as a quote and a purchase check it: the placement, the product,
// the start day and the days; the refusal with the field messages otherwise.
struct AdAsk {
    const SandboxJson *placement = nullptr;
    SandboxJson product;
    QDate start;
    qint64 days = 0;
};

// Checks all four fields before answering, so one refusal can carry several messages. It changes
// nothing in the shop, which lets a quote and a purchase share it.
bool adRead(const AdShop &shop, const SandboxJson &body, AdAsk &ask, SandboxResponse &refusal)
{
    static const SandboxJson placements = adPlacements();
    const SandboxJson products = adProducts();
    SandboxJson fields = SandboxJson::object();
    // Stands in for an absent member, so that a missing field, or a body that isn't an object,
    // goes down the same path as one of the wrong type. The const body must not be indexed by a
    // missing key.
    const SandboxJson none;
    const SandboxJson &key = body.is_object() && body.contains("placement") ? body["placement"] : none;
    ask.placement = key.is_string() ? adFind(placements, key, "key") : nullptr;
    if (!ask.placement || (*ask.placement).value("available", true) != true)
        fields["placement"] = {"این جایگاه در حال حاضر قابل خرید نیست."};
    const SandboxJson &pid = body.is_object() && body.contains("product_id") ? body["product_id"] : none;
    const SandboxJson *product = pid.is_number_integer() ? adFind(products, pid, "id") : nullptr;
    if (!product)
        fields["product_id"] = {"کالا را انتخاب کنید."};
    else
        ask.product = *product;
    const SandboxJson &day = body.is_object() && body.contains("start_date") ? body["start_date"] : none;
    // A value that isn't a string becomes an invalid date, which gets the first message below; a
    // valid but past day gets the second. Today itself is accepted.
    ask.start = day.is_string() ? QDate::fromString(QString::fromStdString(day.get<std::string>()), Qt::ISODate) : QDate();
    if (!ask.start.isValid())
        fields["start_date"] = {"روز شروع معتبر نیست."};
    else if (ask.start < adToday(shop))
        fields["start_date"] = {"روز شروع نمی‌تواند پیش از امروز باشد."};
    const SandboxJson &days = body.is_object() && body.contains("days") ? body["days"] : none;
    // Only a JSON integer counts: "7" as a string becomes 0 and fails the range check, whose two
    // ends are both allowed.
    ask.days = days.is_number_integer() ? days.get<qint64>() : 0;
    if (ask.days < 1 || ask.days > adMaxDays(shop))
        fields["days"] = {"تعداد روز باید بین ۱ و " + std::to_string(adMaxDays(shop)) + " باشد."};
    if (fields.empty())
        return true;
    refusal = SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("اطلاعات تبلیغ کامل نیست."), fields);
    return false;
}

// On unless the hook turns it off. It decides whether a purchase is stored as "pending", which the
// calendar doesn't move, or as "scheduled", which it does.
bool adNeedsApproval(const AdShop &shop)
{
    return shop.ads->value("require_approval", true) == true;
}
} // namespace

static void installSellerAdsRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("/seller/ads"), [&server](const SandboxRequest &request) {
        AdShop shop;
        SandboxResponse refusal;
        if (!adShopOf(server, request, shop, refusal))
            return refusal;
        const QDate today = adToday(shop);
        const std::string status = request.queryValue(QStringLiteral("status")).toStdString();
        // Every status starts at 0, so the answer names them all, even those without ads.
        SandboxJson counts = {{"all", 0}};
        for (const AdStatusInfo &s : kAdStatuses)
            counts[s.key] = 0;
        SandboxJson chosen = SandboxJson::array();
        // Counts cover all the shop's ads, while the filter narrows only the chosen ones. Both use
        // the status worked out for today, so "ended" finds ads stored as "active".
        for (const SandboxJson &stored : (*shop.ads)["list"]) {
            SandboxJson ad = adView(stored, today);
            counts["all"] = counts["all"].get<int>() + 1;
            counts[ad["status"].get<std::string>()] = counts[ad["status"].get<std::string>()].get<int>() + 1;
            if (status.empty() || ad["status"] == status)
                chosen.push_back(ad);
        }
        // A missing or non-numeric page parses as 0 and is raised to 1.
        const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
        const int total = int(chosen.size());
        // Rounds up: 11 ads make (11 + 9) / 10 = 2 pages, and an empty list still has one. A page
        // past the last gives empty data, not an error.
        const int lastPage = std::max(1, (total + kAdsPerPage - 1) / kAdsPerPage);
        SandboxJson data = SandboxJson::array();
        for (int i = (page - 1) * kAdsPerPage; i < std::min(total, page * kAdsPerPage); ++i)
            data.push_back(chosen.at(size_t(i)));
        SandboxJson statuses = SandboxJson::array();
        for (const AdStatusInfo &s : kAdStatuses)
            statuses.push_back({{"key", s.key}, {"label", s.label}});
        return SandboxResponse::envelope(
            data, {{"pagination", {{"current_page", page}, {"last_page", lastPage}, {"per_page", kAdsPerPage}, {"total", total}}},
                   {"statuses", statuses},
                   {"counts", counts},
                   {"enabled", shop.ads->value("enabled", true)},
                   {"wallet", adWalletJson(shop)}});
    });

    server.route("GET", QStringLiteral("/seller/ads/options"), [&server](const SandboxRequest &request) {
        AdShop shop;
        SandboxResponse refusal;
        if (!adShopOf(server, request, shop, refusal))
            return refusal;
        // Written out by hand to carry "feature", which sets this refusal apart from the plain 403
        // adShopOf gives an account without a shop.
        if (shop.ads->value("forbidden", false) == true)
            return SandboxResponse::json(
                403, {{"error",
                       {{"code", "forbidden"}, {"message", "تبلیغات کالا در پلن فعلی غرفه فعال نیست."}, {"feature", "ads"}}}});
        return SandboxResponse::envelope({{"enabled", shop.ads->value("enabled", true)},
                                          {"require_approval", adNeedsApproval(shop)},
                                          {"max_days", adMaxDays(shop)},
                                          {"today", adToday(shop).toString(Qt::ISODate).toStdString()},
                                          {"placements", adPlacements()},
                                          {"products", adProducts()},
                                          {"wallet", adWalletJson(shop)}});
    });

    server.route("POST", QStringLiteral("/seller/ads/quote"), [&server](const SandboxRequest &request) {
        AdShop shop;
        SandboxResponse refusal;
        if (!adShopOf(server, request, shop, refusal))
            return refusal;
        AdAsk ask;
        if (!adRead(shop, request.json(), ask, refusal))
            return refusal;
        // The price comes from the server's own list, by the same sum as the purchase. Three days
        // of "search" from 2024-03-20 cost 900,000 and end at midnight on 2024-03-23. Too small a
        // wallet is still a normal answer here, with "sufficient_balance" false.
        const qint64 daily = (*ask.placement)["daily_price"].get<qint64>();
        const qint64 cost = daily * ask.days;
        return SandboxResponse::envelope({{"placement_label", (*ask.placement)["label"]},
                                          {"starts_at", adInstant(ask.start)},
                                          {"ends_at", adInstant(ask.start.addDays(ask.days))},
                                          {"days", ask.days},
                                          {"daily_price", daily},
                                          {"cost", cost},
                                          {"wallet_available", adWallet(shop)},
                                          {"sufficient_balance", cost <= adWallet(shop)},
                                          {"needs_approval", adNeedsApproval(shop)}});
    });

    server.route("POST", QStringLiteral("/seller/ads"), [&server](const SandboxRequest &request) {
        AdShop shop;
        SandboxResponse refusal;
        if (!adShopOf(server, request, shop, refusal))
            return refusal;
        SandboxJson &state = *shop.ads;
        // Wraps answers to purchases that were carried out or recognised; refusals bypass it and
        // don't use up the hook. The work must be finished before the call, so that a retry with
        // the same key finds it recorded.
        auto lost = [&state](SandboxResponse answer) {
            SandboxJson &drops = state["drop_purchase_answers"];
            if (drops.is_number_integer() && drops.get<int>() > 0) {
                drops = drops.get<int>() - 1;
                return SandboxResponse::dropped();
            }
            return answer;
        };
        const std::string key = request.header("Idempotency-Key").toStdString();
        const SandboxJson body = request.json();
        // Comes before validation and the balance check, so a retry succeeds even if the start day
        // has since passed or the first attempt emptied the wallet. Without a key, each request is
        // a new purchase.
        if (!key.empty() && state["keys"].contains(key)) {
            const SandboxJson &made = state["keys"][key];
            // Bodies are compared as parsed JSON, so whitespace doesn't matter, but a changed
            // value under the same key is refused without charging.
            if (made["body"] != body)
                return SandboxResponse::error(422, QStringLiteral("idempotency_mismatch"),
                                              QStringLiteral("این کلید برای درخواست دیگری به کار رفته است."));
            // Replays the saved answer and wallet as they stood at the purchase, not as they are
            // now.
            return lost(SandboxResponse::envelope(made["answer"], made["meta"]));
        }
        AdAsk ask;
        if (!adRead(shop, body, ask, refusal))
            return refusal;
        const qint64 cost = (*ask.placement)["daily_price"].get<qint64>() * ask.days;
        // A wallet exactly equal to the cost is enough. This refusal isn't saved under the key, so
        // the same key can be tried again after a top-up.
        if (cost > adWallet(shop))
            return SandboxResponse::json(
                422, {{"error",
                       {{"code", "insufficient_balance"},
                        {"reason", "insufficient_balance"},
                        {"message", "موجودی کیف پول غرفه برای این تبلیغ کافی نیست."},
                        {"required_toman", cost / 10},
                        {"available", adWallet(shop)}}}});
        // The first change to the shop: all refusals are behind this point, so a refused request
        // leaves the wallet and the list untouched.
        adMoveWallet(shop, -cost);
        const qint64 id = state["next_id"].get<qint64>();
        state["next_id"] = id + 1;
        SandboxJson stored = adRecord(id, (*ask.placement)["key"].get<std::string>().c_str(), ask.product["id"].get<qint64>(),
                                      ask.start, ask.days, adNeedsApproval(shop) ? "pending" : "scheduled", 0, 0);
        state["list"].insert(state["list"].begin(), stored);
        // The buyer sees the worked-out status: with approval off, an ad starting today is stored
        // as "scheduled" but answered as "active".
        SandboxJson answer = adView(stored, adToday(shop));
        answer["notice"] = adNeedsApproval(shop) ? SandboxJson("تبلیغ ثبت شد و پس از تأیید کارشناسان نمایش داده می‌شود.")
                                                 : SandboxJson(nullptr);
        // Taken after the payment, so it shows the reduced balance.
        const SandboxJson meta = {{"wallet", adWalletJson(shop)}};
        state["purchases"] = state.value("purchases", 0) + 1;
        // Saved before the answer goes through the dropping step; otherwise a lost answer would
        // lead the retry to pay a second time.
        if (!key.empty())
            state["keys"][key] = {{"body", body}, {"answer", answer}, {"meta", meta}};
        return lost(SandboxResponse::envelope(answer, meta));
    });

    server.route("POST", QStringLiteral("/seller/ads/{id}/cancel"), [&server](const SandboxRequest &request) {
        AdShop shop;
        SandboxResponse refusal;
        if (!adShopOf(server, request, shop, refusal))
            return refusal;
        const QDate today = adToday(shop);
        bool ok = false;
        // An id that isn't a number leaves ok false, the loop then skips every ad, and the request
        // ends in the 404 below.
        const qint64 id = request.param(0).toLongLong(&ok);
        for (SandboxJson &stored : (*shop.ads)["list"]) {
            if (!ok || stored["id"].get<qint64>() != id)
                continue;
            // The view is taken while the ad is still open, because once the status is "cancelled"
            // its refundable amount is 0. A second cancellation is refused here, so the money goes
            // back once.
            const SandboxJson before = adView(stored, today);
            if (before["actions"]["cancel"] != true)
                return SandboxResponse::error(422, QStringLiteral("not_cancellable"), QStringLiteral("این تبلیغ قابل لغو نیست."));
            const qint64 refund = before["refundable"].get<qint64>();
            adMoveWallet(shop, refund);
            stored["status"] = "cancelled";
            // Added to what was refunded before, while "refunded_now" below gives this
            // cancellation's share. A 3-day "search" ad that began today has used one day and
            // returns 300,000 * 2 = 600,000.
            stored["refunded_amount"] = stored["refunded_amount"].get<qint64>() + refund;
            // Worked out again after the change, so the answer shows the cancelled status, nothing
            // refundable and no cancel action.
            SandboxJson answer = adView(stored, today);
            answer["refunded_now"] = refund;
            return SandboxResponse::envelope(answer, {{"wallet", adWalletJson(shop)}});
        }
        return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("تبلیغ پیدا نشد."));
    });
}

SANDBOX_ROUTES(installSellerAdsRoutes)

// The checkout and online payments: the checkout's starting point, price quotes,
// placing an order (answers remembered per idempotency key), paying an order again,
// payment status, and a small gateway page of the server's own whose buttons settle
// the payment, so the whole road of an order runs on one machine. Orders of the
// account's history that await payment are paid again the same way; a successful
// payment moves such an order on to processing.
//
// Wallet top-ups are payments too; paying one credits the wallet. The wallet offered
// at checkout is the account's own balance, and what an order takes from it is
// debited when the order is placed.
//
// A placed order joins the account's orders with its lines, one parcel per seller
// (with its shipping, delivery slot and share of tax and coupon), its totals and its
// state: awaiting payment, or processing when nothing is left to pay or it is paid
// on delivery. Paying it moves it on as paying any order of the history does.
//
// Test hooks in state()["checkout"]: "drop_place_answers" and "drop_topup_answers"
// (the next n placements or top-ups are carried out but their answers are dropped),
// "topups" (the uuids of the top-ups made), "pay_url" (the pay address handed out
// instead of the gateway page's), "addresses" (per account, replaces the account's own address book).
#include "../sandbox_server.h"
#include "../account/sandbox_account.h"
#include "../shop/sandbox_shop.h"
#include "../catalog/sample_catalog.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QUuid>
#include <algorithm>

namespace {
// These gateway ids go out in the gateway list and come back as gateway_id in request bodies. The
// branches further on mostly go by the driver text of the chosen entry instead of the id.
constexpr int kZarinpal = 1, kSnapppay = 2, kCod = 3, kTransfer = 4;
// Shipping method ids, matched against the shipping_methods map of a request, which is keyed by
// group. kPost doubles as the fallback when a group has no usable choice.
constexpr int kPost = 1, kCourier = 2, kPickup = 3;

SandboxResponse checkoutSignInFirst()
{
    return SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("لطفاً وارد حساب کاربری شوید."));
}

// Works byte by byte. This suits UTF-8 text, because the bytes of Persian letters all lie outside
// '0' to '9' and pass through unchanged. For example "12:30" becomes "۱۲:۳۰".
std::string persianDigits(const std::string &text)
{
    static const char *digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    std::string out;
    for (char c : text)
        out += (c >= '0' && c <= '9') ? digits[c - '0'] : std::string(1, c);
    return out;
}

// Amounts are kept in rials and shown in toman, ten rials each, so 450000 is written as forty-five
// thousand toman with Persian digits. The division is whole, so a last digit other than zero is
// dropped.
std::string toman(qint64 rials)
{
    return QLocale(QLocale::Persian, QLocale::Iran).toString(rials / 10).toStdString() + " تومان";
}

// Gregorian to Jalali (the usual arithmetic conversion).
void toJalali(const QDate &date, int &jy, int &jm, int &jd)
{
    // Days before each Gregorian month in a common year. The leap day is not in the table; it
    // comes in through gy2 in the day count.
    static const int breaks[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int gy = date.year(), gm = date.month(), gd = date.day();
    // A leap year's extra day may count only from March on, so dates in January and February use
    // the year itself and later dates use the next one in the leap terms below.
    int gy2 = gm > 2 ? gy + 1 : gy;
    // Worked example for 2024-03-20: gy2 is 2025 and days comes to 1094997. That holds 90 cycles
    // of 12053 days, giving year 1375 with 10227 days left. Those are exactly 7 blocks of 1461,
    // adding 28 years, so the result is 1403 with 0 days over: the first day of the first month.
    long days = 355666 + 365L * gy + (gy2 + 3) / 4 - (gy2 + 99) / 100 + (gy2 + 399) / 400 + gd + breaks[gm - 1];
    jy = int(-1595 + 33 * (days / 12053));
    days %= 12053;
    jy += int(4 * (days / 1461));
    days %= 1461;
    // The first year of a four-year block is the long one, with day indexes 0 to 365. Index 365
    // therefore stays in it as day 30 of month 12, while index 366 becomes day 0 of the next year.
    // The subtraction of one accounts for that extra day.
    if (days > 365) {
        jy += int((days - 1) / 365);
        days = (days - 1) % 365;
    }
    // The first six months have 31 days, 186 in all, and the later ones are counted in steps of
    // 30. Index 185 is day 31 of month 6 and index 186 is day 1 of month 7.
    if (days < 186) {
        jm = int(1 + days / 31);
        jd = int(1 + days % 31);
    } else {
        jm = int(7 + (days - 186) / 30);
        jd = int(1 + (days - 186) % 30);
    }
}

// Gives day, month name and, if asked, the year: 2024-03-20 reads "۱ فروردین ۱۴۰۳", or "۱ فروردین"
// without the year. The date must be valid, since its month is used as an index into the tables
// here and in toJalali.
std::string jalaliText(const QDate &date, bool withYear)
{
    static const char *months[] = {"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
                                   "مهر", "آبان", "آذر", "دی", "بهمن", "اسفند"};
    int y, m, d;
    toJalali(date, y, m, d);
    std::string text = persianDigits(std::to_string(d)) + " " + months[m - 1];
    if (withYear)
        text += " " + persianDigits(std::to_string(y));
    return text;
}

std::string weekdayOf(const QDate &date)
{
    // The order follows QDate::dayOfWeek(), where Monday is 1 and Sunday is 7, and not the Iranian
    // week that starts on Saturday. An invalid date would give 0 and index before the array, so
    // callers must pass a valid one.
    static const char *names[] = {"دوشنبه", "سه‌شنبه", "چهارشنبه", "پنجشنبه", "جمعه", "شنبه", "یکشنبه"};
    return names[date.dayOfWeek() - 1];
}

// Holds references only; what has to last between requests sits in the server's JSON state or in
// the account store. One instance can therefore serve all the routes, as long as the server and
// the shop outlive it.
struct Checkout {
    SandboxServer &server;
    SandboxShop &shop;

    // Hands out the live JSON, so writes through the reference are kept. Anything other than an
    // object under "checkout", including a missing entry, is replaced by an empty object first, so
    // callers can index it by key straight away.
    SandboxJson &state()
    {
        SandboxJson &s = server.state()["checkout"];
        if (!s.is_object())
            s = SandboxJson::object();
        return s;
    }

    // Returns a copy, so changing the result does not change the address book. The hook's list
    // replaces the account's own list whole, it is not merged with it, and accounts the hook does
    // not mention still get their own.
    SandboxJson addresses(const QString &account)
    {
        const SandboxJson &custom = state()["addresses"];
        if (custom.is_object() && custom.contains(account.toStdString()))
            return custom[account.toStdString()];
        return SandboxAccount::of(server).dataOf(account)["addresses"];
    }

    // The account's wallet balance in rials.
    qint64 walletBalance(const QString &account)
    {
        const SandboxJson &accounts = server.state()["auth"]["accounts"];
        const std::string key = account.toStdString();
        if (!accounts.is_object() || !accounts.contains(key) || !accounts[key].is_object())
            return 0;
        // A negative balance counts as zero. Without this floor the wallet share of an order could
        // go negative and raise the payable amount above the grand total.
        return std::max<qint64>(0, accounts[key].value("wallet_balance", qint64(0)));
    }

    // Looks only through the addresses of this account, so an id from another account's book is
    // treated as unknown and leaves the quote incomplete when goods have to be shipped.
    bool hasAddress(const QString &account, qint64 id)
    {
        for (const auto &a : addresses(account))
            if (a.value("id", 0) == id)
                return true;
        return false;
    }

    // One group per seller of the cart, with its goods' subtotal.
    struct Group {
        // The same key names the group in the request's shipping_methods and time_slots maps, in
        // the quote and in the cart's JSON. placedOrder joins the cart's groups to the quoted ones
        // by it.
        std::string key;
        // Set only for the store's own stock. For a seller it stays empty, and the slot groups of
        // the quote then fall back to the seller's shop_name.
        std::string label;
        // Null means the goods come from the store's own warehouse, which is also the condition
        // for offering pickup.
        SandboxJson seller = nullptr;
        // Goods in rials at unit price times quantity, before any coupon. The free shipping limit
        // is compared with this sum.
        qint64 subtotal = 0;
        // Zero means the group has no free shipping limit, not that shipping is free from the
        // first rial.
        qint64 freeOver = 0;
        int items = 0;
        // True as soon as one line is not digital. A group of digital goods alone gets no shipping
        // methods and needs no address.
        bool physical = false;
    };

    // Groups come out in the order in which their first line stands in the cart. The seller and
    // the free shipping limit are taken from that first line's offer; later lines only add to the
    // sums.
    QList<Group> groups(const ShopCart &cart)
    {
        QList<Group> out;
        for (const ShopLine &line : cart.lines) {
            // A line whose variant no longer has an offer is left out of the group, so it adds
            // nothing to the subtotal or the item count and cannot create a group alone.
            const auto o = shop.offer(line.variantId, line.listingVariantId);
            if (!o)
                continue;
            auto g = std::find_if(out.begin(), out.end(), [&](const Group &x) { return x.key == o->groupKey; });
            if (g == out.end()) {
                Group made;
                made.key = o->groupKey;
                made.seller = o->seller;
                made.label = o->seller.is_null() ? "انبار کلوارو" : "";
                made.freeOver = o->freeShippingOver;
                out.append(made);
                // Appending may move the list's storage and leave the old iterator invalid, so it
                // is taken anew from the end before the sums are added through it.
                g = out.end() - 1;
            }
            g->subtotal += o->unitPrice * line.qty;
            g->items += line.qty;
            g->physical = g->physical || !o->digital;
        }
        return out;
    }

    // Builds the shipping choices of one physical group. Costs are in rials, and callers read a
    // choice back through costOf, so the entries need "id", "cost" and "needs_time_slot".
    SandboxJson methodsOf(const Group &g)
    {
        SandboxJson methods = SandboxJson::array();
        // The limit is inclusive: with a limit of 5000000 a subtotal of 5000000 ships free, while
        // 4999999 pays 450000. Only the post method uses this; the courier keeps its price
        // whatever the subtotal.
        const bool free = g.freeOver > 0 && g.subtotal >= g.freeOver;
        methods.push_back({{"id", kPost},
                           {"name", "پست پیشتاز"},
                           {"description", "ارسال به سراسر کشور"},
                           {"cost", free ? 0 : 450000},
                           {"is_free", free},
                           {"min_days", 3},
                           {"max_days", 5},
                           {"needs_time_slot", false}});
        methods.push_back({{"id", kCourier},
                           {"name", "پیک ویژهٔ کلوارو"},
                           {"description", "تحویل در بازهٔ زمانی دلخواه"},
                           {"cost", 850000},
                           {"is_free", false},
                           {"min_days", 1},
                           {"max_days", 1},
                           {"needs_time_slot", true}});
        // Pickup is at the store's own warehouse, so groups of other sellers do not get it. A
        // request that picks it for such a group falls back to post in price().
        if (g.seller.is_null())
            methods.push_back({{"id", kPickup},
                               {"name", "تحویل حضوری"},
                               {"description", nullptr},
                               {"pickup",
                                {{"name", "انبار مرکزی کلوارو"},
                                 {"city", "تهران"},
                                 {"address", "خیابان ولیعصر، بالاتر از پارک ساعی، پلاک ۲۱۲"},
                                 {"phone", "02188776655"}}},
                               {"cost", 0},
                               {"is_free", true},
                               {"min_days", 1},
                               {"max_days", 2},
                               {"needs_time_slot", false}});
        return methods;
    }

    // Returns -1 for a method that is not in the list, because 0 is a real price for free post or
    // pickup. In that case needsSlot is left as the caller set it; it may be null when only the
    // price matters.
    static qint64 costOf(const SandboxJson &methods, qint64 id, bool *needsSlot)
    {
        for (const auto &m : methods)
            if (m["id"] == id) {
                if (needsSlot)
                    *needsSlot = m["needs_time_slot"].get<bool>();
                return m["cost"].get<qint64>();
            }
        return -1;
    }

    // Offers the four days after today with four rounds each, built from the current date on each
    // call. A value handed out before midnight may therefore no longer be in the list after it,
    // which is why slotOffered looks again at placement.
    static SandboxJson slotDays()
    {
        SandboxJson days = SandboxJson::array();
        const QDate today = QDate::currentDate();
        const char *ranges[][2] = {{"09-12", "۹ تا ۱۲"}, {"12-15", "۱۲ تا ۱۵"}, {"15-18", "۱۵ تا ۱۸"}, {"18-21", "۱۸ تا ۲۱"}};
        for (int i = 1; i <= 4; ++i) {
            const QDate day = today.addDays(i);
            SandboxJson rounds = SandboxJson::array();
            for (int r = 0; r < 4; ++r) {
                // Fixed sample data, so clients can show booked rounds: the first two rounds of
                // tomorrow and the last round of the third day are full. Being full is separate
                // from being closed, and slotOffered checks both.
                const bool full = (i == 1 && r < 2) || (i == 3 && r == 3);
                const bool closed = day.dayOfWeek() == 5 && r == 3; // no evening round on Fridays
                // The value joins the ISO date and the round, such as "2024-05-08|09-12". It names
                // one round of one day, so a single string is enough to send the choice back.
                rounds.push_back({{"value", day.toString(Qt::ISODate).toStdString() + "|" + ranges[r][0]},
                                 {"label", ranges[r][1]},
                                 {"available", !closed},
                                 {"full", full},
                                 {"note", closed ? SandboxJson("تعطیل") : SandboxJson(nullptr)}});
            }
            days.push_back({{"date_jalali", jalaliText(day, true)},
                            {"weekday", weekdayOf(day)},
                            {"label", i == 1 ? std::string("فردا") : weekdayOf(day)},
                            {"sub", jalaliText(day, false)},
                            {"slots", rounds}});
        }
        return days;
    }

    // A value counts only if it is in the current table, open and not full. Today, past days, days
    // beyond the fourth and malformed text are not in the table and give false.
    static bool slotOffered(const std::string &value)
    {
        for (const auto &day : slotDays())
            for (const auto &slot : day["slots"])
                if (slot["value"] == value)
                    return slot["available"].get<bool>() && !slot["full"].get<bool>();
        return false;
    }

    // "فردا، ۹ تا ۱۲" for a delivery slot's value; empty for an unknown one.
    static std::string slotLabel(const std::string &value)
    {
        // Only looks the text up and does not check whether the round is open or full. Placement
        // has to run slotOffered first, which the place route does before placedOrder asks for the
        // label.
        for (const auto &day : slotDays())
            for (const auto &slot : day["slots"])
                if (slot["value"] == value)
                    return day["label"].get<std::string>() + "، " + slot["label"].get<std::string>();
        return {};
    }

    // The drivers and the is_online flags steer placement: an online gateway leads to a pay link,
    // "bank_transfer" to the card details, and "cod" to an order processed before it is paid.
    SandboxJson gateways(qint64 total)
    {
        // The limit is in rials and inclusive: 20000000 rials are the 2 million toman named in the
        // message. Below it the gateway is still listed, with the reason, but available() turns it
        // down at placement.
        const bool installmentOk = total >= 20000000;
        return SandboxJson::array(
            {{{"id", kZarinpal},
              {"name", "درگاه پرداخت اینترنتی"},
              {"driver", "zarinpal"},
              {"logo", nullptr},
              {"is_online", true},
              {"description", "پرداخت با همهٔ کارت‌های عضو شبکهٔ شتاب"}},
             {{"id", kSnapppay},
              {"name", "اسنپ‌پی"},
              {"driver", "snapppay"},
              {"is_online", true},
              {"description", "خرید اقساطی بدون ضامن"},
              {"installment",
               {{"available", installmentOk},
                {"title", "۴ قسط ماهانه، بدون کارمزد"},
                {"description", "یک‌چهارم مبلغ امروز و باقی در سه ماه آینده پرداخت می‌شود."},
                {"message", "خرید اقساطی برای سفارش‌های از ۲ میلیون تومان به بالا ممکن است."}}}},
             {{"id", kCod},
              {"name", "پرداخت در محل"},
              {"driver", "cod"},
              {"is_online", false},
              {"description", "پرداخت با کارتخوان هنگام تحویل"}},
             {{"id", kTransfer},
              {"name", "کارت‌به‌کارت"},
              {"driver", "bank_transfer"},
              {"is_online", false},
              {"description", "واریز به کارت فروشگاه و ارسال رسید"}}});
    }

    // The pointer leads into the given list, so that list must stay alive and unchanged while it
    // is used. Null means no gateway has this id.
    static const SandboxJson *gatewayOf(const SandboxJson &list, qint64 id)
    {
        for (const auto &g : list)
            if (g["id"] == id)
                return &g;
        return nullptr;
    }

    // Only a gateway with an "installment" part can be unavailable; one without that part passes
    // whatever the amount.
    static bool available(const SandboxJson &gateway)
    {
        return !gateway.contains("installment") || gateway["installment"]["available"].get<bool>();
    }

    // The result of price(): the JSON shown to the client next to the numbers that placement works
    // with. Both come from one calculation, so an order is charged by the same rules as its quote.
    struct Priced {
        SandboxJson quote;
        qint64 grand = 0;
        // What the order will really take from the wallet, zero unless the request asked for it.
        // The quote's wallet_applicable may be higher, since it tells what could be taken.
        qint64 walletShare = 0;
        QMap<std::string, std::string> missingSlot; // group key -> "" when slots are needed
    };

    // The quote of a request body for the account's cart.
    Priced price(const QString &account, const ShopCart &cart, const SandboxJson &body)
    {
        Priced p;
        const SandboxJson chosen = body.value("shipping_methods", SandboxJson::object());
        // The type is tested before the value is read, so a missing, null or textual address_id
        // simply counts as no address and does not raise a conversion error.
        const bool addressKnown = body.value("address_id", SandboxJson()).is_number_integer()
                                && hasAddress(account, body["address_id"].get<qint64>());
        const SandboxJson summary = shop.cartJson(cart)["summary"];
        // This is the cart's total, whereas placedOrder reads the subtotal and the coupon one by
        // one. The order's sums agree with the quote only while total equals subtotal minus
        // coupon.
        const qint64 goods = summary["total"].get<qint64>();
        qint64 shipping = 0;
        bool complete = true;
        SandboxJson groupsJson = SandboxJson::array();
        SandboxJson missing = SandboxJson::array();
        SandboxJson slotGroups = SandboxJson::array();
        int physical = 0;
        for (const Group &g : groups(cart)) {
            SandboxJson methods = g.physical ? methodsOf(g) : SandboxJson::array();
            SandboxJson selected = nullptr;
            if (g.physical) {
                ++physical;
                qint64 id = kPost;
                // A choice is taken only if it is a whole number and offered for this very group.
                // Anything else falls back to post without an error, so the quote has a price for
                // each physical group from the first request on.
                if (chosen.is_object() && chosen.contains(g.key) && chosen[g.key].is_number_integer()
                    && costOf(methods, chosen[g.key].get<qint64>(), nullptr) >= 0)
                    id = chosen[g.key].get<qint64>();
                selected = id;
                bool needsSlot = false;
                shipping += costOf(methods, id, &needsSlot);
                if (needsSlot) {
                    // A courier group carries its own list of days, so the client can ask for a
                    // time per parcel. The same key goes into missingSlot, which the place route
                    // walks to check that each of these groups got a time.
                    slotGroups.push_back({{"key", g.key},
                                          {"label", g.label.empty() && g.seller.is_object()
                                                        ? g.seller.value("shop_name", std::string())
                                                        : g.label},
                                          {"method_id", id},
                                          {"days", slotDays()}});
                    p.missingSlot.insert(g.key, "");
                }
            }
            groupsJson.push_back({{"key", g.key},
                                  {"label", g.label},
                                  {"seller", g.seller},
                                  {"items_count", g.items},
                                  {"methods", methods},
                                  {"selected_method_id", selected},
                                  {"physical", g.physical}});
        }
        // One physical group is enough to require a known address, whichever method is selected
        // for it. A cart of digital goods alone is complete without one.
        if (physical > 0 && !addressKnown)
            complete = false;
        // Ten percent of the goods after the coupon, cut to whole rials; shipping is not taxed.
        // For goods of 1234567 the tax is 123456.
        const qint64 tax = goods / 10;
        p.grand = goods + shipping + tax;
        const bool useWallet = body.value("use_wallet", false);
        // The wallet can cover at most the whole order, so payable does not drop below zero. With
        // goods of 10000000, shipping of 450000 and tax of 1000000 the total is 11450000; a
        // balance of 2000000 leaves 9450000 to pay.
        p.walletShare = std::min(walletBalance(account), p.grand);
        p.quote = {{"groups", groupsJson},
                   {"cod_allowed", physical > 0 && p.grand <= 500000000},
                   {"complete", complete},
                   {"missing", missing},
                   {"totals",
                    {{"shipping_total", shipping},
                     {"tax_total", tax},
                     {"grand_total", p.grand},
                     {"wallet_applicable", p.walletShare},
                     {"payable", p.grand - p.walletShare}}},
                   {"gateways", gateways(p.grand)},
                   {"time_slot_groups", slotGroups}};
        // This has to come after the quote is built. The quote keeps showing what the wallet could
        // cover, while an order placed without use_wallet must not take anything from it.
        if (!useWallet)
            p.walletShare = 0;
        return p;
    }

    QString origin() const { return server.origin(); }

    // A new pending payment of an order; its pay link.
    SandboxJson newPayment(const std::string &order, qint64 amount, const std::string &driver)
    {
        // The payment record does not name its account. Callers must note the owner under
        // payment_accounts for the returned uuid, because the pay button credits a wallet or moves
        // on an order of the history only when it finds an owner there.
        const std::string uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        // Starts as the payment of an order. The top-up route rewrites purpose, wallet_topup and
        // order_number right after the call. The amount is in rials.
        state()["payments"][uuid] = {{"uuid", uuid},
                                     {"status", "pending"},
                                     {"amount", amount},
                                     {"order_number", order},
                                     {"purpose", "order"},
                                     {"driver", driver},
                                     {"wallet_topup", false},
                                     {"ref_id", nullptr},
                                     {"message", nullptr},
                                     {"paid_at", nullptr}};
        // The hook's text is used as the complete address, without the uuid added. Only the
        // gateway page's own address ends in the uuid.
        const SandboxJson &override = state()["pay_url"];
        const std::string url = override.is_string() ? override.get<std::string>()
                                                     : (origin() + "/gateway/").toStdString() + uuid;
        // The expiry lies 900 seconds, a quarter of an hour, ahead. It is told in the answer only
        // and is not part of the stored payment.
        return {{"payment_uuid", uuid},
                {"pay_url", url},
                {"expires_at", QDateTime::currentDateTimeUtc().addSecs(900).toString(Qt::ISODate).toStdString()}};
    }

    // An answer kept under its idempotency key: the same key gets the first answer.
    std::optional<SandboxResponse> remembered(const SandboxRequest &request, const char *scope)
    {
        // Without the header a request is simply carried out anew each time; nothing is looked up
        // or kept for it.
        const std::string key = request.header("Idempotency-Key").toStdString();
        if (key.empty())
            return std::nullopt;
        // Answers are kept per scope ("place", "pay", "topup"), so a key used for one kind of
        // request does not bring back the answer of another kind.
        const SandboxJson &kept = state()["idempotency"][scope];
        if (!kept.is_object() || !kept.contains(key))
            return std::nullopt;
        return SandboxResponse::json(kept[key]["status"].get<int>(), kept[key]["body"]);
    }

    // Call it once the work is done. The routes pass only successful answers through it, so a
    // request refused by validation can be corrected and sent again with the same key.
    SandboxResponse remember(const SandboxRequest &request, const char *scope, int status, const SandboxJson &data)
    {
        // The envelope is built here so that the kept body is exactly the one sent. A replayed
        // answer therefore carries the server_time of the first one.
        SandboxJson body = {{"data", data},
                            {"meta", {{"server_time", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}}}};
        const std::string key = request.header("Idempotency-Key").toStdString();
        if (!key.empty())
            state()["idempotency"][scope][key] = {{"status", status}, {"body", body}};
        return SandboxResponse::json(status, body);
    }
};

SandboxJson transferInfo(qint64 amount)
{
    // These 24 hours must agree with window_hours below. The deadline counts from the moment of
    // the call, and for the stored order it also becomes the order's expiry.
    const QDateTime deadline = QDateTime::currentDateTimeUtc().addSecs(24 * 3600);
    // Tehran is three and a half hours ahead of UTC, and the date has to be taken after the shift.
    // A deadline at 21:00 UTC is 00:30 of the next day there, so the unshifted date would be a day
    // behind.
    const QDateTime tehran = deadline.addSecs(3 * 3600 + 1800);
    return {{"awaiting", true},
            {"instructions", "مبلغ سفارش را تا پایان مهلت به کارت زیر واریز کنید و تصویر رسید را از راه تیکت بفرستید. "
                             "سفارش پس از تأیید واریز پردازش می‌شود."},
            {"card_number", "6037991234567890"},
            {"card_number_display", "6037 9912 3456 7890"},
            {"iban", "IR120170000000123456789012"},
            {"iban_display", "IR12 0170 0000 0012 3456 7890 12"},
            {"account_holder", "فروشگاه اینترنتی کلوارو"},
            {"bank_name", "بانک ملی ایران"},
            {"amount", amount},
            {"deadline", deadline.toString(Qt::ISODate).toStdString()},
            {"deadline_jalali", jalaliText(tehran.date(), true) + "، ساعت "
                                    + persianDigits(tehran.time().toString(QStringLiteral("HH:mm")).toStdString())},
            {"window_hours", 24},
            {"receipt_note", "شماره سفارش را در توضیح واریز بنویسید."}};
}

// The order number of a new order: "ZD-", the Jalali year and month, and a serial.
std::string newOrderNumber(int serial)
{
    int jy, jm, jd;
    // 12600 seconds are the three and a half hours to Tehran time, so the year and month in the
    // number change at Tehran's midnight and not at UTC's.
    toJalali(QDateTime::currentDateTimeUtc().addSecs(12600).date(), jy, jm, jd);
    // The month is padded to two digits and the serial counts up from 9100. The first order in the
    // second month of 1403 becomes "ZD-140302-9101".
    return QStringLiteral("ZD-%1%2-%3").arg(jy).arg(jm, 2, 10, QLatin1Char('0')).arg(9100 + serial).toStdString();
}

// Digital lines of a paid order become files the customer can download.
void deliverFiles(SandboxJson &order)
{
    // Orders of the history may lack the list or hold null there, so it is made an array before
    // anything is searched or added.
    if (!order["files"].is_array())
        order["files"] = SandboxJson::array();
    for (const auto &item : order["items"]) {
        if (!item.value("is_digital", false))
            continue;
        const qint64 id = item["id"].get<qint64>();
        // Files are matched to order lines by id, so running this again on the same order adds
        // nothing twice, and a file already there keeps its remaining download count.
        bool held = false;
        for (const auto &f : order["files"])
            held = held || f.value("id", qint64(0)) == id;
        if (!held)
            order["files"].push_back({{"id", id}, {"name", item["name"].get<std::string>() + ".mp3"}, {"downloads_left", 5}});
    }
}

// What the placed checkout becomes among the account's orders. Every amount is taken
// from the cart and the quote, so that the lines, the parcels and the totals agree:
// goods − coupon + shipping + tax = grand total, and grand total − wallet = payable.
SandboxJson placedOrder(Checkout &c, const QString &account, const SandboxJson &cart, const SandboxJson &body,
                        const Checkout::Priced &priced, const SandboxJson &gateway, const std::string &number)
{
    SandboxAccount &store = SandboxAccount::of(c.server);
    const SampleCatalog &catalog = SampleCatalog::of(c.server);
    const std::string now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    const SandboxJson &summary = cart["summary"];
    // The goods before the coupon. This is the base for sharing out coupon and tax, because the
    // parcels' line totals are summed from the same undiscounted prices.
    const qint64 goods = summary["subtotal"].get<qint64>();
    const qint64 coupon = summary["coupon_discount"].get<qint64>();
    const qint64 tax = priced.quote["totals"]["tax_total"].get<qint64>();
    const qint64 shipping = priced.quote["totals"]["shipping_total"].get<qint64>();
    const qint64 wallet = priced.walletShare;
    const qint64 payable = priced.grand - wallet;
    const std::string driver = gateway["driver"].get<std::string>();
    const SandboxJson chosenSlots = body.value("time_slots", SandboxJson::object());

    SandboxJson items = SandboxJson::array();
    SandboxJson parcels = SandboxJson::array();
    SandboxJson preview = SandboxJson::array();
    int count = 0;
    // What has been shared out so far, carried from parcel to parcel. The last parcel's coupon and
    // tax are worked out from these, and walletLeft is what the wallet can still cover.
    qint64 couponShared = 0, taxShared = 0, walletLeft = wallet;
    const size_t groupCount = cart["groups"].size();
    for (size_t g = 0; g < groupCount; ++g) {
        const SandboxJson &group = cart["groups"][g];
        // Parcels are numbered from 1 after the order number, such as "ZD-140302-9101-2" for the
        // second. Each line below carries this number, which ties it to its parcel.
        const std::string parcelNumber = number + "-" + std::to_string(g + 1);
        qint64 parcelGoods = 0;
        for (const auto &line : group["items"]) {
            const SandboxJson &product = line["product"];
            std::string variant;
            const SandboxJson &v = line["variant"];
            if (v.is_object()) {
                variant = v.value("label", "");
                // Without a ready label the variant's values are joined with a Persian comma. If
                // that gives nothing either, the line gets a null variant_label and not an empty
                // text.
                if (variant.empty())
                    for (const auto &value : v.value("values", SandboxJson::array()))
                        variant += (variant.empty() ? "" : "، ") + value.value("value", std::string());
            }
            const std::string slug = product.value("slug", "");
            items.push_back({{"id", store.nextId()},
                             {"name", product["name"]},
                             {"image", product.value("image", SandboxJson())},
                             {"variant_label", variant.empty() ? SandboxJson() : SandboxJson(variant)},
                             {"qty", line["qty"]},
                             {"unit_price", line["unit_price"]},
                             {"total", line["total"]},
                             {"vendor_order_number", parcelNumber},
                             {"refunded_qty", 0},
                             {"returnable", false},
                             // Only products that have a page are linked to it.
                             {"product_slug", catalog.productBySlug(QString::fromStdString(slug)) ? SandboxJson(slug) : SandboxJson()},
                             {"seller", group["seller"]},
                             {"is_digital", product.value("is_digital", false)}});
            preview.push_back(product.value("image", SandboxJson()));
            parcelGoods += line["total"].get<qint64>();
            count += line["qty"].get<int>();
        }
        // This parcel's share of the coupon and the tax; the last parcel takes what
        // rounding leaves.
        const bool last = g + 1 == groupCount;
        // Each share is cut to whole rials, so the last parcel takes the rest. A coupon of 100000
        // over three parcels of 1000000 each gives 33333, 33333 and 33334. The test for goods
        // above zero avoids a division by zero.
        const qint64 couponPart = last ? coupon - couponShared : (goods > 0 ? coupon * parcelGoods / goods : 0);
        const qint64 taxPart = last ? tax - taxShared : (goods > 0 ? tax * parcelGoods / goods : 0);
        couponShared += couponPart;
        taxShared += taxPart;
        qint64 shippingCost = 0;
        std::string method;
        SandboxJson slot = nullptr;
        // Finds this parcel's group in the quote to get the selected method. A digital group has
        // none, so its parcel keeps a shipping cost of zero, no method and no time slot.
        for (const auto &quoted : priced.quote["groups"]) {
            if (quoted["key"] != group["key"] || !quoted["selected_method_id"].is_number_integer())
                continue;
            for (const auto &m : quoted["methods"])
                if (m["id"] == quoted["selected_method_id"]) {
                    shippingCost = m["cost"].get<qint64>();
                    method = m["name"].get<std::string>();
                    if (m.value("needs_time_slot", false)) {
                        const std::string key = group["key"].get<std::string>();
                        std::string value;
                        // The parcel's own time wins over the common time_slot. The place route
                        // checks the slots in the same order; if one of the two changed alone, an
                        // order could store a time other than the one checked.
                        if (chosenSlots.is_object() && chosenSlots.contains(key) && chosenSlots[key].is_string())
                            value = chosenSlots[key].get<std::string>();
                        else if (body.value("time_slot", SandboxJson()).is_string())
                            value = body["time_slot"].get<std::string>();
                        // The readable text is stored and not the value, because the table of days
                        // moves on with the date and the value could not be looked up in it later.
                        const std::string label = Checkout::slotLabel(value);
                        if (!label.empty())
                            slot = {{"label", label}};
                    }
                }
        }
        const qint64 parcelGrand = parcelGoods - couponPart + shippingCost + taxPart;
        // The wallet pays the parcels in order until it is used up. With 5000000 from the wallet
        // and parcels of 3000000 and 4000000 it covers 3000000 and 2000000, so with payment on
        // delivery the second parcel still has 2000000 due.
        const qint64 walletPart = std::min(walletLeft, parcelGrand);
        walletLeft -= walletPart;
        // The status label and the actions stay empty here and are filled in below, once it is
        // known whether the whole order awaits payment.
        parcels.push_back({{"number", parcelNumber},
                           {"seller", group["seller"]},
                           {"status_label", ""},
                           {"shipping_method", method.empty() ? SandboxJson() : SandboxJson(method)},
                           {"shipping_cost", shippingCost},
                           {"discount", couponPart},
                           {"tax", taxPart},
                           {"carrier", nullptr},
                           {"tracking_code", nullptr},
                           {"tracking_url", nullptr},
                           {"shipped_at", nullptr},
                           {"delivered_at", nullptr},
                           {"time_slot", slot},
                           {"cod_due", driver == "cod" ? parcelGrand - walletPart : 0},
                           {"actions", SandboxJson::object()}});
    }

    // The whole address is copied into the order, so later changes to the address book do not
    // alter where it was sent. It stays null when no address was given or found.
    SandboxJson address = nullptr;
    if (body.value("address_id", SandboxJson()).is_number_integer())
        for (const auto &a : c.addresses(account))
            if (a.value("id", qint64(0)) == body["address_id"].get<qint64>())
                address = a;

    // Exactly one of settled, cod and awaiting is true. Settled wins over the chosen gateway: an
    // order the wallet covers in full counts as paid even if payment on delivery was picked.
    const bool settled = payable == 0;
    const bool cod = driver == "cod" && !settled;
    const bool awaiting = !settled && !cod;
    // A settled order names "wallet" as its method, or "online" when there was nothing to pay at
    // all. Otherwise the driver decides. The list of payments starts empty and gets an entry when
    // the gateway page reports success.
    SandboxJson order = {{"number", number},
                         {"placed_at", now},
                         {"payment_status", settled ? "paid" : "unpaid"},
                         {"payment_method", settled ? std::string(wallet > 0 ? "wallet" : "online")
                                            : cod ? std::string("cod")
                                            : driver == "bank_transfer" ? std::string("bank_transfer")
                                            : driver == "snapppay" ? std::string("snapppay") : std::string("online")},
                         {"grand_total", priced.grand},
                         {"items_count", count},
                         {"items_preview", preview},
                         {"items", items},
                         {"parcels", parcels},
                         {"shipping_address", address},
                         {"shipping_total", shipping},
                         {"tax_total", tax},
                         {"coupon", coupon > 0 ? SandboxJson({{"code", summary.value("coupon_code", cart["coupon"].is_object()
                                                                                        ? cart["coupon"].value("code", "") : std::string())},
                                                              {"discount", coupon}})
                                               : SandboxJson()},
                         {"wallet_paid", wallet},
                         {"payable", payable},
                         {"cod_due", cod ? payable : 0},
                         {"payments", SandboxJson::array()},
                         {"histories", {{{"status", "placed"}, {"label", "ثبت سفارش"}, {"note", nullptr}, {"at", now}}}},
                         {"time_slot", nullptr},
                         {"gift", {{"is_gift", body.value("is_gift", false)},
                                   {"message", body.value("gift_message", SandboxJson())}}},
                         {"files", SandboxJson::array()},
                         {"returns", SandboxJson::array()},
                         {"disputes", SandboxJson::array()},
                         {"seller_reviews_pending", SandboxJson::array()},
                         {"note", body.value("note", SandboxJson())},
                         {"bank_transfer", driver == "bank_transfer" && awaiting ? transferInfo(payable) : SandboxJson()},
                         {"refund_to", nullptr},
                         {"expires_at", nullptr}};
    if (body.value("needs_invoice", false))
        order["invoice_request"] = body.value("invoice", SandboxJson());
    const char *parcelLabel = awaiting ? "در انتظار پرداخت" : "در حال پردازش";
    for (auto &parcel : order["parcels"]) {
        parcel["status_label"] = parcelLabel;
        // While the order awaits payment it can be cancelled only as a whole, through the order's
        // own actions. Parcels get their own cancel once processing has begun.
        if (!awaiting)
            parcel["actions"] = {{"cancel", true}};
    }
    if (awaiting) {
        order["status"] = "pending_payment";
        order["status_label"] = "در انتظار پرداخت";
        order["status_color"] = "amber";
        // A bank transfer expires at the deadline already shown with its card details, so the two
        // cannot differ; the other unpaid orders get one hour.
        order["expires_at"] = driver == "bank_transfer" ? order["bank_transfer"]["deadline"]
                                                        : SandboxJson(QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate).toStdString());
        // The "pay" flag is more than a hint for the client: the pay route refuses an order of the
        // history that does not have it set to true.
        order["actions"] = {{"pay", true}, {"cancel", true}};
    } else {
        order["status"] = "processing";
        order["status_label"] = "در حال پردازش";
        order["status_color"] = "blue";
        // An order to be paid on delivery is processed at once but has no invoice yet, since
        // nothing has been paid.
        order["actions"] = {{"cancel", true}, {"invoice", settled}};
        // Only a fully covered order gets its paid entry and its files here. For an order that is
        // still to be paid online, paidAgain adds both after the payment.
        if (settled) {
            order["histories"].push_back({{"status", "paid"}, {"label", "پرداخت شد"}, {"note", nullptr}, {"at", now}});
            deliverFiles(order);
        }
    }
    return order;
}

// An order of the account's history paid through the gateway page: on to processing,
// with the payment in its list and its history.
void paidAgain(SandboxJson &order, const SandboxJson &payment)
{
    // The payment must already carry its ref_id and paid_at, since both are copied into the order.
    // The pay button sets them first, and it gets here only while the payment turns from pending
    // to success.
    order["status"] = "processing";
    order["status_label"] = "در حال پردازش";
    order["status_color"] = "blue";
    order["payment_status"] = "paid";
    // Clears the deadline and the card details with the status, so that a paid order no longer
    // shows a time limit or asks for a transfer.
    order["expires_at"] = nullptr;
    order["bank_transfer"] = nullptr;
    // The new set of actions has no "pay", so a further request to pay this order is refused when
    // the pay route looks at it in the history.
    order["actions"] = {{"cancel", true}, {"invoice", true}};
    for (auto &parcel : order["parcels"]) {
        parcel["status_label"] = "در حال پردازش";
        parcel["actions"] = {{"cancel", true}};
    }
    order["payments"].push_back({{"gateway", {{"name", payment["driver"] == "snapppay" ? "اسنپ‌پی" : "درگاه پرداخت اینترنتی"}}},
                                 {"driver", payment["driver"]},
                                 {"status", "success"},
                                 {"amount", payment["amount"]},
                                 {"ref_id", payment["ref_id"]},
                                 {"created_at", payment["paid_at"]}});
    order["histories"].push_back({{"status", "paid"}, {"label", "پرداخت شد"}, {"note", nullptr}, {"at", payment["paid_at"]}});
    deliverFiles(order);
}

QByteArray gatewayPage(const SandboxJson &payment, const QString &uuid)
{
    // The status alone decides what the page shows: the two buttons while the payment is pending,
    // and its result afterwards. Anything that is neither pending nor success reads as cancelled.
    const std::string status = payment["status"].get<std::string>();
    std::string body;
    if (status == "pending") {
        // Top-ups have a null order number and get the wallet text instead. The buttons are plain
        // forms that post to this payment's own address, so the page works without scripts.
        body = (payment["order_number"].is_string()
                    ? "<p>سفارش <b dir=\"ltr\">" + payment["order_number"].get<std::string>() + "</b></p>"
                    : std::string("<p>شارژ کیف پول</p>"))
               + "<p class=\"amount\">" + toman(payment["amount"].get<qint64>()) + "</p>"
               "<form method=\"post\" action=\"/gateway/" + uuid.toStdString() + "/pay\"><button class=\"pay\">پرداخت</button></form>"
               "<form method=\"post\" action=\"/gateway/" + uuid.toStdString() + "/cancel\"><button class=\"cancel\">انصراف</button></form>";
    } else {
        body = std::string("<p class=\"amount\">") + (status == "success" ? "پرداخت انجام شد." : "پرداخت لغو شد.") + "</p>"
               "<p>به برنامهٔ کلوارو برگردید؛ نتیجه خودکار بررسی می‌شود.</p>"
               "<p><a href=\"zendavo://payment/" + uuid.toStdString() + "\">بازگشت به برنامه</a></p>";
    }
    // The styles are written into the page, so it needs no other file from the server.
    const std::string html =
        "<!doctype html><html lang=\"fa\" dir=\"rtl\"><head><meta charset=\"utf-8\">"
        "<title>درگاه پرداخت آزمایشی</title><style>"
        "body{font-family:Vazirmatn,Tahoma,sans-serif;background:#f1f5f9;color:#0f172a;display:flex;justify-content:center;padding:48px}"
        "main{background:#fff;border-radius:16px;padding:32px;min-width:320px;text-align:center;box-shadow:0 4px 24px #0001}"
        ".amount{font-size:28px;font-weight:bold;color:#047857}"
        "button{width:100%;padding:12px;margin-top:12px;border-radius:10px;font-size:16px;cursor:pointer;border:1px solid #94a3b8}"
        ".pay{background:#047857;color:#fff;border:none}.cancel{background:#fff;color:#be123c}"
        "</style></head><body><main><h1>درگاه پرداخت آزمایشی</h1>" + body + "</main></body></html>";
    return QByteArray::fromStdString(html);
}
} // namespace

static void installCheckoutRoutes(SandboxServer &server)
{
    // Lives as long as the server. The route handlers keep a reference to it, so it may be deleted
    // only when the server goes; the destroyed signal does that, and the deletion itself no longer
    // touches the server.
    auto *checkout = new Checkout{server, SandboxShop::of(server)};
    QObject::connect(&server, &QObject::destroyed, [checkout] { delete checkout; });
    Checkout &c = *checkout;

    server.route("GET", QStringLiteral("/checkout"), [&c](const SandboxRequest &request) {
        const QString account = c.shop.accountOf(request);
        if (account.isEmpty())
            return checkoutSignInFirst();
        QString token;
        ShopCart &cart = c.shop.cartOf(request, &token);
        const SandboxJson cartJson = c.shop.cartJson(cart);
        const SandboxJson addresses = c.addresses(account);
        // Stays null when no address is marked as the default. If several are, the last one in the
        // list is taken.
        SandboxJson defaultId = nullptr;
        for (const auto &a : addresses)
            if (a.value("is_default", false))
                defaultId = a["id"];
        // The gateways are judged here by the goods alone, since shipping is not chosen yet. Goods
        // of 18500000 are below the installment limit here, but the quote adds 1850000 tax and
        // then offers it.
        return SandboxResponse::envelope({{"addresses", addresses},
                                          {"default_address_id", defaultId},
                                          {"gateways", c.gateways(cartJson["summary"]["total"].get<qint64>())},
                                          {"default_gateway_id", kZarinpal},
                                          {"wallet_balance", c.walletBalance(account)},
                                          {"digital_only", cartJson["summary"]["digital_only"]},
                                          {"cart", cartJson},
                                          {"invoice_types", {"personal", "company"}}});
    });

    server.route("POST", QStringLiteral("/checkout/quote"), [&c](const SandboxRequest &request) {
        const QString account = c.shop.accountOf(request);
        if (account.isEmpty())
            return checkoutSignInFirst();
        QString token;
        ShopCart &cart = c.shop.cartOf(request, &token);
        // A missing body or one that is not an object is priced as an empty one: post for each
        // physical group, no address and no wallet.
        const SandboxJson body = request.json();
        return SandboxResponse::envelope(c.price(account, cart, body.is_object() ? body : SandboxJson::object()).quote);
    });

    server.route("POST", QStringLiteral("/checkout/place"), [&c](const SandboxRequest &request) {
        const QString account = c.shop.accountOf(request);
        if (account.isEmpty())
            return checkoutSignInFirst();
        // The test hook: the placement is carried out (or recognised) but the answer
        // never arrives.
        auto lost = [&c](SandboxResponse answer) {
            // The counter goes down by one for each answer dropped. Refusals such as an empty cart
            // or a missing address do not pass through here, so they arrive normally and use
            // nothing up.
            SandboxJson &drops = c.state()["drop_place_answers"];
            if (drops.is_number_integer() && drops.get<int>() > 0) {
                drops = drops.get<int>() - 1;
                return SandboxResponse::dropped();
            }
            return answer;
        };
        // This must come before the cart is looked at. A successful placement empties the cart, so
        // a retry after a lost answer would otherwise be told that the cart is empty and never
        // learn its order number.
        if (auto again = c.remembered(request, "place"))
            return lost(*again);
        QString token;
        ShopCart &cart = c.shop.cartOf(request, &token);
        if (cart.lines.isEmpty())
            return SandboxResponse::error(409, QStringLiteral("invalid_state"), QStringLiteral("سبد خرید شما خالی است."));
        SandboxJson body = request.json();
        if (!body.is_object())
            body = SandboxJson::object();
        if (!body.value("terms", false))
            return SandboxResponse::error(422, QStringLiteral("validation_failed"),
                                          QStringLiteral("پذیرفتن قوانین و مقررات لازم است."),
                                          {{"terms", {"پذیرفتن قوانین و مقررات لازم است."}}});
        // Prices are worked out afresh from the cart at this moment. Amounts in the request are
        // not read, so an old quote on the client cannot change what the order costs.
        const Checkout::Priced priced = c.price(account, cart, body);
        if (!priced.quote["complete"].get<bool>())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("آدرس تحویل را انتخاب کنید."),
                                          {{"address_id", {"آدرس تحویل را انتخاب کنید."}}});
        SandboxJson slotFields = SandboxJson::object();
        const SandboxJson chosenSlots = body.value("time_slots", SandboxJson::object());
        // Goes through all groups that need a time before answering, so the client gets the errors
        // of all parcels at once, each under "time_slots." and the group's key.
        for (auto it = priced.missingSlot.cbegin(); it != priced.missingSlot.cend(); ++it) {
            std::string value;
            if (chosenSlots.is_object() && chosenSlots.contains(it.key()) && chosenSlots[it.key()].is_string())
                value = chosenSlots[it.key()].get<std::string>();
            else if (body.value("time_slot", SandboxJson()).is_string())
                value = body["time_slot"].get<std::string>();
            if (value.empty())
                slotFields["time_slots." + it.key()] = {"زمان تحویل این مرسوله را انتخاب کنید."};
            else if (!Checkout::slotOffered(value))
                slotFields["time_slots." + it.key()] = {"این بازهٔ زمانی دیگر ظرفیت ندارد؛ بازهٔ دیگری را انتخاب کنید."};
        }
        if (!slotFields.empty())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("زمان تحویل را بررسی کنید."),
                                          slotFields);
        // The list is copied into a variable because the gateway pointer below leads into it and
        // is used until the end of the handler.
        const SandboxJson gateways = priced.quote["gateways"];
        const SandboxJson *gateway = body.value("gateway_id", SandboxJson()).is_number_integer()
                                         ? Checkout::gatewayOf(gateways, body["gateway_id"].get<qint64>())
                                         : nullptr;
        if (!gateway || !Checkout::available(*gateway))
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("روش پرداخت معتبر نیست."),
                                          {{"gateway_id", {"روش پرداخت معتبر نیست."}}});
        // Payment on delivery needs something to deliver and a total of at most 500000000 rials.
        // This is answered as a conflict with the order's state, while an unknown gateway above is
        // a faulty field.
        if ((*gateway)["driver"] == "cod" && !priced.quote["cod_allowed"].get<bool>())
            return SandboxResponse::error(409, QStringLiteral("invalid_state"),
                                          QStringLiteral("پرداخت در محل برای این سفارش ممکن نیست."));

        // A short record of each order placed here, next to the full one in the account's history.
        // The pay route reads its payable amount and paid flag, and the pay button sets that flag.
        SandboxJson &orders = c.state()["orders"];
        if (!orders.is_array())
            orders = SandboxJson::array();
        // The serial is the length of this list plus one. Numbers stay unique only as long as
        // records are not removed from the list.
        const std::string number = newOrderNumber(int(orders.size()) + 1);
        const qint64 payable = priced.grand - priced.walletShare;
        const std::string driver = (*gateway)["driver"].get<std::string>();
        orders.push_back({{"number", number},
                          {"account", account.toStdString()},
                          {"total", priced.grand},
                          {"payable", payable},
                          {"gateway_id", (*gateway)["id"]},
                          {"paid", payable == 0}});
        // The order joins the account's orders; what the wallet pays leaves it now.
        SandboxAccount &store = SandboxAccount::of(c.server);
        // Built while the cart still has its lines and coupon, as both are copied into the order.
        // Clearing the cart any earlier would leave the order empty.
        SandboxJson placed = placedOrder(c, account, c.shop.cartJson(cart), body, priced, *gateway, number);
        SandboxJson &history = store.dataOf(account)["orders"];
        // Placed at the front, so the newest order comes first in the history.
        history.insert(history.begin(), std::move(placed));
        // The share was capped by the balance when the order was priced. The negative amount takes
        // it out of the wallet, and the order number goes into the description of the entry.
        if (priced.walletShare > 0)
            store.walletMove(account, -priced.walletShare, "payment", QStringLiteral("پرداخت سفارش"),
                             QStringLiteral("سفارش ") + QString::fromStdString(number));
        cart.lines.clear();
        cart.coupon.clear();
        // Called last, when the cart is empty and the order is in the history, so the counts are
        // taken from the final state.
        c.shop.syncCounts(account);

        // These defaults already are the answer for payment on delivery and for an order with
        // nothing left to pay. Only an online gateway or a bank transfer with an amount due
        // changes them.
        SandboxJson result = {{"order_number", number}, {"payment_required", false}, {"pay", nullptr}, {"bank_transfer", nullptr}};
        if (payable > 0 && (*gateway)["is_online"].get<bool>()) {
            result["payment_required"] = true;
            result["pay"] = c.newPayment(number, payable, driver);
            // Records whose payment this is. The gateway page gets only the uuid and no sign-in,
            // so this entry is its way back to the order in the account's history.
            c.state()["payment_accounts"][result["pay"]["payment_uuid"].get<std::string>()] = account.toStdString();
        } else if (payable > 0 && driver == "bank_transfer") {
            result["bank_transfer"] = transferInfo(payable);
        }
        // The answer is stored before it may be dropped. After a lost answer the client can send
        // the same key again and receive this order instead of placing a second one.
        return lost(c.remember(request, "place", 200, result));
    });

    server.route("POST", QStringLiteral("/orders/{number}/pay"), [&c](const SandboxRequest &request) {
        const QString account = c.shop.accountOf(request);
        if (account.isEmpty())
            return checkoutSignInFirst();
        if (auto again = c.remembered(request, "pay"))
            return *again;
        const std::string number = request.param(0).toStdString();
        const SandboxJson body = request.json();
        // A body that is missing, not an object or without a whole-number gateway_id means the
        // default online gateway and not an error.
        const qint64 gatewayId = body.is_object() && body.value("gateway_id", SandboxJson()).is_number_integer()
                                     ? body["gateway_id"].get<qint64>()
                                     : kZarinpal;
        // Paying again is online only: any id other than that of the installment gateway leads to
        // "zarinpal", the ids for delivery and transfer included.
        const std::string driver = gatewayId == kSnapppay ? "snapppay" : "zarinpal";
        // Orders placed through the checkout stand in this list and in the history. They are
        // settled here by the paid flag, so the search further down is reached only for orders
        // that came into the history another way.
        for (auto &order : c.state()["orders"]) {
            if (order["number"] != number || order["account"] != account.toStdString())
                continue;
            if (order["paid"].get<bool>())
                return SandboxResponse::error(409, QStringLiteral("invalid_state"), QStringLiteral("این سفارش پرداخت شده است."));
            // Only what the wallet did not cover is asked for, since payable was stored after the
            // wallet's share was taken off.
            SandboxJson link = c.newPayment(number, order["payable"].get<qint64>(), driver);
            c.state()["payment_accounts"][link["payment_uuid"].get<std::string>()] = account.toStdString();
            return c.remember(request, "pay", 200, link);
        }
        // An order of the account's history.
        for (auto &order : SandboxAccount::of(c.server).dataOf(account)["orders"]) {
            if (order["number"] != number)
                continue;
            // The history's orders have no simple paid flag here; their "pay" action decides.
            // Missing actions or any value other than true means that the order does not await
            // payment.
            if (!order["actions"].is_object() || order["actions"].value("pay", false) != true)
                return SandboxResponse::error(409, QStringLiteral("invalid_state"),
                                              QStringLiteral("این سفارش در انتظار پرداخت نیست."));
            SandboxJson link = c.newPayment(number, order["payable"].get<qint64>(), driver);
            c.state()["payment_accounts"][link["payment_uuid"].get<std::string>()] = account.toStdString();
            return c.remember(request, "pay", 200, link);
        }
        // An order of another account gets the same answer as a number that does not exist,
        // because both searches are limited to the signed-in account.
        return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("این سفارش پیدا نشد."));
    });

    // A wallet top-up: a pending payment whose success credits the wallet. The same
    // idempotency key gets the first answer, so a retried request is one top-up.
    server.route("POST", QStringLiteral("/wallet/topup"), [&c](const SandboxRequest &request) {
        const QString account = c.shop.accountOf(request);
        if (account.isEmpty())
            return checkoutSignInFirst();
        // Test hook: the next n answers are lost after the top-up was made.
        auto lost = [&c](SandboxResponse answer) {
            SandboxJson &drops = c.state()["drop_topup_answers"];
            if (drops.is_number_integer() && drops.get<int>() > 0) {
                drops = drops.get<int>() - 1;
                return SandboxResponse::dropped();
            }
            return answer;
        };
        // Looked up before the amount is checked or a payment is made, so a retried request brings
        // back the first pay link and adds nothing to the list of top-ups.
        if (auto again = c.remembered(request, "topup"))
            return lost(*again);
        const SandboxJson body = request.json();
        const SandboxJson amount = body.is_object() ? body.value("amount_toman", SandboxJson()) : SandboxJson();
        // The amount is in toman and both limits are allowed: 10000 and 50000000 pass, 9999 does
        // not. The type is tested first, so a text or a fraction is refused before it is read as a
        // number.
        if (!amount.is_number_integer() || amount.get<qint64>() < 10000 || amount.get<qint64>() > 50000000)
            return SandboxResponse::error(422, QStringLiteral("validation"), QStringLiteral("مبلغ شارژ معتبر نیست."),
                                          {{"amount_toman", {"مبلغ شارژ باید بین ۱۰٬۰۰۰ و ۵۰٬۰۰۰٬۰۰۰ تومان باشد."}}});
        // The body is known to be an object by now, as only an object can have given a valid
        // amount above.
        const qint64 gatewayId = body.value("gateway_id", SandboxJson()).is_number_integer() ? body["gateway_id"].get<qint64>()
                                                                                            : kZarinpal;
        // Toman become rials here, so a top-up of 10000 is stored as 100000. Payments, balances
        // and orders all count in rials.
        SandboxJson link = c.newPayment("", amount.get<qint64>() * 10, gatewayId == kSnapppay ? "snapppay" : "zarinpal");
        const std::string uuid = link["payment_uuid"].get<std::string>();
        c.state()["payments"][uuid]["purpose"] = "wallet_topup";
        c.state()["payments"][uuid]["wallet_topup"] = true;
        // Null, not an empty text: the gateway page then shows the wallet text, and the payment
        // matches no order when it succeeds.
        c.state()["payments"][uuid]["order_number"] = nullptr;
        c.state()["payment_accounts"][uuid] = account.toStdString();
        c.state()["topups"].push_back(uuid);
        return lost(c.remember(request, "topup", 200, link));
    });

    server.route("GET", QStringLiteral("/payments/{uuid}"), [&c](const SandboxRequest &request) {
        const std::string uuid = request.param(0).toStdString();
        const SandboxJson &payments = c.state()["payments"];
        if (!payments.is_object() || !payments.contains(uuid))
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("این پرداخت پیدا نشد."));
        // Works on a copy, so the added is_installment goes into the answer without becoming part
        // of the stored payment.
        SandboxJson payment = payments[uuid];
        payment["is_installment"] = payment["driver"] == "snapppay";
        return SandboxResponse::envelope(payment);
    });

    // The gateway page itself, outside the API.
    server.route("GET", QStringLiteral("//gateway/{uuid}"), [&c](const SandboxRequest &request) {
        const std::string uuid = request.param(0).toStdString();
        const SandboxJson &payments = c.state()["payments"];
        // The test is needed because reading a missing key through a constant reference does not
        // create it and is not defined.
        if (!payments.is_object() || !payments.contains(uuid))
            return SandboxResponse::raw(404, "<!doctype html><meta charset=\"utf-8\"><p>پرداخت پیدا نشد.</p>",
                                        "text/html; charset=utf-8");
        return SandboxResponse::raw(200, gatewayPage(payments[uuid], request.param(0)), "text/html; charset=utf-8");
    });

    for (const char *action : {"pay", "cancel"}) {
        // Turned into a plain bool and captured by value, because the handler runs long after this
        // loop has ended.
        const bool pay = std::string(action) == "pay";
        server.route("POST", QStringLiteral("//gateway/{uuid}/") + QLatin1String(action), [&c, pay](const SandboxRequest &request) {
            const std::string uuid = request.param(0).toStdString();
            SandboxJson &payments = c.state()["payments"];
            if (!payments.is_object() || !payments.contains(uuid))
                return SandboxResponse::raw(404, "<!doctype html><meta charset=\"utf-8\"><p>پرداخت پیدا نشد.</p>",
                                            "text/html; charset=utf-8");
            SandboxJson &payment = payments[uuid];
            // Only a pending payment can be settled. A second click or a reloaded form just shows
            // the result again, so a wallet is not credited twice and a cancelled payment cannot
            // be paid afterwards.
            if (payment["status"] == "pending") {
                payment["status"] = pay ? "success" : "failed";
                if (pay) {
                    // The last eight digits of the current time in seconds, kept as text:
                    // 1712345678 gives "12345678". Leading zeros are not kept, so it can be
                    // shorter. It is set with paid_at before the steps below copy them.
                    payment["ref_id"] = std::to_string(QDateTime::currentSecsSinceEpoch() % 100000000);
                    payment["paid_at"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
                    // Marks the short record as paid, so a later request to pay this order is
                    // refused. For a top-up the null number matches none of them.
                    for (auto &order : c.state()["orders"])
                        if (order["number"] == payment["order_number"])
                            order["paid"] = true;
                    const SandboxJson &owner = c.state()["payment_accounts"][uuid];
                    if (owner.is_string() && payment.value("wallet_topup", false) == true) {
                        SandboxAccount &store = SandboxAccount::of(c.server);
                        const QString who = QString::fromStdString(owner.get<std::string>());
                        SandboxJson &profile = store.profileOf(who);
                        // The balance is raised in the account's profile, in rials like the
                        // payment, and the same new value goes into the history entry. A balance
                        // of 500000 and a top-up of 100000 give 600000 in both.
                        const qint64 balance = profile.value("wallet_balance", qint64(0)) + payment["amount"].get<qint64>();
                        profile["wallet_balance"] = balance;
                        SandboxJson &history = store.dataOf(who)["wallet"];
                        // The id is taken from the length before the entry is added: 800 for the
                        // first one, 801 for the next. The entry then goes to the front, so the
                        // newest movement comes first.
                        const SandboxJson entry = {{"id", 800 + history.size()}, {"type", "topup"}, {"type_label", "شارژ کیف پول"},
                                                   {"amount", payment["amount"]}, {"description", "افزایش موجودی از درگاه پرداخت"},
                                                   {"created_at", payment["paid_at"]}, {"balance_after", balance}};
                        history.insert(history.begin(), entry);
                    }
                    // Moves the full order in the owner's history on to processing. Top-ups come
                    // through here too but change nothing, since their order number is null.
                    if (owner.is_string())
                        for (auto &order : SandboxAccount::of(c.server).dataOf(QString::fromStdString(owner.get<std::string>()))["orders"])
                            if (order["number"] == payment["order_number"])
                                paidAgain(order, payment);
                } else {
                    // Cancelling changes only the payment. The order keeps its state and its "pay"
                    // action, so a new payment can be asked for through the pay route.
                    payment["message"] = "پرداخت به درخواست شما لغو شد؛ مبلغی از حساب شما کسر نشده است.";
                }
            }
            // The payment is a reference to the stored one, so the page already shows the status
            // that was just set.
            return SandboxResponse::raw(200, gatewayPage(payment, request.param(0)), "text/html; charset=utf-8");
        });
    }
}

SANDBOX_ROUTES(installCheckoutRoutes)

// The shop's subscription plans: the current plan, the cooperation model, the plans on
// offer (free "پایه", the current "حرفه‌ای" and "سازمانی", which the wallet cannot
// cover), the wallet as the payouts see it (what may be withdrawn, less the shop's debt),
// the gateways and the payment methods; a purchase (answers remembered per idempotency
// key), and the history of plan payments page by page.
//
// A purchase from the wallet takes the price from the wallet at once (withdrawable and
// available) and activates the plan; a free plan is activated at once; a gateway
// purchase hands out a pending payment through the checkout's gateway page
// ("/gateway/{uuid}", status at "/payments/{uuid}"), joins the history as pending, and
// once that payment is settled at the gateway the next read of the plans or the history
// activates the plan (paid) or marks the entry failed.
//
// The sample shop's current plan is "حرفه‌ای", active with 3 days left; its history has
// fourteen payments, among them a gateway payment whose reference is sent with spaces
// around it, wallet payments with their transaction ids and a failed gateway payment
// without a reference.
//
// Test hooks in state()["seller"]["plans"][owner]: "active" (false: the current plan has
// ended), "days_left", "no_current" (true: the shop has no plan), "in_debt" (true: the
// wallet is in debt; the payouts' "debt" hook counts too), "gateways" (replaces the
// gateways), "methods" (replaces the methods), "drop_purchase_answers" (the next n
// purchases are carried out, or recognised by their key, but their answers dropped),
// "keys" (the purchases made, by idempotency key), "purchases" (how many were carried
// out).
#include "../sandbox_server.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>
#include <algorithm>

namespace {
// Page size of the history route; the sample shop's fourteen payments therefore fill one page and
// four rows of a second.
constexpr int kPlanHistoryPerPage = 10;
constexpr qint64 kPlanFreeId = 1, kPlanProId = 2, kPlanEnterpriseId = 3;

// Formats a moment as a Jalali date in Tehran time. It turns the Gregorian date into a running day
// count, then peels off 33-year cycles, 4-year blocks, years and months. For 2024-03-20 the count
// is 1094997: 90 cycles leave 10227 days (year 1375), 7 blocks leave 0 (year 1403), which gives
// 1403/01/01.
std::string planJalaliText(const QDateTime &utc, bool withTime)
{
    // A fixed offset of 3 hours 30 minutes, with no daylight saving. It is added before the date
    // is taken, because 21:00 UTC is already 00:30 of the next day in Tehran.
    const QDateTime tehran = utc.toUTC().addSecs(12600);
    const QDate date = tehran.date();
    // Days before each month of a common year; the leap day is not in this table but comes in
    // through gy2.
    static const int breaks[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int gy = date.year(), gm = date.month(), gd = date.day();
    // A leap day counts only once February is over. In 2024, January and February use 2024, where
    // (gy2 + 3) / 4 is 506, while March onwards uses 2025 and gets 507, one day more.
    const int gy2 = gm > 2 ? gy + 1 : gy;
    long days = 355666 + 365L * gy + (gy2 + 3) / 4 - (gy2 + 99) / 100 + (gy2 + 399) / 400 + gd + breaks[gm - 1];
    // 12053 days are 33 years with 8 leap days; the 1461 below are 4 years with one.
    int jy = int(-1595 + 33 * (days / 12053));
    days %= 12053;
    jy += int(4 * (days / 1461));
    days %= 1461;
    // The first year of a 4-year block is the long one, so remainders 0 to 365 stay in it. A
    // remainder of 366 gives one more year and day 0, the first day of the next year.
    if (days > 365) {
        jy += int((days - 1) / 365);
        days = (days - 1) % 365;
    }
    // The first six months have 31 days, 186 together, and the later ones are counted in thirties.
    // Day 185 is 06/31 and day 186 is 07/01.
    const int jm = days < 186 ? int(1 + days / 31) : int(7 + (days - 186) / 30);
    const int jd = days < 186 ? int(1 + days % 31) : int(1 + (days - 186) % 30);
    QString text = QString::asprintf("%04d/%02d/%02d", jy, jm, jd);
    if (withTime)
        text += QStringLiteral(" - ") + tehran.time().toString(QStringLiteral("HH:mm"));
    return text.toStdString();
}

// Built afresh on every call, so a caller may add keys to its own copy, as the plans route does. A
// null product_limit goes with the plan whose features promise unlimited products.
SandboxJson planCatalogue()
{
    return SandboxJson::array({
        {{"id", kPlanFreeId},
         {"name", "پایه"},
         {"description", "برای شروع فروش با چند محصول"},
         {"period_days", 30},
         {"product_limit", 25},
         {"commission_rate", 12},
         {"features", SandboxJson::array({"تا ۲۵ محصول فعال", "پشتیبانی از طریق تیکت"})},
         {"is_free", true},
         {"price", 0}},
        {{"id", kPlanProId},
         {"name", "حرفه‌ای"},
         {"description", "برای فروشگاه‌های در حال رشد"},
         {"period_days", 30},
         {"product_limit", 200},
         {"commission_rate", 9},
         {"features", SandboxJson::array({"تا ۲۰۰ محصول فعال", "گزارش‌های فروش و کمیسیون", "تبلیغ محصول در نتایج جست‌وجو"})},
         {"is_free", false},
         {"price", 4900000}},
        {{"id", kPlanEnterpriseId},
         {"name", "سازمانی"},
         {"description", nullptr},
         {"period_days", 365},
         {"product_limit", nullptr},
         {"commission_rate", 7.5},
         {"features", SandboxJson::array({"محصول نامحدود", "مدیر حساب اختصاصی", "دسترسی API و وب‌هوک"})},
         {"is_free", false},
         {"price", 129000000}},
    });
}

// Returns a pointer into the given catalogue, which must outlive it, or null for an unknown id.
// Ids that are not numbers arrive from the purchase route as 0, which no plan has.
const SandboxJson *planOf(const SandboxJson &catalogue, qint64 id)
{
    for (const SandboxJson &p : catalogue)
        if (p["id"].get<qint64>() == id)
            return &p;
    return nullptr;
}

// Builds one history entry. The status must be a key of the label table, since at() throws for any
// other. A source other than "wallet" is labelled as an online payment.
SandboxJson planPayment(const char *source, const char *status, qint64 amount, const QDateTime &at, const SandboxJson &ref,
                        const char *planName)
{
    static const std::map<std::string, std::pair<const char *, const char *>> labels = {
        {"success", {"موفق", "green"}}, {"failed", {"ناموفق", "red"}}, {"pending", {"در انتظار پرداخت", "amber"}}};
    const bool wallet = std::string(source) == "wallet";
    SandboxJson p = {{"source", source},
                     {"source_label", wallet ? "کیف پول" : "پرداخت آنلاین"},
                     {"plan_name", planName},
                     {"amount", amount},
                     {"status", status},
                     {"status_label", labels.at(status).first},
                     {"status_color", labels.at(status).second},
                     {"ref_id", ref},
                     {"card_number", nullptr},
                     {"gateway", wallet ? SandboxJson() : SandboxJson("زرین‌پال")},
                     {"description", wallet ? "کسر از موجودی قابل برداشت" : "خرید اشتراک از درگاه"},
                     {"created_at_jalali", planJalaliText(at, true)}};
    // Only a paid gateway entry shows a card. Its last four digits come from the day of the month,
    // so they stay the same for the same date: day 10 gives 1000 + 370 = 1370.
    if (!wallet && std::string(status) == "success")
        p["card_number"] = "6037-99**-****-" + std::to_string(1000 + (at.date().day() * 37) % 9000);
    return p;
}

// Newest first.
SandboxJson planSampleHistory()
{
    // The newest payment is 27 days old, which matches a 30-day plan seeded with 3 days left.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    SandboxJson list = SandboxJson::array();
    SandboxJson spaced = planPayment("gateway", "success", 4900000, now.addDays(-27), " 123456 ", "حرفه‌ای");
    spaced["card_number"] = "6037-99**-****-4321";
    list.push_back(spaced);
    // The failed try lies 15 minutes before the successful one, so in a newest-first list it comes
    // after it.
    list.push_back(planPayment("gateway", "failed", 4900000, now.addDays(-27).addSecs(-900), SandboxJson(), "حرفه‌ای"));
    list.back()["description"] = "انصراف از پرداخت در صفحهٔ بانک";
    // Twelve older payments, each 30 days and one hour further back than the one before, which
    // with the two above make fourteen. Every third is from the wallet: month 3 gets WTX-58203,
    // while month 1 gets the gateway reference 731417.
    for (int month = 1; month <= 12; ++month) {
        const QDateTime at = now.addDays(-27 - 30 * month).addSecs(-3600 * month);
        if (month % 3 == 0)
            list.push_back(planPayment("wallet", "success", 4900000, at, "WTX-" + std::to_string(58200 + month), "حرفه‌ای"));
        else
            list.push_back(planPayment("gateway", "success", 4900000, at, std::to_string(731400 + month * 17), "حرفه‌ای"));
    }
    // An old payment that the server kept without its method.
    list.back().erase("source");
    // The entry changed here is month 12, a wallet payment; it keeps its reference WTX-58212 and
    // its description.
    list.back()["source_label"] = "";
    list.back()["gateway"] = nullptr;
    return list;
}

// What a route needs to know about the requesting shop during one request. Both pointers lead into
// the server's state and own nothing; adding a member to an object that holds one of these records
// would leave them dangling.
struct PlanShop {
    SandboxJson *plans = nullptr;   // state()["seller"]["plans"][owner]
    SandboxJson *balance = nullptr; // the dashboard's wallet
    // A copied figure, 0 when the shop has no finance record or its debt is not an integer.
    qint64 payoutDebt = 0;
};

// Prepares the shared records and fills shop for the request's account. On false the caller must
// send refusal and leave shop alone; on true both pointers are set.
bool planShopOf(SandboxServer &server, const SandboxRequest &request, PlanShop &shop, SandboxResponse &refusal)
{
    const std::string owner = SandboxSeller::shopOf(server, request, refusal);
    if (owner.empty())
        return false;
    // (Objects keep their members in order, in one block: a member added moves its
    // siblings, so every record this route touches is made before any is held.)
    SandboxJson &checkout = server.state()["checkout"];
    // The subscript above makes a null value on first use, which is turned into an object before
    // keys are looked up in it.
    if (!checkout.is_object())
        checkout = SandboxJson::object();
    // (The gateway page reaches for these while it holds the payment.)
    for (const char *key : {"payments", "payment_accounts"})
        if (!checkout.contains(key))
            checkout[key] = SandboxJson::object();
    if (!checkout.contains("orders"))
        checkout["orders"] = SandboxJson::array();
    // Taken only after the work on checkout is finished, because creating "seller" may move its
    // siblings in the state; the checkout reference is not used past this point.
    SandboxJson &seller = server.state()["seller"];
    if (!seller.contains("plans"))
        seller["plans"] = SandboxJson::object();
    if (!seller["plans"].contains(owner))
        seller["plans"][owner] = SandboxJson::object();
    // Lookups through a const view cannot insert a key by accident, so nothing moves here. The
    // const subscript needs an existing key, hence the contains() checks before it.
    const SandboxJson &readable = seller;
    const auto figures = readable.find("figures");
    if (figures == readable.end() || !figures->contains(owner) || !(*figures)[owner].contains("balance")) {
        refusal = SandboxResponse::error(403, QStringLiteral("forbidden"), QStringLiteral("این حساب فروشگاهی ندارد."));
        return false;
    }
    const auto finance = readable.find("finance");
    if (finance != readable.end() && finance->contains(owner)) {
        const SandboxJson debt = (*finance)[owner].value("debt", SandboxJson());
        shop.payoutDebt = debt.is_number_integer() ? debt.get<qint64>() : 0;
    }
    SandboxJson &plans = seller["plans"][owner];
    // A missing "current_id" marks a record not yet filled in. Hooks a test has set beforehand,
    // such as "in_debt", survive because only the six keys below are written. A test that sets
    // "current_id" itself must also supply the expiry, history, pending and keys.
    if (!plans.contains("current_id")) {
        plans["current_id"] = kPlanProId;
        plans["expires_at"] = QDateTime::currentDateTimeUtc().addDays(3).toString(Qt::ISODate).toStdString();
        plans["history"] = owner == SandboxSeller::sampleOwner ? planSampleHistory() : SandboxJson::array();
        plans["pending"] = SandboxJson::object();
        plans["keys"] = SandboxJson::object();
        plans["purchases"] = 0;
    }
    shop.plans = &plans;
    // The path was checked above, so these subscripts add nothing and the plans pointer stays
    // valid.
    shop.balance = &seller["figures"][owner]["balance"];
    return true;
}

// What the shop may spend on a plan: the withdrawable balance less the payout debt, never below
// zero. With 5000000 withdrawable and a debt of 200000 it is 4800000, too little for a price of
// 4900000. A balance that is not an integer counts as 0.
qint64 planWalletAvailable(const PlanShop &shop)
{
    const SandboxJson v = shop.balance->value("withdrawable", SandboxJson());
    return std::max<qint64>(0, (v.is_number_integer() ? v.get<qint64>() : 0) - shop.payoutDebt);
}

// The "in_debt" hook raises only this flag; it does not lower the available amount, which follows
// the payout debt alone.
bool planInDebt(const PlanShop &shop)
{
    return shop.payoutDebt > 0 || shop.plans->value("in_debt", false) == true;
}

// The hook replaces the whole list. An empty list is meaningful too: a gateway purchase then needs
// no gateway_id.
SandboxJson planGateways(const PlanShop &shop)
{
    if (shop.plans->contains("gateways"))
        return (*shop.plans)["gateways"];
    return SandboxJson::array({{{"id", 1}, {"name", "زرین‌پال"}}, {{"id", 2}, {"name", "به‌پرداخت ملت"}}});
}

SandboxJson planMethods(const PlanShop &shop)
{
    if (shop.plans->contains("methods"))
        return (*shop.plans)["methods"];
    return SandboxJson::array({{{"key", "gateway"}, {"label", "پرداخت آنلاین"}}, {{"key", "wallet"}, {"label", "کسر از موجودی قابل برداشت"}}});
}

// Makes the plan current and works out its new expiry. It may add keys to the shop's plan record,
// so callers must not hold a reference to a member of that record across the call.
void planActivate(PlanShop &shop, const SandboxJson &plan)
{
    SandboxJson &s = *shop.plans;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QDateTime from = now;
    // Renewing an active plan adds its period to what is left.
    if (s["current_id"] == plan["id"] && s.value("active", true) == true && !s.value("no_current", false)) {
        // A renewal with 3 days left on a 30-day plan ends 33 days from now. If the date has
        // already passed, or the plan is a different one, the period counts from now.
        const QDateTime expires = QDateTime::fromString(QString::fromStdString(s["expires_at"].get<std::string>()), Qt::ISODate);
        if (expires > now)
            from = expires;
    }
    s["current_id"] = plan["id"];
    s["expires_at"] = from.addDays(plan["period_days"].get<int>()).toString(Qt::ISODate).toStdString();
    s["active"] = true;
    s["no_current"] = false;
    // The hook's figure would otherwise hide the new expiry, as planCurrent prefers it to the
    // computed days.
    s.erase("days_left");
}

// Describes the current plan for the answers, or gives null when the shop has none or its id is
// not in the catalogue.
SandboxJson planCurrent(const PlanShop &shop, const SandboxJson &catalogue)
{
    const SandboxJson &s = *shop.plans;
    if (s.value("no_current", false) == true)
        return nullptr;
    const SandboxJson *plan = planOf(catalogue, s["current_id"].get<qint64>());
    if (!plan)
        return nullptr;
    const QDateTime expires = QDateTime::fromString(QString::fromStdString(s["expires_at"].get<std::string>()), Qt::ISODate);
    // Rounds up to whole days: one second left is 1 day, exactly three days are 3, and an expiry
    // in the past is held at 0.
    const qint64 left = std::max<qint64>(0, (QDateTime::currentDateTimeUtc().secsTo(expires) + 86399) / 86400);
    const bool active = s.value("active", true) == true;
    // While the plan is active, a "days_left" set by a test wins over the computed figure; an
    // ended plan shows 0 either way. The "active" flag decides this, not the expiry date.
    return {{"name", (*plan)["name"]},
            {"expires_at_jalali", planJalaliText(expires, false)},
            {"days_left", active ? s.value("days_left", SandboxJson(left)) : SandboxJson(0)},
            {"active", active},
            {"product_limit", (*plan)["product_limit"]}};
}

// Settles the gateway purchases whose payments were settled at the gateway page.
void planSettle(SandboxServer &server, PlanShop &shop, const SandboxJson &catalogue)
{
    // A copy of the pending purchases: activating a plan adds keys to the shop's plan
    // record, which moves its members and would leave a reference into it dangling.
    const SandboxJson pending = (*shop.plans)["pending"];
    // Payments live under "checkout", outside the shop's record, so this reference survives the
    // activation of a plan below.
    const SandboxJson &payments = server.state()["checkout"]["payments"];
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        // A purchase whose payment is not found stays pending and is looked up again on the next
        // read.
        if (!payments.is_object() || !payments.contains(it.key()))
            continue;
        const SandboxJson &payment = payments[it.key()];
        const std::string status = payment["status"].get<std::string>();
        if (status == "pending")
            continue;
        // The payment's uuid links the three records: the checkout payment, the pending purchase
        // and the history entry. Entries without a uuid compare as empty text and are passed over.
        for (SandboxJson &entry : (*shop.plans)["history"])
            if (entry.value("payment_uuid", std::string()) == it.key()) {
                // Any settled status but "success" is labelled as failed, while the entry's status
                // keeps the payment's own word.
                const bool paid = status == "success";
                entry["status"] = status;
                entry["status_label"] = paid ? "موفق" : "ناموفق";
                entry["status_color"] = paid ? "green" : "red";
                entry["ref_id"] = payment["ref_id"];
                if (paid)
                    entry["card_number"] = "6037-99**-****-7788";
            }
        // Activation waits until the loop over the history is done, since it may move the list
        // being walked. The pending key is erased whether or not the payment succeeded, so each
        // payment is settled once and cannot extend the plan again.
        if (status == "success")
            if (const SandboxJson *plan = planOf(catalogue, it.value().get<qint64>()))
                planActivate(shop, *plan);
        (*shop.plans)["pending"].erase(it.key());
    }
}
} // namespace

static void installSellerPlansRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("/seller/plans"), [&server](const SandboxRequest &request) {
        PlanShop shop;
        SandboxResponse refusal;
        if (!planShopOf(server, request, shop, refusal))
            return refusal;
        SandboxJson catalogue = planCatalogue();
        // Settling comes before the current plan is read, so a payment just completed at the
        // gateway already shows in this answer.
        planSettle(server, shop, catalogue);
        const qint64 available = planWalletAvailable(shop);
        const SandboxJson current = planCurrent(shop, catalogue);
        for (SandboxJson &plan : catalogue) {
            // The stored id remains when the shop is set to have no plan, so the id alone is not
            // enough. A plan that has ended still counts as current.
            plan["is_current"] = !current.is_null() && plan["id"] == (*shop.plans)["current_id"];
            // Compares the price with the balance only; the debt flag is sent separately under
            // "wallet".
            plan["wallet_affordable"] = plan["price"].get<qint64>() <= available;
        }
        return SandboxResponse::envelope(
            {{"current", current},
             {"mode_label", "کمیسیونی"},
             {"explanation",
              {{"title", "مدل همکاری: کمیسیون از هر فروش"},
               {"body", "از هر فروش، کمیسیون دستهٔ کالا و کارمزد ثابت ۵۰۰۰ تومان کم می‌شود و باقی پس از ۷ روز به موجودی قابل برداشت می‌رود."},
               {"color", "blue"}}},
             {"commission_rate", 9},
             {"fee_per_sale", 50000},
             {"plans", catalogue},
             {"wallet", {{"available", available}, {"in_debt", planInDebt(shop)}}},
             {"gateways", planGateways(shop)},
             {"methods", planMethods(shop)}});
    });

    server.route("POST", QStringLiteral("/seller/plans/{id}/purchase"), [&server](const SandboxRequest &request) {
        PlanShop shop;
        SandboxResponse refusal;
        if (!planShopOf(server, request, shop, refusal))
            return refusal;
        // Refers to the shop's record itself, not to a member of it, so it stays valid while keys
        // are added below.
        SandboxJson &state = *shop.plans;
        // Wraps only the answers of purchases carried out or recognised by key, so a refusal does
        // not use up one of the drops.
        auto lost = [&state](SandboxResponse answer) {
            // May add the key and so move the record's members. This is harmless to a replay,
            // whose answer was built from the stored one before the call.
            SandboxJson &drops = state["drop_purchase_answers"];
            if (drops.is_number_integer() && drops.get<int>() > 0) {
                drops = drops.get<int>() - 1;
                return SandboxResponse::dropped();
            }
            return answer;
        };
        const std::string key = request.header("Idempotency-Key").toStdString();
        const SandboxJson body = request.json();
        if (!key.empty() && state["keys"].contains(key)) {
            const SandboxJson &made = state["keys"][key];
            // A key stands for one request: the same body and the same plan as written in the
            // path. The replay returns the stored answer, so its days left are those of the first
            // purchase.
            if (made["body"] != body || made["plan"] != request.param(0).toStdString())
                return SandboxResponse::error(422, QStringLiteral("idempotency_mismatch"),
                                              QStringLiteral("این کلید برای درخواست دیگری به کار رفته است."));
            return lost(SandboxResponse::envelope(made["answer"]));
        }
        const SandboxJson catalogue = planCatalogue();
        const SandboxJson *plan = planOf(catalogue, request.param(0).toLongLong());
        if (!plan)
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("این پلن پیدا نشد."));
        // A missing or malformed body gives an empty method, which is enough for a free plan and
        // is refused for a paid one.
        const std::string method = body.is_object() ? body.value("method", std::string()) : std::string();
        const qint64 price = (*plan)["price"].get<qint64>();
        SandboxJson answer;
        // A free plan ignores the method and adds no history entry, though it still counts as a
        // purchase and is remembered under its key.
        if (price == 0) {
            planActivate(shop, *plan);
            answer = {{"activated", true}, {"current", planCurrent(shop, catalogue)}};
        } else if (method == "wallet") {
            // Debt is checked before the amount, so a shop with 6000000 withdrawable and a debt of
            // 500000 is refused even though 5500000 would cover the price.
            if (planInDebt(shop))
                return SandboxResponse::error(422, QStringLiteral("in_debt"),
                                              QStringLiteral("فروشگاه بدهکار است و خرید از موجودی ممکن نیست."));
            if (price > planWalletAvailable(shop))
                return SandboxResponse::error(422, QStringLiteral("insufficient_balance"),
                                              QStringLiteral("موجودی قابل برداشت برای خرید این پلن کافی نیست."));
            // All checks are behind, so a refused purchase leaves the wallet untouched.
            SandboxJson &b = *shop.balance;
            b["withdrawable"] = b.value("withdrawable", qint64(0)) - price;
            b["available"] = b.value("available", qint64(0)) - price;
            planActivate(shop, *plan);
            // Numbered by the history's length before the new entry goes in. The sample shop's
            // fourteen payments give WTX-59014, and since each wallet or gateway purchase
            // lengthens the list, the next number differs.
            const std::string ref = "WTX-" + std::to_string(59000 + state["history"].size());
            // Goes in at the front, because the history route pages the list as stored, newest
            // first.
            state["history"].insert(state["history"].begin(),
                                    planPayment("wallet", "success", price, QDateTime::currentDateTimeUtc(), ref,
                                                (*plan)["name"].get<std::string>().c_str()));
            answer = {{"activated", true}, {"current", planCurrent(shop, catalogue)}};
        } else if (method == "gateway") {
            const SandboxJson gateways = planGateways(shop);
            // Kept as raw JSON so that only an integer id matches; the text "1" is refused.
            const SandboxJson gatewayId = body.value("gateway_id", SandboxJson());
            bool known = false;
            for (const SandboxJson &g : gateways)
                known = known || (gatewayId.is_number_integer() && g["id"] == gatewayId);
            if (!gateways.empty() && !known)
                return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("درگاه پرداخت معتبر نیست."),
                                              {{"gateway_id", {"درگاه پرداخت را انتخاب کنید."}}});
            // The braces are left out because the same text serves as a key and as the last part
            // of the payment address.
            const std::string uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
            SandboxJson &checkout = server.state()["checkout"];
            if (!checkout.is_object())
                checkout = SandboxJson::object();
            checkout["payments"][uuid] = {{"uuid", uuid},         {"status", "pending"},   {"amount", price},
                                          {"order_number", nullptr}, {"purpose", "plan"},    {"driver", "zarinpal"},
                                          {"wallet_topup", false},   {"ref_id", nullptr},    {"message", nullptr},
                                          {"paid_at", nullptr}};
            // Remembers which plan the payment is for; planSettle reads it once the payment's
            // status is no longer pending.
            state["pending"][uuid] = (*plan)["id"];
            SandboxJson entry = planPayment("gateway", "pending", price, QDateTime::currentDateTimeUtc(), SandboxJson(),
                                            (*plan)["name"].get<std::string>().c_str());
            entry["payment_uuid"] = uuid;
            state["history"].insert(state["history"].begin(), entry);
            // Nothing is activated yet, so "current" still describes the plan held before the
            // purchase.
            answer = {{"activated", false},
                      {"current", planCurrent(shop, catalogue)},
                      {"payment_uuid", uuid},
                      {"pay_url", (server.origin() + QStringLiteral("/gateway/")).toStdString() + uuid}};
        } else {
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("روش پرداخت معتبر نیست."),
                                          {{"method", {"روش پرداخت معتبر نیست."}}});
        }
        // Refusals have returned by now, so only purchases carried out are counted.
        state["purchases"] = state.value("purchases", 0) + 1;
        // Stored before the answer can be dropped, so a retry with the same key finds it and
        // neither charges nor activates again. Refusals are not stored, and their key may be used
        // again.
        if (!key.empty())
            state["keys"][key] = {{"body", body}, {"plan", request.param(0).toStdString()}, {"answer", answer}};
        return lost(SandboxResponse::envelope(answer));
    });

    server.route("GET", QStringLiteral("/seller/plans/history"), [&server](const SandboxRequest &request) {
        PlanShop shop;
        SandboxResponse refusal;
        if (!planShopOf(server, request, shop, refusal))
            return refusal;
        // The temporary catalogue lives until the call ends, and planSettle keeps no pointer into
        // it. The history is referenced only afterwards, since settling may move it.
        planSettle(server, shop, planCatalogue());
        const SandboxJson &history = (*shop.plans)["history"];
        // A missing, non-numeric, zero or negative page becomes the first.
        const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
        const int total = int(history.size());
        // Rounds up, with at least one page: 14 entries make (14 + 9) / 10 = 2, and an empty
        // history makes 1.
        const int lastPage = std::max(1, (total + kPlanHistoryPerPage - 1) / kPlanHistoryPerPage);
        SandboxJson data = SandboxJson::array();
        // Page 2 of 14 entries covers indexes 10 to 13. A page past the end gives an empty list,
        // with the requested page number still in the answer.
        for (int i = (page - 1) * kPlanHistoryPerPage; i < std::min(total, page * kPlanHistoryPerPage); ++i)
            data.push_back(history.at(size_t(i)));
        return SandboxResponse::envelope(
            data, {{"pagination", {{"current_page", page}, {"per_page", kPlanHistoryPerPage}, {"total", total}, {"last_page", lastPage}}}});
    });
}

SANDBOX_ROUTES(installSellerPlansRoutes)

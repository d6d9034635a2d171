// The seller's payouts: what may be withdrawn now, the payouts page by page with their
// status tabs and counts, a request (answers remembered per idempotency key), its
// cancellation and the receipt of a paid payout, made from the payout itself. The
// figures agree with the wallet of the dashboard routes: the preview's amounts are the
// wallet's, the open payouts add up to its "open_payouts", and a request or a
// cancellation moves the wallet (withdrawable, available, open payouts) at once.
//
// The sample shop (owner 09120000002) has thirty-one payouts over four pages: one
// awaiting review (it may be cancelled), one approved, one sent to the bank, paid ones
// (some automatic, each with its bank tracking code and receipt), two rejected with
// the marketplace's note and one cancelled. Its colleague 09120000011 sees them but may
// not ask for money ("permission" false, a request refused).
//
// Test hooks in state()["seller"]["finance"][owner]: "debt" (rials the shop owes; the
// preview then shows it and withdraws it from what may be requested), "blocked_reason"
// (requests are refused with it), "drop_request_answers" (the next n requests are
// carried out, or recognised by their key, but their answers are dropped), "keys" (the
// requests made, by idempotency key).
#include "../documents/sample_documents.h"
#include "../sandbox_server.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>
#include <QLocale>

namespace {
const char kFinanceColleague[] = "09120000011";
constexpr int kPayoutsPerPage = 10;

// A negative count gives a moment in the past. The fraction is kept down to the second: -0.3 days
// is -25,920 seconds. The time is UTC, so texts made at different moments compare in order.
std::string payoutIsoIn(double days)
{
    return QDateTime::currentDateTimeUtc().addSecs(qint64(days * 86400)).toString(Qt::ISODate).toStdString();
}

// Ten rials make one toman, and the integer division drops a remainder. 5,000,000 rials come out
// as 500,000 toman, in Persian digits with their separators.
std::string payoutToman(qint64 rials)
{
    return QLocale(QLocale::Persian, QLocale::Iran).toString(rials / 10).toStdString() + " تومان";
}

// Writes the status together with its label, colour and permitted actions, so the four can't
// disagree. A status should be changed only through here, because the cancel and receipt routes
// decide by "actions" and not by "status". The dates and the wallet are left alone; they are the
// caller's part.
void payoutSetStatus(SandboxJson &payout, const char *status)
{
    static const std::map<std::string, std::pair<const char *, const char *>> labels = {
        {"requested", {"در انتظار بررسی", "amber"}}, {"approved", {"تأیید شده", "blue"}},
        {"exported", {"ارسال به بانک", "sky"}},       {"paid", {"واریز شده", "green"}},
        {"rejected", {"رد شده", "red"}},             {"cancelled", {"لغو شده", "gray"}}};
    // A status missing from the table makes at() throw, so a new status needs its row above first.
    const auto &label = labels.at(status);
    payout["status"] = status;
    payout["status_label"] = label.first;
    payout["status_color"] = label.second;
    payout["actions"] = {{"cancel", std::string(status) == "requested"}, {"receipt", std::string(status) == "paid"}};
}

// The amount is in rials. The later dates are counted from the creation: a payout sent to the bank
// and made 2.5 days ago was approved 1.7 days ago and exported 1.1 days ago. A paid one has to be
// at least 1.9 days old, or its payment would lie in the future.
SandboxJson samplePayout(int id, const char *status, qint64 amount, double daysAgo)
{
    SandboxJson p = {{"id", id},
                     {"receipt_number", "PR-1403-" + std::to_string(id)},
                     {"amount", amount},
                     {"is_auto", false},
                     {"created_at", payoutIsoIn(-daysAgo)},
                     {"tracking_code", nullptr},
                     {"note", nullptr},
                     {"approved_at", nullptr},
                     {"exported_at", nullptr},
                     {"paid_at", nullptr}};
    payoutSetStatus(p, status);
    const std::string s = status;
    // The stages build on each other: a paid payout has also been approved and exported, so it
    // carries all three dates. Rejected and cancelled ones keep them null.
    if (s == "approved" || s == "exported" || s == "paid")
        p["approved_at"] = payoutIsoIn(-daysAgo + 0.8);
    if (s == "exported" || s == "paid") {
        p["exported_at"] = payoutIsoIn(-daysAgo + 1.4);
        // The integer division puts three neighbouring ids into one batch: 5526, 5527 and 5528 all
        // give 1842, while 5529 starts 1843. Unlike the dates, this member is absent, not null,
        // when there was no export.
        p["export_batch"] = "BATCH-" + std::to_string(id / 3);
    }
    if (s == "paid") {
        p["paid_at"] = payoutIsoIn(-daysAgo + 1.9);
        // The code is derived from the id, so it differs between payouts and stays the same from
        // run to run; 5528 gives the ending 38696.
        p["tracking_code"] = "PAYA-98120" + std::to_string(id * 7);
    }
    return p;
}

// Newest first. The three open ones add up to the wallet's 12,000,000 rials.
SandboxJson samplePayouts()
{
    SandboxJson list = SandboxJson::array();
    list.push_back(samplePayout(5531, "requested", 5000000, 0.3));
    list.push_back(samplePayout(5530, "approved", 4500000, 1.2));
    list.push_back(samplePayout(5529, "exported", 2500000, 2.5));
    // These 28 closed payouts and the three above make 31. They lie 3.5 days apart, from 3 days
    // ago for 5528 to 97.5 days ago for 5501, which keeps the list in order of both id and date.
    for (int id = 5528; id >= 5501; --id) {
        const double daysAgo = 3 + (5528 - id) * 3.5;
        // Spreads the amounts without chance, so tests can rely on them. The remainder runs from 0
        // to 22, which allows 8,000,000 to 35,500,000 rials; for 5528 it is 20, giving 33,000,000.
        const qint64 amount = 8000000 + qint64((id * 37) % 23) * 1250000;
        const char *status = "paid";
        if (id == 5522 || id == 5515)
            status = "rejected";
        else if (id == 5519)
            status = "cancelled";
        SandboxJson p = samplePayout(id, status, amount, daysAgo);
        // Every fourth id is automatic, such as 5528 and 5524. The status test keeps the mark off
        // rejected and cancelled payouts should their ids ever be changed to multiples of four.
        if (id % 4 == 0 && std::string(status) == "paid")
            p["is_auto"] = true;
        if (id == 5522)
            p["note"] = "نام صاحب حساب با شبای ثبت‌شده مطابقت نداشت؛ پس از اصلاح شبا دوباره درخواست دهید.";
        if (id == 5515)
            p["note"] = "درخواست در دورهٔ بررسی اختلاف سفارش ثبت شده بود؛ مبلغ به موجودی قابل برداشت برگشت.";
        list.push_back(p);
    }
    return list;
}

// What a route needs to know about its request, filled by financeShopOf. The pointers lead into
// the server's state and own nothing, so they serve for one request and mustn't be kept.
struct FinanceShop {
    SandboxJson *finance = nullptr;
    SandboxJson *balance = nullptr;
    // The key of the shop's records. For a colleague this is the owner of the shop, not the
    // colleague's own account.
    std::string owner;
    bool owns = false; // the account is the shop's owner (may ask for money)
};

// The request's shop with its payouts and wallet; false with the refusal otherwise.
bool financeShopOf(SandboxServer &server, const SandboxRequest &request, FinanceShop &shop, SandboxResponse &refusal)
{
    // An empty owner means that shopOf has already written the refusal, so it is passed on
    // unchanged.
    shop.owner = SandboxSeller::shopOf(server, request, refusal);
    if (shop.owner.empty())
        return false;
    // (Objects keep their members in order, in one block: a member added moves its
    // siblings, so the finance record is made before anything else is looked up.)
    SandboxJson &finance = server.state()["seller"]["finance"][shop.owner];
    SandboxJson &figures = server.state()["seller"]["figures"];
    // Both members are tested with contains() before they are indexed, because operator[] on a
    // changeable object would add an empty record for an owner who has none.
    if (!figures.contains(shop.owner) || !figures[shop.owner].contains("balance")) {
        refusal = SandboxResponse::error(403, QStringLiteral("forbidden"), QStringLiteral("این حساب فروشگاهی ندارد."));
        return false;
    }
    // The list is made at the first request and then kept, so later requests and cancellations
    // stay visible. The test is on "payouts" and not on the record, since a test hook may have
    // created the record earlier. Shops other than the sample begin with no payouts.
    if (!finance.contains("payouts"))
        finance["payouts"] = shop.owner == SandboxSeller::sampleOwner ? samplePayouts() : SandboxJson::array();
    shop.finance = &finance;
    shop.balance = &figures[shop.owner]["balance"];
    // Colleagues reach the same shop but get false here, which is what the request and cancel
    // routes refuse on.
    shop.owns = SandboxSeller::accountOf(server, request) == shop.owner;
    return true;
}

// A missing member, null, a text or a fraction counts as 0, so an unset hook or figure needs no
// special case in the callers.
qint64 financeAmount(const SandboxJson &object, const char *key)
{
    const SandboxJson v = object.value(key, SandboxJson());
    return v.is_number_integer() ? v.get<qint64>() : 0;
}

qint64 financeDebt(const FinanceShop &shop)
{
    return financeAmount(*shop.finance, "debt");
}

// An empty text means that nothing is blocked. A hook that holds anything but a text is ignored.
std::string financeBlocked(const FinanceShop &shop)
{
    const SandboxJson reason = shop.finance->value("blocked_reason", SandboxJson());
    return reason.is_string() ? reason.get<std::string>() : std::string();
}

// Both the preview and the request route take their limit from here, so what is shown is also what
// is accepted. A debt larger than the balance gives 0 instead of a negative amount: 3,000,000 less
// a debt of 5,000,000 is 0. The wallet's own figure isn't changed by the debt.
qint64 financeWithdrawable(const FinanceShop &shop)
{
    return std::max<qint64>(0, financeAmount(*shop.balance, "withdrawable") - financeDebt(shop));
}

// Holds the full account number, which the receipt route hands on whole and the preview masks.
// Other shops get an empty object, and the preview then shows no account and sets "can_request" to
// false.
SandboxJson financeBank(const std::string &owner)
{
    if (owner == SandboxSeller::sampleOwner)
        return {{"iban", "IR062960000000100324200001"}, {"account_holder", "رضا نیک‌نام"}, {"verified", true}};
    return SandboxJson::object();
}

SandboxJson financePreview(const FinanceShop &shop)
{
    const SandboxJson &b = *shop.balance;
    const qint64 debt = financeDebt(shop);
    const std::string blocked = financeBlocked(shop);
    const qint64 withdrawable = financeWithdrawable(shop);
    const qint64 minimum = financeAmount(b, "min_payout");
    const SandboxJson bank = financeBank(shop.owner);
    SandboxJson iban = SandboxJson::object();
    if (bank.contains("iban")) {
        const std::string full = bank["iban"].get<std::string>();
        // Keeps the first four and the last six characters, so the sample account begins with IR06
        // and ends with 200001. The number must have at least six characters for the second
        // substr.
        iban = {{"masked", full.substr(0, 4) + " •••• •••• •••• •••• " + full.substr(full.size() - 6)},
                {"account_holder", bank["account_holder"]},
                {"verified", bank["verified"]}};
    }
    // "can_request" needs the owner, no block, a bank account and enough money at once. The floor
    // of 10 rials is one toman, the smallest amount the request route takes; without it a shop
    // with no minimum and an empty wallet would be told that it may ask.
    return {{"withdrawable", withdrawable},
            {"available", b.value("available", 0)},
            {"pending", b.value("pending", 0)},
            {"open_payouts", b.value("open_payouts", 0)},
            {"min_payout", minimum},
            {"iban", iban},
            {"in_debt", debt > 0},
            {"debt", debt},
            {"next_release_at", b.value("next_release_at", SandboxJson())},
            {"can_request", shop.owns && blocked.empty() && bank.contains("iban") && withdrawable >= std::max<qint64>(minimum, 10)},
            {"permission", shop.owns},
            {"blocked_reason", blocked.empty() ? SandboxJson() : SandboxJson(blocked)}};
}

// Moves the wallet by a payout made (+1) or given back (−1).
void financeMoveWallet(FinanceShop &shop, qint64 amount, int direction)
{
    // A request of 5,000,000 takes that sum from "withdrawable" and "available" and adds it to
    // "open_payouts"; a cancellation does the reverse, so "available" and "open_payouts" together
    // stay the same. The raw wallet figure is used, not financeWithdrawable, or the debt would be
    // subtracted again at each move.
    SandboxJson &b = *shop.balance;
    b["withdrawable"] = financeAmount(b, "withdrawable") - direction * amount;
    b["available"] = financeAmount(b, "available") - direction * amount;
    b["open_payouts"] = financeAmount(b, "open_payouts") + direction * amount;
}

// The id is compared as text, so "05531" or a word finds nothing and needs no error handling of
// its own. The result points into the list and is good only until a payout is inserted.
SandboxJson *financePayout(FinanceShop &shop, const QString &id)
{
    for (SandboxJson &p : (*shop.finance)["payouts"])
        if (QString::number(p.value("id", 0)) == id)
            return &p;
    return nullptr;
}
} // namespace

static void installSellerFinanceRoutes(SandboxServer &server)
{
    // Made once at installation, because adding a member to "seller" during a request could move
    // its siblings while references to them are held.
    if (!server.state()["seller"].contains("finance"))
        server.state()["seller"]["finance"] = SandboxJson::object();
    server.route("GET", QStringLiteral("/seller/payouts/preview"), [&server](const SandboxRequest &request) {
        FinanceShop shop;
        SandboxResponse refusal;
        if (!financeShopOf(server, request, shop, refusal))
            return refusal;
        return SandboxResponse::envelope(financePreview(shop));
    });

    server.route("GET", QStringLiteral("/seller/payouts"), [&server](const SandboxRequest &request) {
        FinanceShop shop;
        SandboxResponse refusal;
        if (!financeShopOf(server, request, shop, refusal))
            return refusal;
        // Without a status all payouts are chosen. An unknown status isn't an error: it gives an
        // empty first page.
        const std::string status = request.queryValue(QStringLiteral("status")).toStdString();
        SandboxJson counts = SandboxJson::object();
        SandboxJson chosen = SandboxJson::array();
        for (const SandboxJson &p : (*shop.finance)["payouts"]) {
            const std::string s = p.value("status", "");
            // Counted before the filter, so each tab keeps its number whichever one is open. The
            // untouched sample gives 25 paid, two rejected and one of each other status; a status
            // without payouts has no member here.
            counts[s] = counts.value(s, 0) + 1;
            if (status.empty() || s == status)
                chosen.push_back(p);
        }
        const int total = int(chosen.size());
        // Rounds up, so 31 payouts need four pages. An empty list still has one page, which also
        // keeps the lower bound of the clamp below from exceeding the upper one.
        const int lastPage = std::max(1, (total + kPayoutsPerPage - 1) / kPayoutsPerPage);
        // A missing or unreadable page converts to 0 and becomes 1, and a page past the end
        // becomes the last.
        const int page = std::clamp(request.queryValue(QStringLiteral("page")).toInt(), 1, lastPage);
        SandboxJson items = SandboxJson::array();
        // Of the 31 sample payouts, page 4 runs from index 30 and stops at the total, so it holds
        // a single one.
        for (int i = (page - 1) * kPayoutsPerPage; i < std::min(total, page * kPayoutsPerPage); ++i)
            items.push_back(chosen[size_t(i)]);
        // The labels repeat those in payoutSetStatus. A changed wording or a new status has to be
        // entered in both places, or tab and payout would differ.
        SandboxJson statuses = SandboxJson::array(
            {{{"key", "requested"}, {"label", "در انتظار بررسی"}}, {{"key", "approved"}, {"label", "تأیید شده"}},
             {{"key", "exported"}, {"label", "ارسال به بانک"}},   {{"key", "paid"}, {"label", "واریز شده"}},
             {{"key", "rejected"}, {"label", "رد شده"}},          {{"key", "cancelled"}, {"label", "لغو شده"}}});
        return SandboxResponse::envelope(
            items, {{"pagination", {{"current_page", page}, {"per_page", kPayoutsPerPage}, {"total", total}, {"last_page", lastPage}}},
                    {"statuses", statuses},
                    {"counts", counts}});
    });

    server.route("POST", QStringLiteral("/seller/payouts"), [&server](const SandboxRequest &request) {
        FinanceShop shop;
        SandboxResponse refusal;
        if (!financeShopOf(server, request, shop, refusal))
            return refusal;
        SandboxJson &finance = *shop.finance;
        // Wraps just the answers of requests that were carried out or recognised by their key.
        // Refusals bypass it and so don't use up the counter.
        auto lost = [&finance](SandboxResponse answer) {
            // An unset hook is added here as null, which the number test lets through without
            // dropping anything.
            SandboxJson &drops = finance["drop_request_answers"];
            if (drops.is_number_integer() && drops.get<int>() > 0) {
                drops = drops.get<int>() - 1;
                return SandboxResponse::dropped();
            }
            return answer;
        };
        // Tested before the key is looked at, so a colleague is refused even when repeating a key
        // the owner has used.
        if (!shop.owns)
            return SandboxResponse::error(403, QStringLiteral("forbidden"),
                                          QStringLiteral("ثبت درخواست تسویه فقط برای مالک فروشگاه مجاز است."));
        const std::string key = request.header("Idempotency-Key").toStdString();
        const SandboxJson body = request.json();
        // With no request remembered yet, "keys" is null, and contains() on null is simply false.
        if (!key.empty() && finance["keys"].contains(key)) {
            const SandboxJson &made = finance["keys"][key];
            // A key stands for one exact request. The same key with another amount is refused, not
            // answered with the earlier payout.
            if (made["body"] != body)
                return SandboxResponse::error(422, QStringLiteral("idempotency_mismatch"),
                                              QStringLiteral("این کلید برای درخواست دیگری به کار رفته است."));
            // The repeat gets the payout as it was when requested, even if it has been cancelled
            // since, and the wallet isn't moved again. The answer is built before lost() runs, so
            // "made" is no longer read when the hook's member may be added beside it.
            return lost(SandboxResponse::envelope(made["answer"], SandboxJson::object(), 201));
        }
        // value() throws on anything but an object, hence the test of the body first.
        const SandboxJson amountValue = body.is_object() ? body.value("amount_toman", SandboxJson()) : SandboxJson();
        // Only whole numbers count. The text "500000" or the number 1.5 becomes 0 and is refused
        // as a missing amount.
        const qint64 toman = amountValue.is_number_integer() ? amountValue.get<qint64>() : 0;
        // The same message serves as the general one and as that of the field, so a form can show
        // it at the input.
        auto field = [](const std::string &message) {
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QString::fromStdString(message),
                                          {{"amount_toman", {message}}});
        };
        if (toman < 1)
            return field("مبلغ را وارد کنید.");
        const std::string blocked = financeBlocked(shop);
        if (!blocked.empty())
            return SandboxResponse::error(422, QStringLiteral("payout_blocked"), QString::fromStdString(blocked));
        const qint64 minimum = financeAmount(*shop.balance, "min_payout");
        // The request is in toman and the wallet in rials. With a minimum of 1,000,000 rials,
        // 99,999 toman is refused and 100,000 passes.
        if (toman * 10 < minimum)
            return field("حداقل مبلغ تسویه " + payoutToman(minimum) + " است.");
        const qint64 withdrawable = financeWithdrawable(shop);
        // The limit itself is allowed, so the whole balance can be requested. The debt is already
        // off it.
        if (toman * 10 > withdrawable)
            return field("بیشتر از موجودی قابل برداشت (" + payoutToman(withdrawable) + ") است.");
        // One more than the highest id, so the sample shop's first new payout is 5532, and a shop
        // without payouts starts at 1.
        int next = 1;
        for (const SandboxJson &p : finance["payouts"])
            next = std::max(next, int(p.value("id", 0)) + 1);
        SandboxJson payout = samplePayout(next, "requested", toman * 10, 0);
        // Goes to the front, since the list route shows the payouts in stored order, newest first.
        // Pointers taken earlier into the list don't survive this.
        finance["payouts"].insert(finance["payouts"].begin(), payout);
        // The wallet moves by the same rials that are stored in the payout, so a cancellation can
        // give back exactly that sum. All refusals lie above this point; nothing has to be undone.
        financeMoveWallet(shop, toman * 10, 1);
        // Stored before the answer may be dropped, so a client that heard nothing can repeat its
        // key and find the payout. Without a key nothing is remembered, and a repeat is a new
        // request.
        if (!key.empty())
            finance["keys"][key] = {{"body", body}, {"answer", payout}};
        return lost(SandboxResponse::envelope(payout, SandboxJson::object(), 201));
    });

    server.route("POST", QStringLiteral("/seller/payouts/{id}/cancel"), [&server](const SandboxRequest &request) {
        FinanceShop shop;
        SandboxResponse refusal;
        if (!financeShopOf(server, request, shop, refusal))
            return refusal;
        SandboxJson *payout = financePayout(shop, request.param(0));
        if (!payout)
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("درخواست تسویه پیدا نشد."));
        // Comes after the search, so a colleague gets 404 for an unknown payout and 403 for an
        // existing one.
        if (!shop.owns)
            return SandboxResponse::error(403, QStringLiteral("forbidden"),
                                          QStringLiteral("لغو درخواست تسویه فقط برای مالک فروشگاه مجاز است."));
        if (!(*payout)["actions"].value("cancel", false))
            return SandboxResponse::error(409, QStringLiteral("invalid_state"),
                                          QStringLiteral("این درخواست بررسی شده و دیگر لغو نمی‌شود."));
        // The new status switches "cancel" off. A second cancellation therefore ends at the 409
        // above, and the money goes back once.
        payoutSetStatus(*payout, "cancelled");
        financeMoveWallet(shop, financeAmount(*payout, "amount"), -1);
        return SandboxResponse::envelope(*payout);
    });

    server.route("GET", QStringLiteral("/seller/payouts/{id}/receipt"), [&server](const SandboxRequest &request) {
        FinanceShop shop;
        SandboxResponse refusal;
        if (!financeShopOf(server, request, shop, refusal))
            return refusal;
        const SandboxJson *payout = financePayout(shop, request.param(0));
        // An unknown payout and one not yet paid get the same 404. Ownership isn't asked for here,
        // so colleagues may read receipts too.
        if (!payout || !(*payout)["actions"].value("receipt", false))
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("رسیدی برای این درخواست صادر نشده است."));
        return SandboxResponse::envelope(
            SampleDocuments::payoutReceipt(*payout, SandboxSeller::party(server, shop.owner), financeBank(shop.owner)));
    });
}
SANDBOX_ROUTES(installSellerFinanceRoutes)

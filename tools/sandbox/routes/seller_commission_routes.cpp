// The commission report and the monthly commission invoices of a shop.
//
// The report's lines are the shop's sold lines: the lines of its paid parcels (not
// cancelled, not awaiting payment), each with the 8 % commission its parcel already
// carries, and before them an archive of the ten months before, sold at the
// categories' rates (9, 7.5, 12 and 5 %). A line whose parcel was refunded through a
// return has its seller's share taken back. Archive lines are settled ("تسویه‌شده"
// from the server); the recent ones are not and come without a label. The meta of
// every page holds the sums of the range asked for ("totals") and the last twelve
// Jalali months ("monthly", newest first), both counted from the same lines.
//
// The invoices: the finished Jalali months that have sales (the six newest), all
// issued but the last one. An invoice's commission is its month's commission lines
// added up; the service fees are the plan's monthly fee in the months it was paid from
// the wallet, and the tax is 10 % of both. Asking for a month's invoice by its key
// ("1403-07") issues it; asking by id gives an issued one (ids from 38, the newest
// issued at first being 41).
//
// Test hooks in state()["seller"]["commission_invoices"][owner]: "issued" (month key →
// invoice), "next_id".
#include "../documents/sample_documents.h"
#include "../sandbox_server.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>
#include <algorithm>
#include <set>
#include <cmath>

namespace {
constexpr int kCommissionsPerPage = 10;
constexpr int kCommissionVatPercent = 10;
constexpr qint64 kCommissionPlanFee = 4900000; // the monthly plan fee, rials

// A Jalali calendar day. The month and day count from 1, so the zero defaults mean that nothing
// has been filled in.
struct CommissionJalali {
    int y = 0, m = 0, d = 0;
};

// Turns a Gregorian date into a running day count, then peels off 33-year cycles, 4-year cycles,
// single years and months. For 2024-03-20 the count is 1094997: 90 cycles of 12053 days give year
// 1375, the remaining 10227 days are seven 4-year cycles, and nothing is left over, so the result
// is 1403-01-01. The date must be valid, because its month indexes the table.
CommissionJalali commissionToJalali(const QDate &date)
{
    // Days before each month in a year without a leap day; the leap day itself comes in through
    // gy2.
    static const int breaks[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int gy = date.year(), gm = date.month(), gd = date.day();
    // This year's 29 February may only be counted once it has passed, so January and February use
    // the leap days up to the year before.
    const int gy2 = gm > 2 ? gy + 1 : gy;
    long days = 355666 + 365L * gy + (gy2 + 3) / 4 - (gy2 + 99) / 100 + (gy2 + 399) / 400 + gd + breaks[gm - 1];
    CommissionJalali j;
    j.y = int(-1595 + 33 * (days / 12053));
    days %= 12053;
    j.y += int(4 * (days / 1461));
    days %= 1461;
    // The first year of a 4-year cycle has 366 days (0 to 365). Taking one day off first keeps day
    // 365 in that year and makes day 366 the first day of the next.
    if (days > 365) {
        j.y += int((days - 1) / 365);
        days = (days - 1) % 365;
    }
    // The first six months have 31 days each, 186 in all; the months after them are counted in
    // steps of 30.
    if (days < 186) {
        j.m = int(1 + days / 31);
        j.d = int(1 + days % 31);
    } else {
        j.m = int(7 + (days - 186) / 30);
        j.d = int(1 + (days - 186) % 30);
    }
    return j;
}

// The Jalali day of an instant in Tehran.
CommissionJalali commissionDayOf(const std::string &iso)
{
    const QDateTime at = QDateTime::fromString(QString::fromStdString(iso), Qt::ISODate);
    // 12600 seconds are 3.5 hours, so an instant from 20:30 UTC on already belongs to the next
    // Tehran day, and possibly to the next month's invoice.
    return commissionToJalali(at.toUTC().addSecs(12600).date());
}

std::string commissionTwo(int n)
{
    // The padding matters beyond looks: day keys are compared as text, and without it "1403-10"
    // would sort before "1403-9".
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string commissionDayKey(const CommissionJalali &j)
{
    return std::to_string(j.y) + "-" + commissionTwo(j.m) + "-" + commissionTwo(j.d);
}

std::string commissionMonthKey(const CommissionJalali &j)
{
    // Groups lines into months and keys the issued invoices. The fixed layout is relied on by
    // commissionInvoiceOf, which cuts the year and month out by position.
    return std::to_string(j.y) + "-" + commissionTwo(j.m);
}

std::string commissionMonthLabel(int y, int m)
{
    static const char *months[] = {"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
                                   "مهر", "آبان", "آذر", "دی", "بهمن", "اسفند"};
    // m must be 1 to 12, as it indexes the names directly.
    return std::string(months[m - 1]) + " " + std::to_string(y);
}

// The month `back` months before (y, m).
void commissionMonthBack(int &y, int &m, int back)
{
    // Counts months from year zero so that year borders need no special case: one back from 1403,
    // 1 is 16836 - 1 = 16835, which gives year 1402 and month 12.
    int index = y * 12 + (m - 1) - back;
    y = index / 12;
    m = index % 12 + 1;
}

// The rate is in percent and the total in rials. Dividing by 1000 gives the commission in toman,
// which is rounded and turned back into rials: 1234567 at 8 % is 9876.536, so 9877 toman or 98770
// rials.
qint64 commissionOf(qint64 total, double rate)
{
    // Whole toman.
    return qint64(std::llround(double(total) * rate / 1000.0)) * 10;
}

// One product of the archive: unit price in rials, rate in percent, and a null variant when it has
// none.
struct CommissionArchiveItem {
    const char *name;
    const char *variant;
    qint64 price;
    double rate;
};

// commissionLines picks entries with a fixed modulus of 6, so a change in the number of entries
// needs the same change there.
const CommissionArchiveItem kCommissionArchive[] = {
    {"کیف لپ‌تاپ چرمی دست‌دوز", "قهوه‌ای", 18500000, 9},
    {"هدفون بی‌سیم انکر Soundcore Q30", "مشکی", 42000000, 7.5},
    {"ساعت هوشمند شیائومی Redmi Watch 3", nullptr, 31800000, 12},
    {"کتاب «کلیدر» محمود دولت‌آبادی", nullptr, 2450000, 5},
    {"ماگ سرامیکی لعاب‌دار", "فیروزه‌ای", 3900000, 9},
    {"پاوربانک ۲۰ هزار انکر", "سفید", 21700000, 7.5},
};

std::string commissionIsoDaysAgo(double days)
{
    // Fractions of a day count, down to whole seconds. The result follows the clock, so archive
    // lines move forward with it from one request to the next.
    return QDateTime::currentDateTimeUtc().addSecs(-qint64(days * 86400)).toString(Qt::ISODate).toStdString();
}

SandboxJson commissionLine(std::string orderNumber, const SandboxJson &name, const SandboxJson &variant, qint64 quantity,
                           qint64 total, double rate, const std::string &createdAt, bool settled, bool reversed)
{
    // The seller's amount is what remains after the rounded commission, so the two add up to the
    // total exactly.
    const qint64 commission = commissionOf(total, rate);
    const CommissionJalali day = commissionDayOf(createdAt);
    SandboxJson line = {{"order_number", std::move(orderNumber)},
                        {"name", name},
                        {"variant_label", variant},
                        {"quantity", quantity},
                        {"total", total},
                        {"commission_rate", rate},
                        {"commission_amount", commission},
                        {"seller_amount", total - commission},
                        {"seller_reversed_amount", reversed ? total - commission : 0},
                        {"settled", settled},
                        {"settled_label", settled ? "تسویه‌شده" : ""},
                        {"created_at", createdAt},
                        {"created_at_jalali", commissionDayKey(day)},
                        {"month", commissionMonthKey(day)}};
    // A refund label wins over the settled one. The line keeps its seller amount and carries the
    // same sum as reversed, which lets commissionSum bring its net to zero.
    if (reversed)
        line["settled_label"] = "برگشت‌خورده";
    return line;
}

// Every sold line of the shop, newest first.
SandboxJson commissionLines(SandboxServer &server, const std::string &owner)
{
    SandboxJson lines = SandboxJson::array();
    // Parcels refunded through a return.
    std::set<std::string> refunded;
    // Collects parcel numbers rather than order numbers, since the refund is matched per parcel.
    // One refunded return therefore reverses every line of its parcel.
    for (const SandboxJson &r : SandboxSeller::support(server, owner)["returns"])
        if (r.value("status", "") == "refunded")
            refunded.insert(r.value("vendor_order_number", ""));
    for (const SandboxJson &parcel : SandboxSeller::vendorOrders(server, owner)) {
        const std::string status = parcel.value("status", "");
        // A parcel without a paid flag counts as unpaid and is left out.
        if (!parcel.value("is_paid", false) || status == "cancelled" || status == "pending_payment")
            continue;
        const bool back = refunded.count(parcel.value("number", "")) > 0;
        for (const SandboxJson &item : parcel["items"]) {
            const qint64 total = item.value("total", qint64(0));
            lines.push_back(commissionLine(parcel.value("order_number", ""), item.value("name", SandboxJson()),
                                           item.value("variant_label", SandboxJson()), item.value("quantity", qint64(1)),
                                           total, 8, parcel.value("created_at", ""), false, back));
        }
    }
    // Other shops have their parcels' lines only, so a shop without sales ends up with an empty
    // array.
    if (owner == SandboxSeller::sampleOwner) {
        // The archive: a few lines a month, from one to eleven months ago.
        int seq = 0;
        // Gives two to four lines a month, thirty in all. The picks are computed, not random, so
        // each run yields the same products and quantities.
        for (int month = 1; month <= 10; ++month)
            for (int k = 0; k < 2 + month % 3; ++k) {
                // For month 1 and k 0 this is entry 3, and the quantity below is 2: 2 × 2450000 =
                // 4900000 rials, of which 5 % or 245000 is commission.
                const CommissionArchiveItem &item = kCommissionArchive[(month * 3 + k) % 6];
                const qint64 quantity = 1 + (month + k) % 3;
                const std::string at = commissionIsoDaysAgo(month * 30.4 + k * 6 + 2.3);
                const CommissionJalali day = commissionDayOf(at);
                const std::string number = "KLV-" + std::to_string(day.y) + commissionTwo(day.m) + "-" +
                                           commissionTwo(40 + (++seq * 7) % 60) + commissionTwo(seq % 100);
                // The second line of month 2 is marked as reversed, so the archive holds one
                // refunded sale.
                lines.push_back(commissionLine(number, item.name, item.variant ? SandboxJson(item.variant) : SandboxJson(),
                                               quantity, item.price * quantity, item.rate, at, true,
                                               month == 2 && k == 1));
            }
    }
    // The times are compared as text, which follows time order only while they share one format
    // and offset. The stable sort keeps the items of one parcel in their own order.
    std::stable_sort(lines.begin(), lines.end(), [](const SandboxJson &a, const SandboxJson &b) {
        return a.value("created_at", "") > b.value("created_at", "");
    });
    return lines;
}

// A refunded line still counts in sales and commission; only net loses its seller share. An empty
// list gives zeros.
SandboxJson commissionSum(const SandboxJson &lines)
{
    qint64 sales = 0, commission = 0, net = 0;
    for (const SandboxJson &l : lines) {
        sales += l.value("total", qint64(0));
        commission += l.value("commission_amount", qint64(0));
        net += l.value("seller_amount", qint64(0)) - l.value("seller_reversed_amount", qint64(0));
    }
    return {{"items", int(lines.size())}, {"sales", sales}, {"commission", commission}, {"net", net}};
}

SandboxJson commissionMonthLines(const SandboxJson &lines, const std::string &month)
{
    SandboxJson out = SandboxJson::array();
    for (const SandboxJson &l : lines)
        if (l.value("month", "") == month)
            out.push_back(l);
    return out;
}

CommissionJalali commissionToday()
{
    return commissionToJalali(QDateTime::currentDateTimeUtc().addSecs(12600).date());
}

// ------------------------------------------------------------------ invoices

SandboxJson &commissionInvoiceState(SandboxServer &server, const std::string &owner)
{
    // The reference points into the server's state, so what callers write through it is still
    // there at the next request.
    return server.state()["seller"]["commission_invoices"][owner];
}

// The finished months with sales, newest first (at most six).
std::vector<std::pair<std::string, std::string>> commissionFinishedMonths(const SandboxJson &lines)
{
    std::vector<std::pair<std::string, std::string>> out;
    const CommissionJalali today = commissionToday();
    // Starts at 1 because the current month is not finished. Months without sales are skipped, so
    // the keys returned can have gaps.
    for (int back = 1; back <= 11 && out.size() < 6; ++back) {
        int y = today.y, m = today.m;
        commissionMonthBack(y, m, back);
        const std::string key = std::to_string(y) + "-" + commissionTwo(m);
        if (!commissionMonthLines(lines, key).empty())
            out.emplace_back(key, commissionMonthLabel(y, m));
    }
    return out;
}

SandboxJson commissionInvoiceOf(const SandboxJson &lines, const std::string &month, int id)
{
    const SandboxJson sum = commissionSum(commissionMonthLines(lines, month));
    const qint64 commission = sum["commission"].get<qint64>();
    // The plan was paid from the wallet in every other month.
    const int m = std::stoi(month.substr(5));
    // An even month such as "1403-08" carries the fee, an odd one none.
    const qint64 fees = m % 2 == 0 ? kCommissionPlanFee : 0;
    // Integer division drops any fraction of a rial. A commission of 245000 with the fee of
    // 4900000 gives 514500 tax and a total of 5659500.
    const qint64 vat = (commission + fees) * kCommissionVatPercent / 100;
    // Id 41 for "1403-07" becomes "CI-140307-441". The issue time is now; commissionPrepare
    // replaces it for the invoices it backdates.
    return {{"id", id},
            {"number", "CI-" + month.substr(0, 4) + month.substr(5) + "-" + std::to_string(400 + id)},
            {"commission", commission},
            {"fees", fees},
            {"vat", vat},
            {"total", commission + fees + vat},
            {"issued_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}};
}

// Fills the owner's invoices on first use. Both invoice routes call it before reading "issued",
// and later calls return at once, so invoices issued since then are kept.
void commissionPrepare(SandboxServer &server, const std::string &owner, const SandboxJson &lines)
{
    SandboxJson &st = commissionInvoiceState(server, owner);
    if (st.contains("issued"))
        return;
    st["issued"] = SandboxJson::object();
    const auto months = commissionFinishedMonths(lines);
    // All issued but the last finished month; the newest issued is 41.
    int id = 42 - int(months.size()) + 1;
    // Walks from the oldest month to the newest so that ids rise with time: with six months, the
    // five issued get 37 to 41.
    for (auto it = months.rbegin(); it != months.rend(); ++it) {
        // This is the newest month; it stays unissued until it is asked for by its key.
        if (it + 1 == months.rend())
            break;
        SandboxJson invoice = commissionInvoiceOf(lines, it->first, id++);
        // Spaces the issue dates 30 days apart: with six months, from 152 days ago for the oldest
        // to 32 for the last one issued.
        invoice["issued_at"] = commissionIsoDaysAgo(30.0 * double(months.rend() - it) - 28);
        st["issued"][it->first] = invoice;
    }
    // With no finished months the id starts at 43 and is kept; otherwise the next invoice gets 42.
    st["next_id"] = std::max(id, 42);
}

// The invoice document, drawn from the month's own lines and sums.
SandboxJson commissionDocument(const SandboxJson &lines, const std::string &month, const std::string &label,
                               const SandboxJson &invoice)
{
    // The sample supplies the base, and the fields set below replace its figures with those of the
    // invoice.
    SandboxJson doc = SampleDocuments::commissionInvoice(QString::fromStdString(month));
    SandboxJson rows = SandboxJson::array();
    int row = 0;
    for (const SandboxJson &l : commissionMonthLines(lines, month))
        rows.push_back({{"row", ++row},
                        {"title", "کمیسیون فروش سفارش " + l.value("order_number", std::string())},
                        {"amount", l["commission_amount"]}});
    // A month without a fee gets no row for it, rather than one of zero.
    if (invoice["fees"].get<qint64>() != 0)
        rows.push_back({{"row", ++row}, {"title", "اشتراک ماهانه طرح «حرفه‌ای»"}, {"amount", invoice["fees"]}});
    const qint64 subtotal = invoice["commission"].get<qint64>() + invoice["fees"].get<qint64>();
    doc["number"] = invoice["number"];
    doc["issued_at"] = invoice["issued_at"];
    doc["issued_at_jalali"] = commissionDayKey(commissionDayOf(invoice["issued_at"].get<std::string>()));
    doc["period"] = {{"label", label}};
    doc["lines"] = rows;
    doc["commission"] = invoice["commission"];
    doc["fees"] = invoice["fees"];
    doc["vat_percent"] = kCommissionVatPercent;
    doc["subtotal"] = subtotal;
    doc["vat"] = invoice["vat"];
    doc["total"] = invoice["total"];
    return doc;
}
} // namespace

// The handlers hold the server by reference, so it must outlive them. Each resolves the shop first
// and counts its lines anew; only the invoices are kept between requests.
static void installSellerCommissionRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("/seller/commissions"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = SandboxSeller::shopOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        const std::string from = request.queryValue(QStringLiteral("from")).toStdString();
        const std::string to = request.queryValue(QStringLiteral("to")).toStdString();
        const SandboxJson all = commissionLines(server, owner);
        SandboxJson chosen = SandboxJson::array();
        for (const SandboxJson &l : all) {
            const std::string day = l.value("created_at_jalali", "");
            // Both bounds are inclusive, and an empty one leaves that side open. Being a text
            // comparison, it needs bounds written like the keys, as in "1403-07-01".
            if ((from.empty() || day >= from) && (to.empty() || day <= to))
                chosen.push_back(l);
        }
        SandboxJson monthly = SandboxJson::array();
        const CommissionJalali today = commissionToday();
        // Uses all lines, not the chosen ones, so the range does not affect it. It includes the
        // current month, and months without sales appear with zeros.
        for (int back = 0; back < 12; ++back) {
            int y = today.y, m = today.m;
            commissionMonthBack(y, m, back);
            const std::string key = std::to_string(y) + "-" + commissionTwo(m);
            SandboxJson sum = commissionSum(commissionMonthLines(all, key));
            sum["month"] = key;
            sum["label"] = commissionMonthLabel(y, m);
            monthly.push_back(sum);
        }
        const int total = int(chosen.size());
        // Rounds up, so 23 lines make 3 pages. An empty result still has one page, which also
        // keeps the clamp below from getting an upper limit under 1.
        const int lastPage = std::max(1, (total + kCommissionsPerPage - 1) / kCommissionsPerPage);
        // A missing or unreadable page reads as 0 and becomes 1; one past the end becomes the
        // last.
        const int page = std::clamp(request.queryValue(QStringLiteral("page")).toInt(), 1, lastPage);
        SandboxJson items = SandboxJson::array();
        for (int i = (page - 1) * kCommissionsPerPage; i < std::min(total, page * kCommissionsPerPage); ++i) {
            SandboxJson l = chosen[size_t(i)];
            // The month key only serves the grouping here, so it is taken off the copy that is
            // sent.
            l.erase("month");
            items.push_back(l);
        }
        return SandboxResponse::envelope(
            items, {{"pagination", {{"current_page", page}, {"per_page", kCommissionsPerPage}, {"total", total}, {"last_page", lastPage}}},
                    {"totals", commissionSum(chosen)},
                    {"monthly", monthly}});
    });

    server.route("GET", QStringLiteral("/seller/commission-invoices"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = SandboxSeller::shopOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        const SandboxJson lines = commissionLines(server, owner);
        commissionPrepare(server, owner, lines);
        const SandboxJson &issued = commissionInvoiceState(server, owner)["issued"];
        SandboxJson months = SandboxJson::array();
        for (const auto &[key, label] : commissionFinishedMonths(lines)) {
            SandboxJson month = {{"month", key}, {"label", label}, {"issued", issued.contains(key)}};
            // A month not yet issued is listed with an empty value; listing it does not issue it.
            month["invoice"] = issued.contains(key) ? issued[key] : SandboxJson();
            months.push_back(month);
        }
        return SandboxResponse::envelope(months, {{"vat_percent", kCommissionVatPercent}});
    });

    server.route("GET", QStringLiteral("/seller/commission-invoices/{key}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = SandboxSeller::shopOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        const SandboxJson lines = commissionLines(server, owner);
        commissionPrepare(server, owner, lines);
        SandboxJson &st = commissionInvoiceState(server, owner);
        const std::string key = request.param(0).toStdString();
        // Only the finished months are searched, so an issued invoice whose month has dropped out
        // of the six newest is no longer found, by id or by key.
        for (const auto &[month, label] : commissionFinishedMonths(lines)) {
            const bool has = st["issued"].contains(month);
            // The id is compared as text, so "41" matches and "041" does not.
            if (has && std::to_string(st["issued"][month].value("id", 0)) == key)
                return SandboxResponse::envelope(commissionDocument(lines, month, label, st["issued"][month]));
            if (month == key) {
                // Issues only the first time. A repeated request finds the stored invoice, with
                // the same id, number and issue time.
                if (!has) {
                    const int id = st.value("next_id", 42);
                    st["next_id"] = id + 1;
                    st["issued"][month] = commissionInvoiceOf(lines, month, id);
                }
                return SandboxResponse::envelope(commissionDocument(lines, month, label, st["issued"][month]));
            }
        }
        // Reached for the current month, for months without sales and for ids not issued.
        return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("فاکتوری با این شناسه پیدا نشد."));
    });
}

SANDBOX_ROUTES(installSellerCommissionRoutes)

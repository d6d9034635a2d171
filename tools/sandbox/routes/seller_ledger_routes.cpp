// The shop's ledger, its monthly statements and its reports, all made from one list of
// entries so that their figures agree: each entry moves the withdrawable or the held
// balance, the balances after the newest entry are the wallet's ("available" and
// "pending" of the dashboard's figures), a month's statement opens and closes on the
// balances around its entries and its totals are the sums of them, and the sales,
// views and returns reports count the sold and refunded entries of their days.
//
// GET "/seller/transactions" honours "type" (keys joined by ","), "bucket", "from" and
// "to" (Jalali days "1403-01-05", Tehran time), "page" (ten a page) and "format" = "csv".
// Its meta names the types, the buckets and the balance ("in_debt" while the finance
// hook "debt" of the payouts routes is set). GET "/seller/statements" ("month", else
// the newest month) lists the months in its meta, the oldest of them without entries;
// "/seller/statements/{month}/csv" is empty for that month. GET "/seller/reports/{tab}"
// for "sales", "views", "returns" and "stock" ("format" json or csv).
//
// A member whose membership lacks "finance" (ledger, statements) or "reports" (reports)
// is refused with 403 "ability_missing".
//
// Test hooks in state()["seller"]["ledger"][owner]: "entries" (made on first use: the
// sample shop's history, none for another shop; newest first).
#include "../sandbox_server.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
constexpr int kLedgerPerPage = 10;

// Turns a Gregorian date into the Jalali year, month and day by counting days and splitting the
// count again. For 2024-03-24 the count is 1095001: 90 cycles of 12053 days give year 1375 and
// leave 10231, seven blocks of 1461 add 28 years and leave 4, so the result is 1403, month 1, day
// 5.
void ledgerToJalali(const QDate &date, int &jy, int &jm, int &jd)
{
    // Days of a common year that come before each Gregorian month. The leap day is not in this
    // table, it enters through gy2 below.
    static const int breaks[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int gy = date.year(), gm = date.month(), gd = date.day();
    // The leap day of the current year counts only once February is over, so January and February
    // look at the leap years up to the year before.
    const int gy2 = gm > 2 ? gy + 1 : gy;
    long days = 355666 + 365L * gy + (gy2 + 3) / 4 - (gy2 + 99) / 100 + (gy2 + 399) / 400 + gd + breaks[gm - 1];
    // 12053 days are 33 Jalali years with their 8 leap days, and the 1461 below are four years
    // with one leap day.
    jy = int(-1595 + 33 * (days / 12053));
    days %= 12053;
    jy += int(4 * (days / 1461));
    days %= 1461;
    // The first year of a four-year block is the long one, with days 0 to 365. Past it, one day is
    // taken off for that leap day, and the rest divides evenly into years of 365.
    if (days > 365) {
        jy += int((days - 1) / 365);
        days = (days - 1) % 365;
    }
    // The first six Jalali months have 31 days, 186 together, and the later ones are counted in
    // thirties. Day 186, counted from zero, is therefore the first of month 7.
    if (days < 186) {
        jm = int(1 + days / 31);
        jd = int(1 + days % 31);
    } else {
        jm = int(7 + (days - 186) / 30);
        jd = int(1 + (days - 186) % 30);
    }
}

const char *const kLedgerMonthNames[] = {"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
                                         "مهر", "آبان", "آذر", "دی", "بهمن", "اسفند"};

// Shifts the clock by three and a half hours and leaves the value marked as UTC, so only its date
// and time of day mean anything, not the instant. 20:30 UTC already falls on the next Tehran day.
// There is no summer time.
QDateTime ledgerTehran(const QDateTime &utc)
{
    return utc.toUTC().addSecs(12600);
}

// "1403-01-05" of an instant, in Tehran.
std::string ledgerDayKey(const QDateTime &utc)
{
    int y, m, d;
    ledgerToJalali(ledgerTehran(utc).date(), y, m, d);
    // Month and day are padded to two digits so that comparing two keys as text also compares
    // their dates. The date filters and the statements rely on this.
    return QStringLiteral("%1-%2-%3").arg(y).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0')).toStdString();
}

// The first seven characters of the day key, "1403-01" of "1403-01-05", so an entry's month always
// agrees with its day.
std::string ledgerMonthKey(const QDateTime &utc)
{
    return ledgerDayKey(utc).substr(0, 7);
}

// Replaces ASCII digits by the Persian ones from U+06F0 on and leaves other characters, such as
// the dashes of a day key, as they are. The result is for display: comparisons use the ASCII key.
std::string ledgerPersianDigits(const std::string &text)
{
    QString out = QString::fromStdString(text);
    for (QChar &c : out)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x06F0 + (c.unicode() - '0'));
    return out.toStdString();
}

// Reads the year from the first four characters and the month from the last two of a
// seven-character key. Month 1 is index 0 of the names, so "1403-05" gives the fifth name and the
// year in Persian digits.
std::string ledgerMonthLabel(const std::string &key)
{
    const int year = std::stoi(key.substr(0, 4));
    const int month = std::stoi(key.substr(5, 2));
    return std::string(kLedgerMonthNames[month - 1]) + " " + ledgerPersianDigits(std::to_string(year));
}

std::string ledgerToman(qint64 rials)
{
    return QLocale(QLocale::Persian, QLocale::Iran).toString(rials / 10).toStdString() + " تومان";
}

// How one kind of entry is shown. The key is what entries store and what the "type" filter
// compares.
struct LedgerType {
    const char *key;
    const char *label;
    const char *color;
};
// The order matters twice: statement lines and the filter's options are listed in it, and
// ledgerType falls back on the entry at index 5.
const LedgerType kLedgerTypes[] = {
    {"sale", "فروش", "green"},          {"commission", "کمیسیون", "purple"}, {"fee", "کارمزد", "amber"},
    {"payout", "تسویه", "blue"},        {"refund", "بازگشت وجه", "red"},    {"adjustment", "اصلاحیه", "gray"},
    {"subscription", "اشتراک", "purple"}, {"penalty", "جریمه", "red"},      {"release", "آزادسازی", "sky"}};

const LedgerType &ledgerType(const std::string &key)
{
    for (const LedgerType &t : kLedgerTypes)
        if (key == t.key)
            return t;
    // An unknown key is shown as "adjustment", the sixth of the table. Moving the rows of the
    // table changes this fallback.
    return kLedgerTypes[5];
}

// The products the sample shop sells (name, sku, price in rials, cost, stock, views).
struct LedgerProduct {
    const char *name;
    const char *sku;
    qint64 price;
    // In rials like the price. A cost of 0 means that none is known: the stock report counts such
    // products under "missing_cost".
    qint64 cost;
    int stock;
    int views;
};
// Products are referred to by their index here: in the sales pattern, in each entry's "_product",
// in the report's product ids and in the special cases for index 2 and the last one. Reordering
// the table changes all of these.
const LedgerProduct kLedgerProducts[] = {
    {"گوشی سامسونگ گلکسی A55", "SM-A556", 185000000, 162000000, 6, 4210},
    {"هدفون بی‌سیم انکر Q30", "ANK-Q30", 32500000, 26000000, 14, 2890},
    {"ساعت هوشمند شیائومی Watch 2", "XM-W2", 68000000, 55000000, 3, 1975},
    {"پاوربانک ۲۰۰۰۰ انکر", "ANK-PB20", 14800000, 11200000, 22, 1630},
    {"کابل شارژ تایپ‌سی ۱ متری", "CBL-C1", 2450000, 1300000, 85, 990},
    {"قاب سیلیکونی A55", "CASE-A55", 1850000, 0, 40, 760},
    {"شارژر دیواری ۲۵ وات", "CHG-25W", 6900000, 4800000, 0, 540},
};

// One movement while the history is being built. ledgerEntries turns it into the JSON row that the
// routes read, where the amount loses its sign.
struct LedgerEntry {
    std::string type;
    std::string bucket; // "available" or "pending"
    // "credit", "debit" or "memo". The row keeps it because its amount is stored without a sign,
    // and ledgerSigned needs it to restore one.
    std::string direction;
    qint64 amount = 0;   // as it moves the bucket: credit +, debit −, memo 0
    std::string category; // the statement's category, or ""
    std::string description;
    // Index into kLedgerProducts, or -1 for entries that belong to no product. The reports skip
    // the latter.
    int product = -1;
    int qty = 0;
    // Age in days, with fractions that put the entries of one order in sequence. A larger value is
    // older.
    double daysAgo = 0;
    bool released = false;
    // Marks a sale, whose row tells when its money is or was released. "released" then chooses
    // between the past and the coming date.
    bool releaseLine = false;
    // The row gets a null "created_at" and only its Jalali date.
    bool jalaliOnly = false;
};

// The sample shop's history, oldest first: sales held for seven days and then released,
// with their commission, fees, ads, a subscription, a penalty, refunds, payouts and a
// memo, over the last eighty days.
std::vector<LedgerEntry> ledgerHistory()
{
    std::vector<LedgerEntry> out;
    int order = 48210;
    // Product index of each sale in turn. It is used for sales older than a week.
    const int pattern[] = {1, 3, 0, 4, 2, 1, 0, 3, 5, 1, 4, 0, 2, 6, 1, 3, 0, 4, 1, 2, 3, 5, 0, 1};
    int i = 0;
    // Steps from 80 days ago by 3.3 days, which makes 25 sales, the last one 0.8 days old. The
    // counter i decides by its remainders which orders also get a fee, an advert, a refund or a
    // sale at the counter.
    for (double day = 80; day > 0.5; day -= 3.3, ++i) {
        // The sales of the last week, still held, are small ones.
        const int p = day < 7 ? (i % 2 ? 3 : 4) : pattern[i % 24];
        const LedgerProduct &product = kLedgerProducts[p];
        // Every third order has two pieces, the others one, which is why the description can spell
        // out the quantity as fixed text.
        const int qty = 1 + (i % 3 == 0 ? 1 : 0);
        const qint64 sale = product.price * qty;
        const std::string ord = "ZD-" + std::to_string(order++);
        const bool pos = i % 7 == 3;
        LedgerEntry s{"sale", "pending", "credit", sale, "gross_sales",
                      "فروش سفارش " + ord + " — " + product.name + (qty > 1 ? " (۲ عدد)" : ""), p, qty, day};
        s.releaseLine = true;
        // The same limit of seven days decides here and at the release entry below, so a sale
        // marked as released always has its release in the history.
        s.released = day > 7;
        out.push_back(s);
        // A tenth of the sale, taken from the held balance. The release then passes on the rest:
        // the first order, two pieces at 32,500,000, is a sale of 65,000,000, a commission of
        // 6,500,000 and a release of 58,500,000. The sales report uses the same tenth.
        const qint64 commission = sale / 10;
        out.push_back({"commission", "pending", "debit", -commission, pos ? "pos_commission" : "commission",
                       std::string(pos ? "کمیسیون فروش حضوری " : "کمیسیون سفارش ") + ord, -1, 0, day - 0.01});
        if (i % 4 == 1)
            out.push_back({"fee", "available", "debit", -350000, "fees", "کارمزد درگاه پرداخت سفارش " + ord, -1, 0,
                           day - 0.02});
        if (day > 7)
            out.push_back({"release", "available", "credit", sale - commission, "",
                           "آزادسازی مبلغ سفارش " + ord + " پس از پایان مهلت مرجوعی", -1, 0, day - 7});
        if (i % 6 == 2)
            out.push_back({"fee", "available", "debit", -2400000, "ads", "هزینهٔ تبلیغ کالا در صفحهٔ اصلی", -1, 0, day - 0.4});
        // A refund returns nine tenths of one piece's price, the price less its commission. It is
        // booked under "gross_sales", so in a statement it lowers the month's gross sales.
        if (i % 9 == 5)
            out.push_back({"refund", "pending", "debit", -product.price * 9 / 10, "gross_sales",
                           "بازگشت وجه مرجوعی سفارش " + ord + " — " + product.name, p, 1, day - 1.1});
    }
    out.push_back({"subscription", "available", "debit", -9900000, "subscriptions", "تمدید اشتراک حرفه‌ای سه‌ماهه", -1, 0, 46});
    // The order number in this text is the one made in the tenth pass of the loop (48210 + 9).
    // Changing the first number or the order of passes breaks the match.
    out.push_back({"penalty", "available", "debit", -500000, "penalties", "جریمهٔ ارسال با تأخیر سفارش ZD-48219", -1, 0, 33});
    out.push_back({"adjustment", "available", "credit", 1200000, "fees", "برگشت کارمزد اضافه‌کسرشده", -1, 0, 21});
    // A memo only records the request and moves nothing. As the newest entry it repeats the
    // balances of the one before it.
    out.push_back({"payout", "available", "memo", 0, "", "درخواست تسویهٔ ۵۰۰٬۰۰۰ تومانی ثبت شد", -1, 0, 0.3});
    // Releases were added next to their sales though they happen seven days later, and the single
    // entries at the end. The running balances need true time order, and the stable sort keeps
    // entries of equal age as they were added.
    std::stable_sort(out.begin(), out.end(), [](const LedgerEntry &a, const LedgerEntry &b) { return a.daysAgo > b.daysAgo; });
    // One entry of old carries only its Jalali time.
    if (!out.empty())
        out.front().jalaliOnly = true;
    return out;
}

// The entries newest first, with the balances after each ending on the wallet's.
SandboxJson ledgerEntries(qint64 available, qint64 pending)
{
    // Payouts take what was released above 60,000,000 rials down to 15,000,000; the last
    // one leaves the wallet's withdrawable balance (a start higher than 10,000,000 when
    // that is more than what the history leaves).
    std::vector<LedgerEntry> history;
    {
        const std::vector<LedgerEntry> plain = ledgerHistory();
        const LedgerEntry payout{"payout", "available", "debit", 0, "payouts", "تسویه به حساب شبای ثبت‌شده", -1, 0, 0};
        // The withdrawable balance during this first walk, which only decides where payouts go and
        // how large they are. The balances written into the rows come from the later passes.
        qint64 a = 10000000;
        // Position just behind the newest release, or behind the payout that followed it. Zero
        // means that there was no release, and then no closing payout is added.
        size_t lastRelease = 0;
        for (size_t k = 0; k < plain.size(); ++k) {
            const LedgerEntry &e = plain[k];
            history.push_back(e);
            if (e.bucket == "available")
                a += e.amount;
            // The age halfway to the next entry, 9 days between entries of 10 and 8. A payout
            // inserted here keeps the list in time order, which is needed as it is not sorted
            // again.
            const double between = k + 1 < plain.size() ? (e.daysAgo + plain[k + 1].daysAgo) / 2 : e.daysAgo / 2;
            if (e.type == "release") {
                lastRelease = history.size();
                if (a > 60000000) {
                    LedgerEntry p = payout;
                    // Rounded down to whole millions, so between 15,000,000 and just under
                    // 16,000,000 stays behind. A balance of 68,150,000 pays out 53,000,000 and
                    // leaves 15,150,000.
                    p.amount = -((a - 15000000) / 1000000 * 1000000);
                    p.daysAgo = between;
                    a += p.amount;
                    history.push_back(p);
                    lastRelease = history.size();
                }
            }
        }
        // A walk that ends above the wallet's balance needs one more payout: at 40,000,000 against
        // a wallet of 25,000,000 it is 15,000,000. When the walk ends below, nothing is added and
        // the start computed below rises instead.
        if (a > available && lastRelease > 0) {
            LedgerEntry p = payout;
            p.amount = available - a;
            const LedgerEntry &before = history[lastRelease - 1];
            // Again halfway between its neighbours. With no entry after the release, half the
            // release's age puts it between then and now.
            p.daysAgo = lastRelease < history.size() ? (before.daysAgo + history[lastRelease].daysAgo) / 2 : before.daysAgo / 2;
            history.insert(history.begin() + qsizetype(lastRelease), p);
        }
    }
    // Starts from the wallet's balances and takes every movement back, which gives the balances
    // before the oldest entry. Running forward from there is bound to end on the wallet's figures.
    qint64 a = available, p = pending;
    for (const LedgerEntry &e : history) {
        (e.bucket == "available" ? a : p) -= e.amount;
        // A release belongs to the "available" bucket but takes the same amount out of the held
        // balance. Undoing it therefore puts the amount back there.
        if (e.type == "release")
            p += e.amount;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    SandboxJson out = SandboxJson::array();
    for (const LedgerEntry &e : history) {
        (e.bucket == "available" ? a : p) += e.amount;
        if (e.type == "release")
            p -= e.amount;
        // The time is fixed when the entries are made, so the rows do not grow younger with later
        // requests.
        const QDateTime at = now.addSecs(-qint64(e.daysAgo * 86400));
        const LedgerType &t = ledgerType(e.type);
        // The row holds the balances after this entry, both of them whichever bucket it moves. Its
        // amount is the size without a sign, and the direction tells which way it went. Fields
        // that start with "_" are for the reports and statements and are dropped before a row is
        // sent.
        SandboxJson row = {{"type", e.type},
                           {"type_label", t.label},
                           {"type_color", t.color},
                           {"bucket", e.bucket},
                           {"bucket_label", e.bucket == "pending" ? "در انتظار" : "قابل برداشت"},
                           {"amount", e.direction == "memo" ? 0 : (e.direction == "debit" ? -e.amount : e.amount)},
                           {"direction", e.direction},
                           {"description", e.description},
                           {"balance_after", a},
                           {"pending_after", p},
                           {"released_at", nullptr},
                           {"release_label", nullptr},
                           {"created_at", e.jalaliOnly ? SandboxJson() : SandboxJson(at.toString(Qt::ISODate).toStdString())},
                           {"created_at_jalali", ledgerPersianDigits(ledgerDayKey(at))},
                           {"_day", ledgerDayKey(at)},
                           {"_category", e.category},
                           {"_product", e.product},
                           {"_qty", e.qty}};
        if (e.releaseLine) {
            // Seven days after the sale, the same moment as the release entry of the history.
            const QDateTime release = at.addDays(7);
            if (e.released) {
                row["released_at"] = release.toString(Qt::ISODate).toStdString();
                row["release_label"] = "آزاد شد در " + ledgerPersianDigits(ledgerDayKey(release));
            } else {
                row["release_label"] = "آزادسازی در " + ledgerPersianDigits(ledgerDayKey(release));
            }
        }
        // Built oldest first and inserted in front, so the newest ends up first. The balance of
        // the shop and the default month are read from that end.
        out.insert(out.begin(), row);
    }
    return out;
}

// An account without a membership object, or with the role "owner", passes at once. Another member
// passes only when the list of abilities holds the one asked for, and a missing list counts as
// empty.
bool ledgerMay(SandboxServer &server, const SandboxRequest &request, const char *ability)
{
    const SandboxJson &seller = server.state()["auth"]["accounts"][SandboxSeller::accountOf(server, request)]["seller"];
    if (!seller.is_object() || seller.value("role", "") == "owner")
        return true;
    for (const auto &a : seller.value("abilities", SandboxJson::array()))
        if (a == ability)
            return true;
    return false;
}

// The request's shop with its entries; false with the refusal otherwise.
bool ledgerShopOf(SandboxServer &server, const SandboxRequest &request, const char *ability, std::string &owner,
                  SandboxResponse &refusal)
{
    // The shop is settled first and the ability second, and the entries are made only after both,
    // so a refused request leaves the ledger as it was.
    owner = SandboxSeller::shopOf(server, request, refusal);
    if (owner.empty())
        return false;
    if (!ledgerMay(server, request, ability)) {
        refusal = SandboxResponse::error(403, QStringLiteral("ability_missing"),
                                         QStringLiteral("دسترسی به این بخش برای نقش شما فعال نیست."));
        return false;
    }
    SandboxJson &ledger = server.state()["seller"]["ledger"][owner];
    // Made once and then kept. The wallet's figures are read only at this point, so a later change
    // to them does not reach entries that exist already. Entries put in place beforehand are left
    // alone.
    if (!ledger.contains("entries")) {
        const SandboxJson &figures = server.state()["seller"]["figures"];
        const SandboxJson balance = figures.contains(owner) ? figures[owner].value("balance", SandboxJson::object())
                                                            : SandboxJson::object();
        ledger["entries"] = owner == SandboxSeller::sampleOwner
                                ? ledgerEntries(balance.value("available", 0), balance.value("pending", 0))
                                : SandboxJson::array();
    }
    return true;
}

// A reference into the server's state, not a copy. Call it after ledgerShopOf, which makes sure
// that the entries are there.
SandboxJson &ledgerOf(SandboxServer &server, const std::string &owner)
{
    return server.state()["seller"]["ledger"][owner]["entries"];
}

// An entry as the client reads it (without the route's own fields).
SandboxJson ledgerPublic(const SandboxJson &entry)
{
    SandboxJson out = SandboxJson::object();
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key().front() != '_')
            out[it.key()] = it.value();
    return out;
}

// Both ends are included, and an empty one leaves that side open. The comparison is on text, which
// works because the keys are padded: "1403-02-01" sorts after "1403-01-31".
bool ledgerInDays(const SandboxJson &entry, const std::string &from, const std::string &to)
{
    const std::string day = entry.value("_day", "");
    return (from.empty() || day >= from) && (to.empty() || day <= to);
}

// A cell is quoted only when it holds a comma or a quote, and quotes inside are doubled: a"b
// becomes "a""b". Lines end with CR and LF.
QByteArray ledgerCsvLine(const QStringList &cells)
{
    QStringList quoted;
    for (QString c : cells) {
        if (c.contains(QLatin1Char(',')) || c.contains(QLatin1Char('"')))
            c = QLatin1Char('"') + c.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
        quoted << c;
    }
    return quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

SandboxResponse ledgerCsv(const QByteArray &body)
{
    return SandboxResponse::raw(200, body, "text/csv; charset=utf-8");
}

// The text of a CSV cell. Null and other kinds of value give an empty cell, which is how a row
// without a conversion rate stays in its columns.
QString ledgerQ(const SandboxJson &v)
{
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    // Whole numbers are taken before the general number case, since a double printed with the
    // default precision would turn 185000000 into 1.85e+08.
    if (v.is_number_integer())
        return QString::number(v.get<qint64>());
    if (v.is_number())
        return QString::number(v.get<double>());
    return QString();
}

// ---------------------------------------------------------------- statements

struct LedgerMonth {
    std::string key;
    SandboxJson rows = SandboxJson::array(); // oldest first
};

// The months that have entries, newest first, and the month before the oldest (empty).
std::vector<std::string> ledgerMonths(const SandboxJson &entries)
{
    std::vector<std::string> months;
    for (const SandboxJson &e : entries) {
        const std::string m = e.value("_day", "").substr(0, 7);
        // The entries are newest first, so collecting each month at its first appearance gives the
        // months newest first as well.
        if (!m.empty() && std::find(months.begin(), months.end(), m) == months.end())
            months.push_back(m);
    }
    if (!months.empty()) {
        // back() is the oldest month. The one before it may fall in the year before: 1403-01 gives
        // 1402-12.
        int y = std::stoi(months.back().substr(0, 4)), m = std::stoi(months.back().substr(5, 2)) - 1;
        if (m == 0) {
            m = 12;
            --y;
        }
        months.push_back(QStringLiteral("%1-%2").arg(y).arg(m, 2, 10, QLatin1Char('0')).toStdString());
    }
    return months;
}

// How an entry moves its bucket: a credit up, a debit down, a memo not at all.
qint64 ledgerSigned(const SandboxJson &e)
{
    const qint64 amount = e.value("amount", qint64(0));
    if (e["direction"] == "memo")
        return 0;
    // Rows store debits as positive sizes. Taking the absolute value first makes a debit negative
    // whichever sign it was stored with.
    return e["direction"] == "debit" ? -std::abs(amount) : amount;
}

// Walks from the newest entry down to the first one before the month. In the rows made by
// ledgerEntries, opening plus the month's lines equals closing in each bucket.
SandboxJson ledgerStatement(const SandboxJson &entries, const std::string &month)
{
    // Entries are newest first: the month's rows, and the balances around them (before
    // the oldest entry, those it started from).
    qint64 startA = 0, startP = 0;
    if (!entries.empty()) {
        // Undoes the oldest entry to find the balances before it. A held sale of 65,000,000 that
        // left 70,000,000 pending means that the start was 5,000,000. A release lowered the
        // pending balance, so its amount is added back there.
        const SandboxJson &first = entries.back();
        const qint64 s = ledgerSigned(first);
        startA = first["balance_after"].get<qint64>() - (first["bucket"] == "available" ? s : 0);
        startP = first["pending_after"].get<qint64>() - (first["bucket"] == "pending" ? s : 0)
                 + (first["type"] == "release" ? s : 0);
    }
    // These defaults stand for a month older than every entry, which opens and closes on the
    // starting balances, and for a shop without entries, where they are zero. The oldest month
    // with entries also keeps the opening.
    qint64 openA = startA, openP = startP, closeA = startA, closeP = startP;
    bool closed = false;
    SandboxJson rows = SandboxJson::array();
    std::map<std::string, qint64> categories;
    std::map<std::string, std::pair<qint64, qint64>> lines;
    for (const SandboxJson &e : entries) {
        const std::string m = e.value("_day", "").substr(0, 7);
        if (m > month)
            continue;
        // The first entry not later than the month carries the closing balances. This comes before
        // the check for an earlier month, so a month without entries closes on the same balances
        // it opens on.
        if (!closed) {
            closeA = e["balance_after"].get<qint64>();
            closeP = e["pending_after"].get<qint64>();
            closed = true;
        }
        if (m < month) {
            openA = e["balance_after"].get<qint64>();
            openP = e["pending_after"].get<qint64>();
            break;
        }
        rows.push_back(ledgerPublic(e));
        // A memo is listed among the rows but adds no line and no total.
        if (e["direction"] == "memo")
            continue;
        const qint64 signedAmount = ledgerSigned(e);
        const std::string category = e.value("_category", "");
        // A release has no category: the money only changes buckets and must not count as income a
        // second time.
        if (!category.empty())
            categories[category] += signedAmount;
        // First is the change of the withdrawable balance, second that of the held one.
        auto &line = lines[e["type"].get<std::string>()];
        if (e["bucket"] == "pending")
            line.second += signedAmount;
        else
            line.first += signedAmount;
        // A release appears on both sides of its line, +58,500,000 available and -58,500,000
        // pending for example, so the line adds up to nothing over the two.
        if (e["type"] == "release")
            line.second -= signedAmount;
    }
    std::reverse(rows.begin(), rows.end());
    SandboxJson data = {{"month", month},
                        {"label", "صورتحساب " + ledgerMonthLabel(month)},
                        {"opening", {{"key", "opening"}, {"label", "ابتدای ماه"}, {"available", openA}, {"pending", openP}}},
                        {"closing", {{"key", "closing"}, {"label", "پایان ماه"}, {"available", closeA}, {"pending", closeP}}}};
    SandboxJson lineList = SandboxJson::array();
    // Goes through the type table instead of the map to keep the table's order. Types that did not
    // occur in the month get no line.
    for (const LedgerType &t : kLedgerTypes) {
        const auto it = lines.find(t.key);
        if (it == lines.end())
            continue;
        lineList.push_back({{"key", t.key}, {"label", t.label}, {"available", it->second.first}, {"pending", it->second.second}});
    }
    data["lines"] = lineList;
    // Fees and ads go in toman, the rest in rials.
    for (const char *key : {"gross_sales", "commission", "pos_commission", "fees", "ads", "subscriptions", "penalties", "payouts"}) {
        // Each key is present in the answer, with 0 when nothing was booked. The values keep their
        // sign, so commissions and payouts are negative.
        const qint64 v = categories.count(key) ? categories[key] : 0;
        if (std::string(key) == "fees" || std::string(key) == "ads")
            data[std::string(key) + "_toman"] = v / 10;
        else
            data[key] = v;
    }
    data["rows"] = rows;
    return data;
}

// ---------------------------------------------------------------- reports

SandboxJson ledgerProductRow(int p)
{
    const LedgerProduct &product = kLedgerProducts[p];
    // The product id follows from the table index, 9100 for the first product.
    return {{"product_id", 9100 + p}, {"name", product.name}, {"sku", product.sku}};
}

// First counts sales and refunds per product within the days, then shapes them for the tab. Views
// and stock come from the product table and do not change with the dates, so in the views tab only
// orders and quantities follow the period.
SandboxJson ledgerReport(const SandboxJson &entries, const std::string &tab, const std::string &from, const std::string &to)
{
    constexpr int count = int(std::size(kLedgerProducts));
    SandboxJson data = {{"tab", tab}};
    static const std::map<std::string, const char *> labels = {
        {"sales", "فروش کالاها"}, {"views", "بازدید و نرخ تبدیل"}, {"returns", "مرجوعی و لغو"}, {"stock", "موجودی انبار"}};
    data["label"] = labels.count(tab) ? labels.at(tab) : "گزارش";
    if (tab != "stock") {
        // An open end is sent as null.
        data["from_jalali"] = from.empty() ? SandboxJson() : SandboxJson(ledgerPersianDigits(from));
        data["to_jalali"] = to.empty() ? SandboxJson() : SandboxJson(ledgerPersianDigits(to));
    }
    // One slot for each product, addressed by its table index.
    std::vector<qint64> qty(count, 0), orders(count, 0), revenue(count, 0), returns(count, 0);
    qint64 refunded = 0;
    for (const SandboxJson &e : entries) {
        if (!ledgerInDays(e, from, to))
            continue;
        const int p = e.value("_product", -1);
        if (p < 0)
            continue;
        if (e["type"] == "sale") {
            qty[p] += e.value("_qty", 1);
            orders[p] += 1;
            revenue[p] += e["amount"].get<qint64>();
        } else if (e["type"] == "refund") {
            // Each refund entry counts as one return. Its amount is stored as a positive size, so
            // the sum is positive, and it is not taken off the revenue.
            returns[p] += 1;
            refunded += e["amount"].get<qint64>();
        }
    }
    SandboxJson rows = SandboxJson::array();
    if (tab == "sales") {
        qint64 tq = 0, to2 = 0, tr = 0, tc = 0;
        // Sorts indices instead of rows, by revenue from the highest. Products with equal revenue
        // keep the table's order.
        std::vector<int> order(count);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return revenue[a] > revenue[b]; });
        for (int p : order) {
            if (orders[p] == 0)
                continue;
            SandboxJson row = ledgerProductRow(p);
            row["qty"] = qty[p];
            row["orders"] = orders[p];
            row["revenue"] = revenue[p];
            row["commission"] = revenue[p] / 10;
            row["net"] = revenue[p] - revenue[p] / 10;
            rows.push_back(row);
            // The commission total adds the rows' own figures, so it matches their sum, and the
            // net total follows from it.
            tq += qty[p], to2 += orders[p], tr += revenue[p], tc += revenue[p] / 10;
        }
        data["rows"] = rows;
        // The revenue in toman, the rest in rials.
        data["totals"] = rows.empty() ? SandboxJson::object()
                                      : SandboxJson{{"qty", tq}, {"orders", to2}, {"revenue_toman", tr / 10},
                                                    {"commission", tc}, {"net", tr - tc}};
    } else if (tab == "views") {
        qint64 tv = 0, to2 = 0, tq = 0;
        for (int p = 0; p < count; ++p) {
            SandboxJson row = ledgerProductRow(p);
            row["views"] = kLedgerProducts[p].views;
            row["orders"] = orders[p];
            row["qty"] = qty[p];
            // A percentage with one decimal: 3 orders on 990 views give 3.03, rounded to 3, so
            // 0.3. The last product's row has no such field, though its views still count in the
            // totals.
            if (p != count - 1) // a product without views counted gives no conversion
                row["conversion"] = std::round(1000.0 * double(orders[p]) / kLedgerProducts[p].views) / 10.0;
            rows.push_back(row);
            tv += kLedgerProducts[p].views, to2 += orders[p], tq += qty[p];
        }
        data["rows"] = rows;
        // The total rate comes from the summed orders and views, not from an average of the rows.
        // The views are the fixed sum of the table, so the divisor is not zero.
        data["totals"] = {{"views", tv}, {"orders", to2}, {"qty", tq},
                          {"conversion", std::round(1000.0 * double(to2) / double(tv)) / 10.0}};
    } else if (tab == "returns") {
        qint64 requests = 0;
        SandboxJson products = SandboxJson::array();
        for (int p = 0; p < count; ++p) {
            requests += returns[p];
            // The product at index 2 is listed even without returns because the one cancelled line
            // belongs to it.
            if (returns[p] > 0 || p == 2)
                products.push_back({{"name", kLedgerProducts[p].name},
                                    {"returns", std::to_string(returns[p])},
                                    {"cancelled", p == 2 ? 1 : 0}});
        }
        data["requests"] = requests + 1; // one request still under review, not refunded
        data["by_status"] = SandboxJson::array({{{"key", "refunded"}, {"label", "بازپرداخت‌شده"}, {"count", requests}},
                                                {{"key", "reviewing"}, {"label", "در حال بررسی"}, {"count", 1}}});
        // The second reason takes what the first leaves, so the two add up to "requests" also for
        // an odd number: 3 requests are split into 1 and 2.
        data["by_reason"] = SandboxJson::array({{{"key", "defective"}, {"label", "معیوب بودن کالا"}, {"count", (requests + 1) / 2}},
                                                {{"key", "mismatch"}, {"label", "مغایرت با توضیحات"}, {"count", (requests + 1) - (requests + 1) / 2}}});
        data["refunded"] = refunded;
        data["cancelled_lines"] = 1;
        // The price of one piece of the product that holds the cancelled line above.
        data["cancelled_amount"] = kLedgerProducts[2].price;
        data["products"] = products;
    } else if (tab == "stock") {
        qint64 tq = 0, tcv = 0, tsv = 0, missing = 0;
        for (int p = 0; p < count; ++p) {
            const LedgerProduct &product = kLedgerProducts[p];
            SandboxJson row = ledgerProductRow(p);
            row["qty"] = product.stock;
            row["cost"] = product.cost;
            row["price"] = product.price;
            // A product without a known cost adds 0 here, so the total purchase value leaves it
            // out, and "missing_cost" tells how many there are.
            row["cost_value"] = product.cost * product.stock;
            row["sale_value"] = product.price * product.stock;
            rows.push_back(row);
            tq += product.stock, tcv += product.cost * product.stock, tsv += product.price * product.stock;
            if (product.cost == 0)
                ++missing;
        }
        data["rows"] = rows;
        data["totals"] = {{"qty", tq}, {"cost_value", tcv}, {"sale_value", tsv}, {"missing_cost", missing}};
    }
    return data;
}

// Takes the finished report, so the file shows the same figures as the JSON answer. The totals are
// not written.
QByteArray ledgerReportCsv(const SandboxJson &report)
{
    // For each tab the row fields and their headings, in column order. A field added to a row
    // appears in the file only when it is also listed here.
    static const std::map<std::string, std::vector<std::pair<const char *, const char *>>> columns = {
        {"sales", {{"qty", "تعداد"}, {"orders", "سفارش"}, {"revenue", "فروش (ریال)"}, {"commission", "کمیسیون (ریال)"}, {"net", "خالص (ریال)"}}},
        {"views", {{"views", "بازدید"}, {"orders", "سفارش"}, {"qty", "تعداد"}, {"conversion", "نرخ تبدیل"}}},
        {"stock", {{"qty", "موجودی"}, {"cost", "بهای تمام‌شده (ریال)"}, {"price", "قیمت (ریال)"}, {"cost_value", "ارزش خرید (ریال)"}, {"sale_value", "ارزش فروش (ریال)"}}}};
    const std::string tab = report["tab"];
    QByteArray body;
    // This tab keeps its lines under "products" and has no entry in the table above, so it has to
    // be handled before the lookups with at(), which throw for a missing key.
    if (tab == "returns") {
        body += ledgerCsvLine({QStringLiteral("کالا"), QStringLiteral("مرجوعی"), QStringLiteral("لغو")});
        for (const SandboxJson &p : report["products"])
            body += ledgerCsvLine({ledgerQ(p["name"]), ledgerQ(p["returns"]), ledgerQ(p["cancelled"])});
        return body;
    }
    QStringList header{QStringLiteral("کالا"), QStringLiteral("کد کالا")};
    for (const auto &c : columns.at(tab))
        header << QString::fromUtf8(c.second);
    // The heading is written even when there are no rows, unlike in the transactions file.
    body += ledgerCsvLine(header);
    for (const SandboxJson &r : report["rows"]) {
        QStringList cells{ledgerQ(r["name"]), ledgerQ(r["sku"])};
        for (const auto &c : columns.at(tab))
            cells << ledgerQ(r.value(c.first, SandboxJson()));
        body += ledgerCsvLine(cells);
    }
    return body;
}
} // namespace

// The handlers keep a reference to the server, which must outlive them. Each one starts with
// ledgerShopOf, which both checks the member and makes sure that there are entries.
static void installSellerLedgerRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("/seller/transactions"), [&server](const SandboxRequest &request) {
        std::string owner;
        SandboxResponse refusal;
        if (!ledgerShopOf(server, request, "finance", owner, refusal))
            return refusal;
        // Empty parts are dropped, so a missing or empty "type" means no filter, and "sale,,fee"
        // asks for two types.
        const QStringList types = request.queryValue(QStringLiteral("type")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        const std::string bucket = request.queryValue(QStringLiteral("bucket")).toStdString();
        const std::string from = request.queryValue(QStringLiteral("from")).toStdString();
        const std::string to = request.queryValue(QStringLiteral("to")).toStdString();
        SandboxJson chosen = SandboxJson::array();
        for (const SandboxJson &e : ledgerOf(server, owner)) {
            if (!types.isEmpty() && !types.contains(QString::fromStdString(e.value("type", ""))))
                continue;
            if (!bucket.empty() && e.value("bucket", "") != bucket)
                continue;
            if (ledgerInDays(e, from, to))
                chosen.push_back(e);
        }
        // The file is made before the paging and holds every matching entry, whatever "page" says.
        if (request.queryValue(QStringLiteral("format")) == QLatin1String("csv")) {
            if (chosen.empty())
                return ledgerCsv(QByteArray());
            QByteArray body = ledgerCsvLine({QStringLiteral("تاریخ"), QStringLiteral("نوع"), QStringLiteral("حساب"),
                                             QStringLiteral("مبلغ (ریال)"), QStringLiteral("جهت"), QStringLiteral("شرح"),
                                             QStringLiteral("مانده (ریال)"), QStringLiteral("در انتظار (ریال)")});
            for (const SandboxJson &e : chosen)
                body += ledgerCsvLine({ledgerQ(e["_day"]), ledgerQ(e["type_label"]), ledgerQ(e["bucket_label"]),
                                       ledgerQ(e["amount"]), ledgerQ(e["direction"]), ledgerQ(e["description"]),
                                       ledgerQ(e["balance_after"]), ledgerQ(e["pending_after"])});
            return ledgerCsv(body);
        }
        const int total = int(chosen.size());
        // Rounded up and at least 1: 23 entries make 3 pages, and an empty list still has one.
        const int lastPage = std::max(1, (total + kLedgerPerPage - 1) / kLedgerPerPage);
        // A missing or unreadable number is read as 0 and becomes page 1, and one beyond the end
        // becomes the last page.
        const int page = std::clamp(request.queryValue(QStringLiteral("page")).toInt(), 1, lastPage);
        SandboxJson items = SandboxJson::array();
        for (int i = (page - 1) * kLedgerPerPage; i < std::min(total, page * kLedgerPerPage); ++i)
            items.push_back(ledgerPublic(chosen[size_t(i)]));
        SandboxJson typeOptions = SandboxJson::array();
        for (const LedgerType &t : kLedgerTypes)
            typeOptions.push_back({{"key", t.key}, {"label", t.label}});
        // The balance is that of the newest of all entries, not of the filtered ones, so filters
        // do not change it.
        const SandboxJson &all = ledgerOf(server, owner);
        const SandboxJson &finance = server.state()["seller"]["finance"][owner];
        // A shop without finance data counts as free of debt.
        const bool inDebt = finance.is_object() && finance.value("debt", 0) > 0;
        SandboxJson balance = {{"available", all.empty() ? 0 : all[0].value("balance_after", 0)},
                               {"pending", all.empty() ? 0 : all[0].value("pending_after", 0)},
                               {"in_debt", inDebt}};
        return SandboxResponse::envelope(
            items, {{"pagination", {{"current_page", page}, {"per_page", kLedgerPerPage}, {"total", total}, {"last_page", lastPage}}},
                    {"types", typeOptions},
                    {"buckets", SandboxJson::array({{{"key", "available"}, {"label", "قابل برداشت"}},
                                                    {{"key", "pending"}, {"label", "در انتظار"}}})},
                    {"balance", balance}});
    });

    server.route("GET", QStringLiteral("/seller/statements"), [&server](const SandboxRequest &request) {
        std::string owner;
        SandboxResponse refusal;
        if (!ledgerShopOf(server, request, "finance", owner, refusal))
            return refusal;
        const SandboxJson &entries = ledgerOf(server, owner);
        const std::vector<std::string> months = ledgerMonths(entries);
        std::string month = request.queryValue(QStringLiteral("month")).toStdString();
        // A shop without entries gets the current month in Tehran, with a statement of zeros and
        // an empty list of months.
        if (month.empty())
            month = months.empty() ? ledgerMonthKey(QDateTime::currentDateTimeUtc()) : months.front();
        if (month.size() != 7 || month[4] != '-')
            return SandboxResponse::error(422, QStringLiteral("validation"), QStringLiteral("ماه نامعتبر است."));
        SandboxJson options = SandboxJson::array();
        for (const std::string &m : months)
            options.push_back({{"key", m}, {"label", ledgerMonthLabel(m)}});
        // The month asked for need not be among the listed ones: without entries of its own it
        // opens and closes on the balances of its time.
        return SandboxResponse::envelope(ledgerStatement(entries, month), {{"months", options}});
    });

    server.route("GET", QStringLiteral("/seller/statements/{month}/csv"), [&server](const SandboxRequest &request) {
        std::string owner;
        SandboxResponse refusal;
        if (!ledgerShopOf(server, request, "finance", owner, refusal))
            return refusal;
        const std::string month = request.param(0).toStdString();
        // The month is part of the path here, so a malformed one is answered as not found instead
        // of as a validation error.
        if (month.size() != 7 || month[4] != '-')
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("صورتحساب یافت نشد."));
        const SandboxJson statement = ledgerStatement(ledgerOf(server, owner), month);
        if (statement["rows"].empty())
            return ledgerCsv(QByteArray());
        QByteArray body = ledgerCsvLine({QStringLiteral("تاریخ"), QStringLiteral("نوع"), QStringLiteral("مبلغ (ریال)"),
                                         QStringLiteral("جهت"), QStringLiteral("شرح")});
        // Amounts are written without a sign, so the direction column is needed to tell debits
        // from credits.
        for (const SandboxJson &r : statement["rows"])
            body += ledgerCsvLine({ledgerQ(r["created_at_jalali"]), ledgerQ(r["type_label"]), ledgerQ(r["amount"]),
                                   ledgerQ(r["direction"]), ledgerQ(r["description"])});
        return ledgerCsv(body);
    });

    server.route("GET", QStringLiteral("/seller/reports/{tab}"), [&server](const SandboxRequest &request) {
        std::string owner;
        SandboxResponse refusal;
        if (!ledgerShopOf(server, request, "reports", owner, refusal))
            return refusal;
        const std::string tab = request.param(0).toStdString();
        // Checked before the report is built, as ledgerReportCsv looks up its columns by this name
        // and would throw for an unknown one.
        if (tab != "sales" && tab != "views" && tab != "returns" && tab != "stock")
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("گزارش یافت نشد."));
        const std::string from = request.queryValue(QStringLiteral("from")).toStdString();
        const std::string to = request.queryValue(QStringLiteral("to")).toStdString();
        // Stock is the present state, so its dates are cleared.
        const SandboxJson report = ledgerReport(ledgerOf(server, owner), tab, tab == "stock" ? "" : from, tab == "stock" ? "" : to);
        if (request.queryValue(QStringLiteral("format")) == QLatin1String("csv"))
            return ledgerCsv(ledgerReportCsv(report));
        return SandboxResponse::envelope(report);
    });
}

SANDBOX_ROUTES(installSellerLedgerRoutes)

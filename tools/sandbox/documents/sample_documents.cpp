/*
 * Builds JSON documents from a fixed table of goods, with quantities and amounts derived from the
 * row index, so the same call gives the same document. The order and parcel invoices take their
 * rows from longItemList and sum them through totalsOf, which keeps totals and printed rows in
 * agreement; the packing slip walks the same goods with its own quantities and no prices. The
 * commission invoice makes its lines from formulas, while the payout receipt copies what its
 * caller passes in. The functions share no changing state and can be called in any order.
 */
#include "sample_documents.h"
#include "../sandbox_text.h"

#include <string>
#include <vector>

namespace SampleDocuments {

namespace {
using SandboxText::s;

struct Goods {
    const char *name;
    // Null when the product has no variant; the row builders then leave variant_label out instead
    // of writing null.
    const char *variant;
    const char *sku;
    qint64 unitPrice; // rials
    const char *seller;
};

// Built at the first call and shared by later ones, so the returned reference stays valid. The
// table must not be empty, because callers take the row index modulo its size.
const std::vector<Goods> &goods()
{
    static const std::vector<Goods> list = {
        {"چای سیاه ممتاز لاهیجان ۴۵۰ گرمی", nullptr, "TEA-450-LH", 1850000, "چای و دمنوش بهار"},
        {"کتری برقی استیل", "نقره‌ای، ۱٫۷ لیتر", "KT-1700-S", 24900000, "لوازم خانگی آرش"},
        {"زعفران سرگل قائنات", "یک مثقال", "SAF-4G", 6900000, "عطاری سنتی نیلوفر"},
        {"گوشی موبایل سامسونگ Galaxy A55", "آبی، ۲۵۶ گیگابایت", "SM-A556-BL", 219000000, "دیجی‌شاپ پارسیان"},
        {"قاب سیلیکونی گوشی", "مشکی", "CASE-A55-BK", 2450000, "دیجی‌شاپ پارسیان"},
        {"محافظ صفحه نمایش شیشه‌ای", nullptr, "GLS-A55", 1200000, "دیجی‌شاپ پارسیان"},
        {"کتاب «بوف کور» صادق هدایت", "چاپ جیبی", "BK-10293", 1650000, "کتاب‌فروشی ققنوس"},
        {"دفتر یادداشت جلد چرمی", "قهوه‌ای، A5", "NB-A5-BR", 3800000, "نوشت‌افزار مهر"},
        {"خودکار روان‌نویس", "بسته ۱۰ عددی", "PEN-10-BL", 1450000, "نوشت‌افزار مهر"},
        {"عسل طبیعی کوهستان سبلان", "یک کیلوگرمی", "HNY-1KG", 9800000, "عطاری سنتی نیلوفر"},
        {"پسته اکبری رفسنجان", "۵۰۰ گرمی", "PST-500", 18900000, "خشکبار خلیج"},
        {"گردوی تویسرکان", "۵۰۰ گرمی", "WAL-500", 9200000, "خشکبار خلیج"},
        {"شامپو گیاهی بدون سولفات", "۴۰۰ میلی‌لیتر", "SHP-400", 2750000, "آرایشی بهداشتی گلسا"},
        {"کرم مرطوب‌کننده دست", "۷۵ میلی‌لیتر", "CRM-75", 1980000, "آرایشی بهداشتی گلسا"},
        {"هدفون بی‌سیم", "سفید", "EAR-W1", 31500000, "دیجی‌شاپ پارسیان"},
        {"ماگ سرامیکی دست‌ساز", "فیروزه‌ای", "MUG-TQ", 2900000, "سفالگری لالجین"},
        {"کاسه سفالی لالجین", "قطر ۲۰ سانتی‌متر", "BWL-20", 4600000, "سفالگری لالجین"},
        {"روغن زیتون فرابکر رودبار", "یک لیتری", "OIL-1L", 7400000, "فروشگاه محلی رودبار"},
        {"برنج هاشمی معطر گیلان", "۱۰ کیلوگرمی", "RICE-10", 52000000, "فروشگاه محلی رودبار"},
        {"دمنوش گل گاوزبان", "۱۰۰ گرمی", "HRB-100", 2200000, "چای و دمنوش بهار"},
        {"کابل شارژ USB-C", "یک متری", "CBL-C1", 1750000, "دیجی‌شاپ پارسیان"},
        {"پاوربانک ۲۰۰۰۰ میلی‌آمپر", "مشکی", "PB-20K", 16500000, "دیجی‌شاپ پارسیان"},
        {"کیف پارچه‌ای خرید", "طرح ترمه", "BAG-TR", 3300000, "صنایع دستی ترمه"},
        {"رومیزی ترمه یزد", "۵۰×۵۰", "TRM-50", 14800000, "صنایع دستی ترمه"},
    };
    return list;
}
} // namespace

SandboxJson platformParty()
{
    return {{"name", "کلوارو"},
            {"company_name", "شرکت بازارگاه آنلاین کلوارو"},
            {"type", "legal"},
            {"national_id", "14008765432"},
            {"economic_code", "411187654321"},
            {"registration_number", "563219"},
            {"phone", "021-91001234"},
            {"email", "finance@zendavo.ir"},
            {"address", "تهران، خیابان ولیعصر، بالاتر از میدان ونک، پلاک ۲۴۳۱، طبقه ۵"},
            {"postal_code", "1969833115"},
            {"domain", "zendavo.ir"}};
}

SandboxJson sellerParty()
{
    return {{"name", "دیجی‌شاپ پارسیان"},
            {"shop_name", "دیجی‌شاپ پارسیان"},
            {"company_name", "شرکت بازرگانی پارسیان نوین"},
            {"type", "company"},
            {"national_code", "10320567891"},
            {"national_code_label", "شناسهٔ ملی"},
            {"economic_code", "411123456789"},
            {"mobile", "09121234567"},
            {"phone", "021-66778899"},
            {"email", "shop2@parsian-digital.ir"},
            {"address", "تهران، خیابان جمهوری، پاساژ علاءالدین ۲، طبقه ۳، واحد ۳۱۲"},
            {"postal_code", "1131745611"}};
}

// The packing slip doesn't call this: it repeats the name, mobile and postal code with the address
// split into parts, so a change here has to be made there too.
SandboxJson buyerParty()
{
    return {{"name", "مریم احمدی"},
            {"type", "personal"},
            {"national_code", "0081234567"},
            {"mobile", "09120000001"},
            {"email", "maryam.ahmadi84@example.com"},
            {"address", "تهران، سعادت‌آباد، خیابان سرو غربی، کوچه نسترن، پلاک ۱۴، واحد ۶"},
            {"postal_code", "1998765432"}};
}

// The 24 goods repeat from row 25 on. Quantity and tax exemption repeat with them, as 24 is a
// multiple of 4 and 6, but the discount has a period of 5: the product of row 4 comes back in row
// 28 with a discount. A count of zero or less gives an empty array.
SandboxJson longItemList(int count, bool withSeller)
{
    SandboxJson items = SandboxJson::array();
    const auto &list = goods();
    for (int i = 0; i < count; ++i) {
        const Goods &g = list[size_t(i) % list.size()];
        // Runs through 1, 4, 3, 2 and starts again.
        const qint64 qty = 1 + (i * 7) % 4;
        const qint64 gross = g.unitPrice * qty;
        // For i = 2 the price 6900000 times 3 gives gross 20700000 and discount 2070000; the tax
        // is then 1863000 and the total 20493000.
        const qint64 discount = i % 5 == 2 ? gross / 10 : 0;
        const bool exempt = i % 6 == 0;
        // Tax is taken on what the discount leaves. The integer division loses nothing because the
        // unit prices are multiples of 10000; a price that is not a multiple of 100 could be cut.
        const qint64 tax = exempt ? 0 : (gross - discount) / 10;
        SandboxJson item = {{"row", i + 1},
                            {"name", g.name},
                            {"sku", g.sku},
                            {"qty", qty},
                            {"unit_price", g.unitPrice},
                            {"gross", gross},
                            {"discount", discount},
                            {"tax", tax},
                            {"total", gross - discount + tax}};
        if (g.variant)
            item["variant_label"] = g.variant;
        if (exempt)
            item["tax_exempt"] = true;
        if (withSeller)
            item["seller"] = g.seller;
        // Marks one unit as refunded. That can't exceed the quantity, which is at least 1, and the
        // row's amounts stay those of the full quantity.
        if (i % 9 == 4)
            item["refunded_qty"] = 1;
        items.push_back(item);
    }
    return items;
}

namespace {
// The rows must carry gross, discount and tax as numbers, as those of longItemList do and those of
// packingSlip don't.
SandboxJson totalsOf(const SandboxJson &items, qint64 shipping, qint64 wallet)
{
    qint64 gross = 0, discount = 0, tax = 0;
    for (const auto &i : items) {
        gross += i["gross"].get<qint64>();
        discount += i["discount"].get<qint64>();
        tax += i["tax"].get<qint64>();
    }
    const qint64 coupon = 500000;
    // The coupon counts once for the whole order and is not part of the row discounts. Wallet
    // money is subtracted as already paid. With shipping 450000 and wallet 2000000 the result is
    // the sum of the row totals minus 2050000.
    const qint64 grand = gross - discount - coupon + tax + shipping - wallet;
    return {{"gross", gross},
            {"items_discount", discount},
            {"coupon_discount", coupon},
            {"coupon_code", "YALDA1403"},
            {"shipping_total", shipping},
            {"tax_total", tax},
            {"wallet_paid", wallet},
            {"grand_total", grand},
            {"shipping_method_name", "پست پیشتاز"}};
}
} // namespace

SandboxJson orderInvoice(const QString &number)
{
    // 36 rows exceed the 24 goods, so the first twelve products appear twice. The same items go to
    // totalsOf below.
    SandboxJson items = longItemList(36, true);
    return {{"number", s(number)},
            {"order_number", s(number)},
            {"status_label", "تحویل‌شده"},
            {"date", "2024-11-20"},
            {"date_jalali", "1403/08/30"},
            {"seller", {{"shop_name", "بازارگاه کلوارو"}}},
            {"buyer", buyerParty()},
            {"items", items},
            {"totals", totalsOf(items, 450000, 2000000)},
            {"payment", {{"method_label", "پرداخت اینترنتی (درگاه سامان)"},
                         {"ref_id", "738291045566"},
                         {"paid_at", "2024-11-20T08:42:00Z"}}},
            {"shipping", {{"method_name", "پست پیشتاز"}, {"time_slot", "شنبه ۳ آذر، ساعت ۹ تا ۱۳"}}},
            {"issued_at_jalali", "1403/08/30"},
            {"footer", "این صورتحساب به‌صورت الکترونیکی صادر شده و بدون مهر و امضا معتبر است. برای پیگیری سفارش "
                       "به بخش «سفارش‌های من» در کلوارو مراجعه کنید."}};
}

SandboxJson parcelInvoice(const QString &orderNumber, const QString &parcelNumber)
{
    SandboxJson items = longItemList(28, false);
    // totalsOf takes the coupon off even with shipping and wallet at 0. The order-level fields are
    // therefore removed, and grand_total is replaced by the sum of the row totals, which is 500000
    // higher.
    SandboxJson totals = totalsOf(items, 0, 0);
    totals.erase("coupon_discount");
    totals.erase("coupon_code");
    totals.erase("wallet_paid");
    qint64 grand = 0;
    for (const auto &i : items)
        grand += i["total"].get<qint64>();
    totals["grand_total"] = grand;
    return {{"title", "صورتحساب فروش کالا و خدمات"},
            {"number", s(parcelNumber)},
            {"order_number", s(orderNumber)},
            {"status_label", "ارسال‌شده"},
            {"date", "2024-11-20"},
            {"seller", sellerParty()},
            {"buyer", buyerParty()},
            {"items", items},
            {"totals", totals},
            {"payment", {{"method_label", "پرداخت اینترنتی"}, {"ref_id", "738291045566"},
                         {"paid_at", "2024-11-20T08:42:00Z"}, {"paid_at_jalali", "1403/08/30 - 12:12"}}},
            {"shipping", {{"method_name", "تیپاکس"}, {"time_slot", "یکشنبه ۴ آذر"}}},
            {"issued_at_jalali", "1403/09/01"},
            {"footer", "کالای خریداری‌شده تا ۷ روز پس از تحویل، در صورت سالم بودن بسته‌بندی، قابل بازگشت است."}};
}

SandboxJson packingSlip(const QString &vendorOrderNumber)
{
    SandboxJson items = SandboxJson::array();
    const auto &list = goods();
    int count = 0;
    for (int i = 0; i < 30; ++i) {
        const Goods &g = list[size_t(i) % list.size()];
        // Cycles through 1, 3, 2, so thirty rows make ten rounds of 6 pieces and count ends at 60.
        // items_count is the number of pieces, not of rows.
        const int qty = 1 + (i * 5) % 3;
        count += qty;
        SandboxJson item = {{"row", i + 1}, {"name", g.name}, {"sku", g.sku}, {"qty", qty}};
        if (g.variant)
            item["variant_label"] = g.variant;
        // The number after the prefix has ten digits, which keeps the barcode at 13: i = 1 gives
        // 6261000007919. Rows without a barcode lack the key.
        if (i % 4 == 1)
            item["barcode"] = "626" + std::to_string(1000000000 + i * 7919);
        items.push_back(item);
    }
    return {{"number", s(vendorOrderNumber)},
            {"order_number", "ZD-140308-8702"},
            {"status_label", "آماده ارسال"},
            {"placed_at", "2024-11-28T06:15:00Z"},
            {"ship_by", "2024-11-30"},
            {"seller", {{"platform", "کلوارو"},
                        {"shop_name", "دیجی‌شاپ پارسیان"},
                        {"phone", "021-66778899"},
                        {"address", "تهران، خیابان جمهوری، پاساژ علاءالدین ۲، طبقه ۳، واحد ۳۱۲"}}},
            {"receiver", {{"name", "مریم احمدی"},
                          {"mobile", "09120000001"},
                          {"province", "تهران"},
                          {"city", "تهران"},
                          {"address", "سعادت‌آباد، خیابان سرو غربی، کوچه نسترن"},
                          {"plaque", "14"},
                          {"unit", "6"},
                          {"postal_code", "1998765432"}}},
            {"shipping", {{"method_name", "پست پیشتاز"},
                          {"time_slot", "شنبه 10 آذر، 9 تا 13"},
                          {"carrier_label", "شرکت ملی پست"},
                          {"tracking_code", "210048710045"}}},
            {"items", items},
            {"totals", {{"items_count", count}, {"weight", 7450}, {"cod_due", 12500000}, {"seller_collects_cod", true}}},
            {"customer_note", "لطفاً قبل از ارسال با شماره 09120000001 تماس بگیرید."},
            {"is_gift", true},
            {"gift_message", "تولدت مبارک مریم جان! با آرزوی بهترین‌ها."},
            {"footer", "پشتیبانی فروشندگان: 021-91001234"}};
}

// The key becomes part of the number, for example CI-1403-07-00412; the period, dates and lines
// are fixed.
SandboxJson commissionInvoice(const QString &key)
{
    SandboxJson lines = SandboxJson::array();
    const char *kinds[] = {"کمیسیون فروش سفارش", "کارمزد پرداخت اینترنتی سفارش", "هزینهٔ انبارداری سفارش"};
    qint64 subtotal = 0;
    for (int i = 0; i < 54; ++i) {
        // i = 1 gives 454729; from i = 46 on the product passes 4800000 and wraps, which gives
        // 367534 there.
        const qint64 amount = 350000 + (i * 104729) % 4800000;
        subtotal += amount;
        // Three lines in a row cover the three kinds and share the middle part of the order
        // number, since i / 3 is the same for them: i = 3, 4 and 5 get ZD-140711, while the last
        // part grows by 13 per line.
        lines.push_back({{"row", i + 1},
                         {"title", std::string(kinds[i % 3]) + " ZD-1407" + std::to_string(10 + i / 3) + "-" +
                                       std::to_string(7100 + i * 13)},
                         {"amount", amount}});
    }
    // Row 55 follows the 54 lines of the loop. The amount 49000000 also stands in the subtotal, in
    // commission and in fees; these must change together, or commission plus fees no longer equals
    // the subtotal.
    lines.push_back({{"row", 55}, {"title", "اشتراک ماهانه طرح «حرفه‌ای»"}, {"amount", 49000000}});
    subtotal += 49000000;
    // Charged on commission and subscription together and cut to a whole number: the subtotal
    // 179367199 gives 17936719 and a total of 197303918. The divisor must match the vat_percent
    // below.
    const qint64 vat = subtotal / 10;
    return {{"number", "CI-" + s(key) + "-00412"},
            {"issued_at", "2024-11-01"},
            {"issued_at_jalali", "1403/08/11"},
            {"platform", platformParty()},
            {"seller", sellerParty()},
            {"period", {{"label", "مهر 1403"}, {"start", "2024-09-22"}, {"end", "2024-10-21"}}},
            {"lines", lines},
            {"commission", subtotal - 49000000},
            {"fees", 49000000},
            {"vat_percent", 10},
            {"subtotal", subtotal},
            {"vat", vat},
            {"total", subtotal + vat},
            {"footer", "مبلغ این فاکتور از موجودی کیف پول فروشگاه کسر شده است."}};
}

// payout and bank must be JSON objects, as value() throws on other types. Absent fields get
// defaults, and seller is passed through as it is.
SandboxJson payoutReceipt(const SandboxJson &payout, const SandboxJson &seller, const SandboxJson &bank)
{
    // Gives the stored value unchanged, or null when the key is absent. Fields that may hold null
    // have to be read this way, because value() with a string default throws on a stored null.
    auto text = [&payout](const char *key) { return payout.value(key, SandboxJson()); };
    return {{"receipt_number", text("receipt_number")},
            {"status_label", payout.value("status_label", "")},
            {"notice", "این رسید پس از تأیید بانک صادر شده است؛ واریز ممکن است تا پایان روز کاری بعد در حساب شما دیده شود."},
            {"amount", payout.value("amount", 0)},
            {"platform", platformParty()},
            {"seller", seller},
            {"account_holder", bank.value("account_holder", "")},
            {"iban", bank.value("iban", "")},
            {"requested_at", text("created_at")},
            {"exported_at", text("exported_at")},
            {"paid_at", text("paid_at")},
            {"export_batch", payout.value("export_batch", "")},
            {"tracking_code", text("tracking_code")},
            {"note", payout.value("is_auto", false) ? "تسویهٔ خودکار دوره‌ای" : "تسویه به درخواست فروشنده"},
            {"footer", "در صورت مغایرت، حداکثر تا ۷ روز با پشتیبانی مالی فروشندگان تماس بگیرید."}};
}

} // namespace SampleDocuments

/*
 * Builds the shop's printed documents as PDF bytes from JSON: order and parcel invoices, packing
 * slip, commission invoice and payout receipt. Each build reduces its input to a map, waits for
 * the kit, fills a header, collects blocks in the order they appear on the page, and hands both to
 * the kit's render. Absent values mostly drop their line or become a dash or a default, so a
 * sparse document still gives a page. The helpers in ShopPdfParts hold the text and barcode rules;
 * the two invoices are one builder with a flag.
 */
#include "shared/pdf/pdf_builders.h"

#include "core/utils/persian.h"
#include "core/utils/rial.h"
#include "core/utils/separator.h"
#include "shared/pdf/pdf_kit.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QDebug>
#include <exception>

using PdfLayout::Align;
using PdfLayout::BoxStyle;
using PdfLayout::Document;
using PdfLayout::DocumentInfo;
using PdfLayout::Edges;
using PdfLayout::LayoutError;
using PdfLayout::PageSetup;
using PdfLayout::RowItem;
using PdfLayout::TableColumn;
using PdfLayout::TableStyle;
using PdfLayout::TextStyle;
using PdfLayout::VAlign;
using PdfLayout::barcode;
using PdfLayout::box;
using PdfLayout::checkSquare;
using PdfLayout::column;
using PdfLayout::row;
using J = ShopPdfJson;
using Block = ShopPdfKit::Block;

namespace {
// The issuer printed when a document names none; a parcel invoice prints it in every case.
const QString kPlatform = QStringLiteral("کلوارو");

QString formatCount(qint64 value)
{
    return Persian::formatNumber(value);
}

QString toman(qint64 rials)
{
    return Rial(rials).formatToman();
}

bool isTrue(const JsonValue &value)
{
    // Only a JSON boolean counts: 1 and "true" give false. The type is tested first because
    // get<bool>() throws on another type.
    return value.is_boolean() && value.get<bool>();
}

// "qty", or "quantity" when "qty" is missing or null.
const JsonValue &quantityOf(const JsonValue &item)
{
    // The result refers into the item, so the item must outlive it. A zero "qty" is kept: {"qty":
    // 0, "quantity": 3} gives 0, not 3.
    const JsonValue &qty = J::at(item, "qty");
    return qty.is_null() ? J::at(item, "quantity") : qty;
}

// Takes the place of a table that would have no rows.
Block plainSentence(const ShopPdfKit &kit, const QString &text)
{
    return kit.text(text, Align::Right, false, kit.style(false, false, 9, ShopPdfColors::secondary));
}
} // namespace

// ------------------------------------------------------------------ shared parts

namespace ShopPdfParts {

std::optional<QString> prefixed(const std::optional<QString> &name)
{
    // No name gives no text at all, so the header does not print the label with nothing after it.
    if (!name)
        return std::nullopt;
    return QStringLiteral("فروشنده: ") + *name;
}

QString moneyOrDash(const JsonValue &value)
{
    // Zero, a missing value and one that is not a number all print as a dash. The tables use this
    // for discount and tax, where a column exists as soon as one item needs it and the other items
    // must still fill their cell.
    const auto n = J::number(value);
    return n && *n != 0 ? J::money(value) : QStringLiteral("—");
}

QString itemDescription(const JsonValue &item, bool withSeller)
{
    // The first line is the name, with the variant after a dash; the code, the tax exemption and
    // the seller each add a line below it when present. An item with a name and a "sku" alone
    // gives two lines.
    QString out = J::text(J::at(item, "name")).value_or(QStringLiteral("—"));
    if (auto variant = J::text(J::at(item, "variant_label")))
        out += QStringLiteral(" — ") + *variant;
    if (auto sku = J::text(J::at(item, "sku")))
        out += QStringLiteral("\nکد کالا: ") + *sku;
    if (isTrue(J::at(item, "tax_exempt")))
        out += QStringLiteral("\nمعاف از مالیات");
    // The order invoice asks for the seller under each item. The parcel invoice does not, since
    // its header names the shop for the whole document.
    if (withSeller) {
        if (auto seller = J::text(J::at(item, "seller")))
            out += QStringLiteral("\nفروشنده: ") + *seller;
    }
    return out;
}

QString slipItemDescription(const JsonValue &item)
{
    QString out = J::text(J::at(item, "name")).value_or(QStringLiteral("—"));
    if (auto variant = J::text(J::at(item, "variant_label")))
        out += QStringLiteral(" — ") + *variant;
    // Unlike the invoice, the slip puts both codes on one line. They are collected first so that
    // the separator stands only between two codes and the line break is added only when there is
    // at least one.
    QStringList codes;
    if (auto sku = J::text(J::at(item, "sku")))
        codes.append(QStringLiteral("کد: ") + *sku);
    // This local name hides PdfLayout::barcode within the if statement only.
    if (auto barcode = J::text(J::at(item, "barcode")))
        codes.append(QStringLiteral("بارکد: ") + *barcode);
    if (!codes.isEmpty())
        out += QLatin1Char('\n') + codes.join(Separator::text());
    return out;
}

// Gives the text to encode, or none when the number is missing, blank, longer than 80 characters
// or has a character outside printable ASCII. None means that the slip is printed without a
// barcode; it is not an error.
std::optional<QString> code128Data(const JsonValue &number)
{
    const auto text = J::text(number);
    if (!text)
        return std::nullopt;
    // The digits are converted before the checks below: Persian digits lie outside the accepted
    // range, so a number written with them would otherwise get no barcode.
    const QString data = Persian::toLatinDigits(*text).trimmed();
    if (data.isEmpty() || data.size() > 80)
        return std::nullopt;
    // One character outside 0x20 to 0x7E refuses the whole text. Dropping it instead would make
    // the bars encode a number other than the printed one.
    for (const QChar c : data)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return std::nullopt;
    return data;
}

std::vector<bool> code128Modules(const QString &data)
{
    try {
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::Code128);
        // With no margin, a requested width of 0 and a height of 1, the matrix is a single row
        // with one column per module, which the loop copies from left to right. The real size is
        // set where the barcode is laid out.
        writer.setMargin(0);
        const ZXing::BitMatrix matrix = writer.encode(data.toStdString(), 0, 1);
        std::vector<bool> modules(size_t(matrix.width()));
        for (int x = 0; x < matrix.width(); ++x)
            modules[size_t(x)] = matrix.get(x, 0);
        return modules;
    } catch (const std::exception &e) {
        qDebug().noquote() << "ShopPdfParts: the barcode writer refused the data (" + QString::fromUtf8(e.what()) + ")";
        // An empty result stands for "no barcode", and parcelBox tests for it. A refusal by the
        // writer therefore costs the bars, not the whole slip.
        return {};
    }
}

QString vatPercent(const JsonValue &value)
{
    double n = 0;
    if (value.is_number()) {
        n = value.get<double>();
    } else {
        bool ok = false;
        const double v = Persian::toLatinDigits(J::text(value).value_or(QString())).toDouble(&ok);
        n = ok ? v : 0;
    }
    return QStringLiteral("٪") + Persian::formatNumber(n);
}

} // namespace ShopPdfParts

using namespace ShopPdfParts;

// ------------------------------------------------------------------ invoices

namespace {
// One possible line of the invoice totals. "strong" marks the line that gives the final amount,
// and "zeroShown" tells whether a zero is printed or dropped.
struct TotalRow {
    const char *key;
    QString label;
    bool strong;
    bool zeroShown;
};

QList<ShopPdfTotal> invoiceTotals(const JsonValue &totals, const QList<JsonValue> &items)
{
    // The order here is the order on paper. Rows do not exclude each other: totals that hold both
    // "subtotal" and "items_total" print two lines. "grand_total" is the only strong row, and the
    // fallback below the loop depends on that mark.
    static const QList<TotalRow> rows = {
        {"gross", QStringLiteral("جمع کالاها (پیش از تخفیف)"), false, true},
        {"subtotal", QStringLiteral("جمع کالاها"), false, true},
        {"items_total", QStringLiteral("جمع کالاها"), false, true},
        {"discounts", QStringLiteral("تخفیف‌ها"), false, false},
        {"items_discount", QStringLiteral("تخفیف کالاها"), false, false},
        {"discount_total", QStringLiteral("تخفیف"), false, false},
        {"coupon_discount", QStringLiteral("تخفیف کد"), false, false},
        {"shipping_total", QStringLiteral("هزینهٔ ارسال"), false, true},
        {"tax_total", QStringLiteral("مالیات بر ارزش افزوده"), false, false},
        {"wallet_paid", QStringLiteral("پرداخت از کیف پول"), false, false},
        {"grand_total", QStringLiteral("مبلغ قابل پرداخت"), true, true},
        {"refunded_total", QStringLiteral("مبلغ مسترد شده"), false, false},
    };
    QList<ShopPdfTotal> lines;
    bool anyStrong = false;
    for (const TotalRow &r : rows) {
        const auto value = J::number(J::at(totals, r.key));
        // A missing key drops any row, a zero only those without zeroShown. For {"subtotal":
        // 500000, "tax_total": 0, "grand_total": 500000} the tax line disappears and two lines
        // remain.
        if (!value || (*value == 0 && !r.zeroShown))
            continue;
        QString label = r.label;
        // The key is a C string, so it is wrapped in std::string to compare the text; a bare ==
        // would compare pointers.
        if (std::string(r.key) == "coupon_discount") {
            if (auto code = J::text(J::at(totals, "coupon_code")))
                label += QStringLiteral(" (") + *code + QStringLiteral(")");
        }
        QString amount = toman(*value);
        // Free shipping is printed as a word instead of a zero amount. This needs zeroShown on the
        // shipping row, or the zero would already have been skipped above.
        if (std::string(r.key) == "shipping_total" && *value == 0)
            amount = QStringLiteral("رایگان");
        lines.append({label, amount, r.strong});
        anyStrong = anyStrong || r.strong;
    }
    // Without a "grand_total" the final line comes from "total", and failing that from the sum of
    // the items' totals, where an item without one adds 0: items of 300000 and 200000 give 500000.
    // With neither a total nor items there is no final line. A "grand_total" of 0 is printed and
    // so prevents the fallback.
    if (!anyStrong) {
        std::optional<qint64> fallback = J::number(J::at(totals, "total"));
        if (!fallback && !items.isEmpty()) {
            qint64 sum = 0;
            for (const JsonValue &item : items)
                sum += J::number(J::at(item, "total")).value_or(0);
            fallback = sum;
        }
        if (fallback)
            lines.append({QStringLiteral("مبلغ کل"), J::money(JsonValue(*fallback)), true});
    }
    return lines;
}

Block invoiceItemsTable(const ShopPdfKit &kit, const QList<JsonValue> &items, bool parcel)
{
    // A first pass over all items decides which optional columns exist, because headers, cells and
    // widths must agree for every row. One discounted item among ten is enough to give all ten a
    // discount cell.
    bool hasGross = false, hasDiscount = false, hasTax = false;
    for (const JsonValue &item : items) {
        // Gross needs only to be present, even as 0, but belongs to parcel invoices; discount and
        // tax need an amount other than zero in at least one item.
        hasGross = hasGross || (parcel && J::number(J::at(item, "gross")).has_value());
        const auto discount = J::number(J::at(item, "discount"));
        hasDiscount = hasDiscount || (discount && *discount != 0);
        const auto tax = J::number(J::at(item, "tax"));
        hasTax = hasTax || (tax && *tax != 0);
    }
    QStringList headers = {QStringLiteral("ردیف"), QStringLiteral("شرح کالا"), QStringLiteral("تعداد"),
                           QStringLiteral("قیمت واحد")};
    if (hasGross)
        headers << QStringLiteral("مبلغ");
    if (hasDiscount)
        headers << QStringLiteral("تخفیف");
    if (hasTax)
        headers << QStringLiteral("مالیات");
    headers << QStringLiteral("مبلغ کل");

    QList<QStringList> rows;
    qint64 position = 0;
    for (const JsonValue &item : items) {
        ++position;
        // An item without a readable quantity counts as one piece, while an explicit 0 stays 0. A
        // missing unit price counts as 0.
        const qint64 qty = J::number(quantityOf(item)).value_or(1);
        const qint64 unit = J::number(J::at(item, "unit_price")).value_or(0);
        QString qtyText = formatCount(qty);
        const qint64 refunded = J::number(J::at(item, "refunded_qty")).value_or(0);
        // The returned count stays on one line with its word (set smaller in a narrow
        // column rather than broken).
        if (refunded >= 1)
            qtyText += QStringLiteral("\n(مرجوعی\u00A0") + formatCount(refunded) + QStringLiteral(")");
        // The item's own "row" wins over its place in the list. The cells from here on must be
        // added in the same order, and under the same conditions, as the headers above.
        QStringList cells = {formatCount(J::number(J::at(item, "row")).value_or(position)), itemDescription(item, !parcel),
                             qtyText, toman(unit)};
        if (hasGross) {
            const JsonValue &gross = J::at(item, "gross");
            // A missing gross is worked out from the row itself: 3 pieces at 250000 rials give
            // 750000. A gross that is present but not a number becomes 0 instead.
            cells << toman(gross.is_null() ? qty * unit : J::number(gross).value_or(0));
        }
        if (hasDiscount)
            cells << moneyOrDash(J::at(item, "discount"));
        if (hasTax)
            cells << moneyOrDash(J::at(item, "tax"));
        cells << toman(J::number(J::at(item, "total")).value_or(0));
        rows.append(cells);
    }
    QMap<int, ShopPdfColumnWidth> widths;
    widths.insert(0, ShopPdfColumnWidth::fixed(34));
    widths.insert(1, ShopPdfColumnWidth::flex(3.2));
    widths.insert(2, ShopPdfColumnWidth::fixed(40));
    // The amount columns start at index 3, and their count depends on the data. With gross and tax
    // but no discount there are seven columns, so 3 to 6 get this width; the loop bound follows
    // the headers for that reason.
    for (int c = 3; c < headers.size(); ++c)
        widths.insert(c, ShopPdfColumnWidth::flex(1.35));
    return kit.table(QSet<int>{0, 2}, headers, rows, widths);
}
} // namespace

// Serves both invoices. The parcel flag changes the default title, the issuer, the label of the
// number and the items table (gross column allowed, no seller under each item); the rest is
// common. The input is taken by value because the coroutine still reads it after its first wait.
QCoro::Task<QByteArray> buildInvoice(JsonValue input, bool parcel)
{
    const JsonValue document = J::map(input);
    const ShopPdfKit kit = co_await ShopPdfKit::load();
    const JsonValue seller = J::at(document, "seller");
    const JsonValue buyer = J::at(document, "buyer");
    const JsonValue totals = J::map(J::at(document, "totals"));
    const JsonValue payment = J::map(J::at(document, "payment"));
    const JsonValue shipping = J::map(J::at(document, "shipping"));
    const QList<JsonValue> items = J::list(J::at(document, "items"));

    ShopPdfHeader header;
    header.title = J::text(J::at(document, "title"))
                       .value_or(parcel ? QStringLiteral("صورتحساب فروش کالا") : QStringLiteral("صورتحساب سفارش"));
    const auto sellerName = J::text(J::at(seller, "name"));
    // A parcel invoice is issued in the platform's name with the shop in the detail line,
    // "shop_name" being preferred to "name". An order invoice puts the seller's name itself as
    // issuer, and the platform only when there is none.
    if (parcel) {
        header.issuer = kPlatform;
        auto shop = J::text(J::at(seller, "shop_name"));
        header.issuerDetail = prefixed(shop ? shop : sellerName);
    } else {
        header.issuer = sellerName.value_or(kPlatform);
    }
    header.number = J::fa(J::at(document, "number"));
    header.numberLabel = parcel ? QStringLiteral("شماره صورتحساب") : QStringLiteral("شماره فاکتور");
    header.date = J::date(document, "date");
    header.dateLabel = QStringLiteral("تاریخ");
    // The order number is left out when it equals the document's number, which would print the
    // same number twice. When the document has no number the two differ, so the order number is
    // shown.
    if (auto orderNumber = J::fa(J::at(document, "order_number")); orderNumber && orderNumber != header.number)
        header.extras.append({QStringLiteral("شماره سفارش"), *orderNumber});
    if (auto status = J::text(J::at(document, "status_label")))
        header.extras.append({QStringLiteral("وضعیت"), *status});

    std::vector<Block> blocks;
    // The cancellation banner is pushed before the other blocks so that it stands above them. A
    // given reason replaces the plain sentence with one that includes it.
    if (isTrue(J::at(document, "cancelled"))) {
        QString text = QStringLiteral("این مرسوله لغو شده است.");
        if (auto reason = J::text(J::at(document, "cancel_reason")))
            text = QStringLiteral("این مرسوله لغو شده است — ") + *reason;
        blocks.push_back(kit.banner(text, true));
    }
    blocks.push_back(kit.pair(kit.partyBox(QStringLiteral("فروشنده"), seller), kit.partyBox(QStringLiteral("خریدار"), buyer), 10));
    blocks.push_back(kit.sectionTitle(QStringLiteral("اقلام")));
    if (items.isEmpty())
        blocks.push_back(plainSentence(kit, QStringLiteral("قلمی در این سند ثبت نشده است.")));
    else
        blocks.push_back(invoiceItemsTable(kit, items, parcel));
    blocks.push_back(kit.space(10));

    QList<ShopPdfInfoLine> lines;
    // Keeps the box free of empty lines: a label is added only together with its value. It writes
    // to "lines" by reference, so it must not outlive it.
    auto add = [&lines](const QString &label, const std::optional<QString> &value) {
        if (value)
            lines.append({label, *value, false});
    };
    add(QStringLiteral("روش پرداخت"), J::text(J::at(payment, "method_label")));
    add(QStringLiteral("کد پیگیری"), J::fa(J::at(payment, "ref_id")));
    add(QStringLiteral("زمان پرداخت"), J::date(payment, "paid_at", true));
    auto method = J::text(J::at(shipping, "method_name"));
    // The shipping section is asked first; the method's name among the totals is used only when it
    // has none.
    add(QStringLiteral("روش ارسال"), method ? method : J::text(J::at(totals, "shipping_method_name")));
    add(QStringLiteral("بازهٔ تحویل"), J::fa(J::at(shipping, "time_slot")));
    add(QStringLiteral("تاریخ صدور"), J::fa(J::at(document, "issued_at_jalali")));
    // A box without lines is passed as null rather than drawn empty. The totals side gets a block
    // of zero height in the same case.
    Block start = lines.isEmpty() ? nullptr : kit.infoBox(QStringLiteral("پرداخت و ارسال"), lines);
    const QList<ShopPdfTotal> totalLines = invoiceTotals(totals, items);
    Block totalsBlock = totalLines.isEmpty() ? kit.space(0) : kit.totalsBox(totalLines);
    blocks.push_back(kit.summaryRow(start, totalsBlock, 220));
    if (auto footer = J::text(J::at(document, "footer")))
        blocks.push_back(kit.note(*footer));

    co_return co_await kit.render(std::move(blocks), std::move(header));
}

QCoro::Task<QByteArray> buildOrderInvoicePdf(JsonValue document)
{
    return buildInvoice(std::move(document), false);
}

QCoro::Task<QByteArray> buildParcelInvoicePdf(JsonValue document)
{
    return buildInvoice(std::move(document), true);
}

// ------------------------------------------------------------------ packing slip

namespace {
// The framed box at the top of the slip: the parcel number in large type with the order and status
// under it, and the barcode beside them when the number can be encoded.
Block parcelBox(const ShopPdfKit &kit, const JsonValue &document)
{
    using namespace ShopPdfColors;
    std::vector<Block> texts;
    texts.push_back(kit.text(QStringLiteral("شماره مرسوله"), Align::Right, false, kit.style(false, false, 8.5, secondary)));
    texts.push_back(kit.text(J::fa(J::at(document, "number")).value_or(QStringLiteral("—")), Align::Right, false,
                             kit.style(true, false, 20, brand)));
    if (auto order = J::fa(J::at(document, "order_number")))
        texts.push_back(kit.text(QStringLiteral("سفارش ") + *order, Align::Right, false, kit.style(false, true, 9, ink)));
    if (auto status = J::text(J::at(document, "status_label")))
        texts.push_back(kit.text(QStringLiteral("وضعیت: ") + *status, Align::Right, false, kit.style(false, false, 8.5, secondary)));
    std::vector<RowItem> items;
    items.push_back(RowItem::flex(column(std::move(texts))));
    // Two steps can fail: the number may not be encodable, and the writer may refuse it. In both
    // cases the gap and the bars are left out and the texts, being the flexible item, take the
    // full width.
    if (auto data = code128Data(J::at(document, "number"))) {
        std::vector<bool> modules = code128Modules(*data);
        if (!modules.empty()) {
            items.push_back(RowItem::gap(8));
            // The width 160 is given twice, to the barcode and to its row item, and the two must
            // change together. The caption is the encoded data itself, so it shows what a scanner
            // reads, whereas the large number beside it goes through J::fa.
            items.push_back(RowItem::fixed(
                barcode(std::move(modules), 160, 56, *data, kit.style(false, false, 7.5, ink), 3), 160));
        }
    }
    BoxStyle frame;
    frame.padding = Edges::all(8);
    frame.borderWidth = 1.2;
    frame.borderColor = brand;
    frame.radius(6);
    return box(row(std::move(items), VAlign::Center), frame);
}

Block slipItemsTable(const ShopPdfKit &kit, const QList<JsonValue> &items)
{
    using namespace ShopPdfColors;
    // Four columns, which the header and every row below must match in number and order: tick
    // square, row number, item and quantity. The fixed ones take 26 + 34 + 42 = 102, and the item
    // column gets what is left.
    std::vector<TableColumn> columns = {
        TableColumn{TableColumn::Size::Fixed, 26, true},
        TableColumn{TableColumn::Size::Fixed, 34, true},
        TableColumn{TableColumn::Size::Flex, 1, false},
        TableColumn{TableColumn::Size::Fixed, 42, true},
    };
    const TextStyle head = kit.style(true, false, 8.5, onBrand);
    // The column of tick squares has no title, but it still needs a cell to keep the header four
    // wide.
    std::vector<Block> header = {kit.text(QString(), Align::Center, false, head),
                                 kit.text(QStringLiteral("ردیف"), Align::Center, false, head),
                                 kit.text(QStringLiteral("کالا"), Align::Right, false, head),
                                 kit.text(QStringLiteral("تعداد"), Align::Center, false, head)};
    std::vector<std::vector<Block>> rows;
    qint64 position = 0;
    for (const JsonValue &item : items) {
        ++position;
        const qint64 rowNumber = J::number(J::at(item, "row")).value_or(position);
        // The same reading and default as in the invoice table, so an item shows the same quantity
        // on both documents.
        const qint64 qty = J::number(quantityOf(item)).value_or(1);
        rows.push_back({checkSquare(12, 1, ink),
                        kit.text(formatCount(rowNumber), Align::Center, false, kit.style(false, false, 9, ink)),
                        kit.text(slipItemDescription(item), Align::Right, false, kit.style(false, false, 9, ink)),
                        kit.text(formatCount(qty), Align::Center, false, kit.style(true, false, 13, ink))});
    }
    TableStyle style;
    style.cellPadding = Edges::all(5);
    style.gridWidth = 0.5;
    style.gridColor = rule;
    style.headerFill = brand;
    style.stripeFill = stripe;
    return PdfLayout::table(std::move(columns), std::move(header), std::move(rows), style);
}
} // namespace

QCoro::Task<QByteArray> buildPackingSlipPdf(JsonValue input)
{
    const JsonValue document = J::map(input);
    const ShopPdfKit kit = co_await ShopPdfKit::load();
    const JsonValue seller = J::map(J::at(document, "seller"));
    // A reference into "document", which lives in the coroutine's frame until the end. It is not
    // reduced to a map here, because the test below must tell a receiver object from its absence.
    const JsonValue &receiverValue = J::at(document, "receiver");
    const JsonValue shipping = J::map(J::at(document, "shipping"));
    const JsonValue totals = J::map(J::at(document, "totals"));
    const QList<JsonValue> items = J::list(J::at(document, "items"));

    ShopPdfHeader header;
    header.title = J::text(J::at(document, "title")).value_or(QStringLiteral("برگه بسته‌بندی"));
    header.issuer = J::text(J::at(seller, "platform")).value_or(kPlatform);
    header.issuerDetail = prefixed(J::text(J::at(seller, "shop_name")));
    header.date = J::date(document, "placed_at", true);
    header.dateLabel = QStringLiteral("ثبت سفارش");
    if (auto shipBy = J::date(document, "ship_by"))
        header.extras.append({QStringLiteral("مهلت ارسال"), *shipBy});

    // Receiver, sender and shipping boxes.
    QList<ShopPdfInfoLine> receiver;
    // When the receiver is not an object the list stays empty, and the reason prepared below is
    // handed to the box along with it.
    if (receiverValue.is_object()) {
        const bool hasAddress = J::text(J::at(receiverValue, "address")).has_value();
        // The order of the pairs is the order of the lines in the box. Adding a field to the slip
        // takes only one more pair here.
        const QList<QPair<const char *, QString>> keys = {
            {"name", QStringLiteral("نام")},       {"mobile", QStringLiteral("موبایل")},
            {"province", QStringLiteral("استان")}, {"city", QStringLiteral("شهر")},
            {"address", QStringLiteral("نشانی")},  {"plaque", QStringLiteral("پلاک")},
            {"unit", QStringLiteral("واحد")},      {"postal_code", QStringLiteral("کد پستی")},
        };
        for (const auto &[key, label] : keys) {
            const std::string k(key);
            // Province and city are printed only when there is no address. A receiver with a city,
            // an address and a postal code gets the address and postal code lines, but no city
            // line.
            if ((k == "province" || k == "city") && hasAddress)
                continue;
            if (auto value = J::fa(J::at(receiverValue, k)))
                receiver.append({label, *value, false});
        }
    }
    const QString hidden =
        J::text(J::at(document, "receiver_hidden_reason")).value_or(QStringLiteral("اطلاعات گیرنده در دسترس نیست."));
    QList<ShopPdfInfoLine> sender;
    if (auto shop = J::text(J::at(seller, "shop_name")))
        sender.append({QStringLiteral("فروشگاه"), *shop, false});
    if (auto phone = J::fa(J::at(seller, "phone")))
        sender.append({QStringLiteral("تلفن"), *phone, false});
    if (auto address = J::fa(J::at(seller, "address")))
        sender.append({QStringLiteral("نشانی"), *address, false});
    QList<ShopPdfInfoLine> ship;
    if (auto method = J::text(J::at(shipping, "method_name")))
        ship.append({QStringLiteral("روش ارسال"), *method, false});
    if (auto slot = J::fa(J::at(shipping, "time_slot")))
        ship.append({QStringLiteral("بازهٔ تحویل"), *slot, false});
    if (auto pickup = J::fa(J::at(shipping, "pickup")))
        ship.append({QStringLiteral("تحویل حضوری از"), *pickup, false});
    auto carrier = J::text(J::at(shipping, "carrier_label"));
    // The carrier's label is preferred; the plain "carrier" value is used only when there is no
    // label.
    if (!carrier)
        carrier = J::text(J::at(shipping, "carrier"));
    if (carrier)
        ship.append({QStringLiteral("شرکت حمل"), *carrier, false});
    // Read with J::text rather than J::fa, and marked left to right by the last field, as a code
    // to be copied exactly.
    if (auto tracking = J::text(J::at(shipping, "tracking_code")))
        ship.append({QStringLiteral("کد رهگیری"), *tracking, true});

    std::vector<Block> blocks;
    blocks.push_back(parcelBox(kit, document));
    blocks.push_back(kit.space(8));
    blocks.push_back(kit.pair(kit.infoBox(QStringLiteral("گیرنده"), receiver, hidden, 48),
                              kit.infoBox(QStringLiteral("فرستنده"), sender, std::nullopt, 48), 8));
    // The shipping box and the space above it go together: with nothing to say about shipping,
    // neither is added.
    if (!ship.isEmpty()) {
        blocks.push_back(kit.space(8));
        blocks.push_back(kit.infoBox(QStringLiteral("ارسال"), ship, std::nullopt, 60));
    }
    blocks.push_back(kit.sectionTitle(QStringLiteral("اقلام بسته")));
    if (items.isEmpty())
        blocks.push_back(plainSentence(kit, QStringLiteral("قلمی برای این مرسوله ثبت نشده است.")));
    else
        blocks.push_back(slipItemsTable(kit, items));

    QList<ShopPdfTotal> totalLines;
    if (auto count = J::number(J::at(totals, "items_count")))
        totalLines.append({QStringLiteral("تعداد کل اقلام"), formatCount(*count), false});
    // A weight of zero is dropped as unknown, in contrast to the item count, which is printed even
    // when it is 0.
    if (auto weight = J::number(J::at(totals, "weight")); weight && *weight > 0)
        totalLines.append({QStringLiteral("وزن تقریبی"), formatCount(*weight) + QStringLiteral(" گرم"), false});
    // Kept in a variable because it decides two things: the strong totals line here and the notice
    // to the seller below. Zero counts as nothing to collect in both.
    const auto cod = J::number(J::at(totals, "cod_due"));
    if (cod && *cod > 0)
        totalLines.append({QStringLiteral("دریافت در محل"), J::money(J::at(totals, "cod_due")), true});

    // Notices stack in the order they are added: the customer's note, the gift, then the cash on
    // delivery.
    std::vector<Block> notices;
    if (auto note = J::fa(J::at(document, "customer_note")))
        notices.push_back(kit.banner(QStringLiteral("یادداشت مشتری: ") + *note));
    const auto giftMessage = J::fa(J::at(document, "gift_message"));
    // The general gift notice, which asks that prices be kept out of the parcel, appears only for
    // a gift without a message. A message has its own banner and is printed even when "is_gift" is
    // not set.
    if (isTrue(J::at(document, "is_gift")) && !giftMessage)
        notices.push_back(kit.banner(QStringLiteral("این سفارش هدیه است؛ قیمت‌ها در بسته قرار نگیرد.")));
    if (giftMessage)
        notices.push_back(kit.banner(QStringLiteral("پیام هدیه: ") + *giftMessage));
    // Tells the seller that the cash stays with them and that the shop's share is taken from their
    // wallet later. It needs the flag and an amount above zero, since without cash to collect the
    // sentence has no subject.
    if (isTrue(J::at(totals, "seller_collects_cod")) && cod && *cod > 0)
        notices.push_back(kit.banner(QStringLiteral(
            "مبلغ «دریافت در محل» را پیک شما دریافت می‌کند و نزد شما می‌ماند؛ سهم فروشگاه (کمیسیون، مالیات و …) پس از "
            "تحویل از کیف پول فروشگاه شما کسر می‌شود.")));
    // The row is added when either side has content. With both empty the slip ends at the items,
    // without the extra space.
    if (!totalLines.isEmpty() || !notices.empty()) {
        blocks.push_back(kit.space(10));
        // Emptiness is tested before the move, as the notices are handed over to the column here
        // and must not be read afterwards.
        Block start = notices.empty() ? nullptr : column(std::move(notices));
        Block totalsBlock = totalLines.isEmpty() ? kit.space(0) : kit.totalsBox(totalLines);
        blocks.push_back(kit.summaryRow(start, totalsBlock, 170));
    }

    // Unlike the other documents, the slip is A5, and its footer goes to render as a foot note
    // instead of being added as a last block.
    ShopPdfRenderOptions options;
    options.page = ShopPdfPage::a5();
    options.footNote = J::fa(J::at(document, "footer"));
    co_return co_await kit.render(std::move(blocks), std::move(header), std::move(options));
}

// ------------------------------------------------------------------ commission invoice

QCoro::Task<QByteArray> buildCommissionInvoicePdf(JsonValue input)
{
    const JsonValue document = J::map(input);
    const ShopPdfKit kit = co_await ShopPdfKit::load();
    const JsonValue platform = J::at(document, "platform");
    const JsonValue seller = J::at(document, "seller");
    const JsonValue period = J::map(J::at(document, "period"));

    ShopPdfHeader header;
    header.title = J::text(J::at(document, "title")).value_or(QStringLiteral("فاکتور کمیسیون و خدمات"));
    header.issuer = J::text(J::at(platform, "name")).value_or(kPlatform);
    header.number = J::fa(J::at(document, "number"));
    header.numberLabel = QStringLiteral("شماره فاکتور");
    header.date = J::date(document, "issued_at");
    header.dateLabel = QStringLiteral("تاریخ صدور");
    if (auto label = J::fa(J::at(period, "label")))
        header.extras.append({QStringLiteral("دوره"), *label});
    const auto start = J::isoDate(J::at(period, "start"));
    const auto end = J::isoDate(J::at(period, "end"));
    // The range is printed only when both ends are readable dates; one end alone would be an open
    // range, so it is left out.
    if (start && end)
        header.extras.append({QStringLiteral("بازه"), *start + QStringLiteral(" تا ") + *end});

    std::vector<Block> blocks;
    blocks.push_back(kit.pair(kit.partyBox(QStringLiteral("ارائه‌دهندهٔ خدمات"), platform),
                              kit.partyBox(QStringLiteral("دریافت‌کنندهٔ خدمات (فروشنده)"), seller), 10));
    blocks.push_back(kit.sectionTitle(QStringLiteral("شرح خدمات")));

    // One line of the services table. "row" stays empty when the document gives no number, and the
    // line's position is used when the table is filled.
    struct Service {
        std::optional<qint64> row;
        QString title;
        qint64 amount = 0;
    };
    QList<Service> services;
    // A line is kept even when parts of it are missing: no title becomes a dash and no amount
    // becomes 0.
    for (const JsonValue &line : J::list(J::at(document, "lines")))
        services.append({J::number(J::at(line, "row")), J::text(J::at(line, "title")).value_or(QStringLiteral("—")),
                         J::number(J::at(line, "amount")).value_or(0)});
    const auto commission = J::number(J::at(document, "commission"));
    const auto fees = J::number(J::at(document, "fees"));
    // Without detailed lines the table is made from the two sums, each only when it is not zero: a
    // commission of 800000 and fees of 0 give one row. When the document has lines, the sums are
    // not added, as that would list the same money twice.
    if (services.isEmpty()) {
        if (commission && *commission != 0)
            services.append({std::nullopt, QStringLiteral("کمیسیون فروش"), *commission});
        if (fees && *fees != 0)
            services.append({std::nullopt, QStringLiteral("کارمزد خدمات"), *fees});
    }
    if (services.isEmpty()) {
        blocks.push_back(plainSentence(kit, QStringLiteral("در این دوره خدمتی ثبت نشده است.")));
    } else {
        QList<QStringList> rows;
        // Positions start at 1. Lines whose numbers are 5 and missing are therefore printed as 5
        // and 2.
        for (qsizetype i = 0; i < services.size(); ++i)
            rows.append({formatCount(services[i].row.value_or(i + 1)), services[i].title, toman(services[i].amount)});
        QMap<int, ShopPdfColumnWidth> widths;
        widths.insert(0, ShopPdfColumnWidth::fixed(30));
        widths.insert(1, ShopPdfColumnWidth::flex(4));
        widths.insert(2, ShopPdfColumnWidth::flex(1.6));
        blocks.push_back(kit.table(QSet<int>{0}, {QStringLiteral("ردیف"), QStringLiteral("شرح"), QStringLiteral("مبلغ")},
                                   rows, widths));
    }
    blocks.push_back(kit.space(10));

    QList<ShopPdfInfoLine> breakdown;
    // Here presence is tested, not the amount: a commission of 0 gets a line in the breakdown
    // although it gets no row in the services table.
    if (commission)
        breakdown.append({QStringLiteral("کمیسیون فروش"), J::money(J::at(document, "commission")), false});
    if (fees)
        breakdown.append({QStringLiteral("خدمات و اشتراک"), J::money(J::at(document, "fees")), false});
    QList<ShopPdfTotal> totals;
    // As in the breakdown, a zero is printed and only a missing amount drops its line. Nothing is
    // computed here: subtotal, VAT and total are printed as the document gives them, even when
    // they do not add up.
    if (J::number(J::at(document, "subtotal")))
        totals.append({QStringLiteral("جمع مبلغ"), J::money(J::at(document, "subtotal")), false});
    if (J::number(J::at(document, "vat"))) {
        QString label = QStringLiteral("مالیات بر ارزش افزوده");
        const JsonValue &percent = J::at(document, "vat_percent");
        // The percentage is added to the label only when it reads as a number. Without this test
        // vatPercent would turn a missing value into a printed zero percent.
        if (J::number(percent))
            label += QStringLiteral(" (") + vatPercent(percent) + QStringLiteral(")");
        totals.append({label, J::money(J::at(document, "vat")), false});
    }
    if (J::number(J::at(document, "total")))
        totals.append({QStringLiteral("مبلغ کل"), J::money(J::at(document, "total")), true});
    Block startBlock = breakdown.isEmpty() ? nullptr : kit.infoBox(QStringLiteral("تفکیک مبالغ"), breakdown, std::nullopt, 84);
    Block totalsBlock = totals.isEmpty() ? kit.space(0) : kit.totalsBox(totals);
    blocks.push_back(kit.summaryRow(startBlock, totalsBlock, 240));
    if (auto footer = J::text(J::at(document, "footer")))
        blocks.push_back(kit.note(*footer));

    co_return co_await kit.render(std::move(blocks), std::move(header));
}

// ------------------------------------------------------------------ payout receipt

QCoro::Task<QByteArray> buildPayoutReceiptPdf(JsonValue input)
{
    using namespace ShopPdfColors;
    const JsonValue document = J::map(input);
    const ShopPdfKit kit = co_await ShopPdfKit::load();
    const JsonValue platform = J::at(document, "platform");

    ShopPdfHeader header;
    header.title = J::text(J::at(document, "title")).value_or(QStringLiteral("رسید تسویه حساب فروشنده"));
    header.issuer = J::text(J::at(platform, "name")).value_or(kPlatform);
    header.number = J::fa(J::at(document, "receipt_number"));
    header.numberLabel = QStringLiteral("شماره رسید");
    // The first readable date in this order wins: a payout that is exported but not yet paid shows
    // its export date, and one only requested shows the request date. With none of them the header
    // has no date.
    for (const char *key : {"paid_at", "exported_at", "requested_at", "issued_at"}) {
        if (auto date = J::date(document, key)) {
            header.date = date;
            break;
        }
    }
    header.dateLabel = QStringLiteral("تاریخ");
    const auto status = J::text(J::at(document, "status_label"));
    if (status)
        header.extras.append({QStringLiteral("وضعیت"), *status});

    // The receiver: the seller with the payout's own account holder and IBAN.
    JsonValue receiver = J::map(J::at(document, "seller"));
    // The payout's own account holder and IBAN replace the seller's, but a missing one leaves the
    // seller's value in place. "receiver" is a separate copy, so "document" keeps its original
    // seller.
    for (const char *key : {"account_holder", "iban"})
        if (auto value = J::text(J::at(document, key)))
            receiver[key] = value->toStdString();
    // A seller without a name is given the company's name, or else the shop's. An existing name is
    // never replaced, and with none of the three the field stays as it was.
    if (!J::text(J::at(receiver, "name"))) {
        auto name = J::text(J::at(receiver, "company_name"));
        if (!name)
            name = J::text(J::at(receiver, "shop_name"));
        if (name)
            receiver["name"] = name->toStdString();
    }

    std::vector<Block> blocks;
    // Pushed first, so the notice stands above the amount card.
    if (auto notice = J::text(J::at(document, "notice")))
        blocks.push_back(kit.banner(*notice));
    {
        std::vector<RowItem> items;
        items.push_back(RowItem::flex(kit.text(QStringLiteral("مبلغ تسویه"), Align::Right, false, kit.style(false, true, 11, ink))));
        // The amount takes its natural width and the label gets the rest, so a long amount narrows
        // the label's space and not its own.
        items.push_back(RowItem::natural(
            kit.text(J::money(J::at(document, "amount")), Align::Left, false, kit.style(true, false, 16, brand))));
        BoxStyle card;
        card.padding = Edges::symmetric(12, 10);
        card.margin.bottom = 10;
        card.fill = titleStrip;
        card.radius(8);
        blocks.push_back(box(row(std::move(items), VAlign::Center), card));
    }
    blocks.push_back(kit.pair(kit.partyBox(QStringLiteral("پرداخت‌کننده"), platform),
                              kit.partyBox(QStringLiteral("دریافت‌کننده"), receiver), 10));
    blocks.push_back(kit.sectionTitle(QStringLiteral("جزئیات تسویه")));
    QList<ShopPdfInfoLine> lines;
    // As in the invoice, a missing value drops the line. The last argument marks values that run
    // left to right, which the batch number and the bank's tracking code below are.
    auto add = [&lines](const QString &label, const std::optional<QString> &value, bool ltr) {
        if (value)
            lines.append({label, *value, ltr});
    };
    // The status is repeated here although the header carries it too; both come from the one value
    // read above.
    add(QStringLiteral("وضعیت"), status, false);
    add(QStringLiteral("تاریخ درخواست"), J::date(document, "requested_at"), false);
    add(QStringLiteral("ارسال به بانک"), J::date(document, "exported_at", true), false);
    add(QStringLiteral("شمارهٔ دسته"), J::text(J::at(document, "export_batch")), true);
    add(QStringLiteral("تاریخ واریز"), J::date(document, "paid_at", true), false);
    add(QStringLiteral("کد رهگیری بانکی"), J::text(J::at(document, "tracking_code")), true);
    add(QStringLiteral("توضیح"), J::fa(J::at(document, "note")), false);
    // Added even when no line was collected, unlike the payment box of the invoice, which is left
    // out when empty.
    blocks.push_back(kit.infoBox(QStringLiteral("اطلاعات واریز"), lines, std::nullopt, 96));
    if (auto footer = J::text(J::at(document, "footer")))
        blocks.push_back(kit.note(*footer));

    co_return co_await kit.render(std::move(blocks), std::move(header));
}

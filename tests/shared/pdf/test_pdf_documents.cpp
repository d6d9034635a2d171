// The document kit and the five documents, read back from the produced PDF bytes:
// pages, their text, headers and footers, tables that run over pages, the packing
// slip's barcode, and the sample documents of the substitute server.
#include "kelvaro_test.h"

#include "api_fixture.h"
#include "core/api/api_response.h"
#include "core/utils/persian.h"
#include "documents/sample_documents.h"
#include "pdf_test_support.h"
#include "qml_harness.h"
#include "shared/pdf/pdf_builders.h"
#include "shared/pdf/pdf_kit.h"

#include <QTemporaryDir>

using namespace PdfCheck;

namespace {
QString latinRow(int i)
{
    return QStringLiteral("row-%1").arg(i, 3, 10, QLatin1Char('0'));
}

QByteArray build(QCoro::Task<QByteArray> task)
{
    return awaitTask(std::move(task));
}

ApiException failureOf(QCoro::Task<QByteArray> task)
{
    try {
        awaitTaskOrThrow(std::move(task));
    } catch (const ApiException &e) {
        return e;
    }
    return ApiException();
}

JsonValue fetch(ApiFixture &f, const QString &path)
{
    return awaitTask(f.client->get(path)).data;
}
} // namespace

class TestPdfKit : public QObject {
    Q_OBJECT
private slots:
    void emptyBlocksGiveOnePageWithADash()
    {
        const ShopPdfKit kit = awaitTask(ShopPdfKit::load());
        ShopPdfHeader header;
        header.title = QStringLiteral("سند آزمایشی");
        header.issuer = QStringLiteral("کلوارو");
        std::vector<ShopPdfKit::Block> none;
        const Loaded pdf = load(build(kit.render(std::move(none), std::move(header))));
        QCOMPARE(pdf.pages(), 1);
        const QString page = pageText(pdf, 0);
        QVERIFY2(page.contains(QStringLiteral("—")), qPrintable(page));
        QVERIFY(has(page, QStringLiteral("صفحه ۱ از ۱")));
        QVERIFY(has(page, ShopPdfKit::domain()));
    }

    // A table of 120 rows breaks after whole rows, with its header row on every page,
    // the full header on page 1 and the running header after it, and page numbers
    // that count the pages.
    void longTableBreaksAfterWholeRows()
    {
        const ShopPdfKit kit = awaitTask(ShopPdfKit::load());
        QList<QStringList> rows;
        for (int i = 1; i <= 120; ++i)
            rows.append({latinRow(i), QStringLiteral("شرح ردیف ") + Persian::formatNumber(i), QStringLiteral("x")});
        std::vector<ShopPdfKit::Block> blocks;
        blocks.push_back(kit.sectionTitle(QStringLiteral("اقلام")));
        QMap<int, ShopPdfColumnWidth> widths;
        widths.insert(1, ShopPdfColumnWidth::flex(1));
        blocks.push_back(kit.table(QSet<int>{0}, {QStringLiteral("HEADA"), QStringLiteral("شرح"), QStringLiteral("HEADC")}, rows,
                                   widths));
        ShopPdfHeader header;
        header.title = QStringLiteral("فهرست طولانی");
        header.issuer = QStringLiteral("فروشگاه نمونه");
        header.issuerDetail = QStringLiteral("فروشنده: نمونه");
        header.number = QStringLiteral("۷۷۱");
        header.numberLabel = QStringLiteral("شماره");
        const Loaded pdf = load(build(kit.render(std::move(blocks), std::move(header))));
        const int pages = pdf.pages();
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));

        int next = 1;
        for (int p = 0; p < pages; ++p) {
            const QString text = pageText(pdf, p);
            QVERIFY2(text.contains(QStringLiteral("HEADA")) && text.contains(QStringLiteral("HEADC")),
                     qPrintable(QStringLiteral("page %1 without the header row").arg(p + 1)));
            QVERIFY(has(text, QStringLiteral("صفحه ") + Persian::formatNumber(p + 1) + QStringLiteral(" از ") +
                                  Persian::formatNumber(pages)));
            // The number in both headers.
            QVERIFY(has(text, QStringLiteral("۷۷۱")));
            const int first = next;
            while (next <= 120 && text.contains(latinRow(next)))
                ++next;
            QVERIFY2(next > first, qPrintable(QStringLiteral("page %1 holds no rows").arg(p + 1)));
            // No row of this page appears on another page.
            for (int later = next; later <= 120; ++later)
                QVERIFY2(!text.contains(latinRow(later)), qPrintable(latinRow(later)));
        }
        QCOMPARE(next, 121);
        savePages(pdf, QStringLiteral("kit-long-table"));
    }

    void textsFlowOverPagesLineByLine()
    {
        const ShopPdfKit kit = awaitTask(ShopPdfKit::load());
        QStringList lines;
        for (int i = 1; i <= 140; ++i)
            lines.append(QStringLiteral("line-%1").arg(i, 3, 10, QLatin1Char('0')));
        std::vector<ShopPdfKit::Block> blocks;
        blocks.push_back(kit.text(lines.join(QLatin1Char('\n'))));
        ShopPdfHeader header;
        header.title = QStringLiteral("یادداشت");
        header.issuer = QStringLiteral("کلوارو");
        const Loaded pdf = load(build(kit.render(std::move(blocks), std::move(header))));
        QVERIFY(pdf.pages() >= 2);
        savePages(pdf, QStringLiteral("kit-long-text"));
        // The lines are Latin; the Persian header and footer are set aside, as the
        // reader may slip one of their letters between the first letters of a line.
        static const QRegularExpression persian(QStringLiteral("[\\x{0600}-\\x{06FF}\\x{FB50}-\\x{FEFF}]"));
        QString all;
        for (int p = 0; p < pdf.pages(); ++p)
            all += pageText(pdf, p).remove(persian);
        for (const QString &l : lines)
            QVERIFY2(all.count(l) == 1, qPrintable(l + QStringLiteral(" in ") + all.left(400)));
    }

    void blockTallerThanAPageFails()
    {
        const ShopPdfKit kit = awaitTask(ShopPdfKit::load());
        std::vector<ShopPdfKit::Block> blocks;
        blocks.push_back(kit.infoBox(QStringLiteral("جعبه"), {}));
        PdfLayout::BoxStyle tall;
        tall.padding.top = 2000;
        blocks.push_back(PdfLayout::box(kit.text(QStringLiteral("بلند")), tall));
        ShopPdfHeader header;
        header.title = QStringLiteral("بلند");
        const ApiException error = failureOf(kit.render(std::move(blocks), std::move(header)));
        QCOMPARE(error.code, QStringLiteral("unknown"));
        QVERIFY(!error.message.isEmpty());
    }

    // Every document of the process is set in the three Vazirmatn faces and embeds
    // them, not only the first: the faces are read once and handed out again, and the
    // interface has registered the same family from its own files.
    void everyDocumentEmbedsTheDocumentFaces()
    {
        ShopPdfFonts::resetForTests();
        QmlHarness::loadFonts();
        const QStringList faces{QStringLiteral("Vazirmatn-Bold"), QStringLiteral("Vazirmatn-Medium"),
                                QStringLiteral("Vazirmatn-Regular")};
        const JsonValue invoice = SampleDocuments::orderInvoice(QStringLiteral("ZD-140309-8841"));
        const QByteArray first = build(buildOrderInvoicePdf(invoice));
        const QByteArray second = build(buildOrderInvoicePdf(invoice));
        const JsonValue receipt = JsonValue::parse(R"({"amount": 1250000, "seller": {"shop_name": "بسته‌بندی نیلوفر"}})");
        const QByteArray third = build(buildPayoutReceiptPdf(receipt));
        QCOMPARE(embeddedFonts(first), faces);
        QCOMPARE(embeddedFonts(second), faces);
        QCOMPARE(embeddedFonts(third), faces);
        QCOMPARE(awaitTask(ShopPdfFonts::load()).regular.family, QStringLiteral("Vazirmatn"));
    }

    // A font that cannot be read fails the load and keeps nothing; the next load
    // reads the assets again.
    void missingFontFailsTheLoad()
    {
        QTemporaryDir empty;
        const QString root = ShopPdfFonts::assetRoot();
        ShopPdfFonts::resetForTests();
        ShopPdfFonts::setAssetRoot(empty.path());
        const ApiException error = failureOf(buildOrderInvoicePdf(JsonValue::object()));
        ShopPdfFonts::setAssetRoot(root);
        QCOMPARE(error.code, QStringLiteral("unknown"));
        QVERIFY(!build(buildOrderInvoicePdf(JsonValue::object())).isEmpty());
    }
};

class TestPdfBuilders : public QObject {
    Q_OBJECT
private slots:
    // The produced bytes read back: the title and the number in Persian digits on
    // page 1, the issuer that stands in for a seller without a name, free shipping.
    void orderInvoiceReadsBack()
    {
        const JsonValue document = JsonValue::parse(R"({
            "number": "ZD-140309-8841", "order_number": "ZD-۱۴۰۳۰۹-۸۸۴۱", "status_label": "در حال پردازش",
            "date": "2024-11-20", "cancelled": true, "cancel_reason": "درخواست مشتری",
            "seller": {"shop_name": "بازارگاه"}, "buyer": "hidden",
            "items": [{"name": "چای سیاه", "quantity": 2, "unit_price": 1850000, "total": 3700000, "refunded_qty": 2},
                      {"name": "کتری", "qty": null, "unit_price": 24900000, "discount": 2490000, "total": 22410000}],
            "totals": {"subtotal": 26110000, "shipping_total": 0, "discounts": 0}})");
        const Loaded pdf = load(build(buildOrderInvoicePdf(document)));
        QCOMPARE(pdf.pages(), 1);
        const QString page = pageText(pdf, 0);
        for (const QString &expected :
             {QStringLiteral("صورتحساب سفارش"), QStringLiteral("ZD-۱۴۰۳۰۹-۸۸۴۱"), QStringLiteral("کلوارو"),
              QStringLiteral("۱۴۰۳/۰۸/۳۰"), QStringLiteral("رایگان"), QStringLiteral("درخواست مشتری"),
              QStringLiteral("(مرجوعی ۲)"), QStringLiteral("—"), QStringLiteral("۲٬۶۱۱٬۰۰۰ تومان")})
            QVERIFY2(has(page, expected), qPrintable(expected + QStringLiteral(" not in ") + page));
        // The same order number adds no line; no strong line in the totals brings
        // the sum of the item totals; a discount of 0 shows no line.
        QVERIFY(!hasPhrase(page, QStringLiteral("شماره سفارش")));
        QVERIFY(has(page, QStringLiteral("مبلغ کل")));
        QVERIFY(!hasPhrase(page, QStringLiteral("تخفیف‌ها")));
        savePages(pdf, QStringLiteral("order-invoice-small"));
    }

    void parcelInvoiceIsIssuedByTheMarketplace()
    {
        const JsonValue document = JsonValue::parse(R"({
            "number": "ZD-1-2", "order_number": "ZD-1", "seller": {"name": "آرش", "shop_name": "لوازم خانگی آرش"},
            "items": [{"name": "کتری", "qty": 2, "unit_price": 1000, "total": 2000}],
            "totals": {"grand_total": 0}, "payment": {"paid_at": "2024-11-20T08:42:00Z", "paid_at_jalali": "1403/08/30 - 12:12"}})");
        const Loaded pdf = load(build(buildParcelInvoicePdf(document)));
        const QString page = pageText(pdf, 0);
        for (const QString &expected :
             {QStringLiteral("صورتحساب فروش کالا"), QStringLiteral("کلوارو"), QStringLiteral("فروشنده: لوازم خانگی آرش"),
              QStringLiteral("شماره سفارش"), QStringLiteral("مبلغ قابل"), QStringLiteral("۰ تومان"),
              QStringLiteral("۱۴۰۳/۰۸/۳۰ - ۱۲:۱۲")})
            QVERIFY2(has(page, expected), qPrintable(expected + QStringLiteral(" not in ") + page));
    }

    // The parcel number in Persian digits is printed so and encoded with ASCII
    // digits; the page is A5; a hidden receiver shows its reason.
    void packingSlipBarcodeReadsBack()
    {
        const JsonValue document = JsonValue::parse(R"({
            "number": "۱۴۰۳۰۷۲۲۰۱۵۸", "receiver": null, "receiver_hidden_reason": "نشانی پس از پذیرش نمایش داده می‌شود.",
            "items": [{"name": "چای", "qty": 3}], "totals": {"items_count": 0, "weight": 0},
            "footer": "پشتیبانی 021-1234"})");
        const Loaded pdf = load(build(buildPackingSlipPdf(document)));
        QCOMPARE(pdf.pages(), 1);
        const QSizeF size = pdf.document->pagePointSize(0);
        QVERIFY(qAbs(size.width() - 419.53) < 1 && qAbs(size.height() - 595.28) < 1);
        const QString page = pageText(pdf, 0);
        for (const QString &expected :
             {QStringLiteral("۱۴۰۳۰۷۲۲۰۱۵۸"), QStringLiteral("تعداد کل اقلام"), QStringLiteral("۰۲۱-۱۲۳۴")})
            QVERIFY2(has(page, expected), qPrintable(expected + QStringLiteral(" not in ") + page));
        for (const QString &reason : {QStringLiteral("نشانی پس از"), QStringLiteral("نمایش داده")})
            QVERIFY2(hasPhrase(page, reason), qPrintable(reason + QStringLiteral(" not in ") + page));
        QVERIFY(!hasPhrase(page, QStringLiteral("وزن تقریبی")));

        // The data in ASCII digits is printed under the bars (the bars themselves are
        // read back in the readers' test).
        QVERIFY(page.contains(QStringLiteral("140307220158")));
    }

    void commissionAndPayoutFallBacks()
    {
        const JsonValue commission = JsonValue::parse(R"({
            "number": "CI-9", "commission": 0, "fees": null, "vat_percent": "9", "vat": 0, "total": "0",
            "period": {"label": "مهر 1403", "start": "2024-09-22"}})");
        const Loaded invoice = load(build(buildCommissionInvoicePdf(commission)));
        const QString page = pageText(invoice, 0);
        for (const QString &expected :
             {QStringLiteral("فاکتور"), QStringLiteral("دوره خدمتی ثبت نشده است."), QStringLiteral("مهر ۱۴۰۳"),
              QStringLiteral("(٪۹)"), QStringLiteral("فروش"), QStringLiteral("مالیات بر ارزش افزوده")})
            QVERIFY2(has(page, expected), qPrintable(expected + QStringLiteral(" not in ") + page));
        QVERIFY(!hasPhrase(page, QStringLiteral("بازه")));
        QVERIFY(!hasPhrase(page, QStringLiteral("خدمات و اشتراک")));

        const JsonValue payout = JsonValue::parse(R"({
            "requested_at": "2024-11-24", "seller": {"company_name": "نیلوفر پارس", "iban": "IR11"}, "iban": "IR820540102680020817909002"})");
        const QString receipt = pageText(load(build(buildPayoutReceiptPdf(payout))), 0);
        for (const QString &expected :
             {QStringLiteral("رسید تسویه حساب فروشنده"), QStringLiteral("۰ تومان"), QStringLiteral("نیلوفر پارس"),
              QStringLiteral("IR820540102680020817909002"), QStringLiteral("۱۴۰۳/۰۹/۰۴")})
            QVERIFY2(has(receipt, expected), qPrintable(expected + QStringLiteral(" not in ") + receipt));
        QVERIFY(!hasPhrase(receipt, QStringLiteral("نام شرکت")));
        QVERIFY(!receipt.contains(QStringLiteral("IR11")));
    }

    // The substitute server's documents, fetched as the screens fetch them, laid out
    // over several pages (pictures of every page when pictures are wanted).
    void sampleDocumentsFromTheServer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("minPages");
        // The sample shop's parcel of a company's large order.
        QTest::newRow("sales invoice") << "parcel-invoice" << "/seller/vendor-orders/KLV-140307-0064-1/invoice" << 2;
        QTest::newRow("packing slip") << "packing-slip" << "/seller/vendor-orders/KLV-140307-0064-1/packing-slip" << 3;
        // A long month's invoice as the sample documents hold it, and the server's invoice
        // of its first finished month (the months follow the calendar).
        QTest::newRow("commission invoice") << "commission-invoice" << QString() << 2;
        QTest::newRow("commission invoice of a month") << "commission-invoice" << "/seller/commission-invoices" << 1;
        QTest::newRow("payout receipt") << "payout-receipt" << "/seller/payouts/5512/receipt" << 1;
        QTest::newRow("order invoice") << "order-invoice" << QString() << 2;
    }
    void sampleDocumentsFromTheServer()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(int, minPages);
        ApiFixture f;
        // The seller's documents are the signed-in shop's.
        f.server.state()["auth"]["access"]["at_shop"] = {{"account", "09120000002"}, {"mfa_passed", true}};
        f.signIn(QStringLiteral("at_shop"), QStringLiteral("rt_shop"), true);
        if (path == u"/seller/commission-invoices") {
            const JsonValue months = fetch(f, path);
            QVERIFY(months.is_array() && !months.empty());
            path += QLatin1Char('/') + QString::fromStdString(months.front().value("month", std::string()));
        }
        const JsonValue document = !path.isEmpty()                ? fetch(f, path)
                                   : kind == u"commission-invoice" ? SampleDocuments::commissionInvoice(QStringLiteral("1403-07"))
                                                                   : SampleDocuments::orderInvoice(QStringLiteral("ZD-140309-8841"));
        QVERIFY(document.is_object());
        QByteArray bytes;
        if (kind == u"parcel-invoice")
            bytes = build(buildParcelInvoicePdf(document));
        else if (kind == u"packing-slip")
            bytes = build(buildPackingSlipPdf(document));
        else if (kind == u"commission-invoice")
            bytes = build(buildCommissionInvoicePdf(document));
        else if (kind == u"payout-receipt")
            bytes = build(buildPayoutReceiptPdf(document));
        else
            bytes = build(buildOrderInvoicePdf(document));
        const Loaded pdf = load(bytes);
        QVERIFY2(pdf.pages() >= minPages, qPrintable(QString::number(pdf.pages())));
        // The last page closes with the totals or the payment details.
        const QString last = pageText(pdf, pdf.pages() - 1);
        QVERIFY(has(last, QStringLiteral("صفحه ") + Persian::formatNumber(pdf.pages()) + QStringLiteral(" از ") +
                              Persian::formatNumber(pdf.pages())));
        savePages(pdf, kind);
    }
};

KELVARO_TEST(TestPdfKit)
KELVARO_TEST(TestPdfBuilders)
#include "test_pdf_documents.moc"

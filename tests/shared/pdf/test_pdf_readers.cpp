// The tolerant readers of document JSON, the party lines, the file names, the barcode
// data and the tax percentage.
#include "kelvaro_test.h"

#include "core/utils/separator.h"

#include "core/api/json.h"
#include "shared/pdf/pdf_builders.h"
#include "shared/pdf/pdf_kit.h"
#include "shared/pdf/pdf_preview.h"

#include "core/platform/desktop_services.h"

namespace {
JsonValue parse(const char *text)
{
    // Takes raw JSON text, so a row's string values carry their own quotes: R"("12.5")" is a JSON
    // string, while "12.5" is a JSON number.
    return JsonValue::parse(text);
}
QString none()
{
    // Stands for an absent optional, so that a table with a plain QString column can expect either
    // a text or nothing at all. No row may use this literal as a real value.
    return QStringLiteral("<none>");
}
QString shown(const std::optional<QString> &value)
{
    return value.value_or(none());
}
} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data: it builds the table
// once, then runs the slot for every row, where QFETCH picks the columns by name. A column's type
// and name must therefore agree in both slots.
class TestPdfReaders : public QObject {
    Q_OBJECT
private slots:
    void text_data()
    {
        QTest::addColumn<JsonValue>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null") << JsonValue() << none();
        // The word null inside a string counts as absent too, once the blanks around it are
        // trimmed.
        QTest::newRow("the text null with blanks") << parse(R"("  null ")") << none();
        QTest::newRow("empty") << parse(R"("")") << none();
        QTest::newRow("blanks") << parse(R"("   ")") << none();
        QTest::newRow("list") << parse("[1]") << none();
        QTest::newRow("object") << parse(R"({"a":1})") << none();
        // Zero is a value, not an absence: a reader that tested the number for truth would fail
        // this row.
        QTest::newRow("zero") << parse("0") << QStringLiteral("0");
        QTest::newRow("trimmed") << parse(R"(" کلوارو ")") << QStringLiteral("کلوارو");
        QTest::newRow("true") << parse("true") << QStringLiteral("true");
    }
    void text()
    {
        QFETCH(JsonValue, value);
        QFETCH(QString, expected);
        QCOMPARE(shown(ShopPdfJson::text(value)), expected);
    }

    void number_data()
    {
        QTest::addColumn<JsonValue>("value");
        QTest::addColumn<qint64>("expected"); // -999 for none
        QTest::newRow("integer") << parse("125000") << qint64(125000);
        // Halves move away from zero in both directions: 12.5 gives 13 and, in the next row, -2.5
        // gives -3, where floor(x + 0.5) would give -2.
        QTest::newRow("real rounds half away") << parse("12.5") << qint64(13);
        QTest::newRow("negative half") << parse("-2.5") << qint64(-3);
        QTest::newRow("text real") << parse(R"("12.5")") << qint64(13);
        QTest::newRow("persian digits with commas") << parse(R"("۱۲,۵۰۰")") << qint64(12500);
        // Only the ASCII comma is accepted between groups. The Arabic separator, which money()
        // itself prints, makes the whole text unreadable, so formatted amounts can't be fed back
        // into number().
        QTest::newRow("arabic thousands separator") << parse(R"("۱۲٬۵۰۰")") << qint64(-999);
        QTest::newRow("no number") << parse(R"("رایگان")") << qint64(-999);
        QTest::newRow("exponent") << parse(R"("1e3")") << qint64(1000);
        // Text may also be hexadecimal with a 0x prefix: 0x1F is 1 * 16 + 15 = 31.
        QTest::newRow("hexadecimal") << parse(R"("0x1F")") << qint64(31);
        QTest::newRow("signed") << parse(R"(" +42 ")") << qint64(42);
        QTest::newRow("null") << JsonValue() << qint64(-999);
        QTest::newRow("boolean") << parse("true") << qint64(-999);
        QTest::newRow("object") << parse("{}") << qint64(-999);
    }
    void number()
    {
        QFETCH(JsonValue, value);
        QFETCH(qint64, expected);
        // The fallback must stay outside the values the rows expect as real results, because a
        // reader that truly returned -999 would look the same as one that found no number.
        QCOMPARE(ShopPdfJson::number(value).value_or(-999), expected);
    }

    void moneyAndDigits()
    {
        // An absent amount is printed as zero here, while moneyOrDash, tested further down, prints
        // a dash for a zero amount.
        QCOMPARE(ShopPdfJson::money(JsonValue()), QStringLiteral("۰ تومان"));
        // The amount is divided by ten before it is grouped: 1,250,000 is read from the text and
        // printed as 125,000.
        QCOMPARE(ShopPdfJson::money(parse(R"("۱,۲۵۰,۰۰۰")")), QStringLiteral("۱۲۵٬۰۰۰ تومان"));
        // Only the digits change to Persian ones; Latin letters and the hyphen stay where they
        // are.
        QCOMPARE(shown(ShopPdfJson::fa(parse(R"("INV-1402")"))), QStringLiteral("INV-۱۴۰۲"));
        QCOMPARE(shown(ShopPdfJson::fa(JsonValue())), none());
    }

    void dates_data()
    {
        QTest::addColumn<JsonValue>("object");
        QTest::addColumn<bool>("withTime");
        QTest::addColumn<QString>("expected");
        QTest::newRow("jalali wins") << parse(R"({"date":"2024-03-20","date_jalali":"1403/01/01"})") << false
                                     << QStringLiteral("۱۴۰۳/۰۱/۰۱");
        // A date_jalali of blanks counts as missing, so the Gregorian date is converted instead;
        // 20 March 2024 is the first day of the year 1403.
        QTest::newRow("empty jalali gives way") << parse(R"({"date":"2024-03-20","date_jalali":" "})") << false
                                                << QStringLiteral("۱۴۰۳/۰۱/۰۱");
        QTest::newRow("day at Tehran midnight") << parse(R"({"date":"2024-03-20"})") << false
                                                << QStringLiteral("۱۴۰۳/۰۱/۰۱");
        // The instant is shown in Tehran time, three and a half hours ahead of UTC: 06:00Z becomes
        // 09:30.
        QTest::newRow("instant with time") << parse(R"({"date":"2024-03-20T06:00:00Z"})") << true
                                           << QStringLiteral("۱۴۰۳/۰۱/۰۱ - ۰۹:۳۰");
        // A text that can't be read as a date is kept rather than dropped, but its digits still
        // become Persian.
        QTest::newRow("unreadable stays as text") << parse(R"({"date":"هفته 12"})") << false
                                                  << QStringLiteral("هفته ۱۲");
        QTest::newRow("missing") << parse(R"({"other":1})") << false << none();
    }
    void dates()
    {
        QFETCH(JsonValue, object);
        QFETCH(bool, withTime);
        QFETCH(QString, expected);
        // Only the base key is passed; the Jalali text is looked up by the reader itself in the
        // same object, under date_jalali.
        QCOMPARE(shown(ShopPdfJson::date(object, "date", withTime)), expected);
    }

    void listsAndMaps()
    {
        // Everything that isn't an object is dropped and the order is kept, so {"b":2} moves from
        // index 3 of the input to index 1 of the result.
        const auto list = ShopPdfJson::list(parse(R"([{"a":1}, 2, "x", {"b":2}, null])"));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[1]["b"].get<int>(), 2);
        // A lone object is not wrapped into a list of one; the result is empty.
        QVERIFY(ShopPdfJson::list(parse(R"({"a":1})")).isEmpty());
        // Anything but an object becomes an empty object, not null, so a caller can go on looking
        // up keys in the result.
        QVERIFY(ShopPdfJson::map(parse("[1,2]")) == JsonValue::object());
        QVERIFY(ShopPdfJson::map(parse(R"({"k":"v"})"))["k"] == "v");
    }

    void partyRows()
    {
        // The input holds the cases that leave rows out: shop_name repeats name, mobile is null
        // and address is empty. Its keys are also in another order than the expected rows, with
        // email ahead of iban and phone, which shows that the row order is fixed by partyRows and
        // not by the JSON.
        const auto rows = ShopPdfKit::partyRows(parse(R"({
            "name": "فروشگاه نیلوفر", "shop_name": "فروشگاه نیلوفر", "company_name": "نیلوفر پارس",
            "type": "legal", "national_code": "0012345678", "national_code_label": "شناسهٔ ملی شرکت",
            "email": "sales2@niloofar.ir", "iban": "IR820540102680020817909002", "phone": "021-88776655",
            "domain": "niloofar.ir", "mobile": null, "address": ""})"));
        // National code and phone get Persian digits, while the IBAN, email and domain stay as
        // written and carry the left-to-right flag. The label of the national code comes from
        // national_code_label.
        const QList<ShopPdfInfoLine> expected = {
            {QStringLiteral("نام"), QStringLiteral("فروشگاه نیلوفر"), false},
            {QStringLiteral("نام شرکت"), QStringLiteral("نیلوفر پارس"), false},
            {QStringLiteral("نوع شخص"), QStringLiteral("حقوقی"), false},
            {QStringLiteral("شناسهٔ ملی شرکت"), QStringLiteral("۰۰۱۲۳۴۵۶۷۸"), false},
            {QStringLiteral("شماره شبا"), QStringLiteral("IR820540102680020817909002"), true},
            {QStringLiteral("تلفن"), QStringLiteral("۰۲۱-۸۸۷۷۶۶۵۵"), false},
            {QStringLiteral("ایمیل"), QStringLiteral("sales2@niloofar.ir"), true},
            {QStringLiteral("وب‌سایت"), QStringLiteral("niloofar.ir"), true},
        };
        // The sizes are compared first because a failed QCOMPARE leaves the function, which keeps
        // expected[i] below within bounds.
        QCOMPARE(rows.size(), expected.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].label, expected[i].label);
            QCOMPARE(rows[i].value, expected[i].value);
            QCOMPARE(rows[i].ltr, expected[i].ltr);
        }
        // value(0) gives a default row when the list is empty, so a missing row fails the
        // comparison instead of reading out of range.
        QCOMPARE(ShopPdfKit::partyRows(parse(R"({"type":"individual"})")).value(0).value, QStringLiteral("حقیقی"));
        // An unknown type is shown unchanged, and even its digit stays Latin.
        QCOMPARE(ShopPdfKit::partyRows(parse(R"({"type":"type 2"})")).value(0).value, QStringLiteral("type 2"));
        QVERIFY(ShopPdfKit::partyRows(parse(R"("not a party")")).isEmpty());
    }

    void shapeReplacesJoiners()
    {
        // The zero-width non-joiner U+200C turns into a narrow no-break space, U+202F, and the
        // joiner U+200D disappears.
        QCOMPARE(ShopPdfKit::shape(QStringLiteral("وب\u200Cسایت\u200D")), QStringLiteral("وب\u202Fسایت"));
    }

    void fileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The old extension is recognised in any case and replaced, so the result doesn't end in
        // .PDF.pdf.
        QTest::newRow("latin, space, persian digits, capital extension")
            << QStringLiteral("invoice ۱۴۰۲.PDF") << QStringLiteral("invoice-1402.pdf");
        // Persian letters are not kept, and when nothing usable remains the name falls back to
        // document.
        QTest::newRow("persian letters only") << QStringLiteral("فاکتور سفارش") << QStringLiteral("document.pdf");
        QTest::newRow("dots and hyphens only") << QStringLiteral("..--.-") << QStringLiteral("document.pdf");
        // The run of blank, slash and blank collapses into a single hyphen.
        QTest::newRow("slash between words") << QStringLiteral("order / slip") << QStringLiteral("order-slip.pdf");
        QTest::newRow("trimmed ends") << QStringLiteral("  -packing-slip-۷۷.  ") << QStringLiteral("packing-slip-77.pdf");
        QTest::newRow("path parts cannot climb") << QStringLiteral("../../etc/passwd") << QStringLiteral("etc-passwd.pdf");
        // Only a PDF extension is taken off; .v2 is treated as part of the name.
        QTest::newRow("keeps underscores and inner dots") << QStringLiteral("a_b.v2") << QStringLiteral("a_b.v2.pdf");
        QTest::newRow("empty") << QString() << QStringLiteral("document.pdf");
    }
    void fileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(pdfFileName(name), expected);
    }

    void barcodeData_data()
    {
        QTest::addColumn<JsonValue>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("persian digits become ascii") << parse(R"(" ۱۴۰۳۰۷۲۲-۰۱ ")") << QStringLiteral("14030722-01");
        QTest::newRow("number value") << parse("778899") << QStringLiteral("778899");
        // One character that can't be encoded rejects the whole text; leaving it out would yield a
        // barcode for a different number.
        QTest::newRow("persian letter") << parse(R"("P-مرسوله")") << none();
        QTest::newRow("81 characters") << JsonValue(std::string(81, '7')) << none();
        // The limit is inclusive: 80 characters pass and 81 give nothing.
        QTest::newRow("80 characters") << JsonValue(std::string(80, '7')) << QString(80, QLatin1Char('7'));
        QTest::newRow("missing") << JsonValue() << none();
        // The raw string hands the backslash and the t to the JSON parser, which turns them into a
        // real tab in the middle of the value.
        QTest::newRow("tab inside") << parse(R"("12\t34")") << none();
    }
    void barcodeData()
    {
        QFETCH(JsonValue, number);
        QFETCH(QString, expected);
        QCOMPARE(shown(ShopPdfParts::code128Data(number)), expected);
    }

    // The bars the writer gives read back as the same data.
    void barcodeReadsBack()
    {
        const QString data = QStringLiteral("KV-14030722-0158");
        const std::vector<bool> modules = ShopPdfParts::code128Modules(data);
        QVERIFY(modules.size() > 50);
        // Each module is drawn 3 pixels wide, with 20 white pixels on either side so that the
        // scanner can find where the bars begin and end. A row of 100 modules would make an image
        // 340 pixels wide.
        const int scale = 3, quiet = 20, height = 40;
        const int width = int(modules.size()) * scale + 2 * quiet;
        QImage image(width, height, QImage::Format_Grayscale8);
        image.fill(255);
        for (size_t i = 0; i < modules.size(); ++i)
            if (modules[i])
                for (int y = 0; y < height; ++y)
                    for (int s = 0; s < scale; ++s)
                        image.scanLine(y)[quiet + int(i) * scale + s] = 0;
        // The scanner must return exactly one code, whose text equals the input without any check
        // character added.
        QCOMPARE(ZxingBarcodeScannerService().decode(image), QStringList{data});
    }

    void vatPercent_data()
    {
        QTest::addColumn<JsonValue>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << parse("9") << QStringLiteral("٪۹");
        QTest::newRow("fraction") << parse("9.5") << QStringLiteral("٪۹٫۵");
        QTest::newRow("persian text") << parse(R"("۱۰")") << QStringLiteral("٪۱۰");
        // An unreadable rate is shown as zero percent, not left out.
        QTest::newRow("unreadable") << parse(R"("نه")") << QStringLiteral("٪۰");
    }
    void vatPercent()
    {
        QFETCH(JsonValue, value);
        QFETCH(QString, expected);
        QCOMPARE(ShopPdfParts::vatPercent(value), expected);
    }

    void itemDescriptions()
    {
        const JsonValue item = parse(R"({"name":"کتری برقی","variant_label":"سفید","sku":"KT-200",
                                         "tax_exempt":true,"seller":"لوازم خانگی آرش","barcode":"6260001"})");
        QCOMPARE(ShopPdfParts::itemDescription(item, true),
                 QStringLiteral("کتری برقی — سفید\nکد کالا: KT-200\nمعاف از مالیات\nفروشنده: لوازم خانگی آرش"));
        QCOMPARE(ShopPdfParts::itemDescription(item, false), QStringLiteral("کتری برقی — سفید\nکد کالا: KT-200\nمعاف از مالیات"));
        // Only the JSON boolean true marks an exemption; the string "true" does not. With no name
        // either, nothing is left to describe and a dash is returned.
        QCOMPARE(ShopPdfParts::itemDescription(parse(R"({"tax_exempt":"true"})"), false), QStringLiteral("—"));
        QCOMPARE(ShopPdfParts::slipItemDescription(item), QStringLiteral("کتری برقی — سفید\nکد: KT-200") + Separator::text() + QStringLiteral("بارکد: 6260001"));
        // Without a sku the separator goes as well, so the line starts directly with the barcode.
        QCOMPARE(ShopPdfParts::slipItemDescription(parse(R"({"name":"چای","barcode":"62"})")),
                 QStringLiteral("چای\nبارکد: 62"));
        QCOMPARE(ShopPdfParts::moneyOrDash(parse("0")), QStringLiteral("—"));
        QCOMPARE(ShopPdfParts::moneyOrDash(parse(R"("15000")")), QStringLiteral("۱٬۵۰۰ تومان"));
        QCOMPARE(ShopPdfParts::prefixed(std::nullopt), std::nullopt);
    }
};

KELVARO_TEST(TestPdfReaders)
#include "test_pdf_readers.moc"

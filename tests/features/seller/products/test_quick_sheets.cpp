// The quick price and stock sheets of one variant: the rules of both forms (reading
// what is typed, the discount, the warnings, the stock after the change), the choice
// of a variant, and both whole actions offscreen against the substitute server: what
// each sheet shows, what it sends, its toasts and its answer, by mouse and keyboard.
#include "kelvaro_test.h"

#include "core/widgets/toast.h"
#include "customer_test_scope.h"
#include "features/seller/products/widgets/quick_sheet_texts.h"
#include "features/seller/products/widgets/quick_sheets.h"
#include "screen_driver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
std::optional<qint64> quickOpt(const QString &text)
{
    return QuickSheets::readNumber(text);
}

SandboxJson quickVariant(qint64 id, const char *label, const char *sku, qint64 price, qint64 stock)
{
    SandboxJson v = {{"id", id}, {"price", price}, {"stock", stock}};
    if (label)
        v["label"] = label;
    if (sku)
        v["sku"] = sku;
    return v;
}

struct QuickPage : SampleScreen {
    QuickPage() { customer->signIn(QStringLiteral("09120000002"), true); }
    // A page that starts either quick action through QML and writes down its answer:
    // "saved", "nothing" or "failed".
    bool open(QSize size = QSize(1280, 860))
    {
        const bool shown = show(R"(
            property string answer
            function quick(kind, row) {
                answer = ""
                const started = kind === "price" ? SpQuickSheets.quickPrice(root, row) : SpQuickSheets.quickStock(root, row)
                started.then(saved => root.answer = saved ? "saved" : "nothing").catch(() => root.answer = "failed")
            }
        )",
                                size);
        server.clearRequests();
        return shown;
    }
    void start(const char *kind, const SandboxJson &row)
    {
        QVariant map = QVariant::fromValue(QJsonDocument::fromJson(QByteArray::fromStdString(row.dump())).object().toVariantMap());
        QMetaObject::invokeMethod(root(), "quick", Q_ARG(QVariant, QString::fromLatin1(kind)), Q_ARG(QVariant, map));
    }
    QString answer() const { return root()->property("answer").toString(); }
    bool answered(const QString &expected)
    {
        return CustomerTestScope::waitUntil([&] { return answer() == expected; });
    }
    bool sheetOpen(const QString &button)
    {
        return waitShown(button) && CustomerTestScope::waitForRest(customer->window());
    }
    bool sheetClosed()
    {
        return CustomerTestScope::waitUntil([&] { return !visible(QStringLiteral("sheetTitle")); });
    }
    QQuickItem *editorOf(const QString &field) const
    {
        QQuickItem *found = item(field);
        return found ? found->property("editor").value<QQuickItem *>() : nullptr;
    }
    QString fieldText(const QString &field) const
    {
        QQuickItem *editor = editorOf(field);
        return editor ? editor->property("text").toString() : QString();
    }
    QString helper(const QString &field) const
    {
        QQuickItem *found = item(field);
        return found ? found->property("helperText").toString() : QString();
    }
    // Lets the sheet be seen whole in a picture.
    void hideToast()
    {
        if (ToastState *host = ToastState::of(customer->window()))
            host->dismiss();
        CustomerTestScope::settle(300);
    }
    QQuickItem *focused() const { return customer->window()->activeFocusItem(); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(customer->window(), k, modifiers);
        CustomerTestScope::settle(10);
    }
    // Empties the field that has the keyboard and types the text into it.
    void retype(const QString &text)
    {
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Backspace);
        type(text);
    }
    // The texts shown in an option row of the variant choice, in order, joined by a space.
    QString rowTexts(int index) const
    {
        QStringList out;
        QList<QQuickItem *> pending{item(QStringLiteral("option") + QString::number(index))};
        while (!pending.isEmpty()) {
            QQuickItem *at = pending.takeFirst();
            if (!at || !at->isVisible())
                continue;
            const QString text = at->property("text").toString();
            if (!text.isEmpty() && at->metaObject()->indexOfProperty("elide") >= 0)
                out << text;
            pending = at->childItems() + pending;
        }
        return out.join(u' ');
    }
    int sent(const QByteArray &method, const QString &path) const { return requests(method, path); }
    SandboxJson lastBody(const QString &path) const { return server.requestsTo(path).constLast().json(); }
};
} // namespace

class TestQuickSheets : public QObject {
    Q_OBJECT
private slots:
    // The price form as typed: what reads as a number, the lines under both fields and
    // the warning or the rials it closes with.
    void thePriceForm_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("compare");
        QTest::addColumn<QString>("priceHelp");
        QTest::addColumn<QString>("compareHelp");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<qint64>("rials");
        QTest::addColumn<qint64>("compareRials"); // -1 for none
        const QString missing = QuickSheetTexts::priceMissing();
        const QString notAbove = QuickSheetTexts::compareNotAbove();
        QTest::newRow("Persian digits with separators") << QStringLiteral("۱۲۰٬۰۰۰") << QString()
                                                        << QStringLiteral("۱۲۰٬۰۰۰ تومان") << QString() << QString()
                                                        << qint64(1200000) << qint64(-1);
        QTest::newRow("twenty percent off") << "80000" << "100000" << QStringLiteral("۸۰٬۰۰۰ تومان")
                                            << QStringLiteral("٪۲۰ تخفیف") << QString() << qint64(800000)
                                            << qint64(1000000);
        QTest::newRow("half a percent rounds up") << "1" << "8" << QStringLiteral("۱ تومان")
                                                  << QStringLiteral("٪۸۸ تخفیف") << QString() << qint64(10)
                                                  << qint64(80);
        QTest::newRow("a third rounds down") << "2" << "3" << QStringLiteral("۲ تومان") << QStringLiteral("٪۳۳ تخفیف")
                                             << QString() << qint64(20) << qint64(30);
        QTest::newRow("equal prices") << "100000" << "100000" << QStringLiteral("۱۰۰٬۰۰۰ تومان")
                                      << QStringLiteral("۱۰۰٬۰۰۰ تومان") << notAbove << qint64(0) << qint64(0);
        QTest::newRow("compare-at of 0") << "5000" << "0" << QStringLiteral("۵٬۰۰۰ تومان") << QStringLiteral("۰ تومان")
                                         << notAbove << qint64(0) << qint64(0);
        QTest::newRow("empty price") << QString() << "100" << QString() << QStringLiteral("۱۰۰ تومان") << missing
                                     << qint64(0) << qint64(0);
        QTest::newRow("price 0") << QStringLiteral("۰") << QString() << QStringLiteral("۰ تومان") << QString() << missing
                                 << qint64(0) << qint64(0);
        QTest::newRow("signs and letters dropped") << "-12a3" << QString() << QStringLiteral("۱۲۳ تومان") << QString()
                                                   << QString() << qint64(1230) << qint64(-1);
        QTest::newRow("thirteen digits fit ten times over")
            << "9999999999999" << QString() << QStringLiteral("۹٬۹۹۹٬۹۹۹٬۹۹۹٬۹۹۹ تومان") << QString() << QString()
            << qint64(99999999999990) << qint64(-1);
    }
    void thePriceForm()
    {
        QFETCH(QString, price);
        QFETCH(QString, compare);
        QFETCH(QString, priceHelp);
        QFETCH(QString, compareHelp);
        QFETCH(QString, problem);
        QFETCH(qint64, rials);
        QFETCH(qint64, compareRials);
        SpQuickSheets sheets;
        QCOMPARE(sheets.priceHelp(price), priceHelp);
        QCOMPARE(sheets.compareHelp(price, compare), compareHelp);
        const QVariantMap out = sheets.submitPrice(price, compare);
        QCOMPARE(out.value(QStringLiteral("problem")).toString(), problem);
        const std::optional<PriceInput> input = QuickSheets::priceInputOf(out);
        QCOMPARE(bool(input), problem.isEmpty());
        if (input) {
            QCOMPARE(input->price, Rial(rials));
            QCOMPARE(input->comparePrice, compareRials < 0 ? std::nullopt : std::optional<Rial>(Rial(compareRials)));
        }
    }

    void aNumberBeyondSixtyFourBitsReadsAsNone()
    {
        QCOMPARE(quickOpt(QStringLiteral("۹۲۲۳۳۷۲۰۳۶۸۵۴۷۷۵۸۰۷")), std::optional<qint64>(Q_INT64_C(9223372036854775807)));
        QCOMPARE(quickOpt(QStringLiteral("9223372036854775808")), std::nullopt);
        QCOMPARE(quickOpt(QStringLiteral(" ، -")), std::nullopt);
        // A starting price of 0 leaves the field empty; toman drop the rials' last digit.
        QCOMPARE(QuickSheets::startText(Rial(0)), QString());
        QCOMPARE(QuickSheets::startText(Rial(1250009)), QStringLiteral("125000"));
        QCOMPARE(QuickSheets::startText(std::nullopt), QString());
    }

    // The stock form: the stock after the change (a decrease stops at 0) and when the
    // quantity is refused.
    void theStockForm_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<bool>("accepted");
        const QString newStock = QStringLiteral("موجودی جدید");
        const QString count = QStringLiteral("تعداد");
        QTest::newRow("decrease below 0") << "decrease" << "8" << count << QStringLiteral("موجودی پس از ثبت: ۰") << true;
        QTest::newRow("increase") << "increase" << QStringLiteral("۳") << count << QStringLiteral("موجودی پس از ثبت: ۸")
                                  << true;
        QTest::newRow("set to 0") << "set" << "0" << newStock << QStringLiteral("موجودی پس از ثبت: ۰") << true;
        QTest::newRow("set grouped") << "set" << QStringLiteral("۱٬۲۰۰") << newStock
                                     << QStringLiteral("موجودی پس از ثبت: ۱٬۲۰۰") << true;
        QTest::newRow("increase by 0") << "increase" << "0" << count << QStringLiteral("موجودی پس از ثبت: ۵") << false;
        QTest::newRow("decrease by 0") << "decrease" << "0" << count << QStringLiteral("موجودی پس از ثبت: ۵") << false;
        QTest::newRow("empty") << "set" << QString() << newStock << QString() << false;
    }
    void theStockForm()
    {
        QFETCH(QString, mode);
        QFETCH(QString, quantity);
        QFETCH(QString, label);
        QFETCH(QString, preview);
        QFETCH(bool, accepted);
        SpQuickSheets sheets;
        QCOMPARE(sheets.quantityLabel(mode), label);
        QCOMPARE(sheets.previewText(mode, 5, quantity), preview);
        const QVariantMap out = sheets.submitStock(mode, quantity, QStringLiteral("   "));
        QCOMPARE(out.value(QStringLiteral("problem")).toString(),
                 accepted ? QString() : QStringLiteral("تعداد را وارد کنید."));
        const std::optional<AdjustInput> input = QuickSheets::adjustInputOf(out);
        QCOMPARE(bool(input), accepted);
        if (input) {
            QCOMPARE(input->mode, mode);
            QCOMPARE(input->quantity, *quickOpt(quantity));
            QCOMPARE(input->note, QString()); // a note of spaces only is empty
        }
    }

    // What QML may close a sheet with that is no entry.
    void aResultThatIsNoEntryIsNone()
    {
        QVERIFY(!QuickSheets::priceInputOf(QVariant()));
        QVERIFY(!QuickSheets::priceInputOf(QVariantMap{{"price", 0}}));
        QVERIFY(!QuickSheets::priceInputOf(QVariantMap{{"price", 10.5}}));
        QVERIFY(!QuickSheets::adjustInputOf(QVariantMap{{"mode", "double"}, {"quantity", 2}}));
        QVERIFY(!QuickSheets::adjustInputOf(QVariantMap{{"mode", "set"}, {"quantity", -1}}));
        QCOMPARE(QuickSheets::adjustInputOf(QVariantMap{{"mode", "set"}, {"quantity", 0}, {"note", " x "}}),
                 std::optional<AdjustInput>(AdjustInput{QStringLiteral("set"), 0, QStringLiteral("x")}));
    }

    // The variant choice and the sheets' title line.
    void variantsAreNamedByLabelSkuOrId_data()
    {
        QTest::addColumn<QByteArray>("variant");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("title");
        QTest::newRow("label") << QByteArray(R"({"id": 1, "label": "قرمز", "sku": "R-1", "price": 1250000, "stock": 4})")
                               << QStringLiteral("قرمز") << QStringLiteral("۱۲۵٬۰۰۰ تومان · موجودی ۴")
                               << QStringLiteral("کیف — قرمز");
        QTest::newRow("sku, available over stock")
            << QByteArray(R"({"id": 2, "label": "", "sku": "R-2", "price": "99999", "stock": 9, "available": 3})")
            << QStringLiteral("R-2") << QStringLiteral("۹٬۹۹۹ تومان · موجودی ۳") << QStringLiteral("کیف");
        QTest::newRow("id") << QByteArray(R"({"id": 42})") << QStringLiteral("تنوع ۴۲")
                            << QStringLiteral("۰ تومان · موجودی ۰") << QStringLiteral("کیف");
    }
    void variantsAreNamedByLabelSkuOrId()
    {
        QFETCH(QByteArray, variant);
        QFETCH(QString, label);
        QFETCH(QString, subtitle);
        QFETCH(QString, title);
        const SellerVariant v = SellerVariant::fromJson(*Json::parse(variant));
        SellerProductRow row;
        row.name = QStringLiteral("کیف");
        QCOMPARE(QuickSheets::variantLabel(v), label);
        QCOMPARE(QuickSheets::variantSubtitle(v), subtitle);
        QCOMPARE(QuickSheets::titleOf(row, v), title);
    }

    // A row of one variant opens the price sheet at once with its prices; a price not
    // below the compare-at price keeps it open with the warning; saving sends toman.
    void quickPriceSendsTomanAndAnEmptyCompareAtPriceAsNull()
    {
        QuickPage f;
        QVERIFY(f.open());
        f.server.script("PATCH", "/seller/variants/31/price", SandboxResponse::envelope({{"id", 31}}), 2);
        const SandboxJson row = {{"id", 7}, {"name", "کیف چرمی"},
                                 {"variants", SandboxJson::array({quickVariant(31, "قهوه‌ای", nullptr, 1250000, 4)})}};
        f.start("price", row);
        QVERIFY(f.sheetOpen(QStringLiteral("quickPriceSave")));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("تغییر قیمت"));
        QCOMPARE(f.text(QStringLiteral("quickPriceTitle")), QStringLiteral("کیف چرمی — قهوه‌ای"));
        QCOMPARE(f.fieldText(QStringLiteral("quickPriceField")), QStringLiteral("۱۲۵٬۰۰۰"));
        QCOMPARE(f.helper(QStringLiteral("quickPriceField")), QStringLiteral("۱۲۵٬۰۰۰ تومان"));
        QCOMPARE(f.fieldText(QStringLiteral("quickCompareField")), QString());
        QCOMPARE(f.property(QStringLiteral("quickPriceField"), "label").toString(), QStringLiteral("قیمت فروش (تومان)"));
        QCOMPARE(f.property(QStringLiteral("quickCompareField"), "label").toString(),
                 QStringLiteral("قیمت قبل از تخفیف (اختیاری)"));
        QCOMPARE(f.property(QStringLiteral("quickPriceSave"), "label").toString(), QStringLiteral("ذخیره قیمت"));
        // The price field has the keyboard.
        QCOMPARE(f.focused(), f.editorOf(QStringLiteral("quickPriceField")));

        f.retype(QStringLiteral("۸۰۰۰۰"));
        f.key(Qt::Key_Tab);
        QCOMPARE(f.focused(), f.editorOf(QStringLiteral("quickCompareField")));
        f.type(QStringLiteral("80000"));
        QCOMPARE(f.helper(QStringLiteral("quickCompareField")), QStringLiteral("۸۰٬۰۰۰ تومان"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.toast(), QStringLiteral("قیمت قبل از تخفیف باید بیشتر از قیمت فروش باشد."));
        QVERIFY(f.visible(QStringLiteral("quickPriceSave")));
        QCOMPARE(f.sent("PATCH", QStringLiteral("/seller/variants/31/price")), 0);

        f.retype(QStringLiteral("100000"));
        QCOMPARE(f.helper(QStringLiteral("quickCompareField")), QStringLiteral("٪۲۰ تخفیف"));
        f.hideToast();
        f.pictures(QStringLiteral("seller-quick-price"));
        QVERIFY(f.click(QStringLiteral("quickPriceSave")));
        QVERIFY(f.answered(QStringLiteral("saved")));
        QVERIFY(f.sheetClosed());
        QCOMPARE(QByteArray::fromStdString(f.lastBody(QStringLiteral("/seller/variants/31/price")).dump()),
                 QByteArray(R"({"price_toman":80000,"compare_price_toman":100000})"));
        QCOMPARE(f.toast(), QStringLiteral("قیمت به‌روز شد."));

        // Left empty, the compare-at price travels as null.
        f.start("price", row);
        QVERIFY(f.sheetOpen(QStringLiteral("quickPriceSave")));
        QVERIFY(f.click(QStringLiteral("quickPriceSave")));
        QVERIFY(f.answered(QStringLiteral("saved")));
        const SandboxJson body = f.lastBody(QStringLiteral("/seller/variants/31/price"));
        QCOMPARE(body["price_toman"], SandboxJson(125000));
        QVERIFY(body.contains("compare_price_toman") && body["compare_price_toman"].is_null());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Without variants: the warning and no sheet; an empty price asks for it; Esc
    // closes the sheet and nothing is sent; a refused change is a failure.
    void quickPriceWarnsDismissesAndFails()
    {
        QuickPage f;
        QVERIFY(f.open());
        f.start("price", {{"id", 8}, {"name", "بی‌تنوع"}, {"variants", SandboxJson::array()}});
        QVERIFY(f.answered(QStringLiteral("nothing")));
        QCOMPARE(f.toast(), QStringLiteral("این محصول تنوعی برای ویرایش ندارد."));
        QVERIFY(!f.visible(QStringLiteral("sheetTitle")));

        const SandboxJson row = {{"id", 9}, {"name", "شال"},
                                 {"variants", SandboxJson::array({quickVariant(5, nullptr, nullptr, 0, 1)})}};
        f.start("price", row);
        QVERIFY(f.sheetOpen(QStringLiteral("quickPriceSave")));
        QCOMPARE(f.text(QStringLiteral("quickPriceTitle")), QStringLiteral("شال"));
        QCOMPARE(f.fieldText(QStringLiteral("quickPriceField")), QString());
        f.key(Qt::Key_Tab);
        f.key(Qt::Key_Return);
        QCOMPARE(f.toast(), QStringLiteral("قیمت فروش را به تومان وارد کنید."));
        f.key(Qt::Key_Escape);
        QVERIFY(f.sheetClosed());
        QVERIFY(f.answered(QStringLiteral("nothing")));

        f.server.script("PATCH", "/seller/variants/5/price",
                        SandboxResponse::error(422, QStringLiteral("validation"), QStringLiteral("قیمت نامعتبر است.")));
        f.start("price", row);
        QVERIFY(f.sheetOpen(QStringLiteral("quickPriceSave")));
        f.type(QStringLiteral("500"));
        QVERIFY(f.click(QStringLiteral("quickPriceSave")));
        QVERIFY(f.answered(QStringLiteral("failed")));
        QCOMPARE(f.sent("PATCH", QStringLiteral("/seller/variants/5/price")), 1);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Several variants: the choice lists them; the chosen one's stock sheet sends its
    // id alone as a variant id through the bulk stock change.
    void quickStockSendsTheVariantIdOnly()
    {
        QuickPage f;
        QVERIFY(f.open());
        f.server.script("POST", "/seller/products/bulk/stock", SandboxResponse::envelope({{"count", 1}}));
        SandboxJson untracked = quickVariant(42, nullptr, nullptr, 990000, 5);
        untracked["track_stock"] = "0";
        const SandboxJson row = {{"id", 12}, {"name", "دفتر"},
                                 {"variants", SandboxJson::array({quickVariant(40, "آبی", "B-1", 100000, 2),
                                                                  quickVariant(41, nullptr, "B-2", 100000, 3),
                                                                  untracked})}};
        f.start("stock", row);
        QVERIFY(f.sheetOpen(QStringLiteral("option2")));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("انتخاب تنوع"));
        QCOMPARE(f.rowTexts(0), QStringLiteral("آبی ۱۰٬۰۰۰ تومان · موجودی ۲"));
        QCOMPARE(f.rowTexts(1), QStringLiteral("B-2 ۱۰٬۰۰۰ تومان · موجودی ۳"));
        QCOMPARE(f.rowTexts(2), QStringLiteral("تنوع ۴۲ ۹۹٬۰۰۰ تومان · موجودی ۵"));
        QVERIFY(f.click(QStringLiteral("option2")));

        QVERIFY(f.sheetOpen(QStringLiteral("quickStockSave")));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("تغییر موجودی"));
        QCOMPARE(f.text(QStringLiteral("quickStockTitle")), QStringLiteral("دفتر"));
        QCOMPARE(f.text(QStringLiteral("quickStockCurrent")), QStringLiteral("موجودی فعلی: ۵"));
        QCOMPARE(f.text(QStringLiteral("quickStockUntracked")), QStringLiteral("موجودی این کالا کنترل نمی‌شود (همیشه موجود)."));
        QCOMPARE(f.focused(), f.editorOf(QStringLiteral("quickStockQuantity")));
        QCOMPARE(f.property(QStringLiteral("quickStockQuantity"), "label").toString(), QStringLiteral("موجودی جدید"));
        QVERIFY(f.click(QStringLiteral("segment_decrease")));
        QCOMPARE(f.property(QStringLiteral("quickStockQuantity"), "label").toString(), QStringLiteral("تعداد"));
        f.editorOf(QStringLiteral("quickStockQuantity"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("۸"));
        QCOMPARE(f.helper(QStringLiteral("quickStockQuantity")), QStringLiteral("موجودی پس از ثبت: ۰"));
        f.pictures(QStringLiteral("seller-quick-stock"));
        f.key(Qt::Key_Tab);
        f.type(QStringLiteral("  شمارش انبار  "));
        QVERIFY(f.click(QStringLiteral("quickStockSave")));
        QVERIFY(f.answered(QStringLiteral("saved")));
        QCOMPARE(QByteArray::fromStdString(f.lastBody(QStringLiteral("/seller/products/bulk/stock")).dump()),
                 QByteArray(R"({"variant_ids":[42],"mode":"decrease","quantity":8})"));
        QCOMPARE(f.toast(), QStringLiteral("موجودی به‌روز شد."));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A quantity of 0 other than in "set" keeps the sheet open; an answer with error
    // lines shows the first as an error and still counts as sent; a dismissed choice
    // sends nothing.
    void quickStockWarningsAndErrorLines()
    {
        QuickPage f;
        QVERIFY(f.open());
        f.server.script("POST", "/seller/products/bulk/stock",
                        SandboxResponse::envelope({{"count", 0},
                                                   {"errors", SandboxJson::array({{{"name", "دفتر"}, {"message", "کالای دیجیتال موجودی ندارد."}}})}}));
        const SandboxJson row = {{"id", 12}, {"name", "دفتر"},
                                 {"variants", SandboxJson::array({quickVariant(40, "آبی", nullptr, 100000, 2)})}};
        f.start("stock", row);
        QVERIFY(f.sheetOpen(QStringLiteral("quickStockSave")));
        QCOMPARE(f.text(QStringLiteral("quickStockTitle")), QStringLiteral("دفتر — آبی"));
        QVERIFY(!f.visible(QStringLiteral("quickStockUntracked")));
        // Keyboard: Tab reaches the mode segments, Space picks one.
        QQuickItem *increase = f.item(QStringLiteral("segment_increase"));
        QVERIFY(increase);
        increase->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_Space);
        f.editorOf(QStringLiteral("quickStockQuantity"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("0"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.toast(), QStringLiteral("تعداد را وارد کنید."));
        QVERIFY(f.visible(QStringLiteral("quickStockSave")));
        f.retype(QStringLiteral("3"));
        QCOMPARE(f.helper(QStringLiteral("quickStockQuantity")), QStringLiteral("موجودی پس از ثبت: ۵"));
        f.key(Qt::Key_Return);
        QVERIFY(f.answered(QStringLiteral("saved")));
        QCOMPARE(f.toast(), QStringLiteral("دفتر: کالای دیجیتال موجودی ندارد."));
        QCOMPARE(f.lastBody(QStringLiteral("/seller/products/bulk/stock"))["mode"], SandboxJson("increase"));

        const int before = f.sent("POST", QStringLiteral("/seller/products/bulk/stock"));
        SandboxJson two = row;
        two["variants"].push_back(quickVariant(41, "سبز", nullptr, 100000, 1));
        f.start("stock", two);
        QVERIFY(f.waitShown(QStringLiteral("option1")));
        QVERIFY(CustomerTestScope::waitForRest(f.customer->window()));
        f.key(Qt::Key_Escape);
        QVERIFY(f.answered(QStringLiteral("nothing")));
        QVERIFY(f.sheetClosed());
        QCOMPARE(f.sent("POST", QStringLiteral("/seller/products/bulk/stock")), before);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }
};

KELVARO_TEST(TestQuickSheets)
#include "test_quick_sheets.moc"

// The product and variant pickers: the chip, row and list rules, then the sheet on
// screen, offscreen, against the substitute server's sample shop on virtual time:
// one search 400 ms after the last keystroke, an older answer that comes late changing
// nothing, the next page asked once, the products chosen before counted and returned
// first, an empty confirm against a dismissal, the variant mode's click, the scope
// field's error, the keyboard alone, and pictures in both themes at two widths (saved
// when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "features/seller/marketing/product_picker.h"
#include "core/errors/error_reporter.h"
#include "core/utils/persian.h"
#include "features/seller/marketing/product_picker_texts.h"
#include "screen_driver.h"
#include "screenshots.h"

#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
const char kPickerSeller[] = "09120000002";

// A form with the picker field (products chosen before: W8 watch, then the headset)
// and a button that asks for a variant; what they report is kept on the root.
const char kPickerBody[] = R"(
Item {
    id: pickerHost
    objectName: "pickerHost"
    anchors.fill: parent
    property var picked: undefined
    property int edits: 0
    property var variant: null
    property bool variantAnswered: false
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        ProductPickerField {
            id: field
            objectName: "testPickerField"
            Layout.fillWidth: true
            label: "کالاهای مشمول"
            products: [{ id: 7008, name: "ساعت هوشمند نیک‌نام مدل W8" }, { id: 7001, name: "هدفون بی‌سیم نیک‌نام مدل NX20" }]
            onProductsEdited: list => { pickerHost.picked = list; field.products = list; pickerHost.edits++ }
        }
        TextButton {
            objectName: "testPickVariant"
            label: "تنوع"
            onClicked: ProductPickers.pickVariant(this).then(row => { pickerHost.variant = row; pickerHost.variantAnswered = true })
        }
        Item { Layout.fillHeight: true }
    }
}
)";

struct PickerPage : SampleScreen {
    explicit PickerPage(int productsPerPage = 0)
    {
        if (productsPerPage > 0)
            server.state()["seller"]["products_per_page"] = productsPerPage;
        customer->signIn(QString::fromLatin1(kPickerSeller), true);
    }
    QQuickWindow *window() const { return customer->window(); }
    bool open(QSize size = QSize(1280, 900))
    {
        if (!show(kPickerBody, size))
            return false;
        server.clearRequests();
        return true;
    }
    ProductPickerSearch *search() const
    {
        return qobject_cast<ProductPickerSearch *>(customer->find(QStringLiteral("productPickerSearch")));
    }
    // Opens the product sheet from the field and waits for its first page.
    bool openProducts()
    {
        if (!click(QStringLiteral("productPickerOpen")))
            return false;
        return waitShown(QStringLiteral("productPickerRow")) && CustomerTestScope::waitForRest(window());
    }
    QList<SandboxRequest> gets(const QString &path) const { return server.requestsTo("GET", path); }
    // The ids of the field's products, as it reports them.
    QList<qint64> fieldIds() const
    {
        QList<qint64> out;
        const QVariant products = item(QStringLiteral("testPickerField"))->property("products");
        for (const QVariant &p : products.value<QJSValue>().toVariant().toList())
            out << p.toMap().value(QStringLiteral("id")).toLongLong();
        return out;
    }
    QVariant rootProperty(const char *name) const
    {
        const QVariant v = property(QStringLiteral("pickerHost"), name);
        return v.metaType() == QMetaType::fromType<QJSValue>() ? v.value<QJSValue>().toVariant() : v;
    }
    QStringList rowTitles() const { return texts(QStringLiteral("pickerRowTitle")); }
    // What the sheet shows now: the rows' titles and its flags.
    QString sheetState() const
    {
        ProductPickerSearch *s = search();
        return rowTitles().join(QLatin1Char('|')) + QStringLiteral(" loading=%1 more=%2 hasMore=%3 error=%4 page=%5")
                                                        .arg(s->loading())
                                                        .arg(s->loadingMore())
                                                        .arg(s->hasMore())
                                                        .arg(s->hasError())
                                                        .arg(s->page());
    }
};

// The C++ road to the sheets: each result lands where the test reads it.
QCoro::Task<void> pickVariantInto(QQuickItem *context, std::optional<InventoryRow> *out, bool *done)
{
    *out = co_await showVariantSearchSheet(context);
    *done = true;
}

QCoro::Task<void> pickProductsInto(QQuickItem *context, QList<MarketingProductRef> chosen,
                                   std::optional<QList<MarketingProductRef>> *out, bool *done)
{
    *out = co_await showProductMultiSelectSheet(context, std::move(chosen), QStringLiteral("کالاهای مستثنا"));
    *done = true;
}

QString pickerName(qint64 id)
{
    switch (id) {
    case 7001: return QStringLiteral("هدفون بی‌سیم نیک‌نام مدل NX20");
    case 7002: return QStringLiteral("قاب سیلیکونی گوشی نیک‌نام مدل S15");
    case 7003: return QStringLiteral("پاوربانک ۲۰۰۰۰ میلی‌آمپر نیک‌نام");
    case 7008: return QStringLiteral("ساعت هوشمند نیک‌نام مدل W8");
    }
    return QString();
}
} // namespace

class TestProductPickerRules : public QObject {
    Q_OBJECT
private slots:
    // A chip is the product's name, or "#" and the id in Persian digits; the field's
    // button counts in Persian digits; a variant's second line leaves out what is missing.
    void chipsButtonsAndRowsReadAsShown()
    {
        MarketingProductRef named;
        named.id = 7001;
        named.name = QStringLiteral("هدفون");
        MarketingProductRef nameless;
        nameless.id = 1204;
        QCOMPARE(ProductPickerRules::chipLabel(named), QStringLiteral("هدفون"));
        QCOMPARE(ProductPickerRules::chipLabel(nameless), QStringLiteral("#۱۲۰۴"));
        QCOMPARE(ProductPickerRules::fieldButtonLabel(0), QStringLiteral("انتخاب کالا"));
        QCOMPARE(ProductPickerRules::fieldButtonLabel(12), QStringLiteral("ویرایش (۱۲)"));
        QCOMPARE(ProductPickerTexts::confirmCount(2), QStringLiteral("تأیید (۲)"));

        InventoryRow row;
        row.id = 8002;
        row.productName = QStringLiteral("قاب");
        row.price = Rial(2450000);
        QCOMPARE(ProductPickerRules::variantSubtitle(row), Rial(2450000).formatToman());
        row.variantLabel = QStringLiteral("مشکی");
        row.sku = QStringLiteral("NIK-S15-BK");
        QCOMPARE(ProductPickerRules::variantSubtitle(row),
                 QStringLiteral("مشکی · ") + Persian::ltr(QStringLiteral("NIK-S15-BK")) + QStringLiteral(" · ")
                     + Rial(2450000).formatToman());
        // The row the sheet closes with reads back as the same inventory row.
        row.image = ApiImage(QStringLiteral("http://127.0.0.1/p.jpg"));
        QCOMPARE(ProductPickerRules::variantOf(ProductPickerRules::variantMap(row)), row);
    }

    // Picking a chosen product again takes it out; once more puts it at the end. A
    // list handed over keeps the first of an id and drops ids that are not ids.
    void choosingKeepsTheOrder()
    {
        const QVariantList given{QVariantMap{{QStringLiteral("id"), 7008}, {QStringLiteral("name"), QStringLiteral("W8")}},
                                 QVariantMap{{QStringLiteral("id"), 0}, {QStringLiteral("name"), QStringLiteral("?")}},
                                 QVariantMap{{QStringLiteral("id"), 7001}, {QStringLiteral("name"), QStringLiteral("NX20")}},
                                 QVariantMap{{QStringLiteral("id"), 7008}, {QStringLiteral("name"), QStringLiteral("again")}}};
        QList<MarketingProductRef> list = ProductPickerRules::productsOf(given);
        const auto ids = [&] {
            QList<qint64> out;
            for (const MarketingProductRef &p : list)
                out << p.id;
            return out;
        };
        QCOMPARE(ids(), (QList<qint64>{7008, 7001}));
        QCOMPARE(list.first().name, QStringLiteral("W8"));
        MarketingProductRef w8;
        w8.id = 7008;
        list = ProductPickerRules::toggled(list, w8);
        QCOMPARE(ids(), (QList<qint64>{7001}));
        list = ProductPickerRules::toggled(list, w8);
        QCOMPARE(ids(), (QList<qint64>{7001, 7008}));
    }
};

class TestProductPickerSheet : public QObject {
    Q_OBJECT
private slots:
    // Five quick keystrokes: one GET with "q" and "page" 1, 400 ms after the last.
    void quickTypingSendsOneSearch()
    {
        PickerPage f;
        QVERIFY(f.open());
        QVERIFY(f.openProducts());
        QCOMPARE(f.gets(QStringLiteral("/seller/products")).size(), 1);
        QCOMPARE(f.gets(QStringLiteral("/seller/products")).first().sortedQuery(), QStringLiteral("page=1"));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("کالاهای مشمول"));
        QVERIFY(f.item(QStringLiteral("sellerSearchInput"))->hasActiveFocus());
        f.server.clearRequests();
        for (const QChar c : QStringLiteral("هوشمن")) {
            f.type(QString(c));
            f.customer->advance(std::chrono::milliseconds(120));
        }
        f.customer->advance(std::chrono::milliseconds(270));
        CustomerTestScope::settle(50);
        QCOMPARE(f.gets(QStringLiteral("/seller/products")).size(), 0);
        f.customer->advance(std::chrono::milliseconds(10));
        QVERIFY(f.server.waitForRequests(1));
        CustomerTestScope::settle(100);
        const QList<SandboxRequest> sent = f.gets(QStringLiteral("/seller/products"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().sortedQuery(), QStringLiteral("page=1&q=هوشمن"));
        QTRY_COMPARE(f.rowTitles(), QStringList{pickerName(7008)});
    }

    // An older search's answer that arrives after a newer one changes neither the rows
    // nor the flags, whether it brings rows or a failure.
    void aLateOlderAnswerChangesNothing_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("rows") << false;
        QTest::newRow("failure") << true;
    }
    void aLateOlderAnswerChangesNothing()
    {
        QFETCH(bool, fails);
        PickerPage f;
        QVERIFY(f.open());
        QVERIFY(f.openProducts());
        SandboxResponse older = fails ? SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطا"))
                                      : SandboxResponse::fromRoutes();
        older.held();
        f.server.script("GET", QStringLiteral("/seller/products"), older);
        f.search()->searchNow(QStringLiteral("قاب"));
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(f.search()->loading());
        f.search()->searchNow(QStringLiteral("ساعت"));
        QTRY_COMPARE(f.rowTitles(), QStringList{pickerName(7008)});
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        const QString settled = f.sheetState();
        QVERIFY2(settled.endsWith(QStringLiteral("loading=0 more=0 hasMore=0 error=0 page=1")),
                 qPrintable(settled));
        QVERIFY(f.server.releaseOne());
        CustomerTestScope::settle(300);
        QCOMPARE(f.sheetState(), settled);
        QVERIFY(!f.visible(QStringLiteral("productPickerError")));
    }

    // Near the end of the list the next page is asked for once, however often the list
    // reports it while that page is on its way; the pages add up without a repeat.
    void nearingTheEndAsksTheNextPageOnce()
    {
        PickerPage f(4);
        QVERIFY(f.open());
        SandboxResponse held = SandboxResponse::fromRoutes();
        held.held();
        f.server.script("GET", QStringLiteral("/seller/products"), SandboxResponse::fromRoutes());
        f.server.script("GET", QStringLiteral("/seller/products"), held);
        QVERIFY(f.click(QStringLiteral("productPickerOpen")));
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(f.waitShown(QStringLiteral("productPickerRow"), 4));
        QVERIFY(f.search()->loadingMore());
        QQuickItem *list = f.item(QStringLiteral("productPickerList"));
        for (int i = 0; i < 5; ++i) {
            f.search()->nearEnd();
            list->setProperty("contentY", list->property("contentHeight").toReal());
            CustomerTestScope::settle(30);
        }
        QStringList pages;
        for (const SandboxRequest &r : f.gets(QStringLiteral("/seller/products")))
            pages << r.queryValue(QStringLiteral("page"));
        QCOMPARE(pages, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QVERIFY(f.server.releaseOne());
        // The rest come as the list keeps showing its end: ten products on three pages.
        QVERIFY(CustomerTestScope::waitUntil([&] {
            list->setProperty("contentY", qMax<qreal>(0, list->property("contentHeight").toReal() - list->height()));
            return f.search()->count() == 10;
        }));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        pages.clear();
        for (const SandboxRequest &r : f.gets(QStringLiteral("/seller/products")))
            pages << r.queryValue(QStringLiteral("page"));
        QCOMPARE(pages, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QVERIFY(!f.search()->hasMore());
    }

    // Two products chosen before count in the confirm button though the first page
    // holds only one of them, and come back first, in their order; a chosen product
    // picked again goes, and once more comes back at the end.
    void theChosenComeBackFirst()
    {
        PickerPage f(4);
        QVERIFY(f.open());
        QCOMPARE(f.item(QStringLiteral("productPickerOpen"))->property("label").toString(), QStringLiteral("ویرایش (۲)"));
        QVERIFY(f.openProducts());
        QCOMPARE(f.item(QStringLiteral("productPickerConfirm"))->property("label").toString(), QStringLiteral("تأیید (۲)"));
        // The headset is on the first page, ticked; the watch is not there.
        QCOMPARE(f.rowTitles().first(), pickerName(7001));
        QVERIFY(f.item(QStringLiteral("productPickerCheck"), 0)->property("checked").toBool());
        QVERIFY(!f.item(QStringLiteral("productPickerCheck"), 1)->property("checked").toBool());
        QVERIFY(f.click(f.item(QStringLiteral("pickerRowTap"), 0)));
        QCOMPARE(f.item(QStringLiteral("productPickerConfirm"))->property("label").toString(), QStringLiteral("تأیید (۱)"));
        QVERIFY(!f.item(QStringLiteral("productPickerCheck"), 0)->property("checked").toBool());
        QVERIFY(f.click(f.item(QStringLiteral("pickerRowTap"), 2)));
        QVERIFY(f.click(f.item(QStringLiteral("pickerRowTap"), 0)));
        QCOMPARE(f.item(QStringLiteral("productPickerConfirm"))->property("label").toString(), QStringLiteral("تأیید (۳)"));
        QVERIFY(f.click(QStringLiteral("productPickerConfirm")));
        QTRY_COMPARE(f.rootProperty("edits").toInt(), 1);
        QCOMPARE(f.fieldIds(), (QList<qint64>{7008, 7003, 7001}));
        QStringList chips;
        for (QQuickItem *chip : f.shown(QStringLiteral("productChip")))
            chips << chip->property("label").toString();
        QCOMPARE(chips, (QStringList{pickerName(7008), pickerName(7003), pickerName(7001)}));
        QCOMPARE(f.item(QStringLiteral("productPickerOpen"))->property("label").toString(), QStringLiteral("ویرایش (۳)"));
    }

    // Confirming with nothing chosen gives an empty list (the field empties); a
    // dismissal (Esc, or a click outside) keeps the list as it was.
    void anEmptyConfirmClearsAndADismissalKeeps_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("clear and confirm") << "confirm";
        QTest::newRow("escape") << "escape";
        QTest::newRow("click outside") << "outside";
    }
    void anEmptyConfirmClearsAndADismissalKeeps()
    {
        QFETCH(QString, how);
        PickerPage f;
        QVERIFY(f.open());
        QVERIFY(f.openProducts());
        QVERIFY(f.click(QStringLiteral("productPickerClear")));
        QCOMPARE(f.item(QStringLiteral("productPickerConfirm"))->property("label").toString(), QStringLiteral("تأیید (۰)"));
        QVERIFY(!f.item(QStringLiteral("productPickerClear"))->isEnabled());
        if (how == u"confirm")
            QVERIFY(f.click(QStringLiteral("productPickerConfirm")));
        else if (how == u"escape")
            QTest::keyClick(f.window(), Qt::Key_Escape);
        else
            QTest::mouseClick(f.window(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        QTRY_VERIFY(!f.visible(QStringLiteral("productPicker")));
        CustomerTestScope::settle(100);
        if (how == u"confirm") {
            QCOMPARE(f.rootProperty("edits").toInt(), 1);
            QVERIFY(f.fieldIds().isEmpty());
            QCOMPARE(f.text(QStringLiteral("productPickerFieldEmpty")), ProductPickerTexts::noneChosen());
            QCOMPARE(f.item(QStringLiteral("productPickerOpen"))->property("label").toString(), ProductPickerTexts::choose());
        } else {
            QCOMPARE(f.rootProperty("edits").toInt(), 0);
            QCOMPARE(f.fieldIds(), (QList<qint64>{7008, 7001}));
            QCOMPARE(f.shown(QStringLiteral("productChip")).size(), 2);
        }
    }

    // The variant mode reads the inventory and closes at once with the row clicked;
    // it has no footer.
    void theVariantModeClosesWithTheRowClicked()
    {
        PickerPage f;
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("testPickVariant")));
        QVERIFY(f.waitShown(QStringLiteral("variantPickerRow"), 2));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), ProductPickerTexts::variantTitle());
        QCOMPARE(f.gets(QStringLiteral("/seller/inventory")).first().sortedQuery(), QStringLiteral("page=1"));
        QVERIFY(f.gets(QStringLiteral("/seller/products")).isEmpty());
        QVERIFY(!f.visible(QStringLiteral("productPickerFooter")));
        QVERIFY(!f.visible(QStringLiteral("productPickerCheck")));
        const QVariantMap second = f.search()->variantAt(1);
        QVERIFY(second.value(QStringLiteral("variantId")).toLongLong() > 0);
        QCOMPARE(f.texts(QStringLiteral("pickerRowSubtitle")).value(1), second.value(QStringLiteral("subtitle")).toString());
        QVERIFY(f.click(f.item(QStringLiteral("pickerRowTap"), 1)));
        QTRY_VERIFY(f.rootProperty("variantAnswered").toBool());
        QCOMPARE(f.rootProperty("variant").toMap(), second);
        QVERIFY(!f.visible(QStringLiteral("productPicker")));

        // A search for a code: the inventory is asked with "q".
        QVERIFY(f.click(QStringLiteral("testPickVariant")));
        QVERIFY(f.waitShown(QStringLiteral("variantPickerRow")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        f.server.clearRequests();
        f.search()->searchNow(QStringLiteral("NIK-W8-SL"));
        QTRY_VERIFY(f.gets(QStringLiteral("/seller/inventory")).size() >= 1);
        QCOMPARE(f.gets(QStringLiteral("/seller/inventory")).last().queryValue(QStringLiteral("q")), QStringLiteral("NIK-W8-SL"));
        QCOMPARE(f.gets(QStringLiteral("/seller/inventory")).last().queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QTRY_VERIFY(!f.rowTitles().isEmpty() && f.search()->count() < 4);
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("productPicker")));
        QCOMPARE(f.rootProperty("variant").isNull() || !f.rootProperty("variant").isValid(), true);
    }

    // From C++ the sheets give typed answers: the row clicked, the products confirmed,
    // and none when dismissed.
    void theCxxRoadGivesTypedAnswers()
    {
        PickerPage f;
        QVERIFY(f.open());
        QQuickItem *context = f.item(QStringLiteral("testPickerField"));
        std::optional<InventoryRow> variant;
        bool variantDone = false;
        runDetached(pickVariantInto(context, &variant, &variantDone));
        QVERIFY(f.waitShown(QStringLiteral("variantPickerRow"), 2));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        const InventoryRow expected = ProductPickerRules::variantOf(f.search()->variantAt(0));
        QVERIFY(f.click(f.item(QStringLiteral("pickerRowTap"), 0)));
        QTRY_VERIFY(variantDone);
        QVERIFY(variant.has_value());
        QCOMPARE(*variant, expected);

        MarketingProductRef w8;
        w8.id = 7008;
        w8.name = pickerName(7008);
        for (const bool confirm : {true, false}) {
            std::optional<QList<MarketingProductRef>> products;
            bool productsDone = false;
            QList<MarketingProductRef> before{w8};
            runDetached(pickProductsInto(context, std::move(before), &products, &productsDone));
            QVERIFY(f.waitShown(QStringLiteral("productPickerRow")));
            QVERIFY(CustomerTestScope::waitForRest(f.window()));
            QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("کالاهای مستثنا"));
            if (confirm) {
                QVERIFY(f.click(f.item(QStringLiteral("pickerRowTap"), 1)));
                QVERIFY(f.click(QStringLiteral("productPickerConfirm")));
            } else {
                QTest::keyClick(f.window(), Qt::Key_Escape);
            }
            QTRY_VERIFY(productsDone);
            if (!confirm) {
                QVERIFY(!products.has_value());
                continue;
            }
            QVERIFY(products.has_value());
            QCOMPARE(products->size(), 2);
            QCOMPARE(products->at(0).id, 7008);
            QCOMPARE(products->at(1).id, 7002);
            QCOMPARE(products->at(1).name, pickerName(7002));
        }
    }

    // By keyboard alone: Tab reaches the field's button and Enter opens the sheet with
    // the search field ready; Enter there searches at once; Down goes to the rows, Space
    // ticks one and Enter confirms. Esc closes another time without a change.
    void theKeyboardAlonePicks()
    {
        PickerPage f;
        QVERIFY(f.open());
        QQuickItem *open = f.item(QStringLiteral("productPickerOpen"));
        open->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.waitShown(QStringLiteral("productPickerRow")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QVERIFY(f.item(QStringLiteral("sellerSearchInput"))->hasActiveFocus());
        f.type(QStringLiteral("قاب"));
        f.server.clearRequests();
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.rowTitles(), QStringList{pickerName(7002)});
        QCOMPARE(f.gets(QStringLiteral("/seller/products")).first().sortedQuery(), QStringLiteral("page=1&q=قاب"));
        QTest::keyClick(f.window(), Qt::Key_Down);
        QVERIFY(f.item(QStringLiteral("productPickerList"))->hasActiveFocus());
        QTest::keyClick(f.window(), Qt::Key_Space);
        QTRY_COMPARE(f.item(QStringLiteral("productPickerConfirm"))->property("label").toString(), QStringLiteral("تأیید (۳)"));
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.rootProperty("edits").toInt(), 1);
        QCOMPARE(f.fieldIds(), (QList<qint64>{7008, 7001, 7002}));
        // The keyboard is back on the field's button.
        QTRY_VERIFY(open->hasActiveFocus());

        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.waitShown(QStringLiteral("productPickerRow")));
        QTest::keyClick(f.window(), Qt::Key_Down);
        QTest::keyClick(f.window(), Qt::Key_Space);
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("productPicker")));
        CustomerTestScope::settle(100);
        QCOMPARE(f.rootProperty("edits").toInt(), 1);
        QCOMPARE(f.fieldIds(), (QList<qint64>{7008, 7001, 7002}));
    }

    // The scope field: with "all" its error stands under the segments and no picker
    // shows; with "products" the same error moves into the picker.
    void theScopeErrorFollowsThePicker()
    {
        PickerPage f;
        QVERIFY(f.show(R"(
ProductScopeField {
    objectName: "testScope"
    width: 600
    scope: "all"
    errorText: "این کالا در غرفهٔ شما پیدا نشد."
    id: scopeHost
    onScopeActivated: value => scopeHost.scope = value
})", QSize(800, 400)));
        const QString message = QStringLiteral("این کالا در غرفهٔ شما پیدا نشد.");
        QCOMPARE(f.text(QStringLiteral("productScopeError")), message);
        QVERIFY(!f.visible(QStringLiteral("productScopePicker")));
        QVERIFY(f.click(QStringLiteral("segment_products")));
        QTRY_VERIFY(f.visible(QStringLiteral("productScopePicker")));
        QCOMPARE(f.text(QStringLiteral("productPickerFieldError")), message);
        QVERIFY(!f.visible(QStringLiteral("productScopeError")));
        QCOMPARE(f.text(QStringLiteral("productPickerFieldEmpty")), ProductPickerTexts::noneChosen());
    }

    void pictures()
    {
        if (!Screenshots::wanted())
            QSKIP("pictures are taken only with KELVARO_SCREENSHOT_DIR");
        PickerPage f(4);
        QVERIFY(f.open());
        QVERIFY(f.openProducts());
        QTRY_COMPARE(f.search()->count(), 10);
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        f.pictures(QStringLiteral("product-picker-sheet"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("productPicker")));
        QVERIFY(f.click(QStringLiteral("testPickVariant")));
        QVERIFY(f.waitShown(QStringLiteral("variantPickerRow"), 2));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        f.pictures(QStringLiteral("variant-picker-sheet"));
    }
};

KELVARO_TEST(TestProductPickerRules)
KELVARO_TEST(TestProductPickerSheet)
#include "test_product_picker.moc"

// The sheet of one stock row, shown offscreen over a page: what it shows and offers by
// the member's abilities and the row's warehouse, the alert threshold's rules, the
// action it closes with, and the whole sheet by keyboard.
#include "kelvaro_test.h"

#include "core/auth/auth_state.h"
#include "customer_test_scope.h"
#include "features/seller/operations/operations_texts.h"
#include "features/seller/operations/widgets/stock_row_sheet.h"
#include "features/seller/state/seller_abilities.h"
#include "screen_driver.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

namespace {
struct RowSheetResult {
    bool done = false;
    std::optional<StockRowAction> action;
};

QCoro::Task<void> rowSheetTracked(QCoro::Task<std::optional<StockRowAction>> task, std::shared_ptr<RowSheetResult> out)
{
    out->action = co_await std::move(task);
    out->done = true;
}

// A row as the server sends it; `warehouse` "own", "central" or "none".
StockRow rowSheetSample(const QString &warehouse, bool mayAdjust = true, qint64 reserved = 3)
{
    JsonValue json{{"id", 501},
                   {"variant_id", 77},
                   {"product_name", "هدفون بی‌سیم نویزگیر"},
                   {"variant_label", "مشکی"},
                   {"sku", "KLV-HP-20"},
                   {"barcode", "6260012345678"},
                   {"quantity", 1250},
                   {"threshold", 15},
                   {"bin_location", "B-04"},
                   {"variant_stock", 1840},
                   {"variant_reserved", reserved},
                   {"price", 38900000},
                   {"level", "ok"},
                   {"actions", {{"adjust", mayAdjust}}}};
    if (warehouse == u"own")
        json["warehouse"] = JsonValue{{"id", 3}, {"name", "انبار تهران"}, {"own", true}};
    else if (warehouse == u"central")
        json["warehouse"] = JsonValue{{"id", 1}, {"name", "انبار مرکزی"}, {"own", false}};
    return StockRow::fromJson(json);
}

AuthState rowSheetMember(const QString &role, const QStringList &abilities)
{
    AuthState session;
    session.status = AuthStatus::authenticated;
    SellerRole seller;
    seller.role = role;
    seller.abilities = abilities;
    session.roles.seller = seller;
    return session;
}

struct RowSheetPage : SampleScreen {
    RowSheetPage() { customer->signIn(QStringLiteral("09120000002"), true); }
    bool open(QSize size = QSize(1280, 860))
    {
        if (!show(R"(PersianTextField { objectName: "rowPageField"; anchors.left: parent.left; anchors.top: parent.top; anchors.margins: 40; width: 300 })",
                  size))
            return false;
        auto *field = qobject_cast<QQuickItem *>(customer->find(QStringLiteral("rowPageField")));
        if (!field)
            return false;
        field->forceActiveFocus(Qt::TabFocusReason);
        return true;
    }
    QQuickItem *page() const { return qobject_cast<QQuickItem *>(root()); }
    std::shared_ptr<RowSheetResult> sheet(const AuthState &session, StockRow row)
    {
        auto out = std::make_shared<RowSheetResult>();
        rowSheetTracked(showStockRowSheet(page(), session, std::move(row)), out);
        return out;
    }
    std::shared_ptr<RowSheetResult> sheet(bool inventory, bool products, StockRow row)
    {
        auto out = std::make_shared<RowSheetResult>();
        rowSheetTracked(showStockRowSheet(page(), inventory, products, std::move(row)), out);
        return out;
    }
    bool sheetOpen()
    {
        return waitShown(QStringLiteral("stockRowMovements")) && CustomerTestScope::waitForRest(customer->window());
    }
    bool finished(const std::shared_ptr<RowSheetResult> &out)
    {
        return CustomerTestScope::waitUntil([&] { return out->done; })
            && CustomerTestScope::waitUntil([&] { return !visible(QStringLiteral("stockRowMovements")); });
    }
    QQuickItem *editorOf(const QString &field) { return qvariant_cast<QQuickItem *>(item(field)->property("editor")); }
    bool ringShownOn(QQuickItem *item) const
    {
        for (QQuickItem *child : item->childItems())
            if (child->objectName() == u"focusRing" && child->isVisible())
                return true;
        return false;
    }
};
} // namespace

class TestStockRowSheet : public QObject {
    Q_OBJECT
private slots:
    // By the member's abilities (through the session) and the row's warehouse: the
    // fields and their save button only for "inventory" on a row that is not of the
    // central warehouse, whose row shows its note instead; the adjustment for
    // "inventory" on a row the server lets adjust; the price for "products"; the
    // movements always.
    void whatTheSheetOffers_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("abilities");
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<bool>("mayAdjust");
        QTest::addColumn<bool>("fields");
        QTest::addColumn<bool>("adjust");
        QTest::addColumn<bool>("price");
        const QStringList both{QStringLiteral("inventory"), QStringLiteral("products")};
        QTest::newRow("owner, own") << "owner" << QStringList() << "own" << true << true << true << true;
        QTest::newRow("owner, central") << "owner" << QStringList() << "central" << true << false << true << true;
        QTest::newRow("owner, central, no adjust") << "owner" << QStringList() << "central" << false << false << false << true;
        QTest::newRow("owner, no warehouse") << "owner" << QStringList() << "none" << true << true << true << true;
        QTest::newRow("staff, both") << "staff" << both << "own" << true << true << true << true;
        QTest::newRow("staff, inventory") << "staff" << QStringList{QStringLiteral("inventory")} << "own" << true << true
                                          << true << false;
        QTest::newRow("staff, products") << "staff" << QStringList{QStringLiteral("products")} << "own" << true << false
                                         << false << true;
        QTest::newRow("staff, none, central") << "staff" << QStringList() << "central" << true << false << false << false;
        QTest::newRow("staff, inventory, no adjust") << "staff" << QStringList{QStringLiteral("inventory")} << "own" << false
                                                     << true << false << false;
    }
    void whatTheSheetOffers()
    {
        QFETCH(QString, role);
        QFETCH(QStringList, abilities);
        QFETCH(QString, warehouse);
        QFETCH(bool, mayAdjust);
        QFETCH(bool, fields);
        QFETCH(bool, adjust);
        QFETCH(bool, price);
        const AuthState session = rowSheetMember(role, abilities);
        const StockRow row = rowSheetSample(warehouse, mayAdjust);
        QCOMPARE(StockRowSheet::detailsEditable(row, sellerAllows(session, QStringLiteral("inventory"))), fields);

        RowSheetPage f;
        QVERIFY(f.open());
        const auto out = f.sheet(session, row);
        QVERIFY(f.sheetOpen());
        QVERIFY(!f.visible(QStringLiteral("sheetTitle")));
        QCOMPARE(f.text(QStringLiteral("stockRowTitle")), QStringLiteral("هدفون بی‌سیم نویزگیر — مشکی"));
        QCOMPARE(f.visible(QStringLiteral("stockRowWarehouse")), warehouse != u"none");
        if (warehouse != u"none")
            QCOMPARE(f.text(QStringLiteral("stockRowWarehouse")), warehouse == u"own" ? QStringLiteral("انبار تهران")
                                                                                      : QStringLiteral("انبار مرکزی"));
        QCOMPARE(f.visible(QStringLiteral("stockRowCentralNote")), warehouse == u"central");
        if (warehouse == u"central")
            QCOMPARE(f.text(QStringLiteral("noteBoxText")),
                     QStringLiteral("این ردیف متعلق به انبار مرکزی فروشگاه است و فقط قابل مشاهده است."));
        QCOMPARE(f.visible(QStringLiteral("stockRowThreshold")), fields);
        QCOMPARE(f.visible(QStringLiteral("stockRowBin")), fields);
        QCOMPARE(f.visible(QStringLiteral("stockRowSave")), fields);
        QCOMPARE(f.visible(QStringLiteral("stockRowAdjust")), adjust);
        QCOMPARE(f.visible(QStringLiteral("stockRowChangePrice")), price);
        QVERIFY(f.visible(QStringLiteral("stockRowMovements")));
        // Two buttons share the row's width equally.
        if (adjust && price)
            QCOMPARE(f.item(QStringLiteral("stockRowAdjust"))->width(), f.item(QStringLiteral("stockRowChangePrice"))->width());
        if (QTest::currentDataTag() == QByteArrayLiteral("owner, own"))
            f.pictures(QStringLiteral("seller-stock-row"));
        if (QTest::currentDataTag() == QByteArrayLiteral("owner, central"))
            f.pictures(QStringLiteral("seller-stock-row-central"));

        QVERIFY(f.click(QStringLiteral("stockRowMovements")));
        QVERIFY(f.finished(out));
        QVERIFY(out->action && std::holds_alternative<StockRowMovements>(*out->action));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The quantities, codes and price as the sheet writes them.
    void theRowsFigures_data()
    {
        QTest::addColumn<qint64>("reserved");
        QTest::addColumn<QString>("total");
        QTest::newRow("reserved") << qint64(3) << QStringLiteral("۱٬۸۴۰ (۳ رزرو)");
        QTest::newRow("nothing reserved") << qint64(0) << QStringLiteral("۱٬۸۴۰");
    }
    void theRowsFigures()
    {
        QFETCH(qint64, reserved);
        QFETCH(QString, total);
        RowSheetPage f;
        QVERIFY(f.open());
        StockRow row = rowSheetSample(QStringLiteral("own"), true, reserved);
        if (reserved == 0)
            row.barcode.reset();
        const auto out = f.sheet(true, true, row);
        QVERIFY(f.sheetOpen());
        QQuickItem *quantity = f.item(QStringLiteral("stockRowQuantity"));
        QCOMPARE(quantity->property("label").toString(), QStringLiteral("موجودی این انبار"));
        QCOMPARE(quantity->property("value").toString(), QStringLiteral("۱٬۲۵۰"));
        QVERIFY(quantity->property("bold").toBool());
        QCOMPARE(f.item(QStringLiteral("stockRowTotal"))->property("label").toString(), QStringLiteral("کل موجودی کالا"));
        QCOMPARE(f.item(QStringLiteral("stockRowTotal"))->property("value").toString(), total);
        QQuickItem *sku = f.item(QStringLiteral("stockRowSku"));
        QCOMPARE(sku->property("value").toString(), QStringLiteral("KLV-HP-۲۰"));
        QVERIFY(sku->property("leftToRight").toBool());
        QCOMPARE(f.visible(QStringLiteral("stockRowBarcode")), reserved != 0);
        if (reserved != 0)
            QCOMPARE(f.item(QStringLiteral("stockRowBarcode"))->property("value").toString(), QStringLiteral("۶۲۶۰۰۱۲۳۴۵۶۷۸"));
        QCOMPARE(f.item(QStringLiteral("stockRowPrice"))->property("value").toString(), row.price.formatToman());
        // The fields start from the row's threshold and shelf.
        QCOMPARE(f.item(QStringLiteral("stockRowThreshold"))->property("text").toString(), QStringLiteral("15"));
        QCOMPARE(f.item(QStringLiteral("stockRowBin"))->property("text").toString(), QStringLiteral("B-04"));
        QTest::keyClick(f.customer->window(), Qt::Key_Escape);
        QVERIFY(f.finished(out));
        QVERIFY(!out->action);
    }

    // The threshold: empty or up to 1,000,000, in any digits; a larger one shows its
    // error under the field and keeps the sheet open. The shelf goes back as typed.
    void theThresholdRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("saved");
        QTest::newRow("the largest") << "1000000" << true << qint64(1000000);
        QTest::newRow("one more") << "1000001" << false << qint64(0);
        QTest::newRow("persian digits") << "۴۲" << true << qint64(42);
        QTest::newRow("persian, one more") << "۱۰۰۰۰۰۱" << false << qint64(0);
        QTest::newRow("cleared") << "" << true << qint64(0);
        QTest::newRow("zero") << "0" << true << qint64(0);
    }
    void theThresholdRules()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(qint64, saved);
        QCOMPARE(StockRowSheet::thresholdError(typed).isEmpty(), valid);
        if (valid)
            QCOMPARE(StockRowSheet::thresholdOf(typed), saved);

        RowSheetPage f;
        QVERIFY(f.open());
        const auto out = f.sheet(true, true, rowSheetSample(QStringLiteral("own")));
        QVERIFY(f.sheetOpen());
        // Typed as the member would: the field emptied, then each character.
        QQuickItem *editor = f.editorOf(QStringLiteral("stockRowThreshold"));
        QVERIFY(editor);
        editor->forceActiveFocus(Qt::TabFocusReason);
        f.edit(QStringLiteral("stockRowThreshold"), QString());
        f.type(typed);
        f.edit(QStringLiteral("stockRowBin"), QStringLiteral(" A-12 "));
        QVERIFY(f.click(QStringLiteral("stockRowSave")));
        QQuickItem *field = f.item(QStringLiteral("stockRowThreshold"));
        if (!valid) {
            QCOMPARE(field->property("shownError").toString(), QStringLiteral("حداکثر ۱٬۰۰۰٬۰۰۰"));
            CustomerTestScope::settle(100);
            QVERIFY(!out->done);
            QVERIFY(f.visible(QStringLiteral("stockRowSave")));
            if (QTest::currentDataTag() == QByteArrayLiteral("one more"))
                f.pictures(QStringLiteral("seller-stock-row-error"));
            QTest::keyClick(f.customer->window(), Qt::Key_Escape);
            QVERIFY(f.finished(out));
            QVERIFY(!out->action);
            return;
        }
        QVERIFY(f.finished(out));
        QVERIFY(out->action);
        QCOMPARE(*out->action, StockRowAction(StockRowSave{saved, QStringLiteral(" A-12 ")}));
    }

    // The adjustment and price buttons close the sheet with their action.
    void theButtonsActions_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("kind");
        QTest::newRow("adjust") << "stockRowAdjust" << "adjust";
        QTest::newRow("price") << "stockRowChangePrice" << "price";
    }
    void theButtonsActions()
    {
        QFETCH(QString, button);
        QFETCH(QString, kind);
        RowSheetPage f;
        QVERIFY(f.open());
        const auto out = f.sheet(true, true, rowSheetSample(QStringLiteral("own")));
        QVERIFY(f.sheetOpen());
        QVERIFY(f.click(button));
        QVERIFY(f.finished(out));
        QVERIFY(out->action);
        QCOMPARE(StockRowSheet::actionMap(*out->action).value(QStringLiteral("kind")).toString(), kind);
        QCOMPARE(StockRowSheet::actionOf(StockRowSheet::actionMap(*out->action)), out->action);
    }

    // Tab walks the fields and buttons in reading order, each with its ring; Enter in a
    // field or on the save button saves; Esc closes without an action and gives the
    // keyboard back to the page.
    void theSheetByKeyboard_data()
    {
        QTest::addColumn<int>("stop"); // how many Tabs past the threshold before the key
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("kind");
        QTest::newRow("Enter in the threshold") << 0 << int(Qt::Key_Return) << "save";
        QTest::newRow("Enter in the shelf") << 1 << int(Qt::Key_Enter) << "save";
        QTest::newRow("Enter on save") << 2 << int(Qt::Key_Return) << "save";
        QTest::newRow("Enter on movements") << 5 << int(Qt::Key_Return) << "movements";
        QTest::newRow("Esc") << 3 << int(Qt::Key_Escape) << "";
    }
    void theSheetByKeyboard()
    {
        QFETCH(int, stop);
        QFETCH(int, key);
        QFETCH(QString, kind);
        RowSheetPage f;
        QVERIFY(f.open());
        const auto out = f.sheet(true, true, rowSheetSample(QStringLiteral("own")));
        QVERIFY(f.sheetOpen());
        QQuickWindow *window = f.customer->window();
        QQuickItem *threshold = f.editorOf(QStringLiteral("stockRowThreshold"));
        for (int i = 0; i < 12 && window->activeFocusItem() != threshold; ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), threshold);
        const QList<QQuickItem *> order{threshold, f.editorOf(QStringLiteral("stockRowBin")), f.item(QStringLiteral("stockRowSave")),
                                        f.item(QStringLiteral("stockRowAdjust")), f.item(QStringLiteral("stockRowChangePrice")),
                                        f.item(QStringLiteral("stockRowMovements"))};
        for (int i = 1; i <= stop; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QCOMPARE(window->activeFocusItem(), order.at(i));
            if (i >= 2)
                QVERIFY2(f.ringShownOn(order.at(i)), qPrintable(order.at(i)->objectName() + " shows no focus ring"));
        }
        if (stop == 5)
            f.pictures(QStringLiteral("seller-stock-row-keyboard"));
        QTest::keyClick(window, Qt::Key(key));
        QVERIFY(f.finished(out));
        if (kind.isEmpty()) {
            QVERIFY(!out->action);
            QQuickItem *field = f.item(QStringLiteral("rowPageField"));
            QQuickItem *focused = window->activeFocusItem();
            QVERIFY2(focused == field || field->isAncestorOf(focused), "the keyboard did not go back to the page");
            return;
        }
        QVERIFY(out->action);
        QCOMPARE(StockRowSheet::actionMap(*out->action).value(QStringLiteral("kind")).toString(), kind);
        if (kind == u"save")
            QCOMPARE(*out->action, StockRowAction(StockRowSave{15, QStringLiteral("B-04")}));
    }

    // From QML the row comes as the server's object and the abilities are the
    // signed-in member's (the sample shop's owner: all of them).
    void fromQml()
    {
        RowSheetPage f;
        QVERIFY(f.show(R"(
            property var action: null
            property bool done: false
            function open(row) { StockRowSheets.show(root, row).then(a => { root.action = a; root.done = true }) }
        )",
                       QSize(1280, 860)));
        const QVariantMap row{{QStringLiteral("id"), 9},
                              {QStringLiteral("product_name"), QStringLiteral("کتاب")},
                              {QStringLiteral("low_stock_threshold"), 4},
                              {QStringLiteral("shelf_location"), QStringLiteral("C-1")},
                              {QStringLiteral("actions"), QVariantMap{{QStringLiteral("adjust"), true}}}};
        QVERIFY(QMetaObject::invokeMethod(f.root(), "open", Q_ARG(QVariant, row)));
        QVERIFY(f.sheetOpen());
        QVERIFY(f.visible(QStringLiteral("stockRowAdjust")));
        QVERIFY(f.visible(QStringLiteral("stockRowChangePrice")));
        QVERIFY(!f.visible(QStringLiteral("stockRowWarehouse")));
        QCOMPARE(f.item(QStringLiteral("stockRowThreshold"))->property("text").toString(), QStringLiteral("4"));
        QVERIFY(f.click(QStringLiteral("stockRowSave")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.root()->property("done").toBool(); }));
        const QVariantMap action = f.root()->property("action").value<QJSValue>().toVariant().toMap();
        QCOMPARE(action.value(QStringLiteral("kind")).toString(), QStringLiteral("save"));
        QCOMPARE(action.value(QStringLiteral("threshold")).toLongLong(), 4);
        QCOMPARE(action.value(QStringLiteral("bin")).toString(), QStringLiteral("C-1"));
    }
};

KELVARO_TEST(TestStockRowSheet)
#include "test_stock_row_sheet.moc"

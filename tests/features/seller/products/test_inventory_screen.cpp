// The inventory screen on screen, offscreen, over the substitute server's sample shop
// (two warehouses of its own and the marketplace's central one, rows at every level,
// an untracked row): the requests of each filter, each from page 1; the warehouse
// chips; the tiles; a code scanned or typed and what its lookup finds; the busy scan;
// the row sheet by the member's abilities; what each of the sheet's answers does; the
// screen by keyboard; pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "core/utils/persian.h"
#include "core/widgets/badge_tone.h"
#include "core/widgets/toast.h"
#include "features/seller/operations/models/stock_row.h"
#include "features/seller/operations/state/stock_state.h"
#include "features/seller/products/inventory/inventory_texts.h"
#include "features/seller/products/inventory/inventory_view.h"
#include "screen_driver.h"
#include "seller/sandbox_catalogue.h"
#include "seller/sandbox_inventory.h"

#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
// The account most tests sign in with, and also the key that picks the shop whose stock and
// catalogue the helpers read. A page signed in as a colleague therefore still reads the stored
// rows through this number.
const char kInvOwner[] = "09120000002";
// Both the path of the list and the prefix of a row's own paths: row 12 is patched at
// "/seller/inventory/12" and adjusted at "/seller/inventory/12/adjust".
const QString kInvPath = QStringLiteral("/seller/inventory");

// A delegate's modelData can reach C++ wrapped in a QJSValue or as a plain map, and both come out
// here as the same map. Anything that holds no map gives an empty one, whose "id" reads as 0, so
// it matches no real row instead of failing.
QVariantMap invMap(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant().toMap();
    return value.toMap();
}

// Holds the signed-in page together with the server behind it. A test builds one, scripts answers
// or edits stock() if it needs to, and only then opens the screen, because the first requests go
// out as the screen is shown. The helpers that read state() or the tiles need the screen to be up.
struct InventoryPage : SampleScreen {
    explicit InventoryPage(const QString &account = QString::fromLatin1(kInvOwner))
    {
        // The registry and the router's inputs go into the scope before the sign-in and before a
        // screen is shown, so whatever reads them from the scope finds them there. The page keeps
        // no pointer of its own to either.
        Scope &s = customer->scope();
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(account, true);
        // The sign-in's own requests are forgotten here, so a test can count from zero and expect
        // the opened screen to have sent exactly one list request.
        server.clearRequests();
    }
    // Succeeds only once a tile is on screen and the window has come to rest, so it suits a shop
    // with rows. A test of the empty list has to call show itself, because it would wait here for
    // a tile that does not come.
    bool open(QSize size = QSize(1280, 860))
    {
        return show("InventoryScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("stockTile"))
            && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    // Looked up by object name on each call, so it is null until the screen has been shown. The
    // tests use it without a check and rely on open having succeeded first.
    InventoryView *state() const { return qobject_cast<InventoryView *>(customer->find(QStringLiteral("inventoryState"))); }
    // Returned by reference, since tests change the sample shop through it: one empties "rows",
    // another cuts "warehouses" down to one. Both do so before the screen is shown.
    SandboxJson &stock() { return SandboxInventory::of(server, kInvOwner); }
    // The queries of the list requests in the order they came, so last() is the newest. Each has
    // its parameters sorted by key, which is why the expected texts read "low=1&page=1" and
    // "page=1&warehouse=2" whatever order the screen sent them in.
    QStringList listQueries() const
    {
        QStringList out;
        for (const SandboxRequest &r : server.requestsTo("GET", kInvPath))
            out << r.sortedQuery();
        return out;
    }
    // Empty both when the window has no toast host and when no toast is up, so comparing it with
    // an icon name also proves that a toast is showing.
    QString toastIcon() const
    {
        ToastState *host = ToastState::of(window());
        return host && host->shown() ? host->icon() : QString();
    }
    void hideToast()
    {
        if (ToastState *host = ToastState::of(window()))
            host->dismiss();
        CustomerTestScope::settle(300);
    }
    // The named field is a wrapper, and its "editor" property holds the inner item that takes the
    // focus and the typed text. Null when the field is not there, so callers use it after waiting
    // for the sheet that contains it.
    QQuickItem *editorOf(const QString &field) const
    {
        QQuickItem *found = item(field);
        return found ? found->property("editor").value<QQuickItem *>() : nullptr;
    }
    // The stored rows of one variant, by how many warehouses hold it: a code (the
    // barcode) of a variant with exactly `rows` rows, one of them in the central
    // warehouse when `central`.
    QString codeWithRows(int rows, bool central)
    {
        // Grouped by variant because each stored row stands for one variant in one warehouse. QMap
        // walks its keys in ascending order, so the same sample always yields the same variant,
        // the one with the lowest id that fits.
        QMap<qint64, QList<SandboxJson>> byVariant;
        for (const auto &r : stock()["rows"])
            byVariant[r["variant_id"].get<qint64>()].append(r);
        // Warehouse 3 is the central one in the sample. With rows = 2 and central = false, a
        // variant held in warehouses 1 and 2 fits, while one held in 1 and 3 is passed over. A
        // variant whose first row has a null barcode is passed over too, since there would be
        // nothing to scan.
        for (const QList<SandboxJson> &held : byVariant) {
            bool inCentral = false;
            for (const SandboxJson &r : held)
                inCentral = inCentral || r["warehouse_id"] == 3;
            if (held.size() == rows && inCentral == central && held.first()["barcode"].is_string())
                return QString::fromStdString(held.first()["barcode"].get<std::string>());
        }
        // An empty code means that no variant fits. The caller has to check for it, because
        // otherwise it would scan an empty text and test something else.
        return QString();
    }
    // The SKU of a catalogue variant without any stock row (the draft cable's).
    QString codeWithoutRows()
    {
        // Goes through the catalogue and not the stock, because a variant without a stock row
        // cannot be found among the rows. Only product 7004 is looked at, in the shape listRow
        // gives it, and its first variant whose SKU is a text supplies the code; a null SKU is
        // skipped.
        SandboxJson &shop = SandboxCatalogue::of(server, kInvOwner);
        for (const auto &record : shop["products"])
            if (record["id"] == 7004) {
                const SandboxJson list = SandboxCatalogue::listRow(server, shop, record);
                for (const auto &v : list["variants"])
                    if (v["sku"].is_string())
                        return QString::fromStdString(v["sku"].get<std::string>());
            }
        return QString();
    }
    // Types the code into the scanner (no camera here) and sends it.
    bool scanCode(const QString &code)
    {
        // Stops at the first step that fails, so a missing scan button or a scanner that does not
        // open shows up as false in the caller's QVERIFY and no text is set into a field that is
        // not there.
        if (!click(QStringLiteral("inventoryScan")) || !waitShown(QStringLiteral("scannerTypedCode")))
            return false;
        set(QStringLiteral("scannerTypedCode"), "text", code);
        // True means only that the button was clicked. The lookup is still under way then, so the
        // caller waits for its request or its result.
        return click(QStringLiteral("scannerUseCode"));
    }
    // A listed row of the shop's own warehouse that may be adjusted.
    std::optional<StockRow> ownRow() const
    {
        // Takes the first match among the rows loaded so far. The row must track stock because the
        // adjusting test compares its tile with a number, where an untracked row shows "∞". The
        // result is a copy, so it keeps the values from before a change and can be compared with
        // the tile afterwards.
        for (const StockRow &row : state()->list()->state().items)
            if (row.mayAdjust && !row.isCentral() && row.trackStock)
                return row;
        return std::nullopt;
    }
    // Searches only the tiles now shown, by the id in their model data. A row that is listed but
    // not on screen gives null just like an unknown one, which is why a test may first search for
    // the row's name.
    QQuickItem *tileOf(qint64 id) const
    {
        for (QQuickItem *t : shown(QStringLiteral("stockTile")))
            if (invMap(t->property("modelData")).value(QStringLiteral("id")).toLongLong() == id)
                return t;
        return nullptr;
    }
    // Plain texts carry their words in "text" and chips in "label", so the second is read when the
    // first is empty. A tile that is missing, a part that is hidden and a part without words all
    // give an empty string, so comparing with QString() checks that nothing is displayed.
    QString tileText(qint64 id, const char *name) const
    {
        QQuickItem *t = tileOf(id);
        QQuickItem *found = t ? t->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
        if (!found || !found->isVisible())
            return QString();
        const QString text = found->property("text").toString();
        return text.isEmpty() ? found->property("label").toString() : text;
    }
    // Waits for the movements button because it is the one part of the sheet that every member
    // sees. Waiting for the save button would fail for an account that has orders alone.
    bool openTile(qint64 id)
    {
        QQuickItem *t = tileOf(id);
        return t && click(t) && waitShown(QStringLiteral("stockRowMovements")) && CustomerTestScope::waitForRest(window());
    }
    // Polls until the given button is no longer visible, as a sheet need not be gone at the moment
    // its closing key is handled. The caller names a button that belongs to the sheet it closes.
    bool sheetGone(const QString &button)
    {
        return CustomerTestScope::waitUntil([&] { return !visible(button); });
    }
    QString location() { return appRouterProvider(customer->scope())->location(); }
};
} // namespace

// Each test builds its own InventoryPage, so scripted answers, edited stock and counted requests
// are made afresh for each data row. Waiting on a condition is used for what must happen, and a
// short settling time for what must not, since the absence of a request or a chip has no event to
// wait for.
class TestInventoryScreen : public QObject {
    Q_OBJECT
private slots:
    // Every change of the filter asks for the list again from page 1 (a later page
    // loaded before is dropped) with the flags as "1", "warehouse" and "q"; the chips
    // show the filter, the two flags are never both on, choosing the chosen warehouse
    // again clears it, and "clear" (shown only while something is chosen) empties the
    // filter and the search field.
    void eachFilterAsksFromPageOne_data()
    {
        // Each step is a small command: "low", "out" and "clear" click a button, "warehouse:2"
        // clicks the chip of warehouse 2, and "text:A" searches for A. The other columns describe
        // the screen after the last step, not after each one.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("low");
        QTest::addColumn<bool>("out");
        QTest::newRow("low") << QStringList{"low"} << "low=1&page=1" << true << false;
        QTest::newRow("low, then out") << QStringList{"low", "out"} << "out=1&page=1" << false << true;
        QTest::newRow("out, then low") << QStringList{"out", "low"} << "low=1&page=1" << true << false;
        // The second click takes the flag off again, so the request goes back to the bare "page=1"
        // and carries no "low=0".
        QTest::newRow("low twice") << QStringList{"low", "low"} << "page=1" << false << false;
        QTest::newRow("a warehouse") << QStringList{"warehouse:2"} << "page=1&warehouse=2" << false << false;
        QTest::newRow("the warehouse again") << QStringList{"warehouse:2", "warehouse:2"} << "page=1" << false << false;
        QTest::newRow("another warehouse") << QStringList{"warehouse:2", "warehouse:1"} << "page=1&warehouse=1" << false
                                           << false;
        // The spaces around the word are part of the test: the request must carry the trimmed
        // text.
        QTest::newRow("a text") << QStringList{"text:  کابل "} << "page=1&q=کابل" << false << false;
        // A flag, a warehouse and a text are set together first, so one click on "clear" has to
        // undo all three kinds of choice at once.
        QTest::newRow("all, then clear") << QStringList{"out", "warehouse:1", "text:A", "clear"} << "page=1" << false << false;
    }
    void eachFilterAsksFromPageOne()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, query);
        QFETCH(bool, low);
        QFETCH(bool, out);
        InventoryPage f;
        QVERIFY(f.open());
        // Exactly one request on opening. A second one here would shift each of the counts below.
        QCOMPARE(f.listQueries(), QStringList{QStringLiteral("page=1")});
        QVERIFY(!f.visible(QStringLiteral("inventoryClear")));
        // A second page first: each change starts again from page 1.
        f.state()->model()->loadMore();
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.listQueries().size() == 2; }));
        QCOMPARE(f.listQueries().last(), QStringLiteral("page=2"));
        // The request count rises as soon as the server is asked, before the rows have arrived.
        // Waiting for loadingMore to end makes sure the count on the next line includes the second
        // page.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.state()->model()->loadingMore(); }));
        QVERIFY(f.state()->model()->count() > 10);

        // Starts at 2, for the opening request and the second page, and grows by one with each
        // step. For "out, warehouse:1, text:A, clear" the expected totals are 3, 4, 5 and 6.
        // Waiting for each one before the next step keeps two quick changes from overlapping.
        int asked = f.listQueries().size();
        for (const QString &step : steps) {
            if (step == u"low") {
                QVERIFY(f.click(QStringLiteral("inventoryLowChip")));
            } else if (step == u"out") {
                QVERIFY(f.click(QStringLiteral("inventoryOutChip")));
            } else if (step.startsWith(u"warehouse:")) {
                // "warehouse:" is ten characters long, so "warehouse:2" leaves "2", which becomes
                // id 2.
                const qint64 id = step.mid(10).toLongLong();
                // All warehouse chips share one object name, so the right one is found by the id
                // in its model data. An id without a chip leaves the pointer null and fails at the
                // check below, before anything is clicked.
                QQuickItem *chip = nullptr;
                for (QQuickItem *c : f.shown(QStringLiteral("inventoryWarehouseChip")))
                    if (invMap(c->property("modelData")).value(QStringLiteral("id")).toLongLong() == id)
                        chip = c;
                QVERIFY(chip);
                QVERIFY(f.click(chip));
            } else if (step.startsWith(u"text:")) {
                // The prefix "text:" is five characters, and what follows is set with its spaces
                // intact. Setting the field is followed by the submit button, which is the step
                // counted as one request.
                f.set(QStringLiteral("sellerSearchInput"), "text", step.mid(5));
                QVERIFY(f.click(QStringLiteral("sellerSearchSubmit")));
            } else if (step == u"clear") {
                QVERIFY(f.click(QStringLiteral("inventoryClear")));
            }
            QVERIFY2(CustomerTestScope::waitUntil([&] { return f.listQueries().size() == asked + 1; }), qPrintable(step));
            ++asked;
            QVERIFY2(f.listQueries().last().contains(QStringLiteral("page=1")), qPrintable(f.listQueries().last()));
        }
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.listQueries().last(), query);
        QCOMPARE(f.item(QStringLiteral("inventoryLowChip"))->property("selected").toBool(), low);
        QCOMPARE(f.item(QStringLiteral("inventoryOutChip"))->property("selected").toBool(), out);
        // A bare "page=1" is the only expected query without a choice in it, so it also tells
        // whether the clear button must be hidden and the state's filter empty.
        const bool empty = query == u"page=1";
        QCOMPARE(f.visible(QStringLiteral("inventoryClear")), !empty);
        QCOMPARE(f.state()->filterEmpty(), empty);
        // No more rows than one page holds, which shows that the second page loaded at the start
        // was replaced and not kept under the new answer.
        QVERIFY(f.state()->model()->count() <= SandboxInventory::defaultPerPage);
        if (steps.contains(QStringLiteral("clear")))
            QCOMPARE(f.property(QStringLiteral("sellerSearchInput"), "text").toString(), QString());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // One chip a warehouse, in the list's order, only when the shop has more than one;
    // one warehouse, a list still loading or a failed one show none.
    void warehouseChipsOnlyForTwoOrMore_data()
    {
        // The first column names how the server's warehouse list is prepared, and the second lists
        // the labels expected while it is in that state. For "loading" this is the state before
        // the held answer is released.
        QTest::addColumn<QString>("warehouses");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("several") << "several"
                                 << QStringList{QStringLiteral("انبار مرکزی تهران"), QStringLiteral("انبار اصفهان"),
                                                QStringLiteral("انبار شیراز"), QStringLiteral("انبار امانی بازار"),
                                                QStringLiteral("انبار تبریز")};
        QTest::newRow("one") << "one" << QStringList{};
        QTest::newRow("loading") << "loading" << QStringList{};
        QTest::newRow("failed") << "failed" << QStringList{};
    }
    void warehouseChipsOnlyForTwoOrMore()
    {
        QFETCH(QString, warehouses);
        QFETCH(QStringList, chips);
        InventoryPage f;
        if (warehouses == u"one") {
            SandboxJson &list = f.stock()["warehouses"];
            // Erases from the second entry on, so the first warehouse remains. It is done on the
            // stored shop before the screen opens, and so the ordinary route answers with a list
            // of one.
            list.erase(list.begin() + 1, list.end());
        } else if (warehouses == u"loading") {
            // The ordinary answer, kept back until the test releases it, so the list stays in its
            // loading state for as long as the checks need.
            f.server.script("GET", QStringLiteral("/seller/warehouses"), SandboxResponse::fromRoutes().held());
        } else if (warehouses == u"failed") {
            f.server.script("GET", QStringLiteral("/seller/warehouses"),
                            SandboxResponse::error(500, QStringLiteral("server"), QStringLiteral("خطای سرور")));
        }
        QVERIFY(f.open());
        // Without this wait an empty chip list would prove nothing, as the warehouses might not
        // have been asked for yet. The request's arrival does not mean that its answer has been
        // drawn, and the settling time after it covers that.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.server.requestsTo("GET", QStringLiteral("/seller/warehouses")).size() == 1; }));
        CustomerTestScope::settle(200);
        QStringList shown;
        for (QQuickItem *chip : f.shown(QStringLiteral("inventoryWarehouseChip")))
            shown << chip->property("label").toString();
        // Reading order is right to left: the first chip stands rightmost.
        QCOMPARE(shown, chips);
        // Once the held answer is released the chips appear on the same open screen. This shows
        // that they were missing because of the wait, and not because the shop had too few
        // warehouses.
        if (warehouses == u"loading") {
            QVERIFY(f.server.releaseOne(QStringLiteral("/seller/warehouses")));
            QVERIFY(f.waitShown(QStringLiteral("inventoryWarehouseChip"), 2));
        }
    }

    // The list's empty display: its own title while nothing is chosen, another once a
    // filter finds nothing.
    void theTwoEmptyTexts_data()
    {
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<QString>("title");
        // The escape is a zero width non-joiner inside the word. It cannot be seen in an editor,
        // yet the comparison fails without it.
        QTest::newRow("no stock at all") << false << QStringLiteral("موجودی\u200cای ثبت نشده");
        QTest::newRow("nothing found") << true << QStringLiteral("کالایی با این مشخصات پیدا نشد");
    }
    void theTwoEmptyTexts()
    {
        QFETCH(bool, filtered);
        QFETCH(QString, title);
        InventoryPage f;
        if (!filtered)
            f.stock()["rows"] = SandboxJson::array();
        // Shown directly and not through open, which waits for a tile that the emptied shop never
        // has.
        QVERIFY(f.show("InventoryScreen { anchors.fill: parent }", QSize(1280, 860)));
        if (filtered) {
            // The full list has to be there before the search, so that the empty display which
            // follows comes from the filter and not from a list still loading.
            QVERIFY(f.waitShown(QStringLiteral("stockTile")));
            f.set(QStringLiteral("sellerSearchInput"), "text", QStringLiteral("چیزی که نیست"));
            QVERIFY(f.click(QStringLiteral("sellerSearchSubmit")));
        }
        QVERIFY(f.waitShown(QStringLiteral("emptyStateTitle")));
        QCOMPARE(f.text(QStringLiteral("emptyStateTitle")), title);
        // The clear button goes with the filter and not with the emptiness: a shop without stock
        // offers nothing to clear, while a search without a result does.
        QCOMPARE(f.visible(QStringLiteral("inventoryClear")), filtered);
    }

    // What a tile shows: the quantity in the level's colour (∞ for a row that does not
    // track stock), the level's chip, the warehouse (a lock in the info tone for the
    // central warehouse), the shelf, the alert threshold and the price.
    void whatATileShows()
    {
        InventoryPage f;
        QVERIFY(f.open());
        const QList<StockRow> rows = f.state()->list()->state().items;
        QVERIFY(!rows.isEmpty());
        // Checks the rules on the loaded rows directly, without looking at the tiles. Out is asked
        // before low, so a row that counts as both must say "ناموجود", and a row that is neither
        // has an empty level text.
        for (const StockRow &row : rows) {
            const QVariantMap tile = InventoryRules::tile(row);
            QCOMPARE(tile.value(QStringLiteral("quantity")).toString(),
                     row.trackStock ? Persian::formatNumber(row.quantity) : QStringLiteral("∞"));
            QCOMPARE(tile.value(QStringLiteral("levelText")).toString(),
                     row.isOut() ? QStringLiteral("ناموجود") : row.isLow() ? QStringLiteral("رو به اتمام") : QString());
        }
        // The sample's rows by kind, found in the whole stock.
        auto find = [&](auto pick) -> std::optional<StockRow> {
            // Walks the stored rows and not the loaded page, since the kinds wanted may lie on a
            // later page. Each row goes through rowJson and fromJson first, so the conditions use
            // StockRow's own answers, such as isLow, and not the raw stored keys. Nothing is
            // returned when no row fits.
            for (const auto &r : f.stock()["rows"]) {
                const StockRow row = StockRow::fromJson(SandboxInventory::rowJson(f.stock(), r));
                if (pick(row))
                    return row;
            }
            return std::nullopt;
        };
        // Digital items are left out on purpose, so the row found is an ordinary one whose stock
        // is not tracked.
        const std::optional<StockRow> untracked = find([](const StockRow &r) { return !r.trackStock && !r.isDigital; });
        const std::optional<StockRow> central = find([](const StockRow &r) { return r.isCentral(); });
        const std::optional<StockRow> low = find([](const StockRow &r) { return r.isLow() && r.binLocation; });
        // The untracked and central rows are dereferenced below, so they must exist. The low row
        // only has to be in the sample, because the low tiles are checked later through the
        // filter.
        QVERIFY(untracked && central && low);

        // Searched by name, so that the untracked and the central row stand on one page.
        f.set(QStringLiteral("sellerSearchInput"), "text", untracked->productName);
        f.press(QStringLiteral("sellerSearchSubmit"));
        // Waits for the wanted tile itself. Waiting for the request alone could end while the
        // tiles of the earlier list are still shown.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.tileOf(untracked->id) != nullptr; }));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.tileText(untracked->id, "stockTileQuantity"), QStringLiteral("∞"));
        QCOMPARE(f.tileText(untracked->id, "stockTileName"), untracked->productName);
        QCOMPARE(f.tileText(untracked->id, "stockTilePrice"), untracked->price.formatToman());
        f.pictures(QStringLiteral("seller-inventory-untracked"));

        f.set(QStringLiteral("sellerSearchInput"), "text", central->productName);
        f.press(QStringLiteral("sellerSearchSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.tileOf(central->id) != nullptr; }));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QQuickItem *chip = f.tileOf(central->id)->findChild<QQuickItem *>(QStringLiteral("stockTileWarehouse"));
        QVERIFY(chip && chip->isVisible());
        QCOMPARE(chip->property("label").toString(), central->warehouse->name);
        QCOMPARE(chip->property("icon").toString(), QStringLiteral("lock"));
        QCOMPARE(chip->property("tone").toInt(), int(BadgeTone::Info));
        // The shelf and the threshold are optional, so each is compared only when the sample's
        // central row has one. The shelf's digits are turned into Persian ones before the text is
        // marked left to right: "C-3" is displayed as "C-۳".
        if (central->binLocation)
            QCOMPARE(f.tileText(central->id, "stockTileShelf"),
                     QStringLiteral("قفسه ") + Persian::ltr(Persian::toPersianDigits(*central->binLocation)));
        if (central->threshold)
            QCOMPARE(f.tileText(central->id, "stockTileAlert"), QStringLiteral("هشدار ") + Persian::formatNumber(*central->threshold));
        // The same search can also list rows from the shop's own warehouses, and these must not
        // take on the lock or the info tone of the central row beside them.
        for (QQuickItem *t : f.shown(QStringLiteral("stockTile"))) {
            const QVariantMap row = invMap(t->property("modelData"));
            if (row.value(QStringLiteral("warehouseOwn")).toBool()) {
                QQuickItem *own = t->findChild<QQuickItem *>(QStringLiteral("stockTileWarehouse"));
                QCOMPARE(own->property("icon").toString(), QStringLiteral("warehouse"));
                QCOMPARE(own->property("tone").toInt(), int(BadgeTone::Neutral));
            }
        }
        f.pictures(QStringLiteral("seller-inventory-central"));

        // With a filter on: the low rows, and the level chip and amber figure of one.
        QVERIFY(f.click(QStringLiteral("inventoryClear")));
        // The search was cleared just before, because the query expected next is exactly
        // "low=1&page=1" and a text left over would add a "q" to it.
        QVERIFY(f.click(QStringLiteral("inventoryLowChip")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.listQueries().last() == QStringLiteral("low=1&page=1"); }));
        QVERIFY(f.waitShown(QStringLiteral("stockTile")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        for (const StockRow &row : f.state()->list()->state().items)
            QVERIFY(row.isLow());
        // The filter leaves only low rows, as checked just above, so any tile will do and the
        // first one found is used.
        QQuickItem *first = f.item(QStringLiteral("stockTile"));
        const QVariantMap firstRow = invMap(first->property("modelData"));
        QCOMPARE(first->findChild<QQuickItem *>(QStringLiteral("stockTileLevel"))->property("label").toString(),
                 QStringLiteral("رو به اتمام"));
        QCOMPARE(first->findChild<QQuickItem *>(QStringLiteral("stockTileLevel"))->property("tone").toInt(),
                 int(BadgeTone::Warning));
        QCOMPARE(firstRow.value(QStringLiteral("levelColor")).toString(), QStringLiteral("#D97706"));
        f.pictures(QStringLiteral("seller-inventory-low"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A code typed into the scanner (there is no camera here) is looked up as it was
    // read: a code the server does not know is a warning with the server's message, a
    // product without a stock row a warning of its own, one row opens its sheet at
    // once, and several rows ask which warehouse's first (a row that may not be
    // adjusted with a lock), then open the chosen row's sheet.
    void aScannedCodeFindsItsRow_data()
    {
        // The kind steers both the choice of the code and the expected outcome. Note that the last
        // data row is called "with the central one" while its kind is "central".
        QTest::addColumn<QString>("kind");
        QTest::newRow("unknown") << "unknown";
        QTest::newRow("no row") << "no row";
        QTest::newRow("one row") << "one row";
        QTest::newRow("two rows") << "two rows";
        QTest::newRow("with the central one") << "central";
    }
    void aScannedCodeFindsItsRow()
    {
        QFETCH(QString, kind);
        InventoryPage f;
        // The helpers read the stored shop directly, so choosing a code sends no request and can
        // be done before the screen opens.
        QString code = kind == u"unknown"   ? QStringLiteral("NO-SUCH-CODE-1")
                       : kind == u"no row"  ? f.codeWithoutRows()
                       : kind == u"one row" ? f.codeWithRows(1, false)
                       : kind == u"two rows" ? f.codeWithRows(2, false)
                                            : f.codeWithRows(2, true);
        // The sample may hold the central variant in three warehouses and not two, and the checks
        // below work for any number of rows from two up. An empty code after that stops the test,
        // since it would say nothing about scanning.
        if (code.isEmpty() && kind == u"central")
            code = f.codeWithRows(3, true);
        QVERIFY2(!code.isEmpty(), "the sample shop has no such code");
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("inventoryScan")));
        QVERIFY(f.waitShown(QStringLiteral("scannerTypedCode")));
        QCOMPARE(f.text(QStringLiteral("scannerTitle")), QStringLiteral("اسکن کد کالا"));
        QCOMPARE(f.text(QStringLiteral("scannerHint")), QString()); // the hint stands over the camera's picture
        QCOMPARE(f.property(QStringLiteral("barcodeScanPopup"), "hint").toString(),
                 QStringLiteral("بارکد یا SKU روی برچسب کالا را اسکن کنید."));
        // Typed with a space on either side, while the request is expected to carry the bare code,
        // so this also covers the trimming.
        f.set(QStringLiteral("scannerTypedCode"), "text", QStringLiteral(" ") + code + QStringLiteral(" "));
        QVERIFY(f.click(QStringLiteral("scannerUseCode")));
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return f.server.requestsTo("GET", QStringLiteral("/seller/inventory/lookup")).size() == 1; }));
        QCOMPARE(f.server.requestsTo("GET", QStringLiteral("/seller/inventory/lookup")).first().queryValue(QStringLiteral("code")),
                 code);

        if (kind == u"unknown" || kind == u"no row") {
            QVERIFY(CustomerTestScope::waitUntil([&] { return !f.toast().isEmpty(); }));
            QCOMPARE(f.toast(), kind == u"unknown" ? QStringLiteral("کالایی با این کد پیدا نشد.")
                                                   : QStringLiteral("کالا پیدا شد اما در هیچ انباری ردیف موجودی ندارد."));
            QCOMPARE(f.toastIcon(), QStringLiteral("warning"));
            // The toast can be up while the lookup is still being finished, so the idle state is
            // waited for before the scan button is expected back.
            QVERIFY(CustomerTestScope::waitUntil([&] { return !f.state()->busy(); }));
            QVERIFY(!f.visible(QStringLiteral("stockRowMovements")));
            QVERIFY(f.visible(QStringLiteral("inventoryScan")));
            return;
        }
        // The rows expected from the lookup are rebuilt from the store by barcode, in stored
        // order. The options are compared with them one by one, so the order of the choice counts
        // as well as its content.
        QList<StockRow> rows;
        for (const auto &r : f.stock()["rows"])
            if (r["barcode"] == code.toStdString())
                rows << StockRow::fromJson(SandboxInventory::rowJson(f.stock(), r));
        QString opened = rows.first().title();
        if (kind != u"one row") {
            // Options are numbered from 0, so with two rows the last is "option1". Waiting for the
            // last one means the whole choice has been drawn.
            QVERIFY(f.waitShown(QStringLiteral("option") + QString::number(rows.size() - 1)));
            QVERIFY(CustomerTestScope::waitForRest(f.window()));
            QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("کدام انبار؟"));
            const QVariantList options = InventoryRules::warehouseChoices(rows);
            QCOMPARE(options.size(), rows.size());
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const QVariantMap option = options.at(i).toMap();
                QCOMPARE(option.value(QStringLiteral("label")).toString(), rows.at(i).title());
                QCOMPARE(option.value(QStringLiteral("subtitle")).toString(),
                         rows.at(i).warehouse->name + QStringLiteral(" · موجودی ") + Persian::formatNumber(rows.at(i).quantity));
                QCOMPARE(option.value(QStringLiteral("icon")).toString(),
                         rows.at(i).mayAdjust ? QStringLiteral("warehouse") : QStringLiteral("lock"));
            }
            // A locked option must appear exactly when the central warehouse is among the rows.
            // This guards the loop above, which would also pass if no row were ever locked.
            bool locked = false;
            for (const StockRow &row : rows)
                locked = locked || !row.mayAdjust;
            QCOMPARE(locked, kind == u"central");
            // Busy covers the question as well as the lookup, so no second scan can be started
            // from the button while the choice is open.
            QVERIFY(f.state()->busy());
            QVERIFY(!f.visible(QStringLiteral("inventoryScan")));
            if (kind == u"central")
                f.pictures(QStringLiteral("seller-inventory-choice"));
            // The last row is chosen.
            QVERIFY(f.click(QStringLiteral("option") + QString::number(rows.size() - 1)));
            // Taking the last row and not the first tells a choice that is followed from a screen
            // that simply opens the first row it gets.
            opened = rows.last().title();
        }
        QVERIFY(f.waitShown(QStringLiteral("stockRowMovements")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.text(QStringLiteral("stockRowTitle")), opened);
        // Rows under one code may carry the same title, so the warehouse name is what tells the
        // chosen row from the others.
        if (kind != u"one row")
            QCOMPARE(f.text(QStringLiteral("stockRowWarehouse")), rows.last().warehouse->name);
        // Busy until the row's sheet closes.
        QVERIFY(f.state()->busy());
        QVERIFY(f.visible(QStringLiteral("inventoryScanBusy")));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.sheetGone(QStringLiteral("stockRowMovements")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.state()->busy(); }));
        QVERIFY(f.visible(QStringLiteral("inventoryScan")));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // While a code is looked up the scan button is a spinner and a second code is not
    // looked up; a cancelled scanner looks nothing up and leaves the screen idle; a
    // failure other than not found is an error toast.
    void theBusyScanRefusesASecond()
    {
        InventoryPage f;
        QVERIFY(f.open());
        // Cancelled: nothing happens.
        QVERIFY(f.click(QStringLiteral("inventoryScan")));
        QVERIFY(f.waitShown(QStringLiteral("scannerClose")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QVERIFY(f.click(QStringLiteral("scannerClose")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("scannerClose")); }));
        QVERIFY(!f.state()->busy());
        QCOMPARE(f.server.requestsTo("GET", QStringLiteral("/seller/inventory/lookup")).size(), 0);

        // An error that is also held back: the lookup stays in flight while the busy state is
        // examined, and fails once it is released. One scripted answer thus serves both the
        // spinner and the error toast.
        f.server.script("GET", QStringLiteral("/seller/inventory/lookup"),
                        SandboxResponse::error(500, QStringLiteral("server"), QStringLiteral("خطای سرور")).held());
        QVERIFY(f.scanCode(QStringLiteral("ANY-1")));
        // The request must have reached the server before the checks, because only then is the
        // lookup known to be under way.
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(f.state()->busy());
        QVERIFY(f.visible(QStringLiteral("inventoryScanBusy")));
        QVERIFY(!f.visible(QStringLiteral("inventoryScan")));
        // A second code meanwhile (as a second scanner would bring) is not looked up.
        f.state()->lookup(QStringLiteral("ANY-2"));
        // A refused code has no sign to wait for, so a second request is given time to arrive
        // before the count is expected to be still 1.
        CustomerTestScope::settle(200);
        QCOMPARE(f.server.requestsTo("GET", QStringLiteral("/seller/inventory/lookup")).size(), 1);
        QVERIFY(f.server.releaseOne());
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.state()->busy(); }));
        // Read without waiting, so the toast has to be up by the time the state stops being busy.
        QCOMPARE(f.toast(), QStringLiteral("خطای سرور"));
        QCOMPARE(f.toastIcon(), QStringLiteral("error_outline"));
        QVERIFY(f.visible(QStringLiteral("inventoryScan")));
    }

    // The row's sheet follows the member's abilities read when the row is opened: the
    // owner and the colleague who manages products and stock get the fields and every
    // button; a member with "orders" alone only the way to the movements.
    void theRowSheetByAbility_data()
    {
        // The two flags stand for separate abilities: "inventory" decides on the fields, the save
        // button and the adjust button, and "products" on the price button alone.
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("inventory");
        QTest::addColumn<bool>("products");
        QTest::newRow("owner") << "09120000002" << true << true;
        QTest::newRow("colleague") << "09120000011" << true << true;
        QTest::newRow("orders only") << "09120000012" << false << false;
    }
    void theRowSheetByAbility()
    {
        QFETCH(QString, account);
        QFETCH(bool, inventory);
        QFETCH(bool, products);
        InventoryPage f(account);
        QVERIFY(f.open());
        // ownRow asks for mayAdjust, and it has to find a row for the orders-only member too. The
        // row's flag alone therefore does not open the stock fields: the member's own abilities
        // must hide them even on a row that may be adjusted.
        const std::optional<StockRow> row = f.ownRow();
        QVERIFY(row);
        QVERIFY(f.openTile(row->id));
        QCOMPARE(f.text(QStringLiteral("stockRowTitle")), row->title());
        QCOMPARE(f.visible(QStringLiteral("stockRowThreshold")), inventory);
        QCOMPARE(f.visible(QStringLiteral("stockRowBin")), inventory);
        QCOMPARE(f.visible(QStringLiteral("stockRowSave")), inventory);
        QCOMPARE(f.visible(QStringLiteral("stockRowAdjust")), inventory);
        QCOMPARE(f.visible(QStringLiteral("stockRowChangePrice")), products);
        // Expected for every account, so even the sheet with the fewest abilities has something to
        // offer.
        QVERIFY(f.visible(QStringLiteral("stockRowMovements")));
        if (account == u"09120000002")
            f.pictures(QStringLiteral("seller-inventory-row-sheet"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.sheetGone(QStringLiteral("stockRowMovements")));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // What each answer of the sheet does: the details saved and the tile updated, the
    // stock changed through the stock sheet, the price through the price sheet whose
    // compare-at field starts empty (sent as null, then the list reloaded), the
    // movements pushed with the row; a refusal is an error toast and the row stays.
    void theSheetsAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("save") << "save";
        QTest::newRow("adjust") << "adjust";
        QTest::newRow("price") << "price";
        QTest::newRow("movements") << "movements";
        QTest::newRow("refused") << "refused";
    }
    void theSheetsAnswers()
    {
        QFETCH(QString, answer);
        InventoryPage f;
        QVERIFY(f.open());
        // A copy from before the sheet is used, so the checks below can compare the tile with the
        // old values, for example the old quantity plus 5.
        const std::optional<StockRow> row = f.ownRow();
        QVERIFY(row);
        const QString rowPath = kInvPath + QLatin1Char('/') + QString::number(row->id);
        QVERIFY(f.openTile(row->id));
        if (answer == u"save" || answer == u"refused") {
            // The refusal is scripted before the click on save. Everything up to the server's
            // answer is the same in both cases, including the body that is sent.
            if (answer == u"refused")
                f.server.script("PATCH", rowPath,
                                SandboxResponse::error(403, QStringLiteral("forbidden"), QStringLiteral("اجازه این کار را ندارید.")));
            // The threshold is typed with a Persian digit and must be sent as the number 7, and
            // the shelf with spaces around it must be sent as "C-3".
            f.edit(QStringLiteral("stockRowThreshold"), QStringLiteral("۷"));
            f.edit(QStringLiteral("stockRowBin"), QStringLiteral(" C-3 "));
            QVERIFY(f.click(QStringLiteral("stockRowSave")));
            QVERIFY(CustomerTestScope::waitUntil([&] { return f.server.requestsTo("PATCH", rowPath).size() == 1; }));
            // The whole body is compared as text, so an extra key, a changed order or a number
            // sent as a string would fail as well.
            QCOMPARE(QByteArray::fromStdString(f.server.requestsTo("PATCH", rowPath).first().json().dump()),
                     QByteArray(R"({"low_stock_threshold":7,"bin_location":"C-3"})"));
            QVERIFY(CustomerTestScope::waitUntil([&] { return !f.toast().isEmpty(); }));
            if (answer == u"refused") {
                QCOMPARE(f.toast(), QStringLiteral("اجازه این کار را ندارید."));
                QCOMPARE(f.toastIcon(), QStringLiteral("error_outline"));
                // The tile must still show the threshold from before. For a row that had none the
                // expected text is empty, which is what tileText gives for a part that is hidden
                // or missing.
                QCOMPARE(f.tileText(row->id, "stockTileAlert"),
                         row->threshold ? QStringLiteral("هشدار ") + Persian::formatNumber(*row->threshold) : QString());
                return;
            }
            QCOMPARE(f.toast(), QStringLiteral("جزئیات ردیف ذخیره شد."));
            // The toast and the tile need not change at the same moment, so the new threshold is
            // waited for. The shelf is read straight after, as it was saved by the same request.
            QVERIFY(CustomerTestScope::waitUntil([&] { return f.tileText(row->id, "stockTileAlert") == QStringLiteral("هشدار ۷"); }));
            QCOMPARE(f.tileText(row->id, "stockTileShelf"), QStringLiteral("قفسه ") + Persian::ltr(QStringLiteral("C-۳")));
        } else if (answer == u"adjust") {
            QVERIFY(f.click(QStringLiteral("stockRowAdjust")));
            QVERIFY(f.waitShown(QStringLiteral("quickStockSave")));
            QVERIFY(CustomerTestScope::waitForRest(f.window()));
            QCOMPARE(f.text(QStringLiteral("quickStockTitle")), row->title());
            QCOMPARE(f.text(QStringLiteral("quickStockCurrent")), QStringLiteral("موجودی فعلی: ") + Persian::formatNumber(row->quantity));
            QVERIFY(f.click(QStringLiteral("segment_increase")));
            // The focus goes to the inner editor, because typed keys are delivered to whichever
            // item in the window has it.
            f.editorOf(QStringLiteral("quickStockQuantity"))->forceActiveFocus(Qt::TabFocusReason);
            f.type(QStringLiteral("5"));
            QVERIFY(f.click(QStringLiteral("quickStockSave")));
            const QString adjustPath = rowPath + QStringLiteral("/adjust");
            QVERIFY(CustomerTestScope::waitUntil([&] { return f.server.requestsTo("POST", adjustPath).size() == 1; }));
            // The request carries the change and its mode and not the new total, so the server
            // does the sum. For a row holding 12, the tile is then expected to show 17.
            QCOMPARE(QByteArray::fromStdString(f.server.requestsTo("POST", adjustPath).first().json().dump()),
                     QByteArray(R"({"mode":"increase","quantity":5})"));
            QVERIFY(CustomerTestScope::waitUntil([&] { return !f.toast().isEmpty(); }));
            QCOMPARE(f.toast(), QStringLiteral("موجودی به‌روز شد."));
            QVERIFY(CustomerTestScope::waitUntil(
                [&] { return f.tileText(row->id, "stockTileQuantity") == Persian::formatNumber(row->quantity + 5); }));
        } else if (answer == u"price") {
            QVERIFY(f.click(QStringLiteral("stockRowChangePrice")));
            QVERIFY(f.waitShown(QStringLiteral("quickPriceSave")));
            QVERIFY(CustomerTestScope::waitForRest(f.window()));
            QCOMPARE(f.text(QStringLiteral("quickPriceTitle")), row->title());
            // The field starts empty even if the variant has a compare-at price, and leaving it so
            // is part of the case: the body below must name the key with null and not leave it
            // out.
            QCOMPARE(f.editorOf(QStringLiteral("quickCompareField"))->property("text").toString(), QString());
            f.editorOf(QStringLiteral("quickPriceField"))->forceActiveFocus(Qt::TabFocusReason);
            // The price field may already hold the current price, so it is selected and deleted
            // first. Otherwise the typed 45000 would be joined to the old digits.
            QTest::keyClick(f.window(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(f.window(), Qt::Key_Backspace);
            f.type(QStringLiteral("45000"));
            // Counted before saving, so the reload that follows the price change is seen as
            // exactly one more list request, however many came before.
            const int listed = f.listQueries().size();
            QVERIFY(f.click(QStringLiteral("quickPriceSave")));
            const QString pricePath = QStringLiteral("/seller/variants/") + QString::number(row->variantId) + QStringLiteral("/price");
            QVERIFY(CustomerTestScope::waitUntil([&] { return f.server.requestsTo("PATCH", pricePath).size() == 1; }));
            QCOMPARE(QByteArray::fromStdString(f.server.requestsTo("PATCH", pricePath).first().json().dump()),
                     QByteArray(R"({"price_toman":45000,"compare_price_toman":null})"));
            QVERIFY(CustomerTestScope::waitUntil([&] { return !f.toast().isEmpty(); }));
            QCOMPARE(f.toast(), QStringLiteral("قیمت به‌روز شد."));
            QVERIFY(CustomerTestScope::waitUntil([&] { return f.listQueries().size() == listed + 1; }));
            QCOMPARE(f.listQueries().last(), QStringLiteral("page=1"));
        } else {
            QVERIFY(f.click(QStringLiteral("stockRowMovements")));
            // The path carries the stock row's id and not the variant's, because one variant can
            // have a row in several warehouses.
            const QString expected = QStringLiteral("/s/inventory/") + QString::number(row->id) + QStringLiteral("/movements");
            QVERIFY2(CustomerTestScope::waitUntil([&] { return f.location() == expected; }), qPrintable(f.location()));
            const RoutePage top = appRouterProvider(f.customer->scope())->topPage();
            QCOMPARE(top.screen, QStringLiteral("MovementsScreen"));
            QCOMPARE(top.args.value(QStringLiteral("stockRowId")).toLongLong(), row->id);
            // The row travels with the route as a StockRow itself and not as a map, and it must
            // equal the row that was opened. The id is passed beside it as an argument of its own.
            const QVariant extra = top.args.value(QStringLiteral("stockRow"));
            QVERIFY(extra.metaType() == QMetaType::fromType<StockRow>());
            QCOMPARE(extra.value<StockRow>(), *row);
        }
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // By keyboard: Tab reaches the chips, Enter toggles one; Tab reaches a row, Enter
    // opens its sheet and Esc closes it; Enter on the scan button opens the scanner
    // and Esc closes it without a lookup.
    void theScreenByKeyboard()
    {
        InventoryPage f;
        QVERIFY(f.open());
        QQuickWindow *window = f.window();
        // Presses Tab at most 30 times and stops as soon as the target has the focus, so an item
        // that cannot be reached gives false and not an endless loop. No key is sent if the target
        // already has the focus.
        auto tabTo = [&](QQuickItem *target) {
            for (int i = 0; i < 30 && window->activeFocusItem() != target; ++i)
                QTest::keyClick(window, Qt::Key_Tab);
            return window->activeFocusItem() == target;
        };
        QQuickItem *low = f.item(QStringLiteral("inventoryLowChip"));
        QVERIFY(tabTo(low));
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.listQueries().last() == QStringLiteral("low=1&page=1"); }));
        QVERIFY(low->property("selected").toBool());
        // A single Tab must lead from the low chip straight to the out chip, so this checks the
        // focus order and not only that the chip can be reached. Space is used here and Return
        // above, as both keys have to work.
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), f.item(QStringLiteral("inventoryOutChip")));
        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.listQueries().last() == QStringLiteral("out=1&page=1"); }));
        // The two flags exclude each other by keyboard just as they do by mouse.
        QVERIFY(!low->property("selected").toBool());
        QVERIFY(f.click(QStringLiteral("inventoryClear")));
        QVERIFY(f.waitShown(QStringLiteral("stockTile")));
        QVERIFY(CustomerTestScope::waitForRest(window));

        // Fetched only after the cleared list has come to rest, since a reload may replace the
        // tiles and leave an earlier pointer pointing at one that is gone.
        QQuickItem *tap = f.item(QStringLiteral("stockTileTap"));
        QVERIFY(tabTo(tap));
        f.pictures(QStringLiteral("seller-inventory-keyboard"));
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(f.waitShown(QStringLiteral("stockRowMovements")));
        QVERIFY(CustomerTestScope::waitForRest(window));
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(f.sheetGone(QStringLiteral("stockRowMovements")));
        QVERIFY(f.waitShown(QStringLiteral("stockTile")));

        QQuickItem *scan = f.item(QStringLiteral("inventoryScan"));
        QVERIFY(tabTo(scan));
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(f.waitShown(QStringLiteral("scannerClose")));
        QVERIFY(CustomerTestScope::waitForRest(window));
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("scannerClose")); }));
        QVERIFY(!f.state()->busy());
        // Neither opening the scanner nor leaving it with Esc may send a lookup, and the count
        // covers the whole test.
        QCOMPARE(f.server.requestsTo("GET", QStringLiteral("/seller/inventory/lookup")).size(), 0);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }
};

// A class with Q_OBJECT declared in a .cpp file needs moc's output included in that same file,
// after the class. Without the include on the next line its meta-object would be undefined and the
// test would not link.
KELVARO_TEST(TestInventoryScreen)
#include "test_inventory_screen.moc"

// The product list's tile and the plan usage bar: what they show worked out from list
// rows and plans (by tables), the tile and the bar drawn offscreen and driven by mouse
// and keyboard in both themes, and the sample shop's plan hooks and orders-only member.
#include "kelvaro_test.h"

#include "await_task.h"
#include "core/auth/auth_controller.h"
#include "core/theme/app_colors.h"
#include "core/theme/theme_mode_controller.h"
#include "customer_test_scope.h"
#include "features/seller/products/data/seller_products_repository.h"
#include "features/seller/products/widgets/product_tile.h"
#include "features/seller/state/seller_abilities.h"
#include "screen_driver.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

namespace {
// Turns a JSON literal into a list item the same way for each test. A literal that doesn't parse
// ends the run through qFatal with its text, so a typo in a row can't pass as a product with blank
// fields.
SpListItem tileItem(const QByteArray &json)
{
    const std::optional<JsonValue> value = Json::parse(json);
    if (!value)
        qFatal("bad test JSON: %s", json.constData());
    return SpListItem::fromJson(*value);
}

// The reached flag is passed in and not worked out from used and limit, so a test can build plans
// where they disagree, such as 5 used of 25 with reached set. A nullopt limit leaves the plan
// without one.
SpPlan tilePlan(std::optional<qint64> limit, qint64 used, bool reached)
{
    SpPlan plan;
    plan.limit = limit;
    plan.used = used;
    plan.reached = reached;
    return plan;
}

// Goes through actionName so that expected menus can be written as plain string lists, and a
// failed compare prints names instead of enum numbers.
QStringList tileActionNames(const QList<SpRowAction> &actions)
{
    QStringList out;
    for (SpRowAction action : actions)
        out << SpProductTile::actionName(action);
    return out;
}

// The stock line's expected colours in theTileDrawn: green for a row in stock, red for one out of
// stock. The plan bar has a red of its own (#DC2626 in thePlanBar_data), so the two can't be
// shared.
const QColor kTileGreen("#047857");
const QColor kTileRed("#E11D48");

// A rich row: a rejected product with variants at two prices, codes, a category, a
// page and a refusal.
const QByteArray kRejectedRow = R"({"id": 41, "name": "گوشی نمونه با نام بلند برای دو خط متن که باید کوتاه شود", "sku": "NK-128",
    "status": "rejected", "rejection_reason": "تصویر اصلی واضح نیست.", "price": 12000000, "min_price": 11000000,
    "max_price": 14500000, "in_stock": true, "total_stock": 12, "variants_count": 3,
    "category": {"id": 7, "name": "گوشی موبایل"}, "url": "https://zendavo.ir/p/nk-128"})";
// Has no lowest or highest price, so the tile falls back to the single price with its compare
// price. It also lets the server allow duplicating, which theRowMenu expects to be ignored for an
// offer.
const QByteArray kOfferRow = R"({"id": 42, "name": "هدفون بی‌سیم", "type": "offer", "kind": "offer", "status": "published",
    "status_label": "منتشر شده", "price": 3500000, "compare_price": 4000000, "in_stock": false, "total_stock": 0,
    "master_id": 900, "actions": {"duplicate": true}})";
// Carries zero stock and in_stock false on purpose: a digital product must still not count as out
// of stock.
const QByteArray kDigitalRow = R"({"id": 43, "name": "کتاب الکترونیکی", "status": "draft", "is_digital": true, "price": 900000,
    "in_stock": false, "total_stock": 0})";

// A page with a column of tiles and a plan bar under them; each tile counts what it
// emits.
struct TilePage : SampleScreen {
    // Signs in before open() loads any QML, as the account that theSampleShopsMembers_data lists
    // as the owner.
    TilePage() { customer->signIn(QStringLiteral("09120000002"), true); }

    // Builds the QML text for the asked number of tiles and shows it; with 0 tiles the bar stands
    // alone. The result is false when the page doesn't load or the window doesn't come to rest, so
    // callers wrap it in QVERIFY.
    bool open(int tiles = 1, QSize size = QSize(1280, 860))
    {
        QByteArray tileDeclarations;
        // Each tile gets its index written into its own text: for i = 1 the replace turns every %1
        // into 1, giving the name "tile1" and handlers that append 1. One shared list can
        // therefore tell which tile emitted, and in what order.
        for (int i = 0; i < tiles; ++i)
            tileDeclarations += QByteArray(R"(
                SellerProductTile {
                    objectName: "tile%1"
                    width: parent.width
                    longPressEnabled: true
                    menuEnabled: true
                    mayManageStock: true
                    onTapped: root.taps = root.taps.concat([%1])
                    onLongPressed: root.presses = root.presses.concat([%1])
                    onActionChosen: action => root.actions = root.actions.concat([action])
                })").replace("%1", QByteArray::number(i));
        // The handlers assign a new array made by concat rather than pushing into the old one. The
        // upgrades counter is declared on the bar itself, so it is read from "bar" and not from
        // the root as taps, presses and actions are.
        const QByteArray body = R"(
            property var taps: []
            property var presses: []
            property var actions: []
            Column {
                objectName: "tileColumn"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 24
                spacing: 12)" + tileDeclarations + R"(
                PlanUsageBar {
                    objectName: "bar"
                    width: parent.width
                    property int upgrades: 0
                    onUpgradeClicked: upgrades += 1
                }
            }
        )";
        // The wait runs only when the page was shown, because && stops at a failed show().
        return show(body, size) && CustomerTestScope::waitForRest(customer->window());
    }
    // Gives nullptr when no tile has that index, since qobject_cast passes a null pointer through.
    QQuickItem *tile(int i = 0) const { return qobject_cast<QQuickItem *>(customer->find(QStringLiteral("tile%1").arg(i))); }
    void setRow(int i, const SpListItem &item)
    {
        set(QStringLiteral("tile%1").arg(i), "modelData", SpProductTile::row(item));
        // The new map changes texts and heights, which are laid out at the next polish. Waiting
        // here keeps later reads of sizes and positions from seeing the old layout; tests then
        // call waitForRest for anything still moving.
        QQuickTest::qWaitForPolish(customer->window());
    }
    // A named part of one tile (the first on show inside it).
    QQuickItem *part(int i, const QString &name) const
    {
        // If the tile doesn't exist this is null and nothing matches, because the parent walk
        // below stops before it reaches a null parent. The answer is then nullptr, the same as for
        // a part that isn't on show.
        QQuickItem *holder = tile(i);
        // The tiles repeat the same object names, so a search by name finds parts of all of them.
        // Each hit is climbed through its visual parents, and the first whose chain contains this
        // tile wins. Tests also use the nullptr answer to prove that a part is hidden.
        for (QQuickItem *item : shown(name))
            for (QQuickItem *up = item; up; up = up->parentItem())
                if (up == holder)
                    return item;
        return nullptr;
    }
    // Works like part() but gathers every match, in the order shown() gives them. With another
    // property name it reads that property as text instead.
    QStringList partTexts(int i, const QString &name, const char *property = "text") const
    {
        QStringList out;
        QQuickItem *holder = tile(i);
        for (QQuickItem *item : shown(name))
            for (QQuickItem *up = item; up; up = up->parentItem())
                if (up == holder) {
                    out << item->property(property).toString();
                    // Leaves only the climb through the parents; the outer loop goes on to the
                    // next item.
                    break;
                }
        return out;
    }
    // Reads one of the page's taps, presses or actions. An unknown name gives an empty list, not
    // an error, so a misspelt one would look like a signal that was never emitted.
    QVariantList list(const char *name) const { return root()->property(name).toList(); }
    QPoint middleOf(QQuickItem *item) const
    {
        // Scene coordinates are the window's own, which is what the QTest mouse functions expect
        // along with the window.
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // The window's focus moved onto the tile's tap area.
    bool focusTile(int i)
    {
        QQuickItem *tap = part(i, QStringLiteral("sellerProductTileTap"));
        if (!tap)
            return false;
        // The Tab reason makes this count as focus that arrived by keyboard. Callers check the
        // result before sending keys, because a key goes to whatever item holds the focus.
        tap->forceActiveFocus(Qt::TabFocusReason);
        return tap->hasActiveFocus();
    }
    // The labels of the options sheet on show, in order.
    QStringList optionLabels() const
    {
        // Options are looked up as option0, option1 and so on until one is missing, so the list
        // keeps the sheet's order and its length is the number of entries.
        QStringList out;
        // Only the first non-empty text inside an option is taken as its label; the break skips
        // any further text in the same option. The class is tested by its name because QQuickText
        // is not a public Qt type.
        for (int i = 0; QQuickItem *option = item(QStringLiteral("option%1").arg(i)); ++i)
            for (QQuickItem *child : option->findChildren<QQuickItem *>())
                if (child->inherits("QQuickText") && !child->property("text").toString().isEmpty()) {
                    out << child->property("text").toString();
                    break;
                }
        return out;
    }
    bool sheetOpen()
    {
        // The title shows up while the sheet may still be moving, so the window must also come to
        // rest before labels are read or keys are sent.
        return waitShown(QStringLiteral("sheetTitle")) && CustomerTestScope::waitForRest(customer->window());
    }
    bool sheetClosed()
    {
        // Polls for the title to go, since closing may take some time after the key that asked for
        // it.
        return CustomerTestScope::waitUntil([&] { return !visible(QStringLiteral("sheetTitle")); });
    }
};
} // namespace

// Qt Test runs the private slots in order and calls each one once per row of the slot with the
// same name plus _data. The drawn tests each build their own page or sample screen, so no row
// depends on what an earlier one left behind.
class TestProductTile : public QObject {
    Q_OBJECT
private slots:
    // Status tone, codes, price range and stock from one list row each.
    void whatTheTileShows_data()
    {
        // The column names and types must match the QFETCH lines of whatTheTileShows; a mismatch
        // shows up only when the test runs, not when it compiles.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QStringList>("facts");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<bool>("out");
        // Stands for "no range": the test folds a missing price range into a null string before
        // comparing.
        const QString noRange;
        // The range is shown at a tenth of the row's numbers: min_price 11000000 becomes ۱٬۱۰۰٬۰۰۰
        // and max_price 14500000 becomes ۱٬۴۵۰٬۰۰۰. The code's digits turn Persian, and the marks
        // U+2066 and U+2069 around it keep it left to right inside right-to-left text.
        QTest::newRow("rejected, codes, range")
            << kRejectedRow << "danger"
            << QStringList{QStringLiteral("کد \u2066NK-۱۲۸\u2069"), QStringLiteral("۳ تنوع"), QStringLiteral("گوشی موبایل")}
            << QStringLiteral("۱٬۱۰۰٬۰۰۰ تا ۱٬۴۵۰٬۰۰۰ تومان") << QStringLiteral("موجودی ۱۲") << false;
        // A published row would have the tone "success", as the next case shows; the server's
        // status_color replaces it. The row has no in_stock, yet a total of 3 is enough not to be
        // out of stock.
        QTest::newRow("server colour wins") << QByteArray(R"({"status": "published", "status_color": "blue", "total_stock": 3})")
                                            << "blue" << QStringList() << noRange << QStringLiteral("موجودی ۳") << false;
        // in_stock wins over a total of 0: the tile prints the zero but does not call the product
        // out of stock.
        QTest::newRow("published") << QByteArray(R"({"status": "published", "in_stock": true, "total_stock": 0})") << "success"
                                   << QStringList() << noRange << QStringLiteral("موجودی ۰") << false;
        // The same total of 0 without in_stock does mean out of stock, and the wording changes
        // from a number to "ناموجود".
        QTest::newRow("pending, out of stock") << QByteArray(R"({"status": "pending", "total_stock": 0})") << "warning"
                                               << QStringList() << noRange << QStringLiteral("ناموجود") << true;
        // A total below zero is handled like zero, so -2 is never printed as a stock count.
        QTest::newRow("negative stock") << QByteArray(R"({"status": "draft", "total_stock": -2})") << "gray" << QStringList()
                                        << noRange << QStringLiteral("ناموجود") << true;
        // Being digital is decided before the stock numbers are looked at: total 0 and in_stock
        // false still give the digital text and out = false.
        QTest::newRow("digital") << kDigitalRow << "gray" << QStringList() << noRange << QStringLiteral("دیجیتال") << false;
        // A single variant is not worth a fact, and 50000 to 50000 is no range, so neither is
        // shown.
        QTest::newRow("one variant, equal prices, empty code")
            << QByteArray(R"({"status": "archived", "sku": "", "variants_count": 1, "min_price": 50000, "max_price": 50000,
                             "total_stock": 4})")
            << "gray" << QStringList() << noRange << QStringLiteral("موجودی ۴") << false;
        // A range needs both ends. The category here is a bare number and yields no fact, while
        // the variant count, missing as a field, is taken from the length of the variants list: 2.
        QTest::newRow("only a lowest price") << QByteArray(R"({"status": "published", "min_price": 50000, "total_stock": 1,
                                                                "category": 7, "variants": [{"id": 1}, {"id": 2}]})")
                                             << "success" << QStringList{QStringLiteral("۲ تنوع")} << noRange
                                             << QStringLiteral("موجودی ۱") << false;
    }
    void whatTheTileShows()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, tone);
        QFETCH(QStringList, facts);
        QFETCH(QString, range);
        QFETCH(QString, stock);
        QFETCH(bool, out);
        const SpListItem item = tileItem(json);
        QCOMPARE(SpProductTile::statusTone(item), tone);
        QCOMPARE(SpProductTile::facts(item), facts);
        QCOMPARE(SpProductTile::priceRange(item.row).value_or(QString()), range);
        QCOMPARE(SpProductTile::stockText(item), stock);
        QCOMPARE(SpProductTile::outOfStock(item), out);

        // QML sees only this map, so its values must agree with the single functions checked
        // above.
        const QVariantMap row = SpProductTile::row(item);
        QCOMPARE(row.value(QStringLiteral("statusTone")).toString(), tone);
        QCOMPARE(row.value(QStringLiteral("priceRange")).toString(), range);
        QCOMPARE(row.value(QStringLiteral("stockText")).toString(), stock);
        const QVariantList chips = row.value(QStringLiteral("chips")).toList();
        QCOMPARE(chips.first().toMap().value(QStringLiteral("label")).toString(), item.row.statusLabel);
        // The status chip always comes first, then one more for an offer and one more for a
        // digital product. The digital row, for example, has 1 + 0 + 1 = 2 chips.
        QCOMPARE(chips.size(), 1 + int(item.isOffer()) + int(item.isDigital));
    }

    // The chips after the status, the compare price and the refusal.
    void chipsAndRefusal()
    {
        const QVariantMap offer = SpProductTile::row(tileItem(kOfferRow));
        QStringList labels, tones;
        for (const QVariant &chip : offer.value(QStringLiteral("chips")).toList()) {
            labels << chip.toMap().value(QStringLiteral("label")).toString();
            tones << chip.toMap().value(QStringLiteral("tone")).toString();
        }
        QCOMPARE(labels, (QStringList{QStringLiteral("منتشر شده"), QStringLiteral("پیشنهاد فروش")}));
        QCOMPARE(tones, (QStringList{QStringLiteral("success"), QStringLiteral("info")}));
        // The map carries the compare price as the row has it, not divided by ten; the division
        // seen in the price range belongs to the text.
        QCOMPARE(offer.value(QStringLiteral("comparePrice")).toLongLong(), 4000000);
        QCOMPARE(offer.value(QStringLiteral("rejection")).toString(), QString());

        const QVariantMap digital = SpProductTile::row(tileItem(kDigitalRow));
        const QVariantList chips = digital.value(QStringLiteral("chips")).toList();
        QCOMPARE(chips.last().toMap().value(QStringLiteral("label")).toString(), QStringLiteral("دیجیتال"));
        QCOMPARE(chips.last().toMap().value(QStringLiteral("tone")).toString(), QStringLiteral("accent"));
        // No compare price has to reach QML as null and not as 0, which would be a price like any
        // other.
        QVERIFY(digital.value(QStringLiteral("comparePrice")).isNull());

        QCOMPARE(SpProductTile::row(tileItem(kRejectedRow)).value(QStringLiteral("rejection")).toString(),
                 QStringLiteral("دلیل رد: تصویر اصلی واضح نیست."));
        QCOMPARE(SpProductTile::rejectionText(tileItem(R"({"rejection_reason": ""})").row), QString());
    }

    // The row menu's entries, in order, each when it applies.
    void theRowMenu_data()
    {
        // Each row names the whole menu in order, so an entry that is added, lost or moved fails
        // the compare.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("mayManageStock");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("editLabel");
        const QString edit = QStringLiteral("ویرایش");
        // With no "actions" object in the row, duplicate and delete are offered: what the server
        // doesn't mention counts as allowed.
        QTest::newRow("own product") << QByteArray(R"({"id": 1})") << true
                                     << QStringList{"edit", "duplicate", "price", "stock", "delete"} << edit;
        // A page address adds "view", placed just before "delete", which stays last.
        QTest::newRow("with a page") << kRejectedRow << true
                                     << QStringList{"edit", "duplicate", "price", "stock", "view", "delete"} << edit;
        // An offer never gets "duplicate", even though this row's actions allow it, and its edit
        // entry has a label of its own.
        QTest::newRow("offer allowed to duplicate") << kOfferRow << true << QStringList{"edit", "price", "stock", "delete"}
                                                    << QStringLiteral("ویرایش پیشنهاد");
        // Quick stock needs both the ability and a product that has stock, so a digital one loses
        // it although mayManageStock is true.
        QTest::newRow("digital") << kDigitalRow << true << QStringList{"edit", "duplicate", "price", "delete"} << edit;
        QTest::newRow("no stock ability") << QByteArray(R"({"id": 1})") << false
                                          << QStringList{"edit", "duplicate", "price", "delete"} << edit;
        // Two sources narrow the menu here: the server's false flags remove "duplicate" and
        // "delete", and the missing ability removes "stock". Edit and price are what remains.
        QTest::newRow("server forbids") << QByteArray(R"({"id": 1, "url": "", "actions": {"duplicate": false, "delete": false}})")
                                        << false << QStringList{"edit", "price"} << edit;
    }
    void theRowMenu()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, mayManageStock);
        QFETCH(QStringList, actions);
        QFETCH(QString, editLabel);
        const SpListItem item = tileItem(json);
        const QList<SpRowAction> menu = SpProductTile::menu(item, mayManageStock);
        QCOMPARE(tileActionNames(menu), actions);
        QCOMPARE(SpProductTile::actionLabel(SpRowAction::edit, item), editLabel);
        // The tile reports the chosen entry to QML by name, so each name has to lead back to the
        // same action.
        for (SpRowAction action : menu)
            QCOMPARE(SpProductTile::actionOf(SpProductTile::actionName(action)), std::optional<SpRowAction>(action));
        // An unknown name gives nullopt and does not fall back to some default action.
        QCOMPARE(SpProductTile::actionOf(QStringLiteral("remove")), std::nullopt);
    }

    // The plan bar's ratio, colour, text and upgrade button.
    void thePlanBar_data()
    {
        // Held as a QVariant so that an invalid one can stand for a plan without a limit; the test
        // turns it into an optional.
        QTest::addColumn<QVariant>("limit");
        QTest::addColumn<qint64>("used");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("upgrade");
        const QColor green("#047857"), amber("#D97706"), red("#DC2626");
        QTest::newRow("room left") << QVariant(25) << qint64(10) << false << 0.4 << green
                                   << QStringLiteral("۱۰ از ۲۵ محصول و پیشنهاد") << false;
        // A limit of 1000 allows a ratio just under the threshold: 799 / 1000 = 0.799 is still
        // green and without the button.
        QTest::newRow("just under 80 %") << QVariant(1000) << qint64(799) << false << 0.799 << green
                                         << QStringLiteral("۷۹۹ از ۱٬۰۰۰ محصول و پیشنهاد") << false;
        // The threshold itself counts as near: 20 / 25 = 0.8 turns the bar amber and brings the
        // upgrade button.
        QTest::newRow("at 80 %") << QVariant(25) << qint64(20) << false << 0.8 << amber
                                 << QStringLiteral("۲۰ از ۲۵ محصول و پیشنهاد") << true;
        QTest::newRow("reached") << QVariant(25) << qint64(25) << true << 1.0 << red << QStringLiteral("سقف پلن پر شده است (۲۵ از ۲۵)")
                                 << true;
        // 31 / 25 would be 1.24, but the ratio stops at 1.0 so the line can't outgrow its track.
        // The text keeps the true numbers, and without the reached flag the colour stays amber.
        QTest::newRow("over the limit") << QVariant(25) << qint64(31) << false << 1.0 << amber
                                        << QStringLiteral("۳۱ از ۲۵ محصول و پیشنهاد") << true;
        // Shows which input drives what: red and the "full" text follow the reached flag, while
        // the button follows the ratio, and 5 / 25 = 0.2 is too low for it.
        QTest::newRow("reached below 80 %") << QVariant(25) << qint64(5) << true << 0.2 << red
                                            << QStringLiteral("سقف پلن پر شده است (۵ از ۲۵)") << false;
        // A limit of 0 gives the ratio 0 instead of a division by zero. It is still a limit, so
        // the bar is shown.
        QTest::newRow("limit 0") << QVariant(0) << qint64(3) << false << 0.0 << green
                                 << QStringLiteral("۳ از ۰ محصول و پیشنهاد") << false;
        // The colour, ratio and text functions cope with a missing limit, printing it as ۰, but
        // shown() is false for such a plan.
        QTest::newRow("no limit") << QVariant() << qint64(4) << false << 0.0 << green
                                  << QStringLiteral("۴ از ۰ محصول و پیشنهاد") << false;
    }
    void thePlanBar()
    {
        QFETCH(QVariant, limit);
        QFETCH(qint64, used);
        QFETCH(bool, reached);
        QFETCH(double, ratio);
        QFETCH(QColor, color);
        QFETCH(QString, text);
        QFETCH(bool, upgrade);
        const SpPlan plan = tilePlan(limit.isValid() ? std::optional<qint64>(limit.toLongLong()) : std::nullopt, used, reached);
        // Compared with a tolerance because quotients such as 799 / 1000 have no exact binary
        // form.
        QVERIFY(qAbs(SpPlanUsage::ratio(plan) - ratio) < 1e-9);
        QCOMPARE(SpPlanUsage::color(plan), color);
        QCOMPARE(SpPlanUsage::text(plan), text);
        QCOMPARE(SpPlanUsage::showsUpgrade(plan), upgrade);
        QCOMPARE(SpPlanUsage::shown(plan), limit.isValid());
        QVERIFY(!SpPlanUsage::shown(std::nullopt));

        // QML hands the plan over as a map and gets the same back.
        QCOMPARE(SpPlanUsage::planOf(SpPlanUsage::map(plan)), std::optional<SpPlan>(plan));
        SpProductTiles tiles;
        const QVariantMap shown = tiles.planBar(SpPlanUsage::map(plan));
        QCOMPARE(shown.value(QStringLiteral("text")).toString(), text);
        QCOMPARE(shown.value(QStringLiteral("upgrade")).toBool(), upgrade);
        QCOMPARE(shown.value(QStringLiteral("color")).value<QColor>(), color);
        // Anything that isn't a plan map, be it an unset value or a plain number, gives an empty
        // map, so the bar can ask before its plan has been set.
        QVERIFY(tiles.planBar(QVariant()).isEmpty());
        QVERIFY(tiles.planBar(QVariant(12)).isEmpty());
    }

    // Drawn: the parts of a rich row, then the selection look and the busy look.
    void theTileDrawn()
    {
        TilePage f;
        QVERIFY(f.open(2));
        f.setRow(0, tileItem(kRejectedRow));
        f.setRow(1, tileItem(kOfferRow));
        QVERIFY(CustomerTestScope::waitForRest(f.customer->window()));

        // This row brings no status_label, so the chip's text comes from the status itself.
        QCOMPARE(f.partTexts(0, QStringLiteral("badgeChipLabel")), QStringList{QStringLiteral("رد شده")});
        QCOMPARE(f.partTexts(1, QStringLiteral("badgeChipLabel")),
                 (QStringList{QStringLiteral("منتشر شده"), QStringLiteral("پیشنهاد فروش")}));
        QCOMPARE(f.partTexts(0, QStringLiteral("sellerProductTileFact")).size(), 3);
        QCOMPARE(f.partTexts(0, QStringLiteral("sellerProductTileRange")),
                 QStringList{QStringLiteral("۱٬۱۰۰٬۰۰۰ تا ۱٬۴۵۰٬۰۰۰ تومان")});
        // The range and the single price exclude each other: tile 0 has 11000000 to 14500000 and
        // so shows no single price.
        QVERIFY(!f.part(0, QStringLiteral("sellerProductTilePrice")));
        // Without a range: the price with the struck-through compare price.
        QVERIFY(f.part(1, QStringLiteral("sellerProductTilePrice")));
        QVERIFY(f.part(1, QStringLiteral("priceOld")));
        QVERIFY(!f.part(1, QStringLiteral("sellerProductTileRange")));
        QCOMPARE(f.partTexts(1, QStringLiteral("sellerProductTileStock")), QStringList{QStringLiteral("ناموجود")});
        QCOMPARE(f.part(0, QStringLiteral("sellerProductTileStock"))->property("color").value<QColor>(), kTileGreen);
        QCOMPARE(f.part(1, QStringLiteral("sellerProductTileStock"))->property("color").value<QColor>(), kTileRed);
        QCOMPARE(f.partTexts(0, QStringLiteral("noteBoxText")), QStringList{QStringLiteral("دلیل رد: تصویر اصلی واضح نیست.")});
        QVERIFY(!f.part(1, QStringLiteral("sellerProductTileRejection")));
        // The name: at most two lines, cut short.
        QQuickItem *name = f.part(0, QStringLiteral("sellerProductTileName"));
        QCOMPARE(name->property("maximumLineCount").toInt(), 2);
        QVERIFY(f.part(0, QStringLiteral("sellerProductTileMenu")));
        QVERIFY(!f.part(0, QStringLiteral("sellerProductTileMark")));
        QVERIFY(!f.part(0, QStringLiteral("sellerProductTileOutline")));
        // The picture's place: 64 square, with its fallback while there is none.
        QQuickItem *image = f.part(1, QStringLiteral("sellerProductTileImage"));
        QCOMPARE(image->width(), 64.0);
        QCOMPARE(image->height(), 64.0);
        // Nothing overlaps once a row's map has been replaced in place: the chips under
        // the name, the price under the chips, the compare price over the price.
        auto top = [](QQuickItem *item) { return item->mapToScene(QPointF()).y(); };
        // Scene y grows downwards, so top(a) >= bottom(b) below means that a starts where b ends
        // or lower.
        auto bottom = [](QQuickItem *item) { return item->mapToScene(QPointF(0, item->height())).y(); };
        QQuickItem *tags = f.part(1, QStringLiteral("sellerProductTileTags"));
        QQuickItem *price = f.part(1, QStringLiteral("sellerProductTilePrice"));
        // Checked first because a row of chips with no height would pass the comparisons that
        // follow without being laid out at all.
        QVERIFY(tags->height() > 0);
        QVERIFY(top(tags) >= bottom(f.part(1, QStringLiteral("sellerProductTileName"))));
        QVERIFY(top(price) >= bottom(tags));
        QVERIFY(top(f.part(1, QStringLiteral("priceLine"))) >= bottom(f.part(1, QStringLiteral("priceDiscountRow"))));
        QVERIFY(bottom(price) <= bottom(f.tile(1)));
        f.pictures(QStringLiteral("seller-product-tiles"));

        // Selection mode: a mark on every tile, no menu; the selected one outlined and tinted.
        f.set(QStringLiteral("tile0"), "selecting", true);
        f.set(QStringLiteral("tile1"), "selecting", true);
        f.set(QStringLiteral("tile0"), "selected", true);
        QVERIFY(CustomerTestScope::waitForRest(f.customer->window()));
        QCOMPARE(f.shown(QStringLiteral("sellerProductTileMark")).size(), 2);
        // The mark first in reading order (at the right), before the picture.
        for (int i : {0, 1})
            QVERIFY(f.part(i, QStringLiteral("sellerProductTileMark"))->mapToScene(QPointF()).x()
                    > f.part(i, QStringLiteral("sellerProductTileImage"))->mapToScene(QPointF()).x());
        QCOMPARE(f.part(0, QStringLiteral("sellerProductTileMark"))->property("name").toString(), QStringLiteral("check_circle"));
        QCOMPARE(f.part(1, QStringLiteral("sellerProductTileMark"))->property("name").toString(),
                 QStringLiteral("radio_button_unchecked"));
        // Searches the whole window, so this covers the menus of both tiles at once.
        QVERIFY(!f.visible(QStringLiteral("sellerProductTileMenu")));
        QVERIFY(f.part(0, QStringLiteral("sellerProductTileOutline")));
        QVERIFY(!f.part(1, QStringLiteral("sellerProductTileOutline")));
        QVERIFY(f.tile(0)->property("cardColor").value<QColor>() != f.tile(1)->property("cardColor").value<QColor>());
        f.pictures(QStringLiteral("seller-product-tiles-selecting"));

        // Busy: a spinner in place of the menu; a tap opens nothing, the menu stays
        // shut, and in selection mode a tap still toggles.
        f.set(QStringLiteral("tile0"), "selecting", false);
        f.set(QStringLiteral("tile1"), "selecting", false);
        f.set(QStringLiteral("tile0"), "busy", true);
        // (The spinner turns: the window does not come to rest.)
        QVERIFY(QQuickTest::qWaitForPolish(f.customer->window()));
        QVERIFY(f.part(0, QStringLiteral("sellerProductTileBusy")));
        QVERIFY(!f.part(0, QStringLiteral("sellerProductTileMenu")));
        QVERIFY(f.part(1, QStringLiteral("sellerProductTileMenu")));
        QVERIFY(f.click(f.part(0, QStringLiteral("sellerProductTileName"))));
        QVERIFY(f.focusTile(0));
        QTest::keyClick(f.customer->window(), Qt::Key_Menu);
        // That nothing opens can only be seen after giving the sheet time to appear, hence a fixed
        // wait before the checks.
        CustomerTestScope::settle(200);
        QVERIFY(!f.visible(QStringLiteral("sheetTitle")));
        QVERIFY(f.list("taps").isEmpty());
        // busy is still on: the same tile that just ignored a click now has to react, since
        // selecting doesn't open the product.
        f.set(QStringLiteral("tile0"), "selecting", true);
        QTest::keyClick(f.customer->window(), Qt::Key_Return);
        // Comparing the whole list, and not just its last entry, also proves that the click made
        // while busy wasn't reported late.
        QCOMPARE(f.list("taps"), QVariantList{0});
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Texts of the tile and the bar read at 4.5:1 on their own backgrounds in both
    // themes, selected or not.
    void coloursReadInBothThemes()
    {
        TilePage f;
        QVERIFY(f.open(2));
        f.setRow(0, tileItem(kRejectedRow));
        f.setRow(1, tileItem(kOfferRow));
        // A full plan puts the bar in its "reached" state for both themes.
        f.set(QStringLiteral("bar"), "plan", SpPlanUsage::map(tilePlan(25, 25, true)));
        // Tile 0 has the in-stock colour and tile 1 the out-of-stock one, so the loops check both
        // on each background: 2 themes x 2 selection states x 2 tiles make 8 pairs, plus the bar
        // once per theme.
        for (ThemeMode theme : {ThemeMode::Light, ThemeMode::Dark}) {
            QVERIFY(f.customer->setTheme(theme));
            for (bool selected : {false, true}) {
                f.set(QStringLiteral("tile0"), "selected", selected);
                f.set(QStringLiteral("tile1"), "selected", selected);
                // Colours are read only after the window rests, so that a change of theme or
                // selection has finished and no in-between shade is measured.
                QVERIFY(CustomerTestScope::waitForRest(f.customer->window()));
                for (int i : {0, 1}) {
                    const QColor card = f.tile(i)->property("cardColor").value<QColor>();
                    const QColor stock = f.part(i, QStringLiteral("sellerProductTileStock"))->property("color").value<QColor>();
                    QVERIFY2(AppColors::contrastOf(stock, card) >= 4.5,
                             qPrintable(stock.name() + QStringLiteral(" on ") + card.name()));
                }
            }
            QQuickItem *bar = f.item(QStringLiteral("bar"));
            const QColor text = f.item(QStringLiteral("planUsageText"))->property("color").value<QColor>();
            QVERIFY2(AppColors::contrastOf(text, bar->property("color").value<QColor>()) >= 4.5, qPrintable(text.name()));
        }
    }

    // Mouse and keyboard: a click or Enter taps; Ctrl+click, a right click, a long
    // press or Space is the long press; the menu opens from its button and the
    // context-menu key, lists the entries, and the one chosen comes back.
    void theTileByMouseAndKeyboard()
    {
        TilePage f;
        QVERIFY(f.open(1));
        f.setRow(0, tileItem(kRejectedRow));
        QVERIFY(CustomerTestScope::waitForRest(f.customer->window()));
        QQuickWindow *window = f.customer->window();
        QQuickItem *name = f.part(0, QStringLiteral("sellerProductTileName"));
        // Worked out once and reused for all the raw mouse events below. It stays valid because
        // the tile keeps its row and its place.
        const QPoint at = f.middleOf(name);

        QVERIFY(f.click(name));
        QCOMPARE(f.list("taps"), QVariantList{0});
        // The last argument is a delay in milliseconds before the event; it keeps the separate
        // clicks apart in time.
        QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, at, 600);
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at, 600);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at, 600);
        // Holds the button down long enough for a long press. The release that follows must not
        // add a tap, which the count of 1 below confirms.
        QTest::qWait(1200);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
        // One press each from Ctrl+click, the right click and the held button.
        QCOMPARE(f.list("presses").size(), 3);
        QCOMPARE(f.list("taps").size(), 1);

        QVERIFY(f.focusTile(0));
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(f.list("presses").size(), 4);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(f.list("taps").size(), 2);

        // Without a long press: Space taps, Ctrl+click and a right click do nothing.
        f.set(QStringLiteral("tile0"), "longPressEnabled", false);
        // The same key changes its meaning: with the long press off, Space falls back to a tap,
        // raising taps from 2 to 3 while presses stay at 4.
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(f.list("taps").size(), 3);
        QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, at, 600);
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at, 600);
        QCOMPARE(f.list("presses").size(), 4);

        // The context-menu key opens the menu over the tile, titled with the row's name.
        QVERIFY(f.focusTile(0));
        QTest::keyClick(window, Qt::Key_Menu);
        QVERIFY(f.sheetOpen());
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), tileItem(kRejectedRow).row.name);
        QCOMPARE(f.optionLabels(), (QStringList{QStringLiteral("ویرایش"), QStringLiteral("کپی"), QStringLiteral("تغییر سریع قیمت"),
                                                QStringLiteral("تغییر سریع موجودی"), QStringLiteral("مشاهده در سایت"),
                                                QStringLiteral("حذف")}));
        // Escape dismisses the sheet without a choice, so no action may be recorded; the later
        // check for exactly one action relies on that.
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(f.sheetClosed());
        QVERIFY(f.list("actions").isEmpty());

        // Without the stock ability the menu has no quick stock; the entry chosen by
        // keyboard comes back.
        f.set(QStringLiteral("tile0"), "mayManageStock", false);
        QVERIFY(f.click(QStringLiteral("sellerProductTileMenu")));
        QVERIFY(f.sheetOpen());
        QCOMPARE(f.optionLabels(), (QStringList{QStringLiteral("ویرایش"), QStringLiteral("کپی"), QStringLiteral("تغییر سریع قیمت"),
                                                QStringLiteral("مشاهده در سایت"), QStringLiteral("حذف")}));
        // The sheet opens with its first entry current, so two steps down go from edit over
        // duplicate to price, and Return picks that.
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(f.sheetClosed());
        // The choice may arrive after the sheet has gone, so it is waited for instead of read at
        // once.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.list("actions").isEmpty(); }));
        QCOMPARE(f.list("actions"), QVariantList{QStringLiteral("price")});

        // In selection mode, or without the menu, neither the button nor the key opens it.
        f.set(QStringLiteral("tile0"), "selecting", true);
        QVERIFY(!f.visible(QStringLiteral("sellerProductTileMenu")));
        QVERIFY(f.focusTile(0));
        QTest::keyClick(window, Qt::Key_Menu);
        f.set(QStringLiteral("tile0"), "selecting", false);
        f.set(QStringLiteral("tile0"), "menuEnabled", false);
        QVERIFY(!f.visible(QStringLiteral("sellerProductTileMenu")));
        QVERIFY(f.focusTile(0));
        QTest::keyClick(window, Qt::Key_Menu);
        CustomerTestScope::settle(300);
        QVERIFY(!f.visible(QStringLiteral("sheetTitle")));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The bar drawn: its text, the line filled to the ratio, the upgrade button from
    // 80 % on, which reports its click.
    void theBarDrawn_data()
    {
        // All rows share the limit of 25 set in the test: 10 gives 0.4, 22 gives 0.88 and 25 gives
        // 1.0, so only the first stays under the 80 % that brings the button.
        QTest::addColumn<qint64>("used");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<bool>("upgrade");
        QTest::newRow("room") << qint64(10) << false << false;
        QTest::newRow("near") << qint64(22) << false << true;
        QTest::newRow("full") << qint64(25) << true << true;
    }
    void theBarDrawn()
    {
        QFETCH(qint64, used);
        QFETCH(bool, reached);
        QFETCH(bool, upgrade);
        TilePage f;
        // No tiles: the bar is the only thing in the column.
        QVERIFY(f.open(0));
        const SpPlan plan = tilePlan(25, used, reached);
        f.set(QStringLiteral("bar"), "plan", SpPlanUsage::map(plan));
        QVERIFY(CustomerTestScope::waitForRest(f.customer->window()));
        QCOMPARE(f.text(QStringLiteral("planUsageText")), SpPlanUsage::text(plan));
        QQuickItem *line = f.item(QStringLiteral("planUsageLine"));
        QQuickItem *fill = f.item(QStringLiteral("appProgressFill"));
        // Both pointers are used right below, so a missing item must end the test here instead of
        // crashing it.
        QVERIFY(line && fill);
        QCOMPARE(line->height(), 5.0);
        // Allows less than one pixel of difference for rounding. With 10 of 25 used, the fill must
        // be 0.4 of the line's width.
        QVERIFY(qAbs(fill->width() - line->width() * SpPlanUsage::ratio(plan)) < 1);
        QCOMPARE(fill->property("color").value<QColor>(), SpPlanUsage::color(plan));
        // Filled from the reading start: the right.
        QVERIFY(qAbs(fill->mapToScene(QPointF(fill->width(), 0)).x() - line->mapToScene(QPointF(line->width(), 0)).x()) < 1);
        QCOMPARE(f.visible(QStringLiteral("planUsageUpgrade")), upgrade);
        if (QTest::currentDataTag() != QByteArrayLiteral("room"))
            f.pictures(QStringLiteral("seller-plan-bar-") + QString::fromLatin1(QTest::currentDataTag()));
        if (upgrade) {
            QCOMPARE(f.item(QStringLiteral("planUsageUpgrade"))->property("label").toString(), QStringLiteral("ارتقا"));
            QVERIFY(f.click(QStringLiteral("planUsageUpgrade")));
            QCOMPARE(f.property(QStringLiteral("bar"), "upgrades").toInt(), 1);
            // The button has to work by keyboard as well: after the click the counter is 1, and
            // Return raises it to 2.
            f.item(QStringLiteral("planUsageUpgrade"))->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(f.customer->window(), Qt::Key_Return);
            QCOMPARE(f.property(QStringLiteral("bar"), "upgrades").toInt(), 2);
        }
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The sample shop: its plan near and at the limit by the test hooks, as the list
    // answer carries it.
    void theSampleShopsPlanHooks_data()
    {
        // The hook column is a key in the sample server's state, and the other two columns are
        // what the list answer must then carry.
        QTest::addColumn<QString>("hook");
        QTest::addColumn<qint64>("used");
        QTest::addColumn<bool>("reached");
        QTest::newRow("near") << "plan_near" << qint64(22) << false;
        QTest::newRow("full") << "plan_full" << qint64(25) << true;
    }
    void theSampleShopsPlanHooks()
    {
        QFETCH(QString, hook);
        QFETCH(qint64, used);
        QFETCH(bool, reached);
        SampleScreen f;
        f.customer->signIn(QStringLiteral("09120000002"), true);
        SellerProductsRepository *repository = sellerProductsRepositoryProvider(f.customer->scope());
        const SpListPage plain = awaitTask(repository->list(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1));
        // The answer without a hook comes first and must lie below 80 %, so that the later
        // difference can only come from the hook. The plan and its limit are checked before they
        // are dereferenced.
        QVERIFY(plain.plan && plain.plan->limit);
        QVERIFY(!plain.plan->reached);
        QVERIFY(SpPlanUsage::ratio(*plain.plan) < 0.8);

        // Written straight into the server's state, so the same sign-in and repository are kept
        // and the next list call picks it up.
        f.server.state()["seller"][hook.toStdString()] = true;
        const SpListPage page = awaitTask(repository->list(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1));
        QVERIFY(page.plan);
        QCOMPARE(page.plan->limit, std::optional<qint64>(25));
        QCOMPARE(page.plan->used, used);
        QCOMPARE(page.plan->reached, reached);
        // Holds for both hooks: 22 / 25 = 0.88 and 25 / 25 = 1.0 are each over the threshold.
        QVERIFY(SpPlanUsage::showsUpgrade(*page.plan));
    }

    // The sample shop's members: the owner may do everything, the colleague manages
    // products and stock, the orders-only member neither.
    void theSampleShopsMembers_data()
    {
        // One column per ability. Owner and colleague have all three, so the orders-only row is
        // the one that proves a refusal.
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("products");
        QTest::addColumn<bool>("inventory");
        QTest::addColumn<bool>("orders");
        QTest::newRow("owner") << "09120000002" << true << true << true;
        QTest::newRow("colleague") << "09120000011" << true << true << true;
        QTest::newRow("orders only") << "09120000012" << false << false << true;
    }
    void theSampleShopsMembers()
    {
        QFETCH(QString, account);
        QFETCH(bool, products);
        QFETCH(bool, inventory);
        QFETCH(bool, orders);
        SampleScreen f;
        f.customer->signIn(account, true);
        // Read after signing in, because the abilities are taken from the session of the account
        // in this row.
        const AuthState session = authStateProvider(f.customer->scope());
        QCOMPARE(sellerAllows(session, QStringLiteral("products")), products);
        QCOMPARE(sellerAllows(session, QStringLiteral("inventory")), inventory);
        QCOMPARE(sellerAllows(session, QStringLiteral("orders")), orders);
        // The member sees the owner's shop.
        const SpListPage page = awaitTask(sellerProductsRepositoryProvider(f.customer->scope())
                                              ->list(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1));
        // Runs for each account, including the one without the products ability: in the sample
        // shop that ability doesn't stop the list from being read.
        QVERIFY(!page.items.items.isEmpty());
    }
};

// The test class is declared in a .cpp file, so its generated meta-object code has to be included
// right below; without it the Q_OBJECT class wouldn't link.
KELVARO_TEST(TestProductTile)
#include "test_product_tile.moc"

// A flash sale's items: the item as the server sends it, the values sheet's reading of
// the special price and the quota (empty, a number, or unreadable: an unreadable or too
// large entry is refused under its field and nothing is sent), the message of a refused
// add or edit; and the items page on screen, offscreen, over the substitute server's
// sample shop: the subtitle, the pages, each kind of card, the exact requests of an
// add, an edit and a delete, the sheet's refusals, the server's refusals, the item's
// flags, the keyboard alone, and pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/api/api_exception.h"
#include "core/platform/app_activity.h"
#include "core/router/route_table.h"
#include "core/router/router.h"
#include "core/router/routes.h"
#include "core/router/screen_registry.h"
#include "features/seller/marketing/promotion_item.h"
#include "features/seller/marketing/promotion_item_texts.h"
#include "features/seller/marketing/promotion_items_view.h"
#include "features/seller/marketing/seller_promotion.h"
#include "features/seller/state/seller_workspace.h"
#include "features/seller/widgets/int_field.h"
#include "screen_driver.h"
#include "screenshots.h"
#include "seller/sandbox_inventory.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// The same number signs the fixture in and picks the stock that freeVariant reads, so both must
// stay on this one constant or the variant chosen would belong to another shop.
const char kItemsSeller[] = "09120000002";
// The sample shop's flash sale of twelve items over two pages, and the one of two.
const qint64 kWeekendSale = 8010;
// The request rows of eachChangeSendsItsRequest_data spell these two ids out as 8009 and 8010;
// changing a constant means changing those texts too.
const qint64 kGoldenHour = 8009;

// Takes UTF-8 text by pointer. A caller may pass the data of a temporary byte array, because the
// temporary lives until the end of the full expression that parses and reads it.
JsonValue piJson(const char *text)
{
    return JsonValue::parse(text);
}

// Drives the items page inside the whole seller workspace: it signs a seller in, pushes the page
// through the real router and then reads cards, sheets and toasts by object name. What the page
// shows comes from the helpers that look up items, and what it sent comes from the substitute
// server's request log. That log is cleared after sign-in and again just before the page is
// pushed, so the exact request lists compared in the tests hold the page's own traffic. Item
// lookups need the page on screen first, through push or open.
struct PromotionItemsPage : SampleScreen {
    PromotionItemsPage()
    {
        // The activity, the screen registry and the router's inputs are supplied before the
        // sign-in. The fixture keeps no pointer to the objects it creates here and deletes none of
        // them.
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        // The registry is filled before it is handed to the scope, so whoever takes it from there
        // finds the screens already listed.
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(kItemsSeller), true);
        // Drops what the sign-in asked of the server from the log.
        server.clearRequests();
    }
    QQuickWindow *window() const { return customer->window(); }
    Router *router() const { return appRouterProvider(customer->scope()); }
    // The seller's workspace with the items page pushed over it.
    bool push(qint64 promotionId, const QVariant &extra = QVariant(), QSize size = QSize(1280, 900))
    {
        // The router's view has to be on screen before the workspace is entered, since the shell
        // awaited below is shown inside it. Each failed wait returns false, so a test stops at its
        // own QVERIFY on push or open.
        if (!show("RouterView { anchors.fill: parent }", size))
            return false;
        sellerWorkspaceProvider(customer->scope())->enter();
        if (!waitShown(QStringLiteral("sellerShell")))
            return false;
        // Entering the workspace makes requests of its own; clearing here lets a test expect
        // exactly one "page=1" for the list.
        server.clearRequests();
        router()->push(SellerP4Paths::promotionItemsOf(promotionId), extra);
        // Waits for the screen and not for its cards, so a test that holds back the list's answer
        // can still look at the page before any item is there.
        return waitShown(QStringLiteral("promotionItemsScreen"));
    }
    // Opens the page without a promotion, waits for a first card and then for the window to come
    // to rest. The sale must have at least one item, or the wait for a card fails.
    bool open(qint64 promotionId = kWeekendSale, QSize size = QSize(1280, 900))
    {
        return push(promotionId, QVariant(), size) && waitShown(QStringLiteral("itemCard"))
            && CustomerTestScope::waitForRest(window());
    }
    PromotionItemsView *items() const
    {
        // Gives null when the page is not on screen or the object found is of another type;
        // listedIds uses the result without a check, so it may be called only while the page is
        // up.
        return qobject_cast<PromotionItemsView *>(customer->find(QStringLiteral("promotionItems")));
    }
    QString subtitle() const { return text(QStringLiteral("sellerPageSubtitle")); }
    QList<qint64> listedIds() const
    {
        // Lists the rows loaded so far in the model's order, not the whole sale: for the weekend
        // sale 10 ids after the first page and 12 after the second.
        QList<qint64> ids;
        PagedListModel *m = items()->model();
        for (int i = 0; i < m->count(); ++i)
            ids << m->at(i).value(QStringLiteral("id")).toLongLong();
        return ids;
    }
    QQuickItem *card(qint64 id) const { return cardWithId(QStringLiteral("itemCard"), id); }
    QQuickItem *part(qint64 id, const char *name) const
    {
        // The ids are read from the model at each call, so the lookup follows the list after an
        // add or a delete and no old position is reused.
        return cardPart(QStringLiteral("itemCard"), listedIds(), id, name);
    }
    bool partShown(qint64 id, const char *name) const
    {
        // A part that does not exist counts as not shown, so a negated check accepts both a part
        // that is hidden and one that was not created for this kind of item.
        QQuickItem *p = part(id, name);
        return p && p->isVisible();
    }
    QString partText(qint64 id, const char *name) const
    {
        // A missing part gives an empty text, which differs from the non-empty texts the tests
        // compare with.
        QQuickItem *p = part(id, name);
        return p ? p->property("text").toString() : QString();
    }
    bool sheetUp(const char *part) const
    {
        // The part passed in tells which sheet is meant, for example "optionTap" for the menu and
        // "itemValuesSave" for the values. The wait for rest comes second, so the next click or
        // key goes to a window that has settled.
        return waitShown(QString::fromLatin1(part)) && CustomerTestScope::waitForRest(window());
    }
    QStringList menuEntries() const
    {
        // Collects the visible entries in the order shown, by their accessible names. Comparing
        // the whole list then fails on an extra entry as well as on a missing one.
        QStringList out;
        for (QQuickItem *tap : shown(QStringLiteral("optionTap")))
            out << tap->property("accessibleName").toString();
        return out;
    }
    // Clicks the menu button of this one card; when the click fails, the wait for the entries is
    // skipped.
    bool openMenu(qint64 id) { return click(part(id, "itemMenu")) && sheetUp("optionTap"); }
    bool choose(const QString &label)
    {
        // The label must match the accessible name exactly. With no such entry nothing is clicked
        // and the result is false, so the calling test stops there.
        for (QQuickItem *tap : shown(QStringLiteral("optionTap")))
            if (tap->property("accessibleName").toString() == label)
                return click(tap);
        return false;
    }
    QString itemsPath(qint64 promotionId) const
    {
        // The path of the list without its query. It serves to script answers, to filter the log
        // and, with "/9101" added, to address a single item.
        return QStringLiteral("/seller/promotions/") + QString::number(promotionId) + QStringLiteral("/items");
    }
    QStringList pageQueries(qint64 promotionId) const
    {
        // Gives one entry for each GET of the list, repeats included, so a list that is asked
        // again after a change shows up as a second entry and breaks the comparison with a single
        // "page=1".
        QStringList out;
        for (const SandboxRequest &r : server.requestsTo("GET", itemsPath(promotionId)))
            out << r.sortedQuery();
        return out;
    }
    // Every request other than the list's pages, as "METHOD path body".
    QStringList changes() const
    {
        // The path is cut to start at "/seller/", which drops any prefix before it. The space
        // before the body is added even when the body is empty, so a delete reads "DELETE
        // /seller/promotions/8010/items/9102 " with a space at its end, and the expected texts
        // must keep it.
        QStringList out;
        for (const SandboxRequest &r : server.requests())
            if (r.method != "GET" && r.path.contains(QStringLiteral("/seller/promotions/")))
                out << QString::fromLatin1(r.method) + u' ' + r.path.mid(r.path.indexOf(QStringLiteral("/seller/"))) + u' '
                           + QString::fromUtf8(r.body);
        return out;
    }
    // A variant of the shop's stock that the golden hour does not hold: the weekend
    // sale's first.
    qint64 freeVariant()
    {
        // Takes the first row that is not digital; a row without the flag counts as not digital.
        for (const auto &r : SandboxInventory::of(server, kItemsSeller)["rows"])
            if (!r.value("is_digital", false))
                return r["variant_id"].get<qint64>();
        // Zero means that no row qualified. The add test checks for it before it opens the picker.
        return 0;
    }
    // The values sheet of the item opened by a click on its card.
    bool openValues(qint64 id)
    {
        // Clicks the name, which is part of the card's own surface, and not the menu button. The
        // item must allow editing, otherwise nothing opens and the wait fails.
        return click(part(id, "itemName")) && sheetUp("itemValuesSave");
    }
};
} // namespace

// ------------------------------------------------------------------ values alone

class TestPromotionItemValues : public QObject {
    Q_OBJECT
private slots:
    // The two fields as the sheet reads them: none for an empty field, the number as
    // typed (Persian digits and separators too), and a message under the field for
    // what may not be sent. An unreadable or too large entry is refused, never taken
    // for "no special price" or "no quota".
    void theFieldsAreReadThreeWays_data()
    {
        // The regular price is in rials, while the special price is typed and sent in tomans of
        // ten rials: 1200000 here is the 120000 that the typed text is measured against. Qt Test
        // runs this function first and then calls the test once for each row.
        QTest::addColumn<qint64>("regularRial");
        QTest::addColumn<qint64>("sold");
        QTest::addColumn<QString>("special");
        QTest::addColumn<QString>("quota");
        // An empty text in an error column means that the field is accepted.
        QTest::addColumn<QString>("specialError");
        QTest::addColumn<QString>("quotaError");
        QTest::addColumn<qint64>("specialSent"); // -1: null
        QTest::addColumn<qint64>("quotaSent");   // -1: null
        const QString notBelow = PromotionItemTexts::specialNotBelow();
        const QString whole = IntFieldTexts::wholeNumber();
        const QString twenty = QStringLiteral("12345678901234567890");
        // 1200000 rials are 120000 tomans, and a special price has to be strictly lower, so the
        // equal amount is refused and 119999 in the next row is the highest one taken.
        QTest::newRow("regular price refused") << qint64(1200000) << qint64(0) << "120000" << "" << notBelow << "" << qint64(-1) << qint64(-1);
        QTest::newRow("one toman less") << qint64(1200000) << qint64(0) << "119999" << "" << "" << "" << qint64(119999) << qint64(-1);
        // Zero fails the lower bound but gets the same message as a price that is too high; the
        // accepted range here is 1 to 119999.
        QTest::newRow("zero refused") << qint64(1200000) << qint64(0) << "0" << "" << notBelow << "" << qint64(-1) << qint64(-1);
        QTest::newRow("both empty: nulls") << qint64(1200000) << qint64(0) << "" << "" << "" << "" << qint64(-1) << qint64(-1);
        // Blanks are trimmed before the field is judged, so spaces mean "no value" and not an
        // unreadable number.
        QTest::newRow("blanks only: empty") << qint64(1200000) << qint64(0) << "  " << " " << "" << "" << qint64(-1) << qint64(-1);
        // The special price uses Persian digits with the Persian separator, the quota Persian
        // digits with a plain comma; they are read as 119999 and 1000.
        QTest::newRow("Persian digits, separators") << qint64(1200000) << qint64(0) << "۱۱۹٬۹۹۹" << "۱,۰۰۰" << "" << "" << qint64(119999) << qint64(1000);
        // Nine rials are no whole toman: the regular price counts as 0.
        QTest::newRow("regular 0: any from 1") << qint64(9) << qint64(0) << "1" << "" << "" << "" << qint64(1) << qint64(-1);
        // With a regular price of 0 there is nothing to stay below, so the upper bound falls away
        // and 9000000 is accepted. The lower bound of 1 remains, as the next row shows.
        QTest::newRow("regular 0: large") << qint64(0) << qint64(0) << "9000000" << "" << "" << "" << qint64(9000000) << qint64(-1);
        QTest::newRow("regular 0: zero refused") << qint64(0) << qint64(0) << "0" << "" << notBelow << "" << qint64(-1) << qint64(-1);
        // The message carries the number already sold, written in Persian digits, so the expected
        // text is built with that digit.
        QTest::newRow("7 sold: quota 6 refused") << qint64(1200000) << qint64(7) << "" << "6" << ""
                                                 << PromotionItemTexts::quotaBelowSold(QStringLiteral("۷")) << qint64(-1) << qint64(-1);
        // The bound includes the sold count itself: with 7 sold, a quota of 7 is taken and 6 is
        // refused.
        QTest::newRow("7 sold: quota 7") << qint64(1200000) << qint64(7) << "" << "7" << "" << "" << qint64(-1) << qint64(7);
        // An empty quota stays allowed however many are sold, because it means no limit and is not
        // compared with the sold count.
        QTest::newRow("7 sold: no quota") << qint64(1200000) << qint64(7) << "" << "" << "" << "" << qint64(-1) << qint64(-1);
        // Twenty digits do not fit a signed 64-bit number, whose maximum has nineteen. The regular
        // price is 0 here, so no price limit could refuse the entry and the message must come from
        // the reading itself.
        QTest::newRow("twenty digits: special") << qint64(0) << qint64(0) << twenty << "" << whole << "" << qint64(-1) << qint64(-1);
        QTest::newRow("twenty digits: quota") << qint64(1200000) << qint64(0) << "" << twenty << "" << whole << qint64(-1) << qint64(-1);
        // Both fields are wrong at once and both get their message: the check does not stop at the
        // first one.
        QTest::newRow("letters, a sign") << qint64(1200000) << qint64(0) << "5000ت" << "-3" << whole << whole << qint64(-1) << qint64(-1);
    }
    void theFieldsAreReadThreeWays()
    {
        QFETCH(qint64, regularRial);
        QFETCH(qint64, sold);
        QFETCH(QString, special);
        QFETCH(QString, quota);
        QFETCH(QString, specialError);
        QFETCH(QString, quotaError);
        QFETCH(qint64, specialSent);
        QFETCH(qint64, quotaSent);
        // The check gets the texts as typed, the regular price as a Rial and the sold count, and
        // returns either an error for a field or the values to send.
        const ItemValuesCheck check = ItemValuesRules::check(special, quota, Rial(regularRial), sold);
        QCOMPARE(check.specialPriceError.value_or(QString()), specialError);
        QCOMPARE(check.quotaError.value_or(QString()), quotaError);
        // The result is good exactly when neither field has an error; one bad field is enough to
        // block the sending.
        QCOMPARE(check.ok(), specialError.isEmpty() && quotaError.isEmpty());
        // A refused row ends here, so the -1 in its last two columns is not compared with
        // anything.
        if (!check.ok())
            return;
        // Turns the table's -1 into "no value". This works because no accepted price or quota in
        // the table is negative.
        const auto sent = [](qint64 v) { return v < 0 ? std::nullopt : std::optional<qint64>(v); };
        QCOMPARE(check.values, (ItemValues{sent(specialSent), sent(quotaSent)}));
        // The sheet's QML validators say the same.
        PromotionItemRulesQml qml;
        // The QML side takes the regular price in rials inside a QVariant and answers with an
        // empty string, not a null, when the field is accepted.
        QCOMPARE(qml.specialPriceError(special, QVariant(regularRial)), specialError);
        QCOMPARE(qml.quotaError(quota, sold), quotaError);
    }

    // An item as the server sends it, and what its card shows.
    void anItemReadsItsRowAndShowsItsSales_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<double>("ratio"); // -1: no bar
        QTest::addColumn<QString>("sales");
        QTest::addColumn<QStringList>("menu");
        // Both entries are expected wherever the row's JSON has no "actions": a missing flag means
        // allowed.
        const QStringList both{QStringLiteral("edit"), QStringLiteral("delete")};
        // 7 sold of 20 gives a ratio of 7 / 20 = 0.35.
        QTest::newRow("quota, special price")
            << R"({"id":9101,"product_name":"هدفون","variant_label":"مشکی","sku":"HP-1","price":1200000,"special_price":900000,"special_price_toman":90000,"discount_percent":25,"quota":20,"sold":7})"
            << 0.35 << "۷ از ۲۰ فروخته شده" << both;
        QTest::newRow("no quota") << R"({"id":1,"sold":1234,"quota":null})" << -1.0 << "۱٬۲۳۴ فروخته شده · بدون سهمیه" << both;
        // A quota of 0 differs from no quota: the text still counts against it, but there is no
        // ratio, since 0 cannot divide the sold count. The missing "sold" is read as 0.
        QTest::newRow("quota 0: text, no bar") << R"({"id":1,"quota":0})" << -1.0 << "۰ از ۰ فروخته شده" << both;
        // 15 / 10 would be 1.5; the ratio is capped at 1.0 while the text keeps the true numbers.
        QTest::newRow("over the quota: full") << R"({"id":1,"quota":10,"sold":15})" << 1.0 << "۱۵ از ۱۰ فروخته شده" << both;
        // Only "edit" is given here, so "delete" keeps its default and stays in the menu.
        QTest::newRow("no edit") << R"({"id":1,"actions":{"edit":false}})" << -1.0 << "۰ فروخته شده · بدون سهمیه"
                                 << QStringList{QStringLiteral("delete")};
        // The number 0 and the text "false" both count as a refusal, not just a JSON false.
        QTest::newRow("neither") << R"({"id":1,"actions":{"edit":0,"delete":"false"}})" << -1.0 << "۰ فروخته شده · بدون سهمیه"
                                 << QStringList();
    }
    void anItemReadsItsRowAndShowsItsSales()
    {
        QFETCH(QString, json);
        QFETCH(double, ratio);
        QFETCH(QString, sales);
        QFETCH(QStringList, menu);
        const SellerPromotionItem item = SellerPromotionItem::fromJson(piJson(json.toUtf8().constData()));
        QCOMPARE(item.soldRatio().value_or(-1.0), ratio);
        const QVariantMap row = ItemValuesRules::row(item);
        // The row for QML carries -1 itself when there is no bar. A key left out would read as 0
        // here and fail the comparison.
        QCOMPARE(row.value(QStringLiteral("ratio")).toDouble(), ratio);
        QCOMPARE(row.value(QStringLiteral("salesText")).toString(), sales);
        // Compares the entries' values in their order, edit before delete, and leaves their labels
        // aside.
        QStringList values;
        for (const QVariant &e : row.value(QStringLiteral("menu")).toList())
            values << e.toMap().value(QStringLiteral("value")).toString();
        QCOMPARE(values, menu);
        // A click on the card depends on this flag while the menu has its own list, so the two
        // must agree for an item.
        QCOMPARE(row.value(QStringLiteral("canEdit")).toBool(), menu.contains(QStringLiteral("edit")));
    }

    void theFullItemAndTheBareOne()
    {
        // The price and the quota come as texts here and are read as numbers all the same, and the
        // percent keeps its fraction.
        const SellerPromotionItem full = SellerPromotionItem::fromJson(piJson(
            R"({"id":9101,"product_name":"هدفون","variant_label":"مشکی","sku":"HP-1","image":{"url":"i.png"},"price":"1200000","special_price":900000,"special_price_toman":90000,"discount_percent":25.5,"quota":"20","sold":7})"));
        QCOMPARE(full.price, Rial(1200000));
        QCOMPARE(full.specialPrice, std::optional<Rial>(Rial(900000)));
        // The rial and the toman amounts are two separate fields of the answer; 900000 rials and
        // 90000 tomans are the same price.
        QCOMPARE(full.specialPriceToman, std::optional<qint64>(90000));
        QCOMPARE(full.discountPercent, std::optional<double>(25.5));
        QCOMPARE(full.quota, std::optional<qint64>(20));
        const QVariantMap row = ItemValuesRules::row(full);
        QCOMPARE(row.value(QStringLiteral("detail")).toString(), QStringLiteral("مشکی · HP-1"));
        QCOMPARE(row.value(QStringLiteral("specialPrice")).toLongLong(), qint64(900000));

        // An empty label or sku is read as absent, just like a missing or null field, so the
        // card's detail line comes out empty and without a lone separator.
        const SellerPromotionItem bare =
            SellerPromotionItem::fromJson(piJson(R"({"variant_label":"","sku":"","special_price":null,"image":null})"));
        QCOMPARE(bare.id, qint64(0));
        QCOMPARE(bare.variantLabel, std::nullopt);
        QCOMPARE(bare.sku, std::nullopt);
        QCOMPARE(bare.specialPrice, std::nullopt);
        QCOMPARE(bare.quota, std::nullopt);
        // With no "actions" in the row, both flags fall back to allowed.
        QVERIFY(bare.canEdit && bare.canDelete);
        QCOMPARE(ItemValuesRules::row(bare).value(QStringLiteral("detail")).toString(), QString());
        // The card's row says -1 where the item has no special price, which keeps "none" apart
        // from a price of 0.
        QCOMPARE(ItemValuesRules::row(bare).value(QStringLiteral("specialPrice")).toLongLong(), qint64(-1));
    }

    // A refused add or edit names the first field message in a fixed order, else the
    // failure's own message.
    void aRefusalNamesItsFieldInOrder_data()
    {
        // The rows that mix two fields put "quota" first, and it also sorts before the others by
        // name, so taking the first entry of the error would show "q". The expected answers come
        // out only when the fixed order decides.
        QTest::addColumn<QStringList>("fields"); // key, message, key, message…
        QTest::addColumn<QString>("shown");
        QTest::newRow("special before quota") << QStringList{"quota", "q", "special_price_toman", "s"} << "s";
        QTest::newRow("special_price next") << QStringList{"quota", "q", "special_price", "p"} << "p";
        QTest::newRow("variant before quota") << QStringList{"quota", "q", "variant_id", "v"} << "v";
        // A message filed under "quota.0" counts for the quota, so an error below a field is found
        // too.
        QTest::newRow("a key below a field") << QStringList{"quota.0", "q0"} << "q0";
        // A field outside the fixed order is not shown; the toast falls back to the error's own
        // text.
        QTest::newRow("another field: own message") << QStringList{"name", "n"} << "پیام خطا";
    }
    void aRefusalNamesItsFieldInOrder()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, shown);
        ApiException error(QStringLiteral("validation_failed"), QStringLiteral("پیام خطا"), 422);
        // Reads the flat list two by two, key then message; the bound i + 1 leaves out a key
        // without a message.
        for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
            error.fields.insert(fields.at(i), QStringList{fields.at(i + 1)});
        QCOMPARE(ItemValuesRules::failureMessage(error), shown);
    }

    void theHeadingJoinsTheLabel()
    {
        // The dash is written only when there is a label; an empty label and an absent one both
        // give the bare product name.
        QCOMPARE(ItemValuesRules::heading(QStringLiteral("هدفون"), QStringLiteral("مشکی")), QStringLiteral("هدفون — مشکی"));
        QCOMPARE(ItemValuesRules::heading(QStringLiteral("هدفون"), QString()), QStringLiteral("هدفون"));
        QCOMPARE(ItemValuesRules::heading(QStringLiteral("هدفون"), std::nullopt), QStringLiteral("هدفون"));
    }

    // The route gives the id (0 when it is no number) and the promotion only when the
    // extra is one.
    void theRouteGivesTheIdAndThePromotion_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("withPromotion");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("promotionKept");
        QTest::newRow("id and promotion") << "/s/promotions/8010/items" << true << qint64(8010) << true;
        QTest::newRow("another extra") << "/s/promotions/8010/items" << false << qint64(8010) << false;
        // The route still matches a text that is no number and passes 0 on. The promotion handed
        // over is kept, although its own id is 8010: the route does not compare the two.
        QTest::newRow("not a number") << "/s/promotions/abc/items" << true << qint64(0) << true;
    }
    void theRouteGivesTheIdAndThePromotion()
    {
        QFETCH(QString, location);
        QFETCH(bool, withPromotion);
        QFETCH(qint64, id);
        QFETCH(bool, promotionKept);
        SellerPromotion promotion;
        promotion.id = 8010;
        promotion.name = QStringLiteral("فروش ویژهٔ آخر هفته");
        // The other extra is a map that has a name as well, so what decides is the type of the
        // extra and not its contents.
        const QVariant extra = withPromotion ? QVariant::fromValue(promotion) : QVariant(QVariantMap{{"name", "x"}});
        const RouteMatch match = RouteTable().match(location, extra);
        QVERIFY(match.found);
        // The match lists the pages from the outermost inwards, so the items page is the last one.
        const RoutePage page = match.pages.constLast().page;
        QCOMPARE(page.screen, QStringLiteral("PromotionItemsScreen"));
        QCOMPARE(page.args.value(QStringLiteral("promotionId")).toLongLong(), id);
        // Without a promotion the argument is left out altogether, not passed as an empty value.
        QCOMPARE(page.args.contains(QStringLiteral("promotion")), promotionKept);
    }
};

// ------------------------------------------------------------------ the page

class TestPromotionItemsScreen : public QObject {
    Q_OBJECT
private slots:
    // Without a passed promotion the subtitle waits for the first page and then names
    // the promotion of its meta; the pages come as the list nears its end; each kind
    // of item shows its price line and its sales.
    void listsTheItemsWithThePromotionsName()
    {
        PromotionItemsPage f;
        // The server's usual answer is kept back until releaseOne. It is scripted before the push
        // because the page asks for its list as soon as it opens.
        f.server.script("GET", f.itemsPath(kWeekendSale), SandboxResponse::fromRoutes().held());
        QVERIFY(f.push(kWeekendSale));
        // Waits until the list's request is really out, so the empty subtitle below is that of a
        // page still waiting for its answer.
        QVERIFY(f.server.waitForHeld(1));
        QCOMPARE(f.subtitle(), QString());
        QVERIFY(f.server.releaseOne());
        QVERIFY(f.waitShown(QStringLiteral("itemCard")));
        QTRY_COMPARE(f.subtitle(), QStringLiteral("فروش ویژهٔ آخر هفته"));
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), PromotionItemTexts::title());
        // The second page has not been asked yet, so ten of the sale's twelve items are listed.
        QCOMPARE(f.pageQueries(kWeekendSale), QStringList{"page=1"});
        QCOMPARE(f.listedIds().size(), 10);

        // A special price: the price over the regular one struck through, with the percent.
        QVERIFY(f.partShown(9101, "itemSpecialPrice"));
        QVERIFY(!f.partShown(9101, "itemRegularPrice"));
        QVERIFY(f.partShown(9101, "pricePercent"));
        QCOMPARE(f.partText(9101, "usageBarText"), QStringLiteral("۷ از ۲۰ فروخته شده"));
        QVERIFY(f.partShown(9101, "usageBarTrack"));
        // None: the regular price with the festival's discount; no quota: no bar.
        QVERIFY(!f.partShown(9102, "itemSpecialPrice"));
        // Only the end of the line is compared: the amount before it comes from the sample shop.
        QVERIFY(f.partText(9102, "itemRegularPrice").endsWith(QStringLiteral(" تومان · تخفیف طبق جشنواره")));
        QCOMPARE(f.partText(9102, "usageBarText"), QStringLiteral("۳ فروخته شده · بدون سهمیه"));
        QVERIFY(!f.partShown(9102, "usageBarTrack"));
        // Sold out: the full bar.
        QCOMPARE(f.part(9103, "usageBarTrack")->property("value").toReal(), 1.0);

        // Bringing 9110 into view takes the list close to the end of its ten rows, which makes it
        // ask for the second page; the count then grows from 10 to 12.
        f.revealCard(QStringLiteral("itemCard"), f.listedIds(), 9110);
        // The whole list is compared, so a second page asked twice would fail.
        QTRY_COMPARE(f.pageQueries(kWeekendSale), (QStringList{"page=1", "page=2"}));
        QTRY_COMPARE(f.listedIds().size(), 12);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The promotion the opener passes names the page before any answer.
    void aPassedPromotionNamesThePageAtOnce()
    {
        PromotionItemsPage f;
        // While this answer is held, the name can come only from the promotion that was passed.
        f.server.script("GET", f.itemsPath(kGoldenHour), SandboxResponse::fromRoutes().held());
        SellerPromotion passed;
        passed.id = kGoldenHour;
        passed.name = QStringLiteral("ساعت طلایی امروز");
        QVERIFY(f.push(kGoldenHour, QVariant::fromValue(passed)));
        QTRY_COMPARE(f.subtitle(), QStringLiteral("ساعت طلایی امروز"));
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(f.server.releaseOne());
        QVERIFY(f.waitShown(QStringLiteral("itemCard"), 2));
        // The answer's own meta must not blank or change a name that was already there.
        QCOMPARE(f.subtitle(), QStringLiteral("ساعت طلایی امروز"));
    }

    // What each change sends, exactly, and what the page shows after the answer.
    void eachChangeSendsItsRequest_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("toast");
        // An empty field is sent as an explicit null and not left out of the body. %1 is filled in
        // while the test runs, with the variant's id.
        QTest::newRow("add, both empty") << "add" << R"(POST /seller/promotions/8009/items {"variant_id":%1,"special_price_toman":null,"quota":null})"
                                         << PromotionItemTexts::added();
        // An edit sends both fields, also the special price that the test does not touch; %1
        // stands for what the sheet showed in that field.
        QTest::newRow("edit") << "edit" << R"(PATCH /seller/promotions/8010/items/9101 {"special_price_toman":%1,"quota":25})"
                              << PromotionItemTexts::saved();
        QTest::newRow("delete") << "delete" << "DELETE /seller/promotions/8010/items/9102 " << PromotionItemTexts::deleted();
    }
    void eachChangeSendsItsRequest()
    {
        QFETCH(QString, action);
        QFETCH(QString, sent);
        QFETCH(QString, toast);
        PromotionItemsPage f;
        if (action == u"add") {
            // The golden hour is used for the add because it does not hold the variant chosen
            // below; the weekend sale would refuse it.
            QVERIFY(f.open(kGoldenHour));
            const qint64 variant = f.freeVariant();
            QVERIFY(variant > 0);
            // The variant is chosen in the stock's sheet, then its values asked.
            QVERIFY(f.click(QStringLiteral("promotionItemAdd")));
            QVERIFY(f.sheetUp("variantPickerRow"));
            // The row is found by its variant id and not by its place in the picker. It stays null
            // when the variant is not among the rows shown, and the check after the loop reports
            // that.
            QQuickItem *picked = nullptr;
            for (QQuickItem *row : f.shown(QStringLiteral("variantPickerRow")))
                if (row->property("modelData").toMap().value(QStringLiteral("variantId")).toLongLong() == variant)
                    picked = row;
            QVERIFY(picked);
            // The data is copied before the click, because the row belongs to the picker and the
            // values sheet takes its place; the heading and the price below are compared with this
            // copy.
            const QVariantMap chosen = picked->property("modelData").toMap();
            QVERIFY(f.click(picked->findChild<QQuickItem *>(QStringLiteral("pickerRowTap"))));
            QVERIFY(f.sheetUp("itemValuesSave"));
            const QString label = chosen.value(QStringLiteral("variantLabel")).toString();
            QCOMPARE(f.text(QStringLiteral("itemValuesHeading")),
                     ItemValuesRules::heading(chosen.value(QStringLiteral("productName")).toString(), label));
            // The stock's price is in rials and the sheet shows it in tomans, so the expected text
            // goes through the same formatting.
            QCOMPARE(f.text(QStringLiteral("itemValuesRegular")),
                     PromotionItemTexts::currentPrice() + Rial::fromVariant(chosen.value(QStringLiteral("price"))).formatToman());
            QVERIFY(f.click(QStringLiteral("itemValuesSave")));
            // Comparing the complete list proves that one request went out and no more.
            QTRY_COMPARE(f.changes(), QStringList{sent.arg(variant)});
            QTRY_COMPARE(f.listedIds().size(), 3);
            // The server's item goes first.
            QVERIFY(f.listedIds().constFirst() >= 9500);
        } else if (action == u"edit") {
            QVERIFY(f.open());
            QVERIFY(f.openValues(9101));
            // The sheet opens with the item's current values. The text goes into the expected JSON
            // as it stands, so the field has to show plain digits without separators.
            const QString special = f.item(QStringLiteral("itemSpecialField"))->property("text").toString();
            QVERIFY(!special.isEmpty());
            QCOMPARE(f.item(QStringLiteral("itemQuotaField"))->property("text").toString(), QStringLiteral("20"));
            // The quota is typed in Persian digits and must arrive in the body as the number 25.
            f.edit(QStringLiteral("itemQuotaField"), QStringLiteral("۲۵"));
            QVERIFY(f.click(QStringLiteral("itemValuesSave")));
            QTRY_COMPARE(f.changes(), QStringList{sent.arg(special)});
            // The sold count stays at 7 and the quota goes from 20 to 25 on the card itself.
            QTRY_COMPARE(f.partText(9101, "usageBarText"), QStringLiteral("۷ از ۲۵ فروخته شده"));
        } else {
            QVERIFY(f.open());
            // Read before the delete, since the confirmation quotes the name and the card is gone
            // afterwards.
            const QString name = f.partText(9102, "itemName");
            QVERIFY(f.openMenu(9102));
            QVERIFY(f.choose(PromotionItemTexts::remove()));
            QVERIFY(f.sheetUp("confirmTitle"));
            QCOMPARE(f.text(QStringLiteral("confirmTitle")), PromotionItemTexts::deleteTitle());
            QCOMPARE(f.text(QStringLiteral("confirmMessage")), PromotionItemTexts::deleteMessage(name));
            QVERIFY(f.click(QStringLiteral("confirmButton")));
            QTRY_COMPARE(f.changes(), QStringList{sent});
            QTRY_VERIFY(!f.listedIds().contains(9102));
        }
        QTRY_COMPARE(f.toast(), toast);
        // Changed in place: the list is not asked again.
        QCOMPARE(f.pageQueries(action == u"add" ? kGoldenHour : kWeekendSale), QStringList{"page=1"});
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The sheet refuses under the field what it may not send, and sends nothing; Esc
    // then closes it without a change.
    void theSheetRefusesUnderTheField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Item 9101 has 7 sold, so 6 is the highest quota that is still refused.
        QTest::newRow("quota below the 7 sold") << "itemQuotaField" << "6" << PromotionItemTexts::quotaBelowSold(QStringLiteral("۷"));
        QTest::newRow("twenty-digit quota") << "itemQuotaField" << "12345678901234567890" << IntFieldTexts::wholeNumber();
        QTest::newRow("twenty-digit price") << "itemSpecialField" << "12345678901234567890" << IntFieldTexts::wholeNumber();
        QTest::newRow("price not below") << "itemSpecialField" << "99999999" << PromotionItemTexts::specialNotBelow();
    }
    void theSheetRefusesUnderTheField()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        PromotionItemsPage f;
        QVERIFY(f.open());
        QVERIFY(f.openValues(9101));
        f.edit(field, typed);
        QVERIFY(f.click(QStringLiteral("itemValuesSave")));
        QTRY_COMPARE(f.item(field)->property("shownError").toString(), message);
        // A refusal leaves the sheet open, so the seller can correct the entry.
        QVERIFY(f.visible(QStringLiteral("itemValuesSave")));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("itemValuesSave")));
        // Gives a request sent by mistake time to reach the log before it is checked to be empty.
        CustomerTestScope::settle(150);
        QCOMPARE(f.changes(), QStringList());
    }

    // A refused add or edit shows the server's field message as an error toast, a
    // refused delete the failure's own message; the list stays as it was.
    void aRefusalShowsTheServersMessage_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("toast");
        QTest::newRow("a variant already there") << "add" << "این تنوع قبلاً به این جشنواره اضافه شده است.";
        QTest::newRow("an edit, two fields") << "edit" << "قیمت ویژه با قیمت کف ناسازگار است.";
        QTest::newRow("a delete") << "delete" << "این قلم فروش داشته و حذف نمی‌شود.";
    }
    void aRefusalShowsTheServersMessage()
    {
        QFETCH(QString, action);
        QFETCH(QString, toast);
        PromotionItemsPage f;
        QVERIFY(f.open());
        // Taken before the action, to show that a refusal neither adds, removes nor reorders a
        // row.
        const QList<qint64> before = f.listedIds();
        if (action == u"add") {
            // The weekend sale holds the shop's first variant already.
            f.items()->addVariant({{"variantId", f.freeVariant()}, {"productName", "هدفون"}, {"price", 1200000}});
            QVERIFY(f.sheetUp("itemValuesSave"));
            QVERIFY(f.click(QStringLiteral("itemValuesSave")));
        } else if (action == u"edit") {
            // Two fields are refused and the quota is listed first, yet the toast must show the
            // price's message: neither the quota's text nor the general one may appear.
            f.server.script("PATCH", f.itemsPath(kWeekendSale) + QStringLiteral("/9101"),
                            SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("اطلاعات نامعتبر است."),
                                                   {{"quota", {"سهمیه از موجودی بیشتر است."}},
                                                    {"special_price", {"قیمت ویژه با قیمت کف ناسازگار است."}}}));
            QVERIFY(f.openValues(9101));
            // Nothing was edited in the sheet; saving sends the values all the same, which brings
            // the scripted refusal.
            QVERIFY(f.click(QStringLiteral("itemValuesSave")));
        } else {
            // This error has no field messages, so the text given here is the failure's own
            // message and must reach the toast unchanged.
            f.server.script("DELETE", f.itemsPath(kWeekendSale) + QStringLiteral("/9101"),
                            SandboxResponse::error(409, QStringLiteral("conflict"), toast));
            QVERIFY(f.openMenu(9101));
            QVERIFY(f.choose(PromotionItemTexts::remove()));
            QVERIFY(f.sheetUp("confirmTitle"));
            QVERIFY(f.click(QStringLiteral("confirmButton")));
        }
        QTRY_COMPARE(f.toast(), toast);
        QCOMPARE(f.listedIds(), before);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A page closed while its request runs takes the late answer quietly.
    void aPageClosedMidRequestTakesTheAnswerQuietly()
    {
        PromotionItemsPage f;
        QVERIFY(f.open());
        // Holds the answer to the edit, so the page can be closed while the request is still
        // running.
        f.server.script("PATCH", f.itemsPath(kWeekendSale) + QStringLiteral("/9101"), SandboxResponse::fromRoutes().held());
        QVERIFY(f.openValues(9101));
        QVERIFY(f.click(QStringLiteral("itemValuesSave")));
        // The pop must come after the request has left; otherwise there would be no late answer to
        // take.
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(f.router()->pop());
        QTRY_VERIFY(!f.visible(QStringLiteral("promotionItemsScreen")));
        QVERIFY(f.server.releaseOne());
        // Lets the late answer arrive and be handled before the toast and the QML warnings are
        // checked.
        CustomerTestScope::settle(300);
        QCOMPARE(f.toast(), QString());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // An item that may not be edited has no edit entry and opens nothing when clicked;
    // the others offer both entries.
    void theItemsFlagsShapeItsCard()
    {
        PromotionItemsPage f;
        QVERIFY(f.open());
        // Item 9105 is the sample shop's item that may not be edited, so deleting is its one
        // entry.
        QVERIFY(f.openMenu(9105));
        QCOMPARE(f.menuEntries(), QStringList{PromotionItemTexts::remove()});
        // The menu has to be gone before the card is clicked, or the click would land on the
        // menu's sheet.
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("optionTap")));
        QVERIFY(f.click(f.part(9105, "itemName")));
        // Checking that something does not open needs a pause first; right after the click the
        // sheet could still be on its way.
        CustomerTestScope::settle(200);
        QVERIFY(!f.visible(QStringLiteral("itemValuesSave")));

        QVERIFY(f.openMenu(9101));
        QCOMPARE(f.menuEntries(), (QStringList{PromotionItemTexts::editValues(), PromotionItemTexts::remove()}));
        QVERIFY(f.choose(PromotionItemTexts::editValues()));
        QVERIFY(f.sheetUp("itemValuesSave"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // By keyboard alone: Tab reaches each card and its menu and the add button; Enter
    // on a card opens its values (the special price has the keyboard), Enter in the
    // quota saves; Enter on a menu opens it; Esc closes a sheet.
    void theKeyboardReachesAndRunsEverything()
    {
        PromotionItemsPage f;
        QVERIFY(f.open());
        QQuickItem *page = f.item(QStringLiteral("promotionItemsScreen"));
        // Puts the keyboard on the page itself, so the walk starts at its top and not at wherever
        // the focus was before.
        page->forceActiveFocus(Qt::TabFocusReason);
        // Eight steps are enough to pass a card and its menu. The walk records the names in the
        // order met and the first item seen under each name, which the steps below reuse.
        const ScreenDriver::TabWalk walk = f.tabWalk(8);
        const QString trail = walk.trail();
        for (const char *name : {"softCardSurface", "itemMenu"})
            QVERIFY2(walk.stops.contains(QString::fromLatin1(name)), qPrintable(trail));
        // Within a card the surface comes before its menu button in the Tab order.
        QVERIFY2(walk.stops.indexOf(QStringLiteral("softCardSurface")) < walk.stops.indexOf(QStringLiteral("itemMenu")),
                 qPrintable(trail));

        walk.first.value(QStringLiteral("itemMenu"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetUp("optionTap"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("optionTap")));

        walk.first.value(QStringLiteral("softCardSurface"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetUp("itemValuesSave"));
        QQuickItem *special = f.item(QStringLiteral("itemSpecialField"));
        // The field wraps an inner editor, and that editor is what holds the keyboard; the check
        // retries because the focus arrives after the sheet is shown.
        QTRY_VERIFY(special->property("editor").value<QQuickItem *>()->hasActiveFocus());
        // Enter in the special price moves on to the quota and does not save yet; the second
        // Enter, in the quota, does.
        QTest::keyClick(f.window(), Qt::Key_Return);
        QQuickItem *quota = f.item(QStringLiteral("itemQuotaField"));
        QTRY_VERIFY(quota->property("editor").value<QQuickItem *>()->hasActiveFocus());
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.changes().size(), 1);
        // Only the start is compared, as the body depends on the sample item's values.
        QVERIFY(f.changes().constFirst().startsWith(QStringLiteral("PATCH /seller/promotions/8010/items/9101 ")));
        QTRY_COMPARE(f.toast(), PromotionItemTexts::saved());

        // Tab on from the last card reaches the add button.
        bool reached = false;
        // The number of steps is limited, so a button out of reach ends in a failure and not in an
        // endless loop. The walk up the parents is needed because the focused item may lie inside
        // the named button.
        for (int i = 0; i < 40 && !reached; ++i) {
            QTest::keyClick(f.window(), Qt::Key_Tab);
            for (QQuickItem *up = f.window()->activeFocusItem(); up && !reached; up = up->parentItem())
                reached = up->objectName() == u"promotionItemAdd";
        }
        QVERIFY(reached);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void pictures()
    {
        // Skipped unless a folder for the pictures is set, so an ordinary run saves nothing.
        if (!Screenshots::wanted())
            QSKIP("pictures are taken only with KELVARO_SCREENSHOT_DIR");
        PromotionItemsPage f;
        QVERIFY(f.open(kWeekendSale, QSize(1280, 900)));
        f.pictures(QStringLiteral("promotion-items"));
        QVERIFY(f.openValues(9101));
        // A quota of 6 is below the 7 sold, so the second set of pictures shows the sheet with an
        // error under its field.
        f.edit(QStringLiteral("itemQuotaField"), QStringLiteral("6"));
        QVERIFY(f.click(QStringLiteral("itemValuesSave")));
        CustomerTestScope::settle(200);
        f.pictures(QStringLiteral("promotion-item-values"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("itemValuesSave")));
    }
};

// Both classes declare Q_OBJECT in a source file, so the moc output included at the end is needed
// for Qt Test to find their slots and the matching _data functions by name.
KELVARO_TEST(TestPromotionItemValues)
KELVARO_TEST(TestPromotionItemsScreen)
#include "test_promotion_items.moc"

// The catalogue pickers: how a query is compared, the category tree's opening, picking
// and order, the brand list's "no brand" entry, the tags' order; then each sheet
// opened offscreen through its C++ entry and driven as a user would, mostly by keys
// (type, arrows, Enter; Esc dismisses and answers none).
#include "kelvaro_test.h"

#include "features/seller/products/widgets/sp_picker_texts.h"
#include "features/seller/products/widgets/sp_pickers.h"
#include "screen_driver.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>
#include <optional>

namespace {
// Runs a picker task on its own; `out` holds its answer once it has ended.
template <class T>
QCoro::Task<void> pickerTracked(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out)
{
    T answer = co_await std::move(task);
    *out = std::move(answer);
}

template <class T>
std::shared_ptr<std::optional<T>> pickerRun(QCoro::Task<T> task)
{
    auto out = std::make_shared<std::optional<T>>();
    pickerTracked(std::move(task), out);
    return out;
}

SpCategory pickerCategory(qint64 id, const QString &name, qint64 depth, QList<SpCategory> children = {},
                          bool selectable = true)
{
    SpCategory category;
    category.id = id;
    category.name = name;
    category.depth = depth;
    category.children = std::move(children);
    category.selectable = selectable;
    return category;
}

// Digital goods (1) > Phones (2) > Android phones (3); Digital goods > Laptops (4);
// Home (5, not selectable) > Kitchen (6); Books (7).
QList<SpCategory> pickerTree()
{
    return {pickerCategory(1, QStringLiteral("کالای دیجیتال"), 0,
                           {pickerCategory(2, QStringLiteral("گوشی موبایل"), 1,
                                           {pickerCategory(3, QStringLiteral("گوشی اندروید"), 2)}),
                            pickerCategory(4, QStringLiteral("لپ‌تاپ"), 1)}),
            pickerCategory(5, QStringLiteral("خانه و آشپزخانه"), 0, {pickerCategory(6, QStringLiteral("لوازم آشپزخانه"), 1)},
                           false),
            pickerCategory(7, QStringLiteral("کتاب"), 0)};
}

SpBrand pickerBrand(qint64 id, const QString &name, std::optional<QString> nameEn, std::optional<QString> logo = {})
{
    SpBrand brand;
    brand.id = id;
    brand.name = name;
    brand.nameEn = std::move(nameEn);
    if (logo)
        brand.logo = ApiImage(*logo);
    return brand;
}

// One logo, at `origin` (the substitute server draws it).
QList<SpBrand> pickerBrands(const QString &origin = QStringLiteral("http://127.0.0.1:9"))
{
    return {pickerBrand(11, QStringLiteral("سامسونگ"), QStringLiteral("Samsung"), origin + QStringLiteral("/media/b/1-sm.jpg")),
            pickerBrand(12, QStringLiteral("شیائومی"), QStringLiteral("Xiaomi")),
            pickerBrand(13, QStringLiteral("کاله"), std::nullopt)};
}

SpIdName pickerTag(qint64 id, const QString &name)
{
    SpIdName tag;
    tag.id = id;
    tag.name = name;
    return tag;
}

QList<qint64> pickerIdsOfRows(const QVariantList &rows)
{
    QList<qint64> ids;
    for (const QVariant &row : rows)
        ids << row.toMap().value(QStringLiteral("id")).toLongLong();
    return ids;
}

// A page with a field that has the keyboard, to open the sheets over.
struct PickerPage : SampleScreen {
    bool open(QSize size = QSize(1280, 860))
    {
        if (!show(R"(
            PersianTextField { objectName: "pickerPageField"; anchors.left: parent.left; anchors.top: parent.top; anchors.margins: 40; width: 300 }
        )",
                  size))
            return false;
        QQuickItem *field = item(QStringLiteral("pickerPageField"));
        if (!field)
            return false;
        field->forceActiveFocus(Qt::TabFocusReason);
        return true;
    }
    QQuickItem *page() const { return qobject_cast<QQuickItem *>(root()); }
    QQuickWindow *window() const { return customer->window(); }
    // The sheet is up, its entrance over, and its search box (or field) has the keyboard.
    bool sheetReady(const QString &focused = QStringLiteral("pickerSearchInput"))
    {
        if (!waitShown(focused) || !CustomerTestScope::waitForRest(window()))
            return false;
        return CustomerTestScope::waitUntil([&] {
            QQuickItem *at = window()->activeFocusItem();
            QQuickItem *expected = item(focused);
            return at && expected && (at == expected || expected->isAncestorOf(at));
        });
    }
    bool sheetClosed() const
    {
        return CustomerTestScope::waitUntil([&] { return !visible(QStringLiteral("sheetTitle")); });
    }
    // Types text as key events that carry each character (Persian letters too).
    void typeText(const QString &text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(window(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(window(), &release);
        }
        CustomerTestScope::settle(30);
    }
    void press(Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(window(), key);
        CustomerTestScope::settle(30);
    }
    // The labels of the rows on show, in order (a list scrolls: only those made).
    QStringList rowTexts(const QString &textName) { return texts(textName); }
    // The row (by objectName) that shows the focus ring, by its text.
    QString ringedRow(const QString &rowName, const char *textProperty)
    {
        for (QQuickItem *row : shown(rowName))
            for (QQuickItem *child : row->childItems())
                if (child->objectName().endsWith(QStringLiteral("Ring")) && child->isVisible())
                    return row->property(textProperty).toString();
        return QString();
    }
    bool keyboardBackOnPage()
    {
        QQuickItem *field = item(QStringLiteral("pickerPageField"));
        return CustomerTestScope::waitUntil([&] {
            QQuickItem *at = window()->activeFocusItem();
            return at && (at == field || field->isAncestorOf(at));
        });
    }
    void pictures(const QString &name)
    {
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};
} // namespace

class TestSpPickers : public QObject {
    Q_OBJECT
private slots:
    // The search key: Persian letters unified, digits Latin, case and surrounding
    // spaces ignored; an empty (or blank) query shows everything.
    void aQueryMatchesAName_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("case and spaces") << QStringLiteral("  ABC ") << QStringLiteral("abc") << true;
        QTest::newRow("inside a name") << QStringLiteral("sung") << QStringLiteral("Samsung Galaxy") << true;
        QTest::newRow("arabic kaf and yeh") << QStringLiteral("كيف") << QStringLiteral("کیف دستی") << true;
        QTest::newRow("alef maksura") << QStringLiteral("موسى") << QStringLiteral("موسی") << true;
        QTest::newRow("teh marbuta") << QStringLiteral("جعبة") << QStringLiteral("جعبه") << true;
        QTest::newRow("persian digits") << QStringLiteral("۱۲") << QStringLiteral("Note 12") << true;
        QTest::newRow("arabic-indic digits") << QStringLiteral("٣") << QStringLiteral("iPhone 3") << true;
        QTest::newRow("doubled non-joiner") << QStringLiteral("لپ\u200c\u200cتاپ") << QStringLiteral("لپ\u200cتاپ") << true;
        QTest::newRow("blank query") << QStringLiteral("   ") << QStringLiteral("هرچیز") << true;
        QTest::newRow("no match") << QStringLiteral("xyz") << QStringLiteral("abc") << false;
        QTest::newRow("not the other way") << QStringLiteral("abcd") << QStringLiteral("abc") << false;
    }
    void aQueryMatchesAName()
    {
        QFETCH(QString, query);
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(SpPickerSearch::matches(SpPickerSearch::key(query), name), matches);
    }

    // The search picker's rows: label or subtitle, in the items' order; a blank query
    // shows all of them.
    void theSearchPickerFiltersByLabelOrSubtitle()
    {
        QList<SpPickerItem> items(4);
        items[0].label = QStringLiteral("abc");
        items[1].label = QStringLiteral("سامسونگ");
        items[1].subtitle = QStringLiteral("xABCx");
        items[2].label = QStringLiteral("کاله");
        items[3].label = QStringLiteral("ABC plus");
        QCOMPARE(SpSearchPickerModel::shownIndexes(items, QStringLiteral(" ABC ")), (QList<int>{0, 1, 3}));
        QCOMPARE(SpSearchPickerModel::shownIndexes(items, QStringLiteral("  ")), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(SpSearchPickerModel::shownIndexes(items, QStringLiteral("كاله")), QList<int>{2});
        QCOMPARE(SpSearchPickerModel::shownIndexes({}, QString()), QList<int>());

        // The rows QML shows keep each item's index and find the selected one.
        items[3].selected = true;
        SpSearchPickerModel model;
        model.setItems(SpSearchPickerModel::itemsToVariant(items));
        model.setQuery(QStringLiteral("abc"));
        QCOMPARE(model.count(), 3);
        QCOMPARE(model.rows().at(2).toMap().value(QStringLiteral("index")).toInt(), 3);
        QCOMPARE(model.selectedRow(), 2);
        model.setQuery(QStringLiteral("کاله"));
        QCOMPARE(model.selectedRow(), -1);
    }

    // The tree opens towards every category checked at first, however deep; nothing
    // else is open.
    void theTreeOpensTowardsTheCheckedCategories_data()
    {
        QTest::addColumn<QList<qint64>>("checked");
        QTest::addColumn<QList<qint64>>("rows");
        QTest::newRow("none") << QList<qint64>{} << QList<qint64>{1, 5, 7};
        QTest::newRow("deep") << QList<qint64>{3} << QList<qint64>{1, 2, 3, 4, 5, 7};
        QTest::newRow("a parent itself") << QList<qint64>{2} << QList<qint64>{1, 2, 3, 4, 5, 7};
        QTest::newRow("two branches") << QList<qint64>{4, 6} << QList<qint64>{1, 2, 4, 5, 6, 7};
        QTest::newRow("unknown id") << QList<qint64>{99} << QList<qint64>{1, 5, 7};
    }
    void theTreeOpensTowardsTheCheckedCategories()
    {
        QFETCH(QList<qint64>, checked);
        QFETCH(QList<qint64>, rows);
        SpCategoryPickerModel model;
        model.setCategories(pickerTree());
        model.setCheckedIds(checked);
        QCOMPARE(pickerIdsOfRows(model.rows()), rows);
        // The same when QML sets the properties the other way round.
        SpCategoryPickerModel fromQml;
        fromQml.setChecked(SpCheckedIds(checked).toVariant());
        fromQml.setTree(SpCategoryPickerModel::categoriesToVariant(pickerTree()));
        QCOMPARE(pickerIdsOfRows(fromQml.rows()), rows);
        // Opening and closing by hand.
        const bool open = rows.contains(4);
        model.toggleExpanded(1);
        QCOMPARE(pickerIdsOfRows(model.rows()).contains(4), !open);
        model.toggleExpanded(1);
        QCOMPARE(pickerIdsOfRows(model.rows()), rows);
    }

    // Picking: several keep the order in which ids came in (the given ones first);
    // one answers at once; a category that may not be chosen is never picked.
    void picking()
    {
        SpCategoryPickerModel multi;
        multi.setMulti(true);
        multi.setCategories(pickerTree());
        multi.setCheckedIds({7, 3, 7});
        QCOMPARE(multi.checkedIds(), (QList<qint64>{7, 3}));
        QVERIFY(!multi.pick(4));
        QVERIFY(!multi.pick(1)); // a selectable category with children
        QVERIFY(!multi.pick(7)); // out again
        QCOMPARE(multi.checkedIds(), (QList<qint64>{3, 4, 1}));
        QVERIFY(!multi.pick(5)); // not selectable
        QVERIFY(!multi.pick(99));
        QCOMPARE(multi.checkedIds(), (QList<qint64>{3, 4, 1}));
        QCOMPARE(multi.checkedCount(), 3);
        // Picks leave the tree as the user arranged it.
        multi.toggleExpanded(1);
        QVERIFY(!multi.pick(3));
        QVERIFY(!multi.isExpanded(1));
        for (qint64 id : {4, 1})
            multi.pick(id);
        QCOMPARE(multi.checkedIds(), QList<qint64>());

        SpCategoryPickerModel single;
        single.setCategories(pickerTree());
        QVERIFY(single.pick(2));
        QVERIFY(single.pick(7));
        QVERIFY(!single.pick(5));
        QVERIFY(single.pick(6)); // a selectable child of one that is not
        QCOMPARE(single.checkedIds(), QList<qint64>()); // one choice closes the sheet; nothing is kept here
    }

    // A query lists the matches of the whole tree flat, under their paths, the ones
    // that may not be chosen among them; a blank query brings the tree back.
    void searchingTheTree()
    {
        SpCategoryPickerModel model;
        model.setCategories(pickerTree());
        model.setQuery(QStringLiteral("گوشي")); // Arabic yeh
        QVERIFY(model.searching());
        QCOMPARE(pickerIdsOfRows(model.rows()), (QList<qint64>{2, 3}));
        QCOMPARE(model.rows().at(1).toMap().value(QStringLiteral("subtitle")).toString(),
                 QStringLiteral("کالای دیجیتال › گوشی موبایل › گوشی اندروید"));
        model.setQuery(QStringLiteral("خانه"));
        QCOMPARE(pickerIdsOfRows(model.rows()), (QList<qint64>{5, 6}));
        QCOMPARE(model.rows().at(0).toMap().value(QStringLiteral("selectable")).toBool(), false);
        QCOMPARE(model.rows().at(0).toMap().value(QStringLiteral("subtitle")).toString(), QStringLiteral("خانه و آشپزخانه"));
        model.setQuery(QStringLiteral("ماشین"));
        QCOMPARE(model.count(), 0);
        model.setQuery(QStringLiteral("  "));
        QVERIFY(!model.searching());
        QCOMPARE(pickerIdsOfRows(model.rows()), (QList<qint64>{1, 5, 7}));
    }

    // The brands: "no brand" (id 0) first; the current one marked, none counting as 0;
    // the English name as subtitle; a logo, else a price tag.
    void theBrandList()
    {
        const QList<SpBrand> choices = spBrandChoices(pickerBrands());
        QCOMPARE(choices.size(), 4);
        QCOMPARE(choices.at(0).id, 0);
        QCOMPARE(choices.at(0).name, QStringLiteral("بدون برند"));
        QVERIFY(!choices.at(0).nameEn && !choices.at(0).logo && !choices.at(0).requiresAuthorization);
        QCOMPARE(choices.at(1).name, QStringLiteral("سامسونگ"));

        QList<SpPickerItem> items = spBrandPickerItems(choices, std::nullopt);
        QCOMPARE(items.at(0).selected, true);
        QCOMPARE(items.at(0).icon, QStringLiteral("block"));
        QCOMPARE(items.at(1).image, QStringLiteral("http://127.0.0.1:9/media/b/1-sm.jpg"));
        QCOMPARE(items.at(1).subtitle, QStringLiteral("Samsung"));
        QCOMPARE(items.at(2).icon, QStringLiteral("sell"));
        QCOMPARE(items.at(3).subtitle, QString());
        items = spBrandPickerItems(choices, 12);
        QCOMPARE((QList<bool>{items[0].selected, items[1].selected, items[2].selected, items[3].selected}),
                 (QList<bool>{false, false, true, false}));
        items = spBrandPickerItems(choices, 0);
        QVERIFY(items.at(0).selected);
    }

    // Tags: the query filters by name; the checked ids keep their order.
    void theTags()
    {
        SpTagsPickerModel model;
        model.setTags(SpTagsPickerModel::tagsToVariant(
            {pickerTag(1, QStringLiteral("تخفیف‌دار")), pickerTag(2, QStringLiteral("ارسال رایگان")),
             pickerTag(3, QStringLiteral("جدید"))}));
        model.setChecked({3});
        model.toggle(1);
        model.toggle(2);
        model.toggle(3);
        QCOMPARE(model.checkedIds(), (QList<qint64>{1, 2}));
        model.setQuery(QStringLiteral("رايگان"));
        QCOMPARE(pickerIdsOfRows(model.rows()), QList<qint64>{2});
        model.setQuery(QStringLiteral("چیز دیگر"));
        QCOMPARE(model.count(), 0);
    }

    // The search picker as a sheet: the search box has the keyboard, typing filters,
    // Down enters the list, Enter chooses; the current item is marked.
    void theSearchPickerByKeyboard()
    {
        PickerPage f;
        QVERIFY(f.open());
        QList<SpPickerItem> items(3);
        items[0].label = QStringLiteral("قرمز");
        items[1].label = QStringLiteral("آبی");
        items[1].subtitle = QStringLiteral("Blue");
        items[1].selected = true;
        items[2].label = QStringLiteral("آبی آسمانی");
        items[2].subtitle = QStringLiteral("Sky blue");
        QString title = QStringLiteral("رنگ");
        auto answer = pickerRun(showSearchPicker(f.page(), items, title));
        QVERIFY(f.sheetReady());
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), title);
        QCOMPARE(f.property(QStringLiteral("pickerSearchInput"), "placeholderText").toString(), QStringLiteral("جستجو…"));
        QCOMPARE(f.texts(QStringLiteral("pickerRowLabel")), (QStringList{items[0].label, items[1].label, items[2].label}));
        QCOMPARE(f.shown(QStringLiteral("pickerRowCheck")).size(), 1);
        // The sheet's body is 72 % of the window's height.
        QQuickItem *content = f.item(QStringLiteral("searchPickerContent"));
        QVERIFY(content);
        QCOMPARE(qRound(content->height()), qRound(f.window()->height() * 0.72));

        f.typeText(QStringLiteral("BLUE"));
        QCOMPARE(f.texts(QStringLiteral("pickerRowLabel")), (QStringList{items[1].label, items[2].label}));
        f.press(Qt::Key_Down);
        QVERIFY(f.item(QStringLiteral("pickerList"))->hasActiveFocus());
        // The list starts on the current item.
        QCOMPARE(f.ringedRow(QStringLiteral("pickerRow"), "label"), items[1].label);
        f.press(Qt::Key_Down);
        QCOMPARE(f.ringedRow(QStringLiteral("pickerRow"), "label"), items[2].label);
        f.press(Qt::Key_Return);
        QVERIFY(f.sheetClosed());
        QVERIFY(CustomerTestScope::waitUntil([&] { return answer->has_value(); }));
        QCOMPARE(**answer, std::optional<int>(2));
        QVERIFY(f.keyboardBackOnPage());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Nothing to show: the empty state at once; Esc dismisses with none.
    void anEmptySearchPickerAndEsc_data()
    {
        QTest::addColumn<bool>("withItems");
        QTest::newRow("no items") << false;
        QTest::newRow("no match") << true;
    }
    void anEmptySearchPickerAndEsc()
    {
        QFETCH(bool, withItems);
        PickerPage f;
        QVERIFY(f.open());
        QList<SpPickerItem> items(withItems ? 1 : 0);
        if (withItems)
            items[0].label = QStringLiteral("قرمز");
        QString title = QStringLiteral("رنگ");
        auto answer = pickerRun(showSearchPicker(f.page(), items, title));
        QVERIFY(f.sheetReady());
        if (withItems) {
            QVERIFY(!f.visible(QStringLiteral("pickerEmpty")));
            f.typeText(QStringLiteral("سبز"));
        }
        QVERIFY(f.visible(QStringLiteral("pickerEmpty")));
        QCOMPARE(f.text(QStringLiteral("emptyStateTitle")), QStringLiteral("موردی یافت نشد"));
        QCOMPARE(f.property(QStringLiteral("pickerEmpty"), "icon").toString(), QStringLiteral("search_off"));
        // Enter with nothing to choose keeps the sheet open.
        f.press(Qt::Key_Return);
        QVERIFY(f.visible(QStringLiteral("sheetTitle")));
        f.press(Qt::Key_Escape);
        QVERIFY(f.sheetClosed());
        QVERIFY(CustomerTestScope::waitUntil([&] { return answer->has_value(); }));
        QCOMPARE(**answer, std::nullopt);
    }

    // The brand picker: "no brand" marked when none is set; the English name finds a
    // brand; the answer is the brand itself, or the no-brand entry with id 0.
    void theBrandPicker_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<qint64>("chosen");
        QTest::newRow("by English name") << QStringLiteral("xiao") << qint64(12);
        QTest::newRow("no brand") << QString() << qint64(0);
    }
    void theBrandPicker()
    {
        QFETCH(QString, query);
        QFETCH(qint64, chosen);
        PickerPage f;
        QVERIFY(f.open());
        QList<SpBrand> brands = pickerBrands(f.server.origin());
        auto answer = pickerRun(showBrandPicker(f.page(), brands, std::nullopt));
        QVERIFY(f.sheetReady());
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("انتخاب برند"));
        QCOMPARE(f.texts(QStringLiteral("pickerRowLabel")),
                 (QStringList{QStringLiteral("بدون برند"), QStringLiteral("سامسونگ"), QStringLiteral("شیائومی"),
                              QStringLiteral("کاله")}));
        const QList<QQuickItem *> checks = f.shown(QStringLiteral("pickerRowCheck"));
        QCOMPARE(checks.size(), 1);
        QVERIFY(f.item(QStringLiteral("pickerRow"))->isAncestorOf(checks.first()));
        QCOMPARE(f.texts(QStringLiteral("pickerRowSubtitle")), (QStringList{QStringLiteral("Samsung"), QStringLiteral("Xiaomi")}));
        if (QTest::currentDataTag() == QByteArrayLiteral("no brand"))
            f.pictures(QStringLiteral("seller-brand-picker"));

        f.typeText(query);
        f.press(Qt::Key_Down);
        f.press(Qt::Key_Return);
        QVERIFY(f.sheetClosed());
        QVERIFY(CustomerTestScope::waitUntil([&] { return answer->has_value(); }));
        QVERIFY(answer->value().has_value());
        QCOMPARE(answer->value()->id, chosen);
        if (chosen == 0)
            QCOMPARE(answer->value()->name, QStringLiteral("بدون برند"));
    }

    // One category: a checked one deep in the tree opens its ancestors; a node's row
    // opens and closes it while its round button picks it; a leaf's row picks it; by
    // keyboard the arrows open and move, Enter picks.
    void oneCategory()
    {
        PickerPage f;
        QVERIFY(f.open());
        SpFormOptions options;
        options.categories = pickerTree();
        QList<qint64> checked{3};
        auto answer = pickerRun(showCategoryPicker(f.page(), options, checked, false, QString()));
        QVERIFY(f.sheetReady());
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("انتخاب دسته‌بندی"));
        QCOMPARE(f.property(QStringLiteral("pickerSearchInput"), "placeholderText").toString(),
                 QStringLiteral("جستجوی دسته‌بندی…"));
        QCOMPARE(f.texts(QStringLiteral("categoryName")),
                 (QStringList{QStringLiteral("کالای دیجیتال"), QStringLiteral("گوشی موبایل"), QStringLiteral("گوشی اندروید"),
                              QStringLiteral("لپ‌تاپ"), QStringLiteral("خانه و آشپزخانه"), QStringLiteral("کتاب")}));
        QVERIFY(!f.visible(QStringLiteral("categoryConfirm")));
        QVERIFY(!f.visible(QStringLiteral("categoryCheck")));
        // Indented by depth, towards the start (the right in right to left).
        const QList<QQuickItem *> rows = f.shown(QStringLiteral("categoryRow"));
        const auto startOf = [&](int i) {
            QQuickItem *name = f.shown(QStringLiteral("categoryName")).at(i);
            return name->mapToScene(QPointF(name->width(), 0)).x();
        };
        QCOMPARE(qRound(startOf(0) - startOf(1)), 12);
        QCOMPARE(qRound(startOf(1) - startOf(2)), 12);
        // The checked leaf carries the check; the pick buttons show which node is checked.
        QCOMPARE(f.shown(QStringLiteral("categoryChecked")).size(), 1);
        QVERIFY(rows.at(2)->isAncestorOf(f.item(QStringLiteral("categoryChecked"))));
        const QList<QQuickItem *> buttons = f.shown(QStringLiteral("categoryPickButton"));
        QCOMPARE(buttons.size(), 2); // the two selectable nodes
        QCOMPARE(buttons.at(0)->property("tooltip").toString(), QStringLiteral("انتخاب «کالای دیجیتال»"));
        QCOMPARE(buttons.at(0)->property("icon").toString(), QStringLiteral("radio_button_unchecked"));
        // The node that may not be chosen: a crossed-out folder, a muted name.
        QCOMPARE(f.shown(QStringLiteral("categoryFolder")).at(2)->property("name").toString(), QStringLiteral("folder_off"));
        f.pictures(QStringLiteral("seller-category-picker"));

        // A node's row only opens and closes it.
        QVERIFY(f.click(f.shown(QStringLiteral("categoryRowTap")).at(1)));
        QCOMPARE(f.texts(QStringLiteral("categoryName")).size(), 5);
        QVERIFY(f.visible(QStringLiteral("sheetTitle")));
        // A node that may not be chosen opens, and its child may be.
        QVERIFY(f.click(f.shown(QStringLiteral("categoryRowTap")).at(3)));
        QCOMPARE(f.texts(QStringLiteral("categoryName")).size(), 6);

        // By keyboard: into the list, down to "لپ‌تاپ"... which is closed away now:
        // open "گوشی موبایل" again with the arrow towards the reading end.
        f.press(Qt::Key_Down); // from the search box to the first row
        QCOMPARE(f.ringedRow(QStringLiteral("categoryRow"), "name"), QStringLiteral("کالای دیجیتال"));
        f.press(Qt::Key_Down);
        QCOMPARE(f.ringedRow(QStringLiteral("categoryRow"), "name"), QStringLiteral("گوشی موبایل"));
        f.press(Qt::Key_Left); // right to left: Left opens
        QCOMPARE(f.texts(QStringLiteral("categoryName")).at(2), QStringLiteral("گوشی اندروید"));
        QCOMPARE(f.ringedRow(QStringLiteral("categoryRow"), "name"), QStringLiteral("گوشی موبایل"));
        f.pictures(QStringLiteral("seller-category-picker-keyboard"));
        f.press(Qt::Key_Down, 2);
        QCOMPARE(f.ringedRow(QStringLiteral("categoryRow"), "name"), QStringLiteral("لپ‌تاپ"));
        f.press(Qt::Key_Return);
        QVERIFY(f.sheetClosed());
        QVERIFY(CustomerTestScope::waitUntil([&] { return answer->has_value(); }));
        QCOMPARE(**answer, std::optional<QList<qint64>>(QList<qint64>{4}));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A node is picked by its round button (or Space on its row), not by its row.
    void aNodeIsPickedByItsButton_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("button") << false;
        QTest::newRow("space") << true;
    }
    void aNodeIsPickedByItsButton()
    {
        QFETCH(bool, byKey);
        PickerPage f;
        QVERIFY(f.open(QSize(800, 700)));
        SpFormOptions options;
        options.categories = pickerTree();
        QList<qint64> none;
        QString title = QStringLiteral("دستهٔ فیلتر");
        auto answer = pickerRun(showCategoryPicker(f.page(), options, none, false, title));
        QVERIFY(f.sheetReady());
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), title);
        if (byKey) {
            f.press(Qt::Key_Down);
            f.press(Qt::Key_Space);
        } else {
            QVERIFY(f.click(f.item(QStringLiteral("categoryPickButton"))));
        }
        QVERIFY(f.sheetClosed());
        QVERIFY(CustomerTestScope::waitUntil([&] { return answer->has_value(); }));
        QCOMPARE(**answer, std::optional<QList<qint64>>(QList<qint64>{1}));
    }

    // Several categories: check boxes (none on the category that may not be chosen),
    // the count on the button, the answer in the order checked, the given ids first;
    // searching keeps the checks.
    void severalCategories()
    {
        PickerPage f;
        QVERIFY(f.open());
        SpFormOptions options;
        options.categories = pickerTree();
        QList<qint64> checked{7, 3};
        QString title;
        auto answer = pickerRun(showCategoryPicker(f.page(), options, checked, true, title));
        QVERIFY(f.sheetReady());
        QCOMPARE(f.property(QStringLiteral("categoryConfirm"), "label").toString(), QStringLiteral("تأیید (۲)"));
        // Six rows on show, five of them selectable with a check box.
        QCOMPARE(f.shown(QStringLiteral("categoryCheck")).size(), 5);
        QCOMPARE(f.shown(QStringLiteral("categoryFolder")).size(), 1);

        // Out with 7 (Space on its row), in with 4 (a click on its row), in with 1 (its box).
        f.press(Qt::Key_Down);
        f.press(Qt::Key_End);
        QCOMPARE(f.ringedRow(QStringLiteral("categoryRow"), "name"), QStringLiteral("کتاب"));
        f.press(Qt::Key_Space);
        QVERIFY(f.click(f.shown(QStringLiteral("categoryRowTap")).at(3)));
        QVERIFY(f.click(f.shown(QStringLiteral("categoryCheck")).at(0)));
        QCOMPARE(f.property(QStringLiteral("categoryConfirm"), "label").toString(), QStringLiteral("تأیید (۳)"));

        // A search keeps the checks and lists the categories flat under their paths.
        f.item(QStringLiteral("pickerSearchInput"))->forceActiveFocus();
        f.typeText(QStringLiteral("آشپزخانه"));
        QCOMPARE(f.texts(QStringLiteral("categoryName")), (QStringList{QStringLiteral("خانه و آشپزخانه"), QStringLiteral("لوازم آشپزخانه")}));
        QCOMPARE(f.texts(QStringLiteral("categoryPath")).at(1), QStringLiteral("خانه و آشپزخانه › لوازم آشپزخانه"));
        QCOMPARE(f.shown(QStringLiteral("categoryCheck")).size(), 1); // not on the one that may not be chosen
        f.typeText(QStringLiteral("ماشین"));
        QCOMPARE(f.text(QStringLiteral("emptyStateTitle")), QStringLiteral("دسته‌ای یافت نشد"));

        QVERIFY(f.click(QStringLiteral("categoryConfirm")));
        QVERIFY(f.sheetClosed());
        QVERIFY(CustomerTestScope::waitUntil([&] { return answer->has_value(); }));
        QCOMPARE(**answer, std::optional<QList<qint64>>(QList<qint64>{3, 4, 1}));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Dismissed, a picker of several answers none, not the ids it was given. In a low
    // window the body stays within the sheet, its button whole.
    void dismissingSeveralAnswersNone()
    {
        PickerPage f;
        QVERIFY(f.open(QSize(1280, 460)));
        SpFormOptions options;
        options.categories = pickerTree();
        QList<qint64> checked{7};
        QString title;
        auto answer = pickerRun(showCategoryPicker(f.page(), options, checked, true, title));
        QVERIFY(f.sheetReady());
        QQuickItem *button = f.item(QStringLiteral("categoryConfirm"));
        QVERIFY(button);
        QQuickItem *body = button->parentItem();
        while (body && !body->inherits("QQuickFlickable"))
            body = body->parentItem();
        QVERIFY(body);
        const QRectF shownBody = body->mapRectToScene(QRectF(0, 0, body->width(), body->height()));
        QVERIFY(shownBody.bottom() <= f.window()->height());
        QVERIFY(button->mapRectToScene(QRectF(0, 0, button->width(), button->height())).bottom() <= shownBody.bottom());
        f.press(Qt::Key_Escape);
        QVERIFY(f.sheetClosed());
        QVERIFY(CustomerTestScope::waitUntil([&] { return answer->has_value(); }));
        QCOMPARE(**answer, std::nullopt);
        QVERIFY(f.keyboardBackOnPage());
    }

    // The tags as chips: checked ones selected; Enter, Space or a click checks or
    // unchecks; the arrows move between chips; the answer in the order checked; a
    // query filters the chips.
    void theTagsPicker()
    {
        PickerPage f;
        QVERIFY(f.open());
        QList<SpIdName> tags{pickerTag(1, QStringLiteral("تخفیف‌دار")), pickerTag(2, QStringLiteral("ارسال رایگان")),
                             pickerTag(3, QStringLiteral("جدید")), pickerTag(4, QStringLiteral("پرفروش"))};
        QList<qint64> checked{3};
        auto answer = pickerRun(showTagsPicker(f.page(), tags, checked));
        QVERIFY(f.sheetReady());
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("برچسب‌ها"));
        QCOMPARE(f.property(QStringLiteral("pickerSearchInput"), "placeholderText").toString(), QStringLiteral("جستجوی برچسب…"));
        QCOMPARE(f.shown(QStringLiteral("tagChip")).size(), 4);
        QCOMPARE(f.property(QStringLiteral("tagsConfirm"), "label").toString(), QStringLiteral("تأیید (۱)"));
        f.pictures(QStringLiteral("seller-tags-picker"));

        f.press(Qt::Key_Down); // the first chip
        f.press(Qt::Key_Return);
        f.press(Qt::Key_Left); // right to left: the next chip
        QCOMPARE(f.window()->activeFocusItem(), f.shown(QStringLiteral("tagChip")).at(1));
        f.press(Qt::Key_Space);
        QVERIFY(f.click(f.shown(QStringLiteral("tagChip")).at(3)));
        QCOMPARE(f.property(QStringLiteral("tagsConfirm"), "label").toString(), QStringLiteral("تأیید (۴)"));
        f.item(QStringLiteral("pickerSearchInput"))->forceActiveFocus();
        f.typeText(QStringLiteral("رايگان"));
        QCOMPARE(f.shown(QStringLiteral("tagChip")).size(), 1);
        QVERIFY(f.click(f.item(QStringLiteral("tagChip"))));
        QVERIFY(f.click(QStringLiteral("tagsConfirm")));
        QVERIFY(f.sheetClosed());
        QVERIFY(CustomerTestScope::waitUntil([&] { return answer->has_value(); }));
        QCOMPARE(**answer, std::optional<QList<qint64>>(QList<qint64>{3, 1, 4}));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The alternative-text sheet: the field has the keyboard with the given text;
    // the answer is trimmed, "" for blanks, none when dismissed.
    void theTextSheet_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected"); // "<none>" for none
        QTest::newRow("button") << QStringLiteral("  کفش ورزشی ") << QString() << "button" << QStringLiteral("کفش ورزشی");
        QTest::newRow("enter") << QString() << QStringLiteral("نمای روبه‌رو") << "enter" << QStringLiteral("نمای روبه‌رو");
        QTest::newRow("only spaces") << QStringLiteral("   ") << QString() << "button" << QString();
        QTest::newRow("esc") << QStringLiteral("کفش") << QString() << "esc" << QStringLiteral("<none>");
    }
    void theTextSheet()
    {
        QFETCH(QString, initial);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, expected);
        PickerPage f;
        QVERIFY(f.open());
        auto answer = pickerRun(showTextInputSheet(f.page(), initial));
        QVERIFY(f.sheetReady(QStringLiteral("textInputField")));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("متن جایگزین تصویر"));
        QCOMPARE(f.property(QStringLiteral("textInputField"), "label").toString(), QStringLiteral("توضیح کوتاه تصویر"));
        QCOMPARE(f.property(QStringLiteral("textInputField"), "maxLength").toInt(), 190);
        QCOMPARE(f.property(QStringLiteral("textInputSubmit"), "label").toString(), QStringLiteral("ثبت"));
        QCOMPARE(f.property(QStringLiteral("textInputField"), "text").toString(), initial);
        f.typeText(typed);
        if (how == u"button")
            QVERIFY(f.click(QStringLiteral("textInputSubmit")));
        else
            f.press(how == u"enter" ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY(f.sheetClosed());
        QVERIFY(CustomerTestScope::waitUntil([&] { return answer->has_value(); }));
        if (expected == u"<none>")
            QCOMPARE(**answer, std::nullopt);
        else
            QCOMPARE(**answer, std::optional<QString>(expected));
    }
};

KELVARO_TEST(TestSpPickers)
#include "test_sp_pickers.moc"

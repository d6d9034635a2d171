// The product list's rules without a screen: titles, the filter button, the applied
// chips and the filter sheet's draft (switches, brands, values, sellers, price range).
#include "kelvaro_test.h"

#include "features/customer/products/product_list_rules.h"
#include "features/customer/products/product_list_texts.h"

namespace {
// Builds a filter the way a page address does. Expected results are written as addresses too, so a
// QCOMPARE of two filters covers every refinement that equality looks at, not just the one a test
// changes.
ProductFilter filterOf(const QString &query)
{
    return ProductFilter::fromQuery(QUrlQuery(query));
}

// The shared fixture of what a list can be filtered by. Some tests ask for ids it lacks, such as
// brand 9 and value 53, to see how unknown ones are named, so adding those ids here would change
// what is tested.
Facets facets()
{
    Facets f;
    f.brands = {{3, QStringLiteral("سامسونگ"), 40}, {12, QStringLiteral("اپل"), 10}};
    f.sellers = {{7, QStringLiteral("فروشگاه آلفا"), 20}, {8, QStringLiteral("بتا"), 4}};
    FacetAttribute colour{5, QStringLiteral("رنگ"), QStringLiteral("color"), {{51, QStringLiteral("مشکی"), "#000000"}, {52, QStringLiteral("سفید"), "#ffffff"}}};
    FacetAttribute memory{6, QStringLiteral("حافظه"), QStringLiteral("text"), {{61, QStringLiteral("۱۲۸ گیگ"), {}}}};
    // An attribute without values, which must not get a section in the sheet.
    FacetAttribute empty{9, QStringLiteral("خالی"), QStringLiteral("text"), {}};
    f.attributes = {colour, memory, empty};
    f.price = {Rial(3'000'000), Rial(9'000'000)}; // 300,000 to 900,000 toman
    return f;
}

// Makes brands with ids counting up from 1 in the order of the names, for tests where just the
// names and their number matter.
Facets brandsNamed(const QStringList &names)
{
    Facets f;
    for (int i = 0; i < names.size(); ++i)
        f.brands.append({i + 1, names.at(i), 1});
    return f;
}

// Reduces the chips to their labels, so that one comparison checks both the wording and the order.
QStringList labels(const QList<AppliedChip> &chips)
{
    QStringList out;
    for (const auto &c : chips)
        out.append(c.label);
    return out;
}
} // namespace

class TestProductListRules : public QObject {
    Q_OBJECT
private slots:
    // The title depends on the scope, a title given by the caller and the search text in the
    // filter. An empty given column means that no title was passed.
    void titles_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("title");
        // The scope and q=x would both lead to a search title, so this row shows that the given
        // one comes first.
        QTest::newRow("given wins") << "search" << "پیشنهاد" << "q=x" << "پیشنهاد";
        QTest::newRow("products") << "products" << "" << "" << ProductListTexts::titleProducts();
        QTest::newRow("category") << "category" << "" << "category=a" << ProductListTexts::titleCategory();
        QTest::newRow("seller") << "seller" << "" << "seller=a" << ProductListTexts::titleSeller();
        QTest::newRow("search") << "search" << "" << "q=کیف" << QStringLiteral("نتایج «کیف»");
        QTest::newRow("search without text") << "search" << "" << "" << QStringLiteral("نتایج «»");
        // A scope name that parse does not know ends up with the title of the plain product list
        // rather than an empty one.
        QTest::newRow("unknown scope") << "elsewhere" << "" << "" << ProductListTexts::titleProducts();
    }
    void titles()
    {
        QFETCH(QString, scope);
        QFETCH(QString, given);
        QFETCH(QString, query);
        QFETCH(QString, title);
        QCOMPARE(ProductListRules::title(ListScope::parse(scope), given, filterOf(query)), title);
    }

    void filterButtonAndEmptyMessage()
    {
        // A chosen seller is not a refinement.
        const ProductFilter sellerOnly = filterOf("seller=7");
        // With nothing counted, the label has no number at all, not a zero in brackets. The empty
        // message and the chips below follow the same rule, so a shop's page does not suggest
        // changing filters that nobody set.
        QCOMPARE(ProductListRules::filterButtonLabel(sellerOnly), QStringLiteral("فیلتر"));
        QCOMPARE(ProductListRules::emptyMessage(sellerOnly), ProductListTexts::emptyNothingYet());
        QVERIFY(appliedChips(sellerOnly, facets()).isEmpty());
        // Each brand counts on its own: 3 and 12 make two, and the stock switch makes three.
        const ProductFilter three = filterOf("brand=3,12&stock=1");
        QCOMPARE(ProductListRules::filterButtonLabel(three), QStringLiteral("فیلتر (۳)"));
        QCOMPARE(ProductListRules::emptyMessage(three), ProductListTexts::emptyChangeFilters());
    }

    void chipsNameWhatTheFacetsKnow()
    {
        // Brand 9 and value 53 are missing from the facets. They still get chips, with generic
        // labels, because a chip left out would leave a refinement that the user could not remove.
        const ProductFilter f = filterOf("brand=3,9&f[5]=51,53&stock=1&off=1");
        // Brands and values in the order of the address.
        QCOMPARE(labels(appliedChips(f, facets())),
                 (QStringList{QStringLiteral("سامسونگ"), ProductListTexts::brandChip(), QStringLiteral("مشکی"),
                              ProductListTexts::valueChip(), ProductListTexts::inStockChip(),
                              ProductListTexts::discountedChip()}));
        // Not loaded yet: generic labels, the same removals.
        const auto without = appliedChips(f, std::nullopt);
        // Two brands, two values and two switches make six. The chips come in that order, so
        // indexes 0 and 1 are brands and 2 and 3 are values.
        QCOMPARE(without.size(), 6);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(without.at(i).label, ProductListTexts::brandChip());
        for (int i = 2; i < 4; ++i)
            QCOMPARE(without.at(i).label, ProductListTexts::valueChip());
    }

    // Chips stand in the order the brands and values were chosen, not in the order
    // of a hash; the filter's key still lists the ids ascending.
    void chipsFollowTheOrderOfChoosing()
    {
        Facets named;
        // The ids are deliberately not in ascending order, so chips sorted by id would fail the
        // comparison.
        const QList<qint64> brands{12, 3, 40, 7, 25, 18, 1};
        for (qint64 id : brands)
            named.brands.append({id, QStringLiteral("برند ") + QString::number(id), 1});
        FacetAttribute size{5, QStringLiteral("اندازه"), QStringLiteral("text"), {}};
        const QList<qint64> values{58, 51, 57, 52, 56};
        for (qint64 id : values)
            size.values.append({id, QStringLiteral("اندازه ") + QString::number(id), {}});
        named.attributes = {size};

        // The choices are made through the draft, one toggle at a time, as in the sheet. The
        // category is a scope, not a refinement, so it adds no chip to the expected list.
        FilterDraft d(filterOf("category=shoes"));
        for (qint64 id : brands)
            d.toggleBrand(id);
        for (qint64 id : values)
            d.toggleValue(5, id);
        QStringList expected;
        for (qint64 id : brands)
            expected.append(QStringLiteral("برند ") + QString::number(id));
        for (qint64 id : values)
            expected.append(QStringLiteral("اندازه ") + QString::number(id));
        // Passing the named facets gives each chip a label with its id in it, so a wrong position
        // can be seen in the failure output.
        const auto chips = appliedChips(d.draft(), named);
        QCOMPARE(labels(chips), expected);
        // Because the key is sorted, choosing the same brands in another order leads to the same
        // key.
        QVERIFY(d.draft().key().contains(QStringLiteral("brand=1,3,7,12,18,25,40")));
        // Removing one keeps the others in their places.
        expected.removeAt(1);
        // Index 1 is brand 3 in both the chips and the expected list. The chip's own filter is fed
        // back in, which shows that the order survives a removal.
        QCOMPARE(labels(appliedChips(chips.at(1).without, named)), expected);
    }

    void removingAChipRemovesExactlyItsRefinement()
    {
        // Gives five chips: brand 9, value 51, values 61 and 62, and the price. The category and
        // the sort order give none. Each chip carries in without the complete filter that remains
        // once it is removed.
        const ProductFilter f = filterOf("category=phones&brand=9&f[5]=51&f[6]=61,62&min_toman=100&sort=cheapest");
        const auto chips = appliedChips(f, std::nullopt);
        QCOMPARE(chips.size(), 5);
        // Brand 9 removed although the facets do not know it.
        QCOMPARE(chips.at(0).without, filterOf("category=phones&f[5]=51&f[6]=61,62&min_toman=100&sort=cheapest"));
        // The last value of attribute 5 takes the attribute with it.
        QCOMPARE(chips.at(1).without, filterOf("category=phones&brand=9&f[6]=61,62&min_toman=100&sort=cheapest"));
        // Checks the key as well as equality: an attribute left behind with an empty value list
        // must not show up in it.
        QVERIFY(!chips.at(1).without.key().contains(QStringLiteral("f[5]")));
        // Index 4 is the price, which stands after all the values.
        QCOMPARE(chips.at(4).without, filterOf("category=phones&brand=9&f[5]=51&f[6]=61,62&sort=cheapest"));
        // Removing everything keeps the scope and the order.
        QCOMPARE(f.cleared(), filterOf("category=phones&sort=cheapest"));
    }

    // Amounts are in toman and shortened in words: 1,500,000 becomes 1.5 million and 800,000
    // becomes 800 thousand. With both bounds the currency is named once, at the end.
    void priceChip_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("label");
        QTest::newRow("minimum") << "min_toman=1500000" << QStringLiteral("از ۱٫۵ میلیون تومان");
        QTest::newRow("maximum") << "max_toman=800000" << QStringLiteral("تا ۸۰۰ هزار تومان");
        QTest::newRow("both") << "min_toman=500000&max_toman=2000000" << QStringLiteral("از ۵۰۰ هزار تا ۲ میلیون تومان");
    }
    void priceChip()
    {
        QFETCH(QString, query);
        QFETCH(QString, label);
        const auto chips = appliedChips(filterOf(query), std::nullopt);
        // Both bounds share one chip, and removing it drops both. A chip for each would make the
        // third row fail here.
        QCOMPARE(chips.size(), 1);
        QCOMPARE(chips.first().label, label);
        QVERIFY(!chips.first().without.minToman && !chips.first().without.maxToman);
    }

    // Follows one draft through a series of toggles. Each step builds on the ones before it, so
    // their order matters to the expected values.
    void draftSwitchesBrandsValuesAndSellers()
    {
        const ProductFilter opened = filterOf("category=phones&sort=cheapest");
        FilterDraft d(opened);
        QVERIFY(!d.canClear());
        // These four steps make four refinements: the stock switch, brand 3, and one value each of
        // attributes 6 and 5. Attribute 6 is chosen before 5 so that the order check below can
        // tell choosing order from id order.
        d.setInStock(true);
        d.toggleBrand(3);
        d.toggleValue(6, 61);
        d.toggleValue(5, 51);
        QCOMPARE(d.draft().activeCount(), 4);
        // Attributes keep the order in which they were chosen.
        QCOMPARE(d.draft().attributes.first().first, qint64(6));
        // A second toggle takes the choice back. Value 61 was the last of attribute 6, so the
        // attribute itself has to go too, or the draft would not equal the filter below.
        d.toggleValue(6, 61);
        d.toggleBrand(3);
        QCOMPARE(d.draft(), filterOf("category=phones&f[5]=51&stock=1&sort=cheapest"));
        QVERIFY(d.hasValue(5, 51) && !d.hasValue(6, 61));

        // A single seller can be chosen at a time: 8 replaces 7 instead of joining it, and
        // toggling 8 again leaves none. The id is stored as text, as the optional string in the
        // next check shows.
        d.toggleSeller(7);
        QCOMPARE(d.draft().seller, std::optional<QString>(QStringLiteral("7")));
        d.toggleSeller(8);
        QVERIFY(d.hasSeller(8) && !d.hasSeller(7));
        d.toggleSeller(8);
        QVERIFY(!d.draft().seller);
        QCOMPARE(d.opened(), opened); // the list's filter is never touched
    }

    void clearingKeepsScopeAndSeller()
    {
        FilterDraft d(filterOf("seller=7&q=x&sort=top_rated"));
        QVERIFY(!d.canClear()); // only a seller: nothing to clear
        d.toggleBrand(3);
        // The minimum of 200 lies inside the bounds 100 to 900 and is therefore kept. The release
        // also leaves a drag range behind, which clear has to drop along with the draft's price,
        // or the handles would stay where they were.
        d.releasePrice({100, 900}, 200, 900);
        QVERIFY(d.canClear() && d.hasDragRange());
        d.clear();
        QCOMPARE(d.draft(), filterOf("seller=7&q=x&sort=top_rated"));
        QVERIFY(!d.hasDragRange());
        // Applying an untouched draft gives a filter equal to the list's.
        QCOMPARE(FilterDraft(filterOf("brand=3&stock=1")).draft(), filterOf("stock=1&brand=3"));
    }

    // A slider needs two different ends. Equal bounds are hidden, and that covers facets without a
    // price too, where both are 0.
    void priceSectionShownOnlyForARange_data()
    {
        QTest::addColumn<qint64>("min");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a range") << qint64(10) << qint64(20) << true;
        QTest::newRow("one price") << qint64(20) << qint64(20) << false;
        QTest::newRow("no price object") << qint64(0) << qint64(0) << false;
    }
    void priceSectionShownOnlyForARange()
    {
        QFETCH(qint64, min);
        QFETCH(qint64, max);
        QFETCH(bool, shown);
        Facets f;
        f.price = {Rial(min), Rial(max)};
        QCOMPARE(FilterDraft::priceShown(f), shown);
    }

    // Goes through a slider's life: an opening position, a drag that changes what is shown, and a
    // release that writes to the draft. All handle positions are in toman.
    void priceHandles()
    {
        // The facets hold rial and ten rial make one toman, so 3,000,000 becomes the lower bound
        // of 300,000.
        const PriceBounds bounds = FilterDraft::priceBounds(facets());
        QCOMPARE(bounds.lower, qint64(300'000));
        QCOMPARE(bounds.upper, qint64(900'000));
        // A minimum below the slider shows at its start; the draft keeps it meanwhile.
        FilterDraft d(filterOf("min_toman=200000"));
        // The draft's 200,000 is raised to the lower bound for display, and the missing maximum is
        // shown at the upper bound.
        QCOMPARE(d.shownRange(bounds), (QPair<double, double>(300'000, 900'000)));
        // While dragging, just the shown range moves, with its fraction; the draft still has its
        // old minimum of 200,000 in the next check.
        d.dragPrice(300'000, 640'000.4);
        QCOMPARE(d.draft().minToman, std::optional<qint64>(200'000));
        QCOMPARE(d.shownRange(bounds), (QPair<double, double>(300'000, 640'000.4)));
        d.releasePrice(bounds, 300'000, 640'000.4);
        // The start at the lower bound means no minimum; the end is rounded.
        QVERIFY(!d.draft().minToman);
        QCOMPARE(d.draft().maxToman, std::optional<qint64>(640'000));
        // After the release the handles stand at the rounded 640,000, so the display and the draft
        // agree again.
        QCOMPARE(d.shownRange(bounds), (QPair<double, double>(300'000, 640'000)));
        // Both handles at the ends: no price range at all.
        d.releasePrice(bounds, 300'000, 900'000);
        QVERIFY(!d.draft().minToman && !d.draft().maxToman);
        QCOMPARE(d.draft().activeCount(), 0);
        // Inside the range both bounds are kept.
        d.releasePrice(bounds, 412'345.6, 800'000);
        // 412,345.6 rounds up to 412,346, so the value is rounded to the nearest toman and not
        // cut.
        QCOMPARE(d.draft().minToman, std::optional<qint64>(412'346));
        QCOMPARE(d.draft().maxToman, std::optional<qint64>(800'000));
    }

    // The search field appears from seven brands on. Without a search text at most 12 brands are
    // shown, and the hint says that there are more; with one, the limit is 40.
    void brandList_data()
    {
        QTest::addColumn<int>("brands");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("searchField");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("hint");
        QTest::newRow("6 brands") << 6 << "" << false << 6 << false;
        QTest::newRow("7 brands") << 7 << "" << true << 7 << false;
        QTest::newRow("13 brands") << 13 << "" << true << 12 << true;
        // Fifty of the sixty names match and ten of them are cut off, yet there is no hint, since
        // a search is already under way.
        QTest::newRow("50 matches") << 60 << "برند" << true << 40 << false;
        // The number is chosen so that a single name contains the text; "1" in place of "17" would
        // also match 10 to 19.
        QTest::newRow("one match") << 60 << "برند 17" << true << 1 << false;
        QTest::newRow("no match") << 60 << "zz" << true << 0 << false;
    }
    void brandList()
    {
        QFETCH(int, brands);
        QFETCH(QString, query);
        QFETCH(bool, searchField);
        QFETCH(int, shown);
        QFETCH(bool, hint);
        QStringList names;
        for (int i = 1; i <= brands; ++i)
            names.append(i <= 50 ? QStringLiteral("برند %1").arg(i) : QStringLiteral("Other %1").arg(i));
        const Facets f = brandsNamed(names);
        FilterDraft d(ProductFilter{});
        d.setBrandQuery(query);
        // Whether the field is shown depends on the facets alone, not on the matches. In the "no
        // match" row it has to stay, or the user could not correct the text.
        QCOMPARE(FilterDraft::brandSearchShown(f), searchField);
        QCOMPARE(d.visibleBrands(f).size(), shown);
        QCOMPARE(d.moreBrandsHint(f), hint);
    }

    // The name and the typed text are brought to one form before comparing: Arabic letter forms,
    // Latin case and Persian digits must not hide a brand. The difference is on the name's side in
    // the first row and on the typed side in the second.
    void brandSearchFoldsLettersAndCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Arabic kaf in the name") << QStringLiteral("كاله") << QStringLiteral("کاله");
        QTest::newRow("Arabic yeh typed") << QStringLiteral("سیب") << QStringLiteral("سيب");
        QTest::newRow("Latin case") << QStringLiteral("Samsung") << QStringLiteral("sAMS");
        QTest::newRow("Persian digits typed") << QStringLiteral("X10") << QStringLiteral("x۱۰");
    }
    void brandSearchFoldsLettersAndCase()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        FilterDraft d(ProductFilter{});
        d.setBrandQuery(typed);
        // The other brand must not match, so a search that let everything through would fail the
        // size check.
        const auto found = d.visibleBrands(brandsNamed({QStringLiteral("دیگری"), name}));
        QCOMPARE(found.size(), 1);
        // Folding serves the comparison alone; the brand comes back with its name as it was
        // written.
        QCOMPARE(found.first().name, name);
    }

    void sectionsFollowTheFacets()
    {
        const Facets f = facets();
        const auto attributes = FilterDraft::shownAttributes(f);
        QCOMPARE(attributes.size(), 2); // the attribute without values has no section
        QCOMPARE(attributes.first().id, qint64(5));
        QVERIFY(FilterDraft(filterOf("category=a")).sellersShown(f));
        // A list of one shop offers no sellers; a seller chosen in the sheet keeps them.
        QVERIFY(!FilterDraft(filterOf("seller=7")).sellersShown(f));
        FilterDraft chosen(filterOf("category=a"));
        // This draft was opened without a seller, so the one chosen now does not hide the section.
        // Otherwise the user could not undo the choice where it was made.
        chosen.toggleSeller(7);
        QVERIFY(chosen.sellersShown(f));
        Facets many;
        for (int i = 1; i <= 25; ++i)
            many.sellers.append({i, QStringLiteral("s%1").arg(i), 1});
        // Of 25 sellers 20 are offered, a limit of their own next to the 12 and 40 for brands.
        QCOMPARE(FilterDraft::shownSellers(many).size(), 20);
    }
};

KELVARO_TEST(TestProductListRules)
#include "test_product_list_rules.moc"

// The product filter: reading an address's query, the request query it sends, its
// copies, its refinement count and its identity (equal exactly when the query key
// is equal, which decides which list, list memory and facets a screen shares).
#include "kelvaro_test.h"

#include "features/customer/catalog/product_filter.h"

#include <QHash>

namespace {
// Checks the product filter as a plain value: query text is parsed into a filter, and its key,
// request query, copies, counts and equality are compared with expected results. Most cases start
// from a query string because that also exercises the parsing, and two helpers shorten the way
// from text to filter and from text to key. The key is the common thread: it is the expected
// result of the parsing table, and filters that ask the same question must match as equal values,
// as hashes and as hash keys. No state is shared between the tests.
ProductFilter parse(const QString &query)
{
    return ProductFilter::fromQuery(QUrlQuery(query));
}

// The query a filter sends, written like a query text (what ApiClient keeps of it
// is checked against the substitute server by the repository tests).
QString keyOf(const QString &query)
{
    return parse(query).key();
}
} // namespace

class TestProductFilter : public QObject {
    Q_OBJECT
private slots:
    void readsAnAddressQuery_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("key");
        // Fields without a value still appear in the key, as null or false. Brand and attribute
        // parts come between this tail and the sort, and only when they hold something.
        const QString tail = QStringLiteral("&min_toman=null&max_toman=null&stock=false&off=false");
        const QString scope = QStringLiteral("category=null&seller=null&tag=null&promotion=null&q=null");
        QTest::newRow("nothing") << "" << scope + tail + "&sort=newest";
        // Ids are sorted as numbers: as text, "12" would come before "7".
        QTest::newRow("brand ids sorted") << "brand=12,7" << scope + tail + "&brand=7,12&sort=newest";
        // One part that is not a number makes the whole value a slug, so 12 stays in the text
        // instead of becoming an id.
        QTest::newRow("brand slug with a comma") << "brand=12,nike" << scope + tail + "&brand=12,nike&sort=newest";
        // An empty brand leaves its part out altogether, unlike the scope fields, which stay as
        // null.
        QTest::newRow("empty brand") << "brand=" << scope + tail + "&sort=newest";
        QTest::newRow("attribute values sorted, letters dropped") << "f[3]=5,x,2" << scope + tail + "&f[3]=2,5&sort=newest";
        // Three ways to send nothing: no values, a name in the brackets that is not a number, and
        // no brackets at all.
        QTest::newRow("empty attribute sends nothing") << "f[3]=&f[a]=1&f3=2" << scope + tail + "&sort=newest";
        // Attributes keep the order of the query, 9 before 2, although the values inside each one
        // are sorted.
        QTest::newRow("attributes in query order") << "f[9]=1&f[2]=4" << scope + tail + "&f[9]=1&f[2]=4&sort=newest";
        // A flag is on for "1" but not for "true", and a price that is not a number counts as not
        // given, without affecting the other bound.
        QTest::newRow("bad price, stock true") << "min_toman=abc&max_toman=500&stock=true&off=1"
                                              << scope + "&min_toman=null&max_toman=500&stock=false&off=true&sort=newest";
        // An unknown sort falls back to newest and leaves the rest of the query intact.
        QTest::newRow("unknown sort") << "sort=price&category=phones" << "category=phones&seller=null&tag=null&promotion=null&q=null"
                                                                        + tail + "&sort=newest";
        // The key has a fixed field order whatever the query's order, shows the search text
        // decoded, and turns the empty category into null.
        QTest::newRow("all scope fields") << "q=%DA%AF%D9%88%D8%B4%DB%8C&tag=new&promotion=yalda&seller=12&category=&sort=top_rated"
                                          << QStringLiteral("category=null&seller=12&tag=new&promotion=yalda&q=گوشی") + tail
                                                 + "&sort=top_rated";
    }
    void readsAnAddressQuery()
    {
        QFETCH(QString, query);
        QFETCH(QString, key);
        QCOMPARE(keyOf(query), key);
        QCOMPARE(parse(query).toString(), "ProductFilter(" + key + ")");
    }

    void requestQueryKeepsItsOrderAndTypes()
    {
        const ProductFilter f = parse("brand=12,7&f[3]=5,2&min_toman=100&stock=1&sort=cheapest");
        const JsonValue query = f.toQuery();
        QStringList keys;
        for (auto it = query.begin(); it != query.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        // The order is part of the check: an object that sorted its keys would start with brand.
        QCOMPARE(keys.join(u','), QStringLiteral("category,seller,tag,promotion,q,min_toman,max_toman,stock,off,brand,f[3],sort"));
        QVERIFY(query["category"].is_null());
        // Prices go out as numbers and flags as booleans, while the brand ids are joined into a
        // single string.
        QCOMPARE(query["min_toman"].get<qint64>(), qint64(100));
        QCOMPARE(query["stock"].get<bool>(), true);
        QCOMPARE(query["off"].get<bool>(), false);
        QCOMPARE(query["brand"].get<std::string>(), "7,12");
        // Only the argument false leaves the sort out; a default filter still sends its own.
        QVERIFY(!f.toQuery(false).contains("sort"));
        QVERIFY(ProductFilter().toQuery().contains("sort"));
        // Ids and slug live in separate fields, so a purely numeric brand leaves the slug unset.
        QCOMPARE(f.brandIds, (IdSet{7, 12}));
        QVERIFY(!f.brand);
    }

    void copiesAndClearing()
    {
        const ProductFilter f = parse("category=phones&tag=new&brand=3,4&f[1]=5&min_toman=10&max_toman=90&seller=s&stock=1&off=1&sort=expensive");
        // A clear flag wins over a value given in the same call, so "other" is ignored.
        QVERIFY(!f.copyWith({.clearSeller = true, .seller = QStringLiteral("other")}).seller);
        // One flag drops both bounds: the old 10 and 90 go, and the 100 passed along is not taken.
        const ProductFilter noPrice = f.copyWith({.clearPrice = true, .minToman = 100});
        QVERIFY(!noPrice.minToman);
        QVERIFY(!noPrice.maxToman);
        const ProductFilter changed = f.copyWith({.category = QStringLiteral("laptops"), .sort = ProductSort::cheapest});
        QCOMPARE(changed.category.value_or(QString()), QStringLiteral("laptops"));
        QCOMPARE(changed.sort, ProductSort(ProductSort::cheapest));
        QCOMPARE(changed.tag.value_or(QString()), QStringLiteral("new"));
        QCOMPARE(changed.minToman.value_or(0), qint64(10)); // left out: kept
        QCOMPARE(f.copyWith({}), f);

        // Clearing removes the refinements but keeps the scope (category, seller, tag) and the
        // chosen sort.
        const ProductFilter cleared = f.cleared();
        QCOMPARE(cleared.category.value_or(QString()), QStringLiteral("phones"));
        QCOMPARE(cleared.seller.value_or(QString()), QStringLiteral("s"));
        QCOMPARE(cleared.tag.value_or(QString()), QStringLiteral("new"));
        QCOMPARE(cleared.sort, ProductSort(ProductSort::expensive));
        QVERIFY(cleared.brandIds.isEmpty());
        QVERIFY(cleared.attributes.isEmpty());
        QVERIFY(!cleared.minToman && !cleared.maxToman && !cleared.inStock && !cleared.discounted);
        QVERIFY(!cleared.hasRefinements());
    }

    void countsRefinements_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("count");
        // Two brands, three attribute values over two attributes, one price bound and one flag: 2
        // + 3 + 1 + 1 = 7.
        QTest::newRow("brands, values, one bound, discounted") << "brand=1,2&f[3]=1,2&f[4]=9&max_toman=50&off=1" << 7;
        // A brand given as a slug counts as scope, not as a refinement, and neither does the sort.
        QTest::newRow("scope only") << "category=c&brand=sony&q=tv&sort=cheapest" << 0;
        // The price range adds 1 however many bounds it has, and stock adds the other 1.
        QTest::newRow("both bounds count once") << "min_toman=1&max_toman=2&stock=1" << 2;
        QTest::newRow("empty attribute set") << "f[3]=" << 0;
    }
    void countsRefinements()
    {
        QFETCH(QString, query);
        QFETCH(int, count);
        QCOMPARE(parse(query).activeCount(), count);
        QCOMPARE(parse(query).hasRefinements(), count > 0);
    }

    void identityFollowsTheQueryKey()
    {
        // Built differently, asking the same question: one key.
        const ProductFilter a = parse("category=phones&brand=7,12&sort=newest");
        // Filled in by hand, with the ids in reverse and the sort left at its default, to match
        // the parsed filter above.
        ProductFilter b;
        b.category = QStringLiteral("phones");
        b.brandIds = {12, 7};
        QCOMPARE(a, b);
        // QHash needs equal filters to have equal hashes; otherwise looking up b below could miss
        // the entry stored under a.
        QCOMPARE(qHash(a), qHash(b));
        // A slug given beside ids is not sent, so it does not change the question.
        ProductFilter c = b;
        c.brand = QStringLiteral("sony");
        QCOMPARE(c, a);

        QHash<ProductFilter, int> lists;
        lists.insert(a, 1);
        QCOMPARE(lists.value(b), 1);
        // Sort and stock are part of the identity, so a copy that differs in either must not find
        // the entry.
        QVERIFY(!lists.contains(a.copyWith({.sort = ProductSort::cheapest})));
        QVERIFY(!lists.contains(a.copyWith({.inStock = true})));

        // The order in which attributes were added is part of the question.
        QVERIFY(parse("f[1]=2&f[3]=4") != parse("f[3]=4&f[1]=2"));
        // Flags that are off and empty sets are the same as absent ones.
        QCOMPARE(parse("stock=0&f[5]="), parse(""));
    }

    void sortNamesAndLabels()
    {
        QStringList wire;
        QStringList labels;
        for (ProductSort s : ProductSort::all()) {
            wire.append(s.wireName());
            labels.append(s.label());
            // Every sort must survive the trip to its wire name and back; one that parse did not
            // know would come back as newest.
            QCOMPARE(ProductSort::parse(s.wireName()), s);
        }
        // Pins both the wire names and the order of all(), which is also the order of the labels
        // checked below.
        QCOMPARE(wire.join(u','), QStringLiteral("newest,best_selling,cheapest,expensive,most_viewed,top_rated"));
        QCOMPARE(labels.first(), QStringLiteral("جدیدترین"));
        QCOMPARE(labels.at(1), QStringLiteral("پرفروش‌ترین"));
        // Wire names are case-sensitive: the capitals make this an unknown name, so it falls back
        // to newest.
        QCOMPARE(ProductSort::parse(QStringLiteral("BEST_SELLING")), ProductSort(ProductSort::newest));
        QCOMPARE(ProductSort(ProductSort::bestSelling).toString(), QStringLiteral("ProductSort.bestSelling"));
    }
};

KELVARO_TEST(TestProductFilter)
#include "test_product_filter.moc"

// What the product page shows of a page state, worked out from small product JSON:
// the availability of variant values, the gallery's pictures per colour, the first
// eight property rows, the buy box and bottom bar lines, and the forms' checks.
#include "kelvaro_test.h"

#include "features/customer/product/product_forms.h"
#include "features/customer/product/product_texts.h"
#include "features/customer/product/product_view.h"

namespace {
// Builds a product from JSON written with single quotes, which keeps the fixtures free of
// backslashes. The text is taken by value because QString::replace changes the string in place, so
// a caller's fixture such as kMatrix stays as it was.
Product productOf(QString json)
{
    // Every single quote becomes a double quote, so a fixture text cannot contain an apostrophe of
    // its own. toStdString gives UTF-8, which carries the Persian names through to the parser
    // intact.
    return Product::fromJson(JsonValue::parse(json.replace(u'\'', u'"').toStdString()));
}

// Colour (1): red 10, blue 11. Size (2): L 20, M 21.
// In stock: red L, blue L, blue M. Out of stock: red M.
const char *kMatrix =
    "{'attributes':[{'id':1,'name':'رنگ','type':'color','values':[{'id':10,'value':'قرمز','color':'#ff0000'},{'id':11,'value':'آبی'}]},"
    "               {'id':2,'name':'سایز','values':[{'id':20,'value':'L'},{'id':21,'value':'M'}]},"
    "               {'id':3,'name':'empty','values':[]}],"
    " 'variants':[{'id':1,'values':[{'attribute_id':1,'value_id':10},{'attribute_id':2,'value_id':20}]},"
    "             {'id':2,'in_stock':false,'values':[{'attribute_id':1,'value_id':10},{'attribute_id':2,'value_id':21}]},"
    "             {'id':3,'values':[{'attribute_id':1,'value_id':11},{'attribute_id':2,'value_id':20}]},"
    "             {'id':4,'values':[{'attribute_id':1,'value_id':11},{'attribute_id':2,'value_id':21}]}]}";

// Flattens the mixed list of titles and rows into strings that one QCOMPARE can check, order
// included. A title becomes "# " plus its text and a row becomes its name; row values are dropped,
// so these tests say nothing about them.
QStringList entryTexts(const QVariantList &entries)
{
    QStringList out;
    for (const QVariant &e : entries) {
        const QVariantMap m = e.toMap();
        // Anything whose kind is not "title" is read as a row. An entry with neither key would
        // show up as an empty string in the comparison rather than vanish.
        out << (m.value("kind").toString() == u"title" ? "# " + m.value("text").toString() : m.value("name").toString());
    }
    return out;
}

// Writes a product with up to two property groups of the given sizes. For example, specsJson(7, 5)
// yields G1 with g1r1 to g1r7 and G2 with g2r1 to g2r5, so a row's name tells its group and place.
QString specsJson(int first, int second)
{
    QString json = QStringLiteral("{'specs':[");
    for (int g = 0; g < 2; ++g) {
        const int rows = g == 0 ? first : second;
        // A size of 0 drops the whole group instead of writing one with an empty item list. The
        // comma before G2 depends on g alone, so a second group needs a first one that is not
        // empty.
        if (!rows)
            continue;
        // Each arg call fills the lowest-numbered marker still left: first the separator, then the
        // group's number counted from 1.
        json += QStringLiteral("%1{'group':'G%2','items':[").arg(g ? "," : "").arg(g + 1);
        for (int i = 0; i < rows; ++i)
            json += QStringLiteral("%1{'name':'g%2r%3','value':'v'}").arg(i ? "," : "").arg(g + 1).arg(i + 1);
        json += QStringLiteral("]}");
    }
    return json + QStringLiteral("]}");
}
} // namespace

// Qt Test runs each private slot as a test. A slot named like another with _data added is not a
// test itself: it fills the table, and its partner then runs once per row, reading the columns
// with QFETCH.
class TestProductView : public QObject {
    Q_OBJECT
private slots:
    // The first two columns are the current choice, the next two are the value being asked about.
    // The asked value takes the place of the chosen one in its own attribute: with red and L
    // chosen, asking for M looks for red M, not for a variant that has both L and M.
    void availability_data()
    {
        QTest::addColumn<qint64>("colour");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("attribute");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("available");
        // Red and L chosen: M is out with red (only red M, out of stock), though blue M is in.
        QTest::newRow("size M with red") << qint64(10) << qint64(20) << qint64(2) << qint64(21) << false;
        // Blue is available: blue L is in stock.
        QTest::newRow("blue with L") << qint64(10) << qint64(20) << qint64(1) << qint64(11) << true;
        // Blue chosen: M is available with it.
        QTest::newRow("size M with blue") << qint64(11) << qint64(20) << qint64(2) << qint64(21) << true;
        // Red with M chosen: red itself is unavailable (the only red M is out).
        QTest::newRow("red with M") << qint64(10) << qint64(21) << qint64(1) << qint64(10) << false;
        // Value 99 appears in none of the four variants, so the answer must be false even though
        // nothing is marked out of stock for it.
        QTest::newRow("a value no variant has") << qint64(10) << qint64(20) << qint64(2) << qint64(99) << false;
    }
    void availability()
    {
        QFETCH(qint64, colour);
        QFETCH(qint64, size);
        QFETCH(qint64, attribute);
        QFETCH(qint64, value);
        QFETCH(bool, available);
        // Only variant 2 carries in_stock in this fixture. The rows that expect true rest on
        // variants 3 and 4, so a variant without the key has to count as in stock.
        const Product p = productOf(kMatrix);
        QCOMPARE(ProductView::valueAvailable(p, VariantValues{{1, colour}, {2, size}}, attribute, value), available);
    }

    void selectorRows()
    {
        const Product p = productOf(kMatrix);
        // Red and L are chosen, so in the size row L must be selected and M must be unavailable,
        // because variant 2, red M, is out of stock.
        const QVariantList rows = ProductView::selector(p, VariantValues{{1, 10}, {2, 20}});
        // The attribute without values is left out.
        QCOMPARE(rows.size(), 2);
        const QVariantMap colour = rows.at(0).toMap();
        // The flag comes from the attribute's type "color" in the fixture; the size attribute has
        // no type at all.
        QVERIFY(colour.value("isColor").toBool());
        QCOMPARE(colour.value("chosenName").toString(), QStringLiteral("قرمز"));
        const QVariantList sizes = rows.at(1).toMap().value("values").toList();
        // The values keep the order of the JSON, so index 0 is L and index 1 is M.
        QVERIFY(sizes.at(0).toMap().value("selected").toBool());
        QVERIFY(!sizes.at(1).toMap().value("available").toBool());

        // One variant, or attributes without values: no selector at all.
        QVERIFY(ProductView::selector(productOf("{'attributes':[{'id':1,'values':[{'id':1}]}],'variants':[{'id':1}]}"), {}).isEmpty());
        // Here there are two variants, so it is the missing values alone that empty the selector;
        // the check before it has a value but a single variant.
        QVERIFY(ProductView::selector(productOf("{'attributes':[{'id':1,'values':[]}],'variants':[{'id':1},{'id':2}]}"), {}).isEmpty());
    }

    void galleryPerColour_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("colour"); // 0: none
        QTest::addColumn<QStringList>("shown");
        // The third picture has no attribute_value_id. Such an untagged picture belongs to every
        // colour, which is why "plain" appears in each row that uses this gallery.
        const QString tagged = "{'gallery':[{'url':'red','attribute_value_id':10},{'url':'blue','attribute_value_id':11},{'url':'plain'}]}";
        QTest::newRow("blue: blue and untagged") << tagged << qint64(11) << QStringList{"blue", "plain"};
        QTest::newRow("a colour no picture has: the untagged one") << tagged << qint64(12) << QStringList{"plain"};
        QTest::newRow("no colour: all") << tagged << qint64(0) << QStringList{"red", "blue", "plain"};
        // Colour 12 matches neither picture and there is no untagged one, so filtering would leave
        // an empty gallery. The whole gallery is expected instead.
        QTest::newRow("all tagged, none with the colour: all")
            << "{'gallery':[{'url':'red','attribute_value_id':10},{'url':'blue','attribute_value_id':11}]}" << qint64(12)
            << QStringList{"red", "blue"};
        QTest::newRow("no pictures: the variant's") << "{}" << qint64(0) << QStringList{"variant"};
    }
    void galleryPerColour()
    {
        QFETCH(QString, json);
        QFETCH(qint64, colour);
        QFETCH(QStringList, shown);
        // The table writes "no colour" as 0, and the function takes an empty optional for it.
        // Passing 0 on as it stands would ask for a colour with that id.
        const QList<ApiImage> images = ProductView::galleryImages(productOf(json), colour ? std::optional<qint64>(colour) : std::nullopt,
                                                                  ApiImage(QStringLiteral("variant")));
        QStringList urls;
        for (const ApiImage &i : images)
            urls << i.url();
        QCOMPARE(urls, shown);
        // With neither product pictures nor a variant picture there is nothing to fall back on,
        // and the result is an empty list.
        QVERIFY(ProductView::galleryImages(productOf("{}"), std::nullopt, std::nullopt).isEmpty());
    }

    // The collapsed column lists titles and rows as they are shown before expanding. The rows
    // column counts the rows of all groups, shown or not, and leaves titles out.
    void specRows_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("collapsed");
        QTest::addColumn<int>("rows");
        // The title does not use up one of the eight places, so this expected list has nine
        // entries: "# G1" and g1r1 to g1r8. It serves both the row with exactly eight and the one
        // with nine, which differ in the total count.
        QStringList eight = {"# G1"};
        for (int i = 1; i <= 8; ++i)
            eight << QStringLiteral("g1r%1").arg(i);
        QTest::newRow("exactly eight: all") << specsJson(8, 0) << eight << 8;
        QTest::newRow("nine: eight shown") << specsJson(9, 0) << eight << 9;
        // The limit runs across groups: seven rows of G1 leave room for one of G2, whose title is
        // still shown. That makes ten entries for eight rows, while the total stays 7 + 5 = 12.
        QTest::newRow("seven and five: the second title and one row")
            << specsJson(7, 5)
            << QStringList{"# G1", "g1r1", "g1r2", "g1r3", "g1r4", "g1r5", "g1r6", "g1r7", "# G2", "g2r1"} << 12;
        // Without a specs key, the product's own facts form one group under the general title.
        // Brand, SKU and country give three rows; a weight of 0 means none was given, so it adds
        // no fourth.
        QTest::newRow("general facts only, no weight of 0")
            << "{'brand':{'name':'سامسونگ'},'sku':'SM-12','country':'کره','weight':0}"
            << QStringList{"# " + ProductTexts::generalSpecs(), ProductTexts::specBrand(), ProductTexts::specSku(),
                           ProductTexts::specCountry()}
            << 3;
        QTest::newRow("nothing") << "{}" << QStringList() << 0;
    }
    void specRows()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, collapsed);
        QFETCH(int, rows);
        const QList<SpecGroup> groups = ProductView::specGroups(productOf(json));
        // The count is taken from the groups, not from the collapsed entries, so it can exceed
        // what is shown: for nine rows it is 9 while eight are listed.
        QCOMPARE(ProductView::specRowCount(groups), rows);
        QCOMPARE(entryTexts(ProductView::specEntries(groups, false)), collapsed);
        // Expanded, every group title and row.
        QCOMPARE(ProductView::specEntries(groups, true).size(), rows + groups.size());
    }

    // The expected lines are built with ProductTexts, so a change of wording does not break the
    // table; what is tested is which line is picked and with which number.
    void buyBoxLines_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("delivery");
        QTest::addColumn<QString>("seller");
        QTest::addColumn<QString>("warranty");
        // An empty product must still give usable lines: out of stock, zero preparation days, the
        // marketplace as the seller and an empty warranty.
        QTest::newRow("no buy box, no variants")
            << "{}" << ProductTexts::outOfStock() << ProductTexts::readyToShip(0) << ProductTexts::marketplace() << "";
        // A count of 3 is low enough to be named, while the 6 of the next row gives the plain
        // in-stock line. The two days come from the product, as there is no buy box to override
        // them.
        QTest::newRow("three left")
            << "{'variants':[{'id':1,'available':3,'price':1000}],'preparation_days':2}" << ProductTexts::fewLeft(3)
            << ProductTexts::readyToShip(2) << ProductTexts::marketplace() << "";
        QTest::newRow("six left") << "{'variants':[{'id':1,'available':6}]}" << ProductTexts::inStock()
                                  << ProductTexts::readyToShip(0) << ProductTexts::marketplace() << "";
        // A count of 0 does not by itself mean out of stock: the variant has no in_stock key, so
        // it counts as in stock, and "0 left" must not be shown.
        QTest::newRow("none counted but in stock") << "{'variants':[{'id':1,'available':0}]}" << ProductTexts::inStock()
                                                   << ProductTexts::readyToShip(0) << ProductTexts::marketplace() << "";
        // The buy box's 0 has to be told apart from a missing value. A test for non-zero would
        // fall through to the product's 3 days. The warranty is missing from the buy box, so there
        // the product's text is used.
        QTest::newRow("the buy box's 0 days win; the product's warranty fills in")
            << "{'preparation_days':3,'warranty':'۱۸ ماه','buy_box':{'listing_variant_id':5,'price':10,'in_stock':true,"
               "'preparation_days':0,'seller':{'shop_name':'آوا','slug':''}}}"
            << ProductTexts::inStock() << ProductTexts::readyToShip(0) << "آوا" << "۱۸ ماه";
        // A digital product gets the instant delivery line in place of a number of days, although
        // no preparation time is given anywhere.
        QTest::newRow("digital") << "{'is_digital':true,'buy_box':{'listing_variant_id':5,'price':10,'in_stock':true}}"
                                 << ProductTexts::inStock() << ProductTexts::digitalInstant() << ProductTexts::marketplace() << "";
    }
    void buyBoxLines()
    {
        QFETCH(QString, json);
        QFETCH(QString, stock);
        QFETCH(QString, delivery);
        QFETCH(QString, seller);
        QFETCH(QString, warranty);
        const QVariantMap box = ProductView::buyBox(ProductState::fromProduct(productOf(json)), false);
        QCOMPARE(box.value("stockText").toString(), stock);
        QCOMPARE(box.value("deliveryText").toString(), delivery);
        QCOMPARE(box.value("sellerName").toString(), seller);
        QCOMPARE(box.value("warranty").toString(), warranty);
        // An empty seller slug cannot be opened.
        QVERIFY(box.value("sellerSlug").toString().isEmpty());
    }

    // Covers the action, price and quantity of the bar together with the ids it hands over. The
    // values of a row must be streamed in the order of the columns, since Qt Test matches them by
    // position and type.
    void bottomBarAction_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("offer"); // 0: none chosen
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("showPrice");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<qint64>("listing");
        QTest::addColumn<qint64>("variant");
        // The first marker is the minimum quantity and the second the stock flag. The buy box
        // points to variant 8, the second in the list, so an expected id of 8 shows that the buy
        // box decides and not the first variant.
        const QString box = "{'min_qty':%1,'variants':[{'id':7},{'id':8}],"
                            "'buy_box':{'variant_id':8,'listing_variant_id':50,'price':900,'in_stock':%2}}";
        QTest::newRow("nothing to sell: the notice, no variant")
            << "{}" << qint64(0) << false << "alert" << false << 1 << false << qint64(0) << qint64(0);
        // The notice replaces the purchase, yet the listing and variant ids are still filled in
        // from the buy box; the price is hidden.
        QTest::newRow("out of stock: the notice") << box.arg(1).arg("false") << qint64(0) << false << "alert" << false << 1
                                                  << false << qint64(50) << qint64(8);
        // A min_qty of 0 is raised to 1, so the bar does not offer to add nothing.
        QTest::newRow("the buy box's variant, not exact") << box.arg(0).arg("true") << qint64(0) << false << "add" << true
                                                          << 1 << false << qint64(50) << qint64(8);
        QTest::newRow("a minimum of three") << box.arg(3).arg("true") << qint64(0) << false << "add" << true << 3 << false
                                            << qint64(50) << qint64(8);
        // Offer 61 replaces the buy box's listing 50 and turns exact on, while the variant stays
        // 8.
        QTest::newRow("a chosen offer is exact") << box.arg(1).arg("true") << qint64(61) << false << "add" << true << 1
                                                 << true << qint64(61) << qint64(8);
        // The product could be bought, being in stock, but blocked turns the action into "site".
        // The buy box names no variant_id, hence the 0 for the variant.
        QTest::newRow("digital and blocked: the web site, price shown")
            << "{'is_digital':true,'buy_box':{'listing_variant_id':5,'price':10,'in_stock':true}}" << qint64(0) << true
            << "site" << true << 1 << false << qint64(5) << qint64(0);
    }
    void bottomBarAction()
    {
        QFETCH(QString, json);
        QFETCH(qint64, offer);
        QFETCH(bool, blocked);
        QFETCH(QString, action);
        QFETCH(bool, showPrice);
        QFETCH(int, quantity);
        QFETCH(bool, exact);
        QFETCH(qint64, listing);
        QFETCH(qint64, variant);
        ProductState state = ProductState::fromProduct(productOf(json));
        // copyWith is called only for a chosen offer, so that the table's 0 leaves the state
        // without one instead of setting an offer with id 0.
        if (offer)
            state = state.copyWith({.offerId = offer});
        const QVariantMap bar = ProductView::bottomBar(state, blocked);
        QCOMPARE(bar.value("action").toString(), action);
        QCOMPARE(bar.value("showPrice").toBool(), showPrice);
        QCOMPARE(bar.value("quantity").toInt(), quantity);
        QCOMPARE(bar.value("exact").toBool(), exact);
        // A key that is missing from the map reads as 0 here, so a row expecting 0 accepts both an
        // absent id and one written as 0.
        QCOMPARE(bar.value("listingVariantId").toLongLong(), listing);
        QCOMPARE(bar.value("cartVariantId").toLongLong(), variant);
    }

    void ratingSummary()
    {
        // Collects the share of each star row in display order, which runs from five stars down to
        // one.
        auto fractions = [](const RatingInfo &r) {
            QList<double> out;
            for (const QVariant &row : ProductView::ratingRows(r))
                out << row.toMap().value("fraction").toDouble();
            return out;
        };
        // Without ratings every share must be 0. Dividing by the count of 0 would give NaN, which
        // does not equal 0.
        QCOMPARE(fractions(RatingInfo()), (QList<double>{0, 0, 0, 0, 0}));
        QCOMPARE(ProductTexts::oneDecimal(0), QStringLiteral("۰٫۰"));
        // 4.26 is rounded to one decimal, 4.3, not cut to 4.2, and written with Persian digits and
        // the Persian decimal separator.
        QCOMPARE(ProductTexts::oneDecimal(4.26), QStringLiteral("۴٫۳"));
        RatingInfo ten;
        ten.count = 10;
        // Six fives and four fours out of ten give 0.6 and 0.4. The stars missing from the
        // distribution still get a row, with 0.
        ten.distribution = {{5, 6}, {4, 4}};
        QCOMPARE(fractions(ten), (QList<double>{0.6, 0.4, 0, 0, 0}));
    }

    void formChecks()
    {
        // A rating first, then at least five letters of text.
        QCOMPARE(ProductForms::reviewProblem(0, "متن کافی است").value("toast").toString(), ProductTexts::needRating());
        // This text has four letters, one short of the limit. The problem comes back under
        // bodyError, while a missing rating comes back under toast.
        QCOMPARE(ProductForms::reviewProblem(4, "عالی").value("bodyError").toString(), ProductTexts::shortReview());
        QVERIFY(ProductForms::reviewProblem(4, "عالیه!").isEmpty());
        // The spaces are trimmed before counting: four characters remain of eight, so padding does
        // not make a question long enough.
        QCOMPARE(ProductForms::questionProblem("  چرا؟  "), ProductTexts::shortQuestion());
        QVERIFY(ProductForms::questionProblem("چرا آبی؟").isEmpty());
        // Empty entries are not added; the same text twice is.
        QCOMPARE(ProductForms::withEntry({"سبک"}, "   "), QStringList{"سبک"});
        // The new entry is stored trimmed, so it equals the first one and is still added.
        QCOMPARE(ProductForms::withEntry({"سبک"}, " سبک "), (QStringList{"سبک", "سبک"}));
    }

    // One typed text is sorted into a mobile number or an e-mail address. The key that does not
    // apply is expected to read as empty, and so are both when the text is neither.
    void alertContact_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("email");
        // The number is sent with Latin digits although it was typed with Persian ones.
        QTest::newRow("Persian digits") << "۰۹۱۲۳۴۵۶۷۸۹" << "09123456789" << "";
        QTest::newRow("e-mail with spaces") << "  a@b.co " << "" << "a@b.co";
        QTest::newRow("neither") << "hello" << "" << "";
    }
    void alertContact()
    {
        QFETCH(QString, typed);
        QFETCH(QString, mobile);
        QFETCH(QString, email);
        const QVariantMap sent = ProductForms::alertContact(typed);
        QCOMPARE(sent.value("mobile").toString(), mobile);
        QCOMPARE(sent.value("email").toString(), email);
        // With neither contact given, the confirmation speaks of the user's account instead of
        // leaving a gap where the address would stand.
        QVERIFY(ProductTexts::alertTo("", "").contains(QStringLiteral("حساب شما")));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a source file; without
// it the class's meta-object code would be missing at link time.
KELVARO_TEST(TestProductView)
#include "test_product_view.moc"

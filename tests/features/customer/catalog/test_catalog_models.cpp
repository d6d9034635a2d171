// The catalogue models read whatever the server sends without failing: the reading
// rules for flags, money, ratings, alternative keys, nested objects and lists, and
// the helpers the product page and the stored comparison list rely on.
#include "kelvaro_test.h"

#include "features/customer/catalog/content_models.h"
#include "features/customer/catalog/home_models.h"
#include "features/customer/catalog/product_models.h"
#include "features/customer/catalog/review_models.h"
#include "features/customer/catalog/taxonomy_models.h"

namespace {
// JSON written with single quotes, so that the fixtures read easily.
JsonValue catalogJson(const QString &text)
{
    // Replaces every single quote, so a fixture cannot hold an apostrophe inside its text. The
    // parser receives UTF-8, which the rows with Persian digits and names depend on.
    return JsonValue::parse(QString(text).replace(QLatin1Char('\''), QLatin1Char('"')).toStdString());
}
} // namespace

// These tests need no server, scope or disk: each parses a fixture in memory and compares the
// resulting fields, so a failure points at the reading, the writing or a helper of one model.
class TestCatalogModels : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a card's JSON and the three values expected from it. An absent compare price
    // is written as -1 because 0 is a real value that must stay distinct from it.
    void cardFlagsAndMoney_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("inStock");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<qint64>("compare"); // -1: none
        // With no keys at all a card counts as in stock. An absent flag and an unreadable one
        // differ: see the row with letters, where 'yes' gives false.
        QTest::newRow("nothing sent") << "{}" << true << qint64(0) << qint64(-1);
        QTest::newRow("text 0") << "{'in_stock':'0','price':'12,500'}" << false << qint64(12500) << qint64(-1);
        // Persian digits and the Persian thousands separator give the same 12500 as '12,500' in
        // the row above.
        QTest::newRow("text false") << "{'in_stock':'false','price':'۱۲٬۵۰۰'}" << false << qint64(12500) << qint64(-1);
        // Fractions are rounded to the nearest whole amount: 12.6 becomes 13 here, and '12500.4'
        // becomes 12500 further down.
        QTest::newRow("number 0") << "{'in_stock':0,'price':12.6}" << false << qint64(13) << qint64(-1);
        // Flag text is read without regard to case, and spaces in an amount are ignored both
        // between digits and at the end. A compare price of 0 is kept as 0, not turned into none.
        QTest::newRow("text TRUE") << "{'in_stock':'TRUE','price':'12 500 ','compare_price':0}" << true << qint64(12500) << qint64(0);
        QTest::newRow("text 1") << "{'in_stock':'1','compare_price':null}" << true << qint64(0) << qint64(-1);
        // A number other than 0 means true, not just 1.
        QTest::newRow("number 2") << "{'in_stock':2,'price':'12500.4','compare_price':'15,000'}" << true << qint64(12500) << qint64(15000);
        // Text that is no known flag reads as false, and a price without digits reads as 0 instead
        // of failing.
        QTest::newRow("letters") << "{'in_stock':'yes','price':'abc'}" << false << qint64(0) << qint64(-1);
    }
    void cardFlagsAndMoney()
    {
        QFETCH(QString, json);
        QFETCH(bool, inStock);
        QFETCH(qint64, price);
        QFETCH(qint64, compare);
        const ProductCard card = ProductCard::fromJson(catalogJson(json));
        QCOMPARE(card.inStock, inStock);
        QCOMPARE(card.price.amount, price);
        // The fallback of -1 matches the column's mark for none, so a missing price cannot pass
        // for a price of 0.
        QCOMPARE(card.comparePrice.value_or(Rial(-1)).amount, compare);
    }

    void ratingsAndSellerReferences()
    {
        // The card's own rating must be an object, so the plain 4.5 leaves average and count at 0,
        // while a seller's rating may be a plain number. A null 'shop_name' lets 'name' take over.
        const ProductCard bare = ProductCard::fromJson(catalogJson("{'rating':4.5,'seller':{'rating':4.5,'shop_name':null,'name':'A'}}"));
        QCOMPARE(bare.rating.average, 0.0);
        QCOMPARE(bare.rating.count, 0);
        QVERIFY(bare.seller);
        QCOMPARE(bare.seller->rating.value_or(-1), 4.5);
        QCOMPARE(bare.seller->shopName, QStringLiteral("A"));

        const ProductCard text = ProductCard::fromJson(
            catalogJson("{'rating':{'avg':'4.2','count':'1,200','distribution':{'5':10,'x':3,'4':'7'}},"
                   "'seller':{'rating':{'avg':'4.2'},'shop_name':'','name':'B','logo':{'url':'http://x/l.png'}}}"));
        // The numbers arrive as text and are still read: '4.2' as 4.2 and '1,200' as 1200. In the
        // distribution the key 'x' is no star count and is dropped, while the text '7' becomes 7.
        QCOMPARE(text.rating.average, 4.2);
        QCOMPARE(text.rating.count, 1200);
        QCOMPARE(text.rating.distribution, (QMap<int, int>{{5, 10}, {4, 7}}));
        QCOMPARE(text.seller->rating.value_or(-1), 4.2);
        QCOMPARE(text.seller->shopName, QString()); // an empty shop name wins over "name"
        QCOMPARE(text.seller->logo.value_or(QString()), QStringLiteral("http://x/l.png"));
        // A seller sent as text gives no seller, and a promotion sent as a list does not make the
        // card fail.
        QVERIFY(!ProductCard::fromJson(catalogJson("{'seller':'shop','promotion':[1]}")).seller);
    }

    void productDefaultsGalleryAndPromotion()
    {
        const Product p = Product::fromJson(catalogJson("{"
            "'gallery': [{'attribute_value_id': 3}, 'http://x/a.jpg', 7, {'url': 'http://x/b.jpg', 'attribute_value_id': '12'}],"
            "'brand': 'nike', 'category': {'id': 4, 'name': 'C'}, 'buy_box': [], 'weight': null}"));
        // These three keys are absent from the fixture: the smallest quantity defaults to 1, and
        // reviews and questions are allowed unless the server says otherwise.
        QCOMPARE(p.minQty, 1);
        QVERIFY(p.reviewsAllowed);
        QVERIFY(p.questionsAllowed);
        // One of four entries survives. The first has no url, and the plain text and the number
        // are not objects, so only b.jpg is kept, with its text id '12' read as 12.
        QCOMPARE(p.gallery.size(), 1);
        QCOMPARE(p.gallery.first().image.url(), QStringLiteral("http://x/b.jpg"));
        QCOMPARE(p.gallery.first().attributeValueId.value_or(0), 12);
        // A brand sent as text, a buy box sent as an empty list and a null weight all read as
        // absent.
        QVERIFY(!p.brand);
        QCOMPARE(p.category->id, 4);
        QVERIFY(!p.buyBox);
        QVERIFY(!p.weight);

        const auto named = Promotion::fromJson(catalogJson("{'name':'Yalda','badge':''}"));
        // An empty badge falls back to the name, and that name alone is enough for hasBadge. With
        // both empty there is still a promotion, only without a badge, whereas plain text gives no
        // promotion at all.
        QCOMPARE(named->label(), QStringLiteral("Yalda"));
        QVERIFY(named->hasBadge());
        QVERIFY(!Promotion::fromJson(catalogJson("{'name':'','badge':''}"))->hasBadge());
        QVERIFY(!Promotion::fromJson(catalogJson("'flash'")));
    }

    void defaultVariant_data()
    {
        QTest::addColumn<QString>("variants");
        QTest::addColumn<int>("expected"); // id, 0 for none
        QTest::newRow("none") << "[]" << 0;
        // Variant 3 is chosen for its default flag although it is out of stock and variant 2 is
        // available.
        QTest::newRow("default wins over stock")
            << "[{'id':1,'in_stock':false},{'id':2,'in_stock':true},{'id':3,'is_default':true,'in_stock':false}]" << 3;
        // Variants 2 and 3 do not send the flag, which counts as in stock, so the first of them is
        // taken.
        QTest::newRow("first in stock") << "[{'id':1,'in_stock':false},{'id':2},{'id':3}]" << 2;
        // With no default and nothing in stock the first variant is still returned, so a product
        // that has variants always yields one.
        QTest::newRow("all out of stock") << "[{'id':1,'in_stock':false},{'id':2,'in_stock':0}]" << 1;
    }
    void defaultVariant()
    {
        QFETCH(QString, variants);
        QFETCH(int, expected);
        const Product p = Product::fromJson(JsonValue{{"variants", catalogJson(variants)}});
        const Variant *v = p.defaultVariant();
        QCOMPARE(v ? int(v->id) : 0, expected);
        // Both a missing id and an id that no variant has give a null pointer, so callers must
        // check before using the result.
        QVERIFY(!p.variantById(std::nullopt));
        QVERIFY(!p.variantById(99));
    }

    void variantValuesAndColourAttribute()
    {
        const Product p = Product::fromJson(catalogJson("{"
            "'attributes': [{'id':1,'name':'Size'}, {'id':2,'name':'Colour','type':'color','values':[{'id':5,'value':'Red','color':'#f00'}]}],"
            "'variants': [{'id':9,'values':[{'attribute_id':1,'value_id':3},{'attribute_id':'2','value_id':'5'},{'attribute_id':1,'value_id':4}]}]}"));
        QCOMPARE(p.attributes.first().type, QStringLiteral("text"));
        // The colour attribute is the one whose type is 'color'. Attribute 1 sends no type and is
        // treated as 'text'.
        QCOMPARE(p.colorAttribute()->id, 2);
        // Attribute 1 is listed twice, with value 3 and then 4: the later one wins. The ids '2'
        // and '5' sent as text become numbers.
        QCOMPARE(p.variants.first().values, (VariantValues{{1, 4}, {2, 5}}));
        QCOMPARE(p.variantById(9)->id, 9);
    }

    void productCardStandsForTheProduct()
    {
        const Product p = Product::fromJson(catalogJson("{"
            "'id': 7, 'name': 'Phone', 'slug': 'phone', 'other_offers_count': 2, 'wishlisted': true,"
            "'gallery': [{'url': 'http://x/1.jpg'}],"
            "'variants': [{'id': 1, 'price': 900, 'compare_price': 1200, 'percent': 25, 'promotion': {'badge': 'Hot'}}],"
            "'buy_box': {'price': 1000, 'in_stock': false, 'seller': {'id': 3, 'shop_name': 'S'}}}"));
        const ProductCard card = p.toCard();
        // The buy box's 1000 is used, not the variant's 900.
        QCOMPARE(card.price, Rial(1000));
        QCOMPARE(card.comparePrice.value_or(Rial(-1)), Rial(1200)); // from the variant, as the buy box has none
        // The percent is copied from the variant, not worked out again: 900 against 1200 is 25
        // percent, while the card's own 1000 against 1200 would be about 16.7.
        QCOMPARE(card.percent.value_or(-1), 25.0);
        QCOMPARE(card.promotion->badge, QStringLiteral("Hot"));
        // Stock follows the buy box. The variant sends no flag and would count as available.
        QVERIFY(!card.inStock);
        // Two other offers plus the seller in the buy box make three.
        QCOMPARE(card.sellersCount, 3);
        QCOMPARE(card.seller->shopName, QStringLiteral("S"));
        QCOMPARE(card.image->url(), QStringLiteral("http://x/1.jpg"));
        QCOMPARE(card.wishlisted, std::optional<bool>(true));

        const ProductCard bare = Product::fromJson(catalogJson("{'id':1}")).toCard();
        QCOMPARE(bare.price, Rial(0));
        // Without a buy box or variants the product's card is not in stock and has no sellers,
        // unlike a card read from empty JSON, which counts as in stock.
        QVERIFY(!bare.inStock);
        QCOMPARE(bare.sellersCount, 0);
        QVERIFY(!bare.image);
    }

    void storedCardReadsBack()
    {
        const ProductCard card = ProductCard::fromJson(catalogJson("{"
            "'id': 5, 'name': 'Lamp', 'slug': 'lamp', 'url': 'https://z/lamp',"
            "'image': {'url': 'http://x/l.jpg', 'sizes': {'sm': 'http://x/l-sm.jpg'}, 'width': 800},"
            "'price': '125,000', 'compare_price': 150000, 'percent': 16.7,"
            "'promotion': {'id': 3, 'name': 'Sale', 'slug': 'sale', 'badge': 'Off', 'color': 'red', 'is_flash': true,"
                          "'ends_at': '2024-03-20'},"
            "'in_stock': '0', 'rating': {'avg': 4.5, 'count': 10, 'distribution': {'5': 8}}, 'sold_count': 12,"
            "'is_digital': 1, 'sellers_count': 2,"
            "'seller': {'id': 9, 'shop_name': 'Shop', 'slug': 'shop', 'rating': 4.1, 'score_label': 'Good', 'logo': 'http://x/s.png'},"
            "'wishlisted': false, 'sponsored_placement_id': 77}"));
        const ProductCard back = ProductCard::fromJson(card.toJson());
        // The expected card is the first one with everything removed that toJson leaves out. A
        // field added to ProductCard must either be written and read back or be cleared here too.
        ProductCard expected = card;
        // Of the promotion just the badge and the colour are stored; its id, name, slug, flash
        // flag and end date come back as defaults.
        expected.promotion = Promotion{};
        expected.promotion->badge = QStringLiteral("Off");
        expected.promotion->color = QStringLiteral("red");
        expected.rating.distribution.clear();
        // The seller keeps id, shop name and slug, while the rating, score label and logo are not
        // stored.
        expected.seller = SellerRef{9, QStringLiteral("Shop"), QStringLiteral("shop"), std::nullopt, std::nullopt, std::nullopt};
        expected.sponsoredPlacementId.reset();
        QCOMPARE(back, expected);
        const JsonValue written = card.toJson();
        // The keys are compared in the order they were written, so this check also fixes the order
        // of the stored form. Sorted keys would begin with 'compare_price' and fail.
        QStringList keys;
        for (auto it = written.begin(); it != written.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        QCOMPARE(keys.join(u','), QStringLiteral("id,name,slug,url,image,price,compare_price,percent,promotion,in_stock,"
                                                 "rating,sold_count,is_digital,sellers_count,seller,wishlisted"));
    }

    void categoriesAndBrands()
    {
        const CategoryNode tree = CategoryNode::fromJson(catalogJson("{"
            "'id': 1, 'icon': {'url': 'http://x/i.svg'}, 'breadcrumbs': [{'name': 'Root', 'slug': 'r'}],"
            "'children': [{'id': 2, 'icon': 'http://x/j.svg', 'children': [{'id': 3, 'children': 'none'}]}]}"));
        // An icon may be an object with a url or the address itself, and both forms give the same
        // kind of value.
        QCOMPARE(tree.icon.value_or(QString()), QStringLiteral("http://x/i.svg"));
        QCOMPARE(tree.children.first().icon.value_or(QString()), QStringLiteral("http://x/j.svg"));
        QCOMPARE(tree.children.first().children.first().id, 3);
        // Children sent as the text 'none' read as an empty list, which ends the recursion at the
        // third level.
        QVERIFY(tree.children.first().children.first().children.isEmpty());
        QVERIFY(!tree.children.first().children.first().icon);
        QCOMPARE(tree.breadcrumbs.size(), 1);
        const JsonValue written = tree.toJson();
        // Breadcrumbs are read but not written back, while the children are written at every
        // level.
        QVERIFY(!written.contains("breadcrumbs"));
        QCOMPARE(written["children"][0]["children"][0]["id"], 3);
        // This category has no image, so its icon is used. The one below has both, and its medium
        // size is preferred to the full image and to the icon.
        QCOMPARE(tree.visualUrl().value_or(QString()), QStringLiteral("http://x/i.svg"));
        const CategoryNode pictured = CategoryNode::fromJson(catalogJson("{'image':{'url':'http://x/full.jpg','sizes':{'md':'http://x/md.jpg'}},'icon':'http://x/i.svg'}"));
        QCOMPARE(pictured.visualUrl().value_or(QString()), QStringLiteral("http://x/md.jpg"));

        const CategoryDetail detail = CategoryDetail::fromJson(catalogJson("{'children':[{'id':8},{'id':9},5]}"));
        // The category itself sends no id and gets 0. Its children are read regardless, without
        // the number 5.
        QCOMPARE(detail.category.id, 0);
        QCOMPARE(detail.children.size(), 2);

        const Facets facets = Facets::fromJson(catalogJson("{'sellers':[{'shop_name':null,'name':'N','count':'3'}],'categories':[{'id':1}]}"));
        // With no price facet sent the range equals a default one. The seller's null 'shop_name'
        // gives way to 'name', and the count '3' becomes a number.
        QCOMPARE(facets.price, PriceRange{});
        QCOMPARE(facets.sellers.first().name, QStringLiteral("N"));
        QCOMPARE(facets.sellers.first().count, 3);
        // A colour on a value does not make the attribute a colour attribute: without a type it
        // stays 'text'.
        QCOMPARE(FacetAttribute::fromJson(catalogJson("{'values':[{'id':1,'value':'Red','color':'#f00','count':4}]}")).type,
                 QStringLiteral("text"));
    }

    void brandIndexLetter_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("letter");
        // The letter sent by the server wins over both names, which would have given S.
        QTest::newRow("server letter") << "{'letter':'B','name':'سونی','name_en':'sony'}" << "B";
        // The Latin name comes before the local one, and its first letter is capitalised.
        QTest::newRow("latin name") << "{'name':'سونی','name_en':'sony'}" << "S";
        // A Latin name made of spaces counts as missing, and the space in front of the local name
        // is trimmed before its first letter is taken.
        QTest::newRow("blank latin name") << "{'name':' پارس','name_en':'  '}" << "پ";
        // An empty letter counts as not sent, so the name decides.
        QTest::newRow("empty letter") << "{'letter':'','name':'apple'}" << "A";
        QTest::newRow("no usable name") << "{'name':'   '}" << "#";
    }
    void brandIndexLetter()
    {
        QFETCH(QString, json);
        QFETCH(QString, letter);
        QCOMPARE(Brand::fromJson(catalogJson(json)).indexLetter(), letter);
    }

    void homeSections()
    {
        const QList<HomeSection> sections = HomeSection::parseAll(catalogJson("["
            "{'type': 'shelf', 'items': [{'id': 1}], 'products': []},"
            "{'type': 'shelf', 'items': [{'id': 1}], 'products': [{'id': 5}]},"
            "{'type': 'brands', 'items': []},"
            "{'type': 'banner_wide', 'banners': []},"
            "{'type': 'SHELF', 'products': [{'id': 5}]},"
            "{'type': 'hero_fallback', 'products': [{'id': 1}], 'spotlight': [{'id': 2}],"
             "'tiles': [{'name': 'A', 'slug': ''}, {'name': 'B', 'slug': 'b', 'count': '4'}], 'stats': 3},"
            "{'type': 'category_row', 'category': {'id': 4, 'name': 'Phones'}, 'products': [{'id': 6}]},"
            "{'type': 'hero_fallback'},"
            "12"
        "]"));
        // Four of nine entries remain. The first shelf has no products, brands and banner_wide are
        // empty, 'SHELF' does not match because types are case-sensitive, and 12 is not an object.
        QCOMPARE(sections.size(), 4);
        QCOMPARE(sections.at(0).type, HomeSectionType::shelf);
        // The shelf's 'items' are not taken for categories; a shelf is filled from 'products'
        // alone.
        QVERIFY(sections.at(0).categories.isEmpty());
        QCOMPARE(sections.at(1).type, HomeSectionType::heroFallback);
        QCOMPARE(sections.at(1).products.size(), 1);
        // The hero takes its products from 'spotlight' when both lists are sent: id 2, not id 1.
        QCOMPARE(sections.at(1).products.first().id, 2);
        // A tile without a slug is dropped, so B is the one left, with its count '4' read as a
        // number.
        QCOMPARE(sections.at(1).tiles.size(), 1);
        QCOMPARE(sections.at(1).tiles.first().count, 4);
        QCOMPARE(sections.at(1).stats, HeroStats{});
        QCOMPARE(sections.at(2).category->name, QStringLiteral("Phones"));
        // This hero_fallback came with nothing but its type and still counts as filled.
        QVERIFY(!sections.at(3).isEmpty());
        QVERIFY(HomeSection::parseAll(catalogJson("{'sections': []}")).isEmpty());

        const PromoBanner noType = PromoBanner::fromJson(catalogJson("{'target': {'type': '', 'slug': 'x'}}"));
        // An empty type removes the whole target, but a missing slug does not: the target below
        // keeps its type with an empty slug, which users of the target must allow for.
        QVERIFY(!noType.target);
        QVERIFY(!PromoBanner::fromJson(catalogJson("{'target': 'product'}")).target);
        const PromoBanner noSlug = PromoBanner::fromJson(catalogJson("{'target': {'type': 'brand'}}"));
        QCOMPARE(noSlug.target->type, QStringLiteral("brand"));
        QCOMPARE(noSlug.target->slug, QString());
    }

    void shopsPostsAndTracking()
    {
        const SellerDetail shop = SellerDetail::fromJson(catalogJson("{'shop_name':null,'name':'Shop',"
            "'legal':{'a':null,'b':'','c':12,'d':'X'},'vacation':'soon','following':null}"));
        QCOMPARE(shop.card.shopName, QStringLiteral("Shop"));
        // The null and the empty entry are left out, the number 12 becomes text, and the pairs
        // keep the order in which they were sent.
        QCOMPARE(shop.legal, (QList<QPair<QString, QString>>{{"c", "12"}, {"d", "X"}}));
        QVERIFY(!shop.vacation);
        // A null 'following' stays unknown and does not become false.
        QVERIFY(!shop.following);
        QCOMPARE(SellerCard::fromJson(catalogJson("{}")).shopName, QString());

        const PostDetail post = PostDetail::fromJson(catalogJson("{'category':'News','created_at':'2024-03-20T10:00:00Z',"
            "'tags':[{'name':'a'},{'name':'b'}],'content_html':'<p>x</p>',"
            "'comments':[{'id':1,'replies':[{'id':2,'name':'N','replies':[{'id':3,'user_name':'U'}]}]}]}"));
        QCOMPARE(post.card.categoryName.value_or(QString()), QStringLiteral("News"));
        // No publishing date is sent, so the creation date is used in its place.
        QCOMPARE(post.card.publishedAt->toString(Qt::ISODate), QStringLiteral("2024-03-20T10:00:00Z"));
        QCOMPARE(post.tags, (QStringList{"a", "b"}));
        QCOMPARE(post.bodyHtml, QStringLiteral("<p>x</p>"));
        // A comment without any name gets the general word for a user. The replies show that
        // 'name' and 'user_name' are both accepted, and that replies are read at each nested
        // level.
        QCOMPARE(post.comments.first().userName, QStringLiteral("کاربر"));
        QCOMPARE(post.comments.first().replies.first().userName, QStringLiteral("N"));
        QCOMPARE(post.comments.first().replies.first().replies.first().userName, QStringLiteral("U"));
        QVERIFY(post.commentsAllowed);
        QCOMPARE(PostDetail::fromJson(catalogJson("{'tags':['a','b'],'category':{'name':'Guides'}}")).tags, (QStringList{"a", "b"}));
        QCOMPARE(PostCard::fromJson(catalogJson("{'category':{'name':'Guides'}}")).categoryName.value_or(QString()), QStringLiteral("Guides"));

        // One order that mixes the forms the reader accepts: the history under 'timeline' because
        // 'histories' is null, and sellers and carriers given both as text and as objects.
        const char *order = "{'number':'A1','status':'paid','histories':null,"
            "'timeline':[{'status':'paid','status_label':'Paid','created_at':'2024-03-20'}],"
            "'parcels':[{'seller':'Shop A','carrier_label':'Post','carrier':'post'},{'label':'Second','carrier':{'name':'Tipax'},"
                        "'pickup':{'label':'At the store'}},{'seller':{'name':'Named'}}]}";
        const TrackedOrder flat = TrackedOrder::fromJson(catalogJson(order));
        const TrackedOrder wrapped = TrackedOrder::fromJson(JsonValue{{"order", catalogJson(order)}});
        // The order may come bare or inside an 'order' key, and both must give equal results.
        QCOMPARE(flat, wrapped);
        // Without a label the raw status is shown. The history entry does have one and uses
        // 'Paid'.
        QCOMPARE(flat.statusLabel, QStringLiteral("paid"));
        QCOMPARE(flat.history.size(), 1);
        QCOMPARE(flat.history.first().label, QStringLiteral("Paid"));
        QCOMPARE(flat.parcels.at(0).sellerName.value_or(QString()), QStringLiteral("Shop A"));
        // 'carrier_label' wins over 'carrier': Post, not post. The second parcel has no label for
        // its carrier, so the name inside the object is used.
        QCOMPARE(flat.parcels.at(0).carrier.value_or(QString()), QStringLiteral("Post"));
        QCOMPARE(flat.parcels.at(1).sellerName.value_or(QString()), QStringLiteral("Second"));
        QCOMPARE(flat.parcels.at(1).carrier.value_or(QString()), QStringLiteral("Tipax"));
        QCOMPARE(flat.parcels.at(1).pickup.value_or(QString()), QStringLiteral("At the store"));
        QCOMPARE(flat.parcels.at(2).sellerName.value_or(QString()), QStringLiteral("Named"));
    }

    void reviewsAndQuestions()
    {
        const Review both = Review::fromJson(catalogJson("{'replies':{'seller':{'body':'Thanks'},'store':{'body':''}},"
            "'seller_reply':{'body':'Old'},'recommended':0,'user_name':'','product':{'name':'P','image':{'url':'http://x/p.jpg'}}}"));
        // The reply under 'replies' wins over the older 'seller_reply', and a reply with an empty
        // body counts as none.
        QCOMPARE(both.sellerReply->body, QStringLiteral("Thanks"));
        QVERIFY(!both.storeReply);
        QCOMPARE(both.recommended, std::optional<bool>(false));
        // An empty name that was sent is kept, while the review below sends none and gets the
        // general word for a user.
        QCOMPARE(both.userName, QString());
        QCOMPARE(both.productName.value_or(QString()), QStringLiteral("P"));
        QCOMPARE(both.productImage.value_or(QString()), QStringLiteral("http://x/p.jpg"));
        const Review legacy = Review::fromJson(catalogJson("{'seller_reply':{'body':'Old'},'recommended':'TRUE','product_name':'Q'}"));
        QCOMPARE(legacy.sellerReply->body, QStringLiteral("Old"));
        QCOMPARE(legacy.recommended, std::optional<bool>(true));
        QCOMPARE(legacy.userName, QStringLiteral("کاربر"));
        QCOMPARE(legacy.productName.value_or(QString()), QStringLiteral("Q"));
        // No answer about recommending stays unknown, distinct from the false that 0 gives above.
        QVERIFY(!Review::fromJson(catalogJson("{}")).recommended);
        const Review voted = legacy.copyWith(5, 1, QStringLiteral("up"));
        QCOMPARE(voted.helpful, 5);
        QCOMPARE(voted.myVote.value_or(QString()), QStringLiteral("up"));
        // Going back to the earlier counts and passing no vote restores an equal review. An empty
        // vote therefore clears the stored one and does not mean keep it.
        QCOMPARE(voted.copyWith(legacy.helpful, legacy.unhelpful, std::nullopt), legacy);

        const Question legacyAnswer = Question::fromJson(catalogJson("{'answers':[],'answer':'Yes'}"));
        // The single 'answer' is used because the list is empty, and it counts as official with no
        // user name. With a filled list, as in the next question, it is ignored.
        QCOMPARE(legacyAnswer.answers.size(), 1);
        QVERIFY(legacyAnswer.answers.first().official);
        QVERIFY(!legacyAnswer.answers.first().userName);
        const Question two = Question::fromJson(catalogJson("{'answers':[{'body':'a','by_staff':null,'is_seller':true},"
            "{'body':'b','by_staff':false,'is_seller':true}],'answer':{'body':'c'}}"));
        QCOMPARE(two.answers.size(), 2);
        // A null 'by_staff' leaves the decision to 'is_seller', so this answer is official. In the
        // second one an explicit false decides, although 'is_seller' is true.
        QVERIFY(two.answers.at(0).official);
        QVERIFY(!two.answers.at(1).official);
    }

    void couponsFaqAndShopReviews()
    {
        const PublicCoupon textSeller = PublicCoupon::fromJson(catalogJson("{'code':'A','seller':'Shop','conditions':['x',null,3]}"));
        // A seller sent as text gives neither a shop name nor a slug. Among the conditions null is
        // skipped and the number 3 becomes text.
        QVERIFY(!textSeller.shopName);
        QVERIFY(!textSeller.shopSlug);
        QCOMPARE(textSeller.conditions, (QStringList{"x", "3"}));
        // Here 'name' comes before 'shop_name', the reverse of a card's seller: an empty 'name'
        // hides 'X' and leaves no shop name, and 'shop_name' is used when 'name' is not sent.
        QVERIFY(!PublicCoupon::fromJson(catalogJson("{'seller':{'name':'','shop_name':'X'}}")).shopName);
        QCOMPARE(PublicCoupon::fromJson(catalogJson("{'seller':{'shop_name':'X','slug':'x'}}")).shopName.value_or(QString()),
                 QStringLiteral("X"));

        QCOMPARE(FaqGroup::fromJson(catalogJson("{'items':[{'q':'Q1','question':'Q2','answer_html':'A'}]}")).title,
                 QStringLiteral("سوالات متداول"));
        QCOMPARE(FaqGroup::fromJson(catalogJson("{'group':''}")).title, QString());
        const FaqItem item = FaqItem::fromJson(catalogJson("{'q':'Q1','question':'Q2','answer_html':'A'}"));
        // When both spellings are sent, 'q' wins over 'question'.
        QCOMPARE(item.question, QStringLiteral("Q1"));
        QCOMPARE(item.answerHtml, QStringLiteral("A"));

        const SellerReview review = SellerReview::fromJson(catalogJson("{'body':'B','comment':'C','rating':'4.5'}"));
        QCOMPARE(review.userName, QStringLiteral("کاربر"));
        // 'body' wins over 'comment', which is used when it is the only one sent, as the last
        // check shows.
        QCOMPARE(review.body, QStringLiteral("B"));
        QCOMPARE(review.rating, 4.5);
        QCOMPARE(SellerReview::fromJson(catalogJson("{'comment':'C'}")).body, QStringLiteral("C"));
    }
};

KELVARO_TEST(TestCatalogModels)
#include "test_catalog_models.moc"

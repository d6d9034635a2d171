// Reading the server's cart and the values the screens derive from it.
#include "kelvaro_test.h"

#include "features/customer/cart/cart_models.h"
#include "features/customer/cart/cart_texts.h"

namespace {
// Takes raw JSON text so that a test can give parts of the wrong type or leave them out.
JsonValue parseCart(const char *text)
{
    return JsonValue::parse(text);
}

// Builds a consistent line: the total is unit price times quantity, so line(2, 3, 100) totals 300,
// and the product id is ten times the line id. Lines get no compare price.
JsonValue line(qint64 id, int qty, qint64 unitPrice, qint64 variantId = 0)
{
    JsonValue l = {{"id", id}, {"product", {{"id", id * 10}, {"name", "کالا"}, {"slug", "p"}}}, {"qty", qty},
                   {"unit_price", unitPrice}, {"total", unitPrice * qty}, {"available", 5}};
    // With the default 0 the "variant" key is left out altogether, which gives a line without a
    // variant rather than one whose variant has id 0.
    if (variantId)
        l["variant"] = {{"id", variantId}, {"label", ""}};
    return l;
}
} // namespace

// Needs no server: each test builds its own JSON or values and checks what the models make of
// them. Qt Test runs a slot once per row of the slot with the same name plus "_data", and QFETCH
// reads the row's columns by name.
class TestCartModels : public QObject {
    Q_OBJECT
private slots:
    void emptyAndMissingParts()
    {
        // The count arrives as text and is still read as a number. Emptiness does not depend on
        // it: this cart is empty and yet counts 4.
        const Cart cart = Cart::fromJson(parseCart(R"({"summary": {"count": "4"}})"));
        QVERIFY(cart.groups.isEmpty());
        QVERIFY(cart.isEmpty());
        QCOMPARE(cart.count(), 4);
        QVERIFY(!cart.coupon);

        // Parts of the wrong type are dropped without failing the whole cart: text for "groups"
        // gives no groups, a list for "summary" gives the default one, and the bare 1 among the
        // saved lines is skipped. Notices lose the null, while the number 5 becomes text.
        const Cart bare = Cart::fromJson(parseCart(R"({"groups": "none", "saved": [1, {"id": 3}], "summary": [], "notices": ["a", null, 5]})"));
        QVERIFY(bare.isEmpty());
        QCOMPARE(bare.count(), 0);
        QCOMPARE(bare.summary, CartSummary());
        QCOMPARE(bare.saved.size(), 1);
        QCOMPARE(bare.notices, QStringList({QStringLiteral("a"), QStringLiteral("5")}));
        // A cart with only saved lines is empty.
        QVERIFY(bare.isEmpty());
    }

    void countFallsBackToQuantities_data()
    {
        QTest::addColumn<int>("summaryCount");
        QTest::addColumn<int>("expected");
        // A summary count of 0 is treated as not given, so the lines' 2 + 3 units are added up.
        // Any row with another count must show that the sum of 5 is ignored.
        QTest::newRow("summary 0: the quantities") << 0 << 5;
        QTest::newRow("summary 7 wins") << 7 << 7;
    }
    void countFallsBackToQuantities()
    {
        QFETCH(int, summaryCount);
        QFETCH(int, expected);
        // The extra braces around the group make "groups" a list with one object in it.
        JsonValue json = {{"groups", {{{"key", "s1"}, {"items", {line(1, 2, 100), line(2, 3, 100)}}}}},
                          {"summary", {{"count", summaryCount}}}};
        QCOMPARE(Cart::fromJson(json).count(), expected);
    }

    void lineDefaults()
    {
        // The price is written with Persian digits and the Arabic thousands separator, and still
        // reads as 12000. A missing product becomes one with id 0, whereas a missing variant is an
        // empty optional, so only the variant has to be tested before use.
        const CartItem item = CartItem::fromJson(parseCart(R"({"id": 9, "unit_price": "۱۲٬۰۰۰"})"));
        QCOMPARE(item.qty, 1);
        QCOMPARE(item.minQty, 1);
        QCOMPARE(item.maxQty, 99);
        QCOMPARE(item.unitPrice, Rial(12000));
        QVERIFY(!item.comparePrice);
        QCOMPARE(item.product.id, 0);
        QVERIFY(!item.variant);

        // Null means no compare price, but empty text is a price of 0 that is present: testing the
        // optional alone does not tell a real price from this one.
        QCOMPARE(CartItem::fromJson(parseCart(R"({"compare_price": null})")).comparePrice, std::nullopt);
        QCOMPARE(CartItem::fromJson(parseCart(R"({"compare_price": ""})")).comparePrice, std::optional<Rial>(Rial(0)));
        QCOMPARE(CartItem::fromJson(parseCart(R"({"compare_price": "5000"})")).comparePrice, std::optional<Rial>(Rial(5000)));
    }

    void freeShippingProgressIsClamped_data()
    {
        // Holds JSON source, not a plain value, so that a row can supply a number, quoted text or
        // null.
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("above one") << "1.7" << 1.0;
        QTest::newRow("negative") << "-0.2" << 0.0;
        QTest::newRow("text") << R"("half")" << 0.0;
        QTest::newRow("numeric text") << R"("0.4")" << 0.4;
        QTest::newRow("missing") << "null" << 0.0;
    }
    void freeShippingProgressIsClamped()
    {
        QFETCH(QString, value);
        QFETCH(double, expected);
        // The row's text goes in without added quotes: "0.4" with its own quotes becomes a JSON
        // string, 1.7 a number.
        const JsonValue json = JsonValue::parse(QStringLiteral(R"({"free_shipping_progress": %1})").arg(value).toStdString());
        QCOMPARE(CartGroup::fromJson(json).freeShippingProgress, expected);
    }

    void freeShippingGoal()
    {
        // No key is given, so the group falls back to "store". The remainder comes from the lines,
        // 1000 - 2 * 300 = 400; the progress of 0.2 would have left 800.
        JsonValue json = {{"free_shipping_over", 1000}, {"free_shipping_progress", 0.2}, {"items", {line(1, 2, 300)}}};
        CartGroup group = CartGroup::fromJson(json);
        QCOMPARE(group.key, QStringLiteral("store"));
        QVERIFY(group.hasFreeShippingGoal());
        QCOMPARE(group.subtotal(), Rial(600));
        QCOMPARE(group.remainingForFreeShipping(), Rial(400));
        QVERIFY(!group.freeShippingReached());

        // Over the goal by the lines: nothing remains, never a negative amount, and
        // the goal counts as reached although the server's fill says otherwise.
        json["free_shipping_over"] = 500;
        // The lines still come to 600, so the plain difference would be -100.
        group = CartGroup::fromJson(json);
        QCOMPARE(group.remainingForFreeShipping(), Rial(0));
        QVERIFY(group.freeShippingReached());

        // The server's progress alone also reaches it.
        json["free_shipping_over"] = 5000;
        json["free_shipping_progress"] = 1.0;
        QVERIFY(CartGroup::fromJson(json).freeShippingReached());

        // A threshold of 0 means there is no goal, even though the progress is still 1.0 here.
        json["free_shipping_over"] = 0;
        QVERIFY(!CartGroup::fromJson(json).hasFreeShippingGoal());
    }

    void groupLabels_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        // The rows follow the order of choice: label, the seller's shop name, the seller's name.
        // The marketplace's name is used only when there is no seller object; a seller without any
        // name gives an empty label instead.
        QTest::newRow("label wins") << R"({"label": "انبار", "seller": {"shop_name": "آوا"}})" << "انبار";
        QTest::newRow("seller's shop") << R"({"seller": {"shop_name": "آوا"}})" << "آوا";
        QTest::newRow("seller's name") << R"({"seller": {"name": "نور"}})" << "نور";
        QTest::newRow("seller without a name") << R"({"seller": {"slug": "x"}})" << "";
        QTest::newRow("neither") << R"({"seller": "x"})" << CartTexts::marketplaceName();
    }
    void groupLabels()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QCOMPARE(CartGroup::fromJson(JsonValue::parse(json.toStdString())).displayLabel(), expected);
    }

    void variantValues_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        // Each entry becomes "attribute: value", with "name" standing in for a null attribute, and
        // a value without either stands alone. Entries are joined with the Persian comma.
        QTest::newRow("attribute and value") << R"([{"attribute": "رنگ", "value": "قرمز"}])" << "" << "رنگ: قرمز";
        QTest::newRow("name instead") << R"([{"name": "سایز", "value": 42}])" << "" << "سایز: 42";
        QTest::newRow("attribute wins") << R"([{"attribute": "رنگ", "name": "x", "value": "آبی"}])" << "" << "رنگ: آبی";
        QTest::newRow("null attribute: the name") << R"([{"attribute": null, "name": "جنس", "value": "چرم"}])" << ""
                                                   << "جنس: چرم";
        QTest::newRow("value alone") << R"([{"value": "XL"}, {"attribute": "", "value": "L"}])" << "" << "XL، L";
        // Only the last entry survives: the first has no value, the second an empty one, and 7 is
        // not an object.
        QTest::newRow("without value skipped")
            << R"([{"attribute": "رنگ"}, {"attribute": "سایز", "value": ""}, 7, {"value": "M"}])" << "" << "M";
        QTest::newRow("label wins") << R"([{"value": "M"}])" << "مشکی، بزرگ" << "مشکی، بزرگ";
        QTest::newRow("nothing usable") << R"("none")" << "" << "";
    }
    void variantValues()
    {
        QFETCH(QString, values);
        QFETCH(QString, label);
        QFETCH(QString, expected);
        // An empty label does not count as one, which is why the rows with an empty label column
        // show the text built from the values.
        const JsonValue json = {{"id", 5}, {"label", label.toStdString()}, {"values", JsonValue::parse(values.toStdString())}};
        const auto variant = CartVariant::fromJson(json);
        QVERIFY(variant);
        QCOMPARE(variant->displayLabel(), expected);
        QVERIFY(!CartVariant::fromJson(JsonValue("text")));
    }

    void itemForVariant()
    {
        JsonValue json = {{"groups",
                           {{{"key", "a"}, {"items", {line(1, 1, 100), line(2, 1, 100, 77)}}},
                            {{"key", "b"}, {"items", {line(3, 1, 100, 77), line(4, 1, 100, 88)}}}}},
                          {"saved", {line(5, 1, 100, 99)}}};
        const Cart cart = Cart::fromJson(json);
        QCOMPARE(cart.items().size(), 4);
        QCOMPARE(cart.itemForVariant(77)->id, 2); // the first in group order
        QCOMPARE(cart.itemForVariant(88)->id, 4);
        QVERIFY(!cart.itemForVariant(99)); // saved lines never match
        QVERIFY(!cart.itemForVariant(0));  // lines without a variant never match
    }

    void copies()
    {
        // The total deliberately differs from 1 * 300: a copy with quantity 3 must total 3 * 300 =
        // 900, not three times the old total. The compare price is per unit and stays 400; only
        // the line's compare price is multiplied.
        CartItem item = CartItem::fromJson(parseCart(R"({"id": 1, "qty": 1, "unit_price": 300, "total": 12345, "compare_price": 400})"));
        const CartItem three = item.copyWith(3);
        QCOMPARE(three.total, Rial(900));
        QCOMPARE(three.qty, 3);
        QCOMPARE(three.comparePrice, std::optional<Rial>(Rial(400)));
        QCOMPARE(three.lineComparePrice(), Rial(1200));
        QCOMPARE(item.qty, 1); // the original is untouched

        const Cart cart = Cart::fromJson({{"groups", {{{"key", "a"}, {"items", {line(1, 1, 100)}}}}},
                                          {"notices", {"n"}},
                                          {"coupon", {{"code", "X"}}},
                                          {"summary", {{"count", 1}}}});
        // Only the groups are replaced. The summary still says 1 although no line is left, so a
        // local copy keeps the server's count until a new answer arrives.
        const Cart none = cart.copyWith({});
        QVERIFY(none.isEmpty());
        QCOMPARE(none.notices, cart.notices);
        QCOMPARE(none.coupon, cart.coupon);
        QCOMPARE(none.summary, cart.summary);
    }

    void couponAndSummary()
    {
        QVERIFY(!CartCoupon::fromJson(JsonValue(5)));
        // Numbers may come as text and the flag as 1 instead of true.
        const auto coupon = CartCoupon::fromJson(parseCart(R"({"code": "OFF", "discount": "2000", "free_shipping": 1, "error": ""})"));
        QCOMPARE(coupon->code, QStringLiteral("OFF"));
        QCOMPARE(coupon->discount, Rial(2000));
        QVERIFY(coupon->freeShipping);
        QVERIFY(!coupon->error); // an empty error is none
        QCOMPARE(CartCoupon::fromJson(parseCart(R"({"error": "منقضی"})"))->errorText(), QStringLiteral("منقضی"));

        // The total discount adds both kinds, 100 + 50 = 150. The extra "weight" key does not
        // disturb the reading.
        const CartSummary summary = CartSummary::fromJson(
            parseCart(R"({"count": 3, "items_total": 1000, "promotion_discount": 100, "coupon_discount": "50", "total": 850, "weight": 9})"));
        QCOMPARE(summary.totalDiscount(), Rial(150));
        QCOMPARE(summary.total, Rial(850));
    }

    // What a line shows: the stepper's maximum and the stock chips.
    void lineStock_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("maxQty");
        QTest::addColumn<int>("stepperMax");
        QTest::addColumn<bool>("low");
        QTest::addColumn<bool>("out");
        // The stepper stops at the smaller of stock and maximum, here 2 of 5.
        QTest::newRow("few in stock") << 2 << 5 << 2 << true << false;
        // With no stock the stepper keeps the line's own maximum instead of dropping to 0, and the
        // line is out of stock but not low.
        QTest::newRow("none in stock") << 0 << 5 << 5 << false << true;
        QTest::newRow("plenty") << 10 << 5 << 5 << false << false;
        // The low-stock limit lies between these two rows: 3 left is low, 4 is not.
        QTest::newRow("three left") << 3 << 3 << 3 << true << false;
        QTest::newRow("four left") << 4 << 9 << 4 << false << false;
    }
    void lineStock()
    {
        QFETCH(int, available);
        QFETCH(int, maxQty);
        QFETCH(int, stepperMax);
        QFETCH(bool, low);
        QFETCH(bool, out);
        CartItem item;
        item.available = available;
        item.maxQty = maxQty;
        QCOMPARE(item.stepperMax(), stepperMax);
        QCOMPARE(item.lowStock(), low);
        QCOMPARE(item.outOfStock(), out);
    }

    void texts()
    {
        QCOMPARE(CartTexts::itemCount(3), QStringLiteral("۳ کالا"));
        QCOMPARE(CartTexts::savedHeading(12), QStringLiteral("ذخیره‌شده برای بعد (۱۲)"));
        // Amounts are held in rials and shown in tomans, ten rials each: 125000 becomes 12,500, in
        // Persian digits.
        QCOMPARE(CartTexts::freeShippingRemaining(Rial(125000)), QStringLiteral("۱۲٬۵۰۰ تومان دیگر تا ارسال رایگان"));
        QCOMPARE(CartTexts::lowStock(2), QStringLiteral("فقط ۲ عدد"));
        QCOMPARE(CartTexts::goodsRow(4), QStringLiteral("قیمت کالاها (۴)"));
        QCOMPARE(CartTexts::savings(Rial(500000)), QStringLiteral("شما ۵۰٬۰۰۰ تومان در این خرید سود می‌کنید."));
        // The invisible marks U+2066 and U+2069 isolate the Latin code from the right-to-left
        // sentence around it. They are part of the expected text, so a string that looks the same
        // without them fails.
        QCOMPARE(CartTexts::couponApplied(QStringLiteral("SALE-10")), QStringLiteral("کد «\u2066SALE-10\u2069» اعمال شد"));
    }
};

// The moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file needs
// its generated code in the same file.
KELVARO_TEST(TestCartModels)
#include "test_cart_models.moc"

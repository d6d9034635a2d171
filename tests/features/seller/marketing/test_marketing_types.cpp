// The marketing area's values worked out from JSON and text alone: Tehran wall time,
// the field-error reader with its prefix rule, the switched-off feature, options and
// product references, the row actions, the coupon as sent and as posted, the integer
// fields of the marketing forms, and what a coupon card and the status tabs show.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "features/seller/marketing/coupons_view.h"
#include "features/seller/marketing/marketing_texts.h"
#include "features/seller/marketing/marketing_types.h"
#include "features/seller/marketing/seller_coupon.h"
#include "features/seller/widgets/field_errors.h"
#include "features/seller/widgets/int_field.h"

namespace {
// Takes raw JSON text, so each case shows the exact wire form it reads, including numbers sent as
// strings and lists where an object is expected.
JsonValue mkJson(const char *text)
{
    return JsonValue::parse(text);
}

// Seconds stay at zero here; a case that needs them adds them with addSecs.
QDateTime mkUtc(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

// The code is the same "forbidden" for each failure built here, so cases differ only in status,
// extra and field messages. The extra argument has to be JSON text, with "{}" for none.
ApiException mkFailure(int status, const char *extra, QMap<QString, QStringList> fields = {})
{
    ApiException e(QStringLiteral("forbidden"), QStringLiteral("..."), status);
    e.extra = mkJson(extra);
    e.fields = std::move(fields);
    return e;
}

// Flattens a menu to its values in menu order, so one comparison checks the entries, their order
// and which are disabled. An entry without a "disabled" key reads as enabled, because an invalid
// QVariant converts to false.
QStringList mkMenuValues(const QVariantList &menu)
{
    QStringList out;
    for (const QVariant &entry : menu) {
        const QVariantMap m = entry.toMap();
        out << m.value(QStringLiteral("value")).toString() + (m.value(QStringLiteral("disabled")).toBool() ? "!" : "");
    }
    return out;
}
} // namespace

// Qt Test runs each private slot as a test and first calls the slot of the same name ending in
// "_data", when there is one, to fill its table. The class is declared in a .cpp file, so its
// meta-object code comes from the .moc included at the end.
class TestMarketingTypes : public QObject {
    Q_OBJECT
private slots:
    void tehranTimeWritesTheWireForms()
    {
        // 20:30 UTC plus 3:30 is exactly midnight in Tehran, so the UTC date (5 March) and the
        // Tehran date (6 March) differ, and using the wrong one would show.
        const QDateTime instant = mkUtc(2024, 3, 5, 20, 30);
        QCOMPARE(TehranTime::toIso(instant), std::optional<QString>(QStringLiteral("2024-03-06T00:00:00+03:30")));
        QCOMPARE(TehranTime::dateString(instant), QStringLiteral("2024-03-06"));
        // Seconds are never sent; a minute before Tehran's midnight stays on its day.
        QCOMPARE(TehranTime::toIso(mkUtc(2024, 3, 5, 20, 29).addSecs(59)),
                 std::optional<QString>(QStringLiteral("2024-03-05T23:59:00+03:30")));
        // An unset time stays unset instead of becoming some default instant; the coupon body
        // below relies on this kind of absence for its null "ends_at".
        QCOMPARE(TehranTime::toIso(std::nullopt), std::nullopt);
        // The way back from wall time: hour and minute default to zero, so 6 March 00:00 in Tehran
        // gives 20:30 UTC on the 5th again.
        QCOMPARE(TehranTime::fromWall(2024, 3, 6), instant);
        // Fields out of range roll over: month 13 is January of the next year.
        QCOMPARE(TehranTime::fromWall(2024, 13, 1, 3, 30), mkUtc(2025, 1, 1, 0, 0));
        // Day 0 is the last day of the month before: 29 February in the leap year 2024, whose
        // Tehran midnight is 20:30 UTC on the 28th.
        QCOMPARE(TehranTime::fromWall(2024, 3, 0), mkUtc(2024, 2, 28, 20, 30));
    }

    void tehranTimeParsesOnlyThreeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        // An invalid QDateTime in this column means that the text must be refused.
        QTest::addColumn<QDateTime>("expected");
        // Month and day may have one digit. The result is the start of that day in Tehran, hence
        // 20:30 UTC on 4 March.
        QTest::newRow("short fields") << "2024-3-5" << mkUtc(2024, 3, 4, 20, 30);
        QTest::newRow("blanks around") << " 2024-03-05 " << mkUtc(2024, 3, 4, 20, 30);
        QTest::newRow("slashes") << "2024/03/05" << QDateTime();
        QTest::newRow("two parts") << "2024-03" << QDateTime();
        QTest::newRow("a word") << "2024-03-xx" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void tehranTimeParsesOnlyThreeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> got = TehranTime::parseDate(text);
        // Checked before the value, so a refused text ends in a plain mismatch and the optional is
        // read only when it holds something.
        QCOMPARE(got.has_value(), expected.isValid());
        if (got)
            QCOMPARE(*got, expected);
        // Does not depend on the row: an absent text is refused like an unreadable one.
        QCOMPARE(TehranTime::parseDate(std::nullopt), std::nullopt);
    }

    // A field answers with its own key's first message, else with the first key below it.
    void fieldErrorsReadExactKeysThenKeysBelow()
    {
        ApiException e(QStringLiteral("validation_failed"), QStringLiteral("x"), 422);
        // Each key serves one rule: a nested key with no parent entry, a key with an empty message
        // list, a key with two messages, and an indexed key. QMap sorts by key, so the order
        // written here has no effect.
        e.fields = {{QStringLiteral("items.0.quota"), {QStringLiteral("سهمیه نامعتبر است.")}},
                    {QStringLiteral("quota"), {}},
                    {QStringLiteral("code"), {QStringLiteral("کد تکراری است."), QStringLiteral("دوم")}},
                    {QStringLiteral("product_ids.1"), {QStringLiteral("کالا پیدا نشد.")}}};
        const FieldErrors errors = FieldErrors::of(e);
        QVERIFY(!errors.isEmpty());
        // The key exists but its list is empty, so there is nothing to show. "items.0.quota" does
        // not help either: it ends with the name, but only keys that start with "quota." are below
        // it.
        QCOMPARE(errors(QStringLiteral("quota")), std::nullopt);
        // There is no "items" key, so the answer comes from "items.0.quota", which starts with
        // "items.".
        QCOMPARE(errors(QStringLiteral("items")), std::optional<QString>(QStringLiteral("سهمیه نامعتبر است.")));
        // Of two messages only the first is given; the second is left out, not joined on.
        QCOMPARE(errors(QStringLiteral("code")), std::optional<QString>(QStringLiteral("کد تکراری است.")));
        QCOMPARE(errors(QStringLiteral("product_ids")), std::optional<QString>(QStringLiteral("کالا پیدا نشد.")));
        // A key that merely begins with the name is not below it.
        QCOMPARE(errors(QStringLiteral("product")), std::nullopt);
        // "items.0.quota" begins with "item", but the next character is "s" and not the dot that
        // separates levels.
        QCOMPARE(errors(QStringLiteral("item")), std::nullopt);
        // Field messages count whatever the code; without any, a failure has none.
        QVERIFY(!FieldErrors::of(mkFailure(409, "{}", {{QStringLiteral("code"), {QStringLiteral("x")}}})).isEmpty());
        // A server failure without field messages gives an empty reader, so no field shows an
        // error for it.
        QVERIFY(FieldErrors::of(mkFailure(500, "{}")).isEmpty());
        // An exception that is not an ApiException is accepted too and gives an empty reader
        // instead of being thrown on.
        QVERIFY(FieldErrors::of(std::make_exception_ptr(std::runtime_error("boom"))).isEmpty());
    }

    void featureDisabledIsA403NamingTheFeature_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("feature");
        QTest::addColumn<bool>("disabled");
        QTest::newRow("shop reviews") << 403 << QByteArray(R"({"feature":"seller_reviews"})") << "seller_reviews" << true;
        // A 403 about one feature must not switch off the screen of another.
        QTest::newRow("another feature") << 403 << QByteArray(R"({"feature":"seller_reviews"})") << "ads" << false;
        // The name matches here, so the status alone decides the answer.
        QTest::newRow("not 403") << 409 << QByteArray(R"({"feature":"ads"})") << "ads" << false;
        // The feature is read only from the top level of the extra data, not from an object inside
        // it.
        QTest::newRow("nested") << 403 << QByteArray(R"({"details":{"feature":"ads"}})") << "ads" << false;
        QTest::newRow("no feature") << 403 << QByteArray("{}") << "ads" << false;
    }
    void featureDisabledIsA403NamingTheFeature()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, extra);
        QFETCH(QString, feature);
        QFETCH(bool, disabled);
        const ApiException e = mkFailure(status, extra.constData());
        // The same failure goes through both overloads, the optional and the exception pointer,
        // and they have to agree on every row.
        QCOMPARE(isFeatureDisabled(std::optional<ApiException>(e), feature), disabled);
        QCOMPARE(isFeatureDisabled(std::make_exception_ptr(e), feature), disabled);
        // A null exception pointer means that nothing failed, so no feature counts as disabled.
        QVERIFY(!isFeatureDisabled(std::exception_ptr(), feature));
    }

    void optionsProductsActionsAndIdsReadTolerantly()
    {
        // Of four entries only "active" survives: the first has an empty key, 7 is not an object,
        // and the last has no key at all.
        const QList<MarketingOption> options =
            MarketingOption::listFromJson(mkJson(R"([{"key":"","label":"x"},{"key":"active","label":"فعال"},7,{"label":"y"}])"));
        QCOMPARE(options, (QList<MarketingOption>{{QStringLiteral("active"), QStringLiteral("فعال")}}));
        // A single object is not taken as a list of one, even though it has a usable key.
        QVERIFY(MarketingOption::listFromJson(mkJson(R"({"key":"a"})")).isEmpty());

        // The id arrives as a string and is read as a number. A category given as plain text fills
        // the name and leaves the id unset.
        const MarketingProductRef plain = MarketingProductRef::fromJson(mkJson(R"({"id":"5","name":"قاب","category":"لوازم جانبی"})"));
        QCOMPARE(plain.id, 5);
        QCOMPARE(plain.categoryId, std::nullopt);
        QCOMPARE(plain.categoryName, std::optional<QString>(QStringLiteral("لوازم جانبی")));
        QVERIFY(plain.hasCategory());
        // Without "in_stock" the product counts as available; only an explicit false, as in the
        // next reference, turns it off.
        QVERIFY(plain.inStock);
        // A category given as an object: id 9 is enough for hasCategory although its empty name
        // becomes none. "is_offer" is the number 1 and reads as true.
        const MarketingProductRef nested =
            MarketingProductRef::fromJson(mkJson(R"({"id":6,"category":{"id":9,"name":""},"in_stock":false,"is_offer":1})"));
        QCOMPARE(nested.categoryId, std::optional<qint64>(9));
        QCOMPARE(nested.categoryName, std::nullopt);
        QVERIFY(nested.hasCategory() && !nested.inStock && nested.isOffer);
        // An empty text is no category, so neither id nor name is set.
        QVERIFY(!MarketingProductRef::fromJson(mkJson(R"({"category":""})")).hasCategory());
        // Only an object can become a reference; a list gives none rather than a product with
        // default values.
        QCOMPARE(MarketingProductRef::maybe(mkJson("[1]")).has_value(), false);
        // The text between the two objects is skipped without losing the entries after it.
        QCOMPARE(MarketingProductRef::listFromJson(mkJson(R"([{"id":1},"x",{"id":2}])")).size(), 2);

        QVERIFY(actionOf(mkJson(R"({"actions":{"edit":"1"}})"), "edit"));
        // A value that is present wins over the default in the third argument: 0 reads as false
        // although the default is true.
        QVERIFY(!actionOf(mkJson(R"({"actions":{"edit":0}})"), "edit", true));
        // The "actions" object is there but says nothing about "edit", so the default decides.
        QVERIFY(actionOf(mkJson(R"({"actions":{"other":false}})"), "edit", true));
        QVERIFY(actionOf(mkJson(R"({"actions":["edit"]})"), "edit", true));
        // With no third argument the default is false, so an action the server does not mention is
        // not offered.
        QVERIFY(!actionOf(mkJson(R"({})"), "deactivate"));

        // Number-like entries are kept in order, "2" and 3.0 included; null and "x" are dropped
        // and do not become 0.
        QCOMPARE(intListOf(mkJson(R"([1,"2",null,"x",3.0])")), (QList<qint64>{1, 2, 3}));
        QVERIFY(intListOf(mkJson(R"({"0":1})")).isEmpty());
    }

    // kind: "e" empty, "n" number, "u" unreadable (and the message under the field).
    void marketingIntFieldsTellUnreadableFromEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("value");
        // Rows without a number carry 0, because the test reads number() with 0 as its fallback;
        // the kind column tells them apart from a real 0.
        QTest::newRow("empty") << "" << "e" << qint64(0);
        QTest::newRow("leading zeros in persian") << "۰۰۷" << "n" << qint64(7);
        // Persian digits and the Persian thousands mark are both understood: the mark is dropped,
        // which leaves 12500.
        QTest::newRow("persian thousands") << "۱۲٬۵۰۰" << "n" << qint64(12500);
        // A fraction is refused and not rounded, so the seller never gets 12 or 13 for 12.5.
        QTest::newRow("a decimal") << "12.5" << "u" << qint64(0);
        QTest::newRow("letters") << "abc" << "u" << qint64(0);
        // A qint64 ends at 9223372036854775807, so this number does not fit; it must be reported
        // and not wrapped round to another value.
        QTest::newRow("twenty digits") << "12345678901234567890" << "u" << qint64(0);
    }
    void marketingIntFieldsTellUnreadableFromEmpty()
    {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(qint64, value);
        const IntFieldValue v = parseIntField(text);
        // An unreadable text is neither a number nor empty, so for kind "u" this check and the
        // next both expect false.
        QCOMPARE(v.isNumber(), kind == u"n");
        QCOMPARE(v.isEmpty(), kind == u"e");
        QCOMPARE(v.number().value_or(0), value);
        // Unreadable text is an error of its own, never "no limit".
        QCOMPARE(intFieldError(v), kind == u"u" ? std::optional<QString>(QStringLiteral("یک عدد صحیح وارد کنید.")) : std::nullopt);
        // The caller's own message replaces the standard one, but it is shown only when the text
        // is unreadable.
        if (kind == u"u")
            QCOMPARE(intFieldError(v, QStringLiteral("سقف را درست وارد کنید.")),
                     std::optional<QString>(QStringLiteral("سقف را درست وارد کنید.")));
    }

    // The test also expects an active coupon with scope "all" from each row, so a row that sets
    // "is_active" or "scope" to something else needs its own test.
    void couponTypesAndDefaults_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typeLabel");
        QTest::addColumn<QString>("flags"); // edit, delete, deactivate as e/d/x, "-" for off
        QTest::addColumn<double>("ratio");  // -1: none
        QTest::addColumn<qint64>("amountToman"); // -1: none
        // The word "fixed" is read as "amount". With only rials given, 125009 / 10 is cut down to
        // 12500 toman, not rounded up to 12501.
        QTest::newRow("fixed is amount, rials only") << QByteArray(R"({"type":"fixed","value":125009})") << "amount"
                                                     << "مبلغ ثابت" << "ed-" << -1.0 << qint64(12500);
        // Both units are present and disagree: 10 rials would be 1 toman, yet "value_toman" is
        // used as it stands.
        QTest::newRow("toman wins") << QByteArray(R"({"type":"amount","value":10,"value_toman":7000})") << "amount"
                                    << "مبلغ ثابت" << "ed-" << -1.0 << qint64(7000);
        // Shows the defaults: edit and delete are on, deactivate is off, and a percent coupon has
        // no toman amount.
        QTest::newRow("missing type") << QByteArray("{}") << "percent" << "درصدی" << "ed-" << -1.0 << qint64(-1);
        QTest::newRow("unknown word") << QByteArray(R"({"type":"bogo"})") << "percent" << "درصدی" << "ed-" << -1.0 << qint64(-1);
        // A label sent by the server replaces the built-in one for the type.
        QTest::newRow("free shipping, server label")
            << QByteArray(R"({"type":"free_shipping","type_label":"ارسال مجانی"})") << "free_shipping" << "ارسال مجانی"
            << "ed-" << -1.0 << qint64(-1);
        // A limit of 0 gives no ratio, which also avoids dividing 3 by 0. Actions that are not an
        // object leave the three flags at their defaults.
        QTest::newRow("actions not an object") << QByteArray(R"({"actions":"none","usage_limit":0,"used_count":3})")
                                               << "percent" << "درصدی" << "ed-" << -1.0 << qint64(-1);
        // 15 uses of 10 would be 1.5; the ratio stops at 1.0, so a usage bar cannot run past its
        // end.
        QTest::newRow("used: deactivate only")
            << QByteArray(R"({"actions":{"delete":false,"deactivate":true},"usage_limit":10,"used_count":15})") << "percent"
            << "درصدی" << "e-x" << 1.0 << qint64(-1);
        // The limit is a string and still counts: 2 / 8 = 0.25. Only "edit" is named, so delete
        // keeps its default.
        QTest::newRow("a quarter used") << QByteArray(R"({"actions":{"edit":false},"usage_limit":"8","used_count":2})")
                                        << "percent" << "درصدی" << "-d-" << 0.25 << qint64(-1);
    }
    void couponTypesAndDefaults()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, type);
        QFETCH(QString, typeLabel);
        QFETCH(QString, flags);
        QFETCH(double, ratio);
        QFETCH(qint64, amountToman);
        const SellerCoupon c = SellerCoupon::fromJson(mkJson(json.constData()));
        QCOMPARE(c.type, type);
        QCOMPARE(c.typeLabel, typeLabel);
        // Builds the three letters in the fixed order edit, delete, deactivate, so "e-x" means
        // that only delete is off.
        QCOMPARE(QString(c.canEdit ? 'e' : '-') + (c.canDelete ? 'd' : '-') + (c.canDeactivate ? 'x' : '-'), flags);
        // -1 stands for none, as no real ratio or amount is negative.
        QCOMPARE(c.usageRatio().value_or(-1), ratio);
        QCOMPARE(c.amountToman().value_or(-1), amountToman);
        QVERIFY(c.isActive);
        QCOMPARE(c.scope, QStringLiteral("all"));
    }

    // The body of the form: only the type's own value, money in toman, the scope's ids,
    // dates as Tehran wall time, and no "code" unless one is given.
    void couponInputBuildsItsBody_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<bool>("withCode");
        QTest::addColumn<QByteArray>("body");
        // The input holds products 4 and 5, but the scope "all" sends an empty "product_ids". The
        // excluded product 9 is sent whatever the scope.
        QTest::newRow("percent with a cap, every product")
            << "percent" << "all" << true
            << QByteArray(R"({"code":"NOWRUZ-1404","name":"جشنواره","type":"percent","value":15,"min_order_toman":200000,)"
                          R"("max_discount_toman":50000,"usage_limit":null,"per_user_limit":1,"scope":"all","product_ids":[],)"
                          R"("exclude_product_ids":[9],"starts_at":"2024-03-06T00:00:00+03:30","ends_at":null,"is_active":true,)"
                          R"("is_public":false,"first_order_only":true,"exclude_discounted":false})");
        // "fixed" goes out as "amount" with "value_toman" only. The cap of 50000 is still in the
        // input and is sent as null, since it belongs to the percent type.
        QTest::newRow("amount drops the cap, chosen products")
            << "fixed" << "products" << false
            << QByteArray(R"({"name":"جشنواره","type":"amount","value_toman":30000,"min_order_toman":200000,)"
                          R"("max_discount_toman":null,"usage_limit":null,"per_user_limit":1,"scope":"products",)"
                          R"("product_ids":[4,5],"exclude_product_ids":[9],"starts_at":"2024-03-06T00:00:00+03:30",)"
                          R"("ends_at":null,"is_active":true,"is_public":false,"first_order_only":true,"exclude_discounted":false})");
        // Neither "value" nor "value_toman" appears, although the input has both filled.
        QTest::newRow("free shipping carries no value")
            << "free_shipping" << "all" << false
            << QByteArray(R"({"name":"جشنواره","type":"free_shipping","min_order_toman":200000,"max_discount_toman":null,)"
                          R"("usage_limit":null,"per_user_limit":1,"scope":"all","product_ids":[],"exclude_product_ids":[9],)"
                          R"("starts_at":"2024-03-06T00:00:00+03:30","ends_at":null,"is_active":true,"is_public":false,)"
                          R"("first_order_only":true,"exclude_discounted":false})");
    }
    // Each row fills the same input and changes only type, scope and code, so a difference between
    // the bodies comes from one of these three.
    void couponInputBuildsItsBody()
    {
        QFETCH(QString, type);
        QFETCH(QString, scope);
        QFETCH(bool, withCode);
        QFETCH(QByteArray, body);
        CouponInput in;
        if (withCode)
            in.code = QStringLiteral("  nowruz-1404 ");
        in.name = QStringLiteral(" جشنواره ");
        in.type = type;
        in.value = 15;
        in.valueToman = 30000;
        in.minOrderToman = 200000;
        in.maxDiscountToman = 50000;
        in.perUserLimit = 1;
        in.scope = scope;
        in.productIds = {4, 5};
        in.excludedProductIds = {9};
        in.startsAt = mkUtc(2024, 3, 5, 20, 30);
        in.firstOrderOnly = true;
        // Compares the dumped text, so key order and nulls count too: a field added to toJson has
        // to be added at the same place in each expected body.
        QCOMPARE(QString::fromStdString(in.toJson().dump()), QString::fromUtf8(body));
        CouponInput blank;
        blank.name = QStringLiteral("   ");
        // A name of blanks only is sent as null, not as an empty text.
        QVERIFY(blank.toJson()["name"].is_null());
    }

    void couponCodesFollowTheirRule_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");
        // Blanks at the ends and lower case do not make a code invalid, because normaliseCode
        // takes care of both.
        QTest::newRow("lower case and blanks") << " summer_24 " << true;
        QTest::newRow("three") << "ABC" << true;
        QTest::newRow("two") << "AB" << false;
        // One of the two length limits: 41 characters are too many, while the rows above show that
        // three are enough and two are not.
        QTest::newRow("forty-one") << QString(41, QLatin1Char('A')) << false;
        QTest::newRow("a space inside") << "AB C" << false;
        QTest::newRow("persian") << "تخفیف" << false;
    }
    void couponCodesFollowTheirRule()
    {
        QFETCH(QString, code);
        QFETCH(bool, valid);
        QCOMPARE(CouponInput::isValidCode(code), valid);
        QCOMPARE(CouponInput::normaliseCode(QStringLiteral(" summer_24 ")), QStringLiteral("SUMMER_24"));
    }

    // The options menu by the coupon's flags; "!" marks the disabled entry.
    void couponMenuFollowsItsFlags_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("no actions") << QByteArray("{}") << QStringList{"edit", "delete"};
        QTest::newRow("used, active, may deactivate")
            << QByteArray(R"({"actions":{"delete":false,"deactivate":true}})") << QStringList{"edit", "deactivate"};
        // The server allows deactivation, but a coupon that is already inactive has nothing to
        // switch off, so the entry is left out.
        QTest::newRow("used, inactive, may deactivate")
            << QByteArray(R"({"is_active":false,"actions":{"delete":false,"deactivate":true}})") << QStringList{"edit"};
        // With nothing to offer the menu still holds one disabled entry, so it never opens empty.
        QTest::newRow("neither flag") << QByteArray(R"({"actions":{"edit":false,"delete":false}})") << QStringList{"none!"};
        // Delete and deactivate are alternatives: when both are allowed only delete is offered.
        QTest::newRow("both flags") << QByteArray(R"({"actions":{"delete":true,"deactivate":true}})")
                                    << QStringList{"edit", "delete"};
    }
    void couponMenuFollowsItsFlags()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, menu);
        QCOMPARE(mkMenuValues(CouponRules::menu(SellerCoupon::fromJson(mkJson(json.constData())))), menu);
    }

    void couponCardTextsAndTabTexts()
    {
        SellerCoupon c = SellerCoupon::fromJson(mkJson(R"({"used_count":1234})"));
        QCOMPARE(CouponRules::usageText(c), QStringLiteral("۱٬۲۳۴ بار استفاده شده · بدون سقف"));
        // The row map carries -1 when there is no limit, so the card can tell "no limit" from a
        // coupon not used yet, which has 0.
        QCOMPARE(CouponRules::row(c).value(QStringLiteral("usageRatio")).toDouble(), -1.0);
        c = SellerCoupon::fromJson(mkJson(R"({"used_count":10,"usage_limit":10})"));
        QCOMPARE(CouponRules::usageText(c), QStringLiteral("۱۰ از ۱۰ استفاده"));
        QCOMPARE(CouponRules::row(c).value(QStringLiteral("usageRatio")).toDouble(), 1.0);

        QCOMPARE(CouponRules::dateRangeText(std::nullopt, std::nullopt), QString());
        // Only the words around the dates are checked from here on, not how the dates themselves
        // are written.
        const QDateTime end = mkUtc(2024, 3, 5, 20, 30);
        QVERIFY(CouponRules::dateRangeText(std::nullopt, end).startsWith(QStringLiteral("تا ")));
        const QString both = CouponRules::dateRangeText(end.addDays(-3), end);
        QVERIFY(both.startsWith(QStringLiteral("از ")));
        QVERIFY(both.contains(QStringLiteral(" تا ")));

        // The status falls back to the word when the label is empty.
        QCOMPARE(CouponRules::row(SellerCoupon::fromJson(mkJson(R"({"status":"paused"})"))).value(QStringLiteral("statusLabel")),
                 QVariant(QStringLiteral("paused")));

        // The server counts the whole list under "all", while the first tab has an empty key; the
        // next check shows that this tab takes the "all" count.
        const QList<QPair<QString, qint64>> counts{{QStringLiteral("all"), 12}, {QStringLiteral("active"), 3},
                                                   {QStringLiteral("expired"), 0}};
        QCOMPARE(CouponRules::tabText({QString(), QStringLiteral("همه")}, counts), QStringLiteral("همه (۱۲)"));
        QCOMPARE(CouponRules::tabText({QStringLiteral("active"), QStringLiteral("فعال")}, counts), QStringLiteral("فعال (۳)"));
        // A count of zero is still shown, unlike a missing one.
        QCOMPARE(CouponRules::tabText({QStringLiteral("expired"), QStringLiteral("منقضی")}, counts), QStringLiteral("منقضی (۰)"));
        // "inactive" is not among the counts, so the tab shows its bare label and claims no
        // number.
        QCOMPARE(CouponRules::tabText({QStringLiteral("inactive"), QStringLiteral("غیرفعال")}, counts), QStringLiteral("غیرفعال"));
    }

    // "همه" first, then the server's statuses when it names any, else the built-in four.
    void tabsComeFromTheMetaElseTheBuiltInList_data()
    {
        QTest::addColumn<QByteArray>("meta");
        QTest::addColumn<QStringList>("keys");
        // The empty key at the front is the tab for all coupons; the four after it are the
        // built-in statuses in the order shown.
        const QStringList builtIn{"", "active", "scheduled", "expired", "inactive"};
        QTest::newRow("empty meta") << QByteArray("{}") << builtIn;
        QTest::newRow("empty statuses") << QByteArray(R"({"statuses":[]})") << builtIn;
        // The list is not empty, but its one entry is dropped for its empty key, so the built-in
        // tabs are used as if none had been sent.
        QTest::newRow("only empty keys") << QByteArray(R"({"statuses":[{"key":"","label":"x"}]})") << builtIn;
        QTest::newRow("not a list") << QByteArray(R"({"statuses":{"key":"a"}})") << builtIn;
        // The leading "" is the tab put in front, not the server's keyless entry, which is
        // dropped.
        QTest::newRow("the server's") << QByteArray(R"({"statuses":[{"key":"live","label":"در جریان"},{"key":"","label":"y"}]})")
                                      << QStringList{"", "live"};
    }
    void tabsComeFromTheMetaElseTheBuiltInList()
    {
        QFETCH(QByteArray, meta);
        QFETCH(QStringList, keys);
        const QList<MarketingOption> tabs = marketingTabs(mkJson(meta.constData()), CouponRules::builtInTabs());
        QStringList got;
        for (const MarketingOption &t : tabs)
            got << t.key;
        QCOMPARE(got, keys);
        QCOMPARE(tabs.first().label, QStringLiteral("همه"));
        // Five keys stand for the built-in list here; a new row with four server statuses would
        // also have five and enter this branch by mistake.
        if (keys.size() == 5)
            QCOMPARE(tabs.at(2).label, QStringLiteral("زمان‌بندی‌شده"));
    }

    void countsReadTheirValues()
    {
        // "12" is read as a number, and the unreadable "y" becomes 0 and keeps its entry. The
        // pairs follow the order of the JSON text.
        QCOMPARE(marketingCounts(mkJson(R"({"counts":{"all":"12","active":3,"x":"y"}})")),
                 (QList<QPair<QString, qint64>>{{"all", 12}, {"active", 3}, {"x", 0}}));
        // Counts must be an object, since a list has no status names to pair the numbers with.
        QVERIFY(marketingCounts(mkJson(R"({"counts":[1,2]})")).isEmpty());
        QVERIFY(marketingCounts(mkJson("{}")).isEmpty());
    }
};

KELVARO_TEST(TestMarketingTypes)
#include "test_marketing_types.moc"

/*
 * Checks that money amounts are read from JSON and variants into whole rials and shown in tomans,
 * ten rials each. Reading never fails loudly: a value that holds no usable amount is expected as
 * 0, and rialOrNull() is what tells an absent amount from a zero one. Formatting divides by ten
 * first, then truncates or rounds for the chosen display, and the last slot covers arithmetic,
 * equality and conversion to JSON and variants.
 */
#include "core/utils/rial.h"

#include <QtTest>
#include <concepts>

// A Rial only ever compares with another Rial.
static_assert(!std::equality_comparable_with<Rial, int>);
// Checked at compile time, so a change that makes the two types comparable stops the build.
static_assert(!std::equality_comparable_with<Rial, qint64>);

// Failure messages show the amount.
char *toString(const Rial &rial)
{
    // QtTest frees the returned text with delete[], which matches the new[] inside qstrdup. The
    // copy is needed because the temporary byte array is gone when the function returns.
    return qstrdup(rial.toString().toUtf8().constData());
}

class TestRial : public QObject {
    Q_OBJECT
private slots:
    void parseJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << QByteArray("12500") << qint64(12500);
        QTest::newRow("real half up") << QByteArray("12499.5") << qint64(12500);
        // Halves round away from zero on both sides: -0.5 becomes -1, as 12499.5 becomes 12500.
        QTest::newRow("real half away from zero") << QByteArray("-0.5") << qint64(-1);
        // The raw literal keeps the inner quotes, so the JSON parser yields a string and the text
        // reading is tested, not the number reading.
        QTest::newRow("text with comma") << QByteArray(R"("12,500")") << qint64(12500);
        QTest::newRow("persian digits and separator") << QByteArray("\"۱۲٬۵۰۰\"") << qint64(12500);
        QTest::newRow("spaces inside and around") << QByteArray(R"("  12 500 ")") << qint64(12500);
        QTest::newRow("thin space") << QByteArray("\"12\u2009500\"") << qint64(12500);
        QTest::newRow("real text") << QByteArray(R"("12500.4")") << qint64(12500);
        QTest::newRow("signed text") << QByteArray(R"("-12,500")") << qint64(-12500);
        QTest::newRow("letters") << QByteArray(R"("abc")") << qint64(0);
        QTest::newRow("empty text") << QByteArray(R"("")") << qint64(0);
        // Common number parsers accept NaN and inf as valid text, so a successful parse alone does
        // not make an amount.
        QTest::newRow("not a number text") << QByteArray(R"("NaN")") << qint64(0);
        QTest::newRow("infinite text") << QByteArray(R"("inf")") << qint64(0);
        QTest::newRow("too large text") << QByteArray(R"("99999999999999999999")") << qint64(0);
        QTest::newRow("too large real") << QByteArray("1e300") << qint64(0);
        // This is 2^64 - 1, which fits an unsigned 64-bit integer but not qint64; a plain cast
        // would turn it into -1.
        QTest::newRow("too large unsigned") << QByteArray("18446744073709551615") << qint64(0);
        QTest::newRow("list") << QByteArray("[12500]") << qint64(0);
        QTest::newRow("object") << QByteArray(R"({"amount":1})") << qint64(0);
        // A boolean is not a number here, so true gives 0 and not 1.
        QTest::newRow("boolean") << QByteArray("true") << qint64(0);
        QTest::newRow("null") << QByteArray("null") << qint64(0);
    }
    void parseJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, expected);
        const auto value = nlohmann::ordered_json::parse(json.toStdString());
        QCOMPARE(Rial::parseInt(value), expected);
        QCOMPARE(Rial::fromJson(value), Rial(expected));
    }

    void parseVariant_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("absent") << QVariant() << qint64(0);
        QTest::newRow("int") << QVariant(700) << qint64(700);
        QTest::newRow("double") << QVariant(12499.5) << qint64(12500);
        QTest::newRow("text") << QVariant(QStringLiteral("۱۲٬۵۰۰")) << qint64(12500);
        // A Rial stored in a variant gives its own amount back, although it is not a numeric type
        // to QVariant.
        QTest::newRow("rial") << QVariant::fromValue(Rial(42)) << qint64(42);
        QTest::newRow("list") << QVariant(QVariantList{1, 2}) << qint64(0);
    }
    void parseVariant()
    {
        QFETCH(QVariant, value);
        QFETCH(qint64, expected);
        QCOMPARE(Rial::parseInt(value), expected);
    }

    void mapReaders()
    {
        const auto map = nlohmann::ordered_json::parse(R"({"price": null, "old": "1,000", "bad": [1]})");
        QCOMPARE(rialOf(map, "price"), Rial(0));
        // A null value and a missing key both count as absent for rialOrNull(), while rialOf()
        // turns them into zero.
        QVERIFY(!rialOrNull(map, "price"));
        QCOMPARE(rialOf(map, "missing"), Rial(0));
        QVERIFY(!rialOrNull(map, "missing"));
        QCOMPARE(rialOf(map, "old"), Rial(1000));
        QCOMPARE(rialOrNull(map, "old").value_or(Rial(-1)), Rial(1000));
        // The key is present but its list is unreadable, so the result is a zero amount, not an
        // absent one. The fallback of -1 would show up if it were absent.
        QCOMPARE(rialOrNull(map, "bad").value_or(Rial(-1)), Rial(0));
        const auto notAMap = nlohmann::ordered_json::parse("[1, 2]");
        QCOMPARE(rialOf(notAMap, "price"), Rial(0));
        QVERIFY(!rialOrNull(notAMap, "price"));
    }

    void formatToman_data()
    {
        QTest::addColumn<qint64>("rials");
        QTest::addColumn<bool>("withUnit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouped with unit") << qint64(125000) << true << QStringLiteral("۱۲٬۵۰۰ تومان");
        QTest::newRow("without unit") << qint64(125000) << false << QStringLiteral("۱۲٬۵۰۰");
        QTest::newRow("under one toman") << qint64(9) << true << QStringLiteral("۰ تومان");
        QTest::newRow("truncated toward zero") << qint64(15) << false << QStringLiteral("۱");
        QTest::newRow("negative truncated toward zero") << qint64(-15) << false << QStringLiteral("-۱");
        // -9 rials are less than one toman, and the zero that is left carries no minus sign.
        QTest::newRow("negative small is zero") << qint64(-9) << false << QStringLiteral("۰");
    }
    void formatToman()
    {
        QFETCH(qint64, rials);
        QFETCH(bool, withUnit);
        QFETCH(QString, expected);
        QCOMPARE(Rial(rials).formatToman(withUnit), expected);
    }

    void formatCompact_data()
    {
        QTest::addColumn<qint64>("rials");
        QTest::addColumn<bool>("withUnit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("below ten thousand grouped") << qint64(99990) << true << QStringLiteral("۹٬۹۹۹ تومان");
        // 123450 rials are 12345 tomans, or 12.345 thousand, shown as 12.3. The next row has 12.35
        // thousand, and the half rounds up to 12.4.
        QTest::newRow("thousands one decimal") << qint64(123450) << true << QStringLiteral("۱۲٫۳ هزار تومان");
        QTest::newRow("thousands half rounds up") << qint64(123500) << false << QStringLiteral("۱۲٫۴ هزار");
        // 999999 tomans are still under a million, so the unit is thousands; rounding 999.999 then
        // gives 1000. The unit is chosen before rounding and not revised after it.
        QTest::newRow("just below a million") << qint64(9999990) << false << QStringLiteral("۱۰۰۰ هزار");
        QTest::newRow("millions whole") << qint64(20000000) << true << QStringLiteral("۲ میلیون تومان");
        QTest::newRow("billions negative") << qint64(-50000000000) << true << QStringLiteral("-۵ میلیارد تومان");
        QTest::newRow("billions without separators") << qint64(15000000000000) << true
                                                     << QStringLiteral("۱۵۰۰ میلیارد تومان");
        QTest::newRow("zero") << qint64(0) << true << QStringLiteral("۰ تومان");
        // The largest qint64 is about 922337203.685 billion tomans, which rounds to .7; the
        // scaling and rounding must not overflow on the way.
        QTest::newRow("largest amount") << std::numeric_limits<qint64>::max() << false
                                        << QStringLiteral("۹۲۲۳۳۷۲۰۳٫۷ میلیارد");
    }
    void formatCompact()
    {
        QFETCH(qint64, rials);
        QFETCH(bool, withUnit);
        QFETCH(QString, expected);
        QCOMPARE(Rial(rials).formatCompact(withUnit), expected);
    }

    void formatPercent_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("half up") << 12.5 << QStringLiteral("٪۱۳");
        QTest::newRow("zero") << 0.0 << QStringLiteral("٪۰");
        QTest::newRow("rounds down") << 33.4 << QStringLiteral("٪۳۳");
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("٪۰");
    }
    void formatPercent()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        // The leading :: is needed because the test slot of the same name hides the free function
        // inside the class.
        QCOMPARE(::formatPercent(value), expected);
    }

    void valueSemantics()
    {
        QCOMPARE(Rial(100), Rial(100));
        QVERIFY(Rial(100) != Rial(101));
        QCOMPARE(Rial(100) + Rial(50), Rial(150));
        QCOMPARE(Rial(100) - Rial(150), Rial(-50));
        QCOMPARE(Rial(2500) * 3, Rial(7500));
        QCOMPARE(Rial(-7).toString(), QStringLiteral("Rial(-7)"));
        QCOMPARE(Rial(12500).toJson(), nlohmann::ordered_json(12500));
        // As QML and models see it: a Rial in a variant never equals a plain number.
        QCOMPARE(QVariant::fromValue(Rial(100)), QVariant::fromValue(Rial(100)));
        // int and qint64 are separate types to QVariant, so each gets its own check.
        QVERIFY(QVariant::fromValue(Rial(100)) != QVariant(100));
        QVERIFY(QVariant::fromValue(Rial(100)) != QVariant(qint64(100)));
    }
};

#include "kelvaro_test.h"
#include "test_rial.moc"
KELVARO_TEST(TestRial)

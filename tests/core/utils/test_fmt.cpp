/*
 * Evaluates formatting calls in a real QML engine and compares the text they return, so the
 * conversion of JavaScript values to C++ types is tested along with the formatting. Each row's
 * expression is placed in a small QtObject, whose result property is read back as a string.
 * Amounts go in as Rial and come out as toman, a tenth of that, and dates are shown in Tehran
 * time.
 */
#include "core/utils/rial.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

// The formatting singleton as screens call it: each row is a QML expression.
class TestFmt : public QObject {
    Q_OBJECT
private slots:
    void fromQml_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        // 125000 Rial is 12500 toman, written with Persian digits and the Persian thousands
        // separator.
        QTest::newRow("toman of a number") << "Fmt.toman(125000)" << QStringLiteral("۱۲٬۵۰۰ تومان");
        QTest::newRow("toman of a Rial") << "Fmt.toman(price, false)" << QStringLiteral("۱۲٬۵۰۰");
        QTest::newRow("Rial amount readable") << "String(price.amount)" << QStringLiteral("125000");
        // 123450 Rial is 12345 toman, or 12.345 thousand, shown with one decimal as 12.3.
        QTest::newRow("compact") << "Fmt.tomanCompact(123450)" << QStringLiteral("۱۲٫۳ هزار تومان");
        // Text with separators is accepted as an amount: 20,000,000 Rial is 2 million toman. The
        // false leaves out the currency word but keeps the scale word.
        QTest::newRow("compact of a text") << "Fmt.tomanCompact('20,000,000', false)" << QStringLiteral("۲ میلیون");
        QTest::newRow("number") << "Fmt.number(1234567)" << QStringLiteral("۱٬۲۳۴٬۵۶۷");
        // A real number is rounded to one decimal, so -1234.56 ends in 6 tenths.
        QTest::newRow("real number") << "Fmt.number(-1234.56)" << QStringLiteral("-۱٬۲۳۴٫۶");
        QTest::newRow("number of nothing") << "Fmt.number(undefined)" << QString();
        QTest::newRow("count") << "Fmt.count(3, 'کالا')" << QStringLiteral("۳ کالا");
        QTest::newRow("digits") << "Fmt.digits('12.5')" << QStringLiteral("۱۲٫۵");
        QTest::newRow("digits of a real") << "Fmt.digits(4.5)" << QStringLiteral("۴٫۵");
        // Digits inside a code with Latin letters stay Latin, unlike those of a plain number.
        QTest::newRow("digits of a code") << "Fmt.digits('ZD-140301-8120')" << QStringLiteral("ZD-140301-8120");
        QTest::newRow("digits of nothing") << "Fmt.digits(null)" << QString();
        QTest::newRow("latin digits") << "Fmt.latinDigits('۰۹۱۲')" << QStringLiteral("0912");
        QTest::newRow("rating") << "Fmt.decimal(4.5)" << QStringLiteral("۴٫۵");
        QTest::newRow("rating of a whole number") << "Fmt.decimal(4)" << QStringLiteral("۴٫۰");
        // The first letter with a direction is the Latin T, which would lay the whole line out
        // from left to right. The mark U+200F in front makes it a right-to-left paragraph.
        QTest::newRow("paragraph of a line that begins with a code")
            << "Fmt.paragraph('#TK-3101 · ۵ روز پیش')" << QStringLiteral("\u200F#TK-3101 · ۵ روز پیش");
        QTest::newRow("paragraph of Latin text") << "Fmt.paragraph('Galaxy S23')" << QStringLiteral("Galaxy S23");
        // The half rounds up: 12.5 becomes 13.
        QTest::newRow("percent") << "Fmt.percent(12.5)" << QStringLiteral("٪۱۳");
        QTest::newRow("badge up to 99") << "Fmt.badgeCount(99)" << QStringLiteral("۹۹");
        QTest::newRow("badge from 100") << "Fmt.badgeCount(250)" << QStringLiteral("۹۹+");
        // The country code becomes a leading 0. U+2066 and U+2069 isolate the number, so its
        // groups keep their order inside Persian text.
        QTest::newRow("mobile") << "Fmt.mobile('+989123456789')" << QStringLiteral("\u2066۰۹۱۲ ۳۴۵ ۶۷۸۹\u2069");
        QTest::newRow("phone") << "Fmt.phone('021 8888')" << QStringLiteral("\u2066۰۲۱ ۸۸۸۸\u2069");
        QTest::newRow("masked mobile") << "Fmt.maskMobile('09123456789')" << QStringLiteral("\u2066۰۹۱۲***۶۷۸۹\u2069");
        QTest::newRow("masked email") << "Fmt.maskEmail('alice@x.io')" << QStringLiteral("\u2066al***@x.io\u2069");
        QTest::newRow("ltr") << "Fmt.ltr('SKU-1')" << QStringLiteral("\u2066SKU-1\u2069");
        // JavaScript dates reach C++ as the same instant whatever the machine's zone.
        QTest::newRow("date") << "Fmt.date(new Date(Date.UTC(2024, 2, 20, 20, 30)))" << QStringLiteral("۱۴۰۳/۰۱/۰۲");
        QTest::newRow("time") << "Fmt.time(new Date(Date.UTC(2024, 0, 1, 10, 0)))" << QStringLiteral("۱۳:۳۰");
        QTest::newRow("date and time") << "Fmt.dateTime(new Date(Date.UTC(2024, 2, 20, 20, 29, 59)))"
                                       << QStringLiteral("۱۴۰۳/۰۱/۰۱ - ۲۳:۵۹");
        QTest::newRow("long date with weekday") << "Fmt.dateLong(new Date(Date.UTC(2024, 2, 20, 21, 0)), true)"
                                                << QStringLiteral("پنجشنبه، ۲ فروردین ۱۴۰۳");
        QTest::newRow("long date and time") << "Fmt.dateTimeLong(new Date(Date.UTC(2024, 2, 20, 21, 0)))"
                                            << QStringLiteral("۲ فروردین ۱۴۰۳، ساعت ۰۰:۳۰");
        QTest::newRow("summer date") << "Fmt.dateTime(new Date(Date.UTC(2024, 6, 1, 19, 0)))"
                                     << QStringLiteral("۱۴۰۳/۰۴/۱۱ - ۲۲:۳۰");
        // This row uses the real clock. The extra ten minutes keep the age clear of the three-hour
        // boundary, and it would take another 50 minutes to reach four.
        QTest::newRow("relative") << "Fmt.relative(new Date(Date.now() - (3 * 60 + 10) * 60000))"
                                  << QStringLiteral("۳ ساعت پیش");
        // A month past the end gives the last one.
        QTest::newRow("month name") << "Fmt.monthName(13)" << QStringLiteral("اسفند");
        QTest::newRow("weekday") << "Fmt.weekdayName(new Date(Date.UTC(2024, 2, 22, 20, 30)))" << QStringLiteral("شنبه");
        QTest::newRow("countdown") << "Fmt.countdown(65000)" << QStringLiteral("۰۱:۰۵");
        // 65400 ms shows as 65 seconds; the remaining 400 ms do not appear.
        QTest::newRow("countdown with hours") << "Fmt.countdown(65400, true)" << QStringLiteral("۰۰:۰۱:۰۵");
    }
    void fromQml()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        QQmlEngine engine;
        // The rows that name price read this context property, which carries a Rial value and not
        // a plain number.
        engine.rootContext()->setContextProperty(QStringLiteral("price"), QVariant::fromValue(Rial(125000)));
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQml\nimport Kelvaro\nQtObject { property var result: %1 }")
                              .arg(expression)
                              .toUtf8(),
                          QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("fmt.qml"))));
        // A misspelt expression or a missing module is reported here with the engine's own
        // message, before an object is created.
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        const QVariant result = object->property("result");
        QCOMPARE(result.toString(), expected);
    }
};

#include "kelvaro_test.h"
#include "test_fmt.moc"
KELVARO_TEST(TestFmt)

#include "core/utils/separator.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

// The separator between the parts of a line, as C++ and QML join them.
class TestSeparator : public QObject {
    Q_OBJECT
private slots:
    // Next to Persian digits nothing of the separator may read as a digit: no dot of
    // any kind (the Persian zero "۰" is a dot at small sizes), no digit, no decimal or
    // thousands sign; and it stands apart from the digits by more than a word space.
    void cannotBeTakenForADigit()
    {
        const QString separator = Separator::text();
        QVERIFY(!separator.trimmed().isEmpty());
        static const QString lookalikes = QStringLiteral("\u00B7\u2022\u2219\u22C5\u30FB.\u066B\u066C\u06D4\u25CF\u25E6\u2027");
        for (const QChar c : separator) {
            QVERIFY2(!lookalikes.contains(c), qPrintable(QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))));
            QVERIFY2(!c.isDigit(), qPrintable(QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))));
        }
        // En spaces (or wider) on both sides of the mark.
        auto wide = [](QChar c) { return c.unicode() >= 0x2002 && c.unicode() <= 0x2003; };
        QVERIFY(wide(separator.front()) && wide(separator.back()));
    }

    void joinsTheParts_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("numbers on both sides")
            << QStringList{QStringLiteral("۲۴"), QStringLiteral("۰ دقیقه")} << QStringList{QStringLiteral("۲۴"), QStringLiteral("۰ دقیقه")};
        QTest::newRow("blank parts left out")
            << QStringList{QStringLiteral(" ۳۰ روز "), QString(), QStringLiteral("  "), QStringLiteral("۱۲ سفارش")}
            << QStringList{QStringLiteral("۳۰ روز"), QStringLiteral("۱۲ سفارش")};
        QTest::newRow("one part") << QStringList{QStringLiteral("فعال")} << QStringList{QStringLiteral("فعال")};
        QTest::newRow("nothing") << QStringList{} << QStringList{};
    }
    void joinsTheParts()
    {
        QFETCH(QStringList, parts);
        QFETCH(QStringList, kept);
        QCOMPARE(Separator::joinParts(parts), kept.join(Separator::text()));
    }

    // From QML absent parts are left out as blank ones are.
    void joinsFromQml()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Kelvaro\nQtObject {"
                          " property string joined: Separator.join(['#۱۲', undefined, null, '', 'مریم', 3])\n"
                          " property string mark: Separator.text }",
                          QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("separator.qml"))));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY(object);
        QCOMPARE(object->property("mark").toString(), Separator::text());
        QCOMPARE(object->property("joined").toString(),
                 QStringList({QStringLiteral("#۱۲"), QStringLiteral("مریم"), QStringLiteral("3")}).join(Separator::text()));
    }
};

#include "kelvaro_test.h"
#include "test_separator.moc"
KELVARO_TEST(TestSeparator)

// Sheets answer through their promise: a confirm sheet true only through its confirm
// button; options the tapped value; a dismissal false or nothing.
#include "kelvaro_test.h"

#include "core/theme/theme.h"
#include "qml_harness.h"

namespace {
const QByteArray sheetsRoot =
    "property var answer: \"none\"\n"
    "property int answers: 0\n"
    "function confirm() { Sheets.showConfirmSheet(root, \"حذف شود؟\", { message: \"برگشت‌پذیر نیست.\", destructive: true })\n"
    "  .then(v => { root.answer = v; root.answers++ }) }\n"
    "function options(selected) { Sheets.showOptionsSheet(root, [{ value: \"new\", label: \"جدیدترین\" },\n"
    "  { value: \"cheap\", label: \"ارزان‌ترین\", subtitle: \"از کم به زیاد\" }], \"مرتب‌سازی\", selected)\n"
    "  .then(v => { root.answer = v; root.answers++ }) }\n"
    "function themeSheet() { Sheets.showThemeModeSheet(root).then(() => root.answers++) }\n";
}

class TestSheets : public QObject {
    Q_OBJECT

    static QVariant answer(QmlHarness &harness) { return harness.root()->property("answer"); }
    static int answers(QmlHarness &harness) { return harness.root()->property("answers").toInt(); }
    // The sheet has opened when its button can be found and is visible.
    static QQuickItem *waitFor(QmlHarness &harness, const QString &name)
    {
        for (int i = 0; i < 50; ++i) {
            QQuickItem *item = harness.item(name);
            if (item && item->isVisible() && item->window())
                return item;
            harness.settle(20);
        }
        return nullptr;
    }

private slots:
    void confirmAnswersTrueOnlyThroughConfirm_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("expected");
        QTest::newRow("confirm button") << QStringLiteral("confirm") << true;
        QTest::newRow("cancel button") << QStringLiteral("cancel") << false;
        QTest::newRow("escape") << QStringLiteral("escape") << false;
        QTest::newRow("click outside") << QStringLiteral("outside") << false;
        QTest::newRow("drag down") << QStringLiteral("drag") << false;
    }
    void confirmAnswersTrueOnlyThroughConfirm()
    {
        QFETCH(QString, how);
        QFETCH(bool, expected);
        QmlHarness harness;
        QVERIFY(harness.load(sheetsRoot, QSize(600, 700)));
        harness.call("confirm");
        QQuickItem *confirm = waitFor(harness, QStringLiteral("confirmButton"));
        QVERIFY(confirm);
        QCOMPARE(harness.find(QStringLiteral("confirmTitle"))->property("text").toString(), QStringLiteral("حذف شود؟"));
        harness.settle(250);
        if (how == QLatin1String("confirm")) {
            harness.click(confirm);
        } else if (how == QLatin1String("cancel")) {
            harness.click(harness.item(QStringLiteral("cancelButton")));
        } else if (how == QLatin1String("escape")) {
            harness.key(Qt::Key_Escape);
        } else if (how == QLatin1String("outside")) {
            QTest::mouseClick(harness.window(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        } else {
            QQuickItem *handle = harness.item(QStringLiteral("sheetHandle"));
            const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
            QTest::mousePress(harness.window(), Qt::LeftButton, Qt::NoModifier, start);
            for (int dy = 10; dy <= 120; dy += 10)
                QTest::mouseMove(harness.window(), start + QPoint(0, dy), 5);
            QTest::mouseRelease(harness.window(), Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 120));
        }
        QTRY_COMPARE(answers(harness), 1);
        QCOMPARE(answer(harness).typeId(), QMetaType::Bool);
        QCOMPARE(answer(harness).toBool(), expected);
        // The sheet is gone.
        QTRY_VERIFY(!harness.find(QStringLiteral("confirmSheet")));
    }

    void optionsAnswerTheTappedValue()
    {
        QmlHarness harness;
        QVERIFY(harness.load(sheetsRoot, QSize(600, 700)));
        QMetaObject::invokeMethod(harness.root(), "options", Q_ARG(QVariant, QStringLiteral("new")));
        QQuickItem *second = waitFor(harness, QStringLiteral("option1"));
        QVERIFY(second);
        QVERIFY(harness.item(QStringLiteral("option0"))->property("isSelected").toBool());
        QVERIFY(!second->property("isSelected").toBool());
        harness.settle(250);
        harness.click(second);
        QTRY_COMPARE(answers(harness), 1);
        QCOMPARE(answer(harness).toString(), QStringLiteral("cheap"));
    }

    void dismissedOptionsAnswerNothingAndUnknownSelectionMarksNone()
    {
        QmlHarness harness;
        QVERIFY(harness.load(sheetsRoot, QSize(600, 700)));
        QMetaObject::invokeMethod(harness.root(), "options", Q_ARG(QVariant, QStringLiteral("popular")));
        QVERIFY(waitFor(harness, QStringLiteral("option1")));
        QVERIFY(!harness.item(QStringLiteral("option0"))->property("isSelected").toBool());
        QVERIFY(!harness.item(QStringLiteral("option1"))->property("isSelected").toBool());
        harness.settle(250);
        harness.key(Qt::Key_Escape);
        QTRY_COMPARE(answers(harness), 1);
        QVERIFY(!answer(harness).isValid() || answer(harness).isNull());
    }

    void themeSheetSetsTheModeAndCloses()
    {
        QmlHarness harness;
        QVERIFY(harness.load(sheetsRoot, QSize(600, 700)));
        harness.call("themeSheet");
        QQuickItem *dark = waitFor(harness, QStringLiteral("themeMode_2"));
        QVERIFY(dark);
        harness.settle(250);
        harness.click(dark);
        QTRY_COMPARE(answers(harness), 1);
        QCOMPARE(themeProvider(harness.scope())->mode(), Theme::Dark);
        QVERIFY(harness.warnings().isEmpty());
    }
};

KELVARO_TEST(TestSheets)
#include "test_sheets.moc"

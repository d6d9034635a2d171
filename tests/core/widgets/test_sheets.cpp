// Sheets answer through their promise: a confirm sheet true only through its confirm
// button; options the tapped value; a dismissal false or nothing.
#include "kelvaro_test.h"

#include "core/theme/theme.h"
#include "qml_harness.h"

#include <QRegularExpression>

namespace {
// Opens real sheets from a small QML root and checks what their promises give back. Each function
// of the root shows one sheet and, once its promise resolves, counts up "answers"; the confirm and
// options functions first store the value in "answer". A test loads this root, calls a function,
// waits for the sheet's items, acts by mouse or keyboard, and reads the answer after the count has
// reached 1. The starting value "none" differs from what any sheet here should answer, so a value
// that was never replaced is noticed.
const QByteArray sheetsRoot =
    "property var answer: \"none\"\n"
    "property int answers: 0\n"
    "function confirm() { Sheets.showConfirmSheet(root, \"حذف شود؟\", { message: \"برگشت‌پذیر نیست.\", destructive: true })\n"
    "  .then(v => { root.answer = v; root.answers++ }) }\n"
    "function options(selected) { Sheets.showOptionsSheet(root, [{ value: \"new\", label: \"جدیدترین\" },\n"
    "  { value: \"cheap\", label: \"ارزان‌ترین\", subtitle: \"از کم به زیاد\" }], \"مرتب‌سازی\", selected)\n"
    "  .then(v => { root.answer = v; root.answers++ }) }\n"
    "function optionsOf(list, selected) { Sheets.showOptionsSheet(root, list, \"استان\", selected)\n"
    "  .then(v => { root.answer = v; root.answers++ }) }\n"
    "function themeSheet() { Sheets.showThemeModeSheet(root).then(() => root.answers++) }\n";
}

// The helpers above the slots section are plain static functions, so Qt Test does not run them as
// tests. They take the harness as an argument because every test loads a fresh one and nothing
// carries over.
class TestSheets : public QObject {
    Q_OBJECT

    static QVariant answer(QmlHarness &harness) { return harness.root()->property("answer"); }
    // The count is needed beside the value because a dismissed sheet may answer undefined, and the
    // value alone would not show that the promise had resolved.
    static int answers(QmlHarness &harness) { return harness.root()->property("answers").toInt(); }
    // The sheet has opened when its button can be found and is visible.
    static QQuickItem *waitFor(QmlHarness &harness, const QString &name)
    {
        // Tries up to 50 times, letting the harness settle in between. An item can exist before it
        // is shown, hence the checks for visibility and for a window.
        for (int i = 0; i < 50; ++i) {
            QQuickItem *item = harness.item(name);
            if (item && item->isVisible() && item->window())
                return item;
            harness.settle(20);
        }
        // Null leaves the failure to the caller, which checks the result with QVERIFY so that the
        // failure is reported in the test itself.
        return nullptr;
    }

    // The objectName of the option row that holds the keyboard focus.
    static QString focusedOption(QmlHarness &harness)
    {
        // The focus may sit on an item inside the row, so the search climbs the parents until a
        // name fits. The pattern is anchored at both ends: option12 matches, a longer name that
        // merely starts with "option" does not.
        for (QQuickItem *it = harness.window()->activeFocusItem(); it; it = it->parentItem())
            if (QRegularExpression(QStringLiteral("^option\\d+$")).match(it->objectName()).hasMatch())
                return it->objectName();
        return QString();
    }
    // Searches depth first through everything below the item, but not the item itself. A null item
    // gives null, so the result of activeFocusItem() can be passed in unchecked.
    static QQuickItem *shownRing(QQuickItem *under)
    {
        if (!under)
            return nullptr;
        for (QQuickItem *child : under->childItems()) {
            if (child->objectName() == u"focusRing" && child->isVisible())
                return child;
            if (QQuickItem *found = shownRing(child))
                return found;
        }
        return nullptr;
    }

private slots:
    // The ways of leaving the sheet are named by a string, and the test turns each into a gesture.
    // Whatever is not one of the first four names falls to the last branch, the drag, so a new way
    // needs a branch of its own.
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
        // waitFor() returns as soon as the button is visible, which can be before the sheet has
        // come to rest. The gestures below aim at positions, so the sheet gets more time first.
        harness.settle(250);
        if (how == QLatin1String("confirm")) {
            harness.click(confirm);
        } else if (how == QLatin1String("cancel")) {
            harness.click(harness.item(QStringLiteral("cancelButton")));
        } else if (how == QLatin1String("escape")) {
            harness.key(Qt::Key_Escape);
        } else if (how == QLatin1String("outside")) {
            // The point lies in the window's top left corner, away from the sheet.
            QTest::mouseClick(harness.window(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        } else {
            QQuickItem *handle = harness.item(QStringLiteral("sheetHandle"));
            // Mouse events are sent to the window, so the handle's centre is converted from its
            // own coordinates to the scene's.
            const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
            QTest::mousePress(harness.window(), Qt::LeftButton, Qt::NoModifier, start);
            // Twelve moves of 10 pixels, 5 ms apart, bring the pointer 120 down. A single jump
            // would not look like a drag by hand, and the release has to happen where the last
            // move ended.
            for (int dy = 10; dy <= 120; dy += 10)
                QTest::mouseMove(harness.window(), start + QPoint(0, dy), 5);
            QTest::mouseRelease(harness.window(), Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 120));
        }
        // The promise resolves some time after the gesture, so the count is polled instead of read
        // once.
        QTRY_COMPARE(answers(harness), 1);
        // The type is checked first because toBool() also turns an undefined answer into false,
        // which would let a dismissal without a real answer pass.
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
        // The selection is matched by value: "new" was passed in, so row 0 is marked and row 1 is
        // not.
        QVERIFY(harness.item(QStringLiteral("option0"))->property("isSelected").toBool());
        QVERIFY(!second->property("isSelected").toBool());
        harness.settle(250);
        harness.click(second);
        QTRY_COMPARE(answers(harness), 1);
        // The answer is the option's value, not the label shown on the row.
        QCOMPARE(answer(harness).toString(), QStringLiteral("cheap"));
    }

    // The value "popular" is not in the list, so no row may be marked, not even the first as a
    // default.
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
        // An undefined from QML arrives as an invalid QVariant and a null as a null one; either
        // counts as no choice. The initial "none" is neither, so it would fail here.
        QVERIFY(!answer(harness).isValid() || answer(harness).isNull());
    }

    // The options sheet without a mouse: the focus stands on the selected row (else the
    // first) with its ring, the arrows, Home and End move it, Enter or Space choose, Esc
    // closes without a choice.
    void optionsAnswerTheKeyboard_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("answer");
        // The enumerators are stored as ints to fit the QList<int> column.
        const int down = Qt::Key_Down, up = Qt::Key_Up, enter = Qt::Key_Return, space = Qt::Key_Space;
        QTest::newRow("Enter on the selected row") << "b" << QList<int>{enter} << "b";
        QTest::newRow("down, then Enter") << "a" << QList<int>{down, enter} << "b";
        QTest::newRow("nothing selected: Space on the first row") << "" << QList<int>{space} << "a";
        // End goes to row c and up goes back to b, so Enter answers "b".
        QTest::newRow("End, up, Enter") << "" << QList<int>{Qt::Key_End, up, enter} << "b";
        // The rows do not wrap around: two steps down from c stay on c instead of going on to a.
        QTest::newRow("down past the last row stays there") << "c" << QList<int>{down, down, enter} << "c";
        // Key_Enter is the key on the number pad, while the other rows use Key_Return; both have
        // to choose.
        QTest::newRow("up past the first row stays there") << "a" << QList<int>{up, Qt::Key_Enter} << "a";
        // Down moves the focus from b to c before Esc, so this also shows that moving alone
        // chooses nothing. An empty answer stands for no choice.
        QTest::newRow("Esc closes without a choice") << "b" << QList<int>{down, Qt::Key_Escape} << "";
    }
    void optionsAnswerTheKeyboard()
    {
        QFETCH(QString, selected);
        QFETCH(QList<int>, keys);
        QFETCH(QString, answer);
        QmlHarness harness;
        QVERIFY(harness.load(sheetsRoot, QSize(600, 700)));
        const QVariantList list{QVariantMap{{"value", "a"}, {"label", "تهران"}, {"icon", "place"}},
                                QVariantMap{{"value", "b"}, {"label", "اصفهان"}, {"subtitle", "مرکز استان"}},
                                QVariantMap{{"value", "c"}, {"label", "فارس"}}};
        // An empty column is passed as an invalid QVariant, which QML sees as undefined, so the
        // sheet gets no selection instead of an empty text.
        QMetaObject::invokeMethod(harness.root(), "optionsOf", Q_ARG(QVariant, list),
                                  Q_ARG(QVariant, selected.isEmpty() ? QVariant() : QVariant(selected)));
        QVERIFY(waitFor(harness, QStringLiteral("option2")));
        const QString start = selected.isEmpty() ? QStringLiteral("a") : selected;
        // Turns the letter into a row number: "a" gives 0 and "c" gives 2. This holds while the
        // values are single letters in the order of the list. Waiting here also keeps the keys
        // from being sent before the focus has arrived.
        QTRY_COMPARE(focusedOption(harness), QStringLiteral("option%1").arg(start.at(0).unicode() - 'a'));
        QQuickItem *ring = shownRing(harness.window()->activeFocusItem());
        QVERIFY2(ring, "the focused row draws no focus ring");
        for (int key : keys)
            harness.key(key);
        QTRY_COMPARE(answers(harness), 1);
        // The fetched column is a local named answer and hides the helper of that name, which is
        // why the helper is called through this.
        if (answer.isEmpty())
            QVERIFY(!this->answer(harness).isValid() || this->answer(harness).isNull());
        else
            QCOMPARE(this->answer(harness).toString(), answer);
        QVERIFY(harness.warnings().isEmpty());
    }

    // This sheet's promise is checked for resolving, not for a value; the choice shows in the
    // theme provider of the harness's scope. The mode is read after the answer, when the tap has
    // been dealt with.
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

// The seller catalogue's form kit: how toman amounts and whole numbers are typed, shown
// and read back (the edit rules with their caret, the integer reader), and the fields
// loaded offscreen and typed into: the text field's focus rule, the toman and integer
// fields, the list of short texts with its limit, the picker field's end button and
// taps, and the error line that takes no space while empty.
#include "kelvaro_test.h"

#include "core/utils/persian.h"
#include "features/seller/products/widgets/sp_form_inputs.h"
#include "core/theme/theme.h"
#include "qml_harness.h"
#include "screenshots.h"
#include "wait_until.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <optional>

namespace {
// The field's inner editor (a TextInput or TextEdit), through its `editor` property.
QQuickItem *formKitEditor(QQuickItem *field)
{
    // property() gives an invalid QVariant when the item has no `editor`, and value<QQuickItem
    // *>() turns that into nullptr, so a null field and a field without an editor give the same
    // answer.
    return field ? field->property("editor").value<QQuickItem *>() : nullptr;
}

QString formKitText(QQuickItem *field)
{
    QQuickItem *editor = formKitEditor(field);
    // The marker text keeps a missing editor apart from an empty one: a check that expects an
    // empty string fails here instead of passing by accident.
    return editor ? editor->property("text").toString() : QStringLiteral("<no editor>");
}

int formKitCaret(QQuickItem *field)
{
    QQuickItem *editor = formKitEditor(field);
    // A cursor position is never below 0, so -1 can only mean that there was no editor to ask.
    return editor ? editor->property("cursorPosition").toInt() : -1;
}

bool formKitShown(QQuickItem *item)
{
    // isVisible() is the effective visibility, so an item inside a hidden parent counts as not
    // shown. A null item counts as not shown too, which means a negated check does not prove that
    // the item exists.
    return item && item->isVisible();
}

// A form whose owner keeps every value and counts the reports.
const char kOwnedFields[] = R"(
    property string name: "alpha"
    property string lastName: ""
    property var amount: null
    property int amountReports: 0
    property var count: null
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12
        SpTextField { objectName: "nameField"; label: "نام"; value: root.name; onEdited: t => root.lastName = t }
        SpTomanField {
            objectName: "tomanField"; label: "قیمت"; value: root.amount
            onEdited: v => { root.amount = v; root.amountReports++ }
        }
        SpIntField { objectName: "intField"; label: "موجودی"; unit: "عدد"; value: root.count; onEdited: v => root.count = v }
        SpTextField { objectName: "otherField"; label: "دیگر"; value: "" }
        Item { Layout.fillHeight: true }
    }
)";
} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, to fill its table. The edit and reader tests call plain functions; the field tests each
// build their own QmlHarness, so no focus, text or property carries over from one test or row to
// the next. The class carries Q_OBJECT inside a .cpp file, so the .moc include at the end is
// needed and has to follow this file's name.
class TestSpFormKit : public QObject {
    Q_OBJECT
private slots:
    // The toman rule: digits of any set, others dropped, 13 at most, grouped in
    // Persian digits; the caret keeps the same digits on its right.
    void tomanEditKeepsDigitsAndCaret_data()
    {
        // The column names and types must match the QFETCH lines of the test, which looks them up
        // by name at run time. `selectionEnd` is a position in the typed text and `caret` one in
        // the shown text, so the two differ whenever separators come or go.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selectionEnd");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("caret");
        // The caret at the end of 7 digits stays at the end: 7 digits and 2 separators make 9. The
        // next two rows expect the same result from the other digit sets.
        QTest::newRow("latin digits") << "1234567" << 7 << QStringLiteral("۱٬۲۳۴٬۵۶۷") << 9;
        QTest::newRow("persian digits") << QStringLiteral("۱۲۳۴۵۶۷") << 7 << QStringLiteral("۱٬۲۳۴٬۵۶۷") << 9;
        QTest::newRow("arabic-indic digits") << QStringLiteral("١٢٣٤٥٦٧") << 7 << QStringLiteral("۱٬۲۳۴٬۵۶۷") << 9;
        // "۱۲٬۳۴۵" with a 9 typed after its ۳: the separator moves, the caret stays after the 9.
        QTest::newRow("digit typed in the middle") << QStringLiteral("۱۲٬۳9۴۵") << 5 << QStringLiteral("۱۲۳٬۹۴۵") << 5;
        // No digit stands to the right of the caret, so it moves from 4 to 5 along with the
        // separator that the fourth digit brings in.
        QTest::newRow("new group at the end") << QStringLiteral("۹۹۹9") << 4 << QStringLiteral("۹٬۹۹۹") << 5;
        // Backspace over a separator removes only the separator: it comes back, the
        // caret stands before the same three digits.
        QTest::newRow("separator deleted") << QStringLiteral("۱۲۳۴") << 1 << QStringLiteral("۱٬۲۳۴") << 2;
        // The separator left at the front goes away with the regrouping, and the caret stays at 0
        // because the same three digits are still on its right.
        QTest::newRow("first digit deleted") << QStringLiteral("٬۲۳۴") << 0 << QStringLiteral("۲۳۴") << 0;
        QTest::newRow("letters and signs dropped") << "-1a2,3" << 6 << QStringLiteral("۱۲۳") << 3;
        // With no digit left the result is an empty text and not a zero, and the caret has only
        // position 0 to stand on.
        QTest::newRow("nothing but letters") << "abc-" << 4 << QString() << 0;
        QTest::newRow("all deleted") << QString() << 0 << QString() << 0;
        // Thirteen digits and 4 separators take 17 characters, so the extra digit ends at position
        // 18. Once it is dropped the caret has to come back to 17, the end of what remains.
        QTest::newRow("14th digit at the end dropped") << QStringLiteral("۱٬۲۳۴٬۵۶۷٬۸۹۰٬۱۲۳4") << 18
                                                      << QStringLiteral("۱٬۲۳۴٬۵۶۷٬۸۹۰٬۱۲۳") << 17;
        // The limit cuts from the right: 9876543210987 remains, and the caret goes to the end of
        // the grouped text, 13 + 4 = 17.
        QTest::newRow("pasted 20 digits keep the first 13") << "98765432109876543210" << 20
                                                            << QStringLiteral("۹٬۸۷۶٬۵۴۳٬۲۱۰٬۹۸۷") << 17;
        // An end past the text counts as the end of the text, so 40 becomes 2.
        QTest::newRow("selection end beyond the text") << "12" << 40 << QStringLiteral("۱۲") << 2;
        // A negative end also counts as the end of the text and not as its start, hence 5 and not
        // 0.
        QTest::newRow("negative selection end") << "1234" << -1 << QStringLiteral("۱٬۲۳۴") << 5;
        // The zeros in front are dropped before the caret is placed: four typed characters become
        // one, and a caret at the end goes from 4 to 1.
        QTest::newRow("leading zeros") << "0005" << 4 << QStringLiteral("۵") << 1;
    }
    void tomanEditKeepsDigitsAndCaret()
    {
        QFETCH(QString, typed);
        QFETCH(int, selectionEnd);
        QFETCH(QString, shown);
        QFETCH(int, caret);
        const SpEdit edit = tomanEdit(typed, selectionEnd);
        // Text and caret are compared one by one, so that a failure tells which of the two is
        // wrong.
        QCOMPARE(edit.text, shown);
        QCOMPARE(edit.caret, caret);
    }

    void latinDigitsEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selectionEnd");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("caret");
        // Each digit is replaced by exactly one other character, so the length stays the same and
        // a caret within the text keeps its number. Letters and signs stay, unlike in the toman
        // rule, and so does the zero in front.
        QTest::newRow("persian digits") << QStringLiteral("۰۹۱۲") << 4 << "0912" << 4;
        QTest::newRow("caret in the middle") << QStringLiteral("AB۱۲CD") << 3 << "AB12CD" << 3;
        QTest::newRow("arabic-indic digits") << QStringLiteral("٣x") << 1 << "3x" << 1;
        // A caret outside the text goes to its end, as in the toman rule: 9 becomes 2 here, and -1
        // becomes 1 in the next row.
        QTest::newRow("caret beyond the text") << QStringLiteral("۱x") << 9 << "1x" << 2;
        QTest::newRow("negative caret") << QStringLiteral("۷") << -1 << "7" << 1;
        QTest::newRow("nothing to change") << "SKU-9" << 2 << "SKU-9" << 2;
    }
    void latinDigitsEdit()
    {
        QFETCH(QString, typed);
        QFETCH(int, selectionEnd);
        QFETCH(QString, shown);
        QFETCH(int, caret);
        // The leading :: is needed because inside this slot the bare name means the slot itself.
        // The parentheses around SpEdit{...} are needed as well: braces do not protect a comma
        // from the preprocessor, and QCOMPARE would see three arguments.
        QCOMPARE(::latinDigitsEdit(typed, selectionEnd), (SpEdit{shown, caret}));
    }

    void parseIntInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("read");
        QTest::addColumn<qint64>("value");
        // Where `read` is false the 0 only fills the column. The test does not compare it, because
        // the reader gives no number at all in these rows.
        QTest::newRow("empty") << QString() << false << qint64(0);
        QTest::newRow("blank") << "   " << false << qint64(0);
        QTest::newRow("minus alone") << "-" << false << qint64(0);
        QTest::newRow("no digit") << "abc" << false << qint64(0);
        QTest::newRow("minus and persian twelve in spaces") << QStringLiteral(" -۱۲ ") << true << qint64(-12);
        // A minus counts only in front of the digits. Here it is dropped like a letter, so the
        // result is 12 and neither -2 nor -1.
        QTest::newRow("minus between digits") << "1-2" << true << qint64(12);
        QTest::newRow("persian digits") << QStringLiteral("۱۲۳") << true << qint64(123);
        QTest::newRow("arabic-indic minus five") << QStringLiteral("-٥") << true << qint64(-5);
        QTest::newRow("grouped") << QStringLiteral("۱٬۲۳۴") << true << qint64(1234);
        QTest::newRow("letters dropped") << "12kg" << true << qint64(12);
        // This is 2^63 - 1, the largest qint64. One more, in the next row, must give no value
        // instead of wrapping to a negative number or stopping at the largest.
        QTest::newRow("largest") << "9223372036854775807" << true << qint64(9223372036854775807LL);
        QTest::newRow("beyond 64 bits") << "9223372036854775808" << false << qint64(0);
    }
    void parseIntInput()
    {
        QFETCH(QString, typed);
        QFETCH(bool, read);
        QFETCH(qint64, value);
        // The :: reaches the free function, which the slot of the same name hides here.
        const std::optional<qint64> got = ::parseIntInput(typed);
        QCOMPARE(got.has_value(), read);
        // An empty optional must not be dereferenced. The comparison above has already ended the
        // test if a value was expected and none came, so `read` is enough to guard the access.
        if (read)
            QCOMPARE(*got, value);
    }

    void shownNumbers()
    {
        // No amount and an amount of zero must look different: the first shows an empty field, the
        // second the digit ۰.
        QCOMPARE(formatTomanInput(std::nullopt), QString());
        QCOMPARE(formatTomanInput(0), QStringLiteral("۰"));
        QCOMPARE(formatTomanInput(1234567), QStringLiteral("۱٬۲۳۴٬۵۶۷"));
        QCOMPARE(formatIntInput(std::nullopt), QString());
        // Plain integers are not grouped, even from a thousand up, and the minus stays a Latin
        // sign in front of the Persian digits.
        QCOMPARE(formatIntInput(-12345), QStringLiteral("-۱۲۳۴۵"));
    }

    // A value from outside shows at once while the field has no focus; while the user
    // types, their text stays and the new value waits until the focus leaves.
    void textFieldTakesValuesOnlyWithoutFocus()
    {
        QmlHarness h;
        // The layout import goes in as a separate argument because the QML body uses ColumnLayout.
        // If loading fails, the collected QML warnings become the failure message.
        QVERIFY2(h.load(kOwnedFields, QSize(800, 700), "import QtQuick.Layouts\n"), qPrintable(h.warnings().join('\n')));
        QQuickItem *name = h.item(QStringLiteral("nameField"));
        QCOMPARE(formKitText(name), QStringLiteral("alpha"));

        // The field's `value` is bound to root.name, so writing the root property sends the new
        // value down the way an owner would.
        h.root()->setProperty("name", QStringLiteral("beta"));
        h.settle();
        QCOMPARE(formKitText(name), QStringLiteral("beta"));

        // The text comparisons above would have failed on a missing editor, so the pointer is not
        // null here.
        formKitEditor(name)->forceActiveFocus(Qt::TabFocusReason);
        h.type(QStringLiteral("x"));
        // The form writes the report to lastName and leaves `name` alone, so the owner's value
        // stays "beta" while the field already shows "betax". Only that way can the next step tell
        // the user's text from the owner's value.
        QCOMPARE(h.root()->property("lastName").toString(), QStringLiteral("betax"));
        h.root()->setProperty("name", QStringLiteral("restored"));
        h.settle();
        QCOMPARE(formKitText(name), QStringLiteral("betax"));

        // Focus moves to another text field, which takes it away from the first one; this is the
        // moment when the waiting value is allowed in.
        formKitEditor(h.item(QStringLiteral("otherField")))->forceActiveFocus(Qt::TabFocusReason);
        h.settle();
        QCOMPARE(formKitText(name), QStringLiteral("restored"));
        // The text was replaced as a whole and "restored" has 8 letters, so the caret is expected
        // at its end.
        QCOMPARE(formKitCaret(name), 8);
        QVERIFY(h.warnings().isEmpty());
    }

    // Typing into the toman field in any digit set shows the grouped amount and
    // reports it; a digit typed in the middle keeps the caret after it; 13 digits at
    // most; emptying it reports none.
    void tomanFieldTyping_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::newRow("latin") << "1234567";
        QTest::newRow("persian") << QStringLiteral("۱۲۳۴۵۶۷");
        QTest::newRow("arabic-indic") << QStringLiteral("١٢٣٤٥٦٧");
    }
    void tomanFieldTyping()
    {
        QFETCH(QString, digits);
        QmlHarness h;
        QVERIFY2(h.load(kOwnedFields, QSize(800, 700), "import QtQuick.Layouts\n"), qPrintable(h.warnings().join('\n')));
        QQuickItem *toman = h.item(QStringLiteral("tomanField"));
        QQuickItem *editor = formKitEditor(toman);
        editor->forceActiveFocus(Qt::TabFocusReason);
        h.type(digits);
        // All three rows must end in the same Persian text and the same number, whatever digit set
        // the keys came from.
        QCOMPARE(formKitText(toman), QStringLiteral("۱٬۲۳۴٬۵۶۷"));
        QCOMPARE(h.root()->property("amount").toLongLong(), 1234567);

        // After "۱٬۲": a 9 there moves the separators, the caret stays right after it.
        editor->setProperty("cursorPosition", 3);
        h.type(QStringLiteral("9"));
        QCOMPARE(formKitText(toman), QStringLiteral("۱۲٬۹۳۴٬۵۶۷"));
        // The result has 10 characters. Behind the caret are still the five digits and now one
        // separator, so it stands at 10 - 6 = 4, right after the ۹.
        QCOMPARE(formKitCaret(toman), 4);
        QCOMPARE(h.root()->property("amount").toLongLong(), 12934567);

        // Letters and signs change nothing (and report the same amount).
        h.type(QStringLiteral("a-."));
        QCOMPARE(formKitText(toman), QStringLiteral("۱۲٬۹۳۴٬۵۶۷"));

        h.key(Qt::Key_End);
        // Eight digits are already there, so of these nine only 12345 fit under the limit of 13
        // and 6789 are dropped.
        h.type(QStringLiteral("123456789"));
        // U+066C is the separator between the groups. With it removed and the digits turned into
        // Latin ones, the comparison is about the digits alone.
        QCOMPARE(Persian::toLatinDigits(formKitText(toman)).remove(QChar(0x066C)), QStringLiteral("1293456712345"));
        // This amount does not fit in 32 bits, which is all a QML int holds. The form keeps it in
        // a `var`, which can also hold null for an empty field.
        QCOMPARE(h.root()->property("amount").toLongLong(), 1293456712345LL);

        h.key(Qt::Key_A, Qt::ControlModifier);
        h.key(Qt::Key_Backspace);
        QCOMPARE(formKitText(toman), QString());
        // The report for an emptied field must be null and not 0, since 0 is an amount of its own.
        QVERIFY(h.root()->property("amount").isNull());
        QVERIFY(h.warnings().isEmpty());
    }

    // The integer field keeps what was typed while it has the focus, shows the number
    // in Persian digits once it has left, reads a minus sign, and takes 15 characters
    // at most, so that what it reports is always the number typed.
    void intFieldTyping()
    {
        QmlHarness h;
        QVERIFY2(h.load(kOwnedFields, QSize(800, 700), "import QtQuick.Layouts\n"), qPrintable(h.warnings().join('\n')));
        QQuickItem *count = h.item(QStringLiteral("intField"));
        QQuickItem *editor = formKitEditor(count);
        editor->forceActiveFocus(Qt::TabFocusReason);
        h.type(QStringLiteral("12"));
        // The owner has already stored 12 and passed it back through `value`, yet the editor must
        // not be rewritten to Persian digits under the user's hands.
        QCOMPARE(formKitText(count), QStringLiteral("12"));
        QCOMPARE(h.root()->property("count").toLongLong(), 12);
        // Tab has to take the focus away for the text to be rewritten from the stored number, so
        // the lost focus is checked before the new text.
        h.key(Qt::Key_Tab);
        QVERIFY(!editor->hasActiveFocus());
        QCOMPARE(formKitText(count), QStringLiteral("۱۲"));

        editor->forceActiveFocus(Qt::TabFocusReason);
        // Selecting everything makes the next key replace the old text. Without it the new
        // characters would be added to ۱۲, and the limit would count the old ones too.
        h.key(Qt::Key_A, Qt::ControlModifier);
        h.type(QStringLiteral("-۵"));
        QCOMPARE(h.root()->property("count").toLongLong(), -5);
        h.key(Qt::Key_A, Qt::ControlModifier);
        h.type(QStringLiteral("abc"));
        // Text without a digit is no number, so the owner gets null and the earlier -5 does not
        // linger.
        QVERIFY(h.root()->property("count").isNull());

        h.key(Qt::Key_A, Qt::ControlModifier);
        h.type(QStringLiteral("12345678901234567890"));
        // Twenty digits are typed and the first 15 stay. A number of 15 digits is below 2^53, so
        // it also passes through a JavaScript number without rounding.
        QCOMPARE(formKitText(count), QStringLiteral("123456789012345"));
        QCOMPARE(h.root()->property("count").toLongLong(), 123456789012345LL);
        QVERIFY(h.warnings().isEmpty());
    }

    // At 20 items the add button goes; a removal brings it back; an addition appends
    // an empty item labelled with the next number and puts the keyboard in it; an edit
    // keeps the row's field and its focus.
    void stringListEditorLimit()
    {
        QmlHarness h;
        // The list starts at 19, one below the limit, so a single addition reaches it. Each
        // handler copies the array, changes the copy and assigns it back, because changing a `var`
        // array in place sends no change signal and the editor would not hear of it.
        QVERIFY2(h.load(R"(
            property var items: []
            Component.onCompleted: {
                const list = []
                for (let i = 0; i < 19; ++i)
                    list.push("ویژگی " + i)
                items = list
            }
            Flickable {
                anchors.fill: parent
                contentHeight: editor.implicitHeight
                StringListEditor {
                    id: editor
                    objectName: "highlights"
                    width: parent.width
                    model: root.items
                    itemLabel: "ویژگی"
                    addLabel: "افزودن ویژگی"
                    errorFor: i => i === 1 ? "این ویژگی تکراری است." : ""
                    onEdited: (i, text) => { const list = root.items.slice(); list[i] = text; root.items = list }
                    onRemoved: i => { const list = root.items.slice(); list.splice(i, 1); root.items = list }
                    onAdded: { const list = root.items.slice(); list.push(""); root.items = list }
                }
            }
        )",
                        QSize(800, 900)),
                 qPrintable(h.warnings().join('\n')));
        h.settle();
        QQuickItem *add = h.item(QStringLiteral("stringListAdd"));
        QVERIFY(formKitShown(add));
        // errorFor is asked by row index, so only row 1 carries the message and its neighbour
        // stays without one.
        QCOMPARE(h.item(QStringLiteral("stringListField1"))->property("errorText").toString(), QStringLiteral("این ویژگی تکراری است."));
        QCOMPARE(h.item(QStringLiteral("stringListField0"))->property("errorText").toString(), QString());

        add->forceActiveFocus(Qt::TabFocusReason);
        // The button is worked from the keyboard, so this also shows that it takes focus and
        // answers Return.
        h.key(Qt::Key_Return);
        QCOMPARE(h.root()->property("items").toList().size(), 20);
        QVERIFY(!formKitShown(add));
        QQuickItem *last = h.item(QStringLiteral("stringListField19"));
        QVERIFY(last);
        QCOMPARE(formKitText(last), QString());
        // Rows count from 0 and labels from 1, so row 19 is labelled ۲۰, in Persian digits.
        QCOMPARE(last->property("label").toString(), QStringLiteral("ویژگی ۲۰"));
        // The focus may come only after further events have run, so it is waited for instead of
        // checked at once.
        QVERIFY(waitUntil([&] { return formKitEditor(last)->hasActiveFocus(); }));

        // Typing in the new row goes to the owner's list and the field keeps the keyboard.
        h.type(QStringLiteral("ضد آب"));
        QCOMPARE(h.root()->property("items").toList().at(19).toString(), QStringLiteral("ضد آب"));
        // The field is looked up again by name. Had the edit rebuilt the row, this would find the
        // new field, which would not have the focus.
        QVERIFY(formKitEditor(h.item(QStringLiteral("stringListField19")))->hasActiveFocus());

        h.click(h.item(QStringLiteral("stringListRemove0")));
        QCOMPARE(h.root()->property("items").toList().size(), 19);
        // The items were built in JavaScript with Latin digits, unlike the labels, hence "1" here.
        // Taking out item 0 moves the old second item to the front, and field 0 must show its
        // text.
        QCOMPARE(h.root()->property("items").toList().first().toString(), QStringLiteral("ویژگی 1"));
        QVERIFY(formKitShown(add));
        QCOMPARE(formKitText(h.item(QStringLiteral("stringListField0"))), QStringLiteral("ویژگی 1"));
        QVERIFY(h.warnings().isEmpty());
    }

    // What stands at the picker field's end, and what a click does there.
    void pickerFieldEnd_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("clearable");
        QTest::addColumn<bool>("clearShown");
        // The clear button needs both a value and `clearable`; with either one absent the trailing
        // icon stands there instead.
        QTest::newRow("empty and clearable") << QString() << true << false;
        QTest::newRow("chosen and clearable") << QStringLiteral("کفش ورزشی") << true << true;
        QTest::newRow("chosen, not clearable") << QStringLiteral("کفش ورزشی") << false << false;
    }
    void pickerFieldEnd()
    {
        QFETCH(QString, value);
        QFETCH(bool, clearable);
        QFETCH(bool, clearShown);
        QmlHarness h;
        QVERIFY2(h.load(R"(
            property int opened: 0
            property int cleared: 0
            PickerField {
                objectName: "picker"
                x: 40; y: 40; width: 400
                label: "برند"
                trailingIcon: "sell"
                onClicked: root.opened++
                onCleared: root.cleared++
            }
        )"),
                 qPrintable(h.warnings().join('\n')));
        QQuickItem *picker = h.item(QStringLiteral("picker"));
        picker->setProperty("value", value);
        picker->setProperty("clearable", clearable);
        h.settle();
        QQuickItem *clear = h.item(QStringLiteral("pickerFieldClear"));
        QQuickItem *trailing = h.item(QStringLiteral("pickerFieldTrailing"));
        QCOMPARE(formKitShown(clear), clearShown);
        // Exactly one of the two is at the end in each row, so the icon's visibility is the
        // opposite of the button's.
        QCOMPARE(formKitShown(trailing), !clearShown);
        QCOMPARE(trailing->property("name").toString(), QStringLiteral("sell"));

        if (clearShown) {
            h.click(clear);
            QCOMPARE(h.root()->property("cleared").toInt(), 1);
            // The clear button lies within the field, so its click must not also count as a tap
            // that opens the picker.
            QCOMPARE(h.root()->property("opened").toInt(), 0);
        }
        // The point is near the left of a field 400 wide, away from the end button. The count must
        // be exactly 1, in the rows where something was cleared as well.
        h.click(h.item(QStringLiteral("pickerFieldTap")), QPointF(60, 20));
        QCOMPARE(h.root()->property("opened").toInt(), 1);
        QVERIFY(h.warnings().isEmpty());
    }

    // An untappable field answers neither clicks nor keys and is not in the Tab order;
    // a long value takes two lines at most, a long error three.
    void pickerFieldUntappableAndLong()
    {
        QmlHarness h;
        QVERIFY2(h.load(R"(
            property int opened: 0
            Column {
                x: 40; y: 40; width: 300; spacing: 12
                PickerField {
                    objectName: "fixed"
                    width: parent.width
                    label: "دسته‌بندی"
                    value: "پوشاک › مردانه › کفش › کفش ورزشی › کفش دویدن › کفش دویدن جاده › کفش سبک"
                    errorText: "این دسته‌بندی دیگر فعال نیست و باید دسته‌بندی دیگری انتخاب شود؛ محصول تا آن زمان در فهرست فروشگاه دیده نمی‌شود و سفارشی نمی‌گیرد."
                    tappable: false
                    onClicked: root.opened++
                }
                SpTextField { objectName: "after"; width: parent.width; label: "نام" }
            }
        )"),
                 qPrintable(h.warnings().join('\n')));
        QQuickItem *fixed = h.item(QStringLiteral("fixed"));
        QQuickItem *tap = h.item(QStringLiteral("pickerFieldTap"));
        h.click(tap);
        QVERIFY(!tap->hasActiveFocus());
        // The click gave the tap area no focus, so it is forced here; otherwise Return would go
        // elsewhere and prove nothing about keys.
        tap->forceActiveFocus();
        h.key(Qt::Key_Return);
        QCOMPARE(h.root()->property("opened").toInt(), 0);

        QQuickItem *before = formKitEditor(h.item(QStringLiteral("after")));
        // Focus starts in the field right behind the picker, so one step back would land on the
        // tap area if it were in the Tab order. This also takes away the focus forced on it above.
        before->forceActiveFocus(Qt::TabFocusReason);
        h.key(Qt::Key_Backtab);
        QVERIFY(!tap->hasActiveFocus());

        QQuickItem *value = h.item(QStringLiteral("pickerFieldValue"));
        QQuickItem *error = h.item(QStringLiteral("pickerFieldError"));
        QCOMPARE(value->property("lineCount").toInt(), 2);
        // A line count of 2 alone would also fit a text that just fills two lines; `truncated`
        // shows that this one was cut there.
        QVERIFY(value->property("truncated").toBool());
        QCOMPARE(error->property("lineCount").toInt(), 3);
        QVERIFY(fixed->height() > 56);
        QVERIFY(h.warnings().isEmpty());
    }

    // An empty error line leaves the column as if it were not there.
    void fieldErrorLineTakesNoSpaceWhenEmpty()
    {
        QmlHarness h;
        QVERIFY2(h.load(R"(
            ColumnLayout {
                objectName: "withLine"
                x: 20; width: 300; spacing: 8
                Rectangle { implicitHeight: 40; Layout.fillWidth: true }
                FieldErrorLine { objectName: "line" }
                Rectangle { objectName: "below"; implicitHeight: 40; Layout.fillWidth: true }
            }
            ColumnLayout {
                objectName: "withoutLine"
                x: 400; width: 300; spacing: 8
                Rectangle { implicitHeight: 40; Layout.fillWidth: true }
                Rectangle { implicitHeight: 40; Layout.fillWidth: true }
            }
        )",
                        QSize(800, 600), "import QtQuick.Layouts\n"),
                 qPrintable(h.warnings().join('\n')));
        h.settle();
        QQuickItem *with = h.item(QStringLiteral("withLine"));
        QQuickItem *without = h.item(QStringLiteral("withoutLine"));
        QCOMPARE(with->implicitHeight(), without->implicitHeight());
        // The first block is 40 high and one spacing of 8 follows, which makes 48. An empty line
        // that still took part in the layout would add a second spacing and put the block at 56
        // even with no height of its own.
        QCOMPARE(h.item(QStringLiteral("below"))->y(), 48.0);

        h.item(QStringLiteral("line"))->setProperty("text", QStringLiteral("حداقل یک ویژگی لازم است."));
        h.settle();
        // With a text the line takes part again: 40 + 8, its own height, then another 8. A result
        // above 56 therefore means that the line has a height as well as its spacing.
        QVERIFY(h.item(QStringLiteral("below"))->y() > 48.0 + 8);
        QVERIFY(h.warnings().isEmpty());
    }

    // The kit in both themes, for review (only when pictures are asked for).
    void formKitPictures_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void formKitPictures()
    {
        QFETCH(bool, dark);
        if (!Screenshots::wanted())
            QSKIP("pictures only");
        QmlHarness h;
        // The theme is set before loading, so the form is built in the right mode from the start.
        themeProvider(h.scope())->setMode(dark ? Theme::Dark : Theme::Light);
        QVERIFY2(h.load(R"(
            property var items: ["ضد آب", ""]
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 24
                spacing: 12
                FormSectionTitle { title: "اطلاعات اصلی"; subtitle: "نام و دسته‌بندی محصول"; TextButton { label: "راهنما"; compact: true } }
                SpTextField { objectName: "picName"; label: "نام محصول *"; value: "کفش ورزشی مردانه"; helperText: "نامی که خریدار می‌بیند." }
                SpTextField { label: "نام انگلیسی"; value: ""; ltr: true; errorText: "این نشانی قبلاً استفاده شده است." }
                RowLayout {
                    spacing: 12
                    SpTomanField { label: "قیمت *"; value: 1250000 }
                    SpIntField { label: "موجودی"; value: 12; unit: "عدد" }
                }
                SpTextField { label: "خلاصه"; value: "سبک و راحت برای دویدن روزانه"; maximumLines: 4; minimumLines: 2 }
                PickerField { label: "دسته‌بندی اصلی *"; value: "پوشاک › مردانه › کفش"; clearable: true }
                PickerField { label: "برند"; errorText: "برند را انتخاب کنید." }
                StringListEditor { model: root.items; itemLabel: "ویژگی"; addLabel: "افزودن ویژگی"; errorFor: i => i === 1 ? "متن ویژگی خالی است." : "" }
                FieldErrorLine { text: "حداقل یک تصویر لازم است." }
                Item { Layout.fillHeight: true }
            }
        )",
                        QSize(800, 1100), "import QtQuick.Layouts\n"),
                 qPrintable(h.warnings().join('\n')));
        // One field gets the focus so that the picture shows the focused look next to the resting
        // fields.
        formKitEditor(h.item(QStringLiteral("picName")))->forceActiveFocus(Qt::TabFocusReason);
        Screenshots::save(h.window(), QStringLiteral("sp-form-kit-") + (dark ? QStringLiteral("dark") : QStringLiteral("light")), 300);
        QVERIFY(h.warnings().isEmpty());
    }
};

KELVARO_TEST(TestSpFormKit)
#include "test_sp_form_kit.moc"

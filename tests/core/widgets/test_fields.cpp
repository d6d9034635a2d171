// Text fields and the one-time-code input: each kind's digit rule as the user types
// (with the caret), password masking, validation on interaction, and the code's
// cleaning and completion rules.
#include "kelvaro_test.h"

#include "core/widgets/field_rules.h"
#include "qml_harness.h"

namespace {
const QString persianMobile = QStringLiteral("۰۹۱۲ ۳۴۵ ۶۷۸۹");
}

class TestFields : public QObject {
    Q_OBJECT
private slots:
    void editRule_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("newCaret");
        QTest::addColumn<bool>("changed");
        // Digits-only kinds: Persian and Arabic-Indic digits to ASCII, the rest dropped.
        for (int kind : {int(FieldKind::Mobile), int(FieldKind::Number), int(FieldKind::PostalCode)}) {
            const QByteArray k = QByteArray::number(kind);
            QTest::newRow("digits-only persian with spaces " + k) << kind << persianMobile << 13 << QStringLiteral("09123456789") << 11 << true;
            QTest::newRow("digits-only arabic-indic " + k) << kind << QStringLiteral("٠١٢٣") << 4 << QStringLiteral("0123") << 4 << true;
            QTest::newRow("digits-only letter in middle " + k) << kind << QStringLiteral("123a45") << 4 << QStringLiteral("12345") << 4 << true;
            QTest::newRow("digits-only letter at end " + k) << kind << QStringLiteral("12345x") << 6 << QStringLiteral("12345") << 5 << true;
            QTest::newRow("digits-only no caret " + k) << kind << QStringLiteral("1-2") << -1 << QStringLiteral("12") << 2 << true;
            QTest::newRow("digits-only clean " + k) << kind << QStringLiteral("0912") << 2 << QStringLiteral("0912") << 2 << false;
        }
        // Latin-digit kinds: only the digits change.
        for (int kind : {int(FieldKind::Email), int(FieldKind::Iban), int(FieldKind::Identifier)}) {
            const QByteArray k = QByteArray::number(kind);
            QTest::newRow("latin digits address " + k) << kind << QStringLiteral("ali.۱۳۷۰@mail.ir") << 9 << QStringLiteral("ali.1370@mail.ir") << 9 << true;
            QTest::newRow("latin digits kept text " + k) << kind << QStringLiteral("IR82 05a") << 3 << QStringLiteral("IR82 05a") << 3 << false;
        }
        // Plain text and passwords keep everything as typed.
        QTest::newRow("text keeps persian digits") << int(FieldKind::Text) << QStringLiteral("پلاک ۱۲") << 7 << QStringLiteral("پلاک ۱۲") << 7 << false;
        QTest::newRow("password keeps everything") << int(FieldKind::Password) << QStringLiteral("رمز۱۲ab!") << 8 << QStringLiteral("رمز۱۲ab!") << 8 << false;
    }
    void editRule()
    {
        QFETCH(int, kind);
        QFETCH(QString, proposed);
        QFETCH(int, caret);
        QFETCH(QString, text);
        QFETCH(int, newCaret);
        QFETCH(bool, changed);
        const FieldEdit edit = FieldRules::apply(FieldKind::Value(kind), proposed, caret);
        QCOMPARE(edit.text, text);
        QCOMPARE(edit.caret, newCaret);
        QCOMPARE(edit.changed, changed);
    }

    void directionPerKind()
    {
        QVERIFY(!FieldRules::leftToRight(FieldKind::Text));
        for (auto kind : {FieldKind::Mobile, FieldKind::Email, FieldKind::Number, FieldKind::PostalCode, FieldKind::Iban,
                          FieldKind::Password, FieldKind::Identifier})
            QVERIFY(FieldRules::leftToRight(kind));
    }

    // Typing into the real field: the rule runs on every key and keeps the caret.
    void typingAppliesTheRule_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held");
        QTest::newRow("mobile") << QByteArray("Mobile") << persianMobile << QStringLiteral("09123456789");
        QTest::newRow("postal code") << QByteArray("PostalCode") << QStringLiteral("۱۳۴-۵۶") << QStringLiteral("13456");
        QTest::newRow("email") << QByteArray("Email") << QStringLiteral("a۱@b.ir") << QStringLiteral("a1@b.ir");
        QTest::newRow("identifier") << QByteArray("Identifier") << QStringLiteral("user_۰۷") << QStringLiteral("user_07");
        QTest::newRow("text") << QByteArray("Text") << QStringLiteral("کوچه ۵") << QStringLiteral("کوچه ۵");
        QTest::newRow("password") << QByteArray("Password") << QStringLiteral("p۱ ss") << QStringLiteral("p۱ ss");
    }
    void typingAppliesTheRule()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QString, typed);
        QFETCH(QString, held);
        QmlHarness harness;
        QVERIFY(harness.load("property var edits: []\n"
                             "PersianTextField { objectName: \"field\"; width: 300; autofocus: true; kind: FieldKind." + kind +
                             "; onEdited: value => root.edits.push(value) }"));
        QQuickItem *field = harness.item(QStringLiteral("field"));
        harness.type(typed);
        QCOMPARE(field->property("text").toString(), held);
        const QVariantList edits = harness.root()->property("edits").toList();
        QVERIFY(!edits.isEmpty());
        QCOMPARE(edits.last().toString(), held);
        QVERIFY(harness.warnings().isEmpty());
    }

    void aRefusedCharacterLeavesTextAndCaret()
    {
        QmlHarness harness;
        QVERIFY(harness.load("PersianTextField { objectName: \"field\"; width: 300; autofocus: true; kind: FieldKind.Number; text: \"12345\" }"));
        QQuickItem *editor = harness.item(QStringLiteral("fieldEditor"));
        editor->setProperty("cursorPosition", 3);
        harness.type(QStringLiteral("x"));
        QCOMPARE(editor->property("text").toString(), QStringLiteral("12345"));
        // The proposed caret (after the letter) stays, within the text.
        QCOMPARE(editor->property("cursorPosition").toInt(), 4);
        harness.type(QStringLiteral("۹"));
        QCOMPARE(editor->property("text").toString(), QStringLiteral("123495"));
        QCOMPARE(editor->property("cursorPosition").toInt(), 5);
    }

    void passwordToggleAndSingleLine()
    {
        QmlHarness harness;
        QVERIFY(harness.load("PersianTextField { objectName: \"field\"; width: 300; kind: FieldKind.Password; maxLines: 3; text: \"secret\" }"));
        QQuickItem *field = harness.item(QStringLiteral("field"));
        QQuickItem *editor = harness.item(QStringLiteral("fieldEditor"));
        QQuickItem *toggle = harness.item(QStringLiteral("passwordToggle"));
        QVERIFY(editor->isVisible());
        QVERIFY(!field->property("multiLine").toBool());
        QCOMPARE(editor->property("echoMode").toInt(), 2); // TextInput.Password
        QCOMPARE(toggle->property("tooltip").toString(), QStringLiteral("نمایش رمز"));
        harness.click(toggle);
        QCOMPARE(editor->property("echoMode").toInt(), 0);
        QCOMPARE(toggle->property("tooltip").toString(), QStringLiteral("پنهان کردن رمز"));
        QCOMPARE(editor->property("text").toString(), QStringLiteral("secret"));
    }

    // Tab and Shift+Tab leave a multi-line field for the controls around it and write
    // nothing into it, so that a long address or a message is no keyboard trap.
    void tabLeavesAMultiLineField()
    {
        QmlHarness harness;
        QVERIFY(harness.load("Column {\n"
                             "  PersianTextField { objectName: \"before\"; width: 300 }\n"
                             "  PersianTextField { objectName: \"field\"; width: 300; autofocus: true; maxLines: 3; text: \"خیابان\" }\n"
                             "  PersianTextField { objectName: \"after\"; width: 300 }\n"
                             "}"));
        auto editorOf = [&](const char *name) {
            return harness.item(QString::fromLatin1(name))->property("editor").value<QQuickItem *>();
        };
        QQuickItem *area = editorOf("field");
        QCOMPARE(area->objectName(), QStringLiteral("fieldArea"));
        QVERIFY(area->hasActiveFocus());
        harness.key(Qt::Key_Tab);
        QVERIFY(editorOf("after")->hasActiveFocus());
        QCOMPARE(area->property("text").toString(), QStringLiteral("خیابان"));

        area->forceActiveFocus();
        harness.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(editorOf("before")->hasActiveFocus());
        QCOMPARE(area->property("text").toString(), QStringLiteral("خیابان"));
    }

    void validatesAfterEachEditAndShowsServerErrors()
    {
        QmlHarness harness;
        QVERIFY(harness.load("PersianTextField { objectName: \"field\"; width: 300; autofocus: true; kind: FieldKind.Mobile;\n"
                             "  validator: value => value.length === 11 ? \"\" : \"شماره موبایل معتبر نیست.\" }"));
        QQuickItem *field = harness.item(QStringLiteral("field"));
        QQuickItem *error = harness.item(QStringLiteral("fieldError"));
        // Nothing is said before the user types.
        QVERIFY(!error->isVisible());
        harness.type(QStringLiteral("0912"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(), QStringLiteral("شماره موبایل معتبر نیست."));
        harness.type(QStringLiteral("3456789"));
        QVERIFY(!error->isVisible());
        // The server's field error shows when the validator has nothing to say.
        field->setProperty("errorText", QStringLiteral("این شماره قبلاً ثبت شده است."));
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(), QStringLiteral("این شماره قبلاً ثبت شده است."));
    }

    void otpPasteOfAWholeCodeReportsItOnce()
    {
        QmlHarness harness;
        QVERIFY(harness.load("property var completed: []\nproperty var changes: []\n"
                             "OtpInput { objectName: \"otp\"; length: 5; onCompleted: code => root.completed.push(code);\n"
                             "  onEdited: code => root.changes.push(code) }"));
        QQuickItem *field = harness.item(QStringLiteral("otpField"));
        QMetaObject::invokeMethod(field, "insert", Q_ARG(int, 0), Q_ARG(QString, QStringLiteral("۱۲۳۴۵")));
        harness.settle();
        QCOMPARE(field->property("text").toString(), QStringLiteral("12345"));
        QCOMPARE(harness.root()->property("completed").toList(), QVariantList{QStringLiteral("12345")});
        QCOMPARE(harness.root()->property("changes").toList().last().toString(), QStringLiteral("12345"));
    }

    void otpPasteIsCutBeforeCleaning()
    {
        QmlHarness harness;
        QVERIFY(harness.load("property var completed: []\n"
                             "OtpInput { objectName: \"otp\"; length: 5; onCompleted: code => root.completed.push(code) }"));
        QQuickItem *field = harness.item(QStringLiteral("otpField"));
        QMetaObject::invokeMethod(field, "insert", Q_ARG(int, 0), Q_ARG(QString, QStringLiteral("۱۲۳-۴۵۶۷")));
        harness.settle();
        QCOMPARE(field->property("text").toString(), QStringLiteral("1234"));
        QVERIFY(harness.root()->property("completed").toList().isEmpty());
    }

    void otpReportsACompleteCodeAgainOnlyAfterAChange()
    {
        QmlHarness harness;
        QVERIFY(harness.load("property var completed: []\n"
                             "OtpInput { objectName: \"otp\"; length: 4; onCompleted: code => root.completed.push(code) }"));
        harness.type(QStringLiteral("۴۸۲۱"));
        QCOMPARE(harness.root()->property("completed").toList().size(), 1);
        // The same complete text again (nothing deleted) is not reported.
        QQuickItem *field = harness.item(QStringLiteral("otpField"));
        field->setProperty("text", QStringLiteral("4821"));
        harness.settle();
        QCOMPARE(harness.root()->property("completed").toList().size(), 1);
        // Deleting one digit and typing it again reports again.
        harness.key(Qt::Key_Backspace);
        QCOMPARE(field->property("text").toString(), QStringLiteral("482"));
        harness.type(QStringLiteral("1"));
        QCOMPARE(harness.root()->property("completed").toList(),
                 (QVariantList{QStringLiteral("4821"), QStringLiteral("4821")}));
    }

    void otpBoxesShowErrorAndTheActiveBox()
    {
        QmlHarness harness;
        QVERIFY(harness.load("OtpInput { objectName: \"otp\"; length: 4 }"));
        QQuickItem *otp = harness.item(QStringLiteral("otp"));
        harness.type(QStringLiteral("12"));
        QCOMPARE(otp->property("activeIndex").toInt(), 2);
        harness.type(QStringLiteral("34"));
        // All entered with focus: the last box is the active one.
        QCOMPARE(otp->property("activeIndex").toInt(), 3);
        const QColor primary = harness.item(QStringLiteral("otpFrame3"))->property("border").value<QObject *>()->property("color").value<QColor>();
        otp->setProperty("hasError", true);
        harness.settle(200);
        for (int i = 0; i < 4; ++i) {
            QObject *border = harness.item(QStringLiteral("otpFrame%1").arg(i))->property("border").value<QObject *>();
            QCOMPARE(border->property("color").value<QColor>(), QColor(0xBE, 0x12, 0x3C));
        }
        QVERIFY(primary != QColor(0xBE, 0x12, 0x3C));
    }
};

KELVARO_TEST(TestFields)
#include "test_fields.moc"

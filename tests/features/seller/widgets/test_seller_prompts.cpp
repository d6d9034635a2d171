// The SMS-code prompt: it opens with the keyboard in its field, gives the trimmed
// text through "تأیید" or Enter (Persian digits typed come out ASCII), nothing while
// the field holds only spaces, and no value when cancelled, closed by Esc or by a
// click outside; Tab reaches both buttons.
#include "kelvaro_test.h"

#include "features/seller/widgets/seller_prompts.h"
#include "screen_driver.h"
#include "screenshots.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// A page that asks once and keeps the answer ("<none>" for no value).
const QByteArray kPromptHost =
    "Item { id: promptHost; objectName: \"promptHost\"; anchors.fill: parent; property string answer; property bool answered: false\n"
    "  function ask() { SellerPrompts.promptText(promptHost, \"کد ارسال‌شده به ۰۹۱۲۰۰۰۰۰۰۲ را وارد کنید.\","
    "    \"تأیید دو مرحله‌ای\").then(v => { answer = v === undefined ? \"<none>\" : v; answered = true }) } }";

QObject *host(SampleScreen &f)
{
    return f.customer->find(QStringLiteral("promptHost"));
}

bool promptShown(SampleScreen &f)
{
    return f.waitShown(QStringLiteral("promptConfirm")) && CustomerTestScope::waitForRest(f.customer->window());
}
} // namespace

class TestSellerPrompts : public QObject {
    Q_OBJECT
private slots:
    void theAnswer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        QTest::newRow("confirmed") << "  ۱۲۳۴۵۶ " << "confirm" << "123456";
        QTest::newRow("Enter in the field") << "ab-12" << "enter" << "ab-12";
        QTest::newRow("cancelled") << "123456" << "cancel" << "<none>";
        QTest::newRow("Esc") << "123456" << "escape" << "<none>";
        QTest::newRow("a click outside") << "123456" << "outside" << "<none>";
    }
    void theAnswer()
    {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, answer);
        SampleScreen f;
        QVERIFY(f.show(kPromptHost, QSize(1000, 700)));
        QMetaObject::invokeMethod(host(f), "ask");
        QVERIFY(promptShown(f));
        QCOMPARE(f.text(QStringLiteral("promptMessage")), QStringLiteral("کد ارسال‌شده به ۰۹۱۲۰۰۰۰۰۰۲ را وارد کنید."));
        QCOMPARE(f.property(QStringLiteral("promptField"), "label").toString(), SellerPromptTexts::codeLabel());
        // The field has the keyboard: typing goes there.
        f.type(typed);
        QCOMPARE(f.property(QStringLiteral("promptField"), "text").toString().trimmed(), answer == u"<none>" ? QStringLiteral("123456") : answer);
        if (how == u"confirm")
            QVERIFY(f.click(QStringLiteral("promptConfirm")));
        else if (how == u"enter")
            QTest::keyClick(f.customer->window(), Qt::Key_Return);
        else if (how == u"cancel")
            QVERIFY(f.click(QStringLiteral("promptCancel")));
        else if (how == u"escape")
            QTest::keyClick(f.customer->window(), Qt::Key_Escape);
        else
            QTest::mouseClick(f.customer->window(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(CustomerTestScope::waitUntil([&] { return host(f)->property("answered").toBool(); }));
        QCOMPARE(host(f)->property("answer").toString(), answer);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("promptText")); }));
        QVERIFY2(f.customer->qmlWarnings().isEmpty(), qPrintable(f.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // Only spaces: neither the button nor Enter answers, the prompt stays; Tab goes
    // from the field to "انصراف", then to "تأیید" once there is a code.
    void anEmptyCodeIsNoAnswer()
    {
        SampleScreen f;
        QVERIFY(f.show(kPromptHost, QSize(1280, 800)));
        QMetaObject::invokeMethod(host(f), "ask");
        QVERIFY(promptShown(f));
        f.type(QStringLiteral("   "));
        QTest::keyClick(f.customer->window(), Qt::Key_Return);
        QVERIFY(!f.property(QStringLiteral("promptConfirm"), "enabled").toBool());
        QVERIFY(f.click(QStringLiteral("promptConfirm")));
        CustomerTestScope::settle(200);
        QVERIFY(!host(f)->property("answered").toBool());
        QVERIFY(f.visible(QStringLiteral("promptText")));

        f.item(QStringLiteral("promptField"))->property("editor").value<QQuickItem *>()->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("42"));
        if (Screenshots::wanted())
            f.pictures(QStringLiteral("seller-prompt-text"));
        QTest::keyClick(f.customer->window(), Qt::Key_Tab);
        QCOMPARE(f.customer->window()->activeFocusItem()->objectName(), QStringLiteral("promptCancel"));
        QTest::keyClick(f.customer->window(), Qt::Key_Tab);
        QCOMPARE(f.customer->window()->activeFocusItem()->objectName(), QStringLiteral("promptConfirm"));
        QTest::keyClick(f.customer->window(), Qt::Key_Return);
        QVERIFY(CustomerTestScope::waitUntil([&] { return host(f)->property("answered").toBool(); }));
        QCOMPARE(host(f)->property("answer").toString(), QStringLiteral("42"));
    }
};

KELVARO_TEST(TestSellerPrompts)
#include "test_seller_prompts.moc"

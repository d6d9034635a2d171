// The show-once dialogs: neither Esc nor a click outside closes them, only "ذخیره کردم"
// or Enter; the value is copied only by the copy button, and the recovery codes are
// shared one per line.
#include "kelvaro_test.h"

#include "core/platform/platform_registry.h"
#include "fake_platform.h"
#include "features/seller/finance/fin_secrets.h"
#include "features/seller/finance/finance_texts.h"
#include "screen_driver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

// Opens each dialog over an empty host item in a real window and drives it with key and mouse
// events. A QPointer watches the dialog and turns null once the object is destroyed, which is how
// closing is detected. Each slot builds its own screen, but the clipboard is shared by the whole
// process, so its content is set before it is checked.
class TestFinSecretDialog : public QObject {
    Q_OBJECT
private slots:
    void closesOnlyWhenSaved()
    {
        SampleScreen f;
        QVERIFY(f.show("Item { anchors.fill: parent; Item { objectName: \"secretHost\"; anchors.fill: parent } }", QSize(1000, 700)));
        auto *host = qobject_cast<QQuickItem *>(f.customer->find(QStringLiteral("secretHost")));
        // A known text goes in first, so a copy made merely by showing the dialog would be
        // noticed.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QPointer<QObject> dialog = FinSecrets::showSecretOnce(host, QStringLiteral("kv_live_7Hq2x9"), QStringLiteral("توکن جدید"));
        QVERIFY(dialog);
        QVERIFY(f.waitShown(QStringLiteral("finSecretSaved")) && CustomerTestScope::waitForRest(f.customer->window()));
        QCOMPARE(f.text(QStringLiteral("finSecretNotice")), FinanceTexts::secretNotice());
        QCOMPARE(f.text(QStringLiteral("finSecretValue")), QStringLiteral("kv_live_7Hq2x9"));
        // Showing it copies nothing.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        f.customer->screenshotThemes(QStringLiteral("fin-secret-dialog"));

        QTest::keyClick(f.customer->window(), Qt::Key_Escape);
        // The point lies near the corner of a 1000 by 700 window, away from the dialog.
        QTest::mouseClick(f.customer->window(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // A close that was wrongly started needs time to show; without this pause the next check
        // could pass too early.
        CustomerTestScope::settle(200);
        QVERIFY(dialog && f.visible(QStringLiteral("finSecretSaved")));

        QVERIFY(f.click(QStringLiteral("finSecretCopy")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kv_live_7Hq2x9"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == FinanceTexts::copied(); }));
        QVERIFY(dialog && f.visible(QStringLiteral("finSecretSaved")));

        // Focus is put on the button directly, so that Return reaches it whatever the earlier
        // clicks left focused.
        f.item(QStringLiteral("finSecretSaved"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.customer->window(), Qt::Key_Return);
        // The dialog may go away some time after the key press, so its end is waited for.
        QVERIFY(CustomerTestScope::waitUntil([&] { return dialog.isNull(); }));
    }

    void recoveryCodes()
    {
        SampleScreen f;
        QVERIFY(f.show("Item { anchors.fill: parent; Item { objectName: \"secretHost\"; anchors.fill: parent } }", QSize(1000, 700)));
        auto *host = qobject_cast<QQuickItem *>(f.customer->find(QStringLiteral("secretHost")));
        QPointer<QObject> dialog = FinSecrets::showRecoveryCodes(host, {QStringLiteral("a1b2-c3d4"), QStringLiteral("e5f6-g7h8")});
        QVERIFY(f.waitShown(QStringLiteral("finSecretShare")) && CustomerTestScope::waitForRest(f.customer->window()));
        QCOMPARE(f.text(QStringLiteral("finSecretTitle")), FinanceTexts::recoveryTitle());
        QVERIFY(f.click(QStringLiteral("finSecretShare")));
        // The cast is unchecked and holds only because the test scope supplies the fake platform.
        auto *sharing = static_cast<FakeSharingService *>(f.customer->scope().platform()->sharing());
        // Both codes go out as one shared text, joined by a single line break with none at the
        // end.
        QCOMPARE(sharing->texts, QStringList{QStringLiteral("a1b2-c3d4\ne5f6-g7h8")});
        QVERIFY(f.click(QStringLiteral("finSecretSaved")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return dialog.isNull(); }));
    }
};

KELVARO_TEST(TestFinSecretDialog)
#include "test_fin_secrets.moc"

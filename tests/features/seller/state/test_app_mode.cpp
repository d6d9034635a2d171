// The application mode and its stored form.
#include "kelvaro_test.h"

#include "core/app_mode/app_mode_controller.h"
#include "core/storage/preferences.h"

#include <QTemporaryDir>

// Each test keeps its preferences in a temporary directory of its own. Building a second
// Preferences on the same path stands for a restart of the application.
class TestAppMode : public QObject {
    Q_OBJECT
private slots:
    void startsFromTheStoredValue_data()
    {
        QTest::addColumn<QString>("stored"); // JSON of the preference, empty when absent
        QTest::addColumn<int>("mode");
        // An empty `stored` writes no file at all, so this row covers a start without preferences.
        QTest::newRow("fresh installation") << "" << int(AppMode::customer);
        QTest::newRow("true") << "true" << int(AppMode::seller);
        QTest::newRow("false") << "false" << int(AppMode::customer);
        // Only a JSON boolean true selects the seller; a quoted "true" and the number 1 both fall
        // back to customer.
        QTest::newRow("text true") << "\"true\"" << int(AppMode::customer);
        QTest::newRow("number 1") << "1" << int(AppMode::customer);
    }
    void startsFromTheStoredValue()
    {
        QFETCH(QString, stored);
        QFETCH(int, mode);
        QTemporaryDir dir;
        // The QFile closes at the end of this block, so its bytes are written out before
        // Preferences opens the directory.
        if (!stored.isEmpty()) {
            QFile file(dir.filePath("preferences.json"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("{\"seller_mode\": %1}").arg(stored).toUtf8());
        }
        Preferences prefs(dir.path());
        AppModeController controller(&prefs);
        QCOMPARE(int(controller.mode()), mode);
    }

    void survivesARestart()
    {
        QTemporaryDir dir;
        {
            // The controller holds a pointer to `prefs`, so it is declared second and destroyed
            // first. The block ends both before the next start.
            Preferences prefs(dir.path());
            AppModeController controller(&prefs);
            QSignalSpy changed(&controller, &StateHolderBase::stateChanged);
            controller.enterSeller();
            QCOMPARE(controller.mode(), AppMode::seller);
            controller.enterSeller(); // written again, no new state
            // Two calls, one signal: entering the mode already held is not announced.
            QCOMPARE(changed.count(), 1);
            QCOMPARE(prefs.getBool("seller_mode"), true);
        }
        {
            Preferences prefs(dir.path());
            AppModeController controller(&prefs);
            QCOMPARE(controller.mode(), AppMode::seller);
            // Sign-out removes the key without telling the holder; the next start is customer.
            prefs.remove("seller_mode");
            // The controller answers from its own state and does not read the store again.
            QCOMPARE(controller.mode(), AppMode::seller);
        }
        Preferences prefs(dir.path());
        QCOMPARE(AppModeController(&prefs).mode(), AppMode::customer);
    }

    void aFailedWriteKeepsTheNewMode()
    {
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        AppModeController controller(&prefs);
        // A directory in place of the file makes every write fail.
        QFile::remove(prefs.filePath());
        QVERIFY(QDir(dir.path()).mkdir("preferences.json"));
        controller.enterSeller();
        QCOMPARE(controller.mode(), AppMode::seller);
        // rmdir removes only an empty directory. The next start then finds no stored mode and
        // begins as customer.
        QVERIFY(QDir(dir.path()).rmdir("preferences.json"));
        Preferences reopened(dir.path());
        QCOMPARE(AppModeController(&reopened).mode(), AppMode::customer);
    }
};

KELVARO_TEST(TestAppMode)
#include "test_app_mode.moc"

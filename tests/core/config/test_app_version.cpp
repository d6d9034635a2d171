// Version comparison and the update decision tables.
#include "kelvaro_test.h"

#include "core/config/app_version.h"

// Pins the plain functions behind the update decision, each with a table of cases. Comparison
// comes first, since the other answers rest on the order of two versions; evaluateUpdate() turns
// that order and the force switch into a status, and shouldOfferUpdate() decides from the status
// and the last offered version whether to speak up. They work on their arguments alone, so no
// configuration or storage is needed.
class TestAppVersion : public QObject {
    Q_OBJECT
private slots:
    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("result");
        // Missing parts count as zero.
        QTest::newRow("missing part") << "1.2" << "1.2.0" << 0;
        // Compared as text, "1.10.0" would sort before "1.9.9".
        QTest::newRow("numeric, not text") << "1.10.0" << "1.9.9" << 1;
        QTest::newRow("build ignored") << "1.2.0+45" << "1.2.0+46" << 0;
        QTest::newRow("pre-release ignored") << "2.0.0-beta" << "2.0.0" << 0;
        QTest::newRow("empty is zero") << "" << "0" << 0;
        // A part that is not a number counts as zero, so "1.x" equals "1.0".
        QTest::newRow("non-numeric part") << "1.x" << "1.0" << 0;
        QTest::newRow("spaces") << "  1.3 " << "1.2.9" << 1;
        QTest::newRow("older") << "0.9.0" << "1.0.0" << -1;
        // Both suffixes must go: what is left is 1.0.0 against 1.0.1.
        QTest::newRow("build before pre-release") << "1.0.0-rc1+7" << "1.0.1" << -1;
    }
    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, result);
        QCOMPARE(compareAppVersions(a, b), result);
        // Swapping the arguments must flip the sign, which also checks the opposite direction of
        // each row.
        QCOMPARE(compareAppVersions(b, a), -result);
    }

    void baseVersions()
    {
        QCOMPARE(baseVersion(" 1.4.0+12 "), "1.4.0");
        QCOMPARE(baseVersion("1.4.0"), "1.4.0");
    }

    // Minimum 1.0.0, latest 1.1.0.
    void evaluate_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("status");
        QTest::newRow("below minimum") << "0.9.0" << false << int(UpdateStatus::required);
        // Force turns an optional update into a required one, but only when there is something
        // newer: on 1.1.0 the same switch changes nothing.
        QTest::newRow("older, forced") << "1.0.5" << true << int(UpdateStatus::required);
        QTest::newRow("older") << "1.0.5" << false << int(UpdateStatus::optional);
        QTest::newRow("latest, forced") << "1.1.0" << true << int(UpdateStatus::upToDate);
        QTest::newRow("newer") << "1.2.0" << false << int(UpdateStatus::upToDate);
        QTest::newRow("latest with build") << "1.1.0+99" << false << int(UpdateStatus::upToDate);
    }
    void evaluate()
    {
        QFETCH(QString, current);
        QFETCH(bool, force);
        QFETCH(int, status);
        // The latest version comes before the minimum; swapped, they would compile just as well.
        QCOMPARE(int(evaluateUpdate(current, force, "1.1.0", "1.0.0")), status);
    }

    void offer_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<std::optional<QString>>("offered");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("offer");
        const auto optional = int(UpdateStatus::optional);
        QTest::newRow("never offered") << "1.1.0" << std::optional<QString>() << optional << true;
        // The build number is ignored, so 1.1.0+7 counts as the 1.1.0 already offered.
        QTest::newRow("same base") << "1.1.0+7" << std::optional<QString>("1.1.0") << optional << false;
        QTest::newRow("newer") << "1.2.0" << std::optional<QString>("1.1.0") << optional << true;
        // Never offered before, yet still no offer: only an optional status leads to one.
        QTest::newRow("required") << "1.2.0" << std::optional<QString>() << int(UpdateStatus::required) << false;
        QTest::newRow("up to date") << "1.2.0" << std::optional<QString>() << int(UpdateStatus::upToDate) << false;
    }
    void offer()
    {
        QFETCH(QString, latest);
        QFETCH(std::optional<QString>, offered);
        QFETCH(int, status);
        QFETCH(bool, offer);
        QCOMPARE(shouldOfferUpdate(latest, offered, UpdateStatus(status)), offer);
    }
};

KELVARO_TEST(TestAppVersion)
#include "test_app_version.moc"

// The test runner: a test function ended by a failed task ends only itself. The rows
// and functions after it still run, and the class is cleaned up as Qt Test would.
#include "await_task.h"
#include "kelvaro_test.h"

#include <QProcess>
#include <stdexcept>

namespace {
QCoro::Task<int> probeFailure()
{
    throw std::runtime_error("the probe's task failed on purpose");
    co_return 0;
}
} // namespace

// Run only by TestTestRunner, in a process of its own: it fails on purpose.
class TestAwaitAbortProbe : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (!qEnvironmentVariableIsSet("KELVARO_ABORT_PROBE"))
            QSKIP("a fixture of the runner's test, which starts it in a process of its own");
    }
    void cleanup() { qInfo("probe: cleanup"); }
    void cleanupTestCase() { qInfo("probe: class cleaned up"); }
    void rows_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("three") << 3;
    }
    void rows()
    {
        QFETCH(int, n);
        if (n == 2)
            awaitTask(probeFailure());
        qInfo("probe: row %d ran", n);
    }
    void whole()
    {
        awaitTask(probeFailure());
        qInfo("probe: past the failed task");
    }
    void last() { qInfo("probe: last ran"); }
};
KELVARO_TEST(TestAwaitAbortProbe)

class TestTestRunner : public QObject {
    Q_OBJECT
private slots:
    void aFailedTaskEndsOnlyItsFunction()
    {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KELVARO_ABORT_PROBE"), QStringLiteral("1"));
        probe.setProcessEnvironment(env);
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-class"), QStringLiteral("TestAwaitAbortProbe")});
        QVERIFY(probe.waitForFinished(120000));
        const QString out = QString::fromUtf8(probe.readAll());
        QCOMPARE(probe.exitCode(), 1);
        QVERIFY2(out.contains(QLatin1String("probe: row 1 ran")), qPrintable(out));
        QVERIFY2(!out.contains(QLatin1String("probe: row 2 ran")), qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("probe: row 3 ran")), qPrintable(out));
        QVERIFY2(!out.contains(QLatin1String("probe: past the failed task")), qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("probe: last ran")), qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("the probe's task failed on purpose")), qPrintable(out));
        // Both failures are reported with their message, each at its own function.
        QCOMPARE(out.count(QLatin1String("FAIL!  : TestAwaitAbortProbe::rows(two) the awaited task threw")), 1);
        QCOMPARE(out.count(QLatin1String("FAIL!  : TestAwaitAbortProbe::whole() the awaited task threw")), 1);
        // Every run of the class is cleaned up: the two ended by a failure and the last.
        QCOMPARE(out.count(QLatin1String("probe: class cleaned up")), 3);
        QCOMPARE(out.count(QLatin1String("probe: cleanup")), 5);
    }
};
KELVARO_TEST(TestTestRunner)

#include "test_test_runner.moc"

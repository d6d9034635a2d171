// The test runner: a test function ended by a failed task ends only itself. The rows
// and functions after it still run, and the class is cleaned up as Qt Test would.
#include "await_task.h"
#include "kelvaro_test.h"

#include <QProcess>
#include <csignal>
#include <cstdlib>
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

// Run only by TestTestRunner, in a process of its own, after another class: it aborts.
class TestCrashProbe : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (!qEnvironmentVariableIsSet("KELVARO_CRASH_PROBE"))
            QSKIP("a fixture of the runner's test, which starts it in a process of its own");
    }
    void aborts_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("the row") << 1;
    }
    void aborts()
    {
        qInfo("probe: about to abort");
        std::abort();
    }
};
KELVARO_TEST(TestCrashProbe)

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

    // A program that aborts ends at once, with one line that says where, also when it
    // ran other classes before (each class used to install a crash handler that took
    // the one before it for the handler to chain back to, and re-raised forever).
    void anAbortEndsTheProgramAtOnce()
    {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KELVARO_CRASH_PROBE"), QStringLiteral("1"));
        probe.setProcessEnvironment(env);
        probe.setProcessChannelMode(QProcess::MergedChannels);
        // The skipped probe runs first: the abort comes in the program's second class.
        probe.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("-class"), QStringLiteral("TestAwaitAbortProbe"), QStringLiteral("-class"),
                     QStringLiteral("TestCrashProbe")});
        QVERIFY(probe.waitForStarted());
        const bool ended = probe.waitForFinished(60000);
        if (!ended) {
            probe.kill();
            probe.waitForFinished();
        }
        const QString out = QString::fromUtf8(probe.readAll());
        QVERIFY2(ended, qPrintable(out.left(2000)));
        QVERIFY2(out.contains(QLatin1String("probe: about to abort")), qPrintable(out.left(2000)));
        QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
        QCOMPARE(probe.exitCode(), SIGABRT);
        QCOMPARE(out.count(QLatin1String("Received signal")), 1);
        QVERIFY2(out.contains(QLatin1String("Received signal 6 in TestCrashProbe::aborts(the row)")),
                 qPrintable(out.left(2000)));
    }
};
KELVARO_TEST(TestTestRunner)

#include "test_test_runner.moc"

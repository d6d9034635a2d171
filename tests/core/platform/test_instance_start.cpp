// A second start against a first program running on the same data folder, the first
// in a process of its own: stopped (SIGSTOP, as a program too busy to answer), the
// second never takes its place and ends saying so; killed, its leftovers are taken
// over.
#include "kelvaro_test.h"

#include "env_guard.h"

#include "core/platform/desktop_services.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>

namespace {
const QString kQuitLink = QStringLiteral("zendavo://probe/quit");
}

// Run only by TestInstanceStart, in a process of its own: the first program, which
// takes links until it is told to quit.
class TestInstanceProbe : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (!qEnvironmentVariableIsSet("KELVARO_INSTANCE_PROBE"))
            QSKIP("a fixture of the instance test, which starts it in a process of its own");
    }
    void runsAsTheFirstProgram()
    {
        DesktopDeepLinkService first({QStringLiteral("kelvaro")});
        const bool primary = first.becomePrimaryInstance() == DesktopDeepLinkService::InstanceStart::primary;
        std::printf("probe: %s\n", primary ? "primary" : "not primary");
        std::fflush(stdout);
        QVERIFY(primary);
        bool quit = false;
        connect(&first, &DeepLinkService::linkReceived, this, [&quit](const QUrl &url) {
            std::printf("probe: took %s\n", qPrintable(url.toString()));
            std::fflush(stdout);
            quit = quit || url == QUrl(kQuitLink);
        });
        QElapsedTimer running;
        running.start();
        while (!quit && running.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
};
KELVARO_TEST(TestInstanceProbe)

class TestInstanceStart : public QObject {
    Q_OBJECT
private slots:
    void aSecondStartNeverTakesTheFirstsPlace_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("expectedStart"); // DesktopDeepLinkService::InstanceStart
        QTest::newRow("first stopped") << int(SIGSTOP) << int(DesktopDeepLinkService::InstanceStart::busy);
        QTest::newRow("first killed") << int(SIGKILL) << int(DesktopDeepLinkService::InstanceStart::primary);
    }
    void aSecondStartNeverTakesTheFirstsPlace()
    {
        QFETCH(int, signal);
        QFETCH(int, expectedStart);
        const auto expected = DesktopDeepLinkService::InstanceStart(expectedStart);
        QTemporaryDir data;
        const EnvGuard dataEnv("KELVARO_DATA_DIR", data.path().toUtf8());
        EnvGuard runtimeEnv;
        runtimeEnv.unset("XDG_RUNTIME_DIR");

        QProcess first;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KELVARO_INSTANCE_PROBE"), QStringLiteral("1"));
        env.insert(QStringLiteral("KELVARO_DATA_DIR"), data.path());
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        first.setProcessEnvironment(env);
        first.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-class"), QStringLiteral("TestInstanceProbe")});
        QByteArray said;
        auto waitForSaying = [&](const QByteArray &text) {
            QElapsedTimer waited;
            waited.start();
            while (!said.contains(text) && waited.elapsed() < 20000) {
                first.waitForReadyRead(100);
                said += first.readAllStandardOutput();
            }
            return said.contains(text);
        };
        QVERIFY2(waitForSaying("probe: primary"), said.constData());
        const auto ending = qScopeGuard([&] {
            // Only while it runs: a finished process's id is 0, and kill(0, ...) would
            // wake every process of the group, another test's stopped program included.
            if (first.state() != QProcess::NotRunning && first.processId() > 0)
                ::kill(pid_t(first.processId()), SIGCONT);
            first.kill();
            first.waitForFinished();
        });
        QVERIFY(QFileInfo::exists(DesktopDeepLinkService::instanceLockPath()));

        ::kill(pid_t(first.processId()), signal);
        if (signal == SIGKILL)
            QVERIFY(first.waitForFinished(5000));

        DesktopDeepLinkService second({QStringLiteral("kelvaro"), QStringLiteral("zendavo://cart")});
        second.setHandOverWaitMs(1500);
        QElapsedTimer took;
        took.start();
        QCOMPARE(second.becomePrimaryInstance(), expected);
        QVERIFY2(took.elapsed() < 5000, "the second start waited too long");

        if (expected == DesktopDeepLinkService::InstanceStart::primary) {
            // The dead program's lock and socket are taken over: the next start reaches
            // this one.
            QSignalSpy received(&second, &DeepLinkService::linkReceived);
            QLocalSocket later;
            later.connectToServer(DesktopDeepLinkService::instanceName());
            QVERIFY(later.waitForConnected(1000));
            later.write("zendavo://orders/5\n");
            QVERIFY(received.wait(3000));
            QCOMPARE(received.first().first().toUrl(), QUrl(QStringLiteral("zendavo://orders/5")));
            return;
        }
        // The busy first keeps its place: awake again, it takes the next start's link,
        // and then the link the second start left with it.
        ::kill(pid_t(first.processId()), SIGCONT);
        DesktopDeepLinkService third({QStringLiteral("kelvaro"), QStringLiteral("zendavo://orders/5")});
        QCOMPARE(third.becomePrimaryInstance(), DesktopDeepLinkService::InstanceStart::handedOver);
        QVERIFY2(waitForSaying("probe: took zendavo://orders/5"), said.constData());
        QVERIFY(said.contains("probe: took zendavo://cart"));
        DesktopDeepLinkService quitter({QStringLiteral("kelvaro"), kQuitLink});
        QCOMPARE(quitter.becomePrimaryInstance(), DesktopDeepLinkService::InstanceStart::handedOver);
        QVERIFY(first.waitForFinished(10000));
    }
};

KELVARO_TEST(TestInstanceStart)
#include "test_instance_start.moc"

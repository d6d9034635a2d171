/*
 * Checks the registry that holds one object per platform service, and then the desktop services
 * for deep links and barcodes on their own. The registry tests fill it from the generated plugins,
 * from the fakes or by hand, and compare the keys in the order they were added. The instance tests
 * cover how a second start finds the running program: both work out the same socket path from the
 * environment, and the later one passes its link through that socket. That path depends on
 * KELVARO_DATA_DIR and XDG_RUNTIME_DIR, so these tests set both variables before they ask for the
 * path or start an instance.
 */
#include "kelvaro_test.h"

#include "env_guard.h"

#include "core/platform/desktop_services.h"
#include "core/platform/platform_registry.h"
#include "core/storage/preferences.h"
#include "fake_platform.h"
#include "generated_plugins.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <unistd.h>

class TestPlatformRegistry : public QObject {
    Q_OBJECT
private slots:
    void hostRegistersEveryServiceOnceInOrder()
    {
        PlatformRegistry registry;
        registerGeneratedPlugins(registry, {QStringLiteral("kelvaro")});
        QCOMPARE(registry.registeredKeys(), PlatformRegistry::keys());
        // The number is written out because the comparison above still holds when a key disappears
        // from both lists. Adding or removing a service means changing it here.
        QCOMPARE(registry.registeredKeys().size(), 16);
        QVERIFY(registry.isComplete());
        QVERIFY(registry.deepLinks());
        QVERIFY(registry.connectivity());
        QVERIFY(registry.deviceInfo());
        QVERIFY(registry.filePicker());
        QVERIFY(registry.fileSelector());
        QVERIFY(registry.pushCore());
        QVERIFY(registry.pushMessaging());
        QVERIFY(registry.localNotifications());
        QVERIFY(registry.secureStorage());
        QVERIFY(registry.barcodeScanner());
        QVERIFY(registry.packageInfo());
        QVERIFY(registry.printing());
        QVERIFY(registry.sharing());
        QVERIFY(registry.preferences());
        QVERIFY(registry.sqlite());
        QVERIFY(registry.urlLauncher());
        // Both push services fill their slots but report that they are unsupported, so code that
        // asks for them gets an object to query and not a null pointer.
        QVERIFY(!registry.pushCore()->isSupported());
        QVERIFY(!registry.pushMessaging()->isSupported());
    }

    void fakesFillTheSameSlotsInOrder()
    {
        QTemporaryDir dir;
        PlatformRegistry registry;
        registerFakePlatform(registry, dir.path());
        QCOMPARE(registry.registeredKeys(), PlatformRegistry::keys());
    }

    void refusesDuplicatesAndMismatchedTypes()
    {
        PlatformRegistry registry;
        // An expected warning has to be announced before the call that prints it. The first add
        // succeeds silently; the second, with the same key, prints the message.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused registration of UrlLauncherService"));
        QVERIFY(registry.add(QStringLiteral("UrlLauncherService"), new DesktopUrlLauncherService));
        QVERIFY(!registry.add(QStringLiteral("UrlLauncherService"), new DesktopUrlLauncherService));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused registration of SharingService"));
        // The key names one service and the object is another. It must be refused although the
        // slot is still free, and the slot must stay null, as the last check confirms.
        QVERIFY(!registry.add(QStringLiteral("SharingService"), new DesktopUrlLauncherService));
        QCOMPARE(registry.registeredKeys(), QStringList{QStringLiteral("UrlLauncherService")});
        QVERIFY(!registry.sharing());
    }

    void deepLinksAcceptOnlyOwnSchemeAndWebLinks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("scheme") << "zendavo://product/abc" << true;
        QTest::newRow("web") << "https://zendavo.ir/p/abc?ref=X1" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        // Three spaces, not an empty text: blanks alone do not make a link.
        QTest::newRow("empty") << "   " << false;
        QTest::newRow("option") << "--self-test" << false;
        // The scheme is right and the text is 5012 characters long, so only its length can be the
        // reason for refusal.
        QTest::newRow("too long") << QString("zendavo://p/") + QString(5000, 'a') << false;
    }
    void deepLinksAcceptOnlyOwnSchemeAndWebLinks()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(DesktopDeepLinkService::acceptLink(text).has_value(), accepted);
    }

    void firstArgumentIsTheInitialLinkTakenOnce()
    {
        // The list is laid out like the program's arguments: the program name comes first and the
        // link follows it.
        DesktopDeepLinkService withLink({QStringLiteral("kelvaro"), QStringLiteral("zendavo://cart")});
        QCOMPARE(withLink.takeInitialLink().value(), QUrl(QStringLiteral("zendavo://cart")));
        // Taking the link empties it, so a second reader cannot open the same start link again.
        QVERIFY(!withLink.takeInitialLink());
        DesktopDeepLinkService withOption({QStringLiteral("kelvaro"), QStringLiteral("--self-test")});
        QVERIFY(!withOption.takeInitialLink());
    }

    void instanceSocketLiesInAUserOnlyFolder_data()
    {
        // This column holds the kind of folder, not a path, because the temporary folder exists
        // only once the test body runs.
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<bool>("inRuntime");
        QTest::newRow("private runtime folder") << "private" << true;
        QTest::newRow("runtime folder others can read") << "shared" << false;
        QTest::newRow("no runtime folder") << "" << false;
        QTest::newRow("relative runtime folder") << "relative" << false;
    }
    void instanceSocketLiesInAUserOnlyFolder()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, inRuntime);
        QTemporaryDir data;
        QTemporaryDir runtimeDir;
        const EnvGuard dataEnv("KELVARO_DATA_DIR", data.path().toUtf8());
        QByteArray runtimeValue;
        if (runtime == u"private" || runtime == u"shared") {
            // The shared case differs from the private one only in letting others read and enter
            // the folder. That alone must send the socket to the data folder.
            QFile::setPermissions(runtimeDir.path(), runtime == u"private"
                                                         ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                         : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                               | QFile::ReadOther | QFile::ExeOther);
            runtimeValue = runtimeDir.path().toUtf8();
        } else if (runtime == u"relative") {
            // The variable is set but its path is not absolute, so it counts as no runtime folder
            // and the data folder is used.
            runtimeValue = "run/user";
        }
        EnvGuard runtimeEnv;
        // The row without a runtime folder removes the variable altogether; otherwise the value
        // from the session running the tests would decide the result.
        if (runtimeValue.isEmpty())
            runtimeEnv.unset("XDG_RUNTIME_DIR");
        else
            runtimeEnv.set("XDG_RUNTIME_DIR", runtimeValue);

        // The instance name is a full socket path, which is why its parent folder can be examined
        // here.
        const QString socket = DesktopDeepLinkService::instanceName();
        const QString folder = QFileInfo(socket).absolutePath();
        QCOMPARE(folder, inRuntime ? runtimeDir.path() : data.filePath(QStringLiteral("instance")));
        // Never straight in the shared temporary folder.
        QVERIFY(folder != QDir(QDir::tempPath()).absolutePath());
        // Masking with the six group and other bits leaves the owner's bits out of the comparison.
        // An empty result means nobody else can list, enter or write to the folder.
        QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                                    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        QCOMPARE(QFileInfo(folder).ownerId(), uint(::getuid()));
        // Another data folder has its own instance.
        QTemporaryDir other;
        const EnvGuard otherEnv("KELVARO_DATA_DIR", other.path().toUtf8());
        // In the private row the runtime folder stays the same for both data folders, so the name
        // itself has to vary with the data folder.
        QVERIFY(DesktopDeepLinkService::instanceName() != socket);
    }

    void secondInstanceHandsItsLinkToTheFirst()
    {
        QTemporaryDir data;
        const EnvGuard dataEnv("KELVARO_DATA_DIR", data.path().toUtf8());
        EnvGuard runtimeEnv;
        // Without a runtime folder the socket goes into this test's own temporary data folder, so
        // it cannot meet a program that is already running. This comes before the thread starts,
        // so both services work out the same path.
        runtimeEnv.unset("XDG_RUNTIME_DIR");
        // The running program answers from its own thread, as another process would.
        QThread thread;
        QObject anchor;
        // The anchor only gives the thread an object to receive calls. Functions invoked on it run
        // in that thread's event loop, so the service created there belongs to that thread too.
        anchor.moveToThread(&thread);
        thread.start();
        DesktopDeepLinkService *first = nullptr;
        bool firstIsPrimary = false;
        QList<QUrl> received;
        QObject receiver;
        // The blocking call returns after the first service has tried to become primary, so the
        // second cannot start too early and the captured variables are set when they are read. It
        // would deadlock if the anchor still lived in the calling thread.
        QMetaObject::invokeMethod(
            &anchor,
            [&] {
                first = new DesktopDeepLinkService({QStringLiteral("kelvaro")});
                firstIsPrimary = first->becomePrimaryInstance() == DesktopDeepLinkService::InstanceStart::primary;
                // The receiver lives in the test's thread, so the signal is queued to it and the
                // list is changed in that thread alone. No lock is needed, but the link arrives
                // only when this thread's event loop runs, as QTRY_COMPARE makes it do.
                QObject::connect(first, &DeepLinkService::linkReceived, &receiver,
                                 [&received](const QUrl &url) { received.append(url); });
            },
            Qt::BlockingQueuedConnection);
        QVERIFY(firstIsPrimary);
        DesktopDeepLinkService second({QStringLiteral("kelvaro"), QStringLiteral("zendavo://orders/12")});
        const auto secondStart = second.becomePrimaryInstance();
        QTRY_COMPARE(received.size(), 1);
        // The service is deleted in the thread it lives in, and before quit: once the event loop
        // has ended, nothing would run this function and the blocking call would never return.
        QMetaObject::invokeMethod(&anchor, [&] { delete first; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
        QCOMPARE(secondStart, DesktopDeepLinkService::InstanceStart::handedOver);
        QCOMPARE(received.first(), QUrl(QStringLiteral("zendavo://orders/12")));
    }

    // Someone who is not the program (no lock on the data folder) listens at the socket
    // and never takes the link: this start does not exit; it becomes the instance that
    // answers from now on.
    void aSocketThatNeverAnswersDoesNotEndTheStart()
    {
        QTemporaryDir data;
        const EnvGuard dataEnv("KELVARO_DATA_DIR", data.path().toUtf8());
        EnvGuard runtimeEnv;
        runtimeEnv.unset("XDG_RUNTIME_DIR");
        QLocalServer squatter;
        // The server accepts connections at the socket path, but nothing here reads from them, so
        // connecting succeeds and an answer never comes.
        QVERIFY(squatter.listen(DesktopDeepLinkService::instanceName()));
        QElapsedTimer timer;
        timer.start();
        DesktopDeepLinkService start({QStringLiteral("kelvaro"), QStringLiteral("zendavo://payment/result?id=7")});
        QCOMPARE(start.becomePrimaryInstance(), DesktopDeepLinkService::InstanceStart::primary);
        QVERIFY2(timer.elapsed() < 5000, "the start waited too long");
        // The spy is set up before the later link is written, so the signal cannot be missed.
        QSignalSpy received(&start, &DeepLinkService::linkReceived);
        QLocalSocket later;
        // The same name now has to lead to the new instance. Had the old listener kept it, the
        // connection might succeed but the link would never be reported.
        later.connectToServer(DesktopDeepLinkService::instanceName());
        QVERIFY(later.waitForConnected(1000));
        later.write("zendavo://cart\n");
        QVERIFY(received.wait(3000));
        QCOMPARE(received.first().first().toUrl(), QUrl(QStringLiteral("zendavo://cart")));
    }

    void barcodeScannerDecodesAPicture()
    {
        // An EAN-8 drawn by hand: guard bars and the modules of "96385074".
        const QString bits = QStringLiteral("101" "0001011" "0101111" "0111101" "0110111" "01010"
                                            "1001110" "1110010" "1000100" "1011100" "101");
        // The code has 3 + 28 + 5 + 28 + 3 = 67 modules. At 4 pixels each that is 268, and the
        // extra 80 leave a white margin of 40 on both sides, which a reader needs to find where
        // the bars begin and end.
        QImage image(bits.size() * 4 + 80, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        // Only the ones are painted; zeros stay the white of the background. Adjacent ones join
        // without a gap because each bar is exactly one module wide.
        for (int i = 0; i < bits.size(); ++i)
            if (bits.at(i) == QLatin1Char('1'))
                p.fillRect(40 + i * 4, 10, 4, 100, Qt::black);
        p.end();
        ZxingBarcodeScannerService scanner;
        QCOMPARE(scanner.decode(image), QStringList{QStringLiteral("96385074")});
        // A null image gives an empty list, the same as a picture without a code.
        QVERIFY(scanner.decode(QImage()).isEmpty());
    }
};

KELVARO_TEST(TestPlatformRegistry)
#include "test_platform_registry.moc"

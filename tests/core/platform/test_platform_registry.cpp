#include "kelvaro_test.h"

#include "env_guard.h"

#include "core/platform/desktop_services.h"
#include "core/platform/platform_registry.h"
#include "core/storage/preferences.h"
#include "fake_platform.h"
#include "generated_plugins.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

class TestPlatformRegistry : public QObject {
    Q_OBJECT
private slots:
    void hostRegistersEveryServiceOnceInOrder()
    {
        PlatformRegistry registry;
        registerGeneratedPlugins(registry, {QStringLiteral("kelvaro")});
        QCOMPARE(registry.registeredKeys(), PlatformRegistry::keys());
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
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused registration of UrlLauncherService"));
        QVERIFY(registry.add(QStringLiteral("UrlLauncherService"), new DesktopUrlLauncherService));
        QVERIFY(!registry.add(QStringLiteral("UrlLauncherService"), new DesktopUrlLauncherService));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused registration of SharingService"));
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
        QTest::newRow("empty") << "   " << false;
        QTest::newRow("option") << "--self-test" << false;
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
        DesktopDeepLinkService withLink({QStringLiteral("kelvaro"), QStringLiteral("zendavo://cart")});
        QCOMPARE(withLink.takeInitialLink().value(), QUrl(QStringLiteral("zendavo://cart")));
        QVERIFY(!withLink.takeInitialLink());
        DesktopDeepLinkService withOption({QStringLiteral("kelvaro"), QStringLiteral("--self-test")});
        QVERIFY(!withOption.takeInitialLink());
    }

    void secondInstanceHandsItsLinkToTheFirst()
    {
        QTemporaryDir dir;
        const EnvGuard dataDir("KELVARO_DATA_DIR", dir.path().toUtf8());
        DesktopDeepLinkService first({QStringLiteral("kelvaro")});
        QVERIFY(first.becomePrimaryInstance());
        QSignalSpy received(&first, &DeepLinkService::linkReceived);
        DesktopDeepLinkService second({QStringLiteral("kelvaro"), QStringLiteral("zendavo://orders/12")});
        QVERIFY(!second.becomePrimaryInstance());
        QVERIFY(received.wait(3000));
        QCOMPARE(received.first().first().toUrl(), QUrl(QStringLiteral("zendavo://orders/12")));
    }

    void barcodeScannerDecodesAPicture()
    {
        // An EAN-8 drawn by hand: guard bars and the modules of "96385074".
        const QString bits = QStringLiteral("101" "0001011" "0101111" "0111101" "0110111" "01010"
                                            "1001110" "1110010" "1000100" "1011100" "101");
        QImage image(bits.size() * 4 + 80, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        for (int i = 0; i < bits.size(); ++i)
            if (bits.at(i) == QLatin1Char('1'))
                p.fillRect(40 + i * 4, 10, 4, 100, Qt::black);
        p.end();
        ZxingBarcodeScannerService scanner;
        QCOMPARE(scanner.decode(image), QStringList{QStringLiteral("96385074")});
        QVERIFY(scanner.decode(QImage()).isEmpty());
    }
};

KELVARO_TEST(TestPlatformRegistry)
#include "test_platform_registry.moc"

// The component gallery renders every shared component without a QML warning, in the
// light and dark themes at the two window widths we design for. With
// KELVARO_SCREENSHOT_DIR set, the pictures are written there for review.
#include "kelvaro_test.h"
#include "screenshots.h"

#include "core/theme/theme.h"
#include "qml_harness.h"

#include <QDir>

class TestComponentGallery : public QObject {
    Q_OBJECT
private slots:
    void rendersInBothThemesAndWidths_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::newRow("light-1280") << false << 1280;
        QTest::newRow("dark-1280") << true << 1280;
        QTest::newRow("light-800") << false << 800;
        QTest::newRow("dark-800") << true << 800;
    }
    void rendersInBothThemesAndWidths()
    {
        QFETCH(bool, dark);
        QFETCH(int, width);
        QmlHarness harness;
        themeProvider(harness.scope())->setMode(dark ? Theme::Dark : Theme::Light);
        QQuickWindow *window = harness.loadFile(QStringLiteral("ComponentGallery"), QSize(width, 900));
        QVERIFY(window);
        QQuickItem *gallery = harness.item(QStringLiteral("componentGallery"));
        QVERIFY(gallery);
        QVERIFY(gallery->implicitHeight() > 900);
        window->resize(width, int(gallery->implicitHeight()));
        const QImage picture = window->grabWindow();
        QCOMPARE(picture.width(), width);
        QVERIFY(harness.warnings().isEmpty());
        // Entrance animations end within 350 ms.
        const QString name = QStringLiteral("gallery-%1-%2.png").arg(dark ? QStringLiteral("dark") : QStringLiteral("light")).arg(width);
        Screenshots::save(window, name, 600);
    }

    // The window opens the gallery by this address (development builds, Ctrl+Shift+G),
    // so that starting up reads none of its types.
    void opensByTheAddressTheWindowUses()
    {
        QmlHarness harness;
        QVERIFY(harness.load("Loader { width: 800; source: GalleryAccess.file }", QSize(800, 900)));
        QQuickItem *gallery = harness.item(QStringLiteral("componentGallery"));
        QVERIFY(gallery);
        QVERIFY(gallery->implicitHeight() > 900);
        QVERIFY2(harness.warnings().isEmpty(), qPrintable(harness.warnings().join(QLatin1Char('\n'))));
    }
};

KELVARO_TEST(TestComponentGallery)
#include "test_component_gallery.moc"

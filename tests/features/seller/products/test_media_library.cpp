// The seller's media library: the pictures it uploads made as wide and as fine as the
// product pictures ask.
#include "kelvaro_test.h"

#include "shared/thread/image_picker.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <optional>

namespace {
// A noisy picture (so that the JPEG quality shows in the file's size) of the user's own.
QString mediaNoisyPicture(const QTemporaryDir &dir, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator noise(67);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, noise.generate() | 0xFF000000u);
    const QString path = dir.filePath(QStringLiteral("wide-%1.png").arg(width));
    image.save(path, "PNG");
    return path;
}
} // namespace

class TestMediaLibrary : public QObject {
    Q_OBJECT
private slots:
    void picturesArePreparedAtTheAskedWidthAndQuality_data()
    {
        QTest::addColumn<int>("sourceWidth");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("preparedWidth");
        QTest::newRow("product picture narrowed to 2400") << 3000 << 2400 << 2400;
        QTest::newRow("a message picture keeps 2048") << 3000 << int(ImagePicker::maxWidth) << 2048;
        QTest::newRow("a narrow picture is never widened") << 1000 << 2400 << 1000;
    }
    void picturesArePreparedAtTheAskedWidthAndQuality()
    {
        QFETCH(int, sourceWidth);
        QFETCH(int, width);
        QFETCH(int, preparedWidth);
        QTemporaryDir dir;
        const QString source = mediaNoisyPicture(dir, sourceWidth, 20);
        const std::optional<QString> fine = ImagePicker::prepare(source, width, 90);
        const std::optional<QString> coarse = ImagePicker::prepare(source, width, 40);
        QVERIFY(fine && coarse);
        QImageReader reader(*fine);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(preparedWidth, qRound(20.0 * preparedWidth / sourceWidth)));
        QVERIFY2(QFile(*fine).size() > QFile(*coarse).size() * 3 / 2,
                 qPrintable(QStringLiteral("%1 / %2").arg(QFile(*fine).size()).arg(QFile(*coarse).size())));
        // The copy keeps the picture's own name (the name the library shows) in a
        // folder of its own, which goes with it.
        QCOMPARE(QFileInfo(*fine).fileName(), QStringLiteral("wide-%1.jpg").arg(sourceWidth));
        QVERIFY(ImagePicker::isPreparedCopy(*fine) && !ImagePicker::isPreparedCopy(source));
        ImagePicker::discardPreparedCopy(*fine);
        ImagePicker::discardPreparedCopy(*coarse);
        ImagePicker::discardPreparedCopy(source);
        QVERIFY(!QFileInfo::exists(QFileInfo(*fine).absolutePath()));
        QVERIFY(QFile::exists(source));
    }
};

KELVARO_TEST(TestMediaLibrary)
#include "test_media_library.moc"

// Network images: the variant asked for follows width × pixel ratio, pictures come
// through the one cached loader, and missing or failing pictures show the fallback.
#include "kelvaro_test.h"
#include "core/storage/preferences.h"

#include "core/api/api_image.h"
#include "core/async/clock.h"
#include "core/utils/memory_relief.h"
#include "core/widgets/network_image.h"
#include "qml_harness.h"
#include "sandbox_server.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

namespace {
// An image reference as the API gives it: variants by nominal width.
struct FakeImageRef {
    Q_GADGET
public:
    QString url;
    QList<QPair<int, QString>> variants;
    std::shared_ptr<QList<double>> asked = std::make_shared<QList<double>>();
    Q_INVOKABLE QString urlForWidth(double width) const
    {
        asked->append(width);
        for (const auto &[nominal, address] : variants) {
            if (nominal >= width)
                return address;
        }
        return url;
    }
};

// The item of that name is there and visible (shimmer and fallback exist only while they show).
bool shown(const QmlHarness &harness, const char *name)
{
    const QQuickItem *item = harness.item(QString::fromLatin1(name));
    return item && item->isVisible();
}

QByteArray png(int width, int height, bool withAlpha = false)
{
    QImage image(width, height, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(QColor(0x7C, 0x3A, 0xED, withAlpha ? 0x80 : 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace
Q_DECLARE_METATYPE(FakeImageRef)

class TestAppImage : public QObject {
    Q_OBJECT

    SandboxServer server;

    FakeImageRef reference() const
    {
        FakeImageRef ref;
        ref.url = server.origin() + QStringLiteral("/img/full.png");
        ref.variants = {{160, server.origin() + QStringLiteral("/img/thumb.png")},
                        {320, server.origin() + QStringLiteral("/img/sm.png")},
                        {1024, server.origin() + QStringLiteral("/img/lg.png")}};
        return ref;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.listen());
        server.route("GET", QStringLiteral("//img/{name}"), [](const SandboxRequest &request) {
            if (request.param(0) == QLatin1String("broken.png"))
                return SandboxResponse::raw(200, "not a picture", "image/png");
            if (request.param(0) == QLatin1String("missing.png"))
                return SandboxResponse::raw(404, "", "text/plain");
            if (request.param(0) == QLatin1String("see-through.png"))
                return SandboxResponse::raw(200, png(640, 400, true), "image/png");
            return SandboxResponse::raw(200, png(640, 400), "image/png");
        });
    }
    void init() { server.clearRequests(); }

    void pickFollowsTheReferenceOrTheAddress()
    {
        FakeImageRef ref = reference();
        QCOMPARE(ImageChoice::pick(QVariant::fromValue(ref), QString(), 200), ref.variants[1].second);
        QCOMPARE(ref.asked->constLast(), 200.0);
        QCOMPARE(ImageChoice::pick(QVariant::fromValue(ref), QString(), 2000), ref.url);
        // A reference without any address falls back to the plain address.
        FakeImageRef empty;
        QCOMPARE(ImageChoice::pick(QVariant::fromValue(empty), QStringLiteral("https://x.ir/a.png"), 100),
                 QStringLiteral("https://x.ir/a.png"));
        QCOMPARE(ImageChoice::pick(QVariant(), QStringLiteral(" https://x.ir/b.png "), 100), QStringLiteral("https://x.ir/b.png"));
        QCOMPARE(ImageChoice::pick(QStringLiteral("https://x.ir/c.png"), QString(), 100), QStringLiteral("https://x.ir/c.png"));
    }

    void asksForTheVariantOfWidthTimesPixelRatio_data()
    {
        QTest::addColumn<QByteArray>("size");
        QTest::addColumn<double>("asked");
        QTest::addColumn<QString>("path");
        QTest::newRow("width 100 at ratio 2") << QByteArray("width: 100; height: 80") << 200.0 << QStringLiteral("/img/sm.png");
        QTest::newRow("no width: 400 at ratio 2") << QByteArray("") << 800.0 << QStringLiteral("/img/lg.png");
        QTest::newRow("width 60 at ratio 2") << QByteArray("width: 60; height: 60") << 120.0 << QStringLiteral("/img/thumb.png");
    }
    void asksForTheVariantOfWidthTimesPixelRatio()
    {
        QFETCH(QByteArray, size);
        QFETCH(double, asked);
        QFETCH(QString, path);
        QmlHarness harness;
        QVERIFY(harness.load("AppImage { objectName: \"image\"; devicePixelRatio: 2; " + size + " }"));
        QQuickItem *image = harness.item(QStringLiteral("image"));
        const FakeImageRef ref = reference();
        image->setProperty("image", QVariant::fromValue(ref));
        QTRY_COMPARE(image->property("status").toInt(), 2); // NetworkImage.Ready
        QVERIFY(ref.asked->contains(asked));
        QCOMPARE(image->property("source").toString(), server.origin() + path);
        // One request, for the chosen variant only.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().constFirst().path, path);
        // Once the picture is in, neither the shimmer nor the fallback is kept.
        QTRY_VERIFY(!harness.item(QStringLiteral("appImageLoading")));
        QVERIFY(!harness.item(QStringLiteral("appImageFallback")));
    }

    // Each test's scope keeps its pictures in its own folder: a picture one test
    // downloaded is never there for the next to find.
    void picturesAreKeptInTheScopesOwnFolder()
    {
        const QDir programFolder(QDir(Preferences::dataDirectory()).filePath(QStringLiteral("image_cache")));
        for (int round = 1; round <= 2; ++round) {
            QmlHarness harness;
            QVERIFY(harness.load("AppImage { objectName: \"image\"; width: 100; height: 80 }"));
            QQuickItem *image = harness.item(QStringLiteral("image"));
            image->setProperty("url", server.origin() + QStringLiteral("/img/own.png"));
            QTRY_COMPARE(image->property("status").toInt(), 2); // NetworkImage.Ready
            QCOMPARE(server.requests().size(), round);
        }
        QVERIFY(programFolder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                || !programFolder.exists());
    }

    void theApiImageReferenceIsPickedFrom()
    {
        const QString o = server.origin();
        const std::optional<ApiImage> api = ApiImage::fromJson(JsonValue{
            {"url", (o + QStringLiteral("/img/full.png")).toStdString()},
            {"sizes", {{"thumb", (o + QStringLiteral("/img/thumb.png")).toStdString()},
                       {"sm", (o + QStringLiteral("/img/sm.png")).toStdString()},
                       {"lg", (o + QStringLiteral("/img/lg.png")).toStdString()}}}});
        QVERIFY(api);
        QCOMPARE(ImageChoice::pick(QVariant::fromValue(*api), QString(), 200), o + QStringLiteral("/img/sm.png"));
        QmlHarness harness;
        QVERIFY(harness.load("AppImage { objectName: \"image\"; devicePixelRatio: 2; width: 100; height: 100 }"));
        QQuickItem *image = harness.item(QStringLiteral("image"));
        image->setProperty("image", QVariant::fromValue(*api));
        QTRY_COMPARE(image->property("status").toInt(), 2);
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().constFirst().path, QStringLiteral("/img/sm.png"));
    }

    void nothingToLoadShowsTheFallbackWithoutARequest()
    {
        QmlHarness harness;
        QVERIFY(harness.load("AppImage { objectName: \"image\"; width: 100; height: 100; fallbackIcon: \"hide_image\" }"));
        QQuickItem *image = harness.item(QStringLiteral("image"));
        image->setProperty("image", QVariant::fromValue(FakeImageRef{}));
        harness.settle(100);
        QTRY_VERIFY(shown(harness, "appImageFallback"));
        QCOMPARE(image->property("status").toInt(), 0); // NetworkImage.Null
        QVERIFY(server.requests().isEmpty());
    }

    void aFailingPictureShowsTheFallback_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("not a picture") << QStringLiteral("broken.png");
        QTest::newRow("not found") << QStringLiteral("missing.png");
    }
    void aFailingPictureShowsTheFallback()
    {
        QFETCH(QString, name);
        QmlHarness harness;
        QVERIFY(harness.load("AppImage { objectName: \"image\"; width: 100; height: 100 }"));
        QQuickItem *image = harness.item(QStringLiteral("image"));
        image->setProperty("url", server.origin() + QStringLiteral("/img/") + name);
        QTRY_COMPARE(image->property("status").toInt(), 3); // NetworkImage.Error
        QTRY_VERIFY(shown(harness, "appImageFallback"));
    }

    // The program's own pictures are read at once, without the network, vector ones
    // drawn at the width asked; nothing else on the machine is read.
    void bundledPicturesAreThereAtOnce_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("width");
        QTest::newRow("qrc address") << QStringLiteral("qrc:/assets/logo.svg") << 2 << 150;
        QTest::newRow("resource path") << QStringLiteral(":/assets/logo.svg") << 2 << 150;
        QTest::newRow("missing resource") << QStringLiteral("qrc:/assets/none.svg") << 3 << 0;
        QTest::newRow("local file") << QStringLiteral("file:///etc/hostname") << 3 << 0;
        QTest::newRow("relative path") << QStringLiteral("/etc/hostname") << 3 << 0;
    }
    void bundledPicturesAreThereAtOnce()
    {
        QFETCH(QString, source);
        QFETCH(int, status);
        QFETCH(int, width);
        QmlHarness harness;
        QVERIFY(harness.load(QStringLiteral("NetworkImage { objectName: \"picture\"; width: 75; height: 75; "
                                            "decodeWidth: 150; source: \"%1\" }")
                                 .arg(source)
                                 .toUtf8()));
        QQuickItem *picture = harness.item(QStringLiteral("picture"));
        // Known as soon as the item is made: no event loop turn in between.
        QCOMPARE(picture->property("status").toInt(), status);
        QCOMPARE(picture->property("imageSize").toSize().width(), width);
        QCOMPARE(picture->property("imageSize").toSize().height(), width);
        QVERIFY(server.requests().isEmpty());
    }

    // What lies under a picture may go only once an opaque picture fills the box.
    void aPictureCoversItsBoxOnlyWhenOpaqueAndFilling_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fit");
        QTest::addColumn<bool>("covers");
        QTest::newRow("opaque, cover") << QStringLiteral("plain.png") << QStringLiteral("Cover") << true;
        QTest::newRow("see-through, cover") << QStringLiteral("see-through.png") << QStringLiteral("Cover") << false;
        QTest::newRow("opaque, contain") << QStringLiteral("plain.png") << QStringLiteral("Contain") << false;
        QTest::newRow("failing") << QStringLiteral("missing.png") << QStringLiteral("Cover") << false;
    }
    void aPictureCoversItsBoxOnlyWhenOpaqueAndFilling()
    {
        QFETCH(QString, name);
        QFETCH(QString, fit);
        QFETCH(bool, covers);
        QmlHarness harness;
        QVERIFY(harness.load(QStringLiteral("AppImage { objectName: \"image\"; width: 100; height: 100; "
                                            "fit: NetworkImage.%1 }")
                                 .arg(fit)
                                 .toUtf8()));
        QQuickItem *image = harness.item(QStringLiteral("image"));
        image->setProperty("url", server.origin() + QStringLiteral("/img/") + name);
        QTRY_VERIFY(image->property("status").toInt() >= 2); // Ready or Error
        if (covers)
            QTRY_VERIFY(image->property("coversBox").toBool());
        else {
            harness.settle(400);
            QVERIFY(!image->property("coversBox").toBool());
        }
        // A new picture being fetched uncovers the box again.
        image->setProperty("url", server.origin() + QStringLiteral("/img/other.png"));
        QVERIFY(!image->property("coversBox").toBool());
        QTRY_VERIFY(image->property("status").toInt() >= 2); // no request left for the next test
    }

    // A picture is made once for its box: the part that shows, at the box's pixels, the
    // corners outside the rounded box cleared; one that already fits is not copied.
    void picturesAreMadeForTheirBox_data()
    {
        QTest::addColumn<int>("fit");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<QSize>("made");
        QTest::newRow("cover, cut to a square") << int(ImageFit::Cover) << QSize(100, 100) << 0.0 << QSize(100, 100);
        QTest::newRow("cover, rounded") << int(ImageFit::Cover) << QSize(100, 100) << 20.0 << QSize(100, 100);
        QTest::newRow("contain, inside a square") << int(ImageFit::Contain) << QSize(100, 100) << 0.0 << QSize(100, 63);
        QTest::newRow("contain, round box") << int(ImageFit::Contain) << QSize(100, 100) << 50.0 << QSize(100, 63);
        QTest::newRow("contain, corners missed") << int(ImageFit::Contain) << QSize(100, 100) << 12.0 << QSize(100, 63);
        QTest::newRow("fill, stretched") << int(ImageFit::Fill) << QSize(50, 80) << 0.0 << QSize(50, 80);
        QTest::newRow("already that size") << int(ImageFit::Cover) << QSize(160, 100) << 0.0 << QSize(160, 100);
        QTest::newRow("no box") << int(ImageFit::Cover) << QSize() << 12.0 << QSize(160, 100);
        // A box a little larger than the picture: made up to the box, drawn as it is.
        QTest::newRow("enlarged a little") << int(ImageFit::Cover) << QSize(200, 125) << 0.0 << QSize(200, 125);
        QTest::newRow("enlarged a little, cut") << int(ImageFit::Cover) << QSize(130, 130) << 20.0 << QSize(130, 130);
        // A box much larger: kept at the picture's pixels, shown stretched.
        QTest::newRow("not enlarged far") << int(ImageFit::Cover) << QSize(320, 200) << 0.0 << QSize(160, 100);
        QTest::newRow("not enlarged far, cut") << int(ImageFit::Cover) << QSize(400, 400) << 40.0 << QSize(100, 100);
    }
    void picturesAreMadeForTheirBox()
    {
        QFETCH(int, fit);
        QFETCH(QSize, box);
        QFETCH(qreal, radius);
        QFETCH(QSize, made);
        // Left half red, right half blue, so that the part kept shows.
        QImage picture(160, 100, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < 80; ++x)
                picture.setPixel(x, y, qRgb(255, 0, 0));
        const QImage out = ImageLoader::shaped(picture, {box, radius, ImageFit(fit)});
        QCOMPARE(out.size(), made);
        if (out.size() == picture.size())
            QCOMPARE(out.cacheKey(), picture.cacheKey());
        const QPoint middle(out.width() / 2, out.height() / 2);
        QCOMPARE(qAlpha(out.pixel(middle)), 255);
        if (ImageFit(fit) == ImageFit::Cover && !box.isEmpty()) {
            // Cut evenly from both sides: both colours are still there.
            QCOMPARE(QColor(out.pixel(1, middle.y())), QColor(Qt::red));
            QCOMPARE(QColor(out.pixel(out.width() - 2, middle.y())), QColor(Qt::blue));
        }
        const bool rounded = radius > 0 && !box.isEmpty();
        QCOMPARE(out.hasAlphaChannel(), rounded);
        if (rounded) {
            // A contained picture is cut by the box's corners only where it reaches them.
            // In the made picture's pixels (it may be smaller than the box).
            QRectF source, target;
            ImageShape::place(picture.size(), box, ImageFit(fit), &source, &target);
            const qreal scale = out.width() / target.width();
            const qreal r = radius * scale;
            const qreal dx = r - 0.5, dy = r - (target.top() * scale + 0.5);
            const bool reachesCorner = dy > 0 && dx * dx + dy * dy > r * r;
            QCOMPARE(qAlpha(out.pixel(0, 0)) == 0, reachesCorner);
            QCOMPARE(qAlpha(out.pixel(out.width() - 1, out.height() - 1)) == 0, reachesCorner);
            QCOMPARE(qAlpha(out.pixel(middle.x(), 0)), 255);
        }
    }

    // A wash across the box is laid into a picture that covers it, under its rounded
    // corners, and an opaque picture stays opaque; a contained one, which may leave
    // part of its box bare, takes none.
    void aWashIsLaidIntoACoveringPicture_data()
    {
        QTest::addColumn<int>("fit");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<bool>("washed");
        QTest::newRow("cover") << int(ImageFit::Cover) << 0.0 << true;
        QTest::newRow("cover, rounded") << int(ImageFit::Cover) << 20.0 << true;
        QTest::newRow("contain") << int(ImageFit::Contain) << 0.0 << false;
    }
    void aWashIsLaidIntoACoveringPicture()
    {
        QFETCH(int, fit);
        QFETCH(qreal, radius);
        QFETCH(bool, washed);
        QImage picture(160, 100, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ImageShape shape{QSize(100, 100), radius, ImageFit(fit)};
        shape.washRight = QColor(0, 0, 0, 204);
        QCOMPARE(shape.washes(), washed);
        const QImage out = ImageLoader::shaped(picture, shape);
        const int middle = out.height() / 2;
        // Nothing at the left edge, the darkest at the right one.
        QVERIFY(qRed(out.pixel(1, middle)) >= 250);
        if (washed)
            QVERIFY2(qRed(out.pixel(out.width() - 2, middle)) < 60, qPrintable(QString::number(qRed(out.pixel(out.width() - 2, middle)))));
        else
            QCOMPARE(QColor(out.pixel(out.width() - 2, middle)), QColor(Qt::white));
        QCOMPARE(out.hasAlphaChannel(), radius > 0);
        if (radius > 0) {
            QCOMPARE(qAlpha(out.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(out.pixel(out.width() - 1, out.height() - 1)), 0);
        }
    }

    // A picture shown with a wash says so; taking the wash away has it made again.
    void aPictureOnScreenTakesItsWash()
    {
        QmlHarness harness;
        QVERIFY(harness.load("Rectangle { anchors.fill: parent; color: \"white\"\n"
                             "  NetworkImage { objectName: \"picture\"; x: 10; y: 10; width: 200; height: 100;"
                             "                 washRight: \"#CC000000\" } }",
                             QSize(300, 200)));
        QQuickItem *picture = harness.item(QStringLiteral("picture"));
        picture->setProperty("source", server.origin() + QStringLiteral("/img/washed.png"));
        QTRY_COMPARE(picture->property("status").toInt(), 2); // Ready
        QVERIFY(picture->property("washed").toBool());
        QImage shot = harness.window()->grabWindow().convertToFormat(QImage::Format_RGB32);
        const QColor plain(0x7C, 0x3A, 0xED);
        // Next to nothing at the left edge, the darkest at the right one.
        QVERIFY(qAbs(qBlue(shot.pixel(10, 60)) - plain.blue()) <= 2);
        QVERIFY(qBlue(shot.pixel(208, 60)) < 80);

        picture->setProperty("washRight", QColor(Qt::transparent));
        QTRY_VERIFY(!picture->property("washed").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(QColor(harness.window()->grabWindow().pixel(208, 60)) == plain, 2000);
        QCOMPARE(picture->property("status").toInt(), 2);
    }

    // The picture on screen is the one made for its box: its corners show what is under
    // it, and a box that changes size gets a picture made for the new size from the
    // download just made (this server does not let pictures be kept on disk).
    void aResizedPictureIsMadeAgainForItsNewBox()
    {
        QmlHarness harness;
        QVERIFY(harness.load("Rectangle { anchors.fill: parent; color: \"white\"\n"
                             "  NetworkImage { objectName: \"picture\"; x: 10; y: 10; width: 100; height: 100;"
                             "                 radius: 24 }\n"
                             "  NetworkImage { objectName: \"fresh\"; x: 10; y: 200; width: 160; height: 100;"
                             "                 radius: 24 } }",
                             QSize(300, 320)));
        QQuickItem *picture = harness.item(QStringLiteral("picture"));
        QQuickItem *fresh = harness.item(QStringLiteral("fresh"));
        const QString address = server.origin() + QStringLiteral("/img/resized.png");
        picture->setProperty("source", address);
        QTRY_COMPARE(picture->property("status").toInt(), 2); // Ready
        QImage shot = harness.window()->grabWindow().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(QColor(shot.pixel(11, 11)), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(60, 60)), QColor(0x7C, 0x3A, 0xED));

        picture->setWidth(160);
        fresh->setProperty("source", address);
        QTRY_COMPARE(fresh->property("status").toInt(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                shot = harness.window()->grabWindow().convertToFormat(QImage::Format_RGB32);
                return shot.copy(10, 10, 160, 100) == shot.copy(10, 200, 160, 100);
            }(),
            2000);
        QCOMPARE(QColor(shot.pixel(168, 108)), QColor(Qt::white));
        QCOMPARE(server.requests().size(), 1);
    }

    void theLoaderDecodesNoWiderThanAskedAndSharesDownloads()
    {
        QTemporaryDir cache;
        ImageLoader loader(cache.path());
        const QUrl url(server.origin() + QStringLiteral("/img/shared.png"));
        QList<QImage> got;
        for (int width : {100, 100, 0}) {
            ImageJob *job = loader.load(url, width);
            connect(job, &ImageJob::done, this, [&got](const QImage &image) { got.append(image); });
        }
        QTRY_COMPARE(got.size(), 3);
        QCOMPARE(got[0].width(), 100);
        QCOMPARE(got[0].height(), 63);
        QCOMPARE(got[2].width(), 640);
        // Three callers, one download.
        QCOMPARE(server.requests().size(), 1);
        // Anything but a web address is refused without a request.
        bool failed = false;
        ImageJob *job = loader.load(QUrl(QStringLiteral("file:///etc/passwd")), 0);
        connect(job, &ImageJob::failed, this, [&failed] { failed = true; });
        QTRY_VERIFY(failed);
        QCOMPARE(server.requests().size(), 1);
    }

    // Pictures are decoded from their bytes whatever their format; the common web
    // formats are known by their first bytes, anything else is worked out by the reader.
    void picturesAreDecodedWhateverTheirFormat_data()
    {
        QTest::addColumn<QByteArray>("format");
        for (const char *format : {"png", "jpeg", "gif", "webp", "bmp", "ppm"})
            QTest::newRow(format) << QByteArray(format);
    }
    void picturesAreDecodedWhateverTheirFormat()
    {
        QFETCH(QByteArray, format);
        if (format == "gif") {
            // Qt writes no GIF: a one-pixel one, as the web has them.
            static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00"
                                      "\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02" "D\x01\x00;";
            QCOMPARE(ImageLoader::decode(QByteArray(gif, sizeof gif - 1), 0).size(), QSize(1, 1));
            return;
        }
        if (!QImageWriter::supportedImageFormats().contains(format))
            QSKIP("no writer for this format here");
        QImage source(60, 30, QImage::Format_RGB32);
        source.fill(QColor(0x1e, 0x88, 0xe5));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(source.save(&buffer, format.constData()));
        QVERIFY(!bytes.isEmpty());

        const QImage whole = ImageLoader::decode(bytes, 0);
        QCOMPARE(whole.size(), QSize(60, 30));
        const QColor middle = whole.pixelColor(30, 15);
        QVERIFY2(qAbs(middle.red() - 0x1e) <= 8 && qAbs(middle.green() - 0x88) <= 8 && qAbs(middle.blue() - 0xe5) <= 8,
                 qPrintable(middle.name()));
        QCOMPARE(ImageLoader::decode(bytes, 30).size(), QSize(30, 15));
        // Cut short: no picture rather than a broken one.
        QVERIFY(ImageLoader::decode(bytes.left(8), 0).isNull());
    }

    // Decoded pictures kept for showing again stay within their budget; once pages have
    // closed and things are quiet, only the most recently used ones within the smaller
    // budget are left.
    void decodedPicturesShrinkOnceThingsAreQuiet()
    {
        QTemporaryDir cache;
        ImageLoader loader(cache.path());
        ManualClock clock;
        MemoryRelief relief(&clock);
        connect(&relief, &MemoryRelief::relieved, &loader, &ImageLoader::shrink);
        const auto address = [&](int i) { return QUrl(server.origin() + QStringLiteral("/img/p%1.png").arg(i)); };
        int loaded = 0;
        for (int i = 1; i <= 40; ++i) { // 1,000 KiB each, decoded
            ImageJob *job = loader.load(address(i), 0);
            connect(job, &ImageJob::done, this, [&loaded] { ++loaded; });
            QTRY_COMPARE(loaded, i);
        }
        QVERIFY(loader.decodedKiB() <= ImageLoader::memoryBudgetKiB);
        QVERIFY(loader.decodedKiB() > ImageLoader::memoryBudgetKiB - 1000);

        relief.request();
        clock.advance(std::chrono::milliseconds(MemoryRelief::delayMs - 1));
        relief.request(); // another page closed: the quiet starts again
        clock.advance(std::chrono::milliseconds(MemoryRelief::delayMs - 1));
        QVERIFY(loader.decodedKiB() > ImageLoader::relievedBudgetKiB);
        clock.advance(std::chrono::milliseconds(1));
        QVERIFY(loader.decodedKiB() <= ImageLoader::relievedBudgetKiB);
        QVERIFY(loader.decodedKiB() > ImageLoader::relievedBudgetKiB - 1000);

        // The last one is still at hand; the first one is fetched again.
        server.clearRequests();
        for (int i : {40, 1}) {
            ImageJob *job = loader.load(address(i), 0);
            connect(job, &ImageJob::done, this, [&loaded] { ++loaded; });
        }
        QTRY_COMPARE(loaded, 42);
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().at(0).path, QStringLiteral("/img/p1.png"));
    }
};

KELVARO_TEST(TestAppImage)
#include "test_app_image.moc"

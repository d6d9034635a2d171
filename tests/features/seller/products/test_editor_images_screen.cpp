// The images step of the product editor on screen, offscreen, over the substitute
// server: the saved phone case's two pictures (cover, places, ties, moves, the viewer
// by keyboard), uploads one after another with their tiles and the refusal of a file
// too large, the room checked before and after the picker, pictures from the media
// library, the menu by right click and keys, and a refused save marking its picture;
// pictures in both themes at two widths (saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "core/theme/app_colors.h"
#include "features/seller/products/editor/product_editor_view.h"
#include "features/seller/products/editor/steps/images_step_texts.h"
#include "features/seller/products/models/sp_catalog_models.h"
#include "product_editor_page.h"
#include "screen_driver.h"
#include "support/fake_platform.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

namespace {
QQuickItem *imagesPart(QQuickItem *tile, const char *name)
{
    return tile ? tile->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
}

// The editor of the sample shop's phone case (7002) at its images step.
struct ImagesPage : ProductEditorPage {
    QTemporaryDir files;

    bool openImages(int productId = 7002)
    {
        if (!open(productId) || !click(QStringLiteral("editorStepChip_images")))
            return false;
        return waitShown(QStringLiteral("editorImagesStep")) && CustomerTestScope::waitForRest(window());
    }
    ProductEditorView *editor() const { return qobject_cast<ProductEditorView *>(view()); }
    QObject *body() const { return property(QStringLiteral("editorImagesStep"), "body").value<QObject *>(); }
    FakeFilePickerService *picker() const
    {
        return static_cast<FakeFilePickerService *>(customer->scope().platform()->filePicker());
    }
    QList<QQuickItem *> tiles() const { return shown(QStringLiteral("imageTile")); }
    QQuickItem *tilePart(int tile, const char *name) const { return imagesPart(tiles().value(tile), name); }
    int uploadTiles() const { return int(shown(QStringLiteral("imageUploadTile")).size()); }
    QList<qint64> galleryIds() const
    {
        QList<qint64> out;
        for (const SpGalleryItem &g : editor()->form()->gallery)
            out << g.mediaId;
        return out;
    }
    // A small picture file, or a file of `bytes` that is no picture.
    QString file(const QString &name, qint64 bytes = 0)
    {
        const QString path = files.filePath(name);
        if (bytes == 0) {
            // As large as a photo's copy is against a tile, so that it is read to the tile's size.
            QImage picture(640, 480, QImage::Format_RGB32);
            QPainter painter(&picture);
            QLinearGradient sky(0, 0, 0, 480);
            sky.setColorAt(0, QColor("#93C5FD"));
            sky.setColorAt(1, QColor("#1D4ED8"));
            painter.fillRect(picture.rect(), sky);
            painter.end();
            picture.save(path);
        } else {
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            out.resize(bytes);
        }
        return path;
    }
    // The gallery made of `count` pictures (the first the cover) through the editor.
    void fillGallery(int count)
    {
        editor()->edit([count](SpProductForm &f) {
            f.gallery.clear();
            for (int i = 0; i < count; ++i) {
                SpGalleryItem item;
                item.mediaId = 100 + i;
                item.isCover = i == 0;
                f.gallery.append(item);
            }
        });
    }
    bool hasFocusRing(QQuickItem *item) const
    {
        for (QQuickItem *ring : item->findChildren<QQuickItem *>(QStringLiteral("focusRing")))
            if (ring->isVisible())
                return true;
        return false;
    }
    // Pictures once the toasts have gone, without a focus ring.
    void calmPictures(const QString &name)
    {
        customer->advance(std::chrono::milliseconds(6000));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !visible(QStringLiteral("toastMessage")); }));
        ScreenDriver::item(QStringLiteral("scrollPageFlickable"))->forceActiveFocus();
        pictures(name);
    }
};
} // namespace

class TestEditorImagesScreen : public QObject {
    Q_OBJECT
private slots:
    // The phone case opens with its two pictures: the first the cover (star, amber
    // border), their places and their colour captions, the moves disabled at the ends;
    // a move takes the cover along; by keyboard Tab reaches a tile with its ring, Enter
    // opens the viewer at that picture and Esc closes it.
    void aSavedProductsPictures()
    {
        ImagesPage f;
        QVERIFY(f.openImages());
        QCOMPARE(f.tiles().size(), 2);
        QVERIFY(f.text(QStringLiteral("imagesHint")).endsWith(QStringLiteral("(۲ از ۱۲)")));
        QCOMPARE(f.tilePart(0, "imageTilePosition")->property("text").toString(), QStringLiteral("۱"));
        QCOMPARE(f.tilePart(1, "imageTilePosition")->property("text").toString(), QStringLiteral("۲"));
        QVERIFY(f.tilePart(0, "imageTileCover")->isVisible());
        QVERIFY(!f.tilePart(1, "imageTileCover")->isVisible());
        QVERIFY(f.tilePart(0, "imageTileCaption")->property("text").toString().startsWith(QStringLiteral("رنگ: ")));
        QVERIFY(!f.tilePart(0, "imageTileBack")->isEnabled());
        QVERIFY(f.tilePart(0, "imageTileForward")->isEnabled());
        QVERIFY(f.tilePart(1, "imageTileBack")->isEnabled());
        QVERIFY(!f.tilePart(1, "imageTileForward")->isEnabled());

        QVERIFY(f.click(f.tilePart(0, "imageTileForward")));
        QTRY_COMPARE(f.galleryIds(), (QList<qint64>{9007, 9002}));
        QTRY_VERIFY(f.tilePart(1, "imageTileCover")->isVisible());
        QVERIFY(!f.tilePart(0, "imageTileCover")->isVisible());
        QVERIFY(f.editor()->form()->gallery.at(1).isCover);

        // From the library button Tab goes to the first tile.
        f.item(QStringLiteral("imagesFromLibrary"))->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_Tab);
        QQuickItem *tap = f.tilePart(0, "imageTileTap");
        QVERIFY(tap->hasActiveFocus());
        QVERIFY(f.hasFocusRing(tap));
        f.key(Qt::Key_Return);
        QVERIFY(f.waitShown(QStringLiteral("viewerPages")));
        QTRY_COMPARE(f.text(QStringLiteral("viewerCounterText")), QStringLiteral("۱ / ۲"));
        f.key(Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("viewerPages")));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Three files picked, the second 9 MB at the limit of 8: it is refused by name and
    // the other two are sent one after another, each with its tile until its answer;
    // each answer becomes a picture at the end.
    void uploadsOneAfterAnotherWithTiles()
    {
        ImagesPage f;
        QVERIFY(f.openImages());
        f.picker()->next = {PickedFile{f.file(QStringLiteral("front.png"))},
                            PickedFile{f.file(QStringLiteral("big.jpg"), 9 * 1048576)},
                            PickedFile{f.file(QStringLiteral("back.png"))}};
        f.server.script("POST", QStringLiteral("/seller/media"), SandboxResponse::fromRoutes().held(), 2);
        f.server.clearRequests();
        QVERIFY(f.click(QStringLiteral("imagesUpload")));
        QVERIFY(f.server.waitForHeld(1));
        QCOMPARE(f.toast(), ImagesStepTexts::tooLarge(QStringLiteral("big.jpg"), 8));
        QTRY_COMPARE(f.uploadTiles(), 2);
        QCOMPARE(f.tiles().size(), 2);
        // The second waits for the first, whose tile has its progress (all of it sent).
        CustomerTestScope::settle(100);
        QCOMPARE(f.server.heldCount(), 1);
        QTRY_COMPARE(f.body()->property("uploads").toList().value(0).toMap().value("progress").toDouble(), 1.0);
        QCOMPARE(f.body()->property("uploads").toList().value(1).toMap().value("progress").toDouble(), 0.0);
        const QString copy = f.body()->property("uploads").toList().value(0).toMap().value("path").toString();
        QVERIFY(QFile::exists(copy));
        f.customer->advance(std::chrono::milliseconds(6000));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("toastMessage")); }));
        f.item(QStringLiteral("scrollPageFlickable"))->forceActiveFocus();
        // (The upload tiles' indicators turn: the pictures do not wait for a still frame.)
        f.ScreenDriver::pictures(QStringLiteral("images-uploads-1280"), QStringLiteral("images-uploads-800"));

        QVERIFY(f.server.releaseOne());
        QVERIFY(f.server.waitForHeld(1));
        QTRY_COMPARE(f.tiles().size(), 3);
        QCOMPARE(f.uploadTiles(), 1);
        QVERIFY(f.server.releaseOne());
        QTRY_COMPARE(f.uploadTiles(), 0);
        QCOMPARE(f.tiles().size(), 4);
        QCOMPARE(f.requests("POST", QStringLiteral("/seller/media")), 2);
        // The picker's copies are not kept once sent.
        QVERIFY(!QFile::exists(copy));
        const QList<SpGalleryItem> &gallery = f.editor()->form()->gallery;
        QVERIFY(gallery.at(0).isCover && !gallery.at(2).isCover && !gallery.at(3).isCover);
        QVERIFY(f.text(QStringLiteral("imagesHint")).endsWith(QStringLiteral("(۴ از ۱۲)")));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The room is checked before the picker (a full gallery: the warning, no picker)
    // and again with what was picked (one place left: the first file alone is sent).
    void theRoomBeforeAndAfterThePicker_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<bool>("pickerOpened");
        QTest::addColumn<int>("sent");
        QTest::newRow("full") << 12 << false << 0;
        QTest::newRow("one place, three picked") << 11 << true << 1;
    }
    void theRoomBeforeAndAfterThePicker()
    {
        QFETCH(int, pictures);
        QFETCH(int, sent);
        ImagesPage f;
        QVERIFY(f.openImages());
        f.fillGallery(pictures);
        bool opened = false;
        f.picker()->whilePicking = [&] { opened = true; };
        f.picker()->next = {PickedFile{f.file(QStringLiteral("a.png"))}, PickedFile{f.file(QStringLiteral("b.png"))},
                            PickedFile{f.file(QStringLiteral("c.png"))}};
        f.server.clearRequests();
        QVERIFY(f.click(QStringLiteral("imagesUpload")));
        QTRY_COMPARE(f.requests("POST", QStringLiteral("/seller/media")), sent);
        QTRY_COMPARE(f.editor()->form()->gallery.size(), 12);
        QTRY_COMPARE(f.uploadTiles(), 0);
        QTEST(opened, "pickerOpened");
        if (!opened)
            QCOMPARE(f.toast(), QStringLiteral("حداکثر ۱۲ تصویر مجاز است."));
        CustomerTestScope::settle(100);
        QCOMPARE(f.requests("POST", QStringLiteral("/seller/media")), sent);
    }

    // The library is asked in multiple picking; of its answer a media already shown
    // stays one picture and a new one is added at the end.
    void picturesFromTheLibrary()
    {
        ImagesPage f;
        QVERIFY(f.openImages());
        QVERIFY(f.click(QStringLiteral("imagesFromLibrary")));
        QTRY_VERIFY(f.router()->location().startsWith(QStringLiteral("/s/media")));
        QVERIFY(f.router()->location().contains(QStringLiteral("pick=1")));
        QVERIFY(f.router()->location().contains(QStringLiteral("multi=1")));
        // As the library answers: its media in the order they were picked.
        auto media = [](qint64 id, const char *alt) {
            SpMedia m;
            m.id = id;
            m.name = QStringLiteral("%1.jpg").arg(id);
            if (*alt)
                m.alt = QString::fromUtf8(alt);
            return m;
        };
        const QVariant answer = QVariant::fromValue(QList<SpMedia>{media(9002, ""), media(9300, "قاب از پشت"), media(9300, "")});
        QVERIFY(f.router()->pop(answer));
        QTRY_COMPARE(f.galleryIds(), (QList<qint64>{9002, 9007, 9300}));
        QCOMPARE(f.editor()->form()->gallery.at(2).alt, std::optional<QString>(QStringLiteral("قاب از پشت")));
        QTRY_COMPARE(f.tiles().size(), 3);
    }

    // The menu opens by right click and by the context-menu key; Esc closes it
    // without a change; removing a picture a variant shows clears that variant's
    // picture; a tie to "no tie" takes the caption away.
    void theMenuOfAPicture()
    {
        ImagesPage f;
        QVERIFY(f.openImages());
        f.editor()->edit([](SpProductForm &form) {
            form.variants[1].mediaId = 9007;
            form.variants[1].image = ApiImage(QStringLiteral("https://cdn.test/9007.jpg"));
        });
        QQuickItem *tap = f.tilePart(0, "imageTileTap");
        tap->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_Menu);
        QVERIFY(f.waitShown(QStringLiteral("option0")) && CustomerTestScope::waitForRest(f.window()));
        f.key(Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("option0")));
        QCOMPARE(f.galleryIds(), (QList<qint64>{9002, 9007}));

        // A tie to nothing: the caption goes.
        f.body()->metaObject()->invokeMethod(f.body(), "choose", Q_ARG(int, 9002), Q_ARG(QString, QStringLiteral("colour")));
        QVERIFY(f.sheetOpen());
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("اتصال به مقدار ویژگی"));
        f.type(QStringLiteral("بدون اتصال"));
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Return);
        QVERIFY(f.sheetClosed());
        QTRY_VERIFY(!f.editor()->form()->gallery.at(0).attributeValueId);
        QTRY_VERIFY(!f.tilePart(0, "imageTileCaption")->isVisible());

        // Removal of the second picture by right click.
        QQuickItem *picture = f.tilePart(1, "imageTilePicture");
        const QPointF centre = picture->mapToScene(QPointF(picture->width() / 2, picture->height() / 2));
        QTest::mouseClick(f.window(), Qt::RightButton, Qt::NoModifier, centre.toPoint());
        QVERIFY(f.waitShown(QStringLiteral("option0")) && CustomerTestScope::waitForRest(f.window()));
        // Cover, alternative text, tie, removal: the last row removes.
        QVERIFY(f.visible(QStringLiteral("option3")));
        QVERIFY(!f.visible(QStringLiteral("option4")));
        QVERIFY(f.click(QStringLiteral("option3")));
        QTRY_COMPARE(f.galleryIds(), (QList<qint64>{9002}));
        QVERIFY(!f.editor()->form()->variants[1].mediaId);
        QVERIFY(!f.editor()->form()->variants[1].image);
        QTRY_COMPARE(f.tiles().size(), 1);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The alternative text from the menu: the sheet starts with the picture's text and
    // Enter keeps what was typed; emptied, it is stored empty and the save sends none,
    // while the other picture's text goes as it is.
    void theAlternativeText()
    {
        ImagesPage f;
        QVERIFY(f.openImages());
        auto altOf = [&](int index) { return f.editor()->form()->gallery.at(index).alt; };
        auto editAlt = [&](qint64 mediaId, const QString &typed) {
            QMetaObject::invokeMethod(f.body(), "choose", Q_ARG(int, int(mediaId)), Q_ARG(QString, QStringLiteral("alt")));
            QVERIFY(f.sheetOpen());
            QTest::keySequence(f.window(), QKeySequence::SelectAll);
            QTest::keyClick(f.window(), Qt::Key_Backspace);
            f.type(typed);
            f.key(Qt::Key_Return);
            QVERIFY(f.sheetClosed());
        };
        editAlt(9002, QStringLiteral("  قاب مشکی از جلو "));
        QTRY_COMPARE(altOf(0), std::optional<QString>(QStringLiteral("قاب مشکی از جلو")));
        editAlt(9007, QStringLiteral("قاب آبی"));
        QTRY_COMPARE(altOf(1), std::optional<QString>(QStringLiteral("قاب آبی")));

        QMetaObject::invokeMethod(f.body(), "choose", Q_ARG(int, 9002), Q_ARG(QString, QStringLiteral("alt")));
        QVERIFY(f.sheetOpen());
        QCOMPARE(f.property(QStringLiteral("textInputField"), "text").toString(), QStringLiteral("قاب مشکی از جلو"));
        f.key(Qt::Key_Escape);
        QVERIFY(f.sheetClosed());
        editAlt(9002, QString());
        QTRY_COMPARE(altOf(0), std::optional<QString>(QString()));

        f.server.clearRequests();
        QVERIFY(f.click(QStringLiteral("editorSavePrimary")));
        QTRY_COMPARE(f.server.requestsTo("PUT", QStringLiteral("/seller/products/7002")).size(), 1);
        const SandboxJson sent = f.server.requestsTo("PUT", QStringLiteral("/seller/products/7002")).first().json();
        QVERIFY(sent["gallery"][0]["alt"].is_null());
        QCOMPARE(QString::fromStdString(sent["gallery"][1]["alt"].get<std::string>()), QStringLiteral("قاب آبی"));
    }

    // A save refused for the second picture's alternative text: the message under
    // that tile with the error border, the cover keeps its amber, and the images step
    // opens marked; its texts read at 4.5:1 in both themes.
    void aRefusedSaveMarksThePicture()
    {
        ImagesPage f;
        QVERIFY(f.openImages());
        QVERIFY(f.click(QStringLiteral("editorStepChip_main")));
        const QString message = QStringLiteral("متن جایگزین نباید بیش از ۱۲۵ نویسه باشد.");
        f.server.script("PUT", QStringLiteral("/seller/products/7002"),
                        SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("اطلاعات ارسالی معتبر نیست."),
                                               {{"gallery.1.alt", {message.toStdString()}}}));
        QVERIFY(f.click(QStringLiteral("editorSavePrimary")));
        QTRY_COMPARE(f.current(), QStringLiteral("images"));
        QVERIFY(f.waitShown(QStringLiteral("imageTileError")));
        QCOMPARE(f.tilePart(1, "imageTileError")->property("text").toString(), message);
        QVERIFY(!f.tilePart(0, "imageTileError")->isVisible());
        QVERIFY(f.item(QStringLiteral("editorStepChip_images"))
                    ->findChild<QQuickItem *>(QStringLiteral("editorStepErrorDot"))->isVisible());
        QVERIFY(!f.visible(QStringLiteral("stepErrorsBox")));
        for (ThemeMode theme : {ThemeMode::Light, ThemeMode::Dark}) {
            QVERIFY(f.customer->setTheme(theme));
            QVERIFY(CustomerTestScope::waitForRest(f.window()));
            auto border = [&](int tile) {
                auto *pen = f.tilePart(tile, "imageTileBorder")->property("border").value<QObject *>();
                return pen->property("color").value<QColor>();
            };
            QCOMPARE(border(0), QColor("#F59E0B"));
            QCOMPARE(border(1), f.tilePart(1, "imageTileError")->property("color").value<QColor>());
            const QColor surface = f.property(QStringLiteral("editorScroll"), "color").value<QColor>();
            const QColor page = surface.isValid() ? surface : f.window()->color();
            for (const char *name : {"imageTileError", "imageTileCaption", "imageTilePosition"}) {
                const QColor text = f.tilePart(1, name)->property("color").value<QColor>();
                QVERIFY2(AppColors::contrastOf(text, page) >= 4.5, qPrintable(QString::fromLatin1(name) + text.name()));
            }
        }
        QVERIFY(f.customer->setTheme(ThemeMode::Light));
        f.calmPictures(QStringLiteral("images-error"));
    }

    // Leaving the step while an upload runs: its answer changes nothing on the form.
    void anAnswerAfterTheStepWentChangesNothing()
    {
        ImagesPage f;
        QVERIFY(f.openImages());
        f.picker()->next = {PickedFile{f.file(QStringLiteral("late.png"))}};
        f.server.script("POST", QStringLiteral("/seller/media"), SandboxResponse::fromRoutes().held());
        QVERIFY(f.click(QStringLiteral("imagesUpload")));
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(f.click(QStringLiteral("editorStepChip_specs")));
        QTRY_VERIFY(!f.visible(QStringLiteral("editorImagesStep")));
        const int answers = f.server.answersSent();
        QVERIFY(f.server.releaseOne());
        QVERIFY(f.server.waitForAnswers(answers + 1));
        CustomerTestScope::settle(100);
        QCOMPARE(f.galleryIds(), (QList<qint64>{9002, 9007}));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }
};

KELVARO_TEST(TestEditorImagesScreen)
#include "test_editor_images_screen.moc"

// The images step's rules without a screen: the room, which picked files are sent and
// which are refused by name, adding media (cover, no double), moves, the cover, ties,
// removal with the variants' pictures, the menu, the tie choices, the full-screen
// pictures and the media a picking screen answers.
#include "kelvaro_test.h"

#include "features/seller/products/editor/steps/images_rules.h"
#include "features/seller/products/editor/steps/images_step_texts.h"

namespace {
// A gallery written as "1* 2@501 3": media ids in order, "*" the cover, "@n" tied to n.
QList<SpGalleryItem> imagesRulesGallery(const QString &spec)
{
    // An empty spec splits into no words, so the row "" stands for an empty gallery. The loop
    // takes each word by value because it is cut down step by step below.
    QList<SpGalleryItem> out;
    for (QString word : spec.split(u' ', Qt::SkipEmptyParts)) {
        SpGalleryItem item;
        // The tie is cut off before the star is looked for, since the star stands in front of it:
        // "2*@501" becomes "2*" with the tie 501, then "2" as the cover. Looking for the star
        // first would miss it on a tied cover.
        const int at = word.indexOf(u'@');
        if (at >= 0) {
            item.attributeValueId = word.mid(at + 1).toLongLong();
            word.truncate(at);
        }
        item.isCover = word.endsWith(u'*');
        if (item.isCover)
            word.chop(1);
        // Only the bare id is left here, so the number parses and "2@501" gets the picture 2.jpg.
        item.mediaId = word.toLongLong();
        item.image = ApiImage(QStringLiteral("https://cdn.test/") + word + QStringLiteral(".jpg"));
        out.append(item);
    }
    return out;
}

// Writes a gallery back in the notation imagesRulesGallery reads, so an edit's result compares as
// one string: id, then "*", then "@n". Pictures and alternative texts are not written, so a change
// to those does not show in this string.
QString imagesRulesSpec(const QList<SpGalleryItem> &gallery)
{
    QStringList out;
    for (const SpGalleryItem &item : gallery) {
        QString word = QString::number(item.mediaId) + (item.isCover ? QStringLiteral("*") : QString());
        // Tests whether a tie is present, not whether it is non-zero: an item tied to 0 would be
        // written "2@0" and differ from the untied "2".
        if (item.attributeValueId)
            word += u'@' + QString::number(*item.attributeValueId);
        out.append(word);
    }
    return out.join(u' ');
}

// An empty alt leaves the field unset instead of holding an empty text, so a media without
// alternative text can be told from one that has it.
SpMedia imagesRulesMedia(qint64 id, const QString &alt = QString())
{
    SpMedia m;
    m.id = id;
    m.name = QStringLiteral("m%1.jpg").arg(id);
    if (!alt.isEmpty())
        m.alt = alt;
    m.image = ApiImage(QStringLiteral("https://cdn.test/m%1.jpg").arg(id));
    return m;
}

// A colour attribute with two values and the gallery's tie list (601 is unknown).
SpFormOptions imagesRulesOptions(QList<qint64> valueIds = {501, 502, 601})
{
    // 501 and 502 have a name under the colour attribute, while 601 stands only in the tie list.
    // That gives the tests one id whose name cannot be found.
    SpFormOptions o;
    SpAttribute colour;
    colour.id = 5;
    colour.name = QStringLiteral("رنگ");
    colour.values = {SpAttrValue{501, QStringLiteral("مشکی"), QStringLiteral("000000")},
                     SpAttrValue{502, QStringLiteral("سفید"), QStringLiteral("FFFFFF")}};
    o.attributes = {colour};
    o.galleryValueIds = std::move(valueIds);
    return o;
}
} // namespace

class TestImagesRules : public QObject {
    Q_OBJECT
private slots:
    // Files written "name:bytes"; only the first max(room, 0) are looked at, and of
    // those a file over limit × 2^20 bytes is refused by its name.
    void uploadPlan_data()
    {
        // The column names must be the ones QFETCH and QTEST use in uploadPlan, with the same
        // types, as they are looked up by that text when the test runs.
        QTest::addColumn<QStringList>("picked");
        QTest::addColumn<int>("room");
        QTest::addColumn<QStringList>("uploads");
        QTest::addColumn<QStringList>("tooLarge");
        const QString mb = QString::number(1048576);
        // 30 allowed less 29 shown leaves room for one file. The second and third are left out
        // silently: they are expected neither among the uploads nor among the refused.
        QTest::newRow("29 of 30: three picked, the first sent")
            << QStringList{"/p/a.jpg:1000", "/p/b.jpg:1000", "/p/c.jpg:1000"} << galleryRoom(30, 29, 0)
            << QStringList{"/p/a.jpg"} << QStringList{};
        // 27 shown and 2 still uploading leave one place of 30. Without counting the running ones,
        // both files would be sent and the gallery could pass its limit.
        QTest::newRow("running uploads take room")
            << QStringList{"/p/a.jpg:1000", "/p/b.jpg:1000"} << galleryRoom(30, 27, 2) << QStringList{"/p/a.jpg"}
            << QStringList{};
        QTest::newRow("full: nothing") << QStringList{"/p/a.jpg:1000"} << galleryRoom(30, 30, 0) << QStringList{}
                                       << QStringList{};
        // 29 shown and 3 running are two over the limit, and the plan must treat that like a full
        // gallery.
        QTest::newRow("over full: nothing") << QStringList{"/p/a.jpg:1000"} << galleryRoom(30, 29, 3)
                                            << QStringList{} << QStringList{};
        // The refused file drops out of the middle and the rest keep their order. Uploads are
        // expected as whole paths, refusals as bare file names.
        QTest::newRow("9 MB at 8 MB refused by name, the others sent")
            << QStringList{"/p/a.jpg:1000", "/home/u/Pictures/big.jpg:" + QString::number(9 * 1048576), "/p/c.jpg:2000"}
            << 5 << QStringList{"/p/a.jpg", "/p/c.jpg"} << QStringList{"big.jpg"};
        // The limit itself is allowed: 8 × 1048576 = 8388608 bytes pass, 8388609 do not.
        QTest::newRow("exactly 8 MB sent, one byte more refused")
            << QStringList{"/p/even.jpg:" + QString::number(8 * 1048576), "/p/odd.jpg:" + QString::number(8 * 1048576 + 1)}
            << 5 << QStringList{"/p/even.jpg"} << QStringList{"odd.jpg"};
        // The room is applied before the size. With room for one, big.jpg is not looked at, so its
        // 9 MB must not be reported.
        QTest::newRow("a large file past the room is not told")
            << QStringList{"/p/a.jpg:1000", "/p/big.jpg:" + QString::number(9 * 1048576)} << 1
            << QStringList{"/p/a.jpg"} << QStringList{};
    }
    void uploadPlan()
    {
        QFETCH(QStringList, picked);
        QFETCH(int, room);
        QList<PickedImage> files;
        // The path is the part before the first colon and the size is everything after it, so a
        // path in the rows must not contain a colon itself.
        for (const QString &p : std::as_const(picked))
            files.append({p.section(u':', 0, 0), p.section(u':', 1).toLongLong()});
        // The limit of 8 holds for all rows, so their file sizes are chosen around 8 × 1048576
        // bytes.
        const ImageUploadPlan plan = planImageUploads(files, room, 8);
        QTEST(plan.uploads, "uploads");
        QTEST(plan.tooLarge, "tooLarge");
    }

    // The refusal names the file by the last segment of its path.
    void fileNames()
    {
        QCOMPARE(imageFileName(QStringLiteral("/home/u/Pictures/سفر.png")), QStringLiteral("سفر.png"));
        // The limit is told in Persian digits while the file name stays as it is.
        QCOMPARE(ImagesStepTexts::tooLarge(QStringLiteral("big.jpg"), 8), QStringLiteral("حجم «big.jpg» بیش از ۸ مگابایت است."));
        QCOMPARE(ImagesStepTexts::galleryFull(30), QStringLiteral("حداکثر ۳۰ تصویر مجاز است."));
    }

    // One edit of the gallery: its answer and the gallery after it.
    void galleryEdits_data()
    {
        // An edit is a verb and its arguments, parted by single spaces. The answer is 1 or 0 for
        // changed or not, except for "library", where it is the number of items added.
        QTest::addColumn<QString>("gallery");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("after");
        QTest::newRow("the first picture becomes the cover") << "" << "add 7" << 1 << "7*";
        QTest::newRow("a later one does not") << "7*" << "add 8" << 1 << "7* 8";
        QTest::newRow("a media shown already is not added") << "7* 8" << "add 8" << 0 << "7* 8";
        // The first 5 goes in as the cover, the second 5 is passed over and 6 goes in: two items
        // from three picked media.
        QTest::newRow("library: the same media twice gives one item") << "" << "library 5,5,6 room=3" << 2 << "5* 6";
        // Room counts the picked media, not the added items: both 5s use up the room of 2, so 6 is
        // not reached and the answer is 1.
        QTest::newRow("library: a repeat still takes its room") << "1*" << "library 5,5,6 room=2" << 1 << "1* 5";
        QTest::newRow("library: no room, nothing") << "1*" << "library 5 room=0" << 0 << "1*";
        QTest::newRow("library: an empty gallery's first is the cover") << "" << "library 9,8 room=30" << 2 << "9* 8";
        // A move takes the item's index and a step, unlike cover, tie and remove, which take a
        // media id. The star travels with its item: 1 stays the cover in second place.
        QTest::newRow("move forward") << "1* 2 3" << "move 0 1" << 1 << "2 1* 3";
        QTest::newRow("move back") << "1* 2 3" << "move 2 -1" << 1 << "1* 3 2";
        QTest::newRow("the first cannot go back") << "1* 2 3" << "move 0 -1" << 0 << "1* 2 3";
        QTest::newRow("the last cannot go forward") << "1* 2 3" << "move 2 1" << 0 << "1* 2 3";
        QTest::newRow("cover: the only one") << "1* 2 3" << "cover 3" << 1 << "1 2 3*";
        // The old cover must keep its star when the media is not found. Clearing the stars before
        // finding the new one would leave the gallery without a cover.
        QTest::newRow("cover: an unknown media changes nothing") << "1* 2" << "cover 9" << 0 << "1* 2";
        QTest::newRow("tie") << "1* 2" << "tie 2 501" << 1 << "1* 2@501";
        QTest::newRow("a tie to 0 clears it") << "1* 2@501" << "tie 2 0" << 1 << "1* 2";
        QTest::newRow("removing the cover: the next is the cover") << "1* 2 3" << "remove 1" << 1 << "2* 3";
        QTest::newRow("removing another keeps the cover") << "1 2* 3" << "remove 3" << 1 << "1 2*";
        QTest::newRow("removing the last leaves no cover") << "4*" << "remove 4" << 1 << "";
        QTest::newRow("removing an unknown media") << "4*" << "remove 5" << 0 << "4*";
    }
    void galleryEdits()
    {
        QFETCH(QString, gallery);
        QFETCH(QString, edit);
        SpProductForm form;
        form.gallery = imagesRulesGallery(gallery);
        const QStringList w = edit.split(u' ');
        // No row expects -1, so an edit whose verb matches no branch fails instead of passing
        // unnoticed.
        int answer = -1;
        if (w[0] == u"add") {
            answer = addGalleryMedia(form.gallery, imagesRulesMedia(w[1].toLongLong()));
        } else if (w[0] == u"library") {
            QList<SpMedia> media;
            for (const QString &id : w[1].split(u','))
                media.append(imagesRulesMedia(id.toLongLong()));
            // Skips the five characters of "room=", so "room=3" gives 3.
            answer = addLibraryMedia(form.gallery, media, w[2].mid(5).toInt());
        } else if (w[0] == u"move") {
            // The check sees only the size, index and step, yet it must agree with the move
            // itself, so that a move offered is one that happens.
            const bool may = canMoveGalleryItem(int(form.gallery.size()), w[1].toInt(), w[2].toInt());
            answer = moveGalleryItem(form.gallery, w[1].toInt(), w[2].toInt());
            QCOMPARE(may, answer == 1);
        } else if (w[0] == u"cover") {
            answer = setGalleryCover(form.gallery, w[1].toLongLong());
        } else if (w[0] == u"tie") {
            answer = tieGalleryItem(form.gallery, w[1].toLongLong(), w[2].toLongLong());
        } else if (w[0] == u"remove") {
            // Removal takes the whole form, not just the gallery, because the variant rows that
            // show the picture change with it.
            answer = removeGalleryItem(form, w[1].toLongLong());
        }
        QTEST(answer, "answer");
        QTEST(imagesRulesSpec(form.gallery), "after");
    }

    // A media added keeps its alternative text and picture; removing a picture takes
    // it from the variant rows that showed it, and only from them.
    void addedMediaAndVariantPictures()
    {
        QList<SpGalleryItem> gallery;
        QVERIFY(addGalleryMedia(gallery, imagesRulesMedia(7, QStringLiteral("قاب مشکی"))));
        QCOMPARE(gallery.first().alt, std::optional<QString>(QStringLiteral("قاب مشکی")));
        QCOMPARE(gallery.first().image->url(), QStringLiteral("https://cdn.test/m7.jpg"));
        QVERIFY(!gallery.first().attributeValueId);

        SpProductForm form;
        form.gallery = imagesRulesGallery(QStringLiteral("1* 2"));
        // Media 2 stands in the first and last row with 1 between them, so a removal that stopped
        // at its first match, or cleared every row, would be caught.
        for (const qint64 media : {2, 1, 2}) {
            SpVariantRow row;
            row.mediaId = media;
            row.image = ApiImage(QStringLiteral("https://cdn.test/%1.jpg").arg(media));
            form.variants.append(row);
        }
        QVERIFY(removeGalleryItem(form, 2));
        // Id and picture must go together; a row keeping either one would still refer to the
        // removed media.
        QVERIFY(!form.variants[0].mediaId && !form.variants[0].image);
        QCOMPARE(form.variants[1].mediaId, std::optional<qint64>(1));
        QVERIFY(form.variants[1].image);
        QVERIFY(!form.variants[2].mediaId && !form.variants[2].image);
    }

    // The menu's entries by the item and the options, in order.
    void menu_data()
    {
        QTest::addColumn<bool>("cover");
        QTest::addColumn<bool>("ties");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("another picture, ties offered") << false << true << QStringList{"cover", "alt", "colour", "remove"};
        QTest::newRow("the cover") << true << true << QStringList{"alt", "colour", "remove"};
        QTest::newRow("no ties offered") << false << false << QStringList{"cover", "alt", "remove"};
    }
    void menu()
    {
        QFETCH(bool, cover);
        QFETCH(bool, ties);
        SpGalleryItem item;
        item.mediaId = 1;
        item.isCover = cover;
        QStringList values;
        // The colour attribute is in the options both times and only the tie list differs, so the
        // "colour" entry hangs on that list being filled, not on there being attributes.
        for (const QVariant &e : galleryMenu(item, imagesRulesOptions(ties ? QList<qint64>{501} : QList<qint64>{})))
            values.append(e.toMap().value(QStringLiteral("value")).toString());
        QTEST(values, "values");
    }

    // 0 first, then the options' ids in order, named by their value (or "#" and the
    // id) with the attribute as subtitle; the current tie is the selected choice.
    void tieChoices()
    {
        const SpFormOptions options = imagesRulesOptions();
        const QList<GalleryTieChoice> none = galleryTieChoices(options, std::nullopt);
        // The "no tie" choice and the three ids 501, 502 and 601 make four.
        QCOMPARE(none.size(), 4);
        QCOMPARE(none[0].id, 0);
        QCOMPARE(none[0].label, QStringLiteral("بدون اتصال"));
        QVERIFY(none[0].selected && !none[1].selected);
        QCOMPARE(none[1].label, QStringLiteral("مشکی"));
        QCOMPARE(none[1].subtitle, QStringLiteral("رنگ"));
        QCOMPARE(none[3].label, QStringLiteral("#601"));
        QVERIFY(none[3].subtitle.isEmpty());
        // With "no tie" at index 0 and 501 at 1, the tie 502 is found at index 2.
        const QList<GalleryTieChoice> white = galleryTieChoices(options, 502);
        QVERIFY(!white[0].selected && white[2].selected);
        QCOMPARE(galleryTieName(options, 502), QStringLiteral("سفید"));
        // An unknown value has no name here, though the choice list labels the same id "#601".
        QVERIFY(galleryTieName(options, 601).isEmpty());
        QVERIFY(galleryTieName(options, std::nullopt).isEmpty());
    }

    // The viewer shows the items that have a picture; the start is the tapped one's
    // place among them.
    void viewerPictures()
    {
        QList<SpGalleryItem> gallery = imagesRulesGallery(QStringLiteral("1* 2 3"));
        // Without its picture, item 1 drops out of the viewer, so item 3 is at place 1 there and
        // not at its gallery index 2.
        gallery[0].image.reset();
        const GalleryView view = galleryViewOf(gallery, 3);
        QCOMPARE(view.pictures.size(), 2);
        QCOMPARE(view.pictures[1].url(), QStringLiteral("https://cdn.test/3.jpg"));
        QCOMPARE(view.start, 1);
        // The tapped item has no picture to start from, so the view starts at the first one it
        // has.
        QCOMPARE(galleryViewOf(gallery, 1).start, 0);
        QVERIFY(galleryViewOf({}, 1).pictures.isEmpty());
    }

    // What a picking screen may answer: its media as values or as the server's
    // objects; entries without an id and other answers give nothing.
    void pickedMedia()
    {
        const QVariantList asValues{QVariant::fromValue(imagesRulesMedia(4)), QVariant::fromValue(imagesRulesMedia(2))};
        QList<SpMedia> media = pickedMediaOf(asValues);
        QCOMPARE(media.size(), 2);
        QCOMPARE(media[0].id, 4);
        QCOMPARE(media[1].image->url(), QStringLiteral("https://cdn.test/m2.jpg"));

        const QVariantList asObjects{
            QVariantMap{{"id", 9}, {"name", "a.jpg"}, {"alt", "قاب"}, {"image", QVariantMap{{"url", "https://cdn.test/a.jpg"}}}},
            QVariantMap{{"name", "no-id.jpg"}}};
        media = pickedMediaOf(asObjects);
        // The object without an id is dropped and the one beside it is kept; one bad entry does
        // not empty the answer.
        QCOMPARE(media.size(), 1);
        QCOMPARE(media[0].id, 9);
        QCOMPARE(media[0].alt, std::optional<QString>(QStringLiteral("قاب")));

        // A typed list held in one variant is a different form from a list of variants, and is
        // accepted as well.
        QCOMPARE(pickedMediaOf(QVariant::fromValue(QList<SpMedia>{imagesRulesMedia(3)})).size(), 1);
        QVERIFY(pickedMediaOf(QVariant()).isEmpty());
        QVERIFY(pickedMediaOf(true).isEmpty());
    }
};

KELVARO_TEST(TestImagesRules)
#include "test_images_rules.moc"

// The digital files step of the product editor on screen, offscreen, over the
// substitute server: the sample audio book's file card, an upload with its progress
// line, removal that keeps the later card's typed name and limit (and the keyboard on
// the cards when it is made from there), a product turned
// digital by keyboard, the server's messages under their rows, and pictures in both
// themes at two widths (saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "features/seller/products/editor/product_editor_view.h"
#include "features/seller/products/editor/steps/digital_step_texts.h"
#include "fake_platform.h"
#include "product_editor_page.h"
#include "screen_driver.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

namespace {
QQuickItem *digitalPart(QQuickItem *card, const char *name)
{
    return card ? card->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
}

// The editor at its digital step.
struct DigitalStepPage : ProductEditorPage {
    QTemporaryDir folder;
    int picks = 0;

    DigitalStepPage()
    {
        picker()->whilePicking = [this] { ++picks; };
    }
    bool openDigital(int productId)
    {
        if (!open(productId) || !click(QStringLiteral("editorStepChip_digital")))
            return false;
        return waitShown(QStringLiteral("editorDigitalStep")) && CustomerTestScope::waitForRest(window());
    }
    FakeFilePickerService *picker() { return static_cast<FakeFilePickerService *>(customer->scope().platform()->filePicker()); }
    void pickNext(const QString &name, const QByteArray &content)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qWarning("the file was not written");
        file.close();
        picker()->next = {PickedFile{path, name, QString(), content.size()}};
    }
    QObject *body() const { return property(QStringLiteral("editorDigitalStep"), "body").value<QObject *>(); }
    QList<QQuickItem *> cards() const { return shown(QStringLiteral("digitalFileCard")); }
    QQuickItem *cardPart(int card, const char *name) const { return digitalPart(cards().value(card), name); }
    QString cardText(int card, const char *name) const
    {
        QQuickItem *part = cardPart(card, name);
        return part ? part->property("text").toString() : QString();
    }
    QString fieldText(int card, const char *name) const
    {
        QQuickItem *field = cardPart(card, name);
        QQuickItem *editor = field ? field->property("editor").value<QQuickItem *>() : nullptr;
        return editor ? editor->property("text").toString() : QString();
    }
    bool hasFocusRing(QQuickItem *item) const
    {
        for (QQuickItem *ring : item->findChildren<QQuickItem *>(QStringLiteral("focusRing")))
            if (ring->isVisible())
                return true;
        return false;
    }
    bool within(QQuickItem *item) const
    {
        for (QQuickItem *up = window()->activeFocusItem(); up; up = up->parentItem())
            if (up == item)
                return true;
        return false;
    }
    // Pictures once the toast has gone, without a focus ring.
    void calmPictures(const QString &name)
    {
        customer->advance(std::chrono::milliseconds(4000));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !visible(QStringLiteral("toastMessage")); }));
        ScreenDriver::item(QStringLiteral("scrollPageFlickable"))->forceActiveFocus();
        pictures(name);
    }
};
} // namespace

class TestEditorDigitalScreen : public QObject {
    Q_OBJECT
private slots:
    // The audio book opens on its one file: the stored name and size left to right,
    // the display name and the limit in Persian digits, the note with the limit. An
    // upload shows its line and disables the button until the answer adds a card.
    void theBooksFileAndAnUpload()
    {
        DigitalStepPage f;
        QVERIFY(f.openDigital(7007));
        QVERIFY(f.property(QStringLiteral("digitalSwitchControl"), "checked").toBool());
        QCOMPARE(f.text(QStringLiteral("settingsTileTitle")), DigitalStepTexts::switchTitle());
        QCOMPARE(f.cards().size(), 1);
        QCOMPARE(f.cardText(0, "digitalFileLine"), QStringLiteral("\u200Eakasi-ba-mobile.mp3 · \u2067۴۶٫۰ مگابایت\u2069"));
        QCOMPARE(f.fieldText(0, "digitalFileName"), QStringLiteral("akasi-ba-mobile.mp3"));
        QCOMPARE(f.fieldText(0, "digitalFileLimit"), QStringLiteral("۵"));
        QCOMPARE(f.property(QStringLiteral("digitalNote"), "text").toString(), DigitalStepTexts::note(200));
        QVERIFY(!f.visible(QStringLiteral("digitalUploadLine")));
        QVERIFY(!f.visible(QStringLiteral("editorStepSoon")));
        f.calmPictures(QStringLiteral("seller-editor-digital"));

        f.pickNext(QStringLiteral("photo-guide.2024.pdf"), QByteArray("%PDF-1.7\n") + QByteArray(300000, 'p'));
        f.server.script("POST", QStringLiteral("/seller/products/files"), SandboxResponse::fromRoutes().held());
        QVERIFY(f.click(QStringLiteral("digitalUpload")));
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(f.waitShown(QStringLiteral("digitalUploadLine")));
        QCOMPARE(f.text(QStringLiteral("digitalUploadName")), QStringLiteral("در حال بارگذاری photo-guide.2024.pdf"));
        QVERIFY(!f.item(QStringLiteral("digitalUpload"))->isEnabled());
        QVERIFY(CustomerTestScope::waitUntil([&] {
            return f.property(QStringLiteral("digitalUploadProgress"), "value").toReal() == 1.0;
        }));
        QVERIFY(!f.property(QStringLiteral("digitalUploadProgress"), "indeterminate").toBool());
        QVERIFY(f.property(QStringLiteral("digitalUploadProgress"), "mirrored").toBool()); // fills from the right
        f.pictures(QStringLiteral("seller-editor-digital-uploading"));

        QVERIFY(f.server.releaseOne());
        QVERIFY(f.waitShown(QStringLiteral("digitalFileCard"), 2));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("digitalUploadLine")); }));
        QVERIFY(f.item(QStringLiteral("digitalUpload"))->isEnabled());
        QVERIFY(f.cardText(1, "digitalFileLine").startsWith(QStringLiteral("\u200Ephoto-guide.2024.pdf · ")));
        QCOMPARE(f.fieldText(1, "digitalFileLimit"), QString());
        QCOMPARE(f.property(QStringLiteral("digitalFileLimit"), "helperText").toString(),
                 DigitalStepTexts::downloadLimitHelp());
    }

    // Three rows; the seller types into the third, then deletes the second: the third
    // card stays the same item with its typed name and limit, and the form agrees.
    void removingTheSecondKeepsTheThirdsTypedValues()
    {
        DigitalStepPage f;
        QVERIFY(f.openDigital(7007));
        auto *view = qobject_cast<ProductEditorView *>(f.view());
        view->edit([](SpProductForm &form) {
            for (const char *name : {"فصل دوم", "فصل سوم"}) {
                SpDigitalFile row;
                row.name = QString::fromUtf8(name);
                row.path = QStringLiteral("products/files/7007/") + row.name + QStringLiteral(".mp3");
                row.size = 1000;
                form.files.append(row);
            }
        });
        QVERIFY(f.waitShown(QStringLiteral("digitalFileCard"), 3));
        QQuickItem *third = f.cards().at(2);
        QVERIFY(f.click(digitalPart(third, "digitalFileName")->property("editor").value<QQuickItem *>()));
        QTest::keySequence(f.window(), QKeySequence::SelectAll);
        f.type(QStringLiteral("فصل سوم (ویرایش)"));
        QVERIFY(f.click(digitalPart(third, "digitalFileLimit")->property("editor").value<QQuickItem *>()));
        f.type(QStringLiteral("۱۲"));

        QVERIFY(f.click(f.cardPart(1, "digitalFileRemove")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.cards().size() == 2; }));
        QCOMPARE(f.cards().at(1), third);
        QCOMPARE(f.fieldText(1, "digitalFileName"), QStringLiteral("فصل سوم (ویرایش)"));
        QCOMPARE(f.fieldText(1, "digitalFileLimit"), QStringLiteral("۱۲"));
        QCOMPARE(view->form()->files.size(), 2);
        QCOMPARE(view->form()->files.at(1).name, QStringLiteral("فصل سوم (ویرایش)"));
        QCOMPARE(view->form()->files.at(1).downloadLimit, std::optional<qint64>(12));
        QCOMPARE(f.fieldText(0, "digitalFileName"), QStringLiteral("akasi-ba-mobile.mp3"));

        // From the keyboard: Enter on the last card's delete button puts the keyboard on
        // the card before it; the last card gone, on the upload button.
        f.cardPart(1, "digitalFileRemove")->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_Return);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.cards().size() == 1; }));
        QVERIFY(f.cardPart(0, "digitalFileRemove")->hasActiveFocus());
        QVERIFY(f.hasFocusRing(f.cardPart(0, "digitalFileRemove")));
        f.key(Qt::Key_Return);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.cards().isEmpty(); }));
        QVERIFY(f.item(QStringLiteral("digitalUpload"))->hasActiveFocus());
        QVERIFY(view->form()->files.isEmpty());
    }

    // A product that is not digital shows the switch alone; Tab reaches it with its
    // ring and Space turns it on, which shows the upload button and the note. Tab goes
    // on to the button, and Enter there opens the picker.
    void aProductTurnedDigitalByKeyboard()
    {
        DigitalStepPage f;
        QVERIFY(f.openDigital(7001));
        QVERIFY(!f.property(QStringLiteral("digitalSwitchControl"), "checked").toBool());
        QVERIFY(!f.visible(QStringLiteral("digitalUpload")));
        QVERIFY(!f.visible(QStringLiteral("digitalNote")));
        f.calmPictures(QStringLiteral("seller-editor-digital-off"));

        QQuickItem *tile = f.item(QStringLiteral("digitalSwitch"));
        QQuickItem *tap = digitalPart(tile, "settingsTileTap");
        tap->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(f.hasFocusRing(tile));
        f.key(Qt::Key_Space);
        QVERIFY(f.waitShown(QStringLiteral("digitalUpload")));
        QVERIFY(f.property(QStringLiteral("digitalSwitchControl"), "checked").toBool());
        QVERIFY(qobject_cast<ProductEditorView *>(f.view())->form()->isDigital);
        QVERIFY(f.visible(QStringLiteral("digitalNote")));
        QVERIFY(tap->hasActiveFocus());

        f.key(Qt::Key_Tab);
        QQuickItem *upload = f.item(QStringLiteral("digitalUpload"));
        QVERIFY(upload->hasActiveFocus());
        QVERIFY(f.hasFocusRing(upload));
        f.picker()->next = {};
        f.key(Qt::Key_Return);
        QCOMPARE(f.picks, 1);
        f.key(Qt::Key_Backtab);
        QVERIFY(tap->hasActiveFocus());
        f.key(Qt::Key_Return);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("digitalUpload")); }));
        QVERIFY(!qobject_cast<ProductEditorView *>(f.view())->form()->isDigital);
    }

    // The book's card walks by Tab: delete, display name, limit, then the upload
    // button. The server's messages stand under their fields and rows; the card with
    // them is outlined in the error colour.
    void tabOrderAndTheServersMessages()
    {
        DigitalStepPage f;
        QVERIFY(f.openDigital(7007));
        QQuickItem *remove = f.cardPart(0, "digitalFileRemove");
        remove->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(f.hasFocusRing(remove));
        f.key(Qt::Key_Tab);
        QVERIFY(f.within(f.cardPart(0, "digitalFileName")));
        f.key(Qt::Key_Tab);
        QVERIFY(f.within(f.cardPart(0, "digitalFileLimit")));
        f.key(Qt::Key_Tab);
        QVERIFY(f.item(QStringLiteral("digitalUpload"))->hasActiveFocus());

        auto *view = qobject_cast<ProductEditorView *>(f.view());
        view->showErrors(EditorErrors::fromFields({
            {QStringLiteral("files.0.name"), {QStringLiteral("نام فایل الزامی است.")}},
            {QStringLiteral("files.0.download_limit"), {QStringLiteral("سقف دانلود باید حداقل ۱ باشد.")}},
            {QStringLiteral("files.0.id"), {QStringLiteral("این فایل دیگر وجود ندارد.")}},
            {QStringLiteral("files"), {QStringLiteral("حداکثر ۱۰ فایل مجاز است.")}},
            {QStringLiteral("is_digital"), {QStringLiteral("این فروشگاه اجازهٔ فروش محصول دیجیتال ندارد.")}},
        }));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.current(), QStringLiteral("digital"));
        QCOMPARE(f.cardPart(0, "digitalFileName")->property("errorText").toString(), QStringLiteral("نام فایل الزامی است."));
        QCOMPARE(f.cardPart(0, "digitalFileLimit")->property("errorText").toString(),
                 QStringLiteral("سقف دانلود باید حداقل ۱ باشد."));
        QCOMPARE(f.cardText(0, "digitalFileError"), QStringLiteral("این فایل دیگر وجود ندارد."));
        QCOMPARE(f.text(QStringLiteral("digitalFilesError")), QStringLiteral("حداکثر ۱۰ فایل مجاز است."));
        QCOMPARE(f.text(QStringLiteral("digitalSwitchError")), QStringLiteral("این فروشگاه اجازهٔ فروش محصول دیجیتال ندارد."));
        QCOMPARE(f.cards().at(0)->property("hasErrors").toBool(), true);
        QVERIFY(!f.visible(QStringLiteral("stepErrorsBox")));
        f.calmPictures(QStringLiteral("seller-editor-digital-errors"));
    }
};

KELVARO_TEST(TestEditorDigitalScreen)
#include "test_editor_digital_screen.moc"

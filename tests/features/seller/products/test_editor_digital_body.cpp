// The digital files body of the product editor over the substitute server: an upload's
// exact request, its progress line and the row it adds (which the next save refers to),
// files the server refuses by type, the upload limit of the shop's options, the picker
// failing or cancelled, an answer that comes after the step went, and the switch of a
// shop that may not sell digital products.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "customer_test_scope.h"
#include "features/seller/products/editor/product_editor_view.h"
#include "features/seller/products/editor/steps/digital_step_texts.h"
#include "features/seller/products/editor/steps/editor_digital_body.h"
#include "fake_platform.h"
#include "sandbox_server.h"
#include "screen_driver.h"
#include "seller/sandbox_catalogue.h"
#include "wait_until.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <memory>

namespace {
const char kDigitalBodySeller[] = "09120000002";
const qint64 kDigitalBodyBook = 7007; // digital, one file of 48234567 bytes, limit 5
const QString kDigitalRefusal = QStringLiteral("این نوع فایل پذیرفته نمی‌شود؛ اسکریپت، HTML، SVG و فایل‌های اجرایی مجاز نیستند.");

// The editor and its digital body over a page in a window, where the toasts show; the
// picker answers with files written into a folder of the test's own.
struct DigitalBodyPage : SampleScreen {
    QTemporaryDir folder;
    int picks = 0;

    DigitalBodyPage()
    {
        customer->signIn(QString::fromLatin1(kDigitalBodySeller), true);
        picker()->whilePicking = [this] { ++picks; };
        server.clearRequests();
    }
    bool open() { return show("Item {}", QSize(1280, 860)); }
    FakeFilePickerService *picker() { return static_cast<FakeFilePickerService *>(customer->scope().platform()->filePicker()); }
    // The shop's options with the digital section changed.
    void digitalOptions(bool allowed, int maxMb)
    {
        SandboxJson options = SandboxCatalogue::formOptions(server, kDigitalBodySeller);
        options["digital"] = {{"allowed", allowed}, {"max_upload_mb", maxMb}};
        server.script("GET", QStringLiteral("/seller/products/form-options"), SandboxResponse::envelope(options), 20);
    }
    // A file of the folder, picked next.
    QString pickNext(const QString &name, const QByteArray &content)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qWarning("the file was not written");
        file.close();
        picker()->next = {PickedFile{path, name, QString(), content.size()}};
        return path;
    }
    // A file of `bytes` bytes without writing them (a sparse file).
    void pickSized(const QString &name, qint64 bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes))
            qWarning("the file was not made");
        picker()->next = {PickedFile{path, name, QString(), bytes}};
    }
    std::unique_ptr<ProductEditorView> editor(qint64 id)
    {
        auto view = std::make_unique<ProductEditorView>();
        view->setProductId(int(id));
        view->setPage(qobject_cast<QQuickItem *>(root()));
        view->attachToScope(&customer->scope());
        if (!waitUntil([&] { return view->status() != u"loading"; }))
            qWarning("the editor did not load");
        return view;
    }
    static std::unique_ptr<EditorDigitalBody> body(ProductEditorView &view)
    {
        auto body = std::make_unique<EditorDigitalBody>();
        body->setEditor(&view);
        return body;
    }
    QList<SandboxRequest> uploads() const { return server.requestsTo("POST", QStringLiteral("/seller/products/files")); }
};

QStringList digitalBodyStepNames(const ProductEditorView &view)
{
    QStringList out;
    for (const QVariant &step : view.steps())
        out.append(step.toMap().value(QStringLiteral("name")).toString());
    return out;
}

QVariantMap digitalBodyRow(const EditorDigitalBody &body, int index)
{
    return body.rows().value(index).toMap();
}
} // namespace

class TestEditorDigitalBody : public QObject {
    Q_OBJECT
private slots:
    // One multipart part "file" with the file's name and bytes, nothing else and no
    // idempotency key. While the answer is held the line names the file and the
    // progress has reached the whole, the button's second press picks nothing; the
    // answer adds a row after the saved one, which the next save sends with its path.
    void anUploadSendsTheFileAndAddsARow()
    {
        DigitalBodyPage f;
        QVERIFY(f.open());
        auto view = f.editor(kDigitalBodyBook);
        auto body = f.body(*view);
        QCOMPARE(body->rows().size(), 1);
        QCOMPARE(digitalBodyRow(*body, 0).value(QStringLiteral("fileLine")).toString(),
                 QStringLiteral("akasi-ba-mobile.mp3 · ۴۶٫۰ مگابایت"));
        QCOMPARE(body->note(), DigitalStepTexts::note(200));

        const QByteArray content = QByteArray("%PDF-1.7\n") + QByteArray(70000, 'x');
        f.pickNext(QStringLiteral("guide.2024.pdf"), content);
        f.server.script("POST", QStringLiteral("/seller/products/files"), SandboxResponse::fromRoutes().held());
        body->upload();
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(body->uploading());
        QCOMPARE(body->uploadLine(), QStringLiteral("در حال بارگذاری guide.2024.pdf"));
        QVERIFY(waitUntil([&] { return body->progress() == 1.0; }));
        body->upload();
        QCOMPARE(f.picks, 1);

        const QList<SandboxRequest> sent = f.uploads();
        QCOMPARE(sent.size(), 1);
        const QList<SandboxPart> parts = sandboxMultipart(sent.first());
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.first().name, QStringLiteral("file"));
        QVERIFY(parts.first().isFile);
        QCOMPARE(parts.first().fileName, QStringLiteral("guide.2024.pdf"));
        QCOMPARE(parts.first().type, QByteArray("application/pdf"));
        QCOMPARE(parts.first().content, content);
        QVERIFY(sent.first().header("idempotency-key").isEmpty());

        QVERIFY(f.server.releaseOne());
        QVERIFY(waitUntil([&] { return !body->uploading(); }));
        QCOMPARE(body->uploadLine(), QString());
        QCOMPARE(body->rows().size(), 2);
        const SpDigitalFile &added = view->form()->files.at(1);
        QVERIFY(added.path && added.path->endsWith(u"/guide.2024.pdf"));
        QCOMPARE(added.name, QStringLiteral("guide.2024.pdf"));
        QCOMPARE(added.size, std::optional<qint64>(content.size()));
        QCOMPARE(added.id, std::nullopt);
        QCOMPARE(digitalBodyRow(*body, 1).value(QStringLiteral("fileLine")).toString(),
                 QStringLiteral("guide.2024.pdf · ۶۸ کیلوبایت"));
        QVERIFY(view->draftWritePending());

        // The seller names it and leaves the limit empty: unlimited, sent as none.
        body->setName(added.uid, QStringLiteral("راهنمای عکاسی"));
        body->setDownloadLimit(added.uid, QVariant::fromValue(nullptr));
        view->setPage(nullptr); // the save's outcome sheet would wait for the seller
        awaitTask(view->save(QStringLiteral("published")));
        const QList<SandboxRequest> saves = f.server.requestsTo("PUT", QStringLiteral("/seller/products/7007"));
        QCOMPARE(saves.size(), 1);
        const SandboxJson files = saves.first().json()["files"];
        QCOMPARE(files.size(), size_t(2));
        QCOMPARE(files[1]["name"], SandboxJson("راهنمای عکاسی"));
        QCOMPARE(files[1]["path"], SandboxJson(added.path->toStdString()));
        QVERIFY(files[1]["download_limit"].is_null());
        QCOMPARE(files[0]["download_limit"], SandboxJson(5));
    }

    // Scripts, programs, web pages and SVG pictures are refused with the server's
    // message: no row is added. A row left without a file still blocks the save on its
    // own card, and the digital step opens.
    void refusedFilesAddNoRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("shell script") << "install.sh" << QByteArray("#!/bin/sh\necho hi\n");
        QTest::newRow("batch file") << "setup.bat" << QByteArray("@echo off\n");
        QTest::newRow("program") << "player.exe" << QByteArray("MZ\x90\x00", 4);
        QTest::newRow("PHP") << "index.php" << QByteArray("<?php echo 1; ?>");
        QTest::newRow("Python") << "tool.py" << QByteArray("print(1)\n");
        QTest::newRow("web page") << "page.html" << QByteArray("<!DOCTYPE html><p>hi</p>");
        QTest::newRow("SVG picture") << "logo.svg" << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>");
        QTest::newRow("SVG under another name") << "cover.dat" << QByteArray("<?xml version='1.0'?><svg/>");
    }
    void refusedFilesAddNoRow()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        DigitalBodyPage f;
        QVERIFY(f.open());
        auto view = f.editor(kDigitalBodyBook);
        auto body = f.body(*view);
        view->edit([](SpProductForm &form) {
            SpDigitalFile pending;
            pending.name = QStringLiteral("فصل دوم");
            form.files.append(pending);
        });
        f.pickNext(name, content);
        awaitTask(body->uploadTask());
        QCOMPARE(f.uploads().size(), 1);
        QVERIFY(waitUntil([&] { return f.toast() == kDigitalRefusal; }));
        QVERIFY(!body->uploading());
        QCOMPARE(view->form()->files.size(), 2);
        QCOMPARE(view->form()->files.at(1).path, std::nullopt);

        view->goTo(QStringLiteral("seo"));
        awaitTask(view->save(QStringLiteral("published")));
        QCOMPARE(f.server.requestsTo("PUT", QStringLiteral("/seller/products/7007")).size(), 0);
        QCOMPARE(view->currentStep(), QStringLiteral("digital"));
        QCOMPARE(digitalBodyRow(*body, 1).value(QStringLiteral("pathError")).toString(),
                 QStringLiteral("فایل این ردیف بارگذاری نشده است."));
        QVERIFY(digitalBodyRow(*body, 1).value(QStringLiteral("hasErrors")).toBool());
        QVERIFY(!digitalBodyRow(*body, 0).value(QStringLiteral("hasErrors")).toBool());
        QCOMPARE(digitalBodyRow(*body, 1).value(QStringLiteral("fileLine")).toString(), QStringLiteral("بدون فایل · —"));
    }

    // The shop's limit of 1 megabyte: exactly 1048576 bytes go up, one byte more is
    // refused with the limit in Persian digits before any request.
    void theUploadLimitOfTheOptions_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("uploads");
        QTest::newRow("exactly the limit") << qint64(1048576) << 1;
        QTest::newRow("one byte more") << qint64(1048577) << 0;
    }
    void theUploadLimitOfTheOptions()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, uploads);
        DigitalBodyPage f;
        QVERIFY(f.open());
        f.digitalOptions(true, 1);
        auto view = f.editor(kDigitalBodyBook);
        auto body = f.body(*view);
        QCOMPARE(body->note(), DigitalStepTexts::note(1));
        f.pickSized(QStringLiteral("audio.mp3"), bytes);
        awaitTask(body->uploadTask());
        QCOMPARE(f.uploads().size(), uploads);
        QCOMPARE(view->form()->files.size(), 1 + uploads);
        if (uploads == 0)
            QVERIFY(waitUntil([&] { return f.toast() == QStringLiteral("حجم فایل بیش از ۱ مگابایت است."); }));
        else
            QCOMPARE(view->form()->files.last().size, std::optional<qint64>(bytes));
    }

    // A picker that fails tells so; a cancelled one does nothing at all.
    void thePickerFailingOrCancelled()
    {
        DigitalBodyPage f;
        QVERIFY(f.open());
        auto view = f.editor(kDigitalBodyBook);
        auto body = f.body(*view);
        f.picker()->next = {};
        awaitTask(body->uploadTask());
        CustomerTestScope::settle(50);
        QCOMPARE(f.toast(), QString());
        QCOMPARE(f.picks, 1);

        f.picker()->whilePicking = [] { throw std::runtime_error("the panel could not open"); };
        awaitTask(body->uploadTask());
        QVERIFY(waitUntil([&] { return f.toast() == DigitalStepTexts::pickFailed(); }));
        QVERIFY(!body->uploading());
        QCOMPARE(f.uploads().size(), 0);
        QCOMPARE(view->form()->files.size(), 1);
    }

    // The step goes while the answer is held: the answer changes nothing.
    void anAnswerAfterTheStepWentIsDropped()
    {
        DigitalBodyPage f;
        QVERIFY(f.open());
        auto view = f.editor(kDigitalBodyBook);
        auto body = f.body(*view);
        f.pickNext(QStringLiteral("late.pdf"), QByteArray("%PDF-1.4 late"));
        f.server.script("POST", QStringLiteral("/seller/products/files"), SandboxResponse::fromRoutes().held());
        body->upload();
        QVERIFY(f.server.waitForHeld(1));
        body.reset();
        const int sentBefore = f.server.answersSent();
        QVERIFY(f.server.releaseOne());
        QVERIFY(f.server.waitForAnswers(sentBefore + 1));
        CustomerTestScope::settle(100);
        QCOMPARE(view->form()->files.size(), 1);
        QVERIFY(!view->draftWritePending());
    }

    // A shop that may not sell digital products: the digital book keeps its step and
    // can be switched off, which takes the step from the list and shows the last step;
    // it cannot be switched on again. A product that is not digital has no such step.
    void aShopWithoutDigitalProducts()
    {
        DigitalBodyPage f;
        QVERIFY(f.open());
        f.digitalOptions(false, 200);
        auto view = f.editor(kDigitalBodyBook);
        auto body = f.body(*view);
        QVERIFY(digitalBodyStepNames(*view).contains(QStringLiteral("digital")));
        view->goTo(QStringLiteral("digital"));
        QVERIFY(body->switchEnabled());
        body->setDigital(false);
        QVERIFY(!view->form()->isDigital);
        QVERIFY(!digitalBodyStepNames(*view).contains(QStringLiteral("digital")));
        QCOMPARE(view->currentStep(), QStringLiteral("seo"));
        QVERIFY(!body->switchEnabled());
        body->setDigital(true);
        QVERIFY(!view->form()->isDigital);
        // The rows stay on the form, but a product that is not digital sends none.
        QCOMPARE(view->form()->files.size(), 1);
        QVERIFY(view->form()->toRequest()["files"].empty());

        auto other = f.editor(7001);
        QVERIFY(!digitalBodyStepNames(*other).contains(QStringLiteral("digital")));
    }
};

KELVARO_TEST(TestEditorDigitalBody)
#include "test_editor_digital_body.moc"

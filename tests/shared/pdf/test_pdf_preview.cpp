// The document page opened by showPdfPreview, loaded offscreen: progress while the
// document builds, its pages at most 720 wide, the error view with a retry that builds
// again, a document that cannot be shown, printing, the private copy made for saving
// and its removal when the page closes.
#include "kelvaro_test.h"

#include "await_task.h"
#include "documents/sample_documents.h"
#include "fake_platform.h"
#include "qml_harness.h"
#include "screenshots.h"
#include "core/api/api_exception.h"
#include "core/platform/platform_registry.h"
#include "core/scope/scope.h"
#include "core/theme/theme.h"
#include "shared/pdf/pdf_builders.h"
#include "shared/pdf/pdf_preview.h"
#include "shared/pdf/pdf_texts.h"

#include <QCoroSignal>
#include <QDialog>
#include <QTimer>
#include <QFileInfo>
#include <QQuickItem>

namespace {
// Holds builds back until the test lets them finish.
class Gate : public QObject {
    Q_OBJECT
public:
    void open() { emit opened(); }
signals:
    void opened();
};

QCoro::Task<QByteArray> gatedBuild(QPointer<Gate> gate, JsonValue document)
{
    if (gate)
        co_await qCoro(gate.data(), &Gate::opened);
    co_return co_await buildOrderInvoicePdf(std::move(document));
}

QCoro::Task<QByteArray> failingBuild()
{
    throw ApiException::ofCode(QStringLiteral("network"));
    co_return QByteArray();
}

QCoro::Task<QByteArray> fixedBytes(QByteArray bytes)
{
    co_return bytes;
}

QQuickItem *visibleItem(QmlHarness &h, const QString &name)
{
    QQuickItem *item = h.item(name);
    return item && item->isVisible() ? item : nullptr;
}

const char *kHost = "PdfPreviewHost {}";
} // namespace

class TestPdfPreview : public QObject {
    Q_OBJECT
private slots:
    void showsProgressThenThePages()
    {
        QmlHarness h;
        QVERIFY(h.load(kHost, QSize(1280, 800)));
        Gate gate;
        int builds = 0;
        QPointer<Gate> g(&gate);
        const JsonValue document = SampleDocuments::orderInvoice(QStringLiteral("ZD-140309-8841"));
        ShopPdfViewerController *page = pdfPreviewProvider(h.scope())->open(
            [&builds, g, document] {
                ++builds;
                return gatedBuild(g, document);
            },
            QStringLiteral("invoice ZD-۱۴۰۳۰۹-۸۸۴۱"), QStringLiteral("فاکتور سفارش"), PdfPageFormat::a4());
        h.settle();
        QCOMPARE(page->fileName(), QStringLiteral("invoice-ZD-140309-8841.pdf"));
        QVERIFY(visibleItem(h, QStringLiteral("pdfProgress")));
        QVERIFY(!visibleItem(h, QStringLiteral("pdfPrint")));
        QCOMPARE(h.find(QStringLiteral("appBarTitle"))->property("text").toString(), QStringLiteral("فاکتور سفارش"));

        gate.open();
        QTRY_COMPARE(page->status(), QStringLiteral("shown"));
        QVERIFY(page->pageCount() >= 2);
        QTRY_VERIFY(visibleItem(h, QStringLiteral("pdfPage1")));
        QQuickItem *first = h.item(QStringLiteral("pdfPage0"));
        QCOMPARE(first->width(), 720.0);
        QVERIFY(qAbs(first->height() / first->width() - 841.89 / 595.28) < 0.01);
        QTRY_VERIFY(!visibleItem(h, QStringLiteral("pdfProgress")));
        Screenshots::save(h.window(), QStringLiteral("pdf-preview-1280-light"), 300);

        // Printing hands the same bytes and the cleaned name to the print service.
        h.click(visibleItem(h, QStringLiteral("pdfPrint")));
        auto *printing = static_cast<FakePrintingService *>(h.registry().printing());
        QCOMPARE(printing->printed.size(), 1);
        QCOMPARE(printing->printed[0].first, QStringLiteral("invoice-ZD-140309-8841.pdf"));
        QCOMPARE(printing->printed[0].second, page->bytes());
        QCOMPARE(builds, 1);
        QVERIFY2(h.warnings().isEmpty(), qPrintable(h.warnings().join(QLatin1Char('\n'))));
    }

    void failedBuildOffersARetryThatBuildsAgain()
    {
        QmlHarness h;
        QVERIFY(h.load(kHost, QSize(800, 700)));
        int builds = 0;
        ShopPdfViewerController *page = pdfPreviewProvider(h.scope())->open(
            [&builds]() -> QCoro::Task<QByteArray> {
                if (++builds == 1)
                    return failingBuild();
                JsonValue empty = JsonValue::object();
                return buildPayoutReceiptPdf(std::move(empty));
            },
            QStringLiteral("payout-receipt-12"), QStringLiteral("رسید تسویه"), PdfPageFormat::a4());
        QTRY_VERIFY(visibleItem(h, QStringLiteral("pdfError")));
        QCOMPARE(page->error().value(QStringLiteral("code")).toString(), QStringLiteral("network"));
        QVERIFY(!page->displayFailed());
        Screenshots::save(h.window(), QStringLiteral("pdf-preview-800-error"), 200);
        page->retry();
        QTRY_COMPARE(page->status(), QStringLiteral("shown"));
        QCOMPARE(builds, 2);
        QVERIFY(!visibleItem(h, QStringLiteral("pdfError")));
    }

    void bytesThatCannotBeShown()
    {
        QmlHarness h;
        QVERIFY(h.load(kHost, QSize(800, 700)));
        ShopPdfViewerController *page = pdfPreviewProvider(h.scope())->open(
            [] { return fixedBytes(QByteArrayLiteral("%PDF-1.4 not really")); }, QStringLiteral("x"),
            QStringLiteral("سند"), PdfPageFormat::a4());
        QTRY_COMPARE(page->status(), QStringLiteral("failed"));
        QVERIFY(page->displayFailed());
        QCOMPARE(h.item(QStringLiteral("pdfError"))->property("message").toString(), PdfTexts::displayFailed());
    }

    // Saving makes a copy in a private folder, hands it to the share service and
    // copies the saved path; closing the page (Esc, the back button or the
    // controller) removes the copy and ends the caller's wait.
    void savedCopyIsPrivateAndGoesWithThePage_data()
    {
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("Esc") << "escape";
        QTest::newRow("back button") << "back";
        QTest::newRow("controller") << "controller";
    }
    void savedCopyIsPrivateAndGoesWithThePage()
    {
        QFETCH(QString, closeBy);
        QmlHarness h;
        QVERIFY(h.load(kHost, QSize(1280, 800)));
        bool ended = false;
        auto wait = [&]() -> QCoro::Task<void> {
            PdfBuildCallback build = [] { return buildPackingSlipPdf(JsonValue::object()); };
            QString name = QStringLiteral("packing-slip-۷۷");
            QString title = QStringLiteral("برگهٔ بسته‌بندی");
            co_await showPdfPreview(h.scope(), std::move(build), std::move(name), std::move(title));
            ended = true;
        };
        QCoro::Task<void> waiting = wait();
        QTRY_COMPARE(pdfPreviewProvider(h.scope())->pages().size(), 1);
        auto *page = qobject_cast<ShopPdfViewerController *>(pdfPreviewProvider(h.scope())->pages().first());
        QTRY_COMPARE(page->status(), QStringLiteral("shown"));
        QCOMPARE(page->pageSize(0).toSize(), QSize(420, 595));

        const QString saved = page->share();
        auto *sharing = static_cast<FakeSharingService *>(h.registry().sharing());
        QCOMPARE(sharing->files.size(), 1);
        QCOMPARE(saved, sharing->files.first());
        QCOMPARE(sharing->texts, QStringList{saved});
        const QFileInfo copy(page->temporaryPath());
        QCOMPARE(copy.fileName(), QStringLiteral("packing-slip-77.pdf"));
        QVERIFY(copy.exists());
        const QFileInfo folder(copy.absolutePath());
        QCOMPARE(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
                                         QFileDevice::ExeOther | QFileDevice::ExeGroup),
                 QFileDevice::Permissions());
        // A second save reuses the copy.
        page->share();
        QCOMPARE(sharing->files.size(), 2);
        QCOMPARE(sharing->files[1], saved);

        QVERIFY(!ended);
        QTRY_VERIFY(visibleItem(h, QStringLiteral("pdfPages")));
        if (closeBy == u"escape") {
            QTRY_VERIFY(h.item(QStringLiteral("pdfPages"))->hasActiveFocus());
            h.key(Qt::Key_Escape);
        } else if (closeBy == u"back") {
            QQuickItem *back = visibleItem(h, QStringLiteral("appBarBack"));
            QVERIFY(back);
            h.click(back);
        } else {
            page->close();
        }
        QTRY_COMPARE(pdfPreviewProvider(h.scope())->pages().size(), 0);
        QVERIFY(!QFileInfo::exists(copy.absoluteFilePath()));
        QVERIFY(!QFileInfo::exists(folder.absoluteFilePath()));
        QTRY_VERIFY(ended);
        QVERIFY2(h.warnings().isEmpty(), qPrintable(h.warnings().join(QLatin1Char('\n'))));
    }

    // The system's print and Save As dialogs are windows of their own, and the window
    // beneath is left without the keyboard when one closes (a modal window of this
    // program stands in for them): the page takes it back, so Esc closes the page
    // without a click.
    void escClosesThePageAfterASystemDialog_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("print") << "pdfPrint";
        QTest::newRow("save a copy") << "pdfShare";
    }
    void escClosesThePageAfterASystemDialog()
    {
        QFETCH(QString, action);
        QmlHarness h;
        QVERIFY(h.load(kHost, QSize(1280, 800)));
        h.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(h.window()));
        bool dialogShown = false;
        auto dialog = [&dialogShown] {
            QDialog window;
            window.setModal(true);
            QTimer::singleShot(50, &window, [&] {
                dialogShown = window.isVisible();
                window.reject();
            });
            window.exec();
        };
        static_cast<FakePrintingService *>(h.registry().printing())->dialog = dialog;
        static_cast<FakeSharingService *>(h.registry().sharing())->dialog = dialog;
        pdfPreviewProvider(h.scope())->open([] { return buildPackingSlipPdf(JsonValue::object()); },
                                            QStringLiteral("packing-slip"), QStringLiteral("برگهٔ بسته‌بندی"),
                                            PdfPageFormat::a5());
        QTRY_VERIFY(visibleItem(h, action));
        QTRY_VERIFY(h.item(QStringLiteral("pdfPages"))->hasActiveFocus());
        h.settle(200);
        h.click(visibleItem(h, action));
        QVERIFY(dialogShown);
        QTRY_VERIFY(h.item(QStringLiteral("pdfPages"))->hasActiveFocus());
        h.key(Qt::Key_Escape);
        QTRY_COMPARE(pdfPreviewProvider(h.scope())->pages().size(), 0);
    }

    // A build that finishes after the page was closed changes nothing.
    void lateBuildAfterCloseIsDropped()
    {
        QmlHarness h;
        QVERIFY(h.load(kHost, QSize(800, 600)));
        Gate gate;
        QPointer<Gate> g(&gate);
        QPointer<ShopPdfViewerController> page = pdfPreviewProvider(h.scope())->open(
            [g] { return gatedBuild(g, JsonValue::object()); }, QStringLiteral("a"), QStringLiteral("b"),
            PdfPageFormat::a4());
        h.settle();
        page->close();
        gate.open();
        h.settle(100);
        QVERIFY(!page || page->status() == QStringLiteral("pending"));
        QCOMPARE(pdfPreviewProvider(h.scope())->pages().size(), 0);
    }

    void picturesInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::newRow("light 1280") << false << 1280;
        QTest::newRow("dark 1280") << true << 1280;
        QTest::newRow("light 800") << false << 800;
        QTest::newRow("dark 800") << true << 800;
    }
    void picturesInBothThemes()
    {
        if (!Screenshots::wanted())
            QSKIP("pictures only when KELVARO_SCREENSHOT_DIR is set");
        QFETCH(bool, dark);
        QFETCH(int, width);
        QmlHarness h;
        themeProvider(h.scope())->setMode(dark ? Theme::Dark : Theme::Light);
        QVERIFY(h.load(kHost, QSize(width, 800)));
        const JsonValue document = SampleDocuments::packingSlip(QStringLiteral("ZD-140308-8702-1"));
        ShopPdfViewerController *page = pdfPreviewProvider(h.scope())->open(
            [document] { return buildPackingSlipPdf(document); }, QStringLiteral("packing-slip-ZD-140308-8702-1"),
            QStringLiteral("برگهٔ بسته‌بندی"), PdfPageFormat::a5());
        QTRY_COMPARE(page->status(), QStringLiteral("shown"));
        QTRY_VERIFY(visibleItem(h, QStringLiteral("pdfPage0")));
        // The first page drawn, then a frame for it to reach the window.
        QTRY_VERIFY_WITH_TIMEOUT(h.item(QStringLiteral("shopPdfViewerScreen"))->property("renderedPages").toInt() >= 1, 10000);
        Screenshots::save(h.window(), QStringLiteral("pdf-preview-%1-%2").arg(width).arg(dark ? "dark" : "light"), 300);
    }
};

KELVARO_TEST(TestPdfPreview)
#include "test_pdf_preview.moc"

// Figures of the printable documents, printed, never asserted: building the order
// invoice of 150 items with the document kit, beside a bare QPdfWriter that draws the
// same texts line by line without any layout (the floor of what the writer itself
// costs). The pages of both documents are counted, and the kit's time is also given
// per page.
// Runs only when KELVARO_BENCHMARK=1 (tools/pdf_benchmark.sh); not run by ctest.
#include "kelvaro_test.h"

#include "await_task.h"
#include "documents/sample_documents.h"
#include "shared/pdf/pdf_builders.h"
#include "shared/pdf/pdf_kit.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>

namespace {
double medianMs(QList<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.at(samples.size() / 2);
}

// The pages of a PDF document, as QtPdf reads them back.
int pdfPageCount(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    return pdf.pageCount();
}

// Every text of the invoice's items drawn one line after another onto A4 pages.
QByteArray bareWriter(const JsonValue &document, const QString &family)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    QFont font(family);
    font.setPointSizeF(8.5);
    painter.setFont(font);
    double y = 40;
    for (const auto &item : document["items"]) {
        const QString line = QString::fromStdString(item["name"].get<std::string>()) + QStringLiteral("  ") +
                             QString::number(item["total"].get<qint64>());
        if (y > 800) {
            writer.newPage();
            y = 40;
        }
        painter.drawText(QRectF(30, y, 535, 40), Qt::AlignRight | Qt::TextWordWrap, line);
        y += 44;
    }
    painter.end();
    return bytes;
}
} // namespace

class PdfBenchmark : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("KELVARO_BENCHMARK") != u"1")
            QSKIP("a benchmark: run tools/pdf_benchmark.sh");
    }

    void invoiceOf150Items()
    {
        JsonValue document = SampleDocuments::orderInvoice(QStringLiteral("ZD-140309-8841"));
        document["items"] = SampleDocuments::longItemList(150, true);
        const ShopPdfKit kit = awaitTask(ShopPdfKit::load());

        // Warm up: fonts, glyph caches.
        const QByteArray first = awaitTask(buildOrderInvoicePdf(document));
        const QByteArray firstBare = bareWriter(document, kit.fonts.regular.family);
        const int pages = pdfPageCount(first);
        const int barePages = pdfPageCount(firstBare);
        QVERIFY(pages > 0 && barePages > 0);

        QList<double> kitRuns, bareRuns;
        QElapsedTimer timer;
        for (int round = 0; round < 15; ++round) {
            timer.start();
            const QByteArray bytes = awaitTask(buildOrderInvoicePdf(document));
            kitRuns.append(double(timer.nsecsElapsed()) / 1e6);
            timer.start();
            const QByteArray bare = bareWriter(document, kit.fonts.regular.family);
            bareRuns.append(double(timer.nsecsElapsed()) / 1e6);
            QVERIFY(!bytes.isEmpty() && !bare.isEmpty());
        }
        const double kitMs = medianMs(kitRuns);
        const double bareMs = medianMs(bareRuns);
        std::printf("order invoice of %d items: %d pages, %lld bytes (the bare writer's: %d pages)\n",
                    int(document["items"].size()), pages, qint64(first.size()), barePages);
        std::printf("%-46s median %8.1f ms (%.1f ms a page)\n", "document kit (layout, tables, headers)", kitMs,
                    kitMs / pages);
        std::printf("%-46s median %8.1f ms (%.1f ms a page)\n", "bare QPdfWriter, same texts, no layout", bareMs,
                    bareMs / barePages);
        std::printf("ratio kit / bare: %.2f   aim: under 15 ms a page on one core (150 ms for ten pages)\n",
                    kitMs / bareMs);
        std::fflush(stdout);
    }
};

KELVARO_TEST(PdfBenchmark)
#include "test_pdf_benchmark.moc"

// The page-break and line-break rules of the document kit: a heading goes over with
// the first rows of its table, totals with the last rows, and lines break only
// between words (a word too wide for its cell makes the text smaller instead).
// Page fixtures are measured with the kit's own blocks, so that each case stands
// exactly where the rule matters, and read back from the produced PDF.
#include "kelvaro_test.h"

#include "await_task.h"
#include "pdf_test_support.h"
#include "shared/pdf/pdf_kit.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

using namespace PdfCheck;

namespace {
const QString kHeading = QStringLiteral("HEADING-ITEMS");
const QString kTotal = QStringLiteral("TOTAL-LINE");

QString rowLabel(int i)
{
    return QStringLiteral("row-%1").arg(i, 3, 10, QLatin1Char('0'));
}

struct RulesPage {
    ShopPdfKit kit = awaitTask(ShopPdfKit::load());
    ShopPdfHeader header;
    ShopPdfRenderOptions options;
    double width = 0;

    RulesPage()
    {
        header.title = QStringLiteral("سند آزمایشی");
        header.issuer = QStringLiteral("کلوارو");
        width = options.page.size.width() - options.page.margin.horizontal();
    }
    // The room for content on page 1, under its header and over its footer.
    double roomOnFirstPage() const
    {
        PdfLayout::Document doc = kit.document({kit.space(1)}, header, options);
        return options.page.size.height() - options.page.margin.vertical() - doc.header(1)->heightFor(width)
               - doc.footer(1, 1)->heightFor(width);
    }
    ShopPdfKit::Block table(int rows) const
    {
        QList<QStringList> body;
        for (int i = 1; i <= rows; ++i)
            body.append({rowLabel(i), QStringLiteral("شرح کالا"), QStringLiteral("۱")});
        QMap<int, ShopPdfColumnWidth> widths;
        widths.insert(1, ShopPdfColumnWidth::flex(1));
        return kit.table(QSet<int>{0, 2}, {QStringLiteral("ردیف"), QStringLiteral("شرح"), QStringLiteral("تعداد")}, body,
                         widths);
    }
    double headerRowHeight() const { return table(0)->heightFor(width); }
    double rowHeight() const { return table(1)->heightFor(width) - headerRowHeight(); }
    ShopPdfKit::Block totals() const
    {
        return kit.summaryRow(nullptr, kit.totalsBox({{kTotal, QStringLiteral("۱۲٬۵۰۰ تومان"), true}}), 220);
    }
    Loaded render(std::vector<ShopPdfKit::Block> blocks) const
    {
        return load(kit.renderNow(std::move(blocks), header, options));
    }
};

// The page (from 0) whose text holds the needle, or -1.
int pageOf(const Loaded &pdf, const QString &needle)
{
    for (int p = 0; p < pdf.pages(); ++p)
        if (pageText(pdf, p).contains(needle))
            return p;
    return -1;
}
} // namespace

class TestPdfLayoutRules : public QObject {
    Q_OBJECT
private slots:
    // A heading at the foot of a page with room under it for no row, or for one row
    // only, goes over to the next page with the first two rows of its table.
    void aHeadingStaysWithTheFirstRows_data()
    {
        QTest::addColumn<int>("rowsWithRoom");
        QTest::newRow("no row fits under it") << 0;
        QTest::newRow("one row fits under it") << 1;
    }
    void aHeadingStaysWithTheFirstRows()
    {
        QFETCH(int, rowsWithRoom);
        RulesPage f;
        const ShopPdfKit::Block heading = f.kit.sectionTitle(kHeading);
        const double filler = f.roomOnFirstPage() - heading->heightFor(f.width) - f.headerRowHeight()
                              - (rowsWithRoom + 0.5) * f.rowHeight();
        const Loaded pdf = f.render({f.kit.space(filler), heading, f.table(20)});
        const int headingPage = pageOf(pdf, kHeading);
        QVERIFY(headingPage >= 0);
        QCOMPARE(pageOf(pdf, rowLabel(1)), headingPage);
        QCOMPARE(pageOf(pdf, rowLabel(2)), headingPage);
        savePages(pdf, QStringLiteral("rules-heading-%1").arg(rowsWithRoom));
    }

    // Totals that do not fit under a table that fills its page take the table's last
    // rows with them to the next page; a table too short to break goes over whole,
    // with its heading.
    void totalsStayWithTheLastRows_data()
    {
        QTest::addColumn<bool>("shortTable");
        QTest::newRow("a table that fills the page") << false;
        QTest::newRow("a short table under its heading") << true;
    }
    void totalsStayWithTheLastRows()
    {
        QFETCH(bool, shortTable);
        RulesPage f;
        const double room = f.roomOnFirstPage();
        std::vector<ShopPdfKit::Block> blocks;
        int rows = 0;
        if (shortTable) {
            rows = 3;
            const ShopPdfKit::Block heading = f.kit.sectionTitle(kHeading);
            const double used = heading->heightFor(f.width) + f.table(rows)->heightFor(f.width) + 10;
            blocks = {f.kit.space(room - used - 4), heading, f.table(rows)};
        } else {
            rows = int((room - f.headerRowHeight()) / f.rowHeight());
            blocks = {f.table(rows)};
        }
        blocks.push_back(f.kit.space(10));
        blocks.push_back(f.totals());
        const Loaded pdf = f.render(std::move(blocks));
        QCOMPARE(pdf.pages(), 2);
        const int totalsPage = pageOf(pdf, kTotal);
        QCOMPARE(totalsPage, 1);
        QCOMPARE(pageOf(pdf, rowLabel(rows)), totalsPage);
        QCOMPARE(pageOf(pdf, rowLabel(rows - 1)), totalsPage);
        if (shortTable) {
            QCOMPARE(pageOf(pdf, rowLabel(1)), totalsPage);
            QCOMPARE(pageOf(pdf, kHeading), totalsPage);
        } else {
            // The rest of the table stays where it was.
            QCOMPARE(pageOf(pdf, rowLabel(rows - 2)), 0);
        }
        savePages(pdf, QStringLiteral("rules-totals-%1").arg(shortTable ? "short" : "full"));
    }

    // Lines break between words only, whatever the width: set again with spaces, the
    // lines give the text back. An amount keeps its unit on its line where the cell
    // is wide enough for both.
    void linesBreakOnlyBetweenWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("lines"); // -1: any number
        // The quantity column of the sales invoice: 40 points less its padding.
        QTest::newRow("returned quantity") << QStringLiteral("(مرجوعی ۱)") << 30.0 << -1;
        QTest::newRow("item description") << QStringLiteral("گوشی موبایل پرتو مدل P301 — مشکی کد کالا: PRT-P301-BK") << 70.0 << -1;
        QTest::newRow("amount with room for its unit") << QStringLiteral("۱۸٬۶۹۰٬۰۰۰ تومان") << 80.0 << 1;
        QTest::newRow("amount without room for its unit") << QStringLiteral("۱۸٬۶۹۰٬۰۰۰ تومان") << 45.0 << 2;
    }
    void linesBreakOnlyBetweenWords()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(int, lines);
        RulesPage f;
        const ShopPdfKit::Block block = f.kit.text(text, PdfLayout::Align::Right, false, f.kit.style(false, false, 8.5));
        const QStringList set = PdfLayout::textLines(block, width);
        QVERIFY(!set.isEmpty());
        QCOMPARE(set.join(QLatin1Char(' ')), text.simplified());
        if (lines >= 0)
            QCOMPARE(set.size(), lines);
    }

    // A word wider than its cell is set smaller on one line, inside the cell, rather
    // than split between lines.
    void aWordWiderThanItsCellShrinks()
    {
        RulesPage f;
        const QString word = QStringLiteral("(مرجوعی");
        const PdfLayout::TextStyle style = f.kit.style(false, false, 8.5);
        const ShopPdfKit::Block block = f.kit.text(word, PdfLayout::Align::Center, false, style);
        const double width = block->naturalWidth() * 0.8;
        QCOMPARE(PdfLayout::textLines(block, width), QStringList{word});
        QVERIFY(PdfLayout::textSize(block, width) < style.size);
        QVERIFY(PdfLayout::textSize(block, width) >= style.size * 0.6);

        // Painted at 8 pixels a point, no ink falls outside the cell.
        const int scale = 8;
        const double height = block->heightFor(width);
        QImage picture(int((width + 20) * scale), int((height + 4) * scale), QImage::Format_ARGB32);
        // The kit measures at 72 dots per inch, a point a dot, as the PDF writer paints.
        picture.setDotsPerMeterX(2835);
        picture.setDotsPerMeterY(2835);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            painter.scale(scale, scale);
            block->paint(painter, QRectF(10, 2, width, height));
        }
        int left = picture.width(), right = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < 160) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY(right > left);
        QVERIFY2(left >= 10 * scale - 2 && right <= (10 + width) * scale + 2,
                 qPrintable(QStringLiteral("ink from %1 to %2, cell from %3 to %4")
                                .arg(left)
                                .arg(right)
                                .arg(10 * scale)
                                .arg((10 + width) * scale)));
    }

    // A box with no room for its corners (a border wider than the box, margins that
    // turn it inside out, no size) has square corners: its border is drawn as the
    // same box's with no radius.
    void aBoxWithNoRoomHasSquareCorners_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("borderWidth");
        QTest::addColumn<double>("margin");
        QTest::newRow("border wider than the box") << QSizeF(6, 4) << 10.0 << 0.0;
        QTest::newRow("margins wider than the box") << QSizeF(6, 4) << 2.0 << 5.0;
        QTest::newRow("no size") << QSizeF(0, 0) << 3.0 << 0.0;
    }
    void aBoxWithNoRoomHasSquareCorners()
    {
        QFETCH(QSizeF, size);
        QFETCH(double, borderWidth);
        QFETCH(double, margin);
        const auto picture = [&](double radius) {
            PdfLayout::BoxStyle style;
            style.borderWidth = borderWidth;
            style.borderColor = Qt::black;
            style.margin = PdfLayout::Edges::symmetric(margin, margin);
            style.radius(radius);
            const PdfLayout::BlockPtr block = PdfLayout::box(nullptr, style);
            QImage image(240, 240, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(8, 8);
            block->paint(painter, QRectF(QPointF(10, 10), size));
            return image;
        };
        QCOMPARE(picture(12), picture(0));
    }
};

KELVARO_TEST(TestPdfLayoutRules)
#include "test_pdf_layout_rules.moc"

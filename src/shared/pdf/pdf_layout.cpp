/*
 * Lays out a document as a tree of blocks and writes it as a PDF file. A block gives its height
 * for a width and paints itself into a rectangle; containers first divide their width among their
 * children, so widths pass down the tree and heights come back up. Pagination measures the
 * top-level blocks, moves or splits those that do not fit, and hands lists of blocks per page to
 * the painting pass. That pass measures again at the same width, so both must get the same
 * heights. Measuring is not read-only: texts and tables keep the result for the last width asked.
 */
#include "shared/pdf/pdf_layout.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <numeric>

namespace PdfLayout {

namespace {
// Slack in points for comparisons of sizes that are sums of doubles. With 100 points of room a
// block of 100.004 still fits and one of 100.02 does not, so a block that exactly fills a page is
// not pushed off it by rounding.
constexpr double kEpsilon = 0.01;

// Text is measured on a device of 72 dots per inch, the resolution the PDF writer
// paints at, so that a point is a device unit for both.
QPaintDevice *metricsDevice()
{
    // 72 dots per inch is 72 / 0.0254 = 2834.6 dots per metre, rounded up to 2835. The image is
    // static because text layouts keep the pointer to it for as long as they exist.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

// A corner's radius kept between 0 and half the box's shorter side; a box with no
// room (of no size, or turned inside out by margins or a border wider than it) has
// square corners.
QPainterPath roundedPath(const QRectF &r, double tl, double tr, double bl, double br)
{
    // The outer max keeps the limit from going negative, as std::clamp is undefined when its upper
    // bound lies below the lower one. A 40 by 10 box has the limit 5, so a radius of 8 becomes 5.
    const double limit = std::max(0.0, std::min(r.width(), r.height()) / 2);
    auto clampR = [limit](double v) { return std::clamp(v, 0.0, limit); };
    tl = clampR(tl);
    tr = clampR(tr);
    bl = clampR(bl);
    br = clampR(br);
    QPainterPath path;
    // The outline runs clockwise. Qt counts angles counter-clockwise from three o'clock, so each
    // arc starts at the angle where the edge before it ends (90, 0, 270, 180) and sweeps by -90.
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

// ------------------------------------------------------------------ text

class TextBlock : public Block {
public:
    TextBlock(QString text, TextStyle style, Align align, bool ltr)
        : m_text(std::move(text)), m_style(std::move(style)), m_align(align), m_ltr(ltr)
    {
        // QTextLayout breaks a line at the Unicode line separator, not at "\n". One character
        // replaces one, and every position used later (paragraphs, line starts, the cut of a
        // split) is an index into this changed text.
        m_text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    }

    double heightFor(double width) override
    {
        layoutAt(width);
        return m_height;
    }

    // Measured once and kept, since it depends on no width; -1 means not measured yet. Without
    // wrapping, each paragraph is one line and the widest of them counts.
    double naturalWidth() override
    {
        if (m_natural < 0) {
            QTextLayout layout(m_text, m_style.font(), metricsDevice());
            layout.setTextOption(option(QTextOption::NoWrap));
            layout.beginLayout();
            double widest = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(1e6);
                widest = std::max(widest, line.naturalTextWidth());
            }
            layout.endLayout();
            // Rounded up to a hundredth, plus half a point, so that a text set at exactly its
            // natural width does not wrap through a rounding difference. A widest line of 40.123
            // gives 40.13 + 0.5 = 40.63.
            m_natural = std::ceil(widest * 100) / 100 + 0.5;
        }
        return m_natural;
    }

    void paint(QPainter &painter, const QRectF &rect) override
    {
        layoutAt(rect.width());
        painter.save();
        painter.setPen(m_style.color);
        m_layout->draw(&painter, rect.topLeft());
        painter.restore();
    }

    // Counts the lines whose bottom edge lies within the room and cuts the text where the first
    // line that does not fit begins. Both parts are new blocks that set their lines afresh.
    std::optional<Split> split(double width, double available, bool pageTop) override
    {
        Q_UNUSED(pageTop);
        layoutAt(width);
        const int lines = m_layout->lineCount();
        int fit = 0;
        while (fit < lines && m_bottoms[fit] <= available + kEpsilon)
            ++fit;
        // A split with no head tells the caller that nothing fits here and that the block has to
        // wait for a page with more room.
        if (fit == 0)
            return Split{nullptr, nullptr};
        if (fit == lines)
            return Split{std::make_shared<TextBlock>(m_text, m_style, m_align, m_ltr), nullptr};
        const int cut = m_layout->lineAt(fit).textStart();
        // A separator left at the end would give the head an additional empty line and make it
        // taller than the room it was cut for. "a", separator, "b", cut before "b", leaves just
        // "a".
        QString head = m_text.left(cut);
        while (head.endsWith(QChar::LineSeparator))
            head.chop(1);
        return Split{std::make_shared<TextBlock>(head, m_style, m_align, m_ltr),
                     std::make_shared<TextBlock>(m_text.mid(cut), m_style, m_align, m_ltr)};
    }

    // The lines as they break at the width; trimming drops the spaces and the separator a line may
    // end with.
    QStringList lines(double width)
    {
        layoutAt(width);
        QStringList out;
        for (int i = 0; i < m_layout->lineCount(); ++i) {
            const QTextLine line = m_layout->lineAt(i);
            out.append(m_text.mid(line.textStart(), line.textLength()).trimmed());
        }
        return out;
    }

    // The size of the most reduced paragraph, as m_scale holds the smallest share; other
    // paragraphs of the same text may be set larger.
    double sizeAt(double width)
    {
        layoutAt(width);
        return m_style.size * m_scale;
    }

private:
    // The smallest a text shrinks to keep a word whole; a word that is wider still
    // breaks where it must.
    static constexpr double kSmallestScale = 0.6;

    // AlignAbsolute stops Qt from swapping left and right in right-to-left text, so Align::Right
    // means the right side in both directions. Design metrics keep the widths independent of the
    // rounding of a screen font.
    QTextOption option(QTextOption::WrapMode wrap) const
    {
        QTextOption option;
        Qt::Alignment a = Qt::AlignAbsolute;
        a |= m_align == Align::Right ? Qt::AlignRight : m_align == Align::Left ? Qt::AlignLeft : Qt::AlignHCenter;
        option.setAlignment(a);
        option.setTextDirection(m_ltr ? Qt::LeftToRight : Qt::RightToLeft);
        option.setWrapMode(wrap);
        option.setUseDesignMetrics(true);
        return option;
    }

    // The paragraphs of the text (its "\n" lines): where each begins and ends.
    QList<QPair<int, int>> paragraphs() const
    {
        // The loop runs one step past the last character to close the final paragraph, so an empty
        // text still gives one paragraph (0, 0) and the list is never empty. "ab", separator, "c"
        // gives (0, 2) and (3, 4); the separator belongs to neither.
        QList<QPair<int, int>> out;
        int from = 0;
        for (int i = 0; i <= m_text.size(); ++i) {
            if (i == m_text.size() || m_text.at(i) == QChar::LineSeparator) {
                out.append({from, i});
                from = i + 1;
            }
        }
        return out;
    }

    // Sets the text in lines at the width, each paragraph at its own share of the
    // letter size; gives, per paragraph, how much wider than the width its widest
    // line is (1 or less: it fits).
    QList<double> setLines(double width, const QList<double> &scales, QTextOption::WrapMode wrap)
    {
        // Builds a new layout on each call, because layoutAt may try several scales for one width.
        // Paragraphs at full size get no format range and keep the block's font. Leaves m_layout,
        // m_bottoms, m_height and m_scale matching the last try.
        const QList<QPair<int, int>> parts = paragraphs();
        m_layout = std::make_unique<QTextLayout>(m_text, m_style.font(), metricsDevice());
        m_layout->setTextOption(option(wrap));
        m_layout->setCacheEnabled(true);
        QList<QTextLayout::FormatRange> formats;
        for (qsizetype p = 0; p < parts.size(); ++p) {
            if (scales.at(p) >= 1)
                continue;
            QTextLayout::FormatRange range;
            range.start = parts.at(p).first;
            range.length = parts.at(p).second - parts.at(p).first;
            range.format.setFontPointSize(m_style.size * scales.at(p));
            formats.append(range);
        }
        m_layout->setFormats(formats);
        m_bottoms.clear();
        QList<double> over(parts.size(), 0);
        double y = 0;
        m_layout->beginLayout();
        for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
            line.setLineWidth(width);
            // The gap stands between lines only, not above the first or below the last: three
            // lines of 12 with a gap of 2 are 40 high.
            if (!m_bottoms.isEmpty())
                y += m_style.lineGap;
            line.setPosition(QPointF(0, y));
            y += line.height();
            m_bottoms.append(y);
            // A line belongs to the paragraph it starts in. The end is included so that an empty
            // paragraph, whose start and end are equal, also gets its line; the next paragraph
            // starts one further on, so no line counts twice.
            for (qsizetype p = 0; p < parts.size(); ++p)
                if (line.textStart() >= parts.at(p).first && line.textStart() <= parts.at(p).second)
                    over[p] = std::max(over[p], line.naturalTextWidth() / width);
        }
        m_layout->endLayout();
        m_height = y;
        // The smallest element exists because there is at least one paragraph.
        m_scale = *std::min_element(scales.cbegin(), scales.cend());
        return over;
    }

    // Sets the lines for a width unless the last layout was for the same one. Text and style do
    // not change after construction, so the width alone decides whether the kept layout still
    // holds. Everything that reads m_layout, m_bottoms, m_height or m_scale must call this first.
    void layoutAt(double width)
    {
        if (m_layout && std::abs(m_width - width) < 1e-6)
            return;
        m_width = width;
        // At least one point, since the measured widths are divided by it.
        const double room = std::max(1.0, width);
        // Lines break between words only. A line wider than the room holds a word that
        // does not fit: its paragraph gets smaller until the word does.
        QList<double> scales(paragraphs().size(), 1.0);
        QList<double> over = setLines(room, scales, QTextOption::WordWrap);
        const double tolerance = 1 + kEpsilon / room;
        for (int attempt = 0; attempt < 3; ++attempt) {
            bool changed = false;
            for (qsizetype p = 0; p < scales.size(); ++p) {
                if (over.at(p) > tolerance && scales.at(p) > kSmallestScale) {
                    // In a room of 100, a word of 130 has the ratio 1.3 and its paragraph goes to
                    // 1 / 1.3 * 0.995 = 0.765, which makes the word about 99.5 wide. The 0.995
                    // leaves a little spare, as letter widths need not shrink in exact proportion.
                    scales[p] = std::max(kSmallestScale, scales.at(p) / over.at(p) * 0.995);
                    changed = true;
                }
            }
            if (!changed)
                break;
            over = setLines(room, scales, QTextOption::WordWrap);
        }
        // The last resort, with the scales already reached: a word of 180 in a room of 100 stops
        // at the scale 0.6, is still 108 wide, and is broken inside. Words that fit keep breaking
        // at their boundaries.
        if (std::any_of(over.cbegin(), over.cend(), [tolerance](double o) { return o > tolerance; }))
            setLines(room, scales, QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    QString m_text;
    TextStyle m_style;
    Align m_align;
    bool m_ltr;
    double m_width = -1;
    double m_height = 0;
    double m_scale = 1;
    double m_natural = -1;
    std::unique_ptr<QTextLayout> m_layout;
    // The bottom edge of each line, measured from the top of the text with the gaps included; the
    // values rise, which lets split stop at the first one beyond the room.
    QList<double> m_bottoms;
};

// ------------------------------------------------------------------ space and column

class SpaceBlock : public Block {
public:
    SpaceBlock(double height, double width) : m_height(height), m_width(width) {}
    double heightFor(double) override { return m_height; }
    double naturalWidth() override { return m_width; }
    void paint(QPainter &, const QRectF &) override {}
    // Lets pagination look past gaps to the last block with content when it carries the end of a
    // page over.
    bool isSpace() const override { return true; }

private:
    double m_height;
    double m_width;
};

// Stacks its children at the full width, each as high as it needs. Paint repeats the measuring of
// heightFor, so the rectangle it gets has to have the width that was measured.
class ColumnBlock : public Block {
public:
    ColumnBlock(std::vector<BlockPtr> children, double spacing) : m_children(std::move(children)), m_spacing(spacing)
    {
        // A missing child is dropped before anything is measured and so leaves no double spacing
        // behind.
        std::erase(m_children, nullptr);
    }
    double heightFor(double width) override
    {
        double h = 0;
        for (const auto &c : m_children)
            h += c->heightFor(width);
        // One gap fewer than there are children. The size becomes a double before 1 is taken off,
        // and the max makes an empty column 0 high instead of minus one spacing.
        return h + m_spacing * std::max<double>(0, double(m_children.size()) - 1);
    }
    double naturalWidth() override
    {
        double w = 0;
        for (const auto &c : m_children)
            w = std::max(w, c->naturalWidth());
        return w;
    }
    void paint(QPainter &painter, const QRectF &rect) override
    {
        double y = rect.top();
        for (const auto &c : m_children) {
            const double h = c->heightFor(rect.width());
            c->paint(painter, QRectF(rect.left(), y, rect.width(), h));
            y += h + m_spacing;
        }
    }

private:
    std::vector<BlockPtr> m_children;
    double m_spacing;
};

// ------------------------------------------------------------------ box

class BoxBlock : public Block {
public:
    BoxBlock(BlockPtr child, BoxStyle style) : m_child(std::move(child)), m_style(std::move(style)) {}
    // The child is measured at the width left inside margin and padding, the same width that paint
    // derives from its rectangle. With margins of 5 and padding of 8 on both sides, a box of 200
    // leaves 174. Border and rules add no height, so the padding has to leave room for them.
    double heightFor(double width) override
    {
        const double inner = width - m_style.margin.horizontal() - m_style.padding.horizontal();
        return m_style.margin.vertical() + m_style.padding.vertical() + (m_child ? m_child->heightFor(inner) : 0);
    }
    double naturalWidth() override
    {
        return m_style.margin.horizontal() + m_style.padding.horizontal() + (m_child ? m_child->naturalWidth() : 0);
    }
    void paint(QPainter &painter, const QRectF &rect) override
    {
        const Edges &m = m_style.margin;
        const QRectF frame = rect.adjusted(m.left, m.top, -m.right, -m.bottom);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath path = roundedPath(frame, m_style.radiusTopLeft, m_style.radiusTopRight,
                                              m_style.radiusBottomLeft, m_style.radiusBottomRight);
        // The fill goes under the child and covers the frame inside the margin, not the margin
        // itself.
        if (m_style.fill)
            painter.fillPath(path, *m_style.fill);
        painter.restore();
        if (m_child) {
            const Edges &p = m_style.padding;
            const QRectF inner = frame.adjusted(p.left, p.top, -p.right, -p.bottom);
            // The child gets its own height at the top of the inner area, even when the box was
            // given a taller rectangle.
            m_child->paint(painter, QRectF(inner.left(), inner.top(), inner.width(), m_child->heightFor(inner.width())));
        }
        // The border and rules over the content, so that a filled strip inside
        // does not cover them.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_style.borderWidth > 0) {
            // A stroke lies half on either side of its path. Moving the path in by half the width
            // keeps the whole border inside the frame: a border of 2 runs 1 point inside, and a
            // radius of 6 becomes 5 to follow the fill. A radius of 0 turns negative here and
            // roundedPath brings it back to 0.
            const double half = m_style.borderWidth / 2;
            const QPainterPath border =
                roundedPath(frame.adjusted(half, half, -half, -half), m_style.radiusTopLeft - half,
                            m_style.radiusTopRight - half, m_style.radiusBottomLeft - half, m_style.radiusBottomRight - half);
            painter.strokePath(border, QPen(m_style.borderColor, m_style.borderWidth));
        }
        if (m_style.ruleTopWidth > 0)
            painter.fillRect(QRectF(frame.left(), frame.top(), frame.width(), m_style.ruleTopWidth), m_style.ruleColor);
        if (m_style.ruleBottomWidth > 0)
            painter.fillRect(QRectF(frame.left(), frame.bottom() - m_style.ruleBottomWidth, frame.width(),
                                    m_style.ruleBottomWidth),
                             m_style.ruleColor);
        painter.restore();
    }

private:
    BlockPtr m_child;
    BoxStyle m_style;
};

// ------------------------------------------------------------------ row

class RowBlock : public Block {
public:
    RowBlock(std::vector<RowItem> items, VAlign valign) : m_items(std::move(items)), m_valign(valign)
    {
        // An empty item becomes a block without height, so it keeps its place and its share of the
        // width, and the other methods need no null checks.
        for (auto &item : m_items)
            if (!item.block)
                item.block = space(0);
    }
    double heightFor(double width) override
    {
        const auto widths = widthsFor(width);
        double h = 0;
        for (size_t i = 0; i < m_items.size(); ++i)
            h = std::max(h, m_items[i].block->heightFor(widths[i]));
        return h;
    }
    double naturalWidth() override
    {
        double w = 0;
        for (auto &item : m_items)
            w += item.size == RowItem::Size::Fixed ? item.value : natural(item);
        return w;
    }
    void paint(QPainter &painter, const QRectF &rect) override
    {
        const auto widths = widthsFor(rect.width());
        // Items are placed from the right edge: in a row of 200, widths of 50 and 150 start at 150
        // and 0 from the left. When the widths do not fill the row, the free space is at the left.
        double x = rect.right();
        for (size_t i = 0; i < m_items.size(); ++i) {
            x -= widths[i];
            const double h = m_items[i].block->heightFor(widths[i]);
            const double y = m_valign == VAlign::Center ? rect.top() + (rect.height() - h) / 2 : rect.top();
            m_items[i].block->paint(painter, QRectF(x, y, widths[i], h));
        }
    }

private:
    // For a Natural item a positive value is an upper limit and 0 means no limit: a content width
    // of 120 with the value 80 gives 80. Flex items, which naturalWidth also asks about, are not
    // limited, as their value is a weight.
    static double natural(RowItem &item)
    {
        const double n = item.block->naturalWidth();
        return item.size == RowItem::Size::Natural && item.value > 0 ? std::min(n, item.value) : n;
    }
    // Fixed items take their width first, then natural ones, and flexible ones share what is left
    // by weight. In a row of 300 with 50 fixed, 80 natural and weights of 1 and 2, the remaining
    // 170 becomes 56.7 and 113.3.
    std::vector<double> widthsFor(double width)
    {
        std::vector<double> widths(m_items.size(), 0);
        double fixed = 0, naturals = 0, weights = 0;
        for (size_t i = 0; i < m_items.size(); ++i) {
            auto &item = m_items[i];
            if (item.size == RowItem::Size::Fixed) {
                widths[i] = item.value;
                fixed += item.value;
            } else if (item.size == RowItem::Size::Natural) {
                widths[i] = natural(item);
                naturals += widths[i];
            } else {
                weights += item.value;
            }
        }
        // Fixed widths are not reduced. Natural items that need more than the rest shrink in
        // proportion: 200 and 300 in a room of 250 become 100 and 150, which leaves the flexible
        // ones nothing.
        const double room = std::max(0.0, width - fixed);
        if (naturals > room && naturals > 0) {
            for (size_t i = 0; i < m_items.size(); ++i)
                if (m_items[i].size == RowItem::Size::Natural)
                    widths[i] *= room / naturals;
            naturals = room;
        }
        const double left = std::max(0.0, room - naturals);
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].size == RowItem::Size::Flex)
                widths[i] = weights > 0 ? left * m_items[i].value / weights : 0;
        return widths;
    }

    std::vector<RowItem> m_items;
    VAlign m_valign;
};

// ------------------------------------------------------------------ image, barcode, square

class ImageBlock : public Block {
public:
    ImageBlock(QImage image, double width, double height) : m_image(std::move(image)), m_width(width), m_height(height) {}
    double heightFor(double) override { return m_height; }
    double naturalWidth() override { return m_width; }
    void paint(QPainter &painter, const QRectF &rect) override
    {
        // A null image draws nothing but still takes up its size, so the layout around it stays
        // the same.
        if (m_image.isNull())
            return;
        // The image keeps its proportions inside the given size and is centred in the rectangle:
        // 400 by 200 pixels in a size of 100 by 100 are drawn as 100 by 50.
        QSizeF size = QSizeF(m_image.size()).scaled(QSizeF(m_width, m_height), Qt::KeepAspectRatio);
        const QRectF target(rect.left() + (rect.width() - size.width()) / 2, rect.top() + (rect.height() - size.height()) / 2,
                            size.width(), size.height());
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_image);
        painter.restore();
    }

private:
    QImage m_image;
    double m_width;
    double m_height;
};

// Draws a row of dark and light modules as vertical bars, with an optional caption below. All
// modules share the fixed width equally, so 95 modules over 190 points are 2 points each, and the
// bars are centred when the rectangle is wider.
class BarcodeBlock : public Block {
public:
    BarcodeBlock(std::vector<bool> modules, double width, double barHeight, BlockPtr caption, double captionGap)
        : m_modules(std::move(modules)), m_width(width), m_barHeight(barHeight), m_caption(std::move(caption)),
          m_captionGap(captionGap)
    {
    }
    double heightFor(double) override
    {
        return m_barHeight + (m_caption ? m_captionGap + m_caption->heightFor(m_width) : 0);
    }
    double naturalWidth() override { return m_width; }
    void paint(QPainter &painter, const QRectF &rect) override
    {
        const double left = rect.left() + (rect.width() - m_width) / 2;
        if (!m_modules.empty()) {
            const double module = m_width / double(m_modules.size());
            painter.save();
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            // Neighbouring dark modules are drawn as one rectangle, so that no seam can show
            // between them where antialiased edges meet. The index then jumps to the end of the
            // run.
            for (size_t i = 0; i < m_modules.size();) {
                if (!m_modules[i]) {
                    ++i;
                    continue;
                }
                size_t end = i;
                while (end < m_modules.size() && m_modules[end])
                    ++end;
                painter.drawRect(QRectF(left + double(i) * module, rect.top(), double(end - i) * module, m_barHeight));
                i = end;
            }
            painter.restore();
        }
        if (m_caption)
            m_caption->paint(painter, QRectF(left, rect.top() + m_barHeight + m_captionGap, m_width,
                                             m_caption->heightFor(m_width)));
    }

private:
    std::vector<bool> m_modules;
    double m_width;
    double m_barHeight;
    BlockPtr m_caption;
    double m_captionGap;
};

class CheckSquareBlock : public Block {
public:
    CheckSquareBlock(double side, double border, QColor color) : m_side(side), m_border(border), m_color(color) {}
    double heightFor(double) override { return m_side; }
    double naturalWidth() override { return m_side; }
    void paint(QPainter &painter, const QRectF &rect) override
    {
        const double half = m_border / 2;
        const QRectF square(rect.left() + (rect.width() - m_side) / 2, rect.top(), m_side, m_side);
        painter.save();
        painter.setPen(QPen(m_color, m_border));
        painter.setBrush(Qt::NoBrush);
        // The outline moves in by half the pen width, so the outer side of the square is exactly
        // the side that heightFor reports.
        painter.drawRect(square.adjusted(half, half, -half, -half));
        painter.restore();
    }

private:
    double m_side;
    double m_border;
    QColor m_color;
};

// ------------------------------------------------------------------ table

class TableBlock : public Block {
public:
    TableBlock(std::vector<TableColumn> columns, std::vector<BlockPtr> header, std::vector<std::vector<BlockPtr>> rows,
               TableStyle style, int stripeStart = 0, std::vector<double> widths = {})
        : m_columns(std::move(columns)), m_header(std::move(header)), m_rows(std::move(rows)), m_style(std::move(style)),
          m_stripeStart(stripeStart), m_presetWidths(std::move(widths))
    {
        // Header and rows are brought to the number of columns: missing cells become null, which
        // the other methods treat as empty, and surplus ones are dropped. The code below can
        // therefore index each row by column.
        m_header.resize(m_columns.size());
        for (auto &r : m_rows)
            r.resize(m_columns.size());
    }

    double heightFor(double width) override
    {
        const auto widths = widthsFor(width);
        double h = rowHeight(m_header, widths);
        for (const auto &r : m_rows)
            h += rowHeight(r, widths);
        return h;
    }

    // Flexible columns count with the width of their content here, as there is no total width to
    // share out yet.
    double naturalWidth() override
    {
        double w = 0;
        for (size_t c = 0; c < m_columns.size(); ++c)
            w += m_columns[c].size == TableColumn::Size::Fixed ? m_columns[c].value : contentWidth(c);
        return w;
    }

    void paint(QPainter &painter, const QRectF &rect) override
    {
        const auto widths = widthsFor(rect.width());
        double y = rect.top();
        std::vector<double> rowTops;
        const double headerH = rowHeight(m_header, widths);
        painter.fillRect(QRectF(rect.left(), y, rect.width(), headerH), m_style.headerFill);
        paintCells(painter, m_header, widths, rect.left(), y, headerH);
        rowTops.push_back(y);
        y += headerH;
        for (size_t i = 0; i < m_rows.size(); ++i) {
            const double h = rowHeight(m_rows[i], widths);
            // The index counts from the start of the whole table. When a part begins with row 3,
            // its first row is striped just as it would have been without the break.
            if (m_style.stripeFill && (m_stripeStart + int(i)) % 2 == 1)
                painter.fillRect(QRectF(rect.left(), y, rect.width(), h), *m_style.stripeFill);
            paintCells(painter, m_rows[i], widths, rect.left(), y, h);
            rowTops.push_back(y);
            y += h;
        }
        // The grid: round the table and between all rows and columns.
        painter.save();
        painter.setPen(QPen(m_style.gridColor, m_style.gridWidth));
        painter.setBrush(Qt::NoBrush);
        const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
        painter.drawRect(QRectF(rect.left(), rect.top(), total, y - rect.top()));
        // Entry 0 is the top of the header, which the outer rectangle already draws, so the lines
        // start at the first data row. The grid comes after the fills and cells, which would
        // otherwise cover half of each line.
        for (size_t i = 1; i < rowTops.size(); ++i)
            painter.drawLine(QPointF(rect.left(), rowTops[i]), QPointF(rect.left() + total, rowTops[i]));
        double x = rect.left();
        for (size_t c = 0; c + 1 < widths.size(); ++c) {
            x += widths[c];
            painter.drawLine(QPointF(x, rect.top()), QPointF(x, y));
        }
        painter.restore();
    }

    std::optional<Split> split(double width, double available, bool pageTop) override
    {
        const auto widths = widthsFor(width);
        // The header counts against the room first, because each part repeats it.
        double used = rowHeight(m_header, widths);
        size_t fit = 0;
        while (fit < m_rows.size()) {
            const double h = rowHeight(m_rows[fit], widths);
            if (used + h > available + kEpsilon)
                break;
            used += h;
            ++fit;
        }
        // A break leaves at least two rows on either side of it. On a page that the
        // table opens, where waiting for the next page gains nothing, it takes what fits
        // when the rule cannot be kept.
        if (fit < m_rows.size()) {
            // With 10 rows of which 9 fit, 8 stay and 2 go over. With 1 fitting row, or 2 of 3,
            // the result is below the minimum: the table waits for the next page, or takes what
            // fits when it opens this one. The inner min keeps the unsigned subtraction from
            // wrapping in a table of one row.
            const size_t kept = std::min(fit, m_rows.size() - std::min(m_rows.size(), kRowsAtBreak));
            if (kept >= kRowsAtBreak)
                fit = kept;
            else if (!pageTop)
                fit = 0;
        }
        if (fit == 0)
            return Split{nullptr, nullptr};
        return cutAt(fit, widths);
    }

    // Cuts off the last rows whatever the room, for a table that is already placed. At least two
    // rows must remain in front: with 2 units, 4 rows become 2 and 2, while 3 rows give none and
    // the caller moves the table as a whole.
    std::optional<Split> splitBeforeLast(double width, int units) override
    {
        const size_t tail = size_t(std::max(units, 1));
        if (m_rows.size() < tail + kRowsAtBreak)
            return std::nullopt;
        return cutAt(m_rows.size() - tail, widthsFor(width));
    }

private:
    // The fewest rows a table leaves on either side of a break.
    static constexpr size_t kRowsAtBreak = 2;

    // The first `fit` rows and the rest, each with the header row; the striping goes on
    // by data row.
    Split cutAt(size_t fit, const std::vector<double> &widths)
    {
        std::vector<std::vector<BlockPtr>> head(m_rows.begin(), m_rows.begin() + long(fit));
        std::vector<std::vector<BlockPtr>> tail(m_rows.begin() + long(fit), m_rows.end());
        // The widths of the whole table go along to both parts. Measured anew, a Content column
        // would follow only the rows of its own part, and the columns would no longer line up from
        // page to page. The header blocks are shared, not copied.
        auto first = std::make_shared<TableBlock>(m_columns, m_header, std::move(head), m_style, m_stripeStart, widths);
        if (tail.empty())
            return Split{first, nullptr};
        auto rest = std::make_shared<TableBlock>(m_columns, m_header, std::move(tail), m_style,
                                                 m_stripeStart + int(fit), widths);
        return Split{first, rest};
    }

    // The widest cell of the column, header included, plus the padding: cells of 30 and 42 with a
    // padding of 4 on both sides need 50.
    double contentWidth(size_t c)
    {
        double w = m_header[c] ? m_header[c]->naturalWidth() : 0;
        for (const auto &r : m_rows)
            if (r[c])
                w = std::max(w, r[c]->naturalWidth());
        return w + m_style.cellPadding.horizontal();
    }

    // Fixed and Content columns take their width first and are not reduced; Flex columns share the
    // rest by weight, or get 0 when nothing is left. In 500 points with 60 fixed, 90 of content
    // and weights of 1 and 3, the remaining 350 becomes 87.5 and 262.5.
    std::vector<double> widthsFor(double width)
    {
        // A part of a split table keeps the columns it was cut with, whatever width is asked.
        if (!m_presetWidths.empty())
            return m_presetWidths;
        // The exact comparison is enough, as a near miss only costs a new calculation. Without the
        // cache, every measuring would go through all cells of the Content columns again.
        if (m_cachedFor == width && !m_cachedWidths.empty())
            return m_cachedWidths;
        std::vector<double> widths(m_columns.size(), 0);
        double used = 0, weights = 0;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            if (m_columns[c].size == TableColumn::Size::Fixed)
                widths[c] = m_columns[c].value;
            else if (m_columns[c].size == TableColumn::Size::Content)
                widths[c] = contentWidth(c);
            else
                weights += m_columns[c].value;
            used += widths[c];
        }
        const double left = std::max(0.0, width - used);
        for (size_t c = 0; c < m_columns.size(); ++c)
            if (m_columns[c].size == TableColumn::Size::Flex)
                widths[c] = weights > 0 ? left * m_columns[c].value / weights : 0;
        m_cachedFor = width;
        m_cachedWidths = widths;
        return widths;
    }

    // At least one point, so that the cells of a column that got no width are still measured at a
    // positive one.
    double innerWidth(size_t c, const std::vector<double> &widths) const
    {
        return std::max(1.0, widths[c] - m_style.cellPadding.horizontal());
    }

    // Measuring and painting both take the width from here, which keeps row heights and drawn
    // cells in agreement. A centred cell gets only its natural width, and paintCells centres that:
    // 30 wide in an inner 80 starts 25 in.
    double cellContentWidth(size_t c, const BlockPtr &cell, const std::vector<double> &widths) const
    {
        const double inner = innerWidth(c, widths);
        return m_columns[c].centred ? std::min(inner, cell->naturalWidth()) : inner;
    }

    double rowHeight(const std::vector<BlockPtr> &cells, const std::vector<double> &widths) const
    {
        double h = 0;
        for (size_t c = 0; c < cells.size(); ++c)
            if (cells[c])
                h = std::max(h, cells[c]->heightFor(cellContentWidth(c, cells[c], widths)));
        return h + m_style.cellPadding.vertical();
    }

    // Columns run from the left edge in the order given, unlike the items of a RowBlock, which
    // start at the right.
    void paintCells(QPainter &painter, const std::vector<BlockPtr> &cells, const std::vector<double> &widths,
                    double left, double top, double height) const
    {
        double x = left;
        const Edges &p = m_style.cellPadding;
        for (size_t c = 0; c < cells.size(); ++c) {
            if (cells[c]) {
                const double inner = innerWidth(c, widths);
                const double w = cellContentWidth(c, cells[c], widths);
                const double h = cells[c]->heightFor(w);
                const double cx = x + p.left + (inner - w) / 2;
                // Cells shorter than the row are centred in its height: in a row of 40 with a
                // padding of 4 above and below, a cell of 12 starts 10 below the padding.
                const double cy = top + p.top + (height - p.vertical() - h) / 2;
                cells[c]->paint(painter, QRectF(cx, cy, w, h));
            }
            x += widths[c];
        }
    }

    std::vector<TableColumn> m_columns;
    std::vector<BlockPtr> m_header;
    std::vector<std::vector<BlockPtr>> m_rows;
    TableStyle m_style;
    // How many data rows of the whole table come before the first row of this part; 0 for a table
    // that was not cut.
    int m_stripeStart;
    // Empty unless the table is a part made by cutAt.
    std::vector<double> m_presetWidths;
    double m_cachedFor = -1;
    std::vector<double> m_cachedWidths;
};

} // namespace

QFont TextStyle::font() const
{
    QFont f(family);
    f.setPointSizeF(size);
    f.setWeight(QFont::Weight(weight));
    // Hinting fits letters to the pixel grid, which is coarse at 72 dots per inch; without it the
    // widths measured for line breaks follow the outlines that the PDF holds.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

BlockPtr text(const QString &text, const TextStyle &style, Align align, bool ltr)
{
    return std::make_shared<TextBlock>(text, style, align, ltr);
}

// Marks the given block itself and returns it, so every holder of the pointer sees the mark; null
// passes through. Pagination reads it on the blocks of the document's own list, not on blocks
// nested inside others.
BlockPtr keepWithNext(BlockPtr block)
{
    if (block)
        block->keepsWithNext = true;
    return block;
}

// Takes effect only when the block does not fit in the rest of a page; then carryEndOver tries to
// bring the end of the previous content along.
BlockPtr keepWithPrevious(BlockPtr block)
{
    if (block)
        block->keepsWithPrevious = true;
    return block;
}

// Empty for a block that is not a text, and for null.
QStringList textLines(const BlockPtr &block, double width)
{
    auto *text = dynamic_cast<TextBlock *>(block.get());
    return text ? text->lines(width) : QStringList();
}

double textSize(const BlockPtr &block, double width)
{
    auto *text = dynamic_cast<TextBlock *>(block.get());
    return text ? text->sizeAt(width) : 0;
}

BlockPtr space(double height, double width)
{
    return std::make_shared<SpaceBlock>(height, width);
}

BlockPtr column(std::vector<BlockPtr> children, double spacing)
{
    return std::make_shared<ColumnBlock>(std::move(children), spacing);
}

BlockPtr box(BlockPtr child, const BoxStyle &style)
{
    return std::make_shared<BoxBlock>(std::move(child), style);
}

BlockPtr row(std::vector<RowItem> items, VAlign valign)
{
    return std::make_shared<RowBlock>(std::move(items), valign);
}

BlockPtr image(const QImage &img, double width, double height)
{
    return std::make_shared<ImageBlock>(img, width, height);
}

// The caption is set left to right, so its characters keep the order of the code in a
// right-to-left document. An empty caption makes no block, and the gap above it goes too.
BlockPtr barcode(std::vector<bool> modules, double width, double barHeight, const QString &caption,
                 const TextStyle &captionStyle, double captionGap)
{
    BlockPtr label = caption.isEmpty() ? nullptr : text(caption, captionStyle, Align::Center, true);
    return std::make_shared<BarcodeBlock>(std::move(modules), width, barHeight, std::move(label), captionGap);
}

BlockPtr checkSquare(double side, double borderWidth, const QColor &color)
{
    return std::make_shared<CheckSquareBlock>(side, borderWidth, color);
}

// Leaves the stripe start and the preset widths at their defaults; only the parts of a split table
// set them.
BlockPtr table(std::vector<TableColumn> columns, std::vector<BlockPtr> header, std::vector<std::vector<BlockPtr>> rows,
               const TableStyle &style)
{
    return std::make_shared<TableBlock>(std::move(columns), std::move(header), std::move(rows), style);
}

// ------------------------------------------------------------------ document

namespace {
// The fewest rows of a table that go over to the next page with the totals after it.
constexpr int kRowsWithTotals = 2;

// Makes room for a block that keeps with the previous one and does not fit on the
// page: the end of the block before it (its last rows, or all of it with the heading
// it keeps with) goes over to the next page, in front of it. The blocks to lay out
// are a stack, the next at the back. False when the page would be left empty.
bool carryEndOver(std::vector<BlockPtr> &placed, std::vector<BlockPtr> &queue, const BlockPtr &block, double width)
{
    // Gaps at the end of the page are passed over to find the last block with content. They go
    // along behind it, so the distance to the totals stays the same.
    size_t end = placed.size();
    while (end > 0 && placed[end - 1]->isSpace())
        --end;
    if (end == 0)
        return false;
    std::vector<BlockPtr> over(placed.begin() + long(end), placed.end());
    size_t kept = end;
    const std::optional<Split> parts = placed[end - 1]->splitBeforeLast(width, kRowsWithTotals);
    if (parts && parts->head && parts->tail) {
        placed[end - 1] = parts->head;
        over.insert(over.begin(), parts->tail);
    } else {
        // The block cannot be cut, so all of it goes, with any headings directly before it. From
        // A, heading, table of three rows and gap, only A stays on the page.
        kept = end - 1;
        while (kept > 0 && placed[kept - 1]->keepsWithNext)
            --kept;
        // Moving everything would set up the same page again and repeat without end. Up to here
        // neither the page nor the stack has been changed, so the caller can go on to split the
        // block instead.
        if (kept == 0)
            return false;
        over.insert(over.begin(), placed.begin() + long(kept), placed.begin() + long(end));
    }
    placed.resize(kept);
    // The block goes on the stack first and the carried ones in reverse, so that they come off in
    // reading order with the block behind them.
    queue.push_back(block);
    for (auto it = over.rbegin(); it != over.rend(); ++it)
        queue.push_back(*it);
    return true;
}
} // namespace

// Takes blocks off a stack and places each one on the current page, sends it on to the next page,
// or splits it and puts the rest back. Throws a LayoutError when the margins, header and footer
// leave no room, or when an empty page cannot take even the beginning of a block.
std::vector<Document::PlacedPage> Document::paginate() const
{
    const double width = page.size.width() - page.margins.horizontal();
    const double height = page.size.height() - page.margins.vertical();
    if (width <= 0 || height <= 0)
        throw LayoutError("the page has no room inside its margins");
    // Header and footer are built for each page, as their height may differ from page to page. The
    // number of pages is not known yet, so the footer is measured with the page's own number as
    // the count; its height must not depend on the count.
    auto roomOn = [&](int pageNumber) {
        const double h = header ? header(pageNumber)->heightFor(width) : 0;
        const double f = footer ? footer(pageNumber, pageNumber)->heightFor(width) : 0;
        return height - h - f;
    };

    std::vector<PlacedPage> pages(1);
    double room = roomOn(1);
    // Adding a page can move the whole list in memory and leave the `placed` reference below
    // dangling, so each call has to be the last thing a turn of the loop does.
    auto nextPage = [&] {
        pages.emplace_back();
        room = roomOn(int(pages.size()));
        if (room <= 0)
            throw LayoutError("the header and footer leave no room on the page");
    };
    // Whether the beginning of a block (all of it, or its first part) fits in the space.
    auto begins = [&](const BlockPtr &next, double space) {
        if (next->heightFor(width) <= space + kEpsilon)
            return true;
        // Asked as for a block in the middle of a page, since the heading stands above it; a table
        // therefore has to fit two rows. The parts are only a trial and are thrown away.
        const std::optional<Split> parts = next->split(width, space, false);
        return parts && parts->head;
    };
    std::vector<BlockPtr> queue(blocks.rbegin(), blocks.rend()); // a stack: the next block is at the back
    std::erase(queue, nullptr);
    while (!queue.empty()) {
        BlockPtr block = queue.back();
        queue.pop_back();
        std::vector<BlockPtr> &placed = pages.back().blocks;
        const bool pageEmpty = placed.empty();
        const double h = block->heightFor(width);
        if (h <= room + kEpsilon) {
            // A heading does not end a page: it goes over with the beginning of what
            // follows it.
            if (block->keepsWithNext && !pageEmpty && !queue.empty() && !begins(queue.back(), room - h)) {
                // The heading goes back on top of the stack and comes off first on the new page.
                // There the page is empty and the heading is placed without this test, so it
                // cannot be moved on forever.
                queue.push_back(block);
                nextPage();
                continue;
            }
            placed.push_back(block);
            room -= h;
            continue;
        }
        // Totals do not open a page alone: the end of what comes before them goes
        // over with them.
        if (block->keepsWithPrevious && carryEndOver(placed, queue, block, width)) {
            nextPage();
            continue;
        }
        // An empty page lets a table give up its rule of two rows, because waiting would not bring
        // it a better place.
        const std::optional<Split> parts = block->split(width, room, pageEmpty);
        if (parts && parts->head) {
            placed.push_back(parts->head);
            if (parts->tail)
                queue.push_back(parts->tail);
        } else if (pageEmpty) {
            // Passing the block on from an empty page could repeat without end, so the layout
            // fails instead.
            throw LayoutError("a block is taller than the room of a page");
        } else {
            // Nothing fitted below the blocks already here, so the whole block is tried again on
            // the next page.
            queue.push_back(block);
        }
        nextPage();
    }
    return pages;
}

// Paginates first, so a layout that fails throws before any output is begun and the number of
// pages is known for the footers. Then paints each page: header from the top margin, blocks one
// below the other, footer at the bottom.
QByteArray Document::render() const
{
    const std::vector<PlacedPage> pages = paginate();
    const int count = int(pages.size());
    const double width = page.size.width() - page.margins.horizontal();

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // One painter unit becomes one point, the unit of all sizes here and of the device that
        // text is measured on. Another resolution would draw the layout at the wrong scale.
        writer.setResolution(72);
        writer.setTitle(info.title);
        writer.setCreator(info.creator);
        // The writer gets no margins of its own, because the painting below adds the page's
        // margins to each position; set in both places, they would count twice.
        writer.setPageLayout(QPageLayout(QPageSize(page.size, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer))
            throw LayoutError("the PDF writer could not start");
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < count; ++i) {
            // The writer starts with its first page open, so a new one is asked for only before
            // the second and later pages.
            if (i > 0)
                writer.newPage();
            const int number = i + 1;
            double y = page.margins.top;
            if (header) {
                BlockPtr h = header(number);
                const double hh = h->heightFor(width);
                h->paint(painter, QRectF(page.margins.left, y, width, hh));
                y += hh;
            }
            for (const auto &b : pages[size_t(i)].blocks) {
                const double bh = b->heightFor(width);
                b->paint(painter, QRectF(page.margins.left, y, width, bh));
                y += bh;
            }
            if (footer) {
                // Now with the real number of pages. The footer is placed from the bottom up: on a
                // page 841.89 high with a bottom margin of 22, a footer of 20 starts at 799.89,
                // however little the page holds.
                BlockPtr f = footer(number, count);
                const double fh = f->heightFor(width);
                f->paint(painter, QRectF(page.margins.left, page.size.height() - page.margins.bottom - fh, width, fh));
            }
        }
        // Ending the painting writes the closing part of the file, so it has to happen while the
        // writer and the buffer exist and before the bytes are returned.
        painter.end();
    }
    return bytes;
}

} // namespace PdfLayout

#pragma once
// A small block layout engine for printable documents, drawn with QPainter on
// QPdfWriter. Every length is a PDF point (1/72 inch). Layout runs in two steps:
// each block is measured at the width it gets, then painted into its rectangle.
// Content flows from page to page: a block that does not fit in the rest of a page
// starts on the next one, a table continues after its last whole row with its header
// row repeated, and a text continues line by line. A table breaks with at least two
// rows on either side of the break, a block marked to keep with the next (a heading)
// does not end a page without the beginning of what follows it, and one marked to
// keep with the previous (totals) does not begin a page without the end of what
// comes before it. Lines break only between words; a word wider than its line
// shrinks the text rather than being split. Rows are laid out from the right (the
// documents are right to left); tables keep their column order from the left.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QPainter;

namespace PdfLayout {

struct Edges {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    static Edges all(double v) { return {v, v, v, v}; }
    static Edges symmetric(double horizontal, double vertical) { return {horizontal, vertical, horizontal, vertical}; }
    double horizontal() const { return left + right; }
    double vertical() const { return top + bottom; }
};

struct TextStyle {
    QString family;
    int weight = 400;
    double size = 9;
    QColor color = Qt::black;
    // Extra space between lines.
    double lineGap = 1.5;
    QFont font() const;
};

enum class Align { Right, Left, Center };
enum class VAlign { Top, Center };

// Thrown when a block cannot be placed (taller than a page and not splittable).
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Block;
using BlockPtr = std::shared_ptr<Block>;

struct Split {
    BlockPtr head; // the part that fits; null when nothing fits
    BlockPtr tail; // the rest, for the next page
};

class Block {
public:
    virtual ~Block() = default;
    virtual double heightFor(double width) = 0;
    // The width the content takes without wrapping.
    virtual double naturalWidth() = 0;
    virtual void paint(QPainter &painter, const QRectF &rect) = 0;
    // Only texts and tables can be cut; others give no split. `pageTop`: the part
    // would open a page, where a table may break with a single row.
    virtual std::optional<Split> split(double width, double available, bool pageTop = false)
    {
        Q_UNUSED(width);
        Q_UNUSED(available);
        Q_UNUSED(pageTop);
        return std::nullopt;
    }
    // The block cut so that its last `units` rows form the tail, which goes over to the
    // next page with a block that keeps with it; none when it cannot be cut so.
    virtual std::optional<Split> splitBeforeLast(double width, int units)
    {
        Q_UNUSED(width);
        Q_UNUSED(units);
        return std::nullopt;
    }
    // Empty space, which goes over to the next page with what it stands before.
    virtual bool isSpace() const { return false; }

    // Page-break rules (see keepWithNext and keepWithPrevious).
    bool keepsWithNext = false;
    bool keepsWithPrevious = false;
};

// The block, marked never to end a page without the beginning of the block after it
// (a heading stays with the first rows of its table).
BlockPtr keepWithNext(BlockPtr block);
// The block, marked never to begin a page without the end of the block before it
// (totals stay with the last rows of their table).
BlockPtr keepWithPrevious(BlockPtr block);

// A paragraph: wraps between words at the width; "\n" breaks lines. A word wider
// than the width makes the whole text smaller (down to 60 %; past that the word
// breaks where it must).
BlockPtr text(const QString &text, const TextStyle &style, Align align = Align::Right, bool ltr = false);
// The lines a text block is set in at the width and the size its letters get there
// (the style's size, or less when a word had to shrink); nothing for other blocks.
QStringList textLines(const BlockPtr &block, double width);
double textSize(const BlockPtr &block, double width);
// Empty space of a fixed height (and natural width).
BlockPtr space(double height, double width = 0);
// A stack of blocks at full width.
BlockPtr column(std::vector<BlockPtr> children, double spacing = 0);

struct BoxStyle {
    Edges padding;
    Edges margin;
    std::optional<QColor> fill;
    double borderWidth = 0;
    QColor borderColor;
    // Corner radii: top-right, top-left, bottom-left, bottom-right are each given.
    double radiusTopLeft = 0;
    double radiusTopRight = 0;
    double radiusBottomLeft = 0;
    double radiusBottomRight = 0;
    // A line along the top or bottom edge (of the padded area).
    double ruleTopWidth = 0;
    double ruleBottomWidth = 0;
    QColor ruleColor;
    BoxStyle &radius(double r)
    {
        radiusTopLeft = radiusTopRight = radiusBottomLeft = radiusBottomRight = r;
        return *this;
    }
};
BlockPtr box(BlockPtr child, const BoxStyle &style);

struct RowItem {
    enum class Size { Natural, Fixed, Flex };
    BlockPtr block;
    Size size = Size::Natural;
    double value = 0; // the fixed width, the flex weight, or the natural width's limit (0: none)
    static RowItem natural(BlockPtr b, double maxWidth = 0) { return {std::move(b), Size::Natural, maxWidth}; }
    static RowItem fixed(BlockPtr b, double width) { return {std::move(b), Size::Fixed, width}; }
    static RowItem flex(BlockPtr b, double weight = 1) { return {std::move(b), Size::Flex, weight}; }
    static RowItem gap(double width) { return {space(0, width), Size::Fixed, width}; }
};
// Items from the right edge leftwards (null blocks are empty space).
BlockPtr row(std::vector<RowItem> items, VAlign valign = VAlign::Top);

// An image scaled to fit the box and centred.
BlockPtr image(const QImage &image, double width, double height);
// A barcode: the modules (true = bar) drawn across the width at the bar height, with
// an optional caption under the bars.
BlockPtr barcode(std::vector<bool> modules, double width, double barHeight, const QString &caption,
                 const TextStyle &captionStyle, double captionGap);
// An empty square with a border (a box to tick by hand).
BlockPtr checkSquare(double side, double borderWidth, const QColor &color);

struct TableColumn {
    enum class Size { Content, Fixed, Flex };
    Size size = Size::Content;
    double value = 0;
    bool centred = false;
};
struct TableStyle {
    Edges cellPadding = Edges::symmetric(5, 4);
    double gridWidth = 0.5;
    QColor gridColor;
    QColor headerFill;
    std::optional<QColor> stripeFill; // every second data row
};
// A table at full width; the header row repeats on every page it continues onto.
BlockPtr table(std::vector<TableColumn> columns, std::vector<BlockPtr> header, std::vector<std::vector<BlockPtr>> rows,
               const TableStyle &style);

struct PageSetup {
    QSizeF size;     // points
    Edges margins;   // points
};

struct DocumentInfo {
    QString title;
    QString creator;
};

// Lays the blocks out over pages and gives the PDF file's bytes. The header is built
// for each page (1-based), the footer for each page and the page count.
class Document {
public:
    PageSetup page;
    DocumentInfo info;
    std::function<BlockPtr(int page)> header;
    std::function<BlockPtr(int page, int count)> footer;
    std::vector<BlockPtr> blocks;

    struct PlacedPage {
        std::vector<BlockPtr> blocks;
    };
    // The blocks of every page (for tests and for painting).
    std::vector<PlacedPage> paginate() const;
    // Throws LayoutError when a block cannot be placed.
    QByteArray render() const;
};

} // namespace PdfLayout

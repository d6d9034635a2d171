#include "painted_shapes.h"

#include <QCache>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QVarLengthArray>
#include <functional>
#include <QtMath>
#include <cstring>

namespace {
// One horizontal and one vertical box-blur pass over the alpha of a premultiplied image.
void boxBlurAlpha(QImage &img, int radius)
{
    if (radius < 1)
        return;
    const int w = img.width();
    const int h = img.height();
    std::vector<int> line(std::max(w, h));
    std::vector<int> out(std::max(w, h));
    auto blurLine = [&](int n) {
        const int window = 2 * radius + 1;
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += line[std::clamp(i, 0, n - 1)];
        for (int i = 0; i < n; ++i) {
            out[i] = sum / window;
            sum += line[std::clamp(i + radius + 1, 0, n - 1)] - line[std::clamp(i - radius, 0, n - 1)];
        }
    };
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qAlpha(row[x]);
        blurLine(w);
        for (int x = 0; x < w; ++x)
            row[x] = qRgba(0, 0, 0, out[x]);
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            line[y] = qAlpha(reinterpret_cast<const QRgb *>(img.constScanLine(y))[x]);
        blurLine(h);
        for (int y = 0; y < h; ++y)
            reinterpret_cast<QRgb *>(img.scanLine(y))[x] = qRgba(0, 0, 0, out[y]);
    }
}

// A corner's radius kept between 0 and `limit`; a box with no room (a limit below 0,
// from a box of no size or turned inside out) has square corners.
qreal cornerWithin(qreal radius, qreal limit)
{
    return qBound<qreal>(0, radius, qMax<qreal>(0, limit));
}

QPainterPath roundedPath(const QRectF &r, qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft)
{
    const qreal limit = qMin(r.width(), r.height()) / 2;
    const qreal tl = cornerWithin(topLeft, limit);
    const qreal tr = cornerWithin(topRight, limit);
    const qreal br = cornerWithin(bottomRight, limit);
    const qreal bl = cornerWithin(bottomLeft, limit);
    QPainterPath p;
    p.moveTo(r.left() + tl, r.top());
    p.lineTo(r.right() - tr, r.top());
    p.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    p.lineTo(r.right(), r.bottom() - br);
    p.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    p.lineTo(r.left() + bl, r.bottom());
    p.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    p.lineTo(r.left(), r.top() + tl);
    p.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    p.closeSubpath();
    return p;
}
} // namespace

namespace {
// The shadow of a box drawn into a picture of `size`: the box is the picture shrunk by
// `blur`, moved by the offset, with corners of `radius` (already fitted to the real
// box), blurred and tinted.
QImage drawShadow(QSize size, qreal radius, qreal blur, qreal dx, qreal dy, const QColor &color)
{
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(blur, blur, -blur, -blur);
        // A picture no larger than twice the blur holds no box, and so casts no shadow.
        if (!box.isEmpty()) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawPath(roundedPath(box.translated(dx, dy), radius, radius, radius, radius));
        }
    }
    // Three box passes approximate a Gaussian whose blur radius is `blur`.
    const int pass = qMax(1, qRound(blur / 3.0));
    for (int i = 0; i < 3; ++i)
        boxBlurAlpha(mask, pass);
    QPainter p(&mask);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(mask.rect(), color);
    return mask;
}

// The shadow pictures drawn so far, shared by every shadow of the same shape and colour
// in every window (a grid of cards draws one, not one per card): a few KiB each, the
// least recently used dropped past the budget. Scene graphs render on their own threads.
QImage sharedShadowPicture(const QString &key, const std::function<QImage()> &draw)
{
    static QMutex lock;
    static QCache<QString, QImage> pictures(2 * 1024); // KiB
    {
        QMutexLocker locked(&lock);
        if (const QImage *kept = pictures.object(key))
            return *kept;
    }
    const QImage drawn = draw();
    QMutexLocker locked(&lock);
    pictures.insert(key, new QImage(drawn), qMax<qsizetype>(1, drawn.sizeInBytes() / 1024));
    return drawn;
}

// The corners' radius as the box of an item of `size` allows it.
qreal fittedRadius(QSizeF size, qreal radius, qreal blur)
{
    return cornerWithin(radius, qMin(size.width() - 2 * blur, size.height() - 2 * blur) / 2);
}

// The widest box (in pixels) whose hollow shadow is drawn as a picture of its whole width.
constexpr int kWholeWidthHollow = 640;

// How far from each side a shadow changes along the side: the offset, the corner and
// the blur reaching in and out of the box (with a pixel to spare either way).
int stretchBorder(qreal offset, qreal radius, qreal blur)
{
    return qCeil(qAbs(offset) + radius + 2 * blur) + 2;
}

// A small picture stretched over a box: its corners keep their size and its middle
// line and column are stretched. A negative border draws that direction whole. The
// nine pieces are made once and only changed afterwards: the software renderer places
// pieces added to a node already on screen at the window's origin.
class NinePatchNode : public QSGNode {
public:
    ~NinePatchNode() override
    {
        while (QSGNode *child = firstChild()) {
            removeChildNode(child);
            delete child;
        }
        delete m_texture;
    }

    // How many pieces a picture takes: a hollow one as wide as its item (a border
    // across, none along) is its top and bottom bands and the outer strips of its
    // sides between them; any other, nine.
    static int piecesFor(int borderX, int borderY, qreal hollow)
    {
        return hollow >= 0 && borderX < 0 && borderY >= 0 ? 4 : 9;
    }
    int pieces() const { return m_pieces; }

    // `ratio`: the picture's pixels to one unit of the item; the borders are in pixels.
    // `hollow`: how far in from the item's sides an opaque box lies over the picture
    // (negative for none); what lies under it is not drawn, bar the corners.
    void update(QQuickWindow *window, const QString &key, const std::function<QImage()> &draw, QSizeF size,
                int borderX, int borderY, qreal hollow = -1, qreal ratio = 1)
    {
        if (!firstChild()) {
            m_pieces = piecesFor(borderX, borderY, hollow);
            for (int i = 0; i < m_pieces; ++i) {
                QSGImageNode *piece = window->createImageNode();
                piece->setFiltering(QSGTexture::Linear);
                appendChildNode(piece);
            }
        }
        QSGTexture *old = nullptr;
        if (key != m_key || !m_texture) {
            const QImage image = draw();
            old = m_texture;
            m_texture = window->createTextureFromImage(image);
            m_picture = image.size();
            m_key = key;
        }
        struct Span {
            qreal at, length, from, width;
        };
        auto spans = [ratio](qreal length, int picture, int border) {
            QVarLengthArray<Span, 3> out;
            if (border < 0 || picture != 2 * border + 1) {
                out.append({0, length, 0, qreal(picture)});
                return out;
            }
            const qreal end = border / ratio;
            out.append({0, end, 0, qreal(border)});
            out.append({end, length - 2 * end, qreal(border), 1});
            out.append({length - end, end, qreal(border + 1), qreal(border)});
            return out;
        };
        // The outer `depth` of a span drawn at its own size (at the far end when `far`).
        auto outside = [ratio](Span s, bool far, qreal depth) {
            if (depth >= s.length)
                return s;
            const qreal cut = s.length - depth;
            if (far) {
                s.at += cut;
                s.from += cut * ratio;
            }
            s.length = depth;
            s.width = depth * ratio;
            return s;
        };
        const auto ys = spans(size.height(), m_picture.height(), borderY);
        const auto xs = spans(size.width(), m_picture.width(), borderX);
        // With one device pixel to a picture pixel, a piece drawn at its own size, or a
        // single line stretched along itself, looks the same unfiltered; the software
        // renderer then copies it instead of resampling each pixel at every frame.
        const bool unscaled = window->effectiveDevicePixelRatio() == ratio;
        auto exact = [ratio](const Span &s) { return s.width == 1 || qFuzzyCompare(s.length * ratio, s.width); };
        auto *piece = static_cast<QSGImageNode *>(firstChild());
        auto place = [&](const Span &x, const Span &y) {
            piece->setTexture(m_texture);
            piece->setFiltering(unscaled && exact(x) && exact(y) ? QSGTexture::Nearest : QSGTexture::Linear);
            piece->setRect(QRectF(x.at, y.at, x.length, y.length));
            piece->setSourceRect(QRectF(x.from, y.from, x.width, y.width));
            piece = static_cast<QSGImageNode *>(piece->nextSibling());
        };
        if (m_pieces == 4 && xs.size() == 1 && ys.size() == 3) {
            // Fewer pieces cost the software renderer less than fewer pixels.
            place(xs.at(0), ys.at(0));
            place(outside(xs.at(0), false, hollow), ys.at(1));
            place(outside(xs.at(0), true, hollow), ys.at(1));
            place(xs.at(0), ys.at(2));
            delete old;
            return;
        }
        for (qsizetype row = 0; row < ys.size(); ++row) {
            for (qsizetype column = 0; column < xs.size(); ++column) {
                Span x = xs.at(column);
                Span y = ys.at(row);
                // Under a box: the middle is not drawn, and of each side's middle only
                // the part outside the box.
                const bool hidden = hollow >= 0 && row == 1 && column == 1;
                if (hollow >= 0 && xs.size() == 3 && ys.size() == 3 && !hidden) {
                    if (column == 1 && row != 1)
                        y = outside(y, row == 2, hollow);
                    else if (row == 1 && column != 1)
                        x = outside(x, column == 2, hollow);
                }
                if (hidden)
                    place({}, {});
                else
                    place(x, y);
            }
        }
        // Pieces this size does not need draw nothing.
        while (piece)
            place({}, {});
        delete old;
    }

private:
    QSGTexture *m_texture = nullptr;
    QSize m_picture;
    QString m_key;
    int m_pieces = 9;
};
} // namespace

StretchedPictureItem::StretchedPictureItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void StretchedPictureItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

SoftShadow::SoftShadow(QQuickItem *parent) : StretchedPictureItem(parent) {}

QImage SoftShadow::picture(QSize size, qreal radius, qreal blur, qreal dx, qreal dy, const QColor &color)
{
    if (size.isEmpty())
        return {};
    return drawShadow(size, fittedRadius(size, radius, blur), blur, dx, dy, color);
}

QSGNode *SoftShadow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QSize whole = size().toSize();
    if (whole.isEmpty() || m_color.alpha() == 0 || !window()) {
        delete old;
        return nullptr;
    }
    const qreal radius = fittedRadius(size(), m_radius, m_blur);
    // Along a side long enough, the picture holds both ends and one middle pixel. Under
    // an opaque box no wider than a card, it holds the whole width, so that the shadow
    // is four pieces (the software renderer pays more for each piece than for the
    // pixels of the box's top and bottom it draws in vain): cards of one width share it.
    int borderX = stretchBorder(m_dx, radius, m_blur);
    int borderY = stretchBorder(m_dy, radius, m_blur);
    if (whole.width() <= 2 * borderX + 1 || (m_hollow && whole.width() <= kWholeWidthHollow))
        borderX = -1;
    if (whole.height() <= 2 * borderY + 1)
        borderY = -1;
    const qreal hollow = m_hollow ? m_blur : -1;
    if (old && static_cast<NinePatchNode *>(old)->pieces() != NinePatchNode::piecesFor(borderX, borderY, hollow)) {
        delete old;
        old = nullptr;
    }
    auto *node = old ? static_cast<NinePatchNode *>(old) : new NinePatchNode;
    const QSize tile(borderX < 0 ? whole.width() : 2 * borderX + 1, borderY < 0 ? whole.height() : 2 * borderY + 1);
    const QString key = QStringLiteral("%1x%2 %3 %4 %5 %6 %7")
                            .arg(tile.width())
                            .arg(tile.height())
                            .arg(radius)
                            .arg(m_blur)
                            .arg(m_dx)
                            .arg(m_dy)
                            .arg(m_color.rgba(), 8, 16);
    const qreal blur = m_blur, dx = m_dx, dy = m_dy;
    const QColor color = m_color;
    node->update(window(), key,
                 [=] { return sharedShadowPicture(key, [=] { return drawShadow(tile, radius, blur, dx, dy, color); }); },
                 size(), borderX, borderY, hollow);
    return node;
}

HorizontalGradientRect::HorizontalGradientRect(QQuickItem *parent) : StretchedPictureItem(parent) {}

QImage HorizontalGradientRect::picture(QSize pixels, qreal radius, int band, const QColor &left, const QColor &right)
{
    const QSize size(pixels.width(), band > 0 ? 2 * band + 1 : pixels.height());
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(QPointF(0, 0), QPointF(size.width(), 0));
    gradient.setColorAt(0, left);
    gradient.setColorAt(1, right);
    painter.fillPath(roundedPath(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius, radius, radius), gradient);
    return image;
}

QSGNode *HorizontalGradientRect::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    if (width() <= 0 || height() <= 0 || (m_left.alpha() == 0 && m_right.alpha() == 0) || !window()) {
        delete old;
        return nullptr;
    }
    auto *node = old ? static_cast<NinePatchNode *>(old) : new NinePatchNode;
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
    const qreal radius = cornerWithin(m_radius, qMin(width(), height()) / 2) * ratio;
    // The rows the corners take; the one below them stands for the whole middle.
    int band = qCeil(radius);
    if (pixels.height() <= 2 * band + 1)
        band = -1;
    const QString key = QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(pixels.width())
                            .arg(band < 0 ? pixels.height() : band)
                            .arg(radius)
                            .arg(m_left.rgba(), 8, 16)
                            .arg(m_right.rgba(), 8, 16);
    const QColor left = m_left, right = m_right;
    node->update(window(), key, [=] { return picture(pixels, radius, band, left, right); }, size(), -1, band, -1,
                 ratio);
    return node;
}

DrawnItem::DrawnItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

QSGNode *DrawnItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // Called only when the item's content or size changed (a move only shifts the
    // node), so the picture is drawn anew each time. A new node takes it: the node owns
    // its texture and lets the old one go with it.
    delete old;
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
    if (pixels.isEmpty())
        return nullptr;
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        paint(&painter);
    }
    QSGImageNode *node = window()->createImageNode();
    node->setOwnsTexture(true);
    node->setTexture(window()->createTextureFromImage(picture, QQuickWindow::TextureHasAlphaChannel));
    node->setFiltering(QSGTexture::Linear);
    node->setRect(QRectF(0, 0, pixels.width() / ratio, pixels.height() / ratio));
    return node;
}

#define KELVARO_SETTER(Class, name, field, Type) \
    void Class::name(Type v) \
    { \
        if (field == v) \
            return; \
        field = v; \
        emit shapeChanged(); \
        update(); \
    }

KELVARO_SETTER(SoftShadow, setColor, m_color, const QColor &)
KELVARO_SETTER(SoftShadow, setRadius, m_radius, qreal)
KELVARO_SETTER(SoftShadow, setBlur, m_blur, qreal)
KELVARO_SETTER(SoftShadow, setOffsetX, m_dx, qreal)
KELVARO_SETTER(SoftShadow, setOffsetY, m_dy, qreal)
KELVARO_SETTER(SoftShadow, setHollow, m_hollow, bool)

KELVARO_SETTER(HorizontalGradientRect, setLeftColor, m_left, const QColor &)
KELVARO_SETTER(HorizontalGradientRect, setRightColor, m_right, const QColor &)
KELVARO_SETTER(HorizontalGradientRect, setRadius, m_radius, qreal)

KELVARO_SETTER(PaintedRect, setColor, m_color, const QColor &)
KELVARO_SETTER(PaintedRect, setGradientFrom, m_from, const QColor &)
KELVARO_SETTER(PaintedRect, setGradientTo, m_to, const QColor &)
KELVARO_SETTER(PaintedRect, setGradientStops, m_stops, const QVariantList &)
KELVARO_SETTER(PaintedRect, setRadius, m_radius, qreal)
KELVARO_SETTER(PaintedRect, setTopLeftRadius, m_topLeft, qreal)
KELVARO_SETTER(PaintedRect, setTopRightRadius, m_topRight, qreal)
KELVARO_SETTER(PaintedRect, setBottomLeftRadius, m_bottomLeft, qreal)
KELVARO_SETTER(PaintedRect, setBottomRightRadius, m_bottomRight, qreal)
KELVARO_SETTER(PaintedRect, setBorderColor, m_borderColor, const QColor &)
KELVARO_SETTER(PaintedRect, setBorderWidth, m_borderWidth, qreal)

void PaintedRect::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal bw = m_borderColor.alpha() > 0 ? m_borderWidth : 0;
    const QRectF r = QRectF(0, 0, width(), height()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    const auto corner = [this](qreal v) { return v < 0 ? m_radius : v; };
    const QPainterPath path = roundedPath(r, corner(m_topLeft), corner(m_topRight), corner(m_bottomRight), corner(m_bottomLeft));
    // A gradient needs two given colours; transparent ones stand for "none".
    if (m_stops.size() >= 2) {
        QLinearGradient g(QPointF(width(), 0), QPointF(0, height()));
        const qsizetype last = m_stops.size() - 1;
        for (qsizetype i = 0; i <= last; ++i)
            g.setColorAt(qreal(i) / qreal(last), m_stops.at(i).value<QColor>());
        painter->fillPath(path, g);
    } else if (m_from.isValid() && m_to.isValid() && (m_from.alpha() > 0 || m_to.alpha() > 0)) {
        QLinearGradient g(QPointF(width(), 0), QPointF(0, height()));
        g.setColorAt(0, m_from);
        g.setColorAt(1, m_to);
        painter->fillPath(path, g);
    } else if (m_color.alpha() > 0) {
        painter->fillPath(path, m_color);
    }
    if (bw > 0) {
        painter->setPen(QPen(m_borderColor, bw));
        painter->drawPath(path);
    }
}

#include "painted_shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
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

QPainterPath roundedPath(const QRectF &r, qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft)
{
    const qreal limit = qMin(r.width(), r.height()) / 2;
    const qreal tl = qBound<qreal>(0, topLeft, limit);
    const qreal tr = qBound<qreal>(0, topRight, limit);
    const qreal br = qBound<qreal>(0, bottomRight, limit);
    const qreal bl = qBound<qreal>(0, bottomLeft, limit);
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

SoftShadow::SoftShadow(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &SoftShadow::shapeChanged, this, &SoftShadow::invalidate);
    connect(this, &QQuickItem::widthChanged, this, &SoftShadow::invalidate);
    connect(this, &QQuickItem::heightChanged, this, &SoftShadow::invalidate);
}

void SoftShadow::invalidate()
{
    m_cache = QImage();
    update();
}

void SoftShadow::paint(QPainter *painter)
{
    const QSize size = QSizeF(width(), height()).toSize();
    if (size.isEmpty() || m_color.alpha() == 0)
        return;
    if (m_cache.isNull() || m_cacheSize != size) {
        QImage mask(size, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            const QRectF box = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(m_blur, m_blur, -m_blur, -m_blur);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawPath(roundedPath(box.translated(m_dx, m_dy), m_radius, m_radius, m_radius, m_radius));
        }
        // Three box passes approximate a Gaussian whose blur radius is `blur`.
        const int pass = qMax(1, qRound(m_blur / 3.0));
        for (int i = 0; i < 3; ++i)
            boxBlurAlpha(mask, pass);
        QImage tinted(size, QImage::Format_ARGB32_Premultiplied);
        tinted.fill(Qt::transparent);
        QPainter p(&tinted);
        p.drawImage(0, 0, mask);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), m_color);
        p.end();
        m_cache = tinted;
        m_cacheSize = size;
    }
    painter->drawImage(0, 0, m_cache);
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

PaintedRect::PaintedRect(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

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

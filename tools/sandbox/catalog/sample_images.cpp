// Pictures of the sample catalogue, drawn with QPainter (no text, so no fonts are
// needed and the plain console server can draw them): products as simple shapes in
// their variant's colour over a soft background, banners, logos and covers as
// geometric compositions in the owner's hue.
#include "sample_catalog.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {
// Turns a kind, a key and a size name into JPEG bytes, reading the catalogue but never changing
// it. renderSampleImage splits the key into numbers, works out the pixel size (an unknown size
// name gives width 0, which ends the call with an empty result) and paints a backdrop, logo or
// banner, for some kinds with an object on top. The helpers share one QPainter and leave their
// last pen and brush set on it, except drawShape, which restores its caller's state, so each one
// sets what it needs before drawing. Nothing is random: hues, figures and circle positions come
// from ids, so equal arguments draw the same picture.
int widthOf(const QString &size, int full)
{
    if (size == u"thumb")
        return 160;
    if (size == u"sm")
        return 320;
    if (size == u"md")
        return 640;
    if (size == u"lg")
        return 1024;
    if (size == u"full")
        return full;
    return 0;
}

QColor hsl(int hue, int sat, int light)
{
    // The double modulo brings any hue into 0..359, which QColor::fromHsl requires. Callers can
    // therefore add offsets freely: 350 + 20 becomes 10, and -30 becomes 330. An out-of-range hue
    // would give an invalid colour instead.
    return QColor::fromHsl(((hue % 360) + 360) % 360, sat, light);
}

void drawBackground(QPainter &p, const QRectF &r, int hue)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, hsl(hue, 90, 246));
    g.setColorAt(1, hsl(hue + 20, 70, 226));
    p.fillRect(r, g);
    // A soft floor shadow under the object.
    QRadialGradient shadow(QPointF(r.center().x(), r.bottom() - r.height() * 0.16), r.width() * 0.32);
    // The gradient is a circle of radius 0.32 of the width, while the ellipse below reaches 0.34.
    // The shadow has thus faded to nothing before the ellipse's left and right tips, so no edge
    // shows there.
    shadow.setColorAt(0, QColor(0, 0, 0, 46));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(r.center().x(), r.bottom() - r.height() * 0.16), r.width() * 0.34, r.height() * 0.05);
}

// A diagonal gradient from a lighter to a darker tone of the colour; darker(125) divides the
// brightness by 1.25, so 200 becomes 160. It is anchored to the coordinates of `r`, not to
// whatever is filled later, so pass the bounds of the object being painted to get the whole range
// of tones.
QBrush shaded(const QRectF &r, const QColor &c)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, c.lighter(125));
    g.setColorAt(1, c.darker(125));
    return g;
}

// One object of the given shape, centred in a unit square scaled to `r`.
void drawShape(QPainter &p, const QString &shape, const QRectF &r, const QColor &c, int variant)
{
    const qreal w = r.width();
    const qreal h = r.height();
    auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * w, r.top() + y * h); };
    auto box = [&](qreal x, qreal y, qreal bw, qreal bh) { return QRectF(r.left() + x * w, r.top() + y * h, bw * w, bh * h); };
    const QColor dark(30, 35, 45);
    const QColor glass(60, 70, 90);
    p.setPen(Qt::NoPen);
    p.save();
    // Later pictures of a product show it turned a little.
    p.translate(r.center());
    // View 0 is upright, odd views turn 9 degrees anticlockwise and other even views 8 degrees
    // clockwise. From view 2 on, the object is also enlarged by 12%, so views 1 and 3 differ
    // although their angle is the same.
    p.rotate(variant == 0 ? 0 : (variant % 2 ? -9 : 8));
    const qreal zoom = variant >= 2 ? 1.12 : 1.0;
    p.scale(zoom, zoom);
    // Points go through these transforms in reverse order: the centre moves to the origin, the
    // object is scaled and turned there, then moved back. Without this pair of translations it
    // would swing around the picture's top left corner.
    p.translate(-r.center());

    if (shape == u"phone" || shape == u"toothbrush" || shape == u"pen") {
        const bool phone = shape == u"phone";
        const QRectF body = phone ? box(0.33, 0.16, 0.34, 0.64) : box(0.45, 0.12, 0.10, 0.72);
        p.setBrush(shaded(body, c));
        p.drawRoundedRect(body, body.width() * 0.16, body.width() * 0.16);
        if (phone) {
            p.setBrush(glass);
            p.drawRoundedRect(body.adjusted(w * 0.02, h * 0.03, -w * 0.02, -h * 0.03), w * 0.03, w * 0.03);
            p.setBrush(dark);
            p.drawEllipse(QPointF(body.center().x(), body.top() + h * 0.045), w * 0.008, w * 0.008);
        } else {
            p.setBrush(c.lighter(160));
            p.drawRoundedRect(box(0.46, 0.14, 0.08, 0.12), w * 0.02, w * 0.02);
        }
    } else if (shape == u"laptop" || shape == u"monitor") {
        const QRectF screen = box(0.2, 0.22, 0.6, 0.4);
        // A monitor has a dark frame whatever its colour, and shows `c` only on its foot; a laptop
        // shows it on the frame and the base.
        p.setBrush(shaded(screen, shape == u"monitor" ? dark : c));
        p.drawRoundedRect(screen, w * 0.02, w * 0.02);
        QLinearGradient sky(screen.topLeft(), screen.bottomRight());
        sky.setColorAt(0, QColor(96, 165, 250));
        sky.setColorAt(1, QColor(167, 139, 250));
        p.setBrush(sky);
        p.drawRect(screen.adjusted(w * 0.015, w * 0.015, -w * 0.015, -w * 0.015));
        if (shape == u"laptop") {
            QPainterPath base;
            base.moveTo(at(0.14, 0.66));
            base.lineTo(at(0.86, 0.66));
            base.lineTo(at(0.80, 0.62));
            base.lineTo(at(0.20, 0.62));
            base.closeSubpath();
            p.setBrush(c.darker(110));
            p.drawPath(base);
        } else {
            p.setBrush(dark);
            p.drawRect(box(0.47, 0.62, 0.06, 0.1));
            p.setBrush(c);
            p.drawRoundedRect(box(0.36, 0.71, 0.28, 0.04), w * 0.02, w * 0.02);
        }
    } else if (shape == u"headphone" || shape == u"speaker") {
        if (shape == u"headphone") {
            QPen band(c.darker(115), w * 0.05, Qt::SolidLine, Qt::RoundCap);
            p.setPen(band);
            p.setBrush(Qt::NoBrush);
            // QPainter measures arcs in sixteenths of a degree, anticlockwise from three o'clock.
            // This one runs from 20 to 160 degrees, over the top of the head.
            p.drawArc(box(0.25, 0.2, 0.5, 0.5), 20 * 16, 140 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(shaded(box(0.22, 0.44, 0.14, 0.24), c));
            p.drawRoundedRect(box(0.22, 0.44, 0.14, 0.24), w * 0.05, w * 0.05);
            // The right cup keeps the brush made for the left one. As that gradient is anchored at
            // the left cup, this one starts about three quarters of the way along it and comes out
            // darker.
            p.drawRoundedRect(box(0.64, 0.44, 0.14, 0.24), w * 0.05, w * 0.05);
        } else {
            const QRectF body = box(0.3, 0.22, 0.4, 0.54);
            p.setBrush(shaded(body, c));
            p.drawRoundedRect(body, w * 0.06, w * 0.06);
            p.setBrush(dark);
            p.drawEllipse(at(0.5, 0.58), w * 0.12, w * 0.12);
            p.drawEllipse(at(0.5, 0.34), w * 0.06, w * 0.06);
        }
    } else if (shape == u"shirt" || shape == u"coat") {
        const qreal len = shape == u"coat" ? 0.84 : 0.72;
        QPainterPath shirt;
        shirt.moveTo(at(0.38, 0.18));
        shirt.lineTo(at(0.22, 0.26));
        shirt.lineTo(at(0.14, 0.42));
        shirt.lineTo(at(0.26, 0.46));
        shirt.lineTo(at(0.30, 0.38));
        shirt.lineTo(at(0.30, len));
        shirt.lineTo(at(0.70, len));
        shirt.lineTo(at(0.70, 0.38));
        shirt.lineTo(at(0.74, 0.46));
        shirt.lineTo(at(0.86, 0.42));
        shirt.lineTo(at(0.78, 0.26));
        shirt.lineTo(at(0.62, 0.18));
        // The neckline ends on the starting point, so the outline is closed without closeSubpath.
        // The curve only goes halfway to its control point: it dips to 0.23, not 0.28.
        shirt.quadTo(at(0.5, 0.28), at(0.38, 0.18));
        p.setBrush(shaded(box(0.14, 0.18, 0.72, len), c));
        p.drawPath(shirt);
    } else if (shape == u"shoe") {
        QPainterPath shoe;
        shoe.moveTo(at(0.16, 0.66));
        shoe.lineTo(at(0.18, 0.42));
        shoe.quadTo(at(0.30, 0.38), at(0.40, 0.44));
        shoe.quadTo(at(0.56, 0.52), at(0.78, 0.56));
        shoe.quadTo(at(0.88, 0.60), at(0.86, 0.66));
        shoe.closeSubpath();
        p.setBrush(shaded(box(0.16, 0.38, 0.7, 0.3), c));
        p.drawPath(shoe);
        p.setBrush(QColor(245, 245, 245));
        p.drawRoundedRect(box(0.15, 0.65, 0.72, 0.05), w * 0.02, w * 0.02);
    } else if (shape == u"bag" || shape == u"backpack") {
        const QRectF body = shape == u"bag" ? box(0.24, 0.36, 0.52, 0.4) : box(0.3, 0.24, 0.4, 0.54);
        // The handle comes before the body so that the body covers the ends of the arc.
        QPen handle(c.darker(130), w * 0.03);
        p.setPen(handle);
        p.setBrush(Qt::NoBrush);
        p.drawArc(box(0.36, shape == u"bag" ? 0.22 : 0.14, 0.28, 0.28), 0, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(shaded(body, c));
        p.drawRoundedRect(body, w * 0.05, w * 0.05);
        p.setBrush(c.darker(120));
        p.drawRoundedRect(box(0.36, 0.56, 0.28, 0.12), w * 0.03, w * 0.03);
    } else if (shape == u"watch") {
        // Painted from back to front: strap, case, face, then hands. Each layer hides the middle
        // of the one before, so the order matters.
        p.setBrush(c.darker(120));
        p.drawRoundedRect(box(0.42, 0.14, 0.16, 0.72), w * 0.04, w * 0.04);
        p.setBrush(shaded(box(0.32, 0.32, 0.36, 0.36), c));
        p.drawEllipse(at(0.5, 0.5), w * 0.18, w * 0.18);
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(at(0.5, 0.5), w * 0.14, w * 0.14);
        QPen hands(dark, w * 0.012, Qt::SolidLine, Qt::RoundCap);
        p.setPen(hands);
        p.drawLine(at(0.5, 0.5), at(0.5, 0.4));
        p.drawLine(at(0.5, 0.5), at(0.57, 0.53));
    } else if (shape == u"glasses") {
        QPen frame(c.darker(110), w * 0.025);
        p.setPen(frame);
        // The lenses are slightly transparent, so the background shows through them.
        p.setBrush(QColor(40, 50, 70, 200));
        p.drawEllipse(at(0.35, 0.5), w * 0.12, w * 0.09);
        p.drawEllipse(at(0.65, 0.5), w * 0.12, w * 0.09);
        p.drawLine(at(0.46, 0.48), at(0.54, 0.48));
    } else if (shape == u"pot" || shape == u"kettle") {
        const QRectF body = box(0.26, 0.38, 0.48, 0.34);
        p.setBrush(shaded(body, c));
        p.drawRoundedRect(body, w * 0.08, w * 0.08);
        p.setBrush(c.darker(130));
        p.drawRoundedRect(box(0.24, 0.34, 0.52, 0.06), w * 0.02, w * 0.02);
        p.drawEllipse(at(0.5, 0.31), w * 0.035, w * 0.025);
        if (shape == u"kettle") {
            QPen handle(c.darker(140), w * 0.03);
            p.setPen(handle);
            p.setBrush(Qt::NoBrush);
            p.drawArc(box(0.34, 0.18, 0.32, 0.3), 0, 180 * 16);
        } else {
            // The side grips are filled with the brush set for the lid and knob above.
            p.drawRoundedRect(box(0.16, 0.44, 0.1, 0.04), w * 0.02, w * 0.02);
            p.drawRoundedRect(box(0.74, 0.44, 0.1, 0.04), w * 0.02, w * 0.02);
        }
    } else if (shape == u"vase" || shape == u"bottle" || shape == u"lipstick") {
        QPainterPath body;
        if (shape == u"vase") {
            body.moveTo(at(0.42, 0.2));
            body.lineTo(at(0.58, 0.2));
            body.cubicTo(at(0.58, 0.34), at(0.74, 0.42), at(0.68, 0.62));
            body.quadTo(at(0.64, 0.76), at(0.5, 0.76));
            body.quadTo(at(0.36, 0.76), at(0.32, 0.62));
            body.cubicTo(at(0.26, 0.42), at(0.42, 0.34), at(0.42, 0.2));
        } else if (shape == u"bottle") {
            body.addRoundedRect(box(0.34, 0.36, 0.32, 0.4), w * 0.06, w * 0.06);
            body.addRect(box(0.44, 0.26, 0.12, 0.11));
        } else {
            body.addRoundedRect(box(0.42, 0.44, 0.16, 0.32), w * 0.02, w * 0.02);
            QPainterPath tip;
            tip.moveTo(at(0.44, 0.44));
            tip.lineTo(at(0.44, 0.26));
            tip.lineTo(at(0.56, 0.2));
            tip.lineTo(at(0.56, 0.44));
            tip.closeSubpath();
            // The tip needs its own colour, so it is painted at once, while the tube waits in
            // `body` for the shared fill below. The tip is the only part of a lipstick in the
            // product's colour; the tube has a fixed one.
            p.setBrush(c.lighter(110));
            p.drawPath(tip);
        }
        p.setBrush(shaded(box(0.3, 0.2, 0.4, 0.56), shape == u"lipstick" ? QColor(212, 160, 23) : c));
        p.drawPath(body);
        if (shape == u"bottle") {
            p.setBrush(dark);
            p.drawRoundedRect(box(0.42, 0.2, 0.16, 0.07), w * 0.015, w * 0.015);
        }
    } else if (shape == u"rug") {
        const QRectF rug = box(0.16, 0.28, 0.68, 0.44);
        p.setBrush(c);
        p.drawRect(rug);
        QPen border(c.lighter(160), w * 0.02);
        p.setPen(border);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rug.adjusted(w * 0.04, w * 0.04, -w * 0.04, -w * 0.04));
        p.drawEllipse(rug.center(), w * 0.1, w * 0.08);
    } else if (shape == u"vacuum" || shape == u"iron") {
        if (shape == u"vacuum") {
            p.setBrush(shaded(box(0.3, 0.46, 0.4, 0.26), c));
            p.drawRoundedRect(box(0.3, 0.46, 0.4, 0.26), w * 0.1, w * 0.1);
            QPen hose(dark, w * 0.025);
            p.setPen(hose);
            p.drawLine(at(0.66, 0.5), at(0.78, 0.18));
            // The pen is switched off again after the hose, or the wheels would get a thick
            // outline.
            p.setPen(Qt::NoPen);
            p.setBrush(dark);
            p.drawEllipse(at(0.38, 0.72), w * 0.04, w * 0.04);
            p.drawEllipse(at(0.62, 0.72), w * 0.04, w * 0.04);
        } else {
            QPainterPath iron;
            iron.moveTo(at(0.2, 0.66));
            iron.lineTo(at(0.8, 0.66));
            iron.quadTo(at(0.72, 0.42), at(0.4, 0.42));
            iron.closeSubpath();
            p.setBrush(shaded(box(0.2, 0.42, 0.6, 0.24), c));
            p.drawPath(iron);
            QPen handle(c.darker(130), w * 0.03);
            p.setPen(handle);
            p.setBrush(Qt::NoBrush);
            p.drawArc(box(0.38, 0.3, 0.34, 0.26), 0, 180 * 16);
        }
    } else if (shape == u"book" || shape == u"audiobook" || shape == u"notebook") {
        const QRectF cover = box(0.32, 0.2, 0.36, 0.56);
        p.setBrush(QColor(250, 248, 240));
        // The pages lie under the cover, shifted by 2% to the right and 1% down, so that only a
        // thin strip shows along two edges.
        p.drawRect(cover.translated(w * 0.02, h * 0.01));
        p.setBrush(shaded(cover, c));
        p.drawRect(cover);
        p.setBrush(c.darker(140));
        p.drawRect(QRectF(cover.left(), cover.top(), w * 0.04, cover.height()));
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawRect(box(0.4, 0.3, 0.22, 0.03));
        p.drawRect(box(0.4, 0.36, 0.16, 0.02));
        if (shape == u"audiobook") {
            p.setBrush(QColor(255, 255, 255, 210));
            QPainterPath play;
            play.moveTo(at(0.47, 0.5));
            play.lineTo(at(0.47, 0.62));
            play.lineTo(at(0.57, 0.56));
            play.closeSubpath();
            p.drawPath(play);
        }
    } else if (shape == u"tent") {
        QPainterPath tent;
        tent.moveTo(at(0.5, 0.24));
        tent.lineTo(at(0.82, 0.7));
        tent.lineTo(at(0.18, 0.7));
        tent.closeSubpath();
        p.setBrush(shaded(box(0.18, 0.24, 0.64, 0.46), c));
        p.drawPath(tent);
        QPainterPath door;
        door.moveTo(at(0.5, 0.4));
        door.lineTo(at(0.6, 0.7));
        door.lineTo(at(0.4, 0.7));
        door.closeSubpath();
        p.setBrush(c.darker(150));
        p.drawPath(door);
    } else {
        // Any shape name not handled above, an empty one included, is drawn as a plain rounded
        // box. A misspelt shape therefore shows up as a box and not as an error.
        p.setBrush(shaded(box(0.28, 0.28, 0.44, 0.44), c));
        p.drawRoundedRect(box(0.28, 0.28, 0.44, 0.44), w * 0.04, w * 0.04);
    }
    // Undoes the turn and zoom as well as the pens and brushes of the branch taken. Branches may
    // end with a pen still set because of this, but none may return early.
    p.restore();
}

// A wide composition for banners and covers: gradient, large circles and a band.
void drawBanner(QPainter &p, const QRectF &r, int hue, int seed)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, hsl(hue, 150, 95));
    g.setColorAt(1, hsl(hue + 40, 170, 150));
    p.fillRect(r, g);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        // The remainders scatter the circles in a repeatable way. Since 3 and 5 share no factor,
        // the five circles fall into five different columns. With seed 1 the first has its centre
        // at 0.3 of the width and 0.35 of the height, and a radius of 0.26 of the height. The seed
        // must not be negative, or the remainders would be too.
        const qreal x = r.left() + r.width() * (0.1 + 0.2 * ((seed + i * 3) % 5));
        const qreal y = r.top() + r.height() * (0.2 + 0.15 * ((seed + i) % 4));
        const qreal rad = r.height() * (0.18 + 0.08 * ((seed + i * 7) % 4));
        p.setBrush(QColor(255, 255, 255, 22 + 10 * i));
        p.drawEllipse(QPointF(x, y), rad, rad);
    }
    p.setBrush(QColor(255, 255, 255, 40));
    QPainterPath band;
    band.moveTo(r.left(), r.bottom());
    // The band starts at the bottom left corner and rises to 30% above the bottom at the right
    // edge. Being translucent, it lightens the circles it crosses.
    band.quadTo(QPointF(r.center().x(), r.top() + r.height() * 0.45), QPointF(r.right(), r.bottom() - r.height() * 0.3));
    band.lineTo(r.bottomRight());
    band.closeSubpath();
    p.drawPath(band);
}

// A round mark for logos: a ring and a simple figure chosen by the id.
void drawLogo(QPainter &p, const QRectF &r, int hue, int id)
{
    p.fillRect(r, QColor(255, 255, 255));
    const QPointF c = r.center();
    const qreal rad = r.width() * 0.38;
    p.setPen(Qt::NoPen);
    p.setBrush(shaded(r, hsl(hue, 170, 110)));
    p.drawEllipse(c, rad, rad);
    p.setBrush(QColor(255, 255, 255, 235));
    // Four figures take turns, so ids 1 and 5 get the same one and differ only by hue.
    switch (id % 4) {
    case 0:
        p.drawEllipse(c, rad * 0.45, rad * 0.45);
        break;
    case 1: {
        QPainterPath tri;
        tri.moveTo(c + QPointF(0, -rad * 0.55));
        tri.lineTo(c + QPointF(rad * 0.5, rad * 0.35));
        tri.lineTo(c + QPointF(-rad * 0.5, rad * 0.35));
        tri.closeSubpath();
        p.drawPath(tri);
        break;
    }
    case 2:
        p.drawRoundedRect(QRectF(c.x() - rad * 0.4, c.y() - rad * 0.4, rad * 0.8, rad * 0.8), rad * 0.15, rad * 0.15);
        break;
    default: {
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart alternate between a long and a short radius, giving five
            // tips. Since y grows downwards, subtracting a quarter turn puts the first tip at the
            // top.
            const qreal a = M_PI / 5 * i - M_PI / 2;
            const qreal k = i % 2 ? 0.25 : 0.58;
            const QPointF pt = c + QPointF(std::cos(a) * rad * k, std::sin(a) * rad * k);
            i ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        p.drawPath(star);
    }
    }
}
} // namespace

QByteArray renderSampleImage(const SampleCatalog &catalog, const QString &kind, const QString &key, const QString &size)
{
    const QStringList parts = key.split(QLatin1Char('-'));
    // A key is "id" or "id-n": "12-3" gives id 12 and n 3, while "12" gives n 0, because value()
    // returns an empty string for a missing part. Text that is not a number also becomes 0, which
    // is refused below when it is the id.
    const int id = parts.value(0).toInt();
    const int n = parts.value(1).toInt();
    int fullWidth = 1200;
    qreal aspect = 1.0;
    if (kind == u"h" || kind == u"pr") {
        fullWidth = 1600;
        aspect = 533.0 / 1600.0;
    } else if (kind == u"hm" || kind == u"g") {
        fullWidth = 800;
        aspect = 450.0 / 800.0;
    } else if (kind == u"sb") {
        fullWidth = 1600;
        aspect = 0.25;
    } else if (kind == u"post") {
        aspect = 675.0 / 1200.0;
    }
    const int width = widthOf(size, fullWidth);
    // Ids start at 1, so this check also keeps the `id - 1` index used for posts from going
    // negative.
    if (width <= 0 || id <= 0)
        return {};
    // The height follows from the width: "md" of kind "h" is 640 wide, and 640 * 533 / 1600 =
    // 213.2 rounds to 213.
    const int height = std::max(1, int(std::lround(width * aspect)));

    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, so it is filled before anything is drawn.
    image.fill(Qt::white);
    // The painter is declared after the image, so it is destroyed first. The early returns below
    // rely on this order, as a painter must not outlive the image it draws on.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, width, height);

    if (kind == u"p") {
        const SampleProduct *product = catalog.product(id);
        if (!product)
            return {};
        const SampleCategory *leaf = catalog.category(product->categoryId);
        // The brand's hue is the colour for products without colour values, or whose value is not
        // found. Brand and category are used directly, so every product must refer to existing
        // ones.
        QColor colour = QColor::fromHsl(catalog.brand(product->brandId)->hue, 140, 110);
        const int colourCount = int(product->colourValueIds.size());
        if (colourCount > 0) {
            // The index is capped, so pictures beyond one per colour keep the last colour.
            const SampleAttributeValue *value = catalog.attributeValue(product->colourValueIds.at(std::min(n, colourCount - 1)));
            if (value)
                colour = QColor(value->color);
        }
        drawBackground(painter, all, leaf->hue);
        // With three colours, n = 0, 1 and 2 show the upright object in each colour; n = 3 gives
        // view 3 - 2 = 1 and n = 4 gives view 2, both in the last colour. Without colours, n is
        // the view itself.
        const int view = colourCount > 0 && n < colourCount ? 0 : n - std::max(0, colourCount - 1);
        drawShape(painter, leaf->shape, all, colour, view);
    } else if (kind == u"c") {
        const SampleCategory *c = catalog.category(id);
        if (!c)
            return {};
        // A category shows the shape of its first leaf.
        const SampleCategory *leaf = c;
        // Only leaves have a shape, so this follows the first child down to one. The background
        // keeps the hue of the category asked for.
        while (!leaf->children.isEmpty())
            leaf = catalog.category(leaf->children.first());
        drawBackground(painter, all, c->hue);
        drawShape(painter, leaf->shape, all, hsl(c->hue, 150, 120), 0);
    } else if (kind == u"b") {
        const SampleBrand *b = catalog.brand(id);
        if (!b)
            return {};
        drawLogo(painter, all, b->hue, b->id);
    } else if (kind == u"s") {
        const SampleSeller *x = catalog.seller(id);
        if (!x)
            return {};
        // The offset of one gives a seller another figure than the brand with the same id.
        drawLogo(painter, all, x->hue, x->id + 1);
    } else if (kind == u"sb") {
        const SampleSeller *x = catalog.seller(id);
        if (!x)
            return {};
        drawBanner(painter, all, x->hue, x->id);
    } else if (kind == u"pr") {
        const SamplePromotion *promo = catalog.promotion(id);
        if (!promo)
            return {};
        drawBanner(painter, all, promo->hue, promo->id);
    } else if (kind == u"post") {
        const SamplePost *post = id <= catalog.posts.size() ? &catalog.posts.at(id - 1) : nullptr;
        if (!post)
            return {};
        drawBanner(painter, all, post->hue, post->id);
        QList<const SampleCategory *> leaves;
        for (const auto &c : catalog.categories)
            if (c.depth == 2)
                leaves.append(&c);
        // Multiplying by 5 moves neighbouring posts several leaves apart: with 12 leaves, post 3
        // takes index 15 % 12 = 3 and post 4 takes index 8. At least one category of depth 2 must
        // exist, since the list size is the divisor.
        const SampleCategory *leaf = leaves.at((post->id * 5) % leaves.size());
        const qreal side = height * 1.3;
        // The square is taller than the picture and centred vertically, so at 1200 by 675 it has a
        // side of 877.5 and starts at -101.25. What lies outside is cropped. The opposite hue sets
        // the object off from the banner.
        drawShape(painter, leaf->shape, QRectF(width * 0.5, (height - side) / 2, side, side), hsl(post->hue + 180, 150, 200), 0);
    } else if (kind == u"h" || kind == u"hm" || kind == u"g") {
        // These kinds have no record in the catalogue, so any positive id gives a picture. For id
        // 1 the hue is 77, or 207 for "g". "h" and "hm" with the same id share hue and object and
        // differ in proportions.
        const int hue = (id * 67 + (kind == u"g" ? 140 : 10)) % 360;
        drawBanner(painter, all, hue, id);
        const QStringList shapes = {QStringLiteral("phone"), QStringLiteral("shoe"), QStringLiteral("laptop"),
                                    QStringLiteral("watch"), QStringLiteral("book")};
        const qreal side = height * 1.4;
        drawShape(painter, shapes.at(id % shapes.size()), QRectF(width * 0.04, (height - side) / 2, side, side),
                  hsl(hue + 180, 170, 190), 0);
    } else {
        return {};
    }
    // Painting is finished before the image is encoded.
    painter.end();

    QByteArray bytes;
    // The buffer writes straight into `bytes`, which is why that is declared first and outlives
    // it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 86);
    return bytes;
}

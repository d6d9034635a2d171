#pragma once
#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// An item drawn with QPainter into a picture of its size in pixels, which the scene
// graph then shows as it is: moving it costs no drawing, and the picture is held once.
// It is drawn again whenever the item asks for an update or changes size.
class DrawnItem : public QQuickItem {
    Q_OBJECT
public:
    explicit DrawnItem(QQuickItem *parent = nullptr);
    // Draws the item in its own coordinates (0, 0, width, height).
    virtual void paint(QPainter *painter) = 0;

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
};

// An item drawn from a small picture stretched over it: drawn again when its size changes.
class StretchedPictureItem : public QQuickItem {
    Q_OBJECT
public:
    explicit StretchedPictureItem(QQuickItem *parent = nullptr);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
};

// A soft drop shadow under a rounded box. The box is this item's rectangle shrunk by
// `blur` on every side (place it with anchors.margins: -blur around the box it
// shadows), moved by the offset and blurred; nothing is drawn outside the item.
// The blur is worked out once on a small picture of the corners and edges, which the
// scene graph stretches over the item (the middle of a shadow is the same all along),
// so a shadow costs the same small picture whatever the size of its box.
class SoftShadow : public StretchedPictureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY shapeChanged)
    Q_PROPERTY(qreal offsetX READ offsetX WRITE setOffsetX NOTIFY shapeChanged)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY shapeChanged)
    // The box is opaque: what of the shadow lies under it is not drawn, bar the corners.
    Q_PROPERTY(bool hollow READ hollow WRITE setHollow NOTIFY shapeChanged)
public:
    explicit SoftShadow(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    qreal radius() const { return m_radius; }
    qreal blur() const { return m_blur; }
    qreal offsetX() const { return m_dx; }
    qreal offsetY() const { return m_dy; }
    bool hollow() const { return m_hollow; }
    void setColor(const QColor &c);
    void setRadius(qreal r);
    void setBlur(qreal b);
    void setOffsetX(qreal v);
    void setOffsetY(qreal v);
    void setHollow(bool v);

    // The whole shadow of an item of `size`, drawn at once (what the stretched
    // picture stands for).
    static QImage picture(QSize size, qreal radius, qreal blur, qreal dx, qreal dy, const QColor &color);

signals:
    void shapeChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    QColor m_color = QColor(0, 0, 0, 40);
    qreal m_radius = 0;
    qreal m_blur = 18;
    qreal m_dx = 0;
    qreal m_dy = 0;
    bool m_hollow = false;
};

// A rounded box filled with a gradient across it, from `leftColor` at its left edge to
// `rightColor` at its right one (mirroring leaves it as it is). Such a gradient is the
// same all the way down, so the box is drawn as a picture of its width and its corners'
// height whose middle line the scene graph stretches over the rest: a tall box costs
// the picture of a short one, and moving it copies the picture instead of filling the
// gradient again at every frame.
class HorizontalGradientRect : public StretchedPictureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor leftColor READ leftColor WRITE setLeftColor NOTIFY shapeChanged)
    Q_PROPERTY(QColor rightColor READ rightColor WRITE setRightColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
public:
    explicit HorizontalGradientRect(QQuickItem *parent = nullptr);

    QColor leftColor() const { return m_left; }
    QColor rightColor() const { return m_right; }
    qreal radius() const { return m_radius; }
    void setLeftColor(const QColor &v);
    void setRightColor(const QColor &v);
    void setRadius(qreal v);

    // The picture for a box of `pixels` (device pixels) with corners of `radius`
    // pixels: the whole box, or, when `band` is above 0, its top and bottom `band` rows
    // with one row of the middle between them.
    static QImage picture(QSize pixels, qreal radius, int band, const QColor &left, const QColor &right);

signals:
    void shapeChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    QColor m_left = Qt::transparent;
    QColor m_right = Qt::transparent;
    qreal m_radius = 0;
};

// A rounded box filled with a colour or with a diagonal gradient (from the top right
// corner to the bottom left one), optionally outlined; each corner may have its own
// radius (a negative one means `radius`). The gradient runs from `gradientFrom` to
// `gradientTo`, or through the colours of `gradientStops` spread evenly when that list
// holds two or more.
class PaintedRect : public DrawnItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(QColor gradientFrom READ gradientFrom WRITE setGradientFrom NOTIFY shapeChanged)
    Q_PROPERTY(QColor gradientTo READ gradientTo WRITE setGradientTo NOTIFY shapeChanged)
    Q_PROPERTY(QVariantList gradientStops READ gradientStops WRITE setGradientStops NOTIFY shapeChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal topLeftRadius MEMBER m_topLeft WRITE setTopLeftRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal topRightRadius MEMBER m_topRight WRITE setTopRightRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal bottomLeftRadius MEMBER m_bottomLeft WRITE setBottomLeftRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal bottomRightRadius MEMBER m_bottomRight WRITE setBottomRightRadius NOTIFY shapeChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY shapeChanged)
public:
    using DrawnItem::DrawnItem;
    void paint(QPainter *painter) override;

    QColor color() const { return m_color; }
    QColor gradientFrom() const { return m_from; }
    QColor gradientTo() const { return m_to; }
    QVariantList gradientStops() const { return m_stops; }
    qreal radius() const { return m_radius; }
    QColor borderColor() const { return m_borderColor; }
    qreal borderWidth() const { return m_borderWidth; }
    void setColor(const QColor &v);
    void setGradientFrom(const QColor &v);
    void setGradientTo(const QColor &v);
    void setGradientStops(const QVariantList &v);
    void setRadius(qreal v);
    void setTopLeftRadius(qreal v);
    void setTopRightRadius(qreal v);
    void setBottomLeftRadius(qreal v);
    void setBottomRightRadius(qreal v);
    void setBorderColor(const QColor &v);
    void setBorderWidth(qreal v);

signals:
    void shapeChanged();

private:
    QColor m_color = Qt::transparent;
    QColor m_from;
    QColor m_to;
    QVariantList m_stops;
    qreal m_radius = 0;
    qreal m_topLeft = -1;
    qreal m_topRight = -1;
    qreal m_bottomLeft = -1;
    qreal m_bottomRight = -1;
    QColor m_borderColor = Qt::transparent;
    qreal m_borderWidth = 0;
};

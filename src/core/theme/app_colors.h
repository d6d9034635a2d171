#pragma once
#include <QColor>
#include <QObject>
#include <QPointF>
#include <QVariant>
#include <optional>
#include <QtQml/qqmlregistration.h>

// One drop shadow: colour, blur radius, offset and spread in logical pixels.
struct BoxShadow {
    Q_GADGET
    QML_VALUE_TYPE(boxShadow)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal blur MEMBER blur)
    Q_PROPERTY(qreal dx MEMBER dx)
    Q_PROPERTY(qreal dy MEMBER dy)
    Q_PROPERTY(qreal spread MEMBER spread)
public:
    QColor color;
    qreal blur = 0;
    qreal dx = 0;
    qreal dy = 0;
    qreal spread = 0;
    bool operator==(const BoxShadow &) const = default;
};

// The brand shadows and the reader of colour texts sent by the server (badges,
// banners, promotion colours, swatches).
class AppColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor brandViolet READ brandViolet CONSTANT)
    Q_PROPERTY(QColor accentAmber READ accentAmber CONSTANT)
    Q_PROPERTY(QColor rose READ rose CONSTANT)
    Q_PROPERTY(QColor emerald READ emerald CONSTANT)
    Q_PROPERTY(QColor amberDark READ amberDark CONSTANT)
    Q_PROPERTY(QColor infoBlue READ infoBlue CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
public:
    using QObject::QObject;

    // "#7C3AED", "7c3aed", "#fff", "80FF0000" (alpha first); anything else gives the
    // fallback (also four-character texts and absent ones).
    static QColor parseHex(const std::optional<QString> &text, const QColor &fallback);
    static BoxShadow softShadow(bool dark);
    static BoxShadow brandShadow(qreal alpha = 0.25);

    Q_INVOKABLE QColor parse(const QVariant &text, const QColor &fallback) const;
    Q_INVOKABLE BoxShadow soft(bool dark) const { return softShadow(dark); }
    Q_INVOKABLE BoxShadow brand(qreal alpha = 0.25) const { return brandShadow(alpha); }
    // The colour with the given alpha (0..1), for tints in QML.
    Q_INVOKABLE QColor alpha(const QColor &color, qreal alpha) const;
    // The contrast ratio of two opaque colours (1 to 21).
    static qreal contrastOf(const QColor &a, const QColor &b);
    // `color` darkened or lightened (away from `against`) just enough to stand at
    // `ratio` to it: text on a tint of its own colour, a server's colour behind white text.
    static QColor readableColor(const QColor &color, const QColor &against, qreal ratio = 4.5);
    Q_INVOKABLE qreal contrast(const QColor &a, const QColor &b) const { return contrastOf(a, b); }
    Q_INVOKABLE QColor readable(const QColor &color, const QColor &against, qreal ratio = 4.5) const
    {
        return readableColor(color, against, ratio);
    }

    QColor brandViolet() const;
    QColor accentAmber() const;
    QColor rose() const;
    QColor emerald() const;
    QColor amberDark() const;
    QColor infoBlue() const;
    QColor ink() const;
};

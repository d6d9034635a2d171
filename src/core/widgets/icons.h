#pragma once
#include <QColor>
#include <QObject>
#include "painted_shapes.h"
#include <QString>
#include <QtQml/qqmlregistration.h>

// The icons of the application: Material icon names turned into the glyphs of the
// bundled icon font (drawn by AppIcon).
class Icons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The glyph of a named icon; an unknown name gives an empty text.
    static QString glyphOf(const QString &name);
    Q_INVOKABLE QString glyph(const QString &name) const { return glyphOf(name); }
    Q_INVOKABLE bool has(const QString &name) const { return !glyphOf(name).isEmpty(); }
    // The icon that points the other way (chevron_right for chevron_left), or an empty
    // text when the icon has no such twin.
    static QString twinOf(const QString &name);
    Q_INVOKABLE QString twin(const QString &name) const { return twinOf(name); }
};

// One icon glyph, painted left to right whatever the text around it (the text engine
// is kept out of it: icon fonts carry mirrored forms that right-to-left shaping would
// pick). `mirrored` turns the glyph around.
class IconGlyph : public DrawnItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY glyphChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY glyphChanged)
    Q_PROPERTY(qreal pixelSize READ pixelSize WRITE setPixelSize NOTIFY glyphChanged)
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY glyphChanged)
    // Drawn from the outlined icon font (the same names and code points).
    Q_PROPERTY(bool outlined READ outlined WRITE setOutlined NOTIFY glyphChanged)
    Q_PROPERTY(bool known READ known NOTIFY glyphChanged)
public:
    explicit IconGlyph(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    QString name() const { return m_name; }
    void setName(const QString &name);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal pixelSize() const { return m_pixelSize; }
    void setPixelSize(qreal size);
    bool mirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored);
    bool outlined() const { return m_outlined; }
    void setOutlined(bool outlined);
    bool known() const { return !Icons::glyphOf(m_name).isEmpty(); }

signals:
    void glyphChanged();

private:
    QString m_name;
    QColor m_color = Qt::black;
    qreal m_pixelSize = 22;
    bool m_mirrored = false;
    bool m_outlined = false;
};

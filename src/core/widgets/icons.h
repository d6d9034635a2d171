#pragma once
#include <QObject>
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
};

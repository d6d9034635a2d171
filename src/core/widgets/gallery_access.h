#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Whether the component gallery may be shown: in development builds only (tests load
// it directly).
class GalleryAccess : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(QString file READ file CONSTANT)
public:
    using QObject::QObject;
    static bool isAvailable();
    bool available() const { return isAvailable(); }
    // The gallery's address inside the QML module.
    QString file() const { return QStringLiteral("qrc:/Kelvaro/core/widgets/ComponentGallery.qml"); }
};

#pragma once
#include <QJSValue>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Opens the map picker over the whole window of `context`, above every page and
// outside the route table. The promise resolves with {lat, lng, address?} when the
// user confirms a point, and with null when the picker is closed otherwise.
class MapPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // options: {city, province, point: {lat, lng}} (each optional).
    Q_INVOKABLE QJSValue openDetailed(QQuickItem *context, const QVariantMap &options);
    // The C++ road: the picker page (objectName "mapPickerScreen"), null when there is
    // no window; it emits finished(QVariant) as it closes.
    static QObject *open(QQuickItem *context, const QVariantMap &options);
};

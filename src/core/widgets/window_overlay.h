#pragma once
// Full-window QML overlays (sheets, the map picker) made from a QML file over the
// window of a context item. They belong to C++, are parented to the window and delete
// themselves once they emit finished(QVariant).
#include <QJSValue>
#include <QString>
#include <QVariantMap>
#include <optional>

class QQuickItem;
class QUrl;

namespace WindowOverlay {
// Creates the overlay with its initial properties (they win over the defaults the file
// declares) and opens it. Null, with a warning naming `who`, when the context has no
// window or the file does not load.
QObject *open(QQuickItem *context, const QUrl &file, const QVariantMap &initial, const QString &who);

// A JavaScript promise of the context's engine and the function that resolves it.
struct Pending {
    QJSValue promise;
    QJSValue resolve;
};
std::optional<Pending> pending(QQuickItem *context);
} // namespace WindowOverlay

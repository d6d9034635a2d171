/*
 * Opens the picker screen as a window overlay and, for QML callers, ties its end to a promise.
 * openDetailed() prepares the promise, opens the screen through open() and hands it the resolve
 * function.
 */
#include "shared/map/map_picker.h"

#include "core/widgets/window_overlay.h"

#include <QQuickItem>
#include <QUrl>

namespace {
const char kScreenFile[] = "qrc:/Kelvaro/shared/map/MapPickerScreen.qml";
}

QObject *MapPicker::open(QQuickItem *context, const QVariantMap &options)
{
    QVariantMap initial;
    initial.insert(QStringLiteral("city"), options.value(QStringLiteral("city")).toString());
    initial.insert(QStringLiteral("province"), options.value(QStringLiteral("province")).toString());
    initial.insert(QStringLiteral("initialPoint"), options.value(QStringLiteral("point")));
    return WindowOverlay::open(context, QUrl(QString::fromLatin1(kScreenFile)), initial, QStringLiteral("MapPicker"));
}

// Without a pending promise the result is undefined and nothing opens. If the screen cannot open,
// the promise is resolved with null at once, so the caller is not left waiting.
QJSValue MapPicker::openDetailed(QQuickItem *context, const QVariantMap &options)
{
    const std::optional<WindowOverlay::Pending> pending = WindowOverlay::pending(context);
    if (!pending)
        return QJSValue();
    QObject *screen = open(context, options);
    if (!screen)
        pending->resolve.call({QJSValue(QJSValue::NullValue)});
    else
        screen->setProperty("resolve", QVariant::fromValue(pending->resolve));
    return pending->promise;
}

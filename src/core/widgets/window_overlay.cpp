/*
 * Builds a QML overlay in two phases, so that its parents and initial properties are in place
 * before its bindings run, and makes JavaScript promises that C++ can resolve later. Both
 * functions find the engine through the context item.
 */
#include "window_overlay.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

namespace WindowOverlay {
QObject *open(QQuickItem *context, const QUrl &file, const QVariantMap &initial, const QString &who)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine || !context->window()) {
        qWarning().noquote() << who + QStringLiteral(": no window to open in");
        return nullptr;
    }
    QQmlComponent component(engine, file);
    // An item without a QML context of its own falls back to the engine's root context.
    QQmlContext *parentContext = qmlContext(context) ? qmlContext(context) : engine->rootContext();
    QObject *overlay = component.beginCreate(parentContext);
    if (!overlay) {
        qWarning().noquote() << who + QStringLiteral(": cannot create (") + component.errorString() + QStringLiteral(")");
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(overlay, QQmlEngine::CppOwnership);
    // The QObject parent ties the overlay's lifetime to the window; the "parent" property below
    // decides where it is shown.
    overlay->setParent(context->window());
    overlay->setProperty("parent", QVariant::fromValue<QQuickItem *>(context->window()->contentItem()));
    // A plain write here would be overwritten when completeCreate evaluates the
    // declared bindings.
    component.setInitialProperties(overlay, initial);
    component.completeCreate();
    // The string form is needed because finished is declared in QML and has no C++ member to point
    // to.
    QObject::connect(overlay, SIGNAL(finished(QVariant)), overlay, SLOT(deleteLater()));
    QMetaObject::invokeMethod(overlay, "open");
    return overlay;
}

std::optional<Pending> pending(QQuickItem *context)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return std::nullopt;
    // A promise runs its executor at once, so resolve is already set when the object is returned.
    const QJSValue kit = engine->evaluate(QStringLiteral(
        "(function(){var k={};k.promise=new Promise(function(r){k.resolve=r;});return k;})()"));
    return Pending{kit.property(QStringLiteral("promise")), kit.property(QStringLiteral("resolve"))};
}
} // namespace WindowOverlay

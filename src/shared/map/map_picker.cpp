#include "shared/map/map_picker.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
const char kScreenFile[] = "qrc:/Kelvaro/shared/map/MapPickerScreen.qml";
}

QObject *MapPicker::open(QQuickItem *context, const QVariantMap &options)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine || !context->window()) {
        qWarning("MapPicker: no window to open the picker in");
        return nullptr;
    }
    QQmlComponent component(engine, QUrl(QString::fromLatin1(kScreenFile)));
    QQmlContext *parentContext = qmlContext(context) ? qmlContext(context) : engine->rootContext();
    QObject *screen = component.beginCreate(parentContext);
    if (!screen) {
        qWarning().noquote() << "MapPicker: cannot create the picker (" << component.errorString() << ")";
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(screen, QQmlEngine::CppOwnership);
    screen->setParent(context->window());
    screen->setProperty("parent", QVariant::fromValue<QQuickItem *>(context->window()->contentItem()));
    QVariantMap initial;
    initial.insert(QStringLiteral("city"), options.value(QStringLiteral("city")).toString());
    initial.insert(QStringLiteral("province"), options.value(QStringLiteral("province")).toString());
    initial.insert(QStringLiteral("initialPoint"), options.value(QStringLiteral("point")));
    component.setInitialProperties(screen, initial);
    component.completeCreate();
    QObject::connect(screen, SIGNAL(finished(QVariant)), screen, SLOT(deleteLater()));
    QMetaObject::invokeMethod(screen, "open");
    return screen;
}

QJSValue MapPicker::openDetailed(QQuickItem *context, const QVariantMap &options)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return QJSValue();
    QJSValue kit = engine->evaluate(QStringLiteral(
        "(function(){var k={};k.promise=new Promise(function(r){k.resolve=r;});return k;})()"));
    const QJSValue resolve = kit.property(QStringLiteral("resolve"));
    QObject *screen = open(context, options);
    if (!screen)
        resolve.call({QJSValue(QJSValue::NullValue)});
    else
        screen->setProperty("resolve", QVariant::fromValue(resolve));
    return kit.property(QStringLiteral("promise"));
}

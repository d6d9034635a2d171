/*
 * Creates a page in stages so that its properties are in place before it completes. A new source
 * leads to load(), which removes the old page, begins the new one, sets the values chosen by
 * initialProperties(), completes it and only then publishes it as the item. Later argument changes
 * go to the living page without a rebuild. The loader owns the page and deletes it in clear().
 */
#include "core/router/page_loader.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

PageLoader::PageLoader(QQuickItem *parent)
    : QQuickItem(parent)
{
}

PageLoader::~PageLoader()
{
    clear();
}

void PageLoader::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit sourceChanged();
    // Until the loader itself is complete the source is only stored; componentComplete() then
    // loads once, with the other initial properties already set.
    if (isComponentComplete())
        load();
}

void PageLoader::setArguments(const QVariantMap &arguments)
{
    if (arguments == m_arguments)
        return;
    m_arguments = arguments;
    emit argumentsChanged();
    if (m_item) {
        // Goes through the same filter as a first load, so setProperty() does not create dynamic
        // properties for names the page never declared.
        const QVariantMap props = initialProperties(m_item);
        for (auto it = props.cbegin(); it != props.cend(); ++it)
            m_item->setProperty(it.key().toUtf8().constData(), it.value());
    }
}

void PageLoader::setRouteInfo(const QVariantMap &info)
{
    if (info == m_routeInfo)
        return;
    m_routeInfo = info;
    emit routeInfoChanged();
}

void PageLoader::componentComplete()
{
    QQuickItem::componentComplete();
    load();
}

void PageLoader::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_item)
        m_item->setSize(newGeometry.size());
}

void PageLoader::clear()
{
    if (m_item) {
        m_item->setParentItem(nullptr);
        delete m_item.data();
    }
    m_item = nullptr;
}

QVariantMap PageLoader::initialProperties(QObject *page) const
{
    QVariantMap props;
    const QMetaObject *meta = page->metaObject();
    auto take = [&](const QString &name, const QVariant &value) {
        if (meta->indexOfProperty(name.toUtf8().constData()) >= 0)
            props.insert(name, value);
    };
    static const char *const info[][2] = {
        {"location", "routeLocation"}, {"screen", "routeScreen"}, {"pattern", "routePattern"}};
    for (const auto &pair : info) {
        const QString key = QLatin1String(pair[0]);
        if (m_routeInfo.contains(key))
            take(QLatin1String(pair[1]), m_routeInfo.value(key));
    }
    // Arguments come after the route's description, so one named "routeScreen" would replace the
    // route's own value.
    for (auto it = m_arguments.cbegin(); it != m_arguments.cend(); ++it)
        take(it.key(), it.value());
    return props;
}

void PageLoader::load()
{
    clear();
    // Watchers see a null item during the load, and keep seeing it if one of the failures below
    // returns early.
    emit itemChanged();
    if (m_source.isEmpty())
        return;
    QQmlEngine *engine = qmlEngine(this);
    QQmlContext *context = qmlContext(this);
    if (!engine || !context) {
        qWarning().noquote() << "Router: page has no engine (" << m_source.toString() << ")";
        return;
    }
    QQmlComponent component(engine, m_source, QQmlComponent::PreferSynchronous);
    if (component.isError()) {
        qWarning().noquote() << "Router: page failed to load (" << component.errorString().trimmed() << ")";
        return;
    }
    // Creation pauses here with the page not yet completed. Initial values must go in before
    // completeCreate(), as required properties are checked and completion handlers run there.
    QObject *object = component.beginCreate(context);
    auto *page = qobject_cast<QQuickItem *>(object);
    if (!page) {
        qWarning().noquote() << "Router: page is not an item (" << m_source.toString() << ")";
        // The object is null when creation failed, and deleting null does nothing.
        delete object;
        return;
    }
    // Keeps the QML engine's garbage collector from destroying a page that clear() will delete.
    QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
    page->setParent(this);
    page->setParentItem(this);
    component.setInitialProperties(page, initialProperties(page));
    component.completeCreate();
    if (component.isError()) {
        qWarning().noquote() << "Router: page failed to start (" << component.errorString().trimmed() << ")";
        page->setParentItem(nullptr);
        delete page;
        return;
    }
    // geometryChange() skips the page until m_item is set, so the first size is given by hand.
    page->setSize(size());
    m_item = page;
    emit itemChanged();
}

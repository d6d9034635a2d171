/*
 * Maps screen names to QML addresses, filled by a scan of the compiled-in resources and by add().
 * The provider scans once, when the registry is first read from its scope.
 */
#include "core/router/screen_registry.h"

#include "core/scope/scope.h"

#include <QDirIterator>

ScreenRegistry::ScreenRegistry(QObject *parent)
    : QObject(parent)
{
}

void ScreenRegistry::scan(const QString &resourceRoot)
{
    QDirIterator it(resourceRoot, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    // Read at every start, before the first frame: names only, no file information,
    // and the address made when a screen is asked for.
    while (it.hasNext()) {
        const QString path = it.next();
        QString name = it.fileName();
        name.chop(4); // ".qml"
        // The first file found under a name stays, and so does a screen added before the scan;
        // add() afterwards replaces the entry.
        if (!m_urls.contains(name))
            m_urls.insert(name, path);
    }
}

QUrl ScreenRegistry::urlFor(const QString &screen) const
{
    const QString where = m_urls.value(screen);
    // A scanned path such as ":/Kelvaro/a/B.qml" becomes "qrc:/Kelvaro/a/B.qml", while an added
    // address passes unchanged. An unknown screen gives an empty QUrl.
    if (where.startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + where);
    return QUrl(where);
}

void ScreenRegistry::add(const QString &screen, const QUrl &url)
{
    m_urls.insert(screen, url.toString());
}

QUrl ScreenRegistry::placeholderPage()
{
    return QUrl(QStringLiteral("qrc:/Kelvaro/core/router/RoutePlaceholderPage.qml"));
}

QUrl ScreenRegistry::placeholderShellFrame()
{
    return QUrl(QStringLiteral("qrc:/Kelvaro/core/router/ShellPlaceholderFrame.qml"));
}

ScreenRegistry *screenRegistryProvider(Scope &scope)
{
    return scope.kept<ScreenRegistry>(QStringLiteral("screenRegistry"), [](Scope &) {
        auto *registry = new ScreenRegistry;
        registry->scan();
        return registry;
    });
}

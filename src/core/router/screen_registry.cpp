#include "core/router/screen_registry.h"

#include "core/scope/scope.h"

#include <QDirIterator>
#include <QFileInfo>

ScreenRegistry::ScreenRegistry(QObject *parent)
    : QObject(parent)
{
}

void ScreenRegistry::scan(const QString &resourceRoot)
{
    QDirIterator it(resourceRoot, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QFileInfo(path).completeBaseName();
        if (!m_urls.contains(name))
            m_urls.insert(name, QUrl(QStringLiteral("qrc") + path));
    }
}

void ScreenRegistry::add(const QString &screen, const QUrl &url)
{
    m_urls.insert(screen, url);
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

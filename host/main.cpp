// The host program: opens the application, registers the platform services and
// hands over to the application library. It has no logic of its own.
#include "app/app_entry.h"
#include "core/platform/platform_registry.h"
#include "generated_plugins.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    PlatformRegistry registry;
    registerGeneratedPlugins(registry, QApplication::arguments());
    return kelvaroMain(app, registry);
}

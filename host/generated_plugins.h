#pragma once
#include <QStringList>

class PlatformRegistry;

// Registers every platform service, once each, in the fixed order of the registry.
void registerGeneratedPlugins(PlatformRegistry &registry, const QStringList &arguments);

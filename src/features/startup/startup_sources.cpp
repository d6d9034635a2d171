/*
 * Calls three providers for their side effect when the scope is attached, dropping what they
 * return.
 */
#include "features/startup/startup_sources.h"

#include "core/auth/auth_controller.h"
#include "core/cache/content_manifest_controller.h"
#include "core/config/app_config_controller.h"

void StartupSources::attached(Scope &scope)
{
    contentManifestProvider(scope);
    appConfigProvider(scope);
    authControllerProvider(scope);
}

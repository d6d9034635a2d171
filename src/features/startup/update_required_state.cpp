/*
 * Feeds the update page from the configuration and the device information. No value is stored
 * here: the getters ask the providers on each read, and a state change of the configuration is
 * passed on as one signal that makes QML read them again. The QML singleton and C++ callers get
 * their object through the same provider.
 */
#include "features/startup/update_required_state.h"

#include "core/config/app_config_controller.h"
#include "core/config/app_version.h"
#include "core/platform/platform_registry.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "features/startup/startup_texts.h"

#include <QDebug>
#include <QJSEngine>
#include <QUrl>

UpdateRequiredState::UpdateRequiredState(Scope &scope, QObject *parent)
    : QObject(parent), m_scope(scope)
{
    connect(appConfigProvider(scope), &StateHolderBase::stateChanged, this, &UpdateRequiredState::changed);
}

UpdateRequiredState *UpdateRequiredState::create(QQmlEngine *engine, QJSEngine *)
{
    Scope *scope = Scope::of(engine);
    if (!scope)
        return nullptr;
    auto *state = updateRequiredStateProvider(*scope);
    // The scope keeps this object, so the QML engine must not delete it as it otherwise would a
    // singleton it was given.
    QJSEngine::setObjectOwnership(state, QJSEngine::CppOwnership);
    return state;
}

QString UpdateRequiredState::installedVersion() const
{
    return baseVersion(deviceInfoProvider(m_scope).appVersion);
}

QString UpdateRequiredState::minVersion() const
{
    return appConfigValueProvider(m_scope).minVersion;
}

QString UpdateRequiredState::explanation() const
{
    return StartupTexts::updateExplanation(installedVersion(), minVersion());
}

QString UpdateRequiredState::updateUrl() const
{
    return appConfigValueProvider(m_scope).updateUrlFor(StoreChannel::current());
}

UpdateRequiredState::OpenResult UpdateRequiredState::openUpdate()
{
    const QString text = updateUrl().trimmed();
    const QUrl url(text, QUrl::TolerantMode);
    // A link without a scheme, such as "example.com/app", parses as a valid relative address, so
    // validity alone is not enough. A link of spaces only is empty after trimming.
    if (text.isEmpty() || !url.isValid() || url.scheme().isEmpty())
        return NotOpened;
    // A missing platform or launcher, a refused launch and a standard exception all end in Failed.
    auto *launcher = m_scope.platform() ? m_scope.platform()->urlLauncher() : nullptr;
    try {
        if (launcher && launcher->launch(url))
            return Opened;
    } catch (const std::exception &e) {
        qWarning().noquote() << "Update page: opening the update link failed (" << e.what() << ")";
    }
    return Failed;
}

void UpdateRequiredState::checkAgain()
{
    appConfigProvider(m_scope)->reload();
}

UpdateRequiredState *updateRequiredStateProvider(Scope &scope)
{
    return scope.kept<UpdateRequiredState>(QStringLiteral("updateRequiredState"),
                                           [](Scope &s) { return new UpdateRequiredState(s); });
}

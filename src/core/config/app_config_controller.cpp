#include "core/config/app_config_controller.h"

#include "core/config/store_channel.h"
#include "core/scope/scope.h"
#include "shared/map/map_settings.h"

#include <QJSEngine>
#include <QQmlEngine>

AppConfigController::AppConfigController(Scope &scope, QObject *parent)
    : VersionedContentNotifier<AppConfig>(scope, ContentScope::config(), parent), m_scope(scope)
{
}

AppConfigController *AppConfigController::create(QQmlEngine *engine, QJSEngine *)
{
    auto *controller = appConfigProvider(*Scope::of(engine));
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

AppConfig AppConfigController::parse(const JsonValue &data, const JsonValue &) const
{
    return AppConfig::fromJson(data.is_object() ? data : JsonValue::object());
}

bool AppConfigController::holdsContent(const AppConfig &, const JsonValue &data) const
{
    return data.is_object() && !data.empty();
}

void AppConfigController::onValue(const AppConfig &config)
{
    mapSettingsProvider(m_scope)->apply(config.map);
}

QCoro::Task<void> AppConfigController::refresh()
{
    try {
        co_await VersionedContentBase::refresh();
    } catch (...) {
        // The configuration shown stays; callers never see a failure.
    }
}

void AppConfigController::reload()
{
    refresh(); // runs on by itself
}

AppConfigController *appConfigProvider(Scope &scope)
{
    bool made = false;
    auto *controller = scope.kept<AppConfigController>(QStringLiteral("appConfig"), [&made](Scope &s) {
        made = true;
        return new AppConfigController(s);
    });
    if (made)
        controller->start();
    return controller;
}

AppConfig appConfigValueProvider(Scope &scope)
{
    return appConfigProvider(scope)->current();
}

bool digitalPurchaseBlockedProvider(Scope &scope)
{
    return StoreChannel::current().blocksDigitalPurchase(appConfigValueProvider(scope).digitalInApp());
}

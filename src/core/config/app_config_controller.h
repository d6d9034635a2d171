#pragma once
#include "core/cache/versioned_content.h"
#include "core/config/app_config.h"

#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The remote configuration as versioned content (scope "config"): served from the
// disk cache at once, renewed when the manifest announces a new version, and the
// built-in configuration whenever none could be loaded. Every configuration that
// becomes current hands its map settings to the map settings holder.
class AppConfigController : public VersionedContentNotifier<AppConfig> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AppConfig config READ current NOTIFY stateChanged)
public:
    explicit AppConfigController(Scope &scope, QObject *parent = nullptr);

    static AppConfigController *create(QQmlEngine *engine, QJSEngine *);

    // The loaded configuration, or the built-in one while there is none.
    AppConfig current() const { return value().value_or(AppConfig::builtIn()); }

    // Fetches the manifest and the configuration again; never fails.
    QCoro::Task<void> refresh();
    Q_INVOKABLE void reload();

protected:
    AppConfig parse(const JsonValue &data, const JsonValue &meta) const override;
    // Every setting has a default: an empty object would stand for a configuration
    // of defaults only, and is not taken for one.
    bool holdsContent(const AppConfig &value, const JsonValue &data) const override;
    std::optional<AppConfig> fallback() const override { return AppConfig::builtIn(); }
    void onValue(const AppConfig &config) override;

private:
    Scope &m_scope;
};

// Kept for the application's life; created (and started) on first read.
AppConfigController *appConfigProvider(Scope &scope);
// Never waits: the current configuration, or the built-in one (whose isFallback is
// set) while none is loaded. Watch appConfigProvider(scope)'s stateChanged.
AppConfig appConfigValueProvider(Scope &scope);
// Whether digital goods may not be bought in this distribution channel under the
// current configuration.
bool digitalPurchaseBlockedProvider(Scope &scope);

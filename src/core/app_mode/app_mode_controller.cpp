/*
 * Holds the customer or seller mode and mirrors it in the preferences as one boolean. The provider
 * builds the controller, whose starting state is the stored value, and create() gives QML the
 * controller it gets from that provider.
 */
#include "core/app_mode/app_mode_controller.h"

#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {
const QString kSellerModeKey = QStringLiteral("seller_mode");
}

AppModeController::AppModeController(Preferences *preferences, QObject *parent)
    : StateHolder<AppMode>(readStored(preferences), parent), m_preferences(preferences)
{
}

// Runs while the base class is still being constructed, so it relies on its argument and not on
// members.
AppMode AppModeController::readStored(Preferences *preferences)
{
    if (!preferences)
        return AppMode::customer;
    return preferences->getBool(kSellerModeKey).value_or(false) ? AppMode::seller : AppMode::customer;
}

void AppModeController::set(AppMode mode)
{
    if (mode != state())
        setState(mode);
    // Written even when the mode is unchanged, so a repeated call also retries the store.
    if (m_preferences)
        m_preferences->setBool(kSellerModeKey, mode == AppMode::seller); // a failure keeps the new mode
}

AppModeController *AppModeController::create(QQmlEngine *engine, QJSEngine *)
{
    auto *controller = appModeProvider(*Scope::of(engine));
    // The scope keeps the controller, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

AppModeController *appModeProvider(Scope &scope)
{
    return scope.kept<AppModeController>(QStringLiteral("appMode"), [](Scope &s) {
        Preferences *preferences = nullptr;
        try {
            preferences = prefsProvider(s);
        } catch (const std::exception &) {
            // Without a preference store the mode starts as customer and is not kept.
        }
        return new AppModeController(preferences);
    });
}

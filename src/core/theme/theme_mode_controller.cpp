/*
 * Holds the chosen theme mode and keeps it in step with the preference store. The stored name is
 * read at construction and again after the store is replaced; a new choice goes the other way,
 * into the state first and then to the store. Both directions check that the scope has a store,
 * and without one the mode lives in memory alone.
 */
#include "theme_mode_controller.h"

#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"

// These names are what gets stored, so they must match themeModeFromName(); a name it does not
// know reads back as System.
QString themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::Light:
        return QStringLiteral("light");
    case ThemeMode::Dark:
        return QStringLiteral("dark");
    case ThemeMode::System:
        break;
    }
    return QStringLiteral("system");
}

ThemeMode themeModeFromName(const QString &name)
{
    if (name == QLatin1String("light"))
        return ThemeMode::Light;
    if (name == QLatin1String("dark"))
        return ThemeMode::Dark;
    return ThemeMode::System;
}

ThemeModeController::ThemeModeController(Scope &scope, QObject *parent)
    : StateHolder<ThemeMode>(ThemeMode::System, parent), m_scope(&scope)
{
    reload();
    // A replaced preference store is read again.
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        // The new store is supplied right after the old one is dropped.
        if (name == QLatin1String("prefs"))
            QMetaObject::invokeMethod(this, &ThemeModeController::reload, Qt::QueuedConnection);
    });
}

void ThemeModeController::reload()
{
    if (!m_scope || !m_scope->has(QStringLiteral("prefs")))
        return;
    const auto stored = prefsProvider(*m_scope)->getString(QString::fromLatin1(preferenceKey));
    const ThemeMode mode = themeModeFromName(stored.value_or(QString()));
    // Skipping an equal mode spares watchers a needless notice.
    if (mode != state())
        setState(mode);
}

void ThemeModeController::set(ThemeMode mode)
{
    if (mode != state())
        setState(mode);
    // Written even when the mode is unchanged. A failed write is only logged, and the new mode
    // stays in force for this run.
    if (m_scope && m_scope->has(QStringLiteral("prefs"))) {
        if (!prefsProvider(*m_scope)->setString(QString::fromLatin1(preferenceKey), themeModeName(mode)))
            qWarning("ThemeMode: cannot store the theme mode (preferences not writable)");
    }
}

ThemeModeController *themeModeProvider(Scope &scope)
{
    return scope.kept<ThemeModeController>(QStringLiteral("themeMode"),
                                           [](Scope &s) { return new ThemeModeController(s); });
}

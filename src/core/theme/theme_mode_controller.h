#pragma once
#include "core/async/state_holder.h"

#include <QString>

class Preferences;
class Scope;

// The user's choice of look: follow the operating system, or always light or dark.
enum class ThemeMode { System, Light, Dark };

QString themeModeName(ThemeMode mode);
// "light" and "dark" give their modes; anything else, also nothing, gives System.
ThemeMode themeModeFromName(const QString &name);

// Keeps the theme mode, stored in the preferences under "theme_mode".
class ThemeModeController : public StateHolder<ThemeMode> {
    Q_OBJECT
public:
    explicit ThemeModeController(Scope &scope, QObject *parent = nullptr);

    // The new mode applies at once; the preference is written after.
    void set(ThemeMode mode);

    static constexpr const char *preferenceKey = "theme_mode";

private:
    void reload();
    QPointer<Scope> m_scope;
};

ThemeModeController *themeModeProvider(Scope &scope);

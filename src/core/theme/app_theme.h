#pragma once
#include <QColor>
#include <QFont>
#include <QString>

// The colour roles of one theme.
struct ColorScheme {
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondary;
    QColor onSecondary;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor tertiary;
    QColor onTertiary;
    QColor error;
    QColor onError;
    QColor surface;
    QColor onSurface;
    QColor onSurfaceVariant;
    QColor surfaceContainerLowest;
    QColor surfaceContainerLow;
    QColor surfaceContainer;
    QColor surfaceContainerHigh;
    QColor surfaceContainerHighest;
    QColor outline;
    QColor outlineVariant;
    QColor inverseSurface;
    QColor onInverseSurface;
};

// One text style: size in logical pixels, weight (400, 500, 700), line height as a
// multiple of the size; muted styles are drawn in onSurfaceVariant.
struct TextStyleSpec {
    qreal size = 13.5;
    int weight = 400;
    qreal lineHeight = 1.6;
    bool muted = false;
};

// A complete theme: the scheme plus the colours of the components that do not come
// straight from a role.
struct ThemeData {
    bool dark = false;
    ColorScheme scheme;
    QColor pageBackground;
    QColor inputFill;
    QColor shimmerBase;
    QColor shimmerHighlight;
    // Navigation bar indicator: primary at this alpha.
    qreal navigationIndicatorAlpha = 0.14;
    // Chips tinted by a tone: the tone at this alpha.
    qreal tintAlpha = 0.12;
    // Text and icons that say "done" or "careful" on the theme's surfaces; the dark
    // theme has lighter shades so that they keep their contrast there.
    QColor success;
    QColor warning;
    // The ring around the control that has the keyboard focus.
    QColor focusRing;
    // An accent that reads on the inverse surface (the action of a toast).
    QColor inverseAccent;
};

// The application's two themes, built by one routine, and its text styles.
class AppTheme {
public:
    static ThemeData light();
    static ThemeData dark();

    // Fixed colours used across the application.
    static QColor brandViolet() { return QColor(0x7C, 0x3A, 0xED); }
    static QColor accentAmber() { return QColor(0xF5, 0x9E, 0x0B); }
    static QColor rose() { return QColor(0xE1, 0x1D, 0x48); }
    static QColor emerald() { return QColor(0x04, 0x78, 0x57); }
    static QColor amberDark() { return QColor(0xD9, 0x77, 0x06); }
    static QColor infoBlue() { return QColor(0x25, 0x63, 0xEB); }
    static QColor ink() { return QColor(0x1E, 0x1B, 0x4B); }

    static constexpr const char *fontFamily = "Vazirmatn";

    // The style of a name such as "titleLarge"; unknown names give bodyMedium.
    static TextStyleSpec textStyle(const QString &name);
    static bool isTextStyle(const QString &name);
    static QStringList textStyleNames();
    // The font of a style, sized for the current screen's logical resolution so that
    // fractional pixel sizes (13.5, 12.5) are kept.
    static QFont font(const TextStyleSpec &style);

private:
    static ThemeData build(bool dark);
};

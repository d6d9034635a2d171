#pragma once
#include "app_theme.h"
#include "core/async/clock.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QJSEngine;
class QQmlEngine;
class Scope;
class ThemeModeController;

#define KELVARO_THEME_COLOR(name) \
    Q_PROPERTY(QColor name READ name NOTIFY changed) \
public: \
    QColor name() const { return m_data.scheme.name; } \
private:

// The current theme as QML sees it: the colour roles of the light or dark theme
// chosen by the theme mode (and, in system mode, by the operating system), the text
// styles and the mode itself. The root binds Material's theme and colours to it.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(bool systemDark READ systemDark NOTIFY changed)
    Q_PROPERTY(int materialTheme READ materialTheme NOTIFY changed)
    Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY changed)
    Q_PROPERTY(QColor inputFill READ inputFill NOTIFY changed)
    Q_PROPERTY(QColor shimmerBase READ shimmerBase NOTIFY changed)
    Q_PROPERTY(QColor shimmerHighlight READ shimmerHighlight NOTIFY changed)
    Q_PROPERTY(qreal tintAlpha READ tintAlpha NOTIFY changed)
    Q_PROPERTY(QColor success READ success NOTIFY changed)
    Q_PROPERTY(QColor warning READ warning NOTIFY changed)
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY changed)
    Q_PROPERTY(QColor inverseAccent READ inverseAccent NOTIFY changed)
    Q_PROPERTY(qreal navigationIndicatorAlpha READ navigationIndicatorAlpha NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)
    Q_PROPERTY(qreal naturalLineRatio READ lineRatio CONSTANT)
    KELVARO_THEME_COLOR(primary)
    KELVARO_THEME_COLOR(onPrimary)
    KELVARO_THEME_COLOR(primaryContainer)
    KELVARO_THEME_COLOR(onPrimaryContainer)
    KELVARO_THEME_COLOR(secondary)
    KELVARO_THEME_COLOR(onSecondary)
    KELVARO_THEME_COLOR(secondaryContainer)
    KELVARO_THEME_COLOR(onSecondaryContainer)
    KELVARO_THEME_COLOR(tertiary)
    KELVARO_THEME_COLOR(onTertiary)
    KELVARO_THEME_COLOR(error)
    KELVARO_THEME_COLOR(onError)
    KELVARO_THEME_COLOR(surface)
    KELVARO_THEME_COLOR(onSurface)
    KELVARO_THEME_COLOR(onSurfaceVariant)
    KELVARO_THEME_COLOR(surfaceContainerLowest)
    KELVARO_THEME_COLOR(surfaceContainerLow)
    KELVARO_THEME_COLOR(surfaceContainer)
    KELVARO_THEME_COLOR(surfaceContainerHigh)
    KELVARO_THEME_COLOR(surfaceContainerHighest)
    KELVARO_THEME_COLOR(outline)
    KELVARO_THEME_COLOR(outlineVariant)
    KELVARO_THEME_COLOR(inverseSurface)
    KELVARO_THEME_COLOR(onInverseSurface)
public:
    enum Mode { System, Light, Dark };
    Q_ENUM(Mode)

    // The fade of a change is timed by `clock` (real time when none is given).
    explicit Theme(ThemeModeController *controller, QObject *parent = nullptr, Clock *clock = nullptr);
    static Theme *create(QQmlEngine *engine, QJSEngine *);

    Mode mode() const;
    void setMode(Mode mode);
    bool dark() const { return m_data.dark; }
    bool systemDark() const { return m_systemDark; }
    // Material.Light (0) or Material.Dark (1).
    int materialTheme() const { return m_data.dark ? 1 : 0; }
    const ThemeData &data() const { return m_data; }

    QColor pageBackground() const { return m_data.pageBackground; }
    QColor inputFill() const { return m_data.inputFill; }
    QColor shimmerBase() const { return m_data.shimmerBase; }
    QColor shimmerHighlight() const { return m_data.shimmerHighlight; }
    qreal tintAlpha() const { return m_data.tintAlpha; }
    QColor success() const { return m_data.success; }
    QColor warning() const { return m_data.warning; }
    QColor focusRing() const { return m_data.focusRing; }
    QColor inverseAccent() const { return m_data.inverseAccent; }
    qreal navigationIndicatorAlpha() const { return m_data.navigationIndicatorAlpha; }
    QString fontFamily() const { return QString::fromLatin1(AppTheme::fontFamily); }
    QString iconFontFamily() const;

    // Text styles by name ("titleLarge", "bodySmall", ...).
    Q_INVOKABLE QFont font(const QString &style) const;
    Q_INVOKABLE qreal lineHeight(const QString &style) const;
    Q_INVOKABLE qreal fontSize(const QString &style) const;
    // The style's colour: onSurfaceVariant for the muted styles, else onSurface.
    Q_INVOKABLE QColor textColor(const QString &style) const;
    // A font of the family at a size in logical pixels and a weight (400, 500, 700).
    Q_INVOKABLE QFont sizedFont(qreal pixels, int weight = 400) const;
    // A style's font with its size and weight replaced where given (>= 0).
    Q_INVOKABLE QFont styledFont(const QString &style, qreal pixels = -1, int weight = -1, bool strikeout = false) const;
    Q_INVOKABLE bool isMuted(const QString &style) const { return AppTheme::textStyle(style).muted; }
    // The design gives line heights as multiples of the font size; Qt Quick's
    // proportional line height multiplies the font's own line spacing. This is the
    // factor that turns the first into the second.
    Q_INVOKABLE qreal lineFactor(const QString &style) const;
    // The font's own line spacing as a multiple of its size.
    static qreal naturalLineRatio();
    qreal lineRatio() const { return naturalLineRatio(); }

    // Loads the icon font once (the first theme does it).
    static void ensureIconFont();
    static QString iconFamily();
    // The outlined icon font's family; the filled one's when the outlined font is missing.
    static QString outlinedIconFamily();

    // For tests and the component gallery: pretend the operating system is dark.
    void setSystemDark(bool dark);

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();
    // Milliseconds on the fade's clock.
    qint64 nowMs() const;
    static bool readSystemDark();

    QPointer<ThemeModeController> m_controller;
    ThemeData m_data;
    bool m_systemDark = false;
    // A change of theme on screen fades the colours over 200 ms, from what was shown
    // to the new theme; `dark` turns at once.
    QPointer<Clock> m_clock;
    std::unique_ptr<ClockTimer> m_transition;
    qint64 m_transitionStart = 0;
    ThemeData m_from;
    ThemeData m_to;
    bool m_applied = false;
};

Theme *themeProvider(Scope &scope);

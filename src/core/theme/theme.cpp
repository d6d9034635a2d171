/*
 * Holds the theme on show and moves it to a new one when the mode or the system's appearance
 * changes. Both triggers end in apply(), which picks the target, then either sets it at once or
 * starts a timer that writes mixed colours into m_data until the fade is over. The getters read
 * m_data, so it must be updated before changed() is emitted. The rest serves text and icons: fonts
 * built from the named styles, line height factors, and icon families loaded once for the whole
 * process.
 */
#include "theme.h"

#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "core/theme/bundled_font.h"
#include "theme_mode_controller.h"

#include <QEasingCurve>
#include <algorithm>
#include <chrono>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>
#include <QQmlEngine>
#include <QElapsedTimer>
#include <QWindow>

namespace {
// Filled by ensureIconFont(); empty before that and after a failed load, so readers go through
// iconFamily() and outlinedIconFamily(), which supply a fallback.
QString g_iconFamily;
QString g_outlinedIconFamily;

// Mixes each channel in a straight line, alpha included: red 255 to 23 at t = 0.5 gives 139. Both
// colours are brought to RGB first so that their channels can be compared.
QColor mix(const QColor &a, const QColor &b, qreal t)
{
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    return QColor::fromRgbF(float(x.redF() + (y.redF() - x.redF()) * t), float(x.greenF() + (y.greenF() - x.greenF()) * t),
                            float(x.blueF() + (y.blueF() - x.blueF()) * t),
                            float(x.alphaF() + (y.alphaF() - x.alphaF()) * t));
}

// The theme part way from `a` to `b` (t from 0 to 1); `dark` is b's.
ThemeData blend(const ThemeData &a, const ThemeData &b, qreal t)
{
    // The ends are returned unmixed, so a finished fade leaves exactly the target's colours, free
    // of rounding.
    if (t >= 1)
        return b;
    if (t <= 0) {
        ThemeData out = a;
        out.dark = b.dark;
        return out;
    }
    // Starting from the target gives `dark` its new value. A field added to ThemeData but not
    // mixed below would jump to its new value on the first step after the start.
    ThemeData out = b;
    const auto colour = [t](const QColor &x, const QColor &y) { return mix(x, y, t); };
    ColorScheme &s = out.scheme;
    const ColorScheme &x = a.scheme;
    const ColorScheme &y = b.scheme;
    s.primary = colour(x.primary, y.primary);
    s.onPrimary = colour(x.onPrimary, y.onPrimary);
    s.primaryContainer = colour(x.primaryContainer, y.primaryContainer);
    s.onPrimaryContainer = colour(x.onPrimaryContainer, y.onPrimaryContainer);
    s.secondary = colour(x.secondary, y.secondary);
    s.onSecondary = colour(x.onSecondary, y.onSecondary);
    s.secondaryContainer = colour(x.secondaryContainer, y.secondaryContainer);
    s.onSecondaryContainer = colour(x.onSecondaryContainer, y.onSecondaryContainer);
    s.tertiary = colour(x.tertiary, y.tertiary);
    s.onTertiary = colour(x.onTertiary, y.onTertiary);
    s.error = colour(x.error, y.error);
    s.onError = colour(x.onError, y.onError);
    s.surface = colour(x.surface, y.surface);
    s.onSurface = colour(x.onSurface, y.onSurface);
    s.onSurfaceVariant = colour(x.onSurfaceVariant, y.onSurfaceVariant);
    s.surfaceContainerLowest = colour(x.surfaceContainerLowest, y.surfaceContainerLowest);
    s.surfaceContainerLow = colour(x.surfaceContainerLow, y.surfaceContainerLow);
    s.surfaceContainer = colour(x.surfaceContainer, y.surfaceContainer);
    s.surfaceContainerHigh = colour(x.surfaceContainerHigh, y.surfaceContainerHigh);
    s.surfaceContainerHighest = colour(x.surfaceContainerHighest, y.surfaceContainerHighest);
    s.outline = colour(x.outline, y.outline);
    s.outlineVariant = colour(x.outlineVariant, y.outlineVariant);
    s.inverseSurface = colour(x.inverseSurface, y.inverseSurface);
    s.onInverseSurface = colour(x.onInverseSurface, y.onInverseSurface);
    out.pageBackground = colour(a.pageBackground, b.pageBackground);
    out.inputFill = colour(a.inputFill, b.inputFill);
    out.shimmerBase = colour(a.shimmerBase, b.shimmerBase);
    out.shimmerHighlight = colour(a.shimmerHighlight, b.shimmerHighlight);
    out.navigationIndicatorAlpha = a.navigationIndicatorAlpha + (b.navigationIndicatorAlpha - a.navigationIndicatorAlpha) * t;
    out.tintAlpha = a.tintAlpha + (b.tintAlpha - a.tintAlpha) * t;
    out.success = colour(a.success, b.success);
    out.warning = colour(a.warning, b.warning);
    out.focusRing = colour(a.focusRing, b.focusRing);
    out.inverseAccent = colour(a.inverseAccent, b.inverseAccent);
    return out;
}

// Whether a window of the program is on screen, where a change of theme shows.
bool aWindowIsShown()
{
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow *w) { return w->isVisible(); });
}

// The name of the font's first family, which is what a QFont asks for; empty when the file cannot
// be loaded or holds no family.
QString loadFont(const QString &path)
{
    const int id = addBundledFont(path);
    if (id < 0)
        return QString();
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.constFirst();
}
} // namespace

// A null controller is allowed and means the light theme for good. The filter on the application
// object brings in palette changes, and the closing apply() fills m_data, which holds invalid
// colours until then.
Theme::Theme(ThemeModeController *controller, QObject *parent, Clock *clock)
    : QObject(parent), m_controller(controller), m_systemDark(readSystemDark()), m_clock(clock)
{
    ensureIconFont();
    if (m_controller)
        connect(m_controller, &StateHolderBase::stateChanged, this, &Theme::apply);
    if (qApp)
        qApp->installEventFilter(this);
    apply();
}

// Called by the QML engine for the singleton. The theme in a scope is shared with C++ code, so the
// engine must not delete it, hence the C++ ownership; the one made without a scope is parented to
// the engine and goes with it.
Theme *Theme::create(QQmlEngine *engine, QJSEngine *)
{
    Theme *theme = nullptr;
    if (Scope *scope = Scope::of(engine)) {
        theme = themeProvider(*scope);
    } else {
        // An engine outside any scope (a bare QML test): a light theme of its own.
        theme = new Theme(nullptr);
        theme->setParent(engine);
    }
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

// The controller is watched through a QPointer, so this also gives Light once the controller has
// been destroyed.
Theme::Mode Theme::mode() const
{
    if (!m_controller)
        return Light;
    switch (m_controller->state()) {
    case ThemeMode::Light:
        return Light;
    case ThemeMode::Dark:
        return Dark;
    case ThemeMode::System:
        break;
    }
    return System;
}

// Changes nothing here directly: the controller's stateChanged leads back to apply(), which emits
// changed().
void Theme::setMode(Mode mode)
{
    if (!m_controller)
        return;
    m_controller->set(mode == Light ? ThemeMode::Light : mode == Dark ? ThemeMode::Dark : ThemeMode::System);
}

// The early return keeps repeated palette events from restarting work or waking bindings. A value
// set here lasts until the next palette change, when the system's is read again.
void Theme::setSystemDark(bool dark)
{
    if (m_systemDark == dark)
        return;
    m_systemDark = dark;
    apply();
}

// Emits changed() even when the colours stay the same, because the mode shares that signal: going
// from System to Dark on a dark system alters only the mode.
void Theme::apply()
{
    const Mode m = mode();
    const bool dark = m == Dark || (m == System && m_systemDark);
    const ThemeData target = dark ? AppTheme::dark() : AppTheme::light();
    // During a fade the comparison is with the theme being faded to. Going back to light halfway
    // to dark therefore counts as a turn and fades back, while asking for dark again ends the fade
    // at once.
    const bool turning = m_applied && target.dark != (m_transition && m_transition->isActive() ? m_to.dark : m_data.dark);
    m_applied = true;
    if (!turning || !aWindowIsShown()) {
        // The first theme, the same theme again, or nothing on screen: at once.
        if (m_transition)
            m_transition->stop();
        m_data = target;
        emit changed();
        return;
    }
    if (!m_transition)
        m_transition = m_clock ? m_clock->createTimer() : SystemClock::createSystemTimer();
    m_from = m_data; // from what is shown now, also part way through a fade
    m_to = target;
    // The colours are still the old ones, but `dark` already has its new value, so materialTheme
    // switches at the start of the fade. m_from must be copied before this line overwrites m_data.
    m_data = blend(m_from, m_to, 0.0);
    m_transitionStart = nowMs();
    emit changed();
    // Timed by the clock, not by frames drawn: the fade ends 200 ms after it began
    // however slowly the window draws.
    m_transition->start(std::chrono::milliseconds(16), [this] {
        // With a start at 1000 and now 1080, t is 80 / 200 = 0.4, which the curve eases to 0.32.
        // The clamp makes a late step, say at 350 ms, land on 1.
        const qreal t = qBound<qreal>(0, (nowMs() - m_transitionStart) / 200.0, 1);
        // Stopped before the last colours are set; the lines below still run and deliver the exact
        // target.
        if (t >= 1)
            m_transition->stop();
        m_data = blend(m_from, m_to, QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(t));
        emit changed();
    }, true);
}

// Only differences between two readings count, so the starting point does not matter. Without a
// clock, themes share one timer that starts at the first call.
qint64 Theme::nowMs() const
{
    if (m_clock)
        return m_clock->elapsedMs();
    static QElapsedTimer sinceStart;
    if (!sinceStart.isValid())
        sinceStart.start();
    return sinceStart.elapsed();
}

bool Theme::readSystemDark()
{
    // Qt 6.4 has no colour-scheme hint; the platform's palette follows the system's
    // appearance where the platform supports one.
    const QPalette palette = QGuiApplication::palette();
    // Lightness runs from 0 to 255, so a window background in the darker half counts as a dark
    // system.
    return palette.color(QPalette::Window).lightness() < 128;
}

// An application-wide filter sees the events of other objects too, hence the check on `watched`.
// The event is passed on, not consumed.
bool Theme::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        setSystemDark(readSystemDark());
    return QObject::eventFilter(watched, event);
}

QFont Theme::font(const QString &style) const { return AppTheme::font(AppTheme::textStyle(style)); }

qreal Theme::lineHeight(const QString &style) const { return AppTheme::textStyle(style).lineHeight; }

qreal Theme::fontSize(const QString &style) const { return AppTheme::textStyle(style).size; }

// Taken from m_data, so a call during a fade gives the mixed shade of that moment.
QColor Theme::textColor(const QString &style) const
{
    return AppTheme::textStyle(style).muted ? m_data.scheme.onSurfaceVariant : m_data.scheme.onSurface;
}

QFont Theme::sizedFont(qreal pixels, int weight) const
{
    TextStyleSpec spec;
    spec.size = pixels;
    spec.weight = weight;
    return AppTheme::font(spec);
}

// Zero and negative values keep the style's own: titleLarge with pixels -1 and weight 400 gives 17
// px in normal weight.
QFont Theme::styledFont(const QString &style, qreal pixels, int weight, bool strikeout) const
{
    TextStyleSpec spec = AppTheme::textStyle(style);
    if (pixels > 0)
        spec.size = pixels;
    if (weight > 0)
        spec.weight = weight;
    QFont f = AppTheme::font(spec);
    f.setStrikeOut(strikeout);
    return f;
}

// Measured once at 100 px and then kept, so the text font must be available before the first call,
// or a substitute's ratio stays for the whole run. The 1.0 for an empty height keeps lineFactor()
// from dividing by zero.
qreal Theme::naturalLineRatio()
{
    static const qreal ratio = [] {
        QFont font(QString::fromLatin1(AppTheme::fontFamily));
        font.setPixelSize(100);
        const qreal height = QFontMetricsF(font).height();
        return height > 0 ? height / 100.0 : 1.0;
    }();
    return ratio;
}

qreal Theme::lineFactor(const QString &style) const
{
    return AppTheme::textStyle(style).lineHeight / naturalLineRatio();
}

QString Theme::iconFontFamily() const { return iconFamily(); }

QString Theme::iconFamily()
{
    ensureIconFont();
    return g_iconFamily.isEmpty() ? QStringLiteral("Material Icons") : g_iconFamily;
}

void Theme::ensureIconFont()
{
    static bool tried = false;
    if (tried)
        return;
    // Set before loading, so a missing font is tried and reported once, not at every call.
    tried = true;
    // Only a build without the fetched fonts misses them (tools/setup.sh fetches them).
    g_iconFamily = loadFont(QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"));
    if (g_iconFamily.isEmpty())
        qInfo("Theme: the icon font is missing; icons are not drawn");
    g_outlinedIconFamily = loadFont(QStringLiteral(":/assets/fonts/MaterialIconsOutlined-Regular.otf"));
    if (g_outlinedIconFamily.isEmpty())
        qInfo("Theme: the outlined icon font is missing; outlined icons are drawn filled");
}

// Falls back in two steps: the filled font's family, then the fixed name that iconFamily() gives
// when that is missing too.
QString Theme::outlinedIconFamily()
{
    ensureIconFont();
    return g_outlinedIconFamily.isEmpty() ? iconFamily() : g_outlinedIconFamily;
}

// The mode controller comes from the same scope. No clock is passed, so fades here run on real
// time.
Theme *themeProvider(Scope &scope)
{
    return scope.kept<Theme>(QStringLiteral("theme"),
                             [](Scope &s) { return new Theme(themeModeProvider(s)); });
}

#include "theme.h"

#include "core/scope/scope.h"
#include "theme_mode_controller.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>
#include <QQmlEngine>

namespace {
QString g_iconFamily;
QString g_outlinedIconFamily;

QString loadFont(const QString &path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return QString();
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.constFirst();
}
} // namespace

Theme::Theme(ThemeModeController *controller, QObject *parent)
    : QObject(parent), m_controller(controller), m_systemDark(readSystemDark())
{
    ensureIconFont();
    if (m_controller)
        connect(m_controller, &StateHolderBase::stateChanged, this, &Theme::apply);
    if (qApp)
        qApp->installEventFilter(this);
    apply();
}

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

void Theme::setMode(Mode mode)
{
    if (!m_controller)
        return;
    m_controller->set(mode == Light ? ThemeMode::Light : mode == Dark ? ThemeMode::Dark : ThemeMode::System);
}

void Theme::setSystemDark(bool dark)
{
    if (m_systemDark == dark)
        return;
    m_systemDark = dark;
    apply();
}

void Theme::apply()
{
    const Mode m = mode();
    const bool dark = m == Dark || (m == System && m_systemDark);
    m_data = dark ? AppTheme::dark() : AppTheme::light();
    emit changed();
}

bool Theme::readSystemDark()
{
    // Qt 6.4 has no colour-scheme hint; the platform's palette follows the system's
    // appearance where the platform supports one.
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < 128;
}

bool Theme::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        setSystemDark(readSystemDark());
    return QObject::eventFilter(watched, event);
}

QFont Theme::font(const QString &style) const { return AppTheme::font(AppTheme::textStyle(style)); }

qreal Theme::lineHeight(const QString &style) const { return AppTheme::textStyle(style).lineHeight; }

qreal Theme::fontSize(const QString &style) const { return AppTheme::textStyle(style).size; }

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
    tried = true;
    // Only a build without the fetched fonts misses them (tools/setup.sh fetches them).
    g_iconFamily = loadFont(QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"));
    if (g_iconFamily.isEmpty())
        qInfo("Theme: the icon font is missing; icons are not drawn");
    g_outlinedIconFamily = loadFont(QStringLiteral(":/assets/fonts/MaterialIconsOutlined-Regular.woff"));
    if (g_outlinedIconFamily.isEmpty())
        qInfo("Theme: the outlined icon font is missing; outlined icons are drawn filled");
}

QString Theme::outlinedIconFamily()
{
    ensureIconFont();
    return g_outlinedIconFamily.isEmpty() ? iconFamily() : g_outlinedIconFamily;
}

Theme *themeProvider(Scope &scope)
{
    return scope.kept<Theme>(QStringLiteral("theme"),
                             [](Scope &s) { return new Theme(themeModeProvider(s)); });
}

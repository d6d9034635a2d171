/*
 * Builds the light and dark colour sets and turns named text styles into QFont objects. Both
 * themes come out of one routine, which fills the differing colours in a branch and then adds the
 * ones derived from or shared by both. Text styles live in one constant table; a caller looks a
 * spec up by name and passes it to the font routine, which converts its pixel size for the primary
 * screen. Apart from that table nothing is kept between calls, so each theme is a fresh value the
 * caller owns.
 */
#include "app_theme.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>

namespace {
// The alpha part of an QRgb is ignored here and set to opaque, so plain six-digit literals such as
// 0xEDE9FE work without a leading FF.
QColor hex(QRgb rgb) { return QColor::fromRgb(rgb); }

// Each entry lists size, weight, line height and muted, in the order of TextStyleSpec's fields;
// reordering those fields would silently change the meaning of the rows. The table is built at the
// first call and lives until the program ends, so the reference stays valid.
const QHash<QString, TextStyleSpec> &styles()
{
    static const QHash<QString, TextStyleSpec> table = {
        {QStringLiteral("displayLarge"), {44, 700, 1.3, false}},
        {QStringLiteral("displayMedium"), {36, 700, 1.3, false}},
        {QStringLiteral("displaySmall"), {30, 700, 1.35, false}},
        {QStringLiteral("headlineLarge"), {26, 700, 1.4, false}},
        {QStringLiteral("headlineMedium"), {22, 700, 1.4, false}},
        {QStringLiteral("headlineSmall"), {19, 700, 1.45, false}},
        {QStringLiteral("titleLarge"), {17, 700, 1.5, false}},
        {QStringLiteral("titleMedium"), {15, 500, 1.5, false}},
        {QStringLiteral("titleSmall"), {13.5, 500, 1.5, false}},
        {QStringLiteral("bodyLarge"), {15, 400, 1.6, false}},
        {QStringLiteral("bodyMedium"), {13.5, 400, 1.6, false}},
        {QStringLiteral("bodySmall"), {12, 400, 1.6, true}},
        {QStringLiteral("labelLarge"), {14, 500, 1.4, false}},
        {QStringLiteral("labelMedium"), {12.5, 500, 1.4, false}},
        {QStringLiteral("labelSmall"), {11, 500, 1.4, true}},
    };
    return table;
}
} // namespace

ThemeData AppTheme::light() { return build(false); }
ThemeData AppTheme::dark() { return build(true); }

ThemeData AppTheme::build(bool dark)
{
    const QColor white = Qt::white;
    ThemeData t;
    t.dark = dark;
    ColorScheme &s = t.scheme;
    // Both branches must set the same roles: one set in a single branch would stay an invalid
    // QColor in the other theme.
    if (!dark) {
        s.primary = brandViolet();
        s.onPrimary = white;
        s.primaryContainer = hex(0xEDE9FE);
        s.onPrimaryContainer = hex(0x4C1D95);
        s.secondaryContainer = hex(0xFEF3C7);
        s.onSecondaryContainer = amberDark();
        // A deeper rose than the brand's, so error lines under fields read at 4.5:1
        // on the tinted page backgrounds too.
        s.error = hex(0xBE123C);
        s.surface = white;
        s.onSurface = ink();
        s.onSurfaceVariant = hex(0x6B6A8A);
        s.surfaceContainerLowest = white;
        s.surfaceContainerLow = hex(0xF8F7FC);
        s.surfaceContainer = hex(0xF3F1FA);
        s.surfaceContainerHigh = hex(0xECE9F6);
        s.surfaceContainerHighest = hex(0xECE9F6);
        s.outline = hex(0xE4E1F0);
        s.inverseSurface = ink();
        s.onInverseSurface = white;
        t.pageBackground = hex(0xF8F7FC);
        t.inputFill = white;
        t.shimmerBase = hex(0xEAE7F3);
        t.shimmerHighlight = hex(0xF7F5FC);
        t.navigationIndicatorAlpha = 0.14;
        t.tintAlpha = 0.12;
        t.success = emerald();
        t.warning = hex(0xB45309);
        t.focusRing = brandViolet();
        // Has to read on inverseSurface, which is ink here but white in the dark theme, so the
        // light theme takes the pale accent and the dark theme the deep one.
        t.inverseAccent = hex(0xFCD34D);
    } else {
        s.primary = hex(0xA78BFA);
        s.onPrimary = hex(0x2E1065);
        s.primaryContainer = hex(0x5B21B6);
        s.onPrimaryContainer = hex(0xEDE9FE);
        s.secondaryContainer = hex(0x3D2E0A);
        s.onSecondaryContainer = hex(0xFCD34D);
        s.error = hex(0xFB7185);
        s.surface = hex(0x17142A);
        s.onSurface = hex(0xF1EFFA);
        s.onSurfaceVariant = hex(0xA6A3C2);
        s.surfaceContainerLowest = hex(0x0F0D1A);
        s.surfaceContainerLow = hex(0x131022);
        s.surfaceContainer = hex(0x17142A);
        s.surfaceContainerHigh = hex(0x1F1B33);
        s.surfaceContainerHighest = hex(0x27223F);
        s.outline = hex(0x302B4A);
        s.inverseSurface = white;
        s.onInverseSurface = ink();
        t.pageBackground = hex(0x0F0D1A);
        t.inputFill = hex(0x1F1B33);
        t.shimmerBase = hex(0x221D3A);
        t.shimmerHighlight = hex(0x2E2849);
        t.navigationIndicatorAlpha = 0.22;
        t.tintAlpha = 0.22;
        t.success = hex(0x34D399);
        t.warning = hex(0xFBBF24);
        t.focusRing = hex(0xC4B5FD);
        t.inverseAccent = hex(0x6D28D9);
    }
    s.secondary = accentAmber();
    s.onSecondary = ink();
    s.tertiary = emerald();
    s.onTertiary = white;
    // The dark theme's error colour is light: text on it is dark.
    s.onError = dark ? hex(0x4C0519) : white;
    // Copied after the branches because outline gets its value there.
    s.outlineVariant = s.outline;
    return t;
}

TextStyleSpec AppTheme::textStyle(const QString &name)
{
    // The fallback is looked up by name too, so bodyMedium has to stay in the table; without it an
    // unknown name would give the defaults of TextStyleSpec.
    return styles().value(name, styles().value(QStringLiteral("bodyMedium")));
}

bool AppTheme::isTextStyle(const QString &name) { return styles().contains(name); }

// The order is that of a hash, so callers that show the names must sort them.
QStringList AppTheme::textStyleNames() { return styles().keys(); }

QFont AppTheme::font(const TextStyleSpec &style)
{
    QFont f(QString::fromLatin1(fontFamily));
    f.setFamilies({QString::fromLatin1(fontFamily), QStringLiteral("Roboto"), QStringLiteral("sans-serif")});
    // Qt Quick turns point sizes into pixels with the screen's logical resolution;
    // asking in points keeps sizes such as 13.5 px exact.
    qreal dpi = 96.0;
    // Without a primary screen, the 96 above stays in use.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dpi = screen->logicalDotsPerInchY();
    // At 96 dpi, 13.5 px becomes 13.5 * 72 / 96 = 10.125 pt, which Qt turns back into 13.5 px;
    // setPixelSize takes an int and would lose the half.
    f.setPointSizeF(style.size * 72.0 / dpi);
    // Weights snap down to the three in use: 600 gives Medium, 499 gives Normal.
    f.setWeight(style.weight >= 700 ? QFont::Bold : style.weight >= 500 ? QFont::Medium : QFont::Normal);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return f;
}

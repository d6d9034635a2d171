// The themes, the colour parser and the theme mode kept in the preferences.
#include "kelvaro_test.h"

#include "core/async/clock.h"

#include "core/platform/platform_registry.h"
#include "core/scope/scope.h"
#include "core/storage/preferences.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/bundled_font.h"
#include "core/theme/theme.h"
#include "core/theme/theme_mode_controller.h"
#include "qml_harness.h"

#include <QFontDatabase>
#include <QHash>
#include <QResource>
#include <QSignalSpy>
#include <QWindow>
#include <QTemporaryDir>
#include <cmath>

// Qt Test runs each private slot as a test, and a slot ending in _data first supplies rows to the
// one with the same name. The first tests call the parser and the theme tables directly. The later
// ones build a Scope over a preference store in a temporary directory, so no test reads the user's
// own settings or what another test stored.
class TestTheme : public QObject {
    Q_OBJECT
private slots:
    void parseHex_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<QColor>("expected");
        // Rejected input is recognised by this colour coming back, so it must stay equal to the
        // fallback that parseHex passes to parse(). It differs from all the colours the valid rows
        // expect.
        const QColor fallback(1, 2, 3);
        QTest::newRow("hash upper") << QVariant(QStringLiteral("#7C3AED")) << QColor(0x7C, 0x3A, 0xED);
        QTest::newRow("bare lower") << QVariant(QStringLiteral("7c3aed")) << QColor(0x7C, 0x3A, 0xED);
        QTest::newRow("short") << QVariant(QStringLiteral("#fff")) << QColor(Qt::white);
        // Eight digits are read as alpha, red, green, blue: 80 is the alpha and FF0000 the colour.
        // Reading alpha last would give a different colour with alpha 0.
        QTest::newRow("alpha first") << QVariant(QStringLiteral("80FF0000")) << QColor(255, 0, 0, 0x80);
        QTest::newRow("spaces and hashes") << QVariant(QStringLiteral(" ##7C3AED ")) << QColor(0x7C, 0x3A, 0xED);
        QTest::newRow("five digits") << QVariant(QStringLiteral("#12345")) << fallback;
        // Three digits are a valid short form but four are not, so there is no short form with
        // alpha.
        QTest::newRow("four digits") << QVariant(QStringLiteral("#ABCD")) << fallback;
        QTest::newRow("word") << QVariant(QStringLiteral("red")) << fallback;
        QTest::newRow("not hex") << QVariant(QStringLiteral("GG3AED")) << fallback;
        QTest::newRow("sign inside") << QVariant(QStringLiteral("+7C3AED")) << fallback;
        // This text has eight characters, the same as the alpha-first form, so a check of the
        // length alone would let it through. The x has to be refused as a digit.
        QTest::newRow("prefix") << QVariant(QStringLiteral("0x7C3AED")) << fallback;
        QTest::newRow("empty") << QVariant(QString()) << fallback;
        QTest::newRow("absent") << QVariant() << fallback;
        // The value must be a text. The same number that the hexadecimal digits of a valid row
        // stand for is refused when it arrives as an integer.
        QTest::newRow("number") << QVariant(0x7C3AED) << fallback;
    }
    void parseHex()
    {
        QFETCH(QVariant, text);
        QFETCH(QColor, expected);
        AppColors colors;
        const QColor parsed = colors.parse(text, QColor(1, 2, 3));
        // Comparing rgba() reduces both colours to 8 bits per channel, alpha included, so the way
        // a QColor stores its channels cannot make equal colours differ.
        QCOMPARE(parsed.rgba(), expected.rgba());
    }

    void shadowsFollowTheSpecifiedValues()
    {
        // Colours keep 16 bits per channel.
        const auto near = [](float a, float b) { return qAbs(a - b) < 0.001f; };
        // The tolerance is needed because 0.06 is stored as 3932 of 65535 and comes back as about
        // 0.059998.
        QVERIFY(near(AppColors::softShadow(false).color.alphaF(), 0.06f));
        QVERIFY(near(AppColors::softShadow(true).color.alphaF(), 0.35f));
        QCOMPARE(AppColors::softShadow(true).blur, 18.0);
        QCOMPARE(AppColors::softShadow(true).dy, 6.0);
        const BoxShadow brand = AppColors::brandShadow();
        // rgb() leaves the alpha out, so this compares the hue with the brand colour while the
        // next line checks the opacity. The default opacity is 0.25, and an argument replaces it.
        QCOMPARE(brand.color.rgb(), AppTheme::brandViolet().rgb());
        QVERIFY(near(brand.color.alphaF(), 0.25f));
        QCOMPARE(brand.dy, 10.0);
        QVERIFY(near(AppColors::brandShadow(0.35).color.alphaF(), 0.35f));
    }

    // Exact values pin the palette: changing a colour in AppTheme means changing it here too. The
    // contrast of the text colours is checked separately by textOnEachRoleReads.
    void themesSetTheirRoles()
    {
        const ThemeData light = AppTheme::light();
        const ThemeData dark = AppTheme::dark();
        QVERIFY(!light.dark);
        QVERIFY(dark.dark);
        QCOMPARE(light.scheme.primary, QColor(0x7C, 0x3A, 0xED));
        QCOMPARE(dark.scheme.primary, QColor(0xA7, 0x8B, 0xFA));
        QCOMPARE(light.pageBackground, QColor(0xF8, 0xF7, 0xFC));
        QCOMPARE(dark.pageBackground, QColor(0x0F, 0x0D, 0x1A));
        QCOMPARE(dark.scheme.surfaceContainerHighest, QColor(0x27, 0x22, 0x3F));
        QCOMPARE(dark.inputFill, QColor(0x1F, 0x1B, 0x33));
        QCOMPARE(light.scheme.outlineVariant, light.scheme.outline);
        // The muted styles and a fractional size.
        QVERIFY(AppTheme::textStyle(QStringLiteral("bodySmall")).muted);
        QVERIFY(!AppTheme::textStyle(QStringLiteral("bodyMedium")).muted);
        QCOMPARE(AppTheme::textStyle(QStringLiteral("titleSmall")).size, 13.5);
        QCOMPARE(AppTheme::textStyle(QStringLiteral("displayLarge")).weight, 700);
        QCOMPARE(AppTheme::font(AppTheme::textStyle(QStringLiteral("labelMedium"))).letterSpacing(), 0.0);
    }

    // Text in a role's "on" colour reads on that role's colour (4.5:1) in both themes.
    void textOnEachRoleReads_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("role");
        // Two themes times five roles give ten rows. newRow copies the name, so the temporary
        // string behind qPrintable may go away afterwards.
        for (bool dark : {false, true}) {
            const char *theme = dark ? "dark " : "light ";
            // These names are the keys of the pairs table in textOnEachRoleReads, so a new role
            // has to be added in both places.
            for (const char *role : {"error", "primary", "primaryContainer", "surface", "surfaceVariantText"})
                QTest::newRow(qPrintable(QString::fromLatin1(theme) + QLatin1String(role))) << dark << QString::fromLatin1(role);
        }
    }
    void textOnEachRoleReads()
    {
        QFETCH(bool, dark);
        QFETCH(QString, role);
        const ColorScheme s = (dark ? AppTheme::dark() : AppTheme::light()).scheme;
        const QHash<QString, std::pair<QColor, QColor>> pairs{
            {QStringLiteral("error"), {s.onError, s.error}},
            {QStringLiteral("primary"), {s.onPrimary, s.primary}},
            {QStringLiteral("primaryContainer"), {s.onPrimaryContainer, s.primaryContainer}},
            {QStringLiteral("surface"), {s.onSurface, s.surface}},
            {QStringLiteral("surfaceVariantText"), {s.onSurfaceVariant, s.surface}},
        };
        // Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted
        // by how bright the eye finds it. Black gives 0 and white 1.
        const auto luminance = [](const QColor &c) {
            const auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        // A role missing from the table yields two default colours of equal luminance. Their ratio
        // is 1, so a misspelt name fails instead of passing unnoticed.
        const auto [text, back] = pairs.value(role);
        const qreal a = luminance(text);
        const qreal b = luminance(back);
        // The lighter colour goes on top, so the ratio is at least 1 for light text on dark and
        // for dark text on light. For scale, white on #7C3AED gives about 1.05 / 0.184 = 5.7.
        const qreal ratio = (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3").arg(text.name(), back.name()).arg(ratio)));
    }

    void themeModeStartsFromThePreference_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("mode");
        // A null string means that nothing is written at all, which is the state of a first start.
        QTest::newRow("missing") << QString() << int(ThemeMode::System);
        QTest::newRow("light") << QStringLiteral("light") << int(ThemeMode::Light);
        QTest::newRow("dark") << QStringLiteral("dark") << int(ThemeMode::Dark);
        QTest::newRow("unknown") << QStringLiteral("sepia") << int(ThemeMode::System);
        // The stored word is matched with its case, so "Dark" counts as unknown and falls back to
        // the system mode.
        QTest::newRow("case") << QStringLiteral("Dark") << int(ThemeMode::System);
    }
    void themeModeStartsFromThePreference()
    {
        QFETCH(QString, stored);
        QFETCH(int, mode);
        QTemporaryDir dir;
        auto *prefs = new Preferences(dir.path());
        // The store is filled before the scope hands it out, so the controller finds the value on
        // its first read. No later change signal is involved.
        if (!stored.isNull())
            prefs->setString(QStringLiteral("theme_mode"), stored);
        Scope scope;
        scope.supply(QStringLiteral("prefs"), prefs);
        QCOMPARE(int(themeModeProvider(scope)->state()), mode);
    }

    void settingAModeAppliesAtOnceAndIsStored()
    {
        QTemporaryDir dir;
        Scope scope;
        scope.supply(QStringLiteral("prefs"), new Preferences(dir.path()));
        ThemeModeController *controller = themeModeProvider(scope);
        Theme *theme = themeProvider(scope);
        // The system's appearance is fixed before the spy is attached. The result then does not
        // depend on the machine, and a signal from this call is not counted below.
        theme->setSystemDark(false);
        QSignalSpy changed(theme, &Theme::changed);
        controller->set(ThemeMode::Dark);
        // Exactly one signal: a mode change must not notify its listeners twice.
        QCOMPARE(changed.size(), 1);
        QVERIFY(theme->dark());
        QCOMPARE(theme->primary(), QColor(0xA7, 0x8B, 0xFA));
        // A second store opened on the same directory reads the value, which shows that it has
        // left the memory of the first one.
        QCOMPARE(Preferences(dir.path()).getString(QStringLiteral("theme_mode")).value(), QStringLiteral("dark"));

        // System mode follows the operating system's appearance.
        theme->setMode(Theme::System);
        QVERIFY(!theme->dark());
        theme->setSystemDark(true);
        QVERIFY(theme->dark());
        // The mode was set through the Theme this time, not the controller, and it still reaches
        // the preferences. Changing the system's appearance leaves the stored word at "system".
        QCOMPARE(Preferences(dir.path()).getString(QStringLiteral("theme_mode")).value(), QStringLiteral("system"));
    }

    // With a window on screen the colours fade to the new theme over 200 ms (dark
    // turns at once, for what depends on it); turning back part way starts from the
    // colours shown, never with a jump.
    void aChangeOnScreenFadesTheColours()
    {
        using namespace std::chrono_literals;
        QTemporaryDir dir;
        Scope scope;
        scope.supply(QStringLiteral("prefs"), new Preferences(dir.path()));
        ThemeModeController *controller = themeModeProvider(scope);
        // The mode is light before the Theme is built, so its starting colours are the light ones
        // and no fade is under way.
        controller->set(ThemeMode::Light);
        // The fade runs on virtual time, so that a busy machine sees the same values.
        ManualClock clock;
        // The Theme keeps using the clock for its fades, so the clock is declared first and is
        // destroyed after it.
        Theme theme(controller, nullptr, &clock);
        theme.setSystemDark(false);
        const QColor light = theme.primary();
        const QColor dark = AppTheme::dark().scheme.primary;
        QVERIFY(light != dark);
        // The Theme is never told of this window. That some window of the program is visible is
        // enough to make changes fade.
        QWindow window;
        window.resize(200, 200);
        window.show();
        // A channel may be off by 3 to leave room for rounding and for the tick's position. From
        // #7C3AED to #A78BFA the middle is red 145, green 98 and blue 243.
        auto halfWay = [&](const QColor &from, const QColor &to) {
            const QColor now = theme.primary();
            return qAbs(now.red() - (from.red() + to.red()) / 2) <= 3 && qAbs(now.green() - (from.green() + to.green()) / 2) <= 3
                && qAbs(now.blue() - (from.blue() + to.blue()) / 2) <= 3;
        };

        controller->set(ThemeMode::Dark);
        QVERIFY(theme.dark());
        // The flag has already turned, but the colour waits for the clock: at time zero of the
        // fade it is still the old one.
        QCOMPARE(theme.primary(), light);
        clock.advance(100ms);
        QVERIFY2(halfWay(light, dark), qPrintable(theme.primary().name()));
        clock.advance(120ms); // the first tick at or after 200 ms ends the fade
        QCOMPARE(theme.primary(), dark);
        QCOMPARE(theme.surface(), AppTheme::dark().scheme.surface);
        // Once the colours are there, nothing ticks any more.
        QCOMPARE(clock.activeTimers(), 0);

        // Back to light, and once more to dark part way through: from where it was.
        controller->set(ThemeMode::Light);
        // 48 ms is well short of the 200 ms, so the colour is somewhere between the two ends and
        // the next change interrupts a running fade.
        clock.advance(48ms);
        const QColor partWay = theme.primary();
        QVERIFY(partWay != dark && partWay != light);
        controller->set(ThemeMode::Dark);
        QCOMPARE(theme.primary(), partWay);
        // The reversed fade takes the full 200 ms again, counted from the turn. After 100 ms it is
        // therefore half way between the interrupted colour and dark.
        clock.advance(100ms);
        QVERIFY2(halfWay(partWay, dark), qPrintable(theme.primary().name()));
        clock.advance(120ms);
        QCOMPARE(theme.primary(), dark);
        QCOMPARE(clock.activeTimers(), 0);

        // Nothing on screen: at once.
        window.hide();
        // The clock is not advanced after this call, so the next check passes only if the colour
        // changes without a fade.
        controller->set(ThemeMode::Light);
        QCOMPARE(theme.primary(), light);
    }

    void aReplacedPreferenceStoreIsReadAgain()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        Scope scope;
        scope.supply(QStringLiteral("prefs"), new Preferences(first.path()));
        // The controller is fetched once and kept. The new store's value must reach this same
        // object, since whoever holds the pointer does not ask the scope again.
        ThemeModeController *controller = themeModeProvider(scope);
        QCOMPARE(controller->state(), ThemeMode::System);
        auto *replacement = new Preferences(second.path());
        replacement->setString(QStringLiteral("theme_mode"), QStringLiteral("light"));
        // The old store is dropped before the new one is supplied, and the new one already holds
        // its value by then.
        scope.invalidate(QStringLiteral("prefs"));
        scope.supply(QStringLiteral("prefs"), replacement);
        // The controller may catch up through the event loop, so this waits for the value instead
        // of reading it once.
        QTRY_COMPARE(controller->state(), ThemeMode::Light);
    }

    void themePickerSetsTheModeFromQml()
    {
        QmlHarness harness;
        QVERIFY(harness.load("ThemeModePicker { objectName: \"picker\"; segmented: false; width: 320 }"));
        Theme *theme = themeProvider(harness.scope());
        QCOMPARE(theme->mode(), Theme::System);
        // The picker names its items by number, and this one stands for dark. The click has to
        // pass through the QML item to the Theme and on to the stored preference.
        harness.click(harness.item(QStringLiteral("themeMode_2")));
        QCOMPARE(theme->mode(), Theme::Dark);
        QCOMPARE(harness.registry().preferences()->getString(QStringLiteral("theme_mode")).value(), QStringLiteral("dark"));
        // An error in a QML binding does not stop the component from loading; it shows up only as
        // a warning.
        QVERIFY(harness.warnings().isEmpty());
    }

    // The program's fonts are added from where they lie in the program (stored
    // uncompressed, so no copy is made); anything that is not a font is refused.
    void bundledFontsAreAddedInPlace_data()
    {
        QTest::addColumn<QString>("path");
        // An empty family marks a row that must be refused. The names are those written inside the
        // font, so the bold file still belongs to the plain family "Vazirmatn".
        QTest::addColumn<QString>("family");
        QTest::newRow("text") << QStringLiteral(":/assets/fonts/Vazirmatn-Bold.ttf") << QStringLiteral("Vazirmatn");
        QTest::newRow("icons") << QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf") << QStringLiteral("Material Icons");
        QTest::newRow("not a font") << QStringLiteral(":/assets/logo.svg") << QString();
        QTest::newRow("missing") << QStringLiteral(":/assets/fonts/none.ttf") << QString();
    }
    void bundledFontsAreAddedInPlace()
    {
        QFETCH(QString, path);
        QFETCH(QString, family);
        const int id = addBundledFont(path);
        if (family.isEmpty()) {
            // -1 is also what QFontDatabase returns for a font it cannot add, so callers can treat
            // both alike.
            QCOMPARE(id, -1);
            return;
        }
        QVERIFY(id >= 0);
        QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(family));
        // QResource gives the stored bytes as they are, so a compressed font could not be used in
        // place. This fails if the resource settings start to compress the fonts.
        QCOMPARE(QResource(path).compressionAlgorithm(), QResource::NoCompression);
    }
};

KELVARO_TEST(TestTheme)
#include "test_theme.moc"

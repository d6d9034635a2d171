/*
 * Turns colour texts into colours, builds the shadows and adjusts colours until they can be read
 * on a given background. The static functions do the work for C++ callers, and the invokable
 * members pass QML's values on to them. Contrast is computed from relative luminance, which
 * readableColor also uses to choose its direction.
 */
#include "app_colors.h"

#include <cmath>

#include "app_theme.h"

#include <algorithm>

// "#fff" loses its sign, is doubled to "ffffff" and gets "FF" in front, which makes opaque white.
QColor AppColors::parseHex(const std::optional<QString> &text, const QColor &fallback)
{
    if (!text || text->isEmpty())
        return fallback;
    QString h = text->trimmed();
    h.remove(QLatin1Char('#'));
    h = h.trimmed();
    if (h.size() == 3) {
        QString doubled;
        for (QChar c : h)
            doubled += QString(2, c);
        h = doubled;
    }
    if (h.size() == 6)
        h.prepend(QStringLiteral("FF"));
    if (h.size() != 8)
        return fallback;
    const auto isHexDigit = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    // Needed because toUInt with base 16 also takes a "0x" prefix, so "0x123456" would pass as
    // eight characters.
    if (!std::all_of(h.cbegin(), h.cend(), isHexDigit))
        return fallback;
    bool ok = false;
    const uint argb = h.toUInt(&ok, 16);
    if (!ok)
        return fallback;
    return QColor::fromRgba(argb);
}

BoxShadow AppColors::softShadow(bool dark)
{
    return BoxShadow{QColor::fromRgbF(0, 0, 0, dark ? 0.35f : 0.06f), 18, 0, 6, 0};
}

BoxShadow AppColors::brandShadow(qreal alpha)
{
    QColor c = AppTheme::brandViolet();
    c.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return BoxShadow{c, 24, 0, 10, 0};
}

// QML may hand over undefined, null or a number; these give the fallback.
QColor AppColors::parse(const QVariant &text, const QColor &fallback) const
{
    if (!text.isValid() || text.isNull() || text.typeId() != QMetaType::QString)
        return parseHex(std::nullopt, fallback);
    return parseHex(text.toString(), fallback);
}

namespace {
// The weights add up to 1, so black gives 0 and white 1.
qreal relativeLuminance(const QColor &c)
{
    auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
} // namespace

// The order of the colours does not matter. White on black gives 1.05 / 0.05 = 21.
qreal AppColors::contrastOf(const QColor &a, const QColor &b)
{
    const qreal la = relativeLuminance(a);
    const qreal lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// An invalid colour comes back unchanged; otherwise the result is opaque, even when the input was
// not.
QColor AppColors::readableColor(const QColor &color, const QColor &against, qreal ratio)
{
    if (!color.isValid() || !against.isValid())
        return color;
    QColor c = color.toRgb();
    c.setAlphaF(1.0f);
    if (contrastOf(c, against) >= ratio)
        return c;
    // Towards black on light backgrounds, towards white on dark ones, keeping the hue.
    const bool darken = relativeLuminance(against) > 0.18;
    // Near luminance 0.18 both ends contrast about equally: 0.23 / 0.05 = 4.6 for black, 1.05 /
    // 0.23 = 4.57 for white.
    const QColor end = darken ? QColor(Qt::black) : QColor(Qt::white);
    // Moves by 1/40 of the way and stops at the first mix that reaches the ratio, staying close to
    // the given colour. Step 40 is the end colour itself, returned even when a higher ratio is out
    // of reach.
    for (int step = 1; step <= 40; ++step) {
        const qreal t = step / 40.0;
        const QColor mixed = QColor::fromRgbF(c.redF() + (end.redF() - c.redF()) * t, c.greenF() + (end.greenF() - c.greenF()) * t,
                                              c.blueF() + (end.blueF() - c.blueF()) * t);
        if (contrastOf(mixed, against) >= ratio)
            return mixed;
    }
    return end;
}

QColor AppColors::alpha(const QColor &color, qreal alpha) const
{
    QColor c = color;
    c.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return c;
}

QColor AppColors::brandViolet() const { return AppTheme::brandViolet(); }
QColor AppColors::accentAmber() const { return AppTheme::accentAmber(); }
QColor AppColors::rose() const { return AppTheme::rose(); }
QColor AppColors::emerald() const { return AppTheme::emerald(); }
QColor AppColors::amberDark() const { return AppTheme::amberDark(); }
QColor AppColors::infoBlue() const { return AppTheme::infoBlue(); }
QColor AppColors::ink() const { return AppTheme::ink(); }

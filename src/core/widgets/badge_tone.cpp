/*
 * Turns a status word into a chip tone, and a tone into a colour of the light or dark theme. From
 * QML a loosely typed word goes through fromName to toneFromName, and the number it gives comes
 * back through color to colorOf. Nothing is kept between calls but the word table.
 */
#include "badge_tone.h"

#include "core/theme/app_theme.h"

#include <QVariant>

BadgeTone::Value BadgeTone::toneFromName(const QString &word)
{
    static const QHash<QString, Value> words = {
        {QStringLiteral("green"), Success},   {QStringLiteral("success"), Success}, {QStringLiteral("emerald"), Success},
        {QStringLiteral("red"), Sale},        {QStringLiteral("rose"), Sale},       {QStringLiteral("danger"), Sale},
        {QStringLiteral("amber"), Warning},   {QStringLiteral("yellow"), Warning},  {QStringLiteral("orange"), Warning},
        {QStringLiteral("warning"), Warning}, {QStringLiteral("blue"), Info},       {QStringLiteral("sky"), Info},
        {QStringLiteral("info"), Info},       {QStringLiteral("gray"), Neutral},    {QStringLiteral("grey"), Neutral},
        {QStringLiteral("slate"), Neutral},   {QStringLiteral("zinc"), Neutral},
    };
    return words.value(word, Brand);
}

QColor BadgeTone::colorOf(Value tone, bool dark)
{
    const ThemeData theme = dark ? AppTheme::dark() : AppTheme::light();
    switch (tone) {
    case Accent:
        return AppTheme::accentAmber();
    case Sale:
        return AppTheme::rose();
    case Success:
        return theme.success;
    case Warning:
        return theme.warning;
    case Info:
        return AppTheme::infoBlue();
    case Neutral:
        return theme.scheme.onSurfaceVariant;
    case Brand:
        break;
    }
    // Brand ends here, and so does a number outside the enum that QML hands to color().
    return theme.scheme.primary;
}

int BadgeTone::fromName(const QVariant &word) const
{
    // A number or undefined becomes an empty word, which the table lacks, so it gives Brand.
    return toneFromName(word.typeId() == QMetaType::QString ? word.toString() : QString());
}

#pragma once
#include "core/theme/theme.h"
#include "core/widgets/icons.h"

#include <QFont>
#include <QList>
#include <QQuickItem>
#include <QRawFont>

// The icons of a navigation bar's items, in the bar's order: the chosen one filled,
// the others drawn in outline, each with a glyph the outlined font has (a glyph it
// lacks would be drawn as an empty box).
inline QString tabIconsFault(const QList<QQuickItem *> &icons, int current)
{
    const QRawFont outlined = QRawFont::fromFont(QFont(Theme::outlinedIconFamily()));
    if (!outlined.isValid() || outlined.familyName() == QFont(Theme::iconFamily()).family())
        return QStringLiteral("the outlined icon font is not loaded");
    for (int i = 0; i < icons.size(); ++i) {
        const QString name = icons.at(i)->property("name").toString();
        const QString glyph = Icons::glyphOf(name);
        if (icons.at(i)->property("outlined").toBool() != (i != current))
            return QStringLiteral("tab %1 (%2): outlined is %3").arg(i).arg(name).arg(i != current ? "off" : "on");
        if (glyph.isEmpty() || !outlined.supportsCharacter(glyph.at(0)))
            return QStringLiteral("the outlined font has no glyph for %1").arg(name);
    }
    return QString();
}

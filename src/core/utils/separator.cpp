/*
 * Joins the parts of a display line with one fixed separator; the QML entry point turns its values
 * into text and leaves trimming and blank removal to joinParts.
 */
#include "core/utils/separator.h"

QString Separator::text()
{
    return QStringLiteral("\u2002|\u2002");
}

QString Separator::joinParts(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts) {
        // Trimming comes before the test, so a part of spaces alone leaves no doubled separator.
        const QString t = part.trimmed();
        if (!t.isEmpty())
            kept.append(t);
    }
    return kept.join(text());
}

QString Separator::join(const QVariantList &parts) const
{
    QStringList texts;
    for (const QVariant &part : parts) {
        if (part.isValid() && !part.isNull())
            texts.append(part.toString());
    }
    return joinParts(texts);
}

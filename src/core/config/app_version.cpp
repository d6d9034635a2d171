#include "core/config/app_version.h"

#include <QList>
#include <QStringList>

namespace {
QList<qint64> versionParts(const QString &version)
{
    QString text = version.trimmed();
    text = text.section(QLatin1Char('+'), 0, 0);
    text = text.section(QLatin1Char('-'), 0, 0);
    if (text.isEmpty())
        return {0};
    QList<qint64> parts;
    for (const QString &piece : text.split(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 n = piece.trimmed().toLongLong(&ok);
        parts.append(ok ? n : 0);
    }
    return parts;
}
} // namespace

int compareAppVersions(const QString &a, const QString &b)
{
    const QList<qint64> pa = versionParts(a);
    const QList<qint64> pb = versionParts(b);
    const qsizetype n = std::max(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 x = pa.value(i, 0);
        const qint64 y = pb.value(i, 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString baseVersion(const QString &version)
{
    return version.trimmed().section(QLatin1Char('+'), 0, 0);
}

UpdateStatus evaluateUpdate(const QString &current, bool forceUpdate, const QString &latest,
                            const QString &minVersion)
{
    if (compareAppVersions(current, minVersion) < 0)
        return UpdateStatus::required;
    const bool older = compareAppVersions(current, latest) < 0;
    if (forceUpdate && older)
        return UpdateStatus::required;
    return older ? UpdateStatus::optional : UpdateStatus::upToDate;
}

bool shouldOfferUpdate(const QString &latest, const std::optional<QString> &offered, UpdateStatus status)
{
    if (status != UpdateStatus::optional)
        return false;
    if (!offered)
        return true;
    return baseVersion(*offered) != baseVersion(latest);
}

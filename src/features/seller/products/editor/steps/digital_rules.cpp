/*
 * Pure functions on names, sizes and rows, which the digital step's body calls when it lists files
 * and takes an upload.
 */
#include "features/seller/products/editor/steps/digital_rules.h"

QString digitalNameWithoutExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A missing dot (-1) and a leading one (0) both keep the whole name; "a.tar.gz" gives "a.tar".
    return dot > 0 ? fileName.left(dot) : fileName;
}

QString digitalLastSegment(const QString &path)
{
    // Without a "/", -1 + 1 starts at 0.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

bool digitalFileFits(qint64 bytes, qint64 limitMb)
{
    return bytes <= limitMb * 1048576;
}

SpDigitalFile digitalRowFromUpload(const SpUploadedFile &answer, const QString &localName, qint64 localSize)
{
    SpDigitalFile row;
    // Trimming only tests for blankness; the answer's name is stored untrimmed.
    row.name = answer.name.trimmed().isEmpty() ? digitalNameWithoutExtension(localName) : answer.name;
    if (!answer.path.trimmed().isEmpty())
        row.path = answer.path;
    row.size = answer.size ? answer.size : std::optional<qint64>(localSize);
    return row;
}

bool removeDigitalRow(QList<SpDigitalFile> &rows, const QString &uid)
{
    return rows.removeIf([&](const SpDigitalFile &row) { return row.uid == uid; }) > 0;
}

bool digitalSwitchEnabled(const SpFormOptions &options, const SpProductForm &form)
{
    return options.digitalAllowed || form.isDigital;
}

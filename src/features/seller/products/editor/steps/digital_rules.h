#pragma once
// The rules of the digital files step, free of any view: the display name a new file
// row takes, the name of a stored file, the upload limit, the row an upload adds,
// removal by uid and whether the digital switch may be turned.
#include "features/seller/products/models/sp_catalog_models.h"
#include "features/seller/products/models/sp_form_options.h"
#include "features/seller/products/models/sp_product_form.h"

#include <QList>
#include <QString>
#include <optional>

// A file name without its extension: the text before the last "."; the whole name when
// no "." follows its first character (".profile" stays as it is).
QString digitalNameWithoutExtension(const QString &fileName);

// The last segment of a path after "/" (the whole path when it has none).
QString digitalLastSegment(const QString &path);

// Whether a file of `bytes` may be uploaded under a limit of `limitMb` megabytes
// (1 megabyte = 1048576 bytes; exactly the limit fits).
bool digitalFileFits(qint64 bytes, qint64 limitMb);

// The row an upload adds: a fresh uid, the answer's name (or, when blank, the local
// file's name without its extension), the answer's path, the answer's size (or the
// local size), no server id and no download limit.
SpDigitalFile digitalRowFromUpload(const SpUploadedFile &answer, const QString &localName, qint64 localSize);

// The row leaves the list; the others stay as they are. False when no row has the uid.
bool removeDigitalRow(QList<SpDigitalFile> &rows, const QString &uid);

// The switch may be turned when the shop may sell digital products or the product is
// digital already (a digital product can always be turned back).
bool digitalSwitchEnabled(const SpFormOptions &options, const SpProductForm &form);

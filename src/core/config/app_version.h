#pragma once
#include <QString>
#include <optional>

// Whether the installed version must, may or need not update; in this order.
enum class UpdateStatus { upToDate, optional, required };

// Compares two versions by their numeric parts: a build suffix after "+" and a
// pre-release suffix after "-" are ignored, missing or non-numeric parts count
// as 0. Gives -1, 0 or 1.
int compareAppVersions(const QString &a, const QString &b);

// The trimmed version up to its first "+" ("1.4.0+12" gives "1.4.0").
QString baseVersion(const QString &version);

// required when older than the minimum, or older than the latest under the force
// flag; optional when older than the latest; else upToDate.
UpdateStatus evaluateUpdate(const QString &current, bool forceUpdate, const QString &latest,
                            const QString &minVersion);

// Whether an optional update to `latest` should be offered, given the base version
// offered last (none before the first offer).
bool shouldOfferUpdate(const QString &latest, const std::optional<QString> &offered, UpdateStatus status);

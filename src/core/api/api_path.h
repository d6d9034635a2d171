#pragma once
#include <QString>
#include <QStringList>

// Builds request paths. Every value joined into a path is percent-encoded as one
// segment here, so an id or slug can never add segments, a query or a fragment.
class ApiPath {
public:
    // The value percent-encoded as one path segment. An empty value, "." and ".."
    // identify nothing and are refused: ApiException "not_found", before anything
    // is sent.
    static QString segment(const QString &value);
    static QString segment(qint64 value) { return QString::number(value); }

    // The pattern with each "{}" replaced, in order, by the next value encoded as a
    // segment: of("/products/{}/reviews", {slug}). The number of values must match.
    static QString of(const QString &pattern, const QStringList &values);
};

#pragma once
#include "core/api/api_response.h"
#include "core/api/json.h"

#include <QList>
#include <QPair>
#include <QString>

// A page of a seller list whose answer also counts the items of every status tab.
template <class T>
struct CountedPage {
    PagedList<T> page;
    // Status key -> count, in the server's order.
    QList<QPair<QString, qint64>> counts;

    // The count of a status key; 0 when the server did not count it.
    qint64 count(const QString &key) const
    {
        for (const auto &entry : counts)
            if (entry.first == key)
                return entry.second;
        return 0;
    }
};

// The counts of meta "counts": each entry's value read as a whole number (0 when it
// is not one); an empty list when "counts" is missing or not an object.
QList<QPair<QString, qint64>> countsOf(const JsonValue &meta);

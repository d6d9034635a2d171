/*
 * Reads the counts object from an answer's meta into pairs of key and number, keeping the object's
 * iteration order.
 */
#include "features/seller/data/counted_page.h"

QList<QPair<QString, qint64>> countsOf(const JsonValue &meta)
{
    QList<QPair<QString, qint64>> counts;
    const JsonValue &object = Json::at(meta, "counts");
    if (!object.is_object())
        return counts;
    for (auto it = object.begin(); it != object.end(); ++it)
        counts.append({QString::fromStdString(it.key()), Json::integer(it.value())});
    return counts;
}

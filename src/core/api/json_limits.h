#pragma once
#include "core/api/json.h"

#include <QByteArray>
#include <optional>

class QIODevice;

// The limits of every JSON text read, from the server or from a local file.
// Copying, comparing and writing a value recurse once per level of nesting, so a
// text nested deeper than the limit is refused while it is parsed, before anything
// deep is built (Json::parse applies the same limit).
struct JsonLimits {
    static constexpr int maxDepth = 128;
    // The largest local JSON file read (cache entries, preferences); a larger one is
    // unreadable.
    static constexpr qint64 maxFileBytes = 32 * 1024 * 1024;
    // The rest of a file open for reading, in a buffer of the file's own size; none
    // when it holds more than `limit` bytes (also when it grew past it meanwhile).
    static std::optional<QByteArray> readFile(QIODevice &file, qint64 limit = maxFileBytes);

    enum class ParseError { none, invalid, tooDeep };
    // Parses JSON bytes; none when they are not JSON or nest deeper than `depthLimit`
    // containers (the reason goes to *error when given).
    static std::optional<JsonValue> parse(const QByteArray &bytes, int depthLimit = maxDepth,
                                          ParseError *error = nullptr);
};

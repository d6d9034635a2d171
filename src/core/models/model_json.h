#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

// Tolerant readers of server values for the session and configuration models:
// numbers may come as text, booleans as numbers or text, members may be missing.
// No reader ever fails; each falls back to its default.
struct ModelJson {
    using Value = nlohmann::ordered_json;

    // The member of an object, or null when the value is no object or lacks it.
    static const Value &at(const Value &object, const char *key);
    // True when the object has the key with a non-null value.
    static bool has(const Value &object, const char *key);

    static qint64 integer(const Value &value, qint64 fallback = 0);
    static std::optional<qint64> intOrNull(const Value &value);
    static double number(const Value &value, double fallback = 0.0);
    static QString string(const Value &value, const QString &fallback = QString());
    static std::optional<QString> stringOrNull(const Value &value);
    static bool boolean(const Value &value, bool fallback = false);
    static std::optional<QDateTime> date(const Value &value);
    static QStringList stringList(const Value &value);

    // The text form of a value: a text itself, numbers in decimal, booleans as words.
    static QString textOf(const Value &value);
    // Trimmed, commas removed, read as an integer or a truncated decimal; none when unreadable.
    static std::optional<qint64> parseIntString(const QString &text);
};

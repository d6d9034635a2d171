#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

// Every server value is held as this type (key order kept).
using JsonValue = nlohmann::ordered_json;

// Tolerant readers for server JSON: numbers may come as texts, booleans as numbers
// or texts, and fields may be missing. A reader never fails; it falls back to the
// given default (or to none for the *OrNull readers). A JSON null stands for "none".
class Json {
public:
    static qint64 integer(const JsonValue &value, qint64 fallback = 0);
    static std::optional<qint64> intOrNull(const JsonValue &value);
    static double number(const JsonValue &value, double fallback = 0.0);
    static std::optional<double> numberOrNull(const JsonValue &value);
    static QString string(const JsonValue &value, const QString &fallback = QString());
    // None for null and for a value whose text form is empty (blanks are kept).
    static std::optional<QString> stringOrNull(const JsonValue &value);
    static bool boolean(const JsonValue &value, bool fallback = false);
    static std::optional<bool> boolOrNull(const JsonValue &value);
    // A "YYYY-MM-DD" text is Tehran's midnight of that day (+03:30); other texts are
    // read as ISO 8601 (no zone: device local time). The result is in UTC.
    static std::optional<QDateTime> date(const JsonValue &value);
    static QStringList stringList(const JsonValue &value);
    // The JSON-object elements of a list, in order.
    static QList<JsonValue> mapList(const JsonValue &value);

    // Trims, removes commas, then reads a decimal integer (or a decimal number
    // truncated toward zero); none when unreadable or not finite.
    static std::optional<qint64> parseIntString(const QString &text);
    // A text itself; integers in decimal; floating point numbers in their shortest
    // form with at least one decimal ("2.0"); booleans as "true"/"false".
    static QString textOf(const JsonValue &value);

    // Member access that never throws: the member, or null when the value is not an
    // object or lacks the key.
    static const JsonValue &at(const JsonValue &object, const char *key);
    // The first key whose member is present and not null (alternative keys).
    static const JsonValue &either(const JsonValue &object, const char *key, const char *alternative);

    static JsonValue fromText(const QString &text) { return JsonValue(text.toStdString()); }
    static QString toQString(const std::string &text) { return QString::fromStdString(text); }
    // Parses JSON bytes; nullopt when they are not JSON.
    static std::optional<JsonValue> parse(const QByteArray &bytes);
    static QByteArray dump(const JsonValue &value);
};

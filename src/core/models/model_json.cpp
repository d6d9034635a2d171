/*
 * Turns loosely typed JSON members into Qt values. Callers fetch a member with at() and pass it to
 * a typed reader; the readers take text through textOf() and whole numbers in text through
 * parseIntString(). A missing member arrives as JSON null, so each reader handles absence and null
 * alike.
 */
#include "core/models/model_json.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {
// at() returns a reference, so its null must be an object that outlives the call.
const ModelJson::Value kNull;

std::optional<qint64> truncated(double d)
{
    // Converting a double outside qint64's range (about 9.22e18) is undefined, so NaN, infinities
    // and such values give none.
    if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18)
        return std::nullopt;
    return qint64(std::trunc(d));
}
} // namespace

// The reference points into the given object, so it must not outlive that object or a change to
// it.
const ModelJson::Value &ModelJson::at(const Value &object, const char *key)
{
    if (!object.is_object())
        return kNull;
    auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

bool ModelJson::has(const Value &object, const char *key)
{
    return !at(object, key).is_null();
}

QString ModelJson::textOf(const Value &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return QString();
    // Arrays and objects come out as their JSON text.
    return QString::fromStdString(value.dump());
}

std::optional<qint64> ModelJson::parseIntString(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 whole = t.toLongLong(&ok);
    if (ok)
        return whole;
    // Text that is no plain integer is tried as a decimal: "1,250" was already read as 1250 above,
    // while "12.9" becomes 12 here.
    const double d = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return truncated(d);
}

qint64 ModelJson::integer(const Value &value, qint64 fallback)
{
    if (value.is_number_integer())
        return value.is_number_unsigned() ? qint64(value.get<quint64>()) : value.get<qint64>();
    if (value.is_number_float())
        return truncated(value.get<double>()).value_or(fallback);
    if (value.is_string())
        return parseIntString(textOf(value)).value_or(fallback);
    return fallback;
}

std::optional<qint64> ModelJson::intOrNull(const Value &value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_number_integer())
        return integer(value);
    if (value.is_number_float())
        return truncated(value.get<double>());
    if (value.is_string())
        return parseIntString(textOf(value));
    return std::nullopt;
}

double ModelJson::number(const Value &value, double fallback)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        // Commas are not removed here, unlike in integer(): "1,250" yields the fallback.
        const double d = textOf(value).trimmed().toDouble(&ok);
        return ok ? d : fallback;
    }
    return fallback;
}

QString ModelJson::string(const Value &value, const QString &fallback)
{
    return value.is_null() ? fallback : textOf(value);
}

std::optional<QString> ModelJson::stringOrNull(const Value &value)
{
    if (value.is_null())
        return std::nullopt;
    // Empty text counts as absent here, whereas string() returns it as it is.
    QString text = textOf(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

bool ModelJson::boolean(const Value &value, bool fallback)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0.0;
    if (value.is_string()) {
        const QString t = textOf(value);
        // Other text, such as "yes", is false; the fallback is not used for it.
        return t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return fallback;
}

std::optional<QDateTime> ModelJson::date(const Value &value)
{
    if (value.is_null())
        return std::nullopt;
    const QString text = textOf(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    static const QRegularExpression dayOnly(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    if (const auto m = dayOnly.match(text); m.hasMatch()) {
        const int year = m.captured(1).toInt();
        const int month = m.captured(2).toInt();
        const int day = m.captured(3).toInt();
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return std::nullopt;
        // Midnight at Tehran's fixed +03:30; a day past the month's end rolls over.
        const QDate first(year, month, 1);
        // 2024-02-30 counts 29 days on from 1 February to 1 March, whose Tehran midnight is 29
        // February 20:30 UTC.
        const QDateTime midnightUtc(first.addDays(day - 1), QTime(0, 0), Qt::UTC);
        return midnightUtc.addSecs(-(3 * 3600 + 30 * 60));
    }
    // Text without an offset is read as local time before the conversion to UTC.
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toUTC();
}

QStringList ModelJson::stringList(const Value &value)
{
    QStringList out;
    if (!value.is_array())
        return out;
    // Null elements are left out, so positions may differ from the array's.
    for (const auto &element : value)
        if (!element.is_null())
            out.append(textOf(element));
    return out;
}


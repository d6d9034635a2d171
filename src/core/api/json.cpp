#include "core/api/json.h"

#include "core/api/json_limits.h"

#include <QDate>
#include <QIODevice>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <limits>

namespace {
const JsonValue kNull;

std::optional<qint64> truncated(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    const double t = std::trunc(d);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (t >= 9223372036854775808.0 || t < -9223372036854775808.0)
        return std::nullopt;
    return static_cast<qint64>(t);
}

std::optional<double> decimalOf(const QString &text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<qint64> integerOfNumber(const JsonValue &value)
{
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto u = value.get<quint64>();
            if (u > quint64(std::numeric_limits<qint64>::max()))
                return std::nullopt;
            return qint64(u);
        }
        return value.get<qint64>();
    }
    return truncated(value.get<double>());
}
} // namespace

std::optional<qint64> Json::parseIntString(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 whole = t.toLongLong(&ok, 10);
    if (ok)
        return whole;
    if (const auto d = decimalOf(t))
        return truncated(*d);
    return std::nullopt;
}

QString Json::textOf(const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::value_t::string: return QString::fromStdString(value.get_ref<const std::string &>());
    case JsonValue::value_t::null: return QString();
    case JsonValue::value_t::boolean: return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    default: return QString::fromStdString(value.dump(-1, ' ', false, JsonValue::error_handler_t::replace));
    }
}

qint64 Json::integer(const JsonValue &value, qint64 fallback)
{
    if (value.is_number())
        return integerOfNumber(value).value_or(fallback);
    if (value.is_string())
        return parseIntString(textOf(value)).value_or(fallback);
    return fallback;
}

std::optional<qint64> Json::intOrNull(const JsonValue &value)
{
    if (value.is_number())
        return integerOfNumber(value);
    if (value.is_string())
        return parseIntString(textOf(value));
    return std::nullopt;
}

double Json::number(const JsonValue &value, double fallback)
{
    return numberOrNull(value).value_or(fallback);
}

std::optional<double> Json::numberOrNull(const JsonValue &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return decimalOf(textOf(value));
    return std::nullopt;
}

QString Json::string(const JsonValue &value, const QString &fallback)
{
    return value.is_null() ? fallback : textOf(value);
}

std::optional<QString> Json::stringOrNull(const JsonValue &value)
{
    if (value.is_null())
        return std::nullopt;
    QString text = textOf(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

bool Json::boolean(const JsonValue &value, bool fallback)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0.0;
    if (value.is_string()) {
        const QString text = textOf(value);
        return text == u"1" || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return fallback;
}

std::optional<bool> Json::boolOrNull(const JsonValue &value)
{
    if (value.is_null())
        return std::nullopt;
    return boolean(value, false);
}

std::optional<QDateTime> Json::date(const JsonValue &value)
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
        // Days past the month's end roll over into the next month.
        const QDate date = QDate(year, month, 1).addDays(day - 1);
        const QDateTime utcMidnight(date, QTime(0, 0), Qt::UTC);
        return utcMidnight.addSecs(-(3 * 3600 + 30 * 60));
    }

    // ISO 8601; a blank between date and time (a common server form) is accepted too.
    QString iso = text;
    static const QRegularExpression spaced(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d"));
    if (spaced.match(iso).hasMatch())
        iso[10] = QLatin1Char('T');
    QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toUTC();
}

QStringList Json::stringList(const JsonValue &value)
{
    QStringList out;
    if (!value.is_array())
        return out;
    out.reserve(qsizetype(value.size()));
    for (const auto &element : value)
        if (!element.is_null())
            out.append(textOf(element));
    return out;
}

QList<JsonValue> Json::mapList(const JsonValue &value)
{
    QList<JsonValue> out;
    if (!value.is_array())
        return out;
    for (const auto &element : value)
        if (element.is_object())
            out.append(element);
    return out;
}

const JsonValue &Json::at(const JsonValue &object, const char *key)
{
    if (!object.is_object())
        return kNull;
    const auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

const JsonValue &Json::either(const JsonValue &object, const char *key, const char *alternative)
{
    const JsonValue &first = at(object, key);
    return first.is_null() ? at(object, alternative) : first;
}

std::optional<JsonValue> Json::parse(const QByteArray &bytes)
{
    return JsonLimits::parse(bytes);
}

std::optional<QByteArray> JsonLimits::readFile(QIODevice &file, qint64 limit)
{
    // A read asks for a buffer as large as it may fill: the size known, plus one byte
    // that tells a file that grew.
    const qint64 expected = file.size() - file.pos();
    if (expected > limit)
        return std::nullopt;
    QByteArray text = file.read(qMax<qint64>(expected, 0) + 1);
    while (text.size() <= limit) {
        const QByteArray more = file.read(qMin<qint64>(limit + 1 - text.size(), 64 * 1024));
        if (more.isEmpty())
            break;
        text += more;
    }
    if (text.size() > limit)
        return std::nullopt;
    return text;
}

std::optional<JsonValue> JsonLimits::parse(const QByteArray &bytes, int depthLimit, ParseError *error)
{
    // The parser itself keeps its nesting on a heap stack; the callback refuses to
    // build any container past the limit (nothing under it is built either) and the
    // whole text is then refused.
    bool tooDeep = false;
    const JsonValue::parser_callback_t limit = [&tooDeep, depthLimit](int depth, JsonValue::parse_event_t event,
                                                                      JsonValue &) {
        if ((event == JsonValue::parse_event_t::object_start || event == JsonValue::parse_event_t::array_start)
            && depth >= depthLimit) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    JsonValue parsed = JsonValue::parse(bytes.constData(), bytes.constData() + bytes.size(), limit, false);
    const ParseError outcome = tooDeep ? ParseError::tooDeep
                                       : parsed.is_discarded() ? ParseError::invalid : ParseError::none;
    if (error)
        *error = outcome;
    if (outcome != ParseError::none)
        return std::nullopt;
    return parsed;
}

QByteArray Json::dump(const JsonValue &value)
{
    return QByteArray::fromStdString(value.dump(-1, ' ', false, JsonValue::error_handler_t::replace));
}

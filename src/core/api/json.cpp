/*
 * Reads server JSON leniently, and parses and writes JSON text. Parsing runs through
 * JsonLimits::parse, where a SAX builder assembles the value and stops at the depth limit. The
 * readers then convert a value by its JSON type: numbers directly, texts through parseIntString or
 * decimalOf, and what does not fit becomes the fallback or none. Member lookups answer with a
 * shared null when nothing is found, so they can be nested without checks.
 */
#include "core/api/json.h"

#include "core/api/json_limits.h"

#include <QDate>
#include <QIODevice>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <limits>

namespace {
// Handed out by reference from at(), so it needs static storage.
const JsonValue kNull;

// Cuts toward zero: 2.9 gives 2 and -2.9 gives -2. NaN, infinities and values outside qint64 give
// none.
std::optional<qint64> truncated(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    const double t = std::trunc(d);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (t >= 9223372036854775808.0 || t < -9223372036854775808.0)
        return std::nullopt;
    // The range check has to come first: converting a double that does not fit is undefined
    // behaviour.
    return static_cast<qint64>(t);
}

// Expects a point as decimal mark, whatever the user's locale. Group commas are not understood
// here; parseIntString removes them before it calls this.
std::optional<double> decimalOf(const QString &text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// The value must be a number, because get<double>() throws for other types.
std::optional<qint64> integerOfNumber(const JsonValue &value)
{
    if (value.is_number_integer()) {
        // is_number_integer() is true for unsigned values too. They need their own branch, since
        // one above the qint64 maximum would turn negative when read as signed.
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

// "1,250" becomes "1250" and gives 1250; "12.7" is no integer, so it goes through decimalOf and
// gives 12.
std::optional<qint64> Json::parseIntString(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // Integers are tried before decimals because a double is exact only up to 2^53:
    // "9007199254740993" would lose its last digit on the way through one.
    const qint64 whole = t.toLongLong(&ok, 10);
    if (ok)
        return whole;
    // Also reached by integers too large for qint64; truncated() then refuses them.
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
    // Numbers, and also arrays and objects, are written as compact JSON. The replace handler
    // substitutes invalid UTF-8, where the default one would throw.
    default: return QString::fromStdString(value.dump(-1, ' ', false, JsonValue::error_handler_t::replace));
    }
}

qint64 Json::integer(const JsonValue &value, qint64 fallback)
{
    if (value.is_number())
        return integerOfNumber(value).value_or(fallback);
    if (value.is_string())
        return parseIntString(textOf(value)).value_or(fallback);
    // Booleans end here as well: true is not read as 1.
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

// Only null takes the fallback; an empty text is returned as it is.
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
        // Any other text is false, not the fallback: "yes" gives false even when the fallback is
        // true.
        return text == u"1" || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return fallback;
}

// Only null gives none. Lists and objects give false, the default passed on to boolean().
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
        // The day is checked against 31 only, so "2023-02-30" passes and becomes 1 February plus
        // 29 days, which is 2 March.
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return std::nullopt;
        // Days past the month's end roll over into the next month.
        const QDate date = QDate(year, month, 1).addDays(day - 1);
        // Midnight at +03:30 comes three and a half hours earlier in UTC: "2024-03-10" gives
        // 2024-03-09 20:30 UTC.
        const QDateTime utcMidnight(date, QTime(0, 0), Qt::UTC);
        return utcMidnight.addSecs(-(3 * 3600 + 30 * 60));
    }

    // ISO 8601; a blank between date and time (a common server form) is accepted too.
    QString iso = text;
    // A match guarantees that index 10, right after the ten characters of the date, is the blank.
    static const QRegularExpression spaced(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d"));
    if (spaced.match(iso).hasMatch())
        iso[10] = QLatin1Char('T');
    QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toUTC();
}

// Nulls are skipped, so positions in the result may differ from those in the array. Empty texts
// stay.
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

// The result refers into the given object, or to kNull, so the object must outlive it and stay
// unchanged meanwhile.
const JsonValue &Json::at(const JsonValue &object, const char *key)
{
    if (!object.is_object())
        return kNull;
    const auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

// Only null or a missing member leads to the alternative; false, 0 and "" count as present.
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
    // Refuses a file known to be too large before any buffer is allocated.
    if (expected > limit)
        return std::nullopt;
    // qMax covers a position past the end, where the difference is negative.
    QByteArray text = file.read(qMax<qint64>(expected, 0) + 1);
    // Reads on until nothing comes, never holding more than limit + 1 bytes. With a limit of 100
    // and a 40-byte file, the first read asks for 41 and gets 40, the next asks for 61 and gets
    // none.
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

namespace {
// Builds the value of a JSON text as the parser reads it, refusing any container that
// would open deeper than the limit (the parse then stops there). Each open container's
// members wait in a buffer kept from one container to the next and are moved into it
// at its end, in one allocation; a key given twice keeps its first place and its last
// value, as the library's own parser does.
class LimitedJsonBuilder final : public nlohmann::json_sax<JsonValue> {
public:
    explicit LimitedJsonBuilder(int depthLimit) : m_depthLimit(depthLimit) {}

    bool tooDeep() const { return m_tooDeep; }
    // Moves the root out, so it is good for one call, after a successful parse.
    JsonValue take() { return std::move(m_root); }

    bool null() override { return put(JsonValue(nullptr)); }
    bool boolean(bool value) override { return put(JsonValue(value)); }
    bool number_integer(number_integer_t value) override { return put(JsonValue(value)); }
    bool number_unsigned(number_unsigned_t value) override { return put(JsonValue(value)); }
    bool number_float(number_float_t value, const string_t &) override { return put(JsonValue(value)); }
    bool string(string_t &value) override { return put(JsonValue(std::move(value))); }
    // Required by the interface; JSON text has no binary values.
    bool binary(binary_t &value) override { return put(JsonValue::binary(std::move(value))); }
    bool start_object(std::size_t) override { return open(); }
    bool key(string_t &value) override
    {
        // The parser reports a member's value after its key, so keys[i] and values[i] belong
        // together once the object ends.
        m_frames[m_depth - 1].keys.push_back(std::move(value));
        return true;
    }
    bool end_object() override
    {
        // The depth drops first so that put() below hands the finished object to the enclosing
        // container. The frame itself stays in m_frames, which keeps this reference valid.
        Frame &frame = m_frames[--m_depth];
        JsonValue object(JsonValue::value_t::object);
        auto &members = object.get_ref<JsonValue::object_t &>();
        members.reserve(frame.keys.size());
        for (std::size_t i = 0; i < frame.keys.size(); ++i) {
            auto held = members.begin();
            while (held != members.end() && held->first != frame.keys[i])
                ++held;
            // {"a":1,"b":2,"a":3} becomes {"a":3,"b":2}. Appending through the underlying
            // container skips the key search that the map's own emplace would repeat.
            if (held != members.end())
                held->second = std::move(frame.values[i]);
            else
                members.JsonValue::object_t::Container::emplace_back(std::move(frame.keys[i]),
                                                                     std::move(frame.values[i]));
        }
        return put(std::move(object));
    }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override
    {
        Frame &frame = m_frames[--m_depth];
        JsonValue array(JsonValue::value_t::array);
        auto &elements = array.get_ref<JsonValue::array_t &>();
        elements.reserve(frame.values.size());
        for (JsonValue &value : frame.values)
            elements.push_back(std::move(value));
        return put(std::move(array));
    }
    // Returning false makes sax_parse report failure instead of throwing.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

private:
    struct Frame {
        // Stays empty for an array.
        std::vector<string_t> keys;
        std::vector<JsonValue> values;
    };

    // Stores a finished value in the innermost open container, or as the root when none is open.
    // Returning true tells the parser to go on.
    bool put(JsonValue &&value)
    {
        if (m_depth == 0)
            m_root = std::move(value);
        else
            m_frames[m_depth - 1].values.push_back(std::move(value));
        return true;
    }
    bool open()
    {
        // With a limit of 2, "[[1]]" is accepted and "[[[1]]]" stops at the third bracket.
        if (int(m_depth) >= m_depthLimit) {
            m_tooDeep = true;
            return false;
        }
        if (m_frames.size() == m_depth)
            m_frames.emplace_back();
        Frame &frame = m_frames[m_depth++];
        // clear() keeps the capacity, so a later container at this depth can reuse the memory.
        frame.keys.clear();
        frame.values.clear();
        return true;
    }

    const int m_depthLimit;
    std::vector<Frame> m_frames; // one per open container, kept for the next one as deep
    std::size_t m_depth = 0;
    bool m_tooDeep = false;
    JsonValue m_root;
};
} // namespace

std::optional<JsonValue> JsonLimits::parse(const QByteArray &bytes, int depthLimit, ParseError *error)
{
    // Nothing deeper than the limit is built: the parse stops at the first container
    // past it (the parser itself keeps its nesting on a heap stack).
    LimitedJsonBuilder builder(depthLimit);
    const bool read = JsonValue::sax_parse(bytes.constData(), bytes.constData() + bytes.size(), &builder);
    // tooDeep is asked first, because stopping at the limit also makes sax_parse return false.
    const ParseError outcome = builder.tooDeep() ? ParseError::tooDeep : read ? ParseError::none : ParseError::invalid;
    if (error)
        *error = outcome;
    if (outcome != ParseError::none)
        return std::nullopt;
    return builder.take();
}

// Members are written in their held order. IdempotencyKeys::begin compares these bytes, so the
// same members in another order count as a different body.
QByteArray Json::dump(const JsonValue &value)
{
    return QByteArray::fromStdString(value.dump(-1, ' ', false, JsonValue::error_handler_t::replace));
}

/*
 * Reads amounts of money out of text, JSON and QVariant into whole rials, and writes them as toman
 * text for display. The parseInt overloads share two steps: strings from either container go
 * through the text overload, and reals go through roundedAmount, so the same value gives the same
 * amount whichever way it arrives. Amounts stay in rials throughout; the division by ten happens
 * in toman(), when the formatters run. Digits and separators come from Persian.
 */
#include "core/utils/rial.h"

#include "core/utils/persian.h"

#include <cmath>
#include <limits>

// Every word this file shows, in one place.
static QString tomanUnit() { return QStringLiteral(" تومان"); }
// The scale words carry their own leading space, so formatCompact appends them straight to the
// number.
static QString thousandWord() { return QStringLiteral(" هزار"); }
static QString millionWord() { return QStringLiteral(" میلیون"); }
static QString billionWord() { return QStringLiteral(" میلیارد"); }

// Halves away from zero; 0 for values no qint64 can hold (not a number, infinity,
// beyond ±9.2e18).
static qint64 roundedAmount(double value)
{
    // llround has no defined result for a value outside its range, so the bound sits just under
    // 2^63 (about 9.223e18) and is tested first.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return 0;
    return std::llround(value);
}

qint64 Rial::parseInt(const QString &text)
{
    QString s = Persian::toLatinDigits(text).trimmed();
    QString cleaned;
    cleaned.reserve(s.size());
    for (const QChar c : s) {
        // Separators and spaces are dropped wherever they stand, so "۱۲٬۵۰۰" and "12 500" both
        // become "12500".
        if (c == u',' || c == QChar(Persian::thousandsSeparator) || c == QChar(0x2009) || c.isSpace())
            continue;
        cleaned.append(c);
    }
    if (cleaned.isEmpty())
        return 0;
    bool ok = false;
    // Whole numbers are read as integers first because a double holds only 53 bits and would
    // change the last digits of very large amounts. The double is the second try: "12.5" gives 13,
    // and an integer text too long for qint64 ends as 0 in roundedAmount.
    const qint64 whole = cleaned.toLongLong(&ok, 10);
    if (ok)
        return whole;
    const double real = cleaned.toDouble(&ok);
    return ok ? roundedAmount(real) : 0;
}

qint64 Rial::parseInt(const nlohmann::ordered_json &value)
{
    // The JSON parser stores non-negative integers as unsigned and negative ones as signed, so
    // ordinary amounts take the unsigned branch and debits the signed one.
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::number_integer:
        return value.get<qint64>();
    case nlohmann::ordered_json::value_t::number_unsigned: {
        const auto u = value.get<quint64>();
        // A value above the qint64 maximum gives 0; a plain cast would turn it into a negative
        // amount.
        return u > quint64(std::numeric_limits<qint64>::max()) ? 0 : qint64(u);
    }
    case nlohmann::ordered_json::value_t::number_float:
        return roundedAmount(value.get<double>());
    case nlohmann::ordered_json::value_t::string:
        return parseInt(QString::fromStdString(value.get_ref<const std::string &>()));
    // Null, booleans, arrays and objects count as 0.
    default:
        return 0;
    }
}

qint64 Rial::parseInt(const QVariant &value)
{
    if (!value.isValid())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return value.toLongLong();
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const quint64 u = value.toULongLong();
        return u > quint64(std::numeric_limits<qint64>::max()) ? 0 : qint64(u);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return roundedAmount(value.toDouble());
    case QMetaType::QString:
        return parseInt(value.toString());
    default:
        // Rial's type id is assigned at run time, so it can't be a case label and is compared
        // here.
        if (value.metaType() == QMetaType::fromType<Rial>())
            return value.value<Rial>().amount;
        return 0;
    }
}

Rial Rial::fromVariant(const QVariant &value)
{
    return Rial(parseInt(value));
}

QString Rial::formatToman(bool withUnit) const
{
    const QString text = Persian::formatInteger(toman());
    return withUnit ? text + tomanUnit() : text;
}

// magnitude / unit to one decimal (halves away from zero), without separators:
// "12٫3", "1000".
static QString compactNumber(quint64 magnitude, quint64 unit)
{
    // Adding half the unit before the division rounds in pure integers: 12,350 by 1,000 is
    // (123,500 + 500) / 1,000 = 124 tenths, shown as "12٫4", while 12,345 gives 123 tenths. The
    // caller passes a magnitude without sign, which makes this rounding away from zero.
    const quint64 tenths = (magnitude * 10 + unit / 2) / unit;
    QString text = QString::number(tenths / 10);
    // A zero tenth is left out, so 2,000,000 by 1,000,000 reads "2".
    if (tenths % 10 != 0)
        text += QChar(Persian::decimalSeparator) + QString::number(tenths % 10);
    return Persian::toPersianDigits(text);
}

QString Rial::formatCompact(bool withUnit) const
{
    // The sign is taken off here and put back at the end, so that a debit picks the same scale and
    // rounds the same way as an equal credit.
    const qint64 t = toman();
    // |toman| is at most about 9.2e17, so ten times it still fits in quint64.
    const quint64 magnitude = t < 0 ? quint64(0) - quint64(t) : quint64(t);
    QString text;
    // Thresholds are tested before rounding: 999,999 toman shows as "1000 هزار".
    if (magnitude < 10'000)
        text = Persian::formatInteger(qint64(magnitude));
    else if (magnitude < 1'000'000)
        text = compactNumber(magnitude, 1'000) + thousandWord();
    else if (magnitude < 1'000'000'000)
        text = compactNumber(magnitude, 1'000'000) + millionWord();
    else
        text = compactNumber(magnitude, 1'000'000'000) + billionWord();
    if (t < 0)
        text.prepend(u'-');
    return withUnit ? text + tomanUnit() : text;
}

QString Rial::toString() const
{
    return QStringLiteral("Rial(%1)").arg(amount);
}

QDebug operator<<(QDebug debug, const Rial &rial)
{
    // The saver restores the caller's stream settings on return, so noquote does not leak into
    // what is logged next.
    QDebugStateSaver saver(debug);
    debug.noquote() << rial.toString();
    return debug;
}

// A null value also ends as 0 through fromJson; callers that must tell "no amount" from zero use
// rialOrNull.
Rial rialOf(const nlohmann::ordered_json &map, std::string_view key)
{
    if (!map.is_object())
        return Rial();
    const auto it = map.find(std::string(key));
    return it == map.end() ? Rial() : Rial::fromJson(*it);
}

std::optional<Rial> rialOrNull(const nlohmann::ordered_json &map, std::string_view key)
{
    if (!map.is_object())
        return std::nullopt;
    const auto it = map.find(std::string(key));
    if (it == map.end() || it->is_null())
        return std::nullopt;
    // A value that is present but unreadable gives Rial(0), not none.
    return Rial::fromJson(*it);
}

QString formatPercent(double value)
{
    return QChar(0x066A) + Persian::formatInteger(roundedAmount(value));
}

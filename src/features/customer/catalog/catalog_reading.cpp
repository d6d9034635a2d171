#include "features/customer/catalog/catalog_reading.h"

#include <cmath>
#include <limits>

namespace {
std::optional<qint64> rounded(double value)
{
    if (!std::isfinite(value) || value >= 9.2e18 || value <= -9.2e18)
        return std::nullopt;
    return qint64(std::llround(value)); // halves away from zero
}
} // namespace

qint64 CatalogReading::rial(const JsonValue &value)
{
    if (value.is_number_integer())
        return value.is_number_unsigned() ? qint64(std::min<quint64>(value.get<quint64>(), quint64(std::numeric_limits<qint64>::max())))
                                          : value.get<qint64>();
    if (value.is_number_float())
        return rounded(value.get<double>()).value_or(0);
    if (!value.is_string())
        return 0;
    QString text;
    for (QChar c : QString::fromStdString(value.get<std::string>())) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            text.append(QChar('0' + (u - 0x06F0)));
        else if (u >= 0x0660 && u <= 0x0669)
            text.append(QChar('0' + (u - 0x0660)));
        else if (u == ',' || u == 0x066C || u == 0x2009 || c.isSpace())
            continue;
        else
            text.append(c);
    }
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    const double real = text.toDouble(&ok);
    return ok ? rounded(real).value_or(0) : 0;
}

std::optional<qint64> CatalogReading::rialOrNull(const JsonValue &object, const char *key)
{
    const JsonValue &value = Json::at(object, key);
    if (value.is_null())
        return std::nullopt;
    return rial(value);
}

std::optional<QString> CatalogReading::address(const JsonValue &value)
{
    return Json::stringOrNull(value.is_object() ? Json::at(value, "url") : value);
}

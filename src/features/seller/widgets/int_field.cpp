/*
 * Reads the text of an integer field one character at a time into empty, number or unreadable, and
 * turns the last into a form message.
 */
#include "features/seller/widgets/int_field.h"

#include "core/utils/persian.h"

#include <limits>

IntFieldValue parseIntField(const QString &text)
{
    const QString latin = Persian::toLatinDigits(text).trimmed();
    IntFieldValue out;
    if (latin.isEmpty())
        return out;
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    bool anyDigit = false;
    for (const QChar c : latin) {
        if (c >= u'0' && c <= u'9') {
            const int digit = c.unicode() - u'0';
            // Tested before multiplying, so `value` never overflows. At 922337203685477580 a
            // further 7 still fits, giving the largest 64-bit number, while an 8 is refused.
            if (value > (largest - digit) / 10)
                return {IntFieldValue::Kind::unreadable, 0};
            value = value * 10 + digit;
            anyDigit = true;
        } else if (c == u',' || c == u'\u066C' || c == u'\u060C' || c.isSpace() || c == u'\u200C') {
            continue;
        } else {
            return {IntFieldValue::Kind::unreadable, 0};
        }
    }
    // Separators alone, such as ",", are unreadable and not empty: something was typed.
    if (!anyDigit)
        return {IntFieldValue::Kind::unreadable, 0};
    return {IntFieldValue::Kind::number, value};
}

QString intFieldText(std::optional<qint64> value)
{
    return value ? QString::number(*value) : QString();
}

std::optional<QString> intFieldError(const IntFieldValue &value, const QString &ownMessage)
{
    if (!value.isUnreadable())
        return std::nullopt;
    return ownMessage.isEmpty() ? IntFieldTexts::wholeNumber() : ownMessage;
}

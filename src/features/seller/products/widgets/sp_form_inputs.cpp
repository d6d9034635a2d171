#include "features/seller/products/widgets/sp_form_inputs.h"

#include "core/utils/persian.h"
#include "features/seller/widgets/int_field.h"

#include <cmath>

namespace {
bool isAnyDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'\u06F0' && u <= u'\u06F9') || (u >= u'\u0660' && u <= u'\u0669');
}

QVariantMap spEditToMap(const SpEdit &edit)
{
    return {{QStringLiteral("text"), edit.text}, {QStringLiteral("caret"), edit.caret}};
}

// A whole number handed in from QML (a number, or a text of one); none for null,
// undefined or anything else.
std::optional<qint64> spWholeFromQml(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        return qint64(std::llround(d));
    }
    case QMetaType::QString:
        return parseIntInput(value.toString());
    default:
        return std::nullopt;
    }
}

QVariant spOptionalToQml(std::optional<qint64> value)
{
    return value ? QVariant(double(*value)) : QVariant::fromValue(nullptr);
}
} // namespace

QString formatTomanInput(std::optional<qint64> amount)
{
    return amount ? Persian::formatNumber(*amount) : QString();
}

std::optional<qint64> parseIntInput(const QString &text)
{
    const QString trimmed = Persian::toLatinDigits(text).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const bool negative = trimmed.startsWith(QLatin1Char('-'));
    QString digits;
    for (const QChar c : trimmed)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return negative ? -value : value;
}

QString formatIntInput(std::optional<qint64> value)
{
    return value ? Persian::toPersianDigits(QString::number(*value)) : QString();
}

SpEdit tomanEdit(const QString &newText, int selectionEnd)
{
    QString digits;
    for (const QChar c : Persian::toLatinDigits(newText))
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    if (digits.isEmpty())
        return {};
    digits.truncate(spTomanMaxDigits);
    const int end = selectionEnd < 0 || selectionEnd > newText.size() ? int(newText.size()) : selectionEnd;
    int after = 0;
    for (int i = end; i < newText.size(); ++i)
        if (isAnyDigit(newText.at(i)))
            ++after;
    const QString shown = Persian::formatNumber(digits.toLongLong());
    int caret = int(shown.size());
    int passed = 0;
    while (caret > 0 && passed < after) {
        --caret;
        if (isAnyDigit(shown.at(caret)))
            ++passed;
    }
    return {shown, caret};
}

SpEdit latinDigitsEdit(const QString &newText, int selectionEnd)
{
    const QString latin = Persian::toLatinDigits(newText);
    if (latin == newText)
        return {newText, selectionEnd};
    const int caret = selectionEnd < 0 || selectionEnd > latin.size() ? int(latin.size()) : selectionEnd;
    return {latin, caret};
}

QVariantMap SpInput::tomanEdit(const QString &text, int caret) const
{
    return spEditToMap(::tomanEdit(text, caret));
}

QVariantMap SpInput::latinEdit(const QString &text, int caret) const
{
    return spEditToMap(latinDigitsEdit(text, caret));
}

QVariant SpInput::parseInt(const QString &text) const
{
    return spOptionalToQml(parseIntInput(text));
}

QVariant SpInput::parseToman(const QString &text) const
{
    return spOptionalToQml(parseIntField(text).number());
}

QString SpInput::tomanText(const QVariant &value) const
{
    return formatTomanInput(spWholeFromQml(value));
}

QString SpInput::intText(const QVariant &value) const
{
    return formatIntInput(spWholeFromQml(value));
}

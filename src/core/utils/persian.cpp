#include "core/utils/persian.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

static QString withPersianDigits(QString text)
{
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            c = QChar(char16_t(u - u'0' + 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(char16_t(u - 0x0660 + 0x06F0));
    }
    return text;
}

// ASCII digits of a magnitude with the thousands separator after every digit that
// has a whole number of groups of three still to follow.
static QString groupDigits(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        out.append(digits.at(i));
        const qsizetype following = digits.size() - i - 1;
        if (following > 0 && following % 3 == 0)
            out.append(QChar(Persian::thousandsSeparator));
    }
    return out;
}

QString Persian::toLatinDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(char16_t(u - 0x06F0 + u'0'));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(char16_t(u - 0x0660 + u'0'));
    }
    return out;
}

QString Persian::toPersianDigits(const QString &text)
{
    return withPersianDigits(text);
}

QString Persian::toPersianDigits(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // The plain decimal form, shortest round trip ("12.5", "0.1", "1000000").
        return withPersianDigits(std::isfinite(d) ? QString::number(d, 'f', QLocale::FloatingPointShortest)
                                                  : value.toString());
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return withPersianDigits(value.toString());
    }
}

QString Persian::normalise(const QString &text)
{
    QString out = text;
    out.replace(QChar(0x064A), QChar(0x06CC)); // Arabic yeh -> Farsi yeh
    out.replace(QChar(0x0643), QChar(0x06A9)); // Arabic kaf -> keheh
    out.replace(QChar(0x0649), QChar(0x06CC)); // alef maksura -> Farsi yeh
    out.replace(QChar(0x0629), QChar(0x0647)); // teh marbuta -> heh
    // Pairs are replaced left to right without overlap: three in a row become two.
    const QString pair = QString(2, QChar(zwnj));
    out.replace(pair, QString(QChar(zwnj)));
    return toLatinDigits(out);
}

QString Persian::digitsOnly(const QString &text)
{
    const QString latin = toLatinDigits(text);
    QString out;
    out.reserve(latin.size());
    for (const QChar c : latin)
        if (c >= u'0' && c <= u'9')
            out.append(c);
    return out;
}

QString Persian::normaliseMobile(const QString &text)
{
    QString d = digitsOnly(text);
    if (d.startsWith(QLatin1String("0098")))
        d.remove(0, 4);
    if (d.startsWith(QLatin1String("98")) && d.size() == 12)
        d.remove(0, 2);
    if (d.size() == 10 && d.startsWith(u'9'))
        d.prepend(u'0');
    return d;
}

bool Persian::isMobile(const QString &text)
{
    const QString d = normaliseMobile(text);
    return d.size() == 11 && d.startsWith(QLatin1String("09"));
}

QString Persian::formatMobile(const QString &text)
{
    const QString d = normaliseMobile(text);
    const QString shown = d.size() == 11
        ? d.left(4) + u' ' + d.mid(4, 3) + u' ' + d.right(4)
        : text;
    return ltr(toPersianDigits(shown));
}

QString Persian::formatPhone(const QString &text)
{
    if (isMobile(text))
        return formatMobile(text);
    return ltr(toPersianDigits(text.trimmed()));
}

QString Persian::maskMobile(const QString &text)
{
    const QString d = normaliseMobile(text);
    const QString shown = d.size() == 11 ? d.left(4) + QLatin1String("***") + d.right(4) : text;
    return ltr(toPersianDigits(shown));
}

QString Persian::maskEmail(const QString &text)
{
    const qsizetype at = text.indexOf(u'@');
    if (at <= 0)
        return ltr(text);
    QString local = text.left(at);
    // The first two characters, without splitting a surrogate pair.
    qsizetype keep = 0;
    for (int taken = 0; taken < 2 && keep < local.size(); ++taken)
        keep += (local.at(keep).isHighSurrogate() && keep + 1 < local.size()
                 && local.at(keep + 1).isLowSurrogate()) ? 2 : 1;
    local.truncate(keep);
    return ltr(local + QLatin1String("***") + text.mid(at));
}

bool Persian::isEmail(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]{2,}$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return shape.match(text.trimmed()).hasMatch();
}

QString Persian::ltr(const QString &text)
{
    if (text.isEmpty())
        return text;
    return QChar(ltrIsolate) + text + QChar(popIsolate);
}

QString Persian::formatInteger(qint64 value)
{
    // The magnitude as unsigned so that the smallest qint64 has one too.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    QString text = groupDigits(QString::number(magnitude));
    if (value < 0)
        text.prepend(u'-');
    return withPersianDigits(text);
}

QString Persian::formatReal(double value)
{
    if (!std::isfinite(value))
        return withPersianDigits(QStringLiteral("0"));
    const double magnitude = std::fabs(value);
    QString text;
    bool zero = false;
    if (magnitude * 10 < 9.0e18) {
        // Rounded to one decimal, halves away from zero.
        const qint64 tenths = std::llround(magnitude * 10);
        text = groupDigits(QString::number(tenths / 10));
        if (tenths % 10 > 0)
            text += QChar(decimalSeparator) + QString::number(tenths % 10);
        zero = tenths == 0;
    } else {
        // Far beyond any tenth a double can hold.
        text = groupDigits(QString::number(std::round(magnitude), 'f', 0));
    }
    // A value that rounds to zero is shown as "0", not "-0".
    if (value < 0 && !zero)
        text.prepend(u'-');
    return withPersianDigits(text);
}

QString Persian::count(qint64 value, const QString &noun)
{
    return formatInteger(value) + u' ' + noun;
}

/*
 * Converts digits between ASCII and Persian, normalises typed text, and formats numbers, phone
 * numbers and e-mail addresses for display. The formatters build their text with ASCII digits,
 * group or split it, and swap the digits at the end; contact details are then wrapped in a
 * left-to-right isolate so that Persian text around them does not reorder their parts. Choosing
 * digits for mixed text takes more: the text is cut into words, each word is classed by its
 * letters, and a bare number follows its neighbours. No function keeps state between calls.
 */
#include "core/utils/persian.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

static QString withPersianDigits(QString text)
{
    // Handles ASCII and Arabic-Indic digits; Persian digits and all other characters pass
    // unchanged, so a second call does no harm.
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
        // For "1234567" a separator follows the digits with 6 and 3 still to come, giving 1, 234
        // and 567. A minus sign would be counted as a digit, so callers add it after grouping.
        const qsizetype following = digits.size() - i - 1;
        if (following > 0 && following % 3 == 0)
            out.append(QChar(Persian::thousandsSeparator));
    }
    return out;
}

QString Persian::toLatinDigits(const QString &text)
{
    // Only digits change; decimal and thousands separators stay as they are.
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
    // Reals get their own case because a variant's own text may switch to an exponent for large
    // values.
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
    // Brings the ways of writing a mobile number to one form: "+98 912 000 0000" becomes
    // 989120000000, then 9120000000, then 09120000000. Other input comes back as its bare digits,
    // so the result needs isMobile() before it is taken as a mobile number.
    QString d = digitsOnly(text);
    if (d.startsWith(QLatin1String("0098")))
        d.remove(0, 4);
    // The length test keeps a ten-digit number that itself begins with 98 from losing its first
    // two digits.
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
    // Only the length is tested here. Eleven digits are split 4-3-4; any other length shows the
    // text as given, not its bare digits.
    const QString shown = d.size() == 11
        ? d.left(4) + u' ' + d.mid(4, 3) + u' ' + d.right(4)
        : text;
    return ltr(toPersianDigits(shown));
}

QString Persian::formatPhone(const QString &text)
{
    // A mobile number is recognised in any of its written forms; other numbers keep the spacing
    // they came with.
    if (isMobile(text))
        return formatMobile(text);
    return ltr(toPersianDigits(text.trimmed()));
}

QString Persian::maskMobile(const QString &text)
{
    const QString d = normaliseMobile(text);
    // Of eleven digits the middle three are replaced: 09120000000 becomes 0912***0000.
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
    // Counts characters while keep counts code units, so a surrogate pair takes one turn but moves
    // keep by 2. "sample" before the at sign becomes "sa***", and a single letter stays whole
    // before the stars.
    for (int taken = 0; taken < 2 && keep < local.size(); ++taken)
        keep += (local.at(keep).isHighSurrogate() && keep + 1 < local.size()
                 && local.at(keep + 1).isLowSurrogate()) ? 2 : 1;
    local.truncate(keep);
    return ltr(local + QLatin1String("***") + text.mid(at));
}

bool Persian::isEmail(const QString &text)
{
    // Tests the shape only: one at sign, no spaces, and a dot with at least two characters after
    // it. The option makes \s cover Unicode spaces as well.
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]{2,}$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return shape.match(text.trimmed()).hasMatch();
}

QString Persian::ltr(const QString &text)
{
    // An empty text stays empty instead of becoming two invisible marks.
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
    // NaN and infinities are shown as zero.
    if (!std::isfinite(value))
        return withPersianDigits(QStringLiteral("0"));
    const double magnitude = std::fabs(value);
    QString text;
    bool zero = false;
    // Keeps the tenfold value within qint64, which llround() needs for a defined result.
    if (magnitude * 10 < 9.0e18) {
        // Rounded to one decimal, halves away from zero.
        const qint64 tenths = std::llround(magnitude * 10);
        // Working in whole tenths lets a carry reach the integer part: 12.96 gives 130 tenths,
        // shown as 13 without a decimal, while 12.5 gives 125 and keeps its 5.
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

// --- digits as shown ---

namespace PersianShown {
// The letters found in a word; Number means it has none, even if it holds no digit either.
enum class Kind { Latin, Persian, Number };

// A stretch of the text as code unit positions, without a copy. The positions hold only while the
// text keeps its length.
struct Word {
    qsizetype from = 0;
    qsizetype to = 0; // one past the last code unit
    Kind kind = Kind::Number;
    bool digits = false;
};

bool isDigit(char16_t u)
{
    return (u >= u'0' && u <= u'9') || (u >= 0x0660 && u <= 0x0669) || (u >= 0x06F0 && u <= 0x06F9);
}

int digitValue(char16_t u)
{
    // Expects a character that passed isDigit(); anything else would give a meaningless value.
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= 0x0660 && u <= 0x0669)
        return u - 0x0660;
    return u - 0x06F0;
}

bool isPoint(char16_t u)
{
    return u == u'.' || u == Persian::decimalSeparator;
}

// What holds a word together besides letters, marks and digits: the joiners of codes,
// numbers and addresses, and the zero-width (non-)joiners of Persian words.
bool isJoiner(char32_t c)
{
    switch (c) {
    case u'-': case u'_': case u'.': case u'/': case u':': case u'#': case u'+': case u'@':
    case Persian::decimalSeparator: case Persian::thousandsSeparator: case 0x200C: case 0x200D:
        return true;
    default:
        return false;
    }
}

bool isWordPart(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c) || isJoiner(c);
}

QList<Word> wordsOf(const QString &text)
{
    // Splits at every character that is not a word part, mostly spaces and punctuation. "Z981 Pro"
    // gives two Latin words, of which only the first has digits set.
    QList<Word> words;
    qsizetype i = 0;
    while (i < text.size()) {
        const auto codePointAt = [&text](qsizetype at, qsizetype &width) -> char32_t {
            const QChar c = text.at(at);
            // Letters outside the basic plane take two code units and must be classed as one; a
            // lone surrogate is passed over as a single unit.
            if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
                width = 2;
                return QChar::surrogateToUcs4(c, text.at(at + 1));
            }
            width = 1;
            return c.unicode();
        };
        qsizetype width = 1;
        char32_t c = codePointAt(i, width);
        if (!isWordPart(c)) {
            i += width;
            continue;
        }
        Word w;
        w.from = i;
        bool latin = false;
        bool persian = false;
        while (i < text.size()) {
            c = codePointAt(i, width);
            if (!isWordPart(c))
                break;
            // The bound comes before the cast, which would otherwise cut U+10030 down to the digit
            // "0".
            if (c < 0x10000 && isDigit(char16_t(c)))
                w.digits = true;
            else if (QChar::isLetter(c))
                (QChar::script(c) == QChar::Script_Arabic ? persian : latin) = true;
            i += width;
        }
        w.to = i;
        // Latin wins in a word with both kinds of letters. Letters of any script other than Arabic
        // count as Latin here.
        w.kind = latin ? Kind::Latin : persian ? Kind::Persian : Kind::Number;
        words.append(w);
    }
    return words;
}

// Whether only spaces (no line break, no punctuation) stand between the two words.
bool spacedOnly(const QString &text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = text.at(i);
        if (!c.isSpace() || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            return false;
    }
    return true;
}

// The nearest word with letters on one side of a bare number, reached across spaces
// and other bare numbers only; Number when there is none.
Kind neighbour(const QString &text, const QList<Word> &words, qsizetype index, int step)
{
    // Walks outward one word at a time and checks the gap to the word just passed. From 13 in "Pro
    // 12 13" a step of -1 passes 12 and finds Pro, so the answer is Latin; a comma in either gap
    // would end the search.
    for (qsizetype j = index + step; j >= 0 && j < words.size(); j += step) {
        const Word &near = words.at(j);
        const Word &between = words.at(j - step);
        const bool spaced = step < 0 ? spacedOnly(text, near.to, between.from) : spacedOnly(text, between.to, near.from);
        if (!spaced)
            return Kind::Number;
        if (near.kind != Kind::Number)
            return near.kind;
    }
    return Kind::Number;
}

void convert(QString &text, const Word &w, bool latin)
{
    // Rewrites digits of all three kinds to one set, so a word that mixes them comes out uniform.
    // Each change replaces one code unit by one, so the text's length stays the same.
    for (qsizetype i = w.from; i < w.to; ++i) {
        const char16_t u = text.at(i).unicode();
        if (isDigit(u))
            text[i] = QChar(char16_t((latin ? u'0' : char16_t(0x06F0)) + digitValue(u)));
    }
    // The decimal sign of a run of digits with one point between digits.
    qsizetype i = w.from;
    while (i < w.to) {
        if (!isDigit(text.at(i).unicode())) {
            ++i;
            continue;
        }
        qsizetype end = i;
        qsizetype points = 0;
        qsizetype point = -1;
        while (end < w.to) {
            const char16_t u = text.at(end).unicode();
            if (isDigit(u)) {
                // A point joins the run only with a digit after it, so a full stop at the end of a
                // number is left alone.
                ++end;
            } else if (isPoint(u) && end + 1 < w.to && isDigit(text.at(end + 1).unicode())) {
                ++points;
                point = end;
                ++end;
            } else {
                break;
            }
        }
        // "12.5" has one point and gets the decimal sign of its digits; "1.2.3" has two and keeps
        // them as written.
        if (points == 1)
            text[point] = latin ? QChar(u'.') : QChar(Persian::decimalSeparator);
        // The character at end is no digit, or the word is over, so the search can resume one past
        // it.
        i = end + 1;
    }
}
} // namespace PersianShown

QString Persian::shownDigits(const QString &text)
{
    using namespace PersianShown;
    const QList<Word> words = wordsOf(text);
    // Words are found and neighbours read in the unchanged text while the copy is edited. Their
    // positions fit both because convert() keeps the length.
    QString out = text;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const Word &w = words.at(i);
        if (!w.digits)
            continue;
        bool latin = w.kind == Kind::Latin;
        if (w.kind == Kind::Number) {
            const Kind before = neighbour(text, words, i, -1);
            const Kind after = neighbour(text, words, i, 1);
            // A bare number gets ASCII digits only with a Latin word on at least one side and a
            // Persian word on neither. "Pro 12" keeps 12 in ASCII, but a Persian word after the
            // number makes it Persian, as does having no lettered neighbour at all.
            latin = (before == Kind::Latin || after == Kind::Latin) && before != Kind::Persian && after != Kind::Persian;
        }
        convert(out, w, latin);
    }
    return out;
}

QString Persian::formatDecimal(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    // Asks for at least 0 and at most 6 decimals. QString::number() writes a point whatever the
    // locale, which the replacement below relies on.
    QString text = QString::number(value, 'f', qBound(0, decimals, 6));
    text.replace(u'.', QChar(decimalSeparator));
    return withPersianDigits(text);
}

QString Persian::rtlParagraph(const QString &text)
{
    bool persian = false;
    for (qsizetype i = 0; i < text.size() && !persian; ++i) {
        const QChar c = text.at(i);
        persian = c.isLetter() && c.script() == QChar::Script_Arabic;
    }
    // isRightToLeft() goes by the first strong letter, so a line that already begins in Persian
    // needs no mark. One that begins with a Latin name and has Persian later gets it.
    if (!persian || text.isRightToLeft())
        return text;
    return QChar(0x200F) + text;
}

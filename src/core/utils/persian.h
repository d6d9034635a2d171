#pragma once
#include <QString>
#include <QVariant>
#include <concepts>

// Text helpers for a right-to-left Persian interface: digits in both directions,
// Persian letter forms, mobile numbers and e-mail addresses, number formatting and
// left-to-right isolation. Pure functions; none fails on any text.
//
// Shown numbers use Persian digits (U+06F0..U+06F9); everything sent to the server
// uses ASCII digits.
class Persian {
public:
    static constexpr char16_t thousandsSeparator = u'\u066C'; // "٬"
    static constexpr char16_t decimalSeparator = u'\u066B'; // "٫"
    static constexpr char16_t ltrIsolate = u'\u2066';
    static constexpr char16_t popIsolate = u'\u2069';
    static constexpr char16_t zwnj = u'\u200C';

    // Persian and Arabic-Indic digits become ASCII digits; everything else is kept.
    static QString toLatinDigits(const QString &text);
    // ASCII and Arabic-Indic digits become Persian digits.
    static QString toPersianDigits(const QString &text);
    // Any value's plain text form with Persian digits; an absent (invalid or null)
    // value gives an empty text. Reals keep their ASCII point ("12.5").
    static QString toPersianDigits(const QVariant &value);

    // Arabic yeh, kaf, alef maksura and teh marbuta become their Persian forms,
    // doubled non-joiners are reduced and digits become ASCII.
    static QString normalise(const QString &text);
    // The ASCII digits of the text (after digit conversion), in order.
    static QString digitsOnly(const QString &text);

    // The mobile number in its 11-digit national form ("09..."), reached from
    // +98 / 0098 / 98 / bare 9... forms; otherwise the bare digits.
    static QString normaliseMobile(const QString &text);
    static bool isMobile(const QString &text);
    // "0912 345 6789" in Persian digits, isolated left to right.
    static QString formatMobile(const QString &text);
    // A mobile number as formatMobile; any other number trimmed, Persian, isolated.
    static QString formatPhone(const QString &text);
    // "0912***6789" in Persian digits, isolated.
    static QString maskMobile(const QString &text);
    // "ab***@example.com", isolated; digits untouched.
    static QString maskEmail(const QString &text);
    static bool isEmail(const QString &text);

    // The text between U+2066 and U+2069; an empty text stays empty.
    static QString ltr(const QString &text);

    // Persian digits with U+066C between groups of three; reals get one decimal
    // after U+066B when their rounded tenth is not zero.
    static QString formatInteger(qint64 value);
    static QString formatReal(double value);
    template <std::integral T>
    static QString formatNumber(T value) { return formatInteger(qint64(value)); }
    static QString formatNumber(double value) { return formatReal(value); }

    // The formatted number, a space and the noun ("۳ کالا").
    static QString count(qint64 value, const QString &noun);

    // The one rule for digits on screen: Persian digits in Persian text, while a
    // Latin run keeps ASCII digits. A word that holds a Latin letter is a Latin run
    // ("Z981", "HI112", "#TK-3101", "KLV-140312-0042-1"), and so is a bare number
    // that stands, across spaces only, beside a Latin word and beside no Persian one
    // ("iPhone 15 Pro", "USB 3.0"). A number of Persian text with one decimal point
    // gets the Persian decimal sign "٫" ("۴٫۰"); dates and versions with several
    // points keep them. Digits of either set are brought to the rule, so the text
    // may already be converted in part; the result does not change when applied again.
    static QString shownDigits(const QString &text);
    // The value with exactly `decimals` decimals (0 to 6), Persian digits and the
    // decimal sign "٫" ("۴٫۰"); not-a-number and infinities give zero.
    static QString formatDecimal(double value, int decimals = 1);
    // A text with Persian letters laid out right to left whatever it begins with (a
    // code, a Latin name, a number): a right-to-left mark in front unless its first
    // strong letter outside isolates already is right to left. Text without Persian
    // letters is kept as it is.
    static QString rtlParagraph(const QString &text);
};

#pragma once
// The one reader and writer of integer form fields, shared by every seller form
// (catalogue, operations, marketing, finance). A field's text is empty, a number or
// unreadable, and a form tells the three apart: an unreadable or too large entry is
// an error, never "no value" and never "no limit".
#include <QString>
#include <optional>

struct IntFieldValue {
    enum class Kind { empty, number, unreadable };
    Kind kind = Kind::empty;
    qint64 value = 0; // the number; 0 unless kind is number

    bool isEmpty() const { return kind == Kind::empty; }
    bool isNumber() const { return kind == Kind::number; }
    bool isUnreadable() const { return kind == Kind::unreadable; }
    // The number, or none when the field is empty or unreadable.
    std::optional<qint64> number() const { return isNumber() ? std::optional<qint64>(value) : std::nullopt; }
    // The number; the fallback for an empty field; none for an unreadable one.
    std::optional<qint64> orWhenEmpty(qint64 fallback) const
    {
        return isEmpty() ? std::optional<qint64>(fallback) : number();
    }
    bool operator==(const IntFieldValue &) const = default;
};

// Reads a whole number of 0 or more as typed: Persian and Arabic-Indic digits count
// as ASCII digits; blanks around it and group separators inside it ("," "٬" "،",
// spaces) are skipped. A text of blanks only is empty. Any other character (a sign,
// a decimal point, a letter) or a number beyond 64 bits makes it unreadable.
IntFieldValue parseIntField(const QString &text);
// The starting text of an integer field: empty for none, else the number in ASCII
// digits without grouping.
QString intFieldText(std::optional<qint64> value);

// The message under an integer field that could not be read.
struct IntFieldTexts {
    static QString wholeNumber() { return QStringLiteral("یک عدد صحیح وارد کنید."); }
};

// The message a form shows under an integer field: none for an empty field or a
// number; for unreadable text the field's own message, else "یک عدد صحیح وارد کنید.".
std::optional<QString> intFieldError(const IntFieldValue &value, const QString &ownMessage = QString());

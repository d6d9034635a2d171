#pragma once
// How the seller catalogue's form fields type, show and read back whole numbers and
// toman amounts: the shown text of an amount, the reader of a typed integer and the
// two edit rules (toman amounts, Latin digits) that the text fields apply to every
// edit, with where the caret goes after it.
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// A field's text after an edit and the caret (a collapsed selection) in it.
struct SpEdit {
    QString text;
    int caret = 0;
    bool operator==(const SpEdit &) const = default;
};

// The most digits a toman amount takes.
inline constexpr int spTomanMaxDigits = 13;
// The most characters an integer field takes: 15 digits stay far below what 64 bits
// (and a QML number) hold, so the reader never overflows on what can be typed.
inline constexpr int spIntMaxLength = 15;

// The shown text of an optional toman amount: empty for none, else Persian digits
// with U+066C between groups of three.
QString formatTomanInput(std::optional<qint64> amount);
// The integer of a typed text: Persian and Arabic-Indic digits count as ASCII digits,
// blanks around it are skipped, a leading "-" makes it negative and every other
// character that is not a digit is dropped. Nothing, no digit or a number beyond 64
// bits gives none.
std::optional<qint64> parseIntInput(const QString &text);
// The written form of an integer field's value: Persian digits without grouping,
// empty for none.
QString formatIntInput(std::optional<qint64> value);

// A toman amount's edit: only the first 13 digits of the new text are kept (in any
// digit set), written grouped in Persian digits; the caret keeps the same digits to
// its right as the edit left there. No digit gives an empty text.
SpEdit tomanEdit(const QString &newText, int selectionEnd);
// An edit that turns Persian and Arabic-Indic digits into ASCII digits as they are
// typed; the caret stays where the edit put it (clamped to the text).
SpEdit latinDigitsEdit(const QString &newText, int selectionEnd);

// QML's access: SpInput.tomanEdit(text, caret) -> {text, caret}, SpInput.parseInt(text)
// -> null or a number, and the rest below.
class SpInput : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int tomanMaxDigits READ tomanMaxDigits CONSTANT)
    Q_PROPERTY(int intMaxLength READ intMaxLength CONSTANT)
public:
    using QObject::QObject;
    int tomanMaxDigits() const { return spTomanMaxDigits; }
    int intMaxLength() const { return spIntMaxLength; }

    Q_INVOKABLE QVariantMap tomanEdit(const QString &text, int caret) const;
    Q_INVOKABLE QVariantMap latinEdit(const QString &text, int caret) const;
    // null for none.
    Q_INVOKABLE QVariant parseInt(const QString &text) const;
    // A toman field's amount (through the seller forms' integer reader): null when
    // empty or unreadable.
    Q_INVOKABLE QVariant parseToman(const QString &text) const;
    // value: null / undefined for none, else a whole number.
    Q_INVOKABLE QString tomanText(const QVariant &value) const;
    Q_INVOKABLE QString intText(const QVariant &value) const;
};

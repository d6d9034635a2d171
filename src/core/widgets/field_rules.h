#pragma once
#include <QObject>
#include <QString>
#include <QValidator>
#include <QtQml/qqmlregistration.h>

// The kinds of text field; each fixes keyboard, digit handling and direction.
class FieldKind : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("FieldKind only holds the kinds of text field")
public:
    enum Value { Text, Mobile, Email, Number, PostalCode, Iban, Password, Identifier };
    Q_ENUM(Value)
};

// What the field does to typed text.
enum class DigitRule {
    None,         // kept as typed
    LatinDigits,  // Persian and Arabic-Indic digits become ASCII, the rest is kept
    DigitsOnly,   // digits become ASCII and everything else is dropped
};

// The result of an edit rule: the text the field keeps and where its caret goes.
struct FieldEdit {
    QString text;
    int caret = 0;
    bool changed = false;
};

struct FieldRules {
    static DigitRule digitRule(FieldKind::Value kind);
    // Every kind but plain text is written and aligned left to right.
    static bool leftToRight(FieldKind::Value kind) { return kind != FieldKind::Text; }
    // Numeric keypad kinds (the desktop shows its keyboard either way; this sets the
    // input method hints).
    static Qt::InputMethodHints inputHints(FieldKind::Value kind);

    // The edit rule, applied to every edit the user proposes: converts (and, for the
    // digit kinds, filters) the proposed text. Unchanged text keeps the proposed caret
    // as it is; changed text gets a collapsed caret at the proposed position, limited
    // to the new length (at the end when the proposal had none, i.e. caret < 0).
    static FieldEdit apply(DigitRule rule, const QString &proposed, int proposedCaret);
    static FieldEdit apply(FieldKind::Value kind, const QString &proposed, int proposedCaret)
    {
        return apply(digitRule(kind), proposed, proposedCaret);
    }

    // The one-time-code cleaning: ASCII digits only, cut to the code's length.
    static QString cleanOtp(const QString &text, int length);
};

// The edit rule of a kind as the validator of a TextField: QML's text input applies
// the text and caret a validator hands back.
class FieldInputValidator : public QValidator {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FieldKind::Value kind READ kind WRITE setKind NOTIFY kindChanged)
public:
    using QValidator::QValidator;
    FieldKind::Value kind() const { return m_kind; }
    void setKind(FieldKind::Value kind);
    State validate(QString &input, int &pos) const override;

signals:
    void kindChanged();

private:
    FieldKind::Value m_kind = FieldKind::Text;
};

// The per-kind look-ups for QML, and the one-time-code state: reports a complete code
// once until the code becomes shorter again.
class FieldTools : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE bool leftToRight(int kind) const { return FieldRules::leftToRight(FieldKind::Value(kind)); }
    Q_INVOKABLE int inputHints(int kind) const { return int(FieldRules::inputHints(FieldKind::Value(kind))); }
    Q_INVOKABLE QString cleanOtp(const QString &text, int length) const { return FieldRules::cleanOtp(text, length); }
};

class OtpTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int length READ length WRITE setLength NOTIFY lengthChanged)
    Q_PROPERTY(QString lastCompleted READ lastCompleted NOTIFY lastCompletedChanged)
public:
    using QObject::QObject;
    int length() const { return m_length; }
    void setLength(int length);
    QString lastCompleted() const { return m_lastCompleted; }

    // Takes a clean text: a complete code different from the last one reported is
    // reported through completed(); a shorter text forgets the last one.
    Q_INVOKABLE void take(const QString &code);

signals:
    void lengthChanged();
    void lastCompletedChanged();
    void completed(const QString &code);

private:
    int m_length = 5;
    QString m_lastCompleted;
};

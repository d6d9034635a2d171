#pragma once
#include <QString>
#include <optional>

// Form-field checks. Each takes the field's current text (a null text counts as
// empty) and gives nothing when the value is acceptable, or the one Persian message
// to show under the field. Digits may be Persian, Arabic-Indic or ASCII.
class Validators {
public:
    using Message = std::optional<QString>;

    static Message required(const QString &text, const QString &label);
    static Message minLength(const QString &text, int minimum, const QString &label);
    static Message name(const QString &text);
    static Message mobile(const QString &text);
    static Message email(const QString &text);
    // A mobile number or an e-mail address (sign-in).
    static Message identifier(const QString &text);
    // Untrimmed length; spaces count.
    static Message password(const QString &text, int min = 8);
    static Message confirmPassword(const QString &text, const QString &password);
    static Message postalCode(const QString &text);
    static Message nationalCode(const QString &text, bool optional = false);
    // The Iranian national identification number check (ten ASCII digits).
    static bool isValidNationalCode(const QString &digits);
    // Optional field: empty is fine; else "IR" and 24 digits ("IR" may be left out).
    static Message iban(const QString &text);
};

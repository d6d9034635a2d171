/*
 * Holds the text rules of the input fields. A field's kind selects a digit rule, apply rewrites
 * the proposed text by it, and FieldInputValidator passes the result back to the text input.
 * One-time codes run through the same rule in cleanOtp, and OtpTracker then decides whether a code
 * counts as newly completed.
 */
#include "field_rules.h"


#include "core/utils/persian.h"

DigitRule FieldRules::digitRule(FieldKind::Value kind)
{
    switch (kind) {
    case FieldKind::Mobile:
    case FieldKind::Number:
    case FieldKind::PostalCode:
        return DigitRule::DigitsOnly;
    case FieldKind::Email:
    case FieldKind::Iban:
    case FieldKind::Identifier:
        return DigitRule::LatinDigits;
    case FieldKind::Text:
    case FieldKind::Password:
        break;
    }
    return DigitRule::None;
}

Qt::InputMethodHints FieldRules::inputHints(FieldKind::Value kind)
{
    switch (kind) {
    case FieldKind::Mobile:
        return Qt::ImhDialableCharactersOnly | Qt::ImhNoPredictiveText;
    case FieldKind::Email:
        return Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText;
    case FieldKind::Number:
    case FieldKind::PostalCode:
        return Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText;
    case FieldKind::Iban:
    case FieldKind::Identifier:
        return Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData;
    case FieldKind::Password:
        return Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase;
    case FieldKind::Text:
        break;
    }
    return Qt::ImhNone;
}

FieldEdit FieldRules::apply(DigitRule rule, const QString &proposed, int proposedCaret)
{
    if (rule == DigitRule::None)
        return {proposed, proposedCaret, false};
    QString result = Persian::toLatinDigits(proposed);
    // Runs after the conversion, so Persian digits survive the ASCII test: "۱۲-۳" becomes "12-3",
    // then "123".
    if (rule == DigitRule::DigitsOnly) {
        QString digits;
        digits.reserve(result.size());
        for (QChar c : std::as_const(result)) {
            if (c >= u'0' && c <= u'9')
                digits.append(c);
        }
        result = digits;
    }
    if (result == proposed)
        return {proposed, proposedCaret, false};
    const int caret = proposedCaret < 0 ? int(result.size()) : qMin(proposedCaret, int(result.size()));
    return {result, caret, true};
}

QString FieldRules::cleanOtp(const QString &text, int length)
{
    // No caret is needed here, hence -1. A negative length is raised to 0 because left() would
    // return the whole text for it.
    return apply(DigitRule::DigitsOnly, text, -1).text.left(qMax(0, length));
}

void FieldInputValidator::setKind(FieldKind::Value kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    emit kindChanged();
    // QValidator's own signal makes the field check its present text against the new kind.
    emit changed();
}

QValidator::State FieldInputValidator::validate(QString &input, int &pos) const
{
    const FieldEdit edit = FieldRules::apply(m_kind, input, pos);
    if (edit.changed) {
        input = edit.text;
        pos = edit.caret;
    }
    // Unwanted characters are removed above rather than refused, so a pasted "12-34" gives "1234"
    // in a number field.
    return Acceptable;
}

void OtpTracker::setLength(int length)
{
    if (m_length == length)
        return;
    m_length = length;
    emit lengthChanged();
}

void OtpTracker::take(const QString &code)
{
    // With length 5, "12345" reports once, a repeat is silent, and "1234" rearms it. The code is
    // stored before the signals, so a handler that calls take again with it causes no second
    // report.
    if (code.size() == m_length && code != m_lastCompleted) {
        m_lastCompleted = code;
        emit lastCompletedChanged();
        emit completed(code);
    } else if (code.size() < m_length && !m_lastCompleted.isEmpty()) {
        m_lastCompleted.clear();
        emit lastCompletedChanged();
    }
}

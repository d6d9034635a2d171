/*
 * Checks form fields and returns the message to show, or no value when the input is accepted. The
 * checks are independent of each other and keep no state. Most clean the text first, through
 * Persian or by trimming, and then test for missing input before wrong input, so an empty field
 * gets its own message. The cleaned text is used for the check alone; callers still hold what was
 * typed.
 */
#include "core/utils/validators.h"

#include "core/utils/persian.h"

#include <QRegularExpression>

// ---- every message the validators show ----

static QString requiredSuffix() { return QStringLiteral(" الزامی است."); }
// The pieces carry their own spaces because they are joined directly: label, this text, the
// number, then charactersSuffix, which also closes the password message.
static QString atLeast() { return QStringLiteral(" باید حداقل "); }
static QString charactersSuffix() { return QStringLiteral(" کاراکتر باشد."); }
static QString nameMissing() { return QStringLiteral("نام و نام خانوادگی را وارد کنید."); }
static QString nameTooShort() { return QStringLiteral("نام وارد شده خیلی کوتاه است."); }
static QString mobileMissing() { return QStringLiteral("شماره موبایل را وارد کنید."); }
static QString mobileInvalid() { return QStringLiteral("شماره موبایل معتبر نیست."); }
static QString emailMissing() { return QStringLiteral("ایمیل را وارد کنید."); }
static QString emailInvalid() { return QStringLiteral("ایمیل معتبر نیست."); }
static QString identifierMissing() { return QStringLiteral("شماره موبایل یا ایمیل را وارد کنید."); }
static QString identifierInvalid() { return QStringLiteral("شماره موبایل یا ایمیل معتبر نیست."); }
static QString passwordMissing() { return QStringLiteral("رمز عبور را وارد کنید."); }
static QString passwordAtLeast() { return QStringLiteral("رمز عبور باید حداقل "); }
static QString confirmMissing() { return QStringLiteral("تکرار رمز عبور را وارد کنید."); }
static QString confirmMismatch() { return QStringLiteral("تکرار رمز عبور مطابقت ندارد."); }
static QString postalCodeMissing() { return QStringLiteral("کد پستی را وارد کنید."); }
static QString postalCodeLength() { return QStringLiteral("کد پستی باید ۱۰ رقم باشد."); }
static QString nationalCodeInvalid() { return QStringLiteral("کد ملی معتبر نیست."); }
static QString nationalCodeMissing() { return QStringLiteral("کد ملی را وارد کنید."); }
static QString ibanInvalid() { return QStringLiteral("شماره شبا معتبر نیست."); }

// ----

Validators::Message Validators::required(const QString &text, const QString &label)
{
    if (text.trimmed().isEmpty())
        return label + requiredSuffix();
    return std::nullopt;
}

Validators::Message Validators::minLength(const QString &text, int minimum, const QString &label)
{
    // The length is taken after trimming and counts UTF-16 units, so outer spaces do not help to
    // reach the minimum.
    if (text.trimmed().size() < minimum)
        return label + atLeast() + Persian::formatNumber(minimum) + charactersSuffix();
    return std::nullopt;
}

Validators::Message Validators::name(const QString &text)
{
    const qsizetype length = text.trimmed().size();
    if (length == 0)
        return nameMissing();
    // One or two characters are too short; three are enough.
    if (length < 3)
        return nameTooShort();
    return std::nullopt;
}

Validators::Message Validators::mobile(const QString &text)
{
    // Normalising first lets a number typed with Persian or Arabic-Indic digits be judged like an
    // ASCII one.
    const QString value = Persian::normalise(text).trimmed();
    if (value.isEmpty())
        return mobileMissing();
    if (!Persian::isMobile(value))
        return mobileInvalid();
    return std::nullopt;
}

Validators::Message Validators::email(const QString &text)
{
    // An address is only trimmed, not normalised, so its digits are judged as typed; identifier()
    // converts them first because its text may be a mobile number.
    const QString value = text.trimmed();
    if (value.isEmpty())
        return emailMissing();
    if (!Persian::isEmail(value))
        return emailInvalid();
    return std::nullopt;
}

Validators::Message Validators::identifier(const QString &text)
{
    const QString value = Persian::normalise(text).trimmed();
    if (value.isEmpty())
        return identifierMissing();
    // Either form is enough; the message names both because the intended one can't be known.
    if (!Persian::isMobile(value) && !Persian::isEmail(value))
        return identifierInvalid();
    return std::nullopt;
}

Validators::Message Validators::password(const QString &text, int min)
{
    // Passwords are not trimmed: spaces count towards the length and a password of spaces is not
    // missing.
    if (text.isEmpty())
        return passwordMissing();
    if (text.size() < min)
        return passwordAtLeast() + Persian::formatNumber(min) + charactersSuffix();
    return std::nullopt;
}

Validators::Message Validators::confirmPassword(const QString &text, const QString &password)
{
    if (text.isEmpty())
        return confirmMissing();
    // The comparison is exact, including case and outer spaces, in line with password() keeping
    // the text as typed.
    if (text != password)
        return confirmMismatch();
    return std::nullopt;
}

Validators::Message Validators::postalCode(const QString &text)
{
    // Only digits are counted, so "12345-67890" passes, while a text without digits is reported as
    // missing.
    const qsizetype digits = Persian::digitsOnly(text).size();
    if (digits == 0)
        return postalCodeMissing();
    if (digits != 10)
        return postalCodeLength();
    return std::nullopt;
}

Validators::Message Validators::nationalCode(const QString &text, bool optional)
{
    const QString digits = Persian::digitsOnly(text);
    // Separators are dropped before the check. A text without digits counts as empty, so with
    // optional set it is accepted.
    if (!digits.isEmpty())
        return isValidNationalCode(digits) ? Message() : Message(nationalCodeInvalid());
    return optional ? Message() : Message(nationalCodeMissing());
}

// Expects ASCII digits, as digitsOnly gives them; other characters, Persian digits included, make
// the result false.
bool Validators::isValidNationalCode(const QString &digits)
{
    if (digits.size() != 10)
        return false;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return false;
    // Ten equal digits would pass the checksum below: for ones the sum is 54, the remainder 10 and
    // the check digit 11 - 10 = 1. They are refused here for that reason.
    if (digits.count(digits.at(0)) == 10)
        return false;
    int sum = 0;
    // The first nine digits are weighted 10 down to 2. For 001234567 the sum is 112.
    for (int i = 0; i < 9; ++i)
        sum += (digits.at(i).unicode() - u'0') * (10 - i);
    const int remainder = sum % 11;
    const int check = digits.at(9).unicode() - u'0';
    // 112 leaves remainder 2, so the tenth digit must be 9. Remainders 0 and 1 would give 11 and
    // 10, which are not single digits, so there the check digit is the remainder itself: 123456789
    // sums to 210, leaves 1 and needs 1.
    return remainder < 2 ? check == remainder : check == 11 - remainder;
}

Validators::Message Validators::iban(const QString &text)
{
    QString value = Persian::toLatinDigits(text);
    value.remove(u' ');
    // Upper case comes before the prefix test, so a typed "ir" is recognised and not prefixed
    // twice.
    value = value.toUpper();
    // An empty field is accepted, so a form that needs the number must also call required().
    if (value.isEmpty())
        return std::nullopt;
    // The prefix may be left out: 24 bare digits become "IR" plus 24 digits and match the shape.
    if (!value.startsWith(QLatin1String("IR")))
        value.prepend(QLatin1String("IR"));
    static const QRegularExpression shape(QStringLiteral("^IR[0-9]{24}$"));
    if (!shape.match(value).hasMatch())
        return ibanInvalid();
    return std::nullopt;
}

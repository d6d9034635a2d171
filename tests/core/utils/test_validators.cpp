/*
 * Runs texts through the form validators and compares the message each gives back, where no
 * message means the text is accepted. A row of messages_data names its validator, and check()
 * turns that name into a call with fixed arguments, so a new name needs a branch there too.
 * Validators that take settings have them fixed in check(), and the rows are written around those
 * values. The arithmetic of the national code is tested apart from the messages, by calling
 * isValidNationalCode directly.
 */
#include "core/utils/validators.h"

#include <QtTest>

// Runs one validator by name, with the arguments the forms give it.
static Validators::Message check(const QString &validator, const QString &text)
{
    if (validator == QLatin1String("required"))
        return Validators::required(text, QStringLiteral("موضوع"));
    if (validator == QLatin1String("minLength"))
        return Validators::minLength(text, 10, QStringLiteral("نشانی"));
    if (validator == QLatin1String("name"))
        return Validators::name(text);
    if (validator == QLatin1String("mobile"))
        return Validators::mobile(text);
    if (validator == QLatin1String("email"))
        return Validators::email(text);
    if (validator == QLatin1String("identifier"))
        return Validators::identifier(text);
    if (validator == QLatin1String("password"))
        return Validators::password(text);
    // The same validator with its minimum lowered to 1; the plain "password" branch leaves the
    // default, which its rows put at eight.
    if (validator == QLatin1String("password min 1"))
        return Validators::password(text, 1);
    if (validator == QLatin1String("confirmPassword"))
        return Validators::confirmPassword(text, QStringLiteral("secret 12"));
    if (validator == QLatin1String("postalCode"))
        return Validators::postalCode(text);
    if (validator == QLatin1String("nationalCode"))
        return Validators::nationalCode(text);
    if (validator == QLatin1String("nationalCode optional"))
        return Validators::nationalCode(text, true);
    if (validator == QLatin1String("iban"))
        return Validators::iban(text);
    // Ends the run, so a misspelt name in a row cannot pass for an accepted text.
    qFatal("unknown validator");
}

class TestValidators : public QObject {
    Q_OBJECT
private slots:
    void messages_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // null: accepted

        // Left null because messages() decides by isNull(): an empty but non-null text would be
        // compared as a message.
        const QString ok;
        QTest::newRow("required absent") << "required" << QString() << QStringLiteral("موضوع الزامی است.");
        QTest::newRow("required blanks") << "required" << QStringLiteral("   ") << QStringLiteral("موضوع الزامی است.");
        QTest::newRow("required one letter") << "required" << QStringLiteral("a") << ok;

        QTest::newRow("minLength 9 of 10") << "minLength" << QStringLiteral("123456789")
                                           << QStringLiteral("نشانی باید حداقل ۱۰ کاراکتر باشد.");
        // Eleven characters as typed but nine once trimmed, so the outer spaces do not help to
        // reach ten.
        QTest::newRow("minLength trims") << "minLength" << QStringLiteral(" 123456789 ")
                                         << QStringLiteral("نشانی باید حداقل ۱۰ کاراکتر باشد.");
        QTest::newRow("minLength 10") << "minLength" << QStringLiteral("خیابان آزادی") << ok;

        QTest::newRow("name empty") << "name" << QStringLiteral(" ") << QStringLiteral("نام و نام خانوادگی را وارد کنید.");
        // Two letters after trimming is too short, and the next row shows that three are enough.
        QTest::newRow("name two letters padded") << "name" << QStringLiteral("  ab  ")
                                                 << QStringLiteral("نام وارد شده خیلی کوتاه است.");
        QTest::newRow("name three letters") << "name" << QStringLiteral("علی") << ok;

        QTest::newRow("mobile empty") << "mobile" << QString() << QStringLiteral("شماره موبایل را وارد کنید.");
        QTest::newRow("mobile persian with spaces") << "mobile" << QStringLiteral("۰۹۱۲ ۳۴۵ ۶۷۸۹") << ok;
        // The +98 takes the place of the leading 0, and spaces and dashes are ignored.
        QTest::newRow("mobile +98") << "mobile" << QStringLiteral("+98 912-345-6789") << ok;
        // Ten digits, where a number starting with 0 needs eleven.
        QTest::newRow("mobile one digit short") << "mobile" << QStringLiteral("0912 345 678")
                                                << QStringLiteral("شماره موبایل معتبر نیست.");

        QTest::newRow("email blank") << "email" << QStringLiteral("  ") << QStringLiteral("ایمیل را وارد کنید.");
        QTest::newRow("email fine") << "email" << QStringLiteral(" user@mail.ir ") << ok;
        QTest::newRow("email one-letter ending") << "email" << QStringLiteral("user@mail.i")
                                                 << QStringLiteral("ایمیل معتبر نیست.");

        QTest::newRow("identifier empty") << "identifier" << QString()
                                          << QStringLiteral("شماره موبایل یا ایمیل را وارد کنید.");
        QTest::newRow("identifier persian mobile") << "identifier" << QStringLiteral("۰۹۱۲۳۴۵۶۷۸۹") << ok;
        QTest::newRow("identifier email") << "identifier" << QStringLiteral("user@mail.ir") << ok;
        // The text is neither a mobile number nor an email, so the message speaks of both instead
        // of guessing which was meant.
        QTest::newRow("identifier word") << "identifier" << QStringLiteral("سلام")
                                         << QStringLiteral("شماره موبایل یا ایمیل معتبر نیست.");

        QTest::newRow("password empty") << "password" << QString() << QStringLiteral("رمز عبور را وارد کنید.");
        QTest::newRow("password seven") << "password" << QStringLiteral("1234567")
                                        << QStringLiteral("رمز عبور باید حداقل ۸ کاراکتر باشد.");
        // Passwords are not trimmed: spaces count as characters here, while "required" refuses a
        // text made only of them.
        QTest::newRow("password eight spaces") << "password" << QStringLiteral("        ") << ok;
        QTest::newRow("password min 1 one char") << "password min 1" << QStringLiteral("x") << ok;
        // Emptiness has its own message, even when the minimum is a single character.
        QTest::newRow("password min 1 empty") << "password min 1" << QString() << QStringLiteral("رمز عبور را وارد کنید.");

        QTest::newRow("confirm empty") << "confirmPassword" << QString() << QStringLiteral("تکرار رمز عبور را وارد کنید.");
        // The repeat must match exactly, so one extra space at the end is a mismatch.
        QTest::newRow("confirm trailing space") << "confirmPassword" << QStringLiteral("secret 12 ")
                                                << QStringLiteral("تکرار رمز عبور مطابقت ندارد.");
        QTest::newRow("confirm equal") << "confirmPassword" << QStringLiteral("secret 12") << ok;

        // Only digits count, so a text without any is treated as not filled in, rather than as one
        // of the wrong length.
        QTest::newRow("postal no digit") << "postalCode" << QStringLiteral("کد") << QStringLiteral("کد پستی را وارد کنید.");
        QTest::newRow("postal nine digits") << "postalCode" << QStringLiteral("123456789")
                                            << QStringLiteral("کد پستی باید ۱۰ رقم باشد.");
        QTest::newRow("postal ten with dashes") << "postalCode" << QStringLiteral("۱۲۳۴۵-۶۷۸۹۰") << ok;

        QTest::newRow("national valid persian") << "nationalCode" << QStringLiteral("۰۰۱۲۳۴۵۶۷۹") << ok;
        // Dashes are dropped before the check, wherever they stand.
        QTest::newRow("national valid with dashes") << "nationalCode" << QStringLiteral("001-234567-9") << ok;
        QTest::newRow("national wrong check digit") << "nationalCode" << QStringLiteral("0012345678")
                                                    << QStringLiteral("کد ملی معتبر نیست.");
        QTest::newRow("national empty") << "nationalCode" << QString() << QStringLiteral("کد ملی را وارد کنید.");
        QTest::newRow("national optional empty") << "nationalCode optional" << QString() << ok;
        // Optional excuses only an empty field; a code that was typed in must still be right.
        QTest::newRow("national optional wrong") << "nationalCode optional" << QStringLiteral("123")
                                                 << QStringLiteral("کد ملی معتبر نیست.");

        const QString invalidIban = QStringLiteral("شماره شبا معتبر نیست.");
        // An empty IBAN is accepted without any optional flag, unlike an empty national code.
        QTest::newRow("iban empty") << "iban" << QString() << ok;
        // The IR prefix may be left out: 24 digits alone are enough.
        QTest::newRow("iban 24 digits") << "iban" << QStringLiteral("123456789012345678901234") << ok;
        QTest::newRow("iban lower-case with spaces") << "iban" << QStringLiteral("ir12 3456 7890 1234 5678 9012 34") << ok;
        QTest::newRow("iban persian digits") << "iban" << QStringLiteral("IR۱۲۳۴۵۶۷۸۹۰۱۲۳۴۵۶۷۸۹۰۱۲۳۴") << ok;
        QTest::newRow("iban 23 digits") << "iban" << QStringLiteral("IR12345678901234567890123") << invalidIban;
        // The digits number 24, but dashes are not dropped here as they are for postal and
        // national codes; only spaces are.
        QTest::newRow("iban dashes") << "iban" << QStringLiteral("1234-5678-9012-3456-7890-1234") << invalidIban;
        // The length is right and only the country letters differ, so this row tests the prefix
        // alone.
        QTest::newRow("iban other country") << "iban" << QStringLiteral("DE123456789012345678901234") << invalidIban;
    }
    void messages()
    {
        QFETCH(QString, validator);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const auto result = check(validator, text);
        // A null message expects acceptance, and a failure then prints the message that came
        // instead. Otherwise a wrongly accepted text shows up as "<accepted>" in the comparison.
        if (message.isNull())
            QVERIFY2(!result, qPrintable(result.value_or(QString())));
        else
            QCOMPARE(result.value_or(QStringLiteral("<accepted>")), message);
    }

    void nationalCodeCheck_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("valid");
        // The first nine digits are weighted 10 down to 2: 8 + 14 + 18 + 20 + 20 + 18 + 14 = 112.
        // Divided by 11 that leaves 2, and from a remainder of 2 upwards the check digit is 11
        // less the remainder, here 9.
        QTest::newRow("remainder 2, check 9") << QStringLiteral("0012345679") << true;
        QTest::newRow("same digits, check 8") << QStringLiteral("0012345678") << false;
        // 2 × 10 + 1 × 2 = 22 leaves 0. Below 2 the remainder itself is the check digit.
        QTest::newRow("remainder 0, check 0") << QStringLiteral("2000000010") << true;
        QTest::newRow("remainder 1, check 1") << QStringLiteral("0000000061") << true;
        // 6 × 2 = 12 leaves 1, so the check digit must be 1. Taking 11 - 1 = 10 and keeping its
        // last digit would wrongly accept this 0.
        QTest::newRow("remainder 1, check 0") << QStringLiteral("0000000060") << false;
        QTest::newRow("remainder 10, check 1") << QStringLiteral("1000000001") << true;
        // The sum is 0 and so is the check digit, so the arithmetic alone would accept it. Codes
        // of one repeated digit need a rule of their own.
        QTest::newRow("ten zeros") << QStringLiteral("0000000000") << false;
        // The weights add up to 54, which leaves 10 and asks for a check digit of 1, so this too
        // is refused only for its repetition.
        QTest::newRow("ten ones") << QStringLiteral("1111111111") << false;
        QTest::newRow("nine digits") << QStringLiteral("001234567") << false;
        // The first ten digits are the valid code from the first row, so the whole length has to
        // be checked, not just a prefix.
        QTest::newRow("eleven digits") << QStringLiteral("00123456790") << false;
        // nationalCode accepts this same number in Persian digits, so a caller coming here
        // directly must convert them first.
        QTest::newRow("persian digits are not ASCII") << QStringLiteral("۰۰۱۲۳۴۵۶۷۹") << false;
    }
    void nationalCodeCheck()
    {
        QFETCH(QString, digits);
        QFETCH(bool, valid);
        QCOMPARE(Validators::isValidNationalCode(digits), valid);
    }
};

#include "kelvaro_test.h"
#include "test_validators.moc"
KELVARO_TEST(TestValidators)

/*
 * Supplies the Persian wording of the sign-in screens as static functions that hold no state and
 * can be called in any order. Fixed texts come back as literals. The functions with a parameter
 * put their value between literal pieces, either unchanged or turned into Persian digits through
 * the Persian helpers. LoginTextsApi forwards QML to most of these functions, so a wording changed
 * here changes on the screens as well.
 */
#include "features/auth/login_texts.h"

#include "core/utils/persian.h"

QString LoginTexts::invalidAnswer() { return QStringLiteral("پاسخ سرور نامعتبر بود. لطفاً دوباره تلاش کنید."); }
// The address is inserted exactly as given, so the masking has to be done by the caller. The
// literal pieces carry the spaces around it.
QString LoginTexts::codeSentToEmail(const QString &maskedEmail)
{
    return QStringLiteral("کد تأیید به ایمیل ") + maskedEmail + QStringLiteral(" ارسال شد.");
}
// Unlike the code instructions below, this one does not convert digits: the number appears in
// whatever digits the caller passed.
QString LoginTexts::codeSentToMobile(const QString &maskedMobile)
{
    return QStringLiteral("کد تأیید به شماره ") + maskedMobile + QStringLiteral(" پیامک شد.");
}

QString LoginTexts::loginTitle() { return QStringLiteral("ورود به حساب"); }
QString LoginTexts::loginSubtitle() { return QStringLiteral("خوش برگشتید! برای ادامه وارد شوید."); }
QString LoginTexts::registerTitle() { return QStringLiteral("ساخت حساب جدید"); }
QString LoginTexts::registerSubtitle() { return QStringLiteral("در چند ثانیه حساب بسازید و خرید را شروع کنید."); }
QString LoginTexts::resetTitle() { return QStringLiteral("بازیابی رمز عبور"); }
QString LoginTexts::resetSubtitle()
{
    // The literal contains zero-width non-joiners inside words. They shape the Persian spelling
    // and are easy to lose when the text is retyped.
    return QStringLiteral("کد تأیید برایتان ارسال می‌شود و رمز جدید را انتخاب می‌کنید.");
}
QString LoginTexts::codeTitle() { return QStringLiteral("کد تأیید"); }
QString LoginTexts::mfaTitle() { return QStringLiteral("تأیید دو مرحله‌ای"); }
QString LoginTexts::mfaSubtitle() { return QStringLiteral("برای امنیت حساب، کد دوم را وارد کنید."); }
QString LoginTexts::doneTitle() { return QStringLiteral("خوش آمدید"); }
QString LoginTexts::doneSubtitle() { return QStringLiteral("در حال ورود…"); }
QString LoginTexts::backTooltip() { return QStringLiteral("بازگشت"); }
QString LoginTexts::closeTooltip() { return QStringLiteral("بستن"); }
QString LoginTexts::termsNote() { return QStringLiteral("ورود شما به معنای پذیرش قوانین و حریم خصوصی کلوارو است."); }

QString LoginTexts::otpModeLabel() { return QStringLiteral("ورود با کد"); }
QString LoginTexts::passwordModeLabel() { return QStringLiteral("ورود با رمز"); }
QString LoginTexts::nameLabel() { return QStringLiteral("نام و نام خانوادگی"); }
QString LoginTexts::identifierLabel() { return QStringLiteral("شماره موبایل یا ایمیل"); }
// The sample number is a plain literal with Latin digits and spaces for grouping; it does not pass
// through the Persian digit helpers.
QString LoginTexts::identifierHint() { return QStringLiteral("0912 345 6789"); }
QString LoginTexts::passwordLabel() { return QStringLiteral("رمز عبور"); }
QString LoginTexts::forgotPassword() { return QStringLiteral("رمز عبور را فراموش کرده‌اید؟"); }
QString LoginTexts::newPasswordLabel() { return QStringLiteral("رمز عبور جدید"); }
QString LoginTexts::optionalPasswordLabel() { return QStringLiteral("رمز عبور (اختیاری)"); }
QString LoginTexts::confirmPasswordLabel() { return QStringLiteral("تکرار رمز عبور"); }
QString LoginTexts::referralLabel() { return QStringLiteral("کد معرف (اختیاری)"); }
QString LoginTexts::loginButton() { return QStringLiteral("ورود"); }
QString LoginTexts::registerButton() { return QStringLiteral("ارسال کد و ثبت‌نام"); }
QString LoginTexts::resetButton() { return QStringLiteral("ارسال کد بازیابی"); }
QString LoginTexts::sendLoginCodeButton() { return QStringLiteral("ارسال کد ورود"); }
QString LoginTexts::noAccountQuestion() { return QStringLiteral("حساب کاربری ندارید؟"); }
QString LoginTexts::registerLink() { return QStringLiteral("ثبت‌نام"); }
QString LoginTexts::haveAccountQuestion() { return QStringLiteral("قبلاً ثبت‌نام کرده‌اید؟"); }
// Has the same wording as loginButton(), but stays a separate text so that the link and the button
// can be reworded independently.
QString LoginTexts::loginLink() { return QStringLiteral("ورود"); }

// The length is a parameter because codes differ in size between steps. A length of 5 is formatted
// as a number and placed between "کد" and "رقمی"; the value is not checked here.
QString LoginTexts::codeInstructionEmail(int codeLength)
{
    return QStringLiteral("کد ") + Persian::formatNumber(codeLength)
        + QStringLiteral(" رقمی ارسال‌شده به ایمیل را وارد کنید.");
}
QString LoginTexts::codeInstructionSms(int codeLength)
{
    return QStringLiteral("کد ") + Persian::formatNumber(codeLength) + QStringLiteral(" رقمی پیامک‌شده را وارد کنید.");
}
QString LoginTexts::editIdentifier() { return QStringLiteral("ویرایش"); }
// The code is handled as text, not as a number, so leading zeros survive: 04821 still shows five
// digits.
QString LoginTexts::testCode(const QString &code)
{
    return QStringLiteral("کد آزمایشی: ") + Persian::toPersianDigits(code);
}
QString LoginTexts::resendCode() { return QStringLiteral("ارسال مجدد کد"); }
QString LoginTexts::resendCountdown(const QString &timeLeft)
{
    // timeLeft must arrive ready for display, since it is neither formatted nor converted here.
    return QStringLiteral("ارسال مجدد کد تا ") + timeLeft + QStringLiteral(" دیگر");
}
QString LoginTexts::resetAndLoginButton() { return QStringLiteral("تغییر رمز و ورود"); }
QString LoginTexts::verifyAndLoginButton() { return QStringLiteral("تأیید و ورود"); }

QString LoginTexts::mfaInstructionApp()
{
    // The digit 6 is part of the sentence. SecondFactorForm::codeLength() also gives 6 for the
    // "app" method, so a change of length has to be made in both places.
    return QStringLiteral("کد ۶ رقمی برنامه احراز هویت (مثل Google Authenticator) را وارد کنید.");
}
QString LoginTexts::mfaInstructionSmsNotSent()
{
    // The words in quotation marks repeat the text of sendSms(), the button the user is told to
    // press. Reword the two together.
    return QStringLiteral("برای دریافت کد پیامکی روی «ارسال پیامک» بزنید.");
}
QString LoginTexts::mfaInstructionSmsSent() { return QStringLiteral("کد پیامک‌شده به شماره موبایل خود را وارد کنید."); }
QString LoginTexts::mfaInstructionRecovery()
{
    return QStringLiteral("یکی از کدهای بازیابی که هنگام فعال‌سازی ذخیره کرده‌اید را وارد کنید.");
}
// Translates the method keys that SecondFactorForm works with into labels. The comparison is exact
// and case-sensitive.
QString LoginTexts::mfaMethodLabel(const QString &method)
{
    if (method == QLatin1String("app"))
        return QStringLiteral("برنامه احراز هویت");
    if (method == QLatin1String("sms"))
        return QStringLiteral("پیامک");
    if (method == QLatin1String("recovery"))
        return QStringLiteral("کد بازیابی");
    // An unknown key is returned as it is, so a method without a translation, say "email", still
    // gets a visible label instead of an empty one.
    return method;
}
QString LoginTexts::sendSms() { return QStringLiteral("ارسال پیامک"); }
QString LoginTexts::resendSms() { return QStringLiteral("ارسال مجدد پیامک"); }
QString LoginTexts::recoveryCodeLabel() { return QStringLiteral("کد بازیابی"); }
QString LoginTexts::confirmButton() { return QStringLiteral("تأیید"); }

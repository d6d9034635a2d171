/*
 * Holds the Persian wording of the two-step and invitation screens in one place and offers part of
 * it to QML. SecurityTexts is a set of static functions, usable from C++ without an object; those
 * with parameters build a sentence around values that the caller has already formatted.
 * SecurityTextsQml repeats no wording: its properties and invokable methods call the static
 * functions, so a text is changed once for both sides. A new text reaches QML only after it is
 * also listed in that class.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the security page, its sheets and the invitation page, for the
// screens and the tests.
struct SecurityTexts {
    // The security page.
    static QString title() { return QStringLiteral("امنیت و ورود دومرحله‌ای"); }
    static QString onTitle() { return QStringLiteral("ورود دومرحله‌ای فعال است"); }
    static QString onText()
    {
        return QStringLiteral("برای ورود از دستگاه جدید، علاوه بر رمز یا کد ورود، عامل دوم هم لازم است.");
    }
    static QString offTitle() { return QStringLiteral("ورود دومرحله‌ای فعال نیست"); }
    static QString offText()
    {
        // Besides advising it for safety, the text says that the sellers' panel demands two-step
        // sign-in, so it has to change if that demand does.
        return QStringLiteral("برای امنیت بیشتر حساب (و الزام پنل فروشندگان)، یکی از روش‌های زیر را فعال کنید.");
    }
    static QString appTitle() { return QStringLiteral("برنامهٔ احراز هویت"); }
    static QString active() { return QStringLiteral("فعال"); }
    static QString inactive() { return QStringLiteral("غیرفعال"); }
    static QString appNote()
    {
        // The six digits are part of the wording here and in setupSteps, unlike the SMS texts,
        // which take the length as an argument.
        return QStringLiteral("کد ۶ رقمی متغیر از برنامه‌هایی مثل Google Authenticator؛ امن‌ترین روش ورود دومرحله‌ای.");
    }
    // Ends in a colon and a blank because the number is appended by the caller.
    static QString codesLeft() { return QStringLiteral("کدهای بازیابی باقی‌مانده: "); }
    static QString newCodes() { return QStringLiteral("کدهای بازیابی جدید"); }
    static QString disable() { return QStringLiteral("غیرفعال‌سازی"); }
    static QString enable() { return QStringLiteral("فعال‌سازی"); }
    static QString smsTitle() { return QStringLiteral("کد پیامکی"); }
    // The number stands in the middle of the sentence, and the blanks around it belong to the two
    // literals.
    static QString smsNote(const QString &mobile)
    {
        return QStringLiteral("هنگام ورود، کد یک‌بارمصرف به ") + mobile + QStringLiteral(" پیامک می‌شود.");
    }
    // Means "your mobile", a phrase that fits grammatically where smsNote, smsSentMessage and the
    // like expect a number.
    static QString yourMobile() { return QStringLiteral("موبایل شما"); }
    static QString smsUnavailable()
    {
        return QStringLiteral("برای استفاده از کد پیامکی ابتدا شماره موبایل حساب را ثبت و تأیید کنید.");
    }
    static QString smsDisable() { return QStringLiteral("غیرفعال‌سازی پیامک"); }
    static QString smsEnable() { return QStringLiteral("فعال‌سازی پیامک"); }
    static QString appEnabled() { return QStringLiteral("ورود دومرحله‌ای با برنامهٔ احراز هویت فعال شد."); }
    static QString disableAppTitle() { return QStringLiteral("غیرفعال‌سازی برنامهٔ احراز هویت"); }
    static QString disableAppMessage()
    {
        // Names the three proofs a user may enter: an app code, a recovery code or the account
        // password. The first two travel as "code" and the last as "password" in
        // SecurityRepository::appDisable.
        return QStringLiteral("برای تأیید، کد برنامه (یا یک کد بازیابی) یا رمز عبور حساب را وارد کنید.");
    }
    static QString disableAppConfirm() { return QStringLiteral("غیرفعال کن"); }
    static QString appDisabled() { return QStringLiteral("برنامهٔ احراز هویت غیرفعال شد."); }
    static QString regenerateMessage()
    {
        // Warns that the earlier recovery codes become void, so it belongs before the request,
        // while the user can still turn back.
        return QStringLiteral("کدهای قبلی باطل می‌شوند. کد برنامه یا رمز عبور را وارد کنید.");
    }
    static QString regenerateConfirm() { return QStringLiteral("ساخت کدهای جدید"); }
    static QString smsDisableTitle() { return QStringLiteral("غیرفعال‌سازی کد پیامکی؟"); }
    // Promises that a code is sent to the mobile, so the sending has to follow this question and
    // come before SecurityRepository::smsDisable, which needs that code.
    static QString smsDisableMessage() { return QStringLiteral("برای تأیید، کدی به موبایل شما ارسال می‌شود."); }
    // The length is a text, not a number, so the caller chooses the digits it is shown in. Both
    // arguments are QString and a swap would compile, so keep the order: length, then mobile.
    static QString smsSentMessage(const QString &length, const QString &mobile)
    {
        return QStringLiteral("کد ") + length + QStringLiteral(" رقمی به ") + mobile + QStringLiteral(" ارسال شد.");
    }
    // Begins with a blank and stands in brackets, so it can be appended straight to a finished
    // sentence such as smsSentMessage.
    static QString testCode(const QString &code) { return QStringLiteral(" (کد آزمایشی: ") + code + QLatin1Char(')'); }
    static QString smsDisabled() { return QStringLiteral("ورود دومرحله‌ای پیامکی غیرفعال شد."); }
    static QString smsEnabled() { return QStringLiteral("ورود دومرحله‌ای پیامکی فعال شد."); }

    // The set-up sheet.
    static QString setupTitle() { return QStringLiteral("فعال‌سازی برنامهٔ احراز هویت"); }
    static QString setupSteps()
    {
        // The two literals stand side by side without a comma and are joined by the compiler into
        // one string; the line break at the end of the first separates the steps.
        return QStringLiteral("۱. در برنامه‌ای مثل Google Authenticator یا Microsoft Authenticator کد QR زیر را اسکن کنید (یا کلید را دستی وارد کنید).\n"
                              "۲. کد ۶ رقمی نمایش‌داده‌شده را وارد کنید.");
    }
    static QString copyKey() { return QStringLiteral("کپی کلید"); }
    static QString keyCopied() { return QStringLiteral("کلید کپی شد."); }
    static QString addToApp() { return QStringLiteral("افزودن به برنامهٔ احراز هویت همین گوشی"); }
    // Says that no app was found and that the key was copied, so the key must already be on the
    // clipboard when this is shown.
    static QString noApp() { return QStringLiteral("برنامهٔ احراز هویت پیدا نشد؛ کلید کپی شد."); }
    static QString confirmEnable() { return QStringLiteral("تأیید و فعال‌سازی"); }

    // The code-or-password sheet.
    static QString byCode() { return QStringLiteral("کد تأیید"); }
    static QString byPassword() { return QStringLiteral("رمز عبور"); }
    // One field serves both kinds of code, an app code or a recovery code; normaliseCode leaves
    // letters alone, so either kind can be typed.
    static QString codeLabel() { return QStringLiteral("کد برنامه یا کد بازیابی"); }
    static QString passwordLabel() { return QStringLiteral("رمز عبور حساب"); }

    // The invitation page.
    static QString invitationTitle() { return QStringLiteral("دعوت به تیم فروشگاه"); }
    static QString invalidTitle() { return QStringLiteral("این دعوت معتبر نیست"); }
    static QString invalidText()
    {
        // One wording covers both an expired and a revoked invitation, so it does not tell the
        // user which of them applies.
        return QStringLiteral("لینک دعوت منقضی یا لغو شده است. از مالک فروشگاه بخواهید دوباره دعوت کند.");
    }
    static QString backHome() { return QStringLiteral("بازگشت به خانه"); }
    static QString invitedTo() { return QStringLiteral("شما به تیم این فروشگاه دعوت شده‌اید"); }
    static QString role(const QString &label) { return QStringLiteral("نقش: ") + label; }
    static QString validUntil(const QString &when) { return QStringLiteral("اعتبار دعوت تا ") + when; }
    static QString otherAccount()
    {
        // Tells the user to sign out of the current account first, so it makes sense only beside
        // the signOut action.
        return QStringLiteral("این دعوت برای شمارهٔ دیگری است. برای پذیرش، ابتدا از حساب فعلی خارج شوید.");
    }
    static QString signOut() { return QStringLiteral("خروج از حساب فعلی"); }
    // The wording before a code is sent, in the future tense; enterCode is its counterpart once
    // the code is out.
    static QString willSend(const QString &mobile)
    {
        return QStringLiteral("برای تأیید، کدی به شمارهٔ ") + mobile + QStringLiteral(" پیامک می‌شود.");
    }
    static QString sendCode() { return QStringLiteral("ارسال کد"); }
    static QString enterCode(const QString &length, const QString &mobile)
    {
        return QStringLiteral("کد ") + length + QStringLiteral(" رقمی ارسال‌شده به ") + mobile
               + QStringLiteral(" را وارد کنید.");
    }
    static QString resend() { return QStringLiteral("ارسال دوبارهٔ کد"); }
    // Ends in a blank for the remaining time, which the caller appends; resend is the wording
    // without a wait.
    static QString resendIn() { return QStringLiteral("ارسال دوباره تا "); }
    static QString fullName() { return QStringLiteral("نام و نام خانوادگی"); }
    // The minimum of 8 characters is written into the label, so a change of that rule needs a
    // change here too.
    static QString password() { return QStringLiteral("رمز عبور (حداقل ۸ نویسه)"); }
    static QString passwordAgain() { return QStringLiteral("تکرار رمز عبور"); }
    static QString accept() { return QStringLiteral("پذیرش دعوت"); }
    // The shop's name goes between the quotation marks as it is given; an empty name would leave
    // them empty.
    static QString welcome(const QString &shop) { return QStringLiteral("به تیم «") + shop + QStringLiteral("» خوش آمدید."); }

    // The second step, at sign-in and after an invitation.
    static QString mfaTitle() { return QStringLiteral("ورود دومرحله‌ای"); }
    static QString mfaText()
    {
        return QStringLiteral("حساب شما ورود دومرحله‌ای دارد؛ برای تکمیل ورود، عامل دوم را وارد کنید.");
    }
    // The same words as appTitle, kept apart so that the choice of method can be reworded without
    // touching the security page.
    static QString methodApp() { return QStringLiteral("برنامهٔ احراز هویت"); }
    static QString methodSms() { return QStringLiteral("پیامک"); }
    static QString methodRecovery() { return QStringLiteral("کد بازیابی"); }
    static QString methodLabel(const QString &method)
    {
        // The comparison is exact and an unknown method comes back unchanged: "sms" gives the
        // Persian label, while "SMS" or "email" is shown as it stands. A method added later
        // therefore still has a visible name.
        return method == QLatin1String("app")        ? methodApp()
               : method == QLatin1String("sms")      ? methodSms()
               : method == QLatin1String("recovery") ? methodRecovery()
                                                     : method;
    }
    static QString sendSms() { return QStringLiteral("ارسال پیامک"); }
    static QString recoveryLabel() { return QStringLiteral("کد بازیابی"); }
    static QString verify() { return QStringLiteral("تأیید و ورود"); }
    static QString wrongCode() { return QStringLiteral("کد نادرست است."); }
};

// The QML singleton, named SecurityTexts there like the C++ struct. SECURITY_TEXT makes a property
// and a getter of the same name from one word, so it suits only functions without parameters; the
// others need a Q_INVOKABLE method. CONSTANT means that bindings are not told of changes, which
// holds as long as the texts are fixed at run time. The macro ends in a private section, hence the
// "public:" before the constructor and the methods.
class SecurityTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SecurityTexts)
    QML_SINGLETON
#define SECURITY_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return SecurityTexts::name(); } \
private:
    SECURITY_TEXT(title)
    SECURITY_TEXT(onTitle)
    SECURITY_TEXT(onText)
    SECURITY_TEXT(offTitle)
    SECURITY_TEXT(offText)
    SECURITY_TEXT(appTitle)
    SECURITY_TEXT(active)
    SECURITY_TEXT(inactive)
    SECURITY_TEXT(appNote)
    SECURITY_TEXT(codesLeft)
    SECURITY_TEXT(newCodes)
    SECURITY_TEXT(disable)
    SECURITY_TEXT(enable)
    SECURITY_TEXT(smsTitle)
    SECURITY_TEXT(smsUnavailable)
    SECURITY_TEXT(smsDisable)
    SECURITY_TEXT(smsEnable)
    SECURITY_TEXT(setupTitle)
    SECURITY_TEXT(setupSteps)
    SECURITY_TEXT(copyKey)
    SECURITY_TEXT(addToApp)
    SECURITY_TEXT(confirmEnable)
    SECURITY_TEXT(byCode)
    SECURITY_TEXT(byPassword)
    SECURITY_TEXT(codeLabel)
    SECURITY_TEXT(passwordLabel)
    SECURITY_TEXT(invitationTitle)
    SECURITY_TEXT(invalidTitle)
    SECURITY_TEXT(invalidText)
    SECURITY_TEXT(backHome)
    SECURITY_TEXT(invitedTo)
    SECURITY_TEXT(otherAccount)
    SECURITY_TEXT(signOut)
    SECURITY_TEXT(sendCode)
    SECURITY_TEXT(resend)
    SECURITY_TEXT(resendIn)
    SECURITY_TEXT(fullName)
    SECURITY_TEXT(password)
    SECURITY_TEXT(passwordAgain)
    SECURITY_TEXT(accept)
    SECURITY_TEXT(mfaTitle)
    SECURITY_TEXT(mfaText)
    SECURITY_TEXT(sendSms)
    SECURITY_TEXT(recoveryLabel)
    SECURITY_TEXT(verify)
#undef SECURITY_TEXT
public:
    using QObject::QObject;
    // Goes through the same mapping as C++, so an unknown method also reaches QML unchanged.
    Q_INVOKABLE QString methodLabel(const QString &method) const { return SecurityTexts::methodLabel(method); }
    Q_INVOKABLE QString role(const QString &label) const { return SecurityTexts::role(label); }
};

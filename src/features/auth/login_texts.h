#pragma once
#include <QString>

// Every Persian text of the sign-in page and its steps, in one place for the flow,
// the screens and the tests.
struct LoginTexts {
    // The flow
    static QString invalidAnswer();
    static QString codeSentToEmail(const QString &maskedEmail);
    static QString codeSentToMobile(const QString &maskedMobile);

    // Header of the page, by step and (on the first step) by purpose
    static QString loginTitle();
    static QString loginSubtitle();
    static QString registerTitle();
    static QString registerSubtitle();
    static QString resetTitle();
    static QString resetSubtitle();
    static QString codeTitle();
    static QString mfaTitle();
    static QString mfaSubtitle();
    static QString doneTitle();
    static QString doneSubtitle();
    static QString backTooltip();
    static QString closeTooltip();
    static QString termsNote();

    // The first step
    static QString otpModeLabel();
    static QString passwordModeLabel();
    static QString nameLabel();
    static QString identifierLabel();
    static QString identifierHint();
    static QString passwordLabel();
    static QString forgotPassword();
    static QString newPasswordLabel();
    static QString optionalPasswordLabel();
    static QString confirmPasswordLabel();
    static QString referralLabel();
    static QString loginButton();
    static QString registerButton();
    static QString resetButton();
    static QString sendLoginCodeButton();
    static QString noAccountQuestion();
    static QString registerLink();
    static QString haveAccountQuestion();
    static QString loginLink();

    // The code step
    static QString codeInstructionEmail(int codeLength);
    static QString codeInstructionSms(int codeLength);
    static QString editIdentifier();
    static QString testCode(const QString &code);
    static QString resendCode();
    static QString resendCountdown(const QString &timeLeft);
    static QString resetAndLoginButton();
    static QString verifyAndLoginButton();

    // The second-factor step
    static QString mfaInstructionApp();
    static QString mfaInstructionSmsNotSent();
    static QString mfaInstructionSmsSent();
    static QString mfaInstructionRecovery();
    static QString mfaMethodLabel(const QString &method);
    static QString sendSms();
    static QString resendSms();
    static QString recoveryCodeLabel();
    static QString confirmButton();
};

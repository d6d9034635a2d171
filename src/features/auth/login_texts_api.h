/*
 * Makes the sign-in texts readable from QML through a singleton registered there as LoginTexts,
 * while the C++ class needs another name because the struct already has that one. Each fixed text
 * is a CONSTANT property whose getter forwards to the static function of the same name, so
 * bindings read it without expecting a change signal. Texts that depend on a value are invokable
 * methods instead, because a property cannot take arguments. The object stores nothing itself; the
 * wording and the formatting stay in the struct.
 */
#pragma once
#include "features/auth/login_texts.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The sign-in texts for QML (LoginTexts.loginTitle, LoginTexts.codeInstruction(5, false), ...).
class LoginTextsApi : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LoginTexts)
    QML_SINGLETON
    Q_PROPERTY(QString invalidAnswer READ invalidAnswer CONSTANT)
    Q_PROPERTY(QString loginTitle READ loginTitle CONSTANT)
    Q_PROPERTY(QString loginSubtitle READ loginSubtitle CONSTANT)
    Q_PROPERTY(QString registerTitle READ registerTitle CONSTANT)
    Q_PROPERTY(QString registerSubtitle READ registerSubtitle CONSTANT)
    Q_PROPERTY(QString resetTitle READ resetTitle CONSTANT)
    Q_PROPERTY(QString resetSubtitle READ resetSubtitle CONSTANT)
    Q_PROPERTY(QString codeTitle READ codeTitle CONSTANT)
    Q_PROPERTY(QString mfaTitle READ mfaTitle CONSTANT)
    Q_PROPERTY(QString mfaSubtitle READ mfaSubtitle CONSTANT)
    Q_PROPERTY(QString doneTitle READ doneTitle CONSTANT)
    Q_PROPERTY(QString doneSubtitle READ doneSubtitle CONSTANT)
    Q_PROPERTY(QString backTooltip READ backTooltip CONSTANT)
    Q_PROPERTY(QString closeTooltip READ closeTooltip CONSTANT)
    Q_PROPERTY(QString termsNote READ termsNote CONSTANT)
    Q_PROPERTY(QString otpModeLabel READ otpModeLabel CONSTANT)
    Q_PROPERTY(QString passwordModeLabel READ passwordModeLabel CONSTANT)
    Q_PROPERTY(QString nameLabel READ nameLabel CONSTANT)
    Q_PROPERTY(QString identifierLabel READ identifierLabel CONSTANT)
    Q_PROPERTY(QString identifierHint READ identifierHint CONSTANT)
    Q_PROPERTY(QString passwordLabel READ passwordLabel CONSTANT)
    Q_PROPERTY(QString forgotPassword READ forgotPassword CONSTANT)
    Q_PROPERTY(QString newPasswordLabel READ newPasswordLabel CONSTANT)
    Q_PROPERTY(QString optionalPasswordLabel READ optionalPasswordLabel CONSTANT)
    Q_PROPERTY(QString confirmPasswordLabel READ confirmPasswordLabel CONSTANT)
    Q_PROPERTY(QString referralLabel READ referralLabel CONSTANT)
    Q_PROPERTY(QString loginButton READ loginButton CONSTANT)
    Q_PROPERTY(QString registerButton READ registerButton CONSTANT)
    Q_PROPERTY(QString resetButton READ resetButton CONSTANT)
    Q_PROPERTY(QString sendLoginCodeButton READ sendLoginCodeButton CONSTANT)
    Q_PROPERTY(QString noAccountQuestion READ noAccountQuestion CONSTANT)
    Q_PROPERTY(QString registerLink READ registerLink CONSTANT)
    Q_PROPERTY(QString haveAccountQuestion READ haveAccountQuestion CONSTANT)
    Q_PROPERTY(QString loginLink READ loginLink CONSTANT)
    Q_PROPERTY(QString editIdentifier READ editIdentifier CONSTANT)
    Q_PROPERTY(QString resendCode READ resendCode CONSTANT)
    Q_PROPERTY(QString resetAndLoginButton READ resetAndLoginButton CONSTANT)
    Q_PROPERTY(QString verifyAndLoginButton READ verifyAndLoginButton CONSTANT)
    Q_PROPERTY(QString mfaInstructionApp READ mfaInstructionApp CONSTANT)
    Q_PROPERTY(QString mfaInstructionSmsNotSent READ mfaInstructionSmsNotSent CONSTANT)
    Q_PROPERTY(QString mfaInstructionSmsSent READ mfaInstructionSmsSent CONSTANT)
    Q_PROPERTY(QString mfaInstructionRecovery READ mfaInstructionRecovery CONSTANT)
    Q_PROPERTY(QString sendSms READ sendSms CONSTANT)
    Q_PROPERTY(QString resendSms READ resendSms CONSTANT)
    Q_PROPERTY(QString recoveryCodeLabel READ recoveryCodeLabel CONSTANT)
    Q_PROPERTY(QString confirmButton READ confirmButton CONSTANT)
public:
    using QObject::QObject;
    // The struct's name in front of the call is essential in all these getters: without it the
    // call would resolve to the getter itself and recurse without end. A new fixed text needs four
    // matching pieces: the static declaration, its definition, the property and a getter here.
    QString invalidAnswer() const { return LoginTexts::invalidAnswer(); }
    // The titles and subtitles are separate properties. This class does not know the current step
    // or purpose, so the QML side picks the pair to show.
    QString loginTitle() const { return LoginTexts::loginTitle(); }
    QString loginSubtitle() const { return LoginTexts::loginSubtitle(); }
    QString registerTitle() const { return LoginTexts::registerTitle(); }
    QString registerSubtitle() const { return LoginTexts::registerSubtitle(); }
    QString resetTitle() const { return LoginTexts::resetTitle(); }
    QString resetSubtitle() const { return LoginTexts::resetSubtitle(); }
    // The code step has a title but no subtitle property; its explanatory sentence depends on the
    // code length and the channel and comes from codeInstruction().
    QString codeTitle() const { return LoginTexts::codeTitle(); }
    QString mfaTitle() const { return LoginTexts::mfaTitle(); }
    QString mfaSubtitle() const { return LoginTexts::mfaSubtitle(); }
    QString doneTitle() const { return LoginTexts::doneTitle(); }
    QString doneSubtitle() const { return LoginTexts::doneSubtitle(); }
    QString backTooltip() const { return LoginTexts::backTooltip(); }
    QString closeTooltip() const { return LoginTexts::closeTooltip(); }
    QString termsNote() const { return LoginTexts::termsNote(); }
    // The two mode labels name the alternatives of signing in with a code or with a password.
    // Which one is active is not tracked here.
    QString otpModeLabel() const { return LoginTexts::otpModeLabel(); }
    QString passwordModeLabel() const { return LoginTexts::passwordModeLabel(); }
    QString nameLabel() const { return LoginTexts::nameLabel(); }
    QString identifierLabel() const { return LoginTexts::identifierLabel(); }
    // This is sample input rather than a label, and its digits are Latin, unlike the digits that
    // codeInstruction() and testCode() produce.
    QString identifierHint() const { return LoginTexts::identifierHint(); }
    QString passwordLabel() const { return LoginTexts::passwordLabel(); }
    QString forgotPassword() const { return LoginTexts::forgotPassword(); }
    // Three password captions exist beside the plain one because the wording differs by use: a new
    // password, an optional one, and the repetition of either.
    QString newPasswordLabel() const { return LoginTexts::newPasswordLabel(); }
    QString optionalPasswordLabel() const { return LoginTexts::optionalPasswordLabel(); }
    QString confirmPasswordLabel() const { return LoginTexts::confirmPasswordLabel(); }
    QString referralLabel() const { return LoginTexts::referralLabel(); }
    // The button captions differ by what pressing them starts: this one signs in directly, while
    // the next three announce that a code will be sent.
    QString loginButton() const { return LoginTexts::loginButton(); }
    QString registerButton() const { return LoginTexts::registerButton(); }
    QString resetButton() const { return LoginTexts::resetButton(); }
    QString sendLoginCodeButton() const { return LoginTexts::sendLoginCodeButton(); }
    // Each question is paired with a link text: this one with registerLink, and
    // haveAccountQuestion with loginLink. They are separate strings so that QML can make only the
    // link part clickable.
    QString noAccountQuestion() const { return LoginTexts::noAccountQuestion(); }
    QString registerLink() const { return LoginTexts::registerLink(); }
    QString haveAccountQuestion() const { return LoginTexts::haveAccountQuestion(); }
    QString loginLink() const { return LoginTexts::loginLink(); }
    QString editIdentifier() const { return LoginTexts::editIdentifier(); }
    // Shown without a waiting time. While a countdown is running, resendCountdown() gives the text
    // that includes the remaining time.
    QString resendCode() const { return LoginTexts::resendCode(); }
    // Both captions belong to the code step and end in signing in; this one also says that the
    // password changes.
    QString resetAndLoginButton() const { return LoginTexts::resetAndLoginButton(); }
    QString verifyAndLoginButton() const { return LoginTexts::verifyAndLoginButton(); }
    QString mfaInstructionApp() const { return LoginTexts::mfaInstructionApp(); }
    // This text and the next describe the same method before and after the message goes out.
    // SecondFactorForm::smsSent is the flag that tells the two situations apart, and QML has to
    // consult it because nothing here does.
    QString mfaInstructionSmsNotSent() const { return LoginTexts::mfaInstructionSmsNotSent(); }
    QString mfaInstructionSmsSent() const { return LoginTexts::mfaInstructionSmsSent(); }
    QString mfaInstructionRecovery() const { return LoginTexts::mfaInstructionRecovery(); }
    QString sendSms() const { return LoginTexts::sendSms(); }
    QString resendSms() const { return LoginTexts::resendSms(); }
    // Currently reads the same as mfaMethodLabel("recovery"), but comes from its own function, so
    // changing one leaves the other alone.
    QString recoveryCodeLabel() const { return LoginTexts::recoveryCodeLabel(); }
    QString confirmButton() const { return LoginTexts::confirmButton(); }
    // Joins two C++ functions into one call for QML, with the channel as a flag. For example,
    // codeInstruction(6, true) gives the email sentence with a Persian 6.
    Q_INVOKABLE QString codeInstruction(int codeLength, bool email) const
    {
        return email ? LoginTexts::codeInstructionEmail(codeLength) : LoginTexts::codeInstructionSms(codeLength);
    }
    // Takes the code as a string so that leading zeros reach the digit conversion intact. A
    // numeric argument from QML would already have lost them.
    Q_INVOKABLE QString testCode(const QString &code) const { return LoginTexts::testCode(code); }
    // A binding that passes a changing time is evaluated again at each change, so the countdown
    // text follows without a signal from this object.
    Q_INVOKABLE QString resendCountdown(const QString &timeLeft) const { return LoginTexts::resendCountdown(timeLeft); }
    // Keys without a translation come back unchanged, so a list of method buttons can call this
    // for every entry.
    Q_INVOKABLE QString mfaMethodLabel(const QString &method) const { return LoginTexts::mfaMethodLabel(method); }
};

#pragma once
#include "core/async/state_holder.h"
#include "core/auth/auth_repository.h"
#include "features/auth/second_factor_form.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <optional>

class QJSEngine;
class QQmlEngine;
class Scope;

// Sign in with a one-time code or with the password.
enum class LoginMode { otp, password };
// The visible step of the sign-in page.
enum class LoginStep { identifier, code, mfa, done };

// The sign-in flow's state. Immutable: every change is a new copy.
struct LoginFlowState {
    LoginMode mode = LoginMode::otp;
    LoginPurpose purpose = LoginPurpose::login;
    LoginStep step = LoginStep::identifier;
    QString identifier;                 // normalised, of the current attempt
    std::optional<QString> name;        // given for a registration
    std::optional<QString> password;    // the new password of a registration or reset
    int codeLength = 5;
    QString channel = QStringLiteral("sms");
    std::optional<QDateTime> resendAt;
    std::optional<QString> debugCode;   // a test server's code; development builds only
    std::optional<QString> mfaTicket;
    QStringList mfaMethods;
    QString mfaMethod = QStringLiteral("app");
    bool smsSent = false;
    bool busy = false;
    std::optional<QString> error;       // banner message of the last failure
    QMap<QString, QString> fieldErrors; // first server message per field
    std::optional<QString> captchaKey;
    std::optional<QString> captchaUrl;
    bool completed = false;

    bool identifierIsEmail() const;
    // "کد تأیید به ایمیل … ارسال شد." or "کد تأیید به شماره … پیامک شد.", by identifier.
    QString codeSentMessage() const;
    std::optional<QString> fieldError(const QString &field) const;

    bool operator==(const LoginFlowState &) const = default;
};

// The logic of the sign-in page: sign-in, registration and password reset by
// one-time code, sign-in by password, and the second factor. Every call ends in
// the state (busy, error, field errors, captcha); none throws. A call that
// answers after the flow was reset or its page closed is dropped. The typed
// password and name are forgotten when the flow completes and when the page closes.
class LoginFlowController : public StateHolder<LoginFlowState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int step READ stepValue NOTIFY stateChanged)
    Q_PROPERTY(int mode READ modeValue NOTIFY stateChanged)
    Q_PROPERTY(int purpose READ purposeValue NOTIFY stateChanged)
    Q_PROPERTY(QString identifier READ identifierText NOTIFY stateChanged)
    Q_PROPERTY(bool identifierIsEmail READ identifierIsEmail NOTIFY stateChanged)
    Q_PROPERTY(int codeLength READ codeLength NOTIFY stateChanged)
    Q_PROPERTY(QDateTime resendAt READ resendAtValue NOTIFY stateChanged)
    Q_PROPERTY(QString debugCode READ debugCodeText NOTIFY stateChanged)
    Q_PROPERTY(QString codeSentMessage READ codeSentMessage NOTIFY stateChanged)
    Q_PROPERTY(QStringList mfaMethods READ mfaMethods NOTIFY stateChanged)
    Q_PROPERTY(QString mfaMethod READ mfaMethod NOTIFY stateChanged)
    Q_PROPERTY(bool smsSent READ smsSent NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool hasFieldErrors READ hasFieldErrors NOTIFY stateChanged)
    Q_PROPERTY(QString captchaUrl READ captchaUrlText NOTIFY stateChanged)
    Q_PROPERTY(bool completed READ completed NOTIFY stateChanged)
    // The second step's form (LoginMfaStep's controller); the mfa fields of the state
    // follow it.
    Q_PROPERTY(SecondFactorForm *secondFactor READ secondFactor CONSTANT)
public:
    // showDebugCodes: whether a test server's "debug_code" is kept; the provider
    // passes isDevelopmentBuild().
    LoginFlowController(Scope &scope, bool showDebugCodes, QObject *parent = nullptr);
    // The build setting KELVARO_DEVELOPMENT_BUILD (off unless the build turns it on).
    static bool isDevelopmentBuild();

    static LoginFlowController *create(QQmlEngine *engine, QJSEngine *);
    static QString pendingReferralKey() { return QStringLiteral("pending_ref"); }

    // The initial state (the page calls it when it opens).
    LoginFlowState reset();
    void setMode(LoginMode mode);
    void setPurpose(LoginPurpose purpose);
    QCoro::Task<void> sendCode(QString identifier, std::optional<QString> name = std::nullopt,
                               std::optional<QString> password = std::nullopt,
                               std::optional<QString> referral = std::nullopt);
    QCoro::Task<void> resend();
    QCoro::Task<void> verifyCode(QString code);
    QCoro::Task<void> loginWithPassword(QString identifier, QString password);
    void selectMfaMethod(const QString &method);
    QCoro::Task<void> verifyMfa(QString code);
    QCoro::Task<void> sendMfaSms();
    // From the code or second-factor step back to the first step.
    void back();
    // The page went away: the typed password and name are forgotten and answers
    // still under way are dropped.
    void pageClosed();

    // For QML: the same operations, started without waiting.
    Q_INVOKABLE void resetFlow() { reset(); }
    Q_INVOKABLE void closePage() { pageClosed(); }
    Q_INVOKABLE void chooseMode(int mode) { setMode(LoginMode(mode)); }
    Q_INVOKABLE void choosePurpose(int purpose) { setPurpose(LoginPurpose(purpose)); }
    Q_INVOKABLE void requestCode(const QString &identifier, const QString &name, const QString &password,
                                 const QString &referral);
    Q_INVOKABLE void requestResend() { resend(); }
    Q_INVOKABLE void submitCode(const QString &code) { verifyCode(code); }
    Q_INVOKABLE void submitPassword(const QString &identifier, const QString &password)
    {
        loginWithPassword(identifier, password);
    }
    Q_INVOKABLE void chooseMfaMethod(const QString &method) { selectMfaMethod(method); }
    Q_INVOKABLE void submitMfa(const QString &code) { verifyMfa(code); }
    Q_INVOKABLE void requestMfaSms() { sendMfaSms(); }
    Q_INVOKABLE void goBack() { back(); }
    Q_INVOKABLE QString fieldError(const QString &field) const { return state().fieldError(field).value_or(QString()); }

    int stepValue() const { return int(state().step); }
    int modeValue() const { return int(state().mode); }
    int purposeValue() const { return int(state().purpose); }
    QString identifierText() const { return state().identifier; }
    bool identifierIsEmail() const { return state().identifierIsEmail(); }
    int codeLength() const { return state().codeLength; }
    QDateTime resendAtValue() const { return state().resendAt.value_or(QDateTime()); }
    QString debugCodeText() const { return state().debugCode.value_or(QString()); }
    QString codeSentMessage() const { return state().codeSentMessage(); }
    QStringList mfaMethods() const { return state().mfaMethods; }
    QString mfaMethod() const { return state().mfaMethod; }
    bool smsSent() const { return state().smsSent; }
    bool busy() const { return state().busy; }
    QString errorText() const { return state().error.value_or(QString()); }
    bool hasFieldErrors() const { return !state().fieldErrors.isEmpty(); }
    QString captchaUrlText() const { return state().captchaUrl.value_or(QString()); }
    bool completed() const { return state().completed; }
    SecondFactorForm *secondFactor() const { return m_secondFactor; }

private:
    void startOver(LoginMode mode, LoginPurpose purpose);
    // Busy, error and field errors cleared (field errors kept when asked).
    void startCall(bool keepFieldErrors = false);
    QCoro::Task<void> handleTokenResponse(TokenResponse response, quint64 generation);
    // The second step's tokens: signed in, or a failure the form shows.
    QCoro::Task<void> finishSecondStep(TokenResponse response, quint64 generation);
    // The state's mfa fields, busy and error taken from the form during the second step.
    void followSecondFactor();
    void fail(std::exception_ptr failure);
    std::optional<QString> pendingReferral() const;

    Scope &m_scope;
    SecondFactorForm *m_secondFactor;
    bool m_showDebugCodes;
    quint64 m_generation = 0;
};

// Kept for the application's life.
LoginFlowController *loginFlowProvider(Scope &scope);

#pragma once
#include "core/api/json.h"
#include "core/auth/auth_state.h"
#include "core/storage/auth_tokens.h"
#include "core/storage/device_info.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class ApiClient;
class Scope;

// What a one-time code is for; its wire name is sent as "purpose".
enum class LoginPurpose { login, registration, reset };
// "login", "register" or "reset".
QString loginPurposeName(LoginPurpose purpose);

// The answer of a code request.
struct OtpSendResult {
    std::optional<QDateTime> resendAt;
    int codeLength = 5;
    QString channel = QStringLiteral("sms");
    std::optional<QString> debugCode; // the code itself, sent only by test servers

    static OtpSendResult fromJson(const JsonValue &json);
};

// The answer of a sign-in call: the tokens and profile, or a second-factor challenge.
struct TokenResponse {
    std::optional<AuthTokens> tokens; // only when both tokens are non-empty
    std::optional<User> user;
    std::optional<Roles> roles;       // none (not the default roles) when absent
    std::optional<QString> cartToken;
    bool mfaRequired = false;
    std::optional<QString> mfaTicket;
    QStringList methods;
    bool smsSent = false;

    static TokenResponse fromJson(const JsonValue &json);
};

// One entry of the signed-in device list.
struct AppDevice {
    qint64 id = 0;
    QString name;
    QString platform;
    std::optional<QString> appVersion;
    std::optional<QDateTime> lastUsedAt;
    std::optional<QDateTime> createdAt;
    bool current = false;

    static AppDevice fromJson(const JsonValue &json);
};

// The account endpoints: the profile, sign-out, the device list and the sign-in
// calls. Holds no state; every failure reaches the caller as ApiException.
class AuthRepository : public QObject {
    Q_OBJECT
public:
    AuthRepository(ApiClient *api, DeviceInfo device, QObject *parent = nullptr);

    // A mobile number in its eleven-digit form, anything else (an e-mail address)
    // normalised, trimmed and in lower case.
    static QString normaliseIdentifier(const QString &text);

    // The profile object of "/me" (read by AuthState::fromMe).
    QCoro::Task<JsonValue> me();
    QCoro::Task<void> logout();
    QCoro::Task<QList<AppDevice>> devices();
    QCoro::Task<void> revokeDevice(qint64 id);

    QCoro::Task<OtpSendResult> sendOtp(QString identifier, std::optional<QString> name,
                                       std::optional<QString> password, LoginPurpose purpose,
                                       std::optional<QString> ref);
    QCoro::Task<TokenResponse> verifyOtp(QString code, QString identifier, std::optional<QString> name,
                                         std::optional<QString> password, LoginPurpose purpose,
                                         std::optional<QString> ref);
    QCoro::Task<TokenResponse> loginWithPassword(QString identifier, QString password);
    QCoro::Task<TokenResponse> verifyMfa(QString code, QString method, QString ticket);
    QCoro::Task<void> sendMfaSms(QString ticket);

private:
    QPointer<ApiClient> m_api;
    DeviceInfo m_device;
};

// Kept for the application's life.
AuthRepository *authRepositoryProvider(Scope &scope);

/*
 * Maps the account calls onto HTTP requests and their JSON answers onto plain values. Each network
 * method gets its ApiClient through client(), builds a body where one is needed, awaits the call,
 * and passes the data to a fromJson reader or returns it as it came. The sign-in calls are sent
 * with RequestOptions::guest(), the profile, sign-out and device calls with the default options.
 * Sign-in can take two rounds: an answer with mfaRequired carries a ticket that the caller passes
 * to sendMfaSms and verifyMfa. Nothing is remembered between calls, so applying the tokens is up
 * to the caller.
 */
#include "core/auth/auth_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_path.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"

namespace {
// Absent and empty values are treated alike: the key is left out instead of being sent as "". Text
// made only of blanks still goes out, because nothing is trimmed here.
void putWhenGiven(JsonValue &body, const char *key, const std::optional<QString> &value)
{
    if (value && !value->isEmpty())
        body[key] = value->toStdString();
}

// The QPointer turns null once the client is destroyed, so it is tested at every call. Throwing
// ApiException lets callers handle that case like any other failed request.
ApiClient &client(const QPointer<ApiClient> &api)
{
    if (!api)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *api;
}
} // namespace

QString loginPurposeName(LoginPurpose purpose)
{
    // There is no default label, so a compiler that checks switches can point out a new purpose
    // that has no name yet.
    switch (purpose) {
    case LoginPurpose::login: break;
    case LoginPurpose::registration: return QStringLiteral("register");
    case LoginPurpose::reset: return QStringLiteral("reset");
    }
    return QStringLiteral("login");
}

OtpSendResult OtpSendResult::fromJson(const JsonValue &json)
{
    OtpSendResult r;
    r.resendAt = Json::date(Json::at(json, "resend_at"));
    // The fallbacks 5 and "sms" repeat the struct's own defaults; change them together.
    r.codeLength = int(Json::integer(Json::at(json, "code_length"), 5));
    r.channel = Json::string(Json::at(json, "channel"), QStringLiteral("sms"));
    r.debugCode = Json::stringOrNull(Json::at(json, "debug_code"));
    return r;
}

TokenResponse TokenResponse::fromJson(const JsonValue &json)
{
    TokenResponse r;
    // A challenge ends the reading here: tokens, user, roles and cartToken stay unset even if the
    // answer holds them. Callers therefore have to look at mfaRequired before they look for
    // tokens.
    if (Json::boolean(Json::at(json, "mfa_required"))) {
        r.mfaRequired = true;
        r.mfaTicket = Json::stringOrNull(Json::at(json, "mfa_ticket"));
        r.methods = Json::stringList(Json::at(json, "methods"));
        r.smsSent = Json::boolean(Json::at(json, "sms_sent"));
        return r;
    }
    const AuthTokens tokens = AuthTokens::fromJson(json);
    // An answer without a valid pair is not rejected here; it comes back with tokens unset, which
    // the caller must test.
    if (tokens.isValid())
        r.tokens = tokens;
    if (const JsonValue &user = Json::at(json, "user"); user.is_object())
        r.user = User::fromJson(user);
    // Roles::fromJson would turn a missing value into the default customer roles, so the test is
    // made here to keep "not sent" distinct from "plain customer".
    if (const JsonValue &roles = Json::at(json, "roles"); roles.is_object())
        r.roles = Roles::fromJson(roles);
    r.cartToken = Json::stringOrNull(Json::at(json, "cart_token"));
    return r;
}

AppDevice AppDevice::fromJson(const JsonValue &json)
{
    AppDevice d;
    d.id = Json::integer(Json::at(json, "id"));
    // The name, the last use and the current flag are each looked up under two key names, so
    // either spelling fills the same member.
    d.name = Json::string(Json::either(json, "name", "device_name"));
    d.platform = Json::string(Json::at(json, "platform"));
    d.appVersion = Json::stringOrNull(Json::at(json, "app_version"));
    d.lastUsedAt = Json::date(Json::either(json, "last_used_at", "last_seen_at"));
    d.createdAt = Json::date(Json::at(json, "created_at"));
    d.current = Json::boolean(Json::either(json, "current", "is_current"));
    return d;
}

// The device description is taken once and sent with verifyOtp, loginWithPassword and verifyMfa; a
// later change to it is not picked up. The client is only pointed to, not owned.
AuthRepository::AuthRepository(ApiClient *api, DeviceInfo device, QObject *parent)
    : QObject(parent), m_api(api), m_device(std::move(device))
{
}

// The text is normalised and trimmed before the mobile test, so the test sees the cleaned form.
// sendOtp and verifyOtp both pass through here, which makes the two steps name the same account.
QString AuthRepository::normaliseIdentifier(const QString &text)
{
    const QString normalised = Persian::normalise(text).trimmed();
    if (Persian::isMobile(normalised))
        return Persian::normaliseMobile(normalised);
    return normalised.toLower();
}

QCoro::Task<JsonValue> AuthRepository::me()
{
    const ApiResponse response = co_await client(m_api).get(QStringLiteral("/me"));
    co_return response.dataMap();
}

QCoro::Task<void> AuthRepository::logout()
{
    co_await client(m_api).post(QStringLiteral("/auth/logout"));
}

QCoro::Task<QList<AppDevice>> AuthRepository::devices()
{
    const ApiResponse response = co_await client(m_api).get(QStringLiteral("/devices"));
    QList<AppDevice> out;
    for (const JsonValue &item : response.dataList())
        out.append(AppDevice::fromJson(item));
    co_return out;
}

QCoro::Task<void> AuthRepository::revokeDevice(qint64 id)
{
    co_await client(m_api).del(QStringLiteral("/devices/") + ApiPath::segment(id));
}

// The parameters are taken by value because the coroutine can suspend: copies live in its frame,
// while references to a caller's temporaries could dangle.
QCoro::Task<OtpSendResult> AuthRepository::sendOtp(QString identifier, std::optional<QString> name,
                                                    std::optional<QString> password, LoginPurpose purpose,
                                                    std::optional<QString> ref)
{
    JsonValue body = JsonValue::object();
    body["identifier"] = normaliseIdentifier(identifier).toStdString();
    body["purpose"] = loginPurposeName(purpose).toStdString();
    putWhenGiven(body, "name", name);
    putWhenGiven(body, "password", password);
    putWhenGiven(body, "ref", ref);
    const ApiResponse response =
        co_await client(m_api).post(QStringLiteral("/auth/otp/send"), body, RequestOptions::guest());
    co_return OtpSendResult::fromJson(response.dataMap());
}

// Name, password and ref have to be passed again, since nothing is kept from sendOtp. Unlike that
// call, this one also sends the device.
QCoro::Task<TokenResponse> AuthRepository::verifyOtp(QString code, QString identifier, std::optional<QString> name,
                                                      std::optional<QString> password, LoginPurpose purpose,
                                                      std::optional<QString> ref)
{
    JsonValue body = JsonValue::object();
    body["identifier"] = normaliseIdentifier(identifier).toStdString();
    body["code"] = Persian::digitsOnly(code).toStdString();
    body["purpose"] = loginPurposeName(purpose).toStdString();
    putWhenGiven(body, "name", name);
    putWhenGiven(body, "password", password);
    putWhenGiven(body, "ref", ref);
    body["device"] = m_device.toJson();
    const ApiResponse response =
        co_await client(m_api).post(QStringLiteral("/auth/otp/verify"), body, RequestOptions::guest());
    co_return TokenResponse::fromJson(response.dataMap());
}

QCoro::Task<TokenResponse> AuthRepository::loginWithPassword(QString identifier, QString password)
{
    JsonValue body = JsonValue::object();
    body["identifier"] = normaliseIdentifier(identifier).toStdString();
    // The password goes out exactly as given, without trimming or digit conversion, since any
    // change would alter what the server compares.
    body["password"] = password.toStdString();
    body["device"] = m_device.toJson();
    const ApiResponse response =
        co_await client(m_api).post(QStringLiteral("/auth/password"), body, RequestOptions::guest());
    co_return TokenResponse::fromJson(response.dataMap());
}

QCoro::Task<TokenResponse> AuthRepository::verifyMfa(QString code, QString method, QString ticket)
{
    JsonValue body = JsonValue::object();
    body["mfa_ticket"] = ticket.toStdString();
    body["method"] = method.toStdString();
    // The code is not cut down to digits as in verifyOtp, so other characters inside it are kept.
    body["code"] = Persian::toLatinDigits(code).trimmed().toStdString();
    body["device"] = m_device.toJson();
    const ApiResponse response =
        co_await client(m_api).post(QStringLiteral("/auth/mfa/verify"), body, RequestOptions::guest());
    co_return TokenResponse::fromJson(response.dataMap());
}

QCoro::Task<void> AuthRepository::sendMfaSms(QString ticket)
{
    JsonValue body = JsonValue::object();
    body["mfa_ticket"] = ticket.toStdString();
    co_await client(m_api).post(QStringLiteral("/auth/mfa/send-sms"), body, RequestOptions::guest());
}

AuthRepository *authRepositoryProvider(Scope &scope)
{
    return scope.kept<AuthRepository>(QStringLiteral("authRepository"), [](Scope &s) {
        return new AuthRepository(apiClientProvider(s), deviceInfoProvider(s));
    });
}

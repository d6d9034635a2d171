/*
 * Sends the two-step and invitation requests and turns their answers into the model types. Each
 * call follows one path: build the path or body, get the client through securityClient, await the
 * request and parse the answer's data. The calls are coroutines that take their arguments by
 * value, so the texts live in the coroutine's own frame while a request is under way. They share
 * only the client pointer and the device description, and no call remembers an earlier one; a page
 * that needs a code sent before it confirms must keep that order itself.
 */
#include "features/security/security_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_path.h"
#include "core/api/api_response.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"

namespace {
// The client is held by QPointer, which becomes null when the client is destroyed. Each request
// asks here first, so a client that is gone ends as a "cancelled" ApiException instead of a null
// dereference.
ApiClient &securityClient(const QPointer<ApiClient> &api)
{
    if (!api)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *api;
}

JsonValue securityCodeBody(const QString &code)
{
    JsonValue body = JsonValue::object();
    body["code"] = SecurityRepository::normaliseCode(code).toStdString();
    return body;
}

// The two values are tested differently on purpose of their content: blanks carry no meaning in a
// code, so "  " counts as not given, while a password of blanks is a password and goes out
// unchanged. When both are given, both are sent.
JsonValue codeOrPasswordBody(const std::optional<QString> &code, const std::optional<QString> &password)
{
    JsonValue body = JsonValue::object();
    if (code && !code->trimmed().isEmpty())
        body["code"] = SecurityRepository::normaliseCode(*code).toStdString();
    if (password && !password->isEmpty())
        body["password"] = password->toStdString();
    return body;
}
} // namespace

SecurityRepository::SecurityRepository(ApiClient *api, DeviceInfo device, QObject *parent)
    : QObject(parent), m_api(api), m_device(std::move(device))
{
}

QString SecurityRepository::normaliseCode(const QString &code)
{
    // The order is digits, inner blanks, then the ends: "12 34 56" and a line break gives
    // "123456". Only U+0020 is removed everywhere; a tab or line break goes at the ends but stays
    // in the middle.
    QString text = Persian::toLatinDigits(code);
    text.remove(QLatin1Char(' '));
    return text.trimmed();
}

QString SecurityRepository::invitationPath(const QString &member, const QString &token, const QString &rest)
{
    // The rest is appended after ApiPath has built the two segments, so it is not treated as a
    // segment and must bring its own leading "/", as "/accept" does.
    return ApiPath::of(QStringLiteral("/invitations/{}/{}"), {member, token}) + rest;
}

QCoro::Task<MfaStatus> SecurityRepository::mfaStatus()
{
    const ApiResponse r = co_await securityClient(m_api).get(QStringLiteral("/mfa"));
    // Here the answer's data is the status itself, whereas the calls that change a factor look for
    // it under "status" with fromAnswer.
    co_return MfaStatus::fromJson(r.dataMap());
}

QCoro::Task<MfaAppSetup> SecurityRepository::appSetup()
{
    const ApiResponse r = co_await securityClient(m_api).post(QStringLiteral("/mfa/app/setup"));
    co_return MfaAppSetup::fromJson(r.dataMap());
}

QCoro::Task<MfaConfirmResult> SecurityRepository::appConfirm(QString code)
{
    JsonValue body = securityCodeBody(code);
    const ApiResponse r = co_await securityClient(m_api).post(QStringLiteral("/mfa/app/confirm"), std::move(body));
    const JsonValue &data = r.dataMap();
    MfaConfirmResult result;
    result.recoveryCodes = mfaTextList(Json::at(data, "recovery_codes"));
    // None when the answer held no status object; the recovery codes are returned either way.
    result.status = MfaStatus::fromAnswer(data);
    co_return result;
}

// None means that the request succeeded without a status in its answer, which
// MfaStatusController::set takes as a reason to load it again. A failure arrives as an exception,
// not as none.
QCoro::Task<std::optional<MfaStatus>> SecurityRepository::appDisable(std::optional<QString> code,
                                                                     std::optional<QString> password)
{
    JsonValue body = codeOrPasswordBody(code, password);
    const ApiResponse r = co_await securityClient(m_api).post(QStringLiteral("/mfa/app/disable"), std::move(body));
    co_return MfaStatus::fromAnswer(r.dataMap());
}

QCoro::Task<QStringList> SecurityRepository::regenerateRecoveryCodes(std::optional<QString> code,
                                                                     std::optional<QString> password)
{
    JsonValue body = codeOrPasswordBody(code, password);
    const ApiResponse r =
        co_await securityClient(m_api).post(QStringLiteral("/mfa/recovery-codes/regenerate"), std::move(body));
    // An answer without a list under "recovery_codes" gives an empty list, not an exception.
    co_return mfaTextList(Json::at(r.dataMap(), "recovery_codes"));
}

// Sends no body. The answer gives the code's length and the time for a resend, which a page needs
// for its code entry.
QCoro::Task<FinCodeSent> SecurityRepository::smsSend()
{
    const ApiResponse r = co_await securityClient(m_api).post(QStringLiteral("/mfa/sms/send"));
    co_return FinCodeSent::fromJson(r.dataMap());
}

QCoro::Task<std::optional<MfaStatus>> SecurityRepository::smsEnable(QString code)
{
    JsonValue body = securityCodeBody(code);
    const ApiResponse r = co_await securityClient(m_api).post(QStringLiteral("/mfa/sms/enable"), std::move(body));
    co_return MfaStatus::fromAnswer(r.dataMap());
}

QCoro::Task<std::optional<MfaStatus>> SecurityRepository::smsDisable(QString code)
{
    JsonValue body = securityCodeBody(code);
    const ApiResponse r = co_await securityClient(m_api).post(QStringLiteral("/mfa/sms/disable"), std::move(body));
    co_return MfaStatus::fromAnswer(r.dataMap());
}

QCoro::Task<SellerInvitation> SecurityRepository::invitation(QString member, QString token)
{
    const QString path = invitationPath(member, token);
    const ApiResponse r = co_await securityClient(m_api).get(path);
    co_return SellerInvitation::fromJson(r.dataMap());
}

QCoro::Task<FinCodeSent> SecurityRepository::invitationSendCode(QString member, QString token)
{
    const QString path = invitationPath(member, token, QStringLiteral("/send-code"));
    const ApiResponse r = co_await securityClient(m_api).post(path);
    co_return FinCodeSent::fromJson(r.dataMap());
}

// The last step of an invitation, under the same path as invitation and invitationSendCode, so all
// three must be given the same member and token.
QCoro::Task<InvitationAcceptResult> SecurityRepository::acceptInvitation(QString member, QString token, QString code,
                                                                        std::optional<QString> name,
                                                                        std::optional<QString> password)
{
    const QString path = invitationPath(member, token, QStringLiteral("/accept"));
    JsonValue body = JsonValue::object();
    body["code"] = normaliseCode(code).toStdString();
    if (name && !name->trimmed().isEmpty())
        body["name"] = name->trimmed().toStdString();
    if (password && !password->isEmpty()) {
        body["password"] = password->toStdString();
        // The confirmation repeats the one password given, so a comparison of two typed entries
        // has to happen before this call.
        body["password_confirmation"] = password->toStdString();
    }
    body["device"] = m_device.toJson();
    const ApiResponse r = co_await securityClient(m_api).post(path, std::move(body));
    co_return InvitationAcceptResult::fromJson(r.dataMap());
}

SecurityRepository *securityRepositoryProvider(Scope &scope)
{
    return scope.kept<SecurityRepository>(QStringLiteral("securityRepository"), [](Scope &s) {
        return new SecurityRepository(apiClientProvider(s), deviceInfoProvider(s));
    });
}

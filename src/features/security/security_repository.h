#pragma once
// Two-step sign-in and team invitations on the web API: the signed-in account's
// factors under "/mfa" and an invitation under "/invitations/{member}/{token}" (each a
// path segment of its own through ApiPath, so a token holding "/" or ".." stays one
// segment and an empty one, "." or ".." is refused before anything is sent). Every
// code typed by the user goes out with Persian and Arabic-Indic digits made ASCII and
// without blanks; letters stay as typed. Failures are the client's ApiException,
// passed on unchanged. The repository keeps nothing but the client and the device.
#include "core/storage/device_info.h"
#include "features/security/invitation_models.h"
#include "features/security/mfa_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>

class ApiClient;
class Scope;

class SecurityRepository : public QObject {
    Q_OBJECT
public:
    SecurityRepository(ApiClient *api, DeviceInfo device, QObject *parent = nullptr);

    // ASCII digits, no blanks (U+0020), trimmed; letters and hyphens unchanged.
    static QString normaliseCode(const QString &code);
    // "/invitations/{member}/{token}" and the rest.
    static QString invitationPath(const QString &member, const QString &token, const QString &rest = QString());

    QCoro::Task<MfaStatus> mfaStatus();
    QCoro::Task<MfaAppSetup> appSetup();
    QCoro::Task<MfaConfirmResult> appConfirm(QString code);
    // "code" only when given and not blank, "password" only when given and not empty:
    // neither gives {}.
    QCoro::Task<std::optional<MfaStatus>> appDisable(std::optional<QString> code, std::optional<QString> password);
    QCoro::Task<QStringList> regenerateRecoveryCodes(std::optional<QString> code, std::optional<QString> password);
    QCoro::Task<FinCodeSent> smsSend();
    QCoro::Task<std::optional<MfaStatus>> smsEnable(QString code);
    QCoro::Task<std::optional<MfaStatus>> smsDisable(QString code);

    QCoro::Task<SellerInvitation> invitation(QString member, QString token);
    QCoro::Task<FinCodeSent> invitationSendCode(QString member, QString token);
    // The body in order: "code" (always), "name" trimmed when not blank, "password" and
    // "password_confirmation" when not empty, "device".
    QCoro::Task<InvitationAcceptResult> acceptInvitation(QString member, QString token, QString code,
                                                        std::optional<QString> name,
                                                        std::optional<QString> password);

private:
    QPointer<ApiClient> m_api;
    DeviceInfo m_device;
};

// Kept for the application's life, over the one API client.
SecurityRepository *securityRepositoryProvider(Scope &scope);

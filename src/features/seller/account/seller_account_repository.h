#pragma once
// The seller's account area on the web API: the shop's settings with its logo and
// banner, and the change requests for locked identity and bank data; the team, API
// token and webhook rows join this class beside them. One method per endpoint, no
// state besides the client; every id goes into its path through ApiPath. Failures are
// the client's ApiException, passed on unchanged. Lives as long as the application.
#include "core/api/api_response.h"
#include "features/seller/account/api_tokens.h"
#include "features/seller/account/shop_settings_models.h"
#include "features/seller/account/team_models.h"
#include "features/seller/account/webhooks.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <optional>

class ApiClient;
class Scope;

class SellerAccountRepository : public QObject {
    Q_OBJECT
public:
    explicit SellerAccountRepository(ApiClient *api, QObject *parent = nullptr);

    // ---- shop settings
    // GET "/seller/settings".
    QCoro::Task<ShopSettingsFull> settings();
    // PUT "/seller/settings" with one section's partial body: the whole settings after it.
    QCoro::Task<ShopSettingsFull> updateSettings(JsonValue body);
    // POST multipart "/seller/settings/media": "type" ("logo" or "banner") and "file";
    // the settings of data "settings", or none when the answer holds no such object.
    QCoro::Task<std::optional<ShopSettingsFull>> uploadShopMedia(QString type, QString path);

    // ---- change requests
    // GET "/seller/change-requests" with "page".
    QCoro::Task<PagedList<FinChangeRequest>> changeRequests(int page);
    // POST multipart "/seller/change-requests": the changes in their order (trimmed,
    // blank ones left out), "description" (the trimmed reason), then "document" when a
    // path is given.
    QCoro::Task<FinChangeRequest> createChangeRequest(QString reason, QString documentPath,
                                                      QList<QPair<QString, QString>> changes);
    // POST "/seller/change-requests/{id}/cancel" without a body; the answer is ignored.
    QCoro::Task<void> cancelChangeRequest(qint64 id);

    // ---- team
    // GET "/seller/team".
    QCoro::Task<FinTeam> team();
    // GET "/seller/team/roles": the roles of data with "enabled" and "max_members" of meta.
    QCoro::Task<FinTeamRoles> teamRoles();
    // POST "/seller/team/invite": the mobile as 09…, the role and the trimmed name (left
    // out when blank).
    QCoro::Task<FinTeamMember> invite(QString mobile, QString name, QString role);
    // PATCH "/seller/team/{id}" with "role" and "notify_sms", each only when given.
    QCoro::Task<FinTeamMember> updateMember(qint64 id, std::optional<QString> role, std::optional<bool> notifySms);
    // POST "/seller/team/{id}/{action}", the action one of "resend", "disable", "enable"
    // (anything else is refused here); the member of data when it is one, else none.
    QCoro::Task<std::optional<FinTeamMember>> memberAction(qint64 id, QString action);
    // DELETE "/seller/team/{id}".
    QCoro::Task<void> removeMember(qint64 id);

    // ---- API tokens
    // GET "/seller/api-tokens": the tokens of data with the settings of meta.
    QCoro::Task<FinApiTokens> apiTokens();
    // POST "/seller/api-tokens": the trimmed name, the ability keys and "expires_in_days"
    // (null for no expiry; always sent). The answer's token carries its secret text.
    QCoro::Task<FinApiToken> createApiToken(QString name, QStringList abilities, std::optional<int> expiresInDays);
    // DELETE "/seller/api-tokens/{id}".
    QCoro::Task<FinApiToken> revokeApiToken(qint64 id);

    // ---- webhooks
    // GET "/seller/webhooks": the webhooks of data with the settings of meta.
    QCoro::Task<FinWebhooks> webhooks();
    // GET "/seller/webhooks/events": the events a webhook may be sent.
    QCoro::Task<QList<FinOption>> webhookEvents();
    // POST "/seller/webhooks": the trimmed address and the event keys. The answer's
    // webhook carries its signing secret.
    QCoro::Task<FinWebhook> createWebhook(QString url, QStringList events);
    // PATCH "/seller/webhooks/{id}": the trimmed address, the event keys and "active".
    QCoro::Task<FinWebhook> updateWebhook(qint64 id, QString url, QStringList events, bool active);
    // DELETE "/seller/webhooks/{id}".
    QCoro::Task<void> deleteWebhook(qint64 id);
    // POST "/seller/webhooks/{id}/test": the test delivery.
    QCoro::Task<FinDelivery> testWebhook(qint64 id);
    // POST "/seller/webhooks/{id}/rotate": the new secret and the server's note.
    QCoro::Task<WebhookSecret> rotateWebhookSecret(qint64 id);
    // GET "/seller/webhooks/{id}/deliveries" with "page".
    QCoro::Task<PagedList<FinDelivery>> deliveries(qint64 webhookId, int page);
    // POST "/seller/deliveries/{id}/redeliver".
    QCoro::Task<FinDelivery> redeliver(qint64 deliveryId);

    // The name a local file is sent under: the part after the last "/" or "\".
    static QString uploadName(const QString &path);

private:
    QPointer<ApiClient> m_api;
};

// Kept for the application's life, over the one API client.
SellerAccountRepository *sellerAccountRepositoryProvider(Scope &scope);

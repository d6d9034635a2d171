/*
 * Carries the seller account requests to the server and turns the answers into typed models. A
 * request method builds its query, JSON body or multipart form, gets the client through
 * accountClient, awaits the call and parses the data of the answer. Nothing is cached, so callers
 * refetch or keep the returned model themselves. Once the await is over, only locals of the
 * coroutine are read, not members. The webhook calls share two helpers for their body and path.
 */
#include "features/seller/account/seller_account_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_path.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"

namespace {
// The QPointer turns null once the client is destroyed, so a late call ends as an ApiException
// coded "cancelled" instead of dereferencing null. The throw happens inside the calling coroutine,
// so the caller meets it when awaiting the task, just like a failed request.
ApiClient &accountClient(const QPointer<ApiClient> &api)
{
    if (!api)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *api;
}
} // namespace

SellerAccountRepository::SellerAccountRepository(ApiClient *api, QObject *parent) : QObject(parent), m_api(api) {}

// Both separators count and the later one wins: in "C:\a/b.png" they sit at 2 and 4, so the name
// starts at 5 and is "b.png". With neither, both searches give -1 and the whole text is kept. A
// path ending in a separator gives an empty name.
QString SellerAccountRepository::uploadName(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QCoro::Task<ShopSettingsFull> SellerAccountRepository::settings()
{
    const ApiResponse r = co_await accountClient(m_api).get(QStringLiteral("/seller/settings"));
    co_return ShopSettingsFull::fromJson(r.dataMap());
}

// The body is taken by value and moved on, so it lives in the coroutine's frame and the caller's
// copy need not outlast the await. The same holds for the text and list parameters of the other
// methods here; references could dangle once the call suspends.
QCoro::Task<ShopSettingsFull> SellerAccountRepository::updateSettings(JsonValue body)
{
    const ApiResponse r = co_await accountClient(m_api).put(QStringLiteral("/seller/settings"), std::move(body));
    co_return ShopSettingsFull::fromJson(r.dataMap());
}

QCoro::Task<std::optional<ShopSettingsFull>> SellerAccountRepository::uploadShopMedia(QString type, QString path)
{
    MultipartForm form;
    form.fields.append({QStringLiteral("type"), type});
    form.files.append(MultipartFile{QStringLiteral("file"), path, uploadName(path), QString()});
    const ApiResponse r = co_await accountClient(m_api).postMultipart(QStringLiteral("/seller/settings/media"),
                                                                     std::move(form));
    // This reference may point into r, so r has to stay alive until fromJson has read it.
    const JsonValue &settings = Json::at(r.data, "settings");
    // An answer without the settings object is still a successful upload: the empty optional tells
    // the caller that it has no fresh settings to show, while a failed upload throws.
    if (!settings.is_object())
        co_return std::nullopt;
    co_return ShopSettingsFull::fromJson(settings);
}

QCoro::Task<PagedList<FinChangeRequest>> SellerAccountRepository::changeRequests(int page)
{
    JsonValue query = JsonValue::object();
    query["page"] = page;
    const ApiResponse r = co_await accountClient(m_api).get(QStringLiteral("/seller/change-requests"), std::move(query));
    co_return r.paged<FinChangeRequest>(&FinChangeRequest::fromJson);
}

QCoro::Task<FinChangeRequest> SellerAccountRepository::createChangeRequest(QString reason, QString documentPath,
                                                                           QList<QPair<QString, QString>> changes)
{
    MultipartForm form;
    // The pairs go into the form in list order. A value of only spaces drops its whole pair, so
    // the server sees no such field rather than an empty one.
    for (const auto &[key, value] : std::as_const(changes)) {
        const QString trimmed = value.trimmed();
        if (!trimmed.isEmpty())
            form.fields.append({key, trimmed});
    }
    // Unlike the changes, the description is sent even when it trims to nothing.
    form.fields.append({QStringLiteral("description"), reason.trimmed()});
    if (!documentPath.isEmpty())
        form.files.append(MultipartFile{QStringLiteral("document"), documentPath, uploadName(documentPath), QString()});
    const ApiResponse r = co_await accountClient(m_api).postMultipart(QStringLiteral("/seller/change-requests"),
                                                                     std::move(form));
    co_return FinChangeRequest::fromJson(r.dataMap());
}

QCoro::Task<void> SellerAccountRepository::cancelChangeRequest(qint64 id)
{
    const QString path = ApiPath::of(QStringLiteral("/seller/change-requests/{}/cancel"), QStringList{QString::number(id)});
    co_await accountClient(m_api).post(path);
}

QCoro::Task<FinTeam> SellerAccountRepository::team()
{
    const ApiResponse r = co_await accountClient(m_api).get(QStringLiteral("/seller/team"));
    co_return FinTeam::fromJson(r.dataMap());
}

QCoro::Task<FinTeamRoles> SellerAccountRepository::teamRoles()
{
    const ApiResponse r = co_await accountClient(m_api).get(QStringLiteral("/seller/team/roles"));
    co_return FinTeamRoles::fromResponse(r.dataList(), r.meta);
}

QCoro::Task<FinTeamMember> SellerAccountRepository::invite(QString mobile, QString name, QString role)
{
    JsonValue body = JsonValue::object();
    body["mobile"] = Persian::normaliseMobile(mobile).toStdString();
    body["role"] = role.toStdString();
    // A blank name leaves the key out of the body altogether, so the server can tell "no name
    // given" from an empty text.
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty())
        body["name"] = trimmed.toStdString();
    const ApiResponse r = co_await accountClient(m_api).post(QStringLiteral("/seller/team/invite"), std::move(body));
    co_return FinTeamMember::fromJson(r.dataMap());
}

QCoro::Task<FinTeamMember> SellerAccountRepository::updateMember(qint64 id, std::optional<QString> role,
                                                                 std::optional<bool> notifySms)
{
    // Presence is tested, not the value: notifySms holding false is still sent as false, while an
    // empty optional leaves the key out. With neither given, the body is an empty object and the
    // request is made all the same.
    JsonValue body = JsonValue::object();
    if (role)
        body["role"] = role->toStdString();
    if (notifySms)
        body["notify_sms"] = *notifySms;
    const QString path = ApiPath::of(QStringLiteral("/seller/team/{}"), QStringList{QString::number(id)});
    const ApiResponse r = co_await accountClient(m_api).patch(path, std::move(body));
    co_return FinTeamMember::fromJson(r.dataMap());
}

QCoro::Task<std::optional<FinTeamMember>> SellerAccountRepository::memberAction(qint64 id, QString action)
{
    // The action becomes a part of the path, so it is checked against the fixed list before any
    // request goes out. A refused one surfaces as an ApiException when the task is awaited, so
    // callers handle it like a server failure.
    if (action != u"resend" && action != u"disable" && action != u"enable")
        throw ApiException::ofCode(QStringLiteral("invalid_action"));
    const QString path = ApiPath::of(QStringLiteral("/seller/team/{}/{}"), QStringList{QString::number(id), action});
    const ApiResponse r = co_await accountClient(m_api).post(path);
    // The "id" key decides whether the data is a member: an object without it, such as a bare
    // message, gives none instead of a member built from missing values.
    if (!r.data.is_object() || !r.data.contains("id"))
        co_return std::nullopt;
    co_return FinTeamMember::fromJson(r.data);
}

QCoro::Task<void> SellerAccountRepository::removeMember(qint64 id)
{
    const QString path = ApiPath::of(QStringLiteral("/seller/team/{}"), QStringList{QString::number(id)});
    co_await accountClient(m_api).del(path);
}

QCoro::Task<FinApiTokens> SellerAccountRepository::apiTokens()
{
    const ApiResponse r = co_await accountClient(m_api).get(QStringLiteral("/seller/api-tokens"));
    co_return FinApiTokens::fromResponse(r.dataList(), r.meta);
}

QCoro::Task<FinApiToken> SellerAccountRepository::createApiToken(QString name, QStringList abilities,
                                                                 std::optional<int> expiresInDays)
{
    JsonValue body = JsonValue::object();
    body["name"] = name.trimmed().toStdString();
    // Starting from an array keeps "abilities" a list even when none are chosen: it goes out as []
    // and not as null.
    JsonValue keys = JsonValue::array();
    for (const QString &a : std::as_const(abilities))
        keys.push_back(a.toStdString());
    body["abilities"] = std::move(keys);
    // Only an empty optional becomes null; a given 0 would go out as 0.
    body["expires_in_days"] = expiresInDays ? JsonValue(*expiresInDays) : JsonValue(nullptr);
    const ApiResponse r = co_await accountClient(m_api).post(QStringLiteral("/seller/api-tokens"), std::move(body));
    // The true flag is passed for creation answers only, here and in createWebhook, as those carry
    // the secret. The other parses of these models leave it out.
    co_return FinApiToken::fromJson(r.dataMap(), true);
}

// The answer is parsed into the token as it stands after the call, unlike removeMember and
// deleteWebhook, which discard theirs.
QCoro::Task<FinApiToken> SellerAccountRepository::revokeApiToken(qint64 id)
{
    const QString path = ApiPath::of(QStringLiteral("/seller/api-tokens/{}"), QStringList{QString::number(id)});
    const ApiResponse r = co_await accountClient(m_api).del(path);
    co_return FinApiToken::fromJson(r.dataMap());
}

QCoro::Task<FinWebhooks> SellerAccountRepository::webhooks()
{
    const ApiResponse r = co_await accountClient(m_api).get(QStringLiteral("/seller/webhooks"));
    co_return FinWebhooks::fromResponse(r.dataList(), r.meta);
}

QCoro::Task<QList<FinOption>> SellerAccountRepository::webhookEvents()
{
    const ApiResponse r = co_await accountClient(m_api).get(QStringLiteral("/seller/webhooks/events"));
    QList<FinOption> out;
    for (const JsonValue &entry : r.dataList())
        out.append(FinOption::fromJson(entry));
    co_return out;
}

namespace {
// Shared by create and update so that both send the address and events in the same form. No events
// gives an empty array, not a missing key.
JsonValue accountWebhookBody(const QString &url, const QStringList &events)
{
    JsonValue body = JsonValue::object();
    body["url"] = url.trimmed().toStdString();
    JsonValue keys = JsonValue::array();
    for (const QString &e : events)
        keys.push_back(e.toStdString());
    body["events"] = std::move(keys);
    return body;
}

// The tail is joined to the pattern before the id is filled in, so its slash stays part of the
// path: id 12 with "/test" gives "/seller/webhooks/12/test". The default empty tail addresses the
// webhook itself. Tails are read as Latin-1, which suits the plain literals passed here.
QString accountWebhookPath(qint64 id, const char *tail = "")
{
    return ApiPath::of(QStringLiteral("/seller/webhooks/{}") + QString::fromLatin1(tail), QStringList{QString::number(id)});
}
} // namespace

QCoro::Task<FinWebhook> SellerAccountRepository::createWebhook(QString url, QStringList events)
{
    JsonValue body = accountWebhookBody(url, events);
    const ApiResponse r = co_await accountClient(m_api).post(QStringLiteral("/seller/webhooks"), std::move(body));
    co_return FinWebhook::fromJson(r.dataMap(), true);
}

// Address, events and the active switch are sent together every time, although the request is a
// PATCH. A caller that only flips the switch must therefore pass the current address and events
// along, or it overwrites them.
QCoro::Task<FinWebhook> SellerAccountRepository::updateWebhook(qint64 id, QString url, QStringList events, bool active)
{
    JsonValue body = accountWebhookBody(url, events);
    body["active"] = active;
    const ApiResponse r = co_await accountClient(m_api).patch(accountWebhookPath(id), std::move(body));
    co_return FinWebhook::fromJson(r.dataMap());
}

QCoro::Task<void> SellerAccountRepository::deleteWebhook(qint64 id)
{
    co_await accountClient(m_api).del(accountWebhookPath(id));
}

QCoro::Task<FinDelivery> SellerAccountRepository::testWebhook(qint64 id)
{
    const ApiResponse r = co_await accountClient(m_api).post(accountWebhookPath(id, "/test"));
    co_return FinDelivery::fromJson(r.dataMap());
}

// The secret is handed back and not stored here, so the caller has to show or keep it. The notice
// is read as optional text, since the server may send none.
QCoro::Task<WebhookSecret> SellerAccountRepository::rotateWebhookSecret(qint64 id)
{
    const ApiResponse r = co_await accountClient(m_api).post(accountWebhookPath(id, "/rotate"));
    co_return WebhookSecret{Json::string(Json::at(r.data, "secret")), Json::stringOrNull(Json::at(r.data, "notice"))};
}

QCoro::Task<PagedList<FinDelivery>> SellerAccountRepository::deliveries(qint64 webhookId, int page)
{
    JsonValue query = JsonValue::object();
    query["page"] = page;
    const ApiResponse r = co_await accountClient(m_api).get(accountWebhookPath(webhookId, "/deliveries"), std::move(query));
    co_return r.paged<FinDelivery>(&FinDelivery::fromJson);
}

// Takes the id of a delivery, not of its webhook, which is why the path is built here and not by
// accountWebhookPath.
QCoro::Task<FinDelivery> SellerAccountRepository::redeliver(qint64 deliveryId)
{
    const QString path = ApiPath::of(QStringLiteral("/seller/deliveries/{}/redeliver"), QStringList{QString::number(deliveryId)});
    const ApiResponse r = co_await accountClient(m_api).post(path);
    co_return FinDelivery::fromJson(r.dataMap());
}

SellerAccountRepository *sellerAccountRepositoryProvider(Scope &scope)
{
    // The key names the one shared instance, and the factory takes the API client from the scope
    // it is handed. No parent is given to the object.
    return scope.kept<SellerAccountRepository>(QStringLiteral("sellerAccountRepository"), [](Scope &s) {
        return new SellerAccountRepository(apiClientProvider(s));
    });
}

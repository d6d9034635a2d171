/*
 * Each call builds its path, query or JSON body, awaits the client and turns the answer into a
 * model with that model's fromJson. The coroutines take their arguments by value, so the strings
 * stay alive in the coroutine frame while a request is under way. A failure travels out of the
 * co_await to the caller; just the redeemPoints overload without a key parameter catches it on the
 * way, to settle its attempt before rethrowing. That overload and pendingRedeem share
 * m_redeemKeys, the one piece of state here besides the client pointer.
 */
#include "features/customer/account/data/account_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_path.h"
#include "core/scope/scope.h"
#include "features/customer/account/data/support_repository.h"

// (Bodies and queries are built outside the coroutines: GCC mishandles braced JSON
// initialisers inside a coroutine body.)
namespace {
JsonValue text(const QString &value)
{
    return Json::fromText(value);
}

// Name, national code and newsletter always go out, even when blank. For the two optionals,
// nullopt leaves the key out, while a given but empty string still sends its key, so callers must
// choose between the two on purpose.
JsonValue profileBody(const QString &name, const QString &nationalCode, const std::optional<QString> &birthDate,
                      const std::optional<QString> &gender, bool newsletter)
{
    JsonValue body = JsonValue::object();
    body["name"] = text(name);
    body["national_code"] = text(nationalCode);
    if (birthDate)
        body["birth_date"] = text(*birthDate);
    if (gender)
        body["gender"] = text(*gender);
    body["newsletter"] = newsletter;
    return body;
}

// An empty current password counts as none and its key is left out, unlike the optionals of
// profileBody. The confirmation repeats the same argument, so a difference between two typed
// entries can't show up here and has to be caught before the call.
JsonValue passwordBody(const std::optional<QString> &current, const QString &password)
{
    JsonValue body = JsonValue::object();
    if (current && !current->isEmpty())
        body["current_password"] = text(*current);
    body["password"] = text(password);
    body["password_confirmation"] = text(password);
    return body;
}

// The two proofs are independent: both given sends both, and neither given sends an empty object.
JsonValue reauthBody(const std::optional<QString> &code, const std::optional<QString> &password)
{
    JsonValue body = JsonValue::object();
    if (password)
        body["password"] = text(*password);
    if (code)
        body["code"] = text(*code);
    return body;
}

// The channel itself is the key of the value: channel "mobile" with a code gives the keys "mobile"
// and "code". The sending step passes no code, the verifying step does.
JsonValue contactBody(const QString &channel, const QString &value, const std::optional<QString> &code)
{
    JsonValue body = JsonValue::object();
    body[channel.toStdString()] = text(value);
    if (code)
        body["code"] = text(*code);
    return body;
}

// An empty code becomes nullopt, so a caller that finds a value always has text to show.
std::optional<QString> debugCodeOf(const ApiResponse &response)
{
    const std::optional<QString> code = Json::stringOrNull(Json::at(response.dataMap(), "debug_code"));
    if (code && code->isEmpty())
        return std::nullopt;
    return code;
}

// The list starts as an explicit array, so no ids still sends "ids" as [] and the key is never
// missing. markRead depends on that for its "every notification" case.
JsonValue idsBody(const QStringList &ids)
{
    JsonValue list = JsonValue::array();
    for (const QString &id : ids)
        list.push_back(text(id));
    JsonValue body = JsonValue::object();
    body["ids"] = std::move(list);
    return body;
}

JsonValue pageQuery(int page)
{
    JsonValue query = JsonValue::object();
    query["page"] = page;
    return query;
}

// pendingRedeem reads "points" back out of the stored body, so the key must be renamed in both
// places or not at all.
JsonValue redeemBody(qint64 points)
{
    JsonValue body = JsonValue::object();
    body["points"] = points;
    return body;
}

// Both nullopt and an empty reason give an empty object.
JsonValue reasonBody(const std::optional<QString> &reason)
{
    JsonValue body = JsonValue::object();
    if (reason && !reason->isEmpty())
        body["reason"] = text(*reason);
    return body;
}

RequestOptions keyed(const QString &key)
{
    HttpHeaders headers;
    headers.append(qMakePair(QByteArray("Idempotency-Key"), key.toUtf8()));
    return RequestOptions::idempotent(headers);
}

MultipartForm avatarForm(const QString &path)
{
    MultipartForm form;
    form.files = SupportRepository::files(QStringList{path}, QStringLiteral("avatar"));
    return form;
}

// Only the id goes through ApiPath::segment. The suffix is appended as it is and must bring its
// own slash: id 7 with "/default" gives "/addresses/7/default".
QString addressPath(qint64 id, const char *suffix = "")
{
    return QStringLiteral("/addresses/") + ApiPath::segment(id) + QLatin1String(suffix);
}

// "/profile/<channel>/<step>", the channel as one path segment.
QString contactPath(const QString &channel, const char *step)
{
    return QStringLiteral("/profile/") + ApiPath::segment(channel) + QLatin1Char('/') + QLatin1String(step);
}

User userOf(const ApiResponse &response)
{
    return User::fromJson(response.dataMap());
}

// Gives a reference, either into the response or to the static empty object, so the response must
// outlive its use. The static is what keeps the fallback valid after the return. Callers can then
// parse an answer without an object as if it were {}.
const JsonValue &objectOrEmpty(const ApiResponse &response)
{
    static const JsonValue empty = JsonValue::object();
    return response.data.is_object() ? response.data : empty;
}
} // namespace

// The client is not owned. It must be alive whenever a call starts, because the methods go
// straight through the pointer.
AccountRepository::AccountRepository(ApiClient *api, QObject *parent) : QObject(parent), m_api(api) {}

QCoro::Task<User> AccountRepository::profile()
{
    co_return userOf(co_await m_api->get(QStringLiteral("/profile")));
}

QCoro::Task<User> AccountRepository::updateProfile(QString name, QString nationalCode, std::optional<QString> birthDate,
                                                   std::optional<QString> gender, bool newsletter)
{
    JsonValue body = profileBody(name, nationalCode, birthDate, gender, newsletter);
    co_return userOf(co_await m_api->patch(QStringLiteral("/profile"), std::move(body)));
}

QCoro::Task<User> AccountRepository::uploadAvatar(QString path)
{
    MultipartForm form = avatarForm(path);
    co_return userOf(co_await m_api->postMultipart(QStringLiteral("/profile/avatar"), std::move(form)));
}

QCoro::Task<User> AccountRepository::deleteAvatar()
{
    const ApiResponse response = co_await m_api->del(QStringLiteral("/profile/avatar"));
    // Null data and {} both count as "no user" and lead to a second request. If that one fails,
    // the caller gets an exception although the avatar is already deleted.
    if (response.data.is_object() && !response.data.empty())
        co_return User::fromJson(response.data);
    co_return co_await profile();
}

QCoro::Task<void> AccountRepository::changePassword(std::optional<QString> currentPassword, QString password)
{
    JsonValue body = passwordBody(currentPassword, password);
    // The answer is dropped: finishing without an exception is the only sign of success.
    co_await m_api->post(QStringLiteral("/profile/password"), std::move(body));
}

QCoro::Task<ReauthStatus> AccountRepository::reauthStatus()
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/profile/reauth"));
    co_return ReauthStatus::fromJson(objectOrEmpty(response));
}

QCoro::Task<void> AccountRepository::reauth(std::optional<QString> code, std::optional<QString> password)
{
    JsonValue body = reauthBody(code, password);
    co_await m_api->post(QStringLiteral("/profile/reauth"), std::move(body));
}

QCoro::Task<std::optional<QString>> AccountRepository::sendReauthCode()
{
    const ApiResponse response = co_await m_api->post(QStringLiteral("/profile/reauth/send"));
    co_return debugCodeOf(response);
}

QCoro::Task<std::optional<QString>> AccountRepository::sendContactCode(QString channel, QString value)
{
    const QString path = contactPath(channel, "send");
    JsonValue body = contactBody(channel, value, std::nullopt);
    const ApiResponse response = co_await m_api->post(path, std::move(body));
    co_return debugCodeOf(response);
}

// The value is sent again next to the code, so the caller has to keep what it gave sendContactCode
// until this step.
QCoro::Task<User> AccountRepository::verifyContactCode(QString channel, QString code, QString value)
{
    const QString path = contactPath(channel, "verify");
    JsonValue body = contactBody(channel, value, code);
    const ApiResponse response = co_await m_api->post(path, std::move(body));
    co_return User::fromJson(objectOrEmpty(response));
}

QCoro::Task<QList<Address>> AccountRepository::addresses()
{
    // The answer is kept in a local so that it outlives the loop; looping over the list of a
    // temporary response could leave the range dangling. The server's order is kept.
    const ApiResponse response = co_await m_api->get(QStringLiteral("/addresses"));
    QList<Address> out;
    for (const JsonValue &a : response.dataList())
        out.append(Address::fromJson(a));
    co_return out;
}

QCoro::Task<Address> AccountRepository::createAddress(JsonValue body)
{
    // The temporary response lives until the end of the full expression, so fromJson still reads
    // valid data here.
    co_return Address::fromJson((co_await m_api->post(QStringLiteral("/addresses"), std::move(body))).dataMap());
}

QCoro::Task<Address> AccountRepository::updateAddress(qint64 id, JsonValue body)
{
    const QString path = addressPath(id);
    co_return Address::fromJson((co_await m_api->patch(path, std::move(body))).dataMap());
}

QCoro::Task<void> AccountRepository::deleteAddress(qint64 id)
{
    const QString path = addressPath(id);
    co_await m_api->del(path);
}

// Nothing comes back, so a caller that shows the default marks has to read them anew with
// addresses().
QCoro::Task<void> AccountRepository::setDefaultAddress(qint64 id)
{
    const QString path = addressPath(id, "/default");
    co_await m_api->post(path);
}

QCoro::Task<QList<ProductAlert>> AccountRepository::alerts()
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/alerts"));
    QList<ProductAlert> out;
    for (const JsonValue &a : response.dataList())
        out.append(ProductAlert::fromJson(a));
    co_return out;
}

QCoro::Task<void> AccountRepository::deleteAlert(qint64 id)
{
    const QString path = QStringLiteral("/alerts/") + ApiPath::segment(id);
    co_await m_api->del(path);
}

QCoro::Task<PagedList<AppNotification>> AccountRepository::notifications(int page)
{
    JsonValue query = pageQuery(page);
    const ApiResponse response = co_await m_api->get(QStringLiteral("/notifications"), std::move(query));
    co_return response.paged<AppNotification>(&AppNotification::fromJson);
}

QCoro::Task<void> AccountRepository::markRead(QStringList ids)
{
    JsonValue body = idsBody(ids);
    co_await m_api->post(QStringLiteral("/notifications/read"), std::move(body));
}

QCoro::Task<PagedList<Review>> AccountRepository::myReviews(int page)
{
    JsonValue query = pageQuery(page);
    const ApiResponse response = co_await m_api->get(QStringLiteral("/account/reviews"), std::move(query));
    co_return response.paged<Review>(&Review::fromJson);
}

QCoro::Task<PointsInfo> AccountRepository::points()
{
    co_return PointsInfo::fromJson((co_await m_api->get(QStringLiteral("/points"))).dataMap());
}

// This overload leaves m_redeemKeys alone, so pendingRedeem knows nothing of a redemption sent
// through it.
QCoro::Task<PointsRedeemResult> AccountRepository::redeemPoints(qint64 points, QString idempotencyKey)
{
    JsonValue body = redeemBody(points);
    RequestOptions options = keyed(idempotencyKey);
    const ApiResponse response = co_await m_api->post(QStringLiteral("/points/redeem"), std::move(body), std::move(options));
    co_return PointsRedeemResult::fromJson(response.dataMap());
}

QCoro::Task<PointsRedeemResult> AccountRepository::redeemPoints(qint64 points)
{
    const QString path = QStringLiteral("/points/redeem");
    JsonValue body = redeemBody(points);
    // This has to come before the request, since the body is moved away there. The name "redeem"
    // is also the one pendingRedeem looks up.
    const IdempotencyKeys::Attempt attempt = m_redeemKeys.begin(QStringLiteral("redeem"), path, body);
    RequestOptions options = IdempotencyKeys::options(attempt);
    // The repository can go with its scope while the request is under way: there is
    // then no key left to settle.
    QPointer<AccountRepository> self(this);
    // Declared outside the try so that the answer is still there after the attempt is settled.
    std::optional<ApiResponse> response;
    try {
        response.emplace(co_await m_api->post(path, std::move(body), std::move(options)));
    } catch (...) {
        // The attempt gets the failure itself, and the bare throw then passes the same exception
        // on. The handler must stay free of co_await, which C++ forbids inside a catch block.
        if (self)
            m_redeemKeys.settle(attempt, std::current_exception());
        throw;
    }
    // Settled before the answer is parsed, so an exception from parsing can't leave an answered
    // attempt open. After this line no member is touched, which matters if the repository is gone.
    if (self)
        m_redeemKeys.settle(attempt, nullptr);
    co_return PointsRedeemResult::fromJson(response->dataMap());
}

// Looks into the body stored for the open attempt: if the answer to converting 300 points was
// lost, this gives 300, and redeemPoints(300) can repeat it.
std::optional<qint64> AccountRepository::pendingRedeem() const
{
    const std::optional<JsonValue> sent = m_redeemKeys.pendingBody(QStringLiteral("redeem"));
    if (!sent)
        return std::nullopt;
    return Json::integer(Json::at(*sent, "points"));
}

QCoro::Task<ReferralInfo> AccountRepository::referral()
{
    co_return ReferralInfo::fromJson((co_await m_api->get(QStringLiteral("/referral"))).dataMap());
}

QCoro::Task<WalletInfo> AccountRepository::wallet()
{
    co_return WalletInfo::fromJson((co_await m_api->get(QStringLiteral("/wallet"))).dataMap());
}

QCoro::Task<std::optional<QDateTime>> AccountRepository::requestDeletion(std::optional<QString> reason)
{
    JsonValue body = reasonBody(reason);
    const ApiResponse response = co_await m_api->post(QStringLiteral("/account/delete-request"), std::move(body));
    // The request has gone through at this point, so nullopt means no date was named, not that it
    // failed.
    if (!response.data.is_object())
        co_return std::nullopt;
    co_return Json::date(Json::at(response.data, "scheduled_for"));
}

// Pages should take the repository from here instead of creating one: m_redeemKeys belongs to the
// instance, and a separate one would have its own.
AccountRepository *accountRepositoryProvider(Scope &scope)
{
    return scope.kept<AccountRepository>(QStringLiteral("accountRepository"),
                                         [](Scope &s) { return new AccountRepository(apiClientProvider(s)); });
}

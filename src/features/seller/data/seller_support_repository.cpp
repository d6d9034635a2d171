/*
 * Turns calls from the support screens into HTTP requests and their answers into a count, a page
 * of items or the server's JSON. A request method builds its path and its query, JSON body or
 * form, asks supportClient for the client at the moment of sending, awaits the answer and shapes
 * it. Page requests start from the same query, and the two reply methods share one form builder.
 * The guarded client pointer is the only member state, so the calls need no order among
 * themselves; a thrown failure leaves through the awaited task.
 */
#include "features/seller/data/seller_support_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_path.h"
#include "core/scope/scope.h"

namespace {
// The reader handed to paged() where items stay as JSON: it returns each one unchanged, as a copy.
JsonValue supportItem(const JsonValue &item)
{
    return item;
}

// Returns a fresh object on each call, so a caller may add its own filters before moving it into
// the request, as questions() does.
JsonValue sellerSupportPageQuery(int page)
{
    JsonValue q = JsonValue::object();
    q["page"] = page;
    return q;
}

// The pointer turns null once the client is destroyed, and the call then fails with code
// "cancelled" instead of reaching a dead object. The callers are coroutines, so the exception is
// stored in their task and appears where that task is awaited.
ApiClient &supportClient(const QPointer<ApiClient> &api)
{
    if (!api)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *api;
}

// A reply form: the text fields, then one "attachments[]" part per file, each named
// by the last part of its path.
MultipartForm replyForm(const QList<QPair<QString, QString>> &fields, const QStringList &files)
{
    MultipartForm form;
    form.fields = fields;
    for (const QString &path : files) {
        MultipartFile file;
        file.field = QStringLiteral("attachments[]");
        file.path = path;
        // Section -1 is the text after the last slash: "/tmp/scan.pdf" gives "scan.pdf", and a
        // path without a slash is used whole.
        file.fileName = path.section(QLatin1Char('/'), -1);
        form.files.append(file);
    }
    return form;
}
} // namespace

SellerSupportRepository::SellerSupportRepository(ApiClient *api, QObject *parent) : QObject(parent), m_api(api) {}

qint64 SellerSupportRepository::countOf(const JsonValue &data)
{
    if (!data.is_object())
        return Json::integer(data);
    // The order of the keys decides, and zero counts as an answer: {"count": 0, "unread": 4} gives
    // 0, while {"count": null, "unread": 4} gives 4.
    for (const char *key : {"count", "unread", "unread_count"}) {
        const JsonValue &value = Json::at(data, key);
        if (!value.is_null())
            return Json::integer(value);
    }
    // An object with none of the three keys filled counts as nothing unread.
    return 0;
}

QCoro::Task<qint64> SellerSupportRepository::unreadCount()
{
    const ApiResponse r = co_await supportClient(m_api).get(QStringLiteral("/seller/notifications/unread-count"));
    co_return countOf(r.data);
}

QCoro::Task<PagedList<SellerNotification>> SellerSupportRepository::notifications(int page)
{
    JsonValue query = sellerSupportPageQuery(page);
    const ApiResponse r = co_await supportClient(m_api).get(QStringLiteral("/seller/notifications"), std::move(query));
    co_return r.paged<SellerNotification>(&SellerNotification::fromJson);
}

QCoro::Task<void> SellerSupportRepository::markRead(QStringList ids)
{
    // Created as an array before the loop, so that no ids are sent as "ids": [], the form that
    // asks for every notification.
    JsonValue list = JsonValue::array();
    for (const QString &id : ids)
        list.push_back(id.toStdString());
    JsonValue body = JsonValue::object();
    body["ids"] = std::move(list);
    co_await supportClient(m_api).post(QStringLiteral("/seller/notifications/read"), std::move(body));
}

QCoro::Task<PagedList<JsonValue>> SellerSupportRepository::questions(bool unanswered, int page)
{
    JsonValue q = sellerSupportPageQuery(page);
    // Sent for false as well as true, so the filter is stated in each request.
    q["unanswered"] = unanswered;
    const ApiResponse r = co_await supportClient(m_api).get(QStringLiteral("/seller/questions"), std::move(q));
    co_return r.paged<JsonValue>(supportItem);
}

QCoro::Task<std::optional<JsonValue>> SellerSupportRepository::answerQuestion(qint64 id, QString body)
{
    JsonValue payload = JsonValue::object();
    payload["body"] = body.toStdString();
    const QString path = QStringLiteral("/seller/questions/") + ApiPath::segment(id) + QStringLiteral("/answer");
    const ApiResponse r = co_await supportClient(m_api).post(path, std::move(payload));
    // An empty result still means that the request went through; a refused or failed one throws at
    // the await above.
    if (!r.data.is_object())
        co_return std::nullopt;
    co_return r.data;
}

QCoro::Task<PagedList<JsonValue>> SellerSupportRepository::returns(int page)
{
    JsonValue query = sellerSupportPageQuery(page);
    const ApiResponse r = co_await supportClient(m_api).get(QStringLiteral("/seller/returns"), std::move(query));
    co_return r.paged<JsonValue>(supportItem);
}

QCoro::Task<JsonValue> SellerSupportRepository::returnDetail(qint64 id)
{
    const QString path = QStringLiteral("/seller/returns/") + ApiPath::segment(id);
    const ApiResponse r = co_await supportClient(m_api).get(path);
    co_return r.dataMap();
}

QCoro::Task<JsonValue> SellerSupportRepository::returnAction(qint64 id, QString action, QString note)
{
    // With an empty note the body stays an empty object and is posted all the same, just without
    // the "note" key.
    JsonValue body = JsonValue::object();
    if (!note.isEmpty())
        body["note"] = note.toStdString();
    // The placeholders are filled from left to right: id 12 with action "a" gives
    // "/seller/returns/12/a".
    const QString path = ApiPath::of(QStringLiteral("/seller/returns/{}/{}"), {QString::number(id), action});
    const ApiResponse r = co_await supportClient(m_api).post(path, std::move(body));
    co_return r.dataMap();
}

QCoro::Task<PagedList<JsonValue>> SellerSupportRepository::tickets(int page)
{
    JsonValue query = sellerSupportPageQuery(page);
    const ApiResponse r = co_await supportClient(m_api).get(QStringLiteral("/seller/tickets"), std::move(query));
    co_return r.paged<JsonValue>(supportItem);
}

QCoro::Task<JsonValue> SellerSupportRepository::ticket(QString number)
{
    const QString path = QStringLiteral("/seller/tickets/") + ApiPath::segment(number);
    const ApiResponse r = co_await supportClient(m_api).get(path);
    co_return r.dataMap();
}

// The arguments are taken by value because the coroutine outlives the caller's expression while it
// waits; its frame holds its own copies of the text and the paths.
QCoro::Task<JsonValue> SellerSupportRepository::replyTicket(QString number, QString message, QStringList files)
{
    const QString path = ApiPath::of(QStringLiteral("/seller/tickets/{}/reply"), {number});
    MultipartForm form = replyForm({{QStringLiteral("message"), message}, {QStringLiteral("body"), message}}, files);
    const ApiResponse r = co_await supportClient(m_api).postMultipart(path, std::move(form));
    co_return r.dataMap();
}

QCoro::Task<JsonValue> SellerSupportRepository::ticketAction(QString number, QString action)
{
    const QString path = ApiPath::of(QStringLiteral("/seller/tickets/{}/{}"), {number, action});
    const ApiResponse r = co_await supportClient(m_api).post(path);
    co_return r.dataMap();
}

QCoro::Task<PagedList<JsonValue>> SellerSupportRepository::disputes(int page)
{
    JsonValue query = sellerSupportPageQuery(page);
    const ApiResponse r = co_await supportClient(m_api).get(QStringLiteral("/seller/disputes"), std::move(query));
    co_return r.paged<JsonValue>(supportItem);
}

QCoro::Task<JsonValue> SellerSupportRepository::dispute(QString number)
{
    const QString path = QStringLiteral("/seller/disputes/") + ApiPath::segment(number);
    const ApiResponse r = co_await supportClient(m_api).get(path);
    co_return r.dataMap();
}

QCoro::Task<JsonValue> SellerSupportRepository::replyDispute(QString number, QString body, QStringList files)
{
    const QString path = ApiPath::of(QStringLiteral("/seller/disputes/{}/reply"), {number});
    // Unlike a ticket reply, the text goes under "body" alone.
    MultipartForm form = replyForm({{QStringLiteral("body"), body}}, files);
    const ApiResponse r = co_await supportClient(m_api).postMultipart(path, std::move(form));
    co_return r.dataMap();
}

QCoro::Task<JsonValue> SellerSupportRepository::team()
{
    const ApiResponse r = co_await supportClient(m_api).get(QStringLiteral("/seller/team"));
    // An object is passed on as it came, even one without "members".
    if (r.data.is_object())
        co_return r.data;
    JsonValue team = JsonValue::object();
    // Callers get an object in either case: a list becomes its "members", and null or a plain
    // value becomes an empty list.
    team["members"] = r.data.is_array() ? r.data : JsonValue::array();
    co_return team;
}

QCoro::Task<JsonValue> SellerSupportRepository::settings()
{
    const ApiResponse r = co_await supportClient(m_api).get(QStringLiteral("/seller/settings"));
    co_return r.data.is_object() ? r.data : JsonValue::object();
}

QCoro::Task<JsonValue> SellerSupportRepository::updateSettings(JsonValue settings)
{
    // Copied before the move into the request below, since the moved-from value can no longer be
    // relied on when the answer turns out to hold no object.
    JsonValue sent = settings;
    const ApiResponse r = co_await supportClient(m_api).put(QStringLiteral("/seller/settings"), std::move(settings));
    co_return r.data.is_object() ? r.data : sent;
}

SellerSupportRepository *sellerSupportRepositoryProvider(Scope &scope)
{
    // The text is the key under which the scope keeps the one instance; the function builds it
    // over the scope's API client.
    return scope.kept<SellerSupportRepository>(QStringLiteral("sellerSupportRepository"),
                                               [](Scope &s) { return new SellerSupportRepository(apiClientProvider(s)); });
}

/*
 * Turns each support action into one HTTP request and reads the answer back into a Ticket,
 * ReturnRequest or Dispute. The helpers in the unnamed namespace build the path, query, form or
 * JSON body; the coroutines then hand these to ApiClient, await the response and parse its data.
 * Forms are complete before the request starts, so an unreadable picture ends the call with
 * nothing sent. The repository keeps no state between calls besides the client pointer, so each
 * answer is the only source of the new status.
 */
#include "features/customer/account/data/support_repository.h"

#include "core/api/api_path.h"
#include "core/scope/scope.h"

#include <QFile>
#include <QMimeDatabase>
#include <stdexcept>

namespace {
// Shared by ticket, reply and dispute forms; return photos go under their own name in returnForm.
const QString kAttachments = QStringLiteral("attachments[]");

JsonValue supportPageQuery(int page)
{
    JsonValue query = JsonValue::object();
    query["page"] = page;
    return query;
}

// Only the number passes through ApiPath::segment; base and suffix go in as written, so they must
// be literal path text with their own slashes. With "/tickets/", a number 12 and "/reply" the
// result is "/tickets/12/reply", provided segment leaves plain digits as they are.
QString numbered(const char *base, const QString &number, const char *suffix = "")
{
    return QLatin1String(base) + ApiPath::segment(number) + QLatin1String(suffix);
}

// The four texts are sent even when empty, while order and seller are left out when not given.
// Throws through SupportRepository::files if an attachment cannot be opened.
MultipartForm ticketForm(const QString &subject, const QString &department, const QString &priority,
                         const QString &message, const std::optional<QString> &orderNumber,
                         const std::optional<qint64> &sellerId, const QStringList &attachments)
{
    MultipartForm form;
    form.fields = {{QStringLiteral("subject"), subject},
                   {QStringLiteral("department"), department},
                   {QStringLiteral("priority"), priority},
                   {QStringLiteral("message"), message}};
    // An empty order number counts as none, so the field never arrives blank.
    if (orderNumber && !orderNumber->isEmpty())
        form.fields.append({QStringLiteral("order"), *orderNumber});
    // Presence alone decides here: a seller id of 0 would still be sent.
    if (sellerId)
        form.fields.append({QStringLiteral("seller_id"), QString::number(*sellerId)});
    form.files = SupportRepository::files(attachments, kAttachments);
    return form;
}

// The field name varies because ticket replies send their text as "message" and dispute replies as
// "body".
MultipartForm textForm(const char *field, const QString &text, const QStringList &attachments)
{
    MultipartForm form;
    form.fields.append({QString::fromLatin1(field), text});
    form.files = SupportRepository::files(attachments, kAttachments);
    return form;
}

// An empty description is dropped, but quantity and reason are sent as given, with no range check
// here.
MultipartForm returnForm(qint64 itemId, int quantity, const QString &reason, const QString &description,
                         const QStringList &photos)
{
    MultipartForm form;
    form.fields = {{QStringLiteral("order_item_id"), QString::number(itemId)},
                   {QStringLiteral("quantity"), QString::number(quantity)},
                   {QStringLiteral("reason"), reason}};
    if (!description.isEmpty())
        form.fields.append({QStringLiteral("description"), description});
    form.files = SupportRepository::files(photos, QStringLiteral("photos[]"));
    return form;
}

// Unlike returnForm, this sends the description even when it is empty.
MultipartForm disputeForm(const QString &reason, const QString &description, const QStringList &attachments)
{
    MultipartForm form;
    form.fields = {{QStringLiteral("reason"), reason}, {QStringLiteral("description"), description}};
    form.files = SupportRepository::files(attachments, kAttachments);
    return form;
}

// An empty note gives an empty JSON object rather than a "note" key with a blank value.
JsonValue noteBody(const QString &note)
{
    JsonValue body = JsonValue::object();
    if (!note.isEmpty())
        body["note"] = note.toStdString();
    return body;
}

Ticket ticketOf(const ApiResponse &response)
{
    return Ticket::fromJson(response.dataMap());
}

Dispute disputeOf(const ApiResponse &response)
{
    return Dispute::fromJson(response.dataMap());
}
} // namespace

SupportRepository::SupportRepository(ApiClient *api, QObject *parent) : QObject(parent), m_api(api) {}

// Opening each file only proves that it can be read: no content is loaded, and the part carries
// the path instead. The file must therefore stay in place until the request has been sent. QFile
// closes itself at the end of each round.
QList<MultipartFile> SupportRepository::files(const QStringList &paths, const QString &field)
{
    // Static, so that the MIME database object is built once and reused by later calls.
    static const QMimeDatabase mimes;
    QList<MultipartFile> parts;
    for (const QString &path : paths) {
        QFile file(path);
        // The first unreadable path aborts the whole list. Inside the coroutines that build forms,
        // the exception reaches whoever awaits the task.
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read " + path + " (" + file.errorString() + ")").toStdString());
        MultipartFile part;
        part.field = field;
        part.path = path;
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        // For "/tmp/a.jpg" the last slash is at 4, so the name is "a.jpg"; a path without a slash
        // is used whole.
        part.fileName = slash < 0 ? path : path.mid(slash + 1);
        part.mimeType = mimes.mimeTypeForFile(path).name();
        parts.append(part);
    }
    return parts;
}

// The page number goes out unchanged as the "page" query value; tickets, returns and disputes
// share this pattern and differ in path and record type.
QCoro::Task<PagedList<Ticket>> SupportRepository::tickets(int page)
{
    JsonValue query = supportPageQuery(page);
    const ApiResponse response = co_await m_api->get(QStringLiteral("/tickets"), std::move(query));
    co_return response.paged<Ticket>(&Ticket::fromJson);
}

QCoro::Task<Ticket> SupportRepository::ticket(QString number)
{
    const QString path = numbered("/tickets/", number);
    co_return ticketOf(co_await m_api->get(path));
}

// Parameters are taken by value, as in the other coroutines here, because the coroutine may
// outlive the caller's arguments while it is suspended.
QCoro::Task<Ticket> SupportRepository::createTicket(QString subject, QString department, QString priority,
                                                    QString message, std::optional<QString> orderNumber,
                                                    std::optional<qint64> sellerId, QStringList attachments)
{
    MultipartForm form = ticketForm(subject, department, priority, message, orderNumber, sellerId, attachments);
    co_return ticketOf(co_await m_api->postMultipart(QStringLiteral("/tickets"), std::move(form)));
}

// The answer is parsed as the whole ticket, so a caller can replace its old copy with the result.
QCoro::Task<Ticket> SupportRepository::reply(QString number, QString message, QStringList attachments)
{
    const QString path = numbered("/tickets/", number, "/reply");
    MultipartForm form = textForm("message", message, attachments);
    co_return ticketOf(co_await m_api->postMultipart(path, std::move(form)));
}

// Posts without a body; the path alone names the action, as it does in reopen and closeDispute.
QCoro::Task<Ticket> SupportRepository::close(QString number)
{
    const QString path = numbered("/tickets/", number, "/close");
    co_return ticketOf(co_await m_api->post(path));
}

QCoro::Task<Ticket> SupportRepository::reopen(QString number)
{
    const QString path = numbered("/tickets/", number, "/reopen");
    co_return ticketOf(co_await m_api->post(path));
}

QCoro::Task<PagedList<ReturnRequest>> SupportRepository::returns(int page)
{
    JsonValue query = supportPageQuery(page);
    const ApiResponse response = co_await m_api->get(QStringLiteral("/returns"), std::move(query));
    co_return response.paged<ReturnRequest>(&ReturnRequest::fromJson);
}

// The return is created beneath its order, so orderNumber goes into the path while the item and
// quantity travel in the form.
QCoro::Task<ReturnRequest> SupportRepository::createReturn(QString orderNumber, qint64 orderItemId, int quantity,
                                                           QString reason, QString description, QStringList photos)
{
    const QString path = numbered("/orders/", orderNumber, "/returns");
    MultipartForm form = returnForm(orderItemId, quantity, reason, description, photos);
    const ApiResponse response = co_await m_api->postMultipart(path, std::move(form));
    co_return ReturnRequest::fromJson(response.dataMap());
}

// The answer is not parsed, so a caller that needs the new state of the return must load it again.
QCoro::Task<void> SupportRepository::escalate(QString number, QString note)
{
    const QString path = numbered("/returns/", number, "/escalate");
    JsonValue body = noteBody(note);
    co_await m_api->post(path, std::move(body));
}

QCoro::Task<PagedList<Dispute>> SupportRepository::disputes(int page)
{
    JsonValue query = supportPageQuery(page);
    const ApiResponse response = co_await m_api->get(QStringLiteral("/disputes"), std::move(query));
    co_return response.paged<Dispute>(&Dispute::fromJson);
}

QCoro::Task<Dispute> SupportRepository::dispute(QString number)
{
    const QString path = numbered("/disputes/", number);
    co_return disputeOf(co_await m_api->get(path));
}

// A dispute belongs to one parcel of an order. Both numbers pass through ApiPath::segment
// separately, giving "/orders/{order}/parcels/{parcel}/disputes".
QCoro::Task<Dispute> SupportRepository::openDispute(QString orderNumber, QString parcelNumber, QString reason,
                                                    QString description, QStringList attachments)
{
    const QString path = numbered("/orders/", orderNumber, "/parcels/") + ApiPath::segment(parcelNumber)
        + QStringLiteral("/disputes");
    MultipartForm form = disputeForm(reason, description, attachments);
    co_return disputeOf(co_await m_api->postMultipart(path, std::move(form)));
}

// The text goes under "body" here, not "message" as in reply.
QCoro::Task<Dispute> SupportRepository::replyDispute(QString number, QString message, QStringList attachments)
{
    const QString path = numbered("/disputes/", number, "/reply");
    MultipartForm form = textForm("body", message, attachments);
    co_return disputeOf(co_await m_api->postMultipart(path, std::move(form)));
}

QCoro::Task<Dispute> SupportRepository::closeDispute(QString number)
{
    const QString path = numbered("/disputes/", number, "/close");
    co_return disputeOf(co_await m_api->post(path));
}

// The lambda builds the repository without a QObject parent and takes its client from the scope it
// is given. The string is the key under which the scope keeps it, so it must not be shared with
// another kind of object.
SupportRepository *supportRepositoryProvider(Scope &scope)
{
    return scope.kept<SupportRepository>(QStringLiteral("supportRepository"),
                                         [](Scope &s) { return new SupportRepository(apiClientProvider(s)); });
}

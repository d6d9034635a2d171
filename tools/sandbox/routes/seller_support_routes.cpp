// The sample shop's support queues: customers' tickets with their threads, disputes
// about its parcels, return requests with their decisions and the customers'
// questions on its products. Pictures of replies are multipart parts kept on this
// server. Only an account with a shop is answered, for the shop of its membership;
// the sample seller (09120000002) starts with a history of each kind (the sample
// shop's queues), any other shop with empty queues.
#include "../account/sandbox_account.h"
#include "../sandbox_server.h"
#include "../sandbox_text.h"
#include "../seller/sandbox_seller.h"

using namespace SandboxAnswers;

namespace {
using SandboxText::s;

// File parts are skipped even when their name matches, and the first text part wins. A missing
// field gives a null QString, which isEmpty() treats like an empty one, so sellerReply needs no
// separate check for absence.
QString fieldOf(const QList<SandboxPart> &parts, const char *name)
{
    for (const SandboxPart &p : parts)
        if (!p.isFile && p.name == QLatin1String(name))
            return QString::fromUtf8(p.content);
    return QString();
}

// The stored flags are what the reply and action routes check later, so they must be rebuilt after
// every change of status. Only "closed" matters here: an open and an answered ticket both allow
// "reply" and "close" but not "reopen".
void setTicketActions(SandboxJson &ticket)
{
    const bool closed = ticket["status"] == "closed";
    ticket["actions"] = {{"reply", !closed}, {"close", !closed}, {"reopen", closed}};
}

// Keeps the four things that depend on the status in step: the status, its label, its colour and
// the allowed actions. A status other than "closed" or "answered" gets the label and colour of an
// open ticket, so a new status needs its own branch here.
void setTicketStatus(SandboxJson &ticket, const char *status)
{
    // Wrapped in QLatin1String because comparing two const char pointers with == would compare
    // addresses, not text.
    const bool closed = QLatin1String(status) == QLatin1String("closed");
    ticket["status"] = status;
    ticket["status_label"] = closed ? "بسته شده" : (QLatin1String(status) == QLatin1String("answered") ? "پاسخ داده شده" : "باز");
    ticket["status_color"] = closed ? "gray" : (QLatin1String(status) == QLatin1String("answered") ? "success" : "info");
    setTicketActions(ticket);
}

// Takes minutes while isoAgo is given seconds: 90 minutes become isoAgo(5400), and 0 means now.
// Without a note the step still carries "note" as null, so its shape does not change.
SandboxJson history(const char *label, qint64 minutesAgo, const char *note = nullptr)
{
    return {{"label", label}, {"note", note ? SandboxJson(note) : SandboxJson(nullptr)}, {"at", isoAgo(minutesAgo * 60)}};
}

// The queues of the request's shop; null (with the refusal to send) for a guest or an
// account without a shop.
SandboxJson *supportOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal)
{
    const std::string owner = SandboxSeller::shopOf(server, request, refusal);
    if (owner.empty())
        return nullptr;
    return &SandboxSeller::support(server, owner);
}

// Returns a pointer into the list, so what a route writes through it changes the server's state;
// adding to or replacing the list would make it invalid. The type of the value counts as well:
// ticket and dispute numbers are looked up as strings, return and question ids as integers, and
// the string "5" does not equal the number 5.
SandboxJson *byKey(SandboxJson &list, const char *key, const SandboxJson &value)
{
    for (auto &item : list)
        if (item[key] == value)
            return &item;
    return nullptr;
}

// The list rows: records without their threads.
SandboxJson withoutMessages(const SandboxJson &list)
{
    SandboxJson rows = SandboxJson::array();
    // Each row is taken by value on purpose: erasing "messages" from a reference would delete the
    // stored thread.
    for (SandboxJson row : list) {
        row.erase("messages");
        rows.push_back(std::move(row));
    }
    return rows;
}

// One more than the highest id, not the count, so a thread with ids 3 and 7 continues with 8 and
// an empty one starts at 1. The record is const, so indexing cannot create "messages"; the key
// must already be there.
int nextMessageId(const SandboxJson &record)
{
    int id = 0;
    for (const auto &m : record["messages"])
        id = std::max(id, m.value("id", 0));
    return id + 1;
}

// A reply of the shop: the text and the pictures of a multipart body; none when both are empty.
std::optional<SandboxJson> sellerReply(SandboxServer &server, const SandboxRequest &request, const SandboxJson &record,
                                       const char *textField)
{
    const QList<SandboxPart> parts = sandboxMultipart(request);
    const SandboxJson attachments = SandboxAccount::of(server).attachmentsOf(parts, QStringLiteral("attachments[]"));
    // Trimmed before the test, so a text of blanks alone counts as empty. Such a text still passes
    // if a picture came with it, and the reply then has an empty "body".
    const QString text = fieldOf(parts, textField).trimmed();
    if (text.isEmpty() && attachments.empty())
        return std::nullopt;
    // Signed by whoever of the shop wrote it.
    const QString author = SandboxAccount::of(server).accountOf(request);
    // Only builds the reply. The calling route appends it, and must do so before another reply is
    // built for the same record, because the id is computed from the messages already stored.
    return SandboxJson{{"id", nextMessageId(record)},
                       {"body", s(text)},
                       {"is_seller", true},
                       {"author_name", SandboxAccount::of(server).profileOf(author).value("name", "")},
                       {"attachments", attachments},
                       {"created_at", isoAgo(0)}};
}

// The shared answer of both reply routes when sellerReply gives nothing; nothing has been appended
// to the thread at that point.
SandboxResponse emptyReply()
{
    return invalid({{"body", {"متن پاسخ یا تصویر را وارد کنید."}}});
}

// Moves a return to its new status and records the step in "histories". It leaves "actions" alone,
// so each caller has to set the decisions that remain possible straight afterwards.
void setReturnStatus(SandboxJson &r, const char *status, const char *historyLabel, const QString &note)
{
    r["status"] = status;
    // The label and colour belong to the status just replaced; leaving them would show the old
    // state beside the new one.
    r.erase("status_label");
    r.erase("status_color");
    SandboxJson step = history(historyLabel, 0, nullptr);
    // An empty note changes nothing already stored: if approval came with a note and the receipt
    // has none, "seller_note" keeps the approval's text while the new history step has a null
    // note.
    if (!note.isEmpty()) {
        step["note"] = s(note);
        r["seller_note"] = s(note);
    }
    r["histories"].push_back(step);
}
} // namespace

static void installSellerSupportRoutes(SandboxServer &server)
{
    // --- tickets ---
    server.route("GET", QStringLiteral("/seller/tickets"), [&server](const SandboxRequest &request) {
        // Filled by supportOf only when it returns null, so it is sent only on that path. The
        // other routes below follow the same pattern.
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        return data ? page(request, withoutMessages((*data)["tickets"]), 10) : refusal;
    });

    server.route("GET", QStringLiteral("/seller/tickets/{number}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        // The number comes from the path as text and is looked up only within this shop's own
        // tickets, so another shop's number answers like one that does not exist.
        SandboxJson *ticket = byKey((*data)["tickets"], "number", s(request.param(0)));
        return ticket ? SandboxResponse::envelope(*ticket) : notFound(QStringLiteral("تیکت پیدا نشد."));
    });

    // Before the reply: a later route wins, so "reply" is not taken for an action.
    server.route("POST", QStringLiteral("/seller/tickets/{number}/{action}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        SandboxJson *ticket = byKey((*data)["tickets"], "number", s(request.param(0)));
        if (!ticket)
            return notFound(QStringLiteral("تیکت پیدا نشد."));
        const QString action = request.param(1);
        // Checked before the flags so that an unknown word gives 404, while a known action that
        // the ticket's state forbids gives 422.
        if (action != u"close" && action != u"reopen")
            return notFound(QStringLiteral("این کار شناخته نیست."));
        // Reads the flag left by setTicketActions: closing a closed ticket or reopening one that
        // is not closed is refused. A missing flag counts as false.
        if (!(*ticket)["actions"].value(s(action), false))
            return SandboxResponse::error(422, QStringLiteral("not_allowed"), QStringLiteral("این کار برای این تیکت ممکن نیست."));
        // Only two actions get this far, so whatever is not "close" is "reopen". A reopened ticket
        // becomes "open" even if it was "answered" before it was closed.
        setTicketStatus(*ticket, action == u"close" ? "closed" : "open");
        (*ticket)["updated_at"] = isoAgo(0);
        return SandboxResponse::envelope(*ticket);
    });

    server.route("POST", QStringLiteral("/seller/tickets/{number}/reply"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        SandboxJson *ticket = byKey((*data)["tickets"], "number", s(request.param(0)));
        if (!ticket)
            return notFound(QStringLiteral("تیکت پیدا نشد."));
        if (!(*ticket)["actions"].value("reply", false))
            return SandboxResponse::error(422, QStringLiteral("ticket_closed"), QStringLiteral("این تیکت بسته شده است."));
        // Tickets carry the text in the field "message", disputes in "body". The reply is built
        // before the ticket is touched, so an empty one leaves the thread, time and status as they
        // were.
        const auto reply = sellerReply(server, request, *ticket, "message");
        if (!reply)
            return emptyReply();
        (*ticket)["messages"].push_back(*reply);
        (*ticket)["updated_at"] = isoAgo(0);
        // Done for each reply. An answered ticket keeps its "reply" flag, so the shop can write
        // several times in a row.
        setTicketStatus(*ticket, "answered");
        return SandboxResponse::envelope(*ticket);
    });

    // --- disputes ---
    server.route("GET", QStringLiteral("/seller/disputes"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        return data ? page(request, withoutMessages((*data)["disputes"]), 10) : refusal;
    });

    server.route("GET", QStringLiteral("/seller/disputes/{number}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        SandboxJson *dispute = byKey((*data)["disputes"], "number", s(request.param(0)));
        return dispute ? SandboxResponse::envelope(*dispute) : notFound(QStringLiteral("پرونده داوری پیدا نشد."));
    });

    server.route("POST", QStringLiteral("/seller/disputes/{number}/reply"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        SandboxJson *dispute = byKey((*data)["disputes"], "number", s(request.param(0)));
        if (!dispute)
            return notFound(QStringLiteral("پرونده داوری پیدا نشد."));
        // Disputes are judged by their status directly, not by an "actions" map as tickets and
        // returns are. Both final states end the thread.
        const bool closed = (*dispute)["status"] == "closed" || (*dispute)["status"] == "resolved";
        if (closed)
            return SandboxResponse::error(422, QStringLiteral("dispute_closed"), QStringLiteral("این پرونده بسته شده است."));
        const auto reply = sellerReply(server, request, *dispute, "body");
        if (!reply)
            return emptyReply();
        (*dispute)["messages"].push_back(*reply);
        return SandboxResponse::envelope(*dispute);
    });

    // --- returns ---
    server.route("GET", QStringLiteral("/seller/returns"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        return data ? page(request, (*data)["returns"], 10) : refusal;
    });

    server.route("GET", QStringLiteral("/seller/returns/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        // toInt() gives 0 for text that is not a number, so such a path ends in the 404 unless a
        // return has the id 0.
        SandboxJson *found = byKey((*data)["returns"], "id", request.param(0).toInt());
        return found ? SandboxResponse::envelope(*found) : notFound(QStringLiteral("درخواست مرجوعی پیدا نشد."));
    });

    // The decisions form a one-way path: approve leads to receive, while reject and receive end
    // it. Each branch replaces "actions" as a whole, so a repeated decision finds no flag and is
    // refused.
    server.route("POST", QStringLiteral("/seller/returns/{id}/{action}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        SandboxJson *found = byKey((*data)["returns"], "id", request.param(0).toInt());
        if (!found)
            return notFound(QStringLiteral("درخواست مرجوعی پیدا نشد."));
        SandboxJson &r = *found;
        const QString action = request.param(1);
        if (action != u"approve" && action != u"reject" && action != u"receive")
            return notFound(QStringLiteral("این کار شناخته نیست."));
        if (!r["actions"].value(s(action), false))
            return SandboxResponse::error(422, QStringLiteral("not_allowed"), QStringLiteral("این تصمیم برای این مرجوعی ممکن نیست."));
        const SandboxJson body = request.json();
        // The body is optional. If it is no object, or "note" is absent or not a string, the note
        // is empty and the decision goes on, except for a rejection.
        const QString note = body.is_object() && body.contains("note") && body["note"].is_string()
                                 ? QString::fromStdString(body["note"].get<std::string>()).trimmed()
                                 : QString();
        // Only a rejection needs a reason, and one of blanks alone is empty after trimming. It is
        // checked before setReturnStatus, so a refused request leaves no history step behind.
        if (action == u"reject" && note.isEmpty())
            return invalid({{"note", {"دلیل رد را بنویسید."}}});
        if (action == u"approve") {
            setReturnStatus(r, "approved", "تأیید فروشنده", note);
            // Assigning the whole object drops "approve" and "reject", leaving "receive" as the
            // only next step.
            r["actions"] = {{"receive", true}};
        } else if (action == u"reject") {
            setReturnStatus(r, "rejected", "رد فروشنده", note);
            r["actions"] = SandboxJson::object();
        } else {
            setReturnStatus(r, "received", "دریافت کالا", note);
            r["actions"] = SandboxJson::object();
        }
        return SandboxResponse::envelope(r);
    });

    // --- questions ---
    server.route("GET", QStringLiteral("/seller/questions"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        // Only the exact value "1" filters; with "true", or without the parameter, the full list
        // is sent.
        const bool unanswered = request.queryValue(QStringLiteral("unanswered")) == u"1";
        SandboxJson rows = SandboxJson::array();
        // A question counts as unanswered when its "answer" is null. The key must exist even then,
        // because the rows are read as const.
        for (const auto &q : (*data)["questions"])
            if (!unanswered || q["answer"].is_null())
                rows.push_back(q);
        return page(request, rows, 10);
    });

    server.route("POST", QStringLiteral("/seller/questions/{id}/answer"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        SandboxJson *q = byKey((*data)["questions"], "id", request.param(0).toInt());
        if (!q)
            return notFound(QStringLiteral("پرسش پیدا نشد."));
        const SandboxJson body = request.json();
        const QString text = body.is_object() && body.contains("body") && body["body"].is_string()
                                 ? QString::fromStdString(body["body"].get<std::string>()).trimmed()
                                 : QString();
        // The length is measured after trimming and in UTF-16 units, so "ab " counts as 2 and is
        // refused, while three letters are enough.
        if (text.size() < 3)
            return invalid({{"body", {"پاسخ کوتاه است."}}});
        (*q)["answer"] = {{"body", s(text)}, {"status", "pending_review"}};
        // The question now has an answer, though one still "pending_review", so it leaves the list
        // of unanswered ones at once. A later answer to the same question replaces this one.
        return SandboxResponse::envelope(*q);
    });
}
SANDBOX_ROUTES(installSellerSupportRoutes)

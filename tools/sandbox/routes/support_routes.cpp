// The customer's support records: tickets with their threads, return requests and
// disputes, with pictures sent as multipart parts and kept on this server. New
// returns and disputes carry the Persian label of their reason.
#include "../account/sandbox_account.h"
#include "../sandbox_server.h"
#include "../sandbox_text.h"

using namespace SandboxAnswers;

namespace {
using SandboxText::s;

// Returns the first non-file part with this name, so a repeated field keeps its first value. A
// missing field gives a null string and a blank one an empty string; isEmpty() is true for both,
// so callers need only one test.
QString ticketFieldOf(const QList<SandboxPart> &parts, const char *name)
{
    for (const SandboxPart &p : parts)
        if (!p.isFile && p.name == QLatin1String(name))
            return QString::fromUtf8(p.content);
    return QString();
}

// Returns a pointer into the list itself, so what a handler writes through it changes the stored
// record. It is null when no number matches, and it must not be kept across an insert or push_back
// on that same list, which can move the elements.
SandboxJson *findBy(SandboxJson &list, const QString &number)
{
    for (auto &item : list)
        if (item["number"] == s(number))
            return &item;
    return nullptr;
}

// Writes code, label and colour together so that a record never shows the label of one state with
// the colour of another. Disputes use it too, with their own wording.
void setTicketStatus(SandboxJson &record, const char *code, const char *label, const char *color)
{
    record["status"] = code;
    record["status_label"] = label;
    record["status_color"] = color;
}

// Works out the allowed actions from the status already in the record, so setTicketStatus has to
// run first. A ticket that is "open" or "pending" gets reply and close; a "closed" one gets only
// reopen.
void setCustomerTicketActions(SandboxJson &ticket)
{
    const bool closed = ticket["status"] == "closed";
    ticket["actions"] = {{"reply", !closed}, {"close", !closed}, {"reopen", closed}};
}

// Builds one thread entry written by the customer, hence is_staff is false. The id counts within
// its own thread: the first message is 1, and a reply to a thread of two messages gets 3, from the
// array size plus one.
SandboxJson message(int id, const QString &text, const SandboxJson &attachments, const std::string &author)
{
    return {{"id", id},
            {"body", s(text)},
            {"is_staff", false},
            {"author_name", author},
            {"attachments", attachments},
            {"created_at", isoAgo(0)}};
}

// The multipart name for pictures in ticket and dispute messages; returns send theirs under
// "photos[]".
const QString kAttachments = QStringLiteral("attachments[]");

// The Persian label of a dispute's reason, as the dispute form offers them.
std::string disputeReasonLabel(const QString &reason)
{
    // An unknown reason takes the same label as "other", so the result is never empty.
    static const QHash<QString, QString> labels = {{QStringLiteral("not_received"), QStringLiteral("کالا را دریافت نکرده‌ام")},
                                                   {QStringLiteral("damaged"), QStringLiteral("کالا آسیب‌دیده رسید")},
                                                   {QStringLiteral("wrong_item"), QStringLiteral("کالای اشتباه ارسال شده")},
                                                   {QStringLiteral("not_as_described"), QStringLiteral("کالا با توضیحات مطابقت ندارد")},
                                                   {QStringLiteral("other"), QStringLiteral("سایر")}};
    return s(labels.value(reason, QStringLiteral("سایر")));
}

// The Persian label of a return's reason: the configuration's, else the form's own.
std::string returnReasonLabel(SandboxServer &server, const QString &reason)
{
    // A configuration without "return_reasons" yields an empty array and the loop is skipped.
    // Entries that are not objects are passed over, because value() throws on them. A matching
    // entry without a label returns an empty string and does not go on to the table below.
    for (const auto &r : server.state()["config"].value("return_reasons", SandboxJson::array()))
        if (r.is_object() && r.value("key", "") == s(reason))
            return r.value("label", "");
    // Reached only when no configured key matches. The table has no "other" entry: that key and
    // unknown ones both get their label from the default in value().
    static const QHash<QString, QString> labels = {{QStringLiteral("defective"), QStringLiteral("کالا معیوب است")},
                                                   {QStringLiteral("damaged"), QStringLiteral("کالا آسیب‌دیده رسید")},
                                                   {QStringLiteral("wrong_item"), QStringLiteral("کالای اشتباه ارسال شده")},
                                                   {QStringLiteral("not_as_described"), QStringLiteral("با توضیحات مطابقت ندارد")},
                                                   {QStringLiteral("changed_mind"), QStringLiteral("منصرف شدم")}};
    return s(labels.value(reason, QStringLiteral("سایر")));
}
} // namespace

static void installSupportRoutes(SandboxServer &server)
{
    // The handlers capture this reference, so they refer to the account store itself and not to a
    // local of this function. The store must therefore live as long as the routes do.
    SandboxAccount &store = SandboxAccount::of(server);

    // --- tickets ---
    server.route("GET", QStringLiteral("/tickets"), [&store](const SandboxRequest &request) {
        // Each handler here starts by resolving the account and stops if it is empty, before any
        // customer record is read. Keep this order in new routes, since dataOf needs the account.
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson rows = SandboxJson::array();
        // The row is a copy, so erasing "messages" shortens the listing while the stored ticket
        // keeps its thread. The full thread comes from the single-ticket route.
        for (const auto &t : store.dataOf(account)["tickets"]) {
            SandboxJson row = t;
            row.erase("messages");
            rows.push_back(row);
        }
        return page(request, rows, 8);
    });

    server.route("GET", QStringLiteral("/tickets/{number}"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        // The search covers only the signed-in account's tickets, so another customer's ticket
        // number gets the same "not found" as one that doesn't exist.
        SandboxJson *ticket = findBy(store.dataOf(account)["tickets"], request.param(0));
        return ticket ? SandboxResponse::envelope(*ticket) : notFound(QStringLiteral("تیکت پیدا نشد."));
    });

    server.route("POST", QStringLiteral("/tickets"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        const QList<SandboxPart> parts = sandboxMultipart(request);
        const QString subject = ticketFieldOf(parts, "subject").trimmed();
        const QString text = ticketFieldOf(parts, "message").trimmed();
        const QString department = ticketFieldOf(parts, "department");
        // Errors are gathered per field, each as a list of messages, so one answer can report all
        // the failing fields at once.
        SandboxJson missing = SandboxJson::object();
        // The length is taken after trimming: "ab" padded with spaces is still two characters and
        // is refused, while "abc" passes.
        if (subject.size() < 3)
            missing["subject"] = {"موضوع را بنویسید."};
        if (text.isEmpty())
            missing["message"] = {"متن پیام را بنویسید."};
        if (department.isEmpty())
            missing["department"] = {"بخش را انتخاب کنید."};
        if (!missing.empty())
            return invalid(missing);
        SandboxJson &data = store.dataOf(account);
        // Taken only after validation, so a refused form uses up no id. An id of 41 gives the
        // number "TK-41"; returns and disputes draw from the same nextId() under their own
        // prefixes.
        const int id = store.nextId();
        // A department outside this table is shown by its raw key, since the key is also the
        // lookup's default value.
        static const QHash<QString, QString> departments = {{QStringLiteral("general"), QStringLiteral("عمومی")},
                                                            {QStringLiteral("orders"), QStringLiteral("سفارش‌ها")},
                                                            {QStringLiteral("financial"), QStringLiteral("مالی")},
                                                            {QStringLiteral("technical"), QStringLiteral("فنی")}};
        const QString order = ticketFieldOf(parts, "order");
        // A blank priority becomes "normal" and a blank order becomes JSON null, not an object
        // with an empty number. The thread starts as an array holding the customer's text as
        // message 1.
        SandboxJson ticket = {{"id", id},
                              {"number", "TK-" + std::to_string(id)},
                              {"subject", s(subject)},
                              {"department", s(department)},
                              {"department_label", s(departments.value(department, department))},
                              {"priority", s(ticketFieldOf(parts, "priority").isEmpty() ? QStringLiteral("normal") : ticketFieldOf(parts, "priority"))},
                              {"order", order.isEmpty() ? SandboxJson() : SandboxJson({{"number", s(order)}})},
                              {"seller", nullptr},
                              {"created_at", isoAgo(0)},
                              {"updated_at", isoAgo(0)},
                              {"messages", {message(1, text, store.attachmentsOf(parts, kAttachments),
                                                    store.profileOf(account).value("name", ""))}}};
        // Status before actions, because the second call reads what the first one wrote.
        setTicketStatus(ticket, "open", "باز", "blue");
        setCustomerTicketActions(ticket);
        // Inserted at the front so the newest ticket comes first in the listing. The list holds
        // its own copy, so the local ticket can still be sent back as the answer.
        data["tickets"].insert(data["tickets"].begin(), ticket);
        return SandboxResponse::envelope(ticket, SandboxJson::object(), 201);
    });

    server.route("POST", QStringLiteral("/tickets/{number}/reply"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson *ticket = findBy(store.dataOf(account)["tickets"], request.param(0));
        if (!ticket)
            return notFound(QStringLiteral("تیکت پیدا نشد."));
        // The stored action flag decides, not the status text, so the two must be kept in step. A
        // record without the flag counts as not accepting replies.
        if (!(*ticket)["actions"].value("reply", false))
            return SandboxResponse::error(409, QStringLiteral("conflict"), QStringLiteral("این تیکت بسته شده است."));
        const QList<SandboxPart> parts = sandboxMultipart(request);
        // Read before the text is checked because a reply may consist of pictures alone; it is
        // refused only when both are empty. Opening a ticket is stricter and always needs text.
        const SandboxJson attachments = store.attachmentsOf(parts, kAttachments);
        const QString text = ticketFieldOf(parts, "message").trimmed();
        if (text.isEmpty() && attachments.empty())
            return invalid({{"message", {"متن پیام را بنویسید."}}});
        (*ticket)["messages"].push_back(message(int((*ticket)["messages"].size()) + 1, text, attachments,
                                                store.profileOf(account).value("name", "")));
        (*ticket)["updated_at"] = isoAgo(0);
        // A customer's reply moves the ticket to "pending" whether it was "open" or already
        // "pending". That is not "closed", so reply and close stay allowed.
        setTicketStatus(*ticket, "pending", "در انتظار پاسخ", "amber");
        setCustomerTicketActions(*ticket);
        return SandboxResponse::envelope(*ticket);
    });

    // Shared body of the close and reopen routes. It does not look at the current status, so
    // closing a closed ticket succeeds and gives the same status and actions again.
    auto ticketStatus = [&store](const SandboxRequest &request, bool close) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson *ticket = findBy(store.dataOf(account)["tickets"], request.param(0));
        if (!ticket)
            return notFound(QStringLiteral("تیکت پیدا نشد."));
        if (close)
            setTicketStatus(*ticket, "closed", "بسته‌شده", "gray");
        else
            setTicketStatus(*ticket, "open", "باز", "blue");
        setCustomerTicketActions(*ticket);
        return SandboxResponse::envelope(*ticket);
    };
    // The lambda is captured by value, since the local ticketStatus is gone once this function
    // returns. The copy holds only the reference to the store.
    server.route("POST", QStringLiteral("/tickets/{number}/close"), [ticketStatus](const SandboxRequest &r) { return ticketStatus(r, true); });
    server.route("POST", QStringLiteral("/tickets/{number}/reopen"), [ticketStatus](const SandboxRequest &r) { return ticketStatus(r, false); });

    // --- returns ---
    server.route("GET", QStringLiteral("/returns"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        return page(request, store.dataOf(account)["returns"], 10);
    });

    // The server is captured as well because the reason's label is looked up in its configuration
    // on each request.
    server.route("POST", QStringLiteral("/orders/{number}/returns"), [&store, &server](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson &data = store.dataOf(account);
        SandboxJson *order = findBy(data["orders"], request.param(0));
        if (!order)
            return notFound(QStringLiteral("سفارش پیدا نشد."));
        const QList<SandboxPart> parts = sandboxMultipart(request);
        // toInt() gives 0 for a missing or non-numeric field, so a bad quantity falls under the
        // lower bound checked below.
        const int itemId = ticketFieldOf(parts, "order_item_id").toInt();
        const int qty = ticketFieldOf(parts, "quantity").toInt();
        const QString reason = ticketFieldOf(parts, "reason");
        const SandboxJson *item = nullptr;
        // Leaves item pointing into the stored order, or null when the id is not part of this
        // order.
        for (const auto &i : (*order)["items"])
            if (i["id"] == itemId)
                item = &i;
        SandboxJson missing = SandboxJson::object();
        // The null test must come first, as it guards the reads through item. The quantity is
        // judged only for a returnable item, whose own qty is the upper limit: with 3 ordered, 1
        // to 3 pass and 0 or 4 fail.
        if (!item || !(*item)["returnable"].get<bool>())
            missing["order_item_id"] = {"این کالا مرجوع‌شدنی نیست."};
        else if (qty < 1 || qty > (*item)["qty"].get<int>())
            missing["quantity"] = {"تعداد مرجوعی معتبر نیست."};
        if (reason.isEmpty())
            missing["reason"] = {"دلیل مرجوعی را انتخاب کنید."};
        if (!missing.empty())
            return invalid(missing);
        // Past the validation item is known to be non-null, which the record below relies on. The
        // photos are also handled only now, so a refused return never reaches attachmentsOf.
        const int id = store.nextId();
        SandboxJson photos = store.attachmentsOf(parts, QStringLiteral("photos[]"));
        // Returns carry a status label and colour but no status code, so setTicketStatus is not
        // used. The item's name and image are copied in, and later changes to the order leave them
        // as they were.
        SandboxJson record = {{"id", id},
                              {"number", "RT-" + std::to_string(id)},
                              {"order_number", (*order)["number"]},
                              {"status_label", "در انتظار بررسی"},
                              {"status_color", "amber"},
                              {"reason", s(reason)},
                              {"reason_label", returnReasonLabel(server, reason)},
                              {"description", s(ticketFieldOf(parts, "description"))},
                              {"photos", photos},
                              {"item", {{"id", itemId}, {"name", (*item)["name"]}, {"image", (*item)["image"]}}},
                              {"qty", qty},
                              {"created_at", isoAgo(0)},
                              {"actions", {{"escalate", true}}}};
        // The insert shifts only the "returns" list, so order, which points into "orders", can
        // still be used to add the back-link. That link holds just the number.
        data["returns"].insert(data["returns"].begin(), record);
        (*order)["returns"].push_back({{"number", record["number"]}});
        return SandboxResponse::envelope(record, SandboxJson::object(), 201);
    });

    server.route("POST", QStringLiteral("/returns/{number}/escalate"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson *record = findBy(store.dataOf(account)["returns"], request.param(0));
        if (!record)
            return notFound(QStringLiteral("درخواست مرجوعی پیدا نشد."));
        // Escalation works once: the flag is true on a new return and is cleared below, so a
        // second call ends here with a 409.
        if (!(*record)["actions"].value("escalate", false))
            return SandboxResponse::error(409, QStringLiteral("conflict"), QStringLiteral("این درخواست قبلاً ارجاع شده است."));
        (*record)["status_label"] = "ارجاع به پشتیبانی";
        (*record)["status_color"] = "blue";
        (*record)["actions"] = {{"escalate", false}};
        // The answer confirms success without the record; the new label and colour are seen
        // through the returns listing.
        return SandboxResponse::envelope({{"ok", true}});
    });

    // --- disputes ---
    server.route("GET", QStringLiteral("/disputes"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson rows = SandboxJson::array();
        // Copies again, so dropping the thread affects only the listing.
        for (const auto &d : store.dataOf(account)["disputes"]) {
            SandboxJson row = d;
            row.erase("messages");
            rows.push_back(row);
        }
        return page(request, rows, 10);
    });

    server.route("GET", QStringLiteral("/disputes/{number}"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson *dispute = findBy(store.dataOf(account)["disputes"], request.param(0));
        return dispute ? SandboxResponse::envelope(*dispute) : notFound(QStringLiteral("اختلاف پیدا نشد."));
    });

    server.route("POST", QStringLiteral("/orders/{number}/parcels/{parcel}/disputes"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson &data = store.dataOf(account);
        SandboxJson *order = findBy(data["orders"], request.param(0));
        if (!order)
            return notFound(QStringLiteral("سفارش پیدا نشد."));
        // The parcel is searched for inside the order already found, so a parcel number belonging
        // to another order is "not found" here.
        SandboxJson *parcel = findBy((*order)["parcels"], request.param(1));
        if (!parcel)
            return notFound(QStringLiteral("مرسوله پیدا نشد."));
        const QList<SandboxPart> parts = sandboxMultipart(request);
        const QString reason = ticketFieldOf(parts, "reason");
        const QString description = ticketFieldOf(parts, "description").trimmed();
        SandboxJson missing = SandboxJson::object();
        if (reason.isEmpty())
            missing["reason"] = {"دلیل را انتخاب کنید."};
        // Ten characters after trimming is the least accepted, so the first message always has
        // text and pictures are optional.
        if (description.size() < 10)
            missing["description"] = {"شرح مشکل را کامل‌تر بنویسید."};
        if (!missing.empty())
            return invalid(missing);
        const int id = store.nextId();
        // The subject is simply the reason's label, while "reason" keeps the key as it was sent. A
        // parcel whose seller is not an object gets an empty shop name. The actions are written
        // out here because setCustomerTicketActions would add a reopen action, for which disputes
        // have no route.
        SandboxJson dispute = {{"id", id},
                               {"number", "DP-" + std::to_string(id)},
                               {"order_number", (*order)["number"]},
                               {"vendor_order_number", (*parcel)["number"]},
                               {"subject", disputeReasonLabel(reason)},
                               {"reason", s(reason)},
                               {"reason_label", disputeReasonLabel(reason)},
                               {"seller", {{"shop_name", (*parcel)["seller"].is_object() ? (*parcel)["seller"]["shop_name"] : SandboxJson("")}}},
                               {"created_at", isoAgo(0)},
                               {"messages", {message(1, description, store.attachmentsOf(parts, kAttachments),
                                                     store.profileOf(account).value("name", ""))}},
                               {"actions", {{"reply", true}, {"close", true}}}};
        // Same code as an open ticket, but with a label and colour of its own.
        setTicketStatus(dispute, "open", "در حال رسیدگی", "amber");
        // Three places change together: the dispute list, the order's back-links and the parcel's
        // dispute action, which is turned off. The pointers to order and parcel stay usable, as
        // the insert touches another list.
        data["disputes"].insert(data["disputes"].begin(), dispute);
        (*order)["disputes"].push_back({{"number", dispute["number"]}});
        (*parcel)["actions"]["dispute"] = false;
        return SandboxResponse::envelope(dispute, SandboxJson::object(), 201);
    });

    server.route("POST", QStringLiteral("/disputes/{number}/reply"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson *dispute = findBy(store.dataOf(account)["disputes"], request.param(0));
        if (!dispute)
            return notFound(QStringLiteral("اختلاف پیدا نشد."));
        // Turns false when the dispute is closed, and no route here sets it back to true.
        if (!(*dispute)["actions"].value("reply", false))
            return SandboxResponse::error(409, QStringLiteral("conflict"), QStringLiteral("این اختلاف بسته شده است."));
        const QList<SandboxPart> parts = sandboxMultipart(request);
        const SandboxJson attachments = store.attachmentsOf(parts, kAttachments);
        // Disputes take the reply text from "body", and report its error under that key, where
        // tickets use "message".
        const QString text = ticketFieldOf(parts, "body").trimmed();
        if (text.isEmpty() && attachments.empty())
            return invalid({{"body", {"متن پیام را بنویسید."}}});
        (*dispute)["messages"].push_back(message(int((*dispute)["messages"].size()) + 1, text, attachments,
                                                 store.profileOf(account).value("name", "")));
        // Unlike a ticket reply, this leaves the status as it was.
        return SandboxResponse::envelope(*dispute);
    });

    server.route("POST", QStringLiteral("/disputes/{number}/close"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson *dispute = findBy(store.dataOf(account)["disputes"], request.param(0));
        if (!dispute)
            return notFound(QStringLiteral("اختلاف پیدا نشد."));
        // Closing is final for the customer: both actions go off with the status, and repeating
        // the call gives the same result.
        setTicketStatus(*dispute, "closed", "بسته‌شده", "gray");
        (*dispute)["actions"] = {{"reply", false}, {"close", false}};
        return SandboxResponse::envelope(*dispute);
    });
}
SANDBOX_ROUTES(installSupportRoutes)

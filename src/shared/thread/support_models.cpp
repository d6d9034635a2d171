/*
 * Turns the JSON of tickets, returns and disputes into plain values, with messages and their
 * attachments nested inside. Each fromJson reads its fields by key and tries a second key where
 * the name can differ, while the helpers at the top hold the rules the types share for numbers,
 * sellers and permissions. Whether a ticket or dispute may be replied to or closed comes from the
 * "actions" object when it names the action, and otherwise from the status.
 */
#include "shared/thread/support_models.h"

namespace {
// "number", else "id", as text (empty without both).
QString numberOf(const JsonValue &object)
{
    return Json::string(Json::either(object, "number", "id"));
}

// The "order_number", else the "number" of an "order" object.
std::optional<QString> orderNumberOf(const JsonValue &object)
{
    // A null "order_number" does not end the search; the "order" object is still tried.
    if (object.is_object() && object.contains("order_number") && !object["order_number"].is_null())
        return Json::stringOrNull(object["order_number"]);
    const JsonValue &order = Json::at(object, "order");
    if (order.is_object())
        return Json::stringOrNull(Json::at(order, "number"));
    // An "order" that is not an object gives nothing here, unlike in Ticket::fromJson, which takes
    // a plain value as the number itself.
    return std::nullopt;
}

// "shop_name" of a "seller" object, else the value itself.
std::optional<QString> sellerNameOf(const JsonValue &object)
{
    const JsonValue &seller = Json::at(object, "seller");
    if (seller.is_object())
        return Json::stringOrNull(Json::at(seller, "shop_name"));
    return Json::stringOrNull(seller);
}

bool finished(const QString &status)
{
    // Just these two exact values count as finished. An empty or unknown status therefore counts
    // as open, which by default allows replying and closing but not reopening.
    return status == u"closed" || status == u"resolved";
}

// The flag of a key of "actions" when the key is present (null reads as false),
// else the fallback.
bool actionFlag(const JsonValue &actions, const char *key, bool fallback)
{
    // Each key is decided by itself: for a closed ticket with only "close": true in "actions",
    // closing is allowed while replying falls back to false.
    if (actions.is_object() && actions.contains(key))
        return Json::boolean(actions[key]);
    return fallback;
}

QList<TicketMessage> messagesOf(const JsonValue &value)
{
    QList<TicketMessage> out;
    for (const JsonValue &m : Json::mapList(value))
        out.append(TicketMessage::fromJson(m));
    return out;
}
} // namespace

bool TicketAttachment::looksLikeImage(const QString &mime, const QString &url)
{
    // An image type settles it, but another type does not rule it out: "application/octet-stream"
    // with an address ending in ".PNG" still counts as an image through the lowercased ending.
    if (mime.startsWith(QStringLiteral("image/")))
        return true;
    const QString lower = url.toLower();
    for (const char *ext : {".png", ".jpg", ".jpeg", ".webp", ".gif"})
        if (lower.endsWith(QLatin1String(ext)))
            return true;
    return false;
}

TicketAttachment TicketAttachment::fromJson(const JsonValue &object)
{
    TicketAttachment a;
    a.url = Json::string(Json::at(object, "url"));
    a.name = Json::string(Json::either(object, "name", "filename"));
    a.isImage = looksLikeImage(Json::string(Json::at(object, "mime")), a.url);
    return a;
}

TicketMessage::TicketMessage(qint64 id, QString body, bool fromOtherParty, std::optional<QString> authorName,
                             QList<TicketAttachment> attachments, std::optional<QDateTime> createdAt)
    : id(id)
    , body(std::move(body))
    , fromOtherParty(fromOtherParty)
    , authorName(std::move(authorName))
    , attachments(std::move(attachments))
    , createdAt(std::move(createdAt))
{
}

QList<TicketAttachment> TicketMessage::attachmentsOf(const JsonValue &value)
{
    QList<TicketAttachment> out;
    // Anything but an array, a missing value included, means no attachments.
    if (!value.is_array())
        return out;
    for (const JsonValue &element : value) {
        if (element.is_object()) {
            // Elements come in two forms, objects and bare address strings. Empty strings and
            // other kinds of value are skipped.
            out.append(TicketAttachment::fromJson(element));
        } else if (element.is_string() && !element.get<std::string>().empty()) {
            TicketAttachment a;
            a.url = QString::fromStdString(element.get<std::string>());
            // A bare address carries no type, so it is taken as an image whatever its ending, and
            // its name stays unset.
            a.isImage = true;
            out.append(a);
        }
    }
    return out;
}

TicketMessage TicketMessage::fromJson(const JsonValue &object)
{
    TicketMessage m;
    m.id = Json::integer(Json::at(object, "id"));
    m.body = Json::string(Json::either(object, "body", "message"));
    // The first flag that is not null decides, even when it is false: "is_staff": false with
    // "is_seller": true gives false. The order of the keys therefore matters.
    for (const char *key : {"is_staff", "from_staff", "is_admin", "is_seller"}) {
        const JsonValue &flag = Json::at(object, key);
        if (!flag.is_null()) {
            m.fromOtherParty = Json::boolean(flag);
            break;
        }
    }
    m.authorName = Json::stringOrNull(Json::either(object, "author_name", "user_name"));
    m.attachments = attachmentsOf(Json::at(object, "attachments"));
    m.createdAt = Json::date(Json::at(object, "created_at"));
    return m;
}

// Takes the permissions as given. The rules that derive them from the status apply in fromJson
// alone, so a caller building a ticket by hand must pass matching values.
Ticket::Ticket(QString number, QString subject, QString department, std::optional<QString> departmentLabel,
               QString priority, QString status, QString statusLabel, std::optional<QString> statusColor,
               std::optional<QString> orderNumber, std::optional<QString> counterpartName,
               QList<TicketMessage> messages, std::optional<QDateTime> createdAt, std::optional<QDateTime> updatedAt,
               bool mayReply, bool mayClose, bool mayReopen)
    : number(std::move(number))
    , subject(std::move(subject))
    , department(std::move(department))
    , departmentLabel(std::move(departmentLabel))
    , priority(std::move(priority))
    , status(std::move(status))
    , statusLabel(std::move(statusLabel))
    , statusColor(std::move(statusColor))
    , orderNumber(std::move(orderNumber))
    , counterpartName(std::move(counterpartName))
    , messages(std::move(messages))
    , createdAt(std::move(createdAt))
    , updatedAt(std::move(updatedAt))
    , mayReply(mayReply)
    , mayClose(mayClose)
    , mayReopen(mayReopen)
{
}

Ticket Ticket::fromJson(const JsonValue &object)
{
    Ticket t;
    t.number = numberOf(object);
    t.subject = Json::string(Json::at(object, "subject"));
    t.department = Json::string(Json::at(object, "department"));
    t.departmentLabel = Json::stringOrNull(Json::at(object, "department_label"));
    t.priority = Json::string(Json::at(object, "priority"), QStringLiteral("normal"));
    t.status = Json::string(Json::at(object, "status"));
    // Falls back to the raw status as its label, so the status has to be read before this line.
    t.statusLabel = Json::string(Json::at(object, "status_label"), t.status);
    t.statusColor = Json::stringOrNull(Json::at(object, "status_color"));
    const JsonValue &order = Json::at(object, "order");
    // The order may be an object with a number or the plain number itself.
    t.orderNumber = order.is_object() ? Json::stringOrNull(Json::at(order, "number")) : Json::stringOrNull(order);
    t.counterpartName = sellerNameOf(object);
    t.messages = messagesOf(Json::at(object, "messages"));
    t.createdAt = Json::date(Json::at(object, "created_at"));
    t.updatedAt = Json::date(Json::at(object, "updated_at"));
    // Defaults for the three permissions: an open ticket can be replied to and closed, a finished
    // one can only be reopened. Keys in "actions" override them one by one.
    const bool done = finished(t.status);
    const JsonValue &actions = Json::at(object, "actions");
    t.mayReply = actionFlag(actions, "reply", !done);
    t.mayClose = actionFlag(actions, "close", !done);
    t.mayReopen = actionFlag(actions, "reopen", done);
    return t;
}

ReturnRequest ReturnRequest::fromJson(const JsonValue &object)
{
    ReturnRequest r;
    r.number = numberOf(object);
    r.orderNumber = orderNumberOf(object);
    r.statusLabel = Json::string(Json::either(object, "status_label", "status"));
    r.statusColor = Json::stringOrNull(Json::at(object, "status_color"));
    r.reasonLabel = Json::stringOrNull(Json::either(object, "reason_label", "reason"));
    const JsonValue &item = Json::at(object, "item");
    // With an "item" object both name and image come from it, and "item_name" is not consulted
    // even if the object has no name. Without one, only the name is filled.
    if (item.is_object()) {
        r.itemName = Json::stringOrNull(Json::at(item, "name"));
        r.itemImage = ApiImage::fromJson(Json::at(item, "image"));
    } else {
        r.itemName = Json::stringOrNull(Json::at(object, "item_name"));
    }
    // A missing quantity counts as one piece.
    r.quantity = int(Json::intOrNull(Json::at(object, "qty")).value_or(1));
    r.createdAt = Json::date(Json::at(object, "created_at"));
    // Escalating has no fallback from the status: it is offered only when "actions" grants it, so
    // a missing object or key means no.
    r.mayEscalate = Json::boolean(Json::at(Json::at(object, "actions"), "escalate"));
    return r;
}

Dispute Dispute::fromJson(const JsonValue &object)
{
    Dispute d;
    d.number = numberOf(object);
    d.orderNumber = orderNumberOf(object);
    // Two keys can carry the parcel's number, and "vendor_order_number" is tried first.
    d.parcelNumber = Json::stringOrNull(Json::either(object, "vendor_order_number", "parcel_number"));
    d.subject = Json::string(Json::either(object, "subject", "title"));
    d.statusLabel = Json::string(Json::either(object, "status_label", "status"));
    d.statusColor = Json::stringOrNull(Json::at(object, "status_color"));
    d.sellerName = sellerNameOf(object);
    d.messages = messagesOf(Json::at(object, "messages"));
    d.createdAt = Json::date(Json::at(object, "created_at"));
    // The raw status is read again here because statusLabel may hold display text, which
    // finished() would not recognise.
    const bool done = finished(Json::string(Json::at(object, "status")));
    const JsonValue &actions = Json::at(object, "actions");
    // Same defaults as for a ticket, but no reopen permission is read for a dispute.
    d.mayReply = actionFlag(actions, "reply", !done);
    d.mayClose = actionFlag(actions, "close", !done);
    return d;
}

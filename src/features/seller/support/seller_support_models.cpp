/*
 * Turns the server's JSON for tickets, disputes, returns and questions into plain value records
 * for the seller's side. Each reader takes one object, tries its keys in a fixed order and fills
 * gaps from a nested object, a built-in text or a default, so a sparse answer still gives a
 * record. Tickets and disputes share one message reader, which decides whether the shop wrote a
 * message. Permissions come from the "actions" object, and what its absence means differs by
 * record. The readers keep no state between calls, so they can run in any order.
 */
#include "features/seller/support/seller_support_models.h"

#include "features/seller/support/seller_support_texts.h"

namespace {
// Tests for a value other than null, not for content: an empty text or a false still counts as
// present and stops the search for a later key.
bool present(const JsonValue &object, const char *key)
{
    return !Json::at(object, key).is_null();
}

// The member when it is an object, else an empty object.
JsonValue objectAt(const JsonValue &object, const char *key)
{
    // Returned by value because the fallback is a temporary; a reference to it would dangle.
    // Callers can then look up keys without checking the type first.
    const JsonValue &value = Json::at(object, key);
    return value.is_object() ? value : JsonValue::object();
}

// A non-empty text of the first key that has one.
std::optional<QString> firstText(const JsonValue &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        if (auto text = Json::stringOrNull(Json::at(object, key)))
            return text;
    return std::nullopt;
}

// An empty result means that none of the keys had a text; use firstText() where the caller must
// tell absence apart.
QString textOr(const JsonValue &object, std::initializer_list<const char *> keys)
{
    return firstText(object, keys).value_or(QString());
}
} // namespace

// ------------------------------------------------------------------ tickets

namespace SellerTicketReader {
Ticket ticket(const JsonValue &object)
{
    // The shared reader runs first, then the counterpart and the messages are overwritten. The
    // order matters: the other way round, its own values would replace the seller's view.
    Ticket t = Ticket::fromJson(object);
    t.counterpartName = Json::stringOrNull(Json::at(object, "customer_name"));
    if (!t.counterpartName) {
        const JsonValue &customer = Json::at(object, "customer");
        // Assigned even when nothing is found, so a name set by the shared reader never stays on
        // as the counterpart.
        t.counterpartName = customer.is_object() ? Json::stringOrNull(Json::at(customer, "name")) : std::nullopt;
    }
    t.messages = messages(Json::at(object, "messages"));
    return t;
}

TicketMessage message(const JsonValue &object)
{
    TicketMessage m = TicketMessage::fromJson(object);
    bool mine = false;
    bool decided = false;
    // The first present flag decides, even when it is false: {"is_mine": false, "from_seller":
    // true} gives mine = false, and the second flag is not read.
    for (const char *key : {"is_mine", "is_seller", "from_seller", "by_seller"}) {
        if (present(object, key)) {
            mine = Json::boolean(Json::at(object, key));
            decided = true;
            break;
        }
    }
    // Author words count only when no flag was present, so an explicit false cannot be overturned
    // by "sender": "seller".
    if (!decided) {
        QString author;
        for (const char *key : {"author_type", "sender", "from"}) {
            if (present(object, key)) {
                author = Json::textOf(Json::at(object, key));
                break;
            }
        }
        // The match is exact, and a message with no author key leaves the text empty, so anything
        // unrecognised is shown as coming from the other party.
        mine = author == u"seller" || author == u"shop";
    }
    m.fromOtherParty = !mine;
    if (!m.authorName)
        m.authorName = Json::stringOrNull(Json::at(object, "author_label"));
    return m;
}

QList<TicketMessage> messages(const JsonValue &value)
{
    QList<TicketMessage> out;
    for (const JsonValue &item : Json::mapList(value))
        out.append(message(item));
    return out;
}

// "high" and "urgent" share one word; an empty or unknown key reads as normal.
QString priorityWord(const QString &priority)
{
    if (priority == u"high" || priority == u"urgent")
        return SellerSupportTexts::priorityUrgent();
    if (priority == u"low")
        return SellerSupportTexts::priorityLow();
    return SellerSupportTexts::priorityNormal();
}
} // namespace SellerTicketReader

// ------------------------------------------------------------------ disputes

SellerDispute SellerDispute::fromJson(const JsonValue &object)
{
    SellerDispute d;
    const QString status = Json::textOf(Json::at(object, "status"));
    // Both statuses end the dispute, and this one flag drives the default colour and the default
    // reply permission below.
    const bool closed = status == u"closed" || status == u"resolved";
    const JsonValue actions = objectAt(object, "actions");
    // Presence picks the key here, so "id" is used only when "number" is missing or null, not when
    // it is an empty text.
    d.number = present(object, "number") ? Json::textOf(Json::at(object, "number"))
               : present(object, "id")   ? Json::textOf(Json::at(object, "id"))
                                         : QString();
    d.vendorOrderNumber = Json::stringOrNull(Json::at(object, "vendor_order_number"));
    d.subject = present(object, "reason_label") ? Json::textOf(Json::at(object, "reason_label"))
                : present(object, "reason")   ? Json::textOf(Json::at(object, "reason"))
                                              : QString();
    d.description = Json::stringOrNull(Json::at(object, "description"));
    // An unknown status is shown as its raw key, since disputes have no built-in labels; without
    // any status the label is empty.
    d.statusLabel = present(object, "status_label") ? Json::textOf(Json::at(object, "status_label"))
                                                    : (present(object, "status") ? status : QString());
    d.statusColor = Json::stringOrNull(Json::at(object, "status_color"))
                        .value_or(closed ? QStringLiteral("gray") : QStringLiteral("warning"));
    d.customerName = Json::stringOrNull(Json::at(object, "customer_name"));
    d.messages = SellerTicketReader::messages(Json::at(object, "messages"));
    d.createdAt = Json::date(Json::at(object, "created_at"));
    // The server's word wins over the status. With status "resolved" and no "reply" action the
    // result is false; with "reply": true it is true although the dispute is closed.
    d.mayReply = actions.contains("reply") ? Json::boolean(actions["reply"]) : !closed;
    return d;
}

// ------------------------------------------------------------------ returns

QString SellerReturn::statusLabelOf(const QString &status)
{
    if (status == u"requested" || status == u"pending")
        return SellerSupportTexts::returnPending();
    if (status == u"approved")
        return SellerSupportTexts::returnApproved();
    if (status == u"rejected")
        return SellerSupportTexts::returnRejected();
    if (status == u"received")
        return SellerSupportTexts::returnReceived();
    if (status == u"refunded")
        return SellerSupportTexts::returnRefunded();
    if (status == u"escalated")
        return SellerSupportTexts::returnEscalated();
    // A status not listed here is passed through, so a new server key shows up as raw text rather
    // than as a blank label.
    return status;
}

QString SellerReturn::statusColorOf(const QString &status)
{
    if (status == u"approved" || status == u"received" || status == u"refunded")
        return QStringLiteral("success");
    if (status == u"rejected")
        return QStringLiteral("danger");
    if (status == u"escalated")
        return QStringLiteral("info");
    // Covers "requested" and "pending" as well as every status not named above.
    return QStringLiteral("warning");
}

ReturnHistory ReturnHistory::fromJson(const JsonValue &object)
{
    ReturnHistory h;
    // A step without a "label" shows its "status" key as sent; it does not go through
    // SellerReturn::statusLabelOf().
    h.label = textOr(object, {"label", "status"});
    h.note = Json::stringOrNull(Json::at(object, "note"));
    h.at = Json::date(Json::either(object, "at", "created_at"));
    return h;
}

SellerReturn SellerReturn::fromJson(const JsonValue &object)
{
    SellerReturn r;
    const JsonValue &itemValue = Json::at(object, "item");
    // Always an object, so the fallbacks below can read it freely; itemValue is kept because the
    // variant label must know whether the server really sent one.
    const JsonValue item = itemValue.is_object() ? itemValue : JsonValue::object();
    const JsonValue customer = objectAt(object, "customer");
    const JsonValue actions = objectAt(object, "actions");
    const QString status = Json::textOf(Json::at(object, "status"));

    r.id = Json::integer(Json::at(object, "id"));
    r.number = present(object, "number") ? Json::textOf(Json::at(object, "number"))
               : present(object, "id")   ? Json::textOf(Json::at(object, "id"))
                                         : QString();
    r.vendorOrderNumber = Json::stringOrNull(Json::at(object, "vendor_order_number"));
    r.itemName = Json::stringOrNull(Json::at(object, "item_name"));
    if (!r.itemName)
        r.itemName = Json::stringOrNull(Json::at(item, "name"));
    r.itemImage = ApiImage::fromJson(Json::at(object, "item_image"));
    if (!r.itemImage)
        r.itemImage = ApiImage::fromJson(Json::at(item, "image"));
    // The item's own variant when there is an item object, else the top level's.
    r.variantLabel = Json::stringOrNull(Json::at(itemValue.is_object() ? item : object, "variant_label"));
    r.quantity = Json::integer(Json::at(object, "quantity"), 1);
    r.reason = Json::stringOrNull(Json::at(object, "reason"));
    r.reasonLabel = Json::stringOrNull(Json::at(object, "reason_label"));
    r.description = Json::stringOrNull(Json::at(object, "description"));
    // The label is chosen by presence but the colour by having a text, so an empty "status_label"
    // is kept while an empty "status_color" gives way to the built-in one.
    r.statusLabel = present(object, "status_label") ? Json::textOf(Json::at(object, "status_label")) : statusLabelOf(status);
    r.statusColor = Json::stringOrNull(Json::at(object, "status_color")).value_or(statusColorOf(status));
    r.refundAmount = rialOrNull(object, "refund_amount");
    r.customerName = Json::stringOrNull(Json::at(object, "customer_name"));
    if (!r.customerName)
        r.customerName = Json::stringOrNull(Json::at(customer, "name"));
    // Only picture objects are read; bare addresses are not the server's photo form.
    for (const JsonValue &photo : Json::mapList(Json::at(object, "photos")))
        if (auto image = ApiImage::fromJson(photo))
            r.photos.append(*image);
    r.sellerNote = Json::stringOrNull(Json::at(object, "seller_note"));
    if (!r.sellerNote)
        r.sellerNote = Json::stringOrNull(Json::at(object, "note"));
    for (const JsonValue &step : Json::mapList(Json::at(object, "histories")))
        r.history.append(ReturnHistory::fromJson(step));
    r.createdAt = Json::date(Json::at(object, "created_at"));
    // The three permissions come from "actions" alone, with no fallback to the status as disputes
    // have for replies; needsAction() is built on them.
    r.mayApprove = Json::boolean(Json::at(actions, "approve"));
    r.mayReject = Json::boolean(Json::at(actions, "reject"));
    r.mayReceive = Json::boolean(Json::at(actions, "receive"));
    return r;
}

// ------------------------------------------------------------------ questions

SellerQuestion SellerQuestion::fromJson(const JsonValue &object)
{
    SellerQuestion q;
    const JsonValue product = objectAt(object, "product");
    const JsonValue actions = objectAt(object, "actions");
    q.id = Json::integer(Json::at(object, "id"));
    // The question's own name goes first, then the nested product's; with neither, the name is an
    // empty text.
    q.productName = firstText(object, {"product_name"}).value_or(textOr(product, {"name"}));
    q.productImage = ApiImage::fromJson(Json::at(object, "product_image"));
    if (!q.productImage)
        q.productImage = ApiImage::fromJson(Json::at(product, "image"));
    q.body = textOr(object, {"body", "question"});
    q.askerName = firstText(object, {"user_name", "customer_name"});
    const JsonValue &answer = Json::at(object, "answer");
    // The answer comes either as an object with a "body" or as a bare text, and both forms end up
    // in the same field.
    q.answer = Json::stringOrNull(answer.is_object() ? Json::at(answer, "body") : answer);
    q.createdAt = Json::date(Json::at(object, "created_at"));
    // Without an "answer" action answering is allowed, even when the question already has an
    // answer.
    q.mayAnswer = actions.contains("answer") ? Json::boolean(actions["answer"]) : true;
    return q;
}

// Works on a copy, so the question it is called on stays as it was; every other field, mayAnswer
// included, carries over.
SellerQuestion SellerQuestion::withAnswer(const QString &text) const
{
    SellerQuestion q = *this;
    // An empty text removes the answer. A text of blanks is stored, but isAnswered() trims it and
    // still reports false.
    q.answer = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    return q;
}

/*
 * Turns the account's records into QVariantMaps with fixed string keys for QML to read. Optional
 * texts and dates pass through the small helpers at the top, so a missing value reaches the view
 * as an empty string. Dates are formatted while the map is built, which means a map is a snapshot
 * and has to be built again to show a change. The key functions at the end give the text that
 * identifies a record of the same type.
 */
#include "features/customer/account/state/account_maps.h"

#include "core/utils/jalali_format.h"

namespace {
// An invalid QVariant would arrive in QML as undefined and upset a binding to a string property,
// so a missing value becomes an empty string. A view therefore can't tell a missing text from an
// empty one.
QVariant opt(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant(QString());
}

// Date together with the time of day, for places where the day alone is too coarse.
QString whenText(const std::optional<QDateTime> &instant)
{
    return instant ? JalaliFormat::formatDateTime(*instant) : QString();
}

QString day(const std::optional<QDateTime> &instant)
{
    return instant ? JalaliFormat::formatDate(*instant) : QString();
}

// The text is relative to the moment of the call and does not move on by itself; it grows stale
// until the map is rebuilt.
QString ago(const std::optional<QDateTime> &instant)
{
    return instant ? JalaliFormat::relative(*instant) : QString();
}
} // namespace

namespace AccountMaps {
// lastActivity falls back to the creation date. A ticket created two days ago with no updatedAt
// has an empty "updatedAt" but a lastActivity counted from those two days. The three may... flags
// are taken from the record as they are, so a view need not work them out from the status.
QVariantMap ticket(const Ticket &t)
{
    return {{QStringLiteral("number"), t.number},
            {QStringLiteral("subject"), t.subject},
            {QStringLiteral("department"), t.department},
            {QStringLiteral("departmentLabel"), opt(t.departmentLabel)},
            {QStringLiteral("priority"), t.priority},
            {QStringLiteral("status"), t.status},
            {QStringLiteral("statusLabel"), t.statusLabel},
            {QStringLiteral("statusColor"), opt(t.statusColor)},
            {QStringLiteral("orderNumber"), opt(t.orderNumber)},
            {QStringLiteral("counterpartName"), opt(t.counterpartName)},
            {QStringLiteral("createdAt"), day(t.createdAt)},
            {QStringLiteral("updatedAt"), day(t.updatedAt)},
            {QStringLiteral("lastActivity"), ago(t.updatedAt ? t.updatedAt : t.createdAt)},
            {QStringLiteral("mayReply"), t.mayReply},
            {QStringLiteral("mayClose"), t.mayClose},
            {QStringLiteral("mayReopen"), t.mayReopen}};
}

// The creation date goes out twice, as a calendar day and as a relative text, so a view can pick
// either without formatting dates itself.
QVariantMap dispute(const Dispute &d)
{
    return {{QStringLiteral("number"), d.number},
            {QStringLiteral("subject"), d.subject},
            {QStringLiteral("orderNumber"), opt(d.orderNumber)},
            {QStringLiteral("parcelNumber"), opt(d.parcelNumber)},
            {QStringLiteral("statusLabel"), d.statusLabel},
            {QStringLiteral("statusColor"), opt(d.statusColor)},
            {QStringLiteral("sellerName"), opt(d.sellerName)},
            {QStringLiteral("createdAt"), day(d.createdAt)},
            {QStringLiteral("createdAgo"), ago(d.createdAt)},
            {QStringLiteral("mayReply"), d.mayReply},
            {QStringLiteral("mayClose"), d.mayClose}};
}

// createdAt appears in three forms: the day, the relative text and the day with its time. A
// request without an item image gives an empty itemImage, which a view has to treat as no picture.
QVariantMap returnRequest(const ReturnRequest &r)
{
    return {{QStringLiteral("number"), r.number},
            {QStringLiteral("orderNumber"), opt(r.orderNumber)},
            {QStringLiteral("statusLabel"), r.statusLabel},
            {QStringLiteral("statusColor"), opt(r.statusColor)},
            {QStringLiteral("reasonLabel"), opt(r.reasonLabel)},
            {QStringLiteral("itemName"), opt(r.itemName)},
            {QStringLiteral("itemImage"), r.itemImage ? r.itemImage->thumb() : QString()},
            {QStringLiteral("quantity"), r.quantity},
            {QStringLiteral("createdAt"), day(r.createdAt)},
            {QStringLiteral("createdAgo"), ago(r.createdAt)},
            {QStringLiteral("createdAtTime"), whenText(r.createdAt)},
            {QStringLiteral("mayEscalate"), r.mayEscalate}};
}

QVariantMap orderCard(const OrderCard &o)
{
    // The thumbnails keep the order of the record's preview images; an order without any gives an
    // empty list.
    QVariantList images;
    for (const ApiImage &image : o.previewImages)
        images.append(image.thumb());
    // The flags are copied under their own names. A flag the record does not hold is missing from
    // the map, so QML reads it as undefined, which counts as false in a condition but is not equal
    // to false under a strict comparison.
    QVariantMap actions;
    for (auto it = o.actions.flags.cbegin(); it != o.actions.flags.cend(); ++it)
        actions.insert(it.key(), it.value());
    // grandTotal travels inside the QVariant in its own C++ type, unlike the dates, which are
    // already text here.
    return {{QStringLiteral("number"), o.number},
            {QStringLiteral("statusLabel"), o.statusLabel},
            {QStringLiteral("statusColor"), opt(o.statusColor)},
            {QStringLiteral("placedAt"), day(o.placedAt)},
            {QStringLiteral("placedAtTime"), whenText(o.placedAt)},
            {QStringLiteral("grandTotal"), QVariant::fromValue(o.grandTotal)},
            {QStringLiteral("itemsCount"), o.itemsCount},
            {QStringLiteral("previewImages"), images},
            {QStringLiteral("paymentStatus"), opt(o.paymentStatus)},
            {QStringLiteral("paymentMethod"), opt(o.paymentMethod)},
            {QStringLiteral("isBankTransfer"), o.isBankTransfer()},
            {QStringLiteral("actions"), actions}};
}

// targetType, targetId and url are strings even when the record has none, which suits the three
// QString parameters of AccountHub::notificationTarget. "read" is taken at the time of the call,
// so marking a notification read shows up once its map is built again.
QVariantMap notification(const AppNotification &n)
{
    return {{QStringLiteral("id"), n.id},
            {QStringLiteral("title"), n.title},
            {QStringLiteral("body"), n.body},
            {QStringLiteral("targetType"), opt(n.targetType)},
            {QStringLiteral("targetId"), opt(n.targetId)},
            {QStringLiteral("url"), opt(n.url)},
            {QStringLiteral("read"), n.isRead()},
            {QStringLiteral("createdAt"), n.createdAt ? JalaliFormat::relative(*n.createdAt) : QString()}};
}

// Of the seller's and the store's replies just the body is passed on, and an empty string stands
// for no reply. productImage is already a text in the record, so it needs no thumb() call as the
// image of a return request does.
QVariantMap review(const Review &r)
{
    return {{QStringLiteral("id"), r.id},
            {QStringLiteral("rating"), r.rating},
            {QStringLiteral("title"), opt(r.title)},
            {QStringLiteral("body"), r.body},
            {QStringLiteral("statusLabel"), opt(r.statusLabel)},
            {QStringLiteral("productName"), opt(r.productName)},
            {QStringLiteral("productSlug"), opt(r.productSlug)},
            {QStringLiteral("productImage"), opt(r.productImage)},
            {QStringLiteral("status"), opt(r.status)},
            {QStringLiteral("pros"), r.pros},
            {QStringLiteral("cons"), r.cons},
            {QStringLiteral("sellerReply"), r.sellerReply ? r.sellerReply->body : QString()},
            {QStringLiteral("storeReply"), r.storeReply ? r.storeReply->body : QString()},
            {QStringLiteral("createdAt"), day(r.createdAt)}};
}

// A ticket is identified by its number, the same value as "number" in its map; disputes, returns
// and orders follow the same pattern.
QString ticketKey(const Ticket &t) { return t.number; }
QString disputeKey(const Dispute &d) { return d.number; }
QString returnKey(const ReturnRequest &r) { return r.number; }
QString orderKey(const OrderCard &o) { return o.number; }
QString notificationKey(const AppNotification &n) { return n.id; }
// The id is numeric here and is written in decimal to match the other keys' type: 57 becomes "57".
QString reviewKey(const Review &r) { return QString::number(r.id); }
} // namespace AccountMaps

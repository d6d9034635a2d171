/*
 * Turns ticket messages and their attachments into the nested QVariantMaps the thread view reads:
 * messages() calls message() for each entry, which calls attachment() for each file, both keeping
 * the list's order.
 */
#include "shared/thread/thread_maps.h"

#include "core/utils/jalali_format.h"

namespace ThreadMaps {
QVariantMap attachment(const TicketAttachment &a)
{
    return {{QStringLiteral("url"), a.url}, {QStringLiteral("name"), a.name}, {QStringLiteral("isImage"), a.isImage}};
}

QVariantMap message(const TicketMessage &m)
{
    QVariantList files;
    for (const TicketAttachment &a : m.attachments)
        files.append(attachment(a));
    // A missing author or time becomes an empty string, so each map carries the same six keys.
    return {{QStringLiteral("id"), m.id},
            {QStringLiteral("body"), m.body},
            {QStringLiteral("fromOtherParty"), m.fromOtherParty},
            {QStringLiteral("authorName"), m.authorName ? QVariant(*m.authorName) : QVariant(QString())},
            {QStringLiteral("attachments"), files},
            {QStringLiteral("time"), m.createdAt ? JalaliFormat::formatDateTime(*m.createdAt) : QString()}};
}

QVariantList messages(const QList<TicketMessage> &list)
{
    QVariantList out;
    for (const TicketMessage &m : list)
        out.append(message(m));
    return out;
}
} // namespace ThreadMaps

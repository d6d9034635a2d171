#pragma once
// The messages of a conversation as the thread view reads them: plain maps with the
// time already formatted in the Jalali calendar.
#include "shared/thread/support_models.h"

#include <QVariantList>
#include <QVariantMap>

namespace ThreadMaps {
// {url, name, isImage}
QVariantMap attachment(const TicketAttachment &a);
// {id, body, fromOtherParty, authorName, attachments, time}
QVariantMap message(const TicketMessage &m);
QVariantList messages(const QList<TicketMessage> &list);
} // namespace ThreadMaps

#pragma once
// The account's records as the views read them: plain maps with the texts already
// formatted (dates in the Jalali calendar, amounts as rials).
#include "features/customer/account/models/account_records.h"
#include "features/customer/account/models/order_models.h"
#include "features/customer/catalog/review_models.h"
#include "shared/thread/support_models.h"

#include <QVariantList>
#include <QVariantMap>

namespace AccountMaps {
QVariantMap ticket(const Ticket &t);
QVariantMap dispute(const Dispute &d);
QVariantMap returnRequest(const ReturnRequest &r);
QVariantMap orderCard(const OrderCard &o);
QVariantMap notification(const AppNotification &n);
QVariantMap review(const Review &r);

QString ticketKey(const Ticket &t);
QString disputeKey(const Dispute &d);
QString returnKey(const ReturnRequest &r);
QString orderKey(const OrderCard &o);
QString notificationKey(const AppNotification &n);
QString reviewKey(const Review &r);
} // namespace AccountMaps

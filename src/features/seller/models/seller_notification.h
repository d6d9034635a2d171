#pragma once
#include "core/api/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One notification of the shop (new orders, returns, tickets, disputes, questions,
// stock warnings, payouts, contract, verification and team events).
struct SellerNotification {
    QString id;
    QString title;
    QString body;
    // The target's type when the item has a "target" object, else the item's own;
    // none when empty.
    std::optional<QString> type;
    // "id", else "number", of the "target" object.
    std::optional<QString> targetId;
    std::optional<QString> url;
    std::optional<QDateTime> readAt;
    std::optional<QDateTime> createdAt;

    static SellerNotification fromJson(const JsonValue &json);

    bool isRead() const { return readAt.has_value(); }
    // A read copy: the read time is kept, or set to `now` when there was none.
    SellerNotification markRead(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;

    bool operator==(const SellerNotification &) const = default;
};

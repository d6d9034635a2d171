#pragma once
// The shop's side of after-sales work: tickets and disputes read from the seller's
// point of view (the counterpart is the customer, and a message is the shop's own when
// the server says the seller wrote it), return requests with their history, and the
// customers' questions on the shop's products.
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "core/utils/rial.h"
#include "shared/thread/support_models.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace SellerTicketReader {
// A ticket as the customer side reads it, with the customer as counterpart
// ("customer_name", else "name" of a "customer" object) and the messages read by
// message().
Ticket ticket(const JsonValue &object);
// A message as the customer side reads it, except who wrote it: the first present of
// "is_mine", "is_seller", "from_seller", "by_seller" (a tolerant boolean), else
// "author_type", "sender" or "from" being exactly "seller" or "shop". The author name
// falls back to "author_label".
TicketMessage message(const JsonValue &object);
// The object elements of a list, each read by message(); empty for anything else.
QList<TicketMessage> messages(const JsonValue &value);
// The word of a priority key in the tickets list; the keys are exact.
QString priorityWord(const QString &priority);
} // namespace SellerTicketReader

struct SellerDispute {
    QString number;
    std::optional<QString> vendorOrderNumber;
    QString subject;
    std::optional<QString> description;
    QString statusLabel;
    QString statusColor;
    std::optional<QString> customerName;
    QList<TicketMessage> messages;
    std::optional<QDateTime> createdAt;
    bool mayReply = true;

    static SellerDispute fromJson(const JsonValue &object);
    bool operator==(const SellerDispute &) const = default;
};

struct ReturnHistory {
    QString label;
    std::optional<QString> note;
    std::optional<QDateTime> at;

    static ReturnHistory fromJson(const JsonValue &object);
    bool operator==(const ReturnHistory &) const = default;
};

struct SellerReturn {
    qint64 id = 0;
    QString number;
    std::optional<QString> vendorOrderNumber;
    std::optional<QString> itemName;
    std::optional<ApiImage> itemImage;
    std::optional<QString> variantLabel;
    qint64 quantity = 1;
    std::optional<QString> reason;
    std::optional<QString> reasonLabel;
    std::optional<QString> description;
    QString statusLabel;
    QString statusColor;
    std::optional<Rial> refundAmount;
    std::optional<QString> customerName;
    QList<ApiImage> photos;
    std::optional<QString> sellerNote;
    QList<ReturnHistory> history;
    std::optional<QDateTime> createdAt;
    bool mayApprove = false;
    bool mayReject = false;
    bool mayReceive = false;

    static SellerReturn fromJson(const JsonValue &object);
    // The built-in label and colour word of a status key (used when the server sends none).
    static QString statusLabelOf(const QString &status);
    static QString statusColorOf(const QString &status);
    bool needsAction() const { return mayApprove || mayReject || mayReceive; }
    bool operator==(const SellerReturn &) const = default;
};

struct SellerQuestion {
    qint64 id = 0;
    QString productName;
    std::optional<ApiImage> productImage;
    QString body;
    std::optional<QString> askerName;
    std::optional<QString> answer;
    std::optional<QDateTime> createdAt;
    bool mayAnswer = true;

    static SellerQuestion fromJson(const JsonValue &object);
    bool isAnswered() const { return answer && !answer->trimmed().isEmpty(); }
    SellerQuestion withAnswer(const QString &text) const;
    bool operator==(const SellerQuestion &) const = default;
};

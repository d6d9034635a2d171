#pragma once
// The customer's after-sales conversations: support tickets with their message
// threads, return requests and disputes about a parcel. The seller workspace reads
// its own tickets with the same readers and copies them with a few fields replaced,
// so both ticket types have a constructor that takes every field.
#include "core/api/api_image.h"
#include "core/api/json.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

struct TicketAttachment {
    QString url;
    QString name;
    bool isImage = false;

    static TicketAttachment fromJson(const JsonValue &object);
    // Image by a "mime" beginning with "image/", else by the link's file extension.
    static bool looksLikeImage(const QString &mime, const QString &url);
    bool operator==(const TicketAttachment &) const = default;
};

struct TicketMessage {
    qint64 id = 0;
    QString body;
    bool fromOtherParty = false; // written by the staff or the seller, not the customer
    std::optional<QString> authorName;
    QList<TicketAttachment> attachments;
    std::optional<QDateTime> createdAt;

    TicketMessage() = default;
    TicketMessage(qint64 id, QString body, bool fromOtherParty, std::optional<QString> authorName,
                  QList<TicketAttachment> attachments, std::optional<QDateTime> createdAt);
    static TicketMessage fromJson(const JsonValue &object);
    // The "attachments" of a message: objects, and bare links taken as images.
    static QList<TicketAttachment> attachmentsOf(const JsonValue &value);
    bool operator==(const TicketMessage &) const = default;
};

struct Ticket {
    QString number;
    QString subject;
    QString department;
    std::optional<QString> departmentLabel;
    QString priority = QStringLiteral("normal");
    QString status;
    QString statusLabel;
    std::optional<QString> statusColor;
    std::optional<QString> orderNumber;
    std::optional<QString> counterpartName;
    QList<TicketMessage> messages;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    bool mayReply = true;
    bool mayClose = true;
    bool mayReopen = false;

    Ticket() = default;
    Ticket(QString number, QString subject, QString department, std::optional<QString> departmentLabel,
           QString priority, QString status, QString statusLabel, std::optional<QString> statusColor,
           std::optional<QString> orderNumber, std::optional<QString> counterpartName, QList<TicketMessage> messages,
           std::optional<QDateTime> createdAt, std::optional<QDateTime> updatedAt, bool mayReply, bool mayClose,
           bool mayReopen);
    static Ticket fromJson(const JsonValue &object);
    bool operator==(const Ticket &) const = default;
};

struct ReturnRequest {
    QString number;
    std::optional<QString> orderNumber;
    QString statusLabel;
    std::optional<QString> statusColor;
    std::optional<QString> reasonLabel;
    std::optional<QString> itemName;
    std::optional<ApiImage> itemImage;
    int quantity = 1;
    std::optional<QDateTime> createdAt;
    bool mayEscalate = false;

    static ReturnRequest fromJson(const JsonValue &object);
    bool operator==(const ReturnRequest &) const = default;
};

struct Dispute {
    QString number;
    std::optional<QString> orderNumber;
    std::optional<QString> parcelNumber;
    QString subject;
    QString statusLabel;
    std::optional<QString> statusColor;
    std::optional<QString> sellerName;
    QList<TicketMessage> messages;
    std::optional<QDateTime> createdAt;
    bool mayReply = true;
    bool mayClose = true;

    static Dispute fromJson(const JsonValue &object);
    bool operator==(const Dispute &) const = default;
};

Q_DECLARE_METATYPE(Ticket)
Q_DECLARE_METATYPE(TicketMessage)
Q_DECLARE_METATYPE(ReturnRequest)
Q_DECLARE_METATYPE(Dispute)

#pragma once
// The shop's webhooks: the list with its settings (the most webhooks the shop may
// have, the signature header, after how many failures in a row the server disables a
// webhook), one webhook, and one delivery of an event to a webhook's address. A
// webhook's signing secret is read only from the answer to its creation
// (fromJson with `withSecret`); a list answer that carries one is not read.
#include "core/api/json.h"
#include "features/seller/finance/fin_common.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

struct FinWebhook {
    qint64 id = 0;
    QString url;
    QList<FinOption> events;
    bool active = true;
    qint64 failureCount = 0;
    std::optional<QDateTime> disabledAt;
    std::optional<QDateTime> lastSuccessAt;
    std::optional<QDateTime> lastFailureAt;
    bool canTest = false;
    bool canRotate = false;
    bool canEdit = false;
    bool canDelete = false;
    std::optional<QString> secret; // only from a creation's answer

    QStringList eventKeys() const;
    static FinWebhook fromJson(const JsonValue &json, bool withSecret = false);
};

struct FinWebhooks {
    QList<FinWebhook> items;
    std::optional<qint64> maxWebhooks;
    std::optional<QString> signatureHeader;
    std::optional<qint64> disableAfterFailures;

    static FinWebhooks fromResponse(const QList<JsonValue> &list, const JsonValue &meta);
    // Whether the shop has as many webhooks as it may (active or not).
    bool atLimit() const;
    // The webhook of that id (the last one, should two share it), or null.
    const FinWebhook *find(qint64 id) const;
};

struct FinDelivery {
    qint64 id = 0;
    QString uuid;
    QString eventLabel;
    QString status;
    QString statusLabel;
    std::optional<QString> statusColor;
    qint64 attempts = 0;
    std::optional<qint64> responseCode;
    std::optional<qint64> durationMs;
    std::optional<QString> error;
    JsonValue payload = JsonValue::object();
    std::optional<QString> responseBody;
    std::optional<QDateTime> nextAttemptAt;
    std::optional<QDateTime> createdAt;
    std::optional<QString> createdAtJalali;
    bool canRedeliver = false;
    std::optional<bool> delivered;
    std::optional<QString> message;

    // "delivered" when given, else whether the status is "delivered".
    bool succeeded() const;
    static FinDelivery fromJson(const JsonValue &json);
};

// A rotated signing secret: shown once, with the server's note.
struct WebhookSecret {
    QString secret;
    std::optional<QString> notice;
};

// What the pages show, from the values alone.
struct WebhookRules {
    // The note on the signature and the automatic disabling.
    static QString note(const FinWebhooks &hooks);
    // A card: {id, url, active, status, tone (BadgeTone), events: [labels], facts}.
    static QVariantMap card(const FinWebhook &hook, const QDateTime &nowUtc);
    // The device's check of an address (trimmed first): the message, or empty when it
    // passes.
    static QString checkUrl(const QString &text);
    // A delivery's row: {id, title, status, tone (colour word), facts, error,
    // canRedeliver, sheet: {title, rows: [{label, value, ltr}], error, payload,
    // response}}.
    static QVariantMap delivery(const FinDelivery &delivery);
    static QString deliveryKey(const FinDelivery &delivery) { return QString::number(delivery.id); }
    // The payload as JSON indented by two spaces per level ("{}" when empty).
    static QString payloadText(const JsonValue &payload);
    // The text shown after a test: the delivery's message, else its status label.
    static QString testMessage(const FinDelivery &delivery);
};

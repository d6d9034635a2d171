#pragma once
#include "core/api/api_client.h"
#include "core/api/json.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <exception>

// Idempotency keys, one per logical attempt of an operation that must not happen
// twice (placing an order, paying, topping up). While the outcome of a request is
// unknown (no answer: time-out, dropped connection, cancelled; or a 5xx answer) a
// retry with the same path and body carries the same "Idempotency-Key", so the
// server recognises it as the same attempt. A definite answer (success or a 4xx
// refusal) or a changed body starts a new attempt with a new key.
class IdempotencyKeys {
public:
    struct Attempt {
        QString operation;
        QByteArray fingerprint;
        QByteArray key;
    };

    // The attempt for sending `body` to `path` as `operation`: the key of the
    // previous attempt when its outcome stayed unknown and path and body are the
    // same, else a new random key.
    Attempt begin(const QString &operation, const QString &path, const JsonValue &body);
    // Request options carrying the attempt's key.
    static RequestOptions options(const Attempt &attempt);
    // Records the outcome: none for success, else the failure.
    void settle(const Attempt &attempt, std::exception_ptr failure);
    // Whether a failure leaves open if the server carried the request out.
    static bool outcomeUnknown(std::exception_ptr failure);

private:
    struct Open {
        QByteArray fingerprint;
        QByteArray key;
    };
    QHash<QString, Open> m_open; // operation -> the attempt whose outcome is unknown
};

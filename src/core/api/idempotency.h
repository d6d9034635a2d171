#pragma once
#include "core/api/api_client.h"
#include "core/api/json.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <exception>
#include <optional>

// Idempotency keys, one per logical attempt of an operation that must not happen
// twice (placing an order, paying, topping up, converting points, shipping a parcel).
// While the outcome of a request is unknown (no answer: time-out, dropped connection,
// cancelled; or a 5xx answer) a retry with the same path and body carries the same
// "Idempotency-Key", so the server recognises it as the same attempt. A definite
// answer (success or a 4xx refusal) or a changed body starts a new attempt with a new
// key. The keys live in the repositories, which outlive the pages: a page closed and
// opened again after a lost answer still repeats the same attempt, and can show the
// form again with the body that attempt sent (pendingBody).
class IdempotencyKeys {
public:
    struct Attempt {
        QString operation;
        QByteArray fingerprint;
        QByteArray key;
        JsonValue body;
        quint64 order = 0; // attempts of one store are numbered as they begin
    };

    // The attempt for sending `body` to `path` as `operation`: the key of the
    // previous attempt when its outcome stayed unknown and path and body are the
    // same, else a new random key.
    Attempt begin(const QString &operation, const QString &path, const JsonValue &body);
    // Request options carrying the attempt's key.
    static RequestOptions options(const Attempt &attempt);
    // Records the outcome: none for success, else the failure. The latest attempt of
    // an operation decides: an unknown outcome leaves it open unless a later attempt
    // is open already, and a definite answer closes it and any earlier one.
    void settle(const Attempt &attempt, std::exception_ptr failure);
    // Whether a failure leaves open if the server carried the request out.
    static bool outcomeUnknown(std::exception_ptr failure);
    // The body of the operation's attempt whose outcome is still unknown; none when
    // there is no such attempt.
    std::optional<JsonValue> pendingBody(const QString &operation) const;

private:
    struct Open {
        QByteArray fingerprint;
        QByteArray key;
        JsonValue body;
        quint64 order = 0;
    };
    QHash<QString, Open> m_open; // operation -> the attempt whose outcome is unknown
    quint64 m_begun = 0;
};

#include "core/api/idempotency.h"

#include "core/api/api_exception.h"

#include <QUuid>

IdempotencyKeys::Attempt IdempotencyKeys::begin(const QString &operation, const QString &path, const JsonValue &body)
{
    const QByteArray fingerprint = path.toUtf8() + '\n' + Json::dump(body);
    const auto open = m_open.constFind(operation);
    if (open != m_open.cend() && open->fingerprint == fingerprint)
        return Attempt{operation, fingerprint, open->key, body, ++m_begun};
    return Attempt{operation, fingerprint, QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1(), body,
                   ++m_begun};
}

RequestOptions IdempotencyKeys::options(const Attempt &attempt)
{
    return RequestOptions::idempotent({qMakePair(QByteArray("Idempotency-Key"), attempt.key)});
}

void IdempotencyKeys::settle(const Attempt &attempt, std::exception_ptr failure)
{
    const auto open = m_open.constFind(attempt.operation);
    // An attempt that repeats the open one carries its key; a later one is newer.
    const bool later = open == m_open.cend() || open->key == attempt.key || attempt.order > open->order;
    if (failure && outcomeUnknown(failure)) {
        if (later)
            m_open.insert(attempt.operation, Open{attempt.fingerprint, attempt.key, attempt.body, attempt.order});
        return;
    }
    // A definite answer ends this attempt and any earlier one left open (the user went
    // on with another body), but not a newer attempt of the operation.
    if (open != m_open.cend() && later)
        m_open.remove(attempt.operation);
}

bool IdempotencyKeys::outcomeUnknown(std::exception_ptr failure)
{
    const ApiException error = ApiException::wrap(failure);
    if (!error.statusCode)
        return true;
    const int status = *error.statusCode;
    return status == 408 || status >= 500;
}

std::optional<JsonValue> IdempotencyKeys::pendingBody(const QString &operation) const
{
    const auto open = m_open.constFind(operation);
    if (open == m_open.cend())
        return std::nullopt;
    return open->body;
}

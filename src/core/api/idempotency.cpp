#include "core/api/idempotency.h"

#include "core/api/api_exception.h"

#include <QUuid>

IdempotencyKeys::Attempt IdempotencyKeys::begin(const QString &operation, const QString &path, const JsonValue &body)
{
    const QByteArray fingerprint = path.toUtf8() + '\n' + Json::dump(body);
    const auto open = m_open.constFind(operation);
    if (open != m_open.cend() && open->fingerprint == fingerprint)
        return Attempt{operation, fingerprint, open->key, body};
    return Attempt{operation, fingerprint, QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1(), body};
}

RequestOptions IdempotencyKeys::options(const Attempt &attempt)
{
    return RequestOptions::idempotent({qMakePair(QByteArray("Idempotency-Key"), attempt.key)});
}

void IdempotencyKeys::settle(const Attempt &attempt, std::exception_ptr failure)
{
    if (failure && outcomeUnknown(failure)) {
        m_open.insert(attempt.operation, Open{attempt.fingerprint, attempt.key, attempt.body});
        return;
    }
    // A definite answer ends this attempt (and only this one: a newer attempt of the
    // operation with another body is left alone).
    const auto open = m_open.constFind(attempt.operation);
    if (open != m_open.cend() && open->key == attempt.key)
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

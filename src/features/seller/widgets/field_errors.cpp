/*
 * Copies the field messages of a failure into a list and answers a field in two passes, its own
 * key first and then the keys below it.
 */
#include "features/seller/widgets/field_errors.h"

#include "core/api/api_exception.h"

FieldErrors FieldErrors::of(const ApiException &error)
{
    if (error.code != u"validation_failed" && error.fields.isEmpty())
        return {};
    QList<std::pair<QString, QStringList>> entries;
    for (auto it = error.fields.cbegin(); it != error.fields.cend(); ++it)
        entries.append({it.key(), it.value()});
    return FieldErrors(std::move(entries));
}

FieldErrors FieldErrors::of(std::exception_ptr error)
{
    return error ? of(ApiException::wrap(error)) : FieldErrors();
}

std::optional<QString> FieldErrors::operator()(const QString &field) const
{
    for (const auto &entry : m_entries)
        if (entry.first == field) {
            if (!entry.second.isEmpty())
                return entry.second.constFirst();
            // A key with an empty message list does not end the search; the keys below may still
            // answer.
            break;
        }
    // The dot keeps "item" from matching "items.0.price".
    const QString below = field + QLatin1Char('.');
    for (const auto &entry : m_entries)
        if (entry.first.startsWith(below) && !entry.second.isEmpty())
            return entry.second.constFirst();
    return std::nullopt;
}

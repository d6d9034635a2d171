#pragma once
// The one reader of the server's per-field messages for every seller form. A field
// answers with the first message of its own key; when that key has none, with the
// first message of the first key below it ("items" answers for "items.0.price"), in
// the map's order.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>
#include <utility>

class ApiException;

class FieldErrors {
public:
    FieldErrors() = default;
    explicit FieldErrors(QList<std::pair<QString, QStringList>> entries) : m_entries(std::move(entries)) {}
    // The field messages of a failure that carries them (a validation failure, or any
    // failure with per-field messages); otherwise none.
    static FieldErrors of(const ApiException &error);
    static FieldErrors of(std::exception_ptr error);

    std::optional<QString> operator()(const QString &field) const;
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    QList<std::pair<QString, QStringList>> m_entries;
};

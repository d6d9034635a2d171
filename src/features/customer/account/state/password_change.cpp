/*
 * Checks the three password fields, sends the change and sorts a refusal: messages tied to fields
 * go to m_fieldErrors, a failure without fields goes out as failed(). submit() wraps save() in a
 * promise for QML, and m_busy keeps a second save from starting while one runs.
 */
#include "features/customer/account/state/password_change.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/scope/scope.h"
#include "core/utils/validators.h"
#include "features/customer/account/data/account_repository.h"
#include "features/customer/account/models/account_screen_texts.h"

#include <QPointer>

PasswordChange::PasswordChange(QObject *parent) : ScopeElement(parent) {}

void PasswordChange::setHasPassword(bool has)
{
    if (has == m_hasPassword)
        return;
    m_hasPassword = has;
    emit changed();
}

QString PasswordChange::checkCurrent(const QString &text) const
{
    // With no password set there is nothing to ask for, so any text passes.
    if (!m_hasPassword)
        return QString();
    return Validators::required(text, AccountScreenTexts::currentPasswordShort()).value_or(QString());
}

QString PasswordChange::checkNew(const QString &text) const
{
    return Validators::password(text).value_or(QString());
}

QString PasswordChange::checkRepeat(const QString &text, const QString &password) const
{
    return Validators::confirmPassword(text, password).value_or(QString());
}

QCoro::Task<bool> PasswordChange::save(QString current, QString password, QString repeat)
{
    if (m_busy || !scope())
        co_return false;
    // Cleared before the checks, so messages of an earlier refusal vanish even if nothing is sent
    // this time.
    m_fieldErrors.clear();
    emit changed();
    if (!checkCurrent(current).isEmpty() || !checkNew(password).isEmpty() || !checkRepeat(repeat, password).isEmpty())
        co_return false;
    QPointer<PasswordChange> self(this);
    AccountRepository *repository = accountRepositoryProvider(*scope());
    // Stays nullopt when a first password is set, so no current password is sent, whatever the
    // field holds.
    std::optional<QString> currentPassword;
    if (m_hasPassword)
        currentPassword = current;
    m_busy = true;
    emit changed();
    std::exception_ptr failure;
    try {
        co_await repository->changePassword(std::move(currentPassword), std::move(password));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    m_busy = false;
    if (failure) {
        const ApiException error = ApiException::wrap(failure);
        // One message per field is kept: "password" with two messages stores the first, and a
        // field with an empty list is skipped.
        for (auto it = error.fields.cbegin(); it != error.fields.cend(); ++it)
            if (!it.value().isEmpty())
                m_fieldErrors.insert(it.key(), it.value().first());
        emit changed();
        if (error.fields.isEmpty())
            emit failed(QmlPromise::errorMap(error));
        co_return false;
    }
    emit changed();
    co_return true;
}

namespace {
// The task is taken by value so that it lives in this coroutine until it has finished.
QCoro::Task<QVariant> asVariant(QCoro::Task<bool> task)
{
    const bool saved = co_await std::move(task);
    co_return QVariant(saved);
}
} // namespace

QJSValue PasswordChange::submit(const QString &current, const QString &password, const QString &repeat)
{
    // QCoro tasks start at once, so the checks have already run when the promise is made.
    QCoro::Task<bool> saving = save(current, password, repeat);
    return QmlPromise::start(this, asVariant(std::move(saving)));
}

/*
 * Runs the second step of a sign-in: it holds one challenge, sends a code or asks for an SMS, and
 * publishes the outcome through its signals. start() must supply a ticket before either request
 * does anything. Both requests are coroutines that share the busy flag, so they exclude each
 * other. Each start() or clear() raises a generation number, and a coroutine that resumes under a
 * different number leaves the newer state untouched.
 */
#include "features/auth/second_factor_form.h"

#include "core/api/api_exception.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "features/security/security_texts.h"

SecondFactorForm::SecondFactorForm(Scope &scope, QObject *parent) : QObject(parent), m_scope(scope) {}

QStringList SecondFactorForm::methodsOf(const TokenResponse &challenge)
{
    return challenge.methods.isEmpty() ? QStringList{QStringLiteral("app")} : challenge.methods;
}

void SecondFactorForm::start(const TokenResponse &challenge, Completion done)
{
    // Raised first, so that a request still waiting for the previous challenge no longer matches
    // when it resumes.
    ++m_generation;
    m_done = std::move(done);
    m_ticket = challenge.mfaTicket;
    m_methods = methodsOf(challenge);
    // first() needs a non-empty list, which methodsOf() guarantees through its fallback.
    m_method = m_methods.first();
    m_smsSent = challenge.smsSent;
    m_busy = false;
    m_error.clear();
    // Signals come after all the fields are set, so a slot never reads a mix of the old and new
    // challenge.
    emit changed();
    emit codeCleared();
}

void SecondFactorForm::clear()
{
    ++m_generation;
    m_done = {};
    m_ticket.reset();
    m_methods = {QStringLiteral("app")};
    m_method = m_methods.first();
    m_smsSent = false;
    m_busy = false;
    m_error.clear();
    emit changed();
}

void SecondFactorForm::setBusy(bool busy)
{
    m_busy = busy;
    emit changed();
}

void SecondFactorForm::chooseMethod(const QString &method)
{
    // Choosing the current method again keeps the error and the typed code. A change during a
    // request is refused.
    if (m_busy || method == m_method)
        return;
    m_method = method;
    m_error.clear();
    emit changed();
    emit codeCleared();
}

void SecondFactorForm::submit(const QString &code)
{
    runDetached(verify(code));
}

void SecondFactorForm::requestSms()
{
    runDetached(sendSms());
}

// The code is taken by value because the coroutine outlives the call from submit(); a reference
// could dangle after the first suspension.
QCoro::Task<void> SecondFactorForm::verify(QString code)
{
    QPointer<SecondFactorForm> self(this);
    const QString trimmed = code.trimmed();
    if (!m_ticket || trimmed.isEmpty() || m_busy)
        co_return;
    const quint64 generation = m_generation;
    m_error.clear();
    setBusy(true);
    try {
        TokenResponse answer = co_await authRepositoryProvider(m_scope)->verifyMfa(trimmed, m_method, *m_ticket);
        if (!self || generation != m_generation)
            co_return;
        if (answer.mfaRequired) {
            if (answer.mfaTicket)
                m_ticket = answer.mfaTicket;
            if (!answer.methods.isEmpty())
                m_methods = answer.methods;
            m_error = SecurityTexts::wrongCode();
            m_busy = false;
            emit changed();
            emit codeCleared();
            co_return;
        }
        // A local copy keeps the callable and its captures alive while it is awaited, even if
        // start() or clear() replaces m_done meanwhile.
        Completion done = m_done;
        if (done)
            co_await done(std::move(answer));
        // The completion may itself have restarted or cleared the form; the busy flag then belongs
        // to the newer state.
        if (self && generation == m_generation)
            setBusy(false);
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        const ApiException e = ApiException::wrap(std::current_exception());
        m_error = e.field(QStringLiteral("code")).value_or(e.displayMessage());
        m_busy = false;
        emit changed();
        emit codeCleared();
    }
}

QCoro::Task<void> SecondFactorForm::sendSms()
{
    QPointer<SecondFactorForm> self(this);
    if (!m_ticket || m_busy)
        co_return;
    const quint64 generation = m_generation;
    m_error.clear();
    setBusy(true);
    try {
        co_await authRepositoryProvider(m_scope)->sendMfaSms(*m_ticket);
        if (!self || generation != m_generation)
            co_return;
        m_smsSent = true;
        m_method = QStringLiteral("sms");
        // Set directly rather than through setBusy(), so one signal announces the flag, the method
        // and the end of the request together.
        m_busy = false;
        emit changed();
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        m_error = ApiException::wrap(std::current_exception()).displayMessage();
        m_busy = false;
        emit changed();
    }
}

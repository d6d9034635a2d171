/*
 * Moves one contact change through the steps kept in m_step: the status answer leads to
 * re-authentication or straight to the value, a sent code leads to verify, and a confirmed code
 * updates the session's user and ends the flow. The coroutines a user starts refuse to run while
 * m_busy is set, set it before they wait, keep a failure in an exception_ptr and apply the outcome
 * only if the element still exists. All properties share changed(), so one signal announces
 * whatever was written before it.
 */
#include "features/customer/account/state/contact_change.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/config/app_config_controller.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/utils/validators.h"
#include "features/auth/login_flow_controller.h"
#include "features/customer/account/data/account_repository.h"
#include "features/customer/account/models/account_screen_texts.h"

#include <QPointer>

namespace {
// The first message of the first named field the failure has, else its display message.
QString messageFor(const ApiException &failure, std::initializer_list<const char *> fields)
{
    // The order of the names is the priority: with {"password", "code"} a failure that carries
    // both gives the password's message.
    for (const char *field : fields)
        if (const auto message = failure.field(QLatin1String(field)))
            return *message;
    return failure.displayMessage();
}
} // namespace

ContactChange::ContactChange(QObject *parent)
    : ScopeElement(parent), m_showDebugCodes(LoginFlowController::isDevelopmentBuild())
{
}

ContactChange::~ContactChange()
{
    m_code.clear();
    m_debugCode.clear();
}

void ContactChange::setKind(const QString &kind)
{
    // Whatever is not "email" becomes "mobile" before the comparison, so the rest of the class has
    // two kinds to handle, and an unknown word set on a mobile flow emits nothing.
    const QString next = kind == u"email" ? kind : QStringLiteral("mobile");
    if (next == m_kind)
        return;
    m_kind = next;
    emit changed();
}

QString ContactChange::step() const
{
    switch (m_step) {
    case Step::loading: return QStringLiteral("loading");
    case Step::reauth: return QStringLiteral("reauth");
    case Step::value: return QStringLiteral("value");
    case Step::verify: return QStringLiteral("verify");
    }
    return QString();
}

void ContactChange::setCode(const QString &code)
{
    // The text is kept as typed, Persian digits included, and becomes Latin digits only when a
    // request is built. The equality test keeps a two-way binding from echoing the same text.
    if (code == m_code)
        return;
    m_code = code;
    emit changed();
}

QString ContactChange::shownValue() const
{
    return email() ? Persian::ltr(m_value) : Persian::formatMobile(m_value);
}

QString ContactChange::normalise(const QString &kind, const QString &typed)
{
    if (kind == u"email")
        return Persian::toLatinDigits(typed.trimmed()).toLower();
    return Persian::normaliseMobile(typed);
}

void ContactChange::set(const std::function<void()> &change)
{
    // The change runs first, so readers woken by changed() see the new values together. Members
    // written directly just before a call are announced by the same signal.
    change();
    emit changed();
}

void ContactChange::attached(Scope &scope)
{
    m_codeLength = appConfigValueProvider(scope).otpLength;
    emit changed();
    loadStatus();
}

QCoro::Task<void> ContactChange::loadStatus()
{
    // self turns null if the element is destroyed during the wait, so members are touched after a
    // co_await only behind that check. The other coroutines here follow the same pattern.
    QPointer<ContactChange> self(this);
    Scope *scope = this->scope();
    if (!scope)
        co_return;
    AccountRepository *repository = accountRepositoryProvider(*scope);
    std::optional<ReauthStatus> status;
    // A failed request is not reported: status stays empty and the fallback below chooses the way.
    try {
        status = co_await repository->reauthStatus();
    } catch (...) {
    }
    if (!self)
        co_return;
    if (status) {
        m_status = *status;
        m_step = status->reauthed ? Step::value : Step::reauth;
    } else {
        // Without an answer the user's own record decides: the password when one is set.
        const std::optional<User> user = currentUserProvider(*scope);
        // Exactly one way is turned on. With a password passwordMode() is true; without one, or
        // with no known user, codeWay makes it false and a code is asked for.
        const bool hasPassword = user && user->hasPassword;
        m_status = ReauthStatus();
        m_status.passwordWay = hasPassword;
        m_status.codeWay = !hasPassword;
        m_step = Step::reauth;
    }
    emit changed();
}

QCoro::Task<void> ContactChange::sendReauthCode()
{
    // m_busy is set before the first wait, so a second tap returns here without a second request.
    if (m_busy || !scope())
        co_return;
    QPointer<ContactChange> self(this);
    AccountRepository *repository = accountRepositoryProvider(*scope());
    set([this] {
        m_busy = true;
        m_error.clear();
    });
    std::optional<QString> debug;
    std::exception_ptr failure;
    try {
        debug = co_await repository->sendReauthCode();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // This failure goes out as a signal and m_error stays empty, while the other requests the
        // user starts put their message in m_error.
        emit failed(QmlPromise::errorMap(failure));
    } else {
        m_codeSent = true;
        // Assigned in both cases, so a new send also replaces the test code of the one before.
        m_debugCode = m_showDebugCodes ? debug.value_or(QString()) : QString();
        emit notice(QStringLiteral("success"), AccountScreenTexts::codeSent());
    }
    set([this] { m_busy = false; });
}

QCoro::Task<void> ContactChange::reauthenticate(QString password)
{
    if (m_busy || m_step != Step::reauth || !scope())
        co_return;
    const bool byPassword = passwordMode();
    if (byPassword && password.isEmpty()) {
        set([this] { m_error = AccountScreenTexts::enterPassword(); });
        co_return;
    }
    // The minimum is a fixed 4, independent of codeLength(): three characters stop here with a
    // message, four go on and the server decides.
    if (!byPassword && m_code.size() < 4) {
        set([this] { m_error = AccountScreenTexts::codeIncomplete(); });
        co_return;
    }
    QPointer<ContactChange> self(this);
    AccountRepository *repository = accountRepositoryProvider(*scope());
    // Just one of the two gets a value and the other stays nullopt, so the request carries a
    // single proof.
    std::optional<QString> code;
    std::optional<QString> typedPassword;
    if (byPassword)
        typedPassword = password;
    else
        code = Persian::toLatinDigits(m_code);
    set([this] {
        m_busy = true;
        m_error.clear();
    });
    std::exception_ptr failure;
    try {
        co_await repository->reauth(std::move(code), std::move(typedPassword));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        m_error = messageFor(ApiException::wrap(failure), {"password", "code"});
    } else {
        // m_code is shared with the verify step, so the digits used here must be gone before the
        // code for the new contact is typed.
        m_step = Step::value;
        m_code.clear();
        m_debugCode.clear();
    }
    set([this] { m_busy = false; });
}

QCoro::Task<void> ContactChange::sendCode(QString typed)
{
    if (m_busy || !scope())
        co_return;
    // Stored before it is checked, so value() gives the normalised text even when it is refused.
    // The step is not tested because a first send from the value step and a resend from verify
    // both come this way.
    m_value = normalise(m_kind, typed);
    const Validators::Message problem = email() ? Validators::email(m_value) : Validators::mobile(m_value);
    if (problem) {
        set([this, &problem] { m_error = *problem; });
        co_return;
    }
    QPointer<ContactChange> self(this);
    AccountRepository *repository = accountRepositoryProvider(*scope());
    // Local copies keep the request on the kind and value it started with, even if setKind() is
    // called during the wait.
    const QString kind = m_kind;
    const QString value = m_value;
    set([this] {
        m_busy = true;
        m_error.clear();
    });
    std::optional<QString> debug;
    std::exception_ptr failure;
    try {
        debug = co_await repository->sendContactCode(kind, value);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        const ApiException error = ApiException::wrap(failure);
        // Status 403 is a step back, not a field error: m_error stays empty, the message goes out
        // as a notice, and m_value is kept.
        if (error.statusCode == 403) {
            // The proof of identity is missing or has expired: prove it again.
            m_step = Step::reauth;
            m_code.clear();
            emit notice(QStringLiteral("warning"), AccountScreenTexts::reauthFirst());
        } else {
            m_error = messageFor(error, {email() ? "email" : "mobile"});
        }
    } else {
        // A resend lands here too; the step then stays verify, and digits typed for the earlier
        // code are dropped.
        m_step = Step::verify;
        m_code.clear();
        m_debugCode = m_showDebugCodes ? debug.value_or(QString()) : QString();
        emit notice(QStringLiteral("success"), AccountScreenTexts::codeSentTo(email()));
    }
    set([this] { m_busy = false; });
}

QCoro::Task<void> ContactChange::confirm()
{
    if (m_busy || m_step != Step::verify || !scope())
        co_return;
    if (m_code.size() < 4) {
        set([this] { m_error = AccountScreenTexts::codeIncomplete(); });
        co_return;
    }
    QPointer<ContactChange> self(this);
    Scope *scope = this->scope();
    AccountRepository *repository = accountRepositoryProvider(*scope);
    const QString kind = m_kind;
    const QString code = Persian::toLatinDigits(m_code);
    const QString value = m_value;
    set([this] {
        m_busy = true;
        m_error.clear();
    });
    std::optional<User> user;
    std::exception_ptr failure;
    try {
        user = co_await repository->verifyContactCode(kind, code, value);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // A refused code leaves the step and the typed digits as they are, so the user can correct
        // them.
        m_error = messageFor(ApiException::wrap(failure), {"code"});
        set([this] { m_busy = false; });
        co_return;
    }
    AuthController *auth = authControllerProvider(*scope);
    // An id of 0 counts as an answer without a usable user record, and the session then fetches
    // the user itself. That is a second wait, hence the second check of self.
    if (user->id != 0)
        auth->updateUser(*user);
    else
        co_await auth->refreshMe();
    if (!self)
        co_return;
    emit notice(QStringLiteral("success"), AccountScreenTexts::contactChanged(email()));
    // The codes are cleared and m_busy is released before finished(), so a handler that closes the
    // sheet finds the flow idle. No member is touched after that last signal.
    forget();
    set([this] { m_busy = false; });
    emit finished();
}

QJSValue ContactChange::requestReauthCode()
{
    return QmlPromise::start(this, sendReauthCode());
}

QJSValue ContactChange::submitReauth(const QString &password)
{
    return QmlPromise::start(this, reauthenticate(password));
}

QJSValue ContactChange::submitValue(const QString &typed)
{
    return QmlPromise::start(this, sendCode(typed));
}

QJSValue ContactChange::resend()
{
    // The stored value takes the whole path of a first send again, including the check and the
    // return to re-authentication on a 403.
    return QmlPromise::start(this, sendCode(m_value));
}

QJSValue ContactChange::submitCode()
{
    return QmlPromise::start(this, confirm());
}

void ContactChange::editValue()
{
    // While a request runs the step must stay put, because its answer sets m_step. m_value is
    // kept, so the earlier entry can be edited rather than typed anew.
    if (m_busy || m_step != Step::verify)
        return;
    set([this] {
        m_step = Step::value;
        m_error.clear();
        m_code.clear();
        m_debugCode.clear();
    });
}

// Only the two codes go: step, value and error stay, and a running request is not cancelled.
void ContactChange::forget()
{
    set([this] {
        m_code.clear();
        m_debugCode.clear();
    });
}

/*
 * Drives the page on which a person accepts an invitation to a shop's team. attached() starts the
 * lookup, and its value together with m_sent and m_challenged decides the step shown. sendCode()
 * fills m_sent, accept() sends the code, and finish() signs the account in and opens the
 * dashboard, either at once or after the second-factor form has its answer. The send, accept and
 * logout tasks share m_busy, so one started while another runs ends at once. The page may be
 * destroyed during a co_await, so the tasks check a QPointer to it before touching members again.
 */
#include "features/security/invitation_view.h"

#include "core/api/api_exception.h"
#include "core/app_mode/app_mode_controller.h"
#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/errors/error_reporter.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/utils/validators.h"
#include "core/widgets/toast.h"
#include "features/auth/login_flow_controller.h"
#include "features/auth/second_factor_form.h"
#include "features/security/security_repository.h"
#include "features/security/security_texts.h"

namespace {
// The masked number in Persian digits inside a left-to-right isolate; empty for none.
QString invitationMobileText(const std::optional<QString> &masked)
{
    if (!masked || masked->isEmpty())
        return QString();
    return Persian::ltr(Persian::toPersianDigits(*masked));
}
} // namespace

// ------------------------------------------------------------------ rules

QVariantMap InvitationRules::invitationMap(const SellerInvitation &i)
{
    QStringList abilities;
    for (const FinOption &a : i.abilities)
        abilities << a.label;
    // A server message made only of blanks gives way to the standard text; any other is kept
    // untrimmed. otherAccount is true only when the server answered false: with no answer, as for
    // a guest, the form stays open.
    return {{QStringLiteral("valid"), i.valid},
            {QStringLiteral("shopName"), i.shopName},
            {QStringLiteral("role"), SecurityTexts::role(i.roleLabel)},
            {QStringLiteral("abilities"), abilities},
            {QStringLiteral("validUntil"),
             i.expiresAt ? SecurityTexts::validUntil(JalaliFormat::formatDateTime(*i.expiresAt)) : QString()},
            {QStringLiteral("invalidText"),
             i.message && !i.message->trimmed().isEmpty() ? *i.message : SecurityTexts::invalidText()},
            {QStringLiteral("sendLine"), SecurityTexts::willSend(invitationMobileText(i.mobileMasked))},
            {QStringLiteral("name"), i.name.value_or(QString())},
            {QStringLiteral("needsName"), i.needsName},
            {QStringLiteral("needsPassword"), i.needsPassword},
            {QStringLiteral("otherAccount"), i.signedInMatches == std::optional<bool>(false)}};
}

QString InvitationRules::codeLine(const FinCodeSent &sent, const std::optional<QString> &invitationMobile,
                                  bool showDebugCode)
{
    // The number named in the answer to sending comes first; the one from the lookup is used only
    // when that answer names none.
    QString line = SecurityTexts::enterCode(Persian::formatNumber(sent.codeLength),
                                            invitationMobileText(sent.mobileMasked ? sent.mobileMasked
                                                                                   : invitationMobile));
    if (showDebugCode && sent.debugCode)
        line += SecurityTexts::testCode(*sent.debugCode);
    return line;
}

// ------------------------------------------------------------------ the page

InvitationView::InvitationView(QObject *parent)
    : ScopeElement(parent), m_showDebugCodes(LoginFlowController::isDevelopmentBuild())
{
}

InvitationView::~InvitationView() = default;

void InvitationView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

// Only announces the change. The lookup is keyed by the member and token as they stand in
// attached() and retry(), so both must be set before the page is attached, or retry() called
// afterwards.
void InvitationView::setMember(const QString &member)
{
    if (m_member == member)
        return;
    m_member = member;
    emit keyChanged();
}

void InvitationView::setToken(const QString &token)
{
    if (m_token == token)
        return;
    m_token = token;
    emit keyChanged();
}

void InvitationView::setShowDebugCodes(bool show)
{
    if (m_showDebugCodes == show)
        return;
    m_showDebugCodes = show;
    emit changed();
}

void InvitationView::attached(Scope &scope)
{
    m_secondFactor = new SecondFactorForm(scope, this);
    m_lookup = invitationProvider(scope, m_member, m_token);
    // Two signals are needed: phase, error and invitation are announced by lookupChanged, while
    // step, codeLine and the ask flags also read the lookup but are announced by changed.
    connect(m_lookup.get(), &StateHolderBase::stateChanged, this, [this] {
        emit lookupChanged();
        emit changed();
    });
    // askName and askPassword depend on whether someone is signed in, so a change of session must
    // refresh them too.
    connect(authControllerProvider(scope), &StateHolderBase::stateChanged, this, &InvitationView::changed);
    // The lookup may already hold its answer, in which case no stateChanged need follow; bindings
    // are told once by hand.
    emit lookupChanged();
    emit changed();
}

// Gives a copy, so a caller that keeps it across a co_await is not affected when the lookup
// changes.
std::optional<SellerInvitation> InvitationView::current() const
{
    if (!m_lookup || !m_lookup->value())
        return std::nullopt;
    return *m_lookup->value();
}

QString InvitationView::phase() const
{
    if (!m_lookup)
        return QStringLiteral("loading");
    const auto &s = m_lookup->state();
    // A held value goes before any error or loading mark. An error counts only once loading has
    // ended, so a new attempt after a failure reads "loading".
    if (s.hasValue())
        return s.value()->valid ? QStringLiteral("data") : QStringLiteral("invalid");
    if (s.hasError() && !s.loading())
        return QStringLiteral("error");
    return QStringLiteral("loading");
}

QVariantMap InvitationView::error() const
{
    if (!m_lookup || !m_lookup->state().hasError())
        return {};
    return QmlPromise::errorMap(m_lookup->state().error());
}

QVariantMap InvitationView::invitation() const
{
    const auto i = current();
    return i ? InvitationRules::invitationMap(*i) : QVariantMap();
}

// The order of the tests matters. A challenge hides everything else, and a known mismatch of
// accounts goes before the code steps even when a code was already sent. For example,
// signedInMatches false with m_sent filled gives "otherAccount", while an unset signedInMatches
// gives "code".
QString InvitationView::step() const
{
    if (m_challenged)
        return QStringLiteral("mfa");
    const auto i = current();
    if (i && i->signedInMatches == std::optional<bool>(false))
        return QStringLiteral("otherAccount");
    return m_sent ? QStringLiteral("code") : QStringLiteral("send");
}

int InvitationView::codeLength() const
{
    // No length is known before a code is sent, so 5 stands in until then.
    return m_sent ? m_sent->codeLength : 5;
}

QString InvitationView::codeLine() const
{
    if (!m_sent)
        return QString();
    const auto i = current();
    return InvitationRules::codeLine(*m_sent, i ? i->mobileMasked : std::nullopt, m_showDebugCodes);
}

QDateTime InvitationView::resendAt() const
{
    return m_sent && m_sent->resendAt ? *m_sent->resendAt : QDateTime();
}

// False until the lookup has a value and the page has a scope, so the field does not appear early.
bool InvitationView::askName() const
{
    const auto i = current();
    return i && i->needsName && scope() && !authControllerProvider(*scope())->state().isAuthenticated();
}

bool InvitationView::askPassword() const
{
    const auto i = current();
    return i && i->needsPassword && scope() && !authControllerProvider(*scope())->state().isAuthenticated();
}

// Emits changed even when the flag stays the same. The tasks set m_error, m_fieldErrors, m_sent
// and m_challenged without a signal of their own and rely on this one, so those must be written
// before the call.
void InvitationView::setBusy(bool busy)
{
    m_busy = busy;
    emit changed();
}

void InvitationView::retry()
{
    if (!scope())
        return;
    invalidateInvitation(*scope(), m_member, m_token);
    // Cut before m_lookup is replaced: should the provider hand back the same holder, a second
    // pair of lambdas would announce every change twice.
    disconnect(m_lookup.get(), nullptr, this, nullptr);
    m_lookup = invitationProvider(*scope(), m_member, m_token);
    connect(m_lookup.get(), &StateHolderBase::stateChanged, this, [this] {
        emit lookupChanged();
        emit changed();
    });
    emit lookupChanged();
    emit changed();
}

// QML cannot await the coroutine, so it runs detached and reports its failure through m_error.
void InvitationView::sendCode()
{
    runDetached(sendCodeTask());
}

// The coroutine takes its strings by value, so it has its own copies once the references given
// here are gone.
void InvitationView::accept(const QString &code, const QString &name, const QString &password,
                            const QString &confirmation)
{
    runDetached(acceptTask(code, name, password, confirmation));
}

void InvitationView::logout()
{
    runDetached(logoutTask());
}

void InvitationView::goHome()
{
    if (scope())
        appRouterProvider(*scope())->go(QStringLiteral("/c/home"));
}

QCoro::Task<void> InvitationView::sendCodeTask()
{
    QPointer<InvitationView> self(this);
    if (!scope() || m_busy)
        co_return;
    m_error.clear();
    setBusy(true);
    try {
        FinCodeSent sent = co_await securityRepositoryProvider(*scope())->invitationSendCode(m_member, m_token);
        if (!self)
            co_return;
        // Dropped on arrival, not just hidden: turning showDebugCodes on later does not bring back
        // the test code of an earlier message.
        if (!m_showDebugCodes)
            sent.debugCode.reset();
        m_sent = sent;
    } catch (...) {
        if (!self)
            co_return;
        // m_sent is left alone, so after a failed resend the code step stays open for the code
        // sent before.
        m_error = ApiException::wrap(std::current_exception()).displayMessage();
    }
    setBusy(false);
}

QCoro::Task<void> InvitationView::acceptTask(QString code, QString name, QString password, QString confirmation)
{
    QPointer<InvitationView> self(this);
    // Taken once at the start, so the checks, the values sent and the fallback shop name all come
    // from the same answer of the lookup.
    const auto invitation = current();
    if (!scope() || m_busy || !invitation)
        co_return;
    // The fields a guest fills, checked on the device before anything is sent.
    QVariantMap local;
    // Validators give a message only for a bad value; a good one adds nothing to the map.
    const auto put = [&local](const char *field, const Validators::Message &message) {
        if (message)
            local.insert(QLatin1String(field), *message);
    };
    if (askName())
        put("name", Validators::name(name));
    if (askPassword()) {
        put("password", Validators::password(password));
        put("password_confirmation", Validators::confirmPassword(confirmation, password));
    }
    // These messages replace those of the last attempt, the server's included. m_busy is not set
    // yet, so there is nothing to release.
    if (!local.isEmpty()) {
        m_fieldErrors = local;
        emit changed();
        co_return;
    }
    m_error.clear();
    m_fieldErrors.clear();
    setBusy(true);
    Scope *scope = this->scope();
    // Named before the call: a conditional that makes a temporary inside a co_await is
    // one GCC 12 destroys twice.
    std::optional<QString> sentName;
    if (invitation->needsName)
        sentName = name;
    std::optional<QString> sentPassword;
    if (invitation->needsPassword)
        sentPassword = password;
    try {
        const InvitationAcceptResult result = co_await securityRepositoryProvider(*scope)->acceptInvitation(
            m_member, m_token, code, std::move(sentName), std::move(sentPassword));
        if (!self)
            co_return;
        // Nobody is signed in yet at this point: the page moves to the "mfa" step, and finish
        // waits for the form to deliver its answer.
        if (result.tokens && result.tokens->mfaRequired) {
            // Copied into the callback, which runs after this coroutine has ended.
            const QString shop = invitation->shopName;
            m_challenged = true;
            // The form is this page's own: it never outlives it.
            m_secondFactor->start(*result.tokens, [this, shop](TokenResponse answer) {
                return finish(shop, std::move(answer));
            });
            setBusy(false);
            co_return;
        }
        // Awaited inside the try, so a failure to sign in or to reload the user is shown in the
        // same way as a refused code.
        co_await finish(result.shopName.value_or(invitation->shopName), result.tokens);
    } catch (...) {
        if (!self)
            co_return;
        const ApiException e = ApiException::wrap(std::current_exception());
        // Keeps the first message of each field. Two messages for "code" leave one entry in
        // m_fieldErrors, and m_error then stays empty, so the same failure is not shown twice.
        for (auto it = e.fields.cbegin(); it != e.fields.cend(); ++it)
            if (!it.value().isEmpty())
                m_fieldErrors.insert(it.key(), it.value().first());
        m_error = m_fieldErrors.isEmpty() ? e.displayMessage() : QString();
    }
    // finish may have led away from the page, so it can be gone by now even without a failure.
    if (self)
        setBusy(false);
}

QCoro::Task<void> InvitationView::finish(QString shopName, std::optional<TokenResponse> tokens)
{
    QPointer<InvitationView> self(this);
    Scope *scope = this->scope();
    AuthController *auth = authControllerProvider(*scope);
    // An answer without tokens leaves the present session in place, and only the user is loaded
    // again so that the new membership is known.
    if (!tokens || !tokens->tokens)
        co_await auth->refreshMe();
    else
        co_await auth->applyTokenResponse(*tokens);
    // Uses only the local scope pointer, so it comes before the check: seller mode is entered even
    // when the page was closed during the sign-in, and only the toast and the navigation are
    // skipped.
    appModeProvider(*scope)->enterSeller();
    if (!self)
        co_return;
    Toast::success(m_view, SecurityTexts::welcome(shopName));
    appRouterProvider(*scope)->go(QStringLiteral("/s/dashboard"));
}

QCoro::Task<void> InvitationView::logoutTask()
{
    QPointer<InvitationView> self(this);
    if (!scope() || m_busy)
        co_return;
    Scope *scope = this->scope();
    setBusy(true);
    try {
        co_await authControllerProvider(*scope)->logout();
    } catch (...) {
        if (self)
            m_error = ApiException::wrap(std::current_exception()).displayMessage();
    }
    if (!self)
        co_return;
    // Reached after a failed logout too, with its message kept in m_error. Without m_sent the page
    // no longer offers the "code" step, so a new code has to be asked for.
    m_sent.reset();
    setBusy(false);
    // signedInMatches depends on who is signed in, so the earlier answer no longer fits and the
    // lookup is made again.
    retry();
}

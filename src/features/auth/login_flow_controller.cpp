/*
 * Runs the sign-in page as a series of state copies: each operation marks the state busy, awaits
 * the repository and then writes either the next step or the failure. A token answer leads to the
 * done step directly or through the second-factor form, whose values are mirrored into the state
 * while that step is visible. Calls remember m_generation when they start, and reset() and
 * pageClosed() raise it, so that late answers leave the new state alone. After each wait the
 * controller must be checked for existence before its members are read.
 */
#include "features/auth/login_flow_controller.h"

#include "core/api/api_exception.h"
#include "core/auth/auth_controller.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"
#include "core/utils/persian.h"
#include "core/utils/server_clock.h"
#include "features/auth/login_texts.h"
#include "features/auth/second_factor_form.h"

#include <QJSEngine>
#include <QQmlEngine>

#ifndef KELVARO_DEVELOPMENT_BUILD
// Without a value from the build this is 0, and debug codes sent by the server are discarded.
#define KELVARO_DEVELOPMENT_BUILD 0
#endif

// --- LoginFlowState ------------------------------------------------------------

bool LoginFlowState::identifierIsEmail() const
{
    return Persian::isEmail(identifier);
}

// The address or number is masked before it goes into the message, so the full identifier is not
// repeated on the code step.
QString LoginFlowState::codeSentMessage() const
{
    if (identifierIsEmail())
        return LoginTexts::codeSentToEmail(Persian::maskEmail(identifier));
    return LoginTexts::codeSentToMobile(Persian::maskMobile(identifier));
}

std::optional<QString> LoginFlowState::fieldError(const QString &field) const
{
    const auto it = fieldErrors.constFind(field);
    if (it == fieldErrors.constEnd())
        return std::nullopt;
    return *it;
}

// --- LoginFlowController -------------------------------------------------------

LoginFlowController::LoginFlowController(Scope &scope, bool showDebugCodes, QObject *parent)
    : StateHolder<LoginFlowState>({}, parent), m_scope(scope), m_secondFactor(new SecondFactorForm(scope, this)),
      m_showDebugCodes(showDebugCodes)
{
    // The form is a child of this controller and reports through this signal; the state learns of
    // its progress no other way.
    connect(m_secondFactor, &SecondFactorForm::changed, this, &LoginFlowController::followSecondFactor);
}

void LoginFlowController::followSecondFactor()
{
    // Outside the second step the form must not touch the state, or its busy flag and error would
    // replace those of a running code or password call.
    if (state().step != LoginStep::mfa)
        return;
    LoginFlowState next = state();
    next.mfaTicket = m_secondFactor->ticket();
    next.mfaMethods = m_secondFactor->methods();
    next.mfaMethod = m_secondFactor->method();
    next.smsSent = m_secondFactor->smsSent();
    next.busy = m_secondFactor->busy();
    // The form uses an empty text for no error, while the state uses an absent value.
    next.error = m_secondFactor->error().isEmpty() ? std::nullopt : std::optional<QString>(m_secondFactor->error());
    next.fieldErrors.clear();
    setState(next);
}

bool LoginFlowController::isDevelopmentBuild()
{
    return KELVARO_DEVELOPMENT_BUILD != 0;
}

LoginFlowController *LoginFlowController::create(QQmlEngine *engine, QJSEngine *)
{
    auto *controller = loginFlowProvider(*Scope::of(engine));
    // The scope keeps this object, so the QML engine must not delete it along with its singletons.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

LoginFlowState LoginFlowController::reset()
{
    // Outdates every call under way: one that started at generation 3 finds 4 when its answer
    // arrives and drops it.
    ++m_generation;
    m_secondFactor->clear();
    setState(LoginFlowState{});
    return state();
}

void LoginFlowController::pageClosed()
{
    ++m_generation;
    LoginFlowState next = state();
    next.name.reset();
    next.password.reset();
    // The call that set busy is now outdated and will not clear it, so it is cleared here. Step
    // and identifier stay as they are.
    next.busy = false;
    setState(next);
}

void LoginFlowController::setMode(LoginMode mode)
{
    // Choosing a mode also returns the purpose to plain login, which drops a registration or reset
    // that was under way.
    startOver(mode, LoginPurpose::login);
}

void LoginFlowController::setPurpose(LoginPurpose purpose)
{
    // The other purposes work by one-time code, so the mode is forced to otp.
    startOver(LoginMode::otp, purpose);
}

void LoginFlowController::startOver(LoginMode mode, LoginPurpose purpose)
{
    // A new way in starts at the identifier, without the typed password or name.
    m_secondFactor->clear();
    // Copied after the form is cleared, so that anything followSecondFactor writes meanwhile is
    // part of the copy. The identifier and any captcha are carried over.
    LoginFlowState next = state();
    next.mode = mode;
    next.purpose = purpose;
    next.step = LoginStep::identifier;
    next.error.reset();
    next.fieldErrors.clear();
    next.name.reset();
    next.password.reset();
    setState(next);
}

void LoginFlowController::startCall(bool keepFieldErrors)
{
    LoginFlowState next = state();
    next.busy = true;
    next.error.reset();
    if (!keepFieldErrors)
        next.fieldErrors.clear();
    setState(next);
}

std::optional<QString> LoginFlowController::pendingReferral() const
{
    // A stored empty text counts as no referral, so the repository is given either a real code or
    // nothing.
    const auto stored = prefsProvider(m_scope)->getString(pendingReferralKey());
    if (!stored || stored->isEmpty())
        return std::nullopt;
    return stored;
}

void LoginFlowController::fail(std::exception_ptr failure)
{
    // Brings whatever was thrown into one type, so the code below can rely on fields, a message
    // and captcha data.
    const ApiException e = ApiException::wrap(failure);
    LoginFlowState next = state();
    next.fieldErrors.clear();
    // Keeps one message per field: a field with the messages "a" and "b" shows "a", and a field
    // with an empty list gets no entry.
    for (auto it = e.fields.cbegin(); it != e.fields.cend(); ++it)
        if (!it.value().isEmpty())
            next.fieldErrors.insert(it.key(), it.value().first());
    next.busy = false;
    next.error = e.displayMessage();
    const auto key = e.captchaKey();
    const auto url = e.captchaUrl();
    // Key and address are replaced together so they stay a pair. A failure that brings neither
    // leaves the earlier captcha in place; a successful sendCode removes it.
    if (key || url) {
        next.captchaKey = key;
        next.captchaUrl = url;
    }
    setState(next);
}

void LoginFlowController::requestCode(const QString &identifier, const QString &name, const QString &password,
                                      const QString &referral)
{
    // QML hands over empty strings for fields left blank; the repository call expects them as
    // absent values.
    auto given = [](const QString &text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); };
    // For a registration even an empty referral is passed on, because sendCode takes it as a wish
    // to delete the stored code. An absent one leaves the stored code alone.
    sendCode(identifier, given(name), given(password),
             state().purpose == LoginPurpose::registration ? std::optional<QString>(referral) : std::nullopt);
}

QCoro::Task<void> LoginFlowController::sendCode(QString identifier, std::optional<QString> name,
                                                std::optional<QString> password, std::optional<QString> referral)
{
    // Becomes null if the controller is destroyed during the wait. The arguments are taken by
    // value for a similar reason: the caller's strings may be gone by then.
    QPointer<LoginFlowController> self(this);
    Preferences *prefs = prefsProvider(m_scope);
    if (referral && state().purpose == LoginPurpose::registration) {
        // Persian digits are converted before storing, so "۱۲ " is kept as "12".
        const QString ref = Persian::toLatinDigits(*referral).trimmed();
        if (ref.isEmpty())
            prefs->remove(pendingReferralKey());
        else
            prefs->setString(pendingReferralKey(), ref);
    }
    // Read before the first wait; read later, it would match even after a reset.
    const quint64 generation = m_generation;
    LoginFlowState next = state();
    // The normalised form is stored, so resend() and verifyCode() use the same identifier the code
    // was sent to.
    next.identifier = AuthRepository::normaliseIdentifier(identifier);
    next.name = name;
    next.password = password;
    next.busy = true;
    next.error.reset();
    next.fieldErrors.clear();
    setState(next);

    try {
        const OtpSendResult sent = co_await authRepositoryProvider(m_scope)->sendOtp(
            state().identifier, name, password, state().purpose, pendingReferral());
        // The order matters: m_generation may be read only once the controller is known to exist.
        if (!self || generation != m_generation)
            co_return;
        // Starts from the current state, not the copy made before the wait, so changes made in
        // between survive.
        LoginFlowState done = state();
        done.busy = false;
        done.step = LoginStep::code;
        done.codeLength = sent.codeLength;
        done.channel = sent.channel;
        done.debugCode = m_showDebugCodes ? sent.debugCode : std::nullopt;
        // When the server gives no time, resending opens 120 seconds from now on the server's
        // clock: at 10:00:00 that is 10:02:00.
        done.resendAt = sent.resendAt ? sent.resendAt
                                      : std::optional<QDateTime>(serverClockProvider(m_scope)->now().addSecs(120));
        done.captchaKey.reset();
        done.captchaUrl.reset();
        setState(done);
    } catch (...) {
        if (self && generation == m_generation)
            fail(std::current_exception());
    }
}

QCoro::Task<void> LoginFlowController::resend()
{
    // No referral is given, so the stored one stays and is sent again by sendCode.
    co_await sendCode(state().identifier, state().name, state().password, std::nullopt);
}

QCoro::Task<void> LoginFlowController::verifyCode(QString code)
{
    QPointer<LoginFlowController> self(this);
    const quint64 generation = m_generation;
    startCall();
    // A snapshot taken before the wait, so the code is checked against the identifier, name and
    // password it was requested with.
    const LoginFlowState s = state();
    try {
        TokenResponse response = co_await authRepositoryProvider(m_scope)->verifyOtp(
            code, s.identifier, s.name, s.password, s.purpose, pendingReferral());
        if (!self || generation != m_generation)
            co_return;
        // The generation from the start of this call is handed on, so a reset during the next wait
        // is noticed too.
        co_await handleTokenResponse(std::move(response), generation);
    } catch (...) {
        if (self && generation == m_generation)
            fail(std::current_exception());
    }
}

QCoro::Task<void> LoginFlowController::loginWithPassword(QString identifier, QString password)
{
    QPointer<LoginFlowController> self(this);
    const quint64 generation = m_generation;
    LoginFlowState next = state();
    // Only the identifier enters the state; the password goes straight to the repository and is
    // not kept.
    next.identifier = AuthRepository::normaliseIdentifier(identifier);
    next.busy = true;
    next.error.reset();
    next.fieldErrors.clear();
    setState(next);
    try {
        TokenResponse response =
            co_await authRepositoryProvider(m_scope)->loginWithPassword(state().identifier, password);
        if (!self || generation != m_generation)
            co_return;
        co_await handleTokenResponse(std::move(response), generation);
    } catch (...) {
        if (self && generation == m_generation)
            fail(std::current_exception());
    }
}

void LoginFlowController::selectMfaMethod(const QString &method)
{
    // Nothing is written to the state here: the form reports its change and followSecondFactor
    // copies it. The same holds for verifyMfa and sendMfaSms.
    m_secondFactor->chooseMethod(method);
}

QCoro::Task<void> LoginFlowController::verifyMfa(QString code)
{
    co_await m_secondFactor->verify(code);
}

QCoro::Task<void> LoginFlowController::sendMfaSms()
{
    co_await m_secondFactor->sendSms();
}

QCoro::Task<void> LoginFlowController::handleTokenResponse(TokenResponse response, quint64 generation)
{
    QPointer<LoginFlowController> self(this);
    if (response.mfaRequired) {
        LoginFlowState next = state();
        // Must be set before the form starts, since followSecondFactor ignores the form in any
        // other step.
        next.step = LoginStep::mfa;
        setState(next);
        // The form is this controller's own: it never outlives it.
        m_secondFactor->start(response, [this, generation](TokenResponse answer) {
            return finishSecondStep(std::move(answer), generation);
        });
        co_return;
    }
    // An answer with neither a second factor nor tokens cannot sign anyone in and is shown as a
    // failure.
    if (!response.tokens) {
        fail(std::make_exception_ptr(ApiException(QStringLiteral("parse"), LoginTexts::invalidAnswer())));
        co_return;
    }
    co_await authControllerProvider(m_scope)->applyTokenResponse(response);
    if (!self)
        co_return;
    // Removed before the generation check: the sign-in has taken effect even if the page has
    // closed, so the referral is used up. Only the page's state is then left alone.
    prefsProvider(m_scope)->remove(pendingReferralKey());
    if (generation != m_generation)
        co_return;
    LoginFlowState next = state();
    next.busy = false;
    next.step = LoginStep::done;
    next.completed = true;
    // Signed in: the typed password and name are not kept.
    next.name.reset();
    next.password.reset();
    setState(next);
}

QCoro::Task<void> LoginFlowController::finishSecondStep(TokenResponse response, quint64 generation)
{
    QPointer<LoginFlowController> self(this);
    // Thrown, not passed to fail(), so that the failure reaches the form that runs this callback.
    if (!response.tokens)
        throw ApiException(QStringLiteral("parse"), LoginTexts::invalidAnswer());
    co_await authControllerProvider(m_scope)->applyTokenResponse(response);
    if (!self)
        co_return;
    prefsProvider(m_scope)->remove(pendingReferralKey());
    if (generation != m_generation)
        co_return;
    LoginFlowState next = state();
    next.busy = false;
    // The error of an earlier wrong code may have been mirrored from the form and must not remain
    // on the done step.
    next.error.reset();
    next.step = LoginStep::done;
    next.completed = true;
    next.name.reset();
    next.password.reset();
    setState(next);
}

void LoginFlowController::back()
{
    // The first step has nothing before it, and a completed sign-in cannot be undone from here.
    if (state().step != LoginStep::code && state().step != LoginStep::mfa)
        return;
    m_secondFactor->clear();
    LoginFlowState next = state();
    next.step = LoginStep::identifier;
    next.error.reset();
    next.fieldErrors.clear();
    setState(next);
}

LoginFlowController *loginFlowProvider(Scope &scope)
{
    // QML's create() and C++ callers both come through here and so share one controller and one
    // flow.
    return scope.kept<LoginFlowController>(QStringLiteral("loginFlow"), [](Scope &s) {
        return new LoginFlowController(s, LoginFlowController::isDevelopmentBuild());
    });
}

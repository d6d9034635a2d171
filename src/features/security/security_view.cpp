/*
 * Runs the two-step sign-in page and its authenticator set-up sheet for QML. QML calls start
 * detached coroutines; the factor and recovery-code actions claim one busy flag through begin()
 * and run inside guard(), which turns a failure into a toast and releases the flag. SecurityRules
 * builds the maps QML reads and turns a status map back into a model, which is how a status
 * confirmed in AppSetupForm reaches SecurityView. The status itself sits in a shared
 * MfaStatusController that the view watches and updates. The view or its item can be gone after a
 * co_await, so the coroutines hold QPointers and test them before going on.
 */
#include "features/security/security_view.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/errors/error_reporter.h"
#include "core/platform/platform_registry.h"
#include "core/platform/platform_services.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/auth/login_flow_controller.h"
#include "features/security/mfa_qr.h"
#include "features/security/security_repository.h"
#include "features/security/security_state.h"
#include "features/security/security_texts.h"
#include "features/seller/finance/fin_secrets.h"
#include "features/seller/widgets/seller_prompts.h"

#include <QClipboard>
#include <QCoroSignal>
#include <QGuiApplication>
#include <QUrl>

namespace {
const char kSecuritySetupContent[] = "qrc:/Kelvaro/features/security/AppSetupSheetContent.qml";
const char kSecurityCodeOrPasswordContent[] = "qrc:/Kelvaro/features/security/CodeOrPasswordSheetContent.qml";
const char kSecurityConfirmContent[] = "qrc:/Kelvaro/core/widgets/ConfirmSheetContent.qml";
const char kSecurityPromptContent[] = "qrc:/Kelvaro/features/seller/widgets/PromptTextContent.qml";

// A missing key, an invalid value and a null all read as nullopt, so "not given" stays distinct
// from text that was given.
std::optional<QString> securityOptionalText(const QVariantMap &map, const char *key)
{
    const QVariant v = map.value(QLatin1String(key));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}
} // namespace

// ------------------------------------------------------------------ rules

QString SecurityRules::mobileText(const std::optional<QString> &masked)
{
    // An absent number and an empty one take the same fallback, so the result can go straight into
    // a sentence.
    if (!masked || masked->isEmpty())
        return SecurityTexts::yourMobile();
    return Persian::ltr(Persian::toPersianDigits(*masked));
}

// Carries raw values next to texts made from them. statusOf() reads the raw keys back, so a key
// renamed here must be renamed there too, or that field silently falls back to its default.
QVariantMap SecurityRules::statusMap(const MfaStatus &s)
{
    return {{QStringLiteral("appEnabled"), s.appEnabled},
            {QStringLiteral("smsEnabled"), s.smsEnabled},
            {QStringLiteral("smsAvailable"), s.smsAvailable},
            {QStringLiteral("recoveryCodesLeft"), s.recoveryCodesLeft},
            {QStringLiteral("codesLeftText"), SecurityTexts::codesLeft() + Persian::formatInteger(s.recoveryCodesLeft)},
            {QStringLiteral("codesLow"), s.recoveryCodesLeft <= 2},
            {QStringLiteral("mobile"), mobileText(s.mobileMasked)},
            {QStringLiteral("smsNote"), s.smsAvailable ? SecurityTexts::smsNote(mobileText(s.mobileMasked))
                                                       : SecurityTexts::smsUnavailable()},
            {QStringLiteral("mobileMasked"), s.mobileMasked ? QVariant(*s.mobileMasked) : QVariant()},
            {QStringLiteral("mfaEnabled"), s.mfaEnabled}};
}

// Inverse of statusMap() for a status that has passed through QML as a map. A missing key yields
// an invalid QVariant, which converts to false or 0 instead of failing; derived entries such as
// codesLeftText are ignored.
MfaStatus SecurityRules::statusOf(const QVariantMap &m)
{
    MfaStatus s;
    s.appEnabled = m.value(QStringLiteral("appEnabled")).toBool();
    s.smsEnabled = m.value(QStringLiteral("smsEnabled")).toBool();
    s.smsAvailable = m.value(QStringLiteral("smsAvailable")).toBool();
    s.recoveryCodesLeft = m.value(QStringLiteral("recoveryCodesLeft")).toInt();
    s.mobileMasked = securityOptionalText(m, "mobileMasked");
    s.mfaEnabled = m.value(QStringLiteral("mfaEnabled")).toBool();
    return s;
}

QString SecurityRules::smsPromptMessage(const FinCodeSent &sent, const std::optional<QString> &statusMobile,
                                        bool showDebugCode)
{
    // The number reported with the sent code wins over the one in the page's status. The choice
    // depends on presence, not content: a present but empty number is still chosen, and
    // mobileText() then gives its fallback.
    QString message = SecurityTexts::smsSentMessage(Persian::formatInteger(sent.codeLength),
                                                    mobileText(sent.mobileMasked ? sent.mobileMasked : statusMobile));
    // Both conditions are needed: the flag must allow it and the answer must carry a code,
    // otherwise the message stays as built above.
    if (showDebugCode && sent.debugCode)
        message += SecurityTexts::testCode(*sent.debugCode);
    return message;
}

// A set-up without a link gets an empty string, which opensOutside() refuses, so addToApp() then
// copies the key. copy() takes the key from secret, not from grouped.
QVariantMap SecurityRules::setupMap(const MfaAppSetup &setup)
{
    return {{QStringLiteral("secret"), setup.secret},
            {QStringLiteral("grouped"), setup.groupedSecret()},
            {QStringLiteral("link"), setup.otpauthUrl.value_or(QString())},
            {QStringLiteral("qr"), MfaQr::dataUrl(MfaQr::picture(setup))}};
}

// Blanks around the link and the case of its scheme don't matter: " OTPAUTH:abc " passes, while a
// link with an https scheme is refused. Strict parsing rejects malformed links instead of
// repairing them.
bool SecurityRules::opensOutside(const QString &link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme().compare(QLatin1String("otpauth"), Qt::CaseInsensitive) == 0;
}

// ------------------------------------------------------------------ the page

SecurityView::SecurityView(QObject *parent)
    : ScopeElement(parent), m_showDebugCodes(LoginFlowController::isDevelopmentBuild())
{
}

SecurityView::~SecurityView() = default;

void SecurityView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    // The QPointer turns null by itself when the item is destroyed, which is why the coroutines
    // test m_view again after waiting.
    m_view = item;
    emit viewChanged();
}

void SecurityView::setShowDebugCodes(bool show)
{
    if (m_showDebugCodes == show)
        return;
    m_showDebugCodes = show;
    // showDebugCodes shares its NOTIFY signal with busy and refreshing, so this is the signal that
    // updates its bindings.
    emit busyChanged();
}

// Until this runs m_status is null and phase() answers "loading". The closing signal makes
// bindings read the holder's present state, since it may already have a value and have no change
// left to report.
void SecurityView::attached(Scope &scope)
{
    m_status = mfaStatusProvider(scope);
    connect(m_status.get(), &StateHolderBase::stateChanged, this, &SecurityView::statusChanged);
    emit statusChanged();
}

// A value takes precedence over everything else, so a reload, even one that fails, keeps the page
// on "data". "error" needs a failure with no value and no load under way; a retry after a failed
// first load therefore shows "loading" again.
QString SecurityView::phase() const
{
    if (!m_status)
        return QStringLiteral("loading");
    const auto &s = m_status->state();
    if (s.hasValue())
        return QStringLiteral("data");
    if (s.hasError() && !s.loading())
        return QStringLiteral("error");
    return QStringLiteral("loading");
}

// Filled whenever the state holds an error, even while phase() says "data" because an older value
// is still there.
QVariantMap SecurityView::error() const
{
    if (!m_status || !m_status->state().hasError())
        return {};
    return QmlPromise::errorMap(m_status->state().error());
}

QVariantMap SecurityView::status() const
{
    if (!m_status || !m_status->value())
        return {};
    return SecurityRules::statusMap(*m_status->value());
}

void SecurityView::retry()
{
    if (m_status)
        m_status->reload();
}

void SecurityView::refresh()
{
    runDetached(refreshTask());
}

// Uses its own flag instead of begin(), so a pull can run beside a server action, while a second
// pull during the first is ignored.
QCoro::Task<void> SecurityView::refreshTask()
{
    // The local shared_ptr keeps the controller alive through the wait even if the view is
    // destroyed meanwhile.
    std::shared_ptr<MfaStatusController> status = m_status;
    if (!status || m_refreshing)
        co_return;
    QPointer<SecurityView> self(this);
    m_refreshing = true;
    emit busyChanged();
    co_await status->refresh();
    if (!self)
        co_return;
    m_refreshing = false;
    emit busyChanged();
}

void SecurityView::enableApp()
{
    runDetached(enableAppTask());
}

void SecurityView::disableApp()
{
    runDetached(disableAppTask());
}

void SecurityView::regenerate()
{
    runDetached(regenerateTask());
}

void SecurityView::enableSms()
{
    runDetached(smsTask(true));
}

void SecurityView::disableSms()
{
    runDetached(confirmSmsDisableTask());
}

// Tests and claims the busy flag with no suspension in between, so two actions can't both get it.
// A caller that gets true must go on to guard(), which is what clears the flag. The scope test
// matters because the steps dereference scope() straight away.
bool SecurityView::begin()
{
    if (m_busy || !m_view || !scope())
        return false;
    m_busy = true;
    emit busyChanged();
    return true;
}

// Wraps one action whose caller has already won begin(). QCoro tasks start when called, so the
// action may be partly done by the time it arrives here; an exception it threw is stored in the
// task and surfaces at the co_await.
QCoro::Task<void> SecurityView::guard(QCoro::Task<void> action)
{
    QPointer<SecurityView> self(this);
    std::exception_ptr failure;
    try {
        co_await std::move(action);
    } catch (...) {
        // The failure is kept for later because the toast needs the view, and the view has to be
        // checked first.
        failure = std::current_exception();
    }
    // With the view destroyed there is no flag left to clear, and touching a member would be use
    // after free.
    if (!self)
        co_return;
    if (failure && m_view)
        Toast::error(m_view, ApiException::wrap(failure));
    m_busy = false;
    emit busyChanged();
}

QCoro::Task<void> SecurityView::enableAppTask()
{
    if (!begin())
        co_return;
    co_await guard(enableAppSteps());
}

// Fetches a new set-up, shows it in the sheet and waits for the answer. The code itself is checked
// by AppSetupForm, so by the time an answer with content arrives nothing more is sent to confirm
// the factor.
QCoro::Task<void> SecurityView::enableAppSteps()
{
    QPointer<SecurityView> self(this);
    QPointer<SecurityRepository> repository = securityRepositoryProvider(*scope());
    const MfaAppSetup setup = co_await repository->appSetup();
    if (!self || !m_view)
        co_return;
    QVariantMap settings{{QStringLiteral("title"), SecurityTexts::setupTitle()},
                         {QStringLiteral("objectName"), QStringLiteral("appSetupSheet")}};
    QVariantMap properties{{QStringLiteral("setup"), SecurityRules::setupMap(setup)}};
    const QVariant answer = co_await showSheetAndWait(m_view, QUrl(QString::fromLatin1(kSecuritySetupContent)),
                                                      std::move(settings), std::move(properties));
    if (!self || !m_view)
        co_return;
    // The keys read below are those of AppSetupForm::finished. An answer that isn't a map, or an
    // empty one, counts as dismissed and ends the action without a toast.
    const QVariantMap result = answer.toMap();
    if (result.isEmpty())
        co_return;
    const QVariant statusValue = result.value(QStringLiteral("status"));
    std::optional<MfaStatus> status;
    if (statusValue.isValid() && !statusValue.isNull())
        status = SecurityRules::statusOf(statusValue.toMap());
    co_await afterEnable(status);
    if (!self || !m_view)
        co_return;
    Toast::success(m_view, SecurityTexts::appEnabled());
    const QStringList codes = result.value(QStringLiteral("recoveryCodes")).toStringList();
    // Comes last because showCodes() waits until the dialog is gone. The page stays busy for that
    // whole time, as guard() is still waiting on these steps.
    if (!codes.isEmpty())
        co_await showCodes(codes);
}

// Shared ending for both factors once the server has accepted one. The status is set first so the
// page shows it at once, then the second step is marked as passed, and the user is reloaded after
// that mark.
QCoro::Task<void> SecurityView::afterEnable(std::optional<MfaStatus> status)
{
    if (!m_view || !scope())
        co_return;
    QPointer<SecurityView> self(this);
    if (m_status)
        m_status->set(status);
    QPointer<AuthController> auth = authControllerProvider(*scope());
    co_await auth->markMfaPassed();
    if (!self || !auth)
        co_return;
    co_await auth->refreshMe();
}

// Returns at once when there is no view or no dialog was made; otherwise it finishes only when the
// dialog is destroyed.
QCoro::Task<void> SecurityView::showCodes(QStringList codes)
{
    QObject *dialog = m_view ? FinSecrets::showRecoveryCodes(m_view, codes) : nullptr;
    if (!dialog)
        co_return;
    // The dialog deletes itself once acknowledged; a relay of our own carries that
    // moment (a deleted object's own signal is no place to wait on).
    auto relay = std::make_unique<QObject>();
    QObject *relayed = relay.get();
    // A new QObject has an empty name, so setting "closed" is a real change and fires the signal
    // awaited below. Using the relay as context drops the connection if the relay goes first.
    QObject::connect(dialog, &QObject::destroyed, relayed,
                     [relayed] { relayed->setObjectName(QStringLiteral("closed")); });
    co_await qCoro(relayed, &QObject::objectNameChanged);
}

// Takes its strings by value because the coroutine outlives the caller's temporaries. Callers must
// have checked m_view before calling.
QCoro::Task<QVariantMap> SecurityView::askCodeOrPassword(QString title, QString message, QString confirmLabel)
{
    QVariantMap settings{{QStringLiteral("title"), title},
                         {QStringLiteral("scrollable"), false},
                         {QStringLiteral("objectName"), QStringLiteral("codeOrPasswordSheet")}};
    QVariantMap properties{{QStringLiteral("message"), message}, {QStringLiteral("confirmLabel"), confirmLabel}};
    const QVariant answer = co_await showSheetAndWait(m_view, QUrl(QString::fromLatin1(kSecurityCodeOrPasswordContent)),
                                                      std::move(settings), std::move(properties));
    co_return answer.toMap();
}

// Tests for busy before asking but claims the flag only after an answer, so the page isn't busy
// while the sheet is open. Another action may start in that time, hence the begin() after the
// wait.
QCoro::Task<void> SecurityView::disableAppTask()
{
    if (m_busy || !m_view || !scope())
        co_return;
    QPointer<SecurityView> self(this);
    const QVariantMap answer = co_await askCodeOrPassword(SecurityTexts::disableAppTitle(),
                                                          SecurityTexts::disableAppMessage(),
                                                          SecurityTexts::disableAppConfirm());
    if (!self || answer.isEmpty() || !begin())
        co_return;
    co_await guard(disableAppSteps(securityOptionalText(answer, "code"), securityOptionalText(answer, "password")));
}

// Unlike afterEnable() this doesn't mark the second step as passed; it stores the returned status
// and reloads the user.
QCoro::Task<void> SecurityView::disableAppSteps(std::optional<QString> code, std::optional<QString> password)
{
    QPointer<SecurityView> self(this);
    QPointer<SecurityRepository> repository = securityRepositoryProvider(*scope());
    const std::optional<MfaStatus> status = co_await repository->appDisable(code, password);
    if (!self || !m_view || !scope())
        co_return;
    if (m_status)
        m_status->set(status);
    QPointer<AuthController> auth = authControllerProvider(*scope());
    co_await auth->refreshMe();
    if (self && m_view)
        Toast::success(m_view, SecurityTexts::appDisabled());
}

QCoro::Task<void> SecurityView::regenerateTask()
{
    if (m_busy || !m_view || !scope())
        co_return;
    QPointer<SecurityView> self(this);
    const QVariantMap answer = co_await askCodeOrPassword(
        SecurityTexts::newCodes(), SecurityTexts::regenerateMessage(), SecurityTexts::regenerateConfirm());
    if (!self || answer.isEmpty() || !begin())
        co_return;
    co_await guard(regenerateSteps(securityOptionalText(answer, "code"), securityOptionalText(answer, "password")));
}

QCoro::Task<void> SecurityView::regenerateSteps(std::optional<QString> code, std::optional<QString> password)
{
    QPointer<SecurityView> self(this);
    QPointer<SecurityRepository> repository = securityRepositoryProvider(*scope());
    const QStringList codes = co_await repository->regenerateRecoveryCodes(code, password);
    if (!self || !m_view)
        co_return;
    // The server call returns just the codes, not a status, so the status is reloaded to pick up
    // the new count. The reload isn't awaited, and the codes are shown without waiting for it.
    if (m_status)
        m_status->reload();
    if (!codes.isEmpty())
        co_await showCodes(codes);
}

// Asks for confirmation without claiming the busy flag; smsTask() claims it afterwards and gives
// up quietly if another action got there first.
QCoro::Task<void> SecurityView::confirmSmsDisableTask()
{
    if (m_busy || !m_view || !scope())
        co_return;
    QPointer<SecurityView> self(this);
    QVariantMap settings{{QStringLiteral("scrollable"), false},
                         {QStringLiteral("objectName"), QStringLiteral("confirmSheet")}};
    QVariantMap properties{{QStringLiteral("title"), SecurityTexts::smsDisableTitle()},
                           {QStringLiteral("message"), SecurityTexts::smsDisableMessage()},
                           {QStringLiteral("confirmLabel"), SecurityTexts::disable()},
                           {QStringLiteral("icon"), QStringLiteral("sms")},
                           {QStringLiteral("destructive"), true}};
    const QVariant answer = co_await showSheetAndWait(m_view, QUrl(QString::fromLatin1(kSecurityConfirmContent)),
                                                      std::move(settings), std::move(properties));
    if (!self || !answer.toBool() || !m_view)
        co_return;
    co_await smsTask(false);
}

QCoro::Task<void> SecurityView::smsTask(bool enable)
{
    if (!begin())
        co_return;
    co_await guard(smsSteps(enable));
}

// Both directions need a code from the phone: the SMS goes out first, then the prompt opens, and
// the typed code goes to the enabling or disabling call.
QCoro::Task<void> SecurityView::smsSteps(bool enable)
{
    QPointer<SecurityView> self(this);
    QPointer<SecurityRepository> repository = securityRepositoryProvider(*scope());
    const FinCodeSent sent = co_await repository->smsSend();
    if (!self || !m_view)
        co_return;
    const std::optional<QString> statusMobile =
        m_status && m_status->value() ? m_status->value()->mobileMasked : std::nullopt;
    QVariantMap settings{{QStringLiteral("title"), enable ? SecurityTexts::smsEnable() : SecurityTexts::smsDisable()},
                         {QStringLiteral("scrollable"), false},
                         {QStringLiteral("objectName"), QStringLiteral("smsCodePrompt")}};
    QVariantMap properties{{QStringLiteral("message"),
                            SecurityRules::smsPromptMessage(sent, statusMobile, m_showDebugCodes)},
                           {QStringLiteral("label"), SellerPromptTexts::codeLabel()},
                           {QStringLiteral("cancelLabel"), SellerPromptTexts::cancel()},
                           {QStringLiteral("confirmLabel"), SellerPromptTexts::confirm()}};
    const QVariant answer = co_await showSheetAndWait(m_view, QUrl(QString::fromLatin1(kSecurityPromptContent)),
                                                      std::move(settings), std::move(properties));
    if (!self || !m_view || !scope())
        co_return;
    // A dismissed prompt and a blank entry both end here without a toast, although the SMS has
    // already been sent.
    const QString code = answer.toString().trimmed();
    if (code.isEmpty())
        co_return;
    // The prompt can stay open for long, and the repository may have been destroyed in the
    // meantime.
    if (!repository)
        co_return;
    if (!enable) {
        const std::optional<MfaStatus> status = co_await repository->smsDisable(code);
        if (!self || !m_view || !scope())
            co_return;
        if (m_status)
            m_status->set(status);
        QPointer<AuthController> auth = authControllerProvider(*scope());
        co_await auth->refreshMe();
        if (self && m_view)
            Toast::success(m_view, SecurityTexts::smsDisabled());
        co_return;
    }
    const std::optional<MfaStatus> status = co_await repository->smsEnable(code);
    if (!self || !m_view)
        co_return;
    co_await afterEnable(status);
    if (self && m_view)
        Toast::success(m_view, SecurityTexts::smsEnabled());
}

// ------------------------------------------------------------------ the set-up form

AppSetupForm::AppSetupForm(QObject *parent) : ScopeElement(parent) {}

void AppSetupForm::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void AppSetupForm::setSetup(const QVariantMap &setup)
{
    // No comparison with the old map, so each write emits setupChanged().
    m_setup = setup;
    emit setupChanged();
}

void AppSetupForm::confirm(const QString &code)
{
    runDetached(confirmTask(code));
}

QCoro::Task<void> AppSetupForm::confirmTask(QString code)
{
    const QString trimmed = code.trimmed();
    // The length is counted after trimming: " 12345 " leaves 5 characters and is ignored, while
    // "123 456" has 7 and goes to the server with its inner blank.
    if (m_busy || trimmed.size() < 6 || !scope())
        co_return;
    QPointer<AppSetupForm> self(this);
    m_busy = true;
    m_error.clear();
    emit changed();
    std::optional<MfaConfirmResult> result;
    std::exception_ptr failure;
    try {
        QPointer<SecurityRepository> repository = securityRepositoryProvider(*scope());
        result = co_await repository->appConfirm(trimmed);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_busy = false;
    if (failure) {
        const ApiException e = ApiException::wrap(failure);
        // A message the server tied to the code field is preferred; without one the general
        // message is shown.
        m_error = e.field(QStringLiteral("code")).value_or(e.displayMessage());
        emit changed();
        emit codeCleared();
        co_return;
    }
    emit changed();
    // result is certain to hold a value here, since the try block either filled it or stored a
    // failure. This signal comes last and no member is touched after it, so a handler may close
    // the sheet.
    emit finished({{QStringLiteral("recoveryCodes"), result->recoveryCodes},
                   {QStringLiteral("status"),
                    result->status ? QVariant(SecurityRules::statusMap(*result->status)) : QVariant()}});
}

// Shared by copyKey() and addToApp(), which differ only in the message. Without a clipboard
// nothing is reported, so the toast never claims a copy that wasn't made.
void AppSetupForm::copy(const QString &message)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->setText(m_setup.value(QStringLiteral("secret")).toString());
    if (m_view)
        Toast::success(m_view, message);
}

void AppSetupForm::copyKey()
{
    copy(SecurityTexts::keyCopied());
}

void AppSetupForm::addToApp()
{
    const QString link = m_setup.value(QStringLiteral("link")).toString();
    PlatformRegistry *platform = scope() ? scope()->platform() : nullptr;
    UrlLauncherService *launcher = platform ? platform->urlLauncher() : nullptr;
    if (SecurityRules::opensOutside(link) && launcher) {
        const QUrl url(link.trimmed(), QUrl::StrictMode);
        bool opened = false;
        try {
            // launch() runs only if canLaunch() agrees. A refusal, a failed launch and an
            // exception all leave opened false and lead to the copy below.
            opened = launcher->canLaunch(url) && launcher->launch(url);
        } catch (...) {
            opened = false;
        }
        if (opened)
            return;
    }
    copy(SecurityTexts::noApp());
}

/*
 * Turns the seller's status, terms, identity documents and session into plain maps and strings for
 * the onboarding screens, and runs their actions. Each view that shows data connects to its state
 * holder in attached() and calls reread(), which builds the new values and emits changed() only
 * when one differs. Actions are coroutines handed to QML as promises; they hold the holder by
 * shared_ptr and the scope by QPointer, since either the view or the scope can go away during an
 * await. Accepting the terms and registering a shop end with a session refresh, and the session
 * view picks the locked area's screen from that session.
 */
#include "features/seller/onboarding/onboarding_views.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/router/router.h"
#include "core/router/routes.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/utils/separator.h"
#include "core/widgets/badge_tone.h"
#include "features/seller/data/seller_repository.h"
#include "features/seller/onboarding/onboarding_texts.h"
#include "shared/thread/image_picker.h"

#include <QFile>

namespace {
// There is no default case, so a compiler can point out a newly added status. Pending and unknown
// share the warning tone.
int toneOf(SellerStatus status)
{
    switch (status) {
    case SellerStatus::approved: return BadgeTone::Success;
    case SellerStatus::suspended:
    case SellerStatus::rejected: return BadgeTone::Sale;
    case SellerStatus::pending:
    case SellerStatus::unknown: break;
    }
    return BadgeTone::Warning;
}

// The key is a fixed name for the code and the label is what the user reads. Callers that pass no
// icon get an empty string.
QVariantMap flag(const char *key, const QString &label, int tone, const QString &icon = QString())
{
    return {{QStringLiteral("key"), QLatin1String(key)},
            {QStringLiteral("label"), label},
            {QStringLiteral("tone"), tone},
            {QStringLiteral("icon"), icon}};
}

// A part's status from its holder: a reload keeps what was shown (the content, or
// the error), the first load shows "loading".
template <class T>
QString partStatus(const Loadable<T> &state, const QString &previous)
{
    if (state.loading()) {
        // While loading, an error stays "error" until the retry ends, and "ready" stays only as
        // long as the old value is still there. With an empty previous status, as on the first
        // load, the result is "loading".
        if (previous == u"error" || (previous == u"ready" && state.hasValue()))
            return previous;
        return QStringLiteral("loading");
    }
    if (state.hasError())
        return QStringLiteral("error");
    // A holder that is idle with neither error nor value counts as still loading.
    return state.hasValue() ? QStringLiteral("ready") : QStringLiteral("loading");
}

// Goes with partStatus: both keep their previous result during a reload, so an "error" status is
// not left without its details. Once loading ends without an error the map becomes empty.
template <class T>
QVariantMap errorOf(const Loadable<T> &state, const QVariantMap &previous)
{
    if (state.loading())
        return previous;
    return state.hasError() ? QmlPromise::errorMap(state.error()) : QVariantMap();
}

QCoro::Task<void> refreshStatus(std::shared_ptr<SellerStatusController> holder, QPointer<Scope> scope)
{
    // The terms are reloaded only after the status has come in; if the refresh throws, they are
    // left alone and the caller's promise carries the failure.
    co_await holder->refresh();
    if (scope)
        reloadSellerTerms(*scope);
}

// A scope that is gone makes this a quiet no-op, not a failure.
QCoro::Task<void> refreshSessionOf(QPointer<Scope> scope)
{
    if (scope)
        co_await authControllerProvider(*scope)->refreshMe();
}

QCoro::Task<void> reloginOf(QPointer<Scope> scope)
{
    if (!scope)
        co_return;
    // The login page is opened only once the logout has finished. The scope is checked a second
    // time because it may have been destroyed meanwhile.
    co_await authControllerProvider(*scope)->logout();
    if (scope)
        appRouterProvider(*scope)->go(Routes::loginPath(QStringLiteral("/s/dashboard")));
}

// The holder is a by-value parameter, so it lives in the coroutine's frame until the removal ends,
// even if the view is closed.
QCoro::Task<void> removeDocument(std::shared_ptr<KycController> holder, qint64 id)
{
    co_await holder->remove(id);
}
} // namespace

// ------------------------------------------------------------------ shapes

namespace OnboardingFormat {
QVariantMap statusCard(const SellerStatusInfo &info)
{
    // Only flags that are set get an entry, in this fixed order; a shop with none gets an empty
    // list.
    QVariantList flags;
    if (info.kycVerified)
        flags.append(flag("kyc", OnboardingTexts::flagKycVerified(), BadgeTone::Success, QStringLiteral("verified")));
    if (info.termsRequired)
        flags.append(flag("terms", OnboardingTexts::flagTermsRequired(), BadgeTone::Warning));
    if (info.inDebt)
        flags.append(flag("debt", OnboardingTexts::flagInDebt(), BadgeTone::Sale));
    if (info.onVacation)
        flags.append(flag("vacation", OnboardingTexts::flagOnVacation(), BadgeTone::Info));
    QVariantList checklist;
    // A hint is dropped once its step is done, even if the data still carries one.
    for (const ChecklistItem &item : info.checklist)
        checklist.append(QVariantMap{{QStringLiteral("label"), item.label},
                                     {QStringLiteral("done"), item.done},
                                     {QStringLiteral("hint"), item.done ? QString() : item.hint.value_or(QString())}});
    // Absent values become empty strings, so QML has no null to handle. The label that came with
    // the data is preferred, and the one derived from the status is used only when it is empty.
    return {
        {QStringLiteral("shopName"), info.shopName.isEmpty() ? OnboardingTexts::yourShop() : info.shopName},
        {QStringLiteral("statusText"), info.statusLabel.isEmpty() ? sellerStatusLabel(info.status) : info.statusLabel},
        {QStringLiteral("tone"), toneOf(info.status)},
        {QStringLiteral("message"), info.message.value_or(QString())},
        {QStringLiteral("rejection"),
         info.rejectionReason ? OnboardingTexts::rejectionPrefix() + *info.rejectionReason : QString()},
        {QStringLiteral("approvedLine"),
         info.approvedAt ? OnboardingTexts::approvedOn() + JalaliFormat::formatDate(*info.approvedAt) : QString()},
        {QStringLiteral("flags"), flags},
        {QStringLiteral("checklist"), checklist},
    };
}

QVariantMap termsCard(const SellerTerms &terms)
{
    QString chipLabel;
    // An empty label with tone -1 stands for no chip: the terms are neither required nor accepted
    // yet.
    int chipTone = -1;
    // The requirement is tested before the acceptance. If terms were accepted once and are
    // required again, the chip asks for acceptance while the line below still gives the earlier
    // acceptance date.
    if (terms.required) {
        chipLabel = OnboardingTexts::termsNeedAcceptance();
        chipTone = BadgeTone::Warning;
    } else if (terms.acceptedAt) {
        chipLabel = OnboardingTexts::termsAccepted();
        chipTone = BadgeTone::Success;
    }
    // Only the parts that exist are collected, so the separator appears just when both version and
    // date are present.
    QStringList meta;
    if (!terms.version.isEmpty())
        meta.append(OnboardingTexts::termsVersion() + Persian::toPersianDigits(terms.version));
    if (terms.acceptedAt)
        meta.append(OnboardingTexts::termsAcceptedOn() + JalaliFormat::formatDate(*terms.acceptedAt));
    return {
        {QStringLiteral("title"), terms.title},
        {QStringLiteral("chipLabel"), chipLabel},
        {QStringLiteral("chipTone"), chipTone},
        {QStringLiteral("meta"), meta.join(Separator::text())},
        {QStringLiteral("html"), terms.html.isEmpty() ? OnboardingTexts::termsMissingHtml() : terms.html},
        {QStringLiteral("required"), terms.required},
    };
}

// A missing image stays an invalid QVariant, which QML sees as undefined, while missing texts
// become empty strings. The note is marked as an error only for a rejected document.
QVariantMap documentTile(const KycDocument &d)
{
    return {
        {QStringLiteral("id"), d.id},
        {QStringLiteral("typeLabel"), d.typeLabel},
        {QStringLiteral("statusLabel"), d.statusLabel},
        {QStringLiteral("tone"), int(BadgeTone::toneFromName(d.statusColor))},
        {QStringLiteral("date"), d.createdAt ? JalaliFormat::formatDate(*d.createdAt) : QString()},
        {QStringLiteral("note"), d.note.value_or(QString())},
        {QStringLiteral("noteIsError"), d.isRejected()},
        {QStringLiteral("image"), d.image ? QVariant::fromValue(*d.image) : QVariant()},
        {QStringLiteral("url"), d.url.value_or(QString())},
        {QStringLiteral("canDelete"), d.canDelete},
    };
}

QString lockedBody(const AuthState &session)
{
    const std::optional<SellerRole> &role = session.roles.seller;
    // Someone who is not signed in and a user without a shop both get the registration screen.
    // This check must come first, as the role is dereferenced below.
    if (!session.isAuthenticated() || !role)
        return QStringLiteral("register");
    switch (role->status) {
    case SellerStatus::approved: {
        // The second factor is asked for before the terms. With mfaEnabled true, mfaPassed false
        // and termsRequired true the result is "mfa"; once mfaPassed is true it is "terms". A
        // session without user data counts as not having the second factor enabled.
        const bool mfaEnabled = session.user && session.user->mfaEnabled;
        if (mfaEnabled && !session.mfaPassed)
            return QStringLiteral("mfa");
        if (role->termsRequired)
            return QStringLiteral("terms");
        // An approved shop with nothing outstanding has no known reason to be locked, so the
        // general screen is used.
        return QStringLiteral("unknown");
    }
    case SellerStatus::pending: return QStringLiteral("pending");
    case SellerStatus::suspended: return QStringLiteral("suspended");
    case SellerStatus::rejected: return QStringLiteral("rejected");
    case SellerStatus::unknown: break;
    }
    return QStringLiteral("unknown");
}
} // namespace OnboardingFormat

// ------------------------------------------------------------------ status

SellerStatusView::SellerStatusView(QObject *parent) : ScopeElement(parent) {}

void SellerStatusView::attached(Scope &scope)
{
    m_holder = sellerStatusProvider(scope);
    // Connected first and then read once by hand, because the holder may already have its state
    // and would not signal again for it.
    connect(m_holder.get(), &StateHolderBase::stateChanged, this, &SellerStatusView::reread);
    reread();
}

void SellerStatusView::reread()
{
    const auto &state = m_holder->state();
    const QString status = partStatus(state, m_status);
    const QVariantMap error = errorOf(state, m_error);
    // While reloading the holder still has the previous value: the card stays.
    const QVariantMap card = state.value() ? OnboardingFormat::statusCard(*state.value()) : m_card;
    // A reload over a card already shown gives the same status, error and card, so it passes
    // without a signal and the page does not flicker.
    if (status == m_status && error == m_error && card == m_card)
        return;
    m_status = status;
    m_error = error;
    m_card = card;
    emit changed();
}

QJSValue SellerStatusView::refresh()
{
    if (!m_holder)
        return QJSValue();
    // The scope is passed on as a weak pointer, so the running task does not depend on this view.
    return QmlPromise::start(this, refreshStatus(m_holder, QPointer<Scope>(scope())));
}

// Returns no promise: the outcome comes back through stateChanged and reread().
void SellerStatusView::retry()
{
    if (m_holder)
        m_holder->reload();
}

// ------------------------------------------------------------------ terms

SellerTermsView::SellerTermsView(QObject *parent) : ScopeElement(parent) {}

void SellerTermsView::attached(Scope &scope)
{
    m_holder = sellerTermsProvider(scope);
    connect(m_holder.get(), &StateHolderBase::stateChanged, this, &SellerTermsView::reread);
    reread();
}

void SellerTermsView::reread()
{
    const auto &state = m_holder->state();
    const QString status = partStatus(state, m_status);
    const QVariantMap error = errorOf(state, m_error);
    const QVariantMap card = state.value() ? OnboardingFormat::termsCard(*state.value()) : m_card;
    // The accepting flag is not compared here; acceptTask emits changed() itself whenever it
    // switches the flag.
    if (status == m_status && error == m_error && card == m_card)
        return;
    m_status = status;
    m_error = error;
    m_card = card;
    emit changed();
}

QCoro::Task<void> SellerTermsView::acceptTask()
{
    // Everything needed after the first await is copied into locals, because `this` may be
    // destroyed by then; only `self` tells whether it still exists.
    QPointer<SellerTermsView> self(this);
    std::shared_ptr<SellerTermsController> holder = m_holder;
    QPointer<Scope> scope = this->scope();
    // A second call while the first is running ends here and sends nothing.
    if (!holder || m_accepting)
        co_return;
    m_accepting = true;
    emit changed();
    std::exception_ptr failure;
    try {
        co_await holder->accept();
        // The session is refreshed only after the acceptance succeeded, so that the locked area
        // can move on from its terms screen. The flag stays set until both steps have ended.
        co_await refreshSessionOf(scope);
    } catch (...) {
        // The exception is kept instead of being passed on directly, so the flag is lowered after
        // a failure too and the terms can be accepted again. It is rethrown at the end for the
        // promise.
        failure = std::current_exception();
    }
    if (self) {
        self->m_accepting = false;
        emit self->changed();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QJSValue SellerTermsView::accept()
{
    return QmlPromise::start(this, acceptTask());
}

void SellerTermsView::retry()
{
    if (m_holder)
        m_holder->reload();
}

// ------------------------------------------------------------------ documents

KycSectionView::KycSectionView(QObject *parent) : ScopeElement(parent) {}

void KycSectionView::attached(Scope &scope)
{
    m_holder = kycProvider(scope);
    connect(m_holder.get(), &StateHolderBase::stateChanged, this, &KycSectionView::reread);
    reread();
}

void KycSectionView::reread()
{
    const auto &state = m_holder->state();
    const QString status = partStatus(state, m_status);
    const QVariantMap error = errorOf(state, m_error);
    // Unlike the status and terms cards, these have no fallback to the previous content: without a
    // value in the holder the lists are empty.
    QVariantList documents;
    QString missing;
    QVariantList types;
    QStringList problems;
    bool uploading = false;
    if (const std::optional<KycState> &value = state.value()) {
        for (const KycDocument &d : value->documents)
            documents.append(OnboardingFormat::documentTile(d));
        const QStringList labels = value->missingTypeLabels();
        // The line is built only when something is missing, so an empty string tells the page to
        // show none. Several labels are joined with the Persian comma.
        if (!labels.isEmpty())
            missing = OnboardingTexts::missingPrefix() + labels.join(QStringLiteral("، "));
        for (const KycDocumentType &type : value->types)
            types.append(QVariantMap{{QStringLiteral("value"), type.key},
                                     {QStringLiteral("label"), type.label},
                                     {QStringLiteral("icon"), QStringLiteral("description")}});
        problems = value->ibanProblems;
        uploading = value->uploading;
    }
    // Every shown field takes part in this comparison. A new one must be added both here and to
    // the assignments below, or its changes will not reach the page.
    if (status == m_status && error == m_error && documents == m_documents && missing == m_missingLine
        && types == m_types && problems == m_ibanProblems && uploading == m_uploading)
        return;
    m_status = status;
    m_error = error;
    m_documents = documents;
    m_missingLine = missing;
    m_types = types;
    m_ibanProblems = problems;
    m_uploading = uploading;
    emit changed();
}

QCoro::Task<void> KycSectionView::uploadTask(QString type, QString path, QString note)
{
    std::shared_ptr<KycController> holder = m_holder;
    // Copied before `path` is moved into the upload, since the cleanup below still needs it.
    const QString sentPath = path;
    std::exception_ptr failure;
    try {
        if (!holder)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        co_await holder->upload(std::move(type), std::move(path), note.trimmed());
    } catch (...) {
        // Held back until the prepared copy has been removed, so the copy goes after a success, a
        // failed upload and a missing holder alike.
        failure = std::current_exception();
    }
    // The picker's copy was made for this upload alone; the user's own file stays.
    if (ImagePicker::isPreparedCopy(sentPath))
        QFile::remove(sentPath);
    if (failure)
        std::rethrow_exception(failure);
}

QJSValue KycSectionView::upload(const QString &type, const QString &path, const QString &note)
{
    // The arguments are copied into the coroutine by value, as QML's references end with this
    // call.
    return QmlPromise::start(this, uploadTask(type, path, note));
}

QJSValue KycSectionView::remove(qint64 id)
{
    std::shared_ptr<KycController> holder = m_holder;
    // Before the view is attached this returns undefined, whereas upload() returns a promise that
    // fails with "cancelled".
    if (!holder)
        return QJSValue();
    return QmlPromise::start(this, removeDocument(std::move(holder), id));
}

// The raw form texts are cleaned here, so the page can pass on what was typed. Without a holder
// the task ends without an error and nothing is saved.
QCoro::Task<void> KycSectionView::saveBankTask(QString accountHolder, QString cardNumber, QString iban)
{
    std::shared_ptr<KycController> holder = m_holder;
    if (!holder)
        co_return;
    QString name = accountHolder.trimmed();
    QString card = Persian::digitsOnly(cardNumber);
    QString normalised = OnboardingRules::normaliseIban(iban);
    co_await holder->saveBank(std::move(name), std::move(card), std::move(normalised));
}

QJSValue KycSectionView::saveBank(const QString &accountHolder, const QString &cardNumber, const QString &iban)
{
    return QmlPromise::start(this, saveBankTask(accountHolder, cardNumber, iban));
}

void KycSectionView::retry()
{
    if (m_holder)
        m_holder->reload();
}

// ------------------------------------------------------------------ registration

SellerRegisterForm::SellerRegisterForm(QObject *parent) : ScopeElement(parent) {}

// Missing keys do no harm: texts become empty and the two ids become 0. Any type other than
// "company", including none, is read as "individual". Nothing is validated or rejected at this
// point.
SellerRegisterInput SellerRegisterForm::inputOf(const QVariantMap &inputs)
{
    const auto text = [&inputs](const char *key) { return inputs.value(QLatin1String(key)).toString().trimmed(); };
    SellerRegisterInput input;
    input.shopName = text("shopName");
    input.type = text("type") == u"company" ? QStringLiteral("company") : QStringLiteral("individual");
    input.provinceId = inputs.value(QStringLiteral("provinceId")).toLongLong();
    input.cityId = inputs.value(QStringLiteral("cityId")).toLongLong();
    input.phone = text("phone");
    input.nationalCode = text("nationalCode");
    input.address = text("address");
    input.description = text("description");
    return input;
}

QCoro::Task<void> SellerRegisterForm::submitTask(SellerRegisterInput input)
{
    // A form without a scope or repository fails with "cancelled" instead of ending quietly, so
    // the page cannot take it for a completed registration.
    QPointer<Scope> scope = this->scope();
    if (!scope)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    QPointer<SellerRepository> repo = sellerRepositoryProvider(*scope);
    if (!repo)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    // If this throws, the session is not refreshed and the failure goes to the promise.
    co_await repo->registerShop(std::move(input));
    // The session learns the new membership; a failed reload keeps the last state.
    co_await refreshSessionOf(scope);
}

QJSValue SellerRegisterForm::submit(const QVariantMap &inputs)
{
    // The map is read before the coroutine starts, so later edits in the form do not change what
    // is sent.
    SellerRegisterInput input = inputOf(inputs);
    return QmlPromise::start(this, submitTask(std::move(input)));
}

// ------------------------------------------------------------------ locked area

SellerSessionView::SellerSessionView(QObject *parent) : ScopeElement(parent) {}

void SellerSessionView::attached(Scope &scope)
{
    // The auth controller is only connected to, not kept; reread() takes the session from the
    // scope each time.
    connect(authControllerProvider(scope), &StateHolderBase::stateChanged, this, &SellerSessionView::reread);
    reread();
}

void SellerSessionView::reread()
{
    // The signal comes from the auth controller, so it may arrive when this view has no scope.
    Scope *s = scope();
    if (!s)
        return;
    const AuthState session = authStateProvider(*s);
    const QString body = OnboardingFormat::lockedBody(session);
    // A seller role counts only in a signed-in session, the same rule as in lockedBody, so the
    // shop name and the screen agree.
    const std::optional<SellerRole> role = session.isAuthenticated() ? session.roles.seller : std::nullopt;
    const QString shop = role ? role->shopName : QString();
    const bool verified = role && role->kycVerified;
    // Having a shop is compared apart from its name: a role with an empty shop name still differs
    // from no role at all.
    if (body == m_body && role.has_value() == m_hasShop && shop == m_shopName && verified == m_kycVerified)
        return;
    m_body = body;
    m_hasShop = role.has_value();
    m_shopName = shop;
    m_kycVerified = verified;
    emit changed();
}

QJSValue SellerSessionView::refreshSession()
{
    return QmlPromise::start(this, refreshSessionOf(QPointer<Scope>(scope())));
}

QJSValue SellerSessionView::relogin()
{
    // Runs as a free coroutine with only a weak scope, because the logout can close the page that
    // holds this view before the login page is opened.
    return QmlPromise::start(this, reloginOf(QPointer<Scope>(scope())));
}

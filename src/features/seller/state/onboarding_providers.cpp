/*
 * Builds and reloads the scope-held onboarding holders and runs the actions that change them. Each
 * provider hands its holder a guarded repository pointer, which is checked just before a request
 * starts; a vanished repository becomes a "cancelled" failure. Accepting the terms fetches them
 * again, while the document actions edit the held KycState and publish the result. Document loads
 * take a new generation number and document actions borrow the current one, so a reload makes the
 * outcome of earlier work stale.
 */
#include "features/seller/state/onboarding_providers.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "features/seller/data/seller_repository.h"

namespace {
const QString kStatus = QStringLiteral("sellerStatus");
const QString kTerms = QStringLiteral("sellerTerms");
const QString kKyc = QStringLiteral("sellerKyc");

// Called inside coroutines, so the throw reaches the awaiting caller as a failed task instead of a
// null dereference here.
SellerRepository &onboardingRepository(const QPointer<SellerRepository> &repo)
{
    if (!repo)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *repo;
}

// The pointer comes by value because a coroutine keeps its own copy of such parameters; a
// reference could dangle once the closure that started the fetch is gone.
QCoro::Task<SellerStatusInfo> fetchStatus(QPointer<SellerRepository> repo)
{
    co_return co_await onboardingRepository(repo).status();
}

QCoro::Task<SellerTerms> fetchTerms(QPointer<SellerRepository> repo)
{
    co_return co_await onboardingRepository(repo).terms();
}

template <class T>
void reloadOnboardingIfHeld(Scope &scope, const QString &name)
{
    // Checked first so that a reload does not create a holder; the null factory below is there
    // because watch takes one.
    if (!scope.has(name))
        return;
    if (std::shared_ptr<T> holder = scope.watch<T>(name, [](Scope &) -> T * { return nullptr; }))
        holder->reload();
}
} // namespace

// ------------------------------------------------------------------ terms

SellerTermsController::SellerTermsController(QPointer<SellerRepository> onboardingRepository, QObject *parent)
    : AsyncValue<SellerTerms>([onboardingRepository]() { return fetchTerms(onboardingRepository); }, parent), m_repository(onboardingRepository)
{
}

QCoro::Task<void> SellerTermsController::accept()
{
    // The holder may be destroyed while the acceptance is on its way, so the refresh below goes
    // through this guard.
    QPointer<SellerTermsController> self(this);
    std::optional<QString> version;
    if (value())
        version = value()->version;
    QPointer<SellerRepository> repo = m_repository;
    co_await onboardingRepository(repo).acceptTerms(std::move(version));
    if (self)
        co_await self->refresh();
}

// ------------------------------------------------------------------ documents

KycController::KycController(QPointer<SellerRepository> onboardingRepository, QObject *parent)
    : StateHolder<Loadable<KycState>>(Loadable<KycState>::reloading(Loadable<KycState>::data()), parent),
      m_repository(std::move(onboardingRepository))
{
    load(QPointer<KycController>(this), m_generation.next());
}

void KycController::reload()
{
    setState(Loadable<KycState>::reloading(state()));
    load(QPointer<KycController>(this), m_generation.next());
}

// Static, with a guarded pointer, because the holder can be destroyed during the wait; members are
// read again only after the check that follows it.
QCoro::Task<void> KycController::load(QPointer<KycController> self, quint64 number)
{
    std::exception_ptr failure;
    std::optional<KycState> value;
    try {
        QPointer<SellerRepository> repo = self->m_repository;
        value.emplace(co_await onboardingRepository(repo).kycDocuments());
    } catch (...) {
        failure = std::current_exception();
    }
    // Drops an overtaken answer: if load 1 is still waiting when a reload starts load 2, the
    // answer to 1 is ignored whichever arrives first.
    if (!self || !self->m_generation.isCurrent(number))
        co_return;
    // The previous state goes along with the error, so documents already shown stay available
    // beside the failure.
    if (failure)
        self->setState(Loadable<KycState>::error(failure, QString(), self->state()));
    else
        self->setState(Loadable<KycState>::data(std::move(value)));
}

KycState KycController::current() const
{
    return value().value_or(KycState::empty());
}

// Takes no new generation number, so a load under way still delivers its answer over the value
// published here.
void KycController::publish(KycState next)
{
    // Keeps a reload's loading mark; the value is the new one.
    Loadable<KycState> published = Loadable<KycState>::data(std::move(next));
    if (state().loading())
        published = Loadable<KycState>::reloading(published);
    setState(std::move(published));
}

QCoro::Task<void> KycController::upload(QString type, QString path, QString note)
{
    QPointer<KycController> self(this);
    // Borrows the current number instead of taking the next: several actions may overlap without
    // cancelling each other, and only a load makes them stale.
    const quint64 number = m_generation.current();
    KycState started = current();
    started.uploading = true;
    publish(started);
    QPointer<SellerRepository> repo = m_repository;
    std::exception_ptr failure;
    std::optional<KycDocument> sent;
    try {
        sent.emplace(co_await onboardingRepository(repo).uploadKycDocument(std::move(type), std::move(path), std::move(note)));
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && self->m_generation.isCurrent(number)) {
        // Starts from the value held now, not from the copy made before the wait, so changes
        // published meanwhile survive. With A and B held, removing B while C uploads ends as C, A.
        KycState next = self->value().value_or(started);
        next.uploading = false;
        if (sent)
            next.documents.prepend(*sent);
        self->publish(std::move(next));
    }
    // Comes after the state update and outside its condition, so the caller learns of the failure
    // even if the holder is gone or was reloaded.
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> KycController::remove(qint64 id)
{
    QPointer<KycController> self(this);
    const quint64 number = m_generation.current();
    QPointer<SellerRepository> repo = m_repository;
    co_await onboardingRepository(repo).deleteKycDocument(id);
    // Without a held value there is no list to take the document from, so nothing is published.
    if (!self || !self->m_generation.isCurrent(number) || !self->value())
        co_return;
    KycState next = *self->value();
    next.documents.removeIf([id](const KycDocument &d) { return d.id == id; });
    self->publish(std::move(next));
}

QCoro::Task<void> KycController::saveBank(QString accountHolder, QString cardNumber, QString iban)
{
    QPointer<KycController> self(this);
    const quint64 number = m_generation.current();
    QPointer<SellerRepository> repo = m_repository;
    const KycState answer =
        co_await onboardingRepository(repo).saveKycBank(std::move(accountHolder), std::move(cardNumber), std::move(iban));
    if (!self || !self->m_generation.isCurrent(number))
        co_return;
    // Only the three answered fields are replaced; the rest, such as the mark of an upload still
    // running, is kept. Before any value has loaded, the empty state is the base.
    KycState next = self->current();
    next.documents = answer.documents;
    next.types = answer.types;
    next.ibanProblems = answer.ibanProblems;
    self->publish(std::move(next));
}

// ------------------------------------------------------------------ providers

std::shared_ptr<SellerStatusController> sellerStatusProvider(Scope &scope)
{
    return scope.watch<SellerStatusController>(kStatus, [](Scope &s) {
        QPointer<SellerRepository> repo = sellerRepositoryProvider(s);
        return new SellerStatusController([repo]() { return fetchStatus(repo); });
    });
}

std::shared_ptr<SellerTermsController> sellerTermsProvider(Scope &scope)
{
    return scope.watch<SellerTermsController>(kTerms, [](Scope &s) {
        return new SellerTermsController(QPointer<SellerRepository>(sellerRepositoryProvider(s)));
    });
}

std::shared_ptr<KycController> kycProvider(Scope &scope)
{
    return scope.watch<KycController>(kKyc, [](Scope &s) {
        return new KycController(QPointer<SellerRepository>(sellerRepositoryProvider(s)));
    });
}

void reloadSellerStatus(Scope &scope)
{
    reloadOnboardingIfHeld<SellerStatusController>(scope, kStatus);
}

void reloadSellerTerms(Scope &scope)
{
    reloadOnboardingIfHeld<SellerTermsController>(scope, kTerms);
}

/*
 * Runs the seller's support queues: list controllers turn raw JSON pages into typed items, and
 * detail controllers load one ticket, dispute or return and send actions on it. The server's reply
 * to an action becomes the detail's new state and then replaces the matching item in the queue's
 * list. The two sides meet in SellerSupportQueues, where the list providers leave weak references
 * that detail controllers lock when they need them. Requests are coroutines that can outlast the
 * object that began them, so repositories sit behind QPointer and members are touched after a wait
 * only once the controller is known to exist.
 */
#include "features/seller/support/seller_support_state.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "features/seller/data/seller_support_repository.h"

namespace {
// Turns a repository that has been destroyed into a "cancelled" ApiException instead of a null
// dereference. The check holds only at this moment, so callers use the reference at once and do
// not keep it across a co_await.
SellerSupportRepository &repositoryOf(const QPointer<SellerSupportRepository> &repository)
{
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *repository;
}

// Converts a page item by item in the same order, so 20 raw items give 20 typed ones. The reader
// is a plain function pointer: static functions fit, capturing lambdas do not.
template <class T>
PagedList<T> mapped(const PagedList<JsonValue> &page, T (*read)(const JsonValue &))
{
    PagedList<T> out;
    // Pagination and meta must travel with the items, since the result replaces the raw page
    // entirely for the caller.
    out.pagination = page.pagination;
    out.meta = page.meta;
    out.items.reserve(page.items.size());
    for (const JsonValue &item : page.items)
        out.items.append(read(item));
    return out;
}

// The detail controllers pass this to AsyncValue in a lambda that captures the repository pointer
// and the key, not the controller. Both arguments are taken by value so that they live in the
// coroutine frame while the request runs.
QCoro::Task<Ticket> loadTicket(QPointer<SellerSupportRepository> repository, QString number)
{
    // The repository is needed only to start the request; the parsing after the wait depends on
    // the reply alone.
    const JsonValue data = co_await repositoryOf(repository).ticket(number);
    co_return SellerTicketReader::ticket(data);
}

QCoro::Task<SellerDispute> loadDispute(QPointer<SellerSupportRepository> repository, QString number)
{
    const JsonValue data = co_await repositoryOf(repository).dispute(number);
    co_return SellerDispute::fromJson(data);
}

// Works as the two loaders above, keyed by numeric id instead of a number string.
QCoro::Task<SellerReturn> loadReturn(QPointer<SellerSupportRepository> repository, qint64 id)
{
    const JsonValue data = co_await repositoryOf(repository).returnDetail(id);
    co_return SellerReturn::fromJson(data);
}
} // namespace

// ------------------------------------------------------------------ lists

SellerTicketsController::SellerTicketsController(SellerSupportRepository *repository, QObject *parent)
    : PagedNotifier<Ticket>(parent), m_repository(repository)
{
}

QCoro::Task<PagedList<Ticket>> SellerTicketsController::fetch(int page)
{
    // Copied out of the member so that the rest of the coroutine uses nothing of the controller,
    // which may be destroyed during the wait.
    QPointer<SellerSupportRepository> repository = m_repository;
    const PagedList<JsonValue> got = co_await repositoryOf(repository).tickets(page);
    co_return mapped<Ticket>(got, &SellerTicketReader::ticket);
}

SellerDisputesController::SellerDisputesController(SellerSupportRepository *repository, QObject *parent)
    : PagedNotifier<SellerDispute>(parent), m_repository(repository)
{
}

QCoro::Task<PagedList<SellerDispute>> SellerDisputesController::fetch(int page)
{
    // A local copy again: after the request only the reply and a static reader are used.
    QPointer<SellerSupportRepository> repository = m_repository;
    const PagedList<JsonValue> got = co_await repositoryOf(repository).disputes(page);
    co_return mapped<SellerDispute>(got, &SellerDispute::fromJson);
}

SellerReturnsController::SellerReturnsController(SellerSupportRepository *repository, QObject *parent)
    : PagedNotifier<SellerReturn>(parent), m_repository(repository)
{
}

QCoro::Task<PagedList<SellerReturn>> SellerReturnsController::fetch(int page)
{
    // Keeps this fetch independent of the controller too, as in the other queues.
    QPointer<SellerSupportRepository> repository = m_repository;
    const PagedList<JsonValue> got = co_await repositoryOf(repository).returns(page);
    co_return mapped<SellerReturn>(got, &SellerReturn::fromJson);
}

// The value is flipped before the signal, because the questions list reads unansweredOnly() while
// handling it. From the initial true, the first call emits with false in place and returns false.
bool QuestionsFilterController::toggle()
{
    m_unansweredOnly = !m_unansweredOnly;
    emit changed();
    return m_unansweredOnly;
}

// Without a filter nothing is connected, and the list stays on unanswered questions through the
// fallback in fetch(). The connection has this controller as its context, so it ends with the
// controller.
SellerQuestionsController::SellerQuestionsController(SellerSupportRepository *repository,
                                                     QuestionsFilterController *filter, QObject *parent)
    : PagedNotifier<SellerQuestion>(parent), m_repository(repository), m_filter(filter)
{
    // Another choice starts the list again from an empty first page; an answer to the
    // old choice that is still on its way is dropped by the load numbering.
    if (filter)
        connect(filter, &QuestionsFilterController::changed, this, [this] {
            setState(startState());
            refresh();
        });
}

QCoro::Task<PagedList<SellerQuestion>> SellerQuestionsController::fetch(int page)
{
    QPointer<SellerSupportRepository> repository = m_repository;
    // Read before the wait, so one request carries one choice. A missing filter counts as true,
    // the same value the switch starts with.
    const bool unanswered = m_filter ? m_filter->unansweredOnly() : true;
    const PagedList<JsonValue> got = co_await repositoryOf(repository).questions(unanswered, page);
    co_return mapped<SellerQuestion>(got, &SellerQuestion::fromJson);
}

QCoro::Task<void> SellerQuestionsController::answer(SellerQuestion question, QString text)
{
    // Taken before the wait, because afterwards it is the only way to tell whether the members may
    // still be touched.
    QPointer<SellerQuestionsController> self(this);
    QPointer<SellerSupportRepository> repository = m_repository;
    const qint64 id = question.id;
    const std::optional<JsonValue> saved = co_await repositoryOf(repository).answerQuestion(id, text);
    // The answer has already reached the server here; with the controller gone there is just no
    // list left to update.
    if (!self)
        co_return;
    const SellerQuestion updated = saved ? SellerQuestion::fromJson(*saved) : question.withAnswer(text);
    // Read again after the wait, as the switch may have moved meanwhile. If question 7 is sent
    // with the switch on and it is turned off before the reply, the question is replaced, not
    // removed.
    const bool unansweredOnly = m_filter ? m_filter->unansweredOnly() : true;
    if (unansweredOnly)
        removeWhere([id](const SellerQuestion &q) { return q.id == id; });
    else
        replaceWhere([id](const SellerQuestion &q) { return q.id == id; },
                     [updated](const SellerQuestion &) { return updated; });
}

// ------------------------------------------------------------------ details

SellerTicketDetailController::SellerTicketDetailController(Scope &scope, QString number, QObject *parent)
    : AsyncValue<Ticket>([repository = QPointer<SellerSupportRepository>(sellerSupportRepositoryProvider(scope)),
                          number] { return loadTicket(repository, number); },
                         parent)
    , m_repository(sellerSupportRepositoryProvider(scope))
    , m_queues(sellerSupportQueuesProvider(scope))
    , m_number(std::move(number))
{
}

// Shared ending of reply(), close() and reopen(): it awaits the request they started, then updates
// the detail and the list from the reply. A failed request throws at the co_await, before any
// state changes.
QCoro::Task<void> SellerTicketDetailController::apply(QCoro::Task<JsonValue> call)
{
    QPointer<SellerTicketDetailController> self(this);
    const JsonValue data = co_await std::move(call);
    if (!self)
        co_return;
    // Parsed once before either update, so the detail and the list receive the same ticket, and a
    // reader that throws leaves both as they were.
    const Ticket ticket = SellerTicketReader::ticket(data);
    setState(Loadable<Ticket>::data(ticket));
    if (!m_queues)
        co_return;
    // The lock yields null when no screen holds the list, and then only the detail changes.
    // Otherwise it keeps the list alive until the replacement is done.
    if (auto list = m_queues->tickets.lock()) {
        const QString number = m_number;
        list->replaceWhere([number](const Ticket &t) { return t.number == number; },
                           [ticket](const Ticket &) { return ticket; });
    }
}

QCoro::Task<void> SellerTicketDetailController::reply(QString text, QStringList paths)
{
    // A missing repository throws inside this coroutine, so the error arrives through the returned
    // task like a failed request.
    QCoro::Task<JsonValue> call = repositoryOf(m_repository).replyTicket(m_number, text, paths);
    // The task is move-only, so it is handed over to apply(). Nothing here touches a member
    // afterwards, as this controller may be gone by then.
    co_await apply(std::move(call));
}

QCoro::Task<void> SellerTicketDetailController::close()
{
    // Differs from reopen() only in the action word; the ticket's new status is taken from the
    // reply, not assumed.
    QCoro::Task<JsonValue> call = repositoryOf(m_repository).ticketAction(m_number, QStringLiteral("close"));
    co_await apply(std::move(call));
}

QCoro::Task<void> SellerTicketDetailController::reopen()
{
    QCoro::Task<JsonValue> call = repositoryOf(m_repository).ticketAction(m_number, QStringLiteral("reopen"));
    co_await apply(std::move(call));
}

SellerDisputeDetailController::SellerDisputeDetailController(Scope &scope, QString number, QObject *parent)
    : AsyncValue<SellerDispute>([repository = QPointer<SellerSupportRepository>(sellerSupportRepositoryProvider(scope)),
                                 number] { return loadDispute(repository, number); },
                                parent)
    , m_repository(sellerSupportRepositoryProvider(scope))
    , m_queues(sellerSupportQueuesProvider(scope))
    , m_number(std::move(number))
{
}

QCoro::Task<void> SellerDisputeDetailController::reply(QString text, QStringList paths)
{
    // Follows the same order as the ticket's apply(): wait, check the guard, parse, set the
    // detail, patch the list.
    QPointer<SellerDisputeDetailController> self(this);
    const JsonValue data = co_await repositoryOf(m_repository).replyDispute(m_number, text, paths);
    if (!self)
        co_return;
    const SellerDispute dispute = SellerDispute::fromJson(data);
    setState(Loadable<SellerDispute>::data(dispute));
    if (!m_queues)
        co_return;
    if (auto list = m_queues->disputes.lock()) {
        // Copied so that the matching lambda captures the key rather than the controller.
        const QString number = m_number;
        list->replaceWhere([number](const SellerDispute &d) { return d.number == number; },
                           [dispute](const SellerDispute &) { return dispute; });
    }
}

SellerReturnDetailController::SellerReturnDetailController(Scope &scope, qint64 id, QObject *parent)
    : AsyncValue<SellerReturn>([repository = QPointer<SellerSupportRepository>(sellerSupportRepositoryProvider(scope)),
                                id] { return loadReturn(repository, id); },
                               parent)
    , m_repository(sellerSupportRepositoryProvider(scope))
    , m_queues(sellerSupportQueuesProvider(scope))
    , m_id(id)
{
}

// The action word goes to the server unchanged. The status shown afterwards comes from the
// returned return, so no transition rules are kept here.
QCoro::Task<void> SellerReturnDetailController::act(QString action, QString note)
{
    QPointer<SellerReturnDetailController> self(this);
    const JsonValue data = co_await repositoryOf(m_repository).returnAction(m_id, action, note);
    if (!self)
        co_return;
    const SellerReturn updated = SellerReturn::fromJson(data);
    setState(Loadable<SellerReturn>::data(updated));
    if (!m_queues)
        co_return;
    // An expired reference means the returns list is not being watched, which is no error.
    if (auto list = m_queues->returns.lock()) {
        const qint64 id = m_id;
        list->replaceWhere([id](const SellerReturn &r) { return r.id == id; },
                           [updated](const SellerReturn &) { return updated; });
    }
}

// ------------------------------------------------------------------ providers

SellerSupportQueues *sellerSupportQueuesProvider(Scope &scope)
{
    // List providers write into this object and detail controllers read from it, so both must
    // reach the same instance through this one name.
    return scope.kept<SellerSupportQueues>(QStringLiteral("sellerSupportQueues"),
                                           [](Scope &) { return new SellerSupportQueues; });
}

QuestionsFilterController *questionsUnansweredProvider(Scope &scope)
{
    // Kept rather than watched, so the choice outlives a questions list that is dropped and built
    // again.
    return scope.kept<QuestionsFilterController>(QStringLiteral("questionsUnanswered"),
                                                 [](Scope &) { return new QuestionsFilterController; });
}

std::shared_ptr<SellerTicketsController> sellerTicketsProvider(Scope &scope)
{
    auto list = scope.watch<SellerTicketsController>(
        QStringLiteral("sellerTickets"), [](Scope &s) { return new SellerTicketsController(sellerSupportRepositoryProvider(s)); });
    // Stored on each call, since a list built after the previous one expired is a new object. The
    // reference is weak so that the registry does not keep an unwatched list alive.
    sellerSupportQueuesProvider(scope)->tickets = list;
    return list;
}

std::shared_ptr<SellerDisputesController> sellerDisputesProvider(Scope &scope)
{
    auto list = scope.watch<SellerDisputesController>(
        QStringLiteral("sellerDisputes"), [](Scope &s) { return new SellerDisputesController(sellerSupportRepositoryProvider(s)); });
    // Lets a dispute reply find this list; without it the row would keep its old content.
    sellerSupportQueuesProvider(scope)->disputes = list;
    return list;
}

std::shared_ptr<SellerReturnsController> sellerReturnsProvider(Scope &scope)
{
    auto list = scope.watch<SellerReturnsController>(
        QStringLiteral("sellerReturns"), [](Scope &s) { return new SellerReturnsController(sellerSupportRepositoryProvider(s)); });
    // Registered for act(), which patches the row of the decided return.
    sellerSupportQueuesProvider(scope)->returns = list;
    return list;
}

std::shared_ptr<SellerQuestionsController> sellerQuestionsProvider(Scope &scope)
{
    // Not registered in the queues: questions have no detail controller, and answer() updates the
    // list itself.
    return scope.watch<SellerQuestionsController>(QStringLiteral("sellerQuestions"), [](Scope &s) {
        return new SellerQuestionsController(sellerSupportRepositoryProvider(s), questionsUnansweredProvider(s));
    });
}

std::shared_ptr<SellerTicketDetailController> sellerTicketDetailProvider(Scope &scope, const QString &number)
{
    return scope.watchFamily<SellerTicketDetailController>(
        QStringLiteral("sellerTicketDetail"), number,
        [](Scope &s, const QString &key) { return new SellerTicketDetailController(s, key); });
}

std::shared_ptr<SellerDisputeDetailController> sellerDisputeDetailProvider(Scope &scope, const QString &number)
{
    return scope.watchFamily<SellerDisputeDetailController>(
        QStringLiteral("sellerDisputeDetail"), number,
        [](Scope &s, const QString &key) { return new SellerDisputeDetailController(s, key); });
}

std::shared_ptr<SellerReturnDetailController> sellerReturnDetailProvider(Scope &scope, qint64 id)
{
    // Family keys are text, so id 42 is filed under "42". The factory captures the number itself
    // and has no need to parse the key back.
    return scope.watchFamily<SellerReturnDetailController>(
        QStringLiteral("sellerReturnDetail"), QString::number(id),
        [id](Scope &s, const QString &) { return new SellerReturnDetailController(s, id); });
}

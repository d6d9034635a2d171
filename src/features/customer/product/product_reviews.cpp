/*
 * Loads a product's reviews and questions page by page, shapes them into maps for QML and handles
 * votes on reviews. An element's watch() takes the shared controller for its product from the
 * scope, and follow() ties the list model, the paging flags and the load and refresh actions to
 * it. A vote is shown before the server answers; vote() records it in a ledger for that review,
 * and settle() uses the ledger to work out which vote to show if one is refused.
 */
#include "features/customer/product/product_reviews.h"

#include "core/async/qml_promise.h"
#include "core/auth/session_watch.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "features/customer/catalog/catalog_repository.h"
#include "features/customer/product/product_texts.h"

namespace {
// Gives 1 when the vote is the named one and 0 otherwise, none included, so showVote() can add and
// subtract it directly.
int voteCount(const std::optional<QString> &vote, const char *which)
{
    return vote && *vote == QLatin1String(which) ? 1 : 0;
}

QString when(const std::optional<QDateTime> &instant)
{
    return instant ? JalaliFormat::relative(*instant) : QString();
}

QVariantMap reviewMap(const Review &r)
{
    // The headline falls back to the user's name when the title is missing or empty. An unanswered
    // recommendation becomes -1, which keeps it apart from 0 for a clear no.
    return {{QStringLiteral("id"), r.id},
            {QStringLiteral("rating"), r.rating},
            {QStringLiteral("headline"), r.title && !r.title->isEmpty() ? *r.title : r.userName},
            {QStringLiteral("byline"), ProductTexts::byline(r.userName, when(r.createdAt))},
            {QStringLiteral("body"), r.body},
            {QStringLiteral("pros"), QVariant(r.pros).toList()},
            {QStringLiteral("cons"), QVariant(r.cons).toList()},
            {QStringLiteral("recommended"), r.recommended ? (*r.recommended ? 1 : 0) : -1},
            {QStringLiteral("verified"), r.verifiedPurchase},
            {QStringLiteral("helpful"), r.helpful},
            {QStringLiteral("unhelpful"), r.unhelpful},
            {QStringLiteral("myVote"), r.myVote.value_or(QString())},
            {QStringLiteral("sellerReply"), r.sellerReply ? r.sellerReply->body : QString()},
            {QStringLiteral("storeReply"), r.storeReply ? r.storeReply->body : QString()}};
}

QVariantMap questionMap(const Question &q)
{
    QVariantList answers;
    for (const Answer &a : q.answers) {
        // The official label takes precedence even when the answer has a user name; the general
        // user label is for a missing or empty name.
        const QString label = a.official ? ProductTexts::officialAnswer()
                              : a.userName && !a.userName->isEmpty() ? *a.userName
                                                                      : ProductTexts::userAnswer();
        answers.append(QVariantMap{{QStringLiteral("body"), a.body}, {QStringLiteral("label"), label},
                                   {QStringLiteral("official"), a.official}});
    }
    const QString date = when(q.createdAt);
    return {{QStringLiteral("body"), q.body},
            {QStringLiteral("byline"), date.isEmpty() ? q.userName : ProductTexts::byline(q.userName, date)},
            {QStringLiteral("answers"), answers}};
}

QString productReviewKey(const Review &r)
{
    return QString::number(r.id);
}

// Questions carry no number of their own: one is told apart by its asker and its text.
QString productQuestionKey(const Question &q)
{
    // The line break keeps the two parts apart: "ab" with "c" and "a" with "bc" would otherwise
    // give the same key.
    return q.userName + QChar(u'\n') + q.body;
}
} // namespace

// ------------------------------------------------------------------ reviews

ReviewsController::ReviewsController(qint64 productId, CatalogRepository *repository, QObject *parent)
    : PagedNotifier<Review>(parent)
    , m_productId(productId)
    , m_repository(repository)
{
}

QCoro::Task<PagedList<Review>> ReviewsController::fetch(int page)
{
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await m_repository->reviews(m_productId, page);
}

// Recounts from the vote the review shows at present, so the same call both applies a vote and
// takes it back. With 5 helpful, 2 unhelpful and an own "up", changing to "down" gives 5 - 1 + 0 =
// 4 and 2 - 0 + 1 = 3; going back gives 5 and 2 again.
void ReviewsController::showVote(qint64 reviewId, const std::optional<QString> &vote)
{
    replaceWhere([reviewId](const Review &r) { return r.id == reviewId; },
                 [&vote](const Review &r) {
                     // The counts without the own vote shown now, then with the new one.
                     const int helpful = r.helpful - voteCount(r.myVote, "up") + voteCount(vote, "up");
                     const int unhelpful = r.unhelpful - voteCount(r.myVote, "down") + voteCount(vote, "down");
                     return r.copyWith(helpful, unhelpful, vote);
                 });
}

QCoro::Task<void> ReviewsController::vote(qint64 reviewId, QString vote)
{
    const QList<Review> &items = state().items;
    const auto found = std::find_if(items.cbegin(), items.cend(), [reviewId](const Review &r) { return r.id == reviewId; });
    // An unknown review or a vote already shown completes without a request.
    if (found == items.cend() || found->myVote == vote)
        co_return;
    Ledger &ledger = m_ledgers[reviewId];
    // Only the first of several overlapping votes records the starting point. By the second,
    // myVote already holds a vote the server has not confirmed. It must be read before showVote()
    // changes the item.
    if (ledger.pending.isEmpty() && !ledger.accepted)
        ledger.before = found->myVote;
    // The numbers grow with each vote, so comparing two of them tells which was cast later, in
    // whatever order the answers come.
    const quint64 number = ++m_votes;
    ledger.pending.insert(number, vote);
    showVote(reviewId, vote);

    QPointer<QObject> self(this);
    std::exception_ptr failure;
    try {
        // Thrown inside the try so that a missing repository is settled like a refusal and the
        // vote already shown is taken back.
        if (!m_repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        co_await m_repository->vote(reviewId, vote);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        settle(reviewId, number, !failure);
    // Rethrown only after settling, so the list is corrected before the caller learns of the
    // failure.
    if (failure)
        std::rethrow_exception(failure);
}

void ReviewsController::settle(qint64 reviewId, quint64 number, bool accepted)
{
    const auto it = m_ledgers.find(reviewId);
    if (it == m_ledgers.end())
        return;
    Ledger &ledger = *it;
    const QString vote = ledger.pending.take(number);
    if (accepted) {
        // Answers can arrive out of order: if vote 2 was accepted before vote 1, the later answer
        // to 1 must not replace it. Nothing is shown here, as the newest vote not refused is
        // already on screen.
        if (!ledger.accepted || ledger.accepted->first < number)
            ledger.accepted = std::make_pair(number, vote);
    } else {
        // The vote in force is the newest one not refused: still on its way or taken.
        std::optional<std::pair<quint64, QString>> holding = ledger.accepted;
        // Say there was no vote, then "up" as 1 and "down" as 2. If 2 is refused while 1 is
        // pending or accepted, "up" is shown; if 1 is refused too, nothing holds and the display
        // returns to the vote before both.
        if (!ledger.pending.isEmpty() && (!holding || ledger.pending.lastKey() > holding->first))
            holding = std::make_pair(ledger.pending.lastKey(), ledger.pending.last());
        showVote(reviewId, holding ? std::optional<QString>(holding->second) : ledger.before);
    }
    // Once no answer is outstanding the ledger goes, so the next vote records a fresh starting
    // point. The ledger reference is invalid after this.
    if (ledger.pending.isEmpty())
        m_ledgers.erase(it);
}

// ------------------------------------------------------------------ questions

QuestionsController::QuestionsController(qint64 productId, CatalogRepository *repository, QObject *parent)
    : PagedNotifier<Question>(parent)
    , m_productId(productId)
    , m_repository(repository)
{
}

QCoro::Task<PagedList<Question>> QuestionsController::fetch(int page)
{
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await m_repository->questions(m_productId, page);
}

std::shared_ptr<ReviewsController> reviewsProvider(Scope &scope, qint64 productId)
{
    return scope.watchFamily<ReviewsController>(QStringLiteral("reviews"), QString::number(productId),
                                                [productId](Scope &s, const QString &) {
                                                    return new ReviewsController(productId, catalogRepositoryProvider(s));
                                                });
}

std::shared_ptr<QuestionsController> questionsProvider(Scope &scope, qint64 productId)
{
    return scope.watchFamily<QuestionsController>(QStringLiteral("questions"), QString::number(productId),
                                                  [productId](Scope &s, const QString &) {
                                                      return new QuestionsController(productId, catalogRepositoryProvider(s));
                                                  });
}

// ------------------------------------------------------------------ elements

ProductListElement::ProductListElement(QObject *parent)
    : ScopeElement(parent)
    , m_model(new PagedListModel(this))
{
}

void ProductListElement::setProductId(qint64 id)
{
    if (id == m_productId)
        return;
    m_productId = id;
    emit productIdChanged();
    // Without a scope only the id is kept, because watch() dereferences scope().
    if (scope())
        watch();
}

void ProductListElement::loadMore()
{
    if (m_loadMore)
        m_loadMore();
}

void ProductListElement::refresh()
{
    if (m_refresh)
        m_refresh();
}

template <class T>
void ProductListElement::follow(std::shared_ptr<PagedNotifier<T>> controller, QVariantMap (*toMap)(const T &),
                                QString (*key)(const T &))
{
    // The old link and actions go first: the former controller must no longer announce changes
    // here, and the actions hold shared pointers that would keep it alive.
    disconnect(m_link);
    m_loadMore = nullptr;
    m_refresh = nullptr;
    // The model follows first, so its rows are in place when `changed` is announced.
    m_model->follow<T>(controller, toMap, key);
    // Captures a plain pointer on purpose: the connection belongs to the controller, and a shared
    // pointer inside it would keep the controller alive through itself.
    auto show = [this, source = controller.get()] {
        Page page;
        if (source) {
            const PagedState<T> &s = source->state();
            page.loading = s.loading;
            page.loadingMore = s.loadingMore;
            page.hasMore = s.hasMore();
            // Only a failure with nothing to show counts as failed. When a later page fails, the
            // loaded items stay and just the error is filled in.
            page.failed = s.error && s.items.isEmpty();
            page.error = s.error ? QmlPromise::errorMap(*s.error) : QVariantMap();
            page.empty = s.isEmpty();
        }
        m_page = std::move(page);
        emit changed();
    };
    if (controller) {
        m_link = connect(controller.get(), &StateHolderBase::stateChanged, this, show);
        m_loadMore = [controller] { controller->loadMore(); };
        m_refresh = [controller] { controller->refresh(); };
    }
    // Called once directly, since stateChanged reports only later changes. Without a controller
    // this publishes an empty page, clearing the previous product's flags.
    show();
}

ProductReviewsElement::ProductReviewsElement(QObject *parent)
    : ProductListElement(parent)
{
}

void ProductReviewsElement::watch()
{
    // An id of 0 or less means no product: follow() then gets a null controller and resets the
    // list.
    m_controller = m_productId > 0 ? reviewsProvider(*scope(), m_productId) : nullptr;
    follow<Review>(m_controller, reviewMap, productReviewKey);
}

QJSValue ProductReviewsElement::vote(qint64 reviewId, const QString &vote)
{
    // Without a product the result is undefined rather than a promise, so callers cannot count on
    // one.
    if (!m_controller)
        return QJSValue();
    return QmlPromise::start(this, m_controller->vote(reviewId, vote));
}

bool ProductReviewsElement::signedIn() const
{
    return scope() && isSignedIn(*scope());
}

ProductQuestionsElement::ProductQuestionsElement(QObject *parent)
    : ProductListElement(parent)
{
}

void ProductQuestionsElement::watch()
{
    m_controller = m_productId > 0 ? questionsProvider(*scope(), m_productId) : nullptr;
    follow<Question>(m_controller, questionMap, productQuestionKey);
}

/*
 * Loads product reviews and shop ratings page by page through one shared template and posts the
 * seller's replies. Screen and list meet in a filter holder found by area: assigning it restarts
 * the list, and fetch passes a copy of the filter to ask, the request each list supplies itself. A
 * page's meta reaches the area's meta holder only while load and filter are still the ones asked
 * for. A reply waits for the server before the item in the list is replaced.
 */
#include "features/seller/marketing/marketing_review_lists.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "features/seller/marketing/marketing_controllers.h"
#include "features/seller/marketing/seller_marketing_repository.h"

// The filter must not be null: it is used here, in filter() and in fetch without a test. A null
// repository makes fetch throw "cancelled", and a null meta is passed over.
template <class R>
MarketingReviewList<R>::MarketingReviewList(SellerMarketingRepository *repository,
                                            std::shared_ptr<MarketingReviewFilterController> filter,
                                            std::shared_ptr<MarketingMetaController> meta, QObject *parent)
    : PagedNotifier<R>(parent), m_repository(repository), m_filter(std::move(filter)), m_meta(std::move(meta))
{
    // Another filter starts the list again from an empty first page; an answer to the
    // old one still on its way is dropped by the load numbering.
    QObject::connect(m_filter.get(), &StateHolderBase::stateChanged, this, [this] { reload(); });
}

template <class R>
QCoro::Task<PagedList<R>> MarketingReviewList<R>::fetch(int page)
{
    // The wait below may outlast the filter or even the list, so what is needed afterwards is
    // copied first: the load number, the filter by value and a shared pointer to the meta holder.
    QPointer<QObject> self(this);
    const quint64 load = this->loadNumber();
    const MarketingReviewFilter asked = m_filter->state();
    std::shared_ptr<MarketingMetaController> meta = m_meta;
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    // If the filter goes from rating 5 to rating 1 during this wait, asked still says 5, the
    // comparison fails and the meta is dropped. self is tested first because the members are gone
    // with the list.
    PagedList<R> got = co_await ask(*m_repository, page, asked);
    // The meta of a load the list no longer takes (a newer filter, a reload) is stale.
    if (self && this->takesLoad(load) && m_filter->state() == asked && meta)
        meta->set(got.meta);
    co_return got;
}

// The constructor and fetch are defined in this file, so other files can link only against the
// types instantiated here; a further review type needs its own line.
template class MarketingReviewList<SellerProductReview>;
template class MarketingReviewList<ShopReview>;

QCoro::Task<PagedList<SellerProductReview>> SellerProductReviewsController::ask(SellerMarketingRepository &repository,
                                                                               int page, MarketingReviewFilter filter)
{
    // No status and an empty status are asked alike, as an empty text, while the rating stays
    // optional. The filter is a by-value parameter, so it lives in this coroutine until the answer
    // is there.
    co_return co_await repository.reviews(page, filter.rating, filter.status.value_or(QString()), filter.unanswered);
}

QCoro::Task<PagedList<ShopReview>> ShopReviewsController::ask(SellerMarketingRepository &repository, int page,
                                                             MarketingReviewFilter filter)
{
    co_return co_await repository.shopReviews(page, filter.rating, filter.status.value_or(QString()), filter.unanswered);
}

QCoro::Task<void> SellerProductReviewsController::reply(SellerProductReview review, QString text)
{
    // review and text are by-value parameters and survive the wait on their own; the list does not
    // have to, hence self.
    QPointer<SellerProductReviewsController> self(this);
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    // A failure leaves as an exception here, before apply, so the item keeps its old reply. If the
    // server sends no review back, review 12 is replaced by a copy of the one passed in, with the
    // typed text and the present time.
    const std::optional<SellerProductReview> answered = co_await m_repository->replyReview(review.id, text);
    if (self)
        apply(answered ? *answered : review.withReply(text));
}

QCoro::Task<void> ShopReviewsController::reply(ShopReview review, QString text)
{
    QPointer<ShopReviewsController> self(this);
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    // The reply has been posted by the time self is tested; if the list is gone, only the update
    // of its item is skipped.
    const std::optional<ShopReview> answered = co_await m_repository->replyShopReview(review.id, text);
    if (self)
        apply(answered ? *answered : review.withReply(text));
}

std::shared_ptr<MarketingReviewFilterController> marketingReviewFilterProvider(Scope &scope, const QString &area)
{
    // A screen and a list that ask with the same area get the same holder, which is how an
    // assignment on the screen reaches the list.
    return scope.watchFamily<MarketingReviewFilterController>(
        QStringLiteral("marketingReviewFilter"), area,
        [](Scope &, const QString &) { return new MarketingReviewFilterController; });
}

std::shared_ptr<SellerProductReviewsController> sellerProductReviewsProvider(Scope &scope)
{
    // The family is used with one fixed key: unlike the coupons, the status is part of the filter
    // here and not of the key.
    return scope.watchFamily<SellerProductReviewsController>(
        QStringLiteral("sellerProductReviews"), QString(), [](Scope &s, const QString &) {
            const QString area = QString::fromLatin1(kProductReviewsArea);
            return new SellerProductReviewsController(sellerMarketingRepositoryProvider(s),
                                                      marketingReviewFilterProvider(s, area), marketingMetaProvider(s, area));
        });
}

std::shared_ptr<ShopReviewsController> shopReviewsProvider(Scope &scope)
{
    return scope.watchFamily<ShopReviewsController>(
        QStringLiteral("shopReviews"), QString(), [](Scope &s, const QString &) {
            // This must be the area the screen uses for its filter and meta; with another key the
            // two would hold separate state and not notice each other's changes.
            const QString area = QString::fromLatin1(kShopReviewsArea);
            return new ShopReviewsController(sellerMarketingRepositoryProvider(s), marketingReviewFilterProvider(s, area),
                                             marketingMetaProvider(s, area));
        });
}

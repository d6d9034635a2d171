#pragma once
// The two review lists' state: the filter of each ("reviews", "shop_reviews"), and
// the paged list of each, which starts again from page 1 whenever its filter changes
// and hands each page's meta to the meta of its area. A reply replaces the review of
// its id with the server's, or with the typed text when the answer brought none;
// nothing is shown before the server answers.
#include "core/async/state_holder.h"
#include "features/seller/marketing/marketing_review.h"
#include "shared/paged_notifier/paged_notifier.h"

#include <QCoroTask>
#include <QPointer>
#include <memory>

class Scope;
class SellerMarketingRepository;
class MarketingMetaController;

inline constexpr char kProductReviewsArea[] = "reviews";
inline constexpr char kShopReviewsArea[] = "shop_reviews";

// The filter of one review list; the screens assign it, and every assignment tells
// its watchers.
class MarketingReviewFilterController : public StateHolder<MarketingReviewFilter> {
public:
    using StateHolder<MarketingReviewFilter>::StateHolder;
};

std::shared_ptr<MarketingReviewFilterController> marketingReviewFilterProvider(Scope &scope, const QString &area);

// What both review lists share: the filter they read, the meta they write, and the
// restart from an empty first page when the filter changes.
template <class R>
class MarketingReviewList : public PagedNotifier<R> {
public:
    MarketingReviewList(SellerMarketingRepository *repository, std::shared_ptr<MarketingReviewFilterController> filter,
                        std::shared_ptr<MarketingMetaController> meta, QObject *parent = nullptr);
    const MarketingReviewFilter &filter() const { return m_filter->state(); }
    // Forgets the items and loads the first page again.
    void reload()
    {
        this->setState(PagedNotifier<R>::startState());
        this->refresh();
    }
    // The review replaces every item of its id; order and pages stay.
    void apply(const R &review)
    {
        const qint64 id = review.id;
        this->replaceWhere([id](const R &r) { return r.id == id; }, [review](const R &) { return review; });
    }

protected:
    QCoro::Task<PagedList<R>> fetch(int page) override;
    virtual QCoro::Task<PagedList<R>> ask(SellerMarketingRepository &repository, int page, MarketingReviewFilter filter) = 0;
    QPointer<SellerMarketingRepository> m_repository;
    std::shared_ptr<MarketingReviewFilterController> m_filter;
    std::shared_ptr<MarketingMetaController> m_meta;
};

class SellerProductReviewsController : public MarketingReviewList<SellerProductReview> {
public:
    using MarketingReviewList<SellerProductReview>::MarketingReviewList;
    // Posts the reply; failures reach the caller unchanged.
    QCoro::Task<void> reply(SellerProductReview review, QString text);

protected:
    QCoro::Task<PagedList<SellerProductReview>> ask(SellerMarketingRepository &repository, int page,
                                                   MarketingReviewFilter filter) override;
};

class ShopReviewsController : public MarketingReviewList<ShopReview> {
public:
    using MarketingReviewList<ShopReview>::MarketingReviewList;
    QCoro::Task<void> reply(ShopReview review, QString text);

protected:
    QCoro::Task<PagedList<ShopReview>> ask(SellerMarketingRepository &repository, int page,
                                          MarketingReviewFilter filter) override;
};

std::shared_ptr<SellerProductReviewsController> sellerProductReviewsProvider(Scope &scope);
std::shared_ptr<ShopReviewsController> shopReviewsProvider(Scope &scope);

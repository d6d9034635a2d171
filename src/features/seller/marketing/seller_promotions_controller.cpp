/*
 * Loads the pages of a promotions tab and keeps a registry of the tab lists that are alive. The
 * provider gets the list of a status, wired to the shared search text, flash-sales switch and
 * meta, and registers it. A change of text or switch clears the list and asks for the first page;
 * fetch() then reads both, calls the repository and fixes the countdowns of what comes back. After
 * a promotion was made or changed, reloadSellerPromotions uses the registry to restart the lists
 * still in use.
 */
#include "features/seller/marketing/seller_promotions_controller.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "core/utils/server_clock.h"
#include "features/seller/marketing/seller_marketing_repository.h"

#include <QHash>
#include <QList>

namespace {
// The one area name for the query, switch and meta providers. It must be the same for every tab,
// or a search would no longer reach them all.
const char kPromotionsArea[] = "promotions";

// Where the promotions' lists are found while they exist.
class SellerPromotionLists : public QObject {
public:
    using QObject::QObject;
    void add(const QString &status, const std::shared_ptr<SellerPromotionsController> &list) { m_lists.insert(status, list); }
    // Hands out shared pointers, so the lists in the result can't be destroyed while a caller
    // walks through them. Entries whose list has gone are skipped, not erased; the next list of
    // that status overwrites its entry.
    QList<std::shared_ptr<SellerPromotionsController>> alive() const
    {
        QList<std::shared_ptr<SellerPromotionsController>> out;
        for (const auto &weak : m_lists)
            if (auto list = weak.lock())
                out.append(list);
        return out;
    }

private:
    QHash<QString, std::weak_ptr<SellerPromotionsController>> m_lists;
};

SellerPromotionLists *sellerPromotionListsOf(Scope &scope)
{
    return scope.kept<SellerPromotionLists>(QStringLiteral("sellerPromotionLists"),
                                            [](Scope &) { return new SellerPromotionLists; });
}
} // namespace

// Query and switch may be null: the list then doesn't listen to them, and fetch() uses an empty
// search and no flash filter. With `this` as the context object, Qt ends the connections when the
// list is destroyed.
SellerPromotionsController::SellerPromotionsController(QString status, SellerMarketingRepository *repository,
                                                       std::shared_ptr<MarketingQueryController> query,
                                                       std::shared_ptr<MarketingFlagController> flashOnly,
                                                       std::shared_ptr<MarketingMetaController> meta, ServerClock *clock,
                                                       QObject *parent)
    : PagedNotifier<SellerPromotion>(parent)
    , m_status(std::move(status))
    , m_repository(repository)
    , m_query(std::move(query))
    , m_flashOnly(std::move(flashOnly))
    , m_meta(std::move(meta))
    , m_clock(clock)
{
    // Another search or filter starts the list again from an empty first page; an answer
    // to the old one still on its way is dropped by the load numbering.
    if (m_query)
        connect(m_query.get(), &StateHolderBase::stateChanged, this, [this] { reload(); });
    if (m_flashOnly)
        connect(m_flashOnly.get(), &StateHolderBase::stateChanged, this, [this] { reload(); });
}

void SellerPromotionsController::reload()
{
    // Clearing comes first, so items of the old search or filter don't stay on show while the new
    // page loads.
    setState(startState());
    refresh();
}

// Recomputes the deadline only for a running promotion without an end, and only while there is a
// clock; otherwise the one set by fromJson stays.
SellerPromotion SellerPromotionsController::fixed(SellerPromotion promotion) const
{
    if (promotion.counting() && !promotion.endsAt && m_clock)
        promotion.countdownDeadline = m_clock->now().addSecs(*promotion.secondsLeft);
    return promotion;
}

void SellerPromotionsController::apply(const SellerPromotion &read)
{
    // Fixed once before the replacing, so every copy with this id gets the same deadline.
    const SellerPromotion promotion = fixed(read);
    const qint64 id = promotion.id;
    replaceWhere([id](const SellerPromotion &p) { return p.id == id; },
                 [promotion](const SellerPromotion &) { return promotion; });
}

void SellerPromotionsController::remove(qint64 id)
{
    removeWhere([id](const SellerPromotion &p) { return p.id == id; });
}

QCoro::Task<PagedList<SellerPromotion>> SellerPromotionsController::fetch(int page)
{
    // Everything needed later is taken before the co_await: the list may be destroyed while the
    // request runs, and the search, switch and load number may change. After it, members are
    // touched only once `self` is checked.
    QPointer<SellerPromotionsController> self(this);
    const quint64 load = loadNumber();
    const QString search = m_query ? m_query->state() : QString();
    const bool flashOnly = m_flashOnly ? m_flashOnly->state() : false;
    std::shared_ptr<MarketingMetaController> meta = m_meta;
    // The repository is held weakly; once it has gone, the load ends with the code "cancelled"
    // instead of a call on null.
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    PagedList<SellerPromotion> got = co_await m_repository->promotions(flashOnly, page, search, m_status);
    if (self)
        for (SellerPromotion &p : got.items)
            p = fixed(std::move(p));
    // The meta of a load the list no longer takes (a newer search or filter, a reload) is stale.
    if (self && takesLoad(load) && meta)
        meta->set(got.meta);
    co_return got;
}

std::shared_ptr<SellerPromotionsController> sellerPromotionsProvider(Scope &scope, const QString &status)
{
    auto list = scope.watchFamily<SellerPromotionsController>(
        QStringLiteral("sellerPromotions"), status, [](Scope &s, const QString &key) {
            const QString area = QString::fromLatin1(kPromotionsArea);
            return new SellerPromotionsController(key, sellerMarketingRepositoryProvider(s), marketingQueryProvider(s, area),
                                                  marketingFlagProvider(s, area), marketingMetaProvider(s, area),
                                                  serverClockProvider(s));
        });
    // Runs on each call, also for a list that already exists, where it just stores the same entry
    // again. The registry holds a weak pointer, so it doesn't prolong the list's life.
    sellerPromotionListsOf(scope)->add(status, list);
    return list;
}

void reloadSellerPromotions(Scope &scope)
{
    for (const auto &list : sellerPromotionListsOf(scope)->alive())
        list->reload();
}

/*
 * Creates the paged ad lists, one per status key, keeps track of those still in use, and loads the
 * purchase page's options. Each list handed out by sellerAdsProvider() is also noted in a registry
 * kept in the scope, which holds it weakly, so reloadSellerAds() can restart the living lists
 * without keeping unused ones alive. A fetched page gives its meta to the shared meta controller
 * before its items go back to the paging base.
 */
#include "features/seller/marketing/ad_state.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "features/seller/marketing/marketing_controllers.h"
#include "features/seller/marketing/seller_marketing_repository.h"

#include <QHash>

namespace {
// Where the ads' tab lists are found while they exist.
class SellerAdLists : public QObject {
public:
    using QObject::QObject;
    // A second add for the same status replaces the entry, so a tab asked for twice is reloaded
    // once and a recreated list takes the place of its expired one.
    void add(const QString &status, const std::shared_ptr<SellerAdsController> &list) { m_lists.insert(status, list); }
    // The returned pointers own their lists, so none can vanish while the caller walks through
    // them.
    QList<std::shared_ptr<SellerAdsController>> alive() const
    {
        QList<std::shared_ptr<SellerAdsController>> out;
        for (const auto &weak : m_lists)
            if (auto list = weak.lock())
                out.append(list);
        return out;
    }

private:
    QHash<QString, std::weak_ptr<SellerAdsController>> m_lists;
};

SellerAdLists *sellerAdListsOf(Scope &scope)
{
    return scope.kept<SellerAdLists>(QStringLiteral("sellerAdLists"), [](Scope &) { return new SellerAdLists; });
}
} // namespace

SellerAdsController::SellerAdsController(QString status, SellerMarketingRepository *repository,
                                         std::shared_ptr<MarketingMetaController> meta, QObject *parent)
    : PagedNotifier<SellerAd>(parent), m_status(std::move(status)), m_repository(repository), m_meta(std::move(meta))
{
}

void SellerAdsController::apply(const SellerAd &ad)
{
    const qint64 id = ad.id;
    replaceWhere([id](const SellerAd &a) { return a.id == id; }, [ad](const SellerAd &) { return ad; });
}

void SellerAdsController::reload()
{
    setState(startState());
    refresh();
}

QCoro::Task<PagedList<SellerAd>> SellerAdsController::fetch(int page)
{
    // The controller can be destroyed while the page is on its way, so what is needed afterwards
    // is taken before the wait.
    QPointer<SellerAdsController> self(this);
    // If another load starts during the wait, takesLoad() refuses this number and the late page's
    // meta is not published.
    const quint64 load = loadNumber();
    std::shared_ptr<MarketingMetaController> meta = m_meta;
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    PagedList<SellerAd> got = co_await m_repository->ads(page, m_status);
    if (self && takesLoad(load) && meta)
        meta->set(got.meta);
    co_return got;
}

std::shared_ptr<SellerAdsController> sellerAdsProvider(Scope &scope, const QString &status)
{
    auto list = scope.watchFamily<SellerAdsController>(QStringLiteral("sellerAds"), status, [](Scope &s, const QString &key) {
        return new SellerAdsController(key, sellerMarketingRepositoryProvider(s), marketingMetaProvider(s, QStringLiteral("ads")));
    });
    // Done here and not in the creating lambda, because the weak entry needs the shared pointer
    // that only watchFamily() gives.
    sellerAdListsOf(scope)->add(status, list);
    return list;
}

void reloadSellerAds(Scope &scope)
{
    for (const auto &list : sellerAdListsOf(scope)->alive())
        list->reload();
}

QCoro::Task<AdOptions> fetchAdOptions(QPointer<SellerMarketingRepository> repository)
{
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    std::exception_ptr failure;
    try {
        co_return co_await repository->adOptions();
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the switched-off "ads" feature becomes a value; every other failure goes on as the same
    // exception.
    if (!isFeatureDisabled(failure, QStringLiteral("ads")))
        std::rethrow_exception(failure);
    co_return AdOptions::disabled(ApiException::wrap(failure).displayMessage());
}

std::shared_ptr<AsyncValue<AdOptions>> adOptionsProvider(Scope &scope)
{
    return scope.watch<AsyncValue<AdOptions>>(QStringLiteral("adOptions"), [](Scope &s) {
        // The loader may run after the repository is gone; the guarded pointer is then null and
        // fetchAdOptions() throws "cancelled".
        QPointer<SellerMarketingRepository> repository(sellerMarketingRepositoryProvider(s));
        return new AsyncValue<AdOptions>([repository] { return fetchAdOptions(repository); });
    });
}

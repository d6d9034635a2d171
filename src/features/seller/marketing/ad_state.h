#pragma once
// The ads' list state: one paged list per status tab (their meta shared as the "ads"
// meta), and the options of the purchase page, a switched-off feature read as
// options that offer nothing.
#include "core/async/async_value.h"
#include "features/seller/marketing/seller_ad.h"
#include "shared/paged_notifier/paged_notifier.h"

#include <QPointer>
#include <QString>
#include <memory>

class Scope;
class SellerMarketingRepository;
class MarketingMetaController;

// One status tab of the ads (the empty status for every ad). Each page's meta goes to
// the "ads" meta while the list still takes that page.
class SellerAdsController : public PagedNotifier<SellerAd> {
public:
    SellerAdsController(QString status, SellerMarketingRepository *repository,
                        std::shared_ptr<MarketingMetaController> meta, QObject *parent = nullptr);
    const QString &status() const { return m_status; }
    // The server's ad replaces every row of its id in place, also when its new status
    // no longer fits the tab.
    void apply(const SellerAd &ad);
    // Forgets the items and loads the first page again.
    void reload();

protected:
    QCoro::Task<PagedList<SellerAd>> fetch(int page) override;

private:
    QString m_status;
    QPointer<SellerMarketingRepository> m_repository;
    std::shared_ptr<MarketingMetaController> m_meta;
};

std::shared_ptr<SellerAdsController> sellerAdsProvider(Scope &scope, const QString &status);
// Every ad tab that exists starts again from page 1 (after a purchase).
void reloadSellerAds(Scope &scope);

// The purchase page's options, fetched once per life; a 403 naming the feature "ads"
// gives AdOptions::disabled with the server's message, any other failure is the error.
std::shared_ptr<AsyncValue<AdOptions>> adOptionsProvider(Scope &scope);
// The options read through the switched-off rule.
QCoro::Task<AdOptions> fetchAdOptions(QPointer<SellerMarketingRepository> repository);

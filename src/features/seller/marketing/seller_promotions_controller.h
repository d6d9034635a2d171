#pragma once
// One status tab of the promotions (the empty status for every promotion), and the
// family of tabs. A new search text or a flip of the flash-sales-only switch of
// "promotions" starts every open tab again from an empty first page; each page's meta
// goes to the meta of "promotions" while the list still takes that page.
#include "features/seller/marketing/marketing_controllers.h"
#include "features/seller/marketing/seller_promotion.h"
#include "shared/paged_notifier/paged_notifier.h"

#include <QPointer>
#include <QString>
#include <memory>

class Scope;
class SellerMarketingRepository;
class ServerClock;

class SellerPromotionsController : public PagedNotifier<SellerPromotion> {
public:
    SellerPromotionsController(QString status, SellerMarketingRepository *repository,
                               std::shared_ptr<MarketingQueryController> query,
                               std::shared_ptr<MarketingFlagController> flashOnly,
                               std::shared_ptr<MarketingMetaController> meta, ServerClock *clock = nullptr,
                               QObject *parent = nullptr);
    const QString &status() const { return m_status; }
    // The server's promotion replaces every item of its id; order and pages stay. Its
    // countdown runs to the deadline fixed now (see fixed()).
    void apply(const SellerPromotion &promotion);
    void remove(qint64 id);
    // Forgets the items and loads the first page again.
    void reload();
    // A promotion as just read: a running one without an end counts down from the
    // server-corrected now plus its seconds left; later rebuilds keep that deadline.
    SellerPromotion fixed(SellerPromotion promotion) const;

protected:
    QCoro::Task<PagedList<SellerPromotion>> fetch(int page) override;

private:
    QString m_status;
    QPointer<SellerMarketingRepository> m_repository;
    std::shared_ptr<MarketingQueryController> m_query;
    std::shared_ptr<MarketingFlagController> m_flashOnly;
    std::shared_ptr<MarketingMetaController> m_meta;
    QPointer<ServerClock> m_clock;
};

std::shared_ptr<SellerPromotionsController> sellerPromotionsProvider(Scope &scope, const QString &status);
// Every promotion tab list that exists starts again from page 1 (after the form made or
// changed one); none is made.
void reloadSellerPromotions(Scope &scope);

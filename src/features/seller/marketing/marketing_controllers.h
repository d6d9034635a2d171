#pragma once
// The marketing lists' state: per screen (an area key: "coupons", "promotions", …) the
// latest list meta, the search text and a switch, and the paged list of each status
// tab. Every holder lives while something watches it (a screen, a tab, or a list that
// reads its inputs), so leaving a screen forgets its lists, search and meta.
#include "core/api/json.h"
#include "core/async/state_holder.h"
#include "features/seller/marketing/seller_coupon.h"
#include "shared/paged_notifier/paged_notifier.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <memory>

class Scope;
class SellerMarketingRepository;

// The latest list meta of an area: the empty object at first; a page's meta replaces
// it only when it holds at least one key.
class MarketingMetaController : public StateHolder<JsonValue> {
public:
    explicit MarketingMetaController(QObject *parent = nullptr) : StateHolder<JsonValue>(JsonValue::object(), parent) {}
    void set(const JsonValue &meta);
};

// The search text of an area, kept trimmed; the same text again changes nothing.
class MarketingQueryController : public StateHolder<QString> {
public:
    using StateHolder<QString>::StateHolder;
    void set(const QString &text);
};

// One switch of an area (the promotions' flash sales only); false at first.
class MarketingFlagController : public StateHolder<bool> {
public:
    explicit MarketingFlagController(QObject *parent = nullptr) : StateHolder<bool>(false, parent) {}
};

std::shared_ptr<MarketingMetaController> marketingMetaProvider(Scope &scope, const QString &area);
std::shared_ptr<MarketingQueryController> marketingQueryProvider(Scope &scope, const QString &area);
std::shared_ptr<MarketingFlagController> marketingFlagProvider(Scope &scope, const QString &area);

// One status tab of the coupons (the empty status for every coupon). A new search text
// of "coupons" starts it again from an empty first page; each page's meta goes to the
// meta of "coupons" while the list still takes that page (same load, same search).
class SellerCouponsController : public PagedNotifier<SellerCoupon> {
public:
    SellerCouponsController(QString status, SellerMarketingRepository *repository,
                            std::shared_ptr<MarketingQueryController> query,
                            std::shared_ptr<MarketingMetaController> meta, QObject *parent = nullptr);
    const QString &status() const { return m_status; }
    // The server's coupon replaces every item of its id; order and pages stay.
    void apply(const SellerCoupon &coupon);
    void remove(qint64 id);
    // Forgets the items and loads the first page again.
    void reload();

protected:
    QCoro::Task<PagedList<SellerCoupon>> fetch(int page) override;

private:
    QString m_status;
    QPointer<SellerMarketingRepository> m_repository;
    std::shared_ptr<MarketingQueryController> m_query;
    std::shared_ptr<MarketingMetaController> m_meta;
};

std::shared_ptr<SellerCouponsController> sellerCouponsProvider(Scope &scope, const QString &status);
// Every coupon tab list that exists starts again from page 1 (after a coupon was made
// or edited by the form); none is made.
void reloadSellerCoupons(Scope &scope);

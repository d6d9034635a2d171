#pragma once
// The holders of the dashboard and finance figures. Each lives while a view watches
// it and fetches when first watched; reloading keeps the shown value until the new
// one (or the failure) arrives. The scorecard is one holder per number of days.
#include "core/async/async_value.h"
#include "features/seller/models/seller_dashboard.h"

#include <QPointer>
#include <memory>

class Scope;

using LatestItemsValue = AsyncValue<QList<LatestItem>>;
using SalesChartValue = AsyncValue<QList<SalesPoint>>;
using SellerBalanceValue = AsyncValue<SellerBalance>;
using SellerPlanValue = AsyncValue<SellerPlan>;
using ScorecardValue = AsyncValue<Scorecard>;

// The dashboard figures.
class DashboardController : public AsyncValue<SellerDashboard> {
public:
    DashboardController(Scope *scope, Fetch fetch, QObject *parent = nullptr);

    // Reloads the dashboard, then the wallet, the sales series and the latest sales
    // that views hold (the plan and the scorecards stay), and completes once the new
    // dashboard is in; a failed dashboard load is thrown to the caller.
    QCoro::Task<void> refresh();

private:
    QPointer<Scope> m_scope;
};

std::shared_ptr<DashboardController> dashboardProvider(Scope &scope);
std::shared_ptr<LatestItemsValue> latestItemsProvider(Scope &scope);
std::shared_ptr<SalesChartValue> salesChartProvider(Scope &scope);
std::shared_ptr<SellerBalanceValue> sellerBalanceProvider(Scope &scope);
std::shared_ptr<SellerPlanValue> sellerPlanProvider(Scope &scope);
std::shared_ptr<ScorecardValue> scorecardProvider(Scope &scope, int days);

// Reloads a holder in place when a view still holds it; nothing otherwise (the next
// view that watches it fetches anew). The finance pages call these after a payout
// request or cancellation and after a plan purchase that takes effect at once.
void reloadSellerBalance(Scope &scope);
void reloadSalesChart(Scope &scope);
void reloadLatestItems(Scope &scope);
void reloadScorecard(Scope &scope, int days);

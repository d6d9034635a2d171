#include "features/seller/state/dashboard_providers.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "features/seller/data/seller_repository.h"

namespace {
const QString kDashboard = QStringLiteral("sellerDashboard");
const QString kLatest = QStringLiteral("sellerLatestItems");
const QString kChart = QStringLiteral("sellerSalesChart");
const QString kBalance = QStringLiteral("sellerBalance");
const QString kPlan = QStringLiteral("sellerPlan");
const QString kScorecard = QStringLiteral("sellerScorecard");

SellerRepository &repository(const QPointer<SellerRepository> &repo)
{
    if (!repo)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *repo;
}

// The holder under a name when a view still holds it.
template <class T>
std::shared_ptr<T> alive(Scope &scope, const QString &name)
{
    if (!scope.has(name))
        return nullptr;
    std::shared_ptr<T> holder = scope.watch<T>(name, [](Scope &) -> T * { return nullptr; });
    return holder;
}

template <class T>
void reloadIfHeld(Scope &scope, const QString &name)
{
    if (std::shared_ptr<T> holder = alive<T>(scope, name))
        holder->reload();
}

QCoro::Task<SellerDashboard> fetchDashboard(QPointer<SellerRepository> repo)
{
    co_return co_await repository(repo).dashboard();
}
QCoro::Task<QList<LatestItem>> fetchLatest(QPointer<SellerRepository> repo)
{
    co_return co_await repository(repo).latestItems();
}
QCoro::Task<QList<SalesPoint>> fetchChart(QPointer<SellerRepository> repo)
{
    co_return co_await repository(repo).salesChart();
}
QCoro::Task<SellerBalance> fetchBalance(QPointer<SellerRepository> repo)
{
    co_return co_await repository(repo).balance();
}
QCoro::Task<SellerPlan> fetchPlan(QPointer<SellerRepository> repo)
{
    co_return co_await repository(repo).plan();
}
QCoro::Task<Scorecard> fetchScorecard(QPointer<SellerRepository> repo, int days)
{
    co_return co_await repository(repo).scorecard(days);
}
} // namespace

DashboardController::DashboardController(Scope *scope, Fetch fetch, QObject *parent)
    : AsyncValue<SellerDashboard>(std::move(fetch), parent), m_scope(scope)
{
}

QCoro::Task<void> DashboardController::refresh()
{
    QPointer<DashboardController> self(this);
    QCoro::Task<void> own = AsyncValue<SellerDashboard>::refresh();
    if (m_scope) {
        reloadSellerBalance(*m_scope);
        reloadSalesChart(*m_scope);
        reloadLatestItems(*m_scope);
    }
    co_await std::move(own);
    if (!self)
        co_return;
    if (self->state().hasError() && !self->state().loading())
        std::rethrow_exception(self->state().error());
}

std::shared_ptr<DashboardController> dashboardProvider(Scope &scope)
{
    return scope.watch<DashboardController>(kDashboard, [](Scope &s) {
        QPointer<SellerRepository> repo = sellerRepositoryProvider(s);
        return new DashboardController(&s, [repo]() { return fetchDashboard(repo); });
    });
}

std::shared_ptr<LatestItemsValue> latestItemsProvider(Scope &scope)
{
    return scope.watch<LatestItemsValue>(kLatest, [](Scope &s) {
        QPointer<SellerRepository> repo = sellerRepositoryProvider(s);
        return new LatestItemsValue([repo]() { return fetchLatest(repo); });
    });
}

std::shared_ptr<SalesChartValue> salesChartProvider(Scope &scope)
{
    return scope.watch<SalesChartValue>(kChart, [](Scope &s) {
        QPointer<SellerRepository> repo = sellerRepositoryProvider(s);
        return new SalesChartValue([repo]() { return fetchChart(repo); });
    });
}

std::shared_ptr<SellerBalanceValue> sellerBalanceProvider(Scope &scope)
{
    return scope.watch<SellerBalanceValue>(kBalance, [](Scope &s) {
        QPointer<SellerRepository> repo = sellerRepositoryProvider(s);
        return new SellerBalanceValue([repo]() { return fetchBalance(repo); });
    });
}

std::shared_ptr<SellerPlanValue> sellerPlanProvider(Scope &scope)
{
    return scope.watch<SellerPlanValue>(kPlan, [](Scope &s) {
        QPointer<SellerRepository> repo = sellerRepositoryProvider(s);
        return new SellerPlanValue([repo]() { return fetchPlan(repo); });
    });
}

std::shared_ptr<ScorecardValue> scorecardProvider(Scope &scope, int days)
{
    return scope.watchFamily<ScorecardValue>(kScorecard, QString::number(days), [days](Scope &s, const QString &) {
        QPointer<SellerRepository> repo = sellerRepositoryProvider(s);
        return new ScorecardValue([repo, days]() { return fetchScorecard(repo, days); });
    });
}

void reloadSellerBalance(Scope &scope)
{
    reloadIfHeld<SellerBalanceValue>(scope, kBalance);
}

void reloadSalesChart(Scope &scope)
{
    reloadIfHeld<SalesChartValue>(scope, kChart);
}

void reloadLatestItems(Scope &scope)
{
    reloadIfHeld<LatestItemsValue>(scope, kLatest);
}

void reloadScorecard(Scope &scope, int days)
{
    reloadIfHeld<ScorecardValue>(scope, Scope::familyName(kScorecard, QString::number(days)));
}

/*
 * Turns the states of the dashboard, finance and session holders into plain values that QML binds
 * to. In both models a holder's stateChanged leads to reread(), which computes the shown values
 * anew, compares them with a snapshot taken at its start and emits changed() if they differ.
 * Holders for optional parts are taken when a pass needs them and released when it does not. Each
 * PartStatus is fed back into the next pass, which is how old content survives a reload.
 */
#include "features/seller/dashboard/seller_dashboard_view.h"

#include "core/api/api_exception.h"
#include "core/async/clock.h"
#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_state.h"
#include "core/router/route_table.h"
#include "core/router/router.h"
#include "core/router/routes.h"
#include "core/router/screen_registry.h"
#include "core/scope/scope.h"
#include "core/widgets/error_display.h"
#include "features/seller/dashboard/dashboard_format.h"

bool dashboardAllows(const AuthState &session, const QString &ability)
{
    // A session that is signed out passes as well. Beyond this test the seller role is known to be
    // set, which the dereference below relies on.
    if (!session.isAuthenticated() || !session.roles.seller)
        return true;
    return session.roles.seller->can(ability);
}

template <class T>
PartStatus PartStatus::of(const Loadable<T> &state, const PartStatus &previous)
{
    // Loading is tested first because a reloading holder can still have its old value. Previously
    // "ready" and loading with a value stays "ready"; previously "ready" and loading without one
    // falls back to "loading".
    if (state.loading()) {
        // A reload keeps what was shown: the previous content or the previous error.
        if (previous.status == u"error" || (previous.status == u"ready" && state.hasValue()))
            return previous;
        return PartStatus();
    }
    if (state.hasError())
        return PartStatus{QStringLiteral("error"), ErrorDisplay::toVariant(ApiException::wrap(state.error()))};
    if (state.hasValue())
        return PartStatus{QStringLiteral("ready"), QVariant()};
    // A holder that has not started, with neither value nor error, also counts as "loading".
    return PartStatus();
}

QVariantMap PartStatus::toMap() const
{
    return {{QStringLiteral("status"), status}, {QStringLiteral("error"), error}};
}

namespace {
QDateTime nowOf(Scope &scope)
{
    return clockProvider(scope)->nowUtc();
}

// Returns a test of whether a location can be opened here: a route must match it, and the screen
// of the last matched page must be registered. Callers use it to leave out links that would lead
// nowhere.
BuiltTest builtTest(Scope &scope)
{
    ScreenRegistry *screens = screenRegistryProvider(scope);
    return [screens](const QString &location) {
        const RouteMatch match = RouteTable().match(location);
        return match.found && !match.pages.isEmpty() && screens->has(match.pages.constLast().page.screen);
    };
}

template <class H>
void release(std::shared_ptr<H> &holder, QObject *watcher)
{
    // Dropping the pointer does not end the connection while someone else still owns the holder,
    // so the watcher is disconnected first; otherwise it would go on being called for a part it
    // gave up.
    if (holder)
        QObject::disconnect(holder.get(), nullptr, watcher, nullptr);
    holder.reset();
}

// The parameters live in the coroutine, so the dashboard holder survives the wait even if the
// model is destroyed. The scope is only watched and must be tested again after the first await. An
// exception from refresh() leaves the task there, before refreshMe().
QCoro::Task<void> refreshDashboard(std::shared_ptr<DashboardController> dashboard, QPointer<Scope> scope)
{
    co_await dashboard->refresh();
    if (scope)
        co_await authControllerProvider(*scope)->refreshMe();
}

QCoro::Task<void> refreshBalance(std::shared_ptr<SellerBalanceValue> balance)
{
    co_await balance->refresh();
}
} // namespace

// ------------------------------------------------------------------ dashboard

SellerDashboardModel::SellerDashboardModel(QObject *parent) : ScopeElement(parent) {}

template <class H>
void SellerDashboardModel::follow(const std::shared_ptr<H> &holder)
{
    // The unique connection refuses a second identical one, so following the same holder again
    // does not make reread() run twice for one change.
    connect(holder.get(), &StateHolderBase::stateChanged, this, &SellerDashboardModel::reread, Qt::UniqueConnection);
}

void SellerDashboardModel::attached(Scope &scope)
{
    connect(authControllerProvider(scope), &StateHolderBase::stateChanged, this, &SellerDashboardModel::reread);
    // All three holders must be set before reread(), which tests only the dashboard holder and
    // then uses the chart and latest holders unchecked.
    m_dashboardHolder = dashboardProvider(scope);
    m_chartHolder = salesChartProvider(scope);
    m_latestHolder = latestItemsProvider(scope);
    follow(m_dashboardHolder);
    follow(m_chartHolder);
    follow(m_latestHolder);
    reread();
}

void SellerDashboardModel::reread()
{
    Scope *s = scope();
    if (!s || !m_dashboardHolder)
        return;
    // This has to be taken before the first field is written, or the comparison at the end would
    // miss changes.
    const QVariantList before = shownValues();
    const AuthState session = authStateProvider(*s);
    const auto can = [&session](const QString &ability) { return dashboardAllows(session, ability); };
    const BuiltTest built = builtTest(*s);
    const QDateTime now = nowOf(*s);

    const std::optional<SellerRole> role =
        session.isAuthenticated() && session.roles.seller ? session.roles.seller : std::nullopt;
    m_hasShop = role.has_value();
    m_shopName = role ? role->shopName : QString();
    m_headerChips = role ? DashboardFormat::headerChips(*role) : QVariantList();

    // The dashboard, and the separate holders it falls back to.
    m_dashboardPart = PartStatus::of(m_dashboardHolder->state(), m_dashboardPart);
    const std::optional<SellerDashboard> &d = m_dashboardHolder->value();
    // The value is tested along with the status, so that d can be dereferenced wherever ready is
    // true. A reload that keeps its old value leaves ready true, and the fallback holders below
    // stay in place.
    const bool ready = m_dashboardPart.status == u"ready" && d;
    // A separate balance holder is watched only while the dashboard's answer lacks a balance and
    // the member has the finance ability. Once an answer brings the balance itself, the else
    // branch lets the holder go. The scorecard and the plan follow the same pattern without the
    // ability test.
    if (ready && !d->balance && can(QStringLiteral("finance"))) {
        if (!m_balance) {
            m_balance = sellerBalanceProvider(*s);
            follow(m_balance);
        }
    } else {
        release(m_balance, this);
    }
    if (ready && !d->scorecard) {
        if (!m_scorecardHolder) {
            m_scorecardHolder = scorecardProvider(*s, 30);
            follow(m_scorecardHolder);
        }
    } else {
        release(m_scorecardHolder, this);
    }
    if (ready && !d->plan) {
        if (!m_plan30Holder) {
            m_plan30Holder = sellerPlanProvider(*s);
            follow(m_plan30Holder);
        }
    } else {
        release(m_plan30Holder, this);
    }

    // Everything fed by the dashboard starts from its hidden or empty form, so a failed or first
    // load leaves no figures from an earlier pass.
    m_notices.clear();
    m_tiles.clear();
    m_chips.clear();
    m_wallet = {{QStringLiteral("status"), QStringLiteral("hidden")}};
    m_scorecard.clear();
    m_plan = {{QStringLiteral("shown"), false}};
    m_lowStockLink.clear();
    if (ready) {
        std::optional<SellerPlan> plan = d->plan;
        // The plan in the answer wins over the separate holder. While neither has one, the tiles
        // are built without a product limit and the plan line stays hidden.
        if (!plan && m_plan30Holder)
            plan = m_plan30Holder->value();
        m_notices = d->notices;
        m_tiles = DashboardFormat::tiles(*d, plan ? plan->productLimit : std::nullopt, can, built);
        m_chips = DashboardFormat::attentionChips(*d, built);

        if (can(QStringLiteral("finance"))) {
            std::optional<SellerBalance> balance = d->balance;
            // The wallet's own status matters only when the balance comes from the separate
            // holder. Until that is ready, its loading or error status is shown in place of the
            // card.
            if (!balance && m_balance) {
                m_walletPart = PartStatus::of(m_balance->state(), m_walletPart);
                if (m_walletPart.status == u"ready")
                    balance = m_balance->value();
            }
            if (balance) {
                m_wallet = {{QStringLiteral("status"), QStringLiteral("ready")},
                            {QStringLiteral("card"), DashboardFormat::balanceCard(*balance, false)}};
            } else {
                m_wallet = m_walletPart.toMap();
            }
        }

        std::optional<Scorecard> scorecard = d->scorecard;
        // A failed scorecard simply leaves the card out; unlike the wallet, it has no error state
        // on this page.
        if (!scorecard && m_scorecardHolder && !m_scorecardHolder->state().hasError())
            scorecard = m_scorecardHolder->value();
        if (scorecard)
            m_scorecard = DashboardFormat::scorecardCard(*scorecard);
        if (plan)
            m_plan = DashboardFormat::planLine(*plan, now);

        const QString inventory = QStringLiteral("/s/inventory");
        // The link needs low stock, the inventory ability and an inventory screen that is
        // registered; if one is lacking, it stays empty.
        if (d->lowStock > 0 && can(QStringLiteral("inventory")) && built(inventory))
            m_lowStockLink = DashboardFormat::lowStockLink(d->lowStock);
    }

    m_chartPart = PartStatus::of(m_chartHolder->state(), m_chartPart);
    m_chart = m_chartPart.toMap();
    if (m_chartPart.status == u"ready" && m_chartHolder->value())
        m_chart.insert(QStringLiteral("card"), DashboardFormat::chart(*m_chartHolder->value()));

    // The latest sales show nothing while failing or empty.
    const auto &latestState = m_latestHolder->state();
    QVariantList items;
    if (latestState.value()) {
        for (const LatestItem &item : *latestState.value()) {
            // With five sales, the first three are taken in the order of the list.
            if (items.size() == 3)
                break;
            items.append(DashboardFormat::latestTile(item, now));
        }
    }
    QString latestStatus = QStringLiteral("hidden");
    // Items stay visible during a reload, even one that follows an error. A settled error hides
    // them, an empty list is hidden too, and "loading" appears only when there is no earlier
    // value.
    if (!items.isEmpty() && !(latestState.hasError() && !latestState.loading()))
        latestStatus = QStringLiteral("ready");
    else if (latestState.loading() && !latestState.hasValue())
        latestStatus = QStringLiteral("loading");
    m_latest = {{QStringLiteral("status"), latestStatus}, {QStringLiteral("items"), items}};
    m_ordersShown = built(QStringLiteral("/s/orders"));
    // Views rebuild only for a change they can see (a holder's state changes often
    // without changing what the page shows).
    if (shownValues() != before)
        emit changed();
}

QVariantList SellerDashboardModel::shownValues() const
{
    // A value that QML reads must be in this list, or its change alone would not emit changed().
    return {m_hasShop, m_shopName, m_headerChips, dashboard(), m_notices, m_tiles, m_chips, m_wallet,
            m_scorecard, m_plan, m_lowStockLink, m_chart, m_latest, m_ordersShown};
}

QJSValue SellerDashboardModel::refresh()
{
    // Before the model is attached there is nothing to reload, and QML receives undefined instead
    // of a promise.
    if (!m_dashboardHolder)
        return QJSValue();
    return QmlPromise::start(this, refreshTask());
}

QCoro::Task<void> SellerDashboardModel::refreshTask()
{
    // The holder and the scope are copied out of the model before the wait, so nothing after it
    // reads a member.
    std::shared_ptr<DashboardController> dashboard = m_dashboardHolder;
    QPointer<Scope> s = scope();
    co_await refreshDashboard(std::move(dashboard), std::move(s));
}

void SellerDashboardModel::retryDashboard()
{
    if (m_dashboardHolder)
        m_dashboardHolder->reload();
}

void SellerDashboardModel::retryWallet()
{
    // A balance that came inside the dashboard's answer has no holder here; this does nothing
    // then.
    if (m_balance)
        m_balance->reload();
}

void SellerDashboardModel::retryChart()
{
    if (m_chartHolder)
        m_chartHolder->reload();
}

void SellerDashboardModel::open(const QString &location, bool push)
{
    if (!scope() || location.isEmpty())
        return;
    Router *router = appRouterProvider(*scope());
    if (push)
        router->push(location);
    else
        router->go(location);
}

void SellerDashboardModel::openOrder(const QString &number)
{
    if (!number.isEmpty())
        open(Routes::sellerOrderPath(number), true);
}

// ------------------------------------------------------------------ finance hub

SellerFinanceModel::SellerFinanceModel(QObject *parent) : ScopeElement(parent) {}

void SellerFinanceModel::attached(Scope &scope)
{
    // No holder is taken here; reread() does that after it has checked the finance ability.
    connect(authControllerProvider(scope), &StateHolderBase::stateChanged, this, &SellerFinanceModel::reread);
    reread();
}

void SellerFinanceModel::setPeriod(int days)
{
    // Values other than 90 become 30, so a request for 60 while 30 is shown changes nothing.
    const int period = days == 90 ? 90 : 30;
    if (period == m_period)
        return;
    m_period = period;
    // The old holder belongs to the old period, and reread() takes a new one only when the pointer
    // is empty. The status is reset as well, because PartStatus::of would carry an old error into
    // the new period's loading.
    release(m_scorecardHolder, this);
    m_scorecardPart = PartStatus();
    reread();
    // The snapshot in reread() already contains the new period, so it cannot notice that change;
    // this signal reports it.
    emit changed();
}

void SellerFinanceModel::reread()
{
    Scope *s = scope();
    if (!s)
        return;
    const QVariantList before = shownValues();
    const AuthState session = authStateProvider(*s);
    const auto can = [&session](const QString &ability) { return dashboardAllows(session, ability); };
    m_locked = !can(QStringLiteral("finance"));
    // Losing the ability drops the holders and the figures, then returns before a holder could be
    // taken again.
    if (m_locked) {
        release(m_balance, this);
        release(m_scorecardHolder, this);
        m_wallet.clear();
        m_scorecard.clear();
        m_tiles.clear();
        if (shownValues() != before)
            emit changed();
        return;
    }
    // An empty pointer means a first pass or a return from the locked state; for the scorecard
    // also a new period. Otherwise the holder and its connection are kept.
    if (!m_balance) {
        m_balance = sellerBalanceProvider(*s);
        connect(m_balance.get(), &StateHolderBase::stateChanged, this, &SellerFinanceModel::reread);
    }
    if (!m_scorecardHolder) {
        m_scorecardHolder = scorecardProvider(*s, m_period);
        connect(m_scorecardHolder.get(), &StateHolderBase::stateChanged, this, &SellerFinanceModel::reread);
    }
    m_walletPart = PartStatus::of(m_balance->state(), m_walletPart);
    m_wallet = m_walletPart.toMap();
    if (m_walletPart.status == u"ready" && m_balance->value()) {
        m_wallet.insert(QStringLiteral("card"), DashboardFormat::balanceCard(*m_balance->value(), true));
        m_wallet.insert(QStringLiteral("note"), DashboardFormat::releaseNote(*m_balance->value()));
    }
    m_scorecardPart = PartStatus::of(m_scorecardHolder->state(), m_scorecardPart);
    m_scorecard = m_scorecardPart.toMap();
    if (m_scorecardPart.status == u"ready" && m_scorecardHolder->value())
        m_scorecard.insert(QStringLiteral("card"), DashboardFormat::scorecardCard(*m_scorecardHolder->value()));
    m_tiles = DashboardFormat::financeTiles(can, builtTest(*s));
    if (shownValues() != before)
        emit changed();
}

QVariantList SellerFinanceModel::shownValues() const
{
    return {m_locked, m_period, m_wallet, m_scorecard, m_tiles};
}

QJSValue SellerFinanceModel::refresh()
{
    if (!m_balance)
        return QJSValue();
    // The scorecard's reload is started but not awaited, so its outcome appears in its own part
    // and does not affect the promise, which follows the balance.
    if (m_scorecardHolder)
        m_scorecardHolder->reload();
    std::shared_ptr<SellerBalanceValue> balance = m_balance;
    return QmlPromise::start(this, refreshBalance(std::move(balance)));
}

void SellerFinanceModel::retryWallet()
{
    if (m_balance)
        m_balance->reload();
}

void SellerFinanceModel::retryScorecard()
{
    if (m_scorecardHolder)
        m_scorecardHolder->reload();
}

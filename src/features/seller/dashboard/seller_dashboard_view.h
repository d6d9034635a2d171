#pragma once
// The QML elements through which the dashboard and the finance hub watch the shop's
// figures: each part (dashboard, wallet, chart, latest sales, scorecard) has its own
// status, "loading", "error" or "ready"; a reload keeps the part's previous content
// or error on screen until the new answer arrives.
#include "core/scope/scope_element.h"
#include "features/seller/state/dashboard_providers.h"

#include <QJSValue>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

struct AuthState;

// How a part of a screen stands: its status and, for "error", the failure as the
// error view takes it.
struct PartStatus {
    QString status = QStringLiteral("loading");
    QVariant error;

    // The next status from the holder's state and the status shown before.
    template <class T>
    static PartStatus of(const Loadable<T> &state, const PartStatus &previous);
    QVariantMap toMap() const;
};

// The dashboard tab's figures.
class SellerDashboardModel : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasShop READ hasShop NOTIFY changed)
    Q_PROPERTY(QString shopName READ shopName NOTIFY changed)
    // [{label, tone}]
    Q_PROPERTY(QVariantList headerChips READ headerChips NOTIFY changed)
    // {status, error}
    Q_PROPERTY(QVariantMap dashboard READ dashboard NOTIFY changed)
    Q_PROPERTY(QStringList notices READ notices NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    // {status ("hidden", "loading", "error", "ready"), error, card}
    Q_PROPERTY(QVariantMap wallet READ wallet NOTIFY changed)
    // The scorecard card, or an empty map.
    Q_PROPERTY(QVariantMap scorecard READ scorecard NOTIFY changed)
    // {shown, text, soon}
    Q_PROPERTY(QVariantMap plan READ plan NOTIFY changed)
    // Empty when the link is not offered.
    Q_PROPERTY(QString lowStockLink READ lowStockLink NOTIFY changed)
    // {status, error, card (DashboardFormat::chart)}
    Q_PROPERTY(QVariantMap chart READ chart NOTIFY changed)
    // {status ("loading", "hidden", "ready"), items: the first three}
    Q_PROPERTY(QVariantMap latest READ latest NOTIFY changed)
    Q_PROPERTY(bool ordersShown READ ordersShown NOTIFY changed)
public:
    explicit SellerDashboardModel(QObject *parent = nullptr);

    bool hasShop() const { return m_hasShop; }
    QString shopName() const { return m_shopName; }
    QVariantList headerChips() const { return m_headerChips; }
    QVariantMap dashboard() const { return m_dashboardPart.toMap(); }
    QStringList notices() const { return m_notices; }
    QVariantList tiles() const { return m_tiles; }
    QVariantList chips() const { return m_chips; }
    QVariantMap wallet() const { return m_wallet; }
    QVariantMap scorecard() const { return m_scorecard; }
    QVariantMap plan() const { return m_plan; }
    QString lowStockLink() const { return m_lowStockLink; }
    QVariantMap chart() const { return m_chart; }
    QVariantMap latest() const { return m_latest; }
    bool ordersShown() const { return m_ordersShown; }

    // Reloads the dashboard, the wallet, the chart and the latest sales, then the
    // signed-in member; the promise settles once both are done and rejects when the
    // dashboard fails (the member is not reloaded then).
    Q_INVOKABLE QJSValue refresh();
    Q_INVOKABLE void retryDashboard();
    Q_INVOKABLE void retryWallet();
    Q_INVOKABLE void retryChart();
    // The tab's location is replaced (a tab root), or the page pushed over the tab.
    Q_INVOKABLE void open(const QString &location, bool push);
    // The vendor order of a latest sale.
    Q_INVOKABLE void openOrder(const QString &number);

    // The holders the model watches now (tests).
    bool watchesBalance() const { return bool(m_balance); }
    bool watchesPlan() const { return bool(m_plan30Holder); }
    bool watchesScorecard() const { return bool(m_scorecardHolder); }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void reread();
    QVariantList shownValues() const;
    template <class H>
    void follow(const std::shared_ptr<H> &holder);
    QCoro::Task<void> refreshTask();

    std::shared_ptr<DashboardController> m_dashboardHolder;
    std::shared_ptr<SalesChartValue> m_chartHolder;
    std::shared_ptr<LatestItemsValue> m_latestHolder;
    std::shared_ptr<SellerBalanceValue> m_balance;
    std::shared_ptr<SellerPlanValue> m_plan30Holder;
    std::shared_ptr<ScorecardValue> m_scorecardHolder;

    bool m_hasShop = false;
    QString m_shopName;
    QVariantList m_headerChips;
    PartStatus m_dashboardPart;
    PartStatus m_walletPart;
    PartStatus m_chartPart;
    QStringList m_notices;
    QVariantList m_tiles;
    QVariantList m_chips;
    QVariantMap m_wallet;
    QVariantMap m_scorecard;
    QVariantMap m_plan;
    QString m_lowStockLink;
    QVariantMap m_chart;
    QVariantMap m_latest;
    bool m_ordersShown = false;
};

// The finance tab: the wallet in detail, the scorecard of the chosen period (30 or 90
// days) and the tiles of the finance pages.
class SellerFinanceModel : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    // A member without the finance ability sees nothing else (nothing is fetched).
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(int period READ period WRITE setPeriod NOTIFY changed)
    // {status, error, card, note}
    Q_PROPERTY(QVariantMap wallet READ wallet NOTIFY changed)
    // {status, error, card}
    Q_PROPERTY(QVariantMap scorecard READ scorecard NOTIFY changed)
    // [{label, icon, route}]
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
public:
    explicit SellerFinanceModel(QObject *parent = nullptr);

    bool locked() const { return m_locked; }
    int period() const { return m_period; }
    void setPeriod(int days);
    QVariantMap wallet() const { return m_wallet; }
    QVariantMap scorecard() const { return m_scorecard; }
    QVariantList tiles() const { return m_tiles; }

    // Reloads the wallet and this period's scorecard; settles once the wallet is in.
    Q_INVOKABLE QJSValue refresh();
    Q_INVOKABLE void retryWallet();
    Q_INVOKABLE void retryScorecard();

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void reread();
    QVariantList shownValues() const;

    std::shared_ptr<SellerBalanceValue> m_balance;
    std::shared_ptr<ScorecardValue> m_scorecardHolder;
    bool m_locked = false;
    int m_period = 30;
    PartStatus m_walletPart;
    PartStatus m_scorecardPart;
    QVariantMap m_wallet;
    QVariantMap m_scorecard;
    QVariantList m_tiles;
};

// Whether the session may use an ability on the dashboard and the finance hub: every
// ability when the user has no shop membership.
bool dashboardAllows(const AuthState &session, const QString &ability);

#pragma once
// The plans page ("/s/plans"), its purchase sheet and the plan payments' history
// ("/s/plans/history").
//
//   PlansState { view: root }                         (the page)
//   PlanPurchaseFormState { view: root; planId: ... }  (the purchase sheet's form)
//   PlanHistoryState { view: root }                   (the history page)
//
// Buying opens the purchase sheet for a plan; a purchase activated at once is said in a
// toast and reloads the plans, the history, the seller's balance and the signed-in
// user; one that must be paid at a gateway opens the gateway page (through the one
// payment flow) and the payment sheet, which watches that payment; once it closes the
// plans, the history and the user reload, whatever the outcome.
//
// The purchase's idempotency key belongs to the plan, not to the sheet: while the
// outcome of a purchase of a plan is unknown (no answer, or a 5xx) the sheet opened for
// that plan comes back with the method and gateway of that purchase, locked, and
// sends it again under the same key, so the shop pays once. A definite answer frees the
// choice and the next purchase takes a new key.
#include "core/async/async_value.h"
#include "core/scope/scope_element.h"
#include "features/seller/finance/fin_paged_notifier.h"
#include "features/seller/finance/fin_plan.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class SellerFinanceRepository;

using PlansValue = AsyncValue<FinPlansInfo>;
std::shared_ptr<PlansValue> plansProvider(Scope &scope);

// The payments of past purchases.
class PlanHistoryController : public FinPagedNotifier<FinPlanPayment> {
public:
    explicit PlanHistoryController(SellerFinanceRepository *repository, QObject *parent = nullptr);

protected:
    QCoro::Task<PagedList<FinPlanPayment>> fetchPage(int page) override;

private:
    QPointer<SellerFinanceRepository> m_repository;
};
std::shared_ptr<PlanHistoryController> planHistoryProvider(Scope &scope);

// Reload the plans and the history when a page still shows them.
void reloadPlans(Scope &scope);
void reloadPlanHistory(Scope &scope);

// What the pages and sheets show, worked out from the values alone.
struct PlanRules {
    // {name, expiry, limit (texts; empty when not shown), warning (empty: no box)}.
    static QVariantMap current(const std::optional<FinCurrentPlan> &plan);
    // {title, body, color (a tone word), chips: [texts]}.
    static QVariantMap model(const FinPlansInfo &info);
    // {id, name, current, price, period, description, limit, rate (empty: no row),
    // features, action}.
    static QVariantMap card(const FinPlan &plan);
    // The methods offered: the server's, else "gateway" then "wallet"; "gateway" goes
    // when there is no gateway, unless nothing would be left.
    static QList<FinOption> methods(const FinPlansInfo &info);
    static bool walletUsable(const FinPlansInfo &info, const FinPlan &plan);
    static QString defaultMethod(const FinPlansInfo &info, const FinPlan &plan);
    // The wallet row's line under its label.
    static QString walletLine(const FinPlansInfo &info, const FinPlan &plan);
    static QString sheetTitle(const FinPlan &plan);
    // The price in toman; "رایگان" for a free plan or a price of zero (the card), or
    // for a price of zero alone (the sheet).
    static QString cardPrice(const FinPlan &plan);
    static QString sheetPrice(const FinPlan &plan);
    static QString buttonLabel(const FinPlan &plan, const QString &method);
    static QString activatedToast(const FinPurchaseResult &result, const FinPlan &plan);
    // A history card: {title, wallet, chip, tone, amount, method, date, card,
    // description, ref, refCaption, noRef}.
    static QVariantMap payment(const FinPlanPayment &payment);
    static QString paymentKey(const FinPlanPayment &payment);
};

class PlansView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlansState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // {state: "loading" | "error" | "data", error, current, model, plans: [card]}; a
    // reload keeps the value shown.
    Q_PROPERTY(QVariantMap page READ page NOTIFY pageChanged)
    Q_PROPERTY(bool buying READ buying NOTIFY buyingChanged)
public:
    explicit PlansView(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantMap page() const;
    bool buying() const { return m_buying; }

    Q_INVOKABLE void reload();
    // The purchase of a plan on show; nothing while one runs.
    Q_INVOKABLE void buy(qint64 planId);
    QCoro::Task<void> buyTask(qint64 planId);

signals:
    void viewChanged();
    void pageChanged();
    void buyingChanged();

protected:
    void attached(Scope &scope) override;

private:
    QPointer<QQuickItem> m_view;
    std::shared_ptr<PlansValue> m_plans;
    bool m_buying = false;
};

class PlanPurchaseForm : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlanPurchaseFormState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(qint64 planId READ planId WRITE setPlanId NOTIFY changed)
    Q_PROPERTY(QString price READ price NOTIFY changed)
    Q_PROPERTY(QString period READ period NOTIFY changed)
    Q_PROPERTY(bool freePlan READ freePlan NOTIFY changed)
    // [{key, label, subtitle, usable}]
    Q_PROPERTY(QVariantList methods READ methods NOTIFY changed)
    Q_PROPERTY(QString method READ method NOTIFY changed)
    // [{id, name}]
    Q_PROPERTY(QVariantList gateways READ gateways NOTIFY changed)
    Q_PROPERTY(bool showGateways READ showGateways NOTIFY changed)
    Q_PROPERTY(int gatewayIndex READ gatewayIndex NOTIFY changed)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    // A purchase of the plan has no known outcome: its method and gateway stay.
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
public:
    explicit PlanPurchaseForm(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    qint64 planId() const { return m_planId; }
    void setPlanId(qint64 id);
    QString price() const;
    QString period() const;
    bool freePlan() const { return m_plan && m_plan->price.amount == 0; }
    QVariantList methods() const;
    QString method() const { return m_method; }
    QVariantList gateways() const;
    bool showGateways() const;
    int gatewayIndex() const;
    QString buttonLabel() const;
    QString error() const { return m_error; }
    bool submitting() const { return m_submitting; }
    bool locked() const { return m_locked; }

    Q_INVOKABLE void choose(const QString &method);
    Q_INVOKABLE void chooseGateway(int index);
    // finished(result) once the server answered; nothing while one is on its way.
    Q_INVOKABLE void submit();
    QCoro::Task<void> submitTask();

signals:
    void viewChanged();
    void changed();
    // {activated, currentName, uuid, payUrl}
    void finished(const QVariantMap &result);

protected:
    void attached(Scope &scope) override;

private:
    void setUp();

    QPointer<QQuickItem> m_view;
    qint64 m_planId = 0;
    std::optional<FinPlansInfo> m_info;
    std::optional<FinPlan> m_plan;
    QString m_method;
    std::optional<qint64> m_gatewayId;
    QString m_error;
    bool m_submitting = false;
    bool m_locked = false;
};

class PlanHistoryView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlanHistoryState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
public:
    explicit PlanHistoryView(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    PagedListModel *model() const { return m_model; }

    Q_INVOKABLE void refresh();
    // Puts the reference on the clipboard as stored and says so.
    Q_INVOKABLE void copyRef(const QString &ref, bool wallet);

signals:
    void viewChanged();

protected:
    void attached(Scope &scope) override;

private:
    QPointer<QQuickItem> m_view;
    PagedListModel *m_model;
    std::shared_ptr<PlanHistoryController> m_list;
};

/*
 * Runs the plans page, the purchase form and the payment history on top of holders shared through
 * the Scope. The providers create the holders under fixed names, PlanRules turns their values into
 * maps of ready texts, and the view classes pass those to QML. A purchase starts in
 * PlansView::buyTask, which opens the form's sheet and waits; the form sends the purchase and
 * answers with a flat map, from which buyTask either opens the payment sheet or announces the
 * activation. Both ways end by reloading the shared holders. Coroutines check their object again
 * after a wait, since it may be destroyed meanwhile.
 */
#include "features/seller/finance/plans_view.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/finance/commissions_view.h"
#include "features/seller/finance/plan_texts.h"
#include "features/seller/finance/seller_finance_repository.h"
#include "features/seller/state/dashboard_providers.h"
#include "shared/payment/payment_flow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace {
// The scope keys of the two shared holders. A provider and its reload function must use the same
// key with the same type, because planHeld looks the holder up by this name.
const char kPlansName[] = "plans";
const char kPlanHistoryName[] = "planHistory";
const char kPlanPurchaseContent[] = "qrc:/Kelvaro/features/seller/finance/PlanPurchaseSheetContent.qml";
const char kPlanPaymentContent[] = "qrc:/Kelvaro/features/seller/finance/PlanPaymentSheetContent.qml";

// A free coroutine rather than a coroutine lambda: the guarded pointer is a by-value parameter, so
// it is copied into the coroutine's frame and outlives the lambda that made the call.
QCoro::Task<FinPlansInfo> planFetchInfo(QPointer<SellerFinanceRepository> repository)
{
    // The repository may be destroyed while a holder still wants to load; that load then ends as
    // "cancelled" instead of touching a dead object.
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await repository->plans();
}

// The holder under a name when a page still holds it.
template <class T>
std::shared_ptr<T> planHeld(Scope &scope, const char *name)
{
    // Looks before it watches, so that asking for a holder nobody has does not create one. The
    // factory returning null is there just to satisfy watch, as the key is already known to be
    // present.
    const QString key = QLatin1String(name);
    if (!scope.has(key))
        return nullptr;
    return scope.watch<T>(key, [](Scope &) -> T * { return nullptr; });
}

QString planDigits(qint64 value)
{
    return Persian::formatInteger(value);
}
} // namespace

// Callers in one scope share the holder, so the page and the purchase form work on the same loaded
// plans. The loader keeps a guarded pointer, not ownership of the repository.
std::shared_ptr<PlansValue> plansProvider(Scope &scope)
{
    return scope.watch<PlansValue>(QLatin1String(kPlansName), [](Scope &s) {
        QPointer<SellerFinanceRepository> repository = sellerFinanceRepositoryProvider(s);
        return new PlansValue([repository]() { return planFetchInfo(repository); });
    });
}

PlanHistoryController::PlanHistoryController(SellerFinanceRepository *repository, QObject *parent)
    : FinPagedNotifier<FinPlanPayment>(parent), m_repository(repository)
{
}

// Loads one page of payments for the paging base class. As in planFetchInfo, a vanished repository
// becomes a "cancelled" error.
QCoro::Task<PagedList<FinPlanPayment>> PlanHistoryController::fetchPage(int page)
{
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await m_repository->planHistory(page);
}

std::shared_ptr<PlanHistoryController> planHistoryProvider(Scope &scope)
{
    return scope.watch<PlanHistoryController>(QLatin1String(kPlanHistoryName), [](Scope &s) {
        return new PlanHistoryController(sellerFinanceRepositoryProvider(s));
    });
}

// Does nothing when no holder exists, so a finished purchase does not trigger a load for a page
// that is not open.
void reloadPlans(Scope &scope)
{
    if (std::shared_ptr<PlansValue> plans = planHeld<PlansValue>(scope, kPlansName))
        plans->reload();
}

void reloadPlanHistory(Scope &scope)
{
    // refresh returns a task, so it is run detached; the caller does not wait for the new page.
    if (std::shared_ptr<PlanHistoryController> history = planHeld<PlanHistoryController>(scope, kPlanHistoryName))
        runDetached(history->refresh());
}

// ------------------------------------------------------------------ rules

QVariantMap PlanRules::current(const std::optional<FinCurrentPlan> &plan)
{
    // Without a plan the same four keys are still filled, so QML can read them without testing for
    // missing entries.
    if (!plan)
        return {{QStringLiteral("name"), PlanTexts::noPlan()},
                {QStringLiteral("expiry"), QString()},
                {QStringLiteral("limit"), QString()},
                {QStringLiteral("warning"), QString()}};
    QString warning;
    // Expiry comes before the countdown, so an inactive plan gets the expired text whatever
    // daysLeft holds. An active plan warns from 7 days down: 7 gives a warning, 8 gives none, and
    // an unknown number of days gives none either.
    if (!plan->active)
        warning = PlanTexts::expired();
    else if (plan->daysLeft && *plan->daysLeft <= 7)
        warning = PlanTexts::daysLeft(planDigits(*plan->daysLeft));
    return {{QStringLiteral("name"), plan->name},
            {QStringLiteral("expiry"), plan->expiresAtJalali
                                           ? PlanTexts::validUntil() + Persian::toPersianDigits(*plan->expiresAtJalali)
                                           : QString()},
            {QStringLiteral("limit"),
             plan->productLimit ? PlanTexts::productLimitPrefix() + planDigits(*plan->productLimit) : QString()},
            {QStringLiteral("warning"), warning}};
}

QVariantMap PlanRules::model(const FinPlansInfo &info)
{
    QStringList chips;
    // A chip appears when it has something to say: a commission rate that is present, even if
    // zero, and a fee that differs from zero. With neither, the list is empty.
    if (info.commissionRate)
        chips << PlanTexts::commissionPrefix() + CommissionRules::rateText(*info.commissionRate);
    if (info.feePerSale.amount != 0)
        chips << PlanTexts::feePrefix() + info.feePerSale.formatToman();
    // The title sent with the info wins; otherwise one is made from the mode's label. Missing body
    // and color become empty strings.
    return {{QStringLiteral("title"), info.explanationTitle.value_or(PlanTexts::modePrefix() + info.modeLabel)},
            {QStringLiteral("body"), info.explanationBody ? Persian::toPersianDigits(*info.explanationBody) : QString()},
            {QStringLiteral("color"), info.explanationColor.value_or(QString())},
            {QStringLiteral("chips"), chips}};
}

QString PlanRules::cardPrice(const FinPlan &plan)
{
    return plan.isFree || plan.price.amount == 0 ? PlanTexts::free() : plan.price.formatToman();
}

// Tests the amount alone, like freePlan, buttonLabel and submitTask, so the price on the sheet
// agrees with its button and with what is submitted.
QString PlanRules::sheetPrice(const FinPlan &plan)
{
    return plan.price.amount == 0 ? PlanTexts::free() : plan.price.formatToman();
}

QVariantMap PlanRules::card(const FinPlan &plan)
{
    QStringList features;
    for (const QString &f : plan.features)
        features << Persian::toPersianDigits(f);
    QString action = PlanTexts::buy();
    // Being current outweighs being free: a current free plan offers renewal, another free plan
    // activation, and the rest a purchase.
    if (plan.isCurrent)
        action = PlanTexts::renew();
    else if (plan.isFree)
        action = PlanTexts::activate();
    // A missing limit is spelled out as unlimited here, whereas PlanRules::current leaves its
    // limit text empty.
    return {{QStringLiteral("id"), plan.id},
            {QStringLiteral("name"), plan.name},
            {QStringLiteral("current"), plan.isCurrent},
            {QStringLiteral("price"), cardPrice(plan)},
            {QStringLiteral("period"), PlanTexts::periodPrefix() + planDigits(plan.periodDays) + PlanTexts::daysSuffix()},
            {QStringLiteral("description"), plan.description.value_or(QString())},
            {QStringLiteral("limit"), plan.productLimit ? planDigits(*plan.productLimit) : PlanTexts::unlimited()},
            {QStringLiteral("rate"), plan.commissionRate ? CommissionRules::rateText(*plan.commissionRate) : QString()},
            {QStringLiteral("features"), features},
            {QStringLiteral("action"), action}};
}

QList<FinOption> PlanRules::methods(const FinPlansInfo &info)
{
    QList<FinOption> list = info.methods;
    if (list.isEmpty())
        list = {FinOption{QStringLiteral("gateway"), PlanTexts::gatewayMethod()},
                FinOption{QStringLiteral("wallet"), PlanTexts::walletMethod()}};
    // Without gateways, "gateway" is dropped from the offer. A list of gateway and wallet becomes
    // wallet alone, while a list holding just gateway stays as it is, since filtering would leave
    // it empty.
    if (info.gateways.isEmpty()) {
        QList<FinOption> without;
        for (const FinOption &o : list)
            if (o.key != u"gateway")
                without << o;
        if (!without.isEmpty())
            list = without;
    }
    return list;
}

// Two independent conditions: the plan must be marked affordable, and the shop must not be in
// debt. choose and the method rows rely on this same rule.
bool PlanRules::walletUsable(const FinPlansInfo &info, const FinPlan &plan)
{
    return plan.walletAffordable && !info.inDebt;
}

// Prefers the wallet when it is both usable and offered, then the gateway, then the first method
// listed. For an affordable plan with both offered the result is "wallet"; if the shop is in debt
// it is "gateway".
QString PlanRules::defaultMethod(const FinPlansInfo &info, const FinPlan &plan)
{
    const QList<FinOption> list = methods(info);
    auto has = [&list](const char *key) {
        return std::any_of(list.begin(), list.end(), [key](const FinOption &o) { return o.key == QLatin1String(key); });
    };
    if (walletUsable(info, plan) && has("wallet"))
        return QStringLiteral("wallet");
    if (has("gateway"))
        return QStringLiteral("gateway");
    return list.isEmpty() ? QString() : list.first().key;
}

QString PlanRules::walletLine(const FinPlansInfo &info, const FinPlan &plan)
{
    // Debt replaces the balance line altogether, because no balance would make the wallet usable
    // then.
    if (info.inDebt)
        return PlanTexts::inDebt();
    QString line = PlanTexts::walletAvailable() + info.walletAvailable.formatToman();
    if (!plan.walletAffordable)
        line += PlanTexts::notEnough();
    return line;
}

QString PlanRules::sheetTitle(const FinPlan &plan)
{
    return plan.isCurrent ? PlanTexts::renewTitle(plan.name) : PlanTexts::buyTitle(plan.name);
}

// A price of zero reads as activation whatever the method is. Otherwise "gateway" leads to the
// gateway, and other keys read as payment from the wallet.
QString PlanRules::buttonLabel(const FinPlan &plan, const QString &method)
{
    if (plan.price.amount == 0)
        return PlanTexts::activate();
    return method == u"gateway" ? PlanTexts::goToGateway() : PlanTexts::payFromWallet();
}

// Names the plan the purchase reports as current, and falls back on the plan that was bought when
// none is reported.
QString PlanRules::activatedToast(const FinPurchaseResult &result, const FinPlan &plan)
{
    return PlanTexts::activated(result.current ? result.current->name : plan.name);
}

QVariantMap PlanRules::payment(const FinPlanPayment &p)
{
    // Collects the parts that exist, so the separator appears between two parts and not beside a
    // missing one: a source and a gateway give "source · gateway", a source alone just "source".
    QStringList method;
    if (!p.sourceLabel.isEmpty())
        method << p.sourceLabel;
    if (p.gateway)
        method << *p.gateway;
    // The reference goes out twice: ref as stored, for copying, and refShown in Persian digits
    // with left-to-right order, for reading. noRef is set for a payment that is not from the
    // wallet, has no reference and did not end in "success". The chip shows the raw status when it
    // has no label.
    return {{QStringLiteral("title"), PlanTexts::paymentTitleOf(p.planName)},
            {QStringLiteral("wallet"), p.isWallet()},
            {QStringLiteral("chip"), p.statusLabel.isEmpty() ? p.status : p.statusLabel},
            {QStringLiteral("tone"), p.statusColor.value_or(QString())},
            {QStringLiteral("amount"), p.amount.formatToman()},
            {QStringLiteral("method"), method.join(QStringLiteral(" · "))},
            {QStringLiteral("date"), p.createdAtJalali ? Persian::toPersianDigits(*p.createdAtJalali) : QString()},
            {QStringLiteral("card"), p.cardNumber ? Persian::ltr(Persian::toPersianDigits(*p.cardNumber)) : QString()},
            {QStringLiteral("description"), p.description ? Persian::toPersianDigits(*p.description) : QString()},
            {QStringLiteral("ref"), p.refId.value_or(QString())},
            {QStringLiteral("refShown"), p.refId ? Persian::ltr(Persian::toPersianDigits(*p.refId)) : QString()},
            {QStringLiteral("refCaption"), p.isWallet() ? PlanTexts::walletRef() : PlanTexts::gatewayRef()},
            {QStringLiteral("noRef"), !p.refId && !p.isWallet() && p.status != u"success"}};
}

// Identifies a payment for the list model by joining five of its fields with a bar; missing ones
// count as empty. The status is among them, so a payment whose status changes gets a different
// key.
QString PlanRules::paymentKey(const FinPlanPayment &p)
{
    return p.refId.value_or(QString()) + QLatin1Char('|') + p.createdAtJalali.value_or(QString()) + QLatin1Char('|')
           + p.planName + QLatin1Char('|') + QString::number(p.amount.amount) + QLatin1Char('|') + p.status;
}

// ------------------------------------------------------------------ the page

PlansView::PlansView(QObject *parent) : ScopeElement(parent) {}

void PlansView::setView(QQuickItem *item)
{
    // Setting the same item again emits nothing, so a QML binding that is evaluated anew does not
    // wake its dependants.
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void PlansView::attached(Scope &scope)
{
    m_plans = plansProvider(scope);
    connect(m_plans.get(), &StateHolderBase::stateChanged, this, &PlansView::pageChanged);
    // The page must be read again even if the holder does not change state: until now page()
    // reported loading because m_plans was null, and a shared holder may already have its value.
    emit pageChanged();
}

QVariantMap PlansView::page() const
{
    if (!m_plans)
        return {{QStringLiteral("state"), QStringLiteral("loading")}};
    const auto &s = m_plans->state();
    // The value is tested first, so plans already loaded stay on show during a reload or beside an
    // error. An error without a value shows once loading is over; a retry therefore turns the
    // error page back into the loading one.
    if (s.hasValue()) {
        const FinPlansInfo &info = *s.value();
        QVariantList plans;
        for (const FinPlan &p : info.plans)
            plans.append(PlanRules::card(p));
        return {{QStringLiteral("state"), QStringLiteral("data")},
                {QStringLiteral("current"), PlanRules::current(info.current)},
                {QStringLiteral("hasCurrent"), info.current.has_value()},
                {QStringLiteral("model"), PlanRules::model(info)},
                {QStringLiteral("plans"), plans}};
    }
    if (s.hasError() && !s.loading())
        return {{QStringLiteral("state"), QStringLiteral("error")}, {QStringLiteral("error"), QmlPromise::errorMap(s.error())}};
    return {{QStringLiteral("state"), QStringLiteral("loading")}};
}

void PlansView::reload()
{
    if (m_plans)
        m_plans->reload();
}

void PlansView::buy(qint64 planId)
{
    if (!m_buying && m_view)
        runDetached(buyTask(planId));
}

QCoro::Task<void> PlansView::buyTask(qint64 planId)
{
    // buyTask can be called directly, so it repeats the checks of buy and adds its own: a purchase
    // needs a scope and loaded plans.
    if (m_buying || !m_view || !scope() || !m_plans || !m_plans->value())
        co_return;
    // Kept as a local copy, because the shared plans may be reloaded while the sheet is open, and
    // the toast at the end still needs this plan.
    const std::optional<FinPlan> plan = m_plans->value()->plan(planId);
    if (!plan)
        co_return;
    QPointer<PlansView> self(this);
    // Set before the first wait, so that a second tap finds it and stops. Each later exit where
    // this object still exists must clear it and emit, or buying would stay blocked.
    m_buying = true;
    emit buyingChanged();
    QVariantMap settings{{QStringLiteral("title"), PlanRules::sheetTitle(*plan)},
                         {QStringLiteral("objectName"), QStringLiteral("planPurchaseSheet")}};
    QVariantMap properties{{QStringLiteral("planId"), planId}};
    const QVariant answer = co_await showSheetAndWait(m_view, QUrl(QString::fromLatin1(kPlanPurchaseContent)),
                                                      std::move(settings), std::move(properties));
    if (!self)
        co_return;
    // A sheet closed without a result gives an empty map. That ends the purchase here, as does a
    // view or scope that went away during the wait.
    const QVariantMap result = answer.toMap();
    if (result.isEmpty() || !m_view || !scope()) {
        m_buying = false;
        emit buyingChanged();
        co_return;
    }
    // The raw scope pointer is used just up to the next wait; after the payment sheet, scope() is
    // asked again.
    Scope *s = scope();
    QPointer<AuthController> auth = authControllerProvider(*s);
    const bool activated = result.value(QStringLiteral("activated")).toBool();
    const PayLink link{result.value(QStringLiteral("uuid")).toString(), result.value(QStringLiteral("payUrl")).toString()};
    // The payment step needs both halves of the link. The form sends empty strings when there is
    // no link, so a result without one skips this branch.
    if (!activated && !link.uuid.isEmpty() && !link.payUrl.isEmpty()) {
        // The payment flow is started with the link before the sheet opens, so the payment is
        // already under way when the sheet appears.
        paymentFlowProvider(*s)->start(link);
        QVariantMap paySettings{{QStringLiteral("title"), PlanTexts::paymentTitle()},
                                {QStringLiteral("dismissible"), false},
                                {QStringLiteral("objectName"), QStringLiteral("planPaymentSheet")}};
        QVariantMap payProperties{{QStringLiteral("uuid"), link.uuid}, {QStringLiteral("payUrl"), link.payUrl}};
        co_await showSheetAndWait(m_view, QUrl(QString::fromLatin1(kPlanPaymentContent)), std::move(paySettings),
                                  std::move(payProperties));
        if (!self)
            co_return;
        m_buying = false;
        emit buyingChanged();
        if (!m_view || !scope())
            co_return;
        // The sheet's answer is not examined: the reloads fetch the current state, whether the
        // payment went through or not.
        reloadPlans(*scope());
        reloadPlanHistory(*scope());
        if (auth)
            co_await auth->refreshMe();
        co_return;
    }
    m_buying = false;
    emit buyingChanged();
    if (!activated)
        co_return;
    FinPurchaseResult made;
    // The form's answer is a flat map, so the result is rebuilt as far as activatedToast needs it.
    // It reads the current plan's name, hence the other details stay empty.
    made.activated = true;
    const QString currentName = result.value(QStringLiteral("currentName")).toString();
    if (result.value(QStringLiteral("hasCurrent")).toBool())
        made.current = FinCurrentPlan{currentName, std::nullopt, std::nullopt, true, std::nullopt};
    Toast::success(m_view, PlanRules::activatedToast(made, *plan));
    reloadPlans(*s);
    reloadPlanHistory(*s);
    // This path also covers a purchase paid from the wallet, which changes the balance; the
    // gateway branch above leaves the balance alone.
    reloadSellerBalance(*s);
    if (auth)
        co_await auth->refreshMe();
}

// ------------------------------------------------------------------ the purchase form

PlanPurchaseForm::PlanPurchaseForm(QObject *parent) : ScopeElement(parent) {}

void PlanPurchaseForm::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

// planId and the scope may arrive in either order. Both this setter and attached call setUp, and
// whichever comes second finds what it needs.
void PlanPurchaseForm::setPlanId(qint64 id)
{
    if (m_planId == id)
        return;
    m_planId = id;
    setUp();
    emit changed();
}

void PlanPurchaseForm::attached(Scope &)
{
    setUp();
    emit changed();
}

void PlanPurchaseForm::setUp()
{
    // Fills the form once: when m_plan is set, further calls return here, so a choice already made
    // is not overwritten. An id of 0 means that none was given yet.
    if (m_plan || !scope() || m_planId == 0)
        return;
    std::shared_ptr<PlansValue> plans = plansProvider(*scope());
    if (!plans->value())
        return;
    // The form works on its own copies, so price, methods and gateways hold still while the shared
    // plans reload. If the plans have no value, or the id is not among them, m_plan stays empty
    // and the form shows nothing to buy.
    m_info = *plans->value();
    m_plan = m_info->plan(m_planId);
    if (!m_plan)
        return;
    m_method = PlanRules::defaultMethod(*m_info, *m_plan);
    // The first gateway is preselected. With a single gateway the picker stays hidden, and this is
    // how its id still gets sent.
    if (!m_info->gateways.isEmpty())
        m_gatewayId = m_info->gateways.first().id;
    // A purchase of this plan whose outcome is unknown comes back as it was sent.
    SellerFinanceRepository *repository = sellerFinanceRepositoryProvider(*scope());
    // Must come after the defaults, which it overrides. The default method is passed as the
    // fallback, and the gateway is replaced just when the pending purchase names one.
    if (const std::optional<JsonValue> pending = repository->pendingPurchase(m_planId)) {
        m_method = Json::string(Json::at(*pending, "method"), m_method);
        if (const std::optional<qint64> gateway = Json::intOrNull(Json::at(*pending, "gateway_id")))
            m_gatewayId = gateway;
        m_locked = true;
    }
}

QString PlanPurchaseForm::price() const
{
    return m_plan ? PlanRules::sheetPrice(*m_plan) : QString();
}

QString PlanPurchaseForm::period() const
{
    return m_plan ? planDigits(m_plan->periodDays) + PlanTexts::daysSuffix() : QString();
}

QVariantList PlanPurchaseForm::methods() const
{
    QVariantList out;
    if (!m_info || !m_plan)
        return out;
    // The wallet row is listed even when it can't be used; its subtitle gives the debt or the
    // balance, and usable tells QML to disable it.
    for (const FinOption &o : PlanRules::methods(*m_info)) {
        const bool wallet = o.key == u"wallet";
        out.append(QVariantMap{{QStringLiteral("key"), o.key},
                               {QStringLiteral("label"), o.label},
                               {QStringLiteral("subtitle"), wallet ? PlanRules::walletLine(*m_info, *m_plan) : QString()},
                               {QStringLiteral("usable"), !wallet || PlanRules::walletUsable(*m_info, *m_plan)}});
    }
    return out;
}

QVariantList PlanPurchaseForm::gateways() const
{
    QVariantList out;
    if (m_info)
        for (const FinGateway &g : m_info->gateways)
            out.append(QVariantMap{{QStringLiteral("id"), g.id}, {QStringLiteral("name"), g.name}});
    return out;
}

bool PlanPurchaseForm::showGateways() const
{
    // Nothing is left to pick with fewer than two gateways, for a free plan, or with another
    // method.
    return !freePlan() && m_method == u"gateway" && m_info && m_info->gateways.size() >= 2;
}

int PlanPurchaseForm::gatewayIndex() const
{
    // Maps the chosen id back to its place in the list. The result is -1 when nothing is chosen or
    // the id is not listed, as can happen with a gateway taken from a pending purchase.
    if (m_info && m_gatewayId)
        for (int i = 0; i < m_info->gateways.size(); ++i)
            if (m_info->gateways.at(i).id == *m_gatewayId)
                return i;
    return -1;
}

QString PlanPurchaseForm::buttonLabel() const
{
    return m_plan ? PlanRules::buttonLabel(*m_plan, m_method) : QString();
}

void PlanPurchaseForm::choose(const QString &method)
{
    // The choice is frozen while a purchase is on its way and while one is pending, because a
    // repeat must match what was sent. The wallet test below repeats the usable flag of the row,
    // so the rule does not depend on QML.
    if (m_submitting || m_locked || !m_info || !m_plan || method == m_method)
        return;
    if (method == u"wallet" && !PlanRules::walletUsable(*m_info, *m_plan))
        return;
    m_method = method;
    emit changed();
}

void PlanPurchaseForm::chooseGateway(int index)
{
    // Takes a position in the list, not an id, and ignores one outside it.
    if (m_submitting || m_locked || !m_info || index < 0 || index >= m_info->gateways.size())
        return;
    m_gatewayId = m_info->gateways.at(index).id;
    emit changed();
}

void PlanPurchaseForm::submit()
{
    if (!m_submitting)
        runDetached(submitTask());
}

QCoro::Task<void> PlanPurchaseForm::submitTask()
{
    if (m_submitting || !scope() || !m_info || !m_plan)
        co_return;
    const bool free = m_plan->price.amount == 0;
    // A free plan has no method choice: it goes by the default (the server activates it).
    const QString method = m_method;
    // Stops before sending when gateways exist but none is chosen. An empty gateway list passes,
    // and the purchase then goes without a gateway id.
    if (!free && method == u"gateway" && !m_info->gateways.isEmpty() && !m_gatewayId) {
        m_error = PlanTexts::chooseGateway();
        emit changed();
        co_return;
    }
    QPointer<PlanPurchaseForm> self(this);
    m_submitting = true;
    m_error.clear();
    emit changed();
    QPointer<SellerFinanceRepository> repository = sellerFinanceRepositoryProvider(*scope());
    std::optional<FinPurchaseResult> made;
    std::exception_ptr failure;
    // Stays empty for other methods, so a gateway preselected in the form is not sent along with a
    // wallet purchase.
    std::optional<qint64> gatewayId;
    if (method == u"gateway")
        gatewayId = m_gatewayId;
    try {
        made = co_await repository->purchasePlan(m_plan->id, method, gatewayId);
    } catch (...) {
        // The exception is kept rather than handled here, so success and failure share the steps
        // below: check that the form still exists, end submitting, renew the lock.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_submitting = false;
    // Asked anew after each answer: if the repository still holds the purchase as pending, the
    // choice stays locked for the repeat; if not, it opens again.
    m_locked = repository && repository->pendingPurchase(m_plan->id).has_value();
    if (failure) {
        const ApiException error = ApiException::wrap(failure);
        // A message about the gateway field is more precise than the general one, so it is shown
        // first when present.
        const QStringList field = error.fields.value(QStringLiteral("gateway_id"));
        m_error = field.isEmpty() ? error.displayMessage() : field.first();
        emit changed();
        co_return;
    }
    emit changed();
    // Flattened into strings and booleans that travel through QML to buyTask. A missing link turns
    // into empty strings, which buyTask tests for. Submitting has already ended when listeners
    // hear this.
    emit finished({{QStringLiteral("activated"), made->activated},
                   {QStringLiteral("hasCurrent"), made->current.has_value()},
                   {QStringLiteral("currentName"), made->current ? made->current->name : QString()},
                   {QStringLiteral("uuid"), made->payLink ? made->payLink->uuid : QString()},
                   {QStringLiteral("payUrl"), made->payLink ? made->payLink->payUrl : QString()}});
}

// ------------------------------------------------------------------ the history

PlanHistoryView::PlanHistoryView(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

void PlanHistoryView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void PlanHistoryView::attached(Scope &scope)
{
    m_list = planHistoryProvider(scope);
    // The model follows the shared list and uses two rules: payment makes the map for a row, and
    // paymentKey tells rows apart.
    m_model->follow<FinPlanPayment>(m_list, &PlanRules::payment, &PlanRules::paymentKey);
}

void PlanHistoryView::refresh()
{
    if (m_list)
        runDetached(m_list->refresh());
}

void PlanHistoryView::copyRef(const QString &ref, bool wallet)
{
    if (ref.isEmpty())
        return;
    // The clipboard is filled even without a view; the view is needed just for the toast that
    // confirms it.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(ref);
    if (m_view)
        Toast::success(m_view, wallet ? PlanTexts::walletRefCopied() : PlanTexts::gatewayRefCopied());
}

/*
 * Drives the webhook list page and the page of one webhook. Both read the same shared list through
 * webhooksProvider, so a reload started by either reaches the other, while deliveries are paged
 * separately for each webhook. User actions run as detached coroutines that check permissions,
 * wait for a sheet, a question or the server, and then refresh what changed. A view can be
 * destroyed during any such wait, so each action looks at a QPointer to itself before touching
 * members again. On the detail page, one busy flag keeps testing, rotating, removing and
 * redelivering from overlapping.
 */
#include "features/seller/account/webhooks_view.h"

#include "core/api/api_exception.h"
#include "core/async/clock.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/account/seller_account_repository.h"
#include "features/seller/account/webhook_form_sheet.h"
#include "features/seller/account/webhook_texts.h"
#include "features/seller/finance/fin_secrets.h"

#include <QCoroSignal>
#include <memory>

namespace {
// The QPointer is taken by value, so it lives in the coroutine and turns null if the repository is
// destroyed first. The caller then gets a "cancelled" exception when it awaits, instead of a call
// through a dead pointer.
QCoro::Task<FinWebhooks> fetchWebhooks(QPointer<SellerAccountRepository> repository)
{
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await repository->webhooks();
}

// Waits until a show-once dialog is closed (it deletes itself then); a relay of our own
// carries that moment, a deleted object's own signal being no place to wait on.
QCoro::Task<void> untilWebhookDialogCloses(QObject *dialog)
{
    if (!dialog)
        co_return;
    auto relay = std::make_unique<QObject>();
    QObject *relayed = relay.get();
    // The name starts out empty, so setting it once is a real change and fires the signal awaited
    // below. The relay is also the connection's context: if this coroutine is destroyed early, the
    // relay goes with it and the lambda can no longer run.
    QObject::connect(dialog, &QObject::destroyed, relayed, [relayed] { relayed->setObjectName(QStringLiteral("closed")); });
    co_await qCoro(relayed, &QObject::objectNameChanged);
}
} // namespace

// The fixed key is what lets the list page and the detail page share one value. The fetch function
// is kept and run again on a reload, so it holds the repository weakly.
std::shared_ptr<WebhooksValue> webhooksProvider(Scope &scope)
{
    return scope.watch<WebhooksValue>(QStringLiteral("webhooks"), [](Scope &s) {
        QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(s);
        return new WebhooksValue([repository]() { return fetchWebhooks(repository); });
    });
}

DeliveriesController::DeliveriesController(SellerAccountRepository *repository, qint64 webhookId, QObject *parent)
    : FinPagedNotifier<FinDelivery>(parent), m_repository(repository), m_webhookId(webhookId)
{
}

QCoro::Task<PagedList<FinDelivery>> DeliveriesController::fetchPage(int page)
{
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await m_repository->deliveries(m_webhookId, page);
}

std::shared_ptr<DeliveriesController> deliveriesProvider(Scope &scope, qint64 webhookId)
{
    // The webhook's id is the family key, so each webhook has its own pages of deliveries; id 12
    // is kept under "12". The builder uses the captured number and ignores the key text.
    return scope.watchFamily<DeliveriesController>(QStringLiteral("deliveries"), QString::number(webhookId),
                                                   [webhookId](Scope &s, const QString &) {
                                                       return new DeliveriesController(sellerAccountRepositoryProvider(s),
                                                                                       webhookId);
                                                   });
}

// ------------------------------------------------------------------ the list

WebhooksView::WebhooksView(QObject *parent) : ScopeElement(parent) {}

void WebhooksView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void WebhooksView::attached(Scope &scope)
{
    m_hooks = webhooksProvider(scope);
    // Connected before the signal below, which is sent by hand because the shared list may be
    // loaded already and would then announce no change.
    connect(m_hooks.get(), &StateHolderBase::stateChanged, this, &WebhooksView::pageChanged);
    emit pageChanged();
}

// A value is looked for first, so the cards stay on screen during a reload and after one that
// failed. The error state therefore appears only when there is nothing to show and no request is
// running; a retry after a first failure goes back to "loading".
QVariantMap WebhooksView::page() const
{
    if (!m_hooks)
        return {{QStringLiteral("state"), QStringLiteral("loading")}};
    const auto &s = m_hooks->state();
    if (s.hasValue()) {
        const FinWebhooks &w = *s.value();
        // Read once, so all cards measure their relative times from the same moment.
        const QDateTime now = scope() ? clockProvider(*scope())->nowUtc() : QDateTime::currentDateTimeUtc();
        QVariantList cards;
        for (const FinWebhook &h : w.items)
            cards.append(WebhookRules::card(h, now));
        return {{QStringLiteral("state"), QStringLiteral("data")},
                {QStringLiteral("note"), WebhookRules::note(w)},
                {QStringLiteral("hooks"), cards},
                {QStringLiteral("canCreate"), !w.atLimit()}};
    }
    if (s.hasError() && !s.loading())
        return {{QStringLiteral("state"), QStringLiteral("error")}, {QStringLiteral("error"), QmlPromise::errorMap(s.error())}};
    return {{QStringLiteral("state"), QStringLiteral("loading")}};
}

void WebhooksView::reload()
{
    if (m_hooks)
        m_hooks->reload();
}

void WebhooksView::create()
{
    if (!m_creating && m_view)
        runDetached(createTask());
}

QCoro::Task<void> WebhooksView::createTask()
{
    // Repeats the checks of create() and adds the list itself: until it has loaded, the limit is
    // unknown and no form opens.
    if (m_creating || !m_view || !scope() || !m_hooks || !m_hooks->value() || m_hooks->value()->atLimit())
        co_return;
    QPointer<WebhooksView> self(this);
    // Set before the sheet opens, so a second press during the wait does nothing.
    m_creating = true;
    emit creatingChanged();
    QVariantMap made = co_await showWebhookFormSheet(m_view, std::nullopt);
    if (!self)
        co_return;
    // Cleared before the result is looked at, so that closing the sheet without creating anything
    // also frees the button.
    m_creating = false;
    emit creatingChanged();
    if (made.isEmpty() || !m_view || !scope())
        co_return;
    reload();
    const QString secret = made.value(QStringLiteral("secret")).toString();
    // The secret has been copied out by now, so the map's copy is dropped before the dialog opens.
    made.clear();
    if (!secret.isEmpty())
        FinSecrets::showSecretOnce(m_view, secret, WebhookTexts::secretTitle());
}

// ------------------------------------------------------------------ one webhook

WebhookDetailView::WebhookDetailView(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

WebhookDetailView::~WebhookDetailView() = default;

void WebhookDetailView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void WebhookDetailView::setWebhookId(qint64 id)
{
    // The id is fixed once the view is attached, because attached() picks the deliveries by it. A
    // later change would leave the page with one webhook's card and another's deliveries.
    if (m_id == id || scope())
        return;
    m_id = id;
    emit viewChanged();
}

void WebhookDetailView::attached(Scope &scope)
{
    m_hooks = webhooksProvider(scope);
    connect(m_hooks.get(), &StateHolderBase::stateChanged, this, &WebhookDetailView::hookChanged);
    // An unreadable path (id 0) names no webhook: nothing to ask for.
    if (m_id > 0) {
        m_deliveries = deliveriesProvider(scope, m_id);
        m_model->follow<FinDelivery>(m_deliveries, &WebhookRules::delivery, &WebhookRules::deliveryKey);
    }
    emit hookChanged();
}

// Returns a copy, since find() gives a pointer into the shared list and a reload may replace that
// list while an action is still waiting.
std::optional<FinWebhook> WebhookDetailView::found() const
{
    if (!m_hooks || !m_hooks->value())
        return std::nullopt;
    const FinWebhook *hook = m_hooks->value()->find(m_id);
    return hook ? std::optional<FinWebhook>(*hook) : std::nullopt;
}

// A webhook that is in the list is shown even while the list reloads. If it is not there, a
// running request gives "loading", so "missing" is reported only once the list has settled without
// it. An error is shown only when no list was ever loaded; with an older list that lacks the id,
// the answer is "missing".
QVariantMap WebhookDetailView::hook() const
{
    if (!m_hooks)
        return {{QStringLiteral("state"), QStringLiteral("loading")}};
    if (const std::optional<FinWebhook> h = found()) {
        const QDateTime now = scope() ? clockProvider(*scope())->nowUtc() : QDateTime::currentDateTimeUtc();
        return {{QStringLiteral("state"), QStringLiteral("found")},
                {QStringLiteral("card"), WebhookRules::card(*h, now)},
                {QStringLiteral("canEdit"), h->canEdit},
                {QStringLiteral("canTest"), h->canTest},
                {QStringLiteral("canRotate"), h->canRotate},
                {QStringLiteral("canDelete"), h->canDelete}};
    }
    const auto &s = m_hooks->state();
    if (s.loading() || (!s.hasValue() && !s.hasError()))
        return {{QStringLiteral("state"), QStringLiteral("loading")}};
    if (s.hasError() && !s.hasValue())
        return {{QStringLiteral("state"), QStringLiteral("error")}, {QStringLiteral("error"), QmlPromise::errorMap(s.error())}};
    return {{QStringLiteral("state"), QStringLiteral("missing")}};
}

void WebhookDetailView::setBusy(bool on)
{
    if (m_busy == on)
        return;
    m_busy = on;
    emit busyChanged();
}

// Claims the busy flag, or refuses when another action holds it or the view is not on screen.
// After a true result, each path on which the view still exists has to reach endGuarded(), or the
// page's actions stay blocked.
bool WebhookDetailView::beginGuarded()
{
    if (m_busy || !scope() || !m_view)
        return false;
    setBusy(true);
    return true;
}

// A null failure means success and only releases the flag; otherwise the error is shown first.
void WebhookDetailView::endGuarded(std::exception_ptr failure)
{
    if (failure && m_view)
        Toast::error(m_view, ApiException::wrap(failure));
    setBusy(false);
}

void WebhookDetailView::refresh()
{
    runDetached(refreshTask());
}

// The list reload is only started, while the deliveries are waited for. The task therefore ends
// when the deliveries have arrived, perhaps before the list has.
QCoro::Task<void> WebhookDetailView::refreshTask()
{
    QPointer<WebhookDetailView> self(this);
    if (m_hooks)
        m_hooks->reload();
    if (m_deliveries)
        co_await m_deliveries->refresh();
    Q_UNUSED(self);
}

void WebhookDetailView::edit()
{
    if (m_view && found())
        runDetached(editTask());
}

void WebhookDetailView::test()
{
    // Only spares starting a coroutine for nothing; the deciding check is made by beginGuarded()
    // inside the task.
    if (!m_busy)
        runDetached(testTask());
}

void WebhookDetailView::rotate()
{
    if (!m_busy)
        runDetached(rotateTask());
}

void WebhookDetailView::remove()
{
    if (!m_busy)
        runDetached(removeTask());
}

void WebhookDetailView::redeliver(qint64 deliveryId)
{
    if (!m_busy)
        runDetached(redeliverTask(deliveryId));
}

QCoro::Task<void> WebhookDetailView::editTask()
{
    std::optional<FinWebhook> hook = found();
    if (!hook || !hook->canEdit || !m_view)
        co_return;
    QPointer<WebhookDetailView> self(this);
    // The form gets its own copy of the webhook, and hook must not be read after this move. An
    // empty map means the sheet was closed without saving, so there is neither a message nor a
    // reload.
    const QVariantMap saved = co_await showWebhookFormSheet(m_view, std::move(hook));
    if (!self || saved.isEmpty() || !m_view)
        co_return;
    Toast::success(m_view, WebhookTexts::saved());
    if (m_hooks)
        m_hooks->reload();
}

QCoro::Task<void> WebhookDetailView::testTask()
{
    const std::optional<FinWebhook> hook = found();
    // beginGuarded() stands last because it sets the flag: were it first, a missing permission
    // would return with the page still busy.
    if (!hook || !hook->canTest || !beginGuarded())
        co_return;
    QPointer<WebhookDetailView> self(this);
    std::exception_ptr failure;
    std::optional<FinDelivery> delivery;
    try {
        QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(*scope());
        delivery = co_await repository->testWebhook(m_id);
    } catch (...) {
        // The exception is stored and handled later because co_await is not allowed inside a catch
        // block, and because the view must be checked before an error is shown on it.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (delivery && m_view) {
        const QString message = WebhookRules::testMessage(*delivery);
        // The request itself went through here, so a test delivery that failed is a warning and
        // not an error.
        if (delivery->succeeded())
            Toast::success(m_view, message);
        else
            Toast::warning(m_view, message);
        // Still busy during the refresh, so no other action starts before the new delivery is
        // listed.
        co_await refreshTask();
        if (!self)
            co_return;
    }
    endGuarded(failure);
}

QCoro::Task<void> WebhookDetailView::rotateTask()
{
    const std::optional<FinWebhook> hook = found();
    // Only looks at the flag, without claiming it, so the page is not busy while the question is
    // open. Another action may start in that time, which is why beginGuarded() checks again after
    // the answer.
    if (!hook || !hook->canRotate || m_busy || !m_view)
        co_return;
    QPointer<WebhookDetailView> self(this);
    const bool confirmed = co_await askToConfirm(m_view, WebhookTexts::rotateTitle(), WebhookTexts::rotateMessage(),
                                                 WebhookTexts::rotateConfirm(), QStringLiteral("autorenew"), true);
    if (!self || !confirmed || !beginGuarded())
        co_return;
    std::exception_ptr failure;
    std::optional<WebhookSecret> made;
    try {
        QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(*scope());
        made = co_await repository->rotateWebhookSecret(m_id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (made && m_view) {
        QObject *dialog = FinSecrets::showSecretOnce(m_view, made->secret, WebhookTexts::rotatedTitle(),
                                                     made->notice.value_or(QString()));
        // The dialog has the secret now, so this copy is dropped before the wait, which lasts as
        // long as the user leaves the dialog open.
        made.reset();
        // The page stays busy until the secret has been seen.
        co_await untilWebhookDialogCloses(dialog);
        if (!self)
            co_return;
    }
    // Covers the case in which the view item was gone, so no dialog was shown and the first reset
    // was skipped.
    made.reset();
    endGuarded(failure);
}

QCoro::Task<void> WebhookDetailView::removeTask()
{
    const std::optional<FinWebhook> hook = found();
    if (!hook || !hook->canDelete || m_busy || !m_view)
        co_return;
    QPointer<WebhookDetailView> self(this);
    const bool confirmed = co_await askToConfirm(m_view, WebhookTexts::removeTitle(), QString(), WebhookTexts::remove(),
                                                 QStringLiteral("delete"), true);
    if (!self || !confirmed || !beginGuarded())
        co_return;
    std::exception_ptr failure;
    try {
        QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(*scope());
        co_await repository->deleteWebhook(m_id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // On success the order matters: the list is reloaded and the message shown while the page is
    // still there, the flag is released, and leaving comes last because it may destroy this view.
    // Nothing of the view is touched after that.
    if (!failure) {
        if (m_hooks)
            m_hooks->reload();
        if (m_view)
            Toast::success(m_view, WebhookTexts::removed());
        endGuarded(failure);
        // Back to the list, which shows the reloaded webhooks.
        if (scope() && scope()->has(QStringLiteral("appRouter")))
            appRouterProvider(*scope())->pop();
        co_return;
    }
    endGuarded(failure);
}

QCoro::Task<void> WebhookDetailView::redeliverTask(qint64 deliveryId)
{
    // No question comes first, so the flag is claimed at once and held until the deliveries have
    // been refreshed.
    if (!beginGuarded())
        co_return;
    QPointer<WebhookDetailView> self(this);
    std::exception_ptr failure;
    try {
        QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(*scope());
        co_await repository->redeliver(deliveryId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Only the deliveries are refreshed, not the webhook list. On a failure both steps are skipped
    // and endGuarded() shows the error.
    if (!failure) {
        if (m_view)
            Toast::success(m_view, WebhookTexts::redelivered());
        if (m_deliveries)
            co_await m_deliveries->refresh();
        if (!self)
            co_return;
    }
    endGuarded(failure);
}

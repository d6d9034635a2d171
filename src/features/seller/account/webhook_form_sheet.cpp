/*
 * Opens the sheet that creates or edits a webhook and runs the form inside it.
 * showWebhookFormSheet() hands the hook's fields to the QML content and waits for its answer,
 * while WebhookFormView holds the edited fields and takes the selectable events from a provider
 * kept in the scope. submit() checks the address and the events locally, then creates or updates
 * the hook and emits finished() with its id and secret. While a request runs, the busy flag blocks
 * a second submit and any toggling of events.
 */
#include "features/seller/account/webhook_form_sheet.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/widgets/sheet_wait.h"
#include "features/seller/account/seller_account_repository.h"
#include "features/seller/account/webhook_texts.h"

#include <QUrl>

namespace {
const char kWebhookFormContent[] = "qrc:/Kelvaro/features/seller/account/WebhookFormContent.qml";

QCoro::Task<QList<FinOption>> fetchWebhookEvents(QPointer<SellerAccountRepository> repository)
{
    // The repository is held weakly and may be gone when a load starts; that ends as a "cancelled"
    // error instead of a null dereference.
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await repository->webhookEvents();
}
} // namespace

std::shared_ptr<WebhookEventsValue> webhookEventsProvider(Scope &scope)
{
    return scope.watch<WebhookEventsValue>(QStringLiteral("webhookEvents"), [](Scope &s) {
        QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(s);
        return new WebhookEventsValue([repository]() { return fetchWebhookEvents(repository); });
    });
}

QCoro::Task<QVariantMap> showWebhookFormSheet(QQuickItem *context, std::optional<FinWebhook> hook)
{
    if (!context)
        co_return QVariantMap();
    QVariantMap settings{{QStringLiteral("title"), hook ? WebhookTexts::editWebhook() : WebhookTexts::newWebhook()},
                         {QStringLiteral("objectName"), QStringLiteral("webhookSheet")}};
    QVariantMap properties{{QStringLiteral("hookId"), hook ? hook->id : 0},
                           {QStringLiteral("url"), hook ? hook->url : QStringLiteral("https://")},
                           {QStringLiteral("selected"), hook ? hook->eventKeys() : QStringList()},
                           {QStringLiteral("active"), hook ? hook->active : true}};
    // The fields are already copied into the maps, so the coroutine need not hold the hook while
    // the sheet stays open.
    hook.reset();
    QVariant answer = co_await showSheetAndWait(context, QUrl(QString::fromLatin1(kWebhookFormContent)),
                                                std::move(settings), std::move(properties));
    // An answer that is not a map converts to an empty one, the same result as for a null context.
    QVariantMap made = answer.toMap();
    answer.clear();
    co_return made;
}

WebhookFormView::WebhookFormView(QObject *parent) : ScopeElement(parent) {}

void WebhookFormView::attached(Scope &scope)
{
    m_events = webhookEventsProvider(scope);
    connect(m_events.get(), &StateHolderBase::stateChanged, this, &WebhookFormView::eventsChanged);
    // The connection reports later changes only, so the page is told once about the state the
    // provider already has.
    emit eventsChanged();
}

void WebhookFormView::setHookId(qint64 id)
{
    if (m_hookId == id)
        return;
    m_hookId = id;
    emit changed();
}

void WebhookFormView::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit changed();
}

void WebhookFormView::setSelected(const QStringList &keys)
{
    // Repeated keys are dropped and the first of each keeps its place: a, b, a becomes a, b.
    m_selected.clear();
    for (const QString &k : keys)
        if (!m_selected.contains(k))
            m_selected << k;
    emit changed();
}

void WebhookFormView::setActive(bool on)
{
    if (m_active == on)
        return;
    m_active = on;
    emit changed();
}

QVariantMap WebhookFormView::events() const
{
    if (!m_events)
        return {{QStringLiteral("state"), QStringLiteral("loading")}};
    const auto &s = m_events->state();
    // A value wins over an error, so the list stays up after a failed reload; the error shows only
    // with no value and no load running.
    if (s.hasValue()) {
        QVariantList list;
        for (const FinOption &o : *s.value())
            list.append(QVariantMap{{QStringLiteral("key"), o.key}, {QStringLiteral("label"), o.label}});
        return {{QStringLiteral("state"), QStringLiteral("data")}, {QStringLiteral("events"), list}};
    }
    if (s.hasError() && !s.loading())
        return {{QStringLiteral("state"), QStringLiteral("error")}, {QStringLiteral("error"), QmlPromise::errorMap(s.error())}};
    return {{QStringLiteral("state"), QStringLiteral("loading")}};
}

void WebhookFormView::toggle(const QString &key, bool on)
{
    // Keeps the ticked events equal to those being sent until the answer arrives.
    if (m_busy)
        return;
    if (on && !m_selected.contains(key))
        m_selected.append(key);
    else if (!on)
        m_selected.removeAll(key);
    emit changed();
}

void WebhookFormView::retryEvents()
{
    if (m_events)
        m_events->reload();
}

void WebhookFormView::submit()
{
    if (!m_busy)
        runDetached(submitTask());
}

QCoro::Task<void> WebhookFormView::submitTask()
{
    if (m_busy || !scope())
        co_return;
    // The trimmed address is what gets checked and sent, while m_url keeps the text as typed.
    const QString address = m_url.trimmed();
    const QString refusal = WebhookRules::checkUrl(address);
    if (!refusal.isEmpty()) {
        m_urlError = refusal;
        emit changed();
        co_return;
    }
    // Reached only with an acceptable address, so a form wrong in both ways hears about the
    // address first.
    if (m_selected.isEmpty()) {
        m_error = WebhookTexts::eventsRule();
        emit changed();
        co_return;
    }
    // Taken before the first await, because afterwards `this` may no longer be valid to ask.
    QPointer<WebhookFormView> self(this);
    m_busy = true;
    m_error.clear();
    m_urlError.clear();
    emit changed();
    std::optional<FinWebhook> made;
    std::exception_ptr failure;
    try {
        QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(*scope());
        // The active flag goes out only with an update; createWebhook() is not given it.
        if (editing())
            made = co_await repository->updateWebhook(m_hookId, address, m_selected, m_active);
        else
            made = co_await repository->createWebhook(address, m_selected);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_busy = false;
    if (failure) {
        const ApiException error = ApiException::wrap(failure);
        // A failure without field messages shows its general text. Otherwise each message goes to
        // its place, and value(0) gives an empty string for a field not named: with only "url"
        // refused, m_error stays empty.
        if (error.fields.isEmpty()) {
            m_error = error.displayMessage();
        } else {
            m_urlError = error.fields.value(QStringLiteral("url")).value(0);
            m_error = error.fields.value(QStringLiteral("events")).value(0);
        }
        emit changed();
        co_return;
    }
    emit changed();
    // With no failure `made` holds the saved hook, so it can be dereferenced. A hook without a
    // secret passes an empty one.
    QVariantMap hook{{QStringLiteral("id"), made->id}, {QStringLiteral("secret"), made->secret.value_or(QString())}};
    made.reset();
    // Comes last, so no member is touched afterwards if a listener closes the sheet and destroys
    // the view.
    emit finished(hook);
}

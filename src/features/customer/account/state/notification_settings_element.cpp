/*
 * Mirrors two holders shared through the scope, the notification preferences and the push status,
 * into plain members that QML reads. When the scope drops one of them, the element fetches the new
 * holder and moves its connection over. Switches are saved through the preferences holder, whose
 * state changes then come back the same way.
 */
#include "features/customer/account/state/notification_settings_element.h"

#include "core/async/async_value.h"
#include "core/async/qml_promise.h"
#include "core/push/push_service.h"
#include "core/scope/scope.h"
#include "features/customer/account/state/account_holders.h"

#include <QCoroSignal>
#include <QPointer>

namespace {
// These must equal the names the scope reports in invalidated(), or a dropped holder would never
// be replaced here.
const QString kHolder = QStringLiteral("notificationPrefs");
const QString kPushStatus = QStringLiteral("pushStatus");

// The keys are the ones set() accepts; a new switch has to be added in both places.
QVariantMap prefsMap(const NotificationPrefs &p)
{
    return {{QStringLiteral("orders"), p.orders},
            {QStringLiteral("promotions"), p.promotions},
            {QStringLiteral("stock_alerts"), p.stockAlerts},
            {QStringLiteral("support"), p.support}};
}
} // namespace

NotificationSettingsElement::NotificationSettingsElement(QObject *parent) : ScopeElement(parent) {}

NotificationSettingsElement::~NotificationSettingsElement()
{
    // Cut here because QObject's own disconnect comes only after the members the slots write to
    // are destroyed.
    disconnect(m_link);
    disconnect(m_pushLink);
}

void NotificationSettingsElement::attached(Scope &scope)
{
    // The calls are queued so that the new holder is fetched after invalidate() has returned, not
    // from inside it.
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        if (name == kHolder)
            QMetaObject::invokeMethod(this, [this] { watch(); }, Qt::QueuedConnection);
        else if (name == kPushStatus)
            QMetaObject::invokeMethod(this, [this] { watchPush(); }, Qt::QueuedConnection);
    });
    watch();
    watchPush();
}

void NotificationSettingsElement::watch()
{
    if (!isReady())
        return;
    disconnect(m_link);
    m_holder = notificationPrefsProvider(*scope());
    // The lambda holds a raw pointer so the connection does not keep the holder alive; the
    // connection ends with its sender.
    NotificationPrefsController *source = m_holder.get();
    auto show = [this, source] {
        const auto &s = source->state();
        // A holder that reloads with a value present counts as loaded, not loading, so the
        // switches stay on screen. A failure with an old value likewise fills m_error but leaves
        // m_failed false.
        m_loading = s.loading() && !s.hasValue();
        m_failed = s.hasError() && !s.hasValue();
        m_error = s.hasError() ? QmlPromise::errorMap(s.error()) : QVariantMap();
        m_loaded = s.hasValue();
        m_prefs = s.hasValue() ? prefsMap(*s.value()) : QVariantMap();
        emit changed();
    };
    m_link = connect(source, &StateHolderBase::stateChanged, this, show);
    // stateChanged reports later changes only, so the present state is shown by hand once.
    show();
}

void NotificationSettingsElement::watchPush()
{
    if (!isReady())
        return;
    disconnect(m_pushLink);
    m_push = pushStatusProvider(*scope());
    m_pushLink = connect(m_push.get(), &StateHolderBase::stateChanged, this, &NotificationSettingsElement::showPush);
    showPush();
}

void NotificationSettingsElement::showPush()
{
    // Still checking, or the check failed: the card says it is checking.
    const std::optional<PushStatus> &status = m_push->value();
    // configured is tested before supported: when both are false the result is "notSetUp".
    QString state;
    if (!status)
        state = QStringLiteral("checking");
    else if (!status->configured)
        state = QStringLiteral("notSetUp");
    else if (!status->supported)
        state = QStringLiteral("unsupported");
    else
        state = QStringLiteral("unavailable");
    if (state == m_pushState)
        return;
    m_pushState = state;
    emit changed();
}

QCoro::Task<void> NotificationSettingsElement::set(QString key, bool on)
{
    if (!m_holder || !m_holder->value())
        co_return;
    // The shared copy keeps this holder alive through the save even if watch() replaces m_holder.
    // next starts from the current value, so the other three switches are sent unchanged.
    std::shared_ptr<NotificationPrefsController> holder = m_holder;
    NotificationPrefs next = *holder->value();
    if (key == u"orders")
        next.orders = on;
    else if (key == u"promotions")
        next.promotions = on;
    else if (key == u"stock_alerts")
        next.stockAlerts = on;
    else if (key == u"support")
        next.support = on;
    else
        co_return;
    co_await holder->save(std::move(next));
}

QJSValue NotificationSettingsElement::save(const QString &key, bool on)
{
    return QmlPromise::start(this, set(key, on));
}

QCoro::Task<void> NotificationSettingsElement::reloadAll()
{
    if (!isReady())
        co_return;
    QPointer<NotificationSettingsElement> self(this);
    Scope *scope = this->scope();
    scope->invalidate(kHolder);
    // The push status is asked again by the holder made in its place.
    scope->invalidate(kPushStatus);
    watchPush();
    // The fresh holder loads as it is made; wait for its answer.
    std::shared_ptr<NotificationPrefsController> holder = notificationPrefsProvider(*scope);
    if (self) {
        m_holder = holder;
        watch();
    }
    // A state change can arrive while loading goes on, so the state is tested again after each
    // one. An error also ends the loop, without throwing.
    while (holder->state().loading())
        co_await qCoro(holder.get(), &StateHolderBase::stateChanged);
}

QJSValue NotificationSettingsElement::refresh()
{
    return QmlPromise::start(this, reloadAll());
}

void NotificationSettingsElement::retry()
{
    // Nothing is fetched here; the invalidated() handler queues watch(), which takes the new
    // holder.
    if (isReady())
        scope()->invalidate(kHolder);
}

/*
 * Presents either the alerts or the signed-in devices to QML, depending on the kind. Once the
 * element has a scope and a known kind, watch() picks the holder and follow() copies its state
 * into the properties, again after each state change. Removing an item calls the server and then
 * invalidates the kind in the scope; the invalidated signal leads back to watch(), which takes up
 * a fresh holder. The kind therefore doubles as the holder's name in the scope, and the two must
 * stay equal.
 */
#include "features/customer/account/state/account_records_element.h"

#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_repository.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "features/customer/account/data/account_repository.h"
#include "features/customer/account/models/account_screen_texts.h"
#include "features/customer/account/state/account_holders.h"

#include <QPointer>

AccountRecordsElement::AccountRecordsElement(QObject *parent) : ScopeElement(parent) {}

AccountRecordsElement::~AccountRecordsElement()
{
    // The members, m_holder among them, are destroyed before QObject cuts its connections.
    // Disconnecting here keeps a late state change from writing into members that are already
    // gone.
    disconnect(m_link);
}

void AccountRecordsElement::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    emit changed();
    // Does nothing while no scope is attached; attached() calls watch() again, so kind and scope
    // may arrive in either order.
    watch();
}

QVariantMap AccountRecordsElement::alertMap(const ProductAlert &a)
{
    // A missing price and a price of 0 both end as 0 and give an empty targetPrice text below.
    const qint64 target = a.targetPrice ? a.targetPrice->amount : 0;
    return {{QStringLiteral("id"), a.id},
            {QStringLiteral("productName"), a.productName},
            {QStringLiteral("productSlug"), a.productSlug.value_or(QString())},
            {QStringLiteral("image"), a.imageUrl.value_or(QString())},
            {QStringLiteral("variantLabel"), a.variantLabel.value_or(QString())},
            {QStringLiteral("targetPrice"), target > 0 ? AccountScreenTexts::targetPrice(Rial(target)) : QString()},
            {QStringLiteral("typeLabel"), a.typeLabel()},
            {QStringLiteral("priceDrop"), a.type == u"price_drop"},
            {QStringLiteral("createdAt"), a.createdAt ? JalaliFormat::relative(*a.createdAt) : QString()}};
}

QString AccountRecordsElement::platformIcon(const QString &platform)
{
    // Compared in lower case, so "iPad" and "IPAD" both match "ipad". A platform that matches
    // nothing, an empty one included, gets the general icon at the end.
    const QString p = platform.toLower();
    if (p == u"ios" || p == u"iphone" || p == u"ipad")
        return QStringLiteral("phone_iphone");
    if (p == u"android")
        return QStringLiteral("phone_android");
    if (p == u"web")
        return QStringLiteral("language");
    if (p == u"windows" || p == u"macos" || p == u"linux")
        return QStringLiteral("laptop");
    return QStringLiteral("devices");
}

QVariantMap AccountRecordsElement::deviceMap(const AppDevice &d)
{
    // A device that was never used shows its creation time instead. The title below falls back in
    // a similar way: a name of blanks alone gives way to the platform.
    const std::optional<QDateTime> used = d.lastUsedAt ? d.lastUsedAt : d.createdAt;
    return {{QStringLiteral("id"), d.id},
            {QStringLiteral("name"), d.name},
            {QStringLiteral("title"), d.name.trimmed().isEmpty() ? d.platform : d.name},
            {QStringLiteral("line"), AccountScreenTexts::deviceLine(d.appVersion, used)},
            {QStringLiteral("current"), d.current},
            {QStringLiteral("icon"), platformIcon(d.platform)}};
}

void AccountRecordsElement::attached(Scope &scope)
{
    // A fresh holder replaces one dropped after a change or a session change.
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        // m_kind is read when the signal comes, so a change of kind needs no new connection. The
        // call is queued so that the scope has finished dropping the old holder before a new one
        // is asked for.
        if (name == m_kind)
            QMetaObject::invokeMethod(this, [this] { watch(); }, Qt::QueuedConnection);
    });
    watch();
}

template <class T>
void AccountRecordsElement::follow(std::shared_ptr<AccountValue<QList<T>>> holder, QVariantMap (*toMap)(const T &))
{
    // Otherwise the previous holder could still overwrite the properties with its own list.
    disconnect(m_link);
    // The lambdas hold a plain pointer; m_holder keeps the object alive, and m_refresh and m_link
    // are replaced together with it.
    AccountValue<QList<T>> *source = holder.get();
    m_holder = holder;
    m_refresh = [source] { return source->refresh(); };
    auto show = [this, source, toMap] {
        const auto &s = source->state();
        // With a list already held, a running reload gives loading false and reloading true, and a
        // failed one leaves failed false while error is filled. The old items stay visible in both
        // cases.
        m_loading = s.loading() && !s.hasValue();
        m_reloading = s.loading();
        m_failed = s.hasError() && !s.hasValue();
        m_error = s.hasError() ? QmlPromise::errorMap(s.error()) : QVariantMap();
        m_items.clear();
        m_currentDevices.clear();
        if (s.hasValue())
            for (const T &item : *s.value()) {
                // An alert's map has no "current" key, and the invalid value reads as false, so
                // m_currentDevices fills from devices alone. removeItem() relies on these ids.
                const QVariantMap map = toMap(item);
                m_items.append(map);
                if (map.value(QStringLiteral("current")).toBool())
                    m_currentDevices.append(map.value(QStringLiteral("id")).toLongLong());
            }
        emit changed();
    };
    m_link = connect(source, &StateHolderBase::stateChanged, this, show);
    // The holder may already have a state and send no signal for it, so it is shown once directly.
    show();
}

void AccountRecordsElement::watch()
{
    if (!isReady())
        return;
    if (m_kind == u"alerts")
        follow<ProductAlert>(alertsProvider(*scope()), &AccountRecordsElement::alertMap);
    else if (m_kind == u"devices")
        follow<AppDevice>(devicesProvider(*scope()), &AccountRecordsElement::deviceMap);
}

QCoro::Task<void> AccountRecordsElement::reload()
{
    if (!m_refresh)
        co_return;
    // watch() may replace m_holder during the await. This copy keeps the holder being refreshed
    // alive until its answer is there.
    std::shared_ptr<QObject> keep = m_holder;
    co_await m_refresh();
}

QJSValue AccountRecordsElement::refresh()
{
    return QmlPromise::start(this, reload());
}

void AccountRecordsElement::retry()
{
    // Drops the holder rather than refreshing it; the invalidated signal then brings in a new one.
    if (isReady() && !m_kind.isEmpty())
        scope()->invalidate(m_kind);
}

QCoro::Task<void> AccountRecordsElement::removeItem(qint64 id)
{
    if (!isReady())
        co_return;
    // Scope and kind are copied before the awaits, since the element may be destroyed or given
    // another kind while the request runs.
    Scope *scope = this->scope();
    const QString kind = m_kind;
    if (kind == u"alerts") {
        co_await accountRepositoryProvider(*scope)->deleteAlert(id);
    } else if (kind == u"devices") {
        if (m_currentDevices.contains(id)) {
            // Signing this installation out ends the session itself.
            co_await authControllerProvider(*scope)->logout();
            // Nothing to invalidate: AccountSession drops "devices" with the other holders when
            // the session changes.
            co_return;
        }
        co_await authRepositoryProvider(*scope)->revokeDevice(id);
    } else {
        co_return;
    }
    // Reached after a successful request; an exception leaves the list untouched and passes to the
    // caller.
    scope->invalidate(kind);
}

QJSValue AccountRecordsElement::remove(qint64 id)
{
    return QmlPromise::start(this, removeItem(id));
}

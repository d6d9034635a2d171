/*
 * Loads the shop's notifications page by page, marks them read and works out where a tap on one
 * leads. The controller owns the list and changes it together with the unread counter, while the
 * static screen functions turn a notification's type and link into a route, an outside address or
 * an icon. The QML element feeds the controller's list to its model and looks up the tapped row by
 * id, then awaits the read mark before it navigates. Objects used across an await are held by
 * QPointer or shared_ptr, because the page can close while a request runs.
 */
#include "features/seller/notifications/seller_notifications.h"

#include "core/async/clock.h"
#include "core/async/qml_promise.h"
#include "core/router/deep_link_mapper.h"
#include "core/router/route_location.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/widgets/link_opener.h"
#include "features/seller/data/seller_support_repository.h"
#include "features/seller/shell/seller_unread_controller.h"

#include <QDebug>
#include <QUrl>
#include <QUrlQuery>

// ------------------------------------------------------------------ controller

SellerNotificationsController::SellerNotificationsController(SellerSupportRepository *repository,
                                                             SellerUnreadController *unread, Clock *clock,
                                                             QObject *parent)
    : PagedNotifier<SellerNotification>(parent), m_repository(repository), m_unread(unread), m_clock(clock)
{
}

QCoro::Task<PagedList<SellerNotification>> SellerNotificationsController::fetch(int page)
{
    // The repository belongs to the scope, not to this controller, so it can be gone by the time a
    // page is asked for. The throw then ends the fetch like any other failed request.
    QPointer<SellerSupportRepository> repository = m_repository;
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await repository->notifications(page);
}

QDateTime SellerNotificationsController::now() const
{
    // Without an injected clock the system's UTC time is used, so a read time can still be set.
    return m_clock ? m_clock->nowUtc() : QDateTime::currentDateTimeUtc();
}

// The notification is taken by value: a reference into the list could dangle once the items are
// replaced or the coroutine suspends.
QCoro::Task<void> SellerNotificationsController::markRead(SellerNotification notification)
{
    if (notification.isRead())
        co_return;
    const QString id = notification.id;
    const QDateTime when = now();
    // The row is found by id, not by position, since the list may have changed since the caller
    // made its copy.
    replaceWhere([id](const SellerNotification &n) { return n.id == id; },
                 [when](const SellerNotification &n) { return n.markRead(when); });
    if (m_unread)
        m_unread->decrement();
    // The repository is checked inside the try, so a missing one ends in the same log line as a
    // failed request. No exception leaves this method from here on, and openTask relies on that to
    // navigate either way.
    QPointer<SellerSupportRepository> repository = m_repository;
    try {
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        QStringList ids{id};
        co_await repository->markRead(std::move(ids));
    } catch (...) {
        const ApiException error = ApiException::wrap(std::current_exception());
        qDebug().noquote() << QStringLiteral("SellerNotifications: markRead failed (%1: %2)").arg(error.code, error.message);
    }
}

QCoro::Task<void> SellerNotificationsController::markAllRead()
{
    QPointer<QObject> self(this);
    QPointer<SellerSupportRepository> repository = m_repository;
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    // No id is named here: the request covers the whole list, where the single form sends exactly
    // one id.
    QStringList none;
    co_await repository->markRead(std::move(none));
    // The controller may have been destroyed during the await. Everything below touches its
    // members, so it must stop here even though the request went through.
    if (!self)
        co_return;
    // Taken once after the answer, so all items marked by this call share one read time.
    const QDateTime when = now();
    replaceWhere([](const SellerNotification &) { return true; },
                 [when](const SellerNotification &n) { return n.markRead(when); });
    if (m_unread)
        m_unread->clear();
}

std::shared_ptr<SellerNotificationsController> sellerNotificationsProvider(Scope &scope)
{
    // The controller keeps the three dependencies as QPointers and does not own them; each is
    // checked before use.
    return scope.watch<SellerNotificationsController>(QStringLiteral("sellerNotifications"), [](Scope &s) {
        return new SellerNotificationsController(sellerSupportRepositoryProvider(s), sellerUnreadProvider(s),
                                                 clockProvider(s));
    });
}

// ------------------------------------------------------------------ where they lead

namespace {
// The comparison is exact and case-sensitive: "order" matches, "Order" does not.
bool isOneOf(const QString &type, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (type == QLatin1String(name))
            return true;
    return false;
}

// The page of one item below a list, or the list itself without an id.
QString itemOrList(const char *list, const std::optional<QString> &id)
{
    // Id 42 below "/s/orders" gives "/s/orders/42". Encoding keeps an id with special characters
    // inside one path segment.
    const QString base = QLatin1String(list);
    if (!id)
        return base;
    return base + QLatin1Char('/') + LocationCodec::encodeComponent(*id);
}

// Accepts ASCII digits alone: "15" passes, while an empty text, "-1" and Persian digits fail. The
// length is not limited, as the text is never converted to a number.
bool isWholeNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The notification's link when it is an address of the marketplace's own site: its
// host or a subdomain of it over http or https, or a bare path.
std::optional<QUrl> ownSiteLink(const SellerNotification &n)
{
    if (!n.url)
        return std::nullopt;
    // Strict parsing turns a malformed address into an invalid QUrl instead of repairing it.
    const QUrl url(*n.url, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    // A bare path has neither scheme nor host. An address that starts with two slashes has a host
    // but no scheme, so it fails this test and the next one.
    if (scheme.isEmpty() && url.host().isEmpty())
        return url;
    if ((scheme == u"http" || scheme == u"https") && DeepLinkMapper::isSiteHost(url.host()))
        return url;
    return std::nullopt;
}
} // namespace

std::optional<QString> SellerNotificationsScreen::routeFor(const SellerNotification &n)
{
    // A missing type becomes an empty string, which matches no case below and so falls through to
    // the link. A known type wins over the link, which is then not looked at.
    const QString type = n.type.value_or(QString());
    if (isOneOf(type, {"vendor_order", "order", "parcel"}))
        return itemOrList("/s/orders", n.targetId);
    // The id is used only when it is a whole number: "15" leads to "/s/returns/15", while "R-15"
    // leads to the list "/s/returns".
    if (isOneOf(type, {"return", "return_request"}))
        return itemOrList("/s/returns", n.targetId && isWholeNumber(*n.targetId) ? n.targetId : std::nullopt);
    if (type == u"ticket")
        return itemOrList("/s/tickets", n.targetId);
    if (type == u"dispute")
        return itemOrList("/s/disputes", n.targetId);
    if (isOneOf(type, {"question", "product_question"}))
        return QStringLiteral("/s/questions");
    if (isOneOf(type, {"inventory", "low_stock", "variant"}))
        return QStringLiteral("/s/inventory");
    if (type == u"product")
        return QStringLiteral("/s/products");
    if (isOneOf(type, {"payout", "balance", "finance"}))
        return QStringLiteral("/s/finance");
    if (isOneOf(type, {"terms", "contract", "seller_status"}))
        return QStringLiteral("/s/status");
    if (isOneOf(type, {"kyc", "document"}))
        return QStringLiteral("/s/kyc");
    if (isOneOf(type, {"team", "member"}))
        return QStringLiteral("/s/team");

    const auto link = ownSiteLink(n);
    if (!link)
        return std::nullopt;
    // Empty parts from leading, doubled or trailing slashes are dropped, so "/a//b/" gives the
    // segments a and b.
    QStringList segments;
    for (const QString &segment : link->path(QUrl::FullyDecoded).split(QLatin1Char('/')))
        if (!segment.isEmpty())
            segments.append(segment);
    DeepLinkMapper::QueryItems query;
    for (const auto &item : QUrlQuery(*link).queryItems(QUrl::FullyDecoded))
        query.append({item.first, item.second});
    return DeepLinkMapper::mapPath(segments, query);
}

// A link of the own site is refused here even if routeFor found no page for it; such a
// notification is marked read and the page stays.
std::optional<QString> SellerNotificationsScreen::outsideLinkFor(const SellerNotification &n)
{
    if (!n.url || ownSiteLink(n))
        return std::nullopt;
    const QUrl url(*n.url, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

// Some types that have a route, such as "product" or "kyc", have no icon of their own and get the
// general one, as does a missing type.
QString SellerNotificationsScreen::iconFor(const std::optional<QString> &type)
{
    const QString t = type.value_or(QString());
    if (isOneOf(t, {"vendor_order", "order", "parcel"}))
        return QStringLiteral("receipt_long");
    if (isOneOf(t, {"return", "return_request"}))
        return QStringLiteral("assignment_return");
    if (t == u"ticket")
        return QStringLiteral("support_agent");
    if (t == u"dispute")
        return QStringLiteral("gavel");
    if (isOneOf(t, {"question", "product_question"}))
        return QStringLiteral("help_outline");
    if (isOneOf(t, {"inventory", "low_stock"}))
        return QStringLiteral("warning");
    if (isOneOf(t, {"payout", "balance", "finance"}))
        return QStringLiteral("account_balance_wallet");
    return QStringLiteral("notifications");
}

bool SellerNotificationsScreen::isTabRoot(const QString &location)
{
    // Whole locations are compared, so "/s/orders" is a tab root but "/s/orders/42" is a page to
    // push.
    return location == u"/s/orders" || location == u"/s/products" || location == u"/s/finance";
}

// ------------------------------------------------------------------ the element

SellerNotificationsList::SellerNotificationsList(QObject *parent)
    : ScopeElement(parent), m_model(new PagedListModel(this))
{
    // Connected before attached() gives the model its list, so the first refresh is seen from its
    // start.
    connect(m_model, &PagedListModel::stateChanged, this, &SellerNotificationsList::followRefresh);
}

namespace {
QVariantMap notificationRow(const SellerNotification &n)
{
    return SellerNotificationsList::rowOf(n);
}

QString notificationKey(const SellerNotification &n)
{
    return n.id;
}

// Holds the list while the request runs, whatever happens to the page.
QCoro::Task<void> markAllOf(std::shared_ptr<SellerNotificationsController> list)
{
    co_await list->markAllRead();
}
} // namespace

QVariantMap SellerNotificationsList::rowOf(const SellerNotification &n)
{
    // The relative time is plain text worked out when the row is built; it does not move on until
    // the row is built again.
    return QVariantMap{
        {QStringLiteral("id"), n.id},
        {QStringLiteral("title"), n.title},
        {QStringLiteral("body"), n.body},
        {QStringLiteral("read"), n.isRead()},
        {QStringLiteral("icon"), SellerNotificationsScreen::iconFor(n.type)},
        {QStringLiteral("when"), n.createdAt ? JalaliFormat::relative(*n.createdAt) : QString()},
    };
}

void SellerNotificationsList::attached(Scope &scope)
{
    m_controller = sellerNotificationsProvider(scope);
    m_model->follow<SellerNotification>(m_controller, &notificationRow, &notificationKey);
}

// A refresh of the list that has ended brings the unread count up to date too.
void SellerNotificationsList::followRefresh()
{
    // The signal also comes for other changes, so only the step from refreshing to not refreshing
    // counts. The flag is stored before the counter is asked, so one refresh cannot count as ended
    // twice.
    const bool refreshing = m_model->refreshing();
    const bool ended = m_wasRefreshing && !refreshing;
    m_wasRefreshing = refreshing;
    if (ended && scope())
        sellerUnreadProvider(*scope())->refreshNow();
}

void SellerNotificationsList::open(const QString &id)
{
    // The task is not awaited; QCoro lets it run on after the returned object is dropped.
    openTask(id);
}

QCoro::Task<void> SellerNotificationsList::openTask(QString id)
{
    if (!m_controller)
        co_return;
    const QList<SellerNotification> &items = m_controller->state().items;
    const auto found = std::find_if(items.cbegin(), items.cend(), [&id](const SellerNotification &n) { return n.id == id; });
    if (found == items.cend())
        co_return;
    // Copied out of the list, because markRead replaces the very item that `found` points to.
    const SellerNotification notification = *found;
    QPointer<SellerNotificationsList> self(this);
    // Keeps the controller alive through the await even if the element, and with it m_controller,
    // goes away.
    std::shared_ptr<SellerNotificationsController> controller = m_controller;
    co_await controller->markRead(notification);
    if (!self || !self->scope())
        co_return;
    Scope &s = *self->scope();
    // Uses the copy made before the await. A page inside the application is preferred; the outside
    // link is tried only without one.
    if (const auto route = SellerNotificationsScreen::routeFor(notification)) {
        Router *router = appRouterProvider(s);
        if (SellerNotificationsScreen::isTabRoot(*route))
            router->go(*route);
        else
            router->pushForResult(*route);
        co_return;
    }
    if (const auto outside = SellerNotificationsScreen::outsideLinkFor(notification))
        linkOpenerProvider(s)->openOutside(QUrl(*outside));
}

QJSValue SellerNotificationsList::markAllRead()
{
    if (!m_controller)
        return QJSValue();
    // Before the element is attached the caller gets undefined instead of a promise.
    return QmlPromise::start(this, markAllOf(m_controller));
}

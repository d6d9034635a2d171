/*
 * Gives QML the account's actions: entering seller mode, logging out, refreshing the user, asking
 * for deletion and finding where a notification leads. The invokable methods start a coroutine and
 * hand QML a promise of its outcome, with text results wrapped as QVariant on the way. The hub is
 * kept in the scope, so QML and C++ work with the same object.
 */
#include "features/customer/account/state/account_hub.h"

#include "core/app_mode/app_mode_controller.h"
#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/router/deep_link_mapper.h"
#include "core/router/routes.h"
#include "core/router/screen_registry.h"
#include "core/scope/scope.h"
#include "features/customer/account/data/account_repository.h"
#include "features/customer/account/models/account_screen_texts.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QUrlQuery>

namespace {
// Turns a text result into the QVariant the promise is started with; an error in the task passes
// through the co_await unchanged.
QCoro::Task<QVariant> asVariant(QCoro::Task<QString> task)
{
    const QString value = co_await std::move(task);
    co_return QVariant(value);
}
} // namespace

AccountHub::AccountHub(Scope &scope, QObject *parent) : QObject(parent), m_scope(scope) {}

AccountHub *AccountHub::create(QQmlEngine *engine, QJSEngine *)
{
    auto *hub = accountHubProvider(*Scope::of(engine));
    // The scope owns the hub; without this the QML engine could delete it while the scope still
    // holds it.
    QJSEngine::setObjectOwnership(hub, QJSEngine::CppOwnership);
    return hub;
}

bool AccountHub::opens(const QString &location) const
{
    const RouteMatch match = m_routes.match(location);
    if (!match.found || match.pages.isEmpty())
        return false;
    // The last page of the match is the one that ends up on top, so its screen decides.
    return screenRegistryProvider(m_scope)->has(match.pages.last().page.screen);
}

// Answers with a word for the next step: "dashboard" after switching, "register" when the user has
// no seller, "offline" when that is known only from cached data, and an empty text when the hub
// went away during the wait.
QCoro::Task<QString> AccountHub::enterSellerMode()
{
    QPointer<AccountHub> self(this);
    AuthController *auth = authControllerProvider(m_scope);
    // The held user may be older than the seller account, so the server is asked once before
    // refusing.
    if (!auth->state().hasSeller()) {
        co_await auth->refreshMe();
        if (!self)
            co_return QString();
    }
    // Read again after the wait, since refreshMe() may have changed it.
    const AuthState session = auth->state();
    if (!session.hasSeller())
        co_return session.fromCache ? QStringLiteral("offline") : QStringLiteral("register");
    appModeProvider(m_scope)->enterSeller();
    co_return QStringLiteral("dashboard");
}

QJSValue AccountHub::enterSeller()
{
    QCoro::Task<QString> entering = enterSellerMode();
    return QmlPromise::start(this, asVariant(std::move(entering)));
}

QJSValue AccountHub::logout()
{
    return QmlPromise::start(this, authControllerProvider(m_scope)->logout());
}

QJSValue AccountHub::refresh()
{
    return QmlPromise::start(this, authControllerProvider(m_scope)->refreshMe());
}

// No member is used after the wait, so the text is still made when the hub is gone.
QCoro::Task<QString> AccountHub::deleteAccount(std::optional<QString> reason)
{
    AccountRepository *repository = accountRepositoryProvider(m_scope);
    const std::optional<QDateTime> when = co_await repository->requestDeletion(std::move(reason));
    co_return AccountScreenTexts::deletionScheduled(when);
}

QJSValue AccountHub::requestDeletion(const QString &reason)
{
    std::optional<QString> sent;
    // A reason of blanks only counts as none and is left unset instead of being sent as an empty
    // text.
    if (!reason.trimmed().isEmpty())
        sent = reason.trimmed();
    QCoro::Task<QString> deleting = deleteAccount(std::move(sent));
    return QmlPromise::start(this, asVariant(std::move(deleting)));
}

// Gives a map with one key: "push" with a place in the app, "outside" with a web address, or
// "failed". An empty map means there is nothing to open. Type "order" with id " 12 " pushes the
// path of order 12; for these types the link is not looked at.
QVariantMap AccountHub::targetOf(const QString &type, const QString &id, const QString &link)
{
    auto push = [](const QString &location) { return QVariantMap{{QStringLiteral("push"), location}}; };
    const QString target = id.trimmed();
    if (type == u"order" || type == u"ticket" || type == u"dispute" || type == u"product") {
        if (target.isEmpty())
            return {};
        if (type == u"order")
            return push(Routes::orderPath(target));
        if (type == u"ticket")
            return push(Routes::ticketPath(target));
        if (type == u"dispute")
            return push(Routes::disputePath(target));
        return push(Routes::productPath(target));
    }
    if (type == u"return")
        return push(QStringLiteral("/c/account/returns"));
    if (type == u"wallet")
        return push(QStringLiteral("/c/account/wallet"));
    const QString text = link.trimmed();
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    QStringList segments;
    // Empty parts are dropped, so "/a//b/" gives a and b, and a path of slashes alone gives none
    // and leads home.
    for (const QString &segment : url.path(QUrl::FullyDecoded).split(QLatin1Char('/')))
        if (!segment.isEmpty())
            segments << segment;
    if (segments.isEmpty())
        return push(QStringLiteral("/c/home"));
    DeepLinkMapper::QueryItems query;
    for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        query.append(item);
    // Tried before the scheme is looked at, so a web link to a page the app knows opens inside it.
    if (const auto location = DeepLinkMapper::mapPath(segments, query))
        return push(*location);
    // Only web addresses are handed to the outside; any other scheme is refused.
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https")
        return {{QStringLiteral("outside"), url.toString()}};
    return {{QStringLiteral("failed"), true}};
}

AccountHub *accountHubProvider(Scope &scope)
{
    return scope.kept<AccountHub>(QStringLiteral("accountHub"), [](Scope &s) { return new AccountHub(s); });
}

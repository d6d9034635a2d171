#include "link_opener.h"

#include "core/platform/platform_registry.h"
#include "core/router/deep_link_mapper.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "toast.h"
#include "widget_texts.h"

#include <QQmlEngine>
#include <QQuickItem>

#ifndef KELVARO_WEB_ORIGIN_DEFAULT
#define KELVARO_WEB_ORIGIN_DEFAULT "https://zendavo.ir"
#endif

namespace {
bool isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Mail and telephone links go to the system's own handlers; they name an address
// or a number and nothing else.
bool isContactScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel")) && url.host().isEmpty()
        && !url.path().trimmed().isEmpty();
}
} // namespace

LinkOpener::LinkOpener(UrlLauncherService *launcher, const QUrl &webOrigin, QObject *parent)
    : QObject(parent), m_launcher(launcher), m_webOrigin(webOrigin)
{
}

std::optional<QString> LinkOpener::mapLink(const QUrl &url) const
{
    // A link that already names an in-app location is that location.
    if (url.scheme().isEmpty() && url.host().isEmpty()) {
        const QString path = url.path();
        if (path.startsWith(QLatin1String("/c/")) || path.startsWith(QLatin1String("/s/"))) {
            QString location = path;
            if (url.hasQuery())
                location += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
            return location;
        }
    }
    if (m_mapper)
        return m_mapper(url);
    return std::nullopt;
}

bool LinkOpener::open(const QString &link)
{
    const QString text = link.trimmed();
    if (text.isEmpty())
        return false;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const std::optional<QString> location = mapLink(url);
    const bool relativeWithoutSlash = url.host().isEmpty() && !url.path().startsWith(QLatin1Char('/'));
    if (!location || relativeWithoutSlash) {
        const QUrl target = url.scheme().isEmpty() ? m_webOrigin.resolved(url) : url;
        return openOutside(target);
    }
    push(*location);
    return true;
}

bool LinkOpener::openWeb(const QUrl &url)
{
    if (!url.isValid() || !isWebScheme(url) || url.host().isEmpty())
        return false;
    return launch(url);
}

bool LinkOpener::openOutside(const QUrl &url)
{
    if (url.isValid() && isContactScheme(url))
        return launch(url);
    return openWeb(url);
}

bool LinkOpener::launch(const QUrl &url)
{
    if (!m_launcher) {
        qWarning("Links: no platform service to open links outside the application");
        return false;
    }
    return m_launcher->launch(url);
}

void LinkOpener::push(const QString &location)
{
    if (m_push)
        m_push(location);
    else
        emit inAppLinkRequested(location);
}

void LinkOpener::go(const QString &location)
{
    if (m_go)
        m_go(location);
    else
        emit goRequested(location);
}

LinkOpener *linkOpenerProvider(Scope &scope)
{
    return scope.kept<LinkOpener>(QStringLiteral("linkOpener"), [](Scope &s) {
        UrlLauncherService *launcher = s.platform() ? s.platform()->urlLauncher() : nullptr;
        auto *opener = new LinkOpener(launcher, QUrl(QStringLiteral(KELVARO_WEB_ORIGIN_DEFAULT)));
        opener->setMapper([](const QUrl &url) { return DeepLinkMapper::mapUri(url); });
        QPointer<Router> router(appRouterProvider(s));
        opener->setPush([router](const QString &location) {
            if (router)
                router->push(location);
        });
        opener->setGo([router](const QString &location) {
            if (router)
                router->go(location);
        });
        return opener;
    });
}

Links *Links::create(QQmlEngine *engine, QJSEngine *)
{
    Scope *scope = Scope::of(engine);
    auto *links = new Links(scope ? linkOpenerProvider(*scope) : nullptr);
    links->setParent(engine);
    QJSEngine::setObjectOwnership(links, QJSEngine::CppOwnership);
    return links;
}

void Links::openProductOnSite(QObject *context, const QJSValue &address)
{
    std::optional<QString> text;
    if (address.isString())
        text = address.toString();
    openProductOnSite(m_opener, context, text);
}

void Links::openProductOnSite(LinkOpener *opener, QObject *context, const std::optional<QString> &address)
{
    const QUrl url = address ? QUrl(address->trimmed(), QUrl::StrictMode) : QUrl();
    if (!address || address->trimmed().isEmpty() || !url.isValid() || url.isRelative()) {
        Toast::error(context, WidgetTexts::productAddressMissing());
        return;
    }
    QPointer<QObject> asker(context);
    const bool opened = opener && opener->openWeb(url);
    if (!opened && asker) {
        auto *item = qobject_cast<QQuickItem *>(asker.data());
        if (!item || item->isVisible())
            Toast::error(asker, WidgetTexts::linkOpenFailed());
    }
}

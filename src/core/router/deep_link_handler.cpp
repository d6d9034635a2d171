/*
 * Feeds links from the platform through one path: start() takes the waiting initial link, then
 * subscribes to later ones, and both arrive in handle(), which drops quick repeats, stores the
 * referral code and navigates. The router has to be set before the first link is handled, or there
 * is nothing to navigate with.
 */
#include "core/router/deep_link_handler.h"

#include "core/async/clock.h"
#include "core/platform/platform_registry.h"
#include "core/router/deep_link_mapper.h"
#include "core/router/route_location.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"

#include <QDebug>

DeepLinkHandler::DeepLinkHandler(Preferences *prefs, DeepLinkService *source, Clock *clock, QObject *parent)
    : QObject(parent), m_prefs(prefs), m_source(source), m_clock(clock)
{
}

void DeepLinkHandler::start(Router *router)
{
    m_router = router;
    if (!m_source) {
        qDebug("DeepLinks: stream unavailable (no link source)");
        return;
    }
    if (const auto initial = m_source->takeInitialLink())
        handle(*initial);
    // A repeated start replaces the old connection; two would call handle() twice for one link.
    if (m_subscription)
        disconnect(m_subscription);
    m_subscription = connect(m_source, &DeepLinkService::linkReceived, this, &DeepLinkHandler::handle);
}

void DeepLinkHandler::dispose()
{
    if (m_subscription)
        disconnect(m_subscription);
    m_subscription = {};
}

void DeepLinkHandler::handle(const QUrl &link)
{
    const qint64 now = m_clock ? m_clock->elapsedMs() : 0;
    // Only the last handled link is compared, and a dropped repeat does not extend the window:
    // handled at 5000 ms, the same link is dropped at 6999 and handled at 7000.
    if (link == m_lastLink && m_lastHandledMs >= 0 && now - m_lastHandledMs < kDuplicateWindowMs)
        return;
    m_lastLink = link;
    m_lastHandledMs = now;

    const RouteLocation parsed = RouteLocation::parse(link.toString(QUrl::FullyEncoded));
    // Saved ahead of the mapping, so the code survives even when the link leads nowhere.
    if (const auto ref = parsed.query(QStringLiteral("ref")); ref && !ref->isEmpty() && m_prefs) {
        if (!m_prefs->setString(QStringLiteral("pending_ref"), *ref))
            qDebug("DeepLinks: referral code not saved (preferences unwritable)");
    }
    const auto location = DeepLinkMapper::mapUri(link);
    if (location && m_router)
        m_router->go(*location);
}

DeepLinkHandler *deepLinkHandlerProvider(Scope &scope)
{
    return scope.kept<DeepLinkHandler>(QStringLiteral("deepLinkHandler"), [](Scope &s) {
        DeepLinkService *source = s.platform() ? s.platform()->deepLinks() : nullptr;
        return new DeepLinkHandler(prefsProvider(s), source, clockProvider(s));
    });
}

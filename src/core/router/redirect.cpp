/*
 * Decides where a location must go by running it through an ordered list of rules, where the first
 * one that applies gives the answer. Outside forms are translated first, then come the update,
 * splash, sign-in and seller rules, so a later rule can rely on the earlier ones having passed.
 * Each gate lets its own page through, as it would otherwise redirect to itself.
 */
#include "core/router/redirect.h"

#include "core/router/deep_link_mapper.h"
#include "core/router/route_location.h"
#include "core/router/routes.h"

namespace {
using Session = RedirectInput::Session;

// A location whose query value is present, not empty and does not lead back to the
// page it came from.
std::optional<QString> onwardTarget(const RouteLocation &loc, const char *key, const char *avoid)
{
    const auto value = loc.query(QLatin1String(key));
    if (!value || value->isEmpty() || value->startsWith(QLatin1String(avoid)))
        return std::nullopt;
    return value;
}

std::optional<QString> sellerGate(const QString &location, const QString &path, const RedirectInput &in)
{
    const bool open = in.canEnterSellerArea && !in.sellerTermsRequired;
    // Onboarding pages are settled before the lock below, which would send "/s/locked" back to
    // itself.
    if (Routes::isSellerOnboarding(location)) {
        if (path == u"/s/locked" && open)
            return QStringLiteral("/s/dashboard");
        // An account that already has a seller does not register again; where it lands depends on
        // whether the area is open to it.
        if (path == u"/s/register" && in.hasSeller)
            return open ? QStringLiteral("/s/dashboard") : QStringLiteral("/s/locked");
        // These two pages need an existing seller, so an account without one starts at
        // registration.
        if ((path == u"/s/status" || path == u"/s/kyc") && !in.hasSeller)
            return QStringLiteral("/s/register");
        return std::nullopt;
    }
    if (!open)
        return QStringLiteral("/s/locked");
    return std::nullopt;
}
} // namespace

std::optional<QString> redirectLocation(const QString &location, const RedirectInput &in)
{
    const RouteLocation loc = RouteLocation::parse(location);
    const QString path = loc.path();

    // Links of the own scheme.
    if (loc.scheme() == u"zendavo") {
        // A link that maps to nothing is not refused here but goes on to the rules below.
        if (auto mapped = DeepLinkMapper::mapUri(location))
            return mapped;
    }
    // The payment gateway's return.
    if (loc.segments().size() == 2 && loc.segments().at(0) == u"payment")
        return Routes::paymentPath(loc.segments().at(1));
    // Paths of the web site.
    if (DeepLinkMapper::looksLikeSitePath(path)) {
        if (auto mapped = DeepLinkMapper::mapPath(loc.segments(), loc.queryItems()))
            return mapped;
    }
    // Update gate: nothing else applies while an update is required.
    if (in.configKnown && in.updateRequired) {
        if (path == u"/update")
            return std::nullopt;
        return QStringLiteral("/update");
    }
    // Without a required update the update page has no purpose, so staying on it ends at home.
    if (path == u"/update")
        return QStringLiteral("/c/home");
    // The session is still being established: everything waits on the splash page.
    if (in.session == Session::unknown) {
        if (path == u"/splash")
            return std::nullopt;
        // The wanted location travels along as "next": a start at "/c/cart" waits on the splash
        // page and is picked up again below once the session is known.
        return LocationCodec::build(QStringLiteral("/splash"), {{QStringLiteral("next"), location}});
    }
    if (path == u"/splash") {
        if (auto next = onwardTarget(loc, "next", "/splash"))
            return next;
        // Reached only without a usable "next", so a remembered location wins over the seller
        // dashboard.
        if (in.sellerMode && in.session == Session::authenticated && in.hasSeller)
            return QStringLiteral("/s/dashboard");
        return QStringLiteral("/c/home");
    }
    // The location is handed to the sign-in page's path so that the visit can resume afterwards.
    if (Routes::requiresAuth(location) && in.session != Session::authenticated)
        return Routes::loginPath(location);
    if (path == u"/login" && in.session == Session::authenticated) {
        // A target beginning with "/login" is rejected, as a signed-in user would be sent round
        // again.
        if (auto target = onwardTarget(loc, "redirect", "/login"))
            return target;
        return QStringLiteral("/c/home");
    }
    if (Routes::isSellerArea(location))
        return sellerGate(location, path, in);
    return std::nullopt;
}

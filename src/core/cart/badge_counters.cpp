/*
 * Keeps the cart, wishlist and unread counts in separate controllers, each obtained from the scope
 * under its own key, and gathers them into one object for QML. That object stores no numbers: its
 * getters read the controllers, and its signals relay their stateChanged. A count therefore
 * changes only through its controller.
 */
#include "core/cart/badge_counters.h"

#include "core/scope/scope.h"

#include <QJSEngine>
#include <QQmlEngine>

// Negative input is clamped before the comparison, so set(-3) on a count of 0 gives 0 and leaves
// the state untouched.
int CountController::set(int n)
{
    const int value = n < 0 ? 0 : n;
    if (value != state())
        setState(value);
    return value;
}

CartCountController *cartCountProvider(Scope &scope)
{
    return scope.kept<CartCountController>(QStringLiteral("cartCount"), [](Scope &) { return new CartCountController; });
}

WishlistCountController *wishlistCountProvider(Scope &scope)
{
    return scope.kept<WishlistCountController>(QStringLiteral("wishlistCount"),
                                               [](Scope &) { return new WishlistCountController; });
}

UnreadNotificationsController *unreadNotificationsProvider(Scope &scope)
{
    return scope.kept<UnreadNotificationsController>(QStringLiteral("unreadNotifications"),
                                                     [](Scope &) { return new UnreadNotificationsController; });
}

BadgeCounters::BadgeCounters(Scope &scope, QObject *parent)
    : QObject(parent)
    , m_cart(cartCountProvider(scope))
    , m_wishlist(wishlistCountProvider(scope))
    , m_unread(unreadNotificationsProvider(scope))
{
    // Signals are connected straight to signals, so a binding on one badge isn't re-evaluated when
    // another count changes.
    connect(m_cart, &StateHolderBase::stateChanged, this, &BadgeCounters::cartChanged);
    connect(m_wishlist, &StateHolderBase::stateChanged, this, &BadgeCounters::wishlistChanged);
    connect(m_unread, &StateHolderBase::stateChanged, this, &BadgeCounters::unreadNotificationsChanged);
}

int BadgeCounters::cart() const
{
    return m_cart->count();
}

int BadgeCounters::wishlist() const
{
    return m_wishlist->count();
}

int BadgeCounters::unreadNotifications() const
{
    return m_unread->count();
}

BadgeCounters *BadgeCounters::create(QQmlEngine *engine, QJSEngine *)
{
    auto *counters = badgeCountersProvider(*Scope::of(engine));
    // Without explicit C++ ownership the QML engine could delete an object that the scope hands
    // out to others too.
    QJSEngine::setObjectOwnership(counters, QJSEngine::CppOwnership);
    return counters;
}

BadgeCounters *badgeCountersProvider(Scope &scope)
{
    return scope.kept<BadgeCounters>(QStringLiteral("badgeCounters"), [](Scope &s) { return new BadgeCounters(s); });
}

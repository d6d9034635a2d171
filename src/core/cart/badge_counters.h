#pragma once
#include "core/async/state_holder.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class Scope;

// A number shown on a badge; never negative.
class CountController : public StateHolder<int> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
public:
    explicit CountController(QObject *parent = nullptr) : StateHolder<int>(0, parent) {}
    int count() const { return state(); }
    // The state becomes n, or 0 for a negative n; gives the value set.
    int set(int n);
    int reset() { return set(0); }
};

// Items in the cart.
class CartCountController : public CountController {
    Q_OBJECT
public:
    using CountController::CountController;
};
// Products on the wishlist.
class WishlistCountController : public CountController {
    Q_OBJECT
public:
    using CountController::CountController;
};
// Unread notifications.
class UnreadNotificationsController : public CountController {
    Q_OBJECT
public:
    using CountController::CountController;
};

CartCountController *cartCountProvider(Scope &scope);
WishlistCountController *wishlistCountProvider(Scope &scope);
UnreadNotificationsController *unreadNotificationsProvider(Scope &scope);

// The three badge numbers for QML: BadgeCounters.cart, .wishlist, .unreadNotifications.
class BadgeCounters : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int cart READ cart NOTIFY cartChanged)
    Q_PROPERTY(int wishlist READ wishlist NOTIFY wishlistChanged)
    Q_PROPERTY(int unreadNotifications READ unreadNotifications NOTIFY unreadNotificationsChanged)
public:
    explicit BadgeCounters(Scope &scope, QObject *parent = nullptr);
    static BadgeCounters *create(QQmlEngine *engine, QJSEngine *);

    int cart() const;
    int wishlist() const;
    int unreadNotifications() const;

signals:
    void cartChanged();
    void wishlistChanged();
    void unreadNotificationsChanged();

private:
    CartCountController *m_cart;
    WishlistCountController *m_wishlist;
    UnreadNotificationsController *m_unread;
};

BadgeCounters *badgeCountersProvider(Scope &scope);

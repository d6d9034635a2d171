#pragma once
#include "core/async/state_holder.h"
#include "core/utils/loadable.h"
#include "features/customer/catalog/product_models.h"
#include "features/customer/wishlist/wishlist_repository.h"

#include <QCoroTask>
#include <QHash>
#include <QJSValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QJSEngine;
class QQmlEngine;
class Scope;
class WishlistCountController;
class WishlistRepository;

// The wishlisted product ids as far as this device knows, watched by every heart.
// Ids the user changed on this device since the last full seed ("touched") keep
// their local value over anything that arrives later from the server or from cards.
class WishlistIdsController : public StateHolder<QSet<qint64>> {
    Q_OBJECT
    QML_NAMED_ELEMENT(WishlistIds)
    QML_SINGLETON
    Q_PROPERTY(QVariantList ids READ idList NOTIFY stateChanged)
public:
    WishlistIdsController(Scope *scope, QObject *parent = nullptr);
    static WishlistIdsController *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE bool contains(qint64 id) const { return state().contains(id); }
    // Records the id as touched and publishes the set with it added or removed.
    void set(qint64 id, bool on);
    // Forgets what was touched and publishes exactly these ids.
    void seed(const QList<qint64> &ids);
    // Takes the server's word from cards that carry it, except for touched ids;
    // publishes only when the set changed.
    void seedFromCards(const QList<ProductCard> &cards);
    Q_INVOKABLE void seedFromCard(const QVariant &card);
    const QSet<qint64> &touched() const { return m_touched; }
    QVariantList idList() const;

private:
    QCoro::Task<void> loadIds();
    Scope *m_scope;
    // The scope's repository of the moment (a new client brings a new one).
    WishlistRepository *repository() const { return wishlistRepositoryProvider(*m_scope); }
    QSet<qint64> m_touched;
    bool m_signedIn = false;
};

// The wishlist tab's list of cards (newest addition first after a local add,
// otherwise in the server's order) and the one place that adds and removes.
// Changes show at once (heart, list, badge) and a refused change undoes only its
// own effect: toggles of other products made meanwhile are never undone, and
// quick taps on one heart settle on what the server accepted last.
class WishlistController : public StateHolder<Loadable<QList<ProductCard>>> {
    Q_OBJECT
    QML_NAMED_ELEMENT(WishlistController)
    QML_SINGLETON
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
    Q_PROPERTY(bool loading READ isFirstLoad NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap error READ errorMap NOTIFY stateChanged)
    Q_PROPERTY(QVariantList cards READ cardList NOTIFY stateChanged)
    // The same cards in the form the product card tiles read.
    Q_PROPERTY(QVariantList tiles READ tileList NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
public:
    WishlistController(Scope *scope, WishlistIdsController *ids,
                       WishlistCountController *badge, QObject *parent = nullptr);
    static WishlistController *create(QQmlEngine *engine, QJSEngine *);

    bool signedIn() const;
    // Loads the list again (nothing to load for a guest).
    void rebuild();
    QCoro::Task<void> refresh();
    // True: added; false: removed; none: no user is signed in (nothing changes).
    // A failure is passed on after the toggle's own change was undone.
    QCoro::Task<std::optional<bool>> toggle(ProductCard card);
    // Removes the product when it is in the list; does nothing otherwise.
    QCoro::Task<void> remove(qint64 productId);
    QCoro::Task<void> clearAll();

    std::optional<QList<ProductCard>> cards() const { return state().value(); }
    bool isFirstLoad() const { return state().loading() && !state().hasValue(); }
    bool hasFailed() const { return state().hasError() && !state().hasValue(); }
    QVariantMap errorMap() const;
    QVariantList cardList() const;
    QVariantList tileList() const;
    int count() const { return int(state().value().value_or(QList<ProductCard>()).size()); }

    // For QML: promises of the outcomes (toggleCard resolves with true, false or null).
    Q_INVOKABLE void reload() { rebuild(); }
    Q_INVOKABLE QJSValue toggleCard(const QVariant &card);
    Q_INVOKABLE QJSValue removeProduct(qint64 productId);
    Q_INVOKABLE QJSValue clearWishlist();
    Q_INVOKABLE QJSValue refreshList();

signals:
    void sessionChanged();

private:
    // Toggles of one product still on their way, and the latest accepted one.
    struct Ledger {
        bool initial = false;               // shown before the first of them
        QMap<quint64, bool> pending;        // toggle number -> wanted state
        std::optional<std::pair<quint64, bool>> accepted;
        ProductCard card;
        int position = 0;                   // where the card stood before a removal
        std::optional<qint64> after;        // the card it stood after
    };
    QCoro::Task<void> load(quint64 generation);
    void settle(qint64 productId, quint64 number, bool accepted);
    // Shows the product as wishlisted or not: heart, badge and list.
    void showWishlisted(const ProductCard &card, bool on, int position, std::optional<qint64> after);
    void showList(QList<ProductCard> cards);

    Scope *m_scope;
    // The scope's repository of the moment (a new client brings a new one).
    WishlistRepository *repository() const { return wishlistRepositoryProvider(*m_scope); }
    WishlistIdsController *m_ids;
    WishlistCountController *m_badge;
    QHash<qint64, Ledger> m_ledgers;
    quint64 m_toggles = 0;
    quint64 m_generation = 0;
    bool m_signedIn = false;
};

WishlistIdsController *wishlistIdsProvider(Scope &scope);
WishlistController *wishlistControllerProvider(Scope &scope);

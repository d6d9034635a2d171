#pragma once
#include "core/async/state_holder.h"
#include "core/utils/loadable.h"
#include "features/customer/cart/cart_models.h"

#include <QCoroTask>
#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class AppEventBus;
class CartCountController;
class CartRepository;
class Clock;
class ClockTimer;
class QJSEngine;
class QQmlEngine;
class Scope;

// The cart lines whose quantity is being sent to the server.
class CartBusyItemsController : public StateHolder<QSet<qint64>> {
    Q_OBJECT
    QML_NAMED_ELEMENT(CartBusyItems)
    QML_SINGLETON
    Q_PROPERTY(QVariantList ids READ idList NOTIFY stateChanged)
public:
    explicit CartBusyItemsController(QObject *parent = nullptr);
    static CartBusyItemsController *create(QQmlEngine *engine, QJSEngine *);

    // Adds or removes the line and publishes a new set.
    void set(qint64 lineId, bool busy);
    Q_INVOKABLE bool isBusy(qint64 lineId) const { return state().contains(lineId); }
    QVariantList idList() const;
};

// The cart the screens show. It loads the server's cart (the guest's by cart token,
// the signed-in user's by bearer token) and loads it again whenever the session's
// status changes; shows quantity changes and removals at once and sends them after;
// applies only the newest change's answer; and publishes the cart's unit count to
// the cart badge after every applied server answer.
//
// A failed change never puts back an older copy over what was shown since: a failed
// removal restores the pre-removal cart only when nothing else was shown or sent
// after it, and otherwise puts back just its own line; whenever the newest change
// (or a superseded removal or quantity change) fails, the cart is reloaded from the
// server so that answers dropped in its favour are not lost. When a quantity change
// fails and that reload fails too (the server cannot be reached), the cart goes back
// to the last one the server confirmed, so that a line never shows a quantity its
// summary does not count, and the "cart change failed" event tells the user (the
// toast offers a retry).
class CartController : public StateHolder<Loadable<Cart>> {
    Q_OBJECT
    QML_NAMED_ELEMENT(CartController)
    QML_SINGLETON
    Q_PROPERTY(bool loading READ isFirstLoad NOTIFY stateChanged)
    Q_PROPERTY(bool reloading READ isReloading NOTIFY stateChanged)
    Q_PROPERTY(bool hasCart READ hasCart NOTIFY stateChanged)
    Q_PROPERTY(Cart cart READ cartOrEmpty NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap error READ errorMap NOTIFY stateChanged)
    Q_PROPERTY(bool digitalGoodsBlocked READ digitalGoodsBlocked NOTIFY digitalGoodsBlockedChanged)
public:
    static constexpr int qtyDelayMs = 450;

    CartController(CartRepository *repository, CartCountController *badge, CartBusyItemsController *busy,
                   Clock *clock, QObject *parent = nullptr);
    // Whether digital goods are blocked, asked when the screen needs it.
    void setDigitalGoodsPolicy(std::function<bool()> blocked) { m_digitalBlocked = std::move(blocked); }
    ~CartController() override;
    static CartController *create(QQmlEngine *engine, QJSEngine *);

    // The cart held now (also while it is reloaded or after a failed reload).
    std::optional<Cart> cart() const { return state().value(); }

    // Loads the cart again from scratch: pending quantity changes are dropped and,
    // until the answer arrives, the state is loading with the previous cart kept.
    // Run on a change of the session's status and by the screen's retry.
    void rebuild();
    // Asks the server for the cart and shows it; the failure reaches the caller.
    QCoro::Task<void> refresh();
    QCoro::Task<Cart> add(qint64 variantId, int qty = 1, bool exact = false,
                          std::optional<qint64> listingVariantId = std::nullopt);
    QCoro::Task<void> remove(qint64 lineId);
    // Shows the quantity at once and sends it 450 ms after the line's last change;
    // a failure is only logged (the cart is then reloaded).
    void setQty(qint64 lineId, int qty);
    QCoro::Task<Cart> saveForLater(qint64 lineId);
    QCoro::Task<Cart> removeSaved(qint64 savedId);
    QCoro::Task<Cart> moveToCart(qint64 savedId);
    QCoro::Task<Cart> applyCoupon(QString code);
    QCoro::Task<Cart> removeCoupon();
    // Shows the empty cart and a badge of 0 (after an order was placed).
    void clearLocal();

    // For QML: each returns a promise of the outcome (see QmlPromise).
    Q_INVOKABLE void reload() { rebuild(); }
    Q_INVOKABLE QJSValue refreshCart();
    Q_INVOKABLE QJSValue addToCart(qint64 variantId, int qty = 1, bool exact = false, qint64 listingVariantId = 0);
    Q_INVOKABLE QJSValue removeLine(qint64 lineId);
    Q_INVOKABLE void changeQty(qint64 lineId, int qty) { setQty(lineId, qty); }
    Q_INVOKABLE QJSValue saveLineForLater(qint64 lineId);
    Q_INVOKABLE QJSValue removeSavedLine(qint64 savedId);
    Q_INVOKABLE QJSValue moveSavedToCart(qint64 savedId);
    // The promise gives the server's reason when the code did not apply ("" when it
    // did); a failed request rejects it.
    Q_INVOKABLE QJSValue applyCouponCode(const QString &code);
    Q_INVOKABLE QJSValue removeAppliedCoupon();

    bool isFirstLoad() const { return state().loading() && !state().hasValue(); }
    bool isReloading() const { return state().loading() && state().hasValue(); }
    bool hasCart() const { return state().hasValue(); }
    Cart cartOrEmpty() const { return state().value().value_or(Cart()); }
    // A failed load with no cart to show.
    bool hasFailed() const { return state().hasError() && !state().hasValue(); }
    QVariantMap errorMap() const;
    // Digital goods cannot be bought in this build (the cart then says so).
    bool digitalGoodsBlocked() const;

    // Where a quantity change that could not reach the server is reported (the
    // "cart change failed" event); retryFailedChange then sends it again.
    void setEventBus(AppEventBus *events) { m_events = events; }
    void retryFailedChange();

    // Number of change requests sent so far.
    quint64 mutationCount() const { return m_mutationSeq; }
    // Whether a quantity change of the line waits for its timer.
    bool hasPendingQty(qint64 lineId) const;

signals:
    // Every held cart, server answers and local changes alike.
    void cartChanged();
    void digitalGoodsBlockedChanged();

private:
    // When a failed change reloads the cart: always, only when it was the newest
    // change (or the server said the cart had changed), or the caller does it.
    enum class FailureReload { always, whenNewest, byCaller };

    QCoro::Task<void> load(quint64 generation);
    using Send = std::function<QCoro::Task<Cart>()>;
    using Stale = std::function<bool()>;
    QCoro::Task<Cart> mutate(Send send, Stale stale, FailureReload reload);
    QCoro::Task<void> commitQty(qint64 lineId, int qty);
    QCoro::Task<void> reloadAfterFailedQty(qint64 lineId, int qty, quint64 sent);
    bool anyPendingQty() const;
    // Makes a server answer the state and publishes its count.
    void set(const Cart &cart);
    // Shows a local change (the badge is not moved; a running load stays running).
    void show(const Cart &cart);
    void publish(const Cart &cart);
    // Reloads in the background, ignoring the outcome.
    void startRefresh();
    void cancelTimers();
    void markBusy(qint64 lineId, bool busy);
    // Puts one removed line back into the cart shown now, when it is missing there.
    void restoreLine(const Cart &before, qint64 lineId);

    CartRepository *m_repository;
    CartCountController *m_badge;
    CartBusyItemsController *m_busy;
    Clock *m_clock;
    QHash<qint64, std::shared_ptr<ClockTimer>> m_lineTimers;
    QHash<qint64, int> m_inFlight; // quantity requests on their way, per line
    quint64 m_mutationSeq = 0;
    quint64 m_buildGeneration = 0;
    quint64 m_shownSerial = 0; // raised by every cart shown
    std::optional<Cart> m_confirmed; // the server's newest answer
    std::function<void(CartController *)> m_retry;
    AppEventBus *m_events = nullptr;
    std::function<bool()> m_digitalBlocked;
};

CartBusyItemsController *cartBusyItemsProvider(Scope &scope);
// The cart controller; it follows the session's status from the scope's session.
CartController *cartControllerProvider(Scope &scope);

// The line of a variant in the held cart (none while no cart is held or the variant
// is not among its lines), kept in step with every cart change.
class CartItemForVariant : public StateHolder<std::optional<CartItem>> {
    Q_OBJECT
public:
    CartItemForVariant(CartController *cart, qint64 variantId, QObject *parent = nullptr);
    qint64 variantId() const { return m_variantId; }

private:
    void recompute();
    CartController *m_cart;
    qint64 m_variantId;
};

CartItemForVariant *cartItemForVariantProvider(Scope &scope, qint64 variantId);

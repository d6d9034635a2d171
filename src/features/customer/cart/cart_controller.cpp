/*
 * Keeps the shown cart in step with server answers that may arrive out of order. Changes go
 * through mutate(), which numbers them and shows an answer only if no newer change was sent. Local
 * edits appear first through show(), while set() also records the cart as confirmed and moves the
 * badge. Quantity edits wait on a timer per line before commitQty() sends them and handles their
 * failure itself. rebuild() starts over under a new generation number. Coroutines that touch the
 * controller after a wait hold a QPointer to it, since it may be destroyed meanwhile.
 */
#include "features/customer/cart/cart_controller.h"

#include "core/api/api_exception.h"
#include "core/api/app_event_bus.h"
#include "core/async/clock.h"
#include "core/async/qml_promise.h"
#include "core/cart/badge_counters.h"
#include "core/scope/scope.h"
#include "features/customer/cart/cart_repository.h"
#include "core/auth/session_watch.h"
#include "core/config/app_config_controller.h"

#include <QDebug>
#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>
#include <algorithm>
#include <utility>

namespace {
// Taking the task by value keeps it alive in this coroutine until it ends, whatever the caller
// does with the result.
QCoro::Task<void> quietly(QCoro::Task<void> task)
{
    try {
        co_await task;
    } catch (...) {
    }
}

QCoro::Task<QVariant> cartVariant(QCoro::Task<Cart> task)
{
    co_return QVariant::fromValue(co_await task);
}

// A code that did not apply comes back inside a normal cart answer, so the reason is read from the
// cart's coupon and not from an exception.
QCoro::Task<QVariant> couponError(QCoro::Task<Cart> task)
{
    const Cart cart = co_await task;
    co_return cart.coupon ? cart.coupon->errorText() : QString();
}
} // namespace

// ---------------------------------------------------------------------------
// CartBusyItemsController

CartBusyItemsController::CartBusyItemsController(QObject *parent) : StateHolder<QSet<qint64>>({}, parent) {}

CartBusyItemsController *CartBusyItemsController::create(QQmlEngine *engine, QJSEngine *)
{
    auto *busy = cartBusyItemsProvider(*Scope::of(engine));
    // The scope keeps this object. Without the call the QML engine would take ownership of the
    // singleton and delete it with itself.
    QJSEngine::setObjectOwnership(busy, QJSEngine::CppOwnership);
    return busy;
}

void CartBusyItemsController::set(qint64 lineId, bool busy)
{
    QSet<qint64> next = state();
    if (busy)
        next.insert(lineId);
    else
        next.remove(lineId);
    setState(std::move(next));
}

QVariantList CartBusyItemsController::idList() const
{
    QVariantList ids;
    for (qint64 id : state())
        ids.append(id);
    return ids;
}

// ---------------------------------------------------------------------------
// CartController

CartController::CartController(CartRepository *repository, CartCountController *badge,
                               CartBusyItemsController *busy, Clock *clock, QObject *parent)
    : StateHolder<Loadable<Cart>>(Loadable<Cart>::reloading(Loadable<Cart>::data()), parent)
    , m_repository(repository)
    , m_badge(badge)
    , m_busy(busy)
    , m_clock(clock)
{
    connect(this, &StateHolderBase::stateChanged, this, &CartController::cartChanged);
    // The first load starts here, before the provider has set the event bus and the digital goods
    // policy, which is why both are tested before use.
    rebuild();
}

CartController::~CartController()
{
    // The timer callbacks hold a plain pointer to this controller, so none may fire after it is
    // gone.
    cancelTimers();
}

CartController *CartController::create(QQmlEngine *engine, QJSEngine *)
{
    auto *controller = cartControllerProvider(*Scope::of(engine));
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void CartController::rebuild()
{
    // A load started under generation 3 that ends after another rebuild has made it 4 drops both
    // its answer and its failure.
    const quint64 generation = ++m_buildGeneration;
    cancelTimers();
    m_retry = {}; // a failed change of the cart shown until now is not sent again
    setState(Loadable<Cart>::reloading(state()));
    load(generation);
}

QCoro::Task<void> CartController::load(quint64 generation)
{
    QPointer<CartController> self(this);
    try {
        Cart cart = co_await m_repository->get();
        if (!self || generation != m_buildGeneration)
            co_return;
        set(cart);
    } catch (...) {
        if (!self || generation != m_buildGeneration)
            co_return;
        qDebug().noquote() << "Cart: load failed (" + ApiException::wrap(std::current_exception()).toString() + ")";
        // The current state is passed along so that a cart already held stays available beside the
        // error.
        setState(Loadable<Cart>::error(std::current_exception(), QString(), state()));
    }
}

QCoro::Task<void> CartController::refresh()
{
    QPointer<CartController> self(this);
    try {
        Cart cart = co_await m_repository->get();
        if (self)
            set(cart);
    } catch (...) {
        if (!self)
            co_return;
        // With a cart on screen the failure only reaches the caller and the state is left alone;
        // only without one does it become the state.
        if (!state().hasValue())
            setState(Loadable<Cart>::error(std::current_exception(), QString(), state()));
        throw;
    }
}

void CartController::startRefresh()
{
    // The returned task can be dropped: a QCoro task starts at once and runs on without its
    // handle.
    quietly(refresh());
}

QCoro::Task<Cart> CartController::mutate(std::function<QCoro::Task<Cart>()> send, std::function<bool()> stale,
                                         FailureReload reload)
{
    // Numbers follow the order of sending, not of answering. If change 5 answers after change 6
    // was sent, its cart is not shown, and the answer to 6 is.
    const quint64 mine = ++m_mutationSeq;
    QPointer<CartController> self(this);
    try {
        Cart cart = co_await send();
        // Recorded even when the answer is not shown, because reloadAfterFailedQty() falls back to
        // the last cart the server gave.
        if (self)
            m_confirmed = cart;
        if (self && m_mutationSeq == mine && !(stale && stale()))
            set(cart);
        // The caller receives its answer even when a newer change kept it off the screen.
        co_return cart;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (self && reload != FailureReload::byCaller) {
            // An "invalid_state" answer means the shown cart no longer matches the
            // server's. When the newest change fails, the answers dropped in its
            // favour were never shown: reload in both cases.
            const bool invalidState = ApiException::wrap(error).code == QLatin1String("invalid_state");
            // If change 5 fails while 6 is under way, no reload is normally needed, as the answer
            // to 6 brings a whole cart.
            if (invalidState || reload == FailureReload::always || m_mutationSeq == mine)
                startRefresh();
        }
        std::rethrow_exception(error);
    }
}

void CartController::set(const Cart &cart)
{
    // Lets remove() see whether another cart was shown while its request was running.
    ++m_shownSerial;
    m_confirmed = cart;
    setState(Loadable<Cart>::data(cart));
    publish(cart);
}

void CartController::show(const Cart &cart)
{
    ++m_shownSerial;
    const Loadable<Cart> next = Loadable<Cart>::data(cart);
    setState(state().loading() ? Loadable<Cart>::reloading(next) : next);
}

void CartController::publish(const Cart &cart)
{
    // The count is taken now but delivered later, so the badge changes after the handlers of the
    // new state have run. With this object as context, a pending call is dropped if the controller
    // is destroyed.
    const int count = cart.count();
    QMetaObject::invokeMethod(
        this, [this, count] { m_badge->set(count); }, Qt::QueuedConnection);
}

QCoro::Task<Cart> CartController::add(qint64 variantId, int qty, bool exact, std::optional<qint64> listingVariantId)
{
    CartRepository *repository = m_repository;
    Send send = [repository, variantId, qty, exact, listingVariantId] {
        return repository->add(variantId, qty, exact, listingVariantId);
    };
    co_return co_await mutate(std::move(send), Stale(), FailureReload::whenNewest);
}

QCoro::Task<void> CartController::remove(qint64 lineId)
{
    // The snapshot is what a failed removal goes back to. With no cart held there is nothing to
    // hide or restore, but the request is still sent.
    const std::optional<Cart> snapshot = cart();
    if (snapshot) {
        QList<CartGroup> groups;
        for (const CartGroup &group : snapshot->groups) {
            QList<CartItem> kept;
            for (const CartItem &item : group.items)
                if (item.id != lineId)
                    kept.append(item);
            // Untouched groups are kept as they are, and a group that loses its last line
            // disappears with it.
            if (kept.size() == group.items.size())
                groups.append(group);
            else if (!kept.isEmpty())
                groups.append(group.copyWith(kept));
        }
        show(snapshot->copyWith(groups));
    }
    // Read after the local removal was shown, while the change number is read before mutate()
    // raises it. With 7 read here, the removal itself is 8; a number of 9 later on means something
    // newer was sent, and only the line is put back.
    const quint64 shownAfterRemoval = m_shownSerial;
    const quint64 sentBefore = m_mutationSeq;
    QPointer<CartController> self(this);
    CartRepository *repository = m_repository;
    try {
        Send send = [repository, lineId] { return repository->remove(lineId); };
        co_await mutate(std::move(send), Stale(), FailureReload::always);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (self && snapshot) {
            // Nothing shown or sent since: the cart exactly as it was. Otherwise only
            // this line comes back, into what is shown now (the reload started by the
            // failure brings the rest).
            if (m_shownSerial == shownAfterRemoval && m_mutationSeq == sentBefore + 1)
                set(*snapshot);
            else
                restoreLine(*snapshot, lineId);
        }
        std::rethrow_exception(error);
    }
}

void CartController::restoreLine(const Cart &before, qint64 lineId)
{
    const std::optional<Cart> now = cart();
    // The line may already be back through a reload, and a second copy must not be added.
    if (!now || now->item(lineId))
        return;
    for (qsizetype g = 0; g < before.groups.size(); ++g) {
        const CartGroup &group = before.groups.at(g);
        for (qsizetype i = 0; i < group.items.size(); ++i) {
            if (group.items.at(i).id != lineId)
                continue;
            QList<CartGroup> groups = now->groups;
            // Groups are matched by key because their positions may have changed since the
            // snapshot.
            auto same = std::find_if(groups.begin(), groups.end(),
                                     [&](const CartGroup &other) { return other.key == group.key; });
            if (same != groups.end()) {
                QList<CartItem> items = same->items;
                // The old position is capped by the present size: a line once at index 3 goes to
                // the end, index 2, of a group that now holds two lines.
                items.insert(std::min(i, items.size()), group.items.at(i));
                *same = same->copyWith(items);
            } else {
                // The group vanished with its last line, so it returns with this line alone and
                // not with everything the snapshot held in it.
                groups.insert(std::min(g, groups.size()), group.copyWith({group.items.at(i)}));
            }
            // Shown as a local change: the server has not confirmed this cart, so neither the
            // confirmed copy nor the badge may move.
            show(now->copyWith(groups));
            return;
        }
    }
}

void CartController::setQty(qint64 lineId, int qty)
{
    const std::optional<Cart> current = cart();
    if (!current)
        return;
    QList<CartGroup> groups = current->groups;
    for (CartGroup &group : groups) {
        auto line = std::find_if(group.items.cbegin(), group.items.cend(),
                                 [lineId](const CartItem &item) { return item.id == lineId; });
        if (line == group.items.cend())
            continue;
        QList<CartItem> items = group.items;
        // The iterator points into the group's own list, which stays unchanged until the edited
        // copy replaces it on the next step.
        items[line - group.items.cbegin()] = line->copyWith(qty);
        group = group.copyWith(items);
        break;
    }
    show(current->copyWith(groups));

    // Each line has its own timer, so editing one line does not delay another. Choosing 2, 3 and 4
    // in quick succession restarts the same timer and sends only 4.
    std::shared_ptr<ClockTimer> &timer = m_lineTimers[lineId];
    if (!timer)
        timer = std::shared_ptr<ClockTimer>(m_clock->createTimer());
    timer->start(std::chrono::milliseconds(qtyDelayMs), [this, lineId, qty] { commitQty(lineId, qty); });
}

bool CartController::hasPendingQty(qint64 lineId) const
{
    // value() gives a null pointer for a line that never had a timer, without adding an entry for
    // it.
    const auto timer = m_lineTimers.value(lineId);
    return timer && timer->isActive();
}

QCoro::Task<void> CartController::commitQty(qint64 lineId, int qty)
{
    QPointer<CartController> self(this);
    markBusy(lineId, true);
    CartRepository *repository = m_repository;
    // Must be read before mutate() is called; reloadAfterFailedQty() compares it later to learn
    // whether another change followed.
    const quint64 sent = m_mutationSeq + 1; // the number mutate gives this change
    std::exception_ptr failure;
    try {
        // An answer never overwrites a quantity chosen since: while a newer quantity
        // of the line waits for its timer, the answer is dropped.
        Send send = [repository, lineId, qty] { return repository->updateQty(lineId, qty); };
        // The plain pointer is sound here because mutate() asks this only after finding the
        // controller still alive.
        Stale stale = [this, lineId] { return hasPendingQty(lineId); };
        co_await mutate(std::move(send), std::move(stale), FailureReload::byCaller);
    } catch (...) {
        failure = std::current_exception();
        qDebug().noquote() << "Cart: qty update failed (" + ApiException::wrap(failure).toString() + ")";
    }
    // C++ allows no co_await inside a catch handler, so the failure is carried out of it. The line
    // stays marked busy until the reload has ended too.
    if (failure && self)
        co_await reloadAfterFailedQty(lineId, qty, sent);
    if (self)
        markBusy(lineId, false);
}

QCoro::Task<void> CartController::reloadAfterFailedQty(qint64 lineId, int qty, quint64 sent)
{
    QPointer<CartController> self(this);
    const quint64 generation = m_buildGeneration;
    bool reloaded = false;
    try {
        // The answers dropped in favour of this change were never shown: the server's
        // cart as it is now.
        Cart cart = co_await m_repository->get();
        if (self)
            set(cart);
        reloaded = true;
    } catch (...) {
        qDebug().noquote() << "Cart: reload after a failed change failed ("
                + ApiException::wrap(std::current_exception()).toString() + ")";
    }
    // After a rebuild the new load decides what is shown, so this older failure must not put a
    // cart back.
    if (reloaded || !self || generation != m_buildGeneration)
        co_return;
    // Neither the change nor the reload reached the server. Unless a newer change is
    // on its way (it decides what is shown), the cart goes back to what the server
    // last confirmed, so that no line shows a quantity its summary does not count.
    if (m_mutationSeq != sent || anyPendingQty())
        co_return;
    // Going through set() also brings the badge back to the confirmed count.
    if (m_confirmed)
        set(*m_confirmed);
    // Keeps only the line and the quantity. The retry runs through setQty(), so it shows the
    // quantity at once and waits for the timer again before sending.
    m_retry = [lineId, qty](CartController *cart) { cart->setQty(lineId, qty); };
    if (m_events)
        m_events->emitEvent(AppEventType::cartChangeFailed);
}

bool CartController::anyPendingQty() const
{
    for (const auto &timer : m_lineTimers)
        if (timer && timer->isActive())
            return true;
    return false;
}

void CartController::retryFailedChange()
{
    // Emptied before the call, so one failure is retried once: a second request finds nothing, and
    // a new failure can store its own retry.
    auto retry = std::exchange(m_retry, {});
    if (retry)
        retry(this);
}

void CartController::markBusy(qint64 lineId, bool busy)
{
    // Requests for the same line can overlap. The count then runs 1, 2, 1, 0, and the line is
    // marked busy at the first step and freed at the last, not when the earlier request ends. The
    // reference is not used after its entry is removed.
    int &running = m_inFlight[lineId];
    running += busy ? 1 : -1;
    if (running <= 0) {
        m_inFlight.remove(lineId);
        m_busy->set(lineId, false);
    } else if (busy && running == 1) {
        m_busy->set(lineId, true);
    }
}

void CartController::cancelTimers()
{
    // Stopped timers stay in the table, and the next quantity change of the line uses them again.
    for (const auto &timer : std::as_const(m_lineTimers))
        if (timer)
            timer->stop();
}

// Like the saved-line and coupon changes that follow, this shows nothing before the server
// answers, so a failure leaves no local edit to undo.
QCoro::Task<Cart> CartController::saveForLater(qint64 lineId)
{
    CartRepository *repository = m_repository;
    Send send = [repository, lineId] { return repository->saveForLater(lineId); };
    co_return co_await mutate(std::move(send), Stale(), FailureReload::whenNewest);
}

QCoro::Task<Cart> CartController::removeSaved(qint64 savedId)
{
    CartRepository *repository = m_repository;
    Send send = [repository, savedId] { return repository->removeSaved(savedId); };
    co_return co_await mutate(std::move(send), Stale(), FailureReload::whenNewest);
}

QCoro::Task<Cart> CartController::moveToCart(qint64 savedId)
{
    CartRepository *repository = m_repository;
    Send send = [repository, savedId] { return repository->moveToCart(savedId); };
    co_return co_await mutate(std::move(send), Stale(), FailureReload::whenNewest);
}

QCoro::Task<Cart> CartController::applyCoupon(QString code)
{
    CartRepository *repository = m_repository;
    // Named before the co_await: a capturing lambda made inside the co_await
    // expression is destroyed twice by GCC 12.
    Send send = [repository, code] { return repository->applyCoupon(code); };
    co_return co_await mutate(std::move(send), Stale(), FailureReload::whenNewest);
}

QCoro::Task<Cart> CartController::removeCoupon()
{
    CartRepository *repository = m_repository;
    Send send = [repository] { return repository->removeCoupon(); };
    co_return co_await mutate(std::move(send), Stale(), FailureReload::whenNewest);
}

// Using set() makes the empty cart the confirmed one as well, so a later fallback does not bring
// the ordered lines back.
void CartController::clearLocal()
{
    set(Cart::empty());
}

QVariantMap CartController::errorMap() const
{
    if (!state().hasError())
        return {};
    return QmlPromise::errorMap(state().error());
}

bool CartController::digitalGoodsBlocked() const
{
    // While no policy is set, nothing counts as blocked.
    return m_digitalBlocked && m_digitalBlocked();
}

QJSValue CartController::refreshCart()
{
    return QmlPromise::start(this, refresh());
}

QJSValue CartController::addToCart(qint64 variantId, int qty, bool exact, qint64 listingVariantId)
{
    // QML passes a plain number, so 0 or less stands for "no listing".
    return QmlPromise::start(this, cartVariant(add(variantId, qty, exact,
                                                   listingVariantId > 0 ? std::optional<qint64>(listingVariantId)
                                                                        : std::nullopt)));
}

QJSValue CartController::removeLine(qint64 lineId)
{
    return QmlPromise::start(this, remove(lineId));
}

QJSValue CartController::saveLineForLater(qint64 lineId)
{
    return QmlPromise::start(this, cartVariant(saveForLater(lineId)));
}

QJSValue CartController::removeSavedLine(qint64 savedId)
{
    return QmlPromise::start(this, cartVariant(removeSaved(savedId)));
}

QJSValue CartController::moveSavedToCart(qint64 savedId)
{
    return QmlPromise::start(this, cartVariant(moveToCart(savedId)));
}

QJSValue CartController::applyCouponCode(const QString &code)
{
    return QmlPromise::start(this, couponError(applyCoupon(code)));
}

QJSValue CartController::removeAppliedCoupon()
{
    return QmlPromise::start(this, cartVariant(removeCoupon()));
}

// ---------------------------------------------------------------------------
// Providers

CartBusyItemsController *cartBusyItemsProvider(Scope &scope)
{
    return scope.kept<CartBusyItemsController>(QStringLiteral("cartBusyItems"),
                                               [](Scope &) { return new CartBusyItemsController; });
}

CartController *cartControllerProvider(Scope &scope)
{
    return scope.kept<CartController>(QStringLiteral("cartController"), [](Scope &s) {
        auto *controller = new CartController(cartRepositoryProvider(s), cartCountProvider(s),
                                              cartBusyItemsProvider(s), clockProvider(s));
        // Any change of the session's status, and nothing else of the session, loads
        // the cart again under the new session.
        onSessionStatusChange(s, controller, [controller] { controller->rebuild(); });
        // The purchase policy follows the configuration the server sends.
        Scope *scope = &s;
        // The policy is asked at every read instead of being fixed at creation. The
        // configuration's signal, connected below, tells QML to read it again.
        controller->setDigitalGoodsPolicy([scope] { return digitalPurchaseBlockedProvider(*scope); });
        controller->setEventBus(appEventBusProvider(s));
        QObject::connect(appConfigProvider(s), &StateHolderBase::stateChanged, controller,
                         &CartController::digitalGoodsBlockedChanged);
        return controller;
    });
}

// ---------------------------------------------------------------------------
// CartItemForVariant

CartItemForVariant::CartItemForVariant(CartController *cart, qint64 variantId, QObject *parent)
    : StateHolder<std::optional<CartItem>>(std::nullopt, parent), m_cart(cart), m_variantId(variantId)
{
    connect(cart, &CartController::cartChanged, this, &CartItemForVariant::recompute);
    recompute();
}

void CartItemForVariant::recompute()
{
    const std::optional<Cart> cart = m_cart->cart();
    std::optional<CartItem> line = cart ? cart->itemForVariant(m_variantId) : std::nullopt;
    // Every cart change leads here, but a change to other lines leaves this one equal and notifies
    // nobody.
    if (line != state())
        setState(std::move(line));
}

CartItemForVariant *cartItemForVariantProvider(Scope &scope, qint64 variantId)
{
    // The variant id is part of the key, so different variants get separate holders, all following
    // the same cart controller.
    return scope.keptFamily<CartItemForVariant>(
        QStringLiteral("cartItemForVariant"), QString::number(variantId), [variantId](Scope &s, const QString &) {
            return new CartItemForVariant(cartControllerProvider(s), variantId);
        });
}

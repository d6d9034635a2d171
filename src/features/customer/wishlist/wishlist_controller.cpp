/*
 * Keeps three views of the wishlist in step: the set of wished ids, the list of cards and the
 * badge count. A toggle changes all three at once and then asks the server; settle() later works
 * out from that product's ledger whether the change stands or has to be undone. A full load or
 * refresh replaces all three from the server's list. Answers that arrive late are held off by a
 * generation number for lists, by the ledgers for toggles and by the touched ids for the id set.
 */
#include "features/customer/wishlist/wishlist_controller.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/auth/session_watch.h"
#include "core/cart/badge_counters.h"
#include "core/scope/scope.h"
#include "features/customer/catalog/catalog_variants.h"
#include "features/customer/catalog/product_card_variant.h"
#include "features/customer/wishlist/wishlist_repository.h"

#include <QDebug>
#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>
#include <algorithm>

namespace {

// Gives -1 when the id is absent; callers use the sign to tell whether the product is listed.
qsizetype indexOf(const QList<ProductCard> &cards, qint64 id)
{
    for (qsizetype i = 0; i < cards.size(); ++i)
        if (cards.at(i).id == id)
            return i;
    return -1;
}

QList<qint64> idsOf(const QList<ProductCard> &cards)
{
    QList<qint64> ids;
    ids.reserve(cards.size());
    for (const ProductCard &card : cards)
        ids.append(card.id);
    return ids;
}

// A toggle without a result, as when signed out, becomes a null value, so the QML caller can tell
// it from false. The task is taken by value so that it lives as long as this coroutine.
QCoro::Task<QVariant> toggleVariant(QCoro::Task<std::optional<bool>> task)
{
    const std::optional<bool> result = co_await task;
    co_return result ? QVariant(*result) : QVariant::fromValue(nullptr);
}
} // namespace

// ---------------------------------------------------------------------------
// WishlistIdsController

WishlistIdsController::WishlistIdsController(Scope *scope, QObject *parent)
    : StateHolder<QSet<qint64>>({}, parent), m_scope(scope)
{
    m_signedIn = isSignedIn(*scope);
    // The zero timer starts the load from the event loop, after the constructor has returned.
    if (m_signedIn)
        QTimer::singleShot(0, this, [this] { loadIds(); });
    onSessionStatusChange(*scope, this, [this] {
        // Only a guest loses the set; other status changes that are not a sign-in leave it alone.
        if (authStateProvider(*m_scope).isGuest()) {
            m_touched.clear();
            if (!state().isEmpty())
                setState({});
        }
        const bool signedIn = isSignedIn(*m_scope);
        // Loads on the change to signed in only, so repeated notifications of the same status
        // cause no further request.
        if (signedIn && !m_signedIn)
            QTimer::singleShot(0, this, [this] { loadIds(); });
        m_signedIn = signedIn;
    });
}

WishlistIdsController *WishlistIdsController::create(QQmlEngine *engine, QJSEngine *)
{
    auto *ids = wishlistIdsProvider(*Scope::of(engine));
    QJSEngine::setObjectOwnership(ids, QJSEngine::CppOwnership);
    return ids;
}

void WishlistIdsController::set(qint64 id, bool on)
{
    // Marks the id as changed locally, which keeps seedFromCards() and a late loadIds() answer
    // from overwriting it.
    m_touched.insert(id);
    QSet<qint64> next = state();
    if (on)
        next.insert(id);
    else
        next.remove(id);
    setState(std::move(next));
}

void WishlistIdsController::seed(const QList<qint64> &ids)
{
    // The given ids replace everything, local changes included, so the marks go too and later card
    // flags count again.
    m_touched.clear();
    setState(QSet<qint64>(ids.cbegin(), ids.cend()));
}

void WishlistIdsController::seedFromCards(const QList<ProductCard> &cards)
{
    QSet<qint64> next = state();
    for (const ProductCard &card : cards) {
        // A card that carries no flag says nothing about its product, and a touched id is newer
        // than the flag on a card fetched earlier.
        if (!card.wishlisted || m_touched.contains(card.id))
            continue;
        if (*card.wishlisted)
            next.insert(card.id);
        else
            next.remove(card.id);
    }
    // The comparison avoids a notification when the cards bring nothing new.
    if (next != state())
        setState(std::move(next));
}

void WishlistIdsController::seedFromCard(const QVariant &card)
{
    seedFromCards({productCardFromVariant(card)});
}

QVariantList WishlistIdsController::idList() const
{
    QVariantList ids;
    for (qint64 id : state())
        ids.append(id);
    return ids;
}

QCoro::Task<void> WishlistIdsController::loadIds()
{
    QPointer<WishlistIdsController> self(this);
    QList<qint64> server;
    try {
        server = co_await repository()->ids();
    } catch (...) {
        qDebug().noquote() << "Wishlist: ids load failed (" + ApiException::wrap(std::current_exception()).toString() + ")";
        co_return;
    }
    // The controller may be gone or the user signed out by the time the answer arrives.
    if (!self || !isSignedIn(*m_scope))
        co_return;
    QSet<qint64> next(server.cbegin(), server.cend());
    // Local changes win over the answer. With 1 and 2 from the server, 2 and 3 touched and only 3
    // in the current set, the result is 1 and 3.
    for (qint64 id : std::as_const(m_touched)) {
        if (state().contains(id))
            next.insert(id);
        else
            next.remove(id);
    }
    if (next != state())
        setState(std::move(next));
}

// ---------------------------------------------------------------------------
// WishlistController

WishlistController::WishlistController(Scope *scope, WishlistIdsController *ids,
                                       WishlistCountController *badge, QObject *parent)
    : StateHolder<Loadable<QList<ProductCard>>>(Loadable<QList<ProductCard>>::data(), parent)
    , m_scope(scope)
    , m_ids(ids)
    , m_badge(badge)
{
    m_signedIn = isSignedIn(*scope);
    onSessionStatusChange(*scope, this, [this] {
        const bool now = isSignedIn(*m_scope);
        // Status changes that leave the user signed in, or signed out, must not throw the list
        // away and load it again.
        if (now == m_signedIn)
            return;
        m_signedIn = now;
        emit sessionChanged();
        rebuild();
    });
    rebuild();
}

WishlistController *WishlistController::create(QQmlEngine *engine, QJSEngine *)
{
    auto *controller = wishlistControllerProvider(*Scope::of(engine));
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

bool WishlistController::signedIn() const
{
    return isSignedIn(*m_scope);
}

void WishlistController::rebuild()
{
    // Raising the generation makes loads and refreshes already under way drop their answers, and
    // clearing the ledgers makes settle() ignore toggles sent before.
    const quint64 generation = ++m_generation;
    m_ledgers.clear();
    if (!signedIn()) {
        // Signed out is a finished, empty list, neither loading nor an error.
        setState(Loadable<QList<ProductCard>>::data(QList<ProductCard>()));
        return;
    }
    setState(Loadable<QList<ProductCard>>::reloading(state()));
    load(generation);
}

QCoro::Task<void> WishlistController::load(quint64 generation)
{
    QPointer<WishlistController> self(this);
    try {
        QList<ProductCard> cards = co_await repository()->list();
        // Tested after the await, before any member is used: the controller may have been
        // destroyed or rebuilt meanwhile.
        if (!self || generation != m_generation)
            co_return;
        m_ids->seed(idsOf(cards));
        m_badge->set(int(cards.size()));
        setState(Loadable<QList<ProductCard>>::data(cards));
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        qDebug().noquote() << "Wishlist: load failed (" + ApiException::wrap(std::current_exception()).toString() + ")";
        // Hands over the present state along with the error, so cards already held are not simply
        // discarded.
        setState(Loadable<QList<ProductCard>>::error(std::current_exception(), QString(), state()));
    }
}

QCoro::Task<void> WishlistController::refresh()
{
    QPointer<WishlistController> self(this);
    // Reads the generation without raising it, so a rebuild overrules a refresh, but a refresh
    // does not cancel a load.
    const quint64 generation = m_generation;
    try {
        QList<ProductCard> cards = co_await repository()->list();
        if (!self || generation != m_generation)
            co_return;
        m_ids->seed(idsOf(cards));
        m_badge->set(int(cards.size()));
        setState(Loadable<QList<ProductCard>>::data(cards));
    } catch (...) {
        if (!self)
            co_return;
        // A list already on show stays as it is and only the caller learns of the failure; the
        // error enters the state when there is nothing to show.
        if (!state().hasValue())
            setState(Loadable<QList<ProductCard>>::error(std::current_exception(), QString(), state()));
        throw;
    }
}

void WishlistController::showList(QList<ProductCard> cards)
{
    const auto next = Loadable<QList<ProductCard>>::data(std::move(cards));
    // An edit made during a load keeps the loading mark, since the load itself has not finished.
    setState(state().loading() ? Loadable<QList<ProductCard>>::reloading(next) : next);
}

void WishlistController::showWishlisted(const ProductCard &card, bool on, int position, std::optional<qint64> after)
{
    const bool shown = m_ids->contains(card.id);
    m_ids->set(card.id, on);
    // The badge moves only if the id set really changes, so applying the same state twice does not
    // count twice.
    if (shown != on)
        m_badge->set(m_badge->count() + (on ? 1 : -1));
    QList<ProductCard> list = state().value().value_or(QList<ProductCard>());
    const qsizetype at = indexOf(list, card.id);
    if (on && at < 0) {
        // Back after the card it stood after, else where it stood.
        const qsizetype previous = after ? indexOf(list, *after) : -1;
        // If B is removed from A, B, C, position 1 and neighbour A are remembered. Should D have
        // been put first since, B returns after A: D, A, B, C. With A gone as well, the clamped
        // position gives D, B, C.
        list.insert(previous >= 0 ? previous + 1 : std::clamp<qsizetype>(position, 0, list.size()), card);
    }
    else if (!on && at >= 0)
        list.removeAt(at);
    else
        return;
    showList(std::move(list));
}

QCoro::Task<std::optional<bool>> WishlistController::toggle(ProductCard card)
{
    if (!signedIn())
        co_return std::nullopt;
    const qint64 id = card.id;
    // Taken from the id set and not from the list, because a product can be marked while the list
    // has not been loaded.
    const bool was = m_ids->contains(id);
    const bool now = !was;

    Ledger &ledger = m_ledgers[id];
    // The state to fall back on is recorded for the first of a run of toggles only; later ones
    // start from a value the server has not confirmed yet.
    if (ledger.pending.isEmpty()) {
        ledger.initial = was;
        ledger.accepted.reset();
    }
    const quint64 number = ++m_toggles;
    ledger.pending.insert(number, now);
    ledger.card = card;

    // At once: the heart, the badge and the list (an addition goes first).
    QList<ProductCard> list = state().value().value_or(QList<ProductCard>());
    const qsizetype at = indexOf(list, id);
    // The place is noted before the card leaves the list, for a removal that may have to be
    // undone. The first card has no neighbour, only position 0.
    if (!now && at >= 0) {
        ledger.position = int(at);
        ledger.after = at > 0 ? std::optional<qint64>(list.at(at - 1).id) : std::nullopt;
    }
    m_ids->set(id, now);
    m_badge->set(m_badge->count() + (now ? 1 : -1));
    // Removing before prepending keeps a product from being listed twice.
    if (at >= 0)
        list.removeAt(at);
    if (now)
        list.prepend(card);
    showList(std::move(list));

    QPointer<WishlistController> self(this);
    try {
        if (now)
            co_await repository()->add(id);
        else
            co_await repository()->remove(id);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (!self)
            co_return was;
        // The rollback comes before the rethrow, so the caller sees the error with the state
        // already corrected.
        settle(id, number, false);
        std::rethrow_exception(error);
    }
    // The ledger is looked up again in settle(), since a rebuild or clearAll() may have dropped it
    // during the await.
    if (self)
        settle(id, number, true);
    co_return now;
}

void WishlistController::settle(qint64 productId, quint64 number, bool accepted)
{
    auto it = m_ledgers.find(productId);
    if (it == m_ledgers.end() || !it->pending.contains(number))
        return; // the list was rebuilt or cleared meanwhile
    Ledger &ledger = *it;
    const bool wanted = ledger.pending.take(number);
    // Answers can arrive out of order, so an older acceptance never replaces a newer one.
    if (accepted && (!ledger.accepted || number > ledger.accepted->first))
        ledger.accepted = std::make_pair(number, wanted);
    // What the product shows: the newest toggle still on its way or accepted; the
    // state before all of them when none is left.
    quint64 newest = 0;
    bool on = ledger.initial;
    if (ledger.accepted) {
        newest = ledger.accepted->first;
        on = ledger.accepted->second;
    }
    // Say a product starts off, toggle 5 turns it on and toggle 6 off. When 5 is accepted, the
    // pending 6 is newer and it stays off; if 6 then fails, 5 is the newest left and the product
    // is shown again.
    for (auto p = ledger.pending.cbegin(); p != ledger.pending.cend(); ++p) {
        if (p.key() > newest) {
            newest = p.key();
            on = p.value();
        }
    }
    // Copied out because erasing the entry below ends the life of the ledger these values come
    // from.
    const ProductCard card = ledger.card;
    const int position = ledger.position;
    const std::optional<qint64> after = ledger.after;
    if (ledger.pending.isEmpty())
        m_ledgers.erase(it);
    if (m_ids->contains(productId) != on)
        showWishlisted(card, on, position, after);
}

QCoro::Task<void> WishlistController::remove(qint64 productId)
{
    const QList<ProductCard> list = state().value().value_or(QList<ProductCard>());
    const qsizetype at = indexOf(list, productId);
    if (at < 0)
        co_return;
    // Goes through toggle() with the full card, which is needed to put the product back if the
    // request fails. A product not in the list is left alone.
    co_await toggle(list.at(at));
}

QCoro::Task<void> WishlistController::clearAll()
{
    // Must be copied before the list is emptied, as it is the only source for the restore below.
    const QList<ProductCard> kept = state().value().value_or(QList<ProductCard>());
    // Toggles still on their way find no ledger when they settle, so they cannot bring a card back
    // or change the badge.
    m_ledgers.clear();
    showList({});
    m_ids->seed({});
    m_badge->set(0);
    QPointer<WishlistController> self(this);
    try {
        co_await repository()->clear();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (!self)
            co_return;
        // Back come the cleared cards; products added since stay first.
        QList<ProductCard> restored = state().value().value_or(QList<ProductCard>());
        // With A and B cleared and C added while waiting, a failure gives C, A, B; a card added
        // again meanwhile is not repeated.
        for (const ProductCard &card : kept)
            if (indexOf(restored, card.id) < 0)
                restored.append(card);
        showList(restored);
        m_ids->seed(idsOf(restored));
        m_badge->set(int(restored.size()));
        std::rethrow_exception(error);
    }
}

QVariantMap WishlistController::errorMap() const
{
    if (!state().hasError())
        return {};
    return QmlPromise::errorMap(state().error());
}

QVariantList WishlistController::cardList() const
{
    // While no list is held this gives an empty one, so QML needs no separate check.
    return productCardsToVariant(state().value().value_or(QList<ProductCard>()));
}

QVariantList WishlistController::tileList() const
{
    return CatalogVariants::cards(state().value().value_or(QList<ProductCard>()));
}

QJSValue WishlistController::toggleCard(const QVariant &card)
{
    return QmlPromise::start(this, toggleVariant(toggle(productCardFromVariant(card))));
}

QJSValue WishlistController::removeProduct(qint64 productId)
{
    return QmlPromise::start(this, remove(productId));
}

QJSValue WishlistController::clearWishlist()
{
    return QmlPromise::start(this, clearAll());
}

QJSValue WishlistController::refreshList()
{
    return QmlPromise::start(this, refresh());
}

// ---------------------------------------------------------------------------
// Providers

WishlistIdsController *wishlistIdsProvider(Scope &scope)
{
    return scope.kept<WishlistIdsController>(QStringLiteral("wishlistIds"), [](Scope &s) {
        return new WishlistIdsController(&s);
    });
}

WishlistController *wishlistControllerProvider(Scope &scope)
{
    return scope.kept<WishlistController>(QStringLiteral("wishlistController"), [](Scope &s) {
        // Takes the id set from the same scope, so the hearts and the list work on one shared set.
        return new WishlistController(&s, wishlistIdsProvider(s),
                                      wishlistCountProvider(s));
    });
}

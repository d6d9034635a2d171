#include "core/auth/auth_controller.h"

#include "core/api/api_exception.h"
#include "core/api/app_event_bus.h"
#include "core/async/clock.h"
#include "core/async/time_limit.h"
#include "core/auth/auth_repository.h"
#include "core/cache/disk_cache.h"
#include "core/cart/badge_counters.h"
#include "core/cart/cart_token_store.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"
#include "core/storage/token_store.h"
#include "features/seller/products/editor/product_drafts.h"

#include <QCoroSignal>
#include <QDebug>
#include <QJSEngine>
#include <QQmlEngine>
#include <QTimer>

namespace {
const QString kSellerModeKey = QStringLiteral("seller_mode");

std::optional<qint64> userIdOf(const AuthState &state)
{
    if (state.user)
        return state.user->id;
    return std::nullopt;
}
} // namespace

AuthController::AuthController(Scope &scope, QObject *parent)
    : StateHolder<AuthState>(AuthState::starting(), parent)
    , m_scope(scope)
    , m_tokens(tokenStoreProvider(scope))
    , m_cache(diskCacheProvider(scope))
    , m_repository(authRepositoryProvider(scope))
    , m_bus(appEventBusProvider(scope))
    , m_clock(clockProvider(scope))
{
    // Whoever clears the tokens (sign-out, a refused refresh, a 401 seen by the API
    // client), the cached profile of that session goes with them.
    connect(m_tokens, &TokenStore::tokensChanged, this, &AuthController::onTokensChanged);
}

AuthController::~AuthController()
{
    disconnect(m_busConnection);
}

AuthController *AuthController::create(QQmlEngine *engine, QJSEngine *)
{
    auto *controller = authControllerProvider(*Scope::of(engine));
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void AuthController::start()
{
    if (m_started)
        return;
    m_started = true;
    build();
}

QCoro::Task<void> AuthController::whenBuilt()
{
    if (!m_built)
        co_await qCoro(this, &AuthController::builtChanged);
}

void AuthController::setBuilt()
{
    if (m_built)
        return;
    m_built = true;
    emit builtChanged();
}

void AuthController::onTokensChanged()
{
    if (m_tokens && m_cache && !m_tokens->hasTokens() && m_tokens->isLoaded())
        m_cache->removeNow(cacheKey());
}

void AuthController::seedCounters(const UserCounts &counts)
{
    // Never inside this holder's own update: the counters change in a later turn.
    QPointer<AuthController> self(this);
    QTimer::singleShot(0, this, [self, counts] {
        if (!self)
            return;
        cartCountProvider(self->m_scope)->set(int(counts.cart));
        wishlistCountProvider(self->m_scope)->set(int(counts.wishlist));
        unreadNotificationsProvider(self->m_scope)->set(int(counts.unreadNotifications));
    });
}

QCoro::Task<void> AuthController::build()
{
    QPointer<AuthController> self(this);
    if (m_bus) {
        disconnect(m_busConnection);
        m_busConnection = connect(m_bus, &AppEventBus::event, this, [this](AppEvent event) {
            if (event.type == AppEventType::sessionExpired)
                becomeGuest(); // runs on by itself
        });
    }
    const quint64 session = m_session;
    co_await m_tokens->load();
    if (!self)
        co_return;
    if (session != m_session) { // a sign-in or sign-out overtook the start-up
        setBuilt();
        co_return;
    }
    if (!m_tokens->hasTokens()) {
        setState(AuthState::guest());
        setBuilt();
        co_return;
    }
    const std::optional<AuthState> cached = co_await cachedProfile(std::nullopt);
    if (!self)
        co_return;
    if (session != m_session) {
        setBuilt();
        co_return;
    }
    if (cached && cached->user) {
        seedCounters(cached->counts);
        setState(*cached);
        setBuilt();
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->refreshMe();
        });
        co_return;
    }
    const AuthState loaded = co_await loadProfile(std::nullopt);
    if (!self)
        co_return;
    if (session == m_session)
        setState(loaded);
    setBuilt();
}

QCoro::Task<std::optional<AuthState>> AuthController::cachedProfile(std::optional<qint64> sameUserAs)
{
    QPointer<AuthController> self(this);
    if (!m_cache)
        co_return std::nullopt;
    const std::optional<JsonValue> cached = co_await m_cache->readMap(cacheKey());
    if (!self || !cached)
        co_return std::nullopt;
    AuthState state = AuthState::fromMe(*cached, true);
    // The cached profile stands in only for the user it belongs to.
    if (sameUserAs && (!state.user || state.user->id != *sameUserAs))
        co_return std::nullopt;
    co_return state;
}

QCoro::Task<AuthState> AuthController::loadProfile(std::optional<qint64> currentUserId)
{
    QPointer<AuthController> self(this);
    std::optional<ApiException> failure;
    bool apiFailure = false;
    try {
        const JsonValue data = co_await m_repository->me();
        if (!self)
            co_return AuthState::guest();
        const AuthState fresh = AuthState::fromMe(data);
        // An answer without its user ({"data":{}}, a user with no id) is unreadable:
        // it is not kept, and the cached profile stands in as for any failure.
        if (!fresh.user || fresh.user->id <= 0)
            throw ApiException(QStringLiteral("parse"), ApiErrorTexts::unreadableAnswer());
        if (m_cache)
            co_await m_cache->write(cacheKey(), fresh.toMeJson());
        if (!self)
            co_return fresh;
        seedCounters(fresh.counts);
        co_return fresh;
    } catch (const ApiException &e) {
        failure = e;
        apiFailure = true;
    } catch (const std::exception &e) {
        qDebug().noquote() << "AuthController: /me failed:" << e.what();
    } catch (...) {
        qDebug().noquote() << "AuthController: /me failed: unknown error";
    }
    if (!self)
        co_return AuthState::guest();
    if (apiFailure && failure->isAuth()) {
        co_await m_tokens->clear();
        if (self && m_cache)
            co_await m_cache->remove(cacheKey());
        co_return AuthState::guest();
    }
    bool seed = false;
    if (apiFailure && !failure->isUpdateRequired()) {
        qDebug().noquote() << QStringLiteral("AuthController: /me failed (%1 %2): %3")
                                  .arg(failure->statusCode ? QString::number(*failure->statusCode)
                                                           : QStringLiteral("null"),
                                       failure->code, failure->message);
        seed = true;
    }
    const std::optional<AuthState> cached = co_await cachedProfile(currentUserId);
    if (!self)
        co_return AuthState::profileLess();
    if (!cached)
        co_return AuthState::profileLess();
    if (seed)
        seedCounters(cached->counts);
    co_return *cached;
}

QCoro::Task<void> AuthController::refreshMe()
{
    QPointer<AuthController> self(this);
    if (!m_tokens->hasTokens()) {
        setState(AuthState::guest());
        co_return;
    }
    const quint64 session = m_session;
    AuthState next = co_await loadProfile(userIdOf(state()));
    if (!self || session != m_session)
        co_return;
    const AuthState &current = state();
    if (next.isAuthenticated() && next.fromCache && current.isAuthenticated() && current.user) {
        const bool lostUser = !next.user;
        const bool lostSeller = current.roles.seller && !next.roles.seller;
        if (lostUser || lostSeller)
            next = current.withFromCache(true);
    }
    setState(next);
}

QCoro::Task<void> AuthController::applyTokenResponse(TokenResponse response)
{
    QPointer<AuthController> self(this);
    if (!response.tokens)
        co_return;
    const quint64 session = ++m_session;
    // A new session starts without the cached profile of any earlier one.
    if (m_cache)
        co_await m_cache->remove(cacheKey());
    if (!self)
        co_return;
    // The tokens are held at once; the keychain (which may ask for a password) is
    // written only after the session is applied, and nobody waits for it.
    m_tokens->hold(*response.tokens);
    if (response.cartToken && !response.cartToken->isEmpty())
        co_await cartTokenStoreProvider(m_scope)->set(*response.cartToken);
    if (!self || session != m_session)
        co_return;

    AuthState next;
    next.status = AuthStatus::authenticated;
    next.user = response.user;
    next.roles = response.roles.value_or(Roles{});
    next.mfaPassed = response.tokens->mfaPassed;
    next.fromCache = !response.roles;
    setState(next);
    setBuilt();
    rememberSession(session); // runs on by itself

    if (response.user && response.roles) {
        if (m_cache)
            co_await m_cache->write(cacheKey(), next.toMeJson());
        if (self && session == m_session)
            refreshMe(); // runs on by itself
        co_return;
    }
    const bool inTime = co_await finishesWithin(refreshMe(), m_profileWait, m_clock);
    if (!inTime)
        qDebug("AuthController: /me is slow; continuing with the token response.");
}

QCoro::Task<void> AuthController::rememberSession(quint64 session)
{
    QPointer<AuthController> self(this);
    QCoro::Task<bool> write = m_tokens->persist();
    std::optional<bool> stored;
    try {
        stored = co_await resultWithin<bool>(std::move(write), m_keychainWait, m_clock);
    } catch (const std::exception &e) {
        qDebug().noquote() << "AuthController: keychain write failed (" << e.what() << ")";
    }
    if (!self || session != m_session || !state().isAuthenticated())
        co_return;
    if (stored && *stored)
        co_return;
    if (!stored)
        qDebug("AuthController: the keychain did not answer in time; the session is held in memory only.");
    if (m_bus)
        m_bus->emitEvent(AppEventType::sessionNotRemembered);
}

void AuthController::updateUser(const User &user)
{
    if (!state().isAuthenticated())
        return;
    setState(state().withUser(user));
}

QCoro::Task<void> AuthController::markMfaPassed()
{
    QPointer<AuthController> self(this);
    co_await m_tokens->setMfaPassed();
    if (!self || state().isUnknown())
        co_return;
    setState(state().withMfaPassed(true));
}

QCoro::Task<void> AuthController::logout()
{
    QPointer<AuthController> self(this);
    try {
        co_await m_repository->logout();
    } catch (const ApiException &e) {
        qDebug().noquote() << "AuthController: logout call failed (" + e.toString() + ")";
    } catch (const std::exception &e) {
        qDebug().noquote() << "AuthController: logout call failed (" << e.what() << ")";
    }
    if (!self)
        co_return;
    co_await cartTokenStoreProvider(m_scope)->clear();
    if (!self)
        co_return;
    cartCountProvider(m_scope)->reset();
    prefsProvider(m_scope)->remove(kSellerModeKey);
    // The product editor's drafts belong to the account that wrote them.
    ProductDraftStore::removeAll(prefsProvider(m_scope));
    co_await becomeGuest();
}

void AuthController::signOut()
{
    logout(); // runs on by itself
}

QCoro::Task<void> AuthController::becomeGuest()
{
    QPointer<AuthController> self(this);
    ++m_session;
    co_await m_tokens->clear();
    if (!self)
        co_return;
    if (m_cache)
        co_await m_cache->remove(cacheKey());
    if (!self)
        co_return;
    wishlistCountProvider(m_scope)->reset();
    unreadNotificationsProvider(m_scope)->reset();
    setState(AuthState::guest());
    setBuilt();
}

AuthController *authControllerProvider(Scope &scope)
{
    bool made = false;
    auto *controller = scope.kept<AuthController>(QStringLiteral("authController"), [&made](Scope &s) {
        made = true;
        return new AuthController(s);
    });
    if (made)
        controller->start();
    return controller;
}

AuthState authStateProvider(Scope &scope)
{
    return authControllerProvider(scope)->state();
}

std::optional<User> currentUserProvider(Scope &scope)
{
    return authControllerProvider(scope)->state().user;
}

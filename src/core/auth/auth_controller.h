#pragma once
#include "core/async/state_holder.h"
#include "core/auth/auth_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <optional>

class AppEventBus;
class AuthRepository;
class CartTokenStore;
class Clock;
class DiskCache;
class QJSEngine;
class QQmlEngine;
class Scope;
class TokenStore;
struct TokenResponse;

// Owns the session for the whole run: decides at start-up whether the user is a
// guest or signed in, loads and caches the profile ("/me", cached as "cache_me"),
// seeds the badge counters from it, applies a successful sign-in and signs out.
// It is the only writer of the session state. Its state is the starting (unknown)
// state until start-up has decided, then guest or authenticated.
//
// Sound forms kept here: every path that clears the tokens also removes the cached
// profile, a new sign-in never inherits the cached profile of an earlier session,
// and the cached profile stands in for a failed "/me" only for the same user.
class AuthController : public StateHolder<AuthState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AuthState session READ state NOTIFY stateChanged)
    Q_PROPERTY(bool built READ isBuilt NOTIFY builtChanged)
public:
    explicit AuthController(Scope &scope, QObject *parent = nullptr);
    ~AuthController() override;

    static AuthController *create(QQmlEngine *engine, QJSEngine *);

    static QString cacheKey() { return QStringLiteral("cache_me"); }

    // Start-up: runs once; the provider calls it.
    void start();
    bool isBuilt() const { return m_built; }
    // Waits until start-up has decided (at once when it has).
    QCoro::Task<void> whenBuilt();

    // Reloads the profile when tokens are held, else becomes the guest.
    QCoro::Task<void> refreshMe();
    // Makes a successful sign-in the current session. Passes on only a failure of
    // the profile reload that is not the time limit.
    QCoro::Task<void> applyTokenResponse(TokenResponse response);
    // Replaces the user of an authenticated state; nothing otherwise.
    void updateUser(const User &user);
    QCoro::Task<void> markMfaPassed();
    // Signs out on the server (a failure is only logged) and locally.
    QCoro::Task<void> logout();
    Q_INVOKABLE void signOut();

    // How long a sign-in without a complete profile waits for "/me" (8 s).
    void setProfileWaitLimit(std::chrono::milliseconds limit) { m_profileWait = limit; }
    // How long the keychain may take to store a new session's tokens (30 s). When it
    // fails, its prompt is cancelled or it does not answer in time, the event
    // "session not remembered" tells the user that the session lasts only until the
    // program ends.
    void setKeychainWaitLimit(std::chrono::milliseconds limit) { m_keychainWait = limit; }

signals:
    void builtChanged();

private:
    QCoro::Task<void> build();
    QCoro::Task<AuthState> loadProfile(std::optional<qint64> currentUserId);
    QCoro::Task<std::optional<AuthState>> cachedProfile(std::optional<qint64> sameUserAs);
    QCoro::Task<void> becomeGuest();
    QCoro::Task<void> rememberSession(quint64 session);
    void onTokensChanged();
    void seedCounters(const UserCounts &counts);
    void setBuilt();

    Scope &m_scope;
    QPointer<TokenStore> m_tokens;
    QPointer<DiskCache> m_cache;
    QPointer<AuthRepository> m_repository;
    QPointer<AppEventBus> m_bus;
    QPointer<Clock> m_clock;
    QMetaObject::Connection m_busConnection;
    bool m_started = false;
    bool m_built = false;
    // Bumped by every change of session (sign-in, sign-out, expiry): profile loads
    // that began under an earlier session are dropped.
    quint64 m_session = 0;
    std::chrono::milliseconds m_profileWait{8000};
    std::chrono::milliseconds m_keychainWait{30000};
};

// Kept for the application's life; created (and started) on first read.
AuthController *authControllerProvider(Scope &scope);
// The session: the controller's state (the starting, unknown state until start-up
// has decided). Watch authControllerProvider(scope)'s stateChanged for changes.
AuthState authStateProvider(Scope &scope);
// The signed-in user; none for guests, while loading and without a profile.
std::optional<User> currentUserProvider(Scope &scope);

#pragma once
#include "core/storage/auth_tokens.h"

#include <QCoroTask>
#include <QObject>
#include <optional>

class Preferences;
class Scope;
class SecureStorageService;

// Holds the session's tokens in memory and persists them as one JSON text in the
// system keychain under "auth_tokens_v1". When the keychain fails, the tokens stay
// in memory only for the rest of the run (they are never written in the clear); a
// "tokens_fallback" preference left by an earlier version is still read once and
// removed by the next save or clear.
class TokenStore : public QObject {
    Q_OBJECT
public:
    // A null secure storage counts as a failed one.
    TokenStore(Preferences *preferences, SecureStorageService *secure, QObject *parent = nullptr);

    static QString secureItemKey() { return QStringLiteral("auth_tokens_v1"); }
    static QString fallbackKey() { return QStringLiteral("tokens_fallback"); }

    // Reads storage once per run; later calls give the current tokens at once.
    QCoro::Task<std::optional<AuthTokens>> load();
    // Holds the tokens and writes them to the keychain; true when they were stored
    // there (false: memory only for this run).
    QCoro::Task<bool> save(AuthTokens tokens);
    // Holds the tokens in memory at once, without touching the keychain.
    void hold(AuthTokens tokens);
    // Writes the tokens held now to the keychain (which may ask the user first); true
    // when they were stored. When the session ended meanwhile, what was written is
    // removed again.
    QCoro::Task<bool> persist();
    QCoro::Task<void> clear();
    // Saves a copy of the held tokens with the second-factor flag set; nothing without tokens.
    QCoro::Task<void> setMfaPassed();

    // The current tokens (read on every request).
    const std::optional<AuthTokens> &tokens() const { return m_tokens; }
    bool hasTokens() const { return m_tokens && m_tokens->isValid(); }
    bool isLoaded() const { return m_loaded; }
    bool secureStoreFailed() const { return m_secureFailed; }
    // Counts the sessions ended (every clear): work that began under one session
    // compares it afterwards and stores nothing for a session that has ended.
    quint64 endedSessions() const { return m_endedSessions; }

signals:
    void tokensChanged();

private:
    void setTokens(std::optional<AuthTokens> tokens);
    bool removeFallback();

    Preferences *m_prefs;
    SecureStorageService *m_secure;
    std::optional<AuthTokens> m_tokens;
    bool m_loaded = false;
    bool m_secureFailed = false;
    quint64 m_endedSessions = 0;
    quint64 m_generation = 0; // raised by every hold and clear
};

TokenStore *tokenStoreProvider(Scope &scope);

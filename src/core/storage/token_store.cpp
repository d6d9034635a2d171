/*
 * Keeps the session's tokens in memory and mirrors them to the secure storage as JSON text. Memory
 * is changed first and the storage call is awaited afterwards, so other calls can run in between.
 * For that reason each coroutine checks after waiting that the store still exists, and m_loaded
 * and m_generation show load and persist what happened meanwhile. Changes to the tokens go through
 * setTokens, which announces them.
 */
#include "core/storage/token_store.h"

#include "core/async/shared_pending.h"
#include "core/platform/platform_registry.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"

#include <QDebug>
#include <QPointer>

namespace {
// Gives none for anything but a text that Qt can read as an ISO time.
std::optional<QDateTime> isoTime(const JsonValue &value)
{
    if (!value.is_string())
        return std::nullopt;
    QString text = Json::textOf(value).trimmed();
    // A space between date and time is accepted: "2030-01-02 03:04:05Z" is read as
    // "2030-01-02T03:04:05Z".
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toUTC();
}

// A missing time becomes JSON null, which isoTime reads back as none.
JsonValue isoText(const std::optional<QDateTime> &time)
{
    if (!time)
        return nullptr;
    return time->toUTC().toString(Qt::ISODateWithMs).toStdString();
}

using SecureResult = SecureStorageService::Result;
enum class SecureOp { read, write, remove };

// One call of the callback-based secure storage, awaited. A service that goes away
// before answering counts as a failure.
QCoro::Task<SecureResult> secureCall(QPointer<SecureStorageService> service, SecureOp op, QString key,
                                     QByteArray value)
{
    // Shared with the callbacks, so an answer that comes late still finds its state alive.
    struct State {
        PendingSignal signal;
        bool done = false;
        SecureResult result;
    };
    auto state = std::make_shared<State>();
    auto finish = [state](SecureResult r) {
        // The first answer wins. The service being destroyed after it has answered changes
        // nothing.
        if (state->done)
            return;
        state->result = std::move(r);
        state->done = true;
        emit state->signal.finished();
    };
    if (!service) {
        co_return SecureResult{SecureStorageService::Status::Unavailable, {}, QStringLiteral("no secure storage")};
    }
    QObject::connect(service.data(), &QObject::destroyed, &state->signal, [finish] {
        finish(SecureResult{SecureStorageService::Status::Failed, {}, QStringLiteral("secure storage went away")});
    });
    switch (op) {
    case SecureOp::read: service->read(key, finish); break;
    case SecureOp::write: service->write(key, value, finish); break;
    case SecureOp::remove: service->remove(key, finish); break;
    }
    // The service may answer inside the call itself. The signal has then already been emitted, and
    // waiting for it now would never end.
    if (!state->done)
        co_await qCoro(&state->signal, &PendingSignal::finished);
    co_return state->result;
}

QString describe(const SecureResult &r)
{
    return r.error.isEmpty() ? QStringLiteral("status %1").arg(int(r.status)) : r.error;
}
} // namespace

AuthTokens AuthTokens::fromJson(const JsonValue &json)
{
    AuthTokens t;
    t.accessToken = Json::string(Json::at(json, "access_token"));
    t.refreshToken = Json::string(Json::at(json, "refresh_token"));
    t.accessExpiresAt = isoTime(Json::at(json, "access_expires_at"));
    t.refreshExpiresAt = isoTime(Json::at(json, "refresh_expires_at"));
    const JsonValue &mfa = Json::at(json, "mfa_passed");
    t.mfaPassed = mfa.is_boolean() && mfa.get<bool>();
    return t;
}

JsonValue AuthTokens::toJson() const
{
    JsonValue out = JsonValue::object();
    out["access_token"] = accessToken.toStdString();
    out["refresh_token"] = refreshToken.toStdString();
    out["access_expires_at"] = isoText(accessExpiresAt);
    out["refresh_expires_at"] = isoText(refreshExpiresAt);
    out["mfa_passed"] = mfaPassed;
    return out;
}

TokenStore::TokenStore(Preferences *preferences, SecureStorageService *secure, QObject *parent)
    : QObject(parent), m_prefs(preferences), m_secure(secure)
{
}

void TokenStore::setTokens(std::optional<AuthTokens> tokens)
{
    // Compared before the move empties the argument. Setting equal tokens again emits nothing, and
    // listeners find the new value already in place.
    const bool changed = tokens != m_tokens;
    m_tokens = std::move(tokens);
    if (changed)
        emit tokensChanged();
}

// True when no fallback is left, also without preferences; false when the preferences file could
// not be rewritten.
bool TokenStore::removeFallback()
{
    return m_prefs ? m_prefs->remove(fallbackKey()) : true;
}

// Asks the keychain first and the fallback preference second, then marks the store as loaded
// whatever was found, so an empty result is not looked up again.
QCoro::Task<std::optional<AuthTokens>> TokenStore::load()
{
    if (m_loaded)
        co_return std::optional<AuthTokens>(m_tokens); // a copy: co_return of an lvalue moves from it
    // The store may be deleted while the keychain is busy; after each wait no member may be
    // touched until this is checked.
    QPointer<TokenStore> self(this);
    QString text;
    if (!m_secureFailed) {
        QByteArray noValue;
        const SecureResult r = co_await secureCall(m_secure, SecureOp::read, secureItemKey(), std::move(noValue));
        if (!self)
            co_return std::nullopt;
        if (r.status == SecureStorageService::Status::Ok) {
            // NotFound is an ordinary answer, as before the first sign-in, and does not mark the
            // keychain as failed.
            text = QString::fromUtf8(r.value);
        } else if (r.status != SecureStorageService::Status::NotFound) {
            qDebug().noquote() << "TokenStore: secure storage unavailable (" + describe(r) + ")";
            m_secureFailed = true;
        }
    }
    if (m_loaded) // a save or clear happened while the keychain was read
        co_return std::optional<AuthTokens>(m_tokens);
    // Reached with an empty text after NotFound, after a failure, or when the keychain was
    // skipped.
    if (text.isEmpty() && m_prefs)
        text = m_prefs->getString(fallbackKey()).value_or(QString());

    std::optional<AuthTokens> tokens;
    if (!text.isEmpty()) {
        if (const auto parsed = Json::parse(text.toUtf8()); parsed && parsed->is_object()) {
            AuthTokens t = AuthTokens::fromJson(*parsed);
            // Half a pair is dropped: an access token without a refresh token loads as no tokens.
            if (t.isValid())
                tokens = std::move(t);
        }
    }
    m_loaded = true;
    setTokens(std::move(tokens));
    co_return std::optional<AuthTokens>(m_tokens);
}

// Marking the store as loaded keeps a load still waiting for the keychain from replacing these
// tokens with older ones. The raised generation tells a running persist that its tokens are no
// longer current.
void TokenStore::hold(AuthTokens tokens)
{
    m_loaded = true;
    ++m_generation;
    setTokens(std::move(tokens));
}

// The tokens are current in memory before the keychain is asked, so requests can use them while
// the user answers a prompt.
QCoro::Task<bool> TokenStore::save(AuthTokens tokens)
{
    hold(std::move(tokens));
    co_return co_await persist();
}

QCoro::Task<bool> TokenStore::persist()
{
    QPointer<TokenStore> self(this);
    if (!m_tokens)
        co_return false;
    // Generation and text are taken together before the wait, since m_tokens may change during it.
    const quint64 generation = m_generation;
    const QByteArray text = Json::dump(m_tokens->toJson());
    if (!m_secureFailed) {
        const SecureResult r = co_await secureCall(m_secure, SecureOp::write, secureItemKey(), text);
        if (!self)
            co_return false;
        // Both tests matter. If a write starts at generation 4 and clear raises it to 5, no tokens
        // are held and the item is removed. If a hold raised it to 5 instead, tokens are held and
        // the item is left alone, because a session is still open.
        if (r.status == SecureStorageService::Status::Ok && generation != m_generation && !m_tokens) {
            // The session ended while the keychain was busy (a password prompt): the
            // tokens just written must not outlive it.
            QByteArray noValue;
            const SecureResult removed = co_await secureCall(m_secure, SecureOp::remove, secureItemKey(), std::move(noValue));
            if (self && removed.status != SecureStorageService::Status::Ok
                && removed.status != SecureStorageService::Status::NotFound)
                qDebug().noquote() << "TokenStore: secure removal failed (" + describe(removed) + ")";
            co_return false;
        }
        if (r.status == SecureStorageService::Status::Ok) {
            // The write counts as stored only once the old fallback is gone too.
            if (removeFallback())
                co_return true;
            qDebug().noquote() << "TokenStore: secure write failed (the old fallback could not be removed)";
        } else {
            qDebug().noquote() << "TokenStore: secure write failed (" + describe(r) + ")";
        }
        m_secureFailed = true;
    }
    // Memory only for the rest of the run; never written in the clear.
    removeFallback();
    co_return false;
}

// Memory and counters change before the wait: readers see the session ended at once, a waiting
// load will not bring the tokens back, and a waiting persist notices the change. NotFound is as
// good as removed here.
QCoro::Task<void> TokenStore::clear()
{
    QPointer<TokenStore> self(this);
    m_loaded = true;
    ++m_endedSessions;
    ++m_generation;
    setTokens(std::nullopt);
    if (!m_secureFailed) {
        QByteArray noValue;
        const SecureResult r = co_await secureCall(m_secure, SecureOp::remove, secureItemKey(), std::move(noValue));
        if (!self)
            co_return;
        if (r.status != SecureStorageService::Status::Ok && r.status != SecureStorageService::Status::NotFound)
            m_secureFailed = true;
    }
    removeFallback();
}

QCoro::Task<void> TokenStore::setMfaPassed()
{
    if (!m_tokens)
        co_return;
    // Going through save raises the generation and announces the change like any new tokens.
    co_await save(m_tokens->copyWith(true));
}

// Built on the first request. Without a platform the storage is null, which secureCall answers
// with Unavailable.
TokenStore *tokenStoreProvider(Scope &scope)
{
    return scope.kept<TokenStore>(QStringLiteral("tokenStore"), [](Scope &s) {
        SecureStorageService *secure = s.platform() ? s.platform()->secureStorage() : nullptr;
        return new TokenStore(prefsProvider(s), secure);
    });
}

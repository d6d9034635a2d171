/*
 * Holds the guest cart's token in memory and mirrors it to the preferences, which are read only on
 * construction. The task-returning calls wrap the immediate ones. With null preferences the token
 * lives in memory only.
 */
#include "core/cart/cart_token_store.h"

#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"

CartTokenStore::CartTokenStore(Preferences *preferences, QObject *parent)
    : QObject(parent), m_prefs(preferences)
{
    if (m_prefs) {
        // An empty stored string counts as no token, so m_token never holds empty text.
        if (auto stored = m_prefs->getString(preferenceKey()); stored && !stored->isEmpty())
            m_token = *stored;
    }
}

bool CartTokenStore::setNow(const QString &token)
{
    if (token.isEmpty() || m_token == token)
        return false;
    // Assigned before the signal, so that slots reading token() get the new value.
    m_token = token;
    emit tokenChanged();
    if (m_prefs)
        m_prefs->setString(preferenceKey(), token);
    return true;
}

void CartTokenStore::clearNow()
{
    const bool had = m_token.has_value();
    m_token.reset();
    if (had)
        emit tokenChanged();
    // Removed even when no token was held in memory; only the signal depends on that.
    if (m_prefs)
        m_prefs->remove(preferenceKey());
}

QCoro::Task<void> CartTokenStore::set(QString token)
{
    setNow(token);
    co_return;
}

QCoro::Task<void> CartTokenStore::clear()
{
    clearNow();
    co_return;
}

CartTokenStore *cartTokenStoreProvider(Scope &scope)
{
    return scope.kept<CartTokenStore>(QStringLiteral("cartTokenStore"),
                                      [](Scope &s) { return new CartTokenStore(prefsProvider(s)); });
}

#pragma once
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

class Preferences;
class Scope;

// The guest cart's token: handed out by the server in the meta data of its answers,
// sent back on every request, kept across runs in the preference "cart_token".
class CartTokenStore : public QObject {
    Q_OBJECT
public:
    // Reads the stored token once.
    explicit CartTokenStore(Preferences *preferences, QObject *parent = nullptr);

    static QString preferenceKey() { return QStringLiteral("cart_token"); }

    const std::optional<QString> &token() const { return m_token; }
    // An empty token or the current one is ignored; otherwise it is current at once
    // and written to the preferences.
    QCoro::Task<void> set(QString token);
    QCoro::Task<void> clear();
    // The same without waiting; false when ignored.
    bool setNow(const QString &token);
    void clearNow();

signals:
    void tokenChanged();

private:
    Preferences *m_prefs;
    std::optional<QString> m_token;
};

CartTokenStore *cartTokenStoreProvider(Scope &scope);

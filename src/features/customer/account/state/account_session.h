#pragma once
// Keeps one customer's account state from ever reaching the next: when the session
// changes (sign-out, another user signed in) every account holder is dropped, the
// kept ones are cleared, and answers that were on their way for the previous
// session are not applied. Holders note the session number they were made in.
//
// It also keeps the session's own figures in step with the account's records: when
// the wallet or the points are read again because the program changed them (a
// conversion of points, a top-up), the profile is reloaded too, so that the account
// tab's balance and points are those of the wallet and points pages.
#include <QObject>
#include <QPointer>

class Scope;

class AccountSession : public QObject {
    Q_OBJECT
public:
    explicit AccountSession(Scope &scope, QObject *parent = nullptr);

    quint64 number() const { return m_number; }
    bool isCurrent(quint64 number) const { return number == m_number; }

    // The names under which the account's holders live in the scope (families by
    // their prefix); all are dropped on a session change.
    static QStringList holderNames();

signals:
    // After the holders were dropped and the kept ones cleared.
    void changed();

private:
    void onSessionChanged();
    void onHolderDropped(const QString &name);

    bool m_dropping = false;
    bool m_profileReloadQueued = false;

    Scope &m_scope;
    quint64 m_number = 1;
    int m_status = -1;
    qint64 m_userId = 0;
};

// Kept for the application's life; made by the first account holder.
AccountSession *accountSessionProvider(Scope &scope);

// Whether a result may still be applied: the holder is alive and the session is the
// one it was made in.
template <class T>
bool stillFor(const QPointer<T> &holder, const QPointer<AccountSession> &session, quint64 number)
{
    return holder && session && session->isCurrent(number);
}

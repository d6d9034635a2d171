#pragma once
// The second step of a sign-in, one form for the sign-in page and for an accepted
// invitation: the challenge's ticket, the methods it offers (the authenticator alone
// when it names none), the chosen one (the first at start), whether an SMS code was
// sent, one request at a time, and the error under the code.
//
// verify() sends the trimmed code with the method and ticket. A new challenge in
// answer means a wrong code: its ticket and methods replace the old ones when it has
// them, "کد نادرست است." is shown and the code is cleared; the method and the SMS flag
// stay. Tokens in answer go to the completion the page gave, which is awaited; a
// failure of the request or of the completion shows the server's message for "code",
// else its display message, and clears the code. Nothing is sent without a ticket.
// An answer to an earlier challenge (the form restarted or cleared meanwhile) is
// dropped.
#include "core/auth/auth_repository.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class Scope;

class SecondFactorForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page that meets the challenge")
    Q_PROPERTY(QStringList methods READ methods NOTIFY changed)
    Q_PROPERTY(QString method READ method NOTIFY changed)
    Q_PROPERTY(bool smsSent READ smsSent NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // 5 boxes for an SMS code, 6 for any other.
    Q_PROPERTY(int codeLength READ codeLength NOTIFY changed)
public:
    using Completion = std::function<QCoro::Task<void>(TokenResponse)>;

    explicit SecondFactorForm(Scope &scope, QObject *parent = nullptr);

    // A new challenge; `done` receives the final answer with its tokens.
    void start(const TokenResponse &challenge, Completion done);
    // No challenge: nothing can be sent, and answers under way are dropped.
    void clear();

    std::optional<QString> ticket() const { return m_ticket; }
    QStringList methods() const { return m_methods; }
    QString method() const { return m_method; }
    bool smsSent() const { return m_smsSent; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    int codeLength() const { return m_method == QLatin1String("sms") ? 5 : 6; }

    // The methods a challenge offers: its own, else the authenticator alone.
    static QStringList methodsOf(const TokenResponse &challenge);

    // A new method clears the error and, on the page, the code.
    Q_INVOKABLE void chooseMethod(const QString &method);
    // Each runs as a task of its own that outlives the call (nobody awaits it).
    Q_INVOKABLE void submit(const QString &code);
    Q_INVOKABLE void requestSms();

    QCoro::Task<void> verify(QString code);
    // Asks for an SMS code; on success the method is "sms" and the code entry shows.
    QCoro::Task<void> sendSms();

signals:
    void changed();
    // The page empties its code entry.
    void codeCleared();

private:
    void setBusy(bool busy);

    Scope &m_scope;
    Completion m_done;
    std::optional<QString> m_ticket;
    QStringList m_methods{QStringLiteral("app")};
    QString m_method = QStringLiteral("app");
    bool m_smsSent = false;
    bool m_busy = false;
    QString m_error;
    quint64 m_generation = 0;
};

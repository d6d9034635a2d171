#pragma once
// What the substitute server keeps of each customer's account: profile extras,
// addresses, orders with parcels, tickets, returns, disputes, notifications and their
// settings, wallet, points, referral, alerts and the customer's own reviews. Every
// account has its own copy, so changes made in the program stay while the server
// runs; the sample customer (09120000001) starts with a full history.
#include "sandbox_server.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

// One part of a multipart/form-data body.
struct SandboxPart {
    QString name;
    QString fileName;
    QByteArray type;
    QByteArray content;
    bool isFile = false;
};
QList<SandboxPart> sandboxMultipart(const SandboxRequest &request);

class SandboxAccount : public QObject {
    Q_OBJECT
public:
    static constexpr const char *sampleCustomer = "09120000001";

    // The one account store of a server, created on first use (a child of the server).
    static SandboxAccount &of(SandboxServer &server);
    explicit SandboxAccount(SandboxServer *server);

    // The signed-in account of a request, or empty.
    QString accountOf(const SandboxRequest &request) const;
    // The account's record in the sign-in state (name, mobile, e-mail, password,
    // wallet balance, points and the profile extras).
    SandboxJson &profileOf(const QString &account);
    // The account's data, made on first use (seeded for the sample customer).
    SandboxJson &dataOf(const QString &account);
    int nextId() { return m_nextId++; }

    // The user object of the profile answers (also "/me" reads the same record).
    SandboxJson userJson(const QString &account);
    // Keeps the unread count of the account's profile in step with its notifications.
    void syncUnread(const QString &account);
    // Adds a wallet transaction and moves the balance (rials; negative for a debit).
    void walletMove(const QString &account, qint64 amount, const char *type, const QString &typeLabel,
                    const QString &description);

    // Keeps an uploaded file and gives its address on this server.
    QString keepUpload(const SandboxPart &part);
    const QHash<QString, SandboxPart> &uploads() const { return m_uploads; }
    // Attachments of a message from the file parts of a request.
    SandboxJson attachmentsOf(const QList<SandboxPart> &parts, const QString &field);

    // The province list of the "geo" content.
    static SandboxJson provinces();
    // The card of the orders list for a stored order.
    static SandboxJson orderCard(const SandboxJson &order);

private:
    void seedSample(const QString &account, SandboxJson &data);

    SandboxServer *m_server;
    QHash<QString, SandboxJson> m_data;
    QHash<QString, SandboxPart> m_uploads;
    int m_nextId = 5000;
};

// The answers every account route shares.
namespace SandboxAnswers {
SandboxResponse signInFirst();
SandboxResponse notFound(const QString &message);
SandboxResponse invalid(const SandboxJson &fields);
// A page of a list: "page" of the query, `perPage` items, with meta "pagination".
SandboxResponse page(const SandboxRequest &request, const SandboxJson &items, int perPage,
                     SandboxJson meta = SandboxJson::object());
std::string isoAgo(qint64 seconds);
} // namespace SandboxAnswers

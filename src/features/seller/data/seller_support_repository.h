#pragma once
#include "core/api/api_response.h"
#include "features/seller/models/seller_notification.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class ApiClient;
class Scope;

// The shop's support side of the web API: notifications, customer questions,
// returns, tickets, disputes, team and the notification and vacation settings. One
// method per endpoint; every id or number joined into a path is encoded as one path
// segment. Failures are the client's ApiException, passed on unchanged.
class SellerSupportRepository : public QObject {
    Q_OBJECT
public:
    explicit SellerSupportRepository(ApiClient *api, QObject *parent = nullptr);

    // The count of unread notifications: the first of "count", "unread",
    // "unread_count" that is not null when the data is an object, else the data
    // itself; read as a whole number (0 when it is none).
    QCoro::Task<qint64> unreadCount();
    QCoro::Task<PagedList<SellerNotification>> notifications(int page);
    // An empty list asks to mark every notification of the shop read.
    QCoro::Task<void> markRead(QStringList ids);

    QCoro::Task<PagedList<JsonValue>> questions(bool unanswered, int page);
    // Tolerant: none when the answer holds no question object.
    QCoro::Task<std::optional<JsonValue>> answerQuestion(qint64 id, QString body);

    QCoro::Task<PagedList<JsonValue>> returns(int page);
    QCoro::Task<JsonValue> returnDetail(qint64 id);
    QCoro::Task<JsonValue> returnAction(qint64 id, QString action, QString note);

    QCoro::Task<PagedList<JsonValue>> tickets(int page);
    QCoro::Task<JsonValue> ticket(QString number);
    // The text goes as both "message" and "body"; files as "attachments[]".
    QCoro::Task<JsonValue> replyTicket(QString number, QString message, QStringList files);
    // "close" or "reopen".
    QCoro::Task<JsonValue> ticketAction(QString number, QString action);

    QCoro::Task<PagedList<JsonValue>> disputes(int page);
    QCoro::Task<JsonValue> dispute(QString number);
    QCoro::Task<JsonValue> replyDispute(QString number, QString body, QStringList files);

    // Tolerant: a list answer is the members alone ({"members": [...]}).
    QCoro::Task<JsonValue> team();
    // Tolerant: an answer without an object is an empty object.
    QCoro::Task<JsonValue> settings();
    // The saved settings, or the sent ones when the answer holds no object.
    QCoro::Task<JsonValue> updateSettings(JsonValue settings);

    // Reads the unread count out of an answer's data.
    static qint64 countOf(const JsonValue &data);

private:
    QPointer<ApiClient> m_api;
};

// Kept for the application's life, over the one API client.
SellerSupportRepository *sellerSupportRepositoryProvider(Scope &scope);

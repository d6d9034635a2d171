#pragma once
// The customer's support records on the web API: tickets, return requests and
// disputes, with pictures sent as multipart file parts.
#include "core/api/api_client.h"
#include "shared/thread/support_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>

class Scope;

class SupportRepository : public QObject {
    Q_OBJECT
public:
    explicit SupportRepository(ApiClient *api, QObject *parent = nullptr);

    // The file parts of local files under one field name, in the order of the paths,
    // each named after the part of its path after the last "/". Throws (before
    // anything is sent) when a file cannot be read.
    static QList<MultipartFile> files(const QStringList &paths, const QString &field);

    QCoro::Task<PagedList<Ticket>> tickets(int page);
    QCoro::Task<Ticket> ticket(QString number);
    QCoro::Task<Ticket> createTicket(QString subject, QString department, QString priority, QString message,
                                     std::optional<QString> orderNumber, std::optional<qint64> sellerId,
                                     QStringList attachments);
    QCoro::Task<Ticket> reply(QString number, QString message, QStringList attachments);
    QCoro::Task<Ticket> close(QString number);
    QCoro::Task<Ticket> reopen(QString number);

    QCoro::Task<PagedList<ReturnRequest>> returns(int page);
    QCoro::Task<ReturnRequest> createReturn(QString orderNumber, qint64 orderItemId, int quantity, QString reason,
                                            QString description, QStringList photos);
    QCoro::Task<void> escalate(QString number, QString note);

    QCoro::Task<PagedList<Dispute>> disputes(int page);
    QCoro::Task<Dispute> dispute(QString number);
    QCoro::Task<Dispute> openDispute(QString orderNumber, QString parcelNumber, QString reason, QString description,
                                     QStringList attachments);
    QCoro::Task<Dispute> replyDispute(QString number, QString message, QStringList attachments);
    QCoro::Task<Dispute> closeDispute(QString number);

private:
    QPointer<ApiClient> m_api;
};

SupportRepository *supportRepositoryProvider(Scope &scope);

#pragma once
// The holders of the shop's support queues: one paged list per queue (while a screen
// watches it), one holder per opened ticket, dispute or return (keyed by its number or
// id), and the kept "unanswered only" switch of the questions queue. An action on a
// detail applies the server's answer to the detail and to the loaded items of its
// queue, when that queue is watched; nothing is reloaded.
#include "core/async/async_value.h"
#include "features/seller/support/seller_support_models.h"
#include "shared/paged_notifier/paged_notifier.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class Scope;
class SellerSupportRepository;

class SellerTicketsController : public PagedNotifier<Ticket> {
public:
    explicit SellerTicketsController(SellerSupportRepository *repository, QObject *parent = nullptr);

protected:
    QCoro::Task<PagedList<Ticket>> fetch(int page) override;

private:
    QPointer<SellerSupportRepository> m_repository;
};

class SellerDisputesController : public PagedNotifier<SellerDispute> {
public:
    explicit SellerDisputesController(SellerSupportRepository *repository, QObject *parent = nullptr);

protected:
    QCoro::Task<PagedList<SellerDispute>> fetch(int page) override;

private:
    QPointer<SellerSupportRepository> m_repository;
};

class SellerReturnsController : public PagedNotifier<SellerReturn> {
public:
    explicit SellerReturnsController(SellerSupportRepository *repository, QObject *parent = nullptr);

protected:
    QCoro::Task<PagedList<SellerReturn>> fetch(int page) override;

private:
    QPointer<SellerSupportRepository> m_repository;
};

// The questions queue's switch: unanswered questions only (true at start). Kept for
// the application's life, never stored.
class QuestionsFilterController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool unansweredOnly() const { return m_unansweredOnly; }
    // Flips the switch and gives the new value.
    bool toggle();

signals:
    void changed();

private:
    bool m_unansweredOnly = true;
};

class SellerQuestionsController : public PagedNotifier<SellerQuestion> {
public:
    SellerQuestionsController(SellerSupportRepository *repository, QuestionsFilterController *filter,
                              QObject *parent = nullptr);

    // Sends the answer, then drops the question from the list while the switch shows
    // unanswered ones only, else shows it answered (the server's copy, or the question
    // with the sent text). A failure reaches the caller and changes nothing.
    QCoro::Task<void> answer(SellerQuestion question, QString text);

protected:
    QCoro::Task<PagedList<SellerQuestion>> fetch(int page) override;

private:
    QPointer<SellerSupportRepository> m_repository;
    QPointer<QuestionsFilterController> m_filter;
};

// Where the detail holders find the queues they patch: the list of each queue while a
// screen watches it.
class SellerSupportQueues : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    std::weak_ptr<SellerTicketsController> tickets;
    std::weak_ptr<SellerDisputesController> disputes;
    std::weak_ptr<SellerReturnsController> returns;
};

class SellerTicketDetailController : public AsyncValue<Ticket> {
public:
    SellerTicketDetailController(Scope &scope, QString number, QObject *parent = nullptr);
    QCoro::Task<void> reply(QString text, QStringList paths);
    QCoro::Task<void> close();
    QCoro::Task<void> reopen();

private:
    QCoro::Task<void> apply(QCoro::Task<JsonValue> call);
    QPointer<SellerSupportRepository> m_repository;
    QPointer<SellerSupportQueues> m_queues;
    QString m_number;
};

class SellerDisputeDetailController : public AsyncValue<SellerDispute> {
public:
    SellerDisputeDetailController(Scope &scope, QString number, QObject *parent = nullptr);
    QCoro::Task<void> reply(QString text, QStringList paths);

private:
    QPointer<SellerSupportRepository> m_repository;
    QPointer<SellerSupportQueues> m_queues;
    QString m_number;
};

class SellerReturnDetailController : public AsyncValue<SellerReturn> {
public:
    SellerReturnDetailController(Scope &scope, qint64 id, QObject *parent = nullptr);
    // "approve", "reject" or "receive"; an empty note is not sent.
    QCoro::Task<void> act(QString action, QString note);

private:
    QPointer<SellerSupportRepository> m_repository;
    QPointer<SellerSupportQueues> m_queues;
    qint64 m_id;
};

std::shared_ptr<SellerTicketsController> sellerTicketsProvider(Scope &scope);
std::shared_ptr<SellerDisputesController> sellerDisputesProvider(Scope &scope);
std::shared_ptr<SellerReturnsController> sellerReturnsProvider(Scope &scope);
std::shared_ptr<SellerQuestionsController> sellerQuestionsProvider(Scope &scope);
QuestionsFilterController *questionsUnansweredProvider(Scope &scope);
SellerSupportQueues *sellerSupportQueuesProvider(Scope &scope);
std::shared_ptr<SellerTicketDetailController> sellerTicketDetailProvider(Scope &scope, const QString &number);
std::shared_ptr<SellerDisputeDetailController> sellerDisputeDetailProvider(Scope &scope, const QString &number);
std::shared_ptr<SellerReturnDetailController> sellerReturnDetailProvider(Scope &scope, qint64 id);

#pragma once
// The QML elements through which the support screens watch their holders; an
// element's life is the watch.
//
//   SellerSupportQueue { kind: "tickets" }            // .model for PagedListView
//   SellerSupportDetail { kind: "return"; key: "12" } // .record, .messages, actions
#include "core/scope/scope_element.h"
#include "features/seller/support/seller_support_models.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QJSValue>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class SellerTicketsController;
class SellerDisputesController;
class SellerReturnsController;
class SellerQuestionsController;
class QuestionsFilterController;
class SellerTicketDetailController;
class SellerDisputeDetailController;
class SellerReturnDetailController;

// The rows of the queues and the detail records as the screens read them: plain maps
// with the texts already put together (numbers in Persian digits, Jalali dates).
namespace SellerSupportMaps {
// {number, title, statusLabel, statusColor, meta}
QVariantMap ticketRow(const Ticket &t);
// {number, title, statusLabel, statusColor, meta}
QVariantMap disputeRow(const SellerDispute &d);
// {id, title, image, statusLabel, statusColor, meta, needsAction}
QVariantMap returnRow(const SellerReturn &r);
// {id, productName, image, meta, body, answered, answer, mayAnswer}
QVariantMap questionRow(const SellerQuestion &q);

// {number, subject, statusLabel, statusColor, customerName, mayReply, mayClose, mayReopen}
QVariantMap ticket(const Ticket &t);
// {number, subject, description, statusLabel, statusColor, customerName, vendorOrderNumber, mayReply}
QVariantMap dispute(const SellerDispute &d);
// {id, number, itemName, image, variantLabel, statusLabel, statusColor,
//  rows: [{key, label, value, bold}], vendorOrderNumber, description, sellerNote,
//  photos: [url], history: [{label, note, date}], mayApprove, mayReject, mayReceive}
QVariantMap returnDetail(const SellerReturn &r);
// "۱۴۰۳/۰۲/۰۹": the Jalali day of an instant with two-digit month and day.
QString historyDate(const QDateTime &instant);
} // namespace SellerSupportMaps

class SellerSupportQueueElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(SellerSupportQueue)
    // "tickets", "disputes", "returns" or "questions".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    // Questions only: the queue shows unanswered questions alone.
    Q_PROPERTY(bool unansweredOnly READ unansweredOnly NOTIFY filterChanged)
public:
    explicit SellerSupportQueueElement(QObject *parent = nullptr);
    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    PagedListModel *model() const { return m_model; }
    bool unansweredOnly() const;

    // Questions only: flips the switch (the queue starts again from page 1).
    Q_INVOKABLE void toggleFilter();
    // Questions only: sends the answer to the question of that id as it is listed;
    // the promise rejects with the failure.
    Q_INVOKABLE QJSValue answer(qint64 id, const QString &text);

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void kindChanged();
    void filterChanged();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    QString m_kind;
    PagedListModel *m_model;
    std::shared_ptr<SellerQuestionsController> m_questions;
    QPointer<QuestionsFilterController> m_filter;
};

class SellerSupportDetailElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(SellerSupportDetail)
    // "ticket", "dispute" or "return".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    // The ticket's or dispute's number, or the return's id as text.
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY changed)
    // Nothing is held yet and a load is on its way.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // A load failed and nothing is held (also while a retry runs).
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(QVariantMap record READ record NOTIFY changed)
    Q_PROPERTY(QVariantList messages READ messages NOTIFY changed)
public:
    explicit SellerSupportDetailElement(QObject *parent = nullptr);
    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    QString key() const { return m_key; }
    void setKey(const QString &key);
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    bool loaded() const { return !m_record.isEmpty(); }
    QVariantMap error() const { return m_error; }
    QVariantMap record() const { return m_record; }
    QVariantList messages() const { return m_messages; }

    // Promises of the outcome; the record shows the server's answer.
    Q_INVOKABLE QJSValue reply(const QString &text, const QStringList &paths);
    Q_INVOKABLE QJSValue close();
    Q_INVOKABLE QJSValue reopen();
    Q_INVOKABLE QJSValue act(const QString &action, const QString &note);
    // Loads again; a failure stays shown until the new answer is in.
    Q_INVOKABLE void retry();

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    template <class H, class R>
    void follow(H *holder, QVariantMap (*toMap)(const R &));

    QString m_kind;
    QString m_key;
    std::shared_ptr<SellerTicketDetailController> m_ticket;
    std::shared_ptr<SellerDisputeDetailController> m_dispute;
    std::shared_ptr<SellerReturnDetailController> m_return;
    QMetaObject::Connection m_link;
    bool m_retrying = false;
    bool m_loading = true;
    bool m_failed = false;
    QVariantMap m_error;
    QVariantMap m_record;
    QVariantList m_messages;
};

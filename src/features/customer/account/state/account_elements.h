#pragma once
// The QML elements through which the account's views watch their holders; an
// element's life is the watch. After a session change the element follows the
// fresh holder of the new session.
//
//   AccountList { kind: "orders"; status: "all" }   // .model for PagedListView
//   SupportThread { kind: "ticket"; number: "TK-3101" }
#include "core/scope/scope_element.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class NotificationsController;
class TicketDetailController;
class DisputeDetailController;

class AccountListElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(AccountList)
    // "orders", "notifications", "tickets", "returns", "disputes" or "reviews".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    // The orders tab's status key.
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY kindChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
public:
    explicit AccountListElement(QObject *parent = nullptr);
    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    QString status() const { return m_status; }
    void setStatus(const QString &status);
    PagedListModel *model() const { return m_model; }

    // Notifications only: shows one (by id) or all read and tells the server.
    Q_INVOKABLE void markRead(const QString &id);
    Q_INVOKABLE QJSValue markAllRead();

    // For C++ (tests): attach to a scope directly.
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void kindChanged();

protected:
    void attached(Scope &) override;

private:
    void watch();
    QString m_kind;
    QString m_status;
    PagedListModel *m_model;
    std::shared_ptr<NotificationsController> m_notifications;
};

class SupportThreadElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(SupportThread)
    // "ticket" or "dispute".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(QString number READ number WRITE setNumber NOTIFY changed)
    // Nothing is held yet and a load is on its way.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // A load failed and nothing is held.
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(QVariantMap record READ record NOTIFY changed)
    Q_PROPERTY(QVariantList messages READ messages NOTIFY changed)
public:
    explicit SupportThreadElement(QObject *parent = nullptr);
    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    QString number() const { return m_number; }
    void setNumber(const QString &number);
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariantMap error() const { return m_error; }
    QVariantMap record() const { return m_record; }
    QVariantList messages() const { return m_messages; }

    // Promises of the outcome; the thread shows the server's answer.
    Q_INVOKABLE QJSValue reply(const QString &text, const QStringList &paths);
    Q_INVOKABLE QJSValue close();
    Q_INVOKABLE QJSValue reopen();
    Q_INVOKABLE QJSValue refresh();

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();

protected:
    void attached(Scope &) override;

private:
    void watch();
    template <class H, class R>
    void follow(std::shared_ptr<H> holder, QVariantMap (*toMap)(const R &));

    QString m_kind;
    QString m_number;
    std::shared_ptr<TicketDetailController> m_ticket;
    std::shared_ptr<DisputeDetailController> m_dispute;
    QMetaObject::Connection m_link;
    bool m_loading = true;
    bool m_failed = false;
    QVariantMap m_error;
    QVariantMap m_record;
    QVariantList m_messages;
};

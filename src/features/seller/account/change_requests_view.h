#pragma once
// The change requests page ("/s/change-requests") and its form sheet.
//
//   ChangeRequestsState { view: root }      (the page: list, offered fields, open request)
//   RequestFormState { fields: [...] }      (the sheet's form)
//
// Only one request may be open at a time: the new-request button waits while the
// server says one is open or any loaded request is pending. A made request invalidates
// the shop settings (they carry the open request and the locks). The owner alone
// cancels a pending request. The form's document is the picker's prepared copy: it is
// removed once sent, when another replaces it and when the form closes, so nothing of
// an identity document stays on disk.
#include "core/scope/scope_element.h"
#include "features/seller/account/shop_settings_models.h"
#include "features/seller/finance/fin_common.h"
#include "features/seller/finance/fin_paged_notifier.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class SellerAccountRepository;

class ChangeRequestsController : public FinPagedNotifier<FinChangeRequest> {
public:
    explicit ChangeRequestsController(SellerAccountRepository *repository, QObject *parent = nullptr);

protected:
    QCoro::Task<PagedList<FinChangeRequest>> fetchPage(int page) override;

private:
    QPointer<SellerAccountRepository> m_repository;
};

// While the page is open.
std::shared_ptr<ChangeRequestsController> changeRequestsProvider(Scope &scope);

struct ChangeRequestRules {
    // The eight fields a request may change, in order, when the meta offers none.
    static QList<FinOption> builtInFields();
    // The meta's "fields", else the built-in ones.
    static QList<FinOption> offeredFields(const JsonValue &meta);
    // A card: {id, title, status, tone, fields: [{label, old, new}], note, reason,
    // footer, isOpen}.
    static QVariantMap card(const FinChangeRequest &request);
    // The changes in the order of the fields, "type" last when chosen: IBAN, company
    // name and holder trimmed, every other value its ASCII digits; empty ones left out.
    static QList<QPair<QString, QString>> changes(const QList<FinOption> &fields, const QVariantMap &texts,
                                                  const QString &type);
};

class ChangeRequestsView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ChangeRequestsState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    // [{key, label}]
    Q_PROPERTY(QVariantList fields READ fields NOTIFY metaChanged)
    Q_PROPERTY(bool hasOpen READ hasOpen NOTIFY metaChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY metaChanged)
    Q_PROPERTY(QString createLabel READ createLabel NOTIFY metaChanged)
    Q_PROPERTY(bool isOwner READ isOwner NOTIFY metaChanged)
    Q_PROPERTY(QVariantList working READ working NOTIFY workingChanged)
public:
    explicit ChangeRequestsView(QObject *parent = nullptr);
    ~ChangeRequestsView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    PagedListModel *model() const { return m_model; }
    QVariantList fields() const;
    bool hasOpen() const;
    bool canCreate() const;
    QString createLabel() const;
    bool isOwner() const;
    QVariantList working() const;

    Q_INVOKABLE void refresh();
    // Asks, then cancels a pending request (the owner only).
    Q_INVOKABLE void cancel(qint64 id);
    // After the form made a request: the toast, the settings invalidated, the list
    // refreshed.
    Q_INVOKABLE void created();

    QCoro::Task<void> cancelTask(qint64 id);
    QCoro::Task<void> createdTask();
    std::shared_ptr<ChangeRequestsController> list() const { return m_list; }

signals:
    void viewChanged();
    void metaChanged();
    void workingChanged();

protected:
    void attached(Scope &scope) override;

private:
    QPointer<QQuickItem> m_view;
    PagedListModel *m_model;
    std::shared_ptr<ChangeRequestsController> m_list;
    QSet<qint64> m_working;
};

class RequestFormView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(RequestFormState)
    // The offered fields [{key, label}].
    Q_PROPERTY(QVariantList fields READ fields WRITE setFields NOTIFY fieldsChanged)
    Q_PROPERTY(QString documentPath READ documentPath NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // Field key -> its first message.
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY changed)
public:
    explicit RequestFormView(QObject *parent = nullptr);
    ~RequestFormView() override;

    QVariantList fields() const { return m_fieldsList; }
    void setFields(const QVariantList &fields);
    QString documentPath() const { return m_document; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QVariantMap errors() const { return m_errors; }

    // Keeps a picked image (the previous copy is removed); an empty path removes it.
    Q_INVOKABLE void setDocument(const QString &path);
    // `texts` by field key, `type` "" for none.
    Q_INVOKABLE void submit(const QVariantMap &texts, const QString &type, const QString &reason);
    QCoro::Task<void> submitTask(QVariantMap texts, QString type, QString reason);

signals:
    void fieldsChanged();
    void changed();
    // The request was made: {id}.
    void finished(const QVariantMap &request);

protected:
    void attached(Scope &) override {}

private:
    QVariantList m_fieldsList;
    QList<FinOption> m_fields;
    QString m_document;
    bool m_busy = false;
    QString m_error;
    QVariantMap m_errors;
};

#pragma once
// The customer's own short lists as the views read them: the stock and price alerts
// and the signed-in devices, each loaded when a page watches it, with its one action
// (deleting an alert, signing a device out) after which the list is read again.
//
//   AccountRecords { kind: "alerts" }   // .items, .loading, .failed, .remove(id)
#include "core/scope/scope_element.h"

#include <QCoroTask>
#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

template <class T> class AccountValue;
struct ProductAlert;
struct AppDevice;

class AccountRecordsElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(AccountRecords)
    // "alerts" or "devices".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    // Nothing is held yet and a load is on its way.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // A load is on its way (also while the last list stays shown).
    Q_PROPERTY(bool reloading READ reloading NOTIFY changed)
    // The load failed and nothing is held.
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
public:
    explicit AccountRecordsElement(QObject *parent = nullptr);
    ~AccountRecordsElement() override;

    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    bool loading() const { return m_loading; }
    bool reloading() const { return m_reloading; }
    bool failed() const { return m_failed; }
    QVariantMap error() const { return m_error; }
    QVariantList items() const { return m_items; }

    static QVariantMap alertMap(const ProductAlert &alert);
    static QVariantMap deviceMap(const AppDevice &device);
    // The icon of a device's platform text.
    static QString platformIcon(const QString &platform);

    // Reads the list again; completes when the answer is there.
    QCoro::Task<void> reload();
    Q_INVOKABLE QJSValue refresh();
    // A fresh load after a failure.
    Q_INVOKABLE void retry();
    // Deletes the alert, or signs the device out (the current one: the whole session).
    QCoro::Task<void> removeItem(qint64 id);
    Q_INVOKABLE QJSValue remove(qint64 id);

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    template <class T>
    void follow(std::shared_ptr<AccountValue<QList<T>>> holder, QVariantMap (*toMap)(const T &));

    QString m_kind;
    std::shared_ptr<QObject> m_holder;
    std::function<QCoro::Task<void>()> m_refresh;
    QMetaObject::Connection m_link;
    QList<qint64> m_currentDevices;
    bool m_loading = true;
    bool m_reloading = true;
    bool m_failed = false;
    QVariantMap m_error;
    QVariantList m_items;
};

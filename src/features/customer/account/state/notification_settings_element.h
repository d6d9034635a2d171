#pragma once
// The notification settings page's state: the four channel switches of the account
// (saved at once, in order; see NotificationPrefsController) and whether instant
// notifications work on this device.
//
//   NotificationSettings { id: settings }   // .orders, .save("promotions", false), .pushState
#include "core/scope/scope_element.h"

#include <QCoroTask>
#include <QJSValue>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class NotificationPrefsController;
struct PushStatus;
template <class T>
class AsyncValue;

class NotificationSettingsElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(NotificationSettings)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The switches by their keys: "orders", "promotions", "stock_alerts", "support".
    Q_PROPERTY(QVariantMap prefs READ prefs NOTIFY changed)
    // "checking", "notSetUp", "unsupported" or "unavailable".
    Q_PROPERTY(QString pushState READ pushState NOTIFY changed)
public:
    explicit NotificationSettingsElement(QObject *parent = nullptr);
    ~NotificationSettingsElement() override;

    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariantMap error() const { return m_error; }
    bool loaded() const { return m_loaded; }
    QVariantMap prefs() const { return m_prefs; }
    QString pushState() const { return m_pushState; }

    // Turns one switch; the save's failure reaches the caller (the switch is back).
    QCoro::Task<void> set(QString key, bool on);
    Q_INVOKABLE QJSValue save(const QString &key, bool on);
    // Drops the settings (and asks the push status again); completes when they have
    // loaded again, quietly when that failed.
    QCoro::Task<void> reloadAll();
    Q_INVOKABLE QJSValue refresh();
    Q_INVOKABLE void retry();

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    // Watches the push status the scope shares (asked afresh by a new holder).
    void watchPush();
    void showPush();

    std::shared_ptr<NotificationPrefsController> m_holder;
    QMetaObject::Connection m_link;
    std::shared_ptr<AsyncValue<PushStatus>> m_push;
    QMetaObject::Connection m_pushLink;
    bool m_loading = true;
    bool m_failed = false;
    bool m_loaded = false;
    QVariantMap m_error;
    QVariantMap m_prefs;
    QString m_pushState = QStringLiteral("checking");
};

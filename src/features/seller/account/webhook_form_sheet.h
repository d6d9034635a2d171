#pragma once
// The webhook form, in a sheet: a new webhook (the address starts as "https://",
// nothing ticked, no switch) or one to edit (its address, its events, its switch).
//
//   showWebhookFormSheet(context, hook)   (C++: opens the sheet, completes with it)
//   WebhookFormState { view: root; ... } (the sheet's form)
//
// The sheet closes with the created or saved webhook; a created one carries its
// signing secret, which the caller hands straight to the show-once dialog. While the
// request runs the sheet cannot be closed, so that no webhook is made whose secret
// nobody saw.
#include "core/async/async_value.h"
#include "core/scope/scope_element.h"
#include "features/seller/account/webhooks.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class Scope;

using WebhookEventsValue = AsyncValue<QList<FinOption>>;
// The events on offer; lives while a form watches it.
std::shared_ptr<WebhookEventsValue> webhookEventsProvider(Scope &scope);

// Opens the form over the window of `context`: {id, secret (a created webhook's, else
// empty)} once made or saved, an empty map when the sheet was closed without it.
QCoro::Task<QVariantMap> showWebhookFormSheet(QQuickItem *context, std::optional<FinWebhook> hook);

class WebhookFormView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(WebhookFormState)
    // 0 for a new webhook.
    Q_PROPERTY(qint64 hookId READ hookId WRITE setHookId NOTIFY changed)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY changed)
    // The selected event keys, in the order they were added.
    Q_PROPERTY(QStringList selected READ selected WRITE setSelected NOTIFY changed)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed)
    // {state: "loading" | "error" | "data", error, events: [{key, label}]}
    Q_PROPERTY(QVariantMap events READ events NOTIFY eventsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString urlError READ urlError NOTIFY changed)
public:
    explicit WebhookFormView(QObject *parent = nullptr);

    qint64 hookId() const { return m_hookId; }
    void setHookId(qint64 id);
    bool editing() const { return m_hookId != 0; }
    QString url() const { return m_url; }
    void setUrl(const QString &url);
    QStringList selected() const { return m_selected; }
    void setSelected(const QStringList &keys);
    bool active() const { return m_active; }
    void setActive(bool on);
    QVariantMap events() const;
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QString urlError() const { return m_urlError; }

    Q_INVOKABLE void toggle(const QString &key, bool on);
    Q_INVOKABLE void retryEvents();
    Q_INVOKABLE void submit();
    QCoro::Task<void> submitTask();

signals:
    void changed();
    void eventsChanged();
    // {id, secret}: taken by the sheet straight to its opener.
    void finished(const QVariantMap &hook);

protected:
    void attached(Scope &scope) override;

private:
    std::shared_ptr<WebhookEventsValue> m_events;
    qint64 m_hookId = 0;
    QString m_url = QStringLiteral("https://");
    QStringList m_selected;
    bool m_active = true;
    bool m_busy = false;
    QString m_error;
    QString m_urlError;
};

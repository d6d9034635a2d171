#pragma once
// Base of the QML elements that show one versioned content (the home page, the
// category tree): loading, failure, retry and pull to refresh, following the content's
// controller also after the scope has made it anew.
#include "core/scope/scope_element.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class VersionedContentBase;

class ContentElement : public ScopeElement {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
public:
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariantMap error() const { return m_error; }
    bool refreshing() const { return m_refreshing; }

    // The error view's retry: the content is read again from disk and server.
    Q_INVOKABLE void retry();
    // Pull to refresh: a forced renewal of the content; a failure is told by
    // refreshFailed.
    Q_INVOKABLE void refresh();

    // For tests and views built in C++.
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();
    void refreshingChanged();
    void refreshFailed(const QVariantMap &error);

protected:
    // `providerName` is the scope's name of the content's provider.
    ContentElement(QString providerName, QObject *parent);

    // The content's controller, from its provider.
    virtual VersionedContentBase *provide(Scope &scope) = 0;
    // Builds what the views read from the content (or from its absence); runs when the
    // element is attached and after every change of the content.
    virtual void rebuild() = 0;
    // Runs when a refresh starts, before the content is renewed.
    virtual void beforeRefresh() {}

    void attached(Scope &scope) override;
    VersionedContentBase *content() const;
    // Without a value: loading until the content has failed, then its failure.
    void setWithoutValue();
    // With a value: neither loading nor failed.
    void setWithValue();

private:
    void connectContent();
    QCoro::Task<void> runRefresh();

    QString m_providerName;
    QPointer<VersionedContentBase> m_content;
    bool m_loading = true;
    bool m_failed = false;
    bool m_refreshing = false;
    QVariantMap m_error;
};

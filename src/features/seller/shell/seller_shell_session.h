#pragma once
#include "core/scope/scope_element.h"

#include <QMetaObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The seller shell's life: once the shell is shown (start()), the workspace becomes
// the seller's, the unread count is polled while the program is in the foreground (at
// once on every return to it, then every 60 seconds) and not while it is paused
// (minimised or hidden; the focus in another program's window pauses nothing), and
// the seller events are answered: new seller terms open the status page on top, a
// required second factor replaces the location with the locked page. All of it ends
// with the shell.
class SellerShellSession : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString shopName READ shopName NOTIFY sessionChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
public:
    using ScopeElement::ScopeElement;
    ~SellerShellSession() override;

    QString shopName() const { return m_shopName; }
    bool started() const { return m_started; }

    // Called after the shell's first frame; once.
    Q_INVOKABLE void start();
    // The workspace becomes the customer's and the customer home replaces the location.
    Q_INVOKABLE void switchToBuyer();

signals:
    void sessionChanged();
    void startedChanged();

protected:
    void attached(Scope &scope) override;

private:
    void readSession();
    void followActivity(bool active);

    QString m_shopName;
    bool m_started = false;
    QMetaObject::Connection m_activity;
    QMetaObject::Connection m_resumed;
    QMetaObject::Connection m_events;
};

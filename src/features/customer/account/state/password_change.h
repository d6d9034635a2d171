#pragma once
// Setting a first password or changing the current one. The form's fields are
// checked here and sent; a refusal's field errors are kept per field for the form.
#include "core/scope/scope_element.h"

#include <QCoroTask>
#include <QJSValue>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class PasswordChange : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasPassword READ hasPassword WRITE setHasPassword NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The server's first message per field ("current_password", "password",
    // "password_confirmation") of the last refusal.
    Q_PROPERTY(QVariantMap fieldErrors READ fieldErrors NOTIFY changed)
public:
    explicit PasswordChange(QObject *parent = nullptr);

    bool hasPassword() const { return m_hasPassword; }
    void setHasPassword(bool has);
    bool busy() const { return m_busy; }
    QVariantMap fieldErrors() const { return m_fieldErrors; }

    // The form's own checks, field by field ("" when fine).
    Q_INVOKABLE QString checkCurrent(const QString &text) const;
    Q_INVOKABLE QString checkNew(const QString &text) const;
    Q_INVOKABLE QString checkRepeat(const QString &text, const QString &password) const;

    // True when the password was saved. Nothing is sent when a check fails.
    QCoro::Task<bool> save(QString current, QString password, QString repeat);
    // For QML: resolves with the same flag; a failure without field errors comes as
    // failed(error).
    Q_INVOKABLE QJSValue submit(const QString &current, const QString &password, const QString &repeat);

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();
    void failed(const QVariantMap &error);

protected:
    void attached(Scope &) override {}

private:
    bool m_hasPassword = true;
    bool m_busy = false;
    QVariantMap m_fieldErrors;
};

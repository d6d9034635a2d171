#pragma once
// The show-once dialogs of the money and account pages: a new secret (an API token, a
// webhook's signing secret) and the recovery codes. Nothing here keeps what they show:
// the value lives in the dialog alone and is copied or shared only when asked.
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;
class Scope;

class FinSecrets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FinSecrets(Scope *scope, QObject *parent = nullptr);
    static FinSecrets *create(QQmlEngine *engine, QJSEngine *);

    // The dialog over the context's window; it deletes itself once closed.
    static QObject *showSecretOnce(QQuickItem *context, const QString &secret, const QString &title,
                                   const QString &notice = QString());
    static QObject *showRecoveryCodes(QQuickItem *context, const QStringList &codes);

    // Puts the text on the clipboard, then says so over the context's window.
    Q_INVOKABLE void copy(QQuickItem *context, const QString &text) const;
    // The system's share sheet with the text.
    Q_INVOKABLE void share(const QString &text, const QString &subject) const;

private:
    Scope *m_scope;
};

#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class Scope;

// The sign-in page's local rules for QML: the field validators (an empty text means
// accepted) and where the page goes once the sign-in has completed.
class LoginRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit LoginRules(Scope *scope = nullptr, QObject *parent = nullptr);
    static LoginRules *create(QQmlEngine *engine, QJSEngine *);

    // The referral code kept for the next registration ("" when there is none).
    Q_INVOKABLE QString pendingReferral() const;

    Q_INVOKABLE QString name(const QString &text) const;
    Q_INVOKABLE QString identifier(const QString &text) const;
    Q_INVOKABLE QString password(const QString &text, int minimum = 8) const;
    Q_INVOKABLE QString confirmPassword(const QString &text, const QString &password) const;
    // The identifier as the code step shows it: a mobile number formatted, an e-mail
    // address as it is.
    Q_INVOKABLE QString shownIdentifier(const QString &identifier) const;

    // The "redirect" value of a sign-in location, or "" when it is absent, empty or
    // leads back to the sign-in page.
    Q_INVOKABLE static QString onwardTarget(const QString &loginLocation);
    // How the page leaves once signed in, given whether the router can go back:
    // "go" (to the target, or home), "back" (back only), "backPush" (back, then push
    // the target) or "backGo" (back, then go to the target).
    Q_INVOKABLE static QString leaveAction(const QString &target, bool canGoBack);

private:
    Scope *m_scope;
};

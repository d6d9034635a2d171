#pragma once
// What the account tab does beyond showing the session: which of its entries lead to
// a screen that exists (an entry whose screen is not built yet stays hidden), the way
// into the seller workspace, sign-out, reloading the profile and the deletion request.
#include "core/router/route_table.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QJSEngine;
class QQmlEngine;
class Scope;

class AccountHub : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit AccountHub(Scope &scope, QObject *parent = nullptr);
    static AccountHub *create(QQmlEngine *engine, QJSEngine *);

    // Whether the location's page is a built screen (not the placeholder).
    Q_INVOKABLE bool opens(const QString &location) const;

    // "dashboard" (seller mode is on), "register" (no shop yet) or "offline" (the
    // roles could not be read from the server).
    QCoro::Task<QString> enterSellerMode();
    Q_INVOKABLE QJSValue enterSeller();
    Q_INVOKABLE QJSValue logout();
    Q_INVOKABLE QJSValue refresh();
    // Sends the request; gives the message that tells the deletion date.
    QCoro::Task<QString> deleteAccount(std::optional<QString> reason);
    Q_INVOKABLE QJSValue requestDeletion(const QString &reason);

    // Where a notification leads: {push: location} for a page of the application,
    // {outside: address} for a web address that no page answers, {failed: true} for
    // a link that can be neither, and nothing when the notification leads nowhere.
    static QVariantMap targetOf(const QString &type, const QString &id, const QString &link);
    Q_INVOKABLE QVariantMap notificationTarget(const QString &type, const QString &id, const QString &link) const
    {
        return targetOf(type, id, link);
    }

private:
    Scope &m_scope;
    RouteTable m_routes;
};

AccountHub *accountHubProvider(Scope &scope);

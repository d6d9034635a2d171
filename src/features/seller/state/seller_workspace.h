#pragma once
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class Scope;

// Moving between the two workspaces: into the seller's (the mode becomes seller,
// then the dashboard replaces the location) and back to shopping (the mode becomes
// customer, then the customer home). The account's seller-panel entry, the shell's
// switch button and the "more" hub use it.
class SellerWorkspace : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit SellerWorkspace(Scope &scope, QObject *parent = nullptr);
    static SellerWorkspace *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE void enter();
    Q_INVOKABLE void leave();

private:
    QPointer<Scope> m_scope;
};

// Kept for the scope's life.
SellerWorkspace *sellerWorkspaceProvider(Scope &scope);

/*
 * Gives QML one scope-kept object that switches between selling and shopping. Both moves set the
 * app mode before sending the router to the matching start page, and do nothing once the scope is
 * gone.
 */
#include "features/seller/state/seller_workspace.h"

#include "core/app_mode/app_mode_controller.h"
#include "core/router/router.h"
#include "core/scope/scope.h"

#include <QJSEngine>
#include <QQmlEngine>

SellerWorkspace::SellerWorkspace(Scope &scope, QObject *parent) : QObject(parent), m_scope(&scope) {}

SellerWorkspace *SellerWorkspace::create(QQmlEngine *engine, QJSEngine *)
{
    auto *workspace = sellerWorkspaceProvider(*Scope::of(engine));
    // The scope keeps this object; without the call the QML engine would take ownership of the
    // singleton and delete it too.
    QJSEngine::setObjectOwnership(workspace, QJSEngine::CppOwnership);
    return workspace;
}

void SellerWorkspace::enter()
{
    if (!m_scope)
        return;
    appModeProvider(*m_scope)->enterSeller();
    appRouterProvider(*m_scope)->go(QStringLiteral("/s/dashboard"));
}

void SellerWorkspace::leave()
{
    if (!m_scope)
        return;
    appModeProvider(*m_scope)->enterCustomer();
    appRouterProvider(*m_scope)->go(QStringLiteral("/c/home"));
}

SellerWorkspace *sellerWorkspaceProvider(Scope &scope)
{
    return scope.kept<SellerWorkspace>(QStringLiteral("sellerWorkspace"),
                                       [](Scope &s) { return new SellerWorkspace(s); });
}

/*
 * Connects a QML element to its engine's scope on completion; with no scope it warns and stays not
 * ready.
 */
#include "core/scope/scope_element.h"

#include "core/scope/scope.h"

#include <QDebug>
#include <QQmlEngine>

ScopeElement::ScopeElement(QObject *parent)
    : QObject(parent)
{
}

void ScopeElement::componentComplete()
{
    Scope *scope = Scope::of(qmlEngine(this));
    if (!scope) {
        qWarning().noquote() << "ScopeElement: no scope attached to the engine of" << metaObject()->className();
        return;
    }
    attachTo(scope);
}

void ScopeElement::attachTo(Scope *scope)
{
    // Keeps attached() to a single call, and the first scope stays.
    if (m_scope || !scope)
        return;
    m_scope = scope;
    attached(*scope);
}

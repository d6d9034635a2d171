#pragma once
#include "core/scope/scope_element.h"

#include <QtQml/qqmlregistration.h>

// Held by the splash page: reading the content manifest, the remote configuration and
// the session starts their loading (each is kept for the application's life).
class StartupSources : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
public:
    using ScopeElement::ScopeElement;

protected:
    void attached(Scope &scope) override;
};

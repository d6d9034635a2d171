#pragma once
#include "core/async/state_holder.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ConnectivityService;
class QJSEngine;
class QQmlEngine;
class Scope;

// Whether the device has no network connection, from the platform's connectivity
// reports. Starts online; a platform that cannot tell leaves it online, so the
// offline banner never shows there. Watchers are told only when the flag changes.
class ConnectivityController : public StateHolder<bool> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool offline READ offline NOTIFY stateChanged)
public:
    explicit ConnectivityController(ConnectivityService *source, QObject *parent = nullptr);
    static ConnectivityController *create(QQmlEngine *engine, QJSEngine *);

    bool offline() const { return state(); }

private:
    void apply(bool online);
    QPointer<ConnectivityService> m_source;
};

// Kept for the scope's life.
ConnectivityController *offlineProvider(Scope &scope);

#pragma once
#include <QMetaObject>
#include <QObject>
#include <QString>

enum class AppEventType {
    updateRequired,
    sessionExpired,
    mfaRequired,
    sellerTermsRequired,
    // A new session could not be stored in the keychain: it ends with the program.
    sessionNotRemembered,
    // A cart quantity change could not reach the server; the cart went back to the
    // server's last one.
    cartChangeFailed,
};

QString appEventTypeName(AppEventType type);

struct AppEvent {
    AppEventType type;
};

// In-process broadcast of the events that the web API client discovers in answers,
// and of the local failures the user is told about wherever they are.
// Delivery is asynchronous: emit() returns at once and every listener connected at
// delivery time receives the event in a later turn of the event loop, in order.
// Events are never replayed; after close() further emissions are ignored.
class AppEventBus : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AppEventBus() override { close(); }

    void emitEvent(AppEventType type);
    void close() { m_closed = true; }
    bool isClosed() const { return m_closed; }

signals:
    void event(AppEvent event);

private:
    bool m_closed = false;
};

class Scope;
AppEventBus *appEventBusProvider(Scope &scope);

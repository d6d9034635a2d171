#pragma once
#include "core/async/state_holder.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class Preferences;
class QJSEngine;
class QQmlEngine;
class Scope;

// The workspace the user last chose, in this order.
enum class AppMode { customer, seller };

// Holds the application mode and keeps it in the preference "seller_mode"
// (true: seller; false or missing: customer), so that the choice survives a restart.
class AppModeController : public StateHolder<AppMode> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool sellerMode READ isSeller NOTIFY stateChanged)
public:
    // Reads the stored mode; any failure to read gives customer.
    explicit AppModeController(Preferences *preferences, QObject *parent = nullptr);

    static AppModeController *create(QQmlEngine *engine, QJSEngine *);

    AppMode mode() const { return state(); }
    bool isSeller() const { return state() == AppMode::seller; }

    // The mode changes at once; the preference is written on every call and a
    // failed write is swallowed (the next start then begins in the old mode).
    void set(AppMode mode);
    Q_INVOKABLE void enterSeller() { set(AppMode::seller); }
    Q_INVOKABLE void enterCustomer() { set(AppMode::customer); }

    static AppMode readStored(Preferences *preferences);

private:
    QPointer<Preferences> m_preferences;
};

// Kept for the application's life.
AppModeController *appModeProvider(Scope &scope);

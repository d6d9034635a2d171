#pragma once
#include "core/async/state_holder.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <limits>
#include <memory>

class Clock;
class ClockTimer;
class QJSEngine;
class QQmlEngine;
class Scope;
class SellerSupportRepository;

// The count of the shop's unread notifications (never below 0), shared by the bell,
// the "more" tab, the hub's notifications tile and the notifications page. While
// polling it asks the server at once and then every 60 seconds on its clock; a
// failed request keeps the count and is only logged.
class SellerUnreadController : public StateHolder<qint64> {
    Q_OBJECT
    QML_NAMED_ELEMENT(SellerUnread)
    QML_SINGLETON
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
public:
    static constexpr std::chrono::milliseconds pollInterval{60000};

    SellerUnreadController(SellerSupportRepository *repository, Clock *clock, QObject *parent = nullptr);
    ~SellerUnreadController() override;
    static SellerUnreadController *create(QQmlEngine *engine, QJSEngine *);

    int count() const { return int(qMin<qint64>(state(), std::numeric_limits<int>::max())); }

    // Restarts the period: a request now, then one every 60 seconds.
    void startPolling();
    void stopPolling();
    bool isPolling() const;
    // Asks the server once; never throws.
    QCoro::Task<void> refresh();
    Q_INVOKABLE void refreshNow() { refresh(); }
    // One notification was read (not below 0).
    Q_INVOKABLE void decrement();
    // Every notification was read.
    Q_INVOKABLE void clear();

private:
    QPointer<SellerSupportRepository> m_repository;
    QPointer<Clock> m_clock;
    std::unique_ptr<ClockTimer> m_timer;
};

// Kept for the application's life.
SellerUnreadController *sellerUnreadProvider(Scope &scope);

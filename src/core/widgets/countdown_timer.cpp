/*
 * Counts down to a deadline and reports its end. start() finds the clocks, measures, announces the
 * value and runs a one-second timer; each tick() measures afresh instead of subtracting, so late
 * ticks add up no error, and zero leads to reportEnd(). In QML the start waits for
 * componentComplete(); an object made in C++ starts as soon as setDeadline() is called.
 */
#include "countdown_timer.h"

#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "core/utils/server_clock.h"

#include <QQmlEngine>

CountdownTimer::CountdownTimer(QObject *parent) : QObject(parent) {}

CountdownTimer::CountdownTimer(ServerClock *serverClock, Clock *deviceClock, QObject *parent)
    : QObject(parent), m_serverClock(serverClock), m_deviceClock(deviceClock)
{
}

CountdownTimer::~CountdownTimer() = default;

void CountdownTimer::classBegin() { m_complete = false; }

void CountdownTimer::componentComplete()
{
    m_complete = true;
    start();
}

void CountdownTimer::resolveClocks()
{
    if (m_serverClock && m_deviceClock)
        return;
    // Clocks given to the constructor are kept. Without a scope the others stay null, and
    // measure() and start() fall back to the system's time and timer.
    if (Scope *scope = Scope::of(qmlEngine(this))) {
        if (!m_serverClock)
            m_serverClock = serverClockProvider(*scope);
        if (!m_deviceClock)
            m_deviceClock = clockProvider(*scope);
    }
}

bool CountdownTimer::running() const { return m_timer && m_timer->isActive(); }

void CountdownTimer::setDeadline(const QDateTime &deadline)
{
    // Before the first start even an unchanged deadline passes, so that the initial invalid one
    // can still start the element.
    if (m_started && deadline == m_deadline)
        return;
    m_deadline = deadline;
    m_reported = false;
    emit deadlineChanged();
    if (m_complete)
        start();
}

qint64 CountdownTimer::measure() const
{
    if (m_serverClock)
        return m_serverClock->remainingMs(m_deadline);
    if (!m_deadline.isValid())
        return 0;
    return qMax<qint64>(0, QDateTime::currentDateTimeUtc().msecsTo(m_deadline.toUTC()));
}

void CountdownTimer::start()
{
    resolveClocks();
    m_started = true;
    if (m_timer)
        m_timer->stop();
    m_remainingMs = measure();
    emit ticked();
    // No deadline yet: nothing counts and nothing ends.
    if (!m_deadline.isValid())
        return;
    if (m_remainingMs > 0) {
        if (!m_timer)
            m_timer = m_deviceClock ? m_deviceClock->createTimer() : SystemClock::createSystemTimer();
        QPointer<CountdownTimer> self(this);
        m_timer->start(std::chrono::seconds(1), [self] {
            if (self)
                self->tick();
        }, true);
    } else {
        reportEnd();
    }
}

void CountdownTimer::tick()
{
    m_remainingMs = measure();
    emit ticked();
    if (m_remainingMs == 0) {
        if (m_timer)
            m_timer->stop();
        reportEnd();
    }
}

void CountdownTimer::reportEnd()
{
    if (m_reported)
        return;
    m_reported = true;
    // After the current frame, so that a listener may change its own state; only
    // while this element still exists and the deadline is the one that ended.
    QPointer<CountdownTimer> self(this);
    // The copy lets the queued call see that a new deadline was set in the meantime, and then
    // finished() is not sent.
    const QDateTime ended = m_deadline;
    QMetaObject::invokeMethod(this, [self, ended] {
        if (self && self->m_deadline == ended)
            emit self->finished();
    }, Qt::QueuedConnection);
}

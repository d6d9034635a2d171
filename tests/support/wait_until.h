#pragma once
// Runs the event loop (deferred deletions included) until the condition holds or the
// time runs out; gives the condition's last value.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <functional>

inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

// Runs the event loop (deferred deletions included) for `ms`, for tests that check that
// nothing happens within a time.
inline void settleFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Delivers what is already queued (posted events, queued calls, deferred deletions)
// and what that queues in turn, for a few rounds, without waiting on anything outside
// the process.
inline void drainPostedEvents(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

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

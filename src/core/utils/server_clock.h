#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <chrono>

class Clock;
class Scope;

// The server's clock as seen from this device: the offset between the two, learnt
// from the server time of every API answer, and the time left until deadlines the
// server sets. Zero offset until the first answer; nothing is kept between runs.
// One per scope (serverClockProvider); the API client syncs it, countdowns read it.
class ServerClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The server clock belongs to the application scope")
public:
    // Measures against the given device clock; the system clock when none is given.
    explicit ServerClock(Clock *deviceClock = nullptr, QObject *parent = nullptr);

    // Sets the offset from the server's time; a null, empty or unreadable text is
    // ignored and the old offset stays. No averaging, no delay correction.
    void sync(const QString &serverTime);
    std::chrono::milliseconds offset() const { return m_offset; }

    // The device's time in UTC corrected by the offset.
    Q_INVOKABLE QDateTime now() const;
    // Deadline minus now(); zero for a passed (or invalid) deadline.
    std::chrono::milliseconds remaining(const QDateTime &deadline) const;
    Q_INVOKABLE qint64 remainingMs(const QDateTime &deadline) const { return remaining(deadline).count(); }

private:
    QDateTime deviceNow() const;

    Clock *m_deviceClock;
    std::chrono::milliseconds m_offset{0};
};

// The server clock of a scope, kept for the scope's life, on clockProvider's clock.
ServerClock *serverClockProvider(Scope &scope);

// A remaining time as "mm:ss", or "hh:mm:ss" when there are hours or alwaysHours is
// set, in Persian digits. Hours are never cut ("۱۰۰:۰۵:۰۰"); negative durations
// count as zero.
class Countdown {
public:
    static QString format(std::chrono::milliseconds duration, bool alwaysHours = false);
};

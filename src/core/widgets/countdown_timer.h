#pragma once
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Clock;
class ClockTimer;
class ServerClock;

// The one ticking element behind every countdown on screen: the time left until a
// deadline on the server-corrected clock, measured again every second from the start
// (not on whole seconds), and the end reported once per deadline, just after the
// current frame. A new deadline restarts it; the same deadline changes nothing.
class CountdownTimer : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QDateTime deadline READ deadline WRITE setDeadline NOTIFY deadlineChanged)
    Q_PROPERTY(double remainingMs READ remainingMsValue NOTIFY ticked)
    Q_PROPERTY(bool done READ done NOTIFY ticked)
    Q_PROPERTY(bool running READ running NOTIFY ticked)
public:
    explicit CountdownTimer(QObject *parent = nullptr);
    // For C++ owners: the clocks to use (the device clock drives the ticks).
    CountdownTimer(ServerClock *serverClock, Clock *deviceClock, QObject *parent = nullptr);
    ~CountdownTimer() override;

    QDateTime deadline() const { return m_deadline; }
    void setDeadline(const QDateTime &deadline);
    qint64 remaining() const { return m_remainingMs; }
    double remainingMsValue() const { return double(m_remainingMs); }
    // True exactly when the time left is zero.
    bool done() const { return m_remainingMs == 0; }
    bool running() const;

    void classBegin() override;
    void componentComplete() override;

signals:
    void deadlineChanged();
    // Every redraw: at the start and on every tick.
    void ticked();
    // The end of the current deadline, once.
    void finished();

private:
    void start();
    void tick();
    void reportEnd();
    qint64 measure() const;
    void resolveClocks();

    QPointer<ServerClock> m_serverClock;
    QPointer<Clock> m_deviceClock;
    std::unique_ptr<ClockTimer> m_timer;
    QDateTime m_deadline;
    qint64 m_remainingMs = 0;
    bool m_reported = false;
    bool m_complete = true;
    bool m_started = false;
};

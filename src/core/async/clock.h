#pragma once
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class Scope;

// A one-shot or repeating timer made by a Clock. Starting a running timer restarts
// it with the new interval and action. Destroying the timer stops it.
class ClockTimer {
public:
    virtual ~ClockTimer() = default;
    virtual void start(std::chrono::milliseconds interval, std::function<void()> onTimeout,
                       bool repeating = false) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// The source of time for everything that waits or measures: the device's wall clock,
// a monotonic counter and timers. The program runs on SystemClock; tests hand a
// ManualClock to the code under test and move time forward themselves.
class Clock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The device's wall-clock time in UTC (it may jump when the user sets the clock).
    virtual QDateTime nowUtc() const = 0;
    // Milliseconds since the clock was made; never goes back.
    virtual qint64 elapsedMs() const = 0;
    virtual std::unique_ptr<ClockTimer> createTimer() = 0;
};

// Real time: QDateTime, QElapsedTimer and QTimer on the calling thread's event loop.
class SystemClock final : public Clock {
    Q_OBJECT
public:
    explicit SystemClock(QObject *parent = nullptr);
    QDateTime nowUtc() const override;
    qint64 elapsedMs() const override;
    std::unique_ptr<ClockTimer> createTimer() override;
    // A real-time timer without a clock object, for owners given no clock.
    static std::unique_ptr<ClockTimer> createSystemTimer();

private:
    QElapsedTimer m_elapsed;
};

// Virtual time for tests. Nothing moves until advance() is called; advance() fires
// every timer that falls due within the step, in the order of their due times, with
// the clock set to each due time while its action runs. Timers may be started,
// restarted or stopped from inside an action.
class ManualClock final : public Clock {
    Q_OBJECT
public:
    explicit ManualClock(QDateTime startUtc = QDateTime(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC),
                         QObject *parent = nullptr);
    ~ManualClock() override;

    QDateTime nowUtc() const override;
    qint64 elapsedMs() const override;
    std::unique_ptr<ClockTimer> createTimer() override;

    void advance(std::chrono::milliseconds step);
    // Moves the wall clock only, as when the device's clock is set by hand; the
    // monotonic counter and the timers are not affected.
    void setNowUtc(const QDateTime &utc);
    // Timers currently waiting to fire.
    int activeTimers() const;

private:
    class Timer;
    struct Entry {
        Timer *timer;
        qint64 dueMs;
        quint64 order;
    };
    void schedule(Timer *timer, qint64 dueMs);
    void unschedule(Timer *timer);

    QDateTime m_wallAtZero; // wall clock when elapsed was 0
    qint64 m_elapsedMs = 0;
    quint64 m_nextOrder = 0;
    std::vector<Entry> m_entries;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The device clock of a scope: a SystemClock unless one was supplied under "clock".
Clock *clockProvider(Scope &scope);

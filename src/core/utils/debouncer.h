#pragma once
#include <chrono>
#include <functional>
#include <memory>

class Clock;
class ClockTimer;

// Runs an action once input has been quiet for a fixed delay: each run() replaces
// the waiting action and starts the delay again, so only the last one fires. An
// action that has started is not interrupted by a later run() or cancel(); it may
// call run() itself. Timers run on the thread that owns the debouncer.
class Debouncer {
public:
    // The clock gives the timers (virtual time in tests); real time when none is given.
    explicit Debouncer(std::chrono::milliseconds delay, Clock *clock = nullptr);
    ~Debouncer();
    Debouncer(const Debouncer &) = delete;
    Debouncer &operator=(const Debouncer &) = delete;

    std::chrono::milliseconds delay() const { return m_delay; }

    void run(std::function<void()> action);
    void cancel();
    // True while an action waits for its delay to pass.
    bool isActive() const;
    // The same as cancel(); owners call it when they are disposed.
    void dispose() { cancel(); }

private:
    std::chrono::milliseconds m_delay;
    std::unique_ptr<ClockTimer> m_timer;
};

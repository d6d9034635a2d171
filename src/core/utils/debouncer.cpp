#include "core/utils/debouncer.h"

#include "core/async/clock.h"

Debouncer::Debouncer(std::chrono::milliseconds delay, Clock *clock)
    : m_delay(delay)
    , m_timer(clock ? clock->createTimer() : SystemClock::createSystemTimer())
{
}

Debouncer::~Debouncer() = default;

void Debouncer::run(std::function<void()> action)
{
    // Restarting replaces the waiting action; the one-shot timer is inactive again
    // before the action is called, so the action may run() once more.
    m_timer->start(m_delay, std::move(action));
}

void Debouncer::cancel()
{
    m_timer->stop();
}

bool Debouncer::isActive() const
{
    return m_timer->isActive();
}

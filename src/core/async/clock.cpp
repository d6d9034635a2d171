#include "core/async/clock.h"

#include "core/scope/scope.h"

#include <QTimer>
#include <algorithm>

// ---- real time ----

class SystemClockTimer final : public ClockTimer {
public:
    SystemClockTimer()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // A copy: the action may restart this timer with another action.
            const auto action = m_action;
            if (action)
                action();
        });
    }
    void start(std::chrono::milliseconds interval, std::function<void()> onTimeout, bool repeating) override
    {
        m_action = std::move(onTimeout);
        m_timer.setSingleShot(!repeating);
        m_timer.start(std::max(interval, std::chrono::milliseconds(0)));
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_action;
};

SystemClock::SystemClock(QObject *parent)
    : Clock(parent)
{
    m_elapsed.start();
}

QDateTime SystemClock::nowUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

qint64 SystemClock::elapsedMs() const
{
    return m_elapsed.elapsed();
}

std::unique_ptr<ClockTimer> SystemClock::createTimer()
{
    return createSystemTimer();
}

std::unique_ptr<ClockTimer> SystemClock::createSystemTimer()
{
    return std::make_unique<SystemClockTimer>();
}

// ---- virtual time ----

class ManualClock::Timer final : public ClockTimer {
public:
    Timer(ManualClock *clock, std::weak_ptr<bool> alive)
        : m_clock(clock), m_alive(std::move(alive))
    {
    }
    ~Timer() override { stop(); }

    void start(std::chrono::milliseconds interval, std::function<void()> onTimeout, bool repeating) override
    {
        if (m_alive.expired())
            return;
        m_action = std::move(onTimeout);
        m_repeating = repeating;
        // A repeating timer of zero would never let virtual time move on.
        m_intervalMs = std::max<qint64>(interval.count(), repeating ? 1 : 0);
        m_clock->schedule(this, m_clock->m_elapsedMs + m_intervalMs);
    }
    void stop() override
    {
        if (!m_alive.expired())
            m_clock->unschedule(this);
    }
    bool isActive() const override
    {
        if (m_alive.expired())
            return false;
        const auto &entries = m_clock->m_entries;
        return std::any_of(entries.begin(), entries.end(), [this](const Entry &e) { return e.timer == this; });
    }

    ManualClock *m_clock;
    std::weak_ptr<bool> m_alive;
    std::function<void()> m_action;
    qint64 m_intervalMs = 0;
    bool m_repeating = false;
};

ManualClock::ManualClock(QDateTime startUtc, QObject *parent)
    : Clock(parent)
    , m_wallAtZero(startUtc.toUTC())
{
}

ManualClock::~ManualClock()
{
    m_alive.reset();
}

QDateTime ManualClock::nowUtc() const
{
    return m_wallAtZero.addMSecs(m_elapsedMs);
}

qint64 ManualClock::elapsedMs() const
{
    return m_elapsedMs;
}

std::unique_ptr<ClockTimer> ManualClock::createTimer()
{
    return std::make_unique<Timer>(this, m_alive);
}

void ManualClock::advance(std::chrono::milliseconds step)
{
    const qint64 target = m_elapsedMs + std::max<qint64>(step.count(), 0);
    for (;;) {
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
            return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order;
        });
        if (next == m_entries.end() || next->dueMs > target)
            break;
        Timer *timer = next->timer;
        m_elapsedMs = std::max(m_elapsedMs, next->dueMs);
        m_entries.erase(next);
        if (timer->m_repeating)
            schedule(timer, m_elapsedMs + timer->m_intervalMs);
        // A copy: the action may restart or destroy its own timer.
        const auto action = timer->m_action;
        if (action)
            action();
    }
    m_elapsedMs = target;
}

void ManualClock::setNowUtc(const QDateTime &utc)
{
    m_wallAtZero = utc.toUTC().addMSecs(-m_elapsedMs);
}

int ManualClock::activeTimers() const
{
    return int(m_entries.size());
}

void ManualClock::schedule(Timer *timer, qint64 dueMs)
{
    unschedule(timer);
    m_entries.push_back({timer, dueMs, m_nextOrder++});
}

void ManualClock::unschedule(Timer *timer)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [timer](const Entry &e) { return e.timer == timer; }),
                    m_entries.end());
}

Clock *clockProvider(Scope &scope)
{
    return scope.kept<Clock>(QStringLiteral("clock"), [](Scope &) { return new SystemClock; });
}

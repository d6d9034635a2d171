#pragma once
#include "core/async/clock.h"
#include "core/async/shared_pending.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>

// Waiting for an operation at most for a while, on an injectable clock. The
// operation is not stopped when the time is up: it goes on by itself and its
// result is dropped (callers that must stop it cancel it themselves).
namespace time_limit_detail {
template <class T>
struct Race {
    PendingSignal signal;
    bool finished = false;
    bool timedOut = false;
    std::optional<T> value;
    std::exception_ptr error;
    std::unique_ptr<ClockTimer> timer;
};

template <class T>
QCoro::Task<void> runInto(std::shared_ptr<Race<T>> race, QCoro::Task<T> task)
{
    try {
        race->value = co_await std::move(task);
    } catch (...) {
        race->error = std::current_exception();
    }
    race->finished = true;
    emit race->signal.finished();
}

inline QCoro::Task<bool> asBool(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return true;
}
} // namespace time_limit_detail

// The task's result when it ends within `limit` (its failure is rethrown), or none
// when the limit passes first.
template <class T>
QCoro::Task<std::optional<T>> resultWithin(QCoro::Task<T> task, std::chrono::milliseconds limit, Clock *clock)
{
    using namespace time_limit_detail;
    auto race = std::make_shared<Race<T>>();
    race->timer = clock ? clock->createTimer() : SystemClock::createSystemTimer();
    std::weak_ptr<Race<T>> weak = race;
    race->timer->start(limit, [weak] {
        if (auto r = weak.lock(); r && !r->finished) {
            r->timedOut = true;
            emit r->signal.finished();
        }
    });
    runInto<T>(race, std::move(task)); // runs on by itself
    if (!race->finished && !race->timedOut)
        co_await qCoro(&race->signal, &PendingSignal::finished);
    race->timer->stop();
    if (!race->finished)
        co_return std::nullopt;
    if (race->error)
        std::rethrow_exception(race->error);
    co_return std::move(race->value);
}

// True when the task ended within `limit` (its failure is rethrown), false when the
// limit passed first.
inline QCoro::Task<bool> finishesWithin(QCoro::Task<void> task, std::chrono::milliseconds limit, Clock *clock)
{
    const auto done = co_await resultWithin<bool>(time_limit_detail::asBool(std::move(task)), limit, clock);
    co_return done.has_value();
}

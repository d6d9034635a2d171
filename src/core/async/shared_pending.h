#pragma once
#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// Signals the end of one shared operation to the callers waiting for it.
class PendingSignal : public QObject {
    Q_OBJECT
signals:
    void finished();
};

// One pending operation shared by concurrent callers: the first caller starts it,
// later callers wait for the same outcome (value or exception). Once it has ended
// the next caller starts a new one.
template <class T>
class SharedPending {
public:
    bool isRunning() const { return bool(m_slot->current); }

    QCoro::Task<T> run(std::function<QCoro::Task<T>()> start)
    {
        // The coroutine keeps its own handle on the slot: the owner (and this object
        // with it) may be gone by the time the operation ends.
        std::shared_ptr<Slot> slot = m_slot;
        if (slot->current) {
            auto state = slot->current;
            if (!state->done)
                co_await qCoro(&state->signal, &PendingSignal::finished);
            co_return state->take();
        }
        auto state = std::make_shared<State>();
        slot->current = state;
        try {
            state->value = co_await start();
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
        if (slot->current == state)
            slot->current.reset();
        emit state->signal.finished();
        co_return state->take();
    }

private:
    struct State {
        PendingSignal signal;
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
        T take()
        {
            if (error)
                std::rethrow_exception(error);
            return *value;
        }
    };
    struct Slot {
        std::shared_ptr<State> current;
    };
    std::shared_ptr<Slot> m_slot = std::make_shared<Slot>();
};

// The same for operations without a value.
class SharedPendingVoid {
public:
    bool isRunning() const { return m_inner.isRunning(); }
    QCoro::Task<void> run(std::function<QCoro::Task<void>()> start)
    {
        // A capturing lambda must not be the coroutine itself (its captures would die
        // with the temporary closure), so the waiting happens in a plain function. The
        // closure is named before the co_await: GCC 12 destroys a closure that is a
        // temporary of a co_await expression twice.
        std::function<QCoro::Task<bool>()> wrapped = [start] { return wrap(start); };
        co_await m_inner.run(std::move(wrapped));
    }

private:
    static QCoro::Task<bool> wrap(std::function<QCoro::Task<void>()> start)
    {
        co_await start();
        co_return true;
    }
    SharedPending<bool> m_inner;
};

// One place in a line of operations run one at a time, in the order they joined it.
// The operation behind waits for this one with waitForTurn and keeps it alive while it
// waits: the wake-up comes as a queued call addressed to the turn's signal object, and
// a turn deleted before it is delivered (a deleteLater whose deferred deletion is sent
// first) would drop it, and the operation behind would never go on.
struct LineTurn {
    PendingSignal signal;
    bool done = false;
    // Lets the operation behind go on.
    void end()
    {
        done = true;
        emit signal.finished();
    }
};

// Waits for the turn before one's own (none: nothing to wait for) to end; the turn is
// held until then.
inline QCoro::Task<void> waitForTurn(std::shared_ptr<LineTurn> previous)
{
    if (previous && !previous->done)
        co_await qCoro(&previous->signal, &PendingSignal::finished);
}

#pragma once
#include "core/async/state_holder.h"
#include "core/utils/loadable.h"

#include <QCoroTask>
#include <QPointer>
#include <exception>
#include <functional>

// The holder of one value fetched asynchronously: loading, then the value or the
// failure. It starts fetching when it is made (a provider makes it when a screen
// first watches it); reload() fetches again and keeps the shown value meanwhile, and
// refresh() does the same and completes once that fetch's outcome is applied (or
// dropped). Only the newest fetch's outcome is applied, and nothing after the holder
// is gone.
template <class T>
class AsyncValue : public StateHolder<Loadable<T>> {
public:
    using Fetch = std::function<QCoro::Task<T>()>;

    explicit AsyncValue(Fetch fetch, QObject *parent = nullptr)
        : StateHolder<Loadable<T>>(Loadable<T>::reloading(Loadable<T>::data()), parent), m_fetch(std::move(fetch))
    {
        run(this, m_fetch, m_generation.next());
    }

    void reload() { refresh(); }

    QCoro::Task<void> refresh()
    {
        this->setState(Loadable<T>::reloading(this->state()));
        QPointer<AsyncValue> self(this);
        Fetch fetch = m_fetch;
        const quint64 number = m_generation.next();
        co_await run(self, fetch, number);
    }

    // The value once fetched, else none.
    const std::optional<T> &value() const { return this->state().value(); }

private:
    static QCoro::Task<void> run(QPointer<AsyncValue> self, Fetch fetch, quint64 number)
    {
        std::exception_ptr failure;
        std::optional<T> value;
        try {
            value.emplace(co_await fetch());
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || !self->m_generation.isCurrent(number))
            co_return;
        if (failure)
            self->setState(Loadable<T>::error(failure, QString(), self->state()));
        else
            self->setState(Loadable<T>::data(std::move(value)));
    }

    Fetch m_fetch;
    Generation m_generation;
};

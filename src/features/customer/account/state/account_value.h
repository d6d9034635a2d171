#pragma once
// The holder of one account record loaded from the server: loading, then the value
// or the failure. It loads when made (a provider makes it when a screen first watches
// it); refresh() loads again while the last value stays shown and completes when the
// new value (or failure) is there. Only the newest load is applied, and nothing after
// the holder is gone or the session changed.
#include "core/async/state_holder.h"
#include "core/utils/loadable.h"
#include "features/customer/account/state/account_session.h"

#include <QCoroTask>
#include <QPointer>
#include <exception>
#include <functional>

template <class T>
class AccountValue : public StateHolder<Loadable<T>> {
public:
    using Fetch = std::function<QCoro::Task<T>()>;

    AccountValue(AccountSession *session, Fetch fetch, QObject *parent = nullptr)
        : StateHolder<Loadable<T>>(Loadable<T>::reloading(Loadable<T>::data()), parent)
        , m_session(session)
        , m_sessionNumber(session ? session->number() : 0)
        , m_fetch(std::move(fetch))
    {
        load(this, m_generation.next());
    }

    const std::optional<T> &value() const { return this->state().value(); }

    // Loads again and completes when the answer is applied (or dropped).
    QCoro::Task<void> refresh()
    {
        this->setState(Loadable<T>::reloading(this->state()));
        co_await load(this, m_generation.next());
    }
    void reload() { refresh(); }

    // Whether results may still be applied (alive in its own session).
    bool inSession() const { return m_session && m_session->isCurrent(m_sessionNumber); }

protected:
    // A value from an operation; also supersedes a load still on its way.
    void setValue(T value)
    {
        m_generation.next();
        this->setState(Loadable<T>::data(std::move(value)));
    }

private:
    static QCoro::Task<void> load(AccountValue *holder, quint64 number)
    {
        QPointer<AccountValue> self(holder);
        Fetch fetch = holder->m_fetch;
        std::exception_ptr failure;
        std::optional<T> value;
        try {
            value.emplace(co_await fetch());
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || !self->inSession() || !self->m_generation.isCurrent(number))
            co_return;
        if (failure)
            self->setState(Loadable<T>::error(failure, QString(), self->state()));
        else
            self->setState(Loadable<T>::data(std::move(value)));
    }

    QPointer<AccountSession> m_session;
    quint64 m_sessionNumber;
    Fetch m_fetch;
    Generation m_generation;
};
